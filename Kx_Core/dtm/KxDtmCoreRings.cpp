// KxDtmCore: outer borders, holes and the hull read back from the line table, their removal, and the
// position of points and segments relative to closed rings.
//
// Removing a border or hole classes every line first and changes nothing when a line crosses or
// touches the ring inside its length: a half-done removal would leave a model whose hidden parts no
// longer match any ring, without an undo record to repair it.

#include "dtm/KxDtmCore.h"

#include "dtm/KxRingPosition.h"
#include "dtm/KxRingTree.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxLine.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// Both passes of GetAllPosToRing skip ring edges of this length or shorter, so an edge too short
// to have a usable direction neither takes points onto the ring nor counts as a crossing.
constexpr double kMinRingEdge = 1e-5;

// Even-odd test of a position against a closed ring of positions (first repeated at the end).
bool PtInRing(const std::vector<KxPoint>& ring, double x, double y)
{
    // Each edge crossed by the ray flips the answer, so an odd number of crossings ends as inside.
    // A ring with fewer than two positions has no edge and leaves every position outside.
    // Closeness to an edge is not looked at here; PosToRing settles that first.
    bool inside = false;
    for (std::size_t k = 1; k < ring.size(); ++k)
        if (KxRingPosition::CrossesRay(ring[k - 1], ring[k], x, y))
            inside = !inside;
    return inside;
}

// Accepts open and closed rings alike: a ring that already ends where it starts is returned as it
// is, so the first position is never doubled. An empty ring stays empty.
std::vector<KxPoint> Closed(std::vector<KxPoint> ring)
{
    if (!ring.empty() && ring.front() != ring.back())
        ring.push_back(ring.front());
    return ring;
}
} // namespace

// ---- Chaining rings ----------------------------------------------------------------------------

double KxDtmCore::AreaOfPolygon(const KxIntArray* ring) const
{
    return AreaOfPolygon(ring->GetData(), ring->GetSize());
}

// Chains the lines that carry `bit` (or, for the hull, lack a third point) into one ring: lines in
// table order extend it while they fit, the others wait in a pool that is searched afterwards.
int KxDtmCore::ChainRing(KxIntArray* ring, std::int64_t bit, std::int64_t start, int hull) const
{
    // Returns 1 only for a closed ring. On 0 the ring still holds the part that was chained, which
    // callers may look at but must not take as closed.
    ring->RemoveAll();
    std::vector<std::pair<std::int64_t, std::int64_t>> pool;
    // Elements 0 and 1 of a line are its end points, 2 and 3 the third points of the triangles
    // beside it (0 for none), and 4 is the word of flag bits. In hull mode `bit` is not used.
    const auto selected = [&](const std::int64_t* line) {
        return hull ? (line[2] == 0 || line[3] == 0) : (line[4] & bit) != 0;
    };
    // The point at the open end of the ring; the next line has to have it as one of its ends.
    std::int64_t end = 0;
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        const std::int64_t* line = Line(k);
        if (!selected(line))
            continue;
        if (ring->IsEmpty() && k >= start) {
            ring->Add(line[0]);
            ring->Add(line[1]);
            end = line[1];
        } else if (!ring->IsEmpty() && line[0] == end) {
            ring->Add(end = line[1]);
        } else if (!ring->IsEmpty() && line[1] == end) {
            ring->Add(end = line[0]);
        } else {
            pool.emplace_back(line[0], line[1]);
        }
    }
    // Pool position of the last hit. The search fans out from it, since lines that follow each
    // other in the ring tend to lie close together in table order.
    std::int64_t last = 0;
    while (!ring->IsEmpty() && end != (*ring)[0] && !pool.empty()) {
        std::int64_t found = -1;
        const auto size = static_cast<std::int64_t>(pool.size());
        // The steps visit last, last + 1, last - 1, last + 2, last - 2 and so on. Step 2 * size
        // reaches size places to either side, so the whole pool has been seen before the search
        // gives up; positions outside the pool are passed over.
        for (std::int64_t step = 0; step < 2 * size + 1 && found < 0; ++step) {
            const std::int64_t k = (step % 2 == 0) ? last - step / 2 : last + (step + 1) / 2;
            if (k >= 0 && k < size && (pool[k].first == end || pool[k].second == end))
                found = k;
        }
        // No waiting line continues the ring, so it stays open and the result is 0.
        if (found < 0)
            break;
        ring->Add(end = pool[found].first == end ? pool[found].second : pool[found].first);
        // A used line leaves the pool, otherwise the search could run back along it. Its follower
        // moves to the same position, so `found` remains the place to search from, cut back by one
        // when the last entry was taken.
        pool.erase(pool.begin() + found);
        last = std::min<std::int64_t>(found, static_cast<std::int64_t>(pool.size()) - 1);
    }
    // The smallest ring is a triangle, whose closed form has four entries such as 3, 8, 5, 3. The
    // size test comes first and also keeps an empty ring from being read.
    return ring->GetSize() > 3 && end == (*ring)[0] ? 1 : 0;
}

