// KxSheetParallels::CalcParallel: the parallel of a vertex list with arcs and its clean-up.
//
// Every vertex is moved onto the meeting point of the two offset neighbours (straight legs moved sideways, arcs
// concentric with the radius changed by the distance), the arcs get their new bulges, then the raw line is
// cleaned, the segment meetings done by KxSheetParallels::IntersectPara: coincident neighbours; the crossings of the
// legs listed; each reversed run of one or two legs cut out, by the listed crossing that encloses it or by
// extending a leg until it meets the line on the other side (the leg before or after a single reversed leg; the
// first or second of two, the other then running forward again, as in a mitred offset), the shorter extension
// winning, else by meeting its neighbours each extended as far as needed; the crossings inserted (also where
// legs overlapping along one line meet at a vertex); an open line loses reversed legs at its ends and is cut
// where it passes through the disc of radius |distance| around an end of the input, a closed one is closed
// again (first by meeting its end legs); the line cut at the crossings and cuts into pieces, the pieces that
// run closer to the input than the distance dropped and the others joined at the crossings into runs
// (separate loops and stretches where the parallel falls apart).

#include "sheet/KxSheetParallels.h"

#include "sheet/KxParallelSegment.h"

#include "app/KxCoreServices.h"
#include "geometry/KxPoint.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheetTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace sheetparallel
{
double Tolerance()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetTolerance(0, 0) : 0.001;
}

Segment MakeSegment(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    Segment s{a.x, a.y, b.x, b.y};
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (std::fabs(a.bulge) <= kStraight || chord < 1e-10) return s;
    s.arc = true;
    s.ccw = a.bulge > 0.0;
    s.sweep = 4.0 * std::atan(std::fabs(a.bulge));
    // The centre lies left of the chord for a counter-clockwise arc below a half circle.
    const double along = chord / 2.0 * (1.0 - a.bulge * a.bulge) / (2.0 * a.bulge);
    const double lx = -(b.y - a.y) / chord, ly = (b.x - a.x) / chord;
    s.cx = (a.x + b.x) / 2.0 + lx * along;
    s.cy = (a.y + b.y) / 2.0 + ly * along;
    s.r = chord / 2.0 * (1.0 + a.bulge * a.bulge) / (2.0 * std::fabs(a.bulge));
    if (s.r <= 1e-6) s.arc = false;
    return s;
}

/// The right-hand normal of the segment at the point (x, y): radial for an arc, else the chord's normal.
std::optional<KxPoint> NormalAt(const Segment& s, double x, double y)
{
    if (s.arc) {
        const double dx = x - s.cx, dy = y - s.cy, len = std::hypot(dx, dy);
        if (len < 1e-12) return std::nullopt;
        const double sign = s.ccw ? 1.0 : -1.0;
        return KxPoint(sign * dx / len, sign * dy / len);
    }
    const double dx = s.bx - s.ax, dy = s.by - s.ay, len = std::hypot(dx, dy);
    if (len < 1e-12) return std::nullopt;
    return KxPoint(dy / len, -dx / len);
}

/// The offset of (x, y) from the segment, positive to the right of its direction.
double OffsetOf(const Segment& s, double x, double y)
{
    if (s.arc) {
        const double d = std::hypot(x - s.cx, y - s.cy);
        return s.ccw ? d - s.r : s.r - d;
    }
    const KxPoint n = *NormalAt(s, x, y);
    return (x - s.ax) * n.x + (y - s.ay) * n.y;
}

/// The point at the offset from an end of the segment: on the concentric arc for an arc.
KxPoint OffsetEnd(const Segment& s, double x, double y, double distance)
{
    const KxPoint n = *NormalAt(s, x, y);
    if (!s.arc) return KxPoint(x + n.x * distance, y + n.y * distance);
    const double ux = (x - s.cx) / s.r, uy = (y - s.cy) / s.r;
    const double radius = s.ccw ? s.r + distance : s.r - distance;
    return KxPoint(s.cx + ux * radius, s.cy + uy * radius);
}

/// The bound to which the offsets are met around the vertex (x, y): 1e-11, or at project coordinates (millions of
/// metres, where a coordinate rounds to some 1e-9) a few roundings of the coordinates, which no step gets below.
double MeetBound(double x, double y)
{
    return std::max(1e-11, 16.0 * std::numeric_limits<double>::epsilon() * (std::fabs(x) + std::fabs(y)));
}

/// The meeting point of the two offset segments around the vertex (x, y), by iteration from the vertex.
std::optional<KxPoint> MeetOffsets(const Segment& in, const Segment& out, double x, double y, double distance,
                                   int* steps)
{
    const double bound = MeetBound(x, y);
    KxPoint p(x, y);
    double e1 = distance, e2 = distance;
    for (int& step = *steps; step < 10000; ++step) {
        if (std::fabs(e1) <= bound && std::fabs(e2) <= bound) return p;
        const std::optional<KxPoint> q1 = NormalAt(in, p.x, p.y), q2 = NormalAt(out, p.x, p.y);
        if (!q1 || !q2) return std::nullopt;
        const KxPoint a(p.x + e1 * q1->x, p.y + e1 * q1->y), b(p.x + e2 * q2->x, p.y + e2 * q2->y);
        const KxPoint m((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        const double dot = std::clamp(q1->x * q2->x + q1->y * q2->y, -1.0, 1.0);
        double u = std::acos(dot);
        if (dot < 0.0) u = std::numbers::pi - u;
        const double pm = std::hypot(m.x - p.x, m.y - p.y);
        if (pm < 1e-12) return std::nullopt;
        const double push = std::hypot(a.x - b.x, a.y - b.y) / 2.0 * std::tan(u / 2.0);
        p = KxPoint(m.x + (m.x - p.x) / pm * push, m.y + (m.y - p.y) / pm * push);
        e1 = distance - OffsetOf(in, p.x, p.y);
        e2 = distance - OffsetOf(out, p.x, p.y);
    }
    // Rounding may keep the last steps from reaching the bound; 1e-9 still serves (offsets that only touch
    // creep towards their touching point far more slowly).
    const double last = std::max(1e-9, bound);
    if (std::fabs(e1) <= last && std::fabs(e2) <= last) return p;
    return std::nullopt;
}

double DirectionAngle(double cx, double cy, double x, double y)
{
    const double a = std::atan2(y - cy, x - cx);
    return a < 0.0 ? a + kTwoPi : a;
}

/// The bulge of the arc around (cx, cy) from A to B in the given direction.
double ArcBulge(double cx, double cy, double ax, double ay, double bx, double by, bool ccw)
{
    const double a0 = DirectionAngle(cx, cy, ax, ay), a1 = DirectionAngle(cx, cy, bx, by);
    double sweep = ccw ? a1 - a0 : a0 - a1;
    if (sweep < 0.0) sweep += kTwoPi;
    return (ccw ? 1.0 : -1.0) * std::tan(sweep / 4.0);
}

/// Working state of one parallel: the new vertices, their input vertices and whether the leg from each one
/// runs against its input (reversed).
struct Work
{
    std::vector<tagPOLYVERTEX> v;
    std::vector<std::int64_t> source;
    std::vector<char> reversed;
    std::vector<int> crossing; ///< crossing identifier (negative) shared by the two copies, 0 none

    void Insert(std::size_t at, const tagPOLYVERTEX& p, std::int64_t from, int id)
    {
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), p);
        source.insert(source.begin() + static_cast<std::ptrdiff_t>(at), from);
        reversed.insert(reversed.begin() + static_cast<std::ptrdiff_t>(at), 0);
        crossing.insert(crossing.begin() + static_cast<std::ptrdiff_t>(at), id);
    }
    void Erase(std::size_t from, std::size_t to)
    {
        const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
        v.erase(v.begin() + f, v.begin() + t);
        source.erase(source.begin() + f, source.begin() + t);
        reversed.erase(reversed.begin() + f, reversed.begin() + t);
        crossing.erase(crossing.begin() + f, crossing.begin() + t);
    }
};

double PositionOn(const Segment& s, double x, double y)
{
    if (!s.arc) {
        const double dx = s.bx - s.ax, dy = s.by - s.ay, len = std::hypot(dx, dy);
        return len < 1e-12 ? 0.0 : ((x - s.ax) * dx + (y - s.ay) * dy) / len;
    }
    const double a0 = DirectionAngle(s.cx, s.cy, s.ax, s.ay), a = DirectionAngle(s.cx, s.cy, x, y);
    double turn = s.ccw ? a - a0 : a0 - a;
    if (turn < 0.0) turn += kTwoPi;
    // Past the end by less than half the rest of the circle counts as beyond the end, else before the start.
    if (turn > s.sweep + (kTwoPi - s.sweep) / 2.0) turn -= kTwoPi;
    return turn * s.r;
}

/// The points where the full lines or circles of two segments meet.
std::vector<KxPoint> CarrierMeetings(const Segment& s, const Segment& t)
{
    if (!s.arc && !t.arc) {
        const double ux = s.bx - s.ax, uy = s.by - s.ay, vx = t.bx - t.ax, vy = t.by - t.ay;
        const double cross = ux * vy - uy * vx;
        if (std::fabs(cross) < 1e-12 * std::hypot(ux, uy) * std::hypot(vx, vy)) return {};
        const double k = ((t.ax - s.ax) * vy - (t.ay - s.ay) * vx) / cross;
        return {KxPoint(s.ax + k * ux, s.ay + k * uy)};
    }
    if (s.arc && !t.arc) return CarrierMeetings(t, s);
    if (!s.arc) {
        const double ux = s.bx - s.ax, uy = s.by - s.ay, len = std::hypot(ux, uy);
        if (len < 1e-12) return {};
        const double ex = ux / len, ey = uy / len;
        const double foot = (t.cx - s.ax) * ex + (t.cy - s.ay) * ey;
        const double fx = s.ax + foot * ex, fy = s.ay + foot * ey;
        const double h2 = t.r * t.r - ((t.cx - fx) * (t.cx - fx) + (t.cy - fy) * (t.cy - fy));
        if (h2 < 0.0) return {};
        const double h = std::sqrt(h2);
        return {KxPoint(fx - h * ex, fy - h * ey), KxPoint(fx + h * ex, fy + h * ey)};
    }
    const double dx = t.cx - s.cx, dy = t.cy - s.cy, d = std::hypot(dx, dy);
    if (d < 1e-12 || d > s.r + t.r || d < std::fabs(s.r - t.r)) return {};
    const double a = (s.r * s.r - t.r * t.r + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, s.r * s.r - a * a));
    const double mx = s.cx + a * dx / d, my = s.cy + a * dy / d;
    return {KxPoint(mx - h * dy / d, my + h * dx / d), KxPoint(mx + h * dy / d, my - h * dx / d)};
}

