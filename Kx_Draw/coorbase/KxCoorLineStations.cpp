// Station and offset of a plan point on one polyline: the perpendicular foot on its legs (arcs taken exactly on
// their circle), else the nearest corner the point lies beyond, else (with extend) the tangent of an end arc.
// Offsets are positive to the right of the line's direction, bearings in gon clockwise from north.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxLine.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kxcoorlinestations
{
/// One leg of the entry list between two vertices: a chord, or an arc of the signed radius and kind.
struct Leg
{
    KxPoint a;
    KxPoint b;
    std::int64_t startVertex = -1;
    std::int64_t endVertex = -1;
    std::int64_t startPos = 0; ///< cache positions of the ends, for the trace
    std::int64_t endPos = 0;
    bool arc = false;
    double radius = 0.0;
    unsigned kind = 0;
};

/// The result being built: the eight values, the two vertices and the return value (0 while none).
struct Foot
{
    double values[KxCoorLine::kOffsetResultSize] = {};
    std::int64_t vertices[2] = {-1, -1};
    int found = 0;

    double AbsOffset() const { return found ? std::fabs(values[KxCoorLine::kOffset]) : 1e20; }
};

/// The circle of an arc leg: centre, radius (m, positive), sweep (radians) and length (m); ok false when the
/// radius cannot span the chord.
struct Circle
{
    bool ok = false;
    double cx = 0.0;
    double cy = 0.0;
    double radius = 0.0;
    double sweep = 0.0;
    double length = 0.0;
};

/// Bearing of (dx, dy) in gon, 0 to 400; 0 for a vanishing vector.
double BearingOf(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0) return 0.0;
    const double bearing = std::atan2(dx, dy) * 200.0 / std::numbers::pi;
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

Circle CircleOf(const Leg& leg)
{
    Circle circle;
    double bulge = 0.0;
    if (!KxDrawBase::RadiusToBulge(leg.a.x, leg.a.y, leg.b.x, leg.b.y, leg.radius, leg.kind, &bulge, 0.0001))
        return circle;
    double radius = 0.0, sweep = 0.0;
    KxDrawBase::BulgeToRadius(leg.a.x, leg.a.y, leg.b.x, leg.b.y, bulge, &radius, nullptr, &circle.cx, &circle.cy,
                              &circle.length, nullptr, nullptr, &sweep);
    circle.radius = std::fabs(radius);
    circle.sweep = std::fabs(sweep) * std::numbers::pi / 180.0;
    circle.ok = circle.radius > 0.0;
    return circle;
}

/// The unit tangent at p on the circle, in the travel direction of the signed radius (positive clockwise).
KxPoint TangentAt(const KxPoint& p, const Circle& circle, double signedRadius)
{
    const double d = std::hypot(p.x - circle.cx, p.y - circle.cy);
    const double vx = (p.x - circle.cx) / d, vy = (p.y - circle.cy) / d;
    return signedRadius >= 0.0 ? KxPoint(vy, -vx) : KxPoint(-vy, vx);
}

/// The angle (radians, 0 to 2 pi) swept in the travel direction from the radial of a to the radial of p.
double SweptAngle(const KxPoint& a, const KxPoint& p, const Circle& circle, double signedRadius)
{
    const double angleA = std::atan2(a.y - circle.cy, a.x - circle.cx);
    const double angleP = std::atan2(p.y - circle.cy, p.x - circle.cx);
    double swept = signedRadius >= 0.0 ? angleA - angleP : angleP - angleA;
    while (swept < 0.0)
        swept += 2.0 * std::numbers::pi;
    while (swept >= 2.0 * std::numbers::pi)
        swept -= 2.0 * std::numbers::pi;
    return swept;
}

void SetFoot(Foot& foot, const KxPoint& at, double station, double offset, double legStation, double chordStation,
             double direction, std::int64_t startVertex, std::int64_t endVertex, int value)
{
    foot.values[KxCoorLine::kFootX] = at.x;
    foot.values[KxCoorLine::kFootY] = at.y;
    foot.values[KxCoorLine::kStation] = station;
    foot.values[KxCoorLine::kOffset] = offset;
    foot.values[KxCoorLine::kLegStation] = legStation;
    foot.values[KxCoorLine::kChordStation] = chordStation;
    foot.values[KxCoorLine::kFootDirection] = direction;
    foot.vertices[0] = startVertex;
    foot.vertices[1] = endVertex;
    foot.found = value;
}

/// Pass 1 on a straight leg; returns the leg's length for the running station.
double StraightLegFoot(const Leg& leg, const KxPoint& p, double running, double t, bool extendBefore, bool extendBeyond,
                       Foot& foot)
{
    const double length = leg.a.DistTo(leg.b);
    if (!(length > t)) return length;
    const double ux = (leg.b.x - leg.a.x) / length, uy = (leg.b.y - leg.a.y) / length;
    const double dx = p.x - leg.a.x, dy = p.y - leg.a.y;
    const double s = dx * ux + dy * uy;
    const bool onLeg = s >= -t && s <= length + t;
    if (!onLeg && !(extendBefore && s < 0.0) && !(extendBeyond && s > length)) return length;
    const double q = dx * uy - dy * ux;
    if (!(std::fabs(q) < foot.AbsOffset())) return length;
    SetFoot(foot, KxPoint(leg.a.x + s * ux, leg.a.y + s * uy), running + s, q, s, s, BearingOf(ux, uy), leg.startVertex,
            leg.endVertex, onLeg ? 1 : -1);
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("CoorLine.OffsetPoint: k-2=%Id k-1=%Id iRes=%Id %Id"), leg.startPos, leg.endPos,
                   leg.startVertex, leg.endVertex);
    return length;
}

