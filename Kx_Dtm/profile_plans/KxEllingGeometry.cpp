// KxEllingGeometry: areas, lengths and centroids of Elling lines, section values and the curvature factor.

#include "profile_plans/KxEllingGeometry.h"

#include "axis/KxAxis.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kxellinggeometry
{
/// Below this |area| the centroid of a closed line is (0, 0).
constexpr double kTinyArea = 1e-8;
/// Below this length the centroid of an open line is its first point.
constexpr double kShortLength = 0.005;
/// Radii up to this size count as straight.
constexpr double kStraightRadius = 0.001;
/// Curvatures below this give radius 0.
constexpr double kNoCurvature = 1e-12;
/// Curvatures below this need no radius check.
constexpr double kCheckCurvature = 1e-10;
/// A station this far outside the alignment's range has no radius.
constexpr double kRangeTolerance = 0.001;
/// The triangles of a polygon computed together before they are summed.
constexpr std::size_t kTriangleBlock = 64;

// Both ends are inclusive and last must not be below first, or the unsigned count would wrap; the
// caller checks this beforehand.
KxPoint MeanPoint(const double* xs, const double* ys, std::size_t first, std::size_t last)
{
    double x = 0.0, y = 0.0;
    for (std::size_t k = first; k <= last; ++k) {
        x += xs[k];
        y += ys[k];
    }
    const double n = static_cast<double>(last - first + 1);
    return KxPoint(x / n, y / n);
}
} // namespace kxellinggeometry

// The values must not be empty, since the search starts from the front one.
std::pair<double, double> KxEllingGeometry::GetRange(const std::vector<double>& values)
{
    // The first least and the last largest value, in a loop the compiler runs over several values at once;
    // std::minmax_element itself for values with a NaN.
    double low = values.front(), high = values.front();
    bool unordered = false;
    for (const double v : values) {
        low = v < low ? v : low;
        high = v < high ? high : v;
        // Only a NaN differs from itself. It has to be noticed because it spoils the running
        // maximum: for 5, NaN, 2 high goes from 5 to NaN and then to 2, since each comparison with
        // NaN is false.
        unordered |= v != v;
    }
    if (!unordered) return {low, high};
    const auto [least, largest] = std::minmax_element(values.begin(), values.end());
    return {*least, *largest};
}

bool KxEllingGeometry::IsClosedPointList(const double* xs, const double* ys, std::size_t first, std::size_t last,
                                         double tolerance)
{
    // The order matters: last < first is tested before the unsigned subtraction, which would
    // otherwise wrap to a huge count. A difference of 2 means three points.
    if (last < first || last - first < 2) return false;
    const double dx = xs[last] - xs[first];
    const double dy = ys[last] - ys[first];
    // The two cheap comparisons rule out most open lines before hypot is needed. They never change
    // the result, as the distance is at least as large as either component.
    return std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance && std::hypot(dx, dy) <= tolerance;
}