std::vector<Meeting> Meetings(const Segment& s, const Segment& t)
{
    std::vector<Meeting> result;
    for (const KxPoint& p : CarrierMeetings(s, t))
        result.push_back({p, PositionOn(s, p.x, p.y), PositionOn(t, p.x, p.y)});
    return result;
}

bool Inside(double along, double length, double tolerance)
{
    return along > tolerance && along < length - tolerance;
}

Segment SegmentAt(const Work& w, std::size_t k)
{
    return MakeSegment(w.v[k], w.v[k + 1]);
}

/// Direction angle of the leg at its start.
double StartDirection(const Segment& s)
{
    if (!s.arc) return std::atan2(s.by - s.ay, s.bx - s.ax);
    const double ux = s.ax - s.cx, uy = s.ay - s.cy;
    return s.ccw ? std::atan2(ux, -uy) : std::atan2(-ux, uy);
}

bool Opposite(double a, double b)
{
    double diff = std::fabs(std::remainder(a - b, kTwoPi));
    return std::fabs(diff - std::numbers::pi) < 1.0;
}
} // namespace sheetparallel

namespace sheetparallel
{
/// The distance of (x, y) from the segment.
double DistanceToSegment(const Segment& s, double x, double y)
{
    const double along = PositionOn(s, x, y), length = s.Length();
    if (along <= 0.0) return std::hypot(x - s.ax, y - s.ay);
    if (along >= length) return std::hypot(x - s.bx, y - s.by);
    if (s.arc) return std::fabs(std::hypot(x - s.cx, y - s.cy) - s.r);
    return std::fabs(OffsetOf(s, x, y));
}

/// The point at the fraction f of the segment's length.
KxPoint PointAlong(const Segment& s, double f)
{
    if (!s.arc) return KxPoint(s.ax + f * (s.bx - s.ax), s.ay + f * (s.by - s.ay));
    const double a = std::atan2(s.ay - s.cy, s.ax - s.cx) + (s.ccw ? f : -f) * s.sweep;
    return KxPoint(s.cx + s.r * std::cos(a), s.cy + s.r * std::sin(a));
}

/// The kind of a vertex in the traces: 1 when the leg from it runs against its input, else its crossing
/// identifier (negative) or 0.
int TraceKind(const Work& w, std::size_t k)
{
    return w.reversed[k] ? 1 : w.crossing[k];
}

/// A stage's header and the vertex table, while tracing is on.
void TraceStage(const QString& header, const Work& w)
{
    if (!kxw::IsTraceOn()) return;
    kxw::TraceLine(QStringLiteral("DrawSheet.CalcParallel: ") + header);
    for (std::size_t k = 0; k < w.v.size(); ++k)
        kxw::Trace(QStringLiteral("DrawSheet.CalcParallel: i = %3d    VtxType = %3d    Orig index = %3d"),
                   static_cast<int>(k), TraceKind(w, k), static_cast<int>(w.source[k]));
}

/// Offsets every vertex onto the meeting point of its offset neighbours.
void OffsetVertices(const std::vector<tagPOLYVERTEX>& in, bool closed, double distance, double tolerance, Work& w)
{
    const std::size_t n = in.size();
    const std::size_t last = closed ? n - 1 : n;
    for (std::size_t i = 0; i < last; ++i) {
        tagPOLYVERTEX p = in[i];
        p.bulge = 0.0;
        p.gap = 0.0;
        p.arcPoint = 0;
        const bool hasPrev = i > 0 || closed;
        const bool hasNext = i + 1 < n;
        const std::size_t prev = i > 0 ? i - 1 : n - 2;
        KxPoint at;
        int steps = 0;
        if (hasPrev && hasNext) {
            const Segment s1 = MakeSegment(in[prev], in[i]), s2 = MakeSegment(in[i], in[i + 1]);
            const std::optional<KxPoint> meet = MeetOffsets(s1, s2, in[i].x, in[i].y, distance, &steps);
            if (meet) {
                at = *meet;
            } else {
                // The offsets never meet (they only touch or part): a round join around the vertex.
                const KxPoint a = OffsetEnd(s1, in[i].x, in[i].y, distance);
                at = OffsetEnd(s2, in[i].x, in[i].y, distance);
                tagPOLYVERTEX join = p;
                join.x = a.x;
                join.y = a.y;
                const double ccw = ArcBulge(in[i].x, in[i].y, a.x, a.y, at.x, at.y, true);
                join.bulge = std::fabs(ccw) <= 1.0 ? ccw : ArcBulge(in[i].x, in[i].y, a.x, a.y, at.x, at.y, false);
                if (std::hypot(at.x - a.x, at.y - a.y) >= tolerance)
                    w.Insert(w.v.size(), join, static_cast<std::int64_t>(i), 0);
            }
        } else if (hasNext) {
            at = OffsetEnd(MakeSegment(in[i], in[i + 1]), in[i].x, in[i].y, distance);
        } else {
            at = OffsetEnd(MakeSegment(in[prev], in[i]), in[i].x, in[i].y, distance);
        }
        p.x = at.x;
        p.y = at.y;
        kxw::Trace(QStringLiteral("DrawSheet.CalcParallel: PNr=%3d newX=%.4f newY=%.4f NIter=%d"),
                   static_cast<int>(w.v.size()), p.x, p.y, steps);
        w.Insert(w.v.size(), p, static_cast<std::int64_t>(i), 0);
    }
    if (closed) {
        tagPOLYVERTEX end = w.v.front();
        w.Insert(w.v.size(), end, static_cast<std::int64_t>(n - 1), 0);
    }
}

/// New bulges for the arcs; an arc whose offset turned over (radius through zero or sweep flipped) is marked
/// reversed, as is a straight leg that runs against its input leg. False with the problem leg when an arc
/// shrinks to a point.
bool RebuildLegs(const std::vector<tagPOLYVERTEX>& in, double distance, double tolerance, Work& w,
                 std::int64_t* problem)
{
    for (std::size_t k = 0; k + 1 < w.v.size(); ++k) {
        const Segment s =
            MakeSegment(in[static_cast<std::size_t>(w.source[k])], in[static_cast<std::size_t>(w.source[k + 1])]);
        tagPOLYVERTEX& a = w.v[k];
        const tagPOLYVERTEX& b = w.v[k + 1];
        if (s.arc) {
            const double moved = s.SignedRadius() - distance;
            if (std::fabs(moved) <= 1e-6) {
                *problem = w.source[k];
                return false;
            }
            const bool turned = (moved < 0.0) != (s.SignedRadius() < 0.0);
            a.bulge = ArcBulge(s.cx, s.cy, a.x, a.y, b.x, b.y, s.ccw);
            const double sweep = 4.0 * std::atan(std::fabs(a.bulge));
            w.reversed[k] = turned || std::fabs(sweep - s.sweep) > std::numbers::pi;
            continue;
        }
        const Segment t = SegmentAt(w, k);
        w.reversed[k] =
            t.Length() > tolerance && s.Length() > tolerance && Opposite(StartDirection(t), StartDirection(s));
    }
    return true;
}

/// Of neighbouring vertices closer than the tolerance, the last such pair loses its later vertex.
void DropCoincident(Work& w, double tolerance)
{
    for (std::size_t k = w.v.size(); k-- > 1;) {
        if (std::hypot(w.v[k].x - w.v[k - 1].x, w.v[k].y - w.v[k - 1].y) >= tolerance) continue;
        if (k + 1 == w.v.size()) w.v[k - 1].bulge = 0.0;
        w.Erase(k, k + 1);
        return;
    }
}

/// A crossing point on one segment: where along it, and the identifier shared with its other copy.
struct CrossingCut
{
    double along;
    KxPoint at;
    int id;
};

/// The box of a segment (an arc by its full circle): lowest x, y and highest x, y.
struct SegmentBounds
{
    double x0, y0, x1, y1;
};

SegmentBounds SegmentBox(const Segment& s)
{
    if (s.arc) return {s.cx - s.r, s.cy - s.r, s.cx + s.r, s.cy + s.r};
    return {std::min(s.ax, s.bx), std::min(s.ay, s.by), std::max(s.ax, s.bx), std::max(s.ay, s.by)};
}

/// The boxes of a line's segments in a tree of boxes (each node the box around its segments, split at the
/// median of the longer side), for finding the segments whose boxes meet a query box in logarithmic time.
class SegmentBoxTree
{
public:
    explicit SegmentBoxTree(std::vector<SegmentBounds> boxes) : m_boxes(std::move(boxes))
    {
        m_order.resize(m_boxes.size());
        for (std::size_t k = 0; k < m_order.size(); ++k)
            m_order[k] = k;
        if (!m_order.empty()) Build(0, m_order.size());
    }

