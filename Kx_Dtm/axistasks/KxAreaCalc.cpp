/*
 * Turns a polyline or an alignment into a closed outline, refuses it if it crosses itself, and
 * computes area, centroid and perimeter, reduced to another horizon on request. Compute handles
 * one object and tells the user when it fails; WriteList sends a whole list through the same
 * PlaneArea, skips objects without area silently and leaves four sums in m_sums. For a polyline,
 * LineRing builds vertices with bulges, DensifyRing makes the chord copy for the crossing test,
 * and RingArea works on the exact arcs. Reduce overwrites the plane values in place, so whatever
 * needs those must take them first.
 */
#include "axistasks/KxAreaCalc.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisIntersections.h"
#include "axis/KxHzElement.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxareacalc
{
constexpr unsigned kWarning = 1085;
// Magnitudes from here up mean "no value": Known applies this to the position and LineRing to the
// height.
constexpr double kUnset = 1e99;
constexpr double kNoHeight = -9999.999;
/// Bulges below this are straight legs, as the polyline takes them.
constexpr double kNoBulge = 1e-16;
/// Vertices closer than this (m) are one vertex.
constexpr double kSameVertex = 1e-6;
/// Crossings of the closing chord with the alignment within this of its ends (m) are its ends.
constexpr double kEndReach = 1e-3;

/// Whether the vertices are one (the distance is taken only where the legs do not already tell).
bool SameVertex(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2, dy = y1 - y2;
    // Offsets of 0.8e-6 in both axes pass this test, but their distance of 1.13e-6 fails the exact
    // one below.
    if (std::fabs(dx) > kSameVertex || std::fabs(dy) > kSameVertex) return false;
    return std::hypot(dx, dy) <= kSameVertex;
}

// The height is not looked at, so a point with a position but no height still counts. A NaN
// coordinate fails the comparison and counts as unknown.
bool Known(const KxPoint3D& p)
{
    return std::fabs(p.x) < kUnset && std::fabs(p.y) < kUnset;
}

/// The cross product of (b - a) and (c - a).
double Turn(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    // Positive when c lies to the left of the direction a to b, negative to the right, 0 when the
    // three are in line; the size is twice the triangle's area.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Tests only the bounding box of a and b, so it tells whether p is on the leg only if p is already
// known to be in line with it. LegsMeet calls it after a Turn of 0 for that reason.
bool Within(const KxPoint& a, const KxPoint& b, const KxPoint& p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

/// Whether the legs a-b and c-d meet (touching included).
bool LegsMeet(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d)
{
    const double d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
    // A true crossing needs the ends of each leg strictly on opposite sides of the other.
    if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
        return true;
    // What remains is touching: an end in line with the other leg and inside its box. For
    // (0,0)-(2,0) and (3,0)-(5,0) all four turns are 0, but no end is within the other leg, so
    // they do not meet.
    return (d1 == 0.0 && Within(c, d, a)) || (d2 == 0.0 && Within(c, d, b)) || (d3 == 0.0 && Within(a, b, c)) ||
           (d4 == 0.0 && Within(a, b, d));
}

/// The chord step (m) along a curve of the curvature that keeps the sagitta.
double ChordStep(double curvature, double sagitta)
{
    const double k = std::fabs(curvature);
    // From sagitta = chord² · k / 8. With k = 0.01 (radius 100 m) and a sagitta of 1e-4 the step
    // is sqrt(0.08) = 0.283 m. A nearly straight curve gets a huge step instead of a division by
    // zero.
    return k < 1e-12 ? 1e100 : std::sqrt(8.0 * sagitta / k);
}
} // namespace kxareacalc

KXW_REGISTER_RESOURCES(KxAreaCalc)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxAreaCalc::kNoArea),
                QString::fromUtf8("Linie / Achse hat keine Fläche oder der Umring schneidet sich selbst."));
}

const QString& KxAreaCalc::Module()
{
    static const QString module = QStringLiteral("AreaDlg");
    return module;
}

KxAreaCalc::KxAreaCalc(double areaTolerance, KxFeedback& feedback)
    : m_areaTolerance(areaTolerance), m_feedback(feedback)
{}

// ---- Outlines -------------------------------------------------------------------------------------------------

