#include "geoid/KxGeoidSurface.h"

#include "dtm/KxDtmSimple.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace
{
/// Validity of a vertex: position, height and terrain-model point.
constexpr std::uint32_t kGeoidVertexBits = 0x87;
/// Positions nearer than this (m) give one vertex.
constexpr double kGeoidVertexSpacing = 0.1;
constexpr double kGeoidLocateTolerance = 0.001;
/// A position this far from every edge of a triangle that holds it lies inside for the terrain model's test too.
constexpr double kGeoidClearance = 2 * kGeoidLocateTolerance;
/// Sine of the sharpest corner at which the quick inside test is trusted (the terrain model refuses below 1e-8).
constexpr double kGeoidSlimRatio = 1e-6;
} // namespace

KxGeoidSurface::KxGeoidSurface() = default;

KxGeoidSurface::~KxGeoidSurface() = default;

int KxGeoidSurface::Build(KxPointArray& supportPoints, KxFeedback& feedback)
{
    m_dtm.reset();
    m_hull.clear();
    m_points.clear();
    m_triangles.clear();
    m_lastTriangle = 0;
    m_vertices = std::make_unique<KxPointArray>(1000, 0);
    m_vertices->InitFastLoad();
    std::set<std::pair<long long, long long>> taken;
    std::int64_t added = 0;
    const std::int64_t count = supportPoints.GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        double x = 0, y = 0, z = 0;
        if ((supportPoints.GetPoint(i, &x, &y, &z) & 7u) != 7u) continue;
        // Support points lie on whole metres, so a cell of the spacing holds at most one of them.
        const auto cell = std::make_pair(std::llround(x / kGeoidVertexSpacing), std::llround(y / kGeoidVertexSpacing));
        if (!taken.insert(cell).second) continue;
        const QString name = QString::number(++added);
        m_vertices->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, kGeoidVertexBits, nullptr,
                             nullptr);
    }
    m_vertices->FinishFastLoad(feedback);
    if (added < 3) return 0;
    auto dtm = std::make_unique<KxDtmSimple>(m_vertices.get());
    if (!dtm->TriangulateAll(1, feedback, 0.001, 1)) return 0;
    KxIntArray ring;
    if (!dtm->GetHull(&ring, 1, 1, 0) || ring.GetSize() < 2) return 0;
    for (std::int64_t k = 0; k < ring.GetSize(); ++k)
        m_hull.push_back(ring[k]);
    m_dtm = std::move(dtm);
    CopyNet();
    LinkNeighbours();
    return 1;
}

void KxGeoidSurface::CopyNet()
{
    const std::int64_t count = m_dtm->GetPointCount(0);
    m_points.resize(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        Vertex& v = m_points[static_cast<std::size_t>(i)];
        m_dtm->GetPoint(i, &v.x, &v.y, &v.z, nullptr, nullptr);
    }
    std::int64_t a = 0, b = 0, c = 0;
    for (int restart = 1; m_dtm->GetNextTriangle(&a, &b, &c, restart, nullptr); restart = 0) {
        m_triangles.push_back(MakeTriangle(a, b, c, m_points[a], m_points[b], m_points[c]));
    }
}

KxGeoidSurface::Triangle KxGeoidSurface::MakeTriangle(std::int64_t a, std::int64_t b, std::int64_t c, const Vertex& pa,
                                                      const Vertex& pb, const Vertex& pc)
{
    const double ux = pb.x - pa.x, uy = pb.y - pa.y, vx = pc.x - pa.x, vy = pc.y - pa.y;
    const double area = ux * vy - uy * vx;
    const double lengths[3] = {std::hypot(pc.x - pb.x, pc.y - pb.y), std::hypot(vx, vy), std::hypot(ux, uy)};
    Triangle t{{a, b, c}, {-1, -1, -1}, area < 0 ? -1.0 : 1.0, {0, 0, 0}, false};
    for (int k = 0; k < 3; ++k) {
        t.slim = t.slim || lengths[k] <= 0;
        t.inverseLength[k] = lengths[k] > 0 ? 1.0 / lengths[k] : 0.0;
    }
    t.slim = t.slim || std::fabs(area) / (lengths[1] * lengths[2]) <= kGeoidSlimRatio;
    return t;
}

void KxGeoidSurface::LinkNeighbours()
{
    // Each edge by its two model indices (the lower first): the first triangle met along it and that triangle's
    // corner opposite the edge.
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, int>> open;
    for (std::size_t t = 0; t < m_triangles.size(); ++t) {
        Triangle& triangle = m_triangles[t];
        for (int k = 0; k < 3; ++k) {
            const std::int64_t p = triangle.corner[(k + 1) % 3], q = triangle.corner[(k + 2) % 3];
            const std::pair<std::int64_t, std::int64_t> edge{std::min(p, q), std::max(p, q)};
            const auto found = open.find(edge);
            if (found == open.end()) {
                open.emplace(edge, std::make_pair(static_cast<std::int64_t>(t), k));
                continue;
            }
            triangle.across[k] = found->second.first;
            m_triangles[static_cast<std::size_t>(found->second.first)].across[found->second.second] =
                static_cast<std::int64_t>(t);
            open.erase(found);
        }
    }
}

std::int64_t KxGeoidSurface::GetVertexCount() const
{
    return m_dtm ? m_dtm->GetPointCount(0) : 0;
}

KxGeoidSurface::Vertex KxGeoidSurface::VertexAt(std::int64_t pointNumber) const
{
    return m_points[static_cast<std::size_t>(pointNumber - 1)];
}

