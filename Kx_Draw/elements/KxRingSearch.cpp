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
#include <unordered_map>

namespace kxringsearch
{
using Segment = KxRingSearch::Segment;

constexpr double kPi = 3.14159265358979323846;
/// World distance at which two points are one node.
constexpr double kSameNode = 1e-4;

struct Arc
{
    KxPoint centre;
    double radius = 0.0;
    double start = 0.0; ///< angle of a at the centre, radians
    double sweep = 0.0; ///< signed central angle, counter-clockwise positive
};

bool IsArc(const Segment& s)
{
    return std::abs(s.bulge) > 1e-16;
}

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
    return ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / (dx * dx + dy * dy);
}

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
    if (disc < 0 || a <= 0) return {};
    const double root = std::sqrt(disc);
    return {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)};
}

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
        if (std::abs(den) <= 1e-12 * std::hypot(rx, ry) * std::hypot(qx, qy)) return out;
        const double u = ((t.a.x - s.a.x) * qy - (t.a.y - s.a.y) * qx) / den;
        const double v = ((t.a.x - s.a.x) * ry - (t.a.y - s.a.y) * rx) / den;
        if (Within(u) && Within(v)) out.push_back(PointAt(s, u));
        return out;
    }
    if (arcS && arcT) {
        const Arc p = ArcOf(s);
        const Arc q = ArcOf(t);
        const double d = std::hypot(q.centre.x - p.centre.x, q.centre.y - p.centre.y);
        if ((d < same && std::abs(p.radius - q.radius) < same) || d <= 0) return out;
        const double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2.0 * d);
        const double h2 = p.radius * p.radius - a * a;
        if (h2 < 0) return out;
        const double h = std::sqrt(h2);
        const double ux = (q.centre.x - p.centre.x) / d, uy = (q.centre.y - p.centre.y) / d;
        const KxPoint m(p.centre.x + a * ux, p.centre.y + a * uy);
        for (const double sign : {1.0, -1.0}) {
            const KxPoint x(m.x - sign * h * uy, m.y + sign * h * ux);
            if (Within(Fraction(s, x)) && Within(Fraction(t, x))) out.push_back(x);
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
        if (d <= 0) return false;
        const double f = ArcFraction(arc, std::atan2(p.y - arc.centre.y, p.x - arc.centre.x));
        if (f <= 0 || f >= 1) return false;
        foot = KxPoint(arc.centre.x + (p.x - arc.centre.x) * arc.radius / d,
                       arc.centre.y + (p.y - arc.centre.y) * arc.radius / d);
        return true;
    }
    const double f = Fraction(s, p);
    if (f <= 0 || f >= 1) return false;
    foot = PointAt(s, f);
    return true;
}

/// The direction in which the segment leaves a (or, reversed, b), radians.
double Leaving(const KxPoint& a, const KxPoint& b, double bulge)
{
    return std::atan2(b.y - a.y, b.x - a.x) - 2.0 * std::atan(bulge);
}

struct Box
{
    double x0, y0, x1, y1;
};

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

/// A uniform grid over segment boxes: each segment listed in every cell its box touches.
class BoxGrid
{
public:
    BoxGrid(const std::vector<Box>& boxes)
    {
        double extent = 0.0;
        for (const Box& b : boxes)
            extent += std::max(b.x1 - b.x0, b.y1 - b.y0);
        m_cell = boxes.empty() ? 1.0 : std::max(extent / static_cast<double>(boxes.size()), 1e-9);
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            Visit(boxes[i], [&](std::int64_t key) { m_cells[key].push_back(i); });
    }
    template <class F> void Visit(const Box& b, F f) const
    {
        const std::int64_t c0 = Cell(b.x0), c1 = Cell(b.x1), r0 = Cell(b.y0), r1 = Cell(b.y1);
        for (std::int64_t c = c0; c <= c1; ++c)
            for (std::int64_t r = r0; r <= r1; ++r)
                f(c * 4000037 + r);
    }
    const std::vector<int>* At(std::int64_t key) const
    {
        const auto it = m_cells.find(key);
        return it == m_cells.end() ? nullptr : &it->second;
    }

private:
    std::int64_t Cell(double v) const { return static_cast<std::int64_t>(std::floor(v / m_cell)); }
    double m_cell = 1.0;
    std::unordered_map<std::int64_t, std::vector<int>> m_cells;
};

