// KxDtmNearestPoints: the copied positions and the nearest-point search on them.

#include "model/KxDtmNearestPoints.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <utility>

KxDtmNearestPoints::KxDtmNearestPoints(KxDtmBase& model) : m_model(model)
{
    const std::int64_t n = model.GetPointArray() ? model.GetPointCount(0) : 0;
    m_position.resize(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        m_position[static_cast<std::size_t>(i)] = model.GetPoint(i);
    BuildSearchTop();
}

void KxDtmNearestPoints::BuildSearchTop()
{
    // One entry per 32 to 64 points: the top stays a small fraction of the positions, and below it a step's
    // bounds hold at most some 64 points (a kilobyte of positions).
    const auto count = static_cast<std::int64_t>(m_position.size());
    m_searchTopLevels = 0;
    while ((std::int64_t(64) << m_searchTopLevels) <= count)
        ++m_searchTopLevels;
    const std::size_t entries = (std::size_t(1) << m_searchTopLevels) - 1;
    m_searchTop.assign(entries, 0.0);
    std::vector<std::pair<std::int64_t, std::int64_t>> bounds(entries, {0, 0});
    if (entries > 0)
        bounds[0] = {0, count - 1};
    for (std::size_t i = 0; i < entries; ++i) {
        const auto [lo, hi] = bounds[i];
        if (lo >= hi - 1) continue;
        const std::int64_t mid = (lo + hi) / 2;
        m_searchTop[i] = m_position[static_cast<std::size_t>(mid)].x;
        if (2 * i + 2 >= entries) continue;
        bounds[2 * i + 1] = {mid, hi};
        bounds[2 * i + 2] = {lo, mid - 1};
    }
}

// The model orders its points by x only within a tolerance, so the start depends on the very steps of its
// bisection: they are taken here as there, the first ones from the search top.
std::int64_t KxDtmNearestPoints::LowerIndex(double x) const
{
    const auto count = static_cast<std::int64_t>(m_position.size());
    if (count == 0) return -1;
    if (count <= 3) return 0;
    std::int64_t lo = 0, hi = count - 1;
    std::size_t entry = 0;
    // Each step picks its bounds without a branch: the way a step goes cannot be predicted. The entries four
    // steps further down (sixteen side by side) are asked for meanwhile.
    for (int level = 0; level < m_searchTopLevels && lo < hi - 1; ++level) {
        if (16 * entry + 15 < m_searchTop.size())
            __builtin_prefetch(&m_searchTop[16 * entry + 15]);
        const std::int64_t mid = (lo + hi) / 2;
        const bool higher = m_searchTop[entry] <= x;
        lo = higher ? mid : lo;
        hi = higher ? hi : mid - 1;
        entry = 2 * entry + (higher ? 1 : 2);
    }
    while (lo < hi - 1) {
        const std::int64_t mid = (lo + hi) / 2;
        const bool higher = m_position[static_cast<std::size_t>(mid)].x <= x;
        lo = higher ? mid : lo;
        hi = higher ? hi : mid - 1;
    }
    return lo;
}

std::int64_t KxDtmNearestPoints::Nearest(double x, double y, double radius) const
{
    KxPointArray* store = m_model.GetPointArray();
    if (!store) return -1;
    const double search = store->DtmSubset().NearestReach(radius);
    const std::int64_t start = LowerIndex(x - search);
    const auto count = static_cast<std::int64_t>(m_position.size());
    if (start < 0 || start >= count) return -1;
    std::int64_t nearest = -1;
    double best = search;
    for (std::int64_t i = start; i < count; ++i) {
        const KxPoint& p = m_position[static_cast<std::size_t>(i)];
        if (p.x > x + search) break;
        if (p.y < y - search || p.y > y + search) continue;
        const double distance = std::hypot(p.x - x, p.y - y);
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}
