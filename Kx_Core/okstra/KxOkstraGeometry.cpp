// KxOkstra: reading the geometry of OKSTRA objects of both generations into vertex lists with bulges: points of
// presentation objects and geometry values, line elements (straight, arcs by three points, splines), lines and
// areas, and the arcs of geometry values by three points, centre or radius.

#include "okstra/KxOkstra.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstraLine.h"
#include "okstra/KxOkstraPointLookup.h"
#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiEnumerator.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiGeometrie.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace
{
// The message loaded for GetPoint's exception when a position doesn't hold two or three numbers.
constexpr unsigned kOkstraGeometryCoordinateCountId = 8009;
/// Chords up to this length (m) make a three-point arc straight.
constexpr double kOkstraGeometryShortChord = 0.001;
/// Vertices this close in x, y and z (m) are one.
constexpr double kOkstraGeometrySameVertex = 1e-7;
constexpr double kOkstraGeometryBulgeTolerance = 0.0001;
// Lies about 1.4e-9 above pi, so a half circle whose length divided by its radius rounds to a hair
// over pi does not count as larger than a half circle.
constexpr double kOkstraGeometryPi = 3.141592655;
/// A point of the store this close (m, horizontally) is the point of a line.
constexpr double kOkstraGeometryStoreTolerance = 0.001;
/// How many points ahead of the one added the point look-up's slot is fetched.
constexpr std::size_t kOkstraGeometryLookAhead = 16;

/// The name of a line's new point, "<line name>-<entry number, at least 3 digits>", as the store reads it: its first
/// 16 characters, then 0. False where the line name holds a "%", which the formatting of the name reads as a place
/// holder; that name is formatted.
bool OkstraGeometryPointName(const QString& lineName, std::size_t entry,
                             char16_t (&name)[KxPointArray::kNameLength + 1])
{
    // Returns before anything is written to name, so the caller must not read the buffer after
    // false.
    if (lineName.contains(u'%')) return false;
    // Room for the 20 digits a 64-bit number can have, so the loop below needs no bounds check.
    char16_t digits[24];
    int count = 0;
    // Digits are collected from the last to the first and put out in reverse below. The count test
    // pads with zeros: entry 7 gives "007", entry 0 gives "000", and entry 1234 keeps its four
    // digits.
    for (std::size_t rest = entry; rest > 0 || count < 3; rest /= 10)
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
    int length = 0;
    const auto put = [&](char16_t c) {
        // Characters past the limit are dropped, so length stops at kNameLength and the closing 0
        // still fits into the extra element of the array. In a long name the number is what gets
        // cut: after 14 characters of line name only the "-" and the first digit fit.
        if (length < KxPointArray::kNameLength) name[length++] = c;
    };
    for (const QChar c : lineName)
        put(c.unicode());
    put(u'-');
    while (count > 0)
        put(digits[--count]);
    name[length] = 0;
    return true;
}

using OkstraGeometryWalk = std::unique_ptr<Oklabi::Enumerator, void (*)(Oklabi::Enumerator*)>;

// Wraps the enumerator so that it is given back through Vernichte, not delete, on every way out of
// a scope, exceptions included. The walk starts where the caller puts it: each user calls Erstes
// before reading.
OkstraGeometryWalk OkstraGeometryEnumerate(Oklabi::Fachobjekt* object, const char* name, bool optional)
{
    return OkstraGeometryWalk(KxOkstra::GetEnumerator(object, QString::fromLatin1(name), optional),
                              [](Oklabi::Enumerator* e) {
                                  if (e) e->Vernichte();
                              });
}

/// The first object of the relation, null when it has none.
Oklabi::Fachobjekt* OkstraGeometryFirst(Oklabi::Fachobjekt* object, const char* name, bool optional)
{
    // The walk ends with this function while the object found goes on being used, so the returned
    // pointer must not depend on the enumerator staying alive.
    OkstraGeometryWalk walk = OkstraGeometryEnumerate(object, name, optional);
    if (!walk) return nullptr;
    walk->Erstes();
    return walk->IstAmEnde() ? nullptr : walk->GibObjekt();
}

/// The signed radius (positive: the arc bulges to the left of its chord) and whether the arc is longer than a
/// half circle; `arc` false for a straight element.
struct OkstraGeometryArc
{
    bool arc = false;
    double radius = 0.0;
    bool large = false;
};

/// Left of the chord from a to b: positive; right: negative (x east, y north).
double OkstraGeometrySide(double ax, double ay, double bx, double by, double px, double py)
{
    // The cross product of the chord and the vector from a to p, twice the signed area of the
    // triangle. For a (0,0), b (10,0) and p (5,2) it is 10 * 2 - 0 * 5 = 20, so p lies to the
    // left; 0 means on the line.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The arc from s through m to e, found by its circumscribed circle. With s (0,0) and e (10,0), m
// (5,1) gives the centre (5,-12), radius 13 and large false; m (5,25) gives the centre (5,12),
// again radius 13, but large true. Radius and flag are therefore both needed to tell the two arcs
// apart.
OkstraGeometryArc OkstraGeometryThreePoints(const Oklabi::Koordinate& s, const Oklabi::Koordinate& m,
                                            const Oklabi::Koordinate& e)
{
    OkstraGeometryArc result;
    // Only the chords at m are tested. Where s and e coincide and m is apart, the arc gets as far
    // as the test of d, which is then 0, and comes out straight.
    if (std::hypot(m.X() - s.X(), m.Y() - s.Y()) <= kOkstraGeometryShortChord
        || std::hypot(e.X() - m.X(), e.Y() - m.Y()) <= kOkstraGeometryShortChord)
        return result;
    // The centre: the crossing of the perpendicular bisectors of both chords.
    const double ax = m.X() - s.X();
    const double ay = m.Y() - s.Y();
    const double bx = e.X() - s.X();
    const double by = e.Y() - s.Y();
    // Four times the signed area of the triangle s, m, e. It is the divisor of the centre, so it
    // has to be ruled out as zero before the centre is worked out.
    const double d = 2.0 * (ax * by - ay * bx);
    const double scale = (ax * ax + ay * ay) * (bx * bx + by * by);
    // Compares the squared sine of the angle at s with a fixed bound instead of comparing lengths,
    // so the result doesn't depend on how large the arc is. Points on one line have no centre and
    // leave a straight element.
    if (d == 0.0 || d * d <= 1e-24 * scale) return result;
    const double a2 = ax * ax + ay * ay;
    const double b2 = bx * bx + by * by;
    const double cx = s.X() + (by * a2 - ay * b2) / d;
    const double cy = s.Y() + (ax * b2 - bx * a2) / d;
    result.arc = true;
    result.radius = std::hypot(cx - s.X(), cy - s.Y());
    const double middleSide = OkstraGeometrySide(s.X(), s.Y(), e.X(), e.Y(), m.X(), m.Y());
    const double centreSide = OkstraGeometrySide(s.X(), s.Y(), e.X(), e.Y(), cx, cy);
    // The sign comes from the side of the intermediate point, not of the centre, because the
    // centre changes sides once the arc passes a half circle. For an exact half circle centreSide
    // is 0 and large stays false.
    if (middleSide < 0.0) result.radius = -result.radius;
    // Longer than a half circle when the centre lies on the intermediate point's side of the chord.
    result.large = (middleSide > 0.0 && centreSide > 0.0) || (middleSide < 0.0 && centreSide < 0.0);
    return result;
}

/// An arc of a geometry value. Direction true: clockwise from start to end, the sense of a positive radius.
OkstraGeometryArc OkstraGeometryLibraryArc(const Oklabi::GeoKreisbogen& arc)
{
    // For typ 0 the field zentrum is read as the intermediate point, not as a centre. This is the
    // one typ that can still come out straight, and it takes no account of richtung.
    if (arc.typ == 0) return OkstraGeometryThreePoints(arc.start, arc.zentrum, arc.ende);
    OkstraGeometryArc result;
    result.arc = true;
    if (arc.typ == 2) {
        result.radius = arc.richtung ? arc.radius : -arc.radius;
        // Length over radius is the angle swept: radius 10 and length 40 give 4, more than pi, so
        // the arc is large; length 30 gives 3 and it is not. The first test keeps a radius of 0
        // out of the division.
        result.large = std::fabs(result.radius) > 0.0 && arc.laenge / std::fabs(result.radius) > kOkstraGeometryPi;
        return result;
    }
    // The remaining typ values are taken as arcs about a centre. The radius is measured at the
    // start alone; the end contributes only its angle.
    const double r = std::hypot(arc.start.X() - arc.zentrum.X(), arc.start.Y() - arc.zentrum.Y());
    result.radius = arc.richtung ? r : -r;
    const double startAngle = std::atan2(arc.start.Y() - arc.zentrum.Y(), arc.start.X() - arc.zentrum.X());
    const double endAngle = std::atan2(arc.ende.Y() - arc.zentrum.Y(), arc.ende.X() - arc.zentrum.X());
    // fmod keeps the sign of the difference, so a negative result is moved up by a full turn into
    // the range from 0 to 2 pi. From 170 to -170 degrees the difference is -340, which becomes 20
    // degrees counter-clockwise; clockwise the same arc sweeps 340 degrees and is large.
    double counterClockwise = std::fmod(endAngle - startAngle, 2.0 * M_PI);
    if (counterClockwise < 0.0) counterClockwise += 2.0 * M_PI;
    const double sweep = arc.richtung ? 2.0 * M_PI - counterClockwise : counterClockwise;
    result.large = sweep > M_PI;
    return result;
}

// A vertex has no mark for a missing height here: kKeineHoehe becomes 0, which can't be told from
// a real height of 0 afterwards. Code that needs the difference works with Koordinate values
// instead.
tagPOLYVERTEX OkstraGeometryVertex(double x, double y, double z)
{
    tagPOLYVERTEX vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z == Oklabi::Koordinate::kKeineHoehe ? 0.0 : z;
    return vertex;
}

// Height counts too, so two vertices at the same place in plan but at different heights both stay
// in the list.
bool OkstraGeometrySame(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    return std::fabs(a.x - b.x) <= kOkstraGeometrySameVertex && std::fabs(a.y - b.y) <= kOkstraGeometrySameVertex
        && std::fabs(a.z - b.z) <= kOkstraGeometrySameVertex;
}

/// Appends an element from start to end, straight or the arc; the start replaces a last vertex equal to it and
/// carries the bulge. The vertices added.
std::int64_t OkstraGeometryAppendElement(std::vector<tagPOLYVERTEX>& vertices, tagPOLYVERTEX start,
                                         tagPOLYVERTEX end, const OkstraGeometryArc& arc)
{
    // Any bulge the vertex came with is discarded; a straight element leaves it at 0.
    start.bulge = 0.0;
    if (arc.arc)
        KxDrawArcs::RadiusToBulge(start.x, start.y, end.x, end.y, arc.radius, arc.large ? 1u : 0u, &start.bulge,
                                  kOkstraGeometryBulgeTolerance);
    std::int64_t added = 0;
    // The old last vertex is the end of the element before and has bulge 0, so replacing it with
    // the new start loses nothing and puts the new bulge in the right place. The first element
    // counts 2, one that joins it counts -1 + 2 = 1, and together they make three vertices.
    if (!vertices.empty() && OkstraGeometrySame(vertices.back(), start)) {
        vertices.pop_back();
        --added;
    }
    // The end keeps bulge 0 until a following element replaces it with its own start.
    end.bulge = 0.0;
    vertices.push_back(start);
    vertices.push_back(end);
    return added + 2;
}

/// The vertex of a "Punkt": its height only when it has one.
tagPOLYVERTEX OkstraGeometryPointVertex(Oklabi::Fachobjekt* point)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const int validity = KxOkstra::GetPoint(point, &x, &y, &z);
    return OkstraGeometryVertex(x, y, (validity & 4) ? z : 0.0);
}

// Unlike OkstraGeometryPointVertex it keeps a missing height as kKeineHoehe, from which
// AddPointToLine later derives whether the stored point has a valid height.
Oklabi::Koordinate OkstraGeometryPointPosition(Oklabi::Fachobjekt* point)
{
    double x = 0.0;
    double y = 0.0;
    double z = Oklabi::Koordinate::kKeineHoehe;
    const int validity = KxOkstra::GetPoint(point, &x, &y, &z);
    return Oklabi::Koordinate(x, y, (validity & 4) ? z : Oklabi::Koordinate::kKeineHoehe);
}

// A spline is reduced to the polygon through its start, support points and end; no curve is
// computed between them. The vertices are appended as they come, without merging the first with an
// equal last vertex of the list. Returns how many were added.
std::int64_t OkstraGeometrySpline(Oklabi::Fachobjekt* element, std::vector<tagPOLYVERTEX>& vertices)
{
    // Only the value 1 closes the spline; whatever else GetBoolean returns leaves it open.
    const bool closed = KxOkstra::GetBoolean(element, QStringLiteral("geschlossen"), true) == 1;
    const std::size_t before = vertices.size();
    Oklabi::Fachobjekt* start = KxOkstra::GetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), false);
    vertices.push_back(OkstraGeometryPointVertex(start));
    if (OkstraGeometryWalk support = OkstraGeometryEnumerate(element, "hat_Stuetzpunkte", true))
        for (support->Erstes(); !support->IstAmEnde(); support->Naechstes())
            vertices.push_back(OkstraGeometryPointVertex(support->GibObjekt()));
    vertices.push_back(OkstraGeometryPointVertex(KxOkstra::GetObjekt(element, QStringLiteral("endet_bei_Punkt"), false)));
    if (closed) vertices.push_back(OkstraGeometryPointVertex(start));
    return static_cast<std::int64_t>(vertices.size() - before);
}

