#pragma once
// KxNTv2Harvest: brings the user's list of NTv2 grid transformations ("UserNTv2.DAT") up to date for a start and a
// target system: the NTv2 transformations that the EPSG database lists between their EPSG systems, and the loaded
// special transformations that link the two systems, each whose grid file lies in the data folders, become entries
// of the list unless an entry of that name is there already. The special transformation pool reads the list when
// it is loaded.
//
// Safe forms: grid file references of the database are bare file names (a reference with a folder part is
// skipped) and are searched only where the pool searches its grids. The list is rewritten through a temporary file
// that replaces it; when the data folder cannot be written (a shared installation), the entry goes into the list
// of the user folder, which the pool reads as well, and the user is told once per run.

#include <QString>
#include <functional>
#include <vector>

class KxDatum;
class KxDatumTransPool;
class KxFeedback;
class KxFolders;
class KxRefSystems;

class KxNTv2Harvest
{
public:
    /// One entry of the list: header line (name in brackets), definitions, grid file name and area.
    struct Entry
    {
        QString gridFile, area, name, from, to;
    };

    /// `folders` null: the program's folders. The message about the user folder goes to the feedback (null: none).
    KxNTv2Harvest(KxFolders* folders, KxFeedback* feedback);

    /// The EPSG database (default: "EPSG.mdb" in the data folder).
    void SetEpsgDatabase(const QString& path) { m_epsgPath = path; }

    /// The whole update; `pool` and `table` (may be null: no copies) give the loaded transformations; `inArea`
    /// tells whether (longitude, latitude) is the centre of the data. 1 when at least one entry was written.
    int HarvestNTv2(const KxDatum& start, const KxDatum& target, const KxDatumTransPool* pool, KxRefSystems* table,
                    bool inArea, double longitude, double latitude);
    /// Appends the database's grid transformations from the first to the second system, paired with the two
    /// definitions.
    void QueryEPSGGrids(const QString& firstCode, const QString& secondCode, const QString& from, const QString& to);
    /// Appends the transformations of the pool that link start and target (and contain the point when inArea).
    void CollectPoolGrids(const KxDatum& start, const KxDatum& target, const KxDatumTransPool& pool,
                          KxRefSystems& table, bool inArea, double longitude, double latitude);
    /// Writes one entry unless one of its name is listed; 1 when written.
    int WriteUserNTv2(const Entry& entry);

    const std::vector<Entry>& Entries() const { return m_entries; }

    /// Replaces the test whether a list can be rewritten beside itself (tests: a shared data folder, which the
    /// file system's rights do not show to every user); an empty function restores it.
    using WritableProbe = std::function<bool(const QString& path)>;
    static void SetWritableProbe(WritableProbe probe);
    /// The list of the data folder and that of the user folder.
    QString DataListPath() const;
    QString UserListPath() const;

private:
    KxFolders* Folders() const;
    /// The path of the grid file searched by its name in the data folders; empty when it is not there.
    QString FindGrid(const QString& fileName) const;
    bool HasGridFile(const QString& fileName) const;
    /// Whether the list at the path holds a header equal to the name.
    static bool IsListed(const QString& path, const QString& name);
    /// Whether the list at the path can be rewritten through a temporary file beside it.
    static bool IsWritable(const QString& path);
    static WritableProbe& Probe();
    static int Append(const QString& path, const Entry& entry, KxFeedback* feedback);
    void TellUserFolder(const QString& path);

    KxFolders* m_folders = nullptr;
    KxFeedback* m_feedback = nullptr;
    QString m_epsgPath;
    std::vector<Entry> m_entries;
    bool m_toldUserFolder = false;
};