/// Pass 1 on an arc leg: the foot on the circle within the arc, the offset limited to the circle's side
/// (at most the radius towards the centre, ten radii and 1000 m outwards). Returns the arc's length.
double ArcLegFoot(const Leg& leg, const Circle& circle, const KxPoint& p, double running, double t, Foot& foot)
{
    const double d = std::hypot(p.x - circle.cx, p.y - circle.cy);
    if (!(d > 1e-12)) return circle.length;
    const double r = leg.radius;
    const double q = (r >= 0.0 ? 1.0 : -1.0) * (circle.radius - d);
    const double outwards = std::min(10.0 * circle.radius, 1000.0);
    const bool allowed = r >= 0.0 ? q >= -outwards && q <= r : q >= r && q <= outwards;
    if (!allowed || !(std::fabs(q) < foot.AbsOffset())) return circle.length;
    const KxPoint at(circle.cx + circle.radius * (p.x - circle.cx) / d,
                     circle.cy + circle.radius * (p.y - circle.cy) / d);
    double swept = SweptAngle(leg.a, at, circle, r);
    const double slack = t / circle.radius;
    if (swept > circle.sweep + slack && swept < 2.0 * std::numbers::pi - slack) return circle.length;
    if (swept > circle.sweep + slack) swept -= 2.0 * std::numbers::pi;
    const double arcStation = swept * circle.radius;
    const KxPoint tangent = TangentAt(at, circle, r);
    const double chordStation = KxLine(leg.a, leg.b).OffsetPoint(p, 1).y;
    SetFoot(foot, at, running + arcStation, q, arcStation, chordStation, BearingOf(tangent.x, tangent.y),
            leg.startVertex, leg.endVertex, 1);
    return circle.length;
}

/// The plan positions of the cache (arcs as chords), which of them are vertices and the vertex each lies after.
struct Polygon
{
    std::vector<KxPoint> positions;
    std::vector<std::int64_t> vertexAt;   ///< point index of the vertex at the position, -1 for arc points
    std::vector<std::int64_t> legStartOf; ///< point index of the last vertex at or before the position
    bool closed = false;

