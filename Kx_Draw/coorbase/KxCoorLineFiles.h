#pragma once
// KxCoorLineFiles: the line and vertex files of the project database: line files (points, then polylines with
// their vertices and arcs) read in two passes and written, and vertex files (polylines as lists of point names
// of the project).
// A progress feedback is given only by the project file; it marks the project's own line file.
// It works on the store's polyline under construction and its range acceptance and reads its points, polylines,
// reference system, services, reports and notify flag; it uses the point access, presentation table, line table,
// point files, display, undo and reference-system parts, and what it needs of the rest of the database (the point
// store, the project's name from a path, emptying the undo memory, the view lock, the precision check, unique
// names) it is handed.

#include "coorbase/KxCoorPartsFwd.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "coorbase/KxCoorFileCalls.h"
#include "objects/KxObjectType.h"

class KxCoorLine;
class KxCoreServices;
class KxDatum;
class KxFeedback;
class KxPointArray;
class KxReports;
class KxObjectType;
class KxStdFile;
class KxUIntArray;
struct KxCoorRecord;

class KxCoorLineFiles
{
public:
    /// The members of the project's store the files work on and read.
    struct State
    {
        /// The polyline under construction (owned by the store).
        KxCoorLine*& line;
        /// The user accepted a point outside the coordinate range.
        int& acceptRange;
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxCoorLine*>& lines;
        const std::unique_ptr<KxDatum>& datum;
        KxCoreServices* const& app;
        KxReports* const& reports;
        const int& notify;
    };
    /// The parts of the database the files use.
    struct Parts
    {
        KxCoorPointAccess& access;
        KxCoorObjTypes& objTypes;
        KxCoorLineTable& lines;
        const KxCoorPointFiles& pointFiles;
        KxCoorDisplay& display;
        KxCoorProjectUndo& undo;
        KxCoorDatumChange& datums;
    };
    /// What the files ask of the rest of the database.
    using Calls = KxCoorFileCalls;

    KxCoorLineFiles(State state, Parts parts, Calls calls);
    KxCoorLineFiles(const KxCoorLineFiles&) = delete;
    KxCoorLineFiles& operator=(const KxCoorLineFiles&) = delete;

    /// Loads the points and polylines of a line file of the type; 1 on success, 0 otherwise. Points of the
    /// project's own file (progress given) are taken without the range question; a point refused there fails
    /// the load, so that the file is never saved over with part of its points.
    int LoadLineFile(const QString& path, unsigned type, KxFeedback* progress, KxFeedback& feedback);
    /// Writes the points (free points in name order; vertex points only inside their polylines) and the
    /// polylines (in name order) into a line file opened in openMode (4 anew, 5 append). 1 on success, and for
    /// an interactive export that cannot open its file; the project file's writer (progress given) gets 0 then.
    int SaveLineFile(const QString& path, unsigned type, int openMode, int selectedLines, int selectedPoints,
                     int transMode, int wgs, KxFeedback* progress, KxFeedback& feedback);
    /// Loads the polylines of a vertex file whose vertices name points of the project; 1 when the file was
    /// read (also when no polyline could be built), 0 when nothing was read.
    int LoadVertexFile(const QString& path, unsigned type, KxFeedback& feedback);
    /// Rebuilds the polyline under construction with arcs whose radii are computed from the vertices after the
    /// markers (vertex positions); the markers are emptied. 1, or 0 when the new polyline cannot be made.
    int LoadVertexRadii(KxUIntArray& markers);
    /// Writes the polylines (only the selected ones with selectedOnly) in name order into a vertex file opened
    /// in openMode; 1 unless a polyline failed. With equal point names a line file is written instead.
    int SaveVertexFile(const QString& path, unsigned type, int openMode, int selectedOnly, KxFeedback& feedback);

private:
    State m_state;
    Parts m_parts;
    Calls m_calls;

