// KxPolyArcs: arcs from a drag, circles through three points, tangent bearings and tangential arcs.
//
// Angles inside are radians of bearings (clockwise from north): a bearing b points along (sin b, cos b). A
// tangential continuation to a point at deflection d from the tangent has the central angle 2 d and the radius
// chord / (2 sin |d|); it is longer than a half circle when |d| exceeds a quarter turn.

#include "api/KxPolyArcs.h"

#include "polytasks/KxRelativePoint.h"

#include <cmath>
#include <numbers>

namespace kxpolyarcs
{
constexpr double kPi = std::numbers::pi;
constexpr double kGonPerRadian = 200.0 / kPi;
constexpr double kMinHalfChord = 0.001;

double BearingOf(const KxPoint& from, const KxPoint& to)
{
    return std::atan2(to.x - from.x, to.y - from.y);
}

/// The angle brought into (-pi, pi].
double Reduced(double angle)
{
    angle = std::remainder(angle, 2.0 * kPi);
    return angle <= -kPi ? angle + 2.0 * kPi : angle;
}

bool SamePoint(const KxPoint& a, const KxPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y) < 1e-7;
}

/// The signed side of c against the line a -> b: positive right of it.
double SideOf(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}
} // namespace kxpolyarcs

KxPolyArcs::Arc KxPolyArcs::ArcFromDrag(double halfChord, double offset, double tolerance)
{
    Arc arc;
    if (std::fabs(offset) <= 0.1 * tolerance || !(halfChord > 0.0)) return arc;
    double radius = -(halfChord * halfChord + offset * offset) / (2.0 * offset);
    const double least = halfChord + 5e-7;
    if (std::fabs(radius) < least) radius = std::copysign(least, radius);
    arc.radius = radius;
    arc.longArc = std::fabs(offset) >= halfChord;
    return arc;
}

KxPolyArcs::CircleFault KxPolyArcs::CircleThroughPoints(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3,
                                                        KxPoint* centre, double* radius)
{
    using namespace kxpolyarcs;
    if (!p1.Valid() || !p2.Valid() || !p3.Valid()) return kNoCircle;
    const double ax = p2.x - p1.x, ay = p2.y - p1.y;
    const double bx = p3.x - p2.x, by = p3.y - p2.y;
    if (0.5 * std::hypot(ax, ay) < kMinHalfChord || 0.5 * std::hypot(bx, by) < kMinHalfChord) return kNoCircle;
    // The bisectors run from the chords' midpoints along the chords turned by a quarter: m1 + s (ay, -ax) and
    // m2 + t (by, -bx).
    const double m1x = 0.5 * (p1.x + p2.x), m1y = 0.5 * (p1.y + p2.y);
    const double m2x = 0.5 * (p2.x + p3.x), m2y = 0.5 * (p2.y + p3.y);
    const double denominator = ay * (-bx) - (-ax) * by;
    if (std::fabs(denominator) <= 1e-12 * std::hypot(ax, ay) * std::hypot(bx, by)) return kNoCircle;
    const double s = ((m2x - m1x) * (-bx) - (m2y - m1y) * by) / denominator;
    const KxPoint found(m1x + s * ay, m1y - s * ax);
    const double turn = Reduced(BearingOf(p2, p3) - BearingOf(p1, p2));
    if (std::fabs(turn) * kGonPerRadian >= 100.0) {
        const double side1 = SideOf(p1, p2, found), side2 = SideOf(p2, p3, found);
        const bool onTurningSide = turn > 0.0 ? side1 > 0.0 && side2 > 0.0 : side1 < 0.0 && side2 < 0.0;
        if (!onTurningSide) return kCentreOutside;
    }
    const double mean = (found.DistTo(p1) + found.DistTo(p2) + found.DistTo(p3)) / 3.0;
    const bool counterClockwise = ax * by - ay * bx > 0.0;
    if (centre) *centre = found;
    if (radius) *radius = counterClockwise ? -mean : mean;
    return kCircleOk;
}

int KxPolyArcs::TurnsAtLeastQuarter(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3)
{
    return (p2.x - p1.x) * (p3.x - p2.x) + (p2.y - p1.y) * (p3.y - p2.y) <= 0.0 ? 1 : 0;
}

double KxPolyArcs::TangentBearing(const KxPoint& start, const Arc& arc, const KxPoint& end)
{
    return KxRelativePoint::TangentBearing(start, arc.radius, arc.longArc ? QStringLiteral("x") : QString(), end);
}

int KxPolyArcs::TangentialArc(const KxPoint& previous, const Arc& before, const KxPoint& tangentPoint,
                              const KxPoint& end, Arc* arc, KxPoint* centre)
{
    using namespace kxpolyarcs;
    const double tangent = TangentBearing(previous, before, tangentPoint);
    if (tangent == 1e100 || !end.Valid() || SamePoint(tangentPoint, end)) return 0;
    const double deflection = Reduced(BearingOf(tangentPoint, end) - tangent / kGonPerRadian);
    const double chord = tangentPoint.DistTo(end);
    const double sine = std::sin(std::fabs(deflection));
    // An end within 1e-7 m of the tangent line lies on it: straight ahead or straight behind.
    if (chord * sine < 1e-7) return 0;
    const double magnitude = chord / (2.0 * sine);
    const double radius = deflection > 0.0 ? magnitude : -magnitude;
    if (arc) *arc = Arc{radius, std::fabs(deflection) > 0.5 * kPi};
    if (centre) {
        const double towards = tangent / kGonPerRadian + (radius > 0.0 ? 0.5 * kPi : -0.5 * kPi);
        *centre = KxPoint(tangentPoint.x + magnitude * std::sin(towards), tangentPoint.y + magnitude * std::cos(towards));
    }
    return 1;
}