    double Length() const
    {
        double length = 0.0;
        for (std::size_t i = 1; i < positions.size(); ++i)
            length += positions[i - 1].DistTo(positions[i]);
        return length;
    }
};

/// Bearing of the first segment after position i longer than t (wrapping on a closed polygon); 1e100 if none.
double NextSegmentBearing(const Polygon& polygon, std::size_t i, double t)
{
    const std::size_t n = polygon.positions.size();
    for (std::size_t k = 0; k + 1 < n; ++k) {
        std::size_t from = i + k;
        if (from + 1 >= n) {
            if (!polygon.closed) return 1e100;
            from -= n - 1;
        }
        const KxPoint& a = polygon.positions[from];
        const KxPoint& b = polygon.positions[from + 1];
        if (a.DistTo(b) > t) return BearingOf(b.x - a.x, b.y - a.y);
    }
    return 1e100;
}

/// Pass 2: the corner vertex the point lies beyond, over the segments of the polygon.
void CornerFoot(const Polygon& polygon, const KxPoint& p, double t, Foot& foot)
{
    const std::size_t n = polygon.positions.size();
    const std::size_t segments = polygon.closed ? n - 1 : (n >= 2 ? n - 2 : 0);
    const bool legFound = foot.found != 0;
    double running = 0.0, lastE = 1e20, bestDistance = 1e20;
    for (std::size_t i = 0; i < segments; running += polygon.positions[i].DistTo(polygon.positions[i + 1]), ++i) {
        const KxPoint& a = polygon.positions[i];
        const KxPoint& b = polygon.positions[i + 1];
        const double f = a.DistTo(b);
        if (!(f > t) || polygon.vertexAt[i + 1] < 0) continue;
        const double ux = (b.x - a.x) / f, uy = (b.y - a.y) / f;
        const double s = (p.x - a.x) * ux + (p.y - a.y) * uy;
        if (!(s > f + t)) continue;
        const double e = s - f;
        const double w = (p.x - a.x) * uy - (p.y - a.y) * ux;
        const double d = std::hypot(e, w);
        const double best = foot.AbsOffset();
        const bool wins = legFound ? std::fabs(e) > t && e < lastE && std::fabs(w) < best && d < best
                                   : d < bestDistance || (std::fabs(d - bestDistance) < t && e < lastE);
        if (!wins) continue;
        if (!legFound) bestDistance = d;
        lastE = e;
        const double next = NextSegmentBearing(polygon, i + 1, t);
        double turn = next == 1e100 ? 0.0 : next - BearingOf(ux, uy);
        while (turn > 200.0)
            turn -= 400.0;
        while (turn <= -200.0)
            turn += 400.0;
        SetFoot(foot, b, running + f, turn <= 0.0 ? d : -d, f, 0.0, BearingOf(p.x - b.x, p.y - b.y),
                polygon.legStartOf[i], polygon.vertexAt[i + 1], -2);
    }
}

/// Pass 3: the tangent beyond the first or last vertex of an open line whose end leg is an arc.
void ArcEndFoot(const std::vector<Leg>& legs, double lineLength, const KxPoint& p, Foot& foot)
{
    const Leg& first = legs.front();
    const Leg& last = legs.back();
    bool atStart = first.arc;
    if (first.arc && last.arc) atStart = first.a.DistTo(p) <= last.b.DistTo(p);
    const Leg& leg = atStart ? first : last;
    const Circle circle = CircleOf(leg);
    if (!circle.ok) return;
    const KxPoint v = atStart ? leg.a : leg.b;
    const KxPoint tangent = TangentAt(v, circle, leg.radius);
    const KxPoint frame = KxLine(v, KxPoint(v.x + tangent.x, v.y + tangent.y)).OffsetPoint(p, 1);
    const double q = frame.x, o = frame.y;
    const bool outside = atStart ? o < 0.0 : o > 0.0;
    if (!outside || !(std::fabs(q) < foot.AbsOffset())) return;
    SetFoot(foot, KxPoint(v.x + o * tangent.x, v.y + o * tangent.y), atStart ? o : lineLength + o, q, o, 0.0,
            BearingOf(tangent.x, tangent.y), leg.startVertex, leg.endVertex, -1);
}
} // namespace kxcoorlinestations

