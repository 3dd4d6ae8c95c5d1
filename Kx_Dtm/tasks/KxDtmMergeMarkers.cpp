/*
 * Finds the joint outer border of two terrain models whose outlines cross. Each outline is first
 * turned into a walkable list in which crossing k stands as the negative entry ~k between the
 * point numbers, sorted by its distance along the outline. The tracing then walks these lists,
 * changing to the other one at each crossing, and hands back the ring with the largest area. Both
 * lists must use the same k for the same crossing, since that index is the only link between them.
 */
#include "tasks/KxDtmMergeMarkers.h"

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxTrace.h"
#include "tasks/KxDtmMergeOutline.h"
#include "tasks/KxDtmRingIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxdtmmergemarkers
{
// Point numbers count from 1 but GetPoint counts from 0, hence the minus one. Without a model or
// its base the vertex keeps its default coordinates.
KxDtmMergeVertex VertexOf(const KxDtmMergeMarkers::MarkedList& list, std::int64_t number)
{
    KxDtmMergeVertex v;
    v.model = list.modelNumber;
    v.number = number;
    if (KxDtmBase* base = list.model ? list.model->GetDtmBase() : nullptr) {
        const KxPoint p = base->GetPoint(number - 1);
        v.x = p.x;
        v.y = p.y;
    }
    return v;
}

/// The position of the marker of crossing k in the list, -1 when it is not there.
std::int64_t FindMarker(const std::vector<std::int64_t>& entries, std::int64_t k)
{
    // The complement keeps crossing 0 distinguishable from a point number: 0 is stored as -1, 4 as
    // -5.
    const auto it = std::find(entries.begin(), entries.end(), ~k);
    return it == entries.end() ? -1 : static_cast<std::int64_t>(it - entries.begin());
}

/// The next position of a walk: past the last entry the walk goes on at position 1 (position 0 repeats the
/// closing point).
std::int64_t NextPosition(std::int64_t position, std::int64_t size)
{
    return position + 1 < size ? position + 1 : 1;
}
} // namespace kxdtmmergemarkers

// Needs stations measured from the first vertex along the same segments, and one x and y per
// number. Segments of length 5 and 5 with stations {7, 3} give n0, -2, n1, -1, n2 and the result
// 2. A station at or past the full length gets no marker, so the result can be below the station
// count.
std::int64_t KxDtmMergeMarkers::InsertIntersectionPoints(const std::vector<std::int64_t>& numbers,
                                                         const std::vector<double>& xs, const std::vector<double>& ys,
                                                         const std::vector<double>& stations,
                                                         std::vector<std::int64_t>& output)
{
    output.clear();
    if (numbers.empty()) return 0;
    std::vector<std::int64_t> order(stations.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than stations, so a marker still names its original crossing; equal
    // stations stay in index order.
    std::stable_sort(order.begin(), order.end(), [&stations](std::int64_t a, std::int64_t b) {
        return stations[static_cast<std::size_t>(a)] < stations[static_cast<std::size_t>(b)];
    });
    output.push_back(numbers.front());
    kxw::Trace(QStringLiteral("KxAddDtmDialog.InsertIntersectionPoints() lup[%Id]: %Id "), std::int64_t{0},
               numbers.front());
    std::size_t next = 0;
    std::int64_t inserted = 0;
    double running = 0.0;
    for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
        running += std::hypot(xs[k + 1] - xs[k], ys[k + 1] - ys[k]);
        // The strict comparison puts a crossing that lies exactly on a vertex behind that vertex,
        // in the next segment.
        while (next < order.size() && stations[static_cast<std::size_t>(order[next])] < running) {
            output.push_back(~order[next]);
            kxw::Trace(QStringLiteral("KxAddDtmDialog.InsertIntersectionPoints() lup[%Id]: %Id "),
                       static_cast<std::int64_t>(output.size() - 1), output.back());
            ++next;
            ++inserted;
        }
        output.push_back(numbers[k + 1]);
        kxw::Trace(QStringLiteral("KxAddDtmDialog.InsertIntersectionPoints() lup[%Id]: %Id %12.2f "),
                   static_cast<std::int64_t>(output.size() - 1), numbers[k + 1], running);
    }
    return inserted;
}

