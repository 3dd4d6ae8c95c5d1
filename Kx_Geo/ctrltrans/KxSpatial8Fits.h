#pragma once
// The spatial fit with eight parameters: three shifts, three rotations, a plan scale mP and a height scale
// mH. The matrix is diag(mP, mP, mH)·Rz(a)·Ry(b)·Rx(g) (the elementary rotations of
// KxTransformation::BuildRotMatrix, axes 3, 2, 1); each pair takes part with its own plan weight and its own
// height weight (sign convention of KxCtrlPairs.h). The height scale is estimated on its own, given, or
// tied to the plan scale.

#include <cstdint>
#include <vector>

class KxTransformation;
struct KxCtrlPairs;

enum class KxPlanScale : int { Estimated = 0, Given = 1 };
enum class KxHeightScale : int { Estimated = 0, Given = 1, TiedToPlan = 2 };

struct KxSpatial8Weights
{
    std::vector<double> plan;
    std::vector<double> height;
};

/// The fit about the plan and the height centroids: a from the plan cross sums, the scales, then the two
/// tilts from the conditions of the weighted sum of squares, damped by 0.6, until the tilts change by less
/// than 1e-8 rad. `scales` ([0] plan, [1] height) carry the given values in and the estimated ones out;
/// `angles` receive a, b, g in gon (nearest 0). 1, or 0 (transformation unchanged) with fewer than 2 plan
/// or 3 height pairs, vanishing sums or no convergence in 1000 iterations.
int CalcSpatial8Params(const KxCtrlPairs& pairs, const KxSpatial8Weights& weights, KxTransformation& transformation,
                       double angles[3], double scales[2], KxPlanScale planMode, KxHeightScale heightMode);

/// Plan weight 1 where the source has position and height and the target a position, height weight 1
/// where the source has both and the target a height (else 0); fit with an estimated plan scale and the
/// height scale 1; elimination with 0.2 m limits in plan and height; after a removal the fit again. 1, or 0.
int CalcSpatial8ParamsChecked(const KxCtrlPairs& pairs, KxSpatial8Weights& weights, KxTransformation& transformation,
                              double angles[3], double scales[2]);

/// Removes the worse kind of outlier first (the larger largest residual, ties to the height), keeping at
/// least 2 plan and 3 height pairs; trial fits with both scales given as 1. The number switched off.
std::int64_t EliminateSpatial8Points(const KxCtrlPairs& pairs, KxSpatial8Weights& weights,
                                     KxTransformation& transformation, double angles[3], double planLimit,
                                     double heightLimit);