/// Points joined into nodes by a union over a hash of cells of the joining distance.
class PointSet
{
public:
    explicit PointSet(double same) : m_same(same) {}
    int Add(const KxPoint& p, double z)
    {
        const int id = static_cast<int>(m_points.size());
        m_points.push_back(p);
        m_z.push_back(z);
        m_parent.push_back(id);
        const std::int64_t cx = Cell(p.x), cy = Cell(p.y);
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i)
            for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto it = m_cells.find(i * 4000037 + j);
                if (it == m_cells.end()) continue;
                for (const int other : it->second)
                    if (std::hypot(m_points[other].x - p.x, m_points[other].y - p.y) <= m_same) Join(other, id);
            }
        m_cells[cx * 4000037 + cy].push_back(id);
        return id;
    }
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
    void Join(int a, int b)
    {
        a = Root(a);
        b = Root(b);
        if (a == b) return;
        // The earlier point gives the node its position.
        if (a < b)
            m_parent[b] = a;
        else
            m_parent[a] = b;
    }
    std::int64_t Cell(double v) const { return static_cast<std::int64_t>(std::floor(v / std::max(m_same, 1e-12))); }
    double m_same;
    std::vector<KxPoint> m_points;
    std::vector<double> m_z;
    std::vector<int> m_parent;
    std::unordered_map<std::int64_t, std::vector<int>> m_cells;
};

struct Split
{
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
    m_toleranceText = text;
}

void KxRingSearch::Clear()
{
    m_built = false;
    m_nodes.clear();
    m_halfEdges.clear();
    m_parent.clear();
}

