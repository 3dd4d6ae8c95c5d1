#pragma once
// KxEdbsFile: points read from EDBS exchange files (type 40, read only). A point record holds "EDBS" in columns 1-4,
// "BSPE" or "FEIN" in 13-16, the parts of the point identifier NBZ (49-52), PAT (53) and PNR (54-58), and from the
// data start column S (110, or 106) a prefix that reads as 0, the number h of position entries (S+4 to S+7), the h
// entries of 45 columns (status 3, first coordinate X 10, second coordinate Y 10, in millimetres), the number v of
// height entries and the v entries of 34 columns (status 3, height 8, in tenths of a millimetre). Of each block the
// first four entries are looked at.
//
// A record gives a point when an entry of its position block has the chosen position status; its height comes from
// the first entry of the chosen height status (none chosen: no height). The name is built from up to three parts
// of the identifier with the separators between them. The choices come from the import sheet (SetOptions).

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

class KxEdbsFile : public KxStdFile
{
public:
    static constexpr int kType = 40;
    /// Characters of a record line read.
    static constexpr int kRecordLength = 512;
    /// The entries of a block that are looked at.
    static constexpr int kExaminedEntries = 4;
    static constexpr unsigned kNoEdbsText = 6701;
    static constexpr unsigned kNoWritingText = 6702;
    static constexpr unsigned kNoPointsText = 6705;

    /// Name parts: 0 none, 1 NBZ, 2 PAT, 3 PNR.
    struct Options
    {
        std::array<int, 3> parts{1, 2, 3};
        std::array<QString, 2> separators{QStringLiteral("-"), QStringLiteral("-")};
        int positionStatus = 0;
        /// 0: no heights.
        int heightStatus = 0;
        /// The data start column (from 1).
        int dataStart = 110;
    };
    /// One entry of a block: its status and values (a height entry has its height in `first`).
    struct Entry
    {
        int status = 0;
        double first = 0.0;
        double second = 0.0;
    };

    KxEdbsFile();
    ~KxEdbsFile() override;

    /// Record `record` (a text line): validity 3 or 7 for a point; validity 0 for a line that is no point record,
    /// and result 0 for a point record without a usable entry. Negative at the end.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Nothing is written: 0.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 0 opens the file for reading with the options set before; any other reading mode first scans the file
    /// for its statuses (KxEdbsStatii; none: message 6705) and lets the user choose them on the import sheet
    /// (KxEdbsDecision), whose answer becomes the options. Writing is refused with message 6702, and so is a read
    /// in batch use, which has no sheet to choose the statuses (the error file).
    int Open(const QString& path, int mode) override;

    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }

    /// True when the line is an EDBS point record ("EDBS" and "BSPE" or "FEIN").
    static bool IsPointRecord(QStringView record);
    /// Part 1, separator 1, part 2, separator 2, part 3 right-justified into 16 characters (the last 16).
    static QString BuildName(QStringView record, const std::array<int, 3>& parts,
                             const std::array<QString, 2>& separators);
    /// The position block at the data start column: false when its prefix does not read as 0. `count` gets the
    /// number of entries the record says it has, `entries` the ones looked at.
    static bool ParsePositions(QStringView record, int dataStart, int& count, std::vector<Entry>& entries);
    /// The height block behind the `positions` position entries.
    static void ParseHeights(QStringView record, int dataStart, int positions, std::vector<Entry>& entries);
    /// The field as a number with `decimals` implied decimals: blanks among its last `decimals` characters count as
    /// "0", a decimal comma is taken.
    static double ParseFixedNumber(QStringView field, int decimals);

private:
    /// The scan, the sheet and its check; false when the file is not to be read.
    bool ChooseOptions(const QString& path);

    Options m_options;
};
