#include "dxf/KxDxfGeometry.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr double kDxfGeometryDegree = 57.2957795;
constexpr double kDxfGeometryPi = 3.141592653;
constexpr double kDxfGeometryTwoPi = 6.283185306;
constexpr double kDxfGeometrySamePoint = 1e-5;

/// The points of the path turned from object to world coordinates.
void DxfGeometryToWorld(const KxDxfExtrusion& n, KxDxfPath& path)
{
    KxDxfConversion::TransformByExtrusion(n, path.xs, path.ys, path.zs, false);
}

/// The chain of the elliptic arc as a path of bulges 0.
KxDxfPath DxfGeometryChain(double cx, double cy, double z, double rx, double ry, double rotation, double start,
                           double end)
{
    KxDxfPath path;
    KxDxfConversion::TessellateArc(cx, cy, z, rx, ry, rotation, start, end, path.xs, path.ys, path.zs, false);
    path.bulges.assign(path.xs.size(), 0.0);
    return path;
}

double DxfGeometryDistance(const KxDxfPath& path, const KxDxfVertex& v)
{
    const std::size_t last = path.Size() - 1;
    return std::sqrt((path.xs[last] - v.x) * (path.xs[last] - v.x) + (path.ys[last] - v.y) * (path.ys[last] - v.y) +
                     (path.zs[last] - v.z) * (path.zs[last] - v.z));
}

void DxfGeometryDropLast(KxDxfPath& path)
{
    path.xs.pop_back();
    path.ys.pop_back();
    path.zs.pop_back();
    path.bulges.pop_back();
}
} // namespace

bool KxDxfGeometry::IsUp(const KxDxfExtrusion& n)
{
    return std::fabs(n.x) < 1e-10 && std::fabs(n.y) < 1e-10 && std::fabs(n.z - 1.0) < 1e-10;
}

bool KxDxfGeometry::IsDown(const KxDxfExtrusion& n)
{
    return n.x == 0.0 && n.y == 0.0 && n.z == -1.0;
}

KxDxfPath KxDxfGeometry::Arc(double cx, double cy, double cz, double r, double a1, double a2,
                             const KxDxfExtrusion& n, bool chord)
{
    KxDxfPath path;
    if (a1 >= a2) a2 += 360.0;
    if (!IsUp(n) && !IsDown(n)) {
        path = DxfGeometryChain(cx, cy, cz, r, r, 0.0, a1, a2);
        DxfGeometryToWorld(n, path);
        path.approximated = true;
        return path;
    }
    const double bulge = chord ? 0.0 : std::tan((a2 - a1) / kDxfGeometryDegree / 4.0);
    path.Add(cx + r * std::cos(a1 / kDxfGeometryDegree), cy + r * std::sin(a1 / kDxfGeometryDegree), cz, bulge);
    path.Add(cx + r * std::cos(a2 / kDxfGeometryDegree), cy + r * std::sin(a2 / kDxfGeometryDegree), cz, 0.0);
    if (IsDown(n)) {
        DxfGeometryToWorld(n, path);
        path.bulges[0] = -path.bulges[0];
    }
    return path;
}

KxDxfPath KxDxfGeometry::Circle(double cx, double cy, double cz, double r, const KxDxfExtrusion& n)
{
    if (!IsUp(n)) {
        KxDxfPath path = DxfGeometryChain(cx, cy, cz, r, r, 0.0, 0.0, 360.0);
        DxfGeometryToWorld(n, path);
        path.approximated = true;
        return path;
    }
    KxDxfPath path;
    path.Add(cx - r, cy, cz, 1.0);
    path.Add(cx + r, cy, cz, 1.0);
    path.Add(cx - r, cy, cz, 0.0);
    return path;
}