int KxDtmCore::GetBorder(KxIntArray* ring, std::int64_t start, int clockwise, int closed, int showError)
{
    TraceLine("KxDtmCore.GetBorder II: Started %d", 0);
    const std::int64_t bit = start >= 1 ? kHoleBorder : kOuterBorder;
    const std::int64_t first = start >= 1 ? start : -start;
    if (!ChainRing(ring, bit, first, 0)) {
        if (showError)
            AskInternalError(Feedback(), 1);
        return 0;
    }
    // A negative area means the ring runs against the clock. Only the entries between the two
    // equal ends are reversed, so the start point stays: 1, 5, 9, 7, 1 becomes 1, 7, 9, 5, 1.
    if (clockwise && AreaOfPolygon(ring) < 0.0)
        std::reverse(ring->GetData() + 1, ring->GetData() + ring->GetSize() - 1);
    if (!closed)
        ring->RemoveAt(ring->GetSize() - 1);
    TraceLine("KxDtmCore.GetBorder II: Finished %d", ring->GetSize());
    return 1;
}

// Variant for a buffer of the caller. Its result is the other way round from the overload above: 0
// for a closed ring that fits, -1 otherwise.
int KxDtmCore::GetBorder(std::int64_t* ring, std::int64_t capacity, std::int64_t* count, std::int64_t start,
                         int showError)
{
    KxIntArray chained;
    const int closed = GetBorder(&chained, start, 0, 1, showError);
    *count = chained.GetSize();
    // At most `capacity` entries are written, while `count` holds the full length. After a failure
    // `count` can therefore exceed what the buffer holds, and callers must limit their loops to
    // the capacity.
    std::copy_n(chained.GetData(), std::min(capacity, chained.GetSize()), ring);
    return closed && chained.GetSize() <= capacity ? 0 : -1;
}

int KxDtmCore::GetHull(KxIntArray* ring, int clockwise, int closed, int showError)
{
    if (!ChainRing(ring, 0, 1, 1)) {
        if (showError)
            AskInternalError(Feedback(), 1);
        return 0;
    }
    // The closed ring has the same point at both ends, so reversing all of it leaves it closed and
    // with the same start.
    if (clockwise && AreaOfPolygon(ring) < 0.0)
        std::reverse(ring->GetData(), ring->GetData() + ring->GetSize());
    if (!closed)
        ring->RemoveAt(ring->GetSize() - 1);
    return 1;
}

int KxDtmCore::GetEnvelope(double, std::int64_t* ring, std::int64_t capacity, std::int64_t* count)
{
    KxIntArray hull;
    // When the hull does not close, the answer of ShowError decides: 1 goes on with the part that
    // was chained, anything else ends with -1.
    if (!GetHull(&hull, 1, 1, 1) && ShowError(1) != 1)
        return -1;
    *count = hull.GetSize();
    // Unlike the buffer variant of GetBorder, nothing is copied when the hull does not fit;
    // `count` is already set and tells the size needed.
    if (hull.GetSize() > capacity) {
        Feedback().Ask(QStringLiteral("DtmCore"), 0, 1105, 1, 1000u, static_cast<std::uint64_t>(capacity));
        return -1;
    }
    std::copy_n(hull.GetData(), hull.GetSize(), ring);
    return 0;
}

