// KxO3DOffsetFits: plane, sphere and spatial circle fits through points measured off the surface.

#include "objects3d/KxO3DOffsetFits.h"

#include "api/KxGeometry.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The suite's conversion of gon to radians.
constexpr double kOffsetFitsRho = 63.66197723;
constexpr double kOffsetFitsWeight = 1e-6;
constexpr double kOffsetFitsNoOffsets = 1e-8;
constexpr int kOffsetFitsStartLimit = 2;
constexpr int kOffsetFitsMainLimit = 100;

bool OffsetFitsTakesPart(const KxO3DFitPoints& points, std::int64_t i)
{
    return points.weights[i] > kOffsetFitsWeight;
}

/// The mean absolute offset of the taking points (0 without any).
double OffsetFitsMeanOffset(const KxO3DFitPoints& points)
{
    double sum = 0.0;
    std::int64_t used = 0;
    for (std::int64_t i = 0; i < points.count; ++i) {
        if (!OffsetFitsTakesPart(points, i)) continue;
        sum += std::fabs(points.offsets[i]);
        ++used;
    }
    return used > 0 ? sum / double(used) : 0.0;
}

/// The spread of the start candidates about their centre, from the mean absolute offset.
double OffsetFitsSpreadFor(double meanOffset, double fixedRadius)
{
    const double radius = std::fabs(fixedRadius) > 1e-8 ? std::fabs(fixedRadius) : 1.0;
    return 2.0 * meanOffset + radius;
}

/// The spread of the start candidates about their centre.
double OffsetFitsCandidateSpread(const KxO3DFitPoints& points, double fixedRadius)
{
    return OffsetFitsSpreadFor(OffsetFitsMeanOffset(points), fixedRadius);
}

/// The moved coordinates a fit takes, written whole by every step before the fit reads them (so not cleared).
struct OffsetFitsBuffers
{
    explicit OffsetFitsBuffers(std::int64_t count)
        : x(new double[std::size_t(count)]), y(new double[std::size_t(count)]), z(new double[std::size_t(count)])
    {
    }
    std::unique_ptr<double[]> x, y, z;
};

// ---- Plane ------------------------------------------------------------------------------------------------------

struct OffsetFitsPlaneRun
{
    double hz = 0.0;
    double vt = 0.0;
    double score = std::numeric_limits<double>::infinity();
};

/// The normal of the fitted plane brought to point upwards (zenith 0 to 100 gon), the bearing into 0 to 400.
void OffsetFitsTurnUp(KxO3Dplane& plane)
{
    double params[5];
    const int axesMode = plane.GetBaseParameters(params);
    double& hz = params[3];
    double& vt = params[4];
    if (vt < -100.0) {
        vt += 200.0;
    } else if (vt < 0.0) {
        hz += 200.0;
        vt = -vt;
    } else if (vt > 100.0) {
        hz += 200.0;
        vt = 200.0 - vt;
    }
    AdaptCyclically(200.0, &hz, 400.0, 200.0);
    plane.SetBaseParameters(params, axesMode);
}

/// A plane the fits begin at: a point of it and its unit normal.
struct OffsetFitsStartPlane
{
    double centre[3] = {0.0, 0.0, 0.0};
    double normal[3] = {0.0, 0.0, 1.0};
};

/// The reference point of the first fit begun at the start plane: diag above the fitted plane's origin's foot on
/// the start plane, as if the start plane had the fitted one's origin (the fits centre the origin in the points'
/// outline, which the sums do not know).
void OffsetFitsStartReference(const OffsetFitsStartPlane& start, const KxO3Dplane& plane, double diag,
                              double reference[3])
{
    double params[5];
    plane.GetBaseParameters(params);
    const double* n = start.normal;
    const double height = (params[0] - start.centre[0]) * n[0] + (params[1] - start.centre[1]) * n[1] +
                          (params[2] - start.centre[2]) * n[2];
    for (int c = 0; c < 3; ++c) reference[c] = params[c] + (diag - height) * n[c];
}

