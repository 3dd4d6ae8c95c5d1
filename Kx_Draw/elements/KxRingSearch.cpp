/*
 * Finds the closed outline around a clicked point in a drawing's polylines and areas. Find gathers
 * the lines, and Build cuts them at their crossings, bridges gaps up to the tolerance and turns
 * the pieces into nodes and paired half-edges. LinkFaces then removes what bounds no face and
 * chains the rest into faces. Search looks straight up from the click and traces the faces it
 * meets until one encloses the point. The network is kept between calls and rebuilt only after
 * Clear or when the tolerance text has changed.
 */
#include "elements/KxRingSearch.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxringsearch
{
using Segment = KxRingSearch::Segment;

constexpr double kPi = 3.14159265358979323846;
/// World distance at which two points are one node.
constexpr double kSameNode = 1e-4;

// A segment's bulge turned into circle form. The bulge is the tangent of a quarter of the central
// angle, so 1 is a half circle and the sign gives the direction.
struct Arc
{
    KxPoint centre;
    double radius = 0.0;
    double start = 0.0; ///< angle of a at the centre, radians
    double sweep = 0.0; ///< signed central angle, counter-clockwise positive
};

// ArcOf divides by the bulge, so it may be called only for segments that pass this test.
bool IsArc(const Segment& s)
{
    return std::abs(s.bulge) > 1e-16;
}

// The centre lies on the chord's perpendicular bisector. From (0, 0) to (2, 0) with bulge 1 the
// sweep is pi, the offset 0, the centre (1, 0), the radius 1 and the start angle pi, so the arc
// runs through (1, -1), to the right of its chord.
Arc ArcOf(const Segment& s)
{
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    const double chord = std::hypot(dx, dy);
    Arc arc;
    arc.sweep = 4.0 * std::atan(s.bulge);
    const double offset = (1.0 - s.bulge * s.bulge) / (4.0 * s.bulge);
    arc.centre = KxPoint((s.a.x + s.b.x) / 2.0 - dy * offset, (s.a.y + s.b.y) / 2.0 + dx * offset);
    arc.radius = chord / (2.0 * std::sin(std::abs(arc.sweep) / 2.0));
    arc.start = std::atan2(s.a.y - arc.centre.y, s.a.x - arc.centre.x);
    return arc;
}

/// The position of the angle along the arc, 0 at a and 1 at b; outside [0, 1] off the arc.
double ArcFraction(const Arc& arc, double angle)
{
    // Measured in the arc's own direction and brought into 0 to 2 pi, so that clockwise and
    // counter-clockwise arcs share the same test. A quarter arc asked for an angle half a turn
    // from its start gives 2, which is off the arc.
    double d = (angle - arc.start) * (arc.sweep > 0 ? 1.0 : -1.0);
    d = std::fmod(d, 2.0 * kPi);
    if (d < 0) d += 2.0 * kPi;
    const double f = d / std::abs(arc.sweep);
    // Just before a the angle comes back near 2 pi: read it as a small negative position.
    if (f > 1.0 && (2.0 * kPi - d) < 1e-12 * 2.0 * kPi) return -(2.0 * kPi - d) / std::abs(arc.sweep);
    return f;
}

/// The position of the point along the segment (its foot point's for a straight one).
double Fraction(const Segment& s, const KxPoint& p)
{
    if (IsArc(s)) {
        const Arc arc = ArcOf(s);
        return ArcFraction(arc, std::atan2(p.y - arc.centre.y, p.x - arc.centre.x));
    }
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    // The squared length is not zero here, because SegmentsOf leaves out the shortest segments.
    return ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / (dx * dx + dy * dy);
}

// The inverse of Fraction for points on the segment: equal steps of f are equal steps of length,
// on an arc as on a line.
KxPoint PointAt(const Segment& s, double f)
{
    if (IsArc(s)) {
        const Arc arc = ArcOf(s);
        const double angle = arc.start + arc.sweep * f;
        return KxPoint(arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle));
    }
    return KxPoint(s.a.x + (s.b.x - s.a.x) * f, s.a.y + (s.b.y - s.a.y) * f);
}

/// Crossings of a straight line through p in direction d with the circle, as line parameters.
std::vector<double> LineCircle(const KxPoint& p, double dx, double dy, const Arc& arc)
{
    const double fx = p.x - arc.centre.x;
    const double fy = p.y - arc.centre.y;
    const double a = dx * dx + dy * dy;
    const double b = 2.0 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - arc.radius * arc.radius;
    const double disc = b * b - 4.0 * a * c;
    // A line that misses the circle, or a direction of length zero, gives no parameters. A
    // touching line gives the same parameter twice.
    if (disc < 0 || a <= 0) return {};
    const double root = std::sqrt(disc);
    return {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)};
}

// The small margin keeps crossings that fall exactly on a segment's end, where rounding could put
// the position just outside.
bool Within(double f)
{
    return f >= -1e-12 && f <= 1.0 + 1e-12;
}

