// Weighted best fits in the plane and in space. Every fit is a Gauss-Newton iteration on few parameters: normal
// equations summed point by point, inverted, the corrections added until they fall below a fixed threshold or a
// pass limit is reached. Angles enter the normal equations in gon (derivatives divided by rho).
//
// Deviations from the plain procedure: the cylinder fit computes the distance of a point from its surface itself
// rather than through a 3D cylinder object, and it keeps the y-z exchange of a near-vertical axis to its own
// working values, so that a failed fit hands the caller's start values back unchanged.
// The sphere fit refuses points in one plane at once when a plane fit shows them too flat for any four of them to
// pass the volume test; only the others go through the search over quadruples.

#include "geometry/KxGeometryFits.h"

#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr double kFitsRho = 63.66197723;  // gon per radian
constexpr double kFitsMinWeight = 1e-6;   // weight threshold of a used point
constexpr double kFitsAnyDistance = 1e20; // tolerance of AdaptCyclically that always accepts

bool FitsUsedAbove(const double* weights, std::int64_t i)
{
    return weights[i] > kFitsMinWeight;
}

bool FitsUsedNotBelow(const double* weights, std::int64_t i)
{
    return weights[i] >= kFitsMinWeight;
}

double FitsNearest(double value, double target, double period)
{
    AdaptCyclically(target, &value, period, kFitsAnyDistance);
    return value;
}

double FitsGon(double y, double x)
{
    return ArcTan(y, x, KxAngleGon, 1);
}

// A packed symmetric normal system of n unknowns (n at most 5) with its right-hand side.
struct FitsPackedSystem
{
    explicit FitsPackedSystem(int unknowns) : n(unknowns) {}

    void Add(const double* row, double weight, double residual)
    {
        for (int i = 0; i < n; ++i) {
            for (int j = i; j < n; ++j)
                packed[KxTransformation::IndexOfMatrix(i, j, n)] += weight * row[i] * row[j];
            rhs[i] += weight * residual * row[i];
        }
    }

    /// Inverts in place and writes the solution; false on a negative pivot or without any regular unknown.
    bool Solve(double* solution)
    {
        if (KxTransformation::InvertMatrix(packed.data(), n) <= 0) return false;
        for (int i = 0; i < n; ++i) {
            solution[i] = 0.0;
            for (int j = 0; j < n; ++j)
                solution[i] += Cofactor(i, j) * rhs[j];
        }
        return true;
    }

    double Cofactor(int i, int j) const { return packed[KxTransformation::IndexOfMatrix(i, j, n)]; }

    int n;
    std::array<double, 15> packed{};
    std::array<double, 5> rhs{};
};

// A full symmetric normal system of n unknowns (n at most 4) for the full-matrix inversion.
struct FitsFullSystem
{
    explicit FitsFullSystem(int unknowns) : n(unknowns) {}

    void Add(const double* row, double weight, double residual)
    {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                matrix[i * n + j] += weight * row[i] * row[j];
            rhs[i] += weight * residual * row[i];
        }
    }

    bool Solve(double* solution, double threshold)
    {
        if (KxTransformation::InvertMatrix(n, matrix.data(), threshold) == 0) return false;
        for (int i = 0; i < n; ++i) {
            solution[i] = 0.0;
            for (int j = 0; j < n; ++j)
                solution[i] += matrix[i * n + j] * rhs[j];
        }
        return true;
    }

    double Cofactor(int i) const { return matrix[i * n + i]; }

    int n;
    std::array<double, 16> matrix{};
    std::array<double, 4> rhs{};
};

double FitsRootOf(double value)
{
    return std::sqrt(std::max(0.0, value));
}

// ---- Line in the plane ------------------------------------------------------------------------------------------

struct FitsLine2D
{
    double cx = 0.0, cy = 0.0, theta = 0.0;
    double smallest = 0.0, largest = 0.0;
    double sumWpp = 0.0;
    std::int64_t used = 0;
    std::int64_t farthest = -1; ///< the used point farthest from the line
    double farthestDistance = 0.0;
};