/// One run of the plane iteration from the run's direction; the plane in `plane` throughout. The run settles when
/// the point diag above the plane's origin moves by less than the tolerance from the reference point, which moves
/// along; with a start plane the first reference comes from it.
bool OffsetFitsRunPlane(const KxO3DFitPoints& points, OffsetFitsPlaneRun& run, int limit, double tolerance,
                        double diag, double reference[3], const OffsetFitsStartPlane* start,
                        std::unique_ptr<KxO3Dplane>& plane)
{
    OffsetFitsBuffers moved(points.count);
    for (int i = 0;; ++i) {
        const double hz = run.hz / kOffsetFitsRho, vt = run.vt / kOffsetFitsRho;
        const double n[3] = {std::sin(hz) * std::sin(vt), std::cos(hz) * std::sin(vt), std::cos(vt)};
        double sum = 0.0;
        for (std::int64_t k = 0; k < points.count; ++k) {
            const double offset = OffsetFitsTakesPart(points, k) ? points.offsets[k] : 0.0;
            moved.x[k] = points.x[k] - offset * n[0];
            moved.y[k] = points.y[k] - offset * n[1];
            moved.z[k] = points.z[k] - offset * n[2];
            sum += std::fabs(offset);
        }
        plane = std::make_unique<KxO3Dplane>(moved.x.get(), moved.y.get(), moved.z.get(), points.weights,
                                             points.count);
        if (!plane->IsValid()) {
            plane.reset();
            run.score = std::numeric_limits<double>::infinity();
            return false;
        }
        if (sum > kOffsetFitsNoOffsets) OffsetFitsTurnUp(*plane);
        double accuracy[3];
        plane->GetAccuracy(accuracy);
        run.score = accuracy[0];
        if (i == 0 && start) OffsetFitsStartReference(*start, *plane, diag, reference);
        double moved[3];
        plane->LocalToGlobal(0.0, 0.0, diag, &moved[0], &moved[1], &moved[2]);
        const double shift = std::hypot(moved[0] - reference[0], moved[1] - reference[1], moved[2] - reference[2]);
        for (int c = 0; c < 3; ++c) reference[c] = moved[c];
        if (shift < tolerance) return true;
        if (i > limit) return false;
        double params[5];
        plane->GetBaseParameters(params);
        run.hz = params[3];
        run.vt = params[4];
    }
}

/// The weighted sums of the taking points and their offsets about their means: the plane through the points
/// moved by their offsets along any normal follows from them without a pass over the points, so that the start
/// runs cost one pass in all instead of three fits each.
struct OffsetFitsPlaneMoments
{
    double mean[3] = {0.0, 0.0, 0.0};
    double meanOffset = 0.0;
    double pp[3][3] = {};
    double po[3] = {0.0, 0.0, 0.0};
    double oo = 0.0;
    double diag = 0.0;
    std::int64_t used = 0;
};

/// The sums of the taking points in one pass, about the first of them and then brought to their means; false with
/// fewer than three. diag is the diagonal of their plan extent.
bool OffsetFitsGatherMoments(const KxO3DFitPoints& points, OffsetFitsPlaneMoments& m)
{
    double sumW = 0.0, sum[3] = {0.0, 0.0, 0.0}, sumO = 0.0, sumPP[3][3] = {}, sumPO[3] = {0.0, 0.0, 0.0};
    double sumOO = 0.0, base[3] = {0.0, 0.0, 0.0};
    KxRect box;
    for (std::int64_t k = 0; k < points.count; ++k) {
        if (!OffsetFitsTakesPart(points, k)) continue;
        if (m.used == 0) {
            base[0] = points.x[k];
            base[1] = points.y[k];
            base[2] = points.z[k];
        }
        box.AddPoint(points.x[k], points.y[k], m.used++ == 0 ? 1 : 0);
        const double w = points.weights[k], o = points.offsets[k];
        const double d[3] = {points.x[k] - base[0], points.y[k] - base[1], points.z[k] - base[2]};
        sumW += w;
        sumO += w * o;
        sumOO += w * o * o;
        for (int i = 0; i < 3; ++i) {
            sum[i] += w * d[i];
            sumPO[i] += w * d[i] * o;
            for (int j = 0; j <= i; ++j) sumPP[i][j] += w * d[i] * d[j];
        }
    }
    if (m.used < 3) return false;
    m.meanOffset = sumO / sumW;
    m.oo = sumOO - sumO * m.meanOffset;
    for (int i = 0; i < 3; ++i) {
        const double mean = sum[i] / sumW;
        m.mean[i] = base[i] + mean;
        m.po[i] = sumPO[i] - sum[i] * m.meanOffset;
        for (int j = 0; j <= i; ++j) m.pp[i][j] = m.pp[j][i] = sumPP[i][j] - sum[j] * mean;
    }
    m.diag = box.Diagonale();
    return true;
}

