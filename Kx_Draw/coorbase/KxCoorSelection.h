#pragma once
// KxCoorSelection: the activation, selection and edit-lock family of the project database: the active item
// (point, polyline or an item of a computing part), the point and line selection (the selection flag is the
// points' user slot 1), the edit lock with watching and the view lock. Positions and tolerances in metres.

#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxFeedback;
class KxRect;

class KxCoorSelection
{
public:
    explicit KxCoorSelection(KxCoorBase& base);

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
    virtual void ActivateItem(unsigned kind, std::int64_t index);
    /// Activates the first item near (x, y) (m): the nearest visible point strictly within the tolerance, else
    /// the nearest polyline, else a terrain-model line, alignment, profile or 3D object of a shown kind. The
    /// active index (its kind into `kind` when given); -1 when nothing was found.
    virtual std::int64_t ActivateItem(double x, double y, double tolerance, unsigned* kind);
    /// The active index when (x, y) still hits the active point or polyline within the tolerance; -1 otherwise.
    /// An item of a hidden object type beeps and clears the activation.
    virtual std::int64_t IsHotItem(double x, double y, double tolerance);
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
    int IsLocked() const { return m_bEditLocked; }
    /// Switches watching; switching it on forgets the change noted.
    void WatchEdit(int watch);
    /// While watching and nothing is noted yet, notes the refresh code.
    void SetWatched(unsigned code);
    unsigned HasWatched() const { return m_nWatched; }
    int IsViewLocked() const { return m_bViewLocked; }

protected:
    ~KxCoorSelection() = default;
    std::int64_t m_nActive = -1;
    int m_nActiveKind = -1;
    std::int64_t m_nSelPoints = 0;
    int m_bEditLocked = 0;
    int m_bWatch = 0;
    unsigned m_nWatched = 0;
    int m_bViewLocked = 0;

private:
    friend class KxCoorBase;
    KxCoorBase& m_base;

    /// The item of a computing part near (x, y) for the activation kinds 2 to 5 while its item kind is shown.
    std::int64_t NearestModelItem(int kind, double x, double y, double tolerance, std::int64_t start);
    /// Whether the activation kind 0 to 5 has a hit near (x, y) from `start`; the hit into `index`.
    bool FindItemOfKind(int kind, double x, double y, double tolerance, std::int64_t start, std::int64_t* index);
    /// Writes `flag` into the selection slot of the point and adjusts the count; 1 when it changed.
    int StorePointSel(std::int64_t index, int flag);
};
