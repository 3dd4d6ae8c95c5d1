#pragma once
// KxDtmSpacedAlong: the model points found near a segment, given as (distance along the segment, point number),
// in their order along it; a point within `limit` (m) along the segment of the one kept before it is left out.
// The point searches that complete a path through the model (KxDtmBase::PointsAlong, the difference model's grid)
// share it.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

inline std::vector<std::int64_t> KxDtmSpacedAlong(std::vector<std::pair<double, std::int64_t>>& found, double limit)
{
    std::sort(found.begin(), found.end());
    std::vector<std::int64_t> kept;
    double previous = -1e300;
    for (const auto& [along, number] : found) {
        if (along - previous <= limit) continue;
        kept.push_back(number);
        previous = along;
    }
    return kept;
}
