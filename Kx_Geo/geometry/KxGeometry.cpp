#include "api/KxGeometry.h"

#include "ctrltrans/KxCtrlPairs.h"
#include "geometry/KxGeometryFits.h"
#include "geometry/KxRectCompletion.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <emmintrin.h>

namespace kxgeometry
{
constexpr double kGonPerRadian = 63.66197723;

struct HelmertSums
{
    double w = 0, x = 0, y = 0, tx = 0, ty = 0;
    std::int64_t n = 0;
};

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
    record.sourceCentroid[0] = cx;
    record.sourceCentroid[1] = cy;
    record.targetCentroid[0] = ctx;
    record.targetCentroid[1] = cty;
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
    const double limit = 0.1 * pairs.tolerances.distance;
    const double rotation = std::hypot(a, b);
    if (spread < limit || rotation < limit)
        return 0;
    const bool givenScale = scale >= 1e-8;
    const double m = givenScale ? scale : rotation / spread;
    const double ca = m * a / rotation, cb = m * b / rotation;
    double params[8];
    transformation.GetParams(params, 8);
    double previous[8];
    std::copy(params, params + 8, previous);
    params[KxTransformation::kTx] = ctx - (ca * cx + cb * cy);
    params[KxTransformation::kTy] = cty - (-cb * cx + ca * cy);
    params[KxTransformation::kA11] = ca;
    params[KxTransformation::kA12] = cb;
    params[KxTransformation::kA21] = -cb;
    params[KxTransformation::kA22] = ca;
    transformation.SetHzParams(params);
    if (!transformation.Check()) {
        transformation.SetHzParams(previous);
        return 0;
    }
    kxgeometry::FillHelmertRecords(pairs, weights, givenScale, transformation, record);
    return 1;
}

int KxGeometry::CalcHelmertParams(KxPointArray* source, KxPointArray* target, const KxIntArray& sourceIndices,
                                  const KxIntArray& targetIndices, const double* weights, double scale,
                                  KxTransformation* transformation, double sourceCentroid[3], double targetCentroid[3],
                                  double residuals[5], double accuracies[5])
{
    std::fill(sourceCentroid, sourceCentroid + 3, 0.0);
    std::fill(targetCentroid, targetCentroid + 3, 0.0);
    const std::int64_t count = sourceIndices.GetCount();
    if (!source || !target || !weights || !transformation || targetIndices.GetCount() < count)
        return 0;
    const KxCtrlPairs pairs{source, target, &sourceIndices, &targetIndices};
    const std::vector<double> pairWeights(weights, weights + count);
    KxCtrlFitRecord record;
    const int fitted = CalcHelmertParams(pairs, pairWeights, scale, *transformation, record);
    std::copy(record.sourceCentroid, record.sourceCentroid + 2, sourceCentroid);
    std::copy(record.targetCentroid, record.targetCentroid + 2, targetCentroid);
    if (!fitted)
        return 0;
    for (int slot : {0, 1, 3, 4})
        residuals[slot] = record.residuals[slot];
    std::copy(record.precision, record.precision + 5, accuracies);
    return 1;
}

namespace kxgeoplane
{
constexpr double kNotSet = 1e100;
constexpr double kPi = 3.141592653;

/// Whether the point lies on the edge (x1, y1) -> (x2, y2) within tol: its station strictly between -tol and the
/// length + tol, its distance from the edge's line at most tol.
bool OnEdge(double x, double y, double x1, double y1, double x2, double y2, double tol)
{
    const double reach = 1.5 * tol;
    if (x < std::min(x1, x2) - reach || x > std::max(x1, x2) + reach || y < std::min(y1, y2) - reach ||
        y > std::max(y1, y2) + reach)
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (length <= 1e-6)
        return false;
    const double station = ((x - x1) * dx + (y - y1) * dy) / length;
    const double distance = std::abs((x - x1) * dy - (y - y1) * dx) / length;
    return station > -tol && station < length + tol && distance <= tol;
}

/// Whether the edge crosses the vertical through x above y (x range strictly containing x).
inline bool CrossesAbove(double x, double y, double x1, double y1, double x2, double y2)
{
    if (!(std::min(x1, x2) < x && x < std::max(x1, x2)))
        return false;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1) > y;
}