/// Every element of the "Linie" in order.
template <class ReadElement> void OkstraGeometryLineElements(Oklabi::Fachobjekt* line, ReadElement read)
{
    // The order matters to the readers: an element is joined to the one before only where its
    // start equals the last vertex or line entry so far.
    OkstraGeometryWalk elements = OkstraGeometryEnumerate(line, "besteht_aus_Linienelementen", false);
    for (elements->Erstes(); !elements->IstAmEnde(); elements->Naechstes()) read(elements->GibObjekt());
}

/// The geometry value of the property, when it is set.
bool OkstraGeometryValue(Oklabi::Fachobjekt* object, const char* name, Oklabi::Geometrie& geometry)
{
    // False for a null object, a property that isn't there and one that is unset; geometry is then
    // left as it was.
    const Oklabi::AnyType* value = object ? object->Gib(QString::fromLatin1(name)) : nullptr;
    if (!value || value->IstUnbelegt()) return false;
    geometry = value->GibGeometrie();
    return true;
}

/// The line of a line-like object, element by element (up to main version 1) or as its geometry value.
template <class ReadElement, class ReadGeometry>
void OkstraGeometryLines(Oklabi::Fachobjekt* object, int major, ReadElement readElement, ReadGeometry readGeometry)
{
    // With the geometry value unset nothing is read and no error is raised, so the caller's list
    // stays as it was.
    if (major >= 2) {
        Oklabi::Geometrie geometry;
        if (OkstraGeometryValue(object, "Liniengeometrie", geometry)) readGeometry(geometry);
        return;
    }
    // An object may be shown by several lines; their elements all go through the same reader, one
    // after the other, with nothing marking where one line ends.
    OkstraGeometryWalk lines = OkstraGeometryEnumerate(object, "dargestellt_von_Linie", false);
    for (lines->Erstes(); !lines->IstAmEnde(); lines->Naechstes()) OkstraGeometryLineElements(lines->GibObjekt(), readElement);
}

