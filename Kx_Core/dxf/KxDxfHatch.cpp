#include "dxf/KxDxfHatch.h"

#include <dxflib/dl_entities.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kDxfHatchDegree = 57.2957795;
constexpr unsigned kDxfHatchTooFewId = 5301;
constexpr unsigned kDxfHatchEllipseId = 5303;
constexpr unsigned kDxfHatchSplineId = 5304;

/// Appends the points of a circular-arc edge (and its end for the loop's last edge).
void DxfHatchArc(const KxDxfHatchEdge& e, bool last, KxDxfPath& path)
{
    double a1 = e.a1;
    double a2 = e.a2;
    if (!e.ccw) {
        a1 = 360.0 - a1;
        a2 = 360.0 - a2;
    }
    const double sx = e.cx + e.r * std::cos(a1 / kDxfHatchDegree);
    const double sy = e.cy + e.r * std::sin(a1 / kDxfHatchDegree);
    const double ex = e.cx + e.r * std::cos(a2 / kDxfHatchDegree);
    const double ey = e.cy + e.r * std::sin(a2 / kDxfHatchDegree);
    double sweep = e.ccw ? a2 - a1 : a1 - a2;
    if (sweep < 0.0) sweep += 360.0;
    if (std::hypot(ex - sx, ey - sy) < 1e-5) {
        // A full circle: two half circles through the point opposite the start.
        const double bulge = e.ccw ? -1.0 : 1.0;
        const double middle = (sweep / 2.0 + (e.ccw ? a1 : a2)) / kDxfHatchDegree;
        path.Add(sx, sy, 0.0, bulge);
        path.Add(e.cx + e.r * std::cos(middle), e.cy + e.r * std::sin(middle), 0.0, bulge);
    } else {
        const double bulge = std::tan(sweep / kDxfHatchDegree / 4.0);
        path.Add(sx, sy, 0.0, e.ccw ? bulge : -bulge);
    }
    if (last) path.Add(ex, ey, 0.0, 0.0);
}

/// Even-odd test of the point against the loop's points (its arcs taken as chords).
bool DxfHatchInside(double x, double y, const KxDxfPath& loop)
{
    bool inside = false;
    const std::size_t n = loop.Size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double yi = loop.ys[i];
        const double yj = loop.ys[j];
        if ((yi > y) != (yj > y) && x < (loop.xs[j] - loop.xs[i]) * (y - yi) / (yj - yi) + loop.xs[i]) inside = !inside;
    }
    return inside;
}

KxDxfHatchBoundary DxfHatchLoop(const KxDxfHatchEdge* edges, std::size_t count, bool complete, double elevation,
                                const KxDxfExtrusion& n)
{
    KxDxfHatchBoundary boundary;
    // A single edge may be a full circle; too few points are caught below.
    if (!complete || count == 0) boundary.message = kDxfHatchTooFewId;
    for (std::size_t i = 0; i < count && boundary.message == 0; ++i) {
        const KxDxfHatchEdge& e = edges[i];
        const bool last = i + 1 == count;
        if (e.type == 1) {
            boundary.path.Add(e.x1, e.y1, 0.0, 0.0);
            if (last) boundary.path.Add(e.x2, e.y2, 0.0, 0.0);
        } else if (e.type == 2) {
            DxfHatchArc(e, last, boundary.path);
        } else {
            boundary.message = e.type == 3 ? kDxfHatchEllipseId : kDxfHatchSplineId;
        }
    }
    if (boundary.message == 0) {
        const bool arcs = std::any_of(boundary.path.bulges.begin(), boundary.path.bulges.end(),
                                      [](double b) { return std::fabs(b) > 1e-10; });
        if (boundary.path.Size() == 0 || (boundary.path.Size() <= 3 && !arcs)) boundary.message = kDxfHatchTooFewId;
    }
    boundary.path.zs.assign(boundary.path.Size(), elevation);
    if (!KxDxfGeometry::IsUp(n)) KxDxfConversion::TransformByExtrusion(n, boundary.path.xs, boundary.path.ys,
                                                                       boundary.path.zs, false);
    if (KxDxfGeometry::IsDown(n))
        for (double& b : boundary.path.bulges)
            b = -b;
    return boundary;
}
} // namespace

std::vector<KxDxfHatchBoundary> KxDxfHatch::Boundaries(const std::vector<int>& edgeCounts,
                                                       const std::vector<KxDxfHatchEdge>& edges, double elevation,
                                                       const KxDxfExtrusion& n)
{
    std::vector<KxDxfHatchBoundary> loops;
    std::size_t offset = 0;
    for (const int claimed : edgeCounts) {
        const std::size_t left = edges.size() - offset;
        const std::size_t count = claimed > 0 ? std::min(static_cast<std::size_t>(claimed), left) : 0;
        const bool complete = claimed <= 0 || static_cast<std::size_t>(claimed) <= left;
        loops.push_back(DxfHatchLoop(edges.data() + offset, count, complete, elevation, n));
        offset += count;
    }
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].message != 0) continue;
        for (std::size_t j = 0; j < loops.size() && !loops[i].island; ++j)
            loops[i].island = j != i && loops[j].message == 0 &&
                              DxfHatchInside(loops[i].path.xs[0], loops[i].path.ys[0], loops[j].path);
    }
    return loops;
}

QString KxDxfHatch::PatternName(bool solid, const QString& name)
{
    if (solid) return QStringLiteral("SOLID");
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("STANDARD") : trimmed;
}

KxDxfHatchEdge KxDxfHatch::EdgeOfRecord(const DL_HatchEdgeData& d)
{
    KxDxfHatchEdge e;
    e.type = d.type;
    e.x1 = d.x1;
    e.y1 = d.y1;
    e.x2 = d.x2;
    e.y2 = d.y2;
    e.cx = d.cx;
    e.cy = d.cy;
    e.r = d.radius;
    e.a1 = d.angle1 * kDxfHatchDegree;
    e.a2 = d.angle2 * kDxfHatchDegree;
    // Only arcs and elliptic arcs carry a direction; the parser leaves it unset on the other edges.
    e.ccw = (d.type == 2 || d.type == 3) && d.ccw;
    return e;
}

double KxDxfHatch::PatternFactor(bool solid, double scale, bool metric, int* doublings)
{
    double f = solid ? 1.0 : (scale < 1e-8 ? 1.0 : scale);
    if (metric) f *= 25.4;
    int n = 0;
    while (f < 0.5) {
        f *= 2.0;
        ++n;
    }
    if (doublings) *doublings = n;
    return f;
}
