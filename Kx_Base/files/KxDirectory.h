#pragma once
// KxDirectory: the enumerator of every file loop of the suite. It lists one folder through
// a wildcard mask, a filter on entry kind and on the hidden attribute, and hands out one KX_FILE_DATA
// record per entry.
//
// Linux form of the platform's file search (FindFirstFile/FindNextFile):
//  - The folder is read with opendir/readdir when the search opens; the entries that match the mask
//    are handed out in the order of NTFS (names compared after ToUpper folding, then exactly), so a
//    listing is the same on every machine. "." and ".." never appear.
//  - The mask is matched by us with the Windows rules: case is ignored (so a known data file is found
//    whatever the case of its name on disk), "*" and "*.*" match every name, a mask ending in ".*" also
//    matches a name without extension, a mask ending in "." (such as "*.") only names without one.
//  - Attributes from lstat: folder 0x10 (S_ISDIR), hidden 0x02 (name begins with "."), read-only 0x01
//    (the owner's write bit is clear). System, archive, compressed and temporary never occur (0).
//    A symbolic link gets the reparse-point bit 0x400 (as a Windows link does) and the kind, size and
//    time of its target; a dangling link is a file entry with the link's own data. Tree walkers must
//    not descend into entries with 0x400 (the links may lead out of the tree).
//  - Last write time: st_mtim as a FILETIME (KxFileTime, 100-ns ticks since 1601 UTC).
//
// The item-ID-list half of the design (KxFolder over the shell namespace, GetPidlCount, CopyPidl,
// AppendPidl, IsEqualPidl) belongs to the shell directory views of subsystem 29 and is not built here:
// Qt's QFileSystemModel takes the place of the shell namespace (see ../shared/DESIGN.md).

#include "utilities/KxTime.h"

#include <QString>
#include <QStringList>
#include <cstdint>

/// File attribute bits as the Windows file search reports them.
enum : uint32_t
{
    KX_ATTR_READONLY = 0x01,
    KX_ATTR_HIDDEN = 0x02,
    KX_ATTR_SYSTEM = 0x04,
    KX_ATTR_DIRECTORY = 0x10,
    KX_ATTR_ARCHIVE = 0x20,
    KX_ATTR_TEMPORARY = 0x100,
    KX_ATTR_REPARSE_POINT = 0x400,
    KX_ATTR_COMPRESSED = 0x800,
};

/// One directory entry.
struct KX_FILE_DATA
{
    QString name;               ///< the entry's own name, without its folder
    uint32_t attributes = 0;    ///< KX_ATTR_* bits
    double size = 0.0;          ///< size in bytes (high 32-bit half x 4294967296 + low half)
    KxFileTime lastWriteTime;   ///< last write time, UTC
};

/// Fills a record for the named path (no wildcard), as the search would report it; 0 when it does
/// not exist. Shared by KxDirectory and KxFileAPI::GetFileData.
int KxFillFileData(const QString& path, KX_FILE_DATA* data);

/// 1 when the name matches the search mask under the Windows rules described above.
int KxMatchSearchMask(const QString& mask, const QString& name);

class KxDirectory
{
public:
    /// Remembers the folder; kinds 3, include hidden 1, mask "*.*", no search open.
    explicit KxDirectory(const QString& folder);
    ~KxDirectory();
    KxDirectory(const KxDirectory&) = delete;
    KxDirectory& operator=(const KxDirectory&) = delete;

    /// 1 with the record filled with the next accepted entry; 0 at the end (the search is then closed
    /// and the next call starts over), for an empty path or a folder that cannot be read.
    int FindNext(KX_FILE_DATA* data);
    /// kinds: bit 0 folders, bit 1 files; includeHidden 0 skips hidden entries. Closes an open search.
    void SetFilter(unsigned kinds, int includeHidden);
    /// Sets the wildcard mask. Closes an open search.
    void SetFilter(const QString& mask);
    /// Closes an open search; the next FindNext starts over.
    void Close();
    /// The folder's entries as ReadNames gave them with the mask "*", read before: the search takes the matching
    /// ones from there instead of reading the folder. The list must outlive the search. Closes an open search.
    void UseListing(const QStringList& entries);
    /// The names in the folder (with its separator at the end) that match the mask, sorted as the search
    /// lists them; false when the folder cannot be read.
    static bool ReadNames(const QString& folder, const QString& mask, QStringList& names);

    QString GetFolder() const { return m_Folder; }
    QString GetMask() const { return m_Mask; }

private:
    bool Open();

    QString m_Folder;
    bool m_Open = false;        ///< the search handle: names read, m_Next the next one
    QStringList m_Names;
    qsizetype m_Next = 0;
    const QStringList* m_Listing = nullptr; ///< entries read before (UseListing), else the folder is read
    QString m_Mask = QStringLiteral("*.*");
    unsigned m_Kinds = 3;
    int m_IncludeHidden = 1;
};