bool FitsComputeLine2D(const double* x, const double* y, const double* weights, std::int64_t count, FitsLine2D& line)
{
    double sw = 0.0, sx = 0.0, sy = 0.0;
    std::int64_t used = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedAbove(weights, i)) continue;
        sw += weights[i];
        sx += weights[i] * x[i];
        sy += weights[i] * y[i];
        ++used;
    }
    if (used < 2) return false;
    line = {};
    line.cx = sx / sw;
    line.cy = sy / sw;
    double sxy = 0.0, sdiff = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedAbove(weights, i)) continue;
        const double dx = x[i] - line.cx, dy = y[i] - line.cy;
        sxy += 2.0 * weights[i] * dx * dy;
        sdiff += weights[i] * (dy * dy - dx * dx);
    }
    line.theta = 0.5 * FitsGon(sxy, sdiff);
    const double spanX = x[count - 1] - x[0], spanY = y[count - 1] - y[0];
    if (-std::sin(line.theta / kFitsRho) * spanX > std::cos(line.theta / kFitsRho) * spanY) line.theta += 200.0;
    const double s = std::sin(line.theta / kFitsRho), c = std::cos(line.theta / kFitsRho);
    line.smallest = 1e100;
    line.largest = -1e100;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedAbove(weights, i)) continue;
        const double dx = x[i] - line.cx, dy = y[i] - line.cy;
        const double station = dy * c + dx * s;
        const double p = std::fabs(dx * c - dy * s);
        line.smallest = std::min(line.smallest, station);
        line.largest = std::max(line.largest, station);
        if (line.farthest < 0 || p > line.farthestDistance) {
            line.farthest = i;
            line.farthestDistance = p;
        }
        line.sumWpp += weights[i] * p * p;
        ++line.used;
    }
    return true;
}

double FitsDistanceFromLine2D(const FitsLine2D& line, double x, double y)
{
    const double s = std::sin(line.theta / kFitsRho), c = std::cos(line.theta / kFitsRho);
    return std::fabs((x - line.cx) * c - (y - line.cy) * s);
}

// The used point that lies farthest from the line fitted to the other used points; -1 when none can be left out.
std::int64_t FitsWorstLeftOut(const double* x, const double* y, double* weights, std::int64_t count)
{
    std::int64_t worst = -1;
    double worstDistance = -1.0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedAbove(weights, i)) continue;
        const double kept = weights[i];
        weights[i] = 0.0;
        FitsLine2D others;
        const bool fitted = FitsComputeLine2D(x, y, weights, count, others);
        weights[i] = kept;
        if (!fitted) continue;
        const double distance = FitsDistanceFromLine2D(others, x[i], y[i]);
        if (distance > worstDistance) {
            worst = i;
            worstDistance = distance;
        }
    }
    return worst;
}

// ---- Circle -----------------------------------------------------------------------------------------------------

struct FitsCircleStart
{
    double cx = 0.0, cy = 0.0, r = 0.0;
};

bool FitsCircleStartValues(const double* x, const double* y, const double* weights, std::int64_t count,
                           FitsCircleStart& start)
{
    double st = 0.0, scx = 0.0, scy = 0.0, sr = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedAbove(weights, i)) continue;
        for (std::int64_t j = i + 1; j < count; ++j) {
            if (!FitsUsedAbove(weights, j)) continue;
            const double d1x = x[j] - x[i], d1y = y[j] - y[i];
            const double l1 = std::hypot(d1x, d1y);
            if (l1 <= 0.001) continue;
            for (std::int64_t k = j + 1; k < count; ++k) {
                if (!FitsUsedAbove(weights, k)) continue;
                const double d2x = x[k] - x[j], d2y = y[k] - y[j];
                const double l2 = std::hypot(d2x, d2y);
                if (l2 <= 0.001) continue;
                const double t = std::fabs(d2y * d1x - d2x * d1y) / (l1 * l2);
                if (t <= 0.001) continue;
                const double lambda = 0.5 * ((d2y + d1y) * d2y + (d2x + d1x) * d2x) / (d2x * d1y - d2y * d1x);
                const double cx = x[i] + d1x / 2.0 + lambda * d1y;
                const double cy = y[i] + d1y / 2.0 - lambda * d1x;
                st += t;
                scx += t * cx;
                scy += t * cy;
                sr += t * std::hypot(cx - x[i], cy - y[i]);
            }
        }
    }
    if (st < 0.001) return false;
    start = {scx / st, scy / st, sr / st};
    return true;
}

// ---- Plane ------------------------------------------------------------------------------------------------------

struct FitsVector
{
    double x = 0.0, y = 0.0, z = 0.0;
};