bool KxAreaCalc::LineRing(const KxProject& project, std::int64_t line, std::vector<tagPOLYVERTEX>& ring)
{
    using namespace kxareacalc;
    ring.clear();
    if (line < 0 || line >= project.GetLineCount(0)) return false;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(line, entries, radii);
    std::size_t nextRadius = 0;
    double radius = 0.0;
    unsigned longArc = 0;
    // Negative entries are not points but announce an arc on the leg to the next point; each takes
    // the next radius, and -2 selects the long arc. Entries {4, -1, 7, 9} with radii {50} give an
    // arc from point 4 to point 7 and a straight leg from 7 to 9.
    for (const std::int64_t entry : entries) {
        if (entry < 0) {
            radius = nextRadius < radii.size() ? radii[nextRadius++] : 0.0;
            longArc = entry == -2 ? 1u : 0u;
            continue;
        }
        const KxPoint3D p = project.GetPoint3D(entry);
        if (!Known(p)) return false;
        if (!ring.empty()) {
            tagPOLYVERTEX& last = ring.back();
            // Skipping here leaves radius and longArc set, so an arc announced before a repeated
            // vertex applies to the next distinct one.
            if (SameVertex(p.x, p.y, last.x, last.y)) continue;
            // The bulge belongs to the vertex where the leg starts, hence the write to the
            // previous vertex. If no arc can be formed from the radius, the leg becomes straight.
            if (radius != 0.0 &&
                !KxDrawArcs::RadiusToBulge(last.x, last.y, p.x, p.y, radius, longArc, &last.bulge, 0.0001))
                last.bulge = 0.0;
        }
        tagPOLYVERTEX vertex;
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.z = std::fabs(p.z) < kUnset ? p.z : 0.0;
        ring.push_back(vertex);
        radius = 0.0;
        longArc = 0;
    }
    // An outline that already returns to its start is snapped onto it exactly, so that no gap
    // within the tolerance remains; otherwise a copy of the first vertex is added.
    if (ring.size() > 1 && SameVertex(ring.back().x, ring.back().y, ring.front().x, ring.front().y)) {
        ring.back().x = ring.front().x;
        ring.back().y = ring.front().y;
    } else if (!ring.empty()) {
        tagPOLYVERTEX first = ring.front();
        // The copy carries the bulge of the first leg, which must not be taken over by the closing
        // vertex.
        first.bulge = 0.0;
        ring.push_back(first);
    }
    ring.back().bulge = 0.0;
    // Three distinct vertices plus the repeated first make four. Two vertices joined by two arcs
    // give only three and are refused.
    return ring.size() >= 4;
}

std::vector<KxPoint> KxAreaCalc::DensifyRing(const std::vector<tagPOLYVERTEX>& ring, double sagitta)
{
    std::vector<KxPoint> points;
    // Only the start of each leg is added. The repeated last vertex is therefore left out, as
    // RingCrosses closes the ring itself and would otherwise get a leg of length 0.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const tagPOLYVERTEX& a = ring[i];
        const tagPOLYVERTEX& b = ring[i + 1];
        points.emplace_back(a.x, a.y);
        if (std::fabs(a.bulge) <= kxareacalc::kNoBulge) continue;
        double radius = 0.0, cx = 0.0, cy = 0.0;
        unsigned large = 0;
        KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, &large, &cx, &cy);
        const double r = std::fabs(radius);
        // The bulge is the tangent of a quarter of the sweep: a bulge of 1 gives 4 · atan(1) = pi,
        // a half circle.
        const double sweep = 4.0 * std::atan(a.bulge); // counter-clockwise positive
        // Dividing the chord step by the radius makes it an angle. At r = 100 m and a sagitta of
        // 1e-4 it is 0.00283 rad, so a half circle is cut into 1111 pieces.
        const double step = kxareacalc::ChordStep(1.0 / r, sagitta) / r;
        const auto pieces = static_cast<std::int64_t>(std::ceil(std::fabs(sweep) / step));
        const double start = std::atan2(a.y - cy, a.x - cx);
        // Only inner points are added: the leg's start is already there, and its end comes as the
        // start of the next leg.
        for (std::int64_t n = 1; n < pieces; ++n) {
            const double angle = start + sweep * double(n) / double(pieces);
            points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
    }
    return points;
}