/// The outline of an area-like object; false when it is presented by something other than a "Flaechenelement".
template <class ReadElement, class ReadGeometry>
bool OkstraGeometryAreas(Oklabi::Fachobjekt* object, int major, ReadElement readElement, ReadGeometry readGeometry)
{
    if (major >= 2) {
        Oklabi::Geometrie geometry;
        // Each ring is read on its own into the same target, so rings follow one another in the
        // list without a separator.
        if (OkstraGeometryValue(object, "Flaechengeometrie", geometry))
            for (const Oklabi::Geometrie& ring : geometry.GibRinge()) readGeometry(ring);
        return true;
    }
    OkstraGeometryWalk areas = OkstraGeometryEnumerate(object, "dargestellt_von_Flaeche", false);
    for (areas->Erstes(); !areas->IstAmEnde(); areas->Naechstes()) {
        Oklabi::Fachobjekt* element = areas->GibObjekt();
        // Stops at the first foreign element. Elements read before it have already been handed to
        // readElement, so a false result doesn't mean that the target is unchanged.
        if (KxOkstra::GetObjektType(element) != QLatin1String("Flaechenelement")) return false;
        Oklabi::Fachobjekt* described = KxOkstra::GetObjekt(element, QStringLiteral("beschrieben_durch_Linien"), false);
        KxOkstra::GetObjekt(described, QStringLiteral("bei_Linienfunktion"), false);
        OkstraGeometryLineElements(KxOkstra::GetObjekt(described, QStringLiteral("Linie"), false), readElement);
    }
    return true;
}
} // namespace