// Walks from the start line to the neighbouring line that continues the ring, probing the lines next
// to the current one first: the lines at a point lie close together in the sorted table.
int KxDtmCore::GetBorder(std::vector<KxDtmPoint>& ring, std::int64_t lineIndex, int showError)
{
    // Here `lineIndex` is the line to start from, with the same sign rule as the other overloads.
    // A result of 0 does not by itself mean a closed ring: an index outside the table gives 0 with
    // an empty ring, and an open ring gives 0 when `showError` is off. Callers compare the first
    // and last point.
    TraceLine("KxDtmCore.GetBorder III: Started %d", 0);
    ring.clear();
    // The walk keeps its visited lines in the kMark bit of the line table itself. Marks left from
    // elsewhere would hide lines from the search, so they are cleared before the walk and again
    // after it.
    ClearLineMarks();
    const std::int64_t bit = lineIndex >= 1 ? kHoleBorder : kOuterBorder;
    std::int64_t current = lineIndex >= 1 ? lineIndex : -lineIndex;
    if (current < 1 || current > m_nLineCount)
        return 0;
    ring.emplace_back(Line(current)[0]);
    ring.emplace_back(Line(current)[1]);
    while (true) {
        // Marked lines are not taken again. Each round uses up one line, so the loop ends even
        // where the border branches or touches itself.
        Line(current)[4] |= kMark;
        const std::int64_t end = ring.back().index;
        if (end == ring.front().index)
            break;
        std::int64_t next = 0;
        for (std::int64_t step = 1; step <= 2 * m_nLineCount && !next; ++step) {
            const std::int64_t k = current + ((step % 2) ? (step + 1) / 2 : -(step / 2));
            if (k < 1 || k > m_nLineCount)
                continue;
            const std::int64_t* line = Line(k);
            // Hidden lines are passed over here, which ChainRing does not do.
            if ((line[4] & bit) && !(line[4] & (kMark | kHidden)) && (line[0] == end || line[1] == end))
                next = k;
        }
        if (!next)
            break;
        // The line may be stored in either direction; the end that is not the current point is the
        // next one.
        ring.emplace_back(Line(next)[0] == end ? Line(next)[1] : Line(next)[0]);
        current = next;
    }
    ClearLineMarks();
    TraceLine("KxDtmCore.GetBorder III: Finished %d", static_cast<std::int64_t>(ring.size()));
    if (ring.back().index == ring.front().index || !showError)
        return 0;
    kxw::Trace(QStringLiteral("DtmCore.GetBorder: border not closed %Id %Id"), ring.front().index,
               ring.back().index);
    // An answer of 1 from ShowError lets the caller go on with the open ring; any other gives -1.
    return ShowError(1) == 1 ? 0 : -1;
}

int KxDtmCore::GetBorderCount()
{
    const std::int64_t n = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    // Lines are numbered from 1, hence the extra element.
    std::vector<char> counted(static_cast<std::size_t>(m_nLineCount + 1), 0);
    std::vector<std::int64_t> ring(static_cast<std::size_t>(n + 1));
    int rings = 0;
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        if (!(Line(k)[4] & kOuterBorder) || counted[k])
            continue;
        std::int64_t count = 0;
        // Line k carries the border bit itself, so chaining from -k opens the ring with exactly
        // this line. Rings that do not close are not counted, and no message is shown for them.
        if (GetBorder(ring.data(), n + 1, &count, -k, 0) == 0 && count > 3 && ring[0] == ring[count - 1])
            ++rings;
        counted[k] = 1;
        // Marks the lines of the ring just chained, so that its other lines do not count it again.
        // The limit n + 1 is the size of the buffer, which `count` may exceed when the ring did
        // not fit.
        for (std::int64_t j = 1; j < std::min(count, n + 1); ++j)
            counted[GetLineIndex(ring[j - 1], ring[j])] = 1;
    }
    return rings;
}

// ---- Removing borders and holes ----------------------------------------------------------------

