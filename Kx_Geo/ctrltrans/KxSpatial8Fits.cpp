/*
 * Fits a spatial transformation with separate scales for plan and height, where a pair may count
 * for the plan, for the height or for both. The pairs are first condensed into moments about their
 * centroids, so the iteration over the two tilts no longer touches the points; the rotation about
 * the vertical axis and the scales are solved directly for given tilts, and the shifts come last.
 * The checked fit sets the weights, fits, removes gross errors and fits again. Switching a pair
 * off negates its weight, which keeps the magnitude and lets a trial be undone by a second
 * negation.
 */
#include "ctrltrans/KxSpatial8Fits.h"

#include "ctrltrans/KxCtrlPairs.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxspatial8fits
{
constexpr double kGonPerRadian = 63.66197723;
constexpr double kFullCircle = 6.28318531;
// Solving each tilt from its own condition with all else held, damped by 0.6, converges slowly where the
// height scale is estimated (steps shrinking by 0.97: a stop at a step of 1e-8 leaves 2e-6 in the height
// scale) and swings up where the plan and the height pairs differ much. The tilts therefore take Newton
// steps on the same two conditions, and that damped step only where a Newton step is not at hand.
constexpr double kDamping = 0.6;
// Bound on |db| + |dg|, not on a single tilt: steps of 0.06 and 0.05 together are refused.
constexpr double kMaxNewtonStep = 0.1; // rad

/// Centroids, second moments and cross sums of the plan pairs (w) and the height pairs (v).
struct Moments
{
    // Source centroids of the plan pairs (q) and of the height pairs (qh). They are kept apart
    // because the two sets may hold different pairs or weights.
    double q[3] = {}, qh[3] = {};
    double x0 = 0, y0 = 0, z0 = 0;
    double mw[3][3] = {}, mv[3][3] = {};
    double cx[3] = {}, cy[3] = {}, cz[3] = {}; // sum w·u·dX, sum w·u·dY, sum v·h·dZ
    std::int64_t planCount = 0, heightCount = 0;
};

// Works in two passes, as the moments need finished centroids. With too few pairs it returns
// early, when the centroid fields still hold plain sums; the caller must look at the counts before
// using anything else.
Moments Sum(const KxCtrlPairs& pairs, const KxSpatial8Weights& weights)
{
    Moments m;
    double sw = 0, sv = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const KxCtrlPoint3 p = pairs.Source(i), t = pairs.Target(i);
        const double w = weights.plan[i], v = weights.height[i];
        if (KxCtrlActive(w)) {
            // The source height enters the plan sums as well, because a tilt carries part of it
            // into east and north.
            m.q[0] += w * p.x, m.q[1] += w * p.y, m.q[2] += w * p.z, m.x0 += w * t.x, m.y0 += w * t.y;
            sw += w, ++m.planCount;
        }
        if (KxCtrlActive(v)) {
            m.qh[0] += v * p.x, m.qh[1] += v * p.y, m.qh[2] += v * p.z, m.z0 += v * t.z;
            sv += v, ++m.heightCount;
        }
    }
    if (m.planCount < 2 || m.heightCount < 3)
        return m;
    for (int k = 0; k < 3; ++k)
        m.q[k] /= sw, m.qh[k] /= sv;
    m.x0 /= sw, m.y0 /= sw, m.z0 /= sv;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const KxCtrlPoint3 p = pairs.Source(i), t = pairs.Target(i);
        const double w = weights.plan[i], v = weights.height[i];
        if (KxCtrlActive(w)) {
            // Coordinates reduced to the centroids make the shifts drop out of the fit; they are
            // recovered from the centroids after the iteration.
            const double u[3] = {p.x - m.q[0], p.y - m.q[1], p.z - m.q[2]};
            for (int r = 0; r < 3; ++r) {
                m.cx[r] += w * u[r] * (t.x - m.x0), m.cy[r] += w * u[r] * (t.y - m.y0);
                for (int k = 0; k < 3; ++k)
                    m.mw[r][k] += w * u[r] * u[k];
            }
        }
        if (KxCtrlActive(v)) {
            const double h[3] = {p.x - m.qh[0], p.y - m.qh[1], p.z - m.qh[2]};
            for (int r = 0; r < 3; ++r) {
                m.cz[r] += v * h[r] * (t.z - m.z0);
                for (int k = 0; k < 3; ++k)
                    m.mv[r][k] += v * h[r] * h[k];
            }
        }
    }
    return m;
}

double Dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The form r·M·r: with a rotation row r it gives the weighted sum of squares of the reduced points
// projected on that row.
double Quadratic(const double m[3][3], const double r[3])
{
    double sum = 0;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            sum += r[j] * m[j][k] * r[k];
    return sum;
}

/// Rows of Rz(a)·Ry(b)·Rx(g).
void Rotation(double a, double b, double g, double r[3][3])
{
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double cg = std::cos(g), sg = std::sin(g);
    const double rows[3][3] = {{ca * cb, ca * sb * sg - sa * cg, ca * sb * cg + sa * sg},
                               {sa * cb, sa * sb * sg + ca * cg, sa * sb * cg - ca * sg},
                               {-sb, cb * sg, cb * cg}};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            r[j][k] = rows[j][k];
}

// The period must be in the unit of the angle: a full circle in radians during the iteration, 400
// for the results in gon.
double NearZero(double angle, double period)
{
    AdaptCyclically(0.0, &angle, period, 1e-12);
    return angle;
}

/// The scales of one iteration; false when a tied scale meets vanishing sums.
bool Scales(const Moments& m, const double r[3][3], KxPlanScale planMode, KxHeightScale heightMode,
            const double given[2], double* mp, double* mh)
{
    // For a fixed rotation the best scale is the cross sum over the sum of squares, num / den for
    // the plan and numH / denH for the height.
    const double num = Dot(r[0], m.cx) + Dot(r[1], m.cy);
    const double den = Quadratic(m.mw, r[0]) + Quadratic(m.mw, r[1]);
    const double numH = Dot(r[2], m.cz);
    const double denH = Quadratic(m.mv, r[2]);
    // Falls back to 1 when the cross sum is not clearly positive or the divisor nearly vanishes,
    // so an estimate from this helper cannot come out negative or zero.
    const auto guarded = [](double n, double d) { return n > 0.001 && std::fabs(d) > 1e-5 ? n / d : 1.0; };
    *mp = planMode == KxPlanScale::Given ? given[0] : guarded(num, den);
    if (heightMode == KxHeightScale::Given) {
        *mh = given[1];
    } else if (heightMode == KxHeightScale::Estimated) {
        *mh = guarded(numH, denH);
    } else if (planMode == KxPlanScale::Estimated) {
        // One scale for both parts pools the two quotients: num = 40, den = 20, numH = 5, denH =
        // 10 give 45 / 30 = 1.5. There is no fallback to 1 here; the failure ends the evaluation.
        if (num + numH < 0.001 || std::fabs(den + denH) < 1e-5)
            return false;
        *mp = *mh = (num + numH) / (den + denH);
    } else {
        *mh = *mp;
    }
    return true;
}
/// What one evaluation at the tilts (b, g) gives: a and the scales solved for them, the tilts that the
/// two conditions give with everything else held, and the conditions themselves (-1/2 dS/dg, -1/2 dS/db).
struct TiltState
{
    double a = 0, mp = 1, mh = 1;
    double newG = 0, newB = 0;
    double conditionG = 0, conditionB = 0;
};