    /// Calls visit(k) for every segment k whose box the test takes (the test is asked for the boxes of the
    /// nodes, too, and must take every node box around a box it takes), until a call answers true; true then.
    template <typename Test, typename Visit> bool Any(Test&& takes, Visit&& visit) const
    {
        if (m_nodes.empty()) return false;
        // The tree is balanced: its depth stays below the number of bits of a size.
        std::array<std::size_t, 2 * 64> stack{};
        std::size_t top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = m_nodes[stack[--top]];
            if (!takes(node.box)) continue;
            if (node.left == kLeaf) {
                for (std::size_t p = node.first; p < node.last; ++p)
                    if (takes(m_boxes[m_order[p]]) && visit(m_order[p])) return true;
                continue;
            }
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
        return false;
    }

    static bool Meet(const SegmentBounds& a, const SegmentBounds& b)
    {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
    }

private:
    static constexpr std::size_t kLeaf = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLeafSize = 6;

    struct Node
    {
        SegmentBounds box;
        std::size_t first, last, left, right;
    };

    /// The node of the segments m_order[first..last), its children after it; its index.
    std::size_t Build(std::size_t first, std::size_t last)
    {
        SegmentBounds box = m_boxes[m_order[first]];
        for (std::size_t p = first; p < last; ++p) {
            const SegmentBounds& b = m_boxes[m_order[p]];
            box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
        }
        const std::size_t at = m_nodes.size();
        m_nodes.push_back({box, first, last, kLeaf, kLeaf});
        if (last - first <= kLeafSize) return at;
        const bool alongX = box.x1 - box.x0 >= box.y1 - box.y0;
        const auto centre = [&](std::size_t k) {
            const SegmentBounds& b = m_boxes[k];
            return alongX ? b.x0 + b.x1 : b.y0 + b.y1;
        };
        const std::size_t middle = first + (last - first) / 2;
        std::nth_element(m_order.begin() + static_cast<std::ptrdiff_t>(first),
                         m_order.begin() + static_cast<std::ptrdiff_t>(middle),
                         m_order.begin() + static_cast<std::ptrdiff_t>(last),
                         [&](std::size_t a, std::size_t b) { return centre(a) < centre(b); });
        const std::size_t left = Build(first, middle);
        const std::size_t right = Build(middle, last);
        m_nodes[at].left = left;
        m_nodes[at].right = right;
        return at;
    }

    std::vector<SegmentBounds> m_boxes;
    std::vector<std::size_t> m_order;
    std::vector<Node> m_nodes;
};

/// The box grown by the margin on every side.
SegmentBounds Grown(const SegmentBounds& b, double margin)
{
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

/// Pairs of segments (i < j - 1) whose boxes meet, grown by a margin far above the rounding of a meeting point
/// (segments whose boxes stay apart can neither cross nor touch), in ascending order without repeats.
std::vector<std::pair<std::size_t, std::size_t>> CandidatePairs(const std::vector<Segment>& segments)
{
    std::vector<SegmentBounds> boxes;
    double largest = 0.0;
    for (const Segment& s : segments) {
        boxes.push_back(SegmentBox(s));
        const SegmentBounds& b = boxes.back();
        largest = std::max({largest, std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1)});
    }
    const double margin = 1e-7 + 1e-12 * largest;
    const SegmentBoxTree tree(boxes);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SegmentBounds query = Grown(boxes[i], margin);
        const auto meets = [&query](const SegmentBounds& b) { return SegmentBoxTree::Meet(b, query); };
        tree.Any(meets, [&](std::size_t j) {
            if (j > i + 1) pairs.emplace_back(i, j);
            return false;
        });
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

/// The progress of collecting the crossings of a long line: shown for more than 1000 input vertices.
class CrossingProgress
{
public:
    static constexpr std::size_t kShownFrom = 1000;

    CrossingProgress(KxFeedback& feedback, std::size_t inputVertices)
        : m_feedback(feedback), m_shown(inputVertices > kShownFrom)
    {
        if (m_shown) m_stopped = !m_feedback.Progress(kxsheet::Text(kxsheet::kParallelProgress));
    }
    ~CrossingProgress()
    {
        if (m_shown) m_feedback.EndProgress();
    }
    CrossingProgress(const CrossingProgress&) = delete;
    CrossingProgress& operator=(const CrossingProgress&) = delete;

    /// Segment i of count reached; false once the user stopped.
    bool At(std::size_t i, std::size_t count)
    {
        if (!m_shown || m_stopped || i == m_last) return !m_stopped;
        m_last = i;
        m_stopped = !m_feedback.Progress(100.0 * static_cast<double>(i) / static_cast<double>(count));
        return !m_stopped;
    }
    bool Stopped() const { return m_stopped; }

private:
    KxFeedback& m_feedback;
    bool m_shown;
    bool m_stopped = false;
    std::size_t m_last = static_cast<std::size_t>(-1);
};

/// Where two straight legs of the raw parallel overlap along one line (the outward parallel of a notch narrower
/// than twice the distance), their crossings fall on vertices: a vertex (not an end of the line) that lies
/// inside the other segment of the pair and a copy of it inserted there share an identifier. The next one.
int MarkTouchingVertices(Work& w, const std::vector<Segment>& segments, std::size_t i, std::size_t j, double tolerance,
                         std::vector<std::vector<CrossingCut>>& cuts, int id)
{
    constexpr double kOnSegment = 1e-8;
    const std::pair<std::size_t, std::size_t> tests[] = {{i, j}, {i + 1, j}, {j, i}, {j + 1, i}};
    for (const auto& [vertex, k] : tests) {
        const Segment& s = segments[k];
        if (s.arc || vertex == 0 || vertex + 1 == w.v.size() || w.crossing[vertex] != 0) continue;
        const double x = w.v[vertex].x, y = w.v[vertex].y;
        if (!Inside(PositionOn(s, x, y), s.Length(), tolerance) || std::fabs(OffsetOf(s, x, y)) > kOnSegment) continue;
        w.crossing[vertex] = id;
        cuts[k].push_back({PositionOn(s, x, y), KxPoint(x, y), id});
        --id;
    }
    return id;
}

/// The crossing identifier below every one the line carries.
int NextFreeId(const Work& w)
{
    int lowest = 0;
    for (const int id : w.crossing)
        lowest = std::min(lowest, id);
    return lowest - 1;
}

/// Inserts the copies of the vertices where legs overlapping along one line meet (see MarkTouchingVertices),
/// with identifiers below those handed out before.
void InsertTouchings(Work& w, double tolerance)
{
    if (w.v.size() < 4) return;
    std::vector<Segment> segments;
    for (std::size_t k = 0; k + 1 < w.v.size(); ++k)
        segments.push_back(SegmentAt(w, k));
    std::vector<std::vector<CrossingCut>> cuts(segments.size());
    int id = NextFreeId(w);
    const int firstId = id;
    for (const auto& [i, j] : CandidatePairs(segments))
        id = MarkTouchingVertices(w, segments, i, j, tolerance, cuts, id);
    if (id == firstId) return;
    Work out;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        out.Insert(out.v.size(), w.v[k], w.source[k], w.crossing[k]);
        out.reversed.back() = w.reversed[k];
        std::sort(cuts[k].begin(), cuts[k].end(),
                  [](const CrossingCut& a, const CrossingCut& b) { return a.along < b.along; });
        const Segment& s = segments[k];
        for (const CrossingCut& c : cuts[k]) {
            tagPOLYVERTEX p{};
            p.x = c.at.x;
            p.y = c.at.y;
            const double f = std::clamp(c.along / std::max(s.Length(), 1e-300), 0.0, 1.0);
            p.z = w.v[k].z < 1e99 && w.v[k + 1].z < 1e99 ? w.v[k].z + f * (w.v[k + 1].z - w.v[k].z) : 1e100;
            out.Insert(out.v.size(), p, w.source[k], c.id);
            out.reversed.back() = w.reversed[k];
        }
    }
    out.Insert(out.v.size(), w.v.back(), w.source.back(), w.crossing.back());
    w = std::move(out);
}

/// True for two straight segments on one line running the same way.
bool Collinear(const Segment& s, const Segment& t, double tolerance)
{
    if (s.arc || t.arc || s.Length() < tolerance || t.Length() < tolerance) return false;
    const double ux = (s.bx - s.ax) / s.Length(), uy = (s.by - s.ay) / s.Length();
    const double vx = (t.bx - t.ax) / t.Length(), vy = (t.by - t.ay) / t.Length();
    return ux * vx + uy * vy > 0.0 && std::fabs(ux * vy - uy * vx) < 1e-9 &&
           std::fabs((t.ax - s.ax) * uy - (t.ay - s.ay) * ux) < tolerance;
}

using ParaLine = KxSheetParallels::ParaLine;
using ParaCrossing = KxSheetParallels::ParaCrossing;
using ParaSearch = KxSheetParallels::ParaSearch;
using ParaHit = KxSheetParallels::ParaHit;

/// The line as the segment meeting takes it: kinds 1 on reversed legs when asked, else the crossing identifiers.
ParaLine ParaLineOf(const Work& w, bool markReversed)
{
    ParaLine line{w.v, std::vector<int>(w.v.size(), 0), w.source};
    for (std::size_t k = 0; k < w.v.size(); ++k)
        line.kinds[k] = markReversed && w.reversed[k] ? 1 : w.crossing[k];
    return line;
}

/// The line back from the segment meeting, with the reversed marks given and the identifiers of its kinds.
void TakeParaLine(Work& w, const ParaLine& line, const std::vector<char>& reversed)
{
    w.v = line.vertices;
    w.source = line.indexMap;
    w.reversed = reversed;
    w.crossing.assign(line.kinds.size(), 0);
    for (std::size_t k = 0; k < line.kinds.size(); ++k)
        w.crossing[k] = std::min(line.kinds[k], 0);
}

/// The reversed marks of a line whose kinds carry them.
std::vector<char> ReversedKinds(const ParaLine& line)
{
    std::vector<char> reversed(line.kinds.size(), 0);
    for (std::size_t k = 0; k < line.kinds.size(); ++k)
        reversed[k] = line.kinds[k] == 1 ? 1 : 0;
    return reversed;
}

Segment SegmentOf(const ParaLine& line, std::size_t k)
{
    return MakeSegment(line.vertices[k], line.vertices[k + 1]);
}

std::vector<Segment> SegmentsOf(const ParaLine& line)
{
    std::vector<Segment> segments;
    for (std::size_t k = 0; k + 1 < line.vertices.size(); ++k)
        segments.push_back(SegmentOf(line, k));
    return segments;
}

void EraseFrom(ParaLine& line, std::size_t from, std::size_t to)
{
    const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
    line.vertices.erase(line.vertices.begin() + f, line.vertices.begin() + t);
    line.kinds.erase(line.kinds.begin() + f, line.kinds.begin() + t);
    line.indexMap.erase(line.indexMap.begin() + f, line.indexMap.begin() + t);
}

/// The crossings listed while reversed runs are cut out, kept against the slots of the line's segments at the
/// start (a slot goes when its segment is cut out; a segment's index is the number of slots left before it), so
/// that a cut renumbers only the crossings on the segments it changes, and the crossing enclosing a segment is
/// found among the nearest ones. The list keeps its order: new crossings go to its end.
class ListedCrossings
{
public:
    ListedCrossings(const std::vector<ParaCrossing>& crossings, std::size_t segments)
        : m_left(segments, 0), m_touching(segments), m_byFirst(segments)
    {
        for (std::size_t s = 0; s < segments; ++s)
            Change(m_left, s, 1);
        m_leaves = 1;
        while (m_leaves < segments)
            m_leaves *= 2;
        m_farthest.assign(2 * m_leaves, -1);
        for (const ParaCrossing& c : crossings)
            Add(c);
    }