std::int64_t KxGeoidSurface::WalkTo(double x, double y) const
{
    if (m_triangles.empty()) return -1;
    std::int64_t current = m_lastTriangle;
    // A net that is not a Delaunay net may let the walk circle; after as many steps as there are triangles the
    // search takes over.
    for (std::size_t step = 0; step <= m_triangles.size(); ++step) {
        const Triangle& t = m_triangles[static_cast<std::size_t>(current)];
        int leave = -1;
        for (int k = 0; k < 3 && leave < 0; ++k) {
            const Vertex &a = m_points[t.corner[(k + 1) % 3]], &b = m_points[t.corner[(k + 2) % 3]];
            if (t.turn * ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) < 0) leave = k;
        }
        if (leave < 0) {
            m_lastTriangle = current;
            return current;
        }
        current = t.across[leave];
        if (current < 0) return -1;
    }
    return -1;
}

// Clear of every edge by more than the tolerance, a position is neither on an edge nor at a vertex.
bool KxGeoidSurface::IsWellInside(const Triangle& t, double x, double y) const
{
    if (t.slim) return false;
    for (int k = 0; k < 3; ++k) {
        const Vertex &a = m_points[t.corner[(k + 1) % 3]], &b = m_points[t.corner[(k + 2) % 3]];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (t.turn * cross * t.inverseLength[k] < kGeoidClearance) return false;
    }
    return true;
}

// In the triangle that holds the position the terrain model's own test gives the answer its search would give: a
// vertex or an edge within the tolerance, else the inside. False when the walk leaves the net or the test finds
// nothing (a degenerate triangle).
bool KxGeoidSurface::LocateByWalk(double x, double y, std::int64_t hit[3]) const
{
    const std::int64_t found = WalkTo(x, y);
    if (found < 0) return false;
    const Triangle& t = m_triangles[static_cast<std::size_t>(found)];
    if (IsWellInside(t, x, y)) {
        std::copy_n(t.corner, 3, hit);
        for (int k = 0; k < 3; ++k)
            ++hit[k];
        return true;
    }
    const Vertex &a = m_points[t.corner[0]], &b = m_points[t.corner[1]], &c = m_points[t.corner[2]];
    double distance = 0.0;
    return m_dtm->PtInTriangle(x, y, t.corner[0], t.corner[1], t.corner[2], a.x, a.y, b.x, b.y, c.x, c.y, hit,
                               kGeoidLocateTolerance, &distance) != 0;
}

double KxGeoidSurface::InTriangle(const std::int64_t hit[3], double x, double y) const
{
    const Vertex a = VertexAt(hit[0]), b = VertexAt(hit[1]), c = VertexAt(hit[2]);
    const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(det) < 1e-9) return AlongEdge(a, b, x, y);
    const double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
    const double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
    return a.z + u * (b.z - a.z) + v * (c.z - a.z);
}

double KxGeoidSurface::AlongEdge(const Vertex& a, const Vertex& b, double x, double y) const
{
    const double ex = b.x - a.x, ey = b.y - a.y, lengthSq = ex * ex + ey * ey;
    if (lengthSq <= 0) return a.z;
    const double t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / lengthSq, 0.0, 1.0);
    return a.z + t * (b.z - a.z);
}

double KxGeoidSurface::FromHull(double x, double y) const
{
    double best = std::numeric_limits<double>::max(), value = 0;
    for (std::size_t k = 1; k < m_hull.size(); ++k) {
        const Vertex a = VertexAt(m_hull[k - 1]), b = VertexAt(m_hull[k]);
        const double ex = b.x - a.x, ey = b.y - a.y, lengthSq = ex * ex + ey * ey;
        const double t = lengthSq > 0 ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / lengthSq, 0.0, 1.0) : 0.0;
        const double dx = a.x + t * ex - x, dy = a.y + t * ey - y, distSq = dx * dx + dy * dy;
        if (distSq < best) {
            best = distSq;
            value = a.z + t * (b.z - a.z);
        }
    }
    return value;
}

bool KxGeoidSurface::GetUndulation(double x, double y, double* undulation) const
{
    if (!m_dtm) return false;
    std::int64_t hit[3] = {0, 0, 0};
    if (!LocateByWalk(x, y, hit)) m_dtm->GetTriangle(x, y, hit, kGeoidLocateTolerance);
    *undulation = FromHit(hit, x, y);
    return true;
}

bool KxGeoidSurface::GetUndulationBySearch(double x, double y, double* undulation) const
{
    if (!m_dtm) return false;
    std::int64_t hit[3] = {0, 0, 0};
    m_dtm->GetTriangle(x, y, hit, kGeoidLocateTolerance);
    *undulation = FromHit(hit, x, y);
    return true;
}

bool KxGeoidSurface::GetUndulationInside(double x, double y, double* undulation) const
{
    if (!m_dtm) return false;
    std::int64_t hit[3] = {0, 0, 0};
    if (!LocateByWalk(x, y, hit)) m_dtm->GetTriangle(x, y, hit, kGeoidLocateTolerance);
    if (!hit[0]) return false;
    *undulation = FromHit(hit, x, y);
    return true;
}

double KxGeoidSurface::FromHit(const std::int64_t hit[3], double x, double y) const
{
    if (hit[0] && hit[1] && hit[2]) return InTriangle(hit, x, y);
    if (hit[0] && hit[1]) return AlongEdge(VertexAt(hit[0]), VertexAt(hit[1]), x, y);
    if (hit[0]) return VertexAt(hit[0]).z;
    return FromHull(x, y);
}