FitsVector FitsCross(const FitsVector& a, const FitsVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Index of the largest component (z before x before y), as the orientation of the plane's start normal uses it.
int FitsDominantAxis(const FitsVector& n)
{
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (az > ax && az > ay) return 2;
    if (ax > ay && ax > az) return 0;
    return 1;
}

double FitsComponent(const FitsVector& n, int axis)
{
    return axis == 0 ? n.x : axis == 1 ? n.y : n.z;
}

// Area-weighted mean normal of the fan of triangles through the centroid; false when the points lie on one line.
bool FitsPlaneStartNormal(const double* x, const double* y, const double* z, const double* weights, std::int64_t count,
                          const FitsVector& centroid, FitsVector& normal)
{
    FitsVector sum;
    double area = 0.0;
    bool havePrevious = false;
    FitsVector previous;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedNotBelow(weights, i)) continue;
        const FitsVector r{x[i] - centroid.x, y[i] - centroid.y, z[i] - centroid.z};
        if (!havePrevious) {
            previous = r;
            havePrevious = true;
            continue;
        }
        FitsVector n = FitsCross(previous, r);
        previous = r;
        const double t = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (t <= 1e-6) continue;
        n = {n.x / t, n.y / t, n.z / t};
        const int axis = FitsDominantAxis(sum);
        const bool reverse = area <= 1e-5 ? n.z < -1e-6 : FitsComponent(n, axis) * FitsComponent(sum, axis) <= 0.0;
        if (reverse) n = {-n.x, -n.y, -n.z};
        sum = {sum.x + t / 2.0 * n.x, sum.y + t / 2.0 * n.y, sum.z + t / 2.0 * n.z};
        area += t / 2.0;
    }
    if (area <= 0.0) return false;
    normal = {sum.x / area, sum.y / area, sum.z / area};
    if (std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z) < 0.001) return false;
    if (normal.z < 0.0) normal = {-normal.x, -normal.y, -normal.z};
    return true;
}

// ---- Sphere -----------------------------------------------------------------------------------------------------

// What a search for four points spanning a volume found.
enum class FitsVolumeSearch
{
    kFound,
    kNone,
    kUndecided ///< the search stopped at its limit before it was through
};

// Whether four used points in array order, each step longer than 1 mm, span a volume above the threshold, looking
// at up to `limit` quadruples (a negative limit: all of them).
FitsVolumeSearch FitsSphereSearchVolume(const std::vector<FitsVector>& points, double threshold, std::int64_t limit)
{
    const auto step = [](const FitsVector& a, const FitsVector& b) {
        return FitsVector{b.x - a.x, b.y - a.y, b.z - a.z};
    };
    const auto length = [](const FitsVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
    const std::size_t n = points.size();
    std::int64_t looked = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const FitsVector a = step(points[i], points[j]);
            if (length(a) <= 0.001) continue;
            for (std::size_t k = j + 1; k < n; ++k) {
                const FitsVector b = step(points[j], points[k]);
                if (length(b) <= 0.001) continue;
                const FitsVector ab = FitsCross(a, b);
                for (std::size_t l = k + 1; l < n; ++l) {
                    if (limit >= 0 && looked++ >= limit) return FitsVolumeSearch::kUndecided;
                    const FitsVector c = step(points[k], points[l]);
                    if (length(c) <= 0.001) continue;
                    if (std::fabs(ab.x * c.x + ab.y * c.y + ab.z * c.z) > threshold) return FitsVolumeSearch::kFound;
                }
            }
        }
    return FitsVolumeSearch::kNone;
}

// True when the points lie so close to one plane that no four of them can pass the volume test: with every point
// within delta of a plane and every difference at most `diagonal` long, |det(a, b, c)| <= 6·delta·diagonal², since
// only the terms with exactly one component across the plane remain. This spares the search over quadruples for
// points in one plane, where it would visit every one of them.
bool FitsSphereSurelyFlat(const std::vector<FitsVector>& points, double threshold, double diagonal)
{
    std::vector<double> x, y, z;
    for (const FitsVector& p : points) {
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
    }
    const std::vector<double> weights(points.size(), 1.0);
    double plane[5];
    if (KxGeometryFits::BestFitPlane(x.data(), y.data(), z.data(), weights.data(),
                                     static_cast<std::int64_t>(points.size()), plane, nullptr) == 0)
        return false;
    const double a = plane[3] / kFitsRho, b = plane[4] / kFitsRho;
    const FitsVector normal{std::sin(b) * std::sin(a), std::sin(b) * std::cos(a), std::cos(b)};
    double delta = 0.0;
    for (const FitsVector& p : points)
        delta = std::max(
            delta, std::fabs((p.x - plane[0]) * normal.x + (p.y - plane[1]) * normal.y + (p.z - plane[2]) * normal.z));
    return 6.0 * delta * diagonal * diagonal <= threshold;
}