std::vector<KxPoint> KxAreaCalc::DensifyAxis(const KxAxis& axis, double sagitta)
{
    std::vector<KxPoint> points;
    KxPoint point, tangent;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
        // The tighter end sets the step for the whole element, so a transition curve is sampled as
        // densely as its sharpest end needs.
        const double curvature = std::max(std::fabs(element.GetStartCurvature()), std::fabs(element.GetEndCurvature()));
        // At least one piece, so that even an element of length 0 offers its start point.
        const auto pieces =
            std::max<std::int64_t>(1, std::int64_t(std::ceil((s2 - s1) / kxareacalc::ChordStep(curvature, sagitta))));
        for (std::int64_t n = 0; n < pieces; ++n) {
            element.GetPosition(s1 + (s2 - s1) * double(n) / double(pieces), 0.0, point, tangent);
            // Elements leave out their end because the next one starts there; points that coincide
            // with the previous one are dropped.
            if (points.empty() || points.back().DistTo(point) > kxareacalc::kSameVertex) points.push_back(point);
        }
        // The last element has no successor to supply its end point.
        if (i + 1 == axis.GetHzElementCount()) {
            element.GetPosition(s2, 0.0, point, tangent);
            if (points.empty() || points.back().DistTo(point) > kxareacalc::kSameVertex) points.push_back(point);
        }
    }
    // A closed alignment, such as a full circle, ends on its start. Keeping both points would put
    // a tiny leg between the last and the first real leg; these would no longer be neighbours, and
    // their common point could pass for a crossing.
    if (points.size() > 1 && points.back().DistTo(points.front()) <= kxareacalc::kSameVertex) points.pop_back();
    return points;
}

bool KxAreaCalc::RingCrosses(const std::vector<KxPoint>& ring)
{
    const std::size_t n = ring.size();
    // In a triangle every leg is a neighbour of the other two, so there is no pair to test.
    if (n < 4) return false;
    // Legs by their smallest east; each meets only the legs that start east of it before it ends.
    struct Leg
    {
        double west, east, south, north;
        std::size_t from;
    };
    std::vector<Leg> legs(n);
    for (std::size_t k = 0; k < n; ++k) {
        const KxPoint& a = ring[k];
        const KxPoint& b = ring[k + 1 < n ? k + 1 : 0];
        legs[k] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), k};
    }
    std::sort(legs.begin(), legs.end(), [](const Leg& a, const Leg& b) { return a.west < b.west; });
    const auto next = [n](std::size_t k) { return k + 1 < n ? k + 1 : 0; };
    for (std::size_t i = 0; i < n; ++i) {
        const Leg& a = legs[i];
        // Since the legs are sorted by west, the first one starting beyond a.east ends the search:
        // the later ones start no further west. Looking only at j > i tests a pair once.
        for (std::size_t j = i + 1; j < n && legs[j].west <= a.east; ++j) {
            const Leg& b = legs[j];
            if (b.north < a.south || b.south > a.north) continue;
            // Neighbours share a vertex and would count as meeting. Both directions are checked
            // because sorting has mixed the order, and next also joins the last leg to the first.
            if (next(a.from) == b.from || next(b.from) == a.from) continue;
            if (kxareacalc::LegsMeet(ring[a.from], ring[next(a.from)], ring[b.from], ring[next(b.from)])) return true;
        }
    }
    return false;
}

// ---- Areas ----------------------------------------------------------------------------------------------------