/// The upward unit normal of the least-squares plane through the points moved by -offset x n: the eigenvector of
/// the smallest eigenvalue of their scatter, by powers of its adjugate from n. The score is the root mean square
/// of the moved points' distances from that plane. False when the scatter gives no single normal.
bool OffsetFitsMomentNormal(const OffsetFitsPlaneMoments& m, const double n[3], double normal[3], double* score)
{
    double c[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = m.pp[i][j] - m.po[i] * n[j] - n[i] * m.po[j] + m.oo * n[i] * n[j];
    const double adj[3][3] = {{c[1][1] * c[2][2] - c[1][2] * c[2][1], c[0][2] * c[2][1] - c[0][1] * c[2][2],
                               c[0][1] * c[1][2] - c[0][2] * c[1][1]},
                              {c[1][2] * c[2][0] - c[1][0] * c[2][2], c[0][0] * c[2][2] - c[0][2] * c[2][0],
                               c[0][2] * c[1][0] - c[0][0] * c[1][2]},
                              {c[1][0] * c[2][1] - c[1][1] * c[2][0], c[0][1] * c[2][0] - c[0][0] * c[2][1],
                               c[0][0] * c[1][1] - c[0][1] * c[1][0]}};
    const double scale = c[0][0] + c[1][1] + c[2][2];
    double v[3] = {n[0], n[1], n[2]};
    for (int pass = 0; pass < 100; ++pass) {
        double next[3];
        for (int i = 0; i < 3; ++i) next[i] = adj[i][0] * v[0] + adj[i][1] * v[1] + adj[i][2] * v[2];
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (!(length > 1e-24 * scale * scale)) return false;
        double change = 0.0;
        for (int i = 0; i < 3; ++i) {
            next[i] /= length;
            change += std::fabs(next[i] - v[i]);
            v[i] = next[i];
        }
        if (change < 1e-15) break;
    }
    const double sign = v[2] < 0.0 ? -1.0 : 1.0;
    double spread = 0.0;
    for (int i = 0; i < 3; ++i) {
        normal[i] = sign * v[i];
        for (int j = 0; j < 3; ++j) spread += v[i] * c[i][j] * v[j];
    }
    *score = std::sqrt(std::max(0.0, spread) / double(m.used));
    return true;
}

/// One run of the plane iteration on the sums, as OffsetFitsRunPlane runs it on the points; its last plane into
/// `last`.
bool OffsetFitsMomentRun(const OffsetFitsPlaneMoments& m, OffsetFitsPlaneRun& run, int limit, double tolerance,
                         double reference[3], OffsetFitsStartPlane& last)
{
    for (int i = 0;; ++i) {
        const double hz = run.hz / kOffsetFitsRho, vt = run.vt / kOffsetFitsRho;
        const double n[3] = {std::sin(hz) * std::sin(vt), std::cos(hz) * std::sin(vt), std::cos(vt)};
        double normal[3];
        if (!OffsetFitsMomentNormal(m, n, normal, &run.score)) {
            run.score = std::numeric_limits<double>::infinity();
            return false;
        }
        double moved[3];
        for (int c = 0; c < 3; ++c) {
            last.centre[c] = m.mean[c] - m.meanOffset * n[c];
            last.normal[c] = normal[c];
            moved[c] = last.centre[c] + m.diag * normal[c];
        }
        const double shift = std::hypot(moved[0] - reference[0], moved[1] - reference[1], moved[2] - reference[2]);
        for (int c = 0; c < 3; ++c) reference[c] = moved[c];
        run.hz = std::atan2(normal[0], normal[1]) * kOffsetFitsRho;
        if (run.hz < 0.0) run.hz += 400.0;
        run.vt = std::atan2(std::hypot(normal[0], normal[1]), normal[2]) * kOffsetFitsRho;
        if (shift < tolerance) return true;
        if (i > limit) return false;
    }
}

/// The start of the plane's fits: the three start runs on the sums, the best of them on to where it settles, into
/// best and start with the diag of its settling. False, leaving best at the first candidate's direction, when the
/// sums give no plane or the run does not settle.
bool OffsetFitsSettleStart(const KxO3DFitPoints& points, double tolerance, OffsetFitsPlaneRun& best,
                           OffsetFitsStartPlane& start, double* diag)
{
    OffsetFitsPlaneMoments moments;
    if (!OffsetFitsGatherMoments(points, moments) || !(moments.diag > 0.0)) return false;
    const double candidates[3][2] = {{0.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}};
    const double far = std::numeric_limits<double>::infinity();
    for (const auto& candidate : candidates) {
        OffsetFitsPlaneRun run{candidate[0], candidate[1]};
        double first[3] = {far, far, far};
        OffsetFitsMomentRun(moments, run, kOffsetFitsStartLimit, tolerance, first, start);
        if (run.score < best.score) best = run;
    }
    double first[3] = {far, far, far};
    if (!OffsetFitsMomentRun(moments, best, kOffsetFitsMainLimit, tolerance, first, start)) return false;
    *diag = moments.diag;
    return true;
}

// ---- Sphere -----------------------------------------------------------------------------------------------------

/// One run of the sphere iteration from the centre, which it moves along; the fitted radius into radius and the
/// fit's accuracy into accuracy.
bool OffsetFitsRunSphere(const KxO3DFitPoints& points, double centre[3], int limit, double fixedRadius,
                         double tolerance, double* radius, double accuracy[5])
{
    OffsetFitsBuffers moved(points.count);
    for (int i = 0;; ++i) {
        for (std::int64_t k = 0; k < points.count; ++k) {
            const double d[3] = {centre[0] - points.x[k], centre[1] - points.y[k], centre[2] - points.z[k]};
            const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            const double step = length > 0.0 ? points.offsets[k] / length : 0.0;
            moved.x[k] = points.x[k] + step * d[0];
            moved.y[k] = points.y[k] + step * d[1];
            moved.z[k] = points.z[k] + step * d[2];
        }
        double result[4];
        if (!KxGeometry::BestFitSphere(moved.x.get(), moved.y.get(), moved.z.get(), points.weights,
                                       static_cast<std::int32_t>(points.count), result, accuracy, fixedRadius))
            return false;
        const double change =
            std::fabs(result[0] - centre[0]) + std::fabs(result[1] - centre[1]) + std::fabs(result[2] - centre[2]);
        for (int c = 0; c < 3; ++c) centre[c] = result[c];
        if (2.0 * tolerance > change) {
            *radius = result[3];
            return true;
        }
        if (i > limit) return false;
    }
}

/// Every so many taking points of a large set, copied together: the start search runs on them, which needs no more
/// points to find the centre near enough for the passes over all points that follow.
struct OffsetFitsSphereSample
{
    static constexpr std::int64_t kSize = 8192;

    explicit OffsetFitsSphereSample(std::int64_t count) : stride(count > 2 * kSize ? count / kSize : 0)
    {
        if (stride == 0) return;
        for (std::vector<double>* column : {&x, &y, &z, &offsets, &weights})
            column->reserve(std::size_t(count / stride + 1));
    }
    void Add(const KxO3DFitPoints& points, std::int64_t i)
    {
        x.push_back(points.x[i]);
        y.push_back(points.y[i]);
        z.push_back(points.z[i]);
        offsets.push_back(points.offsets[i]);
        weights.push_back(points.weights[i]);
    }
    /// Whether the sample holds enough points to stand for the set (few ticked points leave it thin).
    bool Stands() const { return std::int64_t(x.size()) >= kSize / 2; }
    KxO3DFitPoints Points() const
    {
        return {x.data(), y.data(), z.data(), offsets.data(), weights.data(), std::int64_t(x.size())};
    }

    std::int64_t stride; ///< 0: the set is small enough to search whole
    std::vector<double> x, y, z, offsets, weights;
};

/// The mean position and the mean absolute offset of the taking points, in one pass that also gathers the sample.
void OffsetFitsMeanPoint(const KxO3DFitPoints& points, double mean[3], double* meanOffset,
                         OffsetFitsSphereSample& sample)
{
    mean[0] = mean[1] = mean[2] = 0.0;
    double offsets = 0.0;
    std::int64_t used = 0, untilSampled = 0;
    for (std::int64_t i = 0; i < points.count; ++i) {
        if (!OffsetFitsTakesPart(points, i)) continue;
        mean[0] += points.x[i];
        mean[1] += points.y[i];
        mean[2] += points.z[i];
        offsets += std::fabs(points.offsets[i]);
        ++used;
        if (sample.stride == 0 || --untilSampled > 0) continue;
        sample.Add(points, i);
        untilSampled = sample.stride;
    }
    for (int c = 0; c < 3 && used > 0; ++c) mean[c] /= double(used);
    *meanOffset = used > 0 ? offsets / double(used) : 0.0;
}

/// How well each start candidate suits the points before any fit: the root mean square, over the taking points,
/// of each point's distance from the candidate less its offset, about their weighted mean (or about a fixed
/// radius). It is the spread the sphere fit about that centre would leave, found for all candidates in one pass;
/// scoring them by short runs of fits instead cost three fits each and led the iteration to the same sphere.
void OffsetFitsSphereStartScores(const KxO3DFitPoints& points, const double centres[8][3], double fixedRadius,
                                 double scores[8])
{
    double sumW = 0.0, sumWD[8] = {}, sumWDD[8] = {};
    std::int64_t used = 0;
    for (std::int64_t k = 0; k < points.count; ++k) {
        if (!OffsetFitsTakesPart(points, k)) continue;
        const double w = points.weights[k];
        for (int c = 0; c < 8; ++c) {
            const double dx = centres[c][0] - points.x[k], dy = centres[c][1] - points.y[k],
                         dz = centres[c][2] - points.z[k];
            const double d = std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) - points.offsets[k]);
            sumWD[c] += w * d;
            sumWDD[c] += w * d * d;
        }
        sumW += w;
        ++used;
    }
    for (int c = 0; c < 8; ++c) {
        if (used == 0) {
            scores[c] = std::numeric_limits<double>::infinity();
            continue;
        }
        const double radius = fixedRadius > 1e-6 ? fixedRadius : sumWD[c] / sumW;
        scores[c] =
            std::sqrt(std::max(0.0, sumWDD[c] - 2.0 * radius * sumWD[c] + radius * radius * sumW) / double(used));
    }
}