// Classes every line against the ring: 0 on, 1 outside, 2 inside; -1 when a line crosses or touches
// the ring inside its length.
int KxDtmCore::ClassifyLines(const std::vector<std::int64_t>& ring, std::vector<std::int64_t>& lineClasses)
{
    // One class per model point. Points are numbered from 1, so point p has its class at p - 1.
    // The result is 1 on success and 0 when the points could not be classed.
    std::vector<std::int64_t> classes(static_cast<std::size_t>(m_pPoints->DtmSubset().GetCount()));
    const auto count = static_cast<std::int64_t>(ring.size());
    if (GetAllPosToRing(classes.data(), ring.data(), count, 1e-4) != 0)
        return 0;
    lineClasses.assign(static_cast<std::size_t>(m_nLineCount), 0);
    // Built once and used for every line that has both ends on the ring.
    const KxRingTree tree(RingPositions(ring.data(), count));
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        const std::int64_t* line = Line(k);
        // An end off the ring decides for the whole line: 1 outside, 2 inside. The second end is
        // asked only when the first lies on the ring.
        std::int64_t cls = classes[line[0] - 1];
        if (cls == 0)
            cls = classes[line[1] - 1];
        // With both ends on the ring the points tell nothing: the line may be a ring edge, a chord
        // through the inside, or lie outside. In a U-shaped ring the line across the mouth joins
        // two ring points and still runs outside, so the line itself is tested.
        if (cls == 0) {
            const KxPoint a = Pt(line[0]), b = Pt(line[1]);
            cls = tree.LinePosToRing(a.x, a.y, b.x, b.y, 1e-6);
        }
        // Stops at the first such line, which leaves `lineClasses` filled only in part; callers
        // must not use it after -1.
        if (cls == 3 || cls < 0)
            return -1;
        lineClasses[k - 1] = cls;
    }
    return 1;
}

// Writes the new words (pairs of line index and word) and saves the former ones as one undo record.
int KxDtmCore::ApplyInfoChanges(const std::vector<std::int64_t>& changes, KxUndoMemory* undo)
{
    const auto count = static_cast<std::int64_t>(changes.size() / 2);
    std::int64_t* block = nullptr;
    if (undo && count > 0) {
        // Without memory for the record the undo memory is cleared and the changes are still made;
        // the result is then 0.
        block = static_cast<std::int64_t*>(::operator new(2 * count * sizeof(std::int64_t), std::nothrow));
        if (!block)
            undo->Clear(1);
    }
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t line = changes[2 * k];
        if (block) {
            // The record holds line indices from 0, the table counts from 1. The former word has
            // to be read before SetLineInfo below overwrites it.
            block[2 * k] = line - 1;
            block[2 * k + 1] = GetLineInfo(line);
        }
        SetLineInfo(line, changes[2 * k + 1]);
    }
    // The block goes to the undo memory and is not released here.
    if (block)
        undo->SaveRecord(static_cast<std::uint64_t>(count), 0, 0, block, kUndoLineInfo);
    InvalidateTriangleNumbers();
    // The result is 0 only when a record was wanted and could not be allocated; an empty list of
    // changes counts as success.
    return !(undo && count > 0 && !block);
}

// Removes the ring through the line: hole (bit 0x04) or outer border (0x08). Inside lines lose
// `clearInside` and gain `setInside`; the ring's own lines lose the ring bit and gain `setInside`.
int KxDtmCore::RemoveRing(std::int64_t start, std::int64_t bit, std::int64_t clearInside, std::int64_t setInside,
                          KxUndoMemory* undo)
{
    // The sign of `start` has to match `bit`: positive for a hole, negative for an outer border,
    // as GetBorder reads it. The buffer has room for every point once plus the repeated first one.
    const std::int64_t n = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    std::vector<std::int64_t> ring(static_cast<std::size_t>(n + 1));
    std::int64_t count = 0;
    if (GetBorder(ring.data(), n + 1, &count, start, 1) != 0)
        return 0;
    // Cuts off the unused zeros at the end, which would otherwise be taken for point numbers by
    // ClassifyLines.
    ring.resize(static_cast<std::size_t>(count));
    std::vector<std::int64_t> lineClasses;
    const int classified = ClassifyLines(ring, lineClasses);
    if (classified <= 0) {
        if (classified < 0)
            ShowError(0);
        return 0;
    }
    // All changes are collected before the first word is written, so the classes and the words
    // they are compared with belong to the same state. Words that would stay the same are left
    // out, which keeps the undo record to real changes.
    std::vector<std::int64_t> changes;
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        const std::int64_t info = Line(k)[4];
        if (lineClasses[k - 1] == 2 && ((info & ~clearInside) | setInside) != info)
            changes.insert(changes.end(), {k, (info & ~clearInside) | setInside});
    }
    // Lines on the ring have class 0 and were passed over above. They are found here from
    // neighbouring ring points, so a closed ring of `count` entries gives count - 1 lines.
    for (std::int64_t j = 1; j < count; ++j) {
        const std::int64_t line = GetLineIndex(ring[j - 1], ring[j]);
        const std::int64_t info = GetLineInfo(line);
        if (line && ((info & ~bit) | setInside) != info)
            changes.insert(changes.end(), {line, (info & ~bit) | setInside});
    }
    ApplyInfoChanges(changes, undo);
    return 1;
}

