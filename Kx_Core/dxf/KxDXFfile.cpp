#include "dxf/KxDXFfile.h"

#include <cmath>

namespace kxdxffile
{
struct Vec
{
    double x, y, z;
};

Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Unit(const Vec& v)
{
    const double length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}
} // namespace kxdxffile

void KxDXFfile::CalcExtruTransform(double ex, double ey, double ez, double* x, double* y, double* z, int direction)
{
    using namespace kxdxffile;
    const Vec extrusion{ex, ey, ez};
    if (Dot(extrusion, extrusion) <= 0.0) return;
    const Vec n = Unit(extrusion);
    // The arbitrary-axis rule: near the world z axis the object x axis is world y × N, else world z × N.
    constexpr double kNearZ = 1.0 / 64.0;
    const Vec ax = Unit(std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ ? Cross({0.0, 1.0, 0.0}, n)
                                                                           : Cross({0.0, 0.0, 1.0}, n));
    const Vec ay = Unit(Cross(n, ax));
    const Vec p{*x, *y, *z};
    if (direction == 0) {
        *x = p.x * ax.x + p.y * ay.x + p.z * n.x;
        *y = p.x * ax.y + p.y * ay.y + p.z * n.y;
        *z = p.x * ax.z + p.y * ay.z + p.z * n.z;
        return;
    }
    *x = Dot(p, ax);
    *y = Dot(p, ay);
    *z = Dot(p, n);
}
