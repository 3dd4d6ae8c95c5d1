// KxDtmNearestPoints: the copied positions and the nearest-point search on them.

#include "model/KxDtmNearestPoints.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include <cmath>

KxDtmNearestPoints::KxDtmNearestPoints(KxDtmBase& model) : m_model(model)
{
    const std::int64_t n = model.GetPointArray() ? model.GetPointCount(0) : 0;
    m_position.resize(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        m_position[static_cast<std::size_t>(i)] = model.GetPoint(i);
}

// The model orders its points by x only within a tolerance, so the start depends on the very steps of its
// bisection: they are taken here as there.
std::int64_t KxDtmNearestPoints::LowerIndex(double x) const
{
    const auto count = static_cast<std::int64_t>(m_position.size());
    if (count == 0) return -1;
    if (count <= 3) return 0;
    std::int64_t lo = 0, hi = count - 1;
    // Each step picks its bounds without a branch: the way a step goes cannot be predicted.
    for (std::size_t step = 0; lo < hi - 1; ++step) {
        const std::int64_t mid = (lo + hi) / 2;
        if (step == m_lastHalving.size() || m_lastHalving[step].lo != lo || m_lastHalving[step].hi != hi) {
            m_lastHalving.resize(step);
            m_lastHalving.push_back({lo, hi, m_position[static_cast<std::size_t>(mid)].x});
        }
        const bool higher = m_lastHalving[step].x <= x;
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