/// The crossings of two segments (none for segments running along each other).
std::vector<KxPoint> Crossings(const Segment& s, const Segment& t, double same)
{
    std::vector<KxPoint> out;
    const bool arcS = IsArc(s);
    const bool arcT = IsArc(t);
    if (!arcS && !arcT) {
        const double rx = s.b.x - s.a.x, ry = s.b.y - s.a.y;
        const double qx = t.b.x - t.a.x, qy = t.b.y - t.a.y;
        const double den = rx * qy - ry * qx;
        // Compares the sine of the angle between the lines with 1e-12, so the test does not depend
        // on their lengths. Parallel lines have no single crossing; where they overlap, Build
        // splits them at each other's ends through joinEnd.
        if (std::abs(den) <= 1e-12 * std::hypot(rx, ry) * std::hypot(qx, qy)) return out;
        // Positions by cross products. For s from (0, 0) to (4, 0) and t from (1, -1) to (1, 1),
        // den is 8, u is 0.25 and v is 0.5, which gives the point (1, 0).
        const double u = ((t.a.x - s.a.x) * qy - (t.a.y - s.a.y) * qx) / den;
        const double v = ((t.a.x - s.a.x) * ry - (t.a.y - s.a.y) * rx) / den;
        if (Within(u) && Within(v)) out.push_back(PointAt(s, u));
        return out;
    }
    if (arcS && arcT) {
        const Arc p = ArcOf(s);
        const Arc q = ArcOf(t);
        const double d = std::hypot(q.centre.x - p.centre.x, q.centre.y - p.centre.y);
        // Arcs on the same circle overlap rather than cross, and concentric circles never meet.
        // Leaving here also keeps the division by d below from dividing by zero.
        if ((d < same && std::abs(p.radius - q.radius) < same) || d <= 0) return out;
        // The distance from p's centre to the line through both crossings; h is half the distance
        // between them. Two radii of 5 with centres 6 apart give a = 3 and h = 4.
        const double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2.0 * d);
        const double h2 = p.radius * p.radius - a * a;
        if (h2 < 0) return out;
        const double h = std::sqrt(h2);
        const double ux = (q.centre.x - p.centre.x) / d, uy = (q.centre.y - p.centre.y) / d;
        const KxPoint m(p.centre.x + a * ux, p.centre.y + a * uy);
        for (const double sign : {1.0, -1.0}) {
            const KxPoint x(m.x - sign * h * uy, m.y + sign * h * ux);
            if (Within(Fraction(s, x)) && Within(Fraction(t, x))) out.push_back(x);
            // Touching circles have one common point, so the second sign would only repeat it.
            if (h == 0) break;
        }
        return out;
    }
    const Segment& line = arcS ? t : s;
    const Segment& curve = arcS ? s : t;
    const Arc arc = ArcOf(curve);
    const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
    for (const double u : LineCircle(line.a, dx, dy, arc)) {
        if (!Within(u)) continue;
        const KxPoint x(line.a.x + dx * u, line.a.y + dy * u);
        if (Within(Fraction(curve, x))) out.push_back(x);
    }
    return out;
}

/// The nearest point of the segment's inside to p; false when p's foot lies beyond the ends.
bool Foot(const Segment& s, const KxPoint& p, KxPoint& foot)
{
    if (IsArc(s)) {
        const Arc arc = ArcOf(s);
        const double d = std::hypot(p.x - arc.centre.x, p.y - arc.centre.y);
        // A point at the centre is equally far from the whole arc and has no foot.
        if (d <= 0) return false;
        const double f = ArcFraction(arc, std::atan2(p.y - arc.centre.y, p.x - arc.centre.x));
        if (f <= 0 || f >= 1) return false;
        foot = KxPoint(arc.centre.x + (p.x - arc.centre.x) * arc.radius / d,
                       arc.centre.y + (p.y - arc.centre.y) * arc.radius / d);
        return true;
    }
    const double f = Fraction(s, p);
    // The ends themselves are excluded, because Build compares end points with each other
    // separately.
    if (f <= 0 || f >= 1) return false;
    foot = PointAt(s, f);
    return true;
}

/// The direction in which the segment leaves a (or, reversed, b), radians.
double Leaving(const KxPoint& a, const KxPoint& b, double bulge)
{
    // The tangent at the start deviates from the chord by half the central angle. A half circle
    // from (0, 0) to (2, 0) with bulge 1 leaves at -pi / 2, straight down.
    return std::atan2(b.y - a.y, b.x - a.x) - 2.0 * std::atan(bulge);
}

struct Box
{
    double x0, y0, x1, y1;
};

// For an arc this is the box of the whole circle, larger than needed but never too small. That is
// enough, as the boxes only sort out pairs that cannot meet.
Box BoxOf(const Segment& s, double grow)
{
    Box box{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)};
    if (IsArc(s)) {
        const Arc arc = ArcOf(s);
        box = {arc.centre.x - arc.radius, arc.centre.y - arc.radius, arc.centre.x + arc.radius,
               arc.centre.y + arc.radius};
    }
    return {box.x0 - grow, box.y0 - grow, box.x1 + grow, box.y1 + grow};
}