// Whether the points span a sphere: four of them a volume above the threshold. A volume among the first
// quadruples settles it at once, since it proves the points not flat (the bound above), and so spares the plane
// fit of the flatness test, which would cost several passes over all points; only without one is the search ended
// by the flatness test or run through all quadruples.
bool FitsSphereSpansVolume(const std::vector<FitsVector>& points, double threshold, double diagonal)
{
    constexpr std::int64_t kFitsQuickQuadruples = 10000;
    const FitsVolumeSearch quick = FitsSphereSearchVolume(points, threshold, kFitsQuickQuadruples);
    if (quick != FitsVolumeSearch::kUndecided) return quick == FitsVolumeSearch::kFound;
    return !FitsSphereSurelyFlat(points, threshold, diagonal) &&
           FitsSphereSearchVolume(points, threshold, -1) == FitsVolumeSearch::kFound;
}

// ---- Cylinder ---------------------------------------------------------------------------------------------------

// The axis and radius of a cylinder during the fit (scaled units, angles gon).
struct FitsCylinderAxis
{
    FitsVector point;
    double bearing = 0.0, zenith = 0.0, radius = 1.0;

    FitsVector Direction() const
    {
        const double a = bearing / kFitsRho, b = zenith / kFitsRho;
        return {std::sin(b) * std::sin(a), std::sin(b) * std::cos(a), std::cos(b)};
    }

    /// Distance of p from the axis minus the radius; `station` the distance along the axis from its point.
    double SignedDistance(const FitsVector& p, double& station) const
    {
        const FitsVector u = Direction();
        const FitsVector d{p.x - point.x, p.y - point.y, p.z - point.z};
        station = d.x * u.x + d.y * u.y + d.z * u.z;
        const FitsVector off{d.x - station * u.x, d.y - station * u.y, d.z - station * u.z};
        return std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z) - radius;
    }

    double SignedDistance(const FitsVector& p) const
    {
        double station = 0.0;
        return SignedDistance(p, station);
    }
};

// The derivatives are central differences over a step small against the cylinder (scaled units, where the start
// radius is 1, and gon): one-sided differences over a tenth of the radius, as first written, bend the derivatives
// so far that the iteration settles where their own normal equations vanish, a few parts in 10^4 of the sum of
// squares above the least-squares minimum, and the more so the farther the start radius is from the fitted one.
constexpr double kFitsCylinderStep = 1e-5;

// Row of the differences of the distance by the two point shifts, the bearing, the zenith angle and the radius.
std::array<double, 5> FitsCylinderRow(const FitsCylinderAxis& axis, const FitsVector& p)
{
    const double a = axis.bearing / kFitsRho, b = axis.zenith / kFitsRho;
    const FitsVector shift1{std::cos(a), -std::sin(a), 0.0};
    const FitsVector shift2{-std::sin(a) * std::cos(b), -std::cos(a) * std::cos(b), std::sin(b)};
    const auto moved = [&](const FitsVector& shift) {
        FitsCylinderAxis ahead = axis, behind = axis;
        ahead.point = {axis.point.x + kFitsCylinderStep * shift.x, axis.point.y + kFitsCylinderStep * shift.y,
                       axis.point.z + kFitsCylinderStep * shift.z};
        behind.point = {axis.point.x - kFitsCylinderStep * shift.x, axis.point.y - kFitsCylinderStep * shift.y,
                        axis.point.z - kFitsCylinderStep * shift.z};
        return (ahead.SignedDistance(p) - behind.SignedDistance(p)) / (2.0 * kFitsCylinderStep);
    };
    const auto turned = [&](double FitsCylinderAxis::*angle) {
        FitsCylinderAxis ahead = axis, behind = axis;
        ahead.*angle += kFitsCylinderStep;
        behind.*angle -= kFitsCylinderStep;
        return (ahead.SignedDistance(p) - behind.SignedDistance(p)) / (2.0 * kFitsCylinderStep);
    };
    return {moved(shift1), moved(shift2), turned(&FitsCylinderAxis::bearing), turned(&FitsCylinderAxis::zenith),
            -1.0};
}

FitsVector FitsExchanged(const FitsVector& v)
{
    return {v.x, v.z, v.y};
}
} // namespace

// ---- Plane fits -------------------------------------------------------------------------------------------------

