#pragma once
// KxCut2Dist: the arc section, a plane point from two reference points and the horizontal distances measured from
// it to them. Of the two circle intersections it takes the one to the right of the direction from P1 to P2 (x east,
// y north); swapping the reference points with their distances gives the other one.

#include "geometry/KxPoint.h"
#include "ptcalc/KxPtCalcTolerances.h"

class KxFeedback;

class KxCut2Dist
{
public:
    /// Help id of the messages.
    static constexpr unsigned kHelpId = 22860;

    /// p1, p2 the reference points; r1, r2 the distances (metres); `angle` (may be null) receives the
    /// intersection angle in gon (0..400); `minSine` refuses glancing intersections (|sin angle| below it);
    /// `tolerance` ten times the distance tolerance (metres): shorter bases or distances have no solution.
    /// The point, or an invalid one: message 22852 (no intersection) or 22860 (glancing) through `messages`
    /// when not null.
    static KxPoint Intersect(const KxPoint& p1, const KxPoint& p2, double r1, double r2, double* angle, double minSine,
                             double tolerance, KxFeedback* messages);
    /// Ten times the distance tolerance (of the application's precision level unless given), the `tolerance` the
    /// dialogs pass (metres).
    static double DistanceTolerance(const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());
};