int KxDtmCore::RemoveBorder(std::int64_t position, KxUndoMemory* undo, int keepAsBreakLine)
{
    if (position < 0 || !m_pPoints || m_pPoints->DtmSubset().GetCount() == 0 || m_nLineCount == 0)
        return 0;
    // The last border has to go differently. With other borders left, the area inside the removed
    // ring becomes outside; with none left, nothing is outside any more and kOutside is taken from
    // all lines.
    if (GetBorderCount() == 1)
        return RemoveAllBorders(undo, keepAsBreakLine);
    return RemoveRing(-(position + 1), kOuterBorder, 0, kOutside, undo);
}

int KxDtmCore::RemoveHole(std::int64_t position, KxUndoMemory* undo)
{
    if (position < 0 || !m_pPoints || m_pPoints->DtmSubset().GetCount() == 0 || m_nLineCount == 0)
        return 0;
    // The positive start selects a hole border. Lines inside the hole lose kHidden and gain
    // nothing, so they show again.
    return RemoveRing(position + 1, kHoleBorder, kHidden, 0, undo);
}

// Returns 0 and changes nothing when there are no lines or the lowest content flag is not set.
int KxDtmCore::RemoveAllBorders(KxUndoMemory* undo, int keepAsBreakLine)
{
    if (m_nLineCount == 0 || !(GetContentFlags() & 1u))
        return 0;
    std::vector<std::int64_t> changes;
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        const std::int64_t info = Line(k)[4];
        // Each line loses kOutside, whether it belongs to a border or not. A border line also
        // loses its border bit and becomes a break line if the caller asks for it.
        std::int64_t word = info & ~kOutside;
        if (word & kOuterBorder)
            word = (word & ~kOuterBorder) | (keepAsBreakLine ? kBreakLine : 0);
        if (word != info)
            changes.insert(changes.end(), {k, word});
    }
    // Passes on the result of ApplyInfoChanges, so 0 can also mean that the borders are gone but
    // no undo record could be made.
    return ApplyInfoChanges(changes, undo);
}

// ---- Positions relative to rings ---------------------------------------------------------------

std::vector<KxPoint> KxDtmCore::RingPositions(const std::int64_t* ring, std::int64_t count) const
{
    std::vector<KxPoint> positions;
    // One more than the points, for the first position that Closed may append.
    positions.reserve(static_cast<std::size_t>(count + 1));
    for (std::int64_t k = 0; k < count; ++k)
        positions.push_back(Pt(ring[k]));
    return Closed(std::move(positions));
}

std::vector<KxPoint> KxDtmCore::RingPositions(const std::vector<KxDtmPoint>& ring) const
{
    std::vector<KxPoint> positions;
    positions.reserve(ring.size() + 1);
    for (const KxDtmPoint& point : ring)
        positions.push_back(point.GetPoint(this));
    return Closed(std::move(positions));
}

int KxDtmCore::PosToRing(const std::vector<KxPoint>& ring, double x, double y, double tol)
{
    // Tests the edges first and returns 0 for a position within the tolerance of one; the crossing
    // count would put such a position inside or outside more or less by chance. Otherwise 2 is
    // inside and 1 outside.
    for (std::size_t k = 1; k < ring.size(); ++k)
        if (KxRingPosition::OnEdge(ring[k - 1], ring[k], x, y, tol))
            return 0;
    return PtInRing(ring, x, y) ? 2 : 1;
}

