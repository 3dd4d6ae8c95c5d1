// Fence selection: every element whose points lie inside a fence polygon (or, in crossing mode, reach into it
// or are crossed by its outline) changes its selection. The points of all elements near the fence are
// classified in batches by one x-sorted sweep over the fence edges instead of one point-in-polygon test per
// point: a point is inside when an odd number of fence edges passes above it or through it.
#include "sheet/KxSheetFence.h"

#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
// Edges whose x changes by no more than this are passed over by the sweep.
constexpr double kFenceVerticalDx = 1e-6;
// Segments whose direction cross product is no larger than this are parallel and never cross.
constexpr double kFenceParallel = 1e-8;

// Frees a fence copy made here.
struct KxFenceFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};

// The vertices of the (closed) fence as x and y arrays for the sweep.
struct KxFencePolygon
{
    std::vector<double> x;
    std::vector<double> y;
};

KxFencePolygon FenceMakePolygon(const tagDRAWDESC* fence)
{
    KxFencePolygon polygon;
    const double* d = KxDrawDesc::Slots(fence);
    const std::int64_t count = KxDrawDesc::VertexCount(fence);
    for (std::int64_t i = 0; i < count; ++i) {
        polygon.x.push_back(d[4 * i]);
        polygon.y.push_back(d[4 * i + 1]);
    }
    // A closed fence may end within 1e-6 of its start: the ring ends exactly there.
    polygon.x.back() = polygon.x.front();
    polygon.y.back() = polygon.y.front();
    return polygon;
}

// The points of one batch in gathering order (the points of one element are consecutive) and, per point,
// the number of fence edges on or above it.
struct KxFenceBatch
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<tagDRAWDESC*> owner;
    std::vector<std::int64_t> crossings;
    std::vector<std::pair<double, std::int64_t>> keyed;
    std::vector<double> sortedX;
    std::vector<double> sortedY;
    std::vector<std::int64_t> sortedCount;

    void Reserve(std::int64_t points)
    {
        x.reserve(static_cast<std::size_t>(points));
        y.reserve(static_cast<std::size_t>(points));
        owner.reserve(static_cast<std::size_t>(points));
    }
    void Clear()
    {
        x.clear();
        y.clear();
        owner.clear();
    }
};

// Raises the counter of every batch point that lies on or below the edge from (x1, y1) to (x2, y2) within its
// x range, walking the sorted points from the cursor in the edge's direction; the cursor stops at the first
// point beyond the edge's end.
void FenceSweepEdge(KxFenceBatch& batch, double x1, double y1, double x2, double y2, std::int64_t& cursor)
{
    const auto count = static_cast<std::int64_t>(batch.sortedX.size());
    const double slope = (y2 - y1) / (x2 - x1);
    const double* xs = batch.sortedX.data();
    const double* ys = batch.sortedY.data();
    std::int64_t* counts = batch.sortedCount.data();
    if (x2 > x1) {
        std::int64_t i = std::max<std::int64_t>(cursor, 0);
        for (; i < count && xs[i] <= x2; ++i) {
            if (xs[i] >= x1 && ys[i] <= y1 + (xs[i] - x1) * slope) ++counts[i];
        }
        cursor = i;
        return;
    }
    std::int64_t i = std::min(cursor, count - 1);
    for (; i >= 0 && xs[i] >= x2; --i) {
        if (xs[i] <= x1 && ys[i] <= y1 + (xs[i] - x1) * slope) ++counts[i];
    }
    cursor = i;
}

