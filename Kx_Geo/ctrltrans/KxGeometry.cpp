/*
 * Fits a plane similarity to weighted point pairs in closed form, without iteration. A first pass
 * over the active pairs gives weighted sums, which become the centroids; a second pass about those
 * centroids gives scale and rotation, and the shifts follow from both. The parameters go into the
 * transformation first, and the residuals are then measured by transforming the source points with
 * it, so the record describes the stored result. The source centroid has to be in the record
 * before that last step, which reads it.
 */
#include "ctrltrans/KxGeometry.h"

#include "ctrltrans/KxCtrlPairs.h"
#include "transform/KxTransformation.h"

#include <cmath>

namespace kxgeometry
{
constexpr double kGonPerRadian = 63.66197723;

struct HelmertSums
{
    double w = 0, x = 0, y = 0, tx = 0, ty = 0;
    std::int64_t n = 0;
};

// Returns weighted sums, not means: the caller divides by w after checking n, so a set without
// active pairs causes no division by zero.
HelmertSums Centroids(const KxCtrlPairs& pairs, const std::vector<double>& weights)
{
    HelmertSums s;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const double w = weights[i];
        const KxCtrlPoint3 p = pairs.Source(i);
        const KxCtrlPoint3 q = pairs.Target(i);
        s.w += w;
        s.x += w * p.x;
        s.y += w * p.y;
        s.tx += w * q.x;
        s.ty += w * q.y;
        ++s.n;
    }
    return s;
}

/// Residuals of the fitted transformation: RMS east, north and position, and the precision record.
void FillHelmertRecords(const KxCtrlPairs& pairs, const std::vector<double>& weights, bool givenScale,
                        const KxTransformation& transformation, KxCtrlFitRecord& record)
{
    double sumE = 0, sumN = 0, sumWv = 0, sumW = 0, sumWr = 0;
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 p = pairs.Source(i);
        const KxCtrlPoint3 q = pairs.Target(i);
        const KxPoint moved = transformation.TransPoint(p.x, p.y);
        const double ve = q.x - moved.x;
        const double vn = q.y - moved.y;
        // Offsets from the source centroid, which the caller must have stored in the record; their
        // squares are the lever arm for the precision of scale and rotation.
        const double rx = p.x - record.sourceCentroid[0];
        const double ry = p.y - record.sourceCentroid[1];
        sumE += ve * ve;
        sumN += vn * vn;
        sumWv += weights[i] * (ve * ve + vn * vn);
        sumW += weights[i];
        sumWr += weights[i] * (rx * rx + ry * ry);
        ++n;
    }
    record.residuals[0] = std::sqrt(sumE / n);
    record.residuals[1] = std::sqrt(sumN / n);
    record.residuals[3] = record.residuals[4] = std::sqrt((sumE + sumN) / n);
    // Two equations a pair less the unknowns: 3 pairs with a free scale give 6 - 4 = 2, while 2
    // pairs give 0, and sigma0 is then set to 0 without dividing.
    const std::int64_t freedom = 2 * n - (givenScale ? 3 : 4);
    const double sigma0 = freedom > 0 ? std::sqrt(sumWv / freedom) : 0.0;
    record.precision[0] = sigma0;
    record.precision[1] = record.precision[2] = sigma0 / std::sqrt(sumW);
    record.precision[3] = sumWr > 0 ? sigma0 / std::sqrt(sumWr) : 0.0;
    record.precision[4] = record.precision[3] * kGonPerRadian;
}
} // namespace kxgeometry

int KxGeometry::CalcHelmertParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                                  KxTransformation& transformation, KxCtrlFitRecord& record)
{
    const kxgeometry::HelmertSums c = kxgeometry::Centroids(pairs, weights);
    if (c.n < 2)
        return 0;
    const double cx = c.x / c.w, cy = c.y / c.w, ctx = c.tx / c.w, cty = c.ty / c.w;
    double a = 0, b = 0, spread = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 p = pairs.Source(i);
        const KxCtrlPoint3 q = pairs.Target(i);
        const double x = p.x - cx, y = p.y - cy, X = q.x - ctx, Y = q.y - cty;
        a += weights[i] * (x * X + y * Y);
        b += weights[i] * (y * X - x * Y);
        spread += weights[i] * (x * x + y * y);
    }
    const double limit = 0.1 * KxCtrlTolerance(2);
    const double rotation = std::hypot(a, b);
    if (spread < limit || rotation < limit)
        return 0;
    const bool givenScale = scale >= 1e-8;
    // For the sources (0,0), (10,0) and targets (0,0), (0,20) at weight 1, a = 0, b = -100 and
    // spread = 50, so rotation = 100, m = 2, ca = 0 and cb = -2.
    const double m = givenScale ? scale : rotation / spread;
    const double ca = m * a / rotation, cb = m * b / rotation;
    double params[8];
    // Reading the current block first carries over the height shift and height scale, which the
    // lines below do not set.
    transformation.GetParams(params, 8);
    params[KxTransformation::kTx] = ctx - (ca * cx + cb * cy);
    params[KxTransformation::kTy] = cty - (-cb * cx + ca * cy);
    params[KxTransformation::kA11] = ca;
    params[KxTransformation::kA12] = cb;
    params[KxTransformation::kA21] = -cb;
    params[KxTransformation::kA22] = ca;
    transformation.SetHzParams(params);
    if (!transformation.Check())
        return 0;
    record.sourceCentroid[0] = cx;
    record.sourceCentroid[1] = cy;
    record.targetCentroid[0] = ctx;
    record.targetCentroid[1] = cty;
    kxgeometry::FillHelmertRecords(pairs, weights, givenScale, transformation, record);
    return 1;
}
