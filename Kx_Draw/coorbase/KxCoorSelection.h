#pragma once
// KxCoorSelection: the activation, selection and edit-lock family of the project database: the active item
// (point, polyline or an item of a computing part), the point and line selection (the selection flag is the
// points' user slot 1), the edit lock with watching and the view lock. Positions and tolerances in metres.
// It works on the selection state of the project's store and reads its points and polylines; it uses the point
// access part, and what it needs of the rest of the database (clearing the activation, setting a point's flag, the
// computing parts, a polyline's index, the visible point count, the shown item kinds, refreshing the views) it is
// handed. The KxProject members of the activation and the locks are the database's (KxCoorBaseSelection.cpp).

#include "api/KxCoorFacade.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorLine;
class KxCoorPointAccess;
class KxFeedback;
class KxPointArray;
class KxRect;

class KxCoorSelection
{
public:
    /// The selection state of the project's store.
    struct State
    {
        /// The active item (-1 none) and its kind (ActiveKind).
        std::int64_t& active;
        int& activeKind;
        /// The points whose selection flag is set.
        std::int64_t& selPoints;
        int& editLocked;
        /// Watching the changes of a task, and the refresh code noted (WatchCode).
        int& watch;
        unsigned& watched;
        int& viewLocked;
    };
    /// The members of the project's store the selection reads.
    struct Reads
    {
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxCoorLine*>& lines;
        /// The visible point count.
        const std::int64_t& visibleCount;
    };
    /// What the selection asks of the rest of the database.
    struct Calls
    {
        std::function<void()> clearActivated;
        /// Sets the selection flag of the point; 1 when it changed.
        std::function<int(std::int64_t, int)> setPointSel;
        std::function<KxCoorFacade*(KxCoorFacadeKind)> facade;
        /// The index of the polyline in the line table; -1 when it is not there.
        std::function<std::int64_t(const KxCoorLine*)> lineIndex;
        /// The visible point count.
        std::function<std::int64_t()> pointCount;
        /// Whether the item kind is shown.
        std::function<int(unsigned)> showOfItem;
        /// Refreshes the views of the document with the hint.
        std::function<void(long)> refreshView;
    };

    KxCoorSelection(State state, Reads reads, KxCoorPointAccess& access, Calls calls);
    KxCoorSelection(const KxCoorSelection&) = delete;
    KxCoorSelection& operator=(const KxCoorSelection&) = delete;

