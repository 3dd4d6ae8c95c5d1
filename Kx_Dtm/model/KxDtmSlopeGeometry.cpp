/*
 * Turns a base segment and a gradient into a plane and answers where points and lines lie on it.
 * GetSlopeDirection comes first: the other plane functions take its unit vector, and after false
 * there is no vector to pass on. A point on the plane is p1 plus s along that vector plus a run
 * along its right normal. The polyline crossing test stands apart from the plane.
 */
#include "model/KxDtmSlopeGeometry.h"

#include <cmath>

bool KxDtmSlopeGeometry::GetSlopeDirection(const Point3& p1, const Point3& p2, double g, double* dx, double* dy)
{
    if (std::fabs(g) < 1e-5)
        return false;
    const double ex = p2.x - p1.x;
    const double ey = p2.y - p1.y;
    const double a = ex * ex + ey * ey;
    const double rise = (p2.z - p1.z) / g;
    // A run longer than the segment would make the root below imaginary. Example: (0, 0, 0) to
    // (10, 0, 3) at g 0.5 has rise 6 and c 8, so the direction is (0.8, 0.6).
    if (a < 1e-6 || a < rise * rise)
        return false;
    // The level direction u satisfies u . e = c and u x e = rise (|u| = 1): the plane climbs the segment's height
    // difference over the run rise across the level direction.
    const double c = std::sqrt(a - rise * rise);
    *dx = (c * ex - rise * ey) / a;
    *dy = (c * ey + rise * ex) / a;
    return true;
}

double KxDtmSlopeGeometry::GetPlaneHeight(const Point3& p1, double dx, double dy, double g, double x, double y)
{
    return p1.z + g * ((x - p1.x) * dy - (y - p1.y) * dx);
}

double KxDtmSlopeGeometry::GetSlopeStation(const Point3& p1, double dx, double dy, double g, const Point3& point)
{
    const double q = (point.z - p1.z) / g;
    // Divides by the larger component, so a direction along an axis never divides by zero; the
    // check below then tests both coordinates.
    const double s = std::fabs(dx) > std::fabs(dy) ? (point.x - p1.x - q * dy) / dx : (point.y - p1.y + q * dx) / dy;
    if (std::fabs(p1.x + s * dx + q * dy - point.x) > 0.001 || std::fabs(p1.y + s * dy - q * dx - point.y) > 0.001)
        return 1e100;
    return s;
}

double KxDtmSlopeGeometry::GetSlopeHeight(const Point3& p1, const Point3& p2, double dx, double dy, double g,
                                          double s)
{
    const double dz = p2.z - p1.z;
    const double e = (p2.x - p1.x) - (dz / g) * dy;
    const double f = (p2.y - p1.y) + (dz / g) * dx;
    // Both branches amount to dz * s / c, with c the station of p2; the larger component is the
    // divisor.
    if (std::fabs(e) >= std::fabs(f))
        return e == 0.0 ? p1.z : p1.z + dz * s * dx / e;
    return p1.z + dz * s * dy / f;
}

bool KxDtmSlopeGeometry::IntersectLineWithSlope(const Point3& p1, double dx, double dy, double g, const Point3& a,
                                                const Point3& b, double lowY, double highY, double* t)
{
    if ((a.y < lowY && b.y < lowY) || (a.y > highY && b.y > highY))
        return false;
    const double fa = a.z - GetPlaneHeight(p1, dx, dy, g, a.x, a.y);
    const double fb = b.z - GetPlaneHeight(p1, dx, dy, g, b.x, b.y);
    if (fa == fb)
        return false;
    *t = fa / (fa - fb);
    // t is written even when it lies outside the range. Ends 2 above and 6 below the plane give 2
    // / 8 = 0.25.
    return *t >= 0.0 && *t <= 1.0;
}

int KxDtmSlopeGeometry::CheckPolylineCrossing(const std::vector<unsigned>& indices, const std::vector<double>& xs,
                                              const std::vector<double>& ys, std::vector<int>* failing)
{
    const std::size_t m = indices.size();
    if (m <= 4)
        return 1;
    for (std::size_t j = 3; j < m; ++j) {
        const double ax = xs[indices[j - 1]], ay = ys[indices[j - 1]];
        const double ux = xs[indices[j]] - ax, uy = ys[indices[j]] - ay;
        for (std::size_t k = 1; k + 1 < j; ++k) {
            const double bx = xs[indices[k - 1]], by = ys[indices[k - 1]];
            const double vx = xs[indices[k]] - bx, vy = ys[indices[k]] - by;
            const double det = ux * vy - uy * vx;
            if (std::fabs(det) <= 1e-12)
                continue;
            const double wx = bx - ax, wy = by - ay;
            const double s = (wx * vy - wy * vx) / det;
            const double r = (wx * uy - wy * ux) / det;
            // Strict bounds: segments that only touch at an end, such as the first and last of a
            // closed line, do not cross.
            if (s > 0.0 && s < 1.0 && r > 0.0 && r < 1.0) {
                if (failing)
                    failing->push_back(static_cast<int>(k + 1));
                return 0;
            }
        }
    }
    return 1;
}
