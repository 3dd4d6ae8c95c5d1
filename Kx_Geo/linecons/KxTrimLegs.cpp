// KxTrimLegs: straight and circular legs of a polyline, their stations and crossings.

#include "linecons/KxTrimLegs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kxtrimlegs
{
// Breaks a polyline into straight and circular legs with running stations and answers questions of
// position, nearest foot, tracing and crossing. The constructor builds the legs once; the queries
// only read them. Refer and Intersect first turn legs into pieces through PiecesOf, which can add
// a tangent ray at each end with stations below 0 or beyond the length. Refer then keeps the
// closest Foot, while Intersect sends pairs whose boxes meet to Cross. PositionAt works on the
// legs directly, and Trace builds on it.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
/// Crossings within this much (m) beyond a piece's ends still lie on it (rounding of the crossing).
constexpr double kSlack = 1e-9;
/// Unit directions whose cross product is at most this are parallel.
constexpr double kParallel = 1e-12;
// As a ray's length, infinity lets OnStraight and the clamp in Foot work without a special case.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

/// The angle brought into [0, 2 pi).
double Normalized(double angle)
{
    // fmod keeps the sign of its argument, so -pi/2 comes back negative and needs the full turn
    // added to become 3 pi/2.
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

/// A straight piece (a segment, or a tangent prolonging an end: origin, unit direction, length up to sMax) or an
/// arc; its stations run from base on, backwards for the tangent before the start.
struct Piece
{
    bool arc = false;
    double px = 0.0, py = 0.0, dx = 0.0, dy = 0.0, sMax = 0.0;
    // Used by arcs only. Angles are in radians from the x axis; a negative sweep runs clockwise.
    double cx = 0.0, cy = 0.0, r = 0.0, start = 0.0, sweep = 0.0;
    double base = 0.0;
    // Is -1 only on the ray before the start, where s grows away from the line while the station
    // falls: s = 3 is station -3.
    double sign = 1.0;

    double Station(double s) const { return base + sign * s; }
    /// The length along the arc to the point at the angle; none when the angle lies outside the arc.
    std::optional<double> OnArc(double angle) const
    {
        // Measures the angle in the direction of travel: with start 0 and sweep -pi/2, the angle
        // -pi/4 becomes phi = pi/4.
        const double dir = sweep >= 0.0 ? 1.0 : -1.0;
        double phi = Normalized(dir * (angle - start));
        // The slack is a length, so dividing by the radius turns it into an angle.
        const double slack = kSlack / r;
        if (phi > std::abs(sweep) + slack) {
            // A point a rounding error before the start normalises to almost a full turn; it is
            // accepted and set to the start.
            if (kTwoPi - phi > slack) return std::nullopt;
            phi = 0.0;
        }
        return std::min(phi, std::abs(sweep)) * r;
    }
    bool OnStraight(double s) const { return s >= -kSlack && s <= sMax + kSlack; }
};

Piece Straight(const KxTrimLegs::Leg& leg)
{
    Piece p;
    p.px = leg.ax;
    p.py = leg.ay;
    // A leg of zero length gives no usable direction here. Refer and Intersect skip such pieces by
    // their sMax before using it.
    p.dx = (leg.bx - leg.ax) / leg.length;
    p.dy = (leg.by - leg.ay) / leg.length;
    p.sMax = leg.length;
    p.base = leg.station;
    return p;
}

Piece Arc(const KxTrimLegs::Leg& leg)
{
    Piece p;
    p.arc = true;
    p.cx = leg.cx;
    p.cy = leg.cy;
    p.r = leg.radius;
    p.start = leg.start;
    p.sweep = leg.sweep;
    p.base = leg.station;
    return p;
}

/// The unit tangent in the direction of travel at the start (atEnd false) or end of the leg.
void Tangent(const KxTrimLegs::Leg& leg, bool atEnd, double& tx, double& ty)
{
    if (!leg.arc) {
        tx = (leg.bx - leg.ax) / leg.length;
        ty = (leg.by - leg.ay) / leg.length;
        return;
    }
    const double angle = atEnd ? leg.start + leg.sweep : leg.start;
    const double dir = leg.sweep >= 0.0 ? 1.0 : -1.0;
    // The radius direction turned by a right angle towards the travel: at angle 0 this is (0, 1)
    // counter-clockwise and (0, -1) clockwise.
    tx = -dir * std::sin(angle);
    ty = dir * std::cos(angle);
}

Piece Ray(double x, double y, double tx, double ty, double base, double sign)
{
    Piece p;
    p.px = x;
    p.py = y;
    p.dx = tx;
    p.dy = ty;
    p.sMax = kUnbounded;
    p.base = base;
    p.sign = sign;
    return p;
}

std::vector<Piece> PiecesOf(const KxTrimLegs& legs, bool prolong)
{
    std::vector<Piece> pieces;
    const auto& all = legs.Legs();
    if (all.empty()) return pieces;
    double tx = 0.0, ty = 0.0;
    if (prolong) {
        Tangent(all.front(), false, tx, ty);
        // The reversed tangent together with sign -1 gives a point 2 m before the start the
        // station -2. Refer relies on this ray being the first piece.
        pieces.push_back(Ray(all.front().ax, all.front().ay, -tx, -ty, 0.0, -1.0));
    }
    for (const KxTrimLegs::Leg& leg : all)
        pieces.push_back(leg.arc ? Arc(leg) : Straight(leg));
    if (prolong) {
        Tangent(all.back(), true, tx, ty);
        pieces.push_back(Ray(all.back().bx, all.back().by, tx, ty, legs.Length(), 1.0));
    }
    return pieces;
}

struct Hit
{
    double x, y, a, b; ///< position and stations along both pieces' lines
};

void StraightStraight(const Piece& a, const Piece& b, std::vector<Hit>& hits)
{
    // For unit directions this is the sine of the angle between them, so the parallel test does
    // not depend on lengths. Overlapping collinear pieces yield no crossing.
    const double det = a.dx * b.dy - a.dy * b.dx;
    if (std::abs(det) <= kParallel) return;
    const double ex = b.px - a.px, ey = b.py - a.py;
    // Solves a + s da = b + u db. With a from (0, 0) heading east and b from (3, -2) heading
    // north, s = 3 and u = 2, so they meet at (3, 0).
    const double s = (ex * b.dy - ey * b.dx) / det;
    const double u = (ex * a.dy - ey * a.dx) / det;
    if (a.OnStraight(s) && b.OnStraight(u))
        hits.push_back({a.px + s * a.dx, a.py + s * a.dy, a.Station(s), b.Station(u)});
}

/// The crossings of straight piece a with arc b; swapped gives the stations the other way round.
void StraightArc(const Piece& a, const Piece& b, bool swapped, std::vector<Hit>& hits)
{
    const double wx = a.px - b.cx, wy = a.py - b.cy;
    const double half = wx * a.dx + wy * a.dy;
    // Discriminant of s² + 2 half s + |w|² - r² = 0. A line from (-5, 0) heading east past a
    // circle of radius 3 around the origin has half = -5 and disc = 9, so s is 2 and 8.
    const double disc = half * half - (wx * wx + wy * wy - b.r * b.r);
    if (disc < 0.0) return;
    const double root = std::sqrt(disc);
    for (const double s : {-half - root, -half + root}) {
        if (!a.OnStraight(s)) continue;
        const double x = a.px + s * a.dx, y = a.py + s * a.dy;
        const std::optional<double> along = b.OnArc(std::atan2(y - b.cy, x - b.cx));
        if (!along) continue;
        // The caller exchanged the pieces to put the straight one first; the stations go back here
        // so that Hit::a still belongs to the first line.
        if (swapped)
            hits.push_back({x, y, b.base + *along, a.Station(s)});
        else
            hits.push_back({x, y, a.Station(s), b.base + *along});
        // A touching line has a double root, which would record the same point twice.
        if (root == 0.0) break;
    }
}

void ArcArc(const Piece& a, const Piece& b, std::vector<Hit>& hits)
{
    const double ex = b.cx - a.cx, ey = b.cy - a.cy;
    const double d = std::hypot(ex, ey);
    // Circles too far apart or one inside the other do not meet. Concentric ones, including
    // coincident arcs, give no crossing and would divide by zero below.
    if (d == 0.0 || d > a.r + b.r || d < std::abs(a.r - b.r)) return;
    // Distance from a's centre to the common chord: two radii of 5 with centres 6 apart give 3,
    // and half the chord h is 4.
    const double along = (a.r * a.r - b.r * b.r + d * d) / (2.0 * d);
    // Rounding can push the difference slightly below zero when the circles touch.
    const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
    const double mx = a.cx + along * ex / d, my = a.cy + along * ey / d;
    for (const double side : {1.0, -1.0}) {
        const double x = mx - side * h * ey / d, y = my + side * h * ex / d;
        const std::optional<double> onA = a.OnArc(std::atan2(y - a.cy, x - a.cx));
        const std::optional<double> onB = b.OnArc(std::atan2(y - b.cy, x - b.cx));
        if (onA && onB) hits.push_back({x, y, a.base + *onA, b.base + *onB});
        if (h == 0.0) break;
    }
}

/// The piece's box (an arc's: its circle's), widened by the slack; unbounded for a prolonging tangent.
struct Box
{
    double x0, y0, x1, y1;
};

Box BoxOf(const Piece& p)
{
    // The full circle may be larger than the arc's own extent; that costs an extra test in Cross
    // but loses no crossing.
    if (p.arc) return {p.cx - p.r - kSlack, p.cy - p.r - kSlack, p.cx + p.r + kSlack, p.cy + p.r + kSlack};
    // Must come before the general case: infinity times a zero direction component would be NaN.
    if (p.sMax == kUnbounded) return {-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
    const double ex = p.px + p.sMax * p.dx, ey = p.py + p.sMax * p.dy;
    return {std::min(p.px, ex) - kSlack, std::min(p.py, ey) - kSlack, std::max(p.px, ex) + kSlack,
            std::max(p.py, ey) + kSlack};
}

bool Apart(const Box& a, const Box& b)
{
    // Strict comparisons keep boxes that merely touch as candidates.
    return a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
}

void Cross(const Piece& a, const Piece& b, std::vector<Hit>& hits)
{
    if (!a.arc && !b.arc) return StraightStraight(a, b, hits);
    if (!a.arc) return StraightArc(a, b, false, hits);
    if (!b.arc) return StraightArc(b, a, true, hits);
    ArcArc(a, b, hits);
}

/// The foot of (x, y) on the piece (straight pieces up to their length): its station, distance, position and the
/// signed offset of (x, y), right of the line's direction positive.
struct FootOf
{
    double station, distance, x, y, offset;
};

FootOf Foot(const Piece& p, double x, double y)
{
    if (!p.arc) {
        // Clamping makes the nearer end the foot when the point lies beside neither; a ray is
        // limited only at its origin.
        const double s = std::clamp((x - p.px) * p.dx + (y - p.py) * p.dy, 0.0, p.sMax);
        const double fx = p.px + s * p.dx, fy = p.py + s * p.dy;
        // Heading north, a point 2 m to the east gives +2. The sign restores the line's direction
        // on the reversed start ray. The offset refers to the endless line, so beyond an end it
        // can be smaller than the distance.
        const double offset = p.sign * ((x - p.px) * p.dy - (y - p.py) * p.dx);
        return {p.Station(s), std::hypot(fx - x, fy - y), fx, fy, offset};
    }
    const double rho = std::hypot(x - p.cx, y - p.cy);
    // A counter-clockwise arc has its centre on the left, so points outside the circle lie on the
    // right.
    const double offset = p.sweep >= 0.0 ? rho - p.r : p.r - rho;
    if (const std::optional<double> along = p.OnArc(std::atan2(y - p.cy, x - p.cx))) {
        // The angle is rebuilt from the clamped length so that position and station agree at the
        // arc's ends.
        const double angle = p.start + (p.sweep >= 0.0 ? 1.0 : -1.0) * *along / p.r;
        return {p.base + *along, std::abs(rho - p.r), p.cx + p.r * std::cos(angle), p.cy + p.r * std::sin(angle),
                offset};
    }
    const double end = p.start + p.sweep;
    const double x0 = p.cx + p.r * std::cos(p.start), y0 = p.cy + p.r * std::sin(p.start);
    const double x1 = p.cx + p.r * std::cos(end), y1 = p.cy + p.r * std::sin(end);
    const double d0 = std::hypot(x0 - x, y0 - y), d1 = std::hypot(x1 - x, y1 - y);
    // Outside the sweep the nearer end counts; on equal distance the start wins.
    if (d0 <= d1) return {p.base, d0, x0, y0, offset};
    return {p.base + p.r * std::abs(p.sweep), d1, x1, y1, offset};
}
} // namespace kxtrimlegs

bool KxTrimLegs::ArcOf(double x1, double y1, double x2, double y2, double radius, bool longArc, double& cx, double& cy,
                       double& sweep)
{
    const double chord = std::hypot(x2 - x1, y2 - y1);
    // Radius 0 marks a straight leg, and coinciding ends define no arc; the outputs then stay as
    // the caller had them.
    if (chord <= 0.0 || radius == 0.0) return false;
    const double half = chord / 2.0;
    // A radius shorter than half the chord cannot span it; h becomes 0 and the arc a semicircle
    // over the chord.
    const double h = std::sqrt(std::max(0.0, radius * radius - half * half));
    // Counter-clockwise short arcs and clockwise long ones have their centre left of the chord.
    const bool clockwise = radius > 0.0;
    // From (0, 0) to (6, 0) with radius 5 and a short arc, h = 4 and side = -1. The centre is (3,
    // -4), right of the chord, and the sweep about -73.7 degrees.
    const double side = clockwise == longArc ? 1.0 : -1.0;
    const double nx = -(y2 - y1) / chord, ny = (x2 - x1) / chord;
    cx = (x1 + x2) / 2.0 + side * h * nx;
    cy = (y1 + y2) / 2.0 + side * h * ny;
    const double dir = clockwise ? -1.0 : 1.0;
    double phi = kxtrimlegs::Normalized(dir * (std::atan2(y2 - cy, x2 - cx) - std::atan2(y1 - cy, x1 - cx)));
    // The ends are opposite each other, so the sweep is set to exactly half a turn instead of a
    // rounded angle difference.
    if (h == 0.0) phi = std::numbers::pi;
    sweep = dir * phi;
    return true;
}

bool KxTrimLegs::IsLongArc(double cx, double cy, double x1, double y1, double x2, double y2, double radius)
{
    const double dir = radius > 0.0 ? -1.0 : 1.0;
    const double phi = kxtrimlegs::Normalized(dir * (std::atan2(y2 - cy, x2 - cx) - std::atan2(y1 - cy, x1 - cx)));
    // The margin keeps a semicircle with rounding noise from being classed as long.
    return phi > std::numbers::pi + 1e-12;
}

KxTrimLegs::KxTrimLegs(const KxTrimSolution::Line& line)
{
    // Written as k + 1 so that an empty vertex list does not wrap the unsigned size; fewer than
    // two vertices give no legs.
    for (std::size_t k = 0; k + 1 < line.vertices.size(); ++k) {
        const KxTrimSolution::Vertex& a = line.vertices[k];
        const KxTrimSolution::Vertex& b = line.vertices[k + 1];
        Leg leg;
        leg.ax = a.x;
        leg.ay = a.y;
        leg.bx = b.x;
        leg.by = b.y;
        leg.station = m_length;
        // Radius and arc choice come from the vertex at the leg's end.
        leg.arc = ArcOf(a.x, a.y, b.x, b.y, b.radius, b.longArc, leg.cx, leg.cy, leg.sweep);
        if (leg.arc) {
            // Measured from the centre because the given radius is signed and ArcOf may have
            // replaced it by half the chord.
            leg.radius = std::hypot(a.x - leg.cx, a.y - leg.cy);
            leg.start = std::atan2(a.y - leg.cy, a.x - leg.cx);
            leg.length = leg.radius * std::abs(leg.sweep);
        } else {
            leg.length = std::hypot(b.x - a.x, b.y - a.y);
        }
        m_length += leg.length;
        m_legs.push_back(leg);
    }
}

std::vector<double> KxTrimLegs::VertexStations() const
{
    // The first vertex is at 0, so n legs give n + 1 stations, and a line without legs still
    // returns one.
    std::vector<double> stations(1, 0.0);
    for (const Leg& leg : m_legs)
        stations.push_back(leg.station + leg.length);
    return stations;
}

void KxTrimLegs::PositionAt(double station, double& x, double& y) const
{
    x = y = 0.0;
    if (m_legs.empty()) return;
    double tx = 0.0, ty = 0.0;
    if (station < 0.0) {
        kxtrimlegs::Tangent(m_legs.front(), false, tx, ty);
        // The station is negative, so adding it along the forward tangent moves backwards from the
        // first vertex.
        x = m_legs.front().ax + station * tx;
        y = m_legs.front().ay + station * ty;
        return;
    }
    if (station > m_length) {
        kxtrimlegs::Tangent(m_legs.back(), true, tx, ty);
        x = m_legs.back().bx + (station - m_length) * tx;
        y = m_legs.back().by + (station - m_length) * ty;
        return;
    }
    std::size_t k = 0;
    // The strict comparison assigns a vertex to the leg that ends there: with legs of 10 and 5,
    // station 10 is on the first and 12 on the second, 2 along. The last leg takes any rounding
    // remainder.
    while (k + 1 < m_legs.size() && m_legs[k].station + m_legs[k].length < station)
        ++k;
    const Leg& leg = m_legs[k];
    const double along = station - leg.station;
    if (leg.arc) {
        const double angle = leg.start + (leg.sweep >= 0.0 ? 1.0 : -1.0) * along / leg.radius;
        x = leg.cx + leg.radius * std::cos(angle);
        y = leg.cy + leg.radius * std::sin(angle);
        return;
    }
    // A leg of zero length answers with its start instead of dividing by zero.
    const double t = leg.length > 0.0 ? along / leg.length : 0.0;
    x = leg.ax + t * (leg.bx - leg.ax);
    y = leg.ay + t * (leg.by - leg.ay);
}

std::optional<double> KxTrimLegs::StationOf(double x, double y, bool prolong) const
{
    const std::optional<Referred> referred = Refer(x, y, prolong);
    if (!referred) return std::nullopt;
    return referred->station;
}

std::optional<KxTrimLegs::Referred> KxTrimLegs::Refer(double x, double y, bool prolong) const
{
    std::optional<Referred> best;
    double bestDistance = 0.0;
    const std::vector<kxtrimlegs::Piece> pieces = kxtrimlegs::PiecesOf(*this, prolong);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const kxtrimlegs::Piece& piece = pieces[k];
        if (!piece.arc && piece.sMax <= 0.0) continue;
        const kxtrimlegs::FootOf foot = kxtrimlegs::Foot(piece, x, y);
        // On equal distances the earlier piece stays, so a foot on a shared vertex belongs to the
        // leg before it.
        if (!best || foot.distance < bestDistance) {
            // With prolongation piece 0 is the start ray and the last one the end ray; both count
            // to their neighbouring leg. For three legs, k = 0, 2 and 4 give legs 0, 1 and 2.
            const std::size_t leg = prolong ? std::clamp<std::size_t>(k, 1, m_legs.size()) - 1 : k;
            best = Referred{leg, foot.station, foot.x, foot.y, foot.offset};
            bestDistance = foot.distance;
        }
    }
    return best;
}

std::vector<std::pair<double, double>> KxTrimLegs::Trace(double from, double to, double step) const
{
    std::vector<std::pair<double, double>> points;
    double x = 0.0, y = 0.0;
    // Start and end come from PositionAt, so they may lie on the prolonging tangents.
    PositionAt(from, x, y);
    points.emplace_back(x, y);
    for (const Leg& leg : m_legs) {
        const double low = std::max(from, leg.station), high = std::min(to, leg.station + leg.length);
        // The second condition lets a leg of zero length inside the range still contribute its
        // vertex.
        if (high <= low && !(leg.station > from && leg.station < to)) continue;
        // Vertices exactly at from or to are left out, since those points are added separately.
        if (leg.station > from && leg.station < to) points.emplace_back(leg.ax, leg.ay);
        if (!leg.arc || high <= low) continue;
        // The step is an angle in radians. A quarter circle with step 0.5 gives 1.571 / 0.5,
        // rounded up to 4 parts and so 3 inner points.
        const int count = int(std::ceil((high - low) / leg.radius / step));
        for (int k = 1; k < count; ++k) {
            PositionAt(low + (high - low) * k / count, x, y);
            points.emplace_back(x, y);
        }
    }
    PositionAt(to, x, y);
    points.emplace_back(x, y);
    return points;
}

std::vector<KxTrimSolution::Crossing> KxTrimLegs::Intersect(const KxTrimLegs& a, bool prolongA, const KxTrimLegs& b,
                                                            bool prolongB)
{
    std::vector<kxtrimlegs::Hit> hits;
    const std::vector<kxtrimlegs::Piece> pa = kxtrimlegs::PiecesOf(a, prolongA);
    const std::vector<kxtrimlegs::Piece> pb = kxtrimlegs::PiecesOf(b, prolongB);
    // The boxes of b are computed once because each piece of a is tested against all of them.
    std::vector<kxtrimlegs::Box> boxes;
    for (const kxtrimlegs::Piece& q : pb)
        boxes.push_back(kxtrimlegs::BoxOf(q));
    for (const kxtrimlegs::Piece& p : pa) {
        if (!p.arc && p.sMax <= 0.0) continue;
        const kxtrimlegs::Box box = kxtrimlegs::BoxOf(p);
        for (std::size_t k = 0; k < pb.size(); ++k)
            if ((pb[k].arc || pb[k].sMax > 0.0) && !kxtrimlegs::Apart(box, boxes[k])) kxtrimlegs::Cross(p, pb[k], hits);
    }
    std::vector<KxTrimSolution::Crossing> found;
    for (const kxtrimlegs::Hit& h : hits)
        found.push_back({h.x, h.y, h.a, h.b});
    // Orders by the station on a; crossings at equal stations keep the order in which they were
    // found. Nothing is merged, so a crossing at a vertex can appear once for each adjoining leg.
    std::stable_sort(found.begin(), found.end(),
                     [](const KxTrimSolution::Crossing& p, const KxTrimSolution::Crossing& q) {
                         return p.lineStation < q.lineStation;
                     });
    return found;
}