/// The segments of the lines, an area closed back to its first vertex; segments shorter than 1e-10 are left out.
std::vector<Segment> SegmentsOf(const std::vector<const tagDRAWDESC*>& lines)
{
    std::vector<Segment> segments;
    for (const tagDRAWDESC* e : lines) {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        if (e->nType == kDrawArea && vertices.size() > 2 &&
            (vertices.front().x != vertices.back().x || vertices.front().y != vertices.back().y))
            vertices.push_back(vertices.front());
        // The bulge belongs to the segment that starts at its vertex, so the closing segment of an
        // area takes the bulge of the last stored vertex.
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            const tagPOLYVERTEX& p = vertices[i];
            const tagPOLYVERTEX& q = vertices[i + 1];
            if (std::hypot(q.x - p.x, q.y - p.y) <= 1e-10) continue;
            segments.push_back({KxPoint(p.x, p.y), KxPoint(q.x, q.y), p.z, q.z, p.bulge});
        }
    }
    return segments;
}

/// A uniform grid over segment boxes, stored flat: each segment listed in every cell its box touches.
class BoxGrid
{
public:
    // Built in two passes over the boxes, first counting the entries per cell and then filling
    // them in. Without boxes the grid stays empty and Visit must not be called.
    explicit BoxGrid(const std::vector<Box>& boxes)
    {
        if (boxes.empty()) return;
        double extent = 0.0;
        m_x0 = boxes[0].x0;
        m_y0 = boxes[0].y0;
        double x1 = boxes[0].x1, y1 = boxes[0].y1;
        for (const Box& b : boxes) {
            extent += std::max(b.x1 - b.x0, b.y1 - b.y0);
            m_x0 = std::min(m_x0, b.x0);
            m_y0 = std::min(m_y0, b.y0);
            x1 = std::max(x1, b.x1);
            y1 = std::max(y1, b.y1);
        }
        const double n = static_cast<double>(boxes.size());
        // Starts from the mean box size, so that an average segment touches only a few cells.
        m_cell = std::max(extent / n, 1e-9);
        // No more cells than about four per segment.
        const double area = std::max(x1 - m_x0, m_cell) * std::max(y1 - m_y0, m_cell);
        // Sparse drawings get larger cells. For 100 segments spread over 1000 by 1000 the cell is
        // at least sqrt(1000000 / 400) = 50, about 20 cells each way.
        m_cell = std::max(m_cell, std::sqrt(area / (4.0 * n)));
        m_columns = static_cast<std::int64_t>((x1 - m_x0) / m_cell) + 1;
        m_rows = static_cast<std::int64_t>((y1 - m_y0) / m_cell) + 1;
        m_start.assign(static_cast<std::size_t>(m_columns * m_rows + 1), 0);
        for (const Box& b : boxes)
            Visit(b, [&](std::int64_t cell) { ++m_start[cell + 1]; });
        // The running sum turns the counts into start positions: counts of 2, 0 and 3 become 0, 2,
        // 2, 5. Counting into cell + 1 above leaves the start of each cell in its own slot and the
        // total in the last.
        for (std::size_t i = 1; i < m_start.size(); ++i)
            m_start[i] += m_start[i - 1];
        m_items.resize(static_cast<std::size_t>(m_start.back()));
        // The next free place of each cell. It is a copy, because At still needs the starts
        // unchanged.
        std::vector<std::int64_t> fill(m_start.begin(), m_start.end() - 1);
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            Visit(boxes[i], [&](std::int64_t cell) { m_items[fill[cell]++] = i; });
    }
    // Calls f for each cell under the box. Two segments can share several cells, so a caller that
    // compares pairs has to skip repeats itself.
    template <class F> void Visit(const Box& b, F f) const
    {
        const std::int64_t c0 = Column(b.x0), c1 = Column(b.x1), r0 = Row(b.y0), r1 = Row(b.y1);
        for (std::int64_t r = r0; r <= r1; ++r)
            for (std::int64_t c = c0; c <= c1; ++c)
                f(r * m_columns + c);
    }
    /// The segments listed in the cell.
    std::pair<const int*, const int*> At(std::int64_t cell) const
    {
        return {m_items.data() + m_start[cell], m_items.data() + m_start[cell + 1]};
    }

private:
    std::int64_t Column(double x) const
    {
        // Clamping keeps a box on the outer edge, or one slightly beyond it through rounding,
        // within the table.
        return std::clamp<std::int64_t>(static_cast<std::int64_t>((x - m_x0) / m_cell), 0, m_columns - 1);
    }
    std::int64_t Row(double y) const
    {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>((y - m_y0) / m_cell), 0, m_rows - 1);
    }
    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
    std::int64_t m_columns = 0, m_rows = 0;
    std::vector<std::int64_t> m_start;
    std::vector<int> m_items;
};

