// PolygonAreaWithLabelPoint: shoelace area, centroid, and a scan for a point inside.

#include "profile_plans/KxPolygonLabelPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxpolygonlabelpoint
{
/// The vertices of the polygon, read through its start index.
struct Ring
{
    const double* xs;
    const double* ys;
    std::int64_t start;
    std::int64_t count;

    double X(std::int64_t k) const { return xs[start + k]; }
    double Y(std::int64_t k) const { return ys[start + k]; }
    /// The vertex after k, the first after the last.
    std::int64_t Next(std::int64_t k) const { return k + 1 == count ? 0 : k + 1; }
};

/// Crossing number of the point against the ring: true inside.
bool Inside(const Ring& ring, double x, double y)
{
    bool inside = false;
    for (std::int64_t k = 0; k < ring.count; ++k) {
        const std::int64_t n = ring.Next(k);
        const double y1 = ring.Y(k), y2 = ring.Y(n);
        if ((y1 > y) == (y2 > y)) continue;
        const double xAt = ring.X(k) + (y - y1) * (ring.X(n) - ring.X(k)) / (y2 - y1);
        if (xAt > x) inside = !inside;
    }
    return inside;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

/// The distance of the point to the nearest side.
double BoundaryDistance(const Ring& ring, double x, double y)
{
    double nearest = 1e100;
    for (std::int64_t k = 0; k < ring.count; ++k) {
        const std::int64_t n = ring.Next(k);
        nearest = std::min(nearest, SegmentDistance(x, y, ring.X(k), ring.Y(k), ring.X(n), ring.Y(n)));
    }
    return nearest;
}

/// The widest stretch inside the ring on the line at height y: its width, its middle into `x`.
double WidestStretch(const Ring& ring, double y, std::vector<double>& crossings, double& x)
{
    crossings.clear();
    for (std::int64_t k = 0; k < ring.count; ++k) {
        const std::int64_t n = ring.Next(k);
        const double y1 = ring.Y(k), y2 = ring.Y(n);
        if ((y1 > y) == (y2 > y)) continue;
        crossings.push_back(ring.X(k) + (y - y1) * (ring.X(n) - ring.X(k)) / (y2 - y1));
    }
    std::sort(crossings.begin(), crossings.end());
    double widest = -1.0;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const double width = crossings[k + 1] - crossings[k];
        if (width <= widest) continue;
        widest = width;
        x = 0.5 * (crossings[k] + crossings[k + 1]);
    }
    return widest;
}

KxPoint MeanVertex(const Ring& ring)
{
    double sx = 0.0, sy = 0.0;
    for (std::int64_t k = 0; k < ring.count; ++k) {
        sx += ring.X(k);
        sy += ring.Y(k);
    }
    return KxPoint(sx / static_cast<double>(ring.count), sy / static_cast<double>(ring.count));
}

/// The middle of the widest inside stretch over the scan lines; the centroid when no line finds one.
KxPoint ScanForInside(const Ring& ring, const KxPoint& centroid)
{
    double low = 1e100, high = -1e100;
    for (std::int64_t k = 0; k < ring.count; ++k) {
        low = std::min(low, ring.Y(k));
        high = std::max(high, ring.Y(k));
    }
    constexpr int kLines = 8;
    std::vector<double> crossings;
    KxPoint best = centroid;
    double widest = -1.0;
    for (int line = 0; line < kLines; ++line) {
        const double y = line == 0 ? centroid.y : low + (high - low) * line / kLines;
        double x = 0.0;
        const double width = WidestStretch(ring, y, crossings, x);
        if (width <= widest) continue;
        widest = width;
        best = KxPoint(x, y);
    }
    return best;
}
} // namespace kxpolygonlabelpoint

double PolygonAreaWithLabelPoint(const double* xs, const double* ys, std::int64_t start, std::int64_t count,
                                 KxPoint& point, double tolerance)
{
    using namespace kxpolygonlabelpoint;
    point.Invalidate();
    if (!xs || !ys || count < 3) return 0.0;
    const Ring ring{xs, ys, start, count};
    // Shoelace and centroid about the first vertex, which keeps the products small for large coordinates.
    const double x0 = ring.X(0), y0 = ring.Y(0);
    double twice = 0.0, cx = 0.0, cy = 0.0;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t n = ring.Next(k);
        const double ax = ring.X(k) - x0, ay = ring.Y(k) - y0, bx = ring.X(n) - x0, by = ring.Y(n) - y0;
        const double cross = ax * by - bx * ay;
        twice += cross;
        cx += (ax + bx) * cross;
        cy += (ay + by) * cross;
    }
    const double area = 0.5 * twice;
    if (std::fabs(area) <= tolerance * tolerance) {
        point = MeanVertex(ring);
        return area;
    }
    const KxPoint centroid(x0 + cx / (3.0 * twice), y0 + cy / (3.0 * twice));
    if (Inside(ring, centroid.x, centroid.y) && BoundaryDistance(ring, centroid.x, centroid.y) >= tolerance)
        point = centroid;
    else
        point = ScanForInside(ring, centroid);
    return area;
}