int KxGeometryFits::BestFitLine2D(const double* x, const double* y, double* weights, std::int64_t count, double* result,
                                  double* rms, double tolerance)
{
    const double limit = tolerance < 1e-6 ? 1e20 : tolerance;
    FitsLine2D line;
    if (!FitsComputeLine2D(x, y, weights, count, line)) return 0;
    while (line.farthestDistance > limit) {
        const std::int64_t worst = FitsWorstLeftOut(x, y, weights, count);
        if (worst < 0) break;
        weights[worst] = 0.0;
        if (!FitsComputeLine2D(x, y, weights, count, line)) return 0;
    }
    if (rms) *rms = line.used >= 3 ? std::sqrt(line.sumWpp / static_cast<double>(line.used - 2)) : 0.0;
    result[0] = line.cx;
    result[1] = line.cy;
    result[2] = line.smallest;
    result[3] = line.largest;
    result[4] = FitsNearest(line.theta, 200.0, 400.0);
    return 1;
}

int KxGeometryFits::BestFitCircle(const double* x, const double* y, const double* weights, std::int64_t count,
                                  double* result, double* statistics, double radius)
{
    if (count <= 0) return 0;
    FitsCircleStart start;
    if (!FitsCircleStartValues(x, y, weights, count, start)) return 0;
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < count; ++i)
        n += FitsUsedAbove(weights, i) ? 1 : 0;
    const bool fixed = radius >= 1e-6;
    const int unknowns = fixed ? 2 : 3;
    double cx = start.cx, cy = start.cy, r = fixed ? radius : start.r;
    double previousRoot = 1e20;
    double sum = 0.0;
    std::array<double, 3> cofactors{};
    int pass = 0;
    for (;; ++pass) {
        FitsFullSystem system(unknowns);
        sum = 0.0;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!FitsUsedNotBelow(weights, i)) continue;
            const double dx = x[i] - cx, dy = y[i] - cy;
            const double d = std::max(0.001, std::hypot(dx, dy));
            const double v = d - r;
            const double row[3] = {dx / d, dy / d, 1.0};
            system.Add(row, weights[i], v);
            sum += weights[i] * v * v;
        }
        double solution[3] = {0.0, 0.0, 0.0};
        if (!system.Solve(solution, 1e-10)) return 0;
        for (int i = 0; i < unknowns; ++i)
            cofactors[static_cast<std::size_t>(i)] = system.Cofactor(i);
        if (fixed) {
            if (std::hypot(solution[0], solution[1]) <= 1e-6 || pass >= 100) break;
        } else {
            const double root = std::sqrt(sum);
            const bool converged = std::fabs(root - previousRoot) <= 1e-4;
            previousRoot = root;
            if (converged || pass >= 100) break;
            r += solution[2];
        }
        cx += solution[0];
        cy += solution[1];
    }
    if (statistics) {
        statistics[0] = std::sqrt(sum / static_cast<double>(n));
        statistics[1] = statistics[2] = statistics[3] = 0.0;
        if (n > 3) {
            const double s0 = std::sqrt(sum / static_cast<double>(n - 3));
            statistics[1] = s0 * FitsRootOf(cofactors[0]);
            statistics[2] = s0 * FitsRootOf(cofactors[1]);
            if (!fixed) statistics[3] = s0 * FitsRootOf(cofactors[2]);
        }
    }
    result[0] = cx;
    result[1] = cy;
    result[2] = r;
    return pass < 100 ? 1 : 0;
}

int KxGeometryFits::BestFitArc2D(const double*, const double*, const double*, const double*, double*, std::int64_t,
                                 double, double*, double*, double)
{
    return 0;
}

// ---- Space fits -------------------------------------------------------------------------------------------------

