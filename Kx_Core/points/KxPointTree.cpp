// The nearest-point tree of the point store. Pruning compares squared distances with a relative margin of 1e-12,
// far above the rounding of std::hypot, so that no point the scan could choose is pruned; every point that passes
// is judged with the scan's own arithmetic (std::hypot of the same differences, the same comparisons).

#include "points/KxPointTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kPointTreeStart = 1e20;   // the scan's start value: only nearer points are chosen
constexpr double kPointTreeExact = 1e-8;   // the scan stops at a point this close in plan and height
constexpr double kPointTreeMargin = 1e-12; // relative margin of the pruning
constexpr std::uint32_t kPointTreeFull = 0x7;
} // namespace

class KxPointTree::Search
{
public:
    Search(const KxPointTree& tree, const Query& query, const RecordAt& recordAt)
        : m_tree(tree), m_query(query), m_recordAt(recordAt)
    {
    }

    std::int64_t Run()
    {
        const double low = m_query.x - m_query.maxDistance, high = m_query.x + m_query.maxDistance;
        if (m_tree.m_frontX > high || m_tree.m_backX < low)
            return -1;
        if (!std::isfinite(m_query.x) || !std::isfinite(m_query.y))
            return -1; // every distance is infinite or not a number
        if (std::isnan(m_query.maxDistance))
            return RunWithoutRadius();
        SetSureWindow(low, high);
        SetRadius(m_query.maxDistance);
        if (!m_tree.m_x.empty())
            Visit(0, 0, static_cast<std::int64_t>(m_tree.m_x.size()), 0.0, 0.0);
        return Answer();
    }

private:
    struct Best
    {
        double t = kPointTreeStart;
        std::int64_t rank = -1;
    };
    struct Close
    {
        double t;
        double u;
        std::int64_t rank;
    };

    /// Without a radius the scan's binary search ends on the last but one rank and nothing stops the scan.
    std::int64_t RunWithoutRadius()
    {
        for (std::int64_t rank = std::max<std::int64_t>(0, m_tree.m_count - 2); rank < m_tree.m_count; ++rank) {
            const Record record = m_recordAt(rank);
            Consider(rank, record.x, record.y, false);
        }
        return Answer();
    }

    /// The x range in which a point is surely inside the scan's window, whatever its rank.
    void SetSureWindow(double low, double high)
    {
        m_low = low;
        m_high = high;
        const double spread = m_tree.m_spread;
        if (spread == 0.0) {
            m_sureLow = low;
            m_sureHigh = high;
            return;
        }
        constexpr double infinity = std::numeric_limits<double>::infinity();
        m_sureLow = std::nextafter(low + spread, infinity);
        m_sureHigh = std::nextafter(high - spread, -infinity);
    }

    void SetRadius(double radius)
    {
        m_radius = radius;
        m_radius2 = radius < 0.0 ? -1.0 : radius * radius * (1.0 + kPointTreeMargin);
    }

    void Visit(std::size_t node, std::int64_t begin, std::int64_t end, double gapX, double gapY)
    {
        if (end - begin <= kLeafSize) {
            ScanLeaf(begin, end);
            return;
        }
        const bool alongY = m_tree.m_axis[node] != 0;
        const double q = alongY ? m_query.y : m_query.x;
        const double lowMax = m_tree.m_lowMax[node], highMin = m_tree.m_highMin[node];
        // Rounding is monotone, so these bound |coordinate - q| of every point of the half from below.
        const double gapLow = q > lowMax ? q - lowMax : 0.0;
        const double gapHigh = q < highMin ? highMin - q : 0.0;
        const std::int64_t middle = begin + (end - begin) / 2;
        const bool highFirst = gapHigh < gapLow;
        for (int pass = 0; pass < 2; ++pass) {
            const bool high = (pass == 0) == highFirst;
            const double gap = high ? gapHigh : gapLow;
            const double childX = alongY ? gapX : std::max(gapX, gap);
            const double childY = alongY ? std::max(gapY, gap) : gapY;
            if (childX * childX + childY * childY > m_radius2)
                continue;
            if (high)
                Visit(2 * node + 2, middle, end, childX, childY);
            else
                Visit(2 * node + 1, begin, middle, childX, childY);
        }
    }