double KxEllingGeometry::GetPolygonArea(const double* xs, const double* ys, std::size_t first, std::size_t last,
                                        KxPoint& centroid, double tolerance)
{
    using namespace kxellinggeometry;
    if (last < first) {
        centroid = KxPoint(0.0, 0.0);
        return 0.0;
    }
    if (!IsClosedPointList(xs, ys, first, last, tolerance)) {
        centroid = MeanPoint(xs, ys, first, last);
        return 0.0;
    }
    // The triangles of a block first, each on its own (the compiler computes several at once), then their sums
    // in the order of the points.
    const double x0 = xs[first], y0 = ys[first];
    // The moments carry the sign of their triangle, so parts outside a concave outline cancel, and
    // dividing by the signed area gives the right centroid in both directions. The clockwise
    // square (0,0), (0,1), (1,1), (1,0), (0,0) has triangles of 0.5, 0.5 and 0, x moments of 1/6
    // and 1/3, and so area 1 and centroid x 0.5.
    double area = 0.0, cx = 0.0, cy = 0.0;
    double areas[kTriangleBlock], xMoments[kTriangleBlock], yMoments[kTriangleBlock];
    // Here begin is the last corner of the block's first triangle, hence first + 2. With points 0
    // to 129 the blocks start at 2 and 66 with 64 triangles each, and the loop ends at 130.
    for (std::size_t begin = first + 2; begin <= last; begin += kTriangleBlock) {
        const std::size_t n = std::min(kTriangleBlock, last + 1 - begin);
        // Point j + 1 of the block's window is the triangle's last corner, point j the one before it.
        const double* x = xs + (begin - 1);
        const double* y = ys + (begin - 1);
        for (std::size_t j = 0; j < n; ++j) {
            const double a = 0.5 * (x0 * (y[j + 1] - y[j]) + x[j] * (y0 - y[j + 1]) + x[j + 1] * (y[j] - y0));
            areas[j] = a;
            xMoments[j] = a * (x0 + x[j] + x[j + 1]) / 3.0;
            yMoments[j] = a * (y0 + y[j] + y[j + 1]) / 3.0;
        }
        for (std::size_t j = 0; j < n; ++j) {
            area += areas[j];
            cx += xMoments[j];
            cy += yMoments[j];
        }
    }
    // The test also keeps a line that collapses to no area from dividing by zero.
    centroid = std::fabs(area) < kTinyArea ? KxPoint(0.0, 0.0) : KxPoint(cx / area, cy / area);
    return area;
}

double KxEllingGeometry::GetEllingLineLength(const double* xs, const double* ys, std::size_t first, std::size_t last,
                                             KxPoint& centroid, double tolerance)
{
    using namespace kxellinggeometry;
    if (last < first) {
        centroid = KxPoint(0.0, 0.0);
        return 0.0;
    }
    // This stays the centroid for closed lines, single points and very short lines.
    centroid = KxPoint(xs[first], ys[first]);
    if (IsClosedPointList(xs, ys, first, last, tolerance)) return 0.0;
    double length = 0.0, cx = 0.0, cy = 0.0;
    for (std::size_t k = first + 1; k <= last; ++k) {
        const double l = std::hypot(xs[k] - xs[k - 1], ys[k] - ys[k - 1]);
        length += l;
        // Each segment counts its midpoint by its length. For (0,0), (2,0), (2,2) both lengths are
        // 2, so cx is 2 + 4 = 6 and cy is 0 + 2 = 2; divided by 4 this gives (1.5, 0.5).
        cx += l * (xs[k - 1] + xs[k]) / 2.0;
        cy += l * (ys[k - 1] + ys[k]) / 2.0;
    }
    if (std::fabs(length) >= kShortLength) centroid = KxPoint(cx / length, cy / length);
    return length;
}

KxEllingGeometry::Measure KxEllingGeometry::MeasureLine(const Line& line, int kind, bool* suitable)
{
    Measure measure;
    // If the coordinate lists differ in length, the surplus values are ignored.
    const std::size_t n = std::min(line.xs.size(), line.ys.size());
    if (n == 0) {
        if (suitable) *suitable = false;
        return measure;
    }
    const bool closed = IsClosedPointList(line.xs.data(), line.ys.data(), 0, n - 1);
    // Any kind other than kSurface is measured as a volume.
    if (suitable) *suitable = kind == kSurface ? !closed : closed;
    if (kind == kSurface)
        measure.value = GetEllingLineLength(line.xs.data(), line.ys.data(), 0, n - 1, measure.centroid);
    else
        measure.value = std::fabs(GetPolygonArea(line.xs.data(), line.ys.data(), 0, n - 1, measure.centroid));
    return measure;
}