bool Evaluate(const Moments& m, double b, double g, KxPlanScale planMode, KxHeightScale heightMode,
              const double given[2], TiltState* s)
{
    const double cb = std::cos(b), sb = std::sin(b), cg = std::cos(g), sg = std::sin(g);
    // The first two rotation rows are ca·v1 - sa·v2 and sa·v1 + ca·v2, so their match with the
    // target is ca·big_b + sa·big_a, which is largest at atan2(big_a, big_b). The height row does
    // not contain a, so a needs no iteration.
    const double v1[3] = {cb, sb * sg, sb * cg}, v2[3] = {0, cg, -sg};
    const double big_a = Dot(v1, m.cy) - Dot(v2, m.cx), big_b = Dot(v1, m.cx) + Dot(v2, m.cy);
    // With both sums vanishing no rotation about the vertical axis fits better than another, so a
    // is undetermined.
    if (std::fabs(big_a) < 1e-8 && std::fabs(big_b) < 1e-8)
        return false;
    s->a = std::atan2(big_a, big_b);
    double r[3][3];
    Rotation(s->a, b, g, r);
    if (!Scales(m, r, planMode, heightMode, given, &s->mp, &s->mh))
        return false;
    const double ca = std::cos(s->a), sa = std::sin(s->a), mp = s->mp, mh = s->mh;
    double n[3][3];
    // The rotation rows are orthonormal, so the squares along the first two equal the trace of mw
    // less the part along the third. That leaves the quadratic terms of the sum of squares
    // depending on the third row alone, through this one difference matrix.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            n[j][k] = mp * mp * m.mw[j][k] - mh * mh * m.mv[j][k];
    // qg, and qb below, are the quadratic parts of the conditions: the third row times n times the
    // derivative of that row by g or b. The l and m terms are the linear parts from the cross
    // sums.
    const double qg = cb * cb * sg * cg * (n[1][1] - n[2][2]) + cb * cb * (cg * cg - sg * sg) * n[1][2] -
                      sb * cb * cg * n[0][1] + sb * cb * sg * n[0][2];
    const double l1 = mp * (sa * m.cx[2] - ca * m.cy[2] + ca * sb * m.cx[1] + sa * sb * m.cy[1]) + mh * cb * m.cz[1];
    const double l2 = mp * (ca * m.cy[1] - sa * m.cx[1] + ca * sb * m.cx[2] + sa * sb * m.cy[2]) + mh * cb * m.cz[2];
    const double qb = sb * cb * (n[0][0] - sg * sg * n[1][1] - cg * cg * n[2][2] - 2 * sg * cg * n[1][2]) +
                      (sb * sb - cb * cb) * (sg * n[0][1] + cg * n[0][2]);
    const double m1 = mp * (sg * (sa * m.cy[1] + ca * m.cx[1]) + cg * (ca * m.cx[2] + sa * m.cy[2])) - mh * m.cz[0];
    const double m2 = mp * (sa * m.cy[0] + ca * m.cx[0]) + mh * (sg * m.cz[1] + cg * m.cz[2]);
    // Solves cg·l1 - sg·l2 + qg = 0 for the tangent of g while the right-hand terms keep their
    // current values; b is treated likewise. The results serve the damped step, the conditions
    // below serve the Newton step.
    s->newG = NearZero(std::atan2(qg + cg * l1, cg * l2), kFullCircle);
    s->newB = NearZero(std::atan2(qb + cb * m1, cb * m2), kFullCircle);
    s->conditionG = cg * l1 - sg * l2 + qg;
    s->conditionB = cb * m1 - sb * m2 + qb;
    return true;
}

/// A Newton step on the two conditions (their derivatives by central differences; a and the scales follow
/// the tilts, so the step aims at the stationary point of the whole sum of squares). False when the
/// derivatives are singular or the step is not small, where the damped step of the conditions is taken.
bool NewtonStep(const Moments& m, double b, double g, KxPlanScale planMode, KxHeightScale heightMode,
                const double given[2], const TiltState& here, double* db, double* dg)
{
    // Step of the central differences in radians. One call costs four evaluations, and if one of
    // them fails the caller takes the damped step.
    constexpr double h = 1e-6;
    TiltState bPlus, bMinus, gPlus, gMinus;
    if (!Evaluate(m, b + h, g, planMode, heightMode, given, &bPlus) ||
        !Evaluate(m, b - h, g, planMode, heightMode, given, &bMinus) ||
        !Evaluate(m, b, g + h, planMode, heightMode, given, &gPlus) ||
        !Evaluate(m, b, g - h, planMode, heightMode, given, &gMinus))
        return false;
    // The first letter names the condition, the second the tilt it is differentiated by: gb is the
    // change of conditionG with b.
    const double gb = (bPlus.conditionG - bMinus.conditionG) / (2 * h);
    const double gg = (gPlus.conditionG - gMinus.conditionG) / (2 * h);
    const double bb = (bPlus.conditionB - bMinus.conditionB) / (2 * h);
    const double bg = (gPlus.conditionB - gMinus.conditionB) / (2 * h);
    const double det = gb * bg - gg * bb;
    // The determinant is judged relative to its own two products, so the test does not depend on
    // the size of the point field. The negated comparison also turns away a NaN, and the case
    // where both products are 0.
    if (!(std::fabs(det) > 1e-12 * (std::fabs(gb * bg) + std::fabs(gg * bb))))
        return false;
    // gb·db + gg·dg = -conditionG, bb·db + bg·dg = -conditionB
    *db = (-here.conditionG * bg + gg * here.conditionB) / det;
    *dg = (-gb * here.conditionB + bb * here.conditionG) / det;
    // The outputs are already written when a long step is refused, so the caller has to replace
    // both after a false.
    return std::fabs(*db) + std::fabs(*dg) < kMaxNewtonStep;
}
} // namespace kxspatial8fits

