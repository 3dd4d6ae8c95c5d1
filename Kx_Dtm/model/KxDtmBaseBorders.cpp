// KxDtmBase: the checks of a point sequence before it becomes a border, hole or breakline, the points on a
// sequence, and the automatic border operations: hiding what a source's triangles did not contain, cutting narrow
// or long-sided triangles off the border and moving the border inwards across one triangle.

#include "model/KxDtmBase.h"

#include "framework/KxUndoMemory.h"
#include "model/KxDtmBorderRing.h"
#include "model/KxDtmLineFinder.h"
#include "model/KxDtmSpacedAlong.h"
#include "model/KxDtmTrianglesAhead.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>

namespace kxdtmbaseborders
{
/// A hole needs more entries than this.
constexpr std::int64_t kFewestHoleEntries = 4;
/// The kind of a sequence that is to become a hole.
constexpr int kHoleSequence = 2;
/// The message that nothing was done.
constexpr unsigned kNothingDone = 1004;
/// Segment pairs between two progress calls.
constexpr std::int64_t kPairsPerProgress = 1000;

// The states of the rows in ExcludeLineless.
constexpr int kFree = -2;
// A free row that the spread from the hull has reached; it is written as outside at the end.
constexpr int kOutsideState = -1;
// A side of a source triangle; a row still in this state at the end keeps its line info.
constexpr int kSourceSide = 0;
// A source side that the spread has reached; it becomes outer border.
constexpr int kBorderState = 1;
// A source side of a triangle that still has a free row after the spread; it becomes hole border.
constexpr int kHoleSide = 2;

/// Whether the segments p1-p2 and q1-q2 meet (parameters within 0 and 1 on both, ends included).
bool SegmentsMeet(const KxPoint& p1, const KxPoint& p2, const KxPoint& q1, const KxPoint& q2)
{
    const double dx = p2.x - p1.x, dy = p2.y - p1.y, ex = q2.x - q1.x, ey = q2.y - q1.y;
    // The cross product of both directions. With p from (0,0) to (10,0) and q from (5,-5) to (5,5)
    // it is 100, t and u both come out as 0.5, and the segments meet.
    const double denominator = dx * ey - dy * ex;
    // Nearly parallel segments count as not meeting, which keeps the divisions away from a
    // denominator near zero; the negated comparison turns away NaN as well.
    if (!(std::abs(denominator) > 1e-6)) return false;
    const double t = ((q1.x - p1.x) * ey - (q1.y - p1.y) * ex) / denominator;
    const double u = ((q1.x - p1.x) * dy - (q1.y - p1.y) * dx) / denominator;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}
} // namespace kxdtmbaseborders

// Collects the points close to the line from a to b, both 1-based numbers. Each candidate is split
// into its distance along the line and its offset across it. limit bounds the offset and keeps
// both ends clear, while window just widens the x range that is searched. A line without length
// gives an empty result.
std::vector<std::int64_t> KxDtmBase::PointsAlong(std::int64_t a, std::int64_t b, double limit, double window)
{
    std::vector<std::pair<double, std::int64_t>> found;
    const KxPoint pa = GetPoint(a - 1), pb = GetPoint(b - 1);
    const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
    if (!GetPointArray() || length <= 0.0) return {};
    KxPointDtmSubset& subset = GetPointArray()->DtmSubset();
    const double dx = (pb.x - pa.x) / length, dy = (pb.y - pa.y) / length;
    // The scan relies on points in rising x order: it starts at the lower bound and ends at the
    // first point beyond this value.
    const double last = std::max(pa.x, pb.x) + window;
    for (std::int64_t i = std::max<std::int64_t>(subset.GetLowerIndex(std::min(pa.x, pb.x) - window), 0);
         i < subset.GetCount(); ++i) {
        const KxPoint p = GetPoint(i);
        if (p.x > last) break;
        if (i + 1 == a || i + 1 == b) continue;
        const double along = (p.x - pa.x) * dx + (p.y - pa.y) * dy;
        const double offset = (p.y - pa.y) * dx - (p.x - pa.x) * dy;
        // For a at (0,0), b at (10,0) and a limit of 0.5, the point (4,0.2) has along 4 and offset
        // 0.2 and is kept; (0.3,0) is dropped as too close to a.
        if (std::abs(offset) >= limit || along <= limit || along >= length - limit) continue;
        found.emplace_back(along, i + 1);
    }
    return KxDtmSpacedAlong(found, limit);
}