/// The centre of the algebraic sphere (x² + y² + z² = 2ax + 2by + 2cz + e, linear least squares about the mean)
/// through the taking points moved by their offsets towards `centre`, into `centre`. False, leaving it, when the
/// moved points span no sphere.
bool OffsetFitsAlgebraicCentre(const KxO3DFitPoints& points, const double mean[3], double centre[3])
{
    double normal[4][4] = {}, rhs[4] = {}, sumW = 0.0;
    for (std::int64_t k = 0; k < points.count; ++k) {
        if (!OffsetFitsTakesPart(points, k)) continue;
        const double dx = centre[0] - points.x[k], dy = centre[1] - points.y[k], dz = centre[2] - points.z[k];
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const double step = length > 0.0 ? points.offsets[k] / length : 0.0;
        const double q[3] = {points.x[k] + step * dx - mean[0], points.y[k] + step * dy - mean[1],
                             points.z[k] + step * dz - mean[2]};
        const double row[4] = {2.0 * q[0], 2.0 * q[1], 2.0 * q[2], 1.0};
        const double w = points.weights[k], t = q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j <= i; ++j) normal[i][j] += w * row[i] * row[j];
            rhs[i] += w * row[i] * t;
        }
        sumW += w;
    }
    if (sumW <= 0.0) return false;
    double matrix[16];
    for (int i = 0; i < 4; ++i) {
        rhs[i] /= sumW;
        for (int j = 0; j < 4; ++j) matrix[4 * i + j] = (j <= i ? normal[i][j] : normal[j][i]) / sumW;
    }
    if (KxTransformation::SolveGausz(matrix, rhs, 4, 4, 1, 1e-14) != 0) return false;
    for (int c = 0; c < 3; ++c) centre[c] = mean[c] + rhs[c];
    return true;
}

