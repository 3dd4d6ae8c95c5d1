#pragma once
// KxNetFile: the network coordinate file: a block of point records in the point file layout (type 0),
// a separator line of 1 or 2 characters, then the observation lines that the network computations read
// raw. Observation lines of the old layout (8-character names) are handed out rebuilt with
// 16-character names; with core setting MAX8 both names keep only their last 8 characters.
//
// The network kind given by the network code is kept; the file's behaviour does not depend on it.

#include "stdfile/KxCorFile.h"

class KxNetFile : public KxCorFile
{
public:
    explicit KxNetFile(int networkKind);

    /// Modes 4 and 5 open for writing; any other mode opens for reading and checks the file: the point
    /// block with the point file rules (a file without point lines holds an empty network), the rows after it
    /// for their layout (control rows by the column of their mark, the others by their length). 1 when open.
    int Open(const QString& path, int mode) override;
    /// KxFile::Read of the line, an observation line rebuilt into the 16-character layout (see above);
    /// the line's length (grown by 16 for a rebuilt old line), or -1.
    std::int64_t Read(char16_t* buffer, std::uint64_t size, std::uint64_t line, int form);
    using KxCorFile::Read;
    /// The number of the last line of the point block, found by Open.
    std::int64_t GetLastCorLine() const { return m_nLastCorLine; }
    int GetNetworkKind() const { return m_nNetworkKind; }
    /// 1 when the observation lines stand in the 16-character layout.
    int IsNewLayout() const { return m_bNewLayout; }

private:
    int CheckNetwork();
    /// Decides from the rows after the separator line whether they carry 16- or 8-character names.
    void VoteLayout(std::int64_t separator, const QString& separatorLine);
    void RebuildOldLine(char16_t* buffer, std::uint64_t size, std::int64_t length, int form) const;

    int m_nNetworkKind;
    std::int64_t m_nLastCorLine = 0;
    int m_bNewLayout = 1;
};