std::vector<const tagDRAWDESC*> KxRingSearch::Candidates(KxDrawSheet& sheet, const tagDRAWDESC* excluded) const
{
    const bool selected = sheet.GetSelectedCount(kDrawPolyline) + sheet.GetSelectedCount(kDrawArea) > 0;
    std::vector<const tagDRAWDESC*> out;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e == excluded || !IsLine(e)) continue;
        const bool take = selected ? sheet.IsSelectedElement(e) != 0 : (!e->pLayer || e->pLayer->GetVisible());
        if (take) out.push_back(e);
    }
    return out;
}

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
    if (!AskForAll(sheet)) return Outcome::Declined;
    const std::vector<const tagDRAWDESC*> lines = Candidates(sheet, excluded);
    if (lines.empty()) return Refuse();
    if (!m_built || m_builtText != m_toleranceText) {
        Clear();
        if (!Build(sheet, lines)) {
            Clear();
            return Outcome::Cancelled;
        }
    }
    return Search(click, ring);
}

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
    const double metresPerUnit = std::max(sheet.PlanToUtmLength(1.0), 1e-12);
    const double tolerance = std::max(GetDouble(m_toleranceText, 0, 0, 1, nullptr), 0.0) / metresPerUnit;
    const double same = kSameNode / metresPerUnit;

    std::vector<Segment> segments;
    for (const tagDRAWDESC* e : lines) {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        if (e->nType == kDrawArea && vertices.size() > 2 &&
            (vertices.front().x != vertices.back().x || vertices.front().y != vertices.back().y))
            vertices.push_back(vertices.front());
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            const tagPOLYVERTEX& p = vertices[i];
            const tagPOLYVERTEX& q = vertices[i + 1];
            if (std::hypot(q.x - p.x, q.y - p.y) <= 1e-10) continue;
            segments.push_back({KxPoint(p.x, p.y), KxPoint(q.x, q.y), p.z, q.z, p.bulge});
        }
    }

    PointSet points(same);
    std::vector<std::vector<Split>> splits(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        splits[i].push_back({0.0, points.Add(segments[i].a, segments[i].za)});
        splits[i].push_back({1.0, points.Add(segments[i].b, segments[i].zb)});
    }
    std::vector<Box> boxes;
    boxes.reserve(segments.size());
    for (const Segment& s : segments)
        boxes.push_back(BoxOf(s, tolerance + same));
    const BoxGrid grid(boxes);

    std::vector<std::pair<int, int>> connectors;
    std::vector<int> stamp(segments.size(), -1);
    const auto splitAt = [&](int i, const KxPoint& x) {
        splits[i].push_back({Fraction(segments[i], x), points.Add(x, 0.0)});
        return splits[i].back().point;
    };
    const auto joinEnd = [&](int s, const KxPoint& end, int endPoint, const std::vector<KxPoint>& crossings) {
        for (const KxPoint& x : crossings)
            if (std::hypot(x.x - end.x, x.y - end.y) <= tolerance) return;
        KxPoint foot;
        if (!Foot(segments[s], end, foot)) return;
        const double d = std::hypot(foot.x - end.x, foot.y - end.y);
        if (d > std::max(tolerance, same)) return;
        const int footPoint = splitAt(s, foot);
        if (d > same) connectors.emplace_back(footPoint, endPoint);
    };
    const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(segments.size()) / 100);
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        if (progress && i % step == 0 && !m_feedback.Progress(100.0 * i / static_cast<double>(segments.size())))
            return false;
        grid.Visit(boxes[i], [&](std::int64_t key) {
            const std::vector<int>* cell = grid.At(key);
            if (!cell) return;
            for (const int j : *cell) {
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
                joinEnd(i, t.a, splits[j][0].point, crossings);
                joinEnd(i, t.b, splits[j][1].point, crossings);
                joinEnd(j, s.a, splits[i][0].point, crossings);
                joinEnd(j, s.b, splits[i][1].point, crossings);
                for (const int p : {splits[i][0].point, splits[i][1].point})
                    for (const int q : {splits[j][0].point, splits[j][1].point}) {
                        const double d = std::hypot(points.At(p).x - points.At(q).x, points.At(p).y - points.At(q).y);
                        if (d > same && d <= tolerance) connectors.emplace_back(p, q);
                    }
            }
        });
    }

    // Nodes from the joined points, edges from the pieces of every segment between its splits.
    std::vector<int> nodeOf(points.Count(), -1);
    const auto node = [&](int point) {
        const int root = points.Root(point);
        if (nodeOf[root] < 0) {
            nodeOf[root] = static_cast<int>(m_nodes.size());
            m_nodes.push_back({points.At(root), points.Z(root), {}});
        }
        return nodeOf[root];
    };
    std::unordered_map<std::int64_t, std::vector<int>> edgeIndex;
    const auto addEdge = [&](int a, int b, double bulge) {
        if (a == b) return;
        const std::int64_t key = static_cast<std::int64_t>(std::min(a, b)) * 4000037 + std::max(a, b);
        std::vector<int>& list = edgeIndex[key];
        for (const int h : list) {
            const HalfEdge& e = m_halfEdges[h];
            const double known = e.from == a ? e.bulge : -e.bulge;
            if (std::abs(known - bulge) < 1e-9) return;
        }
        list.push_back(static_cast<int>(m_halfEdges.size()));
        m_halfEdges.push_back({a, b, bulge, -1});
        m_halfEdges.push_back({b, a, -bulge, -1});
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        std::vector<Split>& list = splits[i];
        std::stable_sort(list.begin(), list.end(), [](const Split& x, const Split& y) { return x.at < y.at; });
        const double sweep = IsArc(segments[i]) ? 4.0 * std::atan(segments[i].bulge) : 0.0;
        for (std::size_t k = 0; k + 1 < list.size(); ++k) {
            const int a = node(list[k].point);
            const int b = node(list[k + 1].point);
            const double bulge = sweep != 0.0 ? std::tan(sweep * (list[k + 1].at - list[k].at) / 4.0) : 0.0;
            if (a != b) addEdge(a, b, bulge);
        }
    }
    for (const auto& [p, q] : connectors) {
        const int a = node(p);
        const int b = node(q);
        const std::int64_t key = static_cast<std::int64_t>(std::min(a, b)) * 4000037 + std::max(a, b);
        if (edgeIndex.count(key) == 0) addEdge(a, b, 0.0);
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

void KxRingSearch::LinkFaces()
{
    // Dangling lines bound no face: drop the ends of degree 1 until none is left.
    std::vector<int> degree(m_nodes.size(), 0);
    for (const HalfEdge& h : m_halfEdges)
        ++degree[h.from];
    std::vector<char> removed(m_halfEdges.size(), 0);
    std::vector<std::vector<int>> out(m_nodes.size());
    for (int h = 0; h < static_cast<int>(m_halfEdges.size()); ++h)
        out[m_halfEdges[h].from].push_back(h);
    std::vector<int> pending;
    for (int n = 0; n < static_cast<int>(m_nodes.size()); ++n)
        if (degree[n] == 1) pending.push_back(n);
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        for (const int h : out[n]) {
            if (removed[h]) continue;
            removed[h] = removed[h ^ 1] = 1;
            --degree[n];
            const int other = m_halfEdges[h].to;
            if (--degree[other] == 1) pending.push_back(other);
        }
    }
    m_parent.resize(m_nodes.size());
    std::iota(m_parent.begin(), m_parent.end(), 0);
    for (int h = 0; h < static_cast<int>(m_halfEdges.size()); h += 2) {
        if (removed[h]) continue;
        const int a = Component(m_halfEdges[h].from);
        const int b = Component(m_halfEdges[h].to);
        if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
    }
    for (int n = 0; n < static_cast<int>(m_nodes.size()); ++n) {
        Node& node = m_nodes[n];
        node.out.clear();
        for (const int h : out[n])
            if (!removed[h]) node.out.push_back(h);
        const auto angle = [&](int h) {
            const HalfEdge& e = m_halfEdges[h];
            double a = Leaving(m_nodes[e.from].at, m_nodes[e.to].at, e.bulge);
            while (a < 0)
                a += 2.0 * kPi;
            while (a >= 2.0 * kPi)
                a -= 2.0 * kPi;
            return a;
        };
        std::sort(node.out.begin(), node.out.end(), [&](int x, int y) { return angle(x) < angle(y); });
    }
    // The face on the left of an arriving half-edge goes on with the edge next clockwise from the way back.
    for (Node& node : m_nodes) {
        const int count = static_cast<int>(node.out.size());
        for (int k = 0; k < count; ++k) {
            const int back = node.out[k];
            m_halfEdges[back ^ 1].next = node.out[(k + count - 1) % count];
        }
    }
}

