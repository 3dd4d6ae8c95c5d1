#pragma once
// KxCoorPointEdits: the point edits of the project database: adding, replacing, deleting and merging points
// with the polylines and the geodetic part kept in step, under undo. Coordinates and tolerances in metres.
// It works on the selected-point count and the watch note of the store's selection state and reads the store's
// points and reports; it uses the point access, line table, selection, presentation table and undo parts, and what
// it needs of the rest of the database (the point store, point lookups by name, the line count, the view lock,
// clearing the activation, a point's selection flag, the project's name, the geodetic part) it is handed.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorLineTable;
class KxCoorObjTypes;
class KxCoorPointAccess;
class KxCoorProjectUndo;
class KxCoorSelection;
class KxCoorSubModels;
class KxCoreServices;
class KxFeedback;
class KxGeo;
class KxPointArray;
class KxReports;
struct tagPTITEM;
struct tag_OBJINFO;

class KxCoorPointEdits
{
public:
    /// The members of the store's selection state the edits change.
    struct State
    {
        /// The points whose selection flag is set.
        std::int64_t& selPoints;
        /// Watching the changes of a task, and the refresh code noted.
        const int& watch;
        unsigned& watched;
    };
    /// The members of the project's store the edits read.
    struct Reads
    {
        const std::unique_ptr<KxPointArray>& points;
        KxReports* const& reports;
        /// The project's services: the core settings and the settings chain of the edits.
        KxCoreServices* const& app;
    };
    /// The parts of the database the edits use.
    struct Parts
    {
        KxCoorPointAccess& access;
        KxCoorLineTable& lines;
        KxCoorSelection& selection;
        KxCoorObjTypes& objTypes;
        KxCoorProjectUndo& undo;
        KxCoorSubModels& subModels;
    };
    /// What the edits ask of the rest of the database.
    struct Calls
    {
        /// The point store, made when there is none.
        std::function<KxPointArray*()> pointArray;
        /// The first point of the name (its name-order range into range when given); -1 when none.
        std::function<std::int64_t(const char16_t*, std::int64_t*)> pointIndexOfName;
        /// The point of the name at the position under the validity flags; -1 when none.
        std::function<std::int64_t(const char16_t*, double, double, double, std::uint32_t)> pointIndexAt;
        std::function<std::int64_t()> lineCount;
        std::function<void(int)> lockView;
        std::function<void()> clearActivated;
        /// Sets the selection flag of the point; 1 when it changed.
        std::function<int(std::int64_t, int)> setPointSel;
        /// The project's name (KxProject::GetName).
        std::function<QString(int)> name;
    };

    KxCoorPointEdits(State state, Reads reads, Parts parts, Calls calls);
    KxCoorPointEdits(const KxCoorPointEdits&) = delete;
    KxCoorPointEdits& operator=(const KxCoorPointEdits&) = delete;

    /// The one primitive through which a single point changes: index < 0 inserts `item` (at insertAt, or at the
    /// end when that is negative); else the point at the index is replaced by `item`, or deleted when `item` is
    /// null. Polylines, selection count and undo (kind 1 records) follow. The equal-name decision (core setting
    /// UNIQUE, with undo) reads and updates *mode (10 when null); a renamed item's name goes to newName (17
    /// characters) when given. A copy of the point as it was before (replacement, deletion), owned by the
    /// caller, or null (insertion, nothing done); the resulting index (-1 for a deletion or when nothing was
    /// done) into `result` when given.
    std::unique_ptr<tagPTITEM> ReplacePoint(std::int64_t index, std::unique_ptr<tagPTITEM> item, std::int64_t insertAt,
                                            int undo, int* mode, char16_t* newName, std::int64_t* result,
                                            KxFeedback& feedback);
    /// ReplacePoint as the rename commands use it: the point at the index takes the item, its record under the name
    /// the user typed, with undo. A name that another point holds brings the equal-name decision whatever the core
    /// setting UNIQUE says: the user names this one point, and a second point of the name would come about unasked.
    void RenamePoint(std::int64_t index, std::unique_ptr<tagPTITEM> renamed, KxFeedback& feedback);
    /// Adds a point as the editing dialogs do (name buffer of 17 characters: checked, perhaps named
    /// automatically; x east, y north, z height in m); its index, activated, or -1.
    std::int64_t AddNewPoint(char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO& info, int undo, int* mode, int keepLocalLinks, KxFeedback& feedback);
    /// AddNewPoint for a point whose name neither the project nor a point added before holds (the caller looked it
    /// up): the same checks, object type, store entry at the end, polylines, geodetic part, undo record and active
    /// point, without the look-ups that only matter for a name that is held (the equal-name decision, the point to
    /// merge into, its namesakes, the search for the point afterwards). Its index, activated, or -1.
    std::int64_t AddFreshPoint(char16_t* name, double x, double y, double z, std::uint32_t validity,
                               const tag_OBJINFO& info, int* mode, KxFeedback& feedback);
    /// Deletes one point with its consequences for the polylines; 1 when deleted, 0 when the user refused or
    /// the undo memory is missing. With list the deleted point is listed ("CoorBase.ListRemovedPoints").
    int DeletePoint(std::int64_t index, int list, KxFeedback& feedback);
    /// Deletes all selected points (with undo unless the user chose to go on without); 1, or 0 when nothing
    /// was done.
    int DeleteSelPoints(int list, KxFeedback& feedback);
    /// Merges points of equal names that agree within the tolerances (m); positions only: every point of a
    /// group takes the mean position and keeps its height. 1 when any point changed.
    int MergePoints(double hzTolerance, double vtTolerance, int list, int positionsOnly, KxFeedback& feedback);