KxEllingGeometry::Measure KxEllingGeometry::MeasureSection(
    const std::vector<Line>& lines, int kind, const std::function<void(std::size_t, const Measure&)>& perLine)
{
    Measure section;
    double cx = 0.0, cy = 0.0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        bool suitable = false;
        const Measure measure = MeasureLine(lines[index], kind, &suitable);
        if (!suitable) continue;
        if (perLine) perLine(index, measure);
        section.value += measure.value;
        // Weighting by value gives the common centroid: areas 4 at x = 1 and 2 at x = 4 give (4 +
        // 8) / 6 = 2.
        const double weight = measure.value > kSmallValue ? measure.value : 1.0;
        cx += weight * measure.centroid.x;
        cy += weight * measure.centroid.y;
    }
    const double divisor = section.value > kSmallValue ? section.value : static_cast<double>(lines.size());
    // Without lines the divisor is 0 and the centroid stays at (0, 0).
    if (divisor > 0.0) section.centroid = KxPoint(cx / divisor, cy / divisor);
    return section;
}

double KxEllingGeometry::CentroidDistance(const std::vector<Line>& lines)
{
    double sum = 0.0, total = 0.0, plain = 0.0;
    std::size_t counted = 0;
    for (const Line& line : lines) {
        const std::size_t n = std::min(line.xs.size(), line.ys.size());
        if (n == 0) continue;
        KxPoint centroid;
        const double area = std::fabs(GetPolygonArea(line.xs.data(), line.ys.data(), 0, n - 1, centroid));
        sum += (area > kSmallValue ? area : 1.0) * centroid.x;
        total += area;
        plain += centroid.x;
        ++counted;
    }
    if (counted == 0) return 0.0;
    return total > kSmallValue ? sum / total : plain / static_cast<double>(counted);
}

double KxEllingGeometry::GetCurvatureFactor(double radius, double offset)
{
    // Radius 0 is how GetAxisRadius reports a straight, so the test also prevents a division by
    // zero. For R = 100 an offset of 5 gives 0.95 and one of -5 gives 1.05; a negative R swaps the
    // two.
    return std::fabs(radius) > kxellinggeometry::kStraightRadius ? (radius - offset) / radius : 1.0;
}

double KxEllingGeometry::GetAxisRadius(const KxAxis* axis, double station, bool* outside)
{
    using namespace kxellinggeometry;
    if (outside) *outside = false;
    if (!axis) return 0.0;
    double first = 0.0, last = 0.0;
    // The tolerance equals KxEllingIntegration::kFactorStep, so the factor taken one step before
    // the alignment's first station still counts as inside. Lowering it below that step would
    // bring warnings at the alignment's ends.
    if (axis->GetMinMaxStation(&first, &last, 1) &&
        (station < first - kRangeTolerance || station > last + kRangeTolerance)) {
        if (outside) *outside = true;
        return 0.0;
    }
    const double curvature = axis->GetCurvature(station);
    return std::fabs(curvature) < kNoCurvature ? 0.0 : 1.0 / curvature;
}

bool KxEllingGeometry::CheckEllingRadius(const KxAxis* axis, double station, const std::vector<double>& xs,
                                         double* radius)
{
    if (radius) *radius = 0.0;
    if (!axis || xs.empty()) return true;
    return CheckEllingRadius(axis->GetCurvature(station), xs, radius);
}

bool KxEllingGeometry::CheckEllingRadius(double curvature, const std::vector<double>& xs, double* radius)
{
    if (radius) *radius = 0.0;
    // The test for an empty list must come first, because GetRange reads the front value.
    return xs.empty() || CheckEllingRadius(curvature, GetRange(xs), radius);
}

bool KxEllingGeometry::CheckEllingRadius(double curvature, std::pair<double, double> range, double* radius)
{
    if (radius) *radius = 0.0;
    if (std::fabs(curvature) < kxellinggeometry::kCheckCurvature) return true;
    const double r = 1.0 / curvature;
    if (radius) *radius = r;
    const auto [low, high] = range;
    // The comparisons are strict because at an offset equal to R the curvature factor is 0. For r
    // = 50 offsets from -10 to 20 pass and offsets up to 60 fail; for r = -50 a smallest offset of
    // -60 fails.
    return (r > 0.0 && r > high) || (r < 0.0 && r < low);
}
