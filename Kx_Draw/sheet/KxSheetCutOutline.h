#pragma once
// KxSheetCutOutline: the sheet cut that an existing outline (a polyline or area of the plan, its vertices in world
// metres) gives when the sheet-cut table takes it over. A closed triangle or a closed quadrilateral that does not
// cross itself is fitted as a trapezoid: its first edge is the base, the cut's rectangle spans all corners along
// and above it, and the indentations are measured along the rectangle's edges; any other outline gives its
// axis-parallel bounding box. A clockwise ring is taken in reverse, so that a triangle's corners are always
// V0, V1, V2, V2.
//
// Lengths in world metres, the rotation in degrees counter-clockwise from east; all results rounded to three
// decimals, LO and LU then reduced so that LO + RO and LU + RU do not exceed the width.

#include "geometry/KxPoint.h"

#include <vector>

class KxSheetCutOutline
{
public:
    struct Result
    {
        KxPoint point;         ///< lower-left corner of the bounding rectangle
        double rotation = 0.0; ///< of the bottom edge, degrees in 0 to 360
        double width = 0.0;
        double height = 0.0;
        double lo = 0.0;
        double lu = 0.0;
        double ro = 0.0;
        double ru = 0.0;
    };

    /// The cut of the outline; `near` is the distance within which a corner counts as on the top or base edge
    /// (2 cm on paper at the sheet's scale, in metres). False, and `result` untouched, for fewer than two
    /// vertices and for an outline without area (a straight line along an axis, a ring on one line): its cut would
    /// have no width or no height, which no frame and no plan section can take.
    static bool TakeOverOutline(const std::vector<KxPoint>& vertices, double near, Result& result);
    /// Whether an edge's straight line meets an earlier edge of the ring more than 1e-7 from both its ends.
    static bool Crosses(const std::vector<KxPoint>& ring);

private:
    static Result BoundingBox(const std::vector<KxPoint>& vertices);
    static Result Trapezoid(const KxPoint corners[4], double near);
};