int KxGeometryFits::BestFitLine3D(const double* x, const double* y, const double* z, const double* weights,
                                  std::int64_t count, double* result, double* statistics)
{
    double sw = 0.0, sx = 0.0, sy = 0.0, sz = 0.0;
    std::int64_t used = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedNotBelow(weights, i)) continue;
        sw += weights[i];
        sx += weights[i] * x[i];
        sy += weights[i] * y[i];
        sz += weights[i] * z[i];
        ++used;
    }
    if (used <= 1) return 0;
    double x0 = sx / sw, y0 = sy / sw, z0 = sz / sw;
    double sxy = 0.0, sdiff = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedNotBelow(weights, i)) continue;
        const double dx = x[i] - x0, dy = y[i] - y0;
        sxy += 2.0 * weights[i] * dx * dy;
        sdiff += weights[i] * (dy * dy - dx * dx);
    }
    double alpha = 0.5 * FitsGon(sxy, sdiff);
    double shz = 0.0, szdiff = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedNotBelow(weights, i)) continue;
        const double dx = x[i] - x0, dy = y[i] - y0, dz = z[i] - z0;
        const double h = dx * std::sin(alpha / kFitsRho) + dy * std::cos(alpha / kFitsRho);
        shz += 2.0 * weights[i] * h * dz;
        szdiff += weights[i] * (dz * dz - h * h);
    }
    double beta = 0.5 * FitsGon(shz, szdiff);

    double smallest = 0.0, largest = 0.0, sumW = 0.0, sum = 0.0;
    FitsPackedSystem last(5);
    int pass = 0;
    for (;; ++pass) {
        const double sa = std::sin(alpha / kFitsRho), ca = std::cos(alpha / kFitsRho);
        const double sb = std::sin(beta / kFitsRho), cb = std::cos(beta / kFitsRho);
        FitsPackedSystem system(5);
        smallest = 1e100;
        largest = -1e100;
        sumW = sum = 0.0;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!FitsUsedNotBelow(weights, i)) continue;
            const double dx = x[i] - x0, dy = y[i] - y0, dz = z[i] - z0;
            const double h = dx * sa + dy * ca;
            const double g = dx * ca - dy * sa;
            const double q = dz * sb - h * cb;
            const double s = h * sb + dz * cb;
            smallest = std::min(smallest, s);
            largest = std::max(largest, s);
            const double rowG[5] = {-ca, sa, 0.0, -h / kFitsRho, 0.0};
            const double rowQ[5] = {sa * cb, ca * cb, -sb, -cb * g / kFitsRho, s / kFitsRho};
            system.Add(rowG, weights[i], -g);
            system.Add(rowQ, weights[i], -q);
            sumW += weights[i] * (g * g + q * q);
            sum += g * g + q * q;
        }
        double correction[5] = {};
        if (!system.Solve(correction)) return 0;
        last = system;
        if (pass >= 100) break;
        if (std::fabs(correction[3]) <= 1e-6 && std::fabs(correction[4]) <= 1e-6) break;
        x0 += correction[0];
        y0 += correction[1];
        z0 += correction[2];
        alpha += correction[3];
        beta += correction[4];
    }
    if (!(largest - smallest >= 0.001)) return 0;
    if (statistics) {
        std::fill(statistics, statistics + 6, 0.0);
        if (used > 2) {
            const double s0 = std::sqrt(sumW / static_cast<double>(used - 2));
            statistics[0] = std::sqrt(sum / static_cast<double>(used));
            for (int i = 0; i < 5; ++i)
                statistics[i + 1] = s0 * FitsRootOf(last.Cofactor(i, i));
        }
    }
    if (beta < 0.0 || beta > 200.0) {
        beta = 400.0 - beta;
        alpha += 200.0;
    }
    result[0] = x0;
    result[1] = y0;
    result[2] = z0;
    result[3] = FitsNearest(alpha, 200.0, 400.0);
    result[4] = FitsNearest(beta, 100.0, 400.0);
    result[5] = smallest;
    result[6] = largest;
    return pass < 100 ? 1 : 0;
}

int KxGeometryFits::BestFitPlane(const double* x, const double* y, const double* z, const double* weights,
                                 std::int64_t count, double* result, double* statistics)
{
    double sw = 0.0;
    FitsVector centroid;
    std::int64_t used = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedNotBelow(weights, i)) continue;
        sw += weights[i];
        centroid = {centroid.x + weights[i] * x[i], centroid.y + weights[i] * y[i], centroid.z + weights[i] * z[i]};
        ++used;
    }
    if (used <= 2) return 0;
    centroid = {centroid.x / sw, centroid.y / sw, centroid.z / sw};
    FitsVector normal;
    if (!FitsPlaneStartNormal(x, y, z, weights, count, centroid, normal)) return 0;
    double alpha = FitsGon(normal.x, normal.y);
    double beta = FitsGon(std::hypot(normal.x, normal.y), std::fabs(normal.z));

    constexpr int kPassLimit = 200000;
    double sumW = 0.0, sum = 0.0;
    FitsPackedSystem last(2);
    int pass = 0;
    for (;; ++pass) {
        const double sa = std::sin(alpha / kFitsRho), ca = std::cos(alpha / kFitsRho);
        const double sb = std::sin(beta / kFitsRho), cb = std::cos(beta / kFitsRho);
        FitsPackedSystem system(2);
        sumW = sum = 0.0;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!FitsUsedNotBelow(weights, i)) continue;
            const double dx = x[i] - centroid.x, dy = y[i] - centroid.y, dz = z[i] - centroid.z;
            const double along = dy * ca + dx * sa;
            const double e = along * sb + dz * cb;
            const double row[2] = {(dx * ca - dy * sa) * sb / kFitsRho, (along * cb - dz * sb) / kFitsRho};
            system.Add(row, weights[i], -e);
            sumW += weights[i] * e * e;
            sum += e * e;
        }
        double correction[2] = {};
        if (!system.Solve(correction)) return 0;
        last = system;
        if (pass >= kPassLimit) break;
        if (std::fabs(correction[0]) <= 1e-7 && std::fabs(correction[1]) <= 1e-7) break;
        alpha += correction[0];
        beta += correction[1];
    }
    if (statistics) {
        std::fill(statistics, statistics + 3, 0.0);
        if (used > 3) {
            const double s0 = std::sqrt(sumW / static_cast<double>(used - 3));
            statistics[0] = std::sqrt(sum / static_cast<double>(used));
            statistics[1] = s0 * FitsRootOf(last.Cofactor(0, 0));
            statistics[2] = s0 * FitsRootOf(last.Cofactor(1, 1));
        }
    }
    result[0] = centroid.x;
    result[1] = centroid.y;
    result[2] = centroid.z;
    result[3] = FitsNearest(alpha, 200.0, 400.0);
    result[4] = FitsNearest(beta, 0.0, 200.0);
    return pass < kPassLimit ? 1 : 0;
}