int KxCoorLine::OffsetPoint(double x, double y, double* result, std::int64_t* vertices, int extend)
{
    using namespace kxcoorlinestations;
    if (!AssignCoords()) return 0;
    Polygon polygon;
    polygon.closed = IsClosed() != 0;
    polygon.vertexAt.assign(static_cast<std::size_t>(m_Coord), -1);
    for (std::int64_t i = 0; i < m_Coord; ++i)
        polygon.positions.push_back(GetCoordPoint(i));
    std::vector<Leg> legs;
    std::int64_t previous = -1;
    for (std::int64_t i = 0; i < m_nCachedCount; ++i) {
        if (m_arrIndex[i] < 0) continue;
        const std::int64_t pos = m_entryPos[static_cast<std::size_t>(i)];
        polygon.vertexAt[static_cast<std::size_t>(pos)] = m_arrIndex[i];
        if (previous >= 0) {
            Leg leg;
            leg.startPos = m_entryPos[static_cast<std::size_t>(previous)];
            leg.endPos = pos;
            leg.a = polygon.positions[static_cast<std::size_t>(leg.startPos)];
            leg.b = polygon.positions[static_cast<std::size_t>(pos)];
            leg.startVertex = m_arrIndex[previous];
            leg.endVertex = m_arrIndex[i];
            for (std::int64_t k = previous + 1; k < i && !leg.arc; ++k) {
                if (m_arrIndex[k] <= -2) {
                    leg.arc = true;
                    leg.radius = GetRadius(k, &leg.kind);
                }
            }
            legs.push_back(leg);
        }
        previous = i;
    }
    // A direction line has the one leg from its point along the direction.
    if (m_bHasAzimuth && previous >= 0 && legs.empty()) {
        const double angle = m_dAzimuth * std::numbers::pi / 200.0;
        const KxPoint start = polygon.positions.front();
        Leg leg;
        leg.a = start;
        leg.b = KxPoint(start.x + m_dAzimuthLength * std::sin(angle), start.y + m_dAzimuthLength * std::cos(angle));
        leg.startVertex = leg.endVertex = m_arrIndex[previous];
        leg.endPos = 1;
        legs.push_back(leg);
        polygon.positions.push_back(leg.b);
        polygon.vertexAt.push_back(-1);
    }
    if (polygon.positions.size() < 2 || legs.empty()) return 0;
    std::int64_t legStart = -1;
    for (std::int64_t v : polygon.vertexAt) {
        if (v >= 0) legStart = v;
        polygon.legStartOf.push_back(legStart);
    }

    const double t = m_services.GetTolerance(2, 1);
    const KxPoint p(x, y);
    const bool extendEnds = extend && !polygon.closed;
    Foot foot;
    double running = 0.0;
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const Circle circle = legs[k].arc ? CircleOf(legs[k]) : Circle();
        if (circle.ok)
            running += ArcLegFoot(legs[k], circle, p, running, t, foot);
        else
            running +=
                StraightLegFoot(legs[k], p, running, t, extendEnds && k == 0, extendEnds && k + 1 == legs.size(), foot);
    }
    CornerFoot(polygon, p, t, foot);
    if (extendEnds && (legs.front().arc || legs.back().arc)) ArcEndFoot(legs, polygon.Length(), p, foot);
    if (!foot.found) return 0;
    foot.values[kBearingToFoot] = BearingOf(foot.values[kFootX] - p.x, foot.values[kFootY] - p.y);
    std::copy(foot.values, foot.values + kOffsetResultSize, result);
    vertices[0] = foot.vertices[0];
    vertices[1] = foot.vertices[1];
    return foot.found;
}