/// The start candidate brought near the sphere's centre by the algebraic sphere of the moved points, repeated
/// while it still moves by the tolerance: it costs a pass over the points each, where the iteration's fits cost
/// many, so that the iteration mostly settles with its first fit.
void OffsetFitsRefineStart(const KxO3DFitPoints& points, const double mean[3], double tolerance, double centre[3])
{
    constexpr int kRefinePasses = 20;
    for (int pass = 0; pass < kRefinePasses; ++pass) {
        double moved[3] = {centre[0], centre[1], centre[2]};
        if (!OffsetFitsAlgebraicCentre(points, mean, moved)) return;
        const double change =
            std::fabs(moved[0] - centre[0]) + std::fabs(moved[1] - centre[1]) + std::fabs(moved[2] - centre[2]);
        for (int c = 0; c < 3; ++c) centre[c] = moved[c];
        if (change < tolerance) return;
    }
}

std::unique_ptr<KxO3Dsphere> OffsetFitsSphereWithOffsets(const KxO3DFitPoints& points, double fixedRadius,
                                                         double tolerance)
{
    double mean[3];
    double meanOffset = 0.0;
    OffsetFitsSphereSample sample(points.count);
    OffsetFitsMeanPoint(points, mean, &meanOffset, sample);
    const bool sampled = sample.stride > 0 && sample.Stands();
    const KxO3DFitPoints search = sampled ? sample.Points() : points;
    const double spread = OffsetFitsSpreadFor(meanOffset, fixedRadius);
    double centres[8][3], scores[8];
    for (int candidate = 0; candidate < 8; ++candidate) {
        centres[candidate][0] = mean[0] + ((candidate & 1) ? spread : -spread);
        centres[candidate][1] = mean[1] + ((candidate & 2) ? spread : -spread);
        centres[candidate][2] = mean[2] + ((candidate & 4) ? spread : -spread);
    }
    OffsetFitsSphereStartScores(search, centres, fixedRadius, scores);
    const int best = int(std::min_element(scores, scores + 8) - scores);
    double start[3] = {centres[best][0], centres[best][1], centres[best][2]};
    OffsetFitsRefineStart(search, mean, tolerance, start);
    if (sampled) OffsetFitsRefineStart(points, mean, tolerance, start);
    double accuracy[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double radius = 0.0;
    if (!OffsetFitsRunSphere(points, start, kOffsetFitsMainLimit, fixedRadius, tolerance, &radius, accuracy))
        return nullptr;
    auto sphere = std::make_unique<KxO3Dsphere>(start[0], start[1], start[2], radius);
    sphere->SetAccuracy(accuracy);
    return sphere;
}

// ---- Circle -----------------------------------------------------------------------------------------------------

struct OffsetFitsPlaneCoordinates
{
    std::vector<double> u, v;
};

/// One run of the circle iteration in the plane from the centre (u, v), which it moves along. On success the
/// centre is the one that went into the last fit.
bool OffsetFitsRunCircle(const KxO3DFitPoints& points, const OffsetFitsPlaneCoordinates& local, double centre[2],
                         int limit, double fixedRadius, double tolerance, double* radius, double accuracy[4])
{
    std::vector<double> u(local.u), v(local.v);
    for (int i = 0;; ++i) {
        for (std::size_t k = 0; k < u.size(); ++k) {
            const double du = centre[0] - local.u[k], dv = centre[1] - local.v[k];
            const double length = std::hypot(du, dv);
            const double step = length > 0.0 ? points.offsets[k] / length : 0.0;
            u[k] = local.u[k] + step * du;
            v[k] = local.v[k] + step * dv;
        }
        double result[3];
        if (!KxGeometry::BestFitCircle(u.data(), v.data(), points.weights, points.count, result, accuracy,
                                       fixedRadius))
            return false;
        if (2.0 * tolerance > std::fabs(result[0] - centre[0]) + std::fabs(result[1] - centre[1])) {
            *radius = result[2];
            return true;
        }
        if (i > limit) return false;
        centre[0] = result[0];
        centre[1] = result[1];
    }
}

std::unique_ptr<KxO3Dcircle> OffsetFitsCircleWithOffsets(const KxO3DFitPoints& points, const KxO3Dplane& plane,
                                                         double fixedRadius, double tolerance)
{
    OffsetFitsPlaneCoordinates local;
    local.u.resize(static_cast<std::size_t>(points.count));
    local.v.resize(local.u.size());
    for (std::int64_t k = 0; k < points.count; ++k) {
        double w;
        plane.GlobalToLocal(points.x[k], points.y[k], points.z[k], &local.u[k], &local.v[k], &w);
    }
    const double spread = OffsetFitsCandidateSpread(points, fixedRadius);
    const double candidates[4][2] = {{-spread, -spread}, {spread, -spread}, {spread, spread}, {-spread, spread}};
    double accuracy[4] = {0.0, 0.0, 0.0, 0.0};
    double start[2] = {0.0, 0.0};
    double best = std::numeric_limits<double>::infinity();
    for (const auto& candidate : candidates) {
        double centre[2] = {candidate[0], candidate[1]};
        double radius = 0.0;
        accuracy[0] = std::numeric_limits<double>::infinity();
        OffsetFitsRunCircle(points, local, centre, kOffsetFitsStartLimit, fixedRadius, tolerance, &radius, accuracy);
        if (accuracy[0] < best) {
            best = accuracy[0];
            start[0] = centre[0];
            start[1] = centre[1];
        }
    }
    double radius = 0.0;
    if (!OffsetFitsRunCircle(points, local, start, kOffsetFitsMainLimit, fixedRadius, tolerance, &radius, accuracy))
        return nullptr;
    auto circle = std::make_unique<KxO3Dcircle>(plane, KxPoint(start[0], start[1]), radius);
    circle->SetAccuracy(accuracy);
    return circle;
}

/// The plane's origin onto the circle's centre, its outline the square of 2.4 radii about it.
void OffsetFitsCentrePlane(KxO3Dplane& plane, KxO3Dcircle& circle)
{
    double planeParams[5], circleParams[5];
    plane.GetBaseParameters(planeParams);
    circle.GetBaseParameters(circleParams);
    for (int c = 0; c < 3; ++c) planeParams[c] = circleParams[c];
    plane.SetBaseParameters(planeParams, 0);
    circle.SetBaseParameters(circleParams, 3);
    double corners[9];
    const int showTrack = plane.GetCorners(corners);
    const double half = 1.2 * circle.GetRadius();
    const double square[8] = {-half, -half, half, -half, half, half, -half, half};
    for (int i = 0; i < 8; ++i) corners[i] = square[i];
    plane.SetCorners(corners, showTrack);
}
} // namespace