bool KxDtmMergeMarkers::TraceNewBorder(const MarkedList& list1, const MarkedList& list2, std::int64_t n,
                                       const KxDtmRingIndex& testRing, std::vector<KxDtmMergeVertex>& border)
{
    using namespace kxdtmmergemarkers;
    border.clear();
    if (n <= 0 || list1.entries.size() < 2 || list2.entries.size() < 2) return false;
    std::vector<char> used(static_cast<std::size_t>(n), 0);
    std::vector<std::vector<KxDtmMergeVertex>> rings;
    std::int64_t visited = 0;
    // One budget for all walks together, so that inconsistent lists cannot make the tracing run
    // endlessly.
    const std::int64_t steps = 2 * static_cast<std::int64_t>(list1.entries.size() + list2.entries.size()) + 2 * n;
    std::int64_t walked = 0;
    while (visited < n && walked < steps) {
        // A start: a crossing not used yet followed on list 1 by a point outside the test ring.
        std::int64_t start = -1;
        const std::vector<std::int64_t>& first = list1.entries;
        for (std::size_t p = 0; p + 1 < first.size() && start < 0; ++p) {
            // A crossing directly followed by another one cannot be a start, as there is no point
            // between them to test.
            if (first[p] >= 0 || first[p + 1] < 0) continue;
            const std::int64_t k = ~first[p];
            if (k >= n || used[static_cast<std::size_t>(k)]) continue;
            const KxDtmMergeVertex v = VertexOf(list1, first[p + 1]);
            if (testRing.PosToRing(v.x, v.y, 0.001) == 1) start = static_cast<std::int64_t>(p);
        }
        if (start < 0) break;
        // Marking the start as used is what closes the ring: the walk ends when it meets this
        // marker again.
        used[static_cast<std::size_t>(~first[start])] = 1;
        rings.emplace_back();
        const MarkedList* list = &list1;
        std::int64_t position = start + 1;
        while (walked++ < steps) {
            const std::vector<std::int64_t>& entries = list->entries;
            const std::int64_t size = static_cast<std::int64_t>(entries.size());
            const std::int64_t entry = entries[static_cast<std::size_t>(position)];
            if (entry >= 0) {
                rings.back().push_back(VertexOf(*list, entry));
                const KxDtmMergeVertex& v = rings.back().back();
                kxw::Trace(QStringLiteral("Dtm.AddDtm: Added Vertex  %16Id %13.4f %13.4f %12.5f"), v.number, v.x, v.y,
                           0.0);
                position = NextPosition(position, size);
                continue;
            }
            // The start is counted only on the return to it. With crossings 0 and 1, a walk from 0
            // meets 1, changes lists and meets 0, which makes 2 and ends the search.
            ++visited;
            const std::int64_t k = ~entry;
            if (k >= n || used[static_cast<std::size_t>(k)]) break;
            used[static_cast<std::size_t>(k)] = 1;
            list = list == &list1 ? &list2 : &list1;
            const std::int64_t other = FindMarker(list->entries, k);
            if (other < 0) break;
            // Continues behind the marker; staying on it would meet the crossing just marked as
            // used and end the ring. Crossings add no vertex, so the border joins the points on
            // either side directly.
            position = NextPosition(other, static_cast<std::int64_t>(list->entries.size()));
        }
    }
    std::size_t collected = 0;
    for (const auto& ring : rings)
        collected += ring.size();
    if (collected < 2) return false;
    std::size_t best = 0;
    // Starts below zero so that even a ring without area can be chosen; on a tie the ring found
    // first stays.
    double bestArea = -1.0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        std::vector<double> xs;
        std::vector<double> ys;
        for (const KxDtmMergeVertex& v : rings[r]) {
            xs.push_back(v.x);
            ys.push_back(v.y);
        }
        const double area = KxDtmMergeOutline::PolygonArea(xs, ys);
        if (area > bestArea) {
            bestArea = area;
            best = r;
        }
    }
    border = rings[best];
    return border.size() > 1;
}