// Reads the position in either of its two forms, a coordinate value or a related object with a
// list of numbers, and returns which values are valid: 3 for x and y, 7 with the height, so a test
// of bit 4 asks for the height. With 3 the value form sets z to kKeineHoehe while the list form
// leaves z untouched; use z only when that bit is set.
int KxOkstra::GetPoint(Oklabi::Fachobjekt* point, double* x, double* y, double* z)
{
    const QString position = QStringLiteral("hat_Lage");
    if (GetType(point, position) != Oklabi::eTypObjekt) {
        const Oklabi::Koordinate coordinate = GetKoordinate(point, position, false);
        *x = coordinate.X();
        *y = coordinate.Y();
        *z = coordinate.Z();
        return coordinate.Z() == Oklabi::Koordinate::kKeineHoehe ? 3 : 7;
    }
    Oklabi::Fachobjekt* related = OkstraGeometryFirst(point, "hat_Lage", false);
    if (!related) ThrowMissing("KxOkstraFile::GetEnumerator()", position);
    OkstraGeometryWalk numbers = OkstraGeometryEnumerate(related, "Koordinate", false);
    double* targets[3] = {x, y, z};
    std::size_t count = 0;
    // Numbers beyond the third are still counted though not stored, so that a list of four is
    // refused below instead of being cut to three. The targets are written during the walk and may
    // have changed when the exception is thrown.
    for (numbers->Erstes(); !numbers->IstAmEnde(); numbers->Naechstes(), ++count)
        if (count < 3) *targets[count] = numbers->GibDouble();
    if (count != 2 && count != 3)
        throw std::runtime_error(kxw::Format(kxw::LoadString(kOkstraGeometryCoordinateCountId),
                                             QStringLiteral("KxOkstraFile::GetPoint()"))
                                     .toUtf8()
                                     .toStdString());
    return count == 3 ? 7 : 3;
}

