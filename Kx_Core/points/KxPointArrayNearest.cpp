// The point store: the nearest-point search over the x-order, by a scan or through the 2-d tree.

#include "points/KxPointArray.h"

#include <cmath>
#include <limits>

// Finds the point nearest in plan within maxDistance, preferring one whose height also fits over a
// nearer one that only fits in plan. A search through the tree builds it on first use from the
// positions by x-rank, lets it read records back through a callback and turns the winning rank
// into a storage index. When the tree can't be built, the scan answers from the same x-order,
// which must be non-empty and ascending in x. Both return -1 when nothing lies in reach.
std::int64_t KxPointArray::ScanNearestPoint(double x, double y, double z, double maxDistance,
                                            double maxHeightDifference) const
{
    if (At(m_keyOrder.front()).x > x + maxDistance || At(m_keyOrder.back()).x < x - maxDistance)
        return -1;
    std::int64_t lo = 0, hi = m_count - 1;
    // Ends with lo at the last rank left of the window, or at 0. With x values 0, 5, 10, 15, 20, x
    // = 11 and maxDistance = 2, lo stops at rank 1; the distance test below skips that point.
    while (lo < hi - 1) {
        const std::int64_t mid = (lo + hi) / 2;
        if (x - maxDistance <= At(m_keyOrder[mid]).x)
            hi = mid;
        else
            lo = mid;
    }
    double bestWithHeight = 1e20, bestInPlan = 1e20;
    std::int64_t withHeight = -1, inPlan = -1;
    for (std::int64_t k = lo; k < m_count; ++k) {
        const std::int64_t index = m_keyOrder[k];
        const Point& p = At(index);
        if (p.x > x + maxDistance)
            break;
        const double t = std::hypot(p.x - x, p.y - y);
        if (t > maxDistance)
            continue;
        const double u = std::fabs(p.z - z);
        // Needs all three low validity bits; the strict comparison keeps the lower rank on equal
        // distances.
        if ((p.validity & 0x7) == 0x7 && u <= maxHeightDifference && t < bestWithHeight) {
            bestWithHeight = t;
            withHeight = index;
            if (t < 1e-8 && u < 1e-8)
                return index;
        }
        if (t < bestInPlan) {
            bestInPlan = t;
            inPlan = index;
        }
    }
    return withHeight >= 0 ? withHeight : inPlan;
}

std::int64_t KxPointArray::SearchNearestTree(double x, double y, double z, double maxDistance,
                                             double maxHeightDifference)
{
    if (!m_nearestTree.IsBuilt())
        BuildNearestTree();
    if (!m_nearestTree.IsBuilt())
        return ScanNearestPoint(x, y, z, maxDistance, maxHeightDifference);
    const KxPointTree::RecordAt recordAt = [this](std::int64_t rank) {
        const Point& p = At(m_keyOrder[static_cast<std::size_t>(rank)]);
        return KxPointTree::Record{p.x, p.y, p.z, p.validity};
    };
    // The tree numbers points by rank in the x-order, so its answer is not yet a storage index.
    const std::int64_t rank = m_nearestTree.Nearest({x, y, z, maxDistance, maxHeightDifference}, recordAt);
    return rank < 0 ? -1 : m_keyOrder[static_cast<std::size_t>(rank)];
}

void KxPointArray::BuildNearestTree()
{
    // The tree needs the x-order to be a permutation of the points; it is one unless the order is stale, and
    // then the scan answers as before.
    const std::size_t count = static_cast<std::size_t>(m_count);
    if (m_keyOrder.size() != count || count >= std::numeric_limits<std::uint32_t>::max())
        return;
    // The largest 32-bit value marks an index not yet seen, which is why a count that reaches it
    // is refused above.
    constexpr std::uint32_t noRank = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> rankOf(count, noRank);
    for (std::size_t rank = 0; rank < count; ++rank) {
        const std::int64_t index = m_keyOrder[rank];
        // An index out of range or met twice means the order is no permutation. An order of 2, 0,
        // 1 gives the ranks 1, 2, 0.
        if (index < 0 || index >= m_count || rankOf[static_cast<std::size_t>(index)] != noRank)
            return;
        rankOf[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(rank);
    }
    // Storage order reads the blocks one after the other; the positions land at their ranks.
    std::vector<double> xs(count), ys(count);
    std::size_t index = 0;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            if (index == count)
                return;
            xs[rankOf[index]] = p.x;
            ys[rankOf[index]] = p.y;
            ++index;
        }
    if (index != count)
        return;
    m_nearestTree.Build(xs, ys);
}

void KxPointArray::DropNearestTree()
{
    m_nearestTree.Clear();
    m_nearestScanned = false;
}
