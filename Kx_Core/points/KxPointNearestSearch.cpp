// KxPointNearestSearch: the nearest point of a store over its x-order, by a scan, through the grid or the 2-d tree.

#include "points/KxPointNearestSearch.h"

#include "points/KxPointArray.h"

#include <cmath>
#include <limits>

std::int64_t KxPointNearestSearch::Nearest(double x, double y, double z, double maxDistance, double maxHeightDifference)
{
    if (m_scanned) return SearchIndex(x, y, z, maxDistance, maxHeightDifference);
    m_scanned = true;
    return Scan(x, y, z, maxDistance, maxHeightDifference);
}

std::int64_t KxPointNearestSearch::Scan(double x, double y, double z, double maxDistance,
                                        double maxHeightDifference) const
{
    // Every rank: the x-order sorts x within the position tolerance, so a point may stand after one of larger x,
    // and no window of x bounds the points within the distance. One pass costs less than the sort before it.
    const std::vector<std::int64_t>& order = m_points.m_keyOrder;
    double bestWithHeight = 1e20, bestInPlan = 1e20;
    std::int64_t withHeight = -1, inPlan = -1;
    // Without a radius (not a number) the last two ranks are looked at, as the indexes do.
    const std::size_t first = std::isnan(maxDistance) && order.size() > 2 ? order.size() - 2 : 0;
    for (std::size_t k = first; k < order.size(); ++k) {
        const std::int64_t index = order[k];
        if (!m_points.Contains(index)) continue;
        const KxPointArray::Point& p = m_points.At(index);
        const double t = std::hypot(p.x - x, p.y - y);
        if (t > maxDistance) continue;
        const double u = std::fabs(p.z - z);
        if ((p.validity & 0x7) == 0x7 && u <= maxHeightDifference && t < bestWithHeight) {
            bestWithHeight = t;
            withHeight = index;
            if (t < 1e-8 && u < 1e-8) return index;
        }
        if (t < bestInPlan) {
            bestInPlan = t;
            inPlan = index;
        }
    }
    return withHeight >= 0 ? withHeight : inPlan;
}

std::int64_t KxPointNearestSearch::SearchIndex(double x, double y, double z, double maxDistance,
                                               double maxHeightDifference)
{
    const std::vector<std::int64_t>& order = m_points.m_keyOrder;
    const KxPointNearestChoice::RecordAt recordAt = [this, &order](std::int64_t rank) {
        const KxPointArray::Point& p = m_points.At(order[static_cast<std::size_t>(rank)]);
        return KxPointNearestChoice::Record{p.x, p.y, p.z, p.validity};
    };
    const KxPointNearestChoice::RecordAt recordOf = [this](std::int64_t index) {
        const KxPointArray::Point& p = m_points.At(index);
        return KxPointNearestChoice::Record{p.x, p.y, p.z, p.validity};
    };
    const KxPointNearestChoice::Query query{x, y, z, maxDistance, maxHeightDifference};
    if (!m_gridTried) BuildGrid();
    std::int64_t rank = -1;
    if (m_grid.Suits(query)) {
        rank = m_grid.Nearest(query, recordAt, recordOf);
    } else {
        if (!m_tree.IsBuilt()) BuildTree();
        if (!m_tree.IsBuilt()) return Scan(x, y, z, maxDistance, maxHeightDifference);
        rank = m_tree.Nearest(query, recordAt);
    }
    return rank < 0 ? -1 : order[static_cast<std::size_t>(rank)];
}

bool KxPointNearestSearch::GatherPositions(std::vector<double>& xs, std::vector<double>& ys,
                                           std::vector<std::uint32_t>& keys) const
{
    // The indexes need the x-order to be a permutation of the points; it is one unless the order is stale, and
    // then the scan answers as before.
    const std::vector<std::int64_t>& order = m_points.m_keyOrder;
    const std::int64_t total = m_points.m_count;
    const std::size_t count = static_cast<std::size_t>(total);
    if (order.size() != count || count >= std::numeric_limits<std::uint32_t>::max()) return false;
    constexpr std::uint32_t noRank = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> rankOf(count, noRank);
    for (std::size_t rank = 0; rank < count; ++rank) {
        const std::int64_t index = order[rank];
        if (index < 0 || index >= total || rankOf[static_cast<std::size_t>(index)] != noRank) return false;
        rankOf[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(rank);
    }
    keys.assign(order.begin(), order.end());
    // Storage order reads the blocks one after the other; the positions land at their ranks.
    xs.assign(count, 0.0);
    ys.assign(count, 0.0);
    std::size_t index = 0;
    for (const auto& block : m_points.m_blocks)
        for (const KxPointArray::Point& p : block->points) {
            if (index == count) return false;
            xs[rankOf[index]] = p.x;
            ys[rankOf[index]] = p.y;
            ++index;
        }
    return index == count;
}

void KxPointNearestSearch::BuildGrid()
{
    // Tried once per x-order: a store the grid cannot cover (positions beyond the double range, a stale order)
    // is searched through the tree.
    m_gridTried = true;
    std::vector<double> xs, ys;
    std::vector<std::uint32_t> keys;
    if (GatherPositions(xs, ys, keys)) m_grid.Build(xs, ys, keys);
}

void KxPointNearestSearch::BuildTree()
{
    std::vector<double> xs, ys;
    std::vector<std::uint32_t> keys;
    if (GatherPositions(xs, ys, keys)) m_tree.Build(xs, ys);
}

void KxPointNearestSearch::Drop()
{
    m_grid.Clear();
    m_gridTried = false;
    m_tree.Clear();
    m_scanned = false;
}