double KxAreaCalc::RingArea(const std::vector<tagPOLYVERTEX>& ring, KxAreaResult& result)
{
    // Shoelace sums about the first vertex, each arc adding its circular segment (signed as the arc bulges).
    const double x0 = ring.front().x, y0 = ring.front().y;
    double area = 0.0, momentX = 0.0, momentY = 0.0, length = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const tagPOLYVERTEX& a = ring[i];
        const tagPOLYVERTEX& b = ring[i + 1];
        // Coordinates relative to the first vertex keep the products small; with full grid
        // coordinates in the millions, a small area would lose digits to rounding.
        const double ax = a.x - x0, ay = a.y - y0, bx = b.x - x0, by = b.y - y0;
        const double cross = ax * by - bx * ay;
        area += cross / 2.0;
        // The triangle from the first vertex to the leg has the area cross / 2 and its centroid at
        // a third of (a + b), hence the 6. For the unit square from (0,0) the crosses are 0, 1, 1,
        // 0: area 1, momentX 1/3 + 1/6 = 1/2.
        momentX += (ax + bx) * cross / 6.0;
        momentY += (ay + by) * cross / 6.0;
        if (std::fabs(a.bulge) <= kxareacalc::kNoBulge) {
            length += std::hypot(bx - ax, by - ay);
            continue;
        }
        double radius = 0.0, cx = 0.0, cy = 0.0;
        KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, &cx, &cy);
        const double r = std::fabs(radius);
        const double sweep = 4.0 * std::atan(a.bulge);
        const double theta = std::fabs(sweep);
        // The sign matches that of the shoelace sum: a counter-clockwise arc adds its segment, a
        // clockwise one takes it away. Above half a turn the sine is negative, so the formula also
        // holds for long arcs.
        const double segment = r * r * (theta - std::sin(theta)) / 2.0 * (sweep > 0.0 ? 1.0 : -1.0);
        const double middle = std::atan2(a.y - cy, a.x - cx) + sweep / 2.0;
        const double half = std::sin(theta / 2.0);
        // Distance of the segment's centroid from the arc's centre, along the direction to the
        // middle of the arc. For a half circle of radius 1 it is 4 / (3 · pi) = 0.424.
        const double reach = 4.0 * r * half * half * half / (3.0 * (theta - std::sin(theta)));
        area += segment;
        momentX += segment * (cx - x0 + reach * std::cos(middle));
        momentY += segment * (cy - y0 + reach * std::sin(middle));
        length += r * theta;
    }
    // Protects the divisions below; the result is left as the caller passed it.
    if (area == 0.0) return 0.0;
    result.area = std::fabs(area);
    // Moments and area are both signed, so the quotient is the same for either sense of rotation.
    // Only the reported area is made positive.
    result.east = x0 + momentX / area;
    result.north = y0 + momentY / area;
    result.perimeter = length;
    return result.area;
}

double KxAreaCalc::LineArea(const KxProject& project, std::int64_t line, KxAreaResult& result)
{
    std::vector<tagPOLYVERTEX> ring;
    // The order matters: the crossing test runs only on a ring that LineRing has accepted.
    if (!LineRing(project, line, ring) || RingCrosses(DensifyRing(ring, kSagitta))) return 0.0;
    return RingArea(ring, result);
}

double KxAreaCalc::AxisArea(const KxAxis& axis, KxAreaResult& result)
{
    if (RingCrosses(DensifyAxis(axis, kSagitta))) return 0.0;
    result.area = axis.CalculateArea(&result.east, &result.north, &result.perimeter, 0.0, nullptr, 0);
    return result.area;
}

double KxAreaCalc::PlaneArea(const KxProject& project, const KxAreaObject& object, KxAreaResult& result)
{
    // Cleared first because the failing paths return 0 without writing, and Compute reads
    // result.area rather than the return value.
    result = KxAreaResult();
    if (object.kind == KxAreaObject::kAxis) return object.axis ? AxisArea(*object.axis, result) : 0.0;
    return LineArea(project, object.line, result);
}

double KxAreaCalc::MeanElevation(const KxProject& project, const KxAreaObject& object)
{
    if (object.kind == KxAreaObject::kAxis)
        return object.axis ? object.axis->GetMeanElevation() : kxareacalc::kNoHeight;
    if (object.line < 0 || object.line >= project.GetLineCount(0)) return kxareacalc::kNoHeight;
    double sum = 0.0;
    std::int64_t heights = 0;
    for (std::int64_t n = 0; n < project.GetLineVertexCount(object.line); ++n) {
        const std::int64_t point = project.GetLineVertex(object.line, n);
        // Only points with bit 4 in their validity enter the mean, so a missing height does not
        // count as 0.
        if (point < 0 || !(project.GetPointValidity(point) & 4u)) continue;
        sum += project.GetPoint3D(point).z;
        ++heights;
    }
    return heights ? sum / double(heights) : kxareacalc::kNoHeight;
}

void KxAreaCalc::Reduce(KxDatum& datum, int level, double meanElevation, KxAreaResult& result, KxReports* reports)
{
    // Leaving on an area of 0 also keeps the division below valid.
    if ((level != kEllipsoid && level != kTerrain) || result.area <= 0.0) return;
    const double centroid[2] = {result.east, result.north};
    const double reduced = datum.ReduceArea(centroid, result.area, result.perimeter, level, meanElevation, reports);
    // The perimeter must be scaled before the area is replaced. From 10000 to 10004 m² the factor
    // is sqrt(1.0004) = 1.0002, so 400 m become 400.08 m.
    result.perimeter *= std::sqrt(reduced / result.area);
    result.area = reduced;
}