KxDxfPath KxDxfGeometry::Ellipse(double cx, double cy, double cz, double mx, double my, double mz, double q,
                                 double t1, double t2, const KxDxfExtrusion& n)
{
    const bool up = IsUp(n);
    if (!up) {
        // The major axis in the plane of the ellipse: both its ends taken into object coordinates.
        std::vector<double> xs{cx, cx + mx}, ys{cy, cy + my}, zs{cz, cz + mz};
        KxDxfConversion::TransformByExtrusion(n, xs, ys, zs, true);
        mx = xs[1] - xs[0];
        my = ys[1] - ys[0];
        mz = zs[1] - zs[0];
    }
    const double length = std::sqrt(mx * mx + my * my + mz * mz);
    KxDxfPath path;
    if (!(length > 0.0)) return path;
    const double s = std::asin(std::min(1.0, std::fabs(my) / length));
    const double theta = mx >= 0.0 ? (my >= 0.0 ? s : kDxfGeometryTwoPi - s) : (my >= 0.0 ? kDxfGeometryPi - s
                                                                                            : kDxfGeometryPi + s);
    double p1 = t1 * kDxfGeometryDegree;
    const double p2 = t2 * kDxfGeometryDegree;
    if (p1 > p2) p1 -= 360.0;
    path = DxfGeometryChain(0.0, 0.0, 0.0, length, length * q, theta * kDxfGeometryDegree, p1, p2);
    if (!up) DxfGeometryToWorld(n, path);
    for (std::size_t i = 0; i < path.Size(); ++i) {
        path.xs[i] += cx;
        path.ys[i] += cy;
        path.zs[i] += cz;
    }
    return path;
}

KxDxfPath KxDxfGeometry::Polyline(int flags, const std::vector<KxDxfVertex>& vertices, const KxDxfExtrusion& n)
{
    KxDxfPath path;
    if (vertices.empty()) return path;
    const bool fitted = (flags & 6) != 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const KxDxfVertex& v = vertices[i];
        if (i > 0 && fitted && (v.flags & 16)) continue;
        if (path.Size() > 0 && DxfGeometryDistance(path, v) < kDxfGeometrySamePoint) DxfGeometryDropLast(path);
        path.Add(v.x, v.y, v.z, v.bulge);
    }
    if (flags & 1) path.Add(vertices.front().x, vertices.front().y, vertices.front().z, 0.0);
    for (const double b : path.bulges)
        if (std::fabs(b) > 1e-16) ++path.arcVertices;
    if (IsDown(n)) {
        for (double& b : path.bulges)
            b = -b;
        DxfGeometryToWorld(n, path);
    } else if (!IsUp(n) && !(flags & 8)) {
        DxfGeometryToWorld(n, path);
        path.bulges.assign(path.Size(), 0.0);
        path.flattened = true;
    }
    return path;
}

KxDxfPath KxDxfGeometry::SolidOutline(const double x[4], const double y[4], const double z[4],
                                      const KxDxfExtrusion& n)
{
    const auto same = [&](int a, int b) { return x[a] == x[b] && y[a] == y[b] && z[a] == z[b]; };
    KxDxfPath path;
    path.Add(x[0], y[0], z[0], 0.0);
    path.Add(x[1], y[1], z[1], 0.0);
    if (!same(3, 2) && !same(3, 0)) path.Add(x[3], y[3], z[3], 0.0);
    path.Add(x[2], y[2], z[2], 0.0);
    path.Add(x[0], y[0], z[0], 0.0);
    if (!IsUp(n)) DxfGeometryToWorld(n, path);
    return path;
}

KxDxfPath KxDxfGeometry::SplinePoints(const std::vector<KxDxfVertex>& controlPoints, bool closed)
{
    KxDxfPath path;
    for (const KxDxfVertex& v : controlPoints)
        if (path.Size() == 0 || DxfGeometryDistance(path, v) >= kDxfGeometrySamePoint) path.Add(v.x, v.y, v.z, 0.0);
    if (closed && !controlPoints.empty())
        path.Add(controlPoints.front().x, controlPoints.front().y, controlPoints.front().z, 0.0);
    return path;
}

bool KxDxfGeometry::PolyfaceFaces(const std::vector<KxDxfVertex>& vertices, std::vector<KxDxfPath>& faces)
{
    const auto count = static_cast<long>(vertices.size());
    for (const KxDxfVertex& record : vertices) {
        if ((record.flags & 64) && (record.flags & 128)) continue; // a mesh vertex, no face
        KxDxfPath face;
        for (const int index : record.faces) {
            // A negative index names the vertex as well; only the edge starting there is invisible.
            const long at = std::labs(static_cast<long>(index));
            if (at == 0) continue;
            if (at > count) return false;
            const KxDxfVertex& v = vertices[static_cast<std::size_t>(at - 1)];
            face.Add(v.x, v.y, v.z, 0.0);
        }
        if (face.Size() == 0) continue;
        face.Add(face.xs[0], face.ys[0], face.zs[0], 0.0);
        faces.push_back(std::move(face));
    }
    return true;
}