// Returns the validity as GetPoint does, or 0 when the object has no position, in which case x, y
// and z are untouched. From main version 2 on, optional plays no part: an unset geometry gives 0.
int KxOkstra::GetPointObject(Oklabi::Fachobjekt* object, double* x, double* y, double* z, int major, bool optional)
{
    if (major >= 2) {
        Oklabi::Geometrie geometry;
        if (!OkstraGeometryValue(object, "Punktgeometrie", geometry)) return 0;
        const Oklabi::Koordinate point = geometry.GibPunkt();
        *x = point.X();
        *y = point.Y();
        *z = point.Z();
        return point.Z() == Oklabi::Koordinate::kKeineHoehe ? 3 : 7;
    }
    if (Oklabi::Fachobjekt* point = OkstraGeometryFirst(object, "dargestellt_von_Punkt", optional))
        return GetPoint(point, x, y, z);
    // Reached only when no point presents the object directly; the position is then taken from the
    // point of its node. The node's own point is looked up as optional whatever the caller asked
    // for.
    if (Oklabi::Fachobjekt* node = OkstraGeometryFirst(object, "dargestellt_von_Knoten", optional))
        if (Oklabi::Fachobjekt* point = OkstraGeometryFirst(node, "hat_Punkt", true)) return GetPoint(point, x, y, z);
    return 0;
}