bool KxAreaCalc::Compute(const KxProject& project, const KxAreaObject& object, KxDatum* datum, int level,
                         KxAreaResult& result, KxReports* reductionReports)
{
    PlaneArea(project, object, result);
    if (datum) Reduce(*datum, level, MeanElevation(project, object), result, reductionReports);
    // The tolerance is applied to the area after any reduction, and an area equal to it fails.
    if (result.area > m_areaTolerance) return true;
    m_feedback.Ask(Module(), kHelpId, kxareacalc::kWarning, 0, kNoArea);
    // Wipes the values of an area that exists but is too small, so the caller gets zeros with the
    // false.
    result = KxAreaResult();
    return false;
}

// ---- Rows and lists -------------------------------------------------------------------------------------------

QString KxAreaCalc::NameOf(const KxProject& project, const KxAreaObject& object)
{
    const QString name = object.kind == KxAreaObject::kAxis ? (object.axis ? object.axis->GetName() : QString())
                                                            : project.GetLineName(object.line);
    // For a name of blanks only, first is the end and mid gives an empty string.
    const auto first = std::find_if(name.begin(), name.end(), [](QChar c) { return c != u' '; });
    return name.mid(int(first - name.begin()));
}

QString KxAreaCalc::FormatRow(const QString& name, const KxAreaResult& result, const QString& title,
                              KxCoreServices& services)
{
    // The shown precision is coarser than the setting: with 3 decimals for both, the area gets 2,
    // the perimeter 1 and the centroid 2. The lower limit keeps small settings from going
    // negative.
    const int distance = services.GetDecimals(2), position = services.GetDecimals(0);
    return QStringList{name,
                       QString::number(result.area, 'f', std::max(distance - 1, 0)),
                       QString::number(result.perimeter, 'f', std::max(distance - 2, 0)),
                       QString::number(result.east, 'f', std::max(position - 1, 0)),
                       QString::number(result.north, 'f', std::max(position - 1, 0)),
                       title}
        .join(u'|');
}

void KxAreaCalc::WriteLineList(const KxProject& project, std::int64_t line, const std::vector<tagPOLYVERTEX>& ring,
                               const KxAreaResult& result, int number, const QString& title, KxReports& reports)
{
    // Here and below, a template that does not load ends the list; what was already output stays.
    if (reports.LoadTemplate(QStringLiteral("Line.CalculateArea1"), 0) != 1) return;
    const QString name = project.GetLineName(line);
    reports.SetListValue(QStringLiteral("$NO"), number > 0 ? QString::number(number) : QString());
    reports.SetListValue(QStringLiteral("$NAME"), name);
    reports.SetListValue(QStringLiteral("$TITLE"), title.trimmed().isEmpty() ? name : title.trimmed());
    reports.OutputList(1);
    std::vector<std::int64_t> points;
    for (std::int64_t n = 0; n < project.GetLineVertexCount(line); ++n)
        points.push_back(project.GetLineVertex(line, n));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (reports.LoadTemplate(QStringLiteral("Line.CalculateArea2"), 0) != 1) return;
        // After an arc the distance is given as 0, because the arc's own row has already stated
        // the length of that leg.
        const bool afterArc = i > 0 && std::fabs(ring[i - 1].bulge) > kxareacalc::kNoBulge;
        // The closing vertex added by LineRing can lie beyond the line's own vertices; it then
        // takes the name of the first point.
        const std::int64_t point = i < points.size() ? points[i] : (points.empty() ? -1 : points.front());
        reports.SetListValue(QStringLiteral("NO"), std::int64_t(i + 1));
        reports.SetListValue(QStringLiteral("$NAME"), point >= 0 ? project.GetPointName(point, 0) : QString());
        reports.SetListValue(QStringLiteral("EAST"), ring[i].x);
        reports.SetListValue(QStringLiteral("NORTH"), ring[i].y);
        reports.SetListValue(QStringLiteral("DISTANCE"),
                             i == 0 || afterArc ? 0.0
                                                : std::hypot(ring[i].x - ring[i - 1].x, ring[i].y - ring[i - 1].y));
        reports.OutputList(1);
        if (i + 1 == ring.size() || std::fabs(ring[i].bulge) <= kxareacalc::kNoBulge) continue;
        if (reports.LoadTemplate(QStringLiteral("Line.CalculateArea3"), 0) != 1) return;
        const tagPOLYVERTEX& a = ring[i];
        const tagPOLYVERTEX& b = ring[i + 1];
        double radius = 0.0, length = 0.0;
        KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, nullptr, nullptr, &length);
        reports.SetListValue(QStringLiteral("RADIUS"), radius);
        reports.SetListValue(QStringLiteral("LENGTH"), length);
        // Half the chord times the bulge is the arc's height over its chord, with the bulge's
        // sign: a chord of 10 m and a bulge of 0.5 give 2.5 m.
        reports.SetListValue(QStringLiteral("RISE"), std::hypot(b.x - a.x, b.y - a.y) / 2.0 * a.bulge);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Line.CalculateArea4"), 0) != 1) return;
    reports.SetListValue(QStringLiteral("EASTCENT"), result.east);
    reports.SetListValue(QStringLiteral("NORTHCENT"), result.north);
    reports.SetListValue(QStringLiteral("SURROUND"), result.perimeter);
    reports.SetListValue(QStringLiteral("AREA"), result.area);
    reports.OutputList(1);
}