int CalcSpatial8Params(const KxCtrlPairs& pairs, const KxSpatial8Weights& weights, KxTransformation& transformation,
                       double angles[3], double scales[2], KxPlanScale planMode, KxHeightScale heightMode)
{
    using namespace kxspatial8fits;
    const Moments m = Sum(pairs, weights);
    if (m.planCount < 2 || m.heightCount < 3)
        return 0;
    // Starts from level axes. Angles, scales and the transformation are written after the
    // iteration has succeeded, so a return of 0 leaves them as they were.
    double b = 0, g = 0;
    TiltState s;
    for (int iteration = 1;; ++iteration) {
        // The scales array is input here: its entries are read where a mode is Given, which is why
        // estimates stay in s until the end.
        if (iteration > 1000 || !Evaluate(m, b, g, planMode, heightMode, scales, &s))
            return 0;
        double db = 0, dg = 0;
        if (!NewtonStep(m, b, g, planMode, heightMode, scales, s, &db, &dg)) {
            // With g = 0.10 and newG = 0.20 the step is 0.06, so the next pass starts at 0.16.
            db = kDamping * (s.newB - b);
            dg = kDamping * (s.newG - g);
        }
        b += db, g += dg;
        if (std::fabs(db) + std::fabs(dg) < 1e-8)
            break;
    }
    // s still belongs to the tilts before the last step; a and the scales must match the final b
    // and g.
    if (!Evaluate(m, b, g, planMode, heightMode, scales, &s))
        return 0;
    const double a = s.a, mp = s.mp, mh = s.mh;
    double r[3][3];
    Rotation(a, b, g, r);
    if (planMode == KxPlanScale::Estimated)
        scales[0] = mp;
    // Also taken when the height scale is tied to the plan scale, so the caller reads back the
    // value really used.
    if (heightMode != KxHeightScale::Given)
        scales[1] = mh;
    angles[0] = NearZero(a * kGonPerRadian, 400.0);
    angles[1] = NearZero(b * kGonPerRadian, 400.0);
    angles[2] = NearZero(g * kGonPerRadian, 400.0);
    // Plan rows carry the plan scale and the height row the height scale, so the matrix is a
    // uniformly scaled rotation just when the two agree.
    const double m1[3] = {mp * r[0][0], mp * r[0][1], mp * r[0][2]};
    const double m2[3] = {mp * r[1][0], mp * r[1][1], mp * r[1][2]};
    const double m3[3] = {mh * r[2][0], mh * r[2][1], mh * r[2][2]};
    double params[12];
    // Each shift maps the source centroid onto the target centroid; the height shift uses the
    // centroid of the height pairs, matching the way its moments were formed.
    params[KxTransformation::kTx] = m.x0 - Dot(m1, m.q);
    params[KxTransformation::kTy] = m.y0 - Dot(m2, m.q);
    params[KxTransformation::kTz] = m.z0 - Dot(m3, m.qh);
    params[KxTransformation::kA11] = m1[0], params[KxTransformation::kA12] = m1[1], params[KxTransformation::kA13] = m1[2];
    params[KxTransformation::kA21] = m2[0], params[KxTransformation::kA22] = m2[1], params[KxTransformation::kA23] = m2[2];
    params[KxTransformation::kA31] = m3[0], params[KxTransformation::kA32] = m3[1], params[KxTransformation::kA33] = m3[2];
    transformation.SetParams(params, 12);
    return 1;
}

int CalcSpatial8ParamsChecked(const KxCtrlPairs& pairs, KxSpatial8Weights& weights, KxTransformation& transformation,
                              double angles[3], double scales[2])
{
    weights.plan.assign(pairs.Count(), 0.0);
    weights.height.assign(pairs.Count(), 0.0);
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        // The source needs all three components even for a height-only pair, because the tilts mix
        // them. The target may lack one part: with a height but no position, the pair gets plan
        // weight 0 and height weight 1.
        if ((pairs.SourceValidity(i) & 7) != 7)
            continue;
        const std::uint32_t target = pairs.TargetValidity(i);
        if ((target & KxPointArray::kPosition) == KxPointArray::kPosition)
            weights.plan[i] = 1.0;
        if (target & KxPointArray::kHeight)
            weights.height[i] = 1.0;
    }
    // The height scale 1 is an input of the fit below, which holds it fixed; the plan scale is a
    // placeholder that the estimate replaces.
    scales[0] = 0.0, scales[1] = 1.0;
    angles[0] = angles[1] = angles[2] = 0.0;
    const auto fit = [&] {
        return CalcSpatial8Params(pairs, weights, transformation, angles, scales, KxPlanScale::Estimated,
                                  KxHeightScale::Given);
    };
    if (!fit())
        return 0;
    if (EliminateSpatial8Points(pairs, weights, transformation, angles, 0.2, 0.2) == 0)
        return 1;
    // The elimination has fitted with both scales at 1 and written those results into the
    // transformation and the angles, so the plan scale must be estimated again from the remaining
    // pairs.
    return fit();
}

