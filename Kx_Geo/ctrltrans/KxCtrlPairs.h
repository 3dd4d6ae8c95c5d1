#pragma once
// KxCtrlPairs: the control-point pairs of a fit, two parallel index arrays into a source and a target point
// store (pair i is source point sourceIndices[i] with target point targetIndices[i], real indices), with
// the readers that every fit uses. A weight a pair goes beside it: above 1e-6 the pair takes part, below
// -1e-6 it is switched off with its magnitude kept (negating it again restores it), 0 means unusable. The pairs
// carry the tolerances their fits compare against (the standard level's unless the creator hands others).
// KxCtrlFitRecord: what a fit reports besides the transformation.

#include "ctrltrans/KxCtrlTolerances.h"

#include <cstdint>
#include <vector>

class KxIntArray;
class KxPointArray;
class KxTransformation;

struct KxCtrlPoint3
{
    double x = 0; ///< east (m)
    double y = 0; ///< north (m)
    double z = 0; ///< height (m)
};

struct KxCtrlPairs
{
    KxPointArray* source = nullptr;
    KxPointArray* target = nullptr;
    const KxIntArray* sourceIndices = nullptr;
    const KxIntArray* targetIndices = nullptr;
    KxCtrlTolerances tolerances = KxCtrlTolerances::Standard();

    /// The number of pairs (the shorter index array; 0 without arrays).
    std::int64_t Count() const;
    std::int64_t SourceIndex(std::int64_t pair) const;
    std::int64_t TargetIndex(std::int64_t pair) const;
    KxCtrlPoint3 Source(std::int64_t pair) const;
    KxCtrlPoint3 Target(std::int64_t pair) const;
    std::uint32_t SourceValidity(std::int64_t pair) const;
    std::uint32_t TargetValidity(std::int64_t pair) const;
    /// Both validities ANDed.
    std::uint32_t CommonValidity(std::int64_t pair) const { return SourceValidity(pair) & TargetValidity(pair); }
    /// Plan distance (m) from the source point carried by the plane part of the transformation to the target.
    double PlanResidual(const KxTransformation& transformation, std::int64_t pair) const;
    /// |target height - transformed source height| (m), the height part only.
    double HeightResidual(const KxTransformation& transformation, std::int64_t pair) const;
    /// 3D distance (m) from the source point carried by the full transformation to the target.
    double SpatialResidual(const KxTransformation& transformation, std::int64_t pair) const;
};

/// Whether a weight makes its pair take part (above 1e-6).
inline bool KxCtrlActive(double weight)
{
    return weight > 1e-6;
}

/// The number of active weights.
std::int64_t KxCtrlActiveCount(const std::vector<double>& weights);

struct KxCtrlFitRecord
{
    double sourceCentroid[3] = {0, 0, 0}; ///< weighted centroid east, north, height (m)
    double targetCentroid[3] = {0, 0, 0};
    /// RMS of the east, north and height residuals and of the position residuals (twice), unweighted
    /// over the active pairs (m).
    double residuals[5] = {0, 0, 0, 0, 0};
    /// Plane Helmert: sigma0, sigma of the east and north shift (m), of the scale, of the rotation (gon).
    /// Five-parameter affine: sigma0, east and north shift (m), east and north scale, rotation (rad), 0.
    double precision[7] = {0, 0, 0, 0, 0, 0, 0};
};