    /// True when a crossing of the segments i and j (either way round) is listed.
    bool Listed(std::int64_t i, std::int64_t j) const
    {
        const std::size_t si = SlotOf(i), sj = SlotOf(j);
        return std::any_of(m_touching[si].begin(), m_touching[si].end(), [&](std::size_t e) {
            const Entry& c = m_entries[e];
            return c.alive && ((c.slot[0] == si && c.slot[1] == sj) || (c.slot[0] == sj && c.slot[1] == si));
        });
    }

    void Add(const ParaCrossing& c)
    {
        const std::size_t e = m_entries.size();
        m_entries.push_back({{SlotOf(c.i), SlotOf(c.j)}, {c.alongI, c.alongJ}, true});
        const Entry& entry = m_entries.back();
        m_touching[entry.slot[0]].push_back(e);
        if (entry.slot[1] != entry.slot[0]) m_touching[entry.slot[1]].push_back(e);
        m_byFirst[std::min(entry.slot[0], entry.slot[1])].push_back(e);
        Refresh(std::min(entry.slot[0], entry.slot[1]));
    }

    /// The meeting of segments i and j replaced the vertices between them by X (at the positions along the
    /// earlier and the later one; shifted when X took the place of the line's start): crossings on the removed
    /// segments, past X on the earlier and before X on the later one go, as does the pair itself; the later
    /// segment's crossings move onto the segment from X on.
    void AfterMeeting(std::int64_t i, std::int64_t j, double alongFirst, double alongLast, bool shifted)
    {
        const std::int64_t first = std::min(i, j), last = std::max(i, j);
        const std::size_t slotI = SlotOf(i), slotJ = SlotOf(j), slotFirst = SlotOf(first), slotLast = SlotOf(last);
        std::vector<std::size_t> removed;
        for (std::int64_t k = first + 1; k < last; ++k)
            removed.push_back(SlotOf(k));
        for (const std::size_t slot : removed)
            DropAll(slot);
        for (const std::size_t e : m_touching[slotFirst]) {
            Entry& c = m_entries[e];
            if (!c.alive) continue;
            bool keep = !((c.slot[0] == slotI && c.slot[1] == slotJ) || (c.slot[0] == slotJ && c.slot[1] == slotI));
            for (int end = 0; end < 2; ++end)
                if (c.slot[end] == slotFirst && (shifted || c.along[end] >= alongFirst)) keep = false;
            if (!keep) Drop(e);
        }
        for (const std::size_t e : m_touching[slotLast]) {
            Entry& c = m_entries[e];
            if (!c.alive) continue;
            bool keep = true;
            for (int end = 0; end < 2; ++end) {
                if (c.slot[end] != slotLast) continue;
                c.along[end] -= alongLast;
                keep = keep && c.along[end] > 0.0;
            }
            if (!keep) Drop(e);
        }
        for (const std::size_t slot : removed)
            Change(m_left, slot, -1);
        if (shifted) Remove(SlotOf(0));
    }

    /// The vertices from .. to + 1 were replaced by `kept` vertices: crossings on the segments from - 1 .. to + 1
    /// go, later ones move.
    void AfterCutRun(std::size_t from, std::size_t to, std::size_t kept)
    {
        std::vector<std::size_t> changed;
        for (std::size_t k = from - 1; k <= to + 1; ++k)
            changed.push_back(SlotOf(static_cast<std::int64_t>(k)));
        for (const std::size_t slot : changed)
            DropAll(slot);
        const std::size_t gone = to + 2 - from - kept;
        for (std::size_t n = 0; n < gone; ++n)
            Change(m_left, changed[1 + n], -1);
    }

    /// Of the crossings (a, b) around segment i that still meet, the one with the fewest segments between, the
    /// first listed of those.
    std::optional<ParaCrossing> Enclosing(ParaLine& line, std::int64_t i) const
    {
        std::optional<ParaCrossing> best;
        std::size_t bestEntry = 0;
        const std::size_t slotI = SlotOf(i);
        for (std::optional<std::size_t> a = Before(slotI, slotI); a; a = Before(*a, slotI)) {
            const std::int64_t indexA = IndexOf(*a);
            if (best && i - indexA + 1 > best->j - best->i) break;
            for (const std::size_t e : m_byFirst[*a]) {
                const Entry& c = m_entries[e];
                const std::size_t slotB = std::max(c.slot[0], c.slot[1]);
                if (!c.alive || slotB <= slotI) continue;
                const std::int64_t indexB = IndexOf(slotB);
                if (best &&
                    (indexB - indexA > best->j - best->i || (indexB - indexA == best->j - best->i && e > bestEntry)))
                    continue;
                if (!StillMeet(line, indexA, indexB)) continue;
                best = ParaCrossing{indexA, indexB, 0.0, 0.0};
                bestEntry = e;
            }
        }
        return best;
    }

private:
    struct Entry
    {
        std::size_t slot[2];
        double along[2];
        bool alive;
    };

    static bool StillMeet(ParaLine& line, std::int64_t a, std::int64_t b)
    {
        ParaSearch search;
        search.i = a;
        search.firstJ = b;
        search.collect = 1;
        ParaHit hit;
        return KxSheetParallels::IntersectPara(line, search, nullptr, nullptr, &hit) > 0 && hit.j == b;
    }

    static void Change(std::vector<std::int64_t>& tree, std::size_t slot, std::int64_t by)
    {
        for (std::size_t s = slot + 1; s <= tree.size(); s += s & (~s + 1))
            tree[s - 1] += by;
    }

    /// The index of the segment in the slot: the slots left before it.
    std::int64_t IndexOf(std::size_t slot) const
    {
        std::int64_t index = 0;
        for (std::size_t s = slot; s > 0; s &= s - 1)
            index += m_left[s - 1];
        return index;
    }

    /// The slot of the segment with the index: the slot left after `index` others.
    std::size_t SlotOf(std::int64_t index) const
    {
        std::size_t at = 0;
        std::int64_t rest = index;
        std::size_t step = 1;
        while (step * 2 <= m_left.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step <= m_left.size() && m_left[at + step - 1] <= rest) {
                at += step;
                rest -= m_left[at - 1];
            }
        }
        return at;
    }

    void Remove(std::size_t slot)
    {
        DropAll(slot);
        Change(m_left, slot, -1);
    }

    void DropAll(std::size_t slot)
    {
        for (const std::size_t e : m_touching[slot])
            if (m_entries[e].alive) Drop(e);
    }

    void Drop(std::size_t e)
    {
        Entry& c = m_entries[e];
        c.alive = false;
        Refresh(std::min(c.slot[0], c.slot[1]));
    }

    /// The farthest later slot of the live crossings whose earlier slot is `slot`, into the tree of maxima.
    void Refresh(std::size_t slot)
    {
        std::int64_t farthest = -1;
        for (const std::size_t e : m_byFirst[slot]) {
            const Entry& c = m_entries[e];
            if (c.alive) farthest = std::max(farthest, static_cast<std::int64_t>(std::max(c.slot[0], c.slot[1])));
        }
        std::size_t node = m_leaves + slot;
        m_farthest[node] = farthest;
        for (node /= 2; node > 0; node /= 2)
            m_farthest[node] = std::max(m_farthest[2 * node], m_farthest[2 * node + 1]);
    }

    /// The last slot before `below` whose crossings reach beyond `beyond`, or none.
    std::optional<std::size_t> Before(std::size_t below, std::size_t beyond) const
    {
        return Rightmost(1, 0, m_leaves, below, static_cast<std::int64_t>(beyond));
    }

    std::optional<std::size_t> Rightmost(std::size_t node, std::size_t lo, std::size_t hi, std::size_t below,
                                         std::int64_t beyond) const
    {
        if (lo >= below || m_farthest[node] <= beyond) return std::nullopt;
        if (hi - lo == 1) return lo;
        const std::size_t middle = (lo + hi) / 2;
        const std::optional<std::size_t> right = Rightmost(2 * node + 1, middle, hi, below, beyond);
        return right ? right : Rightmost(2 * node, lo, middle, below, beyond);
    }

