/*
 * Fits a spatial similarity to weighted point pairs by solving for one rotation angle at a time.
 * Reduce condenses the pairs into one 3x3 matrix, so an iteration of CalcSpatialParams costs the
 * same for any number of pairs. CalcSpatialParamsChecked drives the rest: it sets the weights,
 * looks for a start matrix that converges quickly, fits, has outliers switched off and fits again
 * if one went. KxSpatialRotation carries the start matrix and the tilts from call to call, and
 * SpatialDisplayAngles reads it afterwards.
 */
#include "ctrltrans/KxSpatialFits.h"

#include "ctrltrans/KxCtrlElimination.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>



namespace kxspatialfits
{
using Matrix = double[9];

constexpr double kGonPerRadian = 63.66197723;
constexpr std::int64_t kMaxIterations = 1000;

// The sine and cosine parts of the three elementary rotations.
constexpr Matrix kS1 = {0, -1, 0, 1, 0, 0, 0, 0, 0};
// R1(a) is sin a·kS1 + cos a·kC1 plus a fixed 1 on the axis, left out here as it does not depend
// on a; the other two pairs split the same way.
constexpr Matrix kC1 = {1, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr Matrix kS2 = {0, 0, 1, 0, 0, 0, -1, 0, 0};
constexpr Matrix kC2 = {1, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr Matrix kS3 = {0, 0, 0, 0, 0, -1, 0, 1, 0};
constexpr Matrix kC3 = {0, 0, 0, 0, 1, 0, 0, 0, 1};

/// The reduced pairs: C = sum w·d·uT with d = t - t̄ and u = R0·(s - s̄), and sum w·|u|², so that
/// F(M) = sum w·dT·M·u is the element-wise product of M and C.
struct CrossSums
{
    double c[9] = {};
    double uu = 0;
    double source[3] = {}, target[3] = {};
    std::int64_t active = 0;
};

// Needs a weight for each pair. The centroids come first because the cross sums use them; without
// an active pair the zero sums go back before the division by sw.
CrossSums Reduce(const KxCtrlPairs& pairs, const std::vector<double>& weights, const Matrix r0)
{
    CrossSums sums;
    double sw = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 s = pairs.Source(i), t = pairs.Target(i);
        const double w = weights[i];
        sums.source[0] += w * s.x, sums.source[1] += w * s.y, sums.source[2] += w * s.z;
        sums.target[0] += w * t.x, sums.target[1] += w * t.y, sums.target[2] += w * t.z;
        sw += w;
        ++sums.active;
    }
    if (sums.active == 0)
        return sums;
    for (double& v : sums.source)
        v /= sw;
    for (double& v : sums.target)
        v /= sw;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 s = pairs.Source(i), t = pairs.Target(i);
        // Working from the centroids takes the shift out of the problem and leaves rotation and
        // scale.
        const double ds[3] = {s.x - sums.source[0], s.y - sums.source[1], s.z - sums.source[2]};
        const double d[3] = {t.x - sums.target[0], t.y - sums.target[1], t.z - sums.target[2]};
        double u[3];
        for (int r = 0; r < 3; ++r)
            u[r] = r0[3 * r] * ds[0] + r0[3 * r + 1] * ds[1] + r0[3 * r + 2] * ds[2];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                sums.c[3 * r + k] += weights[i] * d[r] * u[k];
        sums.uu += weights[i] * (u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    }
    return sums;
}

double F(const CrossSums& sums, const Matrix m)
{
    double f = 0;
    for (int k = 0; k < 9; ++k)
        f += m[k] * sums.c[k];
    return f;
}

void Product(const Matrix a, const Matrix b, const Matrix c, Matrix out)
{
    Matrix ab;
    KxTransformation::MulMatrix(a, b, ab);
    KxTransformation::MulMatrix(ab, c, out);
}

/// atan2 of the two sums in gon, -200 to 200.
double AngleOf(const CrossSums& sums, const Matrix sine, const Matrix cosine)
{
    // With the other two angles held, F is sin a·F(sine) + cos a·F(cosine) + a constant, largest
    // at this angle. Sums of 3 and 4 give 40.97 gon, where the two terms add up to 5; the signs of
    // both sums pick the maximum and not the minimum 200 gon away.
    return ArcTan(F(sums, sine), F(sums, cosine), KxAngleGon, 0);
}

// The product R2(o)·R3(t) written out. o = 100, t = 0 gives about {0, 0, 1, 0, 1, 0, -1, 0, 0},
// which turns the source height onto the first axis.
void StartMatrix(double o, double t, Matrix out)
{
    const double so = std::sin(o / kGonPerRadian), co = std::cos(o / kGonPerRadian);
    const double st = std::sin(t / kGonPerRadian), ct = std::cos(t / kGonPerRadian);
    const Matrix r0 = {co, st * so, ct * so, 0, ct, -st, -so, st * co, ct * co};
    std::copy(std::begin(r0), std::end(r0), out);
}
} // namespace kxspatialfits

// angles[0] is only written, while angles[1] and angles[2] are the start values, so a repeatable
// fit needs them reset first. When 0 comes back the transformation and the record are unchanged,
// but the angles may have moved.
std::int64_t CalcSpatialParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                               KxTransformation& transformation, KxCtrlFitRecord& record,
                               KxSpatialRotation& rotation)
{
    using namespace kxspatialfits;
    const CrossSums sums = Reduce(pairs, weights, rotation.startMatrix);
    if (sums.active < 3)
        return 0;
    double* a = rotation.angles;
    Matrix r1, r2, r3, m;
    KxTransformation::BuildRotMatrix(a[1], 2, r2);
    KxTransformation::BuildRotMatrix(a[2], 1, r3);
    double previous = 1e20;
    std::int64_t iteration = 1;
    for (;; ++iteration) {
        // Each angle is solved with the newest matrices of the other two, so F cannot fall from
        // one step to the next.
        Product(kS1, r2, r3, m);
        Matrix cosine;
        Product(kC1, r2, r3, cosine);
        a[0] = AngleOf(sums, m, cosine);
        KxTransformation::BuildRotMatrix(a[0], 3, r1);
        double change = a[0] - previous;
        // A step from 200 to -200 gon is the same direction; taken modulo 400 it counts as no
        // change.
        AdaptCyclically(0.0, &change, 400.0, 1e-8);
        previous = a[0];
        if (iteration > 1 && std::fabs(change) < 1e-8)
            break;
        if (iteration >= kMaxIterations)
            return 0;
        Product(r1, kS2, r3, m);
        Product(r1, kC2, r3, cosine);
        a[1] = AngleOf(sums, m, cosine);
        KxTransformation::BuildRotMatrix(a[1], 2, r2);
        Product(r1, r2, kS3, m);
        Product(r1, r2, kC3, cosine);
        a[2] = AngleOf(sums, m, cosine);
        KxTransformation::BuildRotMatrix(a[2], 1, r3);
    }
    Matrix r;
    Product(r1, r2, r3, r);
    double m0 = scale;
    // Least squares give the scale F(R) / uu: 200.02 / 200 is 1.0001. The spread is the divisor
    // here, so it must not vanish.
    if (std::fabs(scale) < 1e-6) {
        if (std::fabs(sums.uu) < 1e-6)
            return 0;
        m0 = F(sums, r) / sums.uu;
    }
    Matrix full;
    // R0 was applied to the source before the fit, so it stands on the right.
    KxTransformation::MulMatrix(r, rotation.startMatrix, full);
    for (double& v : full)
        v *= m0;
    const double* s = sums.source;
    double params[12];
    params[KxTransformation::kTx] = sums.target[0] - (full[0] * s[0] + full[1] * s[1] + full[2] * s[2]);
    params[KxTransformation::kTy] = sums.target[1] - (full[3] * s[0] + full[4] * s[1] + full[5] * s[2]);
    params[KxTransformation::kTz] = sums.target[2] - (full[6] * s[0] + full[7] * s[1] + full[8] * s[2]);
    params[KxTransformation::kA11] = full[0], params[KxTransformation::kA12] = full[1];
    params[KxTransformation::kA13] = full[2], params[KxTransformation::kA21] = full[3];
    params[KxTransformation::kA22] = full[4], params[KxTransformation::kA23] = full[5];
    params[KxTransformation::kA31] = full[6], params[KxTransformation::kA32] = full[7];
    params[KxTransformation::kA33] = full[8];
    transformation.SetParams(params, 12);
    std::copy(std::begin(sums.source), std::end(sums.source), record.sourceCentroid);
    std::copy(std::begin(sums.target), std::end(sums.target), record.targetCentroid);
    return iteration;
}

int CalcSpatialParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights, double scale,
                             KxTransformation& transformation, KxCtrlFitRecord& record,
                             KxSpatialRotation& rotation)
{
    weights.assign(pairs.Count(), 0.0);
    for (std::int64_t i = 0; i < pairs.Count(); ++i)
        if ((pairs.CommonValidity(i) & 7) == 7)
            weights[i] = 1.0;
    if (KxCtrlActiveCount(weights) <= 2)
        return 0;
    transformation.SetType(4);
    rotation = KxSpatialRotation();
    const std::int64_t first = CalcSpatialParams(pairs, weights, scale, transformation, record, rotation);
    if (first == 0 || first > 100) {
        KxSpatialRotation best;
        // A failed fit scores 1001, one more than the highest count a converging fit can return,
        // so a success beats it. On equal counts the earlier start stays.
        std::int64_t bestScore = first ? first : kxspatialfits::kMaxIterations + 1;
        bool any = first != 0;
        for (int o = 0; o < 400; o += 100) {
            for (int t = 0; t < 400; t += 100) {
                if (o == 0 && t == 0)
                    continue;
                kxspatialfits::StartMatrix(o, t, rotation.startMatrix);
                rotation.angles[1] = rotation.angles[2] = 0;
                const std::int64_t used = CalcSpatialParams(pairs, weights, scale, transformation, record, rotation);
                any = any || used != 0;
                const std::int64_t score = used ? used : kxspatialfits::kMaxIterations + 1;
                if (score < bestScore) {
                    bestScore = score;
                    // The start angles are kept with their matrix, since SpatialDisplayAngles
                    // tells by them whether R0 was turned.
                    best = rotation;
                    best.startAngles[0] = o;
                    best.startAngles[1] = t;
                }
            }
        }
        rotation = any ? best : KxSpatialRotation();
    }
    // After a search the transformation may hold another trial, so the chosen start is fitted
    // again from zero tilts, just as when its iterations were counted.
    rotation.angles[1] = rotation.angles[2] = 0;
    if (!CalcSpatialParams(pairs, weights, scale, transformation, record, rotation))
        return 0;
    if (EliminateSpatialPoints(pairs, weights, transformation, rotation, 3, 0.2) == 0)
        return 1;
    // The trial fits of the elimination run at scale 1 and write into the transformation, so the
    // wanted scale needs a new fit over the remaining pairs.
    rotation.angles[1] = rotation.angles[2] = 0;
    return CalcSpatialParams(pairs, weights, scale, transformation, record, rotation) ? 1 : 0;
}