int KxDtmCore::GetPosToRing(const std::vector<KxDtmPoint>& ring, double x, double y, double tol) const
{
    return PosToRing(RingPositions(ring), x, y, tol);
}

int KxDtmCore::GetPosToRing(const std::int64_t* ring, std::int64_t count, double x, double y, double tol) const
{
    return PosToRing(RingPositions(ring, count), x, y, tol);
}

int KxDtmCore::LinePosToRing(const std::vector<KxPoint>& ring, double x1, double y1, double x2, double y2,
                             double tol)
{
    // The whole ring goes in as a single stretch that points into `ring`. Positions along the line
    // are judged by PosToRing with the same tolerance, so lines and points agree on what lies on
    // the ring.
    const std::vector<KxRingPosition::Stretch> whole{{ring.data(), ring.size()}};
    return KxRingPosition::LinePosToRing(
        whole, [&](double x, double y) { return PosToRing(ring, x, y, tol); }, x1, y1, x2, y2, tol);
}

int KxDtmCore::GetLinePosToRing(const std::vector<KxDtmPoint>& ring, double x1, double y1, double x2, double y2,
                                double tol) const
{
    // The ring positions are gathered anew on each call, here and in the overloads below. For many
    // lines against one ring, a tree built once, as in ClassifyLines, spares this.
    return LinePosToRing(RingPositions(ring), x1, y1, x2, y2, tol);
}

int KxDtmCore::GetLinePosToRing(const std::int64_t* ring, std::int64_t count, double x1, double y1, double x2,
                                double y2, double tol) const
{
    return LinePosToRing(RingPositions(ring, count), x1, y1, x2, y2, tol);
}

int KxDtmCore::GetLinePosToRing(const std::int64_t* ring, std::int64_t count, std::int64_t a, std::int64_t b,
                                double tol) const
{
    const KxPoint pa = Pt(a), pb = Pt(b);
    return GetLinePosToRing(ring, count, pa.x, pa.y, pb.x, pb.y, tol);
}

int KxDtmCore::GetLinePosToRing(const std::vector<KxDtmPoint>& ring, std::int64_t a, std::int64_t b,
                                double tol) const
{
    const KxPoint pa = Pt(a), pb = Pt(b);
    return GetLinePosToRing(ring, pa.x, pa.y, pb.x, pb.y, tol);
}

int KxDtmCore::GetLinePosToRing(const KxIntArray* ring, std::int64_t a, std::int64_t b, double tol) const
{
    return GetLinePosToRing(ring->GetData(), ring->GetSize(), a, b, tol);
}