double kxo3doffsetfits::OffsetSum(const KxO3DFitPoints& points)
{
    double sum = 0.0;
    for (std::int64_t i = 0; i < points.count; ++i) sum += std::fabs(points.offsets[i]);
    return sum;
}

std::unique_ptr<KxO3Dplane> kxo3doffsetfits::FitPlane(const KxO3DFitPoints& points, double tolerance)
{
    if (OffsetSum(points) < kOffsetFitsNoOffsets) {
        auto plane = std::make_unique<KxO3Dplane>(points.x, points.y, points.z, points.weights, points.count);
        return plane->IsValid() ? std::move(plane) : nullptr;
    }
    OffsetFitsPlaneRun best;
    OffsetFitsStartPlane start;
    double diag = 100.0, reference[3] = {0.0, 0.0, 0.0};
    const bool settled = OffsetFitsSettleStart(points, tolerance, best, start, &diag);
    std::unique_ptr<KxO3Dplane> plane;
    if (!OffsetFitsRunPlane(points, best, kOffsetFitsMainLimit, tolerance, diag, reference,
                            settled ? &start : nullptr, plane))
        return nullptr;
    return plane;
}

std::unique_ptr<KxO3Dsphere> kxo3doffsetfits::FitSphere(const KxO3DFitPoints& points, double fixedRadius,
                                                        double tolerance)
{
    if (OffsetSum(points) >= kOffsetFitsNoOffsets) return OffsetFitsSphereWithOffsets(points, fixedRadius, tolerance);
    auto sphere = std::make_unique<KxO3Dsphere>(points.x, points.y, points.z, points.weights,
                                                static_cast<int>(points.count), fixedRadius);
    return sphere->IsValid() ? std::move(sphere) : nullptr;
}

KxO3DCircleFit kxo3doffsetfits::FitSpatialCircle(const KxO3DFitPoints& points, double sphereRadius,
                                                 double fixedRadius, double tolerance)
{
    KxO3DCircleFit fit;
    fit.plane = std::make_unique<KxO3Dplane>(points.x, points.y, points.z, points.weights, points.count);
    if (!fit.plane->IsValid()) {
        fit.plane.reset();
        return fit;
    }
    if (OffsetSum(points) < kOffsetFitsNoOffsets) {
        fit.circle = std::make_unique<KxO3Dcircle>(points.x, points.y, points.z, points.weights, points.count,
                                                   fixedRadius);
        if (!fit.circle->IsValid()) fit.circle.reset();
    } else {
        fit.circle = OffsetFitsCircleWithOffsets(points, *fit.plane, fixedRadius, tolerance);
    }
    if (!fit.circle) return fit;
    OffsetFitsCentrePlane(*fit.plane, *fit.circle);
    fit.circle->SetRadius(fit.circle->GetRadius() + sphereRadius);
    return fit;
}