namespace kxspatial8fits
{
struct Residuals
{
    double plan = 0, height = 0;
};

// Plan residual as a horizontal distance and height residual as a magnitude; without signs,
// deviations in opposite directions cannot cancel when they are summed.
Residuals Of(const KxCtrlPairs& pairs, const KxTransformation& t, std::int64_t i)
{
    const KxCtrlPoint3 s = pairs.Source(i), q = pairs.Target(i);
    double p[3] = {0, 0, 0};
    t.TransPoint(s.x, s.y, s.z, p, 7);
    return {std::hypot(q.x - p[0], q.y - p[1]), std::fabs(q.z - p[2])};
}

/// The candidate of one kind (plan or height) whose omission leaves the smallest residual sum of that
/// kind; -1 without one, -2 when a trial fit failed.
std::int64_t Candidate(const KxCtrlPairs& pairs, KxSpatial8Weights& weights, KxTransformation& t,
                       double angles[3], bool plan)
{
    std::vector<double>& own = plan ? weights.plan : weights.height;
    double best = 1e20;
    std::int64_t candidate = -1;
    for (std::int64_t j = 0; j < pairs.Count(); ++j) {
        if (!KxCtrlActive(own[j]))
            continue;
        // Leaves the pair out of one kind only; its weight for the other kind stays in force
        // during the trial.
        own[j] = -own[j];
        double unit[2] = {1.0, 1.0};
        const int fitted = CalcSpatial8Params(pairs, weights, t, angles, unit, KxPlanScale::Given, KxHeightScale::Given);
        double sum = 0;
        for (std::int64_t i = 0; fitted && i < pairs.Count(); ++i)
            if (KxCtrlActive(own[i]))
                sum += plan ? Of(pairs, t, i).plan : Of(pairs, t, i).height;
        // Restored before the result is looked at, so the weights are unchanged on the failure
        // return too.
        own[j] = -own[j];
        if (!fitted)
            return -2;
        // The strict comparison keeps the first pair when two omissions give the same sum.
        if (sum < best)
            best = sum, candidate = j;
    }
    return candidate;
}
} // namespace kxspatial8fits

std::int64_t EliminateSpatial8Points(const KxCtrlPairs& pairs, KxSpatial8Weights& weights,
                                     KxTransformation& transformation, double angles[3], double planLimit,
                                     double heightLimit)
{
    using namespace kxspatial8fits;
    std::int64_t count = 0;
    for (;;) {
        double worstPlan = 0, worstHeight = 0;
        std::int64_t plans = 0, heights = 0;
        for (std::int64_t i = 0; i < pairs.Count(); ++i) {
            const Residuals r = Of(pairs, transformation, i);
            // The order of the terms matters: the count goes up for an active pair whether or not
            // its residual exceeds the limit, and the incremented count is nonzero, so it does not
            // cut the test short.
            if (KxCtrlActive(weights.plan[i]) && ++plans && r.plan > planLimit)
                worstPlan = std::max(worstPlan, r.plan);
            if (KxCtrlActive(weights.height[i]) && ++heights && r.height > heightLimit)
                worstHeight = std::max(worstHeight, r.height);
        }
        if (worstPlan == 0 && worstHeight == 0)
            return count;
        // The kind with the larger excess residual goes first: 0.30 in plan against 0.25 in height
        // removes a plan weight, while equal values remove a height weight.
        const bool plan = worstHeight == 0 || (worstPlan > 0 && worstPlan > worstHeight);
        // After a removal 2 plan pairs and 3 height pairs must remain, the least the fit accepts.
        if ((plan && plans < 3) || (!plan && heights < 4))
            return count;
        const std::int64_t candidate = Candidate(pairs, weights, transformation, angles, plan);
        if (candidate < 0)
            return count;
        std::vector<double>& own = plan ? weights.plan : weights.height;
        own[candidate] = -own[candidate];
        ++count;
        double unit[2] = {1.0, 1.0};
        // The transformation still holds the last trial of the candidate search, so it is refitted
        // without the removed pair before the next pass measures residuals. If that fails, the
        // removal stands and is counted.
        if (!CalcSpatial8Params(pairs, weights, transformation, angles, unit, KxPlanScale::Given, KxHeightScale::Given))
            return count;
    }
}