    /// Item kinds of the activation.
    enum ActiveKind : int
    {
        kActiveNone = -1,
        kActivePoint = 0,
        kActiveLine = 1,
        kActiveDtmLine = 2,
        kActiveAxis = 3,
        kActiveProfile = 4,
        kActiveObject3D = 5,
    };
    /// Refresh codes noted while a task watches its changes.
    enum WatchCode : unsigned
    {
        kWatchLines = 4,
        kWatchPointSel = 5,
        kWatchPoints = 6,
    };
    /// Sets the active item without any test.
    void ActivateItem(unsigned kind, std::int64_t index);
    /// Activates the first item near (x, y) (m): the nearest visible point strictly within the tolerance, else
    /// the nearest polyline, else a terrain-model line, alignment, profile or 3D object of a shown kind. The
    /// active index (its kind into `kind` when given); -1 when nothing was found.
    std::int64_t ActivateItem(double x, double y, double tolerance, unsigned* kind);
    /// The active index when (x, y) still hits the active point or polyline within the tolerance; -1 otherwise.
    /// An item of a hidden object type beeps and clears the activation.
    std::int64_t IsHotItem(double x, double y, double tolerance);
    /// The next item near (x, y) after `kind`/`index`, kinds 0 to 5 in turn, extraPasses + 1 rounds; 1 with the
    /// item written back, 0 when there is none.
    int FindNextItem(double x, double y, double tolerance, unsigned* kind, std::int64_t* index, int extraPasses);
    /// Activates the nearest visible point when it lies within the tolerance (bound included); its index or -1.
    std::int64_t ActivatePoint(double x, double y, double tolerance);
    std::int64_t ActivatePoint(std::int64_t index);
    /// Activates the polyline when it is in the line table; its index or -1.
    std::int64_t ActivateLine(const KxCoorLine* line);
    std::int64_t GetActivePoint() const;
    KxCoorLine* GetActiveLine() const;
    /// The point's position as a rectangle of size 0; 0 without a point store or for an index outside it.
    int GetMinMaxOfPoint(std::int64_t index, KxRect* rect) const;
    /// The polyline's extent; kx::InvalidArgument for an index outside the line table.
    int GetMinMaxOfLine(std::int64_t index, KxRect* rect) const;
    /// The polyline near (x, y) strictly within the tolerance (visible ones only, -1 while lines are hidden):
    /// from start >= 0 the first hit, with a negative start the nearest one.
    std::int64_t GetNearestLine(double x, double y, double tolerance, std::int64_t start);
    /// Sets the selection flag of every visible point inside the polygon (or on its boundary within the
    /// tolerance, m) to `select`; with a height range [min, max] only points with a height inside it. The
    /// selected-point count. Nothing taken: the "nothing done" message through the feedback.
    std::int64_t SelectPoints(const std::vector<KxPoint>& polygon, double tolerance, const double* heightRange,
                              int select, KxFeedback& feedback);
    /// The same with the vertex polygon of a polyline of at least 3 vertices; 0 otherwise.
    std::int64_t SelectPoints(KxCoorLine* line, double tolerance, int select, KxFeedback& feedback);
    /// Clears the edit lock and moves user slot `slot` into the selection slot; the selected-point count.
    std::int64_t SelectUserPoints(int slot);
    /// The selected-point count; the text (when given) "%Id Punkt(e) ausgewählt (von %d)" or empty.
    std::int64_t GetSelPointCount(QString* text = nullptr) const;
    /// Selected points with a position or a height.
    std::int64_t GetSel3DPointCount() const;
    /// Polylines (only selected ones with the flag) whose every vertex point has position and height.
    std::int64_t GetSel3DLineCount(int selectedOnly) const;
    std::int64_t GetSelLineCount() const;
    /// Deselects all polylines; 1 when any was selected.
    int ClearLineSel();
    /// 1 when a selection was cleared.
    int ClearPointSel();
    /// `reserve` free entries, then the point indices: kind 0 the active point, kind 1 the selected points (in
    /// store order, or with byOrder in the order `order`, 0 = names). Null when the array would be empty.
    std::unique_ptr<std::int64_t[]> GetSelIndices(int kind, std::int64_t reserve, std::int64_t* count, int byOrder,
                                                  int order);
    /// Selects (flag 1) or deselects the points of the presentation entry; the change of the count.
    std::int64_t SelectPointsOnObjType(int entry, int flag);
    /// Sets the flag of the vertex points (without the end points unless withEnds); 1 when any changed.
    int SelectPointsOnLine(const KxCoorLine* line, int withEnds, int flag);
    int SelectPointsInDtm(int flag);
    int SelectPointsInNet(int flag);
    /// Finds the critical points (projects of at most 10000 points), selects them and lists them on request.
    int ListCriticalPoints(int messages, int select, int list, int listOption, KxFeedback& feedback);
    int IsLocked() const { return m_state.editLocked; }
    /// Switches watching; switching it on forgets the change noted.
    void WatchEdit(int watch);
    /// While watching and nothing is noted yet, notes the refresh code.
    void SetWatched(unsigned code);
    unsigned HasWatched() const { return m_state.watched; }
    int IsViewLocked() const { return m_state.viewLocked; }
    /// 1 when the flag changed; 0 without a point store, outside it or when it already is so.
    int SetPointSel(std::int64_t index, int flag);
    int IsSelPoint(std::int64_t index) const;

private:
    State m_state;
    Reads m_reads;
    KxCoorPointAccess& m_access;
    Calls m_calls;

    /// The item of a computing part near (x, y) for the activation kinds 2 to 5 while its item kind is shown.
    std::int64_t NearestModelItem(int kind, double x, double y, double tolerance, std::int64_t start);
    /// Whether the activation kind 0 to 5 has a hit near (x, y) from `start`; the hit into `index`.
    bool FindItemOfKind(int kind, double x, double y, double tolerance, std::int64_t start, std::int64_t* index);
    /// Writes `flag` into the selection slot of the point and adjusts the count; 1 when it changed.
    int StorePointSel(std::int64_t index, int flag);
};
