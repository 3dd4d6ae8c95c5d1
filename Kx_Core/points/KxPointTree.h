#pragma once
// KxPointTree: a static 2-d tree over the positions of a point store in x-order, for the store's nearest-point
// search. It answers exactly as the scan of the x-order does:
// - the scan looks at the ranks from the one its binary search for x - maxDistance ends on up to the first rank
//   whose x lies beyond x + maxDistance (the x-order is sorted within a tolerance, so x may step back slightly);
// - of the points within maxDistance (std::hypot, metres) it keeps the first nearest in rank order, preferring one
//   with a full position and height (validity 0x7) whose height lies within maxHeightDifference;
// - it stops at the first such point that improves on the ones before it and lies within 1e-8 m in plan and height.
// The tree keeps copies of x and y only; heights and validity change in place without the x-order changing, so they
// are read from the store while searching.
//
// Memory: 20 bytes per point (x, y and rank) plus 17 bytes per inner node (one per 8 to 16 points), about 21 to
// 22 bytes per point.

#include <cstdint>
#include <functional>
#include <vector>

class KxPointTree
{
public:
    /// One point as the store holds it now (coordinates in metres).
    struct Record
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
    };
    /// The point at an x-order rank.
    using RecordAt = std::function<Record(std::int64_t rank)>;
    /// A search: the position, the radius and the height limit (metres), tolerances already added.
    struct Query
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double maxDistance = 0.0;
        double maxHeightDifference = 0.0;
    };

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
    void SetSpread(const std::vector<double>& xs);

    bool m_built = false;
    std::int64_t m_count = 0;
    double m_frontX = 0.0;
    double m_backX = 0.0;
    /// How far x steps back at most behind the largest x of the ranks before (0 when x never decreases; infinite
    /// with a coordinate that is not finite).
    double m_spread = 0.0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<std::uint32_t> m_rank;
    /// Inner nodes in heap order (children of n: 2n + 1 and 2n + 2): the axis split (0 x, 1 y), the largest
    /// coordinate on that axis in the lower half and the smallest in the upper half.
    std::vector<std::uint8_t> m_axis;
    std::vector<double> m_lowMax;
    std::vector<double> m_highMin;
};