int KxAreaCalc::WriteList(const KxProject& project, const std::vector<KxAreaListEntry>& entries, KxDatum* datum,
                          int level, KxReports& reports)
{
    // Cleared before the early return, so the accessors do not show the sums of an earlier list.
    std::fill(std::begin(m_sums), std::end(m_sums), 0.0);
    if (entries.empty() || reports.LoadTemplate(QStringLiteral("Geo.CalculateAreas1"), 1) != 1) return 0;
    reports.OutputList(1);
    // A datum passed with the plane level is ignored, and without a datum the level has no effect.
    KxDatum* reducing = level == kEllipsoid || level == kTerrain ? datum : nullptr;
    int number = 0;
    for (const KxAreaListEntry& entry : entries) {
        // Counted before the skip below, so a row keeps its position in the entries: if the second
        // of three has no area, the list shows 1 and 3.
        ++number;
        KxAreaResult result;
        if (PlaneArea(project, entry.object, result) <= 0.0) continue;
        if (entry.object.kind == KxAreaObject::kAxis) {
            // The axis can be dereferenced because PlaneArea gives 0 for an alignment object
            // without one.
            KxAxisIntersections(*entry.object.axis, &reports)
                .CalculateArea(nullptr, nullptr, nullptr, 0.0, &entry.title, number);
        } else {
            std::vector<tagPOLYVERTEX> ring;
            // The result needs no check: PlaneArea has just accepted the ring of the same line.
            LineRing(project, entry.object.line, ring);
            WriteLineList(project, entry.object.line, ring, result, number, entry.title, reports);
        }
        // The plane sums and the object's own list above must come before Reduce, which overwrites
        // result. Without a reduction the second pair of sums equals the first.
        m_sums[0] += result.perimeter;
        m_sums[1] += result.area;
        if (reducing) Reduce(*reducing, level, MeanElevation(project, entry.object), result, &reports);
        m_sums[2] += result.perimeter;
        m_sums[3] += result.area;
    }
    if (reports.LoadTemplate(QStringLiteral("Geo.CalculateAreas2"), 0) == 1) {
        reports.SetListValue(QStringLiteral("COUNT"), std::int64_t(entries.size()));
        reports.SetListValue(QStringLiteral("DISTSUM"), m_sums[0]);
        reports.SetListValue(QStringLiteral("AREASUM"), m_sums[1]);
        reports.OutputList(1);
    }
    if (reducing && level == kEllipsoid && reports.LoadTemplate(QStringLiteral("Geo.CalculateAreas3"), 0) == 1) {
        reports.SetListValue(QStringLiteral("$DATUM"), reducing->GetInfo(3));
        reports.SetListValue(QStringLiteral("DISTSUM"), m_sums[2]);
        reports.SetListValue(QStringLiteral("AREASUM"), m_sums[3]);
        reports.OutputList(1);
    }
    if (reducing && level == kTerrain && reports.LoadTemplate(QStringLiteral("Geo.CalculateAreas4"), 0) == 1) {
        reports.SetListValue(QStringLiteral("ELEVA"), reducing->GetSiteLevel());
        reports.SetListValue(QStringLiteral("DISTSUM"), m_sums[2]);
        reports.SetListValue(QStringLiteral("AREASUM"), m_sums[3]);
        reports.OutputList(1);
    }
    // Reached once the heading is written, even if no entry had an area.
    return 1;
}
