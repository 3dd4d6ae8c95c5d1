#pragma once
// KxLineReduction: the distance reduction of the line dialogs' radii between the measuring horizon and the grid.
// The reduction point is the middle of the two world points; its height is the datum's site level, replaced by
// the height of either point that has one (neither 0 nor 1e100), the mean when both have one.
//
// Qt Core only; no state.

class KxDatum;
class KxPoint;

class KxLineReduction
{
public:
    /// `length` between the world points a and b (heights zA, zB; 0 or 1e100: none) through the datum's distance
    /// reduction, the sign kept: direction 1 from the measuring horizon to the grid, 0 the other way. Unchanged
    /// without a datum.
    static double ReduceLength(KxDatum* datum, const KxPoint& a, double zA, const KxPoint& b, double zB, double length,
                               int direction);
};