/// Moves x sideways by 2e-6 until it is no longer within 1e-6 of an end of an edge that is not vertical.
double ShiftOffVertices(double x, const double* xs, std::int64_t used)
{
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::int64_t i = 0; i < used; ++i) {
            const double x1 = xs[i], x2 = xs[(i + 1) % used];
            if (std::abs(x2 - x1) > 1e-6 && (std::abs(x - x1) <= 1e-6 || std::abs(x - x2) <= 1e-6)) {
                x += 2e-6;
                moved = true;
            }
        }
    }
    return x;
}

int CountCrossings(double x, double y, const double* xs, const double* ys, std::int64_t used)
{
    int position = 1;
    for (std::int64_t i = 0; i < used; ++i) {
        const std::int64_t next = i + 1 == used ? 0 : i + 1;
        if (std::abs(xs[next] - xs[i]) > 1e-6 && CrossesAbove(x, y, xs[i], ys[i], xs[next], ys[next]))
            position = 3 - position;
    }
    return position;
}

/// The position towards the ring by the boundary test of every edge, then the vertex guard and the
/// crossing count.
int RingPositionNearVertex(double x, double y, const double* xs, const double* ys, std::int64_t used, double tolerance)
{
    for (std::int64_t i = 0; i < used; ++i) {
        const std::int64_t next = i + 1 == used ? 0 : i + 1;
        if (OnEdge(x, y, xs[i], ys[i], xs[next], ys[next], tolerance))
            return 0;
    }
    return CountCrossings(ShiftOffVertices(x, xs, used), y, xs, ys, used);
}

/// Whether the last vertex repeats the first within the tolerance. The distance is never below the larger of
/// its two offsets, so a ring whose ends lie that far apart on one axis needs no root.
bool IsClosedRing(const double* xs, const double* ys, std::int64_t count, double tolerance)
{
    const double dx = xs[count - 1] - xs[0], dy = ys[count - 1] - ys[0];
    if (std::abs(dx) >= tolerance || std::abs(dy) >= tolerance)
        return false;
    return std::hypot(dx, dy) < tolerance;
}

/// The mask of the two vertices from xs that lie within `limit` of `at`.
inline __m128d PairNear(const double* xs, __m128d at, __m128d limit)
{
    const __m128d distance = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(_mm_loadu_pd(xs), at));
    return _mm_cmple_pd(distance, limit);
}

/// Whether a vertex lies within reach of x: eight vertices a step in four independent masks, without branches.
bool VertexNear(double x, const double* xs, std::int64_t used, double reach)
{
    const __m128d at = _mm_set1_pd(x);
    const __m128d limit = _mm_set1_pd(reach);
    __m128d near[4] = {_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
    std::int64_t i = 0;
    for (; i + 8 <= used; i += 8)
        for (int k = 0; k < 4; ++k)
            near[k] = _mm_or_pd(near[k], PairNear(xs + i + 2 * k, at, limit));
    if (_mm_movemask_pd(_mm_or_pd(_mm_or_pd(near[0], near[1]), _mm_or_pd(near[2], near[3]))) != 0)
        return true;
    for (; i < used; ++i)
        if (std::abs(xs[i] - x) <= reach)
            return true;
    return false;
}

/// Whether the point lies clearly farther than tol from the line of the edge, told without a root: the
/// edge's length is at most |dx| + |dy|, and the factor 2 covers every rounding of the boundary test.
inline bool ClearOfEdgeLine(double x, double y, double x1, double y1, double x2, double y2, double tol)
{
    const double dx = x2 - x1, dy = y2 - y1;
    return std::abs((x - x1) * dy - (y - y1) * dx) > 2 * tol * (std::abs(dx) + std::abs(dy));
}

/// The sides of the vertices from `first` to `end` (at most 64) as bits: bit k set when vertex first + k lies left
/// of x, two vertices a step.
inline std::uint64_t VertexSides(double x, const double* xs, std::int64_t first, std::int64_t end)
{
    const __m128d at = _mm_set1_pd(x);
    std::uint64_t sides = 0;
    std::int64_t i = first;
    for (; i + 2 <= end; i += 2)
        sides |= std::uint64_t(_mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(xs + i), at))) << (i - first);
    for (; i < end; ++i)
        sides |= std::uint64_t(xs[i] < x) << (i - first);
    return sides;
}

