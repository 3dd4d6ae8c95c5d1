#pragma once
// What the OKSTRA terrain-model tests compare of a model: its visible triangles as sorted triples of plan positions
// and its breakline edges as ordered pairs of plan positions.

#include "model/KxDtmBase.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace kxdtmokstrashapes
{
using OkstraSpot = std::pair<double, double>;
using OkstraTriple = std::array<OkstraSpot, 3>;
using OkstraSegment = std::pair<OkstraSpot, OkstraSpot>;

/// The visible triangles of a model as sorted triples of plan positions.
inline std::set<OkstraTriple> OkstraVisibleTriangles(KxDtmBase& dtm)
{
    std::set<OkstraTriple> triangles;
    std::int64_t a = 0, b = 0, c = 0;
    for (std::int64_t n = dtm.GetNextTriangle(&a, &b, &c, 1, nullptr); n; n = dtm.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        if (dtm.IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) continue;
        OkstraTriple triple;
        int k = 0;
        for (const std::int64_t p : {a, b, c}) {
            const KxPoint point = dtm.GetPoint(p);
            triple[static_cast<std::size_t>(k++)] = {point.x, point.y};
        }
        std::sort(triple.begin(), triple.end());
        triangles.insert(triple);
    }
    return triangles;
}

/// The lines with the breakline bit as plan segments, the smaller end first.
inline std::set<OkstraSegment> OkstraBreaklineSegments(KxDtmBase& dtm)
{
    std::set<OkstraSegment> segments;
    std::int64_t rows = 0;
    const std::int64_t* table = dtm.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows; ++r) {
        if (!(table[5 * r + 4] & KxDtmCore::kBreakLine)) continue;
        const KxPoint a = dtm.GetPoint(table[5 * r] - 1);
        const KxPoint b = dtm.GetPoint(table[5 * r + 1] - 1);
        const OkstraSpot first{a.x, a.y};
        const OkstraSpot second{b.x, b.y};
        segments.insert(first < second ? OkstraSegment{first, second} : OkstraSegment{second, first});
    }
    return segments;
}
} // namespace kxdtmokstrashapes