/// Points joined into nodes when they lie within the joining distance: sorted by cells of that size, each point
/// compared with the points of its own and the neighbouring cells. The earliest point of a group gives its position.
class PointSet
{
public:
    explicit PointSet(double same) : m_same(std::max(same, 1e-12)) {}
    int Add(const KxPoint& p, double z)
    {
        m_points.push_back(p);
        m_z.push_back(z);
        return static_cast<int>(m_points.size()) - 1;
    }
    // Must run after the last Add and before the first Root. Joining carries on through chains: if
    // the first point is near the second and the second near the third, all three become one node,
    // even if the outer two are farther apart than the distance.
    void Join()
    {
        const int n = Count();
        m_parent.resize(n);
        std::iota(m_parent.begin(), m_parent.end(), 0);
        std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, int>> keys(n);
        for (int i = 0; i < n; ++i)
            keys[i] = {{Cell(m_points[i].x), Cell(m_points[i].y)}, i};
        std::sort(keys.begin(), keys.end());
        for (int i = 0; i < n; ++i) {
            const auto [cx, cy] = keys[i].first;
            for (std::int64_t x = cx; x <= cx + 1; ++x) {
                // Looks only at cells that come later in the order, and at its own. A pair in
                // neighbouring cells is therefore found from the earlier one: in the same column
                // from cy on, in the next column from cy - 1 on.
                const std::int64_t y0 = x == cx ? cy : cy - 1;
                // The index -1 sorts before all real points, so the search lands on the first
                // point of the cell.
                auto it = std::lower_bound(keys.begin(), keys.end(), std::make_pair(std::make_pair(x, y0), -1));
                for (; it != keys.end() && it->first.first == x && it->first.second <= cy + 1; ++it) {
                    const int other = it->second;
                    if (other == keys[i].second) continue;
                    const KxPoint& p = m_points[keys[i].second];
                    if (std::hypot(m_points[other].x - p.x, m_points[other].y - p.y) <= m_same)
                        Unite(other, keys[i].second);
                }
            }
        }
    }
    // Shortens the path while walking up, which keeps later calls fast and does not change the
    // groups.
    int Root(int i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    const KxPoint& At(int i) const { return m_points[i]; }
    double Z(int i) const { return m_z[i]; }
    int Count() const { return static_cast<int>(m_points.size()); }

private:
    void Unite(int a, int b)
    {
        a = Root(a);
        b = Root(b);
        if (a == b) return;
        // The smaller index stays the root, so the root is the earliest added point. Build adds
        // the segment ends first, so a crossing at a line's end takes that end's position and
        // height.
        if (a < b)
            m_parent[b] = a;
        else
            m_parent[a] = b;
    }
    std::int64_t Cell(double v) const { return static_cast<std::int64_t>(std::floor(v / m_same)); }
    double m_same;
    std::vector<KxPoint> m_points;
    std::vector<double> m_z;
    std::vector<int> m_parent;
};

// A cut in a segment: its position from 0 to 1 along the segment and the index of its point in the
// PointSet.
struct Split
{
    int segment;
    double at;
    int point;
};

bool IsLine(const tagDRAWDESC* e)
{
    return e->nType == kDrawPolyline || e->nType == kDrawArea;
}

const struct RingString
{
    unsigned id;
    const char* text;
} kRingStrings[] = {
    {11917, "Möchten Sie den Umring wirklich aus allen %Id Elementen ermitteln lassen?\nDas kann einige Zeit dauern!\n"
            "Hinweis: Selektieren Sie wenn möglich die Linien, aus denen der Umring gebildet werden soll.|&Ja|&Lieber "
            "nicht"},
    {11918, "Berechne Umring"},
    {11919, "Es konnte keine Polylinie bzw. kein geschlossener Umring gefunden werden!\n\nMögliche Hilfe: Klicken Sie "
            "an einer anderen Stelle oder erhöhen Sie die Toleranz für lagegleiche Punkte!"},
};
} // namespace kxringsearch

KXW_REGISTER_RESOURCES(KxRingSearch)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxringsearch::kRingStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

using namespace kxringsearch;

KxRingSearch::KxRingSearch(KxFeedback& feedback) : m_feedback(feedback) {}

void KxRingSearch::SetToleranceText(const QString& text)
{
    // Nothing is rebuilt here; the next Find compares this text with the one the network was built
    // from.
    m_toleranceText = text;
}

// Has to be called when the elements or the selection have changed, because Find only notices a
// changed tolerance. It also has to precede Build, which appends to these lists.
void KxRingSearch::Clear()
{
    m_built = false;
    m_nodes.clear();
    m_halfEdges.clear();
    m_parent.clear();
}

std::vector<const tagDRAWDESC*> KxRingSearch::Candidates(KxDrawSheet& sheet, const tagDRAWDESC* excluded) const
{
    // As soon as one line is selected, only selected lines count, even on hidden layers. Otherwise
    // all lines on visible layers are taken, and so are lines without a layer.
    const bool selected = sheet.GetSelectedCount(kDrawPolyline) + sheet.GetSelectedCount(kDrawArea) > 0;
    std::vector<const tagDRAWDESC*> out;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e == excluded || !IsLine(e)) continue;
        const bool take = selected ? sheet.IsSelectedElement(e) != 0 : (!e->pLayer || e->pLayer->GetVisible());
        if (take) out.push_back(e);
    }
    return out;
}

