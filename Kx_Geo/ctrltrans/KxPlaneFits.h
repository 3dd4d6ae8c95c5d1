#pragma once
// The plane Helmert and the height fits of the control-point transformations with their gross-error
// elimination. Pairs and weights as in KxCtrlPairs.h; the transformation's 8-parameter block is east
// shift, north shift, height shift, the plane matrix (M11, M12, M21, M22) and the height scale.

#include <cstdint>
#include <vector>

class KxTransformation;
struct KxCtrlFitRecord;
struct KxCtrlPairs;

/// Weight 1 for each pair whose source and target both have a position, else 0; plane Helmert fit with
/// the given scale (0 = free); elimination down to 2 pairs with a 0.1 m limit; after a removal the fit
/// is repeated with the given scale. 1, or 0 when a fit fails.
int CalcHelmertParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights, double scale,
                             KxTransformation& transformation, KxCtrlFitRecord& record);

/// Weight 1 for each pair whose common validity has a height, else 0; height fit with scale 1 (a shift);
/// elimination down to 1 pair with a 0.1 m limit, then the shift again. 1, or 0 without an active pair.
int CalcHeightParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights,
                            KxTransformation& transformation, KxCtrlFitRecord& record);

/// h' = scale·h + shift over the active pairs, written with SetVtParams (the plane part stays). A scale
/// of 1e-8 or more is kept; a free one is sum w·dh·dH / sum w·dh² about the weighted mean heights, or 1
/// with one pair, with a height spread below a tenth of the distance tolerance, or when negative. Fills
/// the height centroids and the unweighted RMS of the height residuals. 0 without an active pair.
int CalcHeightParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                     KxTransformation& transformation, KxCtrlFitRecord& record);

/// Elimination on the plan residuals with trial fits at scale 1; user slot 0 of each removed pair's source
/// point is set to 0. The number of pairs switched off.
std::int64_t EliminateControlPoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                    KxTransformation& transformation, std::int64_t minimum, double limit);

/// Elimination on the height residuals with trial height fits at scale 1.
std::int64_t EliminateHeightPoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                   KxTransformation& transformation, std::int64_t minimum, double limit);
