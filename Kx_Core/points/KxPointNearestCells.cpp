// KxPointNearestCells: the store's nearest-point answers over a cell table of its points, the store's own search
// where the x-order could decide.

#include "points/KxPointNearestCells.h"

#include "points/KxPointArray.h"

#include <cmath>
#include <limits>

namespace
{
/// The scan stops at a point this close in plan and height (m).
constexpr double kNearestCellsExact = 1e-8;
constexpr std::uint32_t kNearestCellsFull = 0x7;
/// How many cell widths from the origin a place may lie: the cell numbers stay exact in 64 bits.
constexpr double kNearestCellsReach = 1e15;
/// Points ahead of the one entered whose home slots are fetched.
constexpr std::int64_t kNearestCellsAhead = 8;

/// The nearest candidate so far and whether another one lies at the same distance.
struct NearestCellsBest
{
    double t = 0.0;
    std::int64_t index = -1;
    bool tied = false;

    void Offer(double distance, std::int64_t k)
    {
        if (index < 0 || distance < t) {
            t = distance;
            index = k;
            tied = false;
        } else if (distance == t && k != index) {
            tied = true;
        }
    }
};
} // namespace

KxPointNearestCells::KxPointNearestCells(KxPointArray& store, double radius, double heightLimit)
    : m_store(store), m_radius(radius), m_heightLimit(heightLimit)
{
    const std::int64_t count = store.GetCount();
    if (!(radius > 0.0) || !std::isfinite(radius) || count >= std::int64_t{std::numeric_limits<std::uint32_t>::max()})
        return;
    m_cells.Reset(static_cast<std::size_t>(count), 2.0 * radius);
    double x = 0.0, y = 0.0, z = 0.0;
    for (std::int64_t k = 0; k < count; ++k) {
        if (k + kNearestCellsAhead < count && store.GetPoint(k + kNearestCellsAhead, &x, &y, nullptr) && Covers(x, y))
            m_cells.Prefetch(x, y);
        store.GetPoint(k, &x, &y, &z);
        // A coordinate that is not finite puts the point beyond every radius: the search never chooses it.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (!Covers(x, y)) return;
        m_cells.Enter(x, y, static_cast<std::uint32_t>(k));
    }
    m_built = true;
}

bool KxPointNearestCells::Covers(double x, double y) const
{
    const double bound = kNearestCellsReach * 2.0 * m_radius;
    return std::fabs(x) < bound && std::fabs(y) < bound;
}

std::int64_t KxPointNearestCells::Nearest(double x, double y, double z) const
{
    std::int64_t found = -1;
    if (m_built && Covers(x, y) && Choose(x, y, z, found)) return found;
    return m_store.GetNearestPoint(x, y, z, m_radius, m_heightLimit, true);
}

void KxPointNearestCells::Prefetch(double x, double y) const
{
    if (m_built && Covers(x, y)) m_cells.Prefetch(x, y);
}

bool KxPointNearestCells::Choose(double x, double y, double z, std::int64_t& found) const
{
    // The circle of the radius, a little wider than the rounding of the differences and of std::hypot could make it.
    const double reach = m_radius * (1.0 + 1e-9) + 1e-12 * (std::fabs(x) + std::fabs(y));
    NearestCellsBest withHeight, inPlan;
    std::int64_t close = -1;
    bool closeTwice = false;
    m_cells.ForEachNear(x, y, reach, [&](std::uint32_t k) {
        double px = 0.0, py = 0.0, pz = 0.0;
        const std::uint32_t validity = m_store.GetPoint(k, &px, &py, &pz);
        const double t = std::hypot(px - x, py - y);
        if (!(t <= m_radius)) return;
        const double u = std::fabs(pz - z);
        if ((validity & kNearestCellsFull) == kNearestCellsFull && u <= m_heightLimit) {
            withHeight.Offer(t, k);
            if (t < kNearestCellsExact && u < kNearestCellsExact) {
                closeTwice = closeTwice || (close >= 0 && close != k);
                close = k;
            }
        }
        inPlan.Offer(t, k);
    });
    // The nearest point with height, where no other one could stop the scan before it; without one the nearest in
    // plan. A tie goes to the first in x-order, which the store's own search knows.
    if (withHeight.index >= 0) {
        if (withHeight.tied || closeTwice || (close >= 0 && close != withHeight.index)) return false;
        found = withHeight.index;
        return true;
    }
    if (inPlan.tied) return false;
    found = inPlan.index;
    return true;
}
