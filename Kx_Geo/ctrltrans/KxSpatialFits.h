#pragma once
// The spatial similarity fit of the control-point transformations (three shifts, three rotations, one
// scale) with its search over start rotations and its gross-error elimination. The rotation is
// R = R1(a1)·R2(a2)·R3(a3)·R0: R1 about the height axis, R2 about the north axis, R3 about the east
// axis (counter-clockwise as KxTransformation::BuildRotMatrix builds them, axes 3, 2, 1), R0 a start
// matrix; angles in gon. The matrix m = scale·R and the shifts t - m·s go into the twelve parameters.

#include <cstdint>
#include <vector>

class KxFeedback;
class KxTransformation;
struct KxCtrlFitRecord;
struct KxCtrlPairs;

struct KxSpatialRotation
{
    double angles[3] = {0, 0, 0};      ///< a1, a2, a3 (gon)
    double startAngles[2] = {0, 0};    ///< the (o, t) of the start matrix used (gon)
    double startMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; ///< R0 row by row
};

/// The fit of the rotations by blocks (a1 from the weighted cross sums, then a2 and a3, until a1 changes
/// by less than 1e-8 gon), about the weighted centroids of the active pairs; a2 and a3 start from the
/// values held. `scale` with |scale| of 1e-6 or more is kept, else it is estimated. The iterations used
/// (1 or more), or 0 with fewer than 3 active pairs, without convergence in 1000 iterations or for a
/// vanishing spread of the source points. Fills the centroids.
std::int64_t CalcSpatialParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                               KxTransformation& transformation, KxCtrlFitRecord& record,
                               KxSpatialRotation& rotation);

/// Weight 1 for the pairs whose common validity has position and height, else 0 (at most 2 of them: 0);
/// a first fit from the identity; when it fails or needs more than 100 iterations, the 15 start matrices
/// turned by o and t (0, 100, 200, 300 gon) are tried and the one needing the fewest iterations kept;
/// then elimination down to 3 pairs with a 0.2 m limit and a final fit. 1, or 0.
int CalcSpatialParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights, double scale,
                             KxTransformation& transformation, KxCtrlFitRecord& record,
                             KxSpatialRotation& rotation);

/// Elimination on the 3D residuals with trial fits at scale 1. The number of pairs switched off.
std::int64_t EliminateSpatialPoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                    KxTransformation& transformation, KxSpatialRotation& rotation,
                                    std::int64_t minimum, double limit);

/// The angles (gon, about the axes 3, 2, 1) and the scale that the task shows: those of the fit, or, when
/// a turned start matrix was used, split from the final matrix. 0 when the split is refused.
int SpatialDisplayAngles(const KxTransformation& transformation, const KxSpatialRotation& rotation,
                         double angles[3], double* scale, KxFeedback& feedback);