// Completes a sequence with the points on its legs: 3, 7 with point 5 on the way becomes 3, 5, 7.
// The result is built apart, because the loop still reads the legs from the old sequence.
void KxDtmBase::InsertPointsOnLine(std::vector<std::int64_t>& sequence, double tolerance)
{
    if (GetLineCount() == 0 || sequence.empty()) return;
    if (tolerance < 0.0) tolerance = 1e-6;
    std::vector<std::int64_t> completed{sequence.front()};
    for (std::size_t k = 1; k < sequence.size(); ++k) {
        // A leg that already is a line of the table gets no points, and neither does one no longer
        // than the tolerance, which also keeps the division below from zero.
        const std::int64_t a = sequence[k - 1], b = sequence[k];
        const KxPoint pa = GetPoint(a - 1), pb = GetPoint(b - 1);
        const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
        // The cross product below the tolerance: the offset below tolerance / length, the same margin along.
        if (GetLineIndex(a, b) == 0 && length > tolerance)
            for (const std::int64_t p : PointsAlong(a, b, tolerance / length, tolerance)) completed.push_back(p);
        completed.push_back(b);
    }
    sequence = std::move(completed);
}

// Returns 1 for a usable sequence, and position and island are written on that way out alone. A 0
// comes with a text in reason, except when a sequence other than a hole has fewer than two entries
// or the progress call asks to stop.
int KxDtmBase::CheckBorderLine(const std::int64_t* points, std::int64_t count, int kind, QString& reason,
                               KxFeedback& feedback, double start, double span, int* position, std::int64_t* island)
{
    using namespace kxdtmbaseborders;
    // A closed ring repeats its first point, so a triangle has 4 entries and is refused, while
    // four corners make 5 entries and pass.
    if (kind == kHoleSequence && count <= kFewestHoleEntries) {
        reason = QStringLiteral("Eine Aussparung muss von mindestens 4 Punkten begrenzt sein.");
        return 0;
    }
    if (count < 2) return 0;
    // The segments, the first ending at the corner after the start; an open sequence is tested as if closed.
    std::vector<std::array<std::int64_t, 2>> segments;
    const bool closed = points[0] == points[count - 1];
    // An open sequence A, B, C, D gives DA, AB, BC, CD. With the closing segment in front,
    // segments 0 and n - 1 are neighbours, just as in a closed sequence.
    if (!closed) segments.push_back({points[count - 1], points[0]});
    for (std::int64_t k = 1; k < count; ++k) segments.push_back({points[k - 1], points[k]});
    const auto n = static_cast<std::int64_t>(segments.size());
    const double pairs = std::max(0.5 * static_cast<double>(n) * static_cast<double>(n), 1.0);
    std::int64_t tested = 0;
    int hiddenOutside = 0, hiddenInHole = 0, visible = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const auto [s, e] = segments[i];
        const KxPoint ps = GetPoint(s - 1), pe = GetPoint(e - 1);
        if (std::hypot(pe.x - ps.x, pe.y - ps.y) < 1e-4) {
            reason = QStringLiteral("Seite %1 - %2 zu kurz.").arg(TrimmedName(s), TrimmedName(e));
            return 0;
        }
        // Starting at i + 2 leaves out the next segment, which shares a corner by right. Of DA,
        // AB, BC, CD the pairs DA-BC and AB-CD are compared.
        for (std::int64_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // the closing neighbour
            const auto [qs, qe] = segments[j];
            // Segments that are not neighbours must not share a point, as the sequence would touch
            // itself there. Comparing the numbers finds this for parallel segments too, which
            // SegmentsMeet lets through.
            const bool shared = qs == s || qs == e || qe == s || qe == e;
            if (shared || SegmentsMeet(ps, pe, GetPoint(qs - 1), GetPoint(qe - 1))) {
                reason = QStringLiteral("Grenzlinie %1 - %2 schneidet die eigene Linie %3 - %4.")
                             .arg(TrimmedName(s), TrimmedName(e), TrimmedName(qs), TrimmedName(qe));
                return 0;
            }
            if (++tested % kPairsPerProgress == 0 &&
                !feedback.Progress(start + span * std::min(static_cast<double>(tested) / pairs, 1.0)))
                return 0;
        }
        // Testing the start of each segment counts each corner once.
        const int hidden = IsHiddenAt(ps.x, ps.y, 1e-6);
        hiddenOutside += hidden == 1 ? 1 : 0;
        hiddenInHole += hidden == 2 ? 1 : 0;
        visible += hidden == 0 ? 1 : 0;
    }
    // A place needs all corners to agree: of four corners, 4 outside give 1 and 4 in holes give 2,
    // while 3 outside and 1 visible leave -1. That does not reject the sequence.
    int place = -1;
    if (hiddenOutside >= 3 && hiddenOutside == n) place = 1;
    else if (hiddenInHole >= 3 && hiddenInHole == n) place = 2;
    else if (hiddenOutside + hiddenInHole == 0 && visible >= 3) place = 0;
    if (position) *position = place;
    if (island) *island = place == 0 ? IslandOf(segments) : -1;
    return 1;
}