int KxRingSearch::Component(int node)
{
    while (m_parent[node] != node)
        node = m_parent[node] = m_parent[m_parent[node]];
    return node;
}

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
        if (h < 0 || ring.size() > limit) return false;
    } while (h != start);
    if (ring.size() < 3) return false;
    tagPOLYVERTEX last = ring.front();
    last.bulge = 0.0;
    ring.push_back(last);
    return true;
}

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
        const double r = chord / (2.0 * std::sin(std::abs(theta) / 2.0));
        // A counter-clockwise arc bulges to the right of its chord, out of a counter-clockwise ring.
        area += r * r / 2.0 * (theta - std::sin(theta));
    }
    return area;
}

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
            if ((s.a.x <= click.x) == (s.b.x <= click.x)) continue;
            const double y = s.a.y + (s.b.y - s.a.y) * (click.x - s.a.x) / (s.b.x - s.a.x);
            if (y > click.y) hits.push_back({y - click.y, s.b.x < s.a.x ? h : h + 1});
            continue;
        }
        const Arc arc = ArcOf(s);
        for (const double u : LineCircle(click, 0.0, 1.0, arc)) {
            if (u <= 0) continue;
            const double angle = std::atan2(click.y + u - arc.centre.y, click.x - arc.centre.x);
            const double f = ArcFraction(arc, angle);
            if (f < 0 || f >= 1) continue;
            const double dx = -std::sin(angle) * (arc.sweep > 0 ? 1.0 : -1.0);
            if (dx != 0.0) hits.push_back({u, dx < 0 ? h : h + 1});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    std::vector<int> inside;
    for (const Hit& hit : hits) {
        const int group = Component(m_halfEdges[hit.halfEdge].from);
        if (std::find(inside.begin(), inside.end(), group) != inside.end()) continue;
        if (!Trace(hit.halfEdge, ring)) continue;
        if (Area(ring) > 0) return Outcome::Found;
        // The outline of a line group inside the face: look beyond the whole group.
        inside.push_back(group);
    }
    ring.clear();
    return Refuse();
}