    std::vector<std::int64_t> m_left; ///< a binary indexed tree of the slots left (1) and gone (0)
    std::vector<Entry> m_entries;
    std::vector<std::vector<std::size_t>> m_touching; ///< per slot the crossings on it
    std::vector<std::vector<std::size_t>> m_byFirst;  ///< per slot the crossings whose earlier segment it holds
    std::size_t m_leaves = 1;
    std::vector<std::int64_t> m_farthest; ///< a tree of maxima of the farthest later slot over the earlier slots
};

/// Cuts the reversed run of segments from..to (inclusive) out by meeting its neighbours, each extended as far as
/// needed (the least extension wins); neighbours on one line (a bump narrower than the distance) let the line run
/// straight past the run. True when done.
bool CutRun(ParaLine& line, ListedCrossings& crossings, std::size_t from, std::size_t to, double tolerance)
{
    const Segment before = SegmentOf(line, from - 1), after = SegmentOf(line, to + 1);
    std::optional<Meeting> best;
    double bestExtension = 1e300;
    for (const Meeting& m : Meetings(before, after)) {
        if (m.along1 <= tolerance || m.along2 >= after.Length() - tolerance) continue;
        const double extension = std::fabs(m.along1 - before.Length()) + std::fabs(m.along2);
        if (extension < bestExtension) {
            bestExtension = extension;
            best = m;
        }
    }
    if (!best && Collinear(before, after, tolerance)) {
        EraseFrom(line, from, to + 2);
        crossings.AfterCutRun(from, to, 0);
        return true;
    }
    if (!best) return false;
    tagPOLYVERTEX p = line.vertices[to + 1];
    p.x = best->at.x;
    p.y = best->at.y;
    if (after.arc) p.bulge = ArcBulge(after.cx, after.cy, p.x, p.y, after.bx, after.by, after.ccw);
    if (before.arc)
        line.vertices[from - 1].bulge = ArcBulge(before.cx, before.cy, before.ax, before.ay, p.x, p.y, before.ccw);
    const std::int64_t source = line.indexMap[to + 1];
    const int kind = line.kinds[to + 1];
    EraseFrom(line, from + 1, to + 2);
    line.vertices[from] = p;
    line.indexMap[from] = source;
    line.kinds[from] = kind;
    crossings.AfterCutRun(from, to, 1);
    return true;
}

/// A stage's header and the vertex table of a line under the segment meeting, while tracing is on.
void TraceLine(const QString& header, const ParaLine& line)
{
    if (!kxw::IsTraceOn()) return;
    kxw::TraceLine(QStringLiteral("DrawSheet.CalcParallel: ") + header);
    for (std::size_t k = 0; k < line.vertices.size(); ++k)
        kxw::Trace(QStringLiteral("DrawSheet.CalcParallel: i = %3d    VtxType = %3d    Orig index = %3d"),
                   static_cast<int>(k), line.kinds[k], static_cast<int>(line.indexMap[k]));
}

int KindAt(const ParaLine& line, std::int64_t k)
{
    return k >= 0 && k < static_cast<std::int64_t>(line.kinds.size()) ? line.kinds[static_cast<std::size_t>(k)] : 0;
}

/// The crossing of segment i that the search from segment j on lists, unless its pair is listed already: the same
/// as listing into the whole list (which takes each pair once), without searching the whole list each time.
void CollectPair(ParaLine& line, std::size_t i, std::size_t j, std::set<std::pair<std::int64_t, std::int64_t>>& listed,
                 std::vector<ParaCrossing>& found, std::vector<ParaCrossing>& crossings)
{
    if (line.kinds[i] == 1) return;
    ParaSearch search;
    search.i = static_cast<std::int64_t>(i);
    search.firstJ = static_cast<std::int64_t>(j);
    search.collect = 1;
    found.clear();
    KxSheetParallels::IntersectPara(line, search, &found, nullptr, nullptr);
    for (const ParaCrossing& c : found)
        if (listed.emplace(std::min(c.i, c.j), std::max(c.i, c.j)).second) crossings.push_back(c);
}

/// The crossings of the segments that are not reversed with the later segments (each pair once, i ascending,
/// j ascending): candidate pairs from a tree of segment boxes, each met exactly. False when the progress was
/// stopped.
bool CollectCrossings(ParaLine& line, std::vector<ParaCrossing>& crossings, CrossingProgress* progress)
{
    crossings.clear();
    if (line.vertices.size() < 4) return !progress || !progress->Stopped();
    const std::vector<Segment> segments = SegmentsOf(line);
    std::set<std::pair<std::int64_t, std::int64_t>> listed;
    std::vector<ParaCrossing> found;
    const std::vector<std::pair<std::size_t, std::size_t>> pairs = CandidatePairs(segments);
    auto pair = pairs.begin();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (progress && !progress->At(i, segments.size())) return false;
        for (; pair != pairs.end() && pair->first == i; ++pair)
            CollectPair(line, i, pair->second, listed, found, crossings);
    }
    return true;
}

/// A neighbour of a reversed run extended until it meets a segment on the other side, measured.
struct RunCandidate
{
    ParaSearch search;
    ParaHit hit;
};

std::optional<RunCandidate> MeasureCandidate(ParaLine& line, std::int64_t i, int extension, int direction)
{
    RunCandidate c;
    c.search.i = i;
    c.search.extension = extension;
    c.search.direction = direction;
    c.search.collect = 1;
    if (KxSheetParallels::IntersectPara(line, c.search, nullptr, nullptr, &c.hit) == 0) return std::nullopt;
    c.search.collect = 0;
    return c;
}

/// The segment extension that cuts out the reversed run ending at segment i, the one needing the shorter
/// extension, the forward one on a tie. One reversed segment: the segment before it extended beyond its end
/// meets a later one, or the segment after it extended before its start an earlier one. Two: the first of them
/// extended before its start, or the second beyond its end; the other one then runs forward again from the
/// meeting (the mitred offset keeps it, as a straight skeleton does).
std::optional<RunCandidate> RunExtension(ParaLine& line, std::int64_t i)
{
    std::optional<RunCandidate> a, b;
    if (i >= 2 && KindAt(line, i - 2) < 1 && KindAt(line, i - 1) == 1) {
        a = MeasureCandidate(line, i - 1, 1, 1);
        b = MeasureCandidate(line, i, 2, -1);
    } else if (KindAt(line, i - 1) <= 0) {
        a = MeasureCandidate(line, i - 1, 2, 1);
        b = MeasureCandidate(line, i + 1, 1, -1);
    }
    if (b && (!a || a->hit.distance > b->hit.distance)) return b;
    return a;
}

/// Cuts the reversed run ending at segment i out: the neighbours' extension when no listed crossing encloses
/// the run or the extension stays inside it, else the enclosing crossing. The place to go on from, or none.
std::optional<std::int64_t> ResolveRunByMeeting(ParaLine& line, ListedCrossings& crossings, std::int64_t i, int* nextId)
{
    const std::optional<ParaCrossing> around = crossings.Enclosing(line, i);
    std::optional<RunCandidate> use = RunExtension(line, i);
    if (use && around) {
        const std::int64_t lo = std::min(use->search.i, use->hit.j), hi = std::max(use->search.i, use->hit.j);
        if (lo < around->i || hi > around->j) use.reset();
    }
    if (!use && around) {
        use = RunCandidate{};
        use->search.i = around->i;
        use->search.firstJ = around->j;
        use->hit.j = around->j;
    }
    if (!use) return std::nullopt;
    use->search.resolve = 1;
    // The search meets the same segment j as when it was measured; the positions of X along both segments as
    // they were before the cut tell the listed crossings what went.
    const Segment segmentI = SegmentOf(line, static_cast<std::size_t>(use->search.i));
    const Segment segmentJ = SegmentOf(line, static_cast<std::size_t>(use->hit.j));
    ParaHit hit;
    if (KxSheetParallels::IntersectPara(line, use->search, nullptr, nextId, &hit) == 0) return std::nullopt;
    kxw::Trace(QStringLiteral("DrawSheet.CalcParallel: Final resolution: i = %2d j = %2d"),
               static_cast<int>(use->search.i), static_cast<int>(hit.j));
    const tagPOLYVERTEX& x = line.vertices[static_cast<std::size_t>(hit.removalStart)];
    const double alongI = PositionOn(segmentI, x.x, x.y), alongJ = PositionOn(segmentJ, x.x, x.y);
    const bool forward = use->search.i < hit.j;
    const double alongFirst = forward ? alongI : alongJ;
    crossings.AfterMeeting(use->search.i, hit.j, alongFirst, forward ? alongJ : alongI,
                           std::min(use->search.i, hit.j) == 0 && alongFirst < 0.0);
    if (hit.vertex >= 0) {
        for (const int direction : {1, -1}) {
            ParaSearch again;
            again.i = hit.vertex;
            again.direction = direction;
            again.collect = 1;
            again.keepSearching = 1;
            std::vector<ParaCrossing> found;
            KxSheetParallels::IntersectPara(line, again, &found, nullptr, nullptr);
            for (const ParaCrossing& c : found)
                if (!crossings.Listed(c.i, c.j)) crossings.Add(c);
        }
    }
    return std::max<std::int64_t>(hit.removalStart, 2);
}

/// The header of the reversed run ending at segment i: one leg, two legs, or more.
void TraceRun(const ParaLine& line, std::int64_t i)
{
    if (!kxw::IsTraceOn()) return;
    QString header = QStringLiteral("Try resolve event at i = %2d");
    if (KindAt(line, i - 1) != 1)
        header = QStringLiteral("Try resolve single reverted segment at i = %2d");
    else if (KindAt(line, i - 2) != 1)
        header = QStringLiteral("Try resolve double reverted segment at i = %2d");
    TraceLine(kxw::Format(header, static_cast<int>(i)), line);
}