// Appends one line element and returns the number of vertices added, which is 1 when its start
// merges with the last vertex. Types other than spline and "Kreisbogen" are read as straight from
// start to end.
std::int64_t KxOkstra::GetLine(Oklabi::Fachobjekt* element, std::vector<tagPOLYVERTEX>& vertices)
{
    const QString type = GetObjektType(element);
    if (type == QLatin1String("Linienelement_Spline")) return OkstraGeometrySpline(element, vertices);
    Oklabi::Fachobjekt* start = GetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), false);
    Oklabi::Fachobjekt* end = GetObjekt(element, QStringLiteral("endet_bei_Punkt"), false);
    // Stays straight for a "Kreisbogen" without an intermediate point, since no radius could be
    // derived.
    OkstraGeometryArc arc;
    if (type == QLatin1String("Kreisbogen"))
        if (Oklabi::Fachobjekt* middle = GetObjekt(element, QStringLiteral("hat_Zwischenpunkt"), true))
            arc = OkstraGeometryThreePoints(OkstraGeometryPointPosition(start), OkstraGeometryPointPosition(middle),
                                            OkstraGeometryPointPosition(end));
    return OkstraGeometryAppendElement(vertices, OkstraGeometryPointVertex(start), OkstraGeometryPointVertex(end), arc);
}

// Appends the usable parts of a geometry value and returns the vertices added. An arc merges its
// start with an equal last vertex, so three straight points followed by an arc from the third make
// four vertices. Plain points are appended without that test.
std::int64_t KxOkstra::GetLine_2(const Oklabi::Geometrie& geometry, std::vector<tagPOLYVERTEX>& vertices)
{
    std::int64_t added = 0;
    for (const Oklabi::Geometrie::Teil& part : geometry.GibTeile()) {
        if (!part.nutzbar) continue;
        if (part.art == 2 && part.linienart == 2) {
            const Oklabi::GeoKreisbogen& arc = part.bogen;
            added += OkstraGeometryAppendElement(vertices, OkstraGeometryVertex(arc.start.X(), arc.start.Y(), arc.start.Z()),
                                                 OkstraGeometryVertex(arc.ende.X(), arc.ende.Y(), arc.ende.Z()),
                                                 OkstraGeometryLibraryArc(arc));
            continue;
        }
        if (part.art != 1 && part.art != 2) continue;
        for (const Oklabi::Koordinate& point : part.punkte) {
            vertices.push_back(OkstraGeometryVertex(point.X(), point.Y(), point.Z()));
            ++added;
        }
    }
    return added;
}

// Returns the size of the whole list, not the number added as GetLine does; pass an empty list to
// get the count of this object.
std::int64_t KxOkstra::GetLineObject(Oklabi::Fachobjekt* object, std::vector<tagPOLYVERTEX>& vertices, int major)
{
    OkstraGeometryLines(
        object, major, [&](Oklabi::Fachobjekt* element) { GetLine(element, vertices); },
        [&](const Oklabi::Geometrie& geometry) { GetLine_2(geometry, vertices); });
    return static_cast<std::int64_t>(vertices.size());
}

// Returns the size of the whole list as GetLineObject does, or 0 for an area not made of
// "Flaechenelement" objects; the list may hold vertices even then.
std::int64_t KxOkstra::GetAreaObject(Oklabi::Fachobjekt* object, std::vector<tagPOLYVERTEX>& vertices, int major)
{
    const bool area = OkstraGeometryAreas(
        object, major, [&](Oklabi::Fachobjekt* element) { GetLine(element, vertices); },
        [&](const Oklabi::Geometrie& geometry) { GetLine_2(geometry, vertices); });
    return area ? static_cast<std::int64_t>(vertices.size()) : 0;
}

// ---- Lines over a point store --------------------------------------------------------------------------------