// The model points lie in ascending x, so each ring edge only looks at the points within its x range,
// found by bisection. A point below an odd number of ring edges lies inside; each edge counts the
// points of its half-open x range, so a vertex where the ring passes on in x counts once and one where
// it turns back counts twice or not at all.
void KxDtmCore::GetAllPosToRing(std::int64_t* classes, const double* xs, const double* ys, std::int64_t count,
                                double tol) const
{
    // Writes raw classes: 0 on the ring, 1 inside, -1 outside, which ClassesOfRing turns into the
    // codes of PosToRing. The ring must come closed, as no edge is added from the last position to
    // the first, and `classes` must have room for every model point.
    const kxw::WaitCursor wait;
    const std::int64_t n = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    std::vector<KxPoint> points(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k)
        points[k] = Pt(k + 1);
    // Every point starts as outside; the first pass sets points on the ring to 0 and the second
    // flips the sign of the others.
    std::fill(classes, classes + n, -1);
    // The bisection is right only while the points ascend in x; with any other order points would
    // be missed without notice.
    const auto firstAtOrAfter = [&](double x) {
        return std::lower_bound(points.begin(), points.end(), x, [](const KxPoint& p, double v) { return p.x < v; }) -
               points.begin();
    };
    // This pass must run before the crossing pass, which leaves points of class 0 alone.
    for (std::int64_t e = 1; e < count; ++e) {
        const KxLine edge(xs[e - 1], ys[e - 1], xs[e], ys[e]);
        const double length = std::hypot(xs[e] - xs[e - 1], ys[e] - ys[e - 1]);
        if (length <= kMinRingEdge)
            continue;
        const double high = std::max(xs[e - 1], xs[e]) + tol;
        // A point within tol of the edge lies within tol times the square root of two of its y range.
        const double low = std::min(ys[e - 1], ys[e]) - 2.0 * tol;
        const double top = std::max(ys[e - 1], ys[e]) + 2.0 * tol;
        for (std::int64_t k = firstAtOrAfter(std::min(xs[e - 1], xs[e]) - tol); k < n && points[k].x <= high; ++k) {
            // Skips points already found on an earlier edge, then those outside the y range,
            // before the costlier change of frame.
            if (classes[k] != -1 || points[k].y < low || points[k].y > top)
                continue;
            // In the frame of the edge, x is the distance across it and y the distance along it.
            // With an edge of length 10 and a tolerance of 0.5, a point 0.2 beside the line and
            // 10.3 along it still counts as on the ring, as 10.3 is within 10.5.
            const KxPoint frame = edge.OffsetPoint(points[k], 1);
            if (std::fabs(frame.x) < tol && frame.y >= -tol && frame.y <= length + tol)
                classes[k] = 0;
        }
    }
    for (std::int64_t e = 1; e < count; ++e) {
        // An upright edge covers no x range and can lie above no point; leaving it out also avoids
        // dividing by zero below.
        const double ex = xs[e] - xs[e - 1];
        if (std::fabs(ex) <= 1e-16 || std::hypot(ex, ys[e] - ys[e - 1]) <= kMinRingEdge)
            continue;
        const double left = std::min(xs[e - 1], xs[e]);
        const double right = std::max(xs[e - 1], xs[e]);
        for (std::int64_t k = firstAtOrAfter(left); k < n && points[k].x < right; ++k) {
            // Height of the edge at the x of the point. For a square from (0, 0) to (10, 10), the
            // point (4, 5) has only the top edge above it and flips once to 1. The point (4, -2)
            // has both level edges above it, flips twice and ends at -1 again.
            const double edgeY = ys[e - 1] + (points[k].x - xs[e - 1]) * (ys[e] - ys[e - 1]) / ex;
            if (classes[k] != 0 && edgeY > points[k].y)
                classes[k] = -classes[k];
        }
    }
}

void KxDtmCore::GetAllPosToRing(std::vector<std::int64_t>& classes, const double* xs, const double* ys,
                                std::int64_t count, double tol) const
{
    classes.resize(static_cast<std::size_t>(m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0));
    GetAllPosToRing(classes.data(), xs, ys, count, tol);
}

int KxDtmCore::ClassesOfRing(std::int64_t* classes, const std::vector<KxPoint>& ring, double tol) const
{
    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(ring.size());
    ys.reserve(ring.size());
    for (const KxPoint& p : ring) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    GetAllPosToRing(classes, xs.data(), ys.data(), static_cast<std::int64_t>(xs.size()), tol);
    const std::int64_t n = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    // Turns 1 into 2 for inside, -1 into 1 for outside and keeps 0 for on the ring, so the classes
    // of all points can be compared with the results of PosToRing.
    for (std::int64_t k = 0; k < n; ++k)
        classes[k] = classes[k] == 1 ? 2 : (classes[k] == -1 ? 1 : 0);
    return 0;
}

int KxDtmCore::GetAllPosToRing(std::int64_t* classes, const std::int64_t* ring, std::int64_t count, double tol) const
{
    return ClassesOfRing(classes, RingPositions(ring, count), tol);
}

int KxDtmCore::GetAllPosToRing(std::vector<std::int64_t>& classes, const std::vector<KxDtmPoint>& ring,
                               double tol) const
{
    // Works on a copy because the ring of the caller may be open and must not change. The ring is
    // closed by comparing the points themselves, before their positions are taken.
    std::vector<KxDtmPoint> closed(ring);
    if (!closed.empty() && closed.front() != closed.back())
        closed.push_back(closed.front());
    std::vector<KxPoint> positions;
    for (const KxDtmPoint& point : closed)
        positions.push_back(point.GetPoint(this));
    classes.resize(static_cast<std::size_t>(m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0));
    return ClassesOfRing(classes.data(), positions, tol);
}
