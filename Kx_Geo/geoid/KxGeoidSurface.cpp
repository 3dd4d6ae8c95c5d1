#include "geoid/KxGeoidSurface.h"

#include "dtm/KxDtmSimple.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace
{
/// Validity of a vertex: position, height and terrain-model point.
constexpr std::uint32_t kGeoidVertexBits = 0x87;
/// Positions nearer than this (m) give one vertex.
constexpr double kGeoidVertexSpacing = 0.1;
constexpr double kGeoidLocateTolerance = 0.001;
} // namespace

KxGeoidSurface::KxGeoidSurface() = default;

KxGeoidSurface::~KxGeoidSurface() = default;

int KxGeoidSurface::Build(KxPointArray& supportPoints, KxFeedback& feedback)
{
    m_dtm.reset();
    m_hull.clear();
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
    for (std::int64_t k = 0; k < ring.GetSize(); ++k) m_hull.push_back(ring[k]);
    m_dtm = std::move(dtm);
    return 1;
}

std::int64_t KxGeoidSurface::GetVertexCount() const
{
    return m_dtm ? m_dtm->GetPointCount(0) : 0;
}

KxGeoidSurface::Vertex KxGeoidSurface::VertexAt(std::int64_t pointNumber) const
{
    Vertex v{0, 0, 0};
    m_dtm->GetPoint(pointNumber - 1, &v.x, &v.y, &v.z, nullptr, nullptr);
    return v;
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
    m_dtm->GetTriangle(x, y, hit, kGeoidLocateTolerance);
    if (hit[0] && hit[1] && hit[2])
        *undulation = InTriangle(hit, x, y);
    else if (hit[0] && hit[1])
        *undulation = AlongEdge(VertexAt(hit[0]), VertexAt(hit[1]), x, y);
    else if (hit[0])
        *undulation = VertexAt(hit[0]).z;
    else
        *undulation = FromHull(x, y);
    return true;
}