std::int64_t EliminateSpatialPoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                    KxTransformation& transformation, KxSpatialRotation& rotation,
                                    std::int64_t minimum, double limit)
{
    // Takes the centroids of the trial fits, so the caller's record is not touched. Both lambdas
    // share the transformation, so the residuals follow the latest trial.
    KxCtrlFitRecord scratch;
    return KxCtrlElimination::Run(
        weights, minimum, limit, [&](std::int64_t i) { return pairs.SpatialResidual(transformation, i); },
        [&] { return CalcSpatialParams(pairs, weights, 1.0, transformation, scratch, rotation) ? 1 : 0; }, {});
}

int SpatialDisplayAngles(const KxTransformation& transformation, const KxSpatialRotation& rotation,
                         double angles[3], double* scale, KxFeedback& feedback)
{
    // The search turns by multiples of 100 gon, so 0.1 separates the cases clearly. After a turned
    // start a1 to a3 leave R0 out, and only the matrix holds the whole rotation.
    const bool turned = std::fabs(rotation.startAngles[0]) > 0.1 || std::fabs(rotation.startAngles[1]) > 0.1;
    if (!turned) {
        std::copy(rotation.angles, rotation.angles + 3, angles);
        *scale = transformation.GetScale(7);
        return 1;
    }
    int axes[3];
    return transformation.SplitMatrix(angles, axes, scale, 0, feedback);
}