// True means go on. The question is left out when at least two elements are selected with a line
// among them, or when the drawing holds no more than kAskAbove lines. That count includes lines on
// hidden layers.
bool KxRingSearch::AskForAll(KxDrawSheet& sheet) const
{
    const std::int64_t lines = sheet.GetSelectedCount(kDrawPolyline) + sheet.GetSelectedCount(kDrawArea);
    if (sheet.GetSelectedCount(nullptr, 0, 0) >= 2 && lines > 0) return true;
    std::int64_t all = 0;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        if (IsLine(e)) ++all;
    if (all <= kAskAbove) return true;
    return m_feedback.Ask(QStringLiteral("DrawEdit"), 0, 1085, 0, kAskAllElements, all) == 1;
}

KxRingSearch::Outcome KxRingSearch::Find(KxDrawSheet& sheet, const tagDRAWDESC* excluded, const KxPoint& click,
                                         std::vector<tagPOLYVERTEX>& ring)
{
    ring.clear();
    // Asked before anything is gathered or built, so declining leaves an existing network as it
    // is.
    if (!AskForAll(sheet)) return Outcome::Declined;
    const std::vector<const tagDRAWDESC*> lines = Candidates(sheet, excluded);
    if (lines.empty()) return Refuse();
    if (!m_built || m_builtText != m_toleranceText) {
        Clear();
        // A cancelled build may leave partial data, so it is cleared and the next Find starts
        // afresh.
        if (!Build(sheet, lines)) {
            Clear();
            return Outcome::Cancelled;
        }
    }
    return Search(click, ring);
}

// Shared by both failures, no usable line and no enclosing face, so that the user gets the same
// message for them.
KxRingSearch::Outcome KxRingSearch::Refuse()
{
    m_feedback.Ask(QStringLiteral("DrawEdit"), 0, 1050, 0, kNoRing);
    return Outcome::NoRing;
}

