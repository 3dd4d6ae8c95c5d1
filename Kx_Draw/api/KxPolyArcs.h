#pragma once
// KxPolyArcs: the arc constructions of the polyline entry dialog, without any window: the arc that a straight
// segment becomes when it is dragged sideways, the circle through three clicked points, the tangent bearing at
// the end of a segment (as the relative-coordinates computation gives it), and the arc that continues a segment tangentially to a new point.
//
// Conventions: metres, x east, y north; bearings in gon, clockwise from north; offsets positive to the right of
// a segment's direction; a signed radius is positive for an arc that turns clockwise (to the right), negative
// for one that turns counter-clockwise; "long" marks the arc longer than a half circle.

#include "geometry/KxPoint.h"

class KxPolyArcs
{
public:
    KxPolyArcs() = delete;

    /// A signed radius with its long-arc flag; radius 0 is a straight segment.
    struct Arc
    {
        double radius = 0.0;
        bool longArc = false;
    };

    /// The arc through the point at `offset` (m, positive right) from the middle of a chord of half length
    /// `halfChord` (m): straight when |offset| <= 0.1 x tolerance; else radius -(h^2 + o^2) / (2 o), at least
    /// h + 5e-7 in magnitude, long when |offset| >= h.
    static Arc ArcFromDrag(double halfChord, double offset, double tolerance);

    /// Result of CircleThroughPoints.
    enum CircleFault
    {
        kCircleOk = 0,
        kNoCircle = 1,        ///< a half chord below 0.001 m, or parallel bisectors (collinear points)
        kCentreOutside = 2,   ///< a turn of 100 gon or more with the centre off the turning side
    };
    /// The circle through p1, p2, p3 from the perpendicular bisectors of the chords p1-p2 and p2-p3: the centre
    /// and the mean of the three distances as radius, negative when the points turn counter-clockwise.
    static CircleFault CircleThroughPoints(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxPoint* centre,
                                           double* radius);
    /// 1 when the direction changes by at least 100 gon at p2 (the dot product of the chords is not positive).
    static int TurnsAtLeastQuarter(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3);

    /// The bearing (gon) of the direction of travel at `end` of the segment from `start` with its arc; 1e100
    /// when it cannot be formed (points that coincide, a radius below half the chord).
    static double TangentBearing(const KxPoint& start, const Arc& arc, const KxPoint& end);

    /// The arc from `tangentPoint` to `end` that continues the segment previous -> tangentPoint (with its arc)
    /// tangentially; its centre when asked. 0 when a point is unset or coincides, or when `end` lies straight
    /// ahead or straight behind on the tangent.
    static int TangentialArc(const KxPoint& previous, const Arc& before, const KxPoint& tangentPoint,
                             const KxPoint& end, Arc* arc, KxPoint* centre);
};