// Counts for every batch point the fence edges on or above it. Where the fence passes through a vertex in one
// x direction, a point at the vertex's x is counted for one of the two edges; where it turns back, for both.
void FenceCountCrossings(const KxFencePolygon& fence, const KxRect& fenceBox, KxFenceBatch& batch)
{
    // Points left or right of the fence box or above it have no edge on or above them: their count stays 0
    // without sorting them. The others are sorted by x as (x, index) pairs, which sort faster than indices.
    const std::size_t count = batch.x.size();
    batch.crossings.assign(count, 0);
    batch.keyed.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const double x = batch.x[i];
        if (x >= fenceBox.left && x <= fenceBox.right && batch.y[i] <= fenceBox.top)
            batch.keyed.emplace_back(x, static_cast<std::int64_t>(i));
    }
    std::sort(batch.keyed.begin(), batch.keyed.end());
    const std::size_t sorted = batch.keyed.size();
    batch.sortedX.resize(sorted);
    batch.sortedY.resize(sorted);
    batch.sortedCount.assign(sorted, 0);
    for (std::size_t i = 0; i < sorted; ++i) {
        batch.sortedX[i] = batch.keyed[i].first;
        batch.sortedY[i] = batch.y[static_cast<std::size_t>(batch.keyed[i].second)];
    }

    // The cursor starts as if the last edge that runs in x had just been swept, so that the closing vertex is
    // treated like every other vertex.
    const std::size_t edges = fence.x.size();
    std::int64_t cursor = -1;
    bool moving = false;
    for (std::size_t k = edges - 1; k >= 1 && !moving; --k) {
        const double dx = fence.x[k] - fence.x[k - 1];
        if (std::fabs(dx) <= kFenceVerticalDx) continue;
        moving = true;
        const double end = fence.x[k];
        if (dx > 0.0)
            cursor = std::upper_bound(batch.sortedX.begin(), batch.sortedX.end(), end) - batch.sortedX.begin();
        else
            cursor = (std::lower_bound(batch.sortedX.begin(), batch.sortedX.end(), end) - batch.sortedX.begin()) - 1;
    }
    if (!moving) return;
    for (std::size_t k = 1; k < edges; ++k) {
        if (std::fabs(fence.x[k] - fence.x[k - 1]) <= kFenceVerticalDx) continue;
        FenceSweepEdge(batch, fence.x[k - 1], fence.y[k - 1], fence.x[k], fence.y[k], cursor);
    }
    for (std::size_t i = 0; i < batch.keyed.size(); ++i)
        batch.crossings[static_cast<std::size_t>(batch.keyed[i].second)] = batch.sortedCount[i];
}

// 1 when the segments (ax1, ay1)-(ax2, ay2) and (bx1, by1)-(bx2, by2) cross or touch; parallel ones never do.
int FenceSegmentsCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2)
{
    const double adx = ax2 - ax1;
    const double ady = ay2 - ay1;
    const double bdx = bx2 - bx1;
    const double bdy = by2 - by1;
    const double d = adx * bdy - ady * bdx;
    if (std::fabs(d) <= kFenceParallel) return 0;
    const double ex = bx1 - ax1;
    const double ey = by1 - ay1;
    const double t = (ex * bdy - ey * bdx) / d;
    const double s = (ex * ady - ey * adx) / d;
    return t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0 ? 1 : 0;
}

// 1 when a segment of the run of `count` points (`stride` doubles apart) crosses the fence; segments whose box
// misses the fence box are passed over.
int FenceCrossesRun(const tagDRAWDESC* fence, const KxRect& fenceBox, const double* d, std::int64_t count,
                    std::int64_t stride)
{
    for (std::int64_t i = 1; i < count; ++i) {
        const double* a = d + stride * (i - 1);
        const double* b = d + stride * i;
        if (fenceBox.IsOverlappedBy(KxRect(a[0], a[1], b[0], b[1])) &&
            KxSheetFence::IsCrossedLine(fence, a[0], a[1], b[0], b[1]))
            return 1;
    }
    return 0;
}

// 1 when a side of the quadrangle crosses the fence.
int FenceCrossesQuad(const tagDRAWDESC* fence, const double xs[4], const double ys[4])
{
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (KxSheetFence::IsCrossedLine(fence, xs[i], ys[i], xs[j], ys[j])) return 1;
    }
    return 0;
}

