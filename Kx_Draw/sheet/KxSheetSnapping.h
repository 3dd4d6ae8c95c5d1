#pragma once
// KxSheetSnapping: hit-testing and snapping on a drawing sheet - the element under the cursor, named points to
// jump to and the snap points on symbols, lines, areas and slopes, with the segment remembered for a crossing
// snap. Plan units; it searches the box cache and line grid of KxSheetPasses, the family layer below it.

#include "drawing/KxPolyVertex.h"
#include "sheet/KxSheetPasses.h"
#include "sheet/KxSnapPoint.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class KxPoint;
class KxPoint3D;

class KxSheetSnapping : public KxSheetPasses
{
public:
    // ---- Hit-testing and snapping -------------------------------------------------------------------------
    // The element under the cursor, selected elements under it, named points to jump to and snap points.
    //
    // Positions and radii in plan units. Elements on invisible layers are never found. The boxes of lines, areas
    // and slopes are cached, with a grid over them, until the element store reports a change (GetEditStamp); the
    // nearest point symbol is searched on the store's x-sorted symbol index.

    /// The element under the cursor, searched from behind `after` (the head for null): the first hit with
    /// firstHit, else the nearest, profile-plan lines before other elements and profile points before both on a
    /// profile sheet (the earlier on equal distance). Type 0 admits every type; texts are hit from inside their
    /// box only. *index (may be null) gets the position counted from the first element examined, -1 for none.
    tagDRAWDESC* IdentifyElement(double x, double y, double radius, std::int64_t* index, unsigned type,
                                 double symbolFactor, const tagDRAWDESC* after, int firstHit, int exactPoint);
    /// Identifies (point symbols first while the settings' snap mode is on and no type is asked for) and toggles
    /// the selection of the element found.
    tagDRAWDESC* ActivateItem(double x, double y, double radius, unsigned type, double symbolFactor, int exactPoint);
    /// 1 when the cursor lies over a selected element.
    int IsHotElement(double x, double y, double radius, double symbolFactor) const;
    /// 1 when the cursor lies nearer than the radius to the element (texts: inside their box).
    static int IsHotElement(const tagDRAWDESC* e, double x, double y, double radius, double symbolFactor);
    /// Offers the named point symbols (names of at most 16 characters, leading blanks removed) to `choose`, which
    /// answers the chosen row or -1; the chosen symbol is selected (toggled) and its insertion point goes to x
    /// and y. Null, without asking, when no symbol carries a name.
    tagDRAWDESC* GotoPoint(double* x, double* y, const std::function<int(const QStringList& names)>& choose);
    /// The nearest point symbol on a visible layer (3D with the height difference when z is given): within the
    /// radius, or at any distance for radius 0; null when there is none.
    tagDRAWDESC* GetNearestPoint(double x, double y, double radius, const double* z);
    /// The snap point of the flags (KxSnapFlag): a point symbol first, else the line snaps.
    KxSnapPoint GetSnapPoint(double x, double y, double radius, unsigned flags, const KxPoint* reference);
    /// The line snaps over the lines, areas and slopes of the sheet (reference: the start of a perpendicular, may be
    /// null or unset); the kind found, its point in `point`.
    KxSnapType GetNearestLineCoord(double x, double y, double radius, unsigned flags, KxPoint3D& point,
                                   const KxPoint* reference);
    /// The line snaps on one line or area, improving `kind` and `point` found so far; crossings pair the segment
    /// with one remembered by an earlier call of the same sheet-wide search. The kind after the call.
    KxSnapType GetNearestLineCoord(double x, double y, double radius, unsigned flags, KxPoint3D& point,
                                   KxSnapType& kind, const tagDRAWDESC* element, const KxPoint* reference);

private:
    void ReleaseCrossSegments();
    /// One straight or arc segment of a line, with station (length along it) and offset of a point.
    struct SnapSegment
    {
        tagPOLYVERTEX a;
        tagPOLYVERTEX b;
        double length = 0.0;
        bool arc = false;
        double cx = 0.0;
        double cy = 0.0;
        double radius = 0.0;
        double startAngle = 0.0; ///< direction of a from the centre (radians)
        double sweep = 0.0;      ///< signed, counter-clockwise positive (radians)
    };
    /// 0 for the elements of a sheet without profile plan; 1 profile-plan lines, 2 profile points.
    int GetIdentifyPreference(tagDRAWDESC* e);
    static SnapSegment MakeSnapSegment(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b);
    /// Station and offset (not negative) of the point; true when the station lies on the segment.
    static bool GetSnapStation(const SnapSegment& s, double x, double y, double* station, double* offset);
    static void GetSnapPosition(const SnapSegment& s, double station, double* x, double* y, double* z);
    /// The line snaps on the real vertices of one line (arcs as bulges).
    void SnapOnVertices(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, unsigned flags,
                        KxPoint3D& point, KxSnapType& kind, const KxPoint* reference);
    void SnapVertex(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, KxPoint3D& point,
                    KxSnapType& kind) const;
    void SnapMiddle(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, KxPoint3D& point,
                    KxSnapType& kind) const;
    void SnapCentre(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, KxPoint3D& point,
                    KxSnapType& kind) const;
    /// Remembers the segment in a free crossing slot; with both slots filled now, their crossing.
    void SnapCrossing(const SnapSegment& s, double x, double y, double radius, KxPoint3D& point, KxSnapType& kind);
    void SnapFoot(const SnapSegment& s, double x, double y, double radius, const KxPoint& reference, KxPoint3D& point,
                  KxSnapType& kind) const;
    /// The snaps on a slope: its edge lines while shown, then its hatch strokes while nothing is found.
    void SnapOnSlope(const tagDRAWDESC* slope, double x, double y, double radius, unsigned flags, KxPoint3D& point,
                     KxSnapType& kind, const KxPoint* reference);
    /// Rebuilds the grid when the box cache changed.
    void UpdateLineGrid();
    /// The positions (in m_arrLineEntries, ascending) of the boxes that may hold the cursor widened by the radius.
    void GetLineCandidates(double x, double y, double radius, std::vector<std::int64_t>& positions);

    std::vector<tagPOLYVERTEX> m_arrCrossSegment1;
    std::vector<tagPOLYVERTEX> m_arrCrossSegment2;
    double m_dCrossLength1 = 0.0;
    double m_dCrossLength2 = 0.0;
};