bool KxRingSearch::Build(const KxDrawSheet& sheet, const std::vector<const tagDRAWDESC*>& lines)
{
    ++m_builds;
    const bool progress = static_cast<std::int64_t>(lines.size()) >= kProgressFrom;
    if (progress && !m_feedback.Progress(QString())) return false;
    // The tolerance and the node distance are given in metres and divided into plan units. With 2
    // m per unit a tolerance of 0.5 becomes 0.25 units. The lower limit avoids a division by zero.
    const double metresPerUnit = std::max(sheet.PlanToUtmLength(1.0), 1e-12);
    const double tolerance = std::max(GetDouble(m_toleranceText, 0, 0, 1, nullptr), 0.0) / metresPerUnit;
    const double same = kSameNode / metresPerUnit;

    const std::vector<Segment> segments = SegmentsOf(lines);

    PointSet points(same);
    // The ends of segment i are points 2 i and 2 i + 1; the splits inside the segments are collected flat.
    for (const Segment& s : segments) {
        points.Add(s.a, s.za);
        points.Add(s.b, s.zb);
    }
    std::vector<Split> splits;
    std::vector<Box> boxes;
    boxes.reserve(segments.size());
    for (const Segment& s : segments)
        boxes.push_back(BoxOf(s, tolerance + same));
    const BoxGrid grid(boxes);

    std::vector<std::pair<int, int>> connectors;
    // Holds for each segment j the last i it was compared with, so a pair that shares several
    // cells is handled once.
    std::vector<int> stamp(segments.size(), -1);
    const auto splitAt = [&](int i, const KxPoint& x) {
        // Crossing points carry height 0. That height survives only in nodes that no segment end
        // belongs to.
        splits.push_back({i, Fraction(segments[i], x), points.Add(x, 0.0)});
        return splits.back().point;
    };
    // Ties the end of one segment to the inside of another. If the two already cross within the
    // tolerance of that end, the crossing does the job and a connector would only add a sliver.
    const auto joinEnd = [&](int s, const KxPoint& end, int endPoint, const std::vector<KxPoint>& crossings) {
        for (const KxPoint& x : crossings)
            if (std::hypot(x.x - end.x, x.y - end.y) <= tolerance) return;
        KxPoint foot;
        if (!Foot(segments[s], end, foot)) return;
        const double d = std::hypot(foot.x - end.x, foot.y - end.y);
        // With a tolerance of 0 an end that touches the line still has to split it, hence the
        // larger of the two distances.
        if (d > std::max(tolerance, same)) return;
        const int footPoint = splitAt(s, foot);
        // Closer points become one node in Join and need no connector.
        if (d > same) connectors.emplace_back(footPoint, endPoint);
    };
    const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(segments.size()) / 100);
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        if (progress && i % step == 0 && !m_feedback.Progress(100.0 * i / static_cast<double>(segments.size())))
            return false;
        // The boxes are tested again below, since sharing a cell does not mean that they overlap.
        grid.Visit(boxes[i], [&](std::int64_t key) {
            const auto [first, last] = grid.At(key);
            for (const int* it = first; it != last; ++it) {
                const int j = *it;
                if (j <= i || stamp[j] == i) continue;
                stamp[j] = i;
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0) continue;
                const std::vector<KxPoint> crossings = Crossings(segments[i], segments[j], same);
                for (const KxPoint& x : crossings) {
                    splitAt(i, x);
                    splitAt(j, x);
                }
                const Segment& s = segments[i];
                const Segment& t = segments[j];
                joinEnd(i, t.a, 2 * j, crossings);
                joinEnd(i, t.b, 2 * j + 1, crossings);
                joinEnd(j, s.a, 2 * i, crossings);
                joinEnd(j, s.b, 2 * i + 1, crossings);
                for (const int p : {2 * i, 2 * i + 1})
                    for (const int q : {2 * j, 2 * j + 1}) {
                        const double d = std::hypot(points.At(p).x - points.At(q).x, points.At(p).y - points.At(q).y);
                        // Bridges the gap between two ends with a straight connector. Ends no
                        // farther apart than the node distance are left to Join.
                        if (d > same && d <= tolerance) connectors.emplace_back(p, q);
                    }
            }
        });
    }

    // Nodes from the joined points, edges from the pieces of every segment between its splits; an edge met twice
    // (lines running along each other) is kept once, a connector only between nodes not joined yet.
    points.Join();
    std::vector<int> nodeOf(points.Count(), -1);
    // Gives a group of joined points its node number at first use, so the nodes are numbered
    // without gaps.
    const auto node = [&](int point) {
        const int root = points.Root(point);
        if (nodeOf[root] < 0) {
            nodeOf[root] = static_cast<int>(m_nodes.size());
            m_nodes.push_back({points.At(root), points.Z(root), {}});
        }
        return nodeOf[root];
    };
    // An edge with its lower node first, so that the same edge drawn in either direction compares
    // equal. The bulge is part of the order, because an arc and a straight line between the same
    // nodes are different edges.
    struct Piece
    {
        int lo, hi;
        double bulge; ///< from lo to hi
        bool operator<(const Piece& o) const
        {
            return lo != o.lo ? lo < o.lo : hi != o.hi ? hi < o.hi : bulge < o.bulge;
        }
    };
    std::vector<Piece> pieces;
    // Running an arc backwards changes the sign of its bulge.
    const auto piece = [](int a, int b, double bulge) { return a < b ? Piece{a, b, bulge} : Piece{b, a, -bulge}; };
    // Ordered by segment and then by position, so the loop below can take each segment's cuts in
    // one pass through next.
    std::sort(splits.begin(), splits.end(), [](const Split& x, const Split& y) {
        return x.segment != y.segment ? x.segment < y.segment : x.at < y.at;
    });
    std::vector<Split> list;
    auto next = splits.begin();
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        list.assign(1, Split{i, 0.0, 2 * i});
        for (; next != splits.end() && next->segment == i; ++next)
            list.push_back(*next);
        list.push_back({i, 1.0, 2 * i + 1});
        const double sweep = IsArc(segments[i]) ? 4.0 * std::atan(segments[i].bulge) : 0.0;
        for (std::size_t k = 0; k + 1 < list.size(); ++k) {
            const int a = node(list[k].point);
            const int b = node(list[k + 1].point);
            // A part of an arc has its share of the central angle. A half circle cut in the middle
            // gives two pieces with bulge tan(pi / 8), about 0.414.
            const double bulge = sweep != 0.0 ? std::tan(sweep * (list[k + 1].at - list[k].at) / 4.0) : 0.0;
            // Pieces that shrink into a single node are dropped, so no edge starts and ends at the
            // same node.
            if (a != b) pieces.push_back(piece(a, b, bulge));
        }
    }
    std::sort(pieces.begin(), pieces.end());
    const auto equal = [](const Piece& x, const Piece& y) {
        return x.lo == y.lo && x.hi == y.hi && std::abs(x.bulge - y.bulge) < 1e-9;
    };
    pieces.erase(std::unique(pieces.begin(), pieces.end(), equal), pieces.end());
    // Line pieces stay sorted in front of this mark and connectors are appended behind it. The
    // binary search below covers only the front part, so appending does not disturb it.
    const std::size_t lineCount = pieces.size();
    for (const auto& [p, q] : connectors) {
        const Piece c = piece(node(p), node(q), 0.0);
        if (c.lo == c.hi) continue;
        // The very low bulge finds the first piece between the two nodes, whatever its own bulge.
        // Any such piece makes the connector unnecessary.
        const auto it = std::lower_bound(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(lineCount),
                                         Piece{c.lo, c.hi, -1e300});
        if (it == pieces.begin() + static_cast<std::ptrdiff_t>(lineCount) || it->lo != c.lo || it->hi != c.hi)
            pieces.push_back(c);
    }
    std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(lineCount), pieces.end());
    pieces.erase(std::unique(pieces.begin() + static_cast<std::ptrdiff_t>(lineCount), pieces.end(), equal),
                 pieces.end());
    m_halfEdges.reserve(2 * pieces.size());
    // The two directions of an edge are stored side by side at an even and the following odd
    // index. Everything below relies on h ^ 1 being the opposite half-edge.
    for (const Piece& e : pieces) {
        m_halfEdges.push_back({e.lo, e.hi, e.bulge, -1});
        m_halfEdges.push_back({e.hi, e.lo, -e.bulge, -1});
    }
    LinkFaces();
    if (progress) {
        m_feedback.Progress(100.0);
        m_feedback.EndProgress();
    }
    m_built = true;
    m_builtText = m_toleranceText;
    return true;
}