// Returns the 0-based row from which the first outer ring holding all segment starts was walked.
// The result is -1 if no ring holds them, or if there is at most one ring and so nothing to choose
// between.
std::int64_t KxDtmBase::IslandOf(const std::vector<std::array<std::int64_t, 2>>& segments)
{
    std::int64_t count = 0;
    const std::int64_t* table = GetLineTable(&count);
    std::vector<char> visited(static_cast<std::size_t>(count), 0);
    std::int64_t rings = 0, holding = -1;
    for (std::int64_t r = 0; r < count; ++r) {
        if (visited[r] || !(table[5 * r + 4] & kOuterBorder)) continue;
        std::vector<KxDtmPoint> ring;
        GetBorder(ring, -(r + 1), 0);
        // The rows of the ring are marked so that they do not start the same walk again.
        visited[r] = 1;
        for (std::size_t k = 1; k < ring.size(); ++k)
            if (const std::int64_t line = GetLineIndex(ring[k - 1].index, ring[k].index)) visited[line - 1] = 1;
        if (ring.size() <= 3 || ring.front() != ring.back()) continue;
        ++rings;
        const bool holds = std::all_of(segments.begin(), segments.end(), [&](const auto& segment) {
            const KxPoint p = GetPoint(segment[0] - 1);
            return GetPosToRing(ring, p.x, p.y, 0.001) != 1;
        });
        if (holds && holding < 0) holding = r;
    }
    return rings > 1 ? holding : -1;
}

// Serves three parallel corner arrays of at least `triangles` entries each; the lambda refuses no
// triangle.
void KxDtmBase::ExcludeLineless(const std::int64_t* a, const std::int64_t* b, const std::int64_t* c,
                                std::int64_t triangles)
{
    ExcludeLineless(triangles, [a, b, c](std::int64_t t, std::int64_t* corners) {
        corners[0] = a[t];
        corners[1] = b[t];
        corners[2] = c[t];
        return true;
    });
}