/// The run's own cut when the meeting found none: the neighbours of the whole run met, the run grown by its
/// neighbours while they do not meet. The place to go on from.
std::int64_t CutRunGrowing(ParaLine& line, ListedCrossings& crossings, std::size_t to, double tolerance)
{
    std::size_t from = to;
    while (from > 1 && line.kinds[from - 1] == 1)
        --from;
    bool cut = false;
    while (!(cut = CutRun(line, crossings, from, to, tolerance)) && from > 1 && to + 3 < line.vertices.size()) {
        --from;
        ++to;
    }
    if (cut)
        kxw::Trace(QStringLiteral("DrawSheet.CalcParallel: Final resolution: i = %2d j = %2d"),
                   static_cast<int>(from - 1), static_cast<int>(to + 1));
    return static_cast<std::int64_t>(cut ? std::max<std::size_t>(from, 1) : to + 1);
}

/// Cuts every inner reversed run out, scanning for the ends of the runs: first by meeting segments (the
/// crossings listed before enclose a run), else by the run's own cut. Identifiers handed out here go again.
void ResolveReversedRuns(Work& w, double tolerance)
{
    ParaLine line = ParaLineOf(w, true);
    std::vector<ParaCrossing> collected;
    CollectCrossings(line, collected, nullptr);
    ListedCrossings crossings(collected, std::max<std::size_t>(line.vertices.size(), 1) - 1);
    TraceLine(QStringLiteral("Collect intersection segments without extension:"), line);
    int nextId = -1;
    std::int64_t i = 1;
    // Each step cuts vertices out or moves on; the bound only guards against a resolution that changes nothing.
    for (std::size_t steps = 4 * line.vertices.size() + 16;
         steps > 0 && i + 2 < static_cast<std::int64_t>(line.vertices.size()); --steps) {
        if (KindAt(line, i) != 1 || KindAt(line, i + 1) == 1) {
            ++i;
            continue;
        }
        TraceRun(line, i);
        const std::optional<std::int64_t> next = ResolveRunByMeeting(line, crossings, i, &nextId);
        i = next ? *next : CutRunGrowing(line, crossings, static_cast<std::size_t>(i), tolerance);
    }
    for (int& kind : line.kinds)
        kind = std::max(kind, 0);
    TakeParaLine(w, line, ReversedKinds(line));
}

/// IntersectPara inserting both copies of the meeting the search finds. A copy inside its segment carries the
/// segment's reversed mark; a copy on the extension of segment i turns the line about there, so the piece that
/// runs back gets the other mark. The accepted j, or none when nothing was inserted.
std::optional<std::int64_t> InsertMeeting(ParaLine& line, std::vector<char>& reversed, ParaSearch search, int* nextId)
{
    search.collect = 1;
    ParaHit measured;
    if (KxSheetParallels::IntersectPara(line, search, nullptr, nullptr, &measured) == 0) return std::nullopt;
    search.collect = 0;
    ParaHit hit;
    if (KxSheetParallels::IntersectPara(line, search, nullptr, nextId, &hit) == 0) return std::nullopt;
    const auto i = static_cast<std::size_t>(search.i), j = static_cast<std::size_t>(hit.j);
    const bool outside = measured.distance > 0.0;
    const char mark = reversed[i];
    const auto insertMark = [&reversed](std::size_t after, char value) {
        reversed.insert(reversed.begin() + static_cast<std::ptrdiff_t>(after) + 1, value);
    };
    const char copyMark = outside && search.extension == 2 ? static_cast<char>(!mark) : mark;
    if (j > i) insertMark(j, reversed[j]);
    insertMark(i, copyMark);
    if (j < i) insertMark(j, reversed[j]);
    if (outside && search.extension == 1) reversed[i] = static_cast<char>(!mark);
    return hit.j;
}

/// Where the crossings of one pass went in: per segment of the line the pass started from, the positions along
/// it at which a copy was inserted, so that a later crossing on the same segment finds its piece.
class InsertedCuts
{
public:
    explicit InsertedCuts(std::size_t segments) : m_cuts(segments), m_counts(segments, 0) {}

    /// The segment of the current line that holds the position along the segment k of the pass's line.
    std::int64_t Piece(std::size_t k, double along) const
    {
        std::size_t before = 0;
        // The number of cuts on the segments before k, summed over the tree of counts.
        for (std::size_t s = k; s > 0; s &= s - 1)
            before += m_counts[s - 1];
        const std::vector<double>& cuts = m_cuts[k];
        before += static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), along) - cuts.begin());
        return static_cast<std::int64_t>(k + before);
    }
    void Add(std::size_t k, double along)
    {
        std::vector<double>& cuts = m_cuts[k];
        cuts.insert(std::lower_bound(cuts.begin(), cuts.end(), along), along);
        for (std::size_t s = k + 1; s <= m_counts.size(); s += s & (~s + 1))
            ++m_counts[s - 1];
    }

private:
    std::vector<std::vector<double>> m_cuts;
    std::vector<std::size_t> m_counts; ///< a binary indexed tree of the cuts per segment
};

/// One pass: every listed crossing inserted (both copies, one identifier) into the pieces of its segments;
/// a crossing that no longer meets there (it fell within the tolerance of a copy inserted before) waits for the
/// next pass. The number inserted.
std::size_t InsertListedCrossings(ParaLine& line, std::vector<char>& reversed,
                                  const std::vector<ParaCrossing>& crossings, int* nextId)
{
    const std::vector<Segment> segments = SegmentsOf(line);
    InsertedCuts cuts(segments.size());
    std::size_t inserted = 0;
    for (const ParaCrossing& c : crossings) {
        const auto si = static_cast<std::size_t>(c.i), sj = static_cast<std::size_t>(c.j);
        ParaSearch search;
        search.i = cuts.Piece(si, c.alongI);
        search.firstJ = cuts.Piece(sj, c.alongJ);
        search.collect = 1;
        ParaHit hit;
        if (KxSheetParallels::IntersectPara(line, search, nullptr, nullptr, &hit) == 0 || hit.j != search.firstJ)
            continue;
        search.collect = 0;
        if (!InsertMeeting(line, reversed, search, nextId)) continue;
        const tagPOLYVERTEX& x = line.vertices[static_cast<std::size_t>(search.i) + 1];
        cuts.Add(si, PositionOn(segments[si], x.x, x.y));
        cuts.Add(sj, PositionOn(segments[sj], x.x, x.y));
        ++inserted;
    }
    return inserted;
}

/// Inserts both copies of every crossing of two segments inside both, with a shared identifier (crossings of
/// reversed legs too: the cut into pieces needs them to part those legs from the rest). A pair of segments meets
/// once per pass, so passes go on while they insert (an arc crossed twice by one leg). The progress is that of
/// the first pass; false when it was stopped.
bool InsertCrossings(Work& w, CrossingProgress& progress)
{
    ParaLine line = ParaLineOf(w, false);
    std::vector<char> reversed = w.reversed;
    int nextId = -1;
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<ParaCrossing> crossings;
        if (!CollectCrossings(line, crossings, pass == 0 ? &progress : nullptr)) return false;
        if (pass == 0) TraceLine(QStringLiteral("IPsegments unsorted"), line);
        std::sort(crossings.begin(), crossings.end(), [](const ParaCrossing& a, const ParaCrossing& b) {
            return std::tie(a.i, a.alongI, a.j) < std::tie(b.i, b.alongI, b.j);
        });
        if (pass == 0) TraceLine(QStringLiteral("IPsegments sorted"), line);
        if (crossings.empty() || InsertListedCrossings(line, reversed, crossings, &nextId) == 0) break;
    }
    TakeParaLine(w, line, reversed);
    return true;
}

/// The input line's segments in a tree of their boxes, for asking whether a point comes nearer to the line than
/// a limit.
class InputNearness
{
public:
    explicit InputNearness(const std::vector<tagPOLYVERTEX>& input) : m_tree(Boxes(input, m_segments)) {}

    /// True when (x, y) lies nearer to the input line than the limit.
    bool Nearer(double x, double y, double limit) const
    {
        // A segment nearer than the limit has its box within the limit; the margin covers the rounding.
        const double reach = limit * (1.0 + 1e-9) + 1e-9 * (1.0 + std::fabs(x) + std::fabs(y));
        const auto within = [&](const SegmentBounds& b) {
            const double dx = std::max({b.x0 - x, 0.0, x - b.x1}), dy = std::max({b.y0 - y, 0.0, y - b.y1});
            return dx * dx + dy * dy <= reach * reach;
        };
        return m_tree.Any(within, [&](std::size_t k) {
            const Segment& s = m_segments[k];
            return (s.arc || SquaredDistance(s, x, y) <= reach * reach) && DistanceToSegment(s, x, y) < limit;
        });
    }

private:
    /// The squared distance of (x, y) from a straight segment, a quick bound before the exact one.
    static double SquaredDistance(const Segment& s, double x, double y)
    {
        const double ux = s.bx - s.ax, uy = s.by - s.ay, px = x - s.ax, py = y - s.ay;
        const double length2 = ux * ux + uy * uy;
        const double t = length2 > 0.0 ? std::clamp((px * ux + py * uy) / length2, 0.0, 1.0) : 0.0;
        const double dx = px - t * ux, dy = py - t * uy;
        return dx * dx + dy * dy;
    }

    static std::vector<SegmentBounds> Boxes(const std::vector<tagPOLYVERTEX>& input, std::vector<Segment>& segments)
    {
        std::vector<SegmentBounds> boxes;
        for (std::size_t k = 0; k + 1 < input.size(); ++k) {
            segments.push_back(MakeSegment(input[k], input[k + 1]));
            boxes.push_back(SegmentBox(segments.back()));
        }
        return boxes;
    }

    std::vector<Segment> m_segments;
    SegmentBoxTree m_tree;
};

