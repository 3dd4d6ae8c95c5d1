#pragma once
// KxResidualCompensation: distributes the residuals that the control points keep after a plane fit over all
// source points. The residual vector (target minus transformed source, times the pair's factor) of every
// active pair is interpolated by a KxCollocation attached to the transformation, at each transformed source
// point, into an east and a north correction on top of the transformation. Methods (the collocation's):
// 0 linear over the nearest point of each quadrant, 1 to 3 weighted means with 1/s, 1/s², 1/(s·√s),
// 4 multiquadric (least-squares prediction, an equation system), 5 linear on a triangulation.

#include <vector>

class KxFeedback;
class KxTransformation;
struct KxCtrlPairs;

/// The corrections of the source points in raw order (m).
struct KxCtrlCorrections
{
    std::vector<double> east;
    std::vector<double> north;

    bool Empty() const { return east.empty(); }
    /// The layout the project's correction commands take: n point indices 0..n-1, then the n corrections,
    /// each in an 8-byte slot (the indices as integers).
    std::vector<double> Slots(bool northComponent) const;
};

class KxResidualCompensation
{
public:
    /// Computes the corrections with the method (0 to 5) and `factors` (one a pair; a missing one counts 1).
    /// 1 when computed; 0 when the collocation cannot be made, or, after the message 22709 through the
    /// feedback, when its preparation fails (the multiquadric system cannot be solved): `corrections` then
    /// keep what an earlier computation left.
    static int Compensate(const KxCtrlPairs& pairs, const std::vector<double>& weights,
                          const std::vector<double>& factors, KxTransformation& transformation, int method,
                          KxCtrlCorrections& corrections, KxFeedback& feedback);
};
