#pragma once
// KxNetCheck: the check of the normal equations before they are solved - whether the network can be adjusted at
// all (its redundancy), how well each unknown is determined by the geometry of the observations that touch it (the
// participation: the sum of the squared normalised coefficients, from the point-store coordinates), which points are
// badly intersected (the condition of their horizontal position in the built equations), and whether deweighted
// observations were the only control of an unknown. Findings go to the error file and the questions through the
// feedback; the equations are not changed.

class KxFeedback;
class KxNetAdjustment;

class KxNetCheck
{
public:
    /// 1 to go on, 0 to stop (a negative redundancy, unresolvable unknowns, or the user's answer).
    static int CheckNmatrix(const KxNetAdjustment& adjustment, bool reportProgress, KxFeedback& feedback);
};
