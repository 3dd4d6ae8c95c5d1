#pragma once
// KxCoorPointFiles: the point files of the project database: loading and saving point files of the registered
// types with the conversion of each point between the project's grid and earth-centred (mode 1) or geographic
// (mode 2) coordinates, the rewriting of local links in attributes and the point files in WGS coordinates that the
// geodetic part reads and writes. Coordinates in metres.
// The reference system is the least a conversion needs.
// It reads the store's points, reference system, document link, notify flag and point count; it uses the point
// access, presentation table, selection, line table, display, undo and reference-system parts, and what it needs
// of the rest of the database (the point store, the project's name from a path, emptying the undo memory, the view
// lock, the terrain-model part, the precision check, unique names, the geodetic part) it is handed.

#include "coorbase/KxCoorPartsFwd.h"
#include "coorbase/KxCoorFileCalls.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class KxCoorDocLink;
class KxCoorLine;
class KxCoreServices;
class KxDatum;
class KxFeedback;
class KxGeo;
class KxPointArray;
class KxStdFile;
struct KxCoorRecord;
struct tag_OBJINFO;

class KxCoorPointFiles
{
public:
    /// The members of the project's store the files read.
    struct Reads
    {
        const std::unique_ptr<KxPointArray>& points;
        const std::unique_ptr<KxDatum>& datum;
        KxCoorDocLink* const& doc;
        const int& notify;
        /// The visible point count (KxProject::GetPointCount).
        const std::int64_t& pointCount;
        /// The project's services: the file-type registry and the core settings of the loads.
        KxCoreServices* const& app;
    };
    /// The parts of the database the files use.
    struct Parts
    {
        KxCoorPointAccess& access;
        KxCoorObjTypes& objTypes;
        const KxCoorSelection& selection;
        KxCoorLineTable& lines;
        KxCoorDisplay& display;
        KxCoorProjectUndo& undo;
        KxCoorDatumChange& datums;
        KxCoorSubModels& subModels;
    };
    /// What the files ask of the rest of the database: the calls of both file parts.
    using Calls = KxCoorFileCalls;

    KxCoorPointFiles(Reads reads, Parts parts, Calls calls);
    KxCoorPointFiles(const KxCoorPointFiles&) = delete;
    KxCoorPointFiles& operator=(const KxCoorPointFiles&) = delete;

    /// Loads the points of the file (type -1: guessed) converted by the mode (0 none, 1 cartesian, 2 geographic;
    /// wgs: those refer to WGS84). With a polyline, inside keeps the points inside its area and heightRange
    /// those within its height range. 1 when at least one point was added; its count into count.
    int LoadCoorFile(const QString& path, unsigned type, unsigned mode, int wgs, std::int64_t* count, int list,
                     KxCoorLine* line, int inside, int heightRange, KxFeedback& feedback);
    /// Writes the points (or the selected ones) into the file: merge -1 anew, 0 appended, 1 completing the
    /// file's points, 2 replacing them, 3 keeping both. 1 on success or with nothing to write, 0 on failure.
    /// A rewritten file replaces the old one only when it is complete and keeps the old file's encoding.
    int SaveCoorFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned mode, int wgs,
                     KxFeedback& feedback);
    /// The folder of the active project's document. The database's own files use GetOwnPath instead.
    static QString GetProjPath();
    /// The folder of this database's project file (its document's path); empty for a new or standalone one.
    QString GetOwnPath() const;
    /// The geodetic part's WGS point file load (wgs 1: WGS coordinates, 0: of the local ellipsoid); 0 without a
    /// point store, without a reference system that is local or can reduce, or without the geodetic part.
    int LoadWgsCorFile(int wgs, KxFeedback& feedback);
    /// The geodetic part's WGS point file save; 1 without points, 0 without a complete reference system or
    /// without the geodetic part.
    int SaveWgsCorFile(int wgs, KxFeedback& feedback);

private:
    Reads m_reads;
    Parts m_parts;
    Calls m_calls;

    /// One pass of LoadCoorFile over the open file; the points added.
    struct PointLoadPass;
    std::int64_t LoadPointPass(PointLoadPass& pass, KxFeedback& feedback);
    /// One point of the list pass into the list's values.
    void ListLoadedPoint(PointLoadPass& pass, const KxCoorRecord& point);
    /// One point read into the store, with the presentation entry of its object type (shown); false ends the pass.
    bool AddLoadedPoint(PointLoadPass& pass, const KxCoorRecord& point);
    /// Question 11371 when unique names meet a terrain model: false when the load is cancelled.
    bool DecideUniqueLoad(PointLoadPass& pass, KxFeedback& feedback);
    /// Reads the file's points into the store for a merge (its encoding, -1 when it could not be opened); false
    /// Takes the project's points (the selected ones with selectedOnly) into the file's store by the merge mode (1
    /// completing, 2 replacing, 3 keeping both) and marks them in user slot 2; *changed when the store changed. False
    /// when a point cannot be added.
    bool MergeIntoFileStore(KxPointArray& fileStore, int merge, int selectedOnly, bool* changed);
    /// Writes the project's points not marked in user slot 2 (the selected ones with selectedOnly) in name order,
    /// converted by the mode, after the comment of the save; false when a write failed.
    bool WriteNewPoints(KxStdFile& file, int selectedOnly, bool changed, unsigned mode, int wgs, int keepHeight,
                        int useHeight, const QString& ownFolder, const QString& fileFolder);
    /// when the file could not be read completely.
    bool ReadMergeFile(const QString& path, unsigned type, KxPointArray& fileStore, const QString& ownFolder,
                       const QString& fileFolder, int* encoding, KxFeedback& feedback);
};
