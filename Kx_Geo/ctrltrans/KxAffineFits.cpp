/*
 * Fits a plane affine transformation to weighted point pairs by least squares. CalcAffineParams
 * first solves the six-parameter matrix in closed form from centroid-reduced sums, then keeps it,
 * refines it to five parameters or replaces it with a similarity, and writes the result to the
 * transformation and the record. CalcAffineParamsChecked fits a similarity, lets
 * EliminateAffinePoints switch off bad pairs through their weights, and finishes with a
 * six-parameter fit. Pairs with an inactive weight are skipped in the sums and residuals.
 */
#include "ctrltrans/KxAffineFits.h"

#include "ctrltrans/KxCtrlElimination.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxaffinefits
{
// 200 / pi. Rotations are held in gon, while std::cos, std::sin and the fifth correction of
// NormalStep work in radians.
constexpr double kGonPerRadian = 63.66197723;

// Weighted centroids and the second moments about them. In the moments a capital letter is a
// target component and a small one a source component, so Xy sums target x times source y.
struct AffineSums
{
    double cx = 0, cy = 0, tx = 0, ty = 0;
    double xx = 0, xy = 0, yy = 0, Xx = 0, Xy = 0, Yx = 0, Yy = 0;
    std::int64_t active = 0;
};

AffineSums Sums(const KxCtrlPairs& pairs, const std::vector<double>& weights)
{
    AffineSums s;
    double sw = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 p = pairs.Source(i), q = pairs.Target(i);
        sw += weights[i];
        s.cx += weights[i] * p.x, s.cy += weights[i] * p.y, s.tx += weights[i] * q.x, s.ty += weights[i] * q.y;
        ++s.active;
    }
    // Without an active pair sw is still 0, so this return must come before the division.
    if (s.active == 0)
        return s;
    s.cx /= sw, s.cy /= sw, s.tx /= sw, s.ty /= sw;
    // A second pass is needed because the deviations refer to the finished centroids. Small
    // deviations also keep digits that products of large coordinates would lose.
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 p = pairs.Source(i), q = pairs.Target(i);
        const double w = weights[i], dx = p.x - s.cx, dy = p.y - s.cy, dX = q.x - s.tx, dY = q.y - s.ty;
        s.xx += w * dx * dx, s.xy += w * dx * dy, s.yy += w * dy * dy;
        s.Xx += w * dX * dx, s.Xy += w * dX * dy, s.Yx += w * dY * dx, s.Yy += w * dY * dy;
    }
    return s;
}

/// The matrix of the five-parameter start: the six-parameter matrix with its two rotations averaged.
void FiveParameterStart(double a[4])
{
    // The columns of the matrix are (mx·cos, -mx·sin) and (my·sin, my·cos), so each column's
    // length is its axis scale and each column yields its own angle.
    const double mx = std::hypot(a[0], a[2]), my = std::hypot(a[1], a[3]);
    const double phi1 = ArcTan(-a[2], a[0], KxAngleGon, 0);
    double phi2 = ArcTan(a[1], a[3], KxAngleGon, 0);
    // The mean needs both angles in the same turn: 399 and 1 gon would average to 200, whereas 399
    // and 401 average to 400, the direction between them.
    AdaptCyclically(phi1, &phi2, 400.0, 1e-8);
    const double phi = (phi1 + phi2) / 2.0 / kGonPerRadian;
    a[0] = mx * std::cos(phi), a[1] = my * std::sin(phi), a[2] = -mx * std::sin(phi), a[3] = my * std::cos(phi);
}

void FillAffineResiduals(const KxCtrlPairs& pairs, const std::vector<double>& weights,
                         const KxTransformation& transformation, KxCtrlFitRecord& record)
{
    double se = 0, sn = 0;
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        // The residuals come from the transformation object itself, so its new parameters must be
        // set before this function is called.
        const KxPoint moved = pairs.source->GetTransPoint(&transformation, pairs.SourceIndex(i));
        const KxCtrlPoint3 q = pairs.Target(i);
        se += (q.x - moved.x) * (q.x - moved.x);
        sn += (q.y - moved.y) * (q.y - moved.y);
        ++n;
    }
    // n is at least 3 here, because CalcAffineParams returns earlier with fewer active pairs. With
    // se = 27, sn = 48 and n = 3 the values are 3 and 4, and the combined one is 5.
    record.residuals[0] = std::sqrt(se / n);
    record.residuals[1] = std::sqrt(sn / n);
    record.residuals[2] = 0;
    record.residuals[3] = record.residuals[4] = std::sqrt((se + sn) / n);
}

