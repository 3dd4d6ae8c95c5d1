#pragma once
// KxDirCompare: the comparison of two folders, file by file and on request through all sub-folders.
//
// A scan walks both folders at once, level by level: the names of one folder on both sides are sorted
// and merged, so the work grows with the number of objects, not with their pairs. The entries come out
// in tree order: at every level the objects sorted by name without case ("." before every other
// character), each folder followed at once by its whole contents, so a folder's range is the
// m_nSubCount - 1 entries behind it.
//
// Pairing of names: a name pairs first with the same name on the other side; names that differ only in
// letter case pair only when each is the only one of its spelling (ignoring case) on its side. So a.txt
// and A.TXT in one folder on the left stay apart from a single a.TXT on the right, and a synchronisation
// never replaces or deletes the wrong file. A folder and a file of one name never pair.
//
// Symbolic links are compared as files (their own size and time) and never followed, so a scan stays
// inside the two compared folders. Only names, last write times and sizes take part; file contents are
// never read. Times are local day numbers (one second is 1/86400).

#include "dirview/compare/KxDirCompEntry.h"
#include "files/KxFileFilter.h"

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxFeedback;

class KxDirCompare
{
public:
    static constexpr double kSecond = 1.0 / 86400.0;

    /// The compared folders (side 1 left, side 2 right); paths end with "/".
    void SetFolders(const QString& left, const QString& right);
    const QString& GetFolder(int side) const { return side == 1 ? m_LeftFolder : m_RightFolder; }

    // ---- settings -------------------------------------------------------------------------------
    double m_Correction = 0;  ///< days added to every right time before comparing
    double m_Tolerance = 0;   ///< days; closer times count as equal
    double m_OldLimit = 0;    ///< day number; 0 none
    double m_NewerLimit = 0;  ///< day number of the per-file newer flag
    int m_NewerOnly = 0;      ///< only files with the newer flag are shown
    int m_SubDirs = 0;        ///< sub-folders take part
    std::array<int, 7> m_Show{0, 1, 1, 1, 1, 1, 1}; ///< view options 1 to 6 (SHOW1 .. SHOW6)
    KxFileFilter m_Filter;    ///< applies to files, never to folders

    // ---- the comparison -------------------------------------------------------------------------
    /// Scans both folders, compares, summarises and marks the rows; 1, or 0 when stopped through the
    /// feedback, when nothing passed the scan or a path grew too long (no entries then).
    int BuildComparison(KxFeedback& feedback);
    /// The same for two listings of files of one folder (names, sizes, times); 1, or 0 when both are empty
    /// or it was stopped.
    int BuildFromListings(std::vector<KxDirCompSide> left, std::vector<KxDirCompSide> right, KxFeedback& feedback);
    /// Kinds, images and newer flags of the files and one-sided folders; 0 when stopped.
    int CompareEntries(KxFeedback& feedback);
    /// Summarises the kinds of the folders below parent (an entry index, -1 the top); the combined kind.
    int AggregateKinds(int parent);
    static int CombineKinds(int a, int b);
    /// The most frequent difference left - right (days) of same-size pairs, within one second; 0 none.
    double GetProbableCorrection() const;
    /// Rows: every folder while m_SubDirs, every visible file of the shown levels. Then AggregateKinds.
    void ApplyRows();
    /// Whether a file entry passes the view options.
    bool IsVisible(const DirCompEntry& entry) const;
    /// Files of the folder (all depths) that are visible for the side, and those present there.
    int CountVisibleFiles(int folder, int side, int& present) const;
    /// 1 when any file below the folder exists on the side.
    int HasFilesOnSide(int folder, int side) const;

    void FreeEntries();
    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    DirCompEntry& Entry(int i) { return *m_Entries[i]; }
    const DirCompEntry& Entry(int i) const { return *m_Entries[i]; }
    /// Index of the key, -1 when absent or empty.
    int FindKey(const QString& key) const;
    /// The end of the entry's range (one behind its last entry below).
    int RangeEnd(int i) const { return i + std::max(1, m_Entries[i]->m_nSubCount); }
    /// Whether entry i is a direct child of the entry parent (-1: the top level).
    bool IsDirectChild(int parent, int i) const { return m_Entries[i]->m_nParent == parent; }
    int CountFolders() const;

    /// The full path of the entry on the side: each level's name of that side, else the other's.
    QString GetEntryPath(int side, int i) const;
    /// The full folder path (ending with "/") of a folder entry: the left name of each level, else the right.
    QString GetEntryFolderPath(int side, int i) const;

    /// The local day number of a moment in seconds since 1970 UTC.
    static double DayNumberOf(std::int64_t seconds, std::int64_t nanoseconds);

private:
    struct Scanned;
    int ScanPair(const QByteArray& left, const QByteArray& right, int parent, int depth, const QString& prefix,
                 KxFeedback& feedback);
    int ListFolder(const QByteArray& folder, std::vector<Scanned>& items) const;
    /// Sorts both lists and pairs their names: the entries of one level in tree order.
    static std::vector<std::unique_ptr<DirCompEntry>> MergeLevel(std::vector<Scanned>& lefts, std::vector<Scanned>& rights);
    int FinishBuild(KxFeedback& feedback);
    static void SetImages(DirCompEntry& entry, int kind);
    int CompareFile(const DirCompEntry& entry) const;

    QString m_LeftFolder;
    QString m_RightFolder;
    std::vector<std::unique_ptr<DirCompEntry>> m_Entries;
    mutable QHash<QString, int> m_Index; ///< key to index, made at the first FindKey
};