// Marks the source sides, spreads the outside inwards from the hull, turns the source sides around
// what stays free into hole sides and then writes the states. With source triangle 1-2-3 in a
// model that also has 2-3-4, rows 2-4 and 3-4 become outside, and rows 1-2, 1-3 and 2-3 outer
// border.
void KxDtmBase::ExcludeLineless(std::int64_t triangles,
                                const std::function<bool(std::int64_t, std::int64_t*)>& cornersOf)
{
    using namespace kxdtmbaseborders;
    std::int64_t count = 0;
    // A row has five entries: two point numbers, the opposite points of its two triangles, with 0
    // for none, and the info bits. Rows count from 0, line numbers from 1.
    std::int64_t* table = GetLineTable(&count);
    std::vector<int> state = KxLargeMemory::Filled(static_cast<std::size_t>(count), kFree);
    KxDtmLineFinder lines(*this);
    KxDtmTrianglesAhead ahead(triangles, cornersOf, lines);
    for (std::int64_t t = 0; t < triangles; ++t) {
        std::int64_t corners[3] = {};
        if (!ahead.Next(corners)) continue;
        for (int i = 0; i < 3; ++i) {
            const std::int64_t p = corners[i], q = corners[(i + 1) % 3];
            if (p == q) continue;
            if (const std::int64_t line = lines.Line(p, q)) state[line - 1] = kSourceSide;
        }
    }
    auto isHull = [table](std::int64_t r) { return table[5 * r + 2] == 0 || table[5 * r + 3] == 0; };
    // Moves a row one state on and tells whether it changed. Both new states are left alone by
    // further calls, so a row changes at most once and the loop below comes to an end.
    auto spread = [&state](std::int64_t r) {
        int& s = state[static_cast<std::size_t>(r)];
        const int before = s;
        if (s == kFree) s = kOutsideState;
        else if (s == kSourceSide) s = kBorderState;
        return s != before;
    };
    bool freeHull = false;
    // A free hull row means that the source does not reach the whole hull. Without one, no row
    // turns into outside or outer border, and all free rows are holes.
    for (std::int64_t r = 0; r < count; ++r) freeHull = freeHull || (isHull(r) && state[r] == kFree);
    // Each triangle once, from the row of its two lower points: its three rows.
    auto forEachTriangle = [&](const auto& visit) {
        for (std::int64_t r = 0; r < count; ++r)
            for (int side = 2; side < 4; ++side) {
                const std::int64_t p = table[5 * r], q = table[5 * r + 1], t = table[5 * r + side];
                // Of triangle 3-5-9, row 3-5 has 9 opposite and is visited; rows 3-9 and 5-9 have
                // a lower point opposite and are passed over, as is 0 for no triangle.
                if (t <= q) continue;
                const std::int64_t rows[3] = {r, lines.Line(p, t) - 1, lines.Line(q, t) - 1};
                if (rows[1] >= 0 && rows[2] >= 0) visit(rows);
            }
    };
    if (freeHull) {
        for (std::int64_t r = 0; r < count; ++r)
            if (isHull(r)) spread(r);
        // A pass follows the order of the table and not that of the spread, so passes are repeated
        // until one changes nothing.
        for (bool changed = true; changed;) {
            changed = false;
            forEachTriangle([&](const std::int64_t rows[3]) {
                bool open = false, reaches = false;
                for (int i = 0; i < 3; ++i) {
                    const int s = state[rows[i]];
                    // A source triangle has no free or outside side, so it is never open and the
                    // spread stops at it.
                    open = open || s == kFree || s == kOutsideState;
                    reaches = reaches || s == kBorderState || s == kOutsideState || isHull(rows[i]);
                }
                if (!open || !reaches) return;
                // spread stands before the || so that it runs for all three rows, even after a
                // first change.
                for (int i = 0; i < 3; ++i) changed = spread(rows[i]) || changed;
            });
        }
    }
    // The source sides of every triangle with a free row become hole sides. Those triangles are found from the
    // free rows, which are few where the source covers the model, instead of from every row of the table.
    std::vector<std::int64_t> freeRows;
    for (std::int64_t r = 0; r < count; ++r)
        if (state[static_cast<std::size_t>(r)] == kFree) freeRows.push_back(r);
    for (const std::int64_t r : freeRows)
        for (int side = 2; side < 4; ++side) {
            const std::int64_t p = table[5 * r], q = table[5 * r + 1], t = table[5 * r + side];
            if (t == 0) continue;
            const std::int64_t rows[3] = {r, lines.Line(p, t) - 1, lines.Line(q, t) - 1};
            if (rows[1] < 0 || rows[2] < 0) continue;
            for (int i = 0; i < 3; ++i)
                if (state[rows[i]] == kSourceSide) state[rows[i]] = kHoleSide;
        }
    for (std::int64_t r = 0; r < count; ++r) {
        switch (state[r]) {
        case kFree: SetLineInfo(r + 1, kInHole); break;
        case kOutsideState: SetLineInfo(r + 1, kOutside); break;
        case kBorderState: SetLineInfo(r + 1, kOuterBorder); break;
        case kHoleSide: SetLineInfo(r + 1, kHoleBorder); break;
        default: break;
        }
    }
}

