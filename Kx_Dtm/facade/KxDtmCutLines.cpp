/*
 * Turns overlap records into segments and joins these into polylines. FromRecords filters and
 * converts, Chains links the result greedily in input order, so the order of the records decides
 * where a chain starts and which way it runs.
 */
#include "facade/KxDtmCutLines.h"

#include "model/KxDtmOverlap.h"

#include <cmath>
#include <deque>

namespace kxdtmcutlines
{
/// Heights below this mark an end without height.
constexpr double kLowestHeight = -9999.0;

// Compares east and north separately and ignores height, so ends at different heights still join.
bool Meets(const KxPoint3D& p, const KxPoint3D& q)
{
    return std::abs(p.x - q.x) <= KxDtmCutLines::kTolerance && std::abs(p.y - q.y) <= KxDtmCutLines::kTolerance;
}
} // namespace kxdtmcutlines

std::vector<KxDtmCutLines::Segment> KxDtmCutLines::FromRecords(const std::vector<KxDtmOverlap>& records)
{
    std::vector<Segment> segments;
    for (const KxDtmOverlap& r : records) {
        if (r.count <= 0 || r.split <= 0 || r.count > KxDtmOverlap::kCapacity || r.split > KxDtmOverlap::kCapacity)
            continue;
        // count and split are one-based positions in the record's arrays, hence the range test
        // above and the subtraction here.
        const int a = r.count - 1, b = r.split - 1;
        if (r.value[a] < kxdtmcutlines::kLowestHeight || r.value[b] < kxdtmcutlines::kLowestHeight) continue;
        segments.push_back({KxPoint3D(r.x[a], r.y[a], r.value[a]), KxPoint3D(r.x[b], r.y[b], r.value[b])});
    }
    return segments;
}

std::vector<std::vector<KxPoint3D>> KxDtmCutLines::Chains(const std::vector<Segment>& segments)
{
    using kxdtmcutlines::Meets;
    std::vector<bool> used(segments.size(), false);
    std::vector<std::vector<KxPoint3D>> chains;
    for (std::size_t first = 0; first < segments.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::deque<KxPoint3D> chain{segments[first].a, segments[first].b};
        for (bool joined = true; joined;) {
            joined = false;
            // Segments before first are already used. Given AB, CD, BC, the first scan joins BC
            // and the second CD, giving A, B, C, D. A closed ring keeps its meeting point at both
            // ends.
            for (std::size_t k = first + 1; k < segments.size(); ++k) {
                if (used[k]) continue;
                const Segment& s = segments[k];
                if (Meets(s.a, chain.front()) || Meets(s.b, chain.front())) {
                    chain.push_front(Meets(s.a, chain.front()) ? s.b : s.a);
                } else if (Meets(s.a, chain.back()) || Meets(s.b, chain.back())) {
                    chain.push_back(Meets(s.a, chain.back()) ? s.b : s.a);
                } else {
                    continue;
                }
                used[k] = true;
                joined = true;
            }
        }
        chains.emplace_back(chain.begin(), chain.end());
    }
    return chains;
}
