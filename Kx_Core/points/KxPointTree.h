#pragma once
// KxPointTree: a static 2-d tree over the positions of a point store in x-order, for the store's nearest-point
// search. It answers exactly as the scan of the x-order does (the rules in KxPointNearestChoice.h), also for searches
// of any radius. The tree keeps copies of x and y only; heights and validity change in place without the x-order
// changing, so they are read from the store while searching.
//
// Memory: 20 bytes per point (x, y and rank) plus 17 bytes per inner node (one per 8 to 16 points), about 21 to
// 22 bytes per point.

#include "points/KxPointNearestChoice.h"

#include <cstdint>
#include <vector>

class KxPointTree
{
public:
    using Record = KxPointNearestChoice::Record;
    using RecordAt = KxPointNearestChoice::RecordAt;
    using Query = KxPointNearestChoice::Query;

    /// Builds over the positions in x-order: (xs[r], ys[r]) is the point of rank r. Points with a coordinate that
    /// is not finite are left out (the scan never chooses them).
    void Build(const std::vector<double>& xs, const std::vector<double>& ys);
    void Clear();
    bool IsBuilt() const { return m_built; }
    /// The rank of the point the scan of the x-order answers, -1 when none.
    std::int64_t Nearest(const Query& query, const RecordAt& recordAt) const;
    /// The bytes the tree holds.
    std::size_t MemoryBytes() const;

private:
    /// The state of one search (KxPointTree.cpp).
    class Search;
    static constexpr std::int64_t kLeafSize = 16;

    /// The heap slots the inner nodes of a tree over `size` points take below `node`.
    static std::size_t InnerSlots(std::size_t node, std::int64_t size);
    void BuildNode(std::size_t node, std::int64_t begin, std::int64_t end, const std::vector<double>& xs,
                   const std::vector<double>& ys, std::vector<std::uint32_t>& ranks);

    bool m_built = false;
    KxPointNearestChoice::Span m_span;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<std::uint32_t> m_rank;
    /// Inner nodes in heap order (children of n: 2n + 1 and 2n + 2): the axis split (0 x, 1 y), the largest
    /// coordinate on that axis in the lower half and the smallest in the upper half.
    std::vector<std::uint8_t> m_axis;
    std::vector<double> m_lowMax;
    std::vector<double> m_highMin;
};
