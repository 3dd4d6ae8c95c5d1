#pragma once
// The affine plane fits of the control-point transformations: a similarity (4 parameters), the five-parameter
// affine form (two shifts, a scale along each axis, one rotation: a11 = mx·cos p, a12 = my·sin p,
// a21 = -mx·sin p, a22 = my·cos p) and the general six-parameter form east' = E0 + a11·east + a12·north,
// north' = N0 + a21·east + a22·north; written with SetHzParams, the height part stays.

#include <cstdint>
#include <vector>

class KxTransformation;
struct KxCtrlFitRecord;
struct KxCtrlPairs;

enum class KxAffineMode : int { Similarity = -1, FiveParameters = 0, SixParameters = 1 };

/// The weighted least-squares fit about the weighted centroids of the active pairs; the five-parameter
/// form is started from the six-parameter matrix and refined by Gauss-Newton (CalcAffine5Params). Fills
/// the centroids (heights 0), the unweighted RMS of the residuals (height 0) and, in five-parameter mode,
/// the precision. 1, or 0 with fewer than 3 active pairs, a singular configuration, a failed Check or a
/// refinement that does not converge.
int CalcAffineParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, KxTransformation& transformation,
                     KxCtrlFitRecord& record, KxAffineMode mode);

/// Gauss-Newton on E0', N0', mx, my, p (gon) about the source centroid: `params` holds a11, a12, a21, a22
/// in and out. Stops when the correction (angle in radians) is at most 1e-5 long; precision: sigma0 with
/// 2n - 5 degrees of freedom and the parameters' standard deviations (rotation in radians). 1 when it
/// stopped before the 100th iteration, 0 then or for a singular normal matrix.
int CalcAffine5Params(const KxCtrlPairs& pairs, const std::vector<double>& weights, const KxCtrlFitRecord& centroids,
                      double params[4], double precision[7]);

/// Elimination down to 3 pairs with a 0.3 m limit, trial fits as similarities; the caller's record stays.
std::int64_t EliminateAffinePoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                   KxTransformation& transformation);

/// Weight 1 for every pair; similarity, elimination, six-parameter fit. When that fails, every weight
/// is 1 again and the result is that of a six-parameter fit on all pairs.
int CalcAffineParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights, KxTransformation& transformation,
                            KxCtrlFitRecord& record);