int KxGeometryFits::BestFitSphere(const double* x, const double* y, const double* z, const double* weights,
                                  std::int32_t count, double* result, double* statistics, double radius)
{
    if (count < 1) return 0;
    std::vector<FitsVector> points;
    std::vector<double> pointWeights;
    points.reserve(std::size_t(count));
    pointWeights.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i)
        if (FitsUsedAbove(weights, i)) {
            points.push_back({x[i], y[i], z[i]});
            pointWeights.push_back(weights[i]);
        }
    if (points.size() <= 3) return 0;
    FitsVector low = points.front(), high = points.front(), centre;
    for (const FitsVector& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        centre = {centre.x + p.x, centre.y + p.y, centre.z + p.z};
    }
    const double diagonal = std::sqrt((high.x - low.x) * (high.x - low.x) + (high.y - low.y) * (high.y - low.y) +
                                      (high.z - low.z) * (high.z - low.z));
    const double flatness = diagonal * 0.5 * 1e-4;
    if (!FitsSphereSpansVolume(points, flatness, diagonal)) return 0;
    const double k = static_cast<double>(points.size());
    centre = {centre.x / k, centre.y / k, centre.z / k};
    const bool fixed = radius > 1e-6;
    const int unknowns = fixed ? 3 : 4;
    double r = fixed ? radius : diagonal / 2.0;
    std::array<double, 5> passStatistics{};
    int pass = 0;
    for (;; ++pass) {
        FitsFullSystem system(unknowns);
        double sum = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const FitsVector d{points[i].x - centre.x, points[i].y - centre.y, points[i].z - centre.z};
            const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (distance <= 1e-6) continue;
            const double v = distance - r;
            const double row[4] = {d.x / distance, d.y / distance, d.z / distance, 1.0};
            system.Add(row, pointWeights[i], v);
            sum += pointWeights[i] * v * v;
        }
        double correction[4] = {};
        if (!system.Solve(correction, 1e-8)) return 0;
        passStatistics.fill(0.0);
        passStatistics[0] = std::sqrt(sum / k);
        const double degrees = k - static_cast<double>(unknowns);
        if (degrees >= 1.0) {
            const double s0 = std::sqrt(sum / degrees);
            for (int i = 0; i < unknowns; ++i)
                passStatistics[static_cast<std::size_t>(i) + 1] = s0 * FitsRootOf(system.Cofactor(i));
        }
        centre = {centre.x + correction[0], centre.y + correction[1], centre.z + correction[2]};
        r += correction[3];
        const double shift =
            std::sqrt(correction[0] * correction[0] + correction[1] * correction[1] + correction[2] * correction[2]);
        if ((shift < 1e-6 && std::fabs(correction[3]) < 1e-6) || pass > 100) break;
    }
    if (statistics) std::copy(passStatistics.begin(), passStatistics.end(), statistics);
    result[0] = centre.x;
    result[1] = centre.y;
    result[2] = centre.z;
    result[3] = r;
    return pass < 100 ? 1 : 0;
}