    void ScanLeaf(std::int64_t begin, std::int64_t end)
    {
        for (std::int64_t i = begin; i < end; ++i) {
            const double dx = m_tree.m_x[i] - m_query.x, dy = m_tree.m_y[i] - m_query.y;
            if (!(dx * dx + dy * dy <= m_radius2))
                continue;
            Consider(m_tree.m_rank[i], m_tree.m_x[i], m_tree.m_y[i], true);
        }
    }

    static bool Better(double t, std::int64_t rank, const Best& best)
    {
        return best.rank < 0 || t < best.t || (t == best.t && rank < best.rank);
    }

    void Consider(std::int64_t rank, double x, double y, bool checkWindow)
    {
        const double t = std::hypot(x - m_query.x, y - m_query.y);
        if (t > m_query.maxDistance || !(t < kPointTreeStart))
            return;
        if (checkWindow && !InWindow(rank, x))
            return;
        const bool heightOpen = m_height.rank < 0 || t <= m_height.t || t < kPointTreeExact;
        const bool planOpen = m_height.rank < 0 && Better(t, rank, m_plan);
        if (!heightOpen && !planOpen)
            return;
        const Record record = m_recordAt(rank);
        const double u = std::fabs(record.z - m_query.z);
        if ((record.validity & kPointTreeFull) == kPointTreeFull && u <= m_query.maxHeightDifference) {
            if (t < kPointTreeExact)
                m_close.push_back({t, u, rank});
            if (Better(t, rank, m_height)) {
                m_height = {t, rank};
                SetRadius(std::min(m_query.maxDistance, std::max(t, kPointTreeExact)));
            }
        }
        if (Better(t, rank, m_plan))
            m_plan = {t, rank};
    }

    bool InWindow(std::int64_t rank, double x)
    {
        if (x >= m_sureLow && x <= m_sureHigh)
            return true;
        if (!m_windowKnown)
            FindWindow();
        return rank >= m_windowBegin && rank < m_windowEnd;
    }

    /// The ranks the scan looks at: its binary search and its stop, on the store's x.
    void FindWindow()
    {
        const std::int64_t count = m_tree.m_count;
        std::int64_t lo = 0, hi = count - 1;
        while (lo < hi - 1) {
            const std::int64_t mid = (lo + hi) / 2;
            if (m_low <= m_recordAt(mid).x)
                hi = mid;
            else
                lo = mid;
        }
        std::int64_t end = lo;
        while (end < count && !(m_recordAt(end).x > m_high))
            ++end;
        m_windowBegin = lo;
        m_windowEnd = end;
        m_windowKnown = true;
    }

    /// The scan stops at the first point (in rank order) that improves on the heighted points before it and lies
    /// within 1e-8 m; those before it that improve lie within 1e-8 m as well, so the close ones decide alone.
    std::int64_t Answer()
    {
        std::sort(m_close.begin(), m_close.end(), [](const Close& a, const Close& b) { return a.rank < b.rank; });
        double best = kPointTreeStart;
        for (const Close& close : m_close) {
            if (!(close.t < best))
                continue;
            best = close.t;
            if (close.u < kPointTreeExact)
                return close.rank;
        }
        return m_height.rank >= 0 ? m_height.rank : m_plan.rank;
    }

    const KxPointTree& m_tree;
    const Query& m_query;
    const RecordAt& m_recordAt;
    double m_low = 0.0, m_high = 0.0;
    double m_sureLow = 0.0, m_sureHigh = 0.0;
    bool m_windowKnown = false;
    std::int64_t m_windowBegin = 0, m_windowEnd = 0;
    double m_radius = 0.0, m_radius2 = 0.0;
    Best m_height;
    Best m_plan;
    std::vector<Close> m_close;
};

void KxPointTree::Clear()
{
    m_built = false;
    m_count = 0;
    m_spread = 0.0;
    m_x = {};
    m_y = {};
    m_rank = {};
    m_axis = {};
    m_lowMax = {};
    m_highMin = {};
}