// Moves the border across the visible triangle at a border row, counted from 0. The row goes
// outside and the other two sides swap: with A-B and B-C border and A-C inside, A-B and B-C go
// outside and A-C becomes border.
int KxDtmBase::IndentBorderLine(std::int64_t row, KxUndoMemory* undo)
{
    std::int64_t count = 0;
    const std::int64_t* table = GetLineTable(&count);
    if (row < 0 || row >= count) return 0;
    const std::int64_t* line = table + 5 * row;
    const bool hull = line[2] == 0 || line[3] == 0;
    if (!hull && !(line[4] & kOuterBorder)) return 0;
    // The early returns lie before this call, so a group that is started is also closed.
    if (undo) undo->StartGroup(count, 0);
    int changed = 0;
    // A hull side without the border bit in a model without any border: the hull becomes the border first.
    if (hull && !(line[4] & kOuterBorder) && !(GetContentFlags() & 1) && GetPointCount(0) >= 4) {
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* h = table + 5 * r;
            if (h[2] == 0 || h[3] == 0) changed |= SetLineInfoAt(h[0], h[1], h[4] | kOuterBorder, undo);
        }
    }
    const std::int64_t p = line[0], q = line[1];
    // line points into the table, so the bits are read anew after the loop above may have set the
    // border bit.
    if ((line[4] & (kOuterBorder | kOutside | kInHole)) == kOuterBorder) {
        std::int64_t third = line[2];
        // The second column is just a candidate here, which is why its visibility is tested again
        // below.
        if (third == 0 || IsInvisibleTriangle(p, q, third) != 0) third = line[3];
        const std::int64_t s1 = third ? GetLineIndex(p, third) : 0, s2 = third ? GetLineIndex(q, third) : 0;
        if (third && s1 && s2 && IsInvisibleTriangle(p, q, third) == 0) {
            const std::int64_t i1 = GetLineInfo(s1), i2 = GetLineInfo(s2);
            const bool bothBorder = (i1 & kOuterBorder) && (i2 & kOuterBorder);
            // If all three sides are border, cutting the triangle would leave no border around it;
            // at a hole side, the border would run into the hole. In both cases these lines stay
            // as they are.
            if (!bothBorder && !(i1 & kHoleBorder) && !(i2 & kHoleBorder)) {
                changed |= SetLineInfoAt(p, q, (line[4] & ~kOuterBorder) | kOutside, undo);
                for (const auto& [side, info] : {std::pair{s1, i1}, std::pair{s2, i2}}) {
                    const std::int64_t* r = table + 5 * (side - 1);
                    const std::int64_t toggled =
                        (info & kOuterBorder) ? ((info & ~kOuterBorder) | kOutside) : (info | kOuterBorder);
                    changed |= SetLineInfoAt(r[0], r[1], toggled, undo);
                }
            }
        }
    }
    if (undo) undo->CloseGroup();
    InvalidateTriangleNumbers();
    return changed ? 1 : 0;
}

// Returns the third point of a triangle at side a-b that is to be cut, or 0. The triangle counts
// as inside the ring if at least one of its other two sides has position 2 or -2.
std::int64_t KxDtmBase::NarrowTriangleAt(const KxDtmBorderRing& walk, std::int64_t a, std::int64_t b, double threshold,
                                         int mode, double tolerance)
{
    const std::int64_t line = GetLineIndex(a, b);
    if (!line) return 0;
    std::int64_t rows = 0;
    const std::int64_t* table = GetLineTable(&rows);
    for (int side = 2; side < 4; ++side) {
        const std::int64_t r = table[5 * (line - 1) + side];
        if (r == 0) continue;
        const int fromA = walk.LinePosToRing(GetPoint(a - 1), GetPoint(r - 1), tolerance);
        const int fromB = walk.LinePosToRing(GetPoint(b - 1), GetPoint(r - 1), tolerance);
        const bool inside = fromA == 2 || fromA == -2 || fromB == 2 || fromB == -2;
        if (!inside) continue;
        const KxPoint pa = GetPoint(a - 1), pb = GetPoint(b - 1);
        // Mode 1 compares the quality, and the negated test also takes one that is not a number.
        // Other modes look at the length of a-b: with a threshold of 10, a side of 12 is cut.
        const bool narrow = mode == 1 ? !(GetTriangleQuality(a, b, r) > threshold)
                                      : std::hypot(pb.x - pa.x, pb.y - pa.y) > threshold;
        if (narrow) return r;
    }
    return 0;
}

