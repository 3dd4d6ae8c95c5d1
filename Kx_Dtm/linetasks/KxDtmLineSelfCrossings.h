#pragma once
// KxDtmLineSelfCrossings: where a model point list crosses itself - the pairs of legs that
// KxDtmCore::CheckLineCross lists, in its order, without intersecting every pair. That check meets each leg i (from
// the third on) with every earlier leg j that is not its neighbour and lists (i, j) when they meet at a point other
// than the start or end of leg i. Two legs whose extents lie more than kApart apart in x or y cannot meet there
// unless they run nearly parallel, where the rounding of the intersection grows without bound: such pairs are
// skipped, every other pair is met exactly as the core meets it. A line's legs are few, so the pairs stay a double
// loop, but the box test costs a few comparisons where the intersection costs two divisions and the lines' set-up.
// Positions are the model's (KxDtmCore::GetPoint). Any thread that may read the model.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <vector>

class KxDtmCore;

class KxDtmLineSelfCrossings
{
public:
    /// The gap (m) between the extents of two legs beyond which they cannot meet: far above the rounding of the
    /// intersection of legs that are not nearly parallel.
    static constexpr double kApart = 0.01;
    /// Legs whose sine of the angle between them is at most this are nearly parallel and always met.
    static constexpr double kNearlyParallel = 1e-6;

    /// As KxDtmCore::CheckLineCross: `pairs` (may be null) receives i, j for each crossing pair in the order i
    /// ascending, then j ascending; the first such i (2 or more), 0 when the list does not cross itself.
    static std::int64_t Find(const KxDtmCore& model, const std::int64_t* points, std::int64_t count,
                             std::vector<std::int64_t>* pairs);
    /// The same over the positions of the list's points.
    static std::int64_t Find(const std::vector<KxPoint>& at, std::vector<std::int64_t>* pairs);

private:
    /// The extent and the direction of a leg, and whether both ends are set.
    struct Leg
    {
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
        double dx = 0.0, dy = 0.0, length = 0.0;
        bool set = false;
    };
    static std::vector<Leg> Legs(const std::vector<KxPoint>& at);
    /// True when the two legs provably do not meet: both set, not nearly parallel, extents more than kApart apart.
    static bool Apart(const Leg& a, const Leg& b);
};