/// One Gauss-Newton step: normal equations of the five unknowns, their inverse into `q`, the
/// corrections into `dx`. 0 for a singular normal matrix.
int NormalStep(const KxCtrlPairs& pairs, const std::vector<double>& weights, const KxCtrlFitRecord& centroids,
               const double u[5], double q[25], double dx[5])
{
    double n[25] = {}, b[5] = {};
    const double c = std::cos(u[4] / kGonPerRadian), s = std::sin(u[4] / kGonPerRadian);
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 p = pairs.Source(i), t = pairs.Target(i);
        const double x = p.x - centroids.sourceCentroid[0], y = p.y - centroids.sourceCentroid[1];
        // Partial derivatives of the two model equations by shift x, shift y, mx, my and rotation.
        // The last column is taken per radian, so dx[4] comes out in radians although u[4] is in
        // gon.
        const double rows[2][5] = {{1, 0, c * x, s * y, -u[2] * s * x + u[3] * c * y},
                                   {0, 1, -s * x, c * y, -u[2] * c * x - u[3] * s * y}};
        // Observed target minus the target computed from the current unknowns; the corrections
        // reduce this difference.
        const double misclosure[2] = {t.x - (u[0] + u[2] * c * x + u[3] * s * y),
                                      t.y - (u[1] - u[2] * s * x + u[3] * c * y)};
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j < 5; ++j) {
                b[j] += weights[i] * rows[r][j] * misclosure[r];
                for (int k = 0; k < 5; ++k)
                    n[5 * j + k] += weights[i] * rows[r][j] * rows[r][k];
            }
    }
    // The inversion works in place on the copy. The inverse stays in q for the caller, which needs
    // its diagonal for the standard deviations.
    std::copy(n, n + 25, q);
    if (!KxTransformation::InvertMatrix(5, q, 1e-10))
        return 0;
    for (int j = 0; j < 5; ++j) {
        dx[j] = 0;
        for (int k = 0; k < 5; ++k)
            dx[j] += q[5 * j + k] * b[k];
    }
    return 1;
}

double WeightedSquares(const KxCtrlPairs& pairs, const std::vector<double>& weights,
                       const KxCtrlFitRecord& centroids, const double u[5], std::int64_t* n)
{
    const double c = std::cos(u[4] / kGonPerRadian), s = std::sin(u[4] / kGonPerRadian);
    double sum = 0;
    *n = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxCtrlPoint3 p = pairs.Source(i), t = pairs.Target(i);
        const double x = p.x - centroids.sourceCentroid[0], y = p.y - centroids.sourceCentroid[1];
        const double ve = t.x - (u[0] + u[2] * c * x + u[3] * s * y);
        const double vn = t.y - (u[1] - u[2] * s * x + u[3] * c * y);
        sum += weights[i] * (ve * ve + vn * vn);
        ++*n;
    }
    return sum;
}
} // namespace kxaffinefits

int CalcAffine5Params(const KxCtrlPairs& pairs, const std::vector<double>& weights, const KxCtrlFitRecord& centroids,
                      double params[4], double precision[7])
{
    using namespace kxaffinefits;
    // Coordinates are reduced to the source centroid, so the target centroid is the natural start
    // for the shifts. The angle is read from the second column alone, which suffices when both
    // columns share one rotation, as FiveParameterStart leaves them.
    double u[5] = {centroids.targetCentroid[0], centroids.targetCentroid[1], std::hypot(params[0], params[2]),
                   std::hypot(params[1], params[3]), ArcTan(params[1], params[3], KxAngleGon, 0)};
    double q[25];
    int iteration = 1;
    for (; iteration <= 100; ++iteration) {
        double dx[5];
        if (!NormalStep(pairs, weights, centroids, u, q, dx))
            return 0;
        for (int j = 0; j < 4; ++j)
            u[j] += dx[j];
        // The rotation is updated apart from the others because its correction must be converted
        // from radians to gon.
        u[4] += dx[4] * kGonPerRadian;
        if (std::sqrt(dx[0] * dx[0] + dx[1] * dx[1] + dx[2] * dx[2] + dx[3] * dx[3] + dx[4] * dx[4]) <= 1e-5)
            break;
    }
    const double c = std::cos(u[4] / kGonPerRadian), s = std::sin(u[4] / kGonPerRadian);
    params[0] = u[2] * c, params[1] = u[3] * s, params[2] = -u[2] * s, params[3] = u[3] * c;
    std::int64_t n = 0;
    const double squares = WeightedSquares(pairs, weights, centroids, u, &n);
    // Each active pair gives two equations for five unknowns: 3 pairs leave 1 degree of freedom.
    // With none left sigma0 is set to 0 instead of dividing by zero or a negative number.
    const std::int64_t freedom = 2 * n - 5;
    const double sigma0 = freedom > 0 ? std::sqrt(squares / freedom) : 0.0;
    precision[0] = sigma0;
    // 6 * j steps along the diagonal of the 5 by 5 inverse (0, 6, 12, 18, 24). The inverse is the
    // one from the last step taken.
    for (int j = 0; j < 5; ++j)
        precision[j + 1] = std::sqrt(std::fabs(q[6 * j])) * sigma0;
    precision[6] = 0;
    // params and precision are already overwritten at this point, so a caller that gets 0 must
    // discard them.
    return iteration < 100 ? 1 : 0;
}

int CalcAffineParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, KxTransformation& transformation,
                     KxCtrlFitRecord& record, KxAffineMode mode)
{
    using namespace kxaffinefits;
    // Clearing first means that a return for too few pairs leaves zero centroids rather than those
    // of an earlier fit.
    std::fill(record.sourceCentroid, record.sourceCentroid + 3, 0.0);
    std::fill(record.targetCentroid, record.targetCentroid + 3, 0.0);
    const AffineSums s = Sums(pairs, weights);
    if (s.active < 3)
        return 0;
    record.sourceCentroid[0] = s.cx, record.sourceCentroid[1] = s.cy;
    record.targetCentroid[0] = s.tx, record.targetCentroid[1] = s.ty;
    // Determinant of the source moments, 0 when the source points lie on one line: (0,0), (1,1),
    // (2,2) give xx = yy = xy = 2 and d = 0. The test precedes the choice of mode, so it applies
    // to a similarity too.
    const double d = s.xx * s.yy - s.xy * s.xy;
    if (std::fabs(d) < 1e-8)
        return 0;
    // Cramer's rule for the two rows of the matrix. If target x is twice source x, then Xx = 2·xx
    // and Xy = 2·xy, which gives a[0] = 2 and a[1] = 0.
    double a[4] = {(s.Xx * s.yy - s.Xy * s.xy) / d, (s.Xy * s.xx - s.Xx * s.xy) / d,
                   (s.Yx * s.yy - s.Yy * s.xy) / d, (s.Yy * s.xx - s.Yx * s.xy) / d};
    if (mode == KxAffineMode::FiveParameters) {
        FiveParameterStart(a);
        // The record passes the centroids in and takes the precision out, so its centroids must be
        // filled before this call.
        if (!CalcAffine5Params(pairs, weights, record, a, record.precision))
            return 0;
    } else if (mode == KxAffineMode::Similarity) {
        const double limit = 0.1 * pairs.tolerances.distance;
        if (s.xx + s.yy < limit || std::hypot(s.Yy + s.Xx, s.Xy - s.Yx) < limit)
            return 0;
        // One scale and rotation for both axes. For target x = y and target y = -x the cosine part
        // is 0 and the sine part (yy + xx) / (xx + yy) = 1, so the matrix is 0, 1, -1, 0.
        const double scaleCos = (s.Xx + s.Yy) / (s.xx + s.yy), scaleSin = (s.Xy - s.Yx) / (s.xx + s.yy);
        a[0] = scaleCos, a[1] = scaleSin, a[2] = -scaleSin, a[3] = scaleCos;
    }
    double params[8];
    // Reading the present parameters first keeps those that are not replaced below.
    transformation.GetParams(params, 8);
    // The shift maps centroid onto centroid: with a unit matrix, source (100, 200) and target
    // (110, 195) give (10, -5). This also suits the five-parameter form, whose fitted shifts
    // converge to the target centroid because the reduced source coordinates have a weighted sum
    // of 0.
    params[KxTransformation::kTx] = s.tx - (a[0] * s.cx + a[1] * s.cy);
    params[KxTransformation::kTy] = s.ty - (a[2] * s.cx + a[3] * s.cy);
    params[KxTransformation::kA11] = a[0], params[KxTransformation::kA12] = a[1];
    params[KxTransformation::kA21] = a[2], params[KxTransformation::kA22] = a[3];
    transformation.SetHzParams(params);
    // The transformation already holds the new parameters when Check fails, whereas the earlier
    // returns of 0 leave it untouched.
    if (!transformation.Check())
        return 0;
    FillAffineResiduals(pairs, weights, transformation, record);
    return 1;
}

std::int64_t EliminateAffinePoints(const KxCtrlPairs& pairs, std::vector<double>& weights,
                                   KxTransformation& transformation)
{
    KxCtrlFitRecord scratch;
    // The residual reads the same transformation that the fit rewrites, so it must hold a valid
    // fit before the run starts. The minimum of 3 matches the least number of pairs
    // CalcAffineParams accepts.
    return KxCtrlElimination::Run(
        weights, 3, 0.3, [&](std::int64_t i) { return pairs.PlanResidual(transformation, i); },
        [&] { return CalcAffineParams(pairs, weights, transformation, scratch, KxAffineMode::Similarity); }, {});
}

int CalcAffineParamsChecked(const KxCtrlPairs& pairs, std::vector<double>& weights, KxTransformation& transformation,
                            KxCtrlFitRecord& record)
{
    weights.assign(pairs.Count(), 1.0);
    if (!CalcAffineParams(pairs, weights, transformation, record, KxAffineMode::Similarity))
        return 0;
    // The return value is not needed: the elimination may end on a trial fit, and the next fit
    // replaces the parameters from the weights that remain.
    EliminateAffinePoints(pairs, weights, transformation);
    if (CalcAffineParams(pairs, weights, transformation, record, KxAffineMode::SixParameters))
        return 1;
    weights.assign(pairs.Count(), 1.0);
    return CalcAffineParams(pairs, weights, transformation, record, KxAffineMode::SixParameters);
}