// Works on a ring of point numbers and writes no line info itself. Returns 1 with the closed new
// ring if something was cut; after a 0, ring is not a result to be used.
int KxDtmBase::ExcludeNarrowTriangles(std::vector<std::int64_t>& ring, std::int64_t startRow, double threshold,
                                      int mode, KxFeedback& feedback, int report)
{
    ring.clear();
    if (GetContentFlags() & 1) {
        std::vector<KxDtmPoint> border;
        GetBorder(border, -(startRow + 1), 0);
        if (border.size() < 2 || border.front() != border.back()) return 0;
        for (const KxDtmPoint& p : border) ring.push_back(p.index);
    } else {
        const std::int64_t capacity = GetPointCount(0) + 2;
        ring.resize(static_cast<std::size_t>(capacity));
        std::int64_t n = 0;
        if (GetEnvelope(0.001, ring.data(), capacity, &n) != 0) {
            ring.clear();
            return 0;
        }
        ring.resize(static_cast<std::size_t>(n));
    }
    // The corners without the closing repeat.
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (ring.size() <= 3) return 0;
    const double tolerance = mode == 1 ? 1e-6 : 5e-5;
    KxDtmBorderRing walk(ring, [this](std::int64_t point) { return GetPoint(point - 1); });
    std::int64_t changes = 0;
    // The walk goes once round the ring from its first corner; a corner cut off or put in is looked at again.
    KxDtmBorderRing::Corner corner = walk.Head();
    for (bool round = true; round;) {
        const std::int64_t a = walk.Point(corner), b = walk.Point(walk.Next(corner));
        const std::int64_t cut = NarrowTriangleAt(walk, a, b, threshold, mode, tolerance);
        if (!cut) {
            round = !walk.IsTail(corner);
            corner = walk.Next(corner);
            continue;
        }
        if (!feedback.Progress(QStringLiteral("Entferne %1 - %2").arg(TrimmedName(a), TrimmedName(b)))) return 0;
        const KxDtmBorderRing::Corner next = walk.Next(corner);
        if (!walk.Holds(cut)) {
            // The third point is new to the ring: side 1-2 with point 9 becomes 1-9 and 9-2.
            // corner stays, so 1-9 is looked at next.
            walk.InsertAfter(corner, cut);
        } else if (walk.Point(walk.Prev(corner)) == cut) {
            // In ring 1, 2, 3, 4, 5 with side 2-3 and third point 1, corner 2 goes and the walk
            // steps back to side 1-3. From the head it goes forward, since one step back is the
            // tail, where the round would end early.
            const KxDtmBorderRing::Corner stay = corner == walk.Head() ? next : walk.Prev(corner);
            walk.Erase(corner);
            corner = stay;
        } else if (walk.Point(walk.Next(next)) == cut) {
            // Here the third point follows b: side 2-3 with point 4 drops 3, and side 2-4 is
            // looked at next.
            walk.Erase(next);
        } else {
            // The third point lies elsewhere on the ring. Cutting would make the ring touch itself
            // there, so the side stays.
            round = !walk.IsTail(corner);
            corner = next;
            continue;
        }
        ++changes;
        if (walk.Size() <= 3) break;
    }
    ring = walk.Points();
    if (changes > 0) {
        ring.push_back(ring.front());
        return 1;
    }
    if (report) feedback.Ask(QStringLiteral("DtmBase"), 0, 1050, 0, kxdtmbaseborders::kNothingDone);
    return 0;
}