int KxGeometryFits::BestFitCylinder(const double* x, const double* y, const double* z, const double* weights,
                                    std::int64_t count, double* parameters, double* statistics)
{
    if (count <= 0) return 0;
    const double r0 = parameters[7];
    if (!(std::isfinite(r0) && r0 > 0.0)) return 0;
    const double startZenith = parameters[4];
    const bool upwards = std::fabs(FitsNearest(startZenith, 0.0, 400.0)) < 5.0;
    const bool downwards = std::fabs(FitsNearest(startZenith, 200.0, 400.0) - 200.0) < 5.0;
    const bool exchange = upwards || downwards;

    std::vector<FitsVector> points;
    std::vector<double> pointWeights;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!FitsUsedNotBelow(weights, i)) continue;
        const FitsVector p{x[i] / r0, y[i] / r0, z[i] / r0};
        points.push_back(exchange ? FitsExchanged(p) : p);
        pointWeights.push_back(weights[i]);
    }
    if (points.size() <= 5) return 0;

    FitsCylinderAxis axis;
    const FitsVector start{parameters[0] / r0, parameters[1] / r0, parameters[2] / r0};
    axis.point = exchange ? FitsExchanged(start) : start;
    axis.bearing = exchange ? (upwards ? 0.0 : 200.0) : parameters[3];
    axis.zenith = exchange ? 100.0 : startZenith;
    axis.radius = 1.0;

    double smallest = 0.0, largest = 0.0, sumW = 0.0, sum = 0.0;
    FitsPackedSystem last(5);
    int pass = 0;
    for (;; ++pass) {
        FitsPackedSystem system(5);
        smallest = 1e100;
        largest = -1e100;
        sumW = sum = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            double station = 0.0;
            const double distance = axis.SignedDistance(points[i], station);
            smallest = std::min(smallest, station);
            largest = std::max(largest, station);
            const std::array<double, 5> row = FitsCylinderRow(axis, points[i]);
            system.Add(row.data(), pointWeights[i], -distance);
            sumW += pointWeights[i] * distance * distance;
            sum += distance * distance;
        }
        double correction[5] = {};
        if (!system.Solve(correction)) return 0;
        last = system;
        if (pass >= 100) break;
        const double a = axis.bearing / kFitsRho, b = axis.zenith / kFitsRho;
        const FitsVector move{correction[0] * std::cos(a) - correction[1] * std::sin(a) * std::cos(b),
                              -correction[0] * std::sin(a) - correction[1] * std::cos(a) * std::cos(b),
                              correction[1] * std::sin(b)};
        if (std::fabs(move.x) <= 1e-6 && std::fabs(move.y) <= 1e-6 && std::fabs(move.z) <= 1e-6 &&
            std::fabs(correction[2]) <= 1e-8 && std::fabs(correction[3]) <= 1e-8 && std::fabs(correction[4]) <= 1e-6)
            break;
        axis.point = {axis.point.x + move.x, axis.point.y + move.y, axis.point.z + move.z};
        axis.bearing += correction[2];
        axis.zenith += correction[3];
        axis.radius += correction[4];
    }
    if (!(largest - smallest >= 0.001)) return 0;
    if (statistics) {
        const double k = static_cast<double>(points.size());
        const double s0 = std::sqrt(sumW / (k - 5.0));
        // The axis point moves in the two directions across the axis; its accuracy is the root mean square of both.
        const double pointAccuracy = s0 * FitsRootOf(0.5 * (last.Cofactor(0, 0) + last.Cofactor(1, 1))) * r0;
        statistics[0] = std::sqrt(sum / k) * r0;
        statistics[1] = statistics[2] = statistics[3] = pointAccuracy;
        statistics[4] = s0 * FitsRootOf(last.Cofactor(2, 2));
        statistics[5] = s0 * FitsRootOf(last.Cofactor(3, 3));
        statistics[6] = s0 * FitsRootOf(last.Cofactor(4, 4)) * r0;
    }
    FitsVector point{axis.point.x * r0, axis.point.y * r0, axis.point.z * r0};
    double bearing = axis.bearing, zenith = axis.zenith;
    if (exchange) {
        const FitsVector u = FitsExchanged(axis.Direction());
        point = FitsExchanged(point);
        bearing = FitsGon(u.x, u.y);
        zenith = FitsGon(std::hypot(u.x, u.y), u.z);
    }
    parameters[0] = point.x;
    parameters[1] = point.y;
    parameters[2] = point.z;
    parameters[3] = bearing;
    parameters[4] = zenith;
    parameters[5] = smallest * r0;
    parameters[6] = largest * r0;
    parameters[7] = axis.radius * r0;
    return pass < 100 ? 1 : 0;
}
