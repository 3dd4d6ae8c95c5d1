// KxCircleConstruction: the circle and arc constructions and the polyline of their record.

#include "elements/KxCircleConstruction.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxCurveTexts.h"
#include "geometry/KxLine.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kxcircleconstruction
{
// Degrees per radian: multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr double kDegree = 57.2957795130823208768;
// Also serves as the smallest distance at which two given points count as different.
constexpr double kMinRadius = 0.001;
constexpr double kMinChord = 1e-4;
constexpr double kFullCircleSweep = 359.9;
constexpr double kMinSweep = 1e-4;
constexpr double kBulgeTolerance = 1e-5;

/// Direction from a to b in degrees, -180 .. 180.
double Direction(const KxPoint& a, const KxPoint& b)
{
    return std::atan2(b.y - a.y, b.x - a.x) * kDegree;
}

/// Direction from a to b in degrees, 0 .. 360.
double Direction360(const KxPoint& a, const KxPoint& b)
{
    const double d = Direction(a, b);
    // A direction straight down comes as -90 and leaves as 270.
    return d < 0.0 ? d + 360.0 : d;
}

/// Lateral offset of the point from the unbounded line a -> b, positive to the right.
double OffsetOf(const KxPoint& a, const KxPoint& b, const KxPoint& p)
{
    // The points a and b must differ, since their distance is the divisor; callers check this
    // first. With a (0,0), b (10,0) and p (5,-3) the result is 30 / 10 = 3, to the right.
    const double length = a.DistTo(b);
    return ((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / length;
}
} // namespace kxcircleconstruction

void KxCircleConstruction::SetReduction(KxDatum* datum, const KxDrawBase* frame, double elevation)
{
    // Both pointers are kept or neither, so passing null for one of them switches the reduction
    // off.
    m_pDatum = frame ? datum : nullptr;
    m_pFrame = datum ? frame : nullptr;
    m_dElevation = elevation;
}

// Turns a plan length into a world length, reduces it at the reference point and scales it back.
// The sign is put back at the end because callers use it for the turning direction. Without a
// datum, a positive scale or a valid UTM point the length comes back unchanged.
double KxCircleConstruction::ReduceLength(const KxPoint& reference, double length, int toGrid) const
{
    if (!m_pDatum || !m_pFrame || m_pFrame->GetXScale() <= 0.0) return length;
    // With a scale of 0.002 a plan length of 10 becomes 10 / 0.2 = 50; the same factor of 0.2
    // brings the reduced value back.
    const double world = std::fabs(length) / (100.0 * m_pFrame->GetXScale());
    const KxPoint utm = m_pFrame->PlanToUtm(reference.x, reference.y);
    if (!utm.Valid()) return length;
    // An elevation of exactly 0 counts as not given, and the site level is used instead.
    const double height = m_dElevation != 0.0 ? m_dElevation : m_pDatum->GetSiteLevel();
    const double point[3] = {utm.x, utm.y, height};
    const double reduced = m_pDatum->ReduceDist(point, world, 0.0, toGrid) * 100.0 * m_pFrame->GetXScale();
    return length < 0.0 ? -reduced : reduced;
}

// Runs one construction and leaves its refused entry, message and cut value in the members, which
// the next call resets. The record is written only when the result is 1, so after a refusal it
// still holds what it held before. Its angles are in degrees and the arc runs counter-clockwise
// from start to end. An unknown task returns 0 without a message.
int KxCircleConstruction::Construct(int task, const Entries& entries, bool ask, Record* record)
{
    m_refused = Entry::None;
    m_message = 0;
    m_bCut = 0;
    m_dCut = 0.0;
    if (!record) return 0;
    switch (task) {
    case kCircleCentreRadius:
        return CircleCentreRadius(entries, ask, record);
    case kCircle3Points:
        return Circle3Points(entries.point1, entries.point2, entries.point3, ask, record);
    case kCircle2Points:
        return Circle2Points(entries, ask, record);
    case kArcCentreRadiusAngles:
        return ArcCentreRadiusAngles(entries, ask, record);
    case kArc3Points:
        return Arc3Points(entries, ask, record);
    case kArcCentreStartEnd:
        return ArcCentreStartEnd(entries, ask, record);
    case kArcCentreStartAngle:
        return ArcCentreStartAngle(entries, ask, record);
    case kArcCentreStartChord:
        return ArcCentreStartChord(entries, ask, record);
    case kArcStartEndAngle:
        return ArcStartEndAngle(entries, ask, record);
    case kArcStartEndTangent:
        return ArcStartEndTangent(entries, ask, record);
    case kArcStartEndRadius:
        return ArcStartEndRadius(entries, ask, record);
    default:
        return 0;
    }
}

// Always returns 0, so a construction can end with its call. The entry and the message are
// recorded even when ask is off; the box appears only with ask on and a message other than 0.
int KxCircleConstruction::Refuse(Entry entry, unsigned message, bool ask)
{
    m_refused = entry;
    m_message = message;
    if (ask && message) m_feedback.Ask(kxcurvetexts::Module(), 0, kxcurvetexts::kStopPicture, 0, message);
    return 0;
}

// Tests the points in order and reports the first missing one. Point 1 is tested whatever the
// count.
int KxCircleConstruction::PointsGiven(const Entries& e, int count, bool ask)
{
    if (!e.point1.Valid()) return Refuse(Entry::Point1, kPointMissing, ask);
    if (count > 1 && !e.point2.Valid()) return Refuse(Entry::Point2, kPointMissing, ask);
    if (count > 2 && !e.point3.Valid()) return Refuse(Entry::Point3, kPointMissing, ask);
    return 1;
}

int KxCircleConstruction::CircleCentreRadius(const Entries& e, bool ask, Record* r)
{
    // This also turns away zero and negative radii, and it tests the radius as entered, before the
    // reduction.
    if (e.radius < kxcircleconstruction::kMinRadius) return Refuse(Entry::None, kRadiusTooSmall, ask);
    if (!PointsGiven(e, 1, ask)) return 0;
    r->centreX = e.point1.x;
    r->centreY = e.point1.y;
    r->radius = ReduceLength(e.point1, e.radius, 1);
    r->startAngle = 0.0;
    r->endAngle = 360.0;
    return 1;
}

int KxCircleConstruction::Circle3Points(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    if (!p1.Valid()) return Refuse(Entry::Point1, kPointMissing, ask);
    if (!p2.Valid()) return Refuse(Entry::Point2, kPointMissing, ask);
    if (!p3.Valid()) return Refuse(Entry::Point3, kPointMissing, ask);
    // Points 1 and 3 are not compared here: when they coincide, the cross product below is 0 and
    // the circle is refused there.
    if (p1.DistTo(p2) < kMinRadius || p2.DistTo(p3) < kMinRadius) return Refuse(Entry::Point2, kIdenticalPoints, ask);
    // Twice the signed area of the triangle. It is 0 for points on one line, which have no common
    // circle, and it is the divisor of t.
    const double cross = (p3.x - p2.x) * (p2.y - p1.y) - (p3.y - p2.y) * (p2.x - p1.x);
    if (std::fabs(cross) < 1e-8) return Refuse(Entry::Point2, kNoCircle, ask);
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    // The centre lies on the perpendicular bisector of points 1 and 2, and t says how far along
    // it. For (0,0), (2,0), (2,2) cross is -4 and t is 4 / -8 = -0.5, which puts the centre at
    // (1,1).
    const double t = ((p3.y - p1.y) * (p3.y - p2.y) + (p3.x - p1.x) * (p3.x - p2.x)) / (2.0 * cross);
    r->centreX = p1.x + dx / 2.0 + t * dy;
    r->centreY = p1.y + dy / 2.0 - t * dx;
    r->radius = p1.DistTo(r->centreX, r->centreY);
    r->startAngle = 0.0;
    r->endAngle = 360.0;
    return 1;
}

int KxCircleConstruction::Circle2Points(const Entries& e, bool ask, Record* r)
{
    if (!PointsGiven(e, 2, ask)) return 0;
    // Two identical points give no circle: refused as in the other constructions.
    if (e.point1.DistTo(e.point2) < kxcircleconstruction::kMinRadius)
        return Refuse(Entry::Point2, kIdenticalPoints, ask);
    r->centreX = (e.point1.x + e.point2.x) / 2.0;
    r->centreY = (e.point1.y + e.point2.y) / 2.0;
    r->radius = e.point1.DistTo(e.point2) / 2.0;
    r->startAngle = 0.0;
    r->endAngle = 360.0;
    return 1;
}

int KxCircleConstruction::ArcCentreRadiusAngles(const Entries& e, bool ask, Record* r)
{
    if (e.radius < kxcircleconstruction::kMinRadius) return Refuse(Entry::None, kRadiusTooSmall, ask);
    if (!e.point1.Valid()) return Refuse(Entry::None, kPointMissing, ask);
    r->centreX = e.point1.x;
    r->centreY = e.point1.y;
    r->radius = ReduceLength(e.point1, e.radius, 1);
    r->startAngle = e.angle1;
    r->endAngle = e.angle2;
    // Two angles of zero, as with empty fields, mean the full circle and not an arc without
    // length.
    if (std::fabs(e.angle1) < 1e-5 && std::fabs(e.angle2) < 1e-5) r->endAngle = 360.0;
    return 1;
}

int KxCircleConstruction::Arc3Points(const Entries& e, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    // The circle through the points gives centre and radius; its angles of 0 and 360 are then
    // replaced by those of the arc.
    if (!Circle3Points(e.point1, e.point2, e.point3, ask, r)) return 0;
    const KxPoint centre(r->centreX, r->centreY);
    const double a1 = Direction(centre, e.point1);
    const double a3 = Direction(centre, e.point3);
    // The middle point picks which of the two arcs is meant. For (-1,0), (0,-1), (1,0) it lies to
    // the right of the line from first to last, so the arc runs from 180 counter-clockwise through
    // 270 to the last point.
    const bool rightOrOn = OffsetOf(e.point1, e.point3, e.point2) >= 0.0;
    r->startAngle = rightOrOn ? a1 : a3;
    r->endAngle = rightOrOn ? a3 : a1;
    return 1;
}

int KxCircleConstruction::ArcCentreStartEnd(const Entries& e, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    if (!PointsGiven(e, 3, ask)) return 0;
    const double b = e.point1.DistTo(e.point2);
    const double c = e.point1.DistTo(e.point3);
    const double mean = (b + c) / 2.0;
    // Distances of 5.0 and 5.2 raise the question with the mean 5.1, and an answer other than 1
    // stops the construction. With ask off the mean is taken silently. The arc then ends in the
    // directions of points 2 and 3, not necessarily on the points.
    if (ask && std::fabs(b - c) > 0.001 &&
        m_feedback.Ask(kxcurvetexts::Module(), 0, kxcurvetexts::kQuestionPicture, 0, kTwoRadii, b, c, mean) != 1) {
        m_message = kTwoRadii;
        return 0;
    }
    if (mean < kMinRadius) return Refuse(Entry::None, kRadiusTooSmall, ask);
    r->centreX = e.point1.x;
    r->centreY = e.point1.y;
    r->radius = mean;
    r->startAngle = Direction360(e.point1, e.point2);
    r->endAngle = Direction360(e.point1, e.point3);
    return 1;
}

int KxCircleConstruction::ArcCentreStartAngle(const Entries& e, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    if (!PointsGiven(e, 2, ask)) return 0;
    const double w = e.angle1;
    if (std::fabs(w) < 1e-4) return Refuse(Entry::Angle1, kAngleTooSmall, ask);
    const double radius = e.point1.DistTo(e.point2);
    if (radius < kMinRadius) return Refuse(Entry::None, kRadiusTooSmall, ask);
    const double d = Direction(e.point1, e.point2);
    r->centreX = e.point1.x;
    r->centreY = e.point1.y;
    r->radius = radius;
    // A negative angle turns clockwise from the start point. Since arcs are kept
    // counter-clockwise, the ends change places: direction 90 with -30 is stored as 60 to 90.
    r->startAngle = w >= 0.0 ? d : d + w;
    r->endAngle = w >= 0.0 ? d + w : d;
    return 1;
}

int KxCircleConstruction::ArcCentreStartChord(const Entries& e, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    if (!PointsGiven(e, 2, ask)) return 0;
    const double radius = e.point1.DistTo(e.point2);
    // With ask off the message is 0 as well, so nothing is recorded but the refused entry.
    if (radius < kMinChord) return Refuse(Entry::None, ask ? kRadiusTooSmall : 0, ask);
    const bool negative = e.chord < 0.0;
    double s = std::fabs(e.chord);
    if (s < kMinChord) return Refuse(Entry::Chord, ask ? kChordZero : 0, ask);
    // The entered chord is reduced at the start point, while the radius is measured between plan
    // points and stays as it is. The comparison with the diameter therefore needs the reduced
    // chord.
    s = ReduceLength(e.point2, s, 1);
    if (s > 2.0 * radius) {
        if (ask) return Refuse(Entry::Chord, kChordTooLong, ask);
        // While editing the chord is cut to the diameter (a half circle); the field shows it with its sign.
        s = 2.0 * radius;
        // A cut chord still gives an arc and the result 1, although the chord is marked as
        // refused; callers must not take that mark alone for a failure.
        m_bCut = 1;
        m_dCut = negative ? -s : s;
        m_refused = Entry::Chord;
    }
    const double d = Direction(e.point1, e.point2);
    // Half the chord over the radius is the sine of half the sweep: radius 5 and chord 5 give 60
    // degrees. The limit of 1 keeps rounding from passing asin a value outside its domain.
    const double sweep = 2.0 * std::asin(std::min(1.0, s / (2.0 * radius))) * kDegree;
    r->centreX = e.point1.x;
    r->centreY = e.point1.y;
    r->radius = radius;
    r->startAngle = negative ? d - sweep : d;
    r->endAngle = negative ? d : d + sweep;
    return 1;
}

int KxCircleConstruction::ArcStartEndAngle(const Entries& e, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    if (!PointsGiven(e, 2, ask)) return 0;
    const double w = e.angle1;
    const double c = e.point1.DistTo(e.point2);
    if (c < kMinRadius) return Refuse(Entry::None, kIdenticalPoints, ask);
    // Half the chord over this tangent is the distance from the chord's middle to the centre. For
    // 90 degrees and a chord of 10 it is 5, with a radius of about 7.07.
    const double q = std::fabs(std::tan(w / 2.0 / kDegree));
    // Angles near 0 or a full turn put the centre out of reach; they end here without a message or
    // a refused entry.
    if (q < 1e-6) return 0;
    // A counter-clockwise arc of up to 180 degrees has its centre to the left of start to end, a
    // longer one to the right. Negative angles mirror this.
    const bool left = (w >= 0.0 && w <= 180.0) || w <= -180.0;
    const double distance = (c / 2.0) / q;
    const KxPoint middle((e.point1.x + e.point2.x) / 2.0, (e.point1.y + e.point2.y) / 2.0);
    // Unit normal to the left of start -> end.
    const double nx = -(e.point2.y - e.point1.y) / c;
    const double ny = (e.point2.x - e.point1.x) / c;
    const double side = left ? 1.0 : -1.0;
    const KxPoint centre(middle.x + side * distance * nx, middle.y + side * distance * ny);
    r->centreX = centre.x;
    r->centreY = centre.y;
    r->radius = (c / 2.0) / std::fabs(std::sin(w / 2.0 / kDegree));
    // For a negative angle the arc is stored from the end point to the start point, so adding the
    // absolute angle keeps it counter-clockwise.
    const double from = w > 0.0 ? Direction(centre, e.point1) : Direction(centre, e.point2);
    r->startAngle = from;
    r->endAngle = from + std::fabs(w);
    return 1;
}

int KxCircleConstruction::ArcStartEndTangent(const Entries& e, bool ask, Record* r)
{
    using namespace kxcircleconstruction;
    if (!PointsGiven(e, 2, ask)) return 0;
    const KxPoint& start = e.point1;
    const KxPoint& end = e.point2;
    const KxLine chord(start, end);
    // The centre must be equally far from both points and square to the tangent at the start, so
    // it is where the chord's bisector meets the normal. A tangent along the chord makes these two
    // lines parallel.
    const KxLine bisector = chord.CreateBisector();
    const double t = e.angle1 / kDegree;
    // The tangent turned clockwise by 90 degrees about the start point.
    const KxLine normal(start, KxPoint(start.x + std::sin(t), start.y - std::cos(t)));
    const KxPoint centre = bisector.IsValid() ? bisector.Intersect(normal, 1, 0.0) : KxPoint();
    if (!centre.Valid()) return Refuse(Entry::Angle1, kNoCentre, ask);
    const double radius = centre.DistTo(start);
    const double c = chord.Length();
    const double h = OffsetOf(start, end, centre);
    const double l = OffsetOf(normal.Start(), normal.End(), end);
    double gamma = 2.0 * std::asin(std::min(1.0, c / (2.0 * radius))) * kDegree;
    // With the centre to the right of the chord, the counter-clockwise way from start to end is
    // the long one.
    if (h > 0.0) gamma = 360.0 - gamma;
    const double a0 = Direction(centre, start);
    r->centreX = centre.x;
    r->centreY = centre.y;
    r->radius = radius;
    r->startAngle = a0;
    r->endAngle = a0 + gamma;
    // The signs tell whether the tangent leaves the start point clockwise. With start (0,0), end
    // (10,0) and a tangent of 45, the centre is (5,-5) and the angles are 135 and 405. Here l is
    // negative and h positive, so they are swapped, and the arc runs from 405, the same as 45, to
    // 135 over the top.
    if (l * h < 0.0) std::swap(r->startAngle, r->endAngle);
    return 1;
}

int KxCircleConstruction::ArcStartEndRadius(const Entries& e, bool ask, Record* r)
{
    if (!PointsGiven(e, 2, ask)) return 0;
    const KxPoint& start = e.point1;
    const KxPoint& end = e.point2;
    const double c = start.DistTo(end);
    if (c < kxcircleconstruction::kMinRadius) return Refuse(Entry::None, kIdenticalPoints, ask);
    const KxPoint middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    // This task takes its radius from the chord entry. A positive value turns clockwise from start
    // to end, a negative one counter-clockwise.
    double radius = ReduceLength(middle, e.chord, 1);
    const double half = c / 2.0;
    // A radius of 0 also ends here and becomes plus half the chord. Unlike the cut chord, this
    // happens with ask on too, and no entry is marked as refused.
    if (half > std::fabs(radius)) {
        // A radius shorter than half the chord gives the half circle, turning as the entry asked.
        radius = radius < 0.0 ? -half : half;
        m_bCut = 1;
        m_dCut = radius;
    }
    // Distance of the centre from the chord's middle: radius 5 and chord 6 give the root of 25 -
    // 9, which is 4.
    double m = std::sqrt(std::max(0.0, radius * radius - c * c / 4.0));
    // A centre very close to the chord is moved onto it, which makes a half circle. For radius 5
    // this applies when m is below about 0.032.
    if (2.0 * std::fabs(radius) * 1e-4 > m * m) m = 0.0;
    // The small clockwise arc has its centre on the right. Asking for the large arc or changing
    // the sign moves it to the other side, and doing both moves it back.
    const bool left = (radius > 0.0 && e.largeArc) || (radius < 0.0 && !e.largeArc);
    // Unit normal to the right of start -> end.
    const double nx = (end.y - start.y) / c;
    const double ny = -(end.x - start.x) / c;
    const double side = left ? -1.0 : 1.0;
    const KxPoint centre(middle.x + side * m * nx, middle.y + side * m * ny);
    r->centreX = centre.x;
    r->centreY = centre.y;
    r->radius = std::fabs(radius);
    const double toStart = kxcircleconstruction::Direction(centre, start);
    const double toEnd = kxcircleconstruction::Direction(centre, end);
    r->startAngle = radius > 0.0 ? toEnd : toStart;
    r->endAngle = radius > 0.0 ? toStart : toEnd;
    return 1;
}

// Makes a polyline element from a record, at one height for all vertices. The result belongs to
// the caller; it is null when the sweep is too small, no bulge is found or an element cannot be
// made.
tagDRAWDESC* KxCircleConstruction::BuildPolyline(const Record& record, int task, double elevation, double xScale)
{
    using namespace kxcircleconstruction;
    double sweep = record.endAngle - record.startAngle;
    // Start and end may come in either order or beyond a full turn, so the difference is brought
    // into the range 0 to 360 first: from 350 to 10 gives -340, which becomes 20.
    AdaptCyclically(180.0, &sweep, 360.0, 180.0);
    const double cx = record.centreX;
    const double cy = record.centreY;
    const double radius = record.radius;
    std::vector<tagPOLYVERTEX> vertices;
    const auto add = [&](double x, double y, double bulge) {
        tagPOLYVERTEX v;
        v.x = x;
        v.y = y;
        v.z = elevation;
        v.bulge = bulge;
        vertices.push_back(v);
    };
    // The comparison relies on the circle tasks having the lowest values. An arc that is nearly
    // closed is drawn as a full circle too.
    if (task <= kCircle2Points || sweep > kFullCircleSweep) {
        // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. Two of
        // them make the circle; the third vertex repeats the first to close it and has bulge 0
        // because no segment starts there.
        add(cx - radius, cy, 1.0);
        add(cx + radius, cy, 1.0);
        add(cx - radius, cy, 0.0);
    } else {
        if (sweep < kMinSweep) return nullptr;
        const double a1 = record.startAngle / kDegree;
        const double a2 = record.endAngle / kDegree;
        const double x1 = cx + radius * std::cos(a1);
        const double y1 = cy + radius * std::sin(a1);
        const double x2 = cx + radius * std::cos(a2);
        const double y2 = cy + radius * std::sin(a2);
        double bulge = 0.0;
        // Two end points and a radius fit both a short and a long arc, so the flag chooses the
        // long one from a sweep of 180 degrees on.
        if (!KxDrawBase::RadiusToBulge(x1, y1, x2, y2, -radius, sweep >= 180.0 ? 1u : 0u, &bulge, kBulgeTolerance))
            return nullptr;
        add(x1, y1, bulge);
        add(x2, y2, 0.0);
    }
    tagDRAWDESC* plain = KxDrawBase::CreateItemFromVertices(vertices, 1, 0);
    if (!plain) return nullptr;
    // The approximation is a separate element, so the plain one is freed whether or not it
    // succeeded.
    tagDRAWDESC* approximated = KxDrawBase::ApproxItem(plain, xScale);
    KxDrawBase::FreeElement(plain);
    return approximated;
}