std::int64_t KxOkstra::AddPointToLine(KxPointArray& store, KxOkstraLine& line, double x, double y, double z,
                                      KxObjectTypes* types, KxOkstraPointLookup* lookup)
{
    // An existing point is preferred, so lines that meet share one store point. With a look-up
    // only x and y are compared, within the tolerance it was built with. A negative index means
    // that no point was found.
    std::int64_t index =
        lookup ? lookup->Nearest(x, y) : store.GetNearestPoint(x, y, z, kOkstraGeometryStoreTolerance, 1e20, false);
    if (index < 0) {
        char16_t quick[KxPointArray::kNameLength + 1];
        // Declared outside the branch because name may point into its buffer until AddPoint has
        // been called.
        QString formatted;
        const char16_t* name = quick;
        if (!OkstraGeometryPointName(line.m_LineName, line.m_Entries.size(), quick)) {
            formatted =
                QStringLiteral("%1-%2").arg(line.m_LineName).arg(line.m_Entries.size(), 3, 10, QLatin1Char('0'));
            name = reinterpret_cast<const char16_t*>(formatted.utf16());
        }
        tag_OBJINFO info;
        if (types) types->ObjInfoFromString(line.m_Code, &info, 0, 1);
        const std::uint32_t validity = z == Oklabi::Koordinate::kKeineHoehe ? 3u : 7u;
        index = store.AddPoint(name, validity, x, y, z, types ? &info : nullptr, nullptr, -1, nullptr, 0);
        // The look-up has to learn of the new point, otherwise the next element starting here
        // would not find it there. A negative index from AddPoint is passed on to the caller and
        // neither registered nor entered in the line.
        if (lookup && index >= 0) lookup->Added(index, x, y);
    }
    // Skips a point that is already the last entry, so the joint of elements A-B and B-C is
    // entered once and the line reads A, B, C. A point that recurs later is entered again, which
    // lets a closed line end with the index it began with.
    if (index >= 0 && (line.m_Entries.empty() || line.m_Entries.back() != index)) {
        line.AddPoint(index);
        store.SetUserData(index, 1, 0);
    }
    return index;
}

std::int64_t KxOkstra::GetLine(Oklabi::Fachobjekt* element, KxPointArray& store, KxOkstraLine& line,
                               KxObjectTypes* types, KxOkstraPointLookup* lookup)
{
    // Serves a call without a look-up and ends with it. GetLineObject and GetAreaObject hand one
    // look-up to all their elements, so points created by one element are found by the next.
    KxOkstraPointLookup own(store, kOkstraGeometryStoreTolerance);
    if (!lookup) lookup = &own;
    // The count returned is of entries gained, which can be lower than the points read because a
    // joint already entered isn't repeated.
    const std::size_t before = line.m_Entries.size();
    const auto add = [&](const Oklabi::Koordinate& point) {
        AddPointToLine(store, line, point.X(), point.Y(), point.Z(), types, lookup);
    };
    if (GetObjektType(element) == QLatin1String("Linienelement_Spline")) {
        const bool closed = GetBoolean(element, QStringLiteral("geschlossen"), true) == 1;
        const Oklabi::Koordinate start =
            OkstraGeometryPointPosition(GetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), false));
        add(start);
        if (OkstraGeometryWalk support = OkstraGeometryEnumerate(element, "hat_Stuetzpunkte", true))
            for (support->Erstes(); !support->IstAmEnde(); support->Naechstes())
                add(OkstraGeometryPointPosition(support->GibObjekt()));
        add(OkstraGeometryPointPosition(GetObjekt(element, QStringLiteral("endet_bei_Punkt"), false)));
        // The start is added a second time by its position; it is found as the point already used,
        // so no second store point is made for it.
        if (closed) add(start);
        return static_cast<std::int64_t>(line.m_Entries.size() - before);
    }
    const Oklabi::Koordinate start =
        OkstraGeometryPointPosition(GetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), false));
    const Oklabi::Koordinate end = OkstraGeometryPointPosition(GetObjekt(element, QStringLiteral("endet_bei_Punkt"), false));
    OkstraGeometryArc arc;
    if (GetObjektType(element) == QLatin1String("Kreisbogen"))
        if (Oklabi::Fachobjekt* middle = GetObjekt(element, QStringLiteral("hat_Zwischenpunkt"), true))
            arc = OkstraGeometryThreePoints(start, OkstraGeometryPointPosition(middle), end);
    add(start);
    // The arc has to be added between its two points: the writer applies a marker to the segment
    // from the point before it to the point after it. The code -2 stands for an arc longer than a
    // half circle, -1 for a shorter one, and the sign of the radius keeps the side.
    if (arc.arc) line.AddArc(arc.radius, arc.large ? -2 : -1);
    add(end);
    return static_cast<std::int64_t>(line.m_Entries.size() - before);
}

