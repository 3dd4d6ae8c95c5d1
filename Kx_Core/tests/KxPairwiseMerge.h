#pragma once
// Test reference for the merge of equal names that ends a fast load, written as plainly as the rule
// reads: within each run of equal names (name order, equal names in ascending real index) every live
// point absorbs each later live point that does not contradict it, its own values changing as it goes.
// Deliberately quadratic; the store does the same work through sorted search windows.

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace kxtest
{
/// One point of a reference model: the stored (adapted, 16 characters) name and the point's values.
struct RefPoint
{
    std::u16string name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::uint32_t validity = 0;
    std::uint64_t userSlots[6] = {};
};

inline bool RefFull(const RefPoint& p)
{
    return (p.validity & 0x3) == 0x3;
}

inline bool RefHeight(const RefPoint& p)
{
    return (p.validity & 0x4) != 0;
}

/// Mergeable unless both have a full position and x or y differ by more than the position tolerance,
/// or both have a height and z differs by more than the height tolerance.
inline bool RefMergeable(const RefPoint& a, const RefPoint& b, double positionTolerance, double heightTolerance)
{
    if (RefFull(a) && RefFull(b) &&
        (std::fabs(a.x - b.x) > positionTolerance || std::fabs(a.y - b.y) > positionTolerance))
        return false;
    return !(RefHeight(a) && RefHeight(b) && std::fabs(a.z - b.z) > heightTolerance);
}

/// B folds into A: the later values win where B has them; B is marked deleted.
inline void RefFold(RefPoint& a, RefPoint& b)
{
    if (RefFull(b)) {
        a.x = b.x;
        a.y = b.y;
        a.validity |= 0x3;
    }
    if (RefHeight(b)) {
        a.z = b.z;
        a.validity |= 0x4;
    }
    a.validity |= b.validity & (0x80 | 0x100);
    for (int i = 0; i < 6; ++i)
        if (b.userSlots[i] != 0)
            a.userSlots[i] = b.userSlots[i];
    b.validity = 0;
}

/// The real indices in name order (stable: equal names keep ascending real index).
inline std::vector<std::size_t> RefNameOrder(const std::vector<RefPoint>& points)
{
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return KxPointArray::CompareName(points[a].name.c_str(), points[b].name.c_str(), 16) < 0;
    });
    return order;
}

/// The merge of equal names on points in storage order; the merged points are removed.
inline void RefMergeEqualNames(std::vector<RefPoint>& points, double positionTolerance, double heightTolerance)
{
    const std::vector<std::size_t> order = RefNameOrder(points);
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() &&
               KxPointArray::CompareName(points[order[start]].name.c_str(), points[order[end]].name.c_str(), 16) == 0)
            ++end;
        for (std::size_t a = start; a < end; ++a)
            for (std::size_t b = a + 1; b < end; ++b) {
                RefPoint& pa = points[order[a]];
                RefPoint& pb = points[order[b]];
                if (pa.validity != 0 && pb.validity != 0 && RefMergeable(pa, pb, positionTolerance, heightTolerance))
                    RefFold(pa, pb);
            }
        start = end;
    }
    std::erase_if(points, [](const RefPoint& p) { return p.validity == 0; });
}
} // namespace kxtest