    // For the database itself (its task points; not forwarded to its callers):
    /// The store item of a new point of the checked name (17 characters), its object type's entry in user slot 0
    /// and that entry made visible.
    std::unique_ptr<tagPTITEM> NewPointItem(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                            const tag_OBJINFO& info);
    /// Tells the polylines of a point change (mode 1 inserted, 0 replaced, -1 deleted); for a replacement moved
    /// by more than 1e-4 m the user hears of hidden polylines that changed with it.
    void PointChangedInLines(std::int64_t index, int changeMode, bool moved, KxFeedback& feedback);
    /// Tells the geodetic part, when there is one, of the same change; a renamed point's observations take its name.
    void PointChangedInGeo(std::int64_t index, int changeMode, bool renamed, KxFeedback& feedback);

private:
    State m_state;
    Reads m_reads;
    Parts m_parts;
    Calls m_calls;

    /// When a point edit asks about a name that another point holds.
    enum class NameClashes
    {
        kUnderUniqueNames,
        kAlways
    };

    /// ReplacePoint with the equal-name decision taken under the given rule.
    std::unique_ptr<tagPTITEM> ReplacePointDeciding(std::int64_t index, std::unique_ptr<tagPTITEM> item,
                                                    std::int64_t insertAt, int undo, int* mode, char16_t* newName,
                                                    std::int64_t* result, NameClashes clashes, KxFeedback& feedback);
    /// The equal-name decision of ReplacePoint (core setting UNIQUE, or every clash); true when the edit ends there.
    bool DecideEqualName(std::int64_t index, std::unique_ptr<tagPTITEM>& item, int* mode, char16_t* newName,
                         std::int64_t* result, NameClashes clashes, KxFeedback& feedback);
    /// The end of an equal-name decision that keeps the existing point (decision 0) or gives it the item's values
    /// (2): the point being replaced, if any, is deleted first. True.
    bool GiveWayToNamesake(std::int64_t index, std::int64_t existing, int decision, std::unique_ptr<tagPTITEM>& item,
                           int* mode, char16_t* newName, std::int64_t* result, KxFeedback& feedback);
    /// Inserts the item; the resulting index (-1 on cancel) and the change mode (1 inserted, 0 merged into a
    /// point, whose former state is then recorded with undo).
    std::int64_t InsertPointItem(std::unique_ptr<tagPTITEM>& item, std::int64_t insertAt, int undo, int* mode,
                                 int* changeMode);
    /// The polylines that have any of the (ascending) points as a vertex, and the hidden ones among them.
    std::int64_t CountLinesOfPoint(const std::vector<std::int64_t>& sortedPoints, std::int64_t* hidden);
    /// Asks before points are deleted that polylines depend on; true to go on.
    bool ConfirmLineChanges(std::int64_t lines, std::int64_t hidden, KxFeedback& feedback);
    /// Replaces every polyline holding a removed vertex by a copy without it (removed when the copy fails).
    void CleanLinesOfHoles(int undo);
    /// Loads "CoorBase.ListRemovedPoints" when the user's setting LIST asks for the list.
    bool StartRemovedList();
    void AddRemovedToList(const tagPTITEM& point);
    /// The deletion of the selected points without undo records.
    void DeleteSelPointsWithoutUndo(const std::vector<std::int64_t>& points, KxFeedback& feedback);
    /// Merges one run of equal names (real indices in name order) group by group; true when any merged.
    bool MergeRun(const std::vector<std::int64_t>& run, double hzTolerance, double vtTolerance, int listed,
                  int positionsOnly, std::vector<std::vector<std::int64_t>>& groups, KxFeedback& feedback);
    /// Lists one merged group ("CoorBase.MergePoints2").
    void ListMergeGroup(const tagPTITEM& merged, const std::vector<std::int64_t>& group, int positionsOnly);
};