void KxPointTree::Build(const std::vector<double>& xs, const std::vector<double>& ys)
{
    Clear();
    m_count = static_cast<std::int64_t>(xs.size());
    if (m_count > 0) {
        m_frontX = xs.front();
        m_backX = xs.back();
    }
    SetSpread(xs);
    std::vector<std::uint32_t> ranks;
    ranks.reserve(xs.size());
    for (std::size_t r = 0; r < xs.size(); ++r)
        if (std::isfinite(xs[r]) && std::isfinite(ys[r]))
            ranks.push_back(static_cast<std::uint32_t>(r));
    const std::size_t innerSlots = InnerSlots(0, static_cast<std::int64_t>(ranks.size()));
    m_axis.resize(innerSlots);
    m_lowMax.resize(innerSlots);
    m_highMin.resize(innerSlots);
    BuildNode(0, 0, static_cast<std::int64_t>(ranks.size()), xs, ys, ranks);
    m_x.reserve(ranks.size());
    m_y.reserve(ranks.size());
    for (std::uint32_t r : ranks) {
        m_x.push_back(xs[r]);
        m_y.push_back(ys[r]);
    }
    m_rank = std::move(ranks);
    m_built = true;
}

void KxPointTree::SetSpread(const std::vector<double>& xs)
{
    double runningMax = -std::numeric_limits<double>::infinity(), spread = 0.0;
    for (double x : xs) {
        if (!std::isfinite(x)) {
            m_spread = std::numeric_limits<double>::infinity();
            return;
        }
        if (x > runningMax)
            runningMax = x;
        else
            spread = std::max(spread, runningMax - x);
    }
    // The difference is rounded; the next double above it bounds the true one.
    m_spread = spread > 0.0 ? std::nextafter(spread, std::numeric_limits<double>::infinity()) : 0.0;
}

std::size_t KxPointTree::InnerSlots(std::size_t node, std::int64_t size)
{
    if (size <= kLeafSize)
        return 0;
    const std::int64_t half = size / 2;
    return std::max({node + 1, InnerSlots(2 * node + 1, half), InnerSlots(2 * node + 2, size - half)});
}

void KxPointTree::BuildNode(std::size_t node, std::int64_t begin, std::int64_t end, const std::vector<double>& xs,
                            const std::vector<double>& ys, std::vector<std::uint32_t>& ranks)
{
    if (end - begin <= kLeafSize)
        return;
    double minX = xs[ranks[begin]], maxX = minX, minY = ys[ranks[begin]], maxY = minY;
    for (std::int64_t i = begin + 1; i < end; ++i) {
        minX = std::min(minX, xs[ranks[i]]);
        maxX = std::max(maxX, xs[ranks[i]]);
        minY = std::min(minY, ys[ranks[i]]);
        maxY = std::max(maxY, ys[ranks[i]]);
    }
    const bool alongY = maxY - minY > maxX - minX;
    const std::vector<double>& values = alongY ? ys : xs;
    const std::int64_t middle = begin + (end - begin) / 2;
    std::nth_element(ranks.begin() + begin, ranks.begin() + middle, ranks.begin() + end,
                     [&values](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    double lowMax = values[ranks[begin]];
    for (std::int64_t i = begin + 1; i < middle; ++i)
        lowMax = std::max(lowMax, values[ranks[i]]);
    m_axis[node] = alongY ? 1 : 0;
    m_lowMax[node] = lowMax;
    m_highMin[node] = values[ranks[middle]];
    BuildNode(2 * node + 1, begin, middle, xs, ys, ranks);
    BuildNode(2 * node + 2, middle, end, xs, ys, ranks);
}

std::int64_t KxPointTree::Nearest(const Query& query, const RecordAt& recordAt) const
{
    if (!m_built || m_count == 0)
        return -1;
    Search search(*this, query, recordAt);
    return search.Run();
}

std::size_t KxPointTree::MemoryBytes() const
{
    return m_x.capacity() * sizeof(double) + m_y.capacity() * sizeof(double) +
           m_rank.capacity() * sizeof(std::uint32_t) + m_axis.capacity() + m_lowMax.capacity() * sizeof(double) +
           m_highMin.capacity() * sizeof(double);
}
