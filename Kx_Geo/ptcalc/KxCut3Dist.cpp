/*
 * Intersects three spheres by solving for the point in a local frame on the reference triangle and
 * turning it back into the coordinate axes.
 */
#include "ptcalc/KxCut3Dist.h"

#include <cmath>

namespace
{
struct Vec3Cut3
{
    double x, y, z;
};

Vec3Cut3 Minus(const KxPoint3D& a, const KxPoint3D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3Cut3 Cross(const Vec3Cut3& a, const Vec3Cut3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Norm(const Vec3Cut3& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

Vec3Cut3 Scaled(const Vec3Cut3& a, double f)
{
    return {a.x * f, a.y * f, a.z * f};
}
} // namespace

int KxCut3Dist::Intersect(const KxPoint3D& p1, const KxPoint3D& p2, const KxPoint3D& p3, double r1, double r2,
                          double r3, int solution, double tolerance, KxPoint3D& result)
{
    // A frame with origin P1, ex towards P2 and P3 in the ex-ey plane on the positive ey side; the point then
    // follows from the three sphere equations in that frame.
    const Vec3Cut3 u = Minus(p2, p1);
    const Vec3Cut3 v = Minus(p3, p1);
    const double b12 = Norm(u);
    const double b13 = Norm(v);
    const Vec3Cut3 n = Cross(u, v);
    const double area2 = Norm(n);
    // `area2` is twice the triangle's area. Testing it first protects the divisions by it and by
    // b12.
    if (!(area2 >= 0.1 * tolerance) || b12 <= 0) return 0;
    const Vec3Cut3 ex = Scaled(u, 1 / b12);
    const Vec3Cut3 ez = Scaled(n, 1 / area2);
    const Vec3Cut3 ey = Cross(ez, ex);
    const double b23 = Norm(Minus(p3, p2));
    // P3 lies at (i, j) in the frame and P2 at (b12, 0).
    const double i = (b13 * b13 - b23 * b23 + b12 * b12) / (2 * b12);
    if (i >= b13) return 0;
    const double j = std::sqrt(b13 * b13 - i * i);
    const double x = (r1 * r1 - r2 * r2 + b12 * b12) / (2 * b12);
    if (!(x < r1)) return 0;
    const double y = ((x - i) * (x - i) + j * j - r3 * r3 + (r1 * r1 - x * x)) / (2 * j);
    // What remains of r1² after x and y is z², so it must be positive; x below -r1 fails here too.
    if (!(y * y < r1 * r1 - x * x)) return 0;
    // Example: P1 (0, 0, 0), P2 (4, 0, 0), P3 (0, 4, 0) and three distances of 3 give x = 2, y = 2
    // and z = 1 for solution 0, -1 for solution 1.
    const double z = std::sqrt(r1 * r1 - x * x - y * y) * (solution ? -1 : 1);
    result = KxPoint3D(p1.x + x * ex.x + y * ey.x + z * ez.x, p1.y + x * ex.y + y * ey.y + z * ez.y,
                       p1.z + x * ex.z + y * ey.z + z * ez.z);
    return 1;
}