// Sorts the edges around each node by direction, links every half-edge to the next one of the face
// on its left, and finally groups connected nodes.
void KxRingSearch::LinkFaces()
{
    const int halfEdges = static_cast<int>(m_halfEdges.size());
    std::vector<char> removed(m_halfEdges.size(), 0);
    std::vector<std::vector<int>> out(m_nodes.size());
    for (int h = 0; h < halfEdges; ++h)
        out[m_halfEdges[h].from].push_back(h);
    const auto angle = [&](int h) {
        const HalfEdge& e = m_halfEdges[h];
        double a = Leaving(m_nodes[e.from].at, m_nodes[e.to].at, e.bulge);
        while (a < 0)
            a += 2.0 * kPi;
        while (a >= 2.0 * kPi)
            a -= 2.0 * kPi;
        return a;
    };
    for (int n = 0; n < static_cast<int>(m_nodes.size()); ++n)
        std::sort(out[n].begin(), out[n].end(), [&](int x, int y) { return angle(x) < angle(y); });
    // Lines that bound no face go: dangling lines, then lines with the same face on both sides (a line joining a
    // group inside a face to its outline), until none is left.
    for (;;) {
        DropDangles(out, removed);
        for (int n = 0; n < static_cast<int>(m_nodes.size()); ++n) {
            Node& node = m_nodes[n];
            node.out.clear();
            for (const int h : out[n])
                if (!removed[h]) node.out.push_back(h);
            // The face on the left of an arriving half-edge goes on with the edge next clockwise from the way
            // back.
            const int count = static_cast<int>(node.out.size());
            // With edges leaving at 0, 90 and 180 degrees, the half-edge arriving along the 90
            // degree one runs down and has its face to the east, so it goes on with the 0 degree
            // edge. Adding count - 1 wraps from the first edge to the last.
            for (int k = 0; k < count; ++k)
                m_halfEdges[node.out[k] ^ 1].next = node.out[(k + count - 1) % count];
        }
        std::vector<int> face(m_halfEdges.size(), -1);
        for (int h = 0; h < halfEdges; ++h) {
            if (removed[h] || face[h] >= 0) continue;
            // Each remaining half-edge has exactly one successor and one predecessor, so the walk
            // comes back to h and marks one complete face.
            for (int k = h; face[k] < 0; k = m_halfEdges[k].next)
                face[k] = h;
        }
        bool bridges = false;
        // Removing such an edge can leave new dangling lines and changes the links, so the loop
        // starts again and ends only after a pass without a removal.
        for (int h = 0; h < halfEdges; h += 2)
            if (!removed[h] && face[h] == face[h + 1]) {
                removed[h] = removed[h + 1] = 1;
                bridges = true;
            }
        if (!bridges) break;
    }
    // A next of -1 marks a removed half-edge for Search and Trace.
    for (int h = 0; h < halfEdges; ++h)
        if (removed[h]) m_halfEdges[h].next = -1;
    // Grouped only after the removals, so that an island once tied to its surroundings by a single
    // line is a group of its own.
    m_parent.resize(m_nodes.size());
    std::iota(m_parent.begin(), m_parent.end(), 0);
    for (int h = 0; h < halfEdges; h += 2) {
        if (removed[h]) continue;
        const int a = Component(m_halfEdges[h].from);
        const int b = Component(m_halfEdges[h].to);
        if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
    }
}

// Peels lines off from their free ends. Whenever a removal leaves a neighbour with one edge, that
// neighbour follows, so whole chains and trees disappear.
void KxRingSearch::DropDangles(const std::vector<std::vector<int>>& out, std::vector<char>& removed) const
{
    std::vector<int> degree(m_nodes.size(), 0);
    for (int h = 0; h < static_cast<int>(m_halfEdges.size()); ++h)
        if (!removed[h]) ++degree[m_halfEdges[h].from];
    std::vector<int> pending;
    for (int n = 0; n < static_cast<int>(m_nodes.size()); ++n)
        if (degree[n] == 1) pending.push_back(n);
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        // A node may have lost its last edge since it was queued, as with both ends of a lone
        // line; then nothing is left to remove.
        for (const int h : out[n]) {
            if (removed[h]) continue;
            removed[h] = removed[h ^ 1] = 1;
            --degree[n];
            if (--degree[m_halfEdges[h].to] == 1) pending.push_back(m_halfEdges[h].to);
        }
    }
}

// Returns the lowest node number of the connected group and shortens the path on the way.
int KxRingSearch::Component(int node)
{
    while (m_parent[node] != node)
        node = m_parent[node] = m_parent[m_parent[node]];
    return node;
}

