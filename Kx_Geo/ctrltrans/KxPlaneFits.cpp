/*
 * Fits the plane and the height part of a transformation separately, with a removal of gross
 * errors on top of either. The checked variants set the weights from the validity flags, fit once,
 * let the elimination switch pairs off in that same weight vector, and fit again if it removed
 * something. Plane and height fits write different parameters and different record slots, so both
 * can be run on one transformation and one record.
 */
#include "ctrltrans/KxPlaneFits.h"

#include "ctrltrans/KxCtrlElimination.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "api/KxGeometry.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"

#include <cmath>

namespace kxplanefits
{
constexpr double kEliminationLimit = 0.1; // m

// Compares with the whole mask, so a point with just part of the position flags does not count.
bool HasPosition(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}
} // namespace kxplanefits

int CalcHelmertParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights, double scale,
                             KxTransformation& transformation, KxCtrlFitRecord& record)
{
    // Whatever weights the caller passes in are discarded; on return the vector shows which pairs
    // were used.
    weights.assign(pairs.Count(), 0.0);
    for (std::int64_t i = 0; i < pairs.Count(); ++i)
        if (kxplanefits::HasPosition(pairs.SourceValidity(i)) && kxplanefits::HasPosition(pairs.TargetValidity(i)))
            weights[i] = 1.0;
    if (!KxGeometry::CalcHelmertParams(pairs, weights, scale, transformation, record))
        return 0;
    if (EliminateControlPoints(pairs, weights, transformation, 2, kxplanefits::kEliminationLimit) == 0)
        return 1;
    // The elimination fits at scale 1 and into a record of its own, so this repeat is what brings
    // back the requested scale and fills the caller's record for the remaining pairs.
    return KxGeometry::CalcHelmertParams(pairs, weights, scale, transformation, record);
}

int CalcHeightParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights,
                            KxTransformation& transformation, KxCtrlFitRecord& record)
{
    weights.assign(pairs.Count(), 0.0);
    for (std::int64_t i = 0; i < pairs.Count(); ++i)
        if (pairs.CommonValidity(i) & KxPointArray::kHeight)
            weights[i] = 1.0;
    if (!CalcHeightParams(pairs, weights, 1.0, transformation, record))
        return 0;
    if (EliminateHeightPoints(pairs, weights, transformation, 1, kxplanefits::kEliminationLimit) == 0)
        return 1;
    return CalcHeightParams(pairs, weights, 1.0, transformation, record);
}

int CalcHeightParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                     KxTransformation& transformation, KxCtrlFitRecord& record)
{
    double sw = 0, shs = 0, sht = 0;
    std::int64_t k = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        sw += weights[i];
        shs += weights[i] * pairs.Source(i).z;
        sht += weights[i] * pairs.Target(i).z;
        ++k;
    }
    if (k == 0)
        return 0;
    // Dividing is possible because at least one active weight, hence a positive sum, has been
    // found.
    const double meanSource = shs / sw, meanTarget = sht / sw;
    record.sourceCentroid[2] = meanSource;
    record.targetCentroid[2] = meanTarget;
    double sxx = 0, sxy = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const double ds = pairs.Source(i).z - meanSource;
        sxx += weights[i] * ds * ds;
        sxy += weights[i] * (pairs.Target(i).z - meanTarget) * ds;
    }
    double m = scale;
    // For source heights 0 and 10 and target heights 5 and 25, sxx = 50 and sxy = 100 give m = 2
    // and a shift of 15 - 2 * 5 = 5. A negative quotient would turn heights upside down and is
    // replaced by 1.
    if (scale < 1e-8) {
        m = (k == 1 || sxx < 0.1 * pairs.tolerances.distance) ? 1.0 : sxy / sxx;
        if (m < 0)
            m = 1.0;
    }
    double params[8];
    transformation.GetParams(params, 8);
    params[KxTransformation::kTz] = meanTarget - m * meanSource;
    params[KxTransformation::kA33] = m;
    transformation.SetVtParams(params);
    double sum = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const double v = pairs.Target(i).z - (m * pairs.Source(i).z + params[KxTransformation::kTz]);
        sum += v * v;
    }
    // Writes slot 2 alone, leaving the plane residuals of an earlier Helmert fit in the record.
    record.residuals[2] = std::sqrt(sum / k);
    return 1;
}

std::int64_t EliminateControlPoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                    KxTransformation& transformation, std::int64_t minimum, double limit)
{
    // Takes the records of the trial fits, so that the caller's record is not overwritten by them.
    KxCtrlFitRecord scratch;
    return KxCtrlElimination::Run(
        weights, minimum, limit, [&](std::int64_t i) { return pairs.PlanResidual(transformation, i); },
        [&] { return KxGeometry::CalcHelmertParams(pairs, weights, 1.0, transformation, scratch); },
        [&](std::int64_t i) { pairs.source->SetUserData(pairs.SourceIndex(i), 0, 0); });
}

std::int64_t EliminateHeightPoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                   KxTransformation& transformation, std::int64_t minimum, double limit)
{
    // As above, but with an empty removal callback: the user data of the source points stays as it
    // is.
    KxCtrlFitRecord scratch;
    return KxCtrlElimination::Run(
        weights, minimum, limit, [&](std::int64_t i) { return pairs.HeightResidual(transformation, i); },
        [&] { return CalcHeightParams(pairs, weights, 1.0, transformation, scratch); }, {});
}
