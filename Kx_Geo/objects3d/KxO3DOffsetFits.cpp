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

/// The spread of the start candidates about their centre.
double OffsetFitsCandidateSpread(const KxO3DFitPoints& points, double fixedRadius)
{
    const double radius = std::fabs(fixedRadius) > 1e-8 ? std::fabs(fixedRadius) : 1.0;
    return 2.0 * OffsetFitsMeanOffset(points) + radius;
}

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

/// The diagonal of the plane's plan extent and the point that far above its origin; 100 m above (0, 0, 0)
/// without a plane.
double OffsetFitsReference(const KxO3Dplane* plane, double reference[3])
{
    if (!plane) {
        reference[0] = reference[1] = 0.0;
        reference[2] = 0.0;
        return 100.0;
    }
    double params[5];
    plane->GetBaseParameters(params);
    KxRect box(params[0], params[1], params[0], params[1]);
    plane->GetMinMaxBox(&box);
    const double diag = box.Diagonale();
    plane->LocalToGlobal(0.0, 0.0, diag, &reference[0], &reference[1], &reference[2]);
    return diag;
}

/// One run of the plane iteration from the run's direction; the plane in `plane` throughout.
bool OffsetFitsRunPlane(const KxO3DFitPoints& points, OffsetFitsPlaneRun& run, int limit, double tolerance,
                        std::unique_ptr<KxO3Dplane>& plane)
{
    double reference[3];
    const double diag = OffsetFitsReference(plane.get(), reference);
    std::vector<double> x(points.x, points.x + points.count), y(points.y, points.y + points.count),
        z(points.z, points.z + points.count);
    for (int i = 0;; ++i) {
        const double hz = run.hz / kOffsetFitsRho, vt = run.vt / kOffsetFitsRho;
        const double n[3] = {std::sin(hz) * std::sin(vt), std::cos(hz) * std::sin(vt), std::cos(vt)};
        double sum = 0.0;
        for (std::int64_t k = 0; k < points.count; ++k) {
            if (!OffsetFitsTakesPart(points, k)) continue;
            const double offset = points.offsets[k];
            x[k] = points.x[k] - offset * n[0];
            y[k] = points.y[k] - offset * n[1];
            z[k] = points.z[k] - offset * n[2];
            sum += std::fabs(offset);
        }
        plane = std::make_unique<KxO3Dplane>(x.data(), y.data(), z.data(), points.weights, points.count);
        if (!plane->IsValid()) {
            plane.reset();
            run.score = std::numeric_limits<double>::infinity();
            return false;
        }
        if (sum > kOffsetFitsNoOffsets) OffsetFitsTurnUp(*plane);
        double accuracy[3];
        plane->GetAccuracy(accuracy);
        run.score = accuracy[0];
        double moved[3];
        plane->LocalToGlobal(0.0, 0.0, diag, &moved[0], &moved[1], &moved[2]);
        const double shift = std::hypot(moved[0] - reference[0], moved[1] - reference[1], moved[2] - reference[2]);
        if (shift < tolerance) return true;
        if (i > limit) return false;
        double params[5];
        plane->GetBaseParameters(params);
        run.hz = params[3];
        run.vt = params[4];
        for (int c = 0; c < 3; ++c) reference[c] = moved[c];
    }
}

// ---- Sphere -----------------------------------------------------------------------------------------------------

/// One run of the sphere iteration from the centre, which it moves along; the fitted radius into radius and the
/// fit's accuracy into accuracy.
bool OffsetFitsRunSphere(const KxO3DFitPoints& points, double centre[3], int limit, double fixedRadius,
                         double tolerance, double* radius, double accuracy[5])
{
    std::vector<double> x(points.x, points.x + points.count), y(points.y, points.y + points.count),
        z(points.z, points.z + points.count);
    for (int i = 0;; ++i) {
        for (std::int64_t k = 0; k < points.count; ++k) {
            const double d[3] = {centre[0] - points.x[k], centre[1] - points.y[k], centre[2] - points.z[k]};
            const double length = std::hypot(d[0], d[1], d[2]);
            const double step = length > 0.0 ? points.offsets[k] / length : 0.0;
            x[k] = points.x[k] + step * d[0];
            y[k] = points.y[k] + step * d[1];
            z[k] = points.z[k] + step * d[2];
        }
        double result[4];
        if (!KxGeometry::BestFitSphere(x.data(), y.data(), z.data(), points.weights,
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

/// The mean position of the taking points.
void OffsetFitsMeanPoint(const KxO3DFitPoints& points, double mean[3])
{
    mean[0] = mean[1] = mean[2] = 0.0;
    std::int64_t used = 0;
    for (std::int64_t i = 0; i < points.count; ++i) {
        if (!OffsetFitsTakesPart(points, i)) continue;
        mean[0] += points.x[i];
        mean[1] += points.y[i];
        mean[2] += points.z[i];
        ++used;
    }
    for (int c = 0; c < 3 && used > 0; ++c) mean[c] /= double(used);
}

/// How well a start candidate suits the points before any fit: the root mean square, over the taking points, of
/// each point's distance from the candidate less its offset, about their weighted mean (or about a fixed radius).
/// It is the spread the sphere fit about that centre would leave, found in one pass; scoring the candidates by
/// short runs of fits instead cost three fits each and led the iteration to the same sphere.
double OffsetFitsSphereStartScore(const KxO3DFitPoints& points, const double centre[3], double fixedRadius)
{
    double sumW = 0.0, sumWD = 0.0, sumWDD = 0.0;
    std::int64_t used = 0;
    for (std::int64_t k = 0; k < points.count; ++k) {
        if (!OffsetFitsTakesPart(points, k)) continue;
        const double dx = centre[0] - points.x[k], dy = centre[1] - points.y[k], dz = centre[2] - points.z[k];
        const double d = std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) - points.offsets[k]);
        const double w = points.weights[k];
        sumW += w;
        sumWD += w * d;
        sumWDD += w * d * d;
        ++used;
    }
    if (used == 0) return std::numeric_limits<double>::infinity();
    const double radius = fixedRadius > 1e-6 ? fixedRadius : sumWD / sumW;
    return std::sqrt(std::max(0.0, sumWDD - 2.0 * radius * sumWD + radius * radius * sumW) / double(used));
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
    OffsetFitsMeanPoint(points, mean);
    const double spread = OffsetFitsCandidateSpread(points, fixedRadius);
    double start[3] = {mean[0], mean[1], mean[2]};
    double best = std::numeric_limits<double>::infinity();
    for (int candidate = 0; candidate < 8; ++candidate) {
        const double centre[3] = {mean[0] + ((candidate & 1) ? spread : -spread),
                                  mean[1] + ((candidate & 2) ? spread : -spread),
                                  mean[2] + ((candidate & 4) ? spread : -spread)};
        const double score = OffsetFitsSphereStartScore(points, centre, fixedRadius);
        if (score < best) {
            best = score;
            for (int c = 0; c < 3; ++c) start[c] = centre[c];
        }
    }
    OffsetFitsRefineStart(points, mean, tolerance, start);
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
    std::unique_ptr<KxO3Dplane> plane;
    const double candidates[3][2] = {{0.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}};
    OffsetFitsPlaneRun best;
    for (const auto& candidate : candidates) {
        OffsetFitsPlaneRun run{candidate[0], candidate[1]};
        OffsetFitsRunPlane(points, run, kOffsetFitsStartLimit, tolerance, plane);
        if (run.score < best.score) best = run;
    }
    if (!OffsetFitsRunPlane(points, best, kOffsetFitsMainLimit, tolerance, plane)) return nullptr;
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
