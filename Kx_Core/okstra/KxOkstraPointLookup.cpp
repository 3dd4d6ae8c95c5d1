#include "okstra/KxOkstraPointLookup.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// Cells of a metre at least hold few points of survey data and need one look-up per query mostly.
constexpr double kOkstraLookupCell = 1.0;
} // namespace

KxOkstraPointLookup::KxOkstraPointLookup(KxPointArray& store, double distance)
    : m_store(store), m_distance(distance + store.GetNearestTolerance()),
      m_cell(std::max(kOkstraLookupCell, 2.0 * m_distance))
{}

std::uint64_t KxOkstraPointLookup::Key(std::int64_t cx, std::int64_t cy)
{
    return (static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xFFFFFFFFu);
}

std::int64_t KxOkstraPointLookup::CellIndex(double v) const
{
    return static_cast<std::int64_t>(std::floor(v / m_cell));
}

void KxOkstraPointLookup::Build()
{
    m_built = true;
    const std::int64_t count = m_store.GetCount();
    m_heads.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if ((m_store.GetPoint(index, &x, &y, &z) & 3) != 0) Added(index, x, y);
    }
}

std::int64_t KxOkstraPointLookup::Nearest(double x, double y)
{
    if (!m_built) Build();
    std::int64_t best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::int64_t cx = CellIndex(x - m_distance); cx <= CellIndex(x + m_distance); ++cx)
        for (std::int64_t cy = CellIndex(y - m_distance); cy <= CellIndex(y + m_distance); ++cy) {
            const auto head = m_heads.find(Key(cx, cy));
            if (head == m_heads.end()) continue;
            for (std::int64_t entry = head->second; entry >= 0; entry = m_next[static_cast<std::size_t>(entry)]) {
                const std::size_t at = static_cast<std::size_t>(entry);
                const double distance = std::hypot(m_xy[2 * at] - x, m_xy[2 * at + 1] - y);
                const std::int64_t index = m_points[at];
                if (distance <= m_distance && (distance < bestDistance || (distance == bestDistance && index < best))) {
                    best = index;
                    bestDistance = distance;
                }
            }
        }
    return best;
}

void KxOkstraPointLookup::Added(std::int64_t index, double x, double y)
{
    if (!m_built) return;
    const auto [head, inserted] = m_heads.try_emplace(Key(CellIndex(x), CellIndex(y)), -1);
    m_next.push_back(head->second);
    head->second = static_cast<std::int64_t>(m_points.size());
    m_points.push_back(index);
    m_xy.push_back(x);
    m_xy.push_back(y);
}

void KxOkstraPointLookup::Reserve(std::size_t more)
{
    if (!m_built) Build();
    m_heads.reserve(m_heads.size() + more);
    m_next.reserve(m_next.size() + more);
    m_points.reserve(m_points.size() + more);
    m_xy.reserve(m_xy.size() + 2 * more);
}