/// The position towards a ring no vertex of which lies within reach of x: every edge whose ends lie on both
/// sides of x spans it strictly, so the boundary test applies to those edges alone, and only where y lies in
/// the edge's reach. The sides of 64 vertices at a time show those edges as the bits that differ from the
/// bit before.
int RingPositionClearOfVertices(double x, double y, const double* xs, const double* ys, std::int64_t used,
                                double tolerance, double reach)
{
    std::uint64_t sidePrevious = xs[used - 1] < x;
    int position = 1;
    for (std::int64_t first = 0; first < used; first += 64) {
        const std::int64_t end = std::min(used, first + 64);
        const std::uint64_t sides = VertexSides(x, xs, first, end);
        std::uint64_t changes = sides ^ ((sides << 1) | sidePrevious);
        if (end - first < 64)
            changes &= (std::uint64_t(1) << (end - first)) - 1;
        sidePrevious = (sides >> (end - first - 1)) & 1;
        for (; changes != 0; changes &= changes - 1) {
            const std::int64_t i = first + std::countr_zero(changes);
            const std::int64_t previous = i == 0 ? used - 1 : i - 1;
            const double x1 = xs[previous], y1 = ys[previous], x2 = xs[i], y2 = ys[i];
            if (y >= std::min(y1, y2) - reach && y <= std::max(y1, y2) + reach &&
                !ClearOfEdgeLine(x, y, x1, y1, x2, y2, tolerance) && OnEdge(x, y, x1, y1, x2, y2, tolerance))
                return 0;
            if (CrossesAbove(x, y, x1, y1, x2, y2))
                position = 3 - position;
        }
    }
    return position;
}
} // namespace kxgeoplane

int KxGeometry::DetectRectSides(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxLine& side1, KxPoint& far1,
                                KxLine& side2, KxPoint& far2)
{
    return KxRectCompletion::DetectRectSides(p1, p2, p3, side1, far1, side2, far2);
}

int KxGeometry::GetRect3P(int solution, const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxPoint& c1,
                          KxPoint& c2, KxPoint& c3, KxPoint& c4, KxLine shifts[3], KxFeedback& feedback)
{
    return KxRectCompletion::GetRect3P(solution, p1, p2, p3, c1, c2, c3, c4, shifts, feedback);
}

int KxGeometry::IntersectCircles(const KxPoint& centre1, double radius1, const KxPoint& centre2, double radius2,
                                 KxDoubleArray& arcs1, KxDoubleArray& arcs2, KxDoubleArray& xs, KxDoubleArray& ys)
{
    const double d = centre1.DistTo(centre2);
    const double r1 = std::abs(radius1), r2 = std::abs(radius2);
    if (d > r1 + r2 + 1e-6 || d < std::abs(r1 - r2) + 1e-6)
        return 0;
    const double alpha = std::acos(std::clamp((d * d + r1 * r1 - r2 * r2) / (2 * d * r1), -1.0, 1.0));
    const double h = std::abs(std::sin(alpha)) * r1;
    const KxLine base(centre1, centre2);
    const double station = r1 * std::cos(alpha);
    if (h < 1e-6) {
        const KxPoint touch = base.CalcPoint(0, station);
        xs.Add(touch.x);
        ys.Add(touch.y);
        arcs1.Add(0.0);
        arcs2.Add(0.0);
        return 1;
    }
    const double beta = std::acos(std::clamp((r2 * r2 + r1 * r1 - d * d) / (2 * r1 * r2), -1.0, 1.0));
    const double gamma = kxgeoplane::kPi - beta - alpha;
    for (const double sign : {1.0, -1.0}) {
        const KxPoint point = base.CalcPoint(sign * h, station);
        xs.Add(point.x);
        ys.Add(point.y);
        arcs1.Add(sign * alpha * r1);
        arcs2.Add(-sign * gamma * r2);
    }
    return 2;
}

int KxGeometry::GetPosToRing(double x, double y, const KxDoubleArray& ringX, const KxDoubleArray& ringY,
                             double tolerance)
{
    const std::int64_t count = std::min(ringX.GetCount(), ringY.GetCount());
    if (count < 2)
        return 1;
    const double* xs = ringX.GetData();
    const double* ys = ringY.GetData();
    const std::int64_t used = kxgeoplane::IsClosedRing(xs, ys, count, tolerance) ? count - 1 : count;
    // The plain crossing count decides alone when no vertex lies within the reach of x: then only the edges
    // that cross the vertical through x can come within the tolerance, and none is vertical or has an end
    // at x. Otherwise the careful passes with the boundary test of every edge and the vertex guard decide.
    const double reach = std::max(1.5 * tolerance, 2e-6);
    if (kxgeoplane::VertexNear(x, xs, used, reach))
        return kxgeoplane::RingPositionNearVertex(x, y, xs, ys, used, tolerance);
    return kxgeoplane::RingPositionClearOfVertices(x, y, xs, ys, used, tolerance, reach);
}