// Appends the points that stand for the element in the fence test: the stored vertices of lines and areas, the
// insertion point of a symbol, the corners of a text box or an image, the vertices of both border lines and
// both ends of every hatch stroke of a slope.
void FenceElementPoints(tagDRAWDESC* e, std::vector<double>& xs, std::vector<double>& ys)
{
    double* d = KxDrawDesc::Slots(e);
    auto addRun = [&](const double* p, std::int64_t count, std::int64_t stride) {
        for (std::int64_t i = 0; i < count; ++i) {
            xs.push_back(p[stride * i]);
            ys.push_back(p[stride * i + 1]);
        }
    };
    double cornerX[6];
    double cornerY[6];
    auto addCorners = [&]() {
        xs.insert(xs.end(), cornerX, cornerX + 4);
        ys.insert(ys.end(), cornerY, cornerY + 4);
    };
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        addRun(d, KxDrawDesc::VertexCount(e), 4);
        return;
    case kDrawSymbol:
        addRun(d, 1, 4);
        return;
    case kDrawText:
        KxDrawBase::GetCornersOfText(d, static_cast<int>(e->nInfo), cornerX, cornerY);
        addCorners();
        return;
    case kDrawImage:
    case kDrawWMS:
        if (KxDrawBase::GetCornersOfImage(e, cornerX, cornerY)) addCorners();
        return;
    case kDrawSlope: {
        const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
        const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
        addRun(d + KxDrawDesc::kSlopeLine1, e->nInfo & KxDrawDesc::kVertexMask, 3);
        addRun(d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3);
        addRun(d + ih + 1, 2 * static_cast<std::int64_t>(d[ih]), 3);
        return;
    }
    default:
        return;
    }
}
} // namespace

// ---- Fence selection ------------------------------------------------------------------------------------

std::int64_t KxSheetFence::SelectElements(tagDRAWDESC* fence, int crossing)
{
    return SelectElements(fence, crossing, kFenceBatchPoints);
}

std::int64_t KxSheetFence::SelectElements(tagDRAWDESC* fence, int crossing, std::int64_t batchPoints)
{
    if (!fence || !KxDrawDesc::IsLine(fence->nType) || KxDrawDesc::VertexCount(fence) < 3) return 0;
    // A fence left open is closed on a copy: the sweep counts crossings of a ring.
    const double* d = KxDrawDesc::Slots(fence);
    const std::int64_t last = 4 * (KxDrawDesc::VertexCount(fence) - 1);
    std::unique_ptr<tagDRAWDESC, KxFenceFree> closed;
    if (std::hypot(d[last] - d[0], d[last + 1] - d[1]) >= 1e-6) {
        closed.reset(CopyAndClose(fence));
        if (!closed) return 0;
        fence = closed.get();
    }
    const KxFencePolygon polygon = FenceMakePolygon(fence);
    KxRect fenceBox;
    for (std::size_t i = 0; i < polygon.x.size(); ++i)
        fenceBox.AddPoint(polygon.x[i], polygon.y[i], i == 0);
    batchPoints = std::max<std::int64_t>(batchPoints, 1);

    const kxw::WaitCursor wait;
    const bool trace = kxw::IsTraceOn();
    KxFenceBatch batch;
    batch.Reserve(2 * std::min(batchPoints, kFenceBatchPoints));
    std::int64_t toggled = 0;
    for (tagDRAWDESC* next = m_pFirst; next;) {
        batch.Clear();
        next = LoadElemPoints(next, fenceBox, batchPoints, batch.x, batch.y, batch.owner);
        if (batch.x.empty()) break;
        FenceCountCrossings(polygon, fenceBox, batch);
        const std::size_t count = batch.x.size();
        for (std::size_t i = 0; trace && i < count; ++i)
            kxw::Trace(QStringLiteral("DrawSheet.SelectElements: i=%Id x=%.3f y=%.3f type=%d res=%Id"),
                       static_cast<std::int64_t>(i), batch.x[i], batch.y[i], static_cast<int>(batch.owner[i]->nType),
                       batch.crossings[i]);
        for (std::size_t first = 0; first < count;) {
            std::size_t end = first;
            std::int64_t inside = 0;
            for (; end < count && batch.owner[end] == batch.owner[first]; ++end)
                inside += batch.crossings[end] % 2;
            const auto points = static_cast<std::int64_t>(end - first);
            toggled += TryElementSelect(batch.owner[first], inside, points - inside, crossing, fence, fenceBox);
            first = end;
        }
    }
    return toggled;
}