/// True when a leg of the vertices from..to runs against its input or, at its middle, closer to the input than
/// the distance allows.
bool RunsTooClose(const Work& w, const InputNearness& nearness, std::size_t from, std::size_t to, double distance,
                  double tolerance)
{
    for (std::size_t k = from; k < to; ++k) {
        if (w.reversed[k]) return true;
        const KxPoint m = PointAlong(SegmentAt(w, k), 0.5);
        if (nearness.Nearer(m.x, m.y, std::fabs(distance) - tolerance)) return true;
    }
    return false;
}

/// A closed line turned to start (and end) at vertex `at`.
Work RotatedTo(const Work& w, std::size_t at)
{
    Work out;
    const std::size_t n = w.v.size();
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t k = (at + step) % (n - 1);
        out.Insert(out.v.size(), w.v[k], w.source[k], w.crossing[k]);
        out.reversed.back() = w.reversed[k];
    }
    return out;
}

/// A stretch of the line between two crossing copies (or a crossing and an end of an open line), the vertices
/// from .. to; valid when it keeps its distance from the input.
struct LinePiece
{
    std::size_t from, to;
    bool valid;
    bool used = false;
};

/// The loops of a line cut at its crossings: pieces that run too close to the input (the inside-out parts of
/// the raw parallel) are dropped, and the others are joined at the crossings into runs. When loops are to be
/// split, a run turns at a crossing onto the other strand when that strand goes on validly, so that each loop
/// closes at a crossing point; else it goes on along its own strand while it can, so that a line that crosses
/// itself stays one run.
class CrossingLoops
{
public:
    CrossingLoops(const Work& w, const std::vector<tagPOLYVERTEX>& input, bool closed, double distance,
                  double tolerance, bool splitLoops)
        : m_closed(closed), m_splitLoops(splitLoops)
    {
        std::vector<std::size_t> marks;
        for (std::size_t k = 0; k < w.v.size(); ++k)
            if (w.crossing[k] != 0 && (!closed || k + 1 < w.v.size())) marks.push_back(k);
        m_line = closed && !marks.empty() ? RotatedTo(w, marks.front()) : w;
        std::vector<std::size_t> bounds;
        if (!closed) bounds.push_back(0);
        for (std::size_t k = 0; k < m_line.v.size(); ++k)
            if (m_line.crossing[k] != 0 && (k > 0 || closed) && k + 1 < m_line.v.size()) bounds.push_back(k);
        bounds.push_back(m_line.v.size() - 1);
        m_startOf.assign(m_line.v.size(), kNone);
        const InputNearness nearness(input);
        for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
            const bool valid = !RunsTooClose(m_line, nearness, bounds[b], bounds[b + 1], distance, tolerance);
            m_startOf[bounds[b]] = m_pieces.size();
            m_pieces.push_back({bounds[b], bounds[b + 1], valid});
        }
        m_partner.assign(m_line.v.size(), kNone);
        std::map<int, std::size_t> firstCopy;
        for (std::size_t k = 0; k < m_line.v.size(); ++k) {
            if (m_line.crossing[k] == 0 || (closed && k + 1 == m_line.v.size())) continue;
            const auto [it, fresh] = firstCopy.emplace(m_line.crossing[k], k);
            if (fresh) continue;
            m_partner[k] = it->second;
            m_partner[it->second] = k;
        }
    }

    /// The runs in the order of their first piece along the line; each run is a vertex list. A run that neither
    /// closes nor reaches an end of an open line is a leftover of legs overlapping along one line and goes.
    std::vector<Work> Runs()
    {
        std::vector<Work> runs;
        for (std::size_t p = 0; p < m_pieces.size(); ++p) {
            if (!m_pieces[p].valid || m_pieces[p].used) continue;
            bool whole = false;
            Work run = Follow(p, &whole);
            if (whole) runs.push_back(std::move(run));
        }
        return runs;
    }

private:
    /// The vertex of a place: the last vertex of a closed line is its first.
    std::size_t Node(std::size_t at) const { return m_closed && at + 1 == m_line.v.size() ? 0 : at; }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    /// The piece that starts at the node, or none.
    std::optional<std::size_t> StartingAt(std::size_t node) const
    {
        if (m_startOf[node] == kNone) return std::nullopt;
        return m_startOf[node];
    }

    /// The other copy of the crossing at the node, or none.
    std::optional<std::size_t> Partner(std::size_t node) const
    {
        if (m_partner[node] == kNone) return std::nullopt;
        return m_partner[node];
    }

    /// True for one node or the two copies of one crossing.
    bool SameCrossing(std::size_t a, std::size_t b) const
    {
        return a == b || (m_line.crossing[a] != 0 && m_line.crossing[a] == m_line.crossing[b]);
    }

    /// True for a cut without a second copy (where the line passes the end of an open input): a run may end
    /// there as at an end of the line.
    bool Loose(std::size_t node) const { return m_line.crossing[node] != 0 && m_partner[node] == kNone; }

    bool Usable(std::optional<std::size_t> piece) const
    {
        return piece && m_pieces[*piece].valid && !m_pieces[*piece].used;
    }

    /// The next piece after the one ending at the node: the other strand first when loops are split, else the
    /// same one first.
    std::optional<std::size_t> Next(std::size_t node) const
    {
        const std::optional<std::size_t> partner = Partner(node);
        const std::optional<std::size_t> other = partner ? StartingAt(*partner) : std::nullopt;
        const std::optional<std::size_t> same = StartingAt(node);
        const std::optional<std::size_t> first = m_splitLoops ? other : same;
        const std::optional<std::size_t> second = m_splitLoops ? same : other;
        if (Usable(first)) return first;
        return Usable(second) ? second : std::nullopt;
    }

    /// The run from the piece on; whole when it closes or, on an open line, reaches one of its ends.
    Work Follow(std::size_t first, bool* whole)
    {
        Work run;
        const std::size_t startNode = Node(m_pieces[first].from);
        std::optional<std::size_t> piece = first;
        std::size_t last = m_pieces[first].to;
        *whole = (!m_closed && startNode == 0) || Loose(startNode);
        while (piece) {
            LinePiece& current = m_pieces[*piece];
            current.used = true;
            for (std::size_t k = current.from; k < current.to; ++k) {
                run.Insert(run.v.size(), m_line.v[k], m_line.source[k], 0);
                run.reversed.back() = m_line.reversed[k];
            }
            last = current.to;
            if (SameCrossing(Node(last), startNode)) {
                *whole = true;
                break;
            }
            piece = Next(Node(last));
        }
        if ((!m_closed && last + 1 == m_line.v.size()) || Loose(Node(last))) *whole = true;
        tagPOLYVERTEX end = m_line.v[last];
        end.bulge = 0.0;
        run.Insert(run.v.size(), end, m_line.source[last], 0);
        return run;
    }

    bool m_closed;
    bool m_splitLoops;
    Work m_line;
    std::vector<LinePiece> m_pieces;
    std::vector<std::size_t> m_startOf; ///< per vertex the piece that starts there, kNone
    std::vector<std::size_t> m_partner; ///< per crossing copy the other copy, kNone
};

/// True when the line or circle of the segment enters the disc by no more than the rounding of the disc's
/// centre: it only touches the disc, as the first and the last leg of an open line's parallel do at its ends
/// (at project coordinates such a tangent rounds into two meetings some 1e-4 apart).
bool OnlyTouches(const Segment& s, const Segment& disc)
{
    const double bound = MeetBound(disc.cx, disc.cy);
    if (!s.arc) return std::fabs(OffsetOf(s, disc.cx, disc.cy)) >= disc.r - bound;
    const double apart = std::hypot(s.cx - disc.cx, s.cy - disc.cy);
    return apart >= s.r + disc.r - bound || apart <= std::fabs(s.r - disc.r) + bound;
}

/// An open input's ends are surrounded by the discs of radius |distance| that no parallel enters; a leg passing
/// through one (the offset of a later leg coming back to the line's start) is cut where it enters and leaves it,
/// each cut a vertex with an identifier of its own, so that the piece inside goes with the pieces too close.
/// A leg that only touches a disc is not cut.
void CutAtEndDiscs(Work& w, const std::vector<tagPOLYVERTEX>& input, double distance, double tolerance)
{
    int id = NextFreeId(w);
    for (const tagPOLYVERTEX* end : {&input.front(), &input.back()}) {
        Segment disc;
        disc.arc = true;
        disc.ccw = true;
        disc.cx = end->x;
        disc.cy = end->y;
        disc.r = std::fabs(distance);
        disc.sweep = kTwoPi;
        disc.ax = disc.bx = end->x + disc.r;
        disc.ay = disc.by = end->y;
        Work out;
        for (std::size_t k = 0; k + 1 < w.v.size(); ++k) {
            out.Insert(out.v.size(), w.v[k], w.source[k], w.crossing[k]);
            out.reversed.back() = w.reversed[k];
            const Segment s = SegmentAt(w, k);
            std::vector<double> cuts;
            if (!OnlyTouches(s, disc))
                for (const Meeting& m : Meetings(s, disc))
                    if (Inside(m.along1, s.Length(), tolerance)) cuts.push_back(m.along1);
            std::sort(cuts.begin(), cuts.end());
            for (const double along : cuts) {
                const KxPoint at = PointAlong(s, along / s.Length());
                tagPOLYVERTEX p{};
                p.x = at.x;
                p.y = at.y;
                const double f = along / s.Length();
                p.z = w.v[k].z < 1e99 && w.v[k + 1].z < 1e99 ? w.v[k].z + f * (w.v[k + 1].z - w.v[k].z) : 1e100;
                if (s.arc) {
                    tagPOLYVERTEX& before = out.v.back();
                    before.bulge = ArcBulge(s.cx, s.cy, before.x, before.y, p.x, p.y, s.ccw);
                    p.bulge = ArcBulge(s.cx, s.cy, p.x, p.y, s.bx, s.by, s.ccw);
                }
                out.Insert(out.v.size(), p, w.source[k], id--);
                out.reversed.back() = w.reversed[k];
            }
        }
        out.Insert(out.v.size(), w.v.back(), w.source.back(), w.crossing.back());
        out.reversed.back() = w.reversed.back();
        w = std::move(out);
    }
}