std::int64_t KxOkstra::GetLine_2(const Oklabi::Geometrie& geometry, KxPointArray& store, KxOkstraLine& line,
                                 KxObjectTypes* types, KxOkstraPointLookup* lookup)
{
    KxOkstraPointLookup own(store, kOkstraGeometryStoreTolerance);
    if (!lookup) lookup = &own;
    std::size_t points = 0;
    // An upper estimate for the look-up: the 2 stands for the start and end an arc adds, and parts
    // skipped later are counted as well. A part of 100 points and an arc without points of its own
    // give 102 + 2 = 104.
    for (const Oklabi::Geometrie::Teil& part : geometry.GibTeile()) points += part.punkte.size() + 2;
    lookup->Reserve(points);
    const std::size_t before = line.m_Entries.size();
    const auto add = [&](const Oklabi::Koordinate& point) {
        AddPointToLine(store, line, point.X(), point.Y(), point.Z(), types, lookup);
    };
    for (const Oklabi::Geometrie::Teil& part : geometry.GibTeile()) {
        if (!part.nutzbar || (part.art != 1 && part.art != 2)) continue;
        if (part.art == 2 && part.linienart == 2) {
            const OkstraGeometryArc arc = OkstraGeometryLibraryArc(part.bogen);
            add(part.bogen.start);
            if (arc.arc) line.AddArc(arc.radius, arc.large ? -2 : -1);
            add(part.bogen.ende);
            continue;
        }
        const std::vector<Oklabi::Koordinate>& points = part.punkte;
        for (std::size_t k = 0; k < points.size(); ++k) {
            // Written as a sum because points.size() - 16 would wrap round to a huge number for
            // short parts. The last 16 points have nothing left to fetch ahead.
            if (k + kOkstraGeometryLookAhead < points.size()) {
                const Oklabi::Koordinate& cell = points[k + kOkstraGeometryLookAhead];
                lookup->PrefetchCell(cell.X(), cell.Y());
            }
            add(points[k]);
        }
    }
    return static_cast<std::int64_t>(line.m_Entries.size() - before);
}

// Returns all entries of the line, including those it held before the call.
std::int64_t KxOkstra::GetLineObject(Oklabi::Fachobjekt* object, KxPointArray& store, KxOkstraLine& line, int major,
                                     KxObjectTypes* types, KxOkstraPointLookup* lookup)
{
    KxOkstraPointLookup own(store, kOkstraGeometryStoreTolerance);
    if (!lookup) lookup = &own;
    OkstraGeometryLines(
        object, major, [&](Oklabi::Fachobjekt* element) { GetLine(element, store, line, types, lookup); },
        [&](const Oklabi::Geometrie& geometry) { GetLine_2(geometry, store, line, types, lookup); });
    return static_cast<std::int64_t>(line.m_Entries.size());
}

// The rings or elements of the area go into one line. Returns its total number of entries, or 0
// when a foreign element was met; entries made before that stay in the line and their points in
// the store.
std::int64_t KxOkstra::GetAreaObject(Oklabi::Fachobjekt* object, KxPointArray& store, KxOkstraLine& line, int major,
                                     KxObjectTypes* types, KxOkstraPointLookup* lookup)
{
    KxOkstraPointLookup own(store, kOkstraGeometryStoreTolerance);
    if (!lookup) lookup = &own;
    const bool area = OkstraGeometryAreas(
        object, major, [&](Oklabi::Fachobjekt* element) { GetLine(element, store, line, types, lookup); },
        [&](const Oklabi::Geometrie& geometry) { GetLine_2(geometry, store, line, types, lookup); });
    return area ? static_cast<std::int64_t>(line.m_Entries.size()) : 0;
}