int KxSheetFence::IsCrossedLine(const tagDRAWDESC* polyline, double x1, double y1, double x2, double y2)
{
    if (!polyline || !KxDrawDesc::IsLine(polyline->nType)) return 0;
    const double* d = KxDrawDesc::Slots(polyline);
    const std::int64_t count = KxDrawDesc::VertexCount(polyline);
    for (std::int64_t i = 1; i < count; ++i) {
        if (FenceSegmentsCross(d[4 * i - 4], d[4 * i - 3], d[4 * i], d[4 * i + 1], x1, y1, x2, y2)) return 1;
    }
    return 0;
}

tagDRAWDESC* KxSheetFence::LoadElemPoints(tagDRAWDESC* first, const KxRect& fenceBox, std::int64_t limit,
                                          std::vector<double>& xs, std::vector<double>& ys,
                                          std::vector<tagDRAWDESC*>& owners)
{
    for (tagDRAWDESC* e = first; e; e = e->pNext) {
        const std::size_t start = xs.size();
        FenceElementPoints(e, xs, ys);
        // The box of the element's own points decides whether they stay: an element whose points all lie
        // outside the fence box can neither lie inside the fence nor cross it.
        double left = 1e300;
        double right = -1e300;
        double bottom = 1e300;
        double top = -1e300;
        for (std::size_t i = start; i < xs.size(); ++i) {
            left = std::min(left, xs[i]);
            right = std::max(right, xs[i]);
            bottom = std::min(bottom, ys[i]);
            top = std::max(top, ys[i]);
        }
        if (xs.size() > start &&
            (left > fenceBox.right || right < fenceBox.left || bottom > fenceBox.top || top < fenceBox.bottom)) {
            xs.resize(start);
            ys.resize(start);
        }
        owners.resize(xs.size(), e);
        if (static_cast<std::int64_t>(xs.size()) >= limit) return e->pNext;
    }
    return nullptr;
}

int KxSheetFence::TryElementSelect(tagDRAWDESC* e, std::int64_t inside, std::int64_t outside, int crossing,
                                   const tagDRAWDESC* fence, const KxRect& fenceBox)
{
    const bool selected = IsSelectedElement(e) != 0;
    if (GetSelectionMode() != 0) {
        if (selected || !IsOnVisibleLayer(e)) return 0;
    } else if (!selected) {
        return 0;
    }
    if (outside > 0) {
        if (!crossing) return 0;
        if (inside == 0 && !IsCrossedOutline(e, fence, fenceBox)) return 0;
    }
    SelectElement(e);
    return 1;
}

int KxSheetFence::IsCrossedOutline(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox)
{
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        return IsCrossedLine(e, fence, fenceBox);
    case kDrawText:
        return IsCrossedText(e, fence);
    case kDrawImage:
        return IsCrossedImage(e, fence);
    case kDrawSlope:
        return IsCrossedSlope(e, fence, fenceBox);
    default:
        return 0; // symbols and map-service images count by their points only
    }
}

int KxSheetFence::IsCrossedLine(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox)
{
    return FenceCrossesRun(fence, fenceBox, KxDrawDesc::Slots(e), KxDrawDesc::VertexCount(e), 4);
}

int KxSheetFence::IsCrossedText(const tagDRAWDESC* e, const tagDRAWDESC* fence)
{
    double xs[6];
    double ys[6];
    GetCornersOfText(KxDrawDesc::Slots(e), static_cast<int>(e->nInfo), xs, ys);
    return FenceCrossesQuad(fence, xs, ys);
}

int KxSheetFence::IsCrossedImage(const tagDRAWDESC* e, const tagDRAWDESC* fence)
{
    double xs[4];
    double ys[4];
    return GetCornersOfImage(e, xs, ys) ? FenceCrossesQuad(fence, xs, ys) : 0;
}

int KxSheetFence::IsCrossedSlope(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox)
{
    const double* d = KxDrawDesc::Slots(e);
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    if (FenceCrossesRun(fence, fenceBox, d + KxDrawDesc::kSlopeLine1, e->nInfo & KxDrawDesc::kVertexMask, 3) ||
        FenceCrossesRun(fence, fenceBox, d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3))
        return 1;
    const double* stroke = d + ih + 1;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(d[ih]); ++i, stroke += 6) {
        if (IsCrossedLine(fence, stroke[0], stroke[1], stroke[3], stroke[4])) return 1;
    }
    return 0;
}