double KxGeometry::GetBearingOfTangent(const KxPoint& start, double radius, const QString& side, const KxPoint& end,
                                       unsigned unit)
{
    if (!start.Valid() || !end.Valid())
        return kxgeoplane::kNotSet;
    double bearing = 0;
    if (radius == 0) {
        bearing = start.BearingTo(end, 2, 1);
    } else {
        KxDoubleArray arcs1, arcs2, xs, ys;
        const int found = IntersectCircles(start, radius, end, radius, arcs1, arcs2, xs, ys);
        if (found == 0)
            return kxgeoplane::kNotSet;
        const bool longArc = side.toLower() == QStringLiteral("x");
        const bool right = (radius > 0) != longArc;
        const std::int64_t pick = found == 1 || right ? 0 : 1;
        const KxPoint centre(xs[pick], ys[pick]);
        bearing = centre.BearingTo(end, 2, 1) + (radius > 0 ? 100.0 : -100.0);
    }
    if (unit == 0)
        return bearing * 0.015707963265;
    return unit == 1 ? bearing * 0.9 : bearing;
}

int KxGeometry::GetTangentialArc(const KxPoint& previous, double radius, const QString& side,
                                 const KxPoint& tangentPoint, const KxPoint& end, double& radiusOut, QString& sideOut,
                                 KxPoint* centre)
{
    if (!previous.Valid() || !tangentPoint.Valid() || !end.Valid())
        return 0;
    const double t = GetBearingOfTangent(previous, radius, side, tangentPoint, 1);
    if (t == kxgeoplane::kNotSet)
        return 0;
    KxLine bisector(KxLine(tangentPoint, end).CenterPoint(), end);
    bisector.Rotate(90, 1);
    const KxLine tangent(tangentPoint, tangentPoint.CalcPolar(1, t, 1));
    KxLine normal = tangent;
    normal.Rotate(90, 1);
    // Parallel by the angle between the lines (|sine| < 1e-8), not by their cross product in m²: with the
    // end straight ahead the two lines differ only by the rounding of their turns, which leaves a cross
    // product above any fixed area and a centre 1e11 m away.
    const KxPoint found = bisector.Intersect(normal, 3u, 3u);
    if (!found.Valid())
        return 0;
    const KxPoint os = tangent.OffsetPoint(end, 1);
    radiusOut = os.x < 0 ? -tangentPoint.DistTo(found) : tangentPoint.DistTo(found);
    if (os.y < 0)
        sideOut = QStringLiteral("x");
    if (centre)
        *centre = found;
    return 1;
}

// ---- Best fits ----------------------------------------------------------------------------------------

int KxGeometry::BestFitCircle(const double* x, const double* y, const double* weights, std::int64_t count,
                              double* result, double* statistics, double radius)
{
    return KxGeometryFits::BestFitCircle(x, y, weights, count, result, statistics, radius);
}

int KxGeometry::BestFitLine2D(const double* x, const double* y, double* weights, std::int64_t count, double* result,
                              double* rms, double tolerance)
{
    return KxGeometryFits::BestFitLine2D(x, y, weights, count, result, rms, tolerance);
}

int KxGeometry::BestFitArc2D(const double* x, const double* y, const double* z, const double* weights, double* result,
                             std::int64_t count, double value1, double* array1, double* array2, double value2)
{
    return KxGeometryFits::BestFitArc2D(x, y, z, weights, result, count, value1, array1, array2, value2);
}

int KxGeometry::BestFitLine3D(const double* x, const double* y, const double* z, const double* weights,
                              std::int64_t count, double* result, double* statistics)
{
    return KxGeometryFits::BestFitLine3D(x, y, z, weights, count, result, statistics);
}

int KxGeometry::BestFitPlane(const double* x, const double* y, const double* z, const double* weights,
                             std::int64_t count, double* result, double* statistics)
{
    return KxGeometryFits::BestFitPlane(x, y, z, weights, count, result, statistics);
}

int KxGeometry::BestFitSphere(const double* x, const double* y, const double* z, const double* weights,
                              std::int32_t count, double* result, double* statistics, double radius)
{
    return KxGeometryFits::BestFitSphere(x, y, z, weights, count, result, statistics, radius);
}

int KxGeometry::BestFitCylinder(const double* x, const double* y, const double* z, const double* weights,
                                std::int64_t count, double* parameters, double* statistics)
{
    return KxGeometryFits::BestFitCylinder(x, y, z, weights, count, parameters, statistics);
}