/// Cuts the line at its crossings into the runs that keep the distance (see CrossingLoops); the result holds
/// them one after the other with their starts (loops split), or, without starts asked, the first run alone
/// (loops kept together where the line goes on). False, with the line left as it was, when no run remains.
bool SplitAtCrossings(Work& w, const std::vector<tagPOLYVERTEX>& input, bool closed, double distance, double tolerance,
                      std::vector<std::int64_t>* runStarts)
{
    if (std::none_of(w.crossing.begin(), w.crossing.end(), [](int id) { return id != 0; })) return true;
    std::vector<Work> runs = CrossingLoops(w, input, closed, distance, tolerance, runStarts != nullptr).Runs();
    if (runs.empty()) return false;
    if (!runStarts) {
        w = std::move(runs.front());
        return true;
    }
    Work all;
    runStarts->clear();
    for (const Work& run : runs) {
        runStarts->push_back(static_cast<std::int64_t>(all.v.size()));
        for (std::size_t k = 0; k < run.v.size(); ++k) {
            all.Insert(all.v.size(), run.v[k], run.source[k], 0);
            all.reversed.back() = run.reversed[k];
        }
    }
    w = std::move(all);
    return true;
}

/// An open line loses reversed legs at its ends.
void TrimEnds(Work& w)
{
    while (w.v.size() > 2 && w.reversed.front())
        w.Erase(0, 1);
    while (w.v.size() > 2 && w.reversed[w.v.size() - 2]) {
        w.Erase(w.v.size() - 1, w.v.size());
        w.v.back().bulge = 0.0;
    }
}

void CloseRing(Work& w)
{
    if (w.v.size() < 3) return;
    const tagPOLYVERTEX& a = w.v.front();
    const tagPOLYVERTEX& b = w.v.back();
    if (std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6) return;
    tagPOLYVERTEX end = a;
    end.bulge = 0.0;
    w.Insert(w.v.size(), end, 0, 0);
}

/// A closed line whose first and last vertex parted (a coincident or reversed end went): its first leg extended
/// before its start and its last leg beyond its end meet the line, the meetings inserted; when neither meets,
/// the first vertex closes it.
void CloseByMeeting(Work& w, int* nextId)
{
    if (w.v.size() < 3) return;
    const tagPOLYVERTEX& a = w.v.front();
    const tagPOLYVERTEX& b = w.v.back();
    if (std::hypot(a.x - b.x, a.y - b.y) <= 1e-6) return;
    ParaLine line = ParaLineOf(w, true);
    std::vector<char> reversed = w.reversed;
    ParaSearch first;
    first.extension = 1;
    const bool met = InsertMeeting(line, reversed, first, nextId).has_value();
    ParaSearch last;
    last.i = static_cast<std::int64_t>(line.vertices.size()) - 2;
    last.extension = 2;
    last.direction = -1;
    const bool metLast = InsertMeeting(line, reversed, last, nextId).has_value();
    TakeParaLine(w, line, reversed);
    if (!met && !metLast) CloseRing(w);
}

/// False when every vertex lies within the tolerance of the first (the offset collapsed to a point).
bool Spreads(const std::vector<tagPOLYVERTEX>& v, double tolerance)
{
    return std::any_of(v.begin(), v.end(), [&](const tagPOLYVERTEX& p) {
        return std::hypot(p.x - v.front().x, p.y - v.front().y) >= tolerance;
    });
}

/// True when every leg runs against its input: the offset turned the whole line inside out.
bool AllReversed(const Work& w)
{
    return w.v.size() > 1 && std::all_of(w.reversed.begin(), w.reversed.end() - 1, [](char r) { return r != 0; });
}

/// The first leg of the result that comes nearer to the input than the distance (by more than the tolerance) at
/// its start or end or at a quarter, half or three quarters of its length: the parts of a raw parallel that no
/// clean-up step removed (an inner hairpin narrower than twice the distance runs on both its sides). The steps
/// from the end of one run to the start of the next are no legs.
std::optional<std::size_t> FirstLegTooNear(const Work& w, const std::vector<tagPOLYVERTEX>& input, double distance,
                                           double tolerance, const std::vector<std::int64_t>* runStarts)
{
    if (w.v.size() < 2 || input.size() < 2) return std::nullopt;
    const InputNearness nearness(input);
    const double limit = std::fabs(distance) - tolerance;
    for (std::size_t k = 0; k + 1 < w.v.size(); ++k) {
        if (runStarts &&
            std::find(runStarts->begin(), runStarts->end(), static_cast<std::int64_t>(k + 1)) != runStarts->end())
            continue;
        const Segment s = SegmentAt(w, k);
        for (const double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const KxPoint p = PointAlong(s, f);
            if (nearness.Nearer(p.x, p.y, limit)) return k;
        }
    }
    return std::nullopt;
}

bool IsClosed(const std::vector<tagPOLYVERTEX>& v)
{
    const tagPOLYVERTEX& a = v.front();
    const tagPOLYVERTEX& b = v.back();
    return v.size() > 2 && std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}
} // namespace sheetparallel

int KxSheetParallels::CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                                   std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                                   std::int64_t* problem, std::vector<std::int64_t>* indexMap)
{
    return CalcParallel(vertices, distance, result, runStarts, problem, indexMap, KxFeedback::Silent());
}

int KxSheetParallels::CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                                   std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                                   std::int64_t* problem, std::vector<std::int64_t>* indexMap, KxFeedback& feedback)
{
    using namespace sheetparallel;
    std::int64_t ignored = -1;
    if (!problem) problem = &ignored;
    *problem = -1;
    if (!result) return 0;
    result->clear();
    if (runStarts) *runStarts = {0};
    if (indexMap) indexMap->clear();
    if (vertices.size() < 2) return 0;
    if (kxw::IsTraceOn())
        for (const tagPOLYVERTEX& v : vertices)
            kxw::Trace(QStringLiteral("DrawSheet.CalcParallel: Original vertices x = %.4f, y = %.4f"), v.x, v.y);
    const double tolerance = Tolerance();
    if (std::fabs(distance) < tolerance) {
        *result = vertices;
        if (indexMap)
            for (std::size_t i = 0; i < vertices.size(); ++i)
                indexMap->push_back(static_cast<std::int64_t>(i));
        return 1;
    }
    // Repeated vertices (zero-length legs) carry no direction: the offset works on the distinct ones.
    std::vector<tagPOLYVERTEX> distinct;
    std::vector<std::int64_t> original;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!distinct.empty() &&
            std::hypot(vertices[i].x - distinct.back().x, vertices[i].y - distinct.back().y) < 1e-10)
            continue;
        distinct.push_back(vertices[i]);
        original.push_back(static_cast<std::int64_t>(i));
    }
    if (distinct.size() < 2) return 0;
    const bool closed = IsClosed(distinct);
    Work w;
    OffsetVertices(distinct, closed, distance, tolerance, w);
    const bool placed = RebuildLegs(distinct, distance, tolerance, w, problem);
    if (placed) {
        DropCoincident(w, tolerance);
        TraceStage(QStringLiteral("Points with identical positions?"), w);
        TraceStage(QStringLiteral("Segment reverted to original?"), w);
        ResolveReversedRuns(w, tolerance);
        CrossingProgress progress(feedback, vertices.size());
        if (!InsertCrossings(w, progress)) {
            if (indexMap) indexMap->clear();
            return 0;
        }
        InsertTouchings(w, tolerance);
        TraceStage(QStringLiteral("Intersect all segments with all segments"), w);
        int nextId = NextFreeId(w);
        if (closed) CloseByMeeting(w, &nextId);
        if (!closed) {
            // Reversed legs at the ends go first: the pieces they start or end would otherwise go with them.
            TrimEnds(w);
            CutAtEndDiscs(w, distinct, distance, tolerance);
        }
        if (!SplitAtCrossings(w, distinct, closed, distance, tolerance, runStarts)) {
            // Every piece ran too close to the input: there is no parallel; the problem is the first such leg.
            const std::optional<std::size_t> near = FirstLegTooNear(w, distinct, distance, tolerance, nullptr);
            *problem = near ? w.source[*near] : w.source.front();
            w = Work();
        }
        TraceStage(QStringLiteral("Build Loops"), w);
        // Runs split off at crossings are whole already (the loops closed at their crossing points).
        const bool oneRun = !runStarts || runStarts->size() <= 1;
        if (!closed && oneRun) TrimEnds(w);
        if (closed && oneRun) CloseRing(w);
        for (std::size_t k = 0; k + 1 < w.v.size(); ++k)
            if (w.reversed[k]) *problem = w.source[k];
    }
    const std::optional<std::size_t> tooNear =
        placed ? FirstLegTooNear(w, distinct, distance, tolerance, runStarts) : std::nullopt;
    for (std::int64_t& source : w.source)
        source = original[static_cast<std::size_t>(source)];
    if (*problem >= 0) *problem = original[static_cast<std::size_t>(*problem)];
    if (tooNear) {
        // No step cut this leg out: the line would not be a parallel there, so there is none.
        *problem = w.source[*tooNear];
        if (indexMap) indexMap->clear();
        return 0;
    }
    *result = w.v;
    if (indexMap) *indexMap = w.source;
    if (!placed) return 0;
    const bool usable =
        Spreads(*result, tolerance) && !AllReversed(w) &&
        (result->size() > 2 || (result->size() == 2 && std::hypot((*result)[1].x - (*result)[0].x,
                                                                  (*result)[1].y - (*result)[0].y) >= tolerance));
    if (usable) return 1;
    result->clear();
    if (indexMap) indexMap->clear();
    return 0;
}
