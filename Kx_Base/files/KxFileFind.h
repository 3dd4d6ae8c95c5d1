#pragma once
// KxFileFind: the search of the file find dialog, without its window. Walks a folder, its drive or
// all drives, matches every entry against a name filter and up to five criteria (a text inside the
// file, a lower and an upper size, a later-than and an earlier-than time), optionally also inside
// archives (zip, 7z, ... and the Office documents, whose parts are searched for the text) and
// optionally matching folder names, and hands each hit to a sink.
//
// Bounds (all inclusive): a file matches "larger" when size >= lower size - 0.01, "smaller" when
// size <= upper size + 0.01, "later" when its last write time is not before the later-than time,
// "earlier" when it is not after the earlier-than time.
//
// An archive is unpacked into a private temporary folder (mkdtemp, mode 0700) only while it is
// searched; a hit inside it is reported with the archive's path followed by its path inside the
// archive, and the location text 1202 "Im Archiv: %s". The archive itself is listed as well when it
// matches. A Word, Excel or Powerpoint document is listed as one file: with a text criterion it is a
// hit when the text is found in one of its parts.
//
// Mended faults of the design's search (notes of this class):
//  - Symbolic links to folders are not followed, and no mount of a virtual file system (proc, sysfs,
//    devtmpfs, cgroup, ...) is entered; "whole drive" and "all drives" stay on the mount they start on.
//  - Archives nest at most kMaxNesting deep, and at most the extraction limit (default 4 GiB) is
//    unpacked in one search, counted from the sizes the archives list and from what was written; an
//    archive beyond either bound is listed itself but not opened (zip bombs).
//  - An archive that cannot be unpacked is passed over like an unreadable file; the design ended the
//    scan of its whole folder, silently losing the files after it.
//  - A folder path beyond PATH_MAX is passed over; the design's 260 characters ended the whole search.
//  - A text that spans two blocks of 32000 characters is found (the blocks overlap by the text's length).
//  - A document is listed once (the design listed it in the archive step and again as a plain file).

#include "files/KxDirectory.h"
#include "utilities/KxTime.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

/// What to look for. Sizes in bytes, times as UTC file times.
struct KxFindCriteria
{
    QString filter = QStringLiteral("*.*"); ///< name patterns separated by ";" "," or blanks
    int range = 1;            ///< 0 the start folder only, 1 with its subfolders, 2 its whole drive, 3 all drives
    int archives = 0;         ///< search inside archives and documents
    int folderNames = 0;      ///< folders whose names match are hits too (only without size and text criteria)

    int text = 0;             ///< text criterion on
    QString searchText;
    int caseSensitive = 0;
    int interpretCodes = 0;   ///< "<#n>" in the text stands for the character of code n
    int dosText = 0;          ///< files are read as DOS text (code page 437)

    int larger = 0;
    int smaller = 0;
    std::int64_t lowerSize = 0;
    std::int64_t upperSize = 0;

    int later = 0;
    int earlier = 0;
    KxFileTime laterThan;
    KxFileTime earlierThan;
};

/// One hit.
struct KxFoundFile
{
    KX_FILE_DATA entry;       ///< the entry as listed (for a hit inside an archive: as unpacked)
    QString path;             ///< full path; inside an archive: the archive's path + "/" + path inside it
    QString location;         ///< "Datei: ...", "Im Archiv: ..." or "Verzeichnis: ..."
    int inArchive = 0;        ///< 1 when the hit lies inside an archive
};

class KxFileFind
{
public:
    static constexpr int kMaxNesting = 8;
    static constexpr std::uint64_t kDefaultExtractLimit = 4ull << 30;

    explicit KxFileFind(const KxFindCriteria& criteria);

    /// 0 when the criteria can be searched; 1193 when larger and smaller are both on and the upper size
    /// is not above the lower; 1194 when later and earlier are both on and the later-than time is not
    /// before the earlier-than time (the numbers of the dialog's messages).
    int CheckCriteria() const;
    /// Whether folder names are matched: asked for, and no size criterion and no non-empty text
    /// criterion on.
    int MatchesFolderNames() const;

    /// Name filter, times, and (for files) sizes.
    int MatchEntry(const KX_FILE_DATA& entry) const;
    /// Whether the search text occurs in the file; `type` 1204 to 1206 reads a document's XML part as UTF-8.
    int FindText(const QString& path, unsigned type) const;

    /// The suite's day count (days since 31.12.1949, local time, as the date and time pickers give it)
    /// as a file time, and back.
    static KxFileTime FileTimeOfDays(double dayCount);
    static double DaysOfFileTime(const KxFileTime& fileTime);

    /// Searches from the start folder (with the range of the criteria). 1 when the search ran to its
    /// end, 0 when it was cancelled.
    int Run(const QString& startFolder);

    /// Called with each folder before it is read and between entries (folder empty); answer 0 to cancel.
    using Progress = std::function<int(const QString& folder)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    /// Receives each hit; answer 0 when it could not be taken (the rest of that folder is passed over).
    using Sink = std::function<int(const KxFoundFile& found)>;
    void SetSink(Sink sink) { m_sink = std::move(sink); }
    /// Bytes that one search may unpack in all.
    void SetExtractLimit(std::uint64_t bytes) { m_extractLimit = bytes; }

    int GetFoundCount() const { return m_nFound; }
    int IsCancelled() const { return m_bCancelled; }

private:
    /// Where the walk stands: outside archives everything is empty and type 0.
    struct Level
    {
        QString root;          ///< temporary folder of the archive being searched, with "/"
        QString displayBase;   ///< the archive's own (display) path
        KX_FILE_DATA archive;  ///< the archive's entry
        int nested = 0;        ///< the archive itself lies inside an archive
        unsigned type = 0;     ///< archive type of the container (KxFileAPI::GetArchiveType)
        QStringList chain;     ///< the nested archives' paths, outermost first
        int documentHit = 0;   ///< a document's text was found: its remaining parts are not read
    };

    int SearchFolder(const QString& folder, Level& level, std::uint64_t device);
    int SearchEntry(const QString& folder, const KX_FILE_DATA& entry, Level& level);
    /// 0 cancelled; 1 otherwise (also when the archive could not be opened).
    int SearchArchive(const QString& folder, const KX_FILE_DATA& entry, Level& outer, unsigned type);
    int Add(const KX_FILE_DATA& entry, const QString& path, const QString& location, int inArchive);
    int EnterFolder(const QString& path, std::uint64_t device) const;
    QString Location(const QString& folder, const KX_FILE_DATA& entry, const Level& level, unsigned type) const;
    QString DisplayPath(const QString& folder, const QString& name, const Level& level) const;
    int Continue(const QString& folder);

    KxFindCriteria m_criteria;
    QString m_searchFolder;
    Progress m_progress;
    Sink m_sink;
    std::uint64_t m_extractLimit = kDefaultExtractLimit;
    std::uint64_t m_extracted = 0;
    int m_nDepth = 0;
    int m_nFound = 0;
    int m_bCancelled = 0;
};
