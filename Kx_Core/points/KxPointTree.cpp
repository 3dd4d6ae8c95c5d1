// The nearest-point tree of the point store. Pruning compares squared distances with the choice's squared radius,
// whose margin lies far above the rounding of std::hypot, so that no point the scan could choose is pruned; the
// choice judges every point that passes (KxPointNearestChoice).

#include "points/KxPointTree.h"

#include <algorithm>
#include <cmath>

// The state of one query. It keeps references to the tree and the query, so it must not outlive
// the call that made it.
class KxPointTree::Search
{
public:
    Search(const KxPointTree& tree, const Query& query, const RecordAt& recordAt)
        : m_tree(tree), m_query(query), m_choice(tree.m_span, query, recordAt)
    {
    }

    std::int64_t Run()
    {
        if (!m_choice.CanFind())
            return -1;
        // Without a radius there is nothing to prune by, so the choice finds its answer without
        // the tree.
        if (!m_choice.HasRadius())
            return m_choice.ChooseWithoutRadius();
        if (!m_tree.m_x.empty())
            Visit(0, 0, static_cast<std::int64_t>(m_tree.m_x.size()), 0.0, 0.0);
        return m_choice.Answer();
    }

private:
    // Descends into the points [begin, end) of `node`, halving exactly as BuildNode did; gapX and
    // gapY are lower bounds of their distance from the query along each axis.
    void Visit(std::size_t node, std::int64_t begin, std::int64_t end, double gapX, double gapY)
    {
        // Must come before the reads below: leaves have no entry of their own in the split arrays.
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
        // The nearer half goes first, so that a radius narrowed there can rule out the other. With
        // q = 5, lowMax = 3 and highMin = 9 the gaps are 2 and 4, so the low half leads, as it
        // does on a tie.
        const bool highFirst = gapHigh < gapLow;
        for (int pass = 0; pass < 2; ++pass) {
            const bool high = (pass == 0) == highFirst;
            const double gap = high ? gapHigh : gapLow;
            // The larger gap, not the sum: both bound the same coordinate difference. After a gap
            // of 2 in x, a further one of 3 gives 3; 5 could prune points in reach.
            const double childX = alongY ? gapX : std::max(gapX, gap);
            const double childY = alongY ? std::max(gapY, gap) : gapY;
            // The radius is read anew for each half, and a half exactly at the radius is still
            // visited.
            if (childX * childX + childY * childY > m_choice.Radius2())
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
            // Negated so that a NaN distance is skipped too.
            if (!(dx * dx + dy * dy <= m_choice.Radius2()))
                continue;
            m_choice.Consider(m_tree.m_rank[i], m_tree.m_x[i], m_tree.m_y[i]);
        }
    }

    const KxPointTree& m_tree;
    const Query& m_query;
    KxPointNearestChoice m_choice;
};

void KxPointTree::Clear()
{
    m_built = false;
    m_span = {};
    m_x = {};
    m_y = {};
    m_rank = {};
    m_axis = {};
    m_lowMax = {};
    m_highMin = {};
}

// Both vectors are indexed by rank, so ys needs an entry for each of xs, and ranks must fit 32
// bits. The span is taken from all of xs, including points left out of the tree.
void KxPointTree::Build(const std::vector<double>& xs, const std::vector<double>& ys)
{
    Clear();
    m_span = KxPointNearestChoice::Span::Of(xs);
    std::vector<std::uint32_t> ranks;
    ranks.reserve(xs.size());
    // Non-finite coordinates stay out: a NaN would break the ordering std::nth_element relies on.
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
    // Coordinates are copied in the final order of the ranks, so a leaf is one contiguous run in
    // all three arrays.
    for (std::uint32_t r : ranks) {
        m_x.push_back(xs[r]);
        m_y.push_back(ys[r]);
    }
    m_rank = std::move(ranks);
    // Set last, so Nearest answers -1 if building was broken off by an exception.
    m_built = true;
}

// One more than the highest inner node number, as children are numbered 2n+1 and 2n+2. For 2 *
// kLeafSize + 1 points only the root and node 2 are inner: 3 slots, slot 1 unused.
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
    // Splits across the wider extent, along x when both are equal.
    const bool alongY = maxY - minY > maxX - minX;
    const std::vector<double>& values = alongY ? ys : xs;
    const std::int64_t middle = begin + (end - begin) / 2;
    // Leaves nothing greater before `middle` and nothing smaller after it. The high half's minimum
    // is therefore the element at `middle`, while the low half's maximum has to be searched. Equal
    // values may fall on both sides.
    std::nth_element(ranks.begin() + begin, ranks.begin() + middle, ranks.begin() + end,
                     [&values](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    double lowMax = values[ranks[begin]];
    for (std::int64_t i = begin + 1; i < middle; ++i)
        lowMax = std::max(lowMax, values[ranks[i]]);
    m_axis[node] = alongY ? 1 : 0;
    m_lowMax[node] = lowMax;
    m_highMin[node] = values[ranks[middle]];
    // Each call reorders ranks only inside its own half, so the bounds stored here stay true.
    BuildNode(2 * node + 1, begin, middle, xs, ys, ranks);
    BuildNode(2 * node + 2, middle, end, xs, ys, ranks);
}

std::int64_t KxPointTree::Nearest(const Query& query, const RecordAt& recordAt) const
{
    if (!m_built || m_span.count == 0)
        return -1;
    Search search(*this, query, recordAt);
    return search.Run();
}

// Counts reserved capacity rather than used size, without the object itself.
std::size_t KxPointTree::MemoryBytes() const
{
    return m_x.capacity() * sizeof(double) + m_y.capacity() * sizeof(double) +
           m_rank.capacity() * sizeof(std::uint32_t) + m_axis.capacity() + m_lowMax.capacity() * sizeof(double) +
           m_highMin.capacity() * sizeof(double);
}