    /// The conversion of a line file: transformation mode with its WGS and height flags, and the folders between
    /// which links are rewritten.
    struct LineFileConversion
    {
        unsigned mode = 0;
        int wgs = 0;
        int keepHeight = 1;
        int useHeight = 1;
        QString ownFolder;
        QString fileFolder;
        bool rewriteLinks = false;
    };
    /// A record from the first polyline header on as the first pass read it (values before any conversion), so
    /// that the second pass need not read the file again. `info` indexes the object information of a header,
    /// else it is kNoLineFileInfo, or kRereadLineFileItem for a record whose reading wrote a number-format
    /// message: the second pass reads that one again, so that the error file gets the message again. `point` is
    /// the real index the first pass added the record's point at (-1 for none).
    struct LineFileItem
    {
        char16_t name[16];
        double x, y, z;
        std::int64_t point;
        std::uint32_t validity;
        std::int32_t info;
    };
    static constexpr std::int32_t kNoLineFileInfo = -1;
    static constexpr std::int32_t kRereadLineFileItem = -2;
    /// What the first pass of the line-file loader tells the second: the number of polyline headers, whether it
    /// read the whole file, the record of the first header, the records before it whose reading wrote a
    /// number-format message, and (native formats) the records from the first header on.
    struct LineFileScan
    {
        std::int64_t lineCount = 0;
        bool complete = false;
        std::int64_t firstHeader = 0;
        std::vector<std::int64_t> reported;
        bool keepItems = false;
        std::vector<LineFileItem> items;
        std::vector<tag_OBJINFO> headerInfos;
    };
    /// The first pass of the line-file loader: the points; the number added. Clears *loadFlag on a failure.
    std::int64_t LoadLineFilePoints(KxStdFile& file, const LineFileConversion& conversion, int unique,
                                    KxFeedback* progress, KxFeedback& feedback, LineFileScan* scan, int* loadFlag);
    /// GetObjTypeIndex of a point's object information through the entries of the types met before.
    std::int64_t LineFilesEntryOf(const tag_OBJINFO& info, std::unordered_map<KxObjectType*, std::int64_t>& entries);
    /// The second pass: the polylines. Clears *loadFlag on a failure.
    void LoadLineFileLines(KxStdFile& file, const LineFileConversion& conversion, const LineFileScan& scan,
                           KxFeedback* progress, int* loadFlag);
    /// The polyline state of the second pass between its records; uniqueNames: no two points of the store share
    /// a name; entries: the presentation entries of the object types met (LineFilesEntryOf).
    struct LineFileBuild
    {
        bool building = false;
        std::int64_t header = 0;
        std::int64_t lineCount = 0;
        bool uniqueNames = false;
        std::unordered_map<KxObjectType*, std::int64_t> entries;
    };
    /// One record of the second pass (name: 16 characters and a 0; point: the point the first pass added for
    /// it, -1 for none); false when the pass ends with a failure.
    bool LoadLineFileRecord(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                            std::int64_t point, const tag_OBJINFO& info, const LineFileConversion& conversion,
                            KxFeedback* progress, LineFileBuild& build);
    /// The point of a vertex record as KxCoorLine::AddPoint looks it up (by name, and by position when the
    /// validity holds bit 1 or 2), taken directly when the first pass added it and its name is unique.
    std::int64_t LineFileVertexPoint(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                     std::int64_t point, const LineFileBuild& build);
    /// The first header stands at `record`: the records from there on are kept (room for the file's lines).
    static void StartLineFileItems(std::int64_t record, std::int64_t fileLines, LineFileScan* scan);
    /// Keeps a record of the first pass for the second one (native formats, from the first header on).
    static void KeepLineFileItem(const KxCoorRecord& record, bool reread, LineFileScan* scan);
    /// The record the second pass starts at. The records before the first header carry no polyline; when the first
    /// pass read them all, the second reads again only those whose reading wrote a message (so that the error file
    /// gets the same messages) and starts at the header.
    std::int64_t SkipLineFilePoints(KxStdFile& file, const LineFileScan& scan);
    /// Marks the vertex points of all polylines in user slot 2.
    void MarkLineVertexPoints();
    /// Writes the free points; false when a write failed or the progress was cancelled.
    bool SaveLineFilePoints(KxStdFile& file, const LineFileConversion& conversion, int selectedPoints,
                            KxFeedback* progress);
    /// The check pass of the vertex-file loader: 1 when the polylines may be loaded.
    int CheckVertexFileNames(KxStdFile& file, KxFeedback& feedback);
    /// Ends the polyline under construction of the vertex-file loader and counts it.
    void EndVertexFileLine(KxUIntArray& markers, std::int64_t* loaded, std::int64_t* failed);
};