// Follows next from the starting half-edge and writes the start node of each one with the bulge of
// its edge. The ring is closed by repeating the first vertex with bulge 0, as no edge leaves it.
bool KxRingSearch::Trace(int start, std::vector<tagPOLYVERTEX>& ring) const
{
    ring.clear();
    int h = start;
    const std::size_t limit = m_halfEdges.size();
    do {
        const HalfEdge& e = m_halfEdges[h];
        tagPOLYVERTEX v;
        v.x = m_nodes[e.from].at.x;
        v.y = m_nodes[e.from].at.y;
        v.z = m_nodes[e.from].z;
        v.bulge = e.bulge;
        ring.push_back(v);
        h = e.next;
        // Stops at a removed half-edge, or when the ring grows longer than the number of
        // half-edges, which a closed chain cannot do.
        if (h < 0 || ring.size() > limit) return false;
    } while (h != start);
    if (ring.size() < 3) return false;
    tagPOLYVERTEX last = ring.front();
    last.bulge = 0.0;
    ring.push_back(last);
    return true;
}

// Positive for a counter-clockwise ring. The chords give the polygon's area, and each arc adds the
// signed piece between itself and its chord. Search uses the sign to tell a face from the outside
// of a line group.
double KxRingSearch::Area(const std::vector<tagPOLYVERTEX>& ring)
{
    double area = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const tagPOLYVERTEX& p = ring[i];
        const tagPOLYVERTEX& q = ring[i + 1];
        area += (p.x * q.y - q.x * p.y) / 2.0;
        if (std::abs(p.bulge) <= 1e-16) continue;
        const double theta = 4.0 * std::atan(p.bulge);
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        // With a chord of 2 and bulge 1, theta is pi and r is 1, so the half disc adds pi / 2.
        const double r = chord / (2.0 * std::sin(std::abs(theta) / 2.0));
        // A counter-clockwise arc bulges to the right of its chord, out of a counter-clockwise ring.
        area += r * r / 2.0 * (theta - std::sin(theta));
    }
    return area;
}

// Goes straight up from the click and collects the edges above it. For each edge the half-edge
// running west is kept, because its left side, the face it belongs to, looks down towards the
// click.
KxRingSearch::Outcome KxRingSearch::Search(const KxPoint& click, std::vector<tagPOLYVERTEX>& ring)
{
    struct Hit
    {
        double distance;
        int halfEdge; ///< the half-edge running west at the crossing
    };
    std::vector<Hit> hits;
    for (int h = 0; h < static_cast<int>(m_halfEdges.size()); h += 2) {
        const HalfEdge& e = m_halfEdges[h];
        const Node& from = m_nodes[e.from];
        if (from.out.empty() || m_halfEdges[h].next < 0) continue;
        const Segment s{from.at, m_nodes[e.to].at, 0.0, 0.0, e.bulge};
        if (!IsArc(s)) {
            // A node exactly above the click counts as lying to the left, so two lines passing
            // through it give one hit: with the click at x = 5, a line from 3 to 5 is skipped and
            // one from 5 to 8 is taken. Vertical lines drop out as well.
            if ((s.a.x <= click.x) == (s.b.x <= click.x)) continue;
            const double y = s.a.y + (s.b.y - s.a.y) * (click.x - s.a.x) / (s.b.x - s.a.x);
            if (y > click.y) hits.push_back({y - click.y, s.b.x < s.a.x ? h : h + 1});
            continue;
        }
        const Arc arc = ArcOf(s);
        // The direction (0, 1) has length 1, so each parameter is directly the distance above the
        // click.
        for (const double u : LineCircle(click, 0.0, 1.0, arc)) {
            if (u <= 0) continue;
            const double angle = std::atan2(click.y + u - arc.centre.y, click.x - arc.centre.x);
            const double f = ArcFraction(arc, angle);
            // The start belongs to the arc and the end does not, so arcs that follow each other do
            // not both count their common node.
            if (f < 0 || f >= 1) continue;
            // The sign of the movement in x when the arc is run from a to b. At 0 the arc only
            // touches the vertical line and does not cross it.
            const double dx = -std::sin(angle) * (arc.sweep > 0 ? 1.0 : -1.0);
            if (dx != 0.0) hits.push_back({u, dx < 0 ? h : h + 1});
        }
    }
    // Nearest first: a group's lowest crossing lies on the border of the region that contains the
    // click, so the first hit of each group decides.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    std::vector<int> inside;
    for (const Hit& hit : hits) {
        const int group = Component(m_halfEdges[hit.halfEdge].from);
        // The click lies outside this group's outline, so its other edges cannot enclose it.
        if (std::find(inside.begin(), inside.end(), group) != inside.end()) continue;
        if (!Trace(hit.halfEdge, ring)) continue;
        if (Area(ring) > 0) return Outcome::Found;
        // The outline of a line group inside the face: look beyond the whole group.
        inside.push_back(group);
    }
    // Trace may have left a rejected outline in the ring, and the caller must get an empty one
    // when nothing is found.
    ring.clear();
    return Refuse();
}
