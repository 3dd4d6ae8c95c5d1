// KxOkstra: writing points, symbols, lines, areas and slope edges as OKSTRA objects (up to main version 1) or
// geometry values (from 2 on). Arcs are written by an intermediate point at half the chord.

#include "okstra/KxOkstra.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "okstra/KxOkstraLine.h"
#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiGeometrie.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
// Bulges smaller than this are written as straight segments, which spares the radius calculation
// values so flat that the radius would become enormous.
constexpr double kOkstraWriteFlatBulge = 1e-8;
// Heights up to this amount either side of 0 count as not set.
constexpr double kOkstraWriteZeroHeight = 1e-5;
// Largest difference in x and in y, each taken alone, between the first and last vertex of a
// closed line; height isn't compared.
constexpr double kOkstraWriteClosedDistance = 0.001;

/// The intermediate point of the arc from a to b of the signed radius (positive: bulging to the left): at half the
/// chord, s to the left. A radius shorter than half the chord is written as the half circle.
Oklabi::Koordinate OkstraWriteMiddle(double ax, double ay, double bx, double by, double radius, bool large)
{
    // For a (0,0), b (10,0) and radius 13, half is 5 and d, the distance from chord to centre, is
    // 12. The short arc gets s = 13 - 12 = 1 and the point (5,1); the large one s = 13 + 12 = 25
    // and (5,25). Reading these points back through OkstraGeometryThreePoints yields radius 13 and
    // the same flag.
    const double chord = std::hypot(bx - ax, by - ay);
    const double half = chord / 2.0;
    // The max keeps the root from a negative argument when the radius is shorter than half the
    // chord.
    double d = std::sqrt(std::max(0.0, radius * radius - half * half));
    // Giving d the sign of the radius lets the same formula serve both sides: radius -13 gives d =
    // -12 and s = -1, a point to the right of the chord.
    if (radius < 0.0) d = -d;
    double s = large ? radius + d : radius - d;
    // No circle of such a radius reaches both ends: radius 4 over a chord of 10 becomes s = 5. A
    // radius of 0 also ends here and gives the half circle to the left.
    if (std::fabs(radius) < half) s = radius < 0.0 ? -half : half;
    // Must come before the divisions below; without a chord there is no direction, and the start
    // itself is returned.
    if (chord == 0.0) return Oklabi::Koordinate(ax, ay);
    // The unit vector along the chord. Its left-hand normal is (-uy, ux), which is why s enters x
    // with a minus and y with a plus.
    const double ux = (bx - ax) / chord;
    const double uy = (by - ay) / chord;
    return Oklabi::Koordinate(ax + ux * half - uy * s, ay + uy * half + ux * s);
}

/// A vertex's height when it is set and not zero.
bool OkstraWriteHasHeight(const tagPOLYVERTEX& vertex)
{
    // Treating 0 as missing matches the vertex lists made by the reader, where a point without a
    // height gets z = 0.
    return vertex.z != kxUnset && std::fabs(vertex.z) > kOkstraWriteZeroHeight;
}

/// Radius and flag of the arc that starts at `from` (its bulge) and ends at `to`.
void OkstraWriteBulgeArc(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to, double* radius, bool* large)
{
    unsigned largeArc = 0;
    KxDrawArcs::BulgeToRadius(from.x, from.y, to.x, to.y, from.bulge, radius, &largeArc);
    *large = largeArc != 0;
}

/// One position of the line: the store's point.
struct OkstraWritePosition
{
    unsigned validity = 3;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

OkstraWritePosition OkstraWriteStorePoint(KxPointArray& store, std::int64_t index)
{
    OkstraWritePosition position;
    // The validity is kept beside the coordinates because bit 4 decides later whether z is written
    // at all.
    position.validity = store.GetPoint(index, &position.x, &position.y, &position.z);
    return position;
}

// Makes one element of the line and attaches it. The start and end objects are shared: the end
// point of one element is passed in again as the start of the next, so neighbours refer to the
// same "Punkt".
Oklabi::Fachobjekt* OkstraWriteElement(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* line, Oklabi::Fachobjekt* start,
                                       Oklabi::Fachobjekt* end, Oklabi::Fachobjekt* middle)
{
    // The intermediate point alone decides the type. KxOkstra::GetLine looks for a "Kreisbogen" by
    // this name and for its middle under "hat_Zwischenpunkt", so the names must stay in step with
    // the reader.
    Oklabi::Fachobjekt* element =
        KxOkstra::CreateFachobjekt(data, middle ? QStringLiteral("Kreisbogen") : QStringLiteral("gerades_Linienelement"));
    KxOkstra::SetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), start);
    KxOkstra::SetObjekt(element, QStringLiteral("endet_bei_Punkt"), end);
    if (middle) KxOkstra::SetObjekt(element, QStringLiteral("hat_Zwischenpunkt"), middle);
    KxOkstra::AddObjekt(line, QStringLiteral("besteht_aus_Linienelementen"), element);
    return element;
}

/// Builds a line geometry from runs of straight points and arcs.
class OkstraWriteGeometryRuns
{
public:
    // Takes the start of a straight segment only; its end arrives as the start of the next segment
    // or through EndRun. For A-B straight and B-C an arc, the calls are Point(A) and Arc(B, C),
    // and the arc first closes the run as A, B.
    void Point(const Oklabi::Koordinate& point) { m_run.push_back(point); }
    void Arc(const Oklabi::Koordinate& start, const Oklabi::Koordinate& end, const Oklabi::Koordinate& middle)
    {
        EndRun(start);
        m_result.FuegeBogenHinzu(Oklabi::GeoKreisbogen::Erzeuge(start, end, middle));
    }
    /// The last point of a straight run ends it.
    void EndRun(const Oklabi::Koordinate& last)
    {
        // With no run open there is nothing to end, so arcs that follow one another, or an arc at
        // the very end, don't leave a line of a single point behind.
        if (m_run.empty()) return;
        m_run.push_back(last);
        m_result.FuegeLinieHinzu(m_run);
        m_run.clear();
    }
    // Complete only after a last EndRun; points still in the run are not part of it.
    Oklabi::Geometrie& Result() { return m_result; }

private:
    std::vector<Oklabi::Koordinate> m_run;
    Oklabi::Geometrie m_result;
};

Oklabi::Koordinate OkstraWriteCoordinate(double x, double y, double z, bool withHeight)
{
    return Oklabi::Koordinate(x, y, withHeight ? z : Oklabi::Koordinate::kKeineHoehe);
}

// Builds the chain from the area over "Flaechenelement" and "Linie_Flaechenelement" to the
// boundary, the same path OkstraGeometryAreas follows when reading. The boundary must be a
// finished "Linie" object.
void OkstraWriteAreaElement(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* area, Oklabi::Fachobjekt* boundary)
{
    Oklabi::Fachobjekt* element = KxOkstra::CreateFachobjekt(data, QStringLiteral("Flaechenelement"));
    KxOkstra::AddObjekt(area, QStringLiteral("dargestellt_von_Flaeche"), element);
    Oklabi::Fachobjekt* described = KxOkstra::CreateFachobjekt(data, QStringLiteral("Linie_Flaechenelement"));
    KxOkstra::SetObjekt(element, QStringLiteral("beschrieben_durch_Linien"), described);
    Oklabi::Fachobjekt* function = KxOkstra::CreateFachobjekt(data, QStringLiteral("Linienfunktion"));
    KxOkstra::SetString(function, QStringLiteral("Langtext"), QStringLiteral("einschließende Linie"));
    KxOkstra::SetObjekt(described, QStringLiteral("bei_Linienfunktion"), function);
    KxOkstra::AddObjekt(described, QStringLiteral("Linie"), boundary);
}

// Wraps the ring as the only one of a new surface; holes have no way in here.
Oklabi::Geometrie OkstraWriteSurface(const Oklabi::Geometrie& ring)
{
    Oklabi::Geometrie surface;
    surface.FuegeRingHinzu(ring);
    return surface;
}
} // namespace

// ---- Points and symbols ------------------------------------------------------------------------------------

Oklabi::Fachobjekt* KxOkstra::CreatePointObject(Oklabi::Datenbestand* data, int major, const Oklabi::Text& number,
                                                const Oklabi::Text& meaning, unsigned validity, double x, double y,
                                                double z, bool ownedByDtm)
{
    Oklabi::Fachobjekt* object = CreateFachobjekt(data, QStringLiteral("allgemeines_Punktobjekt"));
    SetString(object, QStringLiteral("fachliche_Bedeutung"), meaning);
    SetString(object, QStringLiteral("Punktnummer"), number);
    SetBoolean(object, QStringLiteral("DGM_proprietaer"), ownedByDtm);
    // The attributes above are written alike for both generations; only the position depends on
    // the main version.
    AddPosition(data, major, object, validity, x, y, z);
    return object;
}

Oklabi::Fachobjekt* KxOkstra::CreatePoint(Oklabi::Datenbestand* data, unsigned validity, double x, double y, double z)
{
    Oklabi::Fachobjekt* point = CreateFachobjekt(data, QStringLiteral("Punkt"));
    Oklabi::Fachobjekt* position = CreateFachobjekt(data, QStringLiteral("direct_position"));
    // The numbers carry no names, so their order is what tells x from y and z; GetPoint assigns
    // them by their place in the list.
    AddDouble(position, QStringLiteral("Koordinate"), x);
    AddDouble(position, QStringLiteral("Koordinate"), y);
    // A missing height is expressed by leaving the third number out: GetPoint then counts two and
    // returns validity 3.
    if (validity & 4) AddDouble(position, QStringLiteral("Koordinate"), z);
    SetObjekt(point, QStringLiteral("hat_Lage"), position);
    return point;
}

// The height passes through float before it is handed over, so 123.456 is stored as about
// 123.456001. Without bit 4 in validity z is ignored.
Oklabi::Geometrie KxOkstra::CreatePoint_2(unsigned validity, double x, double y, double z)
{
    // The library keeps heights as floats.
    return Oklabi::Geometrie::Punkt(OkstraWriteCoordinate(x, y, static_cast<float>(z), (validity & 4) != 0));
}

void KxOkstra::AddPosition(Oklabi::Datenbestand* data, int major, Oklabi::Fachobjekt* object, unsigned validity,
                           double x, double y, double z)
{
    // The property names are those GetPointObject looks for, chosen there by the same test of the
    // main version.
    if (major >= 2)
        object->Setze(QStringLiteral("Punktgeometrie"), Oklabi::AnyType::Erzeuge(CreatePoint_2(validity, x, y, z)));
    else
        AddObjekt(object, QStringLiteral("dargestellt_von_Punkt"), CreatePoint(data, validity, x, y, z));
}

Oklabi::Fachobjekt* KxOkstra::CreateSymbol(Oklabi::Datenbestand* data, int major, const Oklabi::Text& meaning, double x,
                                           double y, double size, double angle, const KxOkstraKeyEntries& units)
{
    // The size is split evenly about the insertion point: a size of 5 gives 2.5 to the left,
    // right, bottom and top. The angle is passed on unconverted, in whatever unit the caller
    // supplies.
    Oklabi::Fachobjekt* symbol = CreateFachobjekt(data, QStringLiteral("Symbol"));
    SetString(symbol, QStringLiteral("Symbolbedeutung"), meaning);
    for (const char* extent : {"Breite_links", "Breite_rechts", "Hoehe_unten", "Hoehe_oben"})
        SetDouble(symbol, QString::fromLatin1(extent), size / 2.0);
    SetDouble(symbol, QStringLiteral("Drehwinkel"), angle);
    // Without an entry "0" in the units the symbol is written with no "Einheit".
    if (Oklabi::Fachobjekt* unit = Key_FindEntry(units, QStringLiteral("0")))
        AddObjekt(symbol, QStringLiteral("Einheit"), unit);
    // Validity 3 keeps the 0.0 from being written as a height.
    AddPosition(data, major, symbol, 3, x, y, 0.0);
    return symbol;
}

// ---- Lines ------------------------------------------------------------------------------------------------

Oklabi::Fachobjekt* KxOkstra::CreateLineObject(Oklabi::Datenbestand* data, const KxOkstraLine& line,
                                               KxPointArray& store)
{
    // Entries from 0 up are store points, negative ones markers for the segment that follows.
    // Entries 4, -1, 7, 9 with the arc value 13 give an arc of radius 13 from 4 to 7 and a
    // straight element from 7 to 9. A line with fewer than two points yields a "Linie" without
    // elements.
    Oklabi::Fachobjekt* result = CreateFachobjekt(data, QStringLiteral("Linie"));
    Oklabi::Fachobjekt* previous = nullptr;
    OkstraWritePosition previousPosition;
    std::size_t arcs = 0;
    std::int64_t marker = 0;
    double radius = 0.0;
    for (const std::int64_t entry : line.m_Entries) {
        if (entry < 0) {
            marker = entry;
            // Arc values belong to the markers by order, the first to the first, so the counter
            // moves on with each marker. Where a value is lacking the radius is 0, which
            // OkstraWriteMiddle turns into a half circle.
            radius = arcs < line.m_ArcValues.size() ? line.m_ArcValues[arcs] : 0.0;
            ++arcs;
            continue;
        }
        const OkstraWritePosition position = OkstraWriteStorePoint(store, entry);
        Oklabi::Fachobjekt* point = CreatePoint(data, position.validity, position.x, position.y, position.z);
        if (previous) {
            Oklabi::Fachobjekt* middle = nullptr;
            if (marker != 0) {
                const Oklabi::Koordinate m = OkstraWriteMiddle(previousPosition.x, previousPosition.y, position.x,
                                                               position.y, radius, marker == -2);
                // The intermediate point is written without a height, since only its place in plan
                // is calculated.
                middle = CreatePoint(data, 3, m.X(), m.Y(), 0.0);
            }
            OkstraWriteElement(data, result, previous, point, middle);
        }
        // A marker holds for one segment; without the reset the segments after it would become
        // arcs too.
        marker = 0;
        previous = point;
        previousPosition = position;
    }
    return result;
}

Oklabi::Fachobjekt* KxOkstra::CreateLineObject(Oklabi::Datenbestand* data, const std::vector<tagPOLYVERTEX>& vertices)
{
    Oklabi::Fachobjekt* result = CreateFachobjekt(data, QStringLiteral("Linie"));
    Oklabi::Fachobjekt* previous = nullptr;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& vertex = vertices[i];
        // Each vertex decides on its own whether its height is written, unlike the geometry value
        // made from the same vertices, where the first vertex decides for the straight segments.
        Oklabi::Fachobjekt* point =
            CreatePoint(data, OkstraWriteHasHeight(vertex) ? 7u : 3u, vertex.x, vertex.y, vertex.z);
        if (previous) {
            // The bulge of a segment sits at its start, so it is read from the vertex before; the
            // bulge of the last vertex is not used.
            const tagPOLYVERTEX& from = vertices[i - 1];
            Oklabi::Fachobjekt* middle = nullptr;
            if (std::fabs(from.bulge) >= kOkstraWriteFlatBulge) {
                double radius = 0.0;
                bool large = false;
                OkstraWriteBulgeArc(from, vertex, &radius, &large);
                const Oklabi::Koordinate m = OkstraWriteMiddle(from.x, from.y, vertex.x, vertex.y, radius, large);
                middle = CreatePoint(data, 3, m.X(), m.Y(), 0.0);
            }
            OkstraWriteElement(data, result, previous, point, middle);
        }
        previous = point;
    }
    return result;
}

Oklabi::Geometrie KxOkstra::CreateLineObject_2(const KxOkstraLine& line, KxPointArray& store)
{
    // Works in two passes: the first collects the positions without markers, the second walks the
    // entries again and pairs each marker with its segment. There, at counts points while i counts
    // entries, so the two drift apart by one with each marker.
    OkstraWriteGeometryRuns runs;
    std::vector<Oklabi::Koordinate> points;
    for (const std::int64_t entry : line.m_Entries) {
        if (entry < 0) continue;
        const OkstraWritePosition position = OkstraWriteStorePoint(store, entry);
        points.push_back(OkstraWriteCoordinate(position.x, position.y, position.z, (position.validity & 4) != 0));
    }
    // Also guards points.back() below, which needs at least one point.
    if (points.size() < 2) return Oklabi::Geometrie();
    std::size_t arcs = 0;
    std::size_t at = 0;
    std::int64_t marker = 0;
    double radius = 0.0;
    for (std::size_t i = 0; i < line.m_Entries.size(); ++i) {
        const std::int64_t entry = line.m_Entries[i];
        if (entry < 0) {
            marker = entry;
            radius = arcs < line.m_ArcValues.size() ? line.m_ArcValues[arcs] : 0.0;
            ++arcs;
            continue;
        }
        // The first point only opens the line; from the second on, each point completes the
        // segment from at - 1 to at.
        if (at > 0) {
            const Oklabi::Koordinate& start = points[at - 1];
            const Oklabi::Koordinate& end = points[at];
            if (marker != 0)
                runs.Arc(start, end, OkstraWriteMiddle(start.X(), start.Y(), end.X(), end.Y(), radius, marker == -2));
            else
                runs.Point(start);
        }
        marker = 0;
        ++at;
    }
    // Supplies the end of the last straight segment. After a final arc the run is empty and the
    // call changes nothing.
    runs.EndRun(points.back());
    if (line.IsClosed()) runs.Result().Schliesse();
    return runs.Result();
}

Oklabi::Geometrie KxOkstra::CreateLineObject_2(const std::vector<tagPOLYVERTEX>& vertices)
{
    if (vertices.size() < 2) return Oklabi::Geometrie();
    OkstraWriteGeometryRuns runs;
    // The first vertex settles for all straight segments whether heights are written; if its
    // height is unset or 0, heights set further along them are left out.
    const bool runHeights = OkstraWriteHasHeight(vertices.front());
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& from = vertices[i - 1];
        const tagPOLYVERTEX& to = vertices[i];
        if (std::fabs(from.bulge) > kOkstraWriteFlatBulge) {
            double radius = 0.0;
            bool large = false;
            OkstraWriteBulgeArc(from, to, &radius, &large);
            // An arc follows its end vertex instead, and its start and end are written either both
            // with a height or both without.
            const bool arcHeights = OkstraWriteHasHeight(to);
            runs.Arc(OkstraWriteCoordinate(from.x, from.y, from.z, arcHeights),
                     OkstraWriteCoordinate(to.x, to.y, to.z, arcHeights),
                     OkstraWriteMiddle(from.x, from.y, to.x, to.y, radius, large));
        } else {
            runs.Point(OkstraWriteCoordinate(from.x, from.y, from.z, runHeights));
        }
    }
    const tagPOLYVERTEX& last = vertices.back();
    runs.EndRun(OkstraWriteCoordinate(last.x, last.y, last.z, runHeights));
    const tagPOLYVERTEX& first = vertices.front();
    // Compared after the last run has been ended, so that Schliesse works on the complete line.
    if (std::fabs(first.x - last.x) <= kOkstraWriteClosedDistance && std::fabs(first.y - last.y) <= kOkstraWriteClosedDistance)
        runs.Result().Schliesse();
    return runs.Result();
}

// ---- Areas and slopes ----------------------------------------------------------------------------------------

void KxOkstra::CreateAreaObject(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* area, const KxOkstraLine& line,
                                KxPointArray& store)
{
    OkstraWriteAreaElement(data, area, CreateLineObject(data, line, store));
}

void KxOkstra::CreateAreaObject(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* area,
                                const std::vector<tagPOLYVERTEX>& vertices)
{
    OkstraWriteAreaElement(data, area, CreateLineObject(data, vertices));
}

Oklabi::Geometrie KxOkstra::CreateAreaObject_2(const KxOkstraLine& line, KxPointArray& store)
{
    // The boundary is written as given; whether it is closed depends on the line, not on its use
    // as an area.
    return OkstraWriteSurface(CreateLineObject_2(line, store));
}

Oklabi::Geometrie KxOkstra::CreateAreaObject_2(const std::vector<tagPOLYVERTEX>& vertices)
{
    return OkstraWriteSurface(CreateLineObject_2(vertices));
}

// Makes the slope edge part and its line but does not attach it: the slope and the edge side
// passed in are not used, so linking the returned part is left to the caller.
Oklabi::Fachobjekt* KxOkstra::CreateSlopePartObject(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* /*slope*/,
                                                    Oklabi::Fachobjekt* indistinct, int major, int minor,
                                                    const std::vector<tagPOLYVERTEX>& vertices, bool /*topEdge*/)
{
    Oklabi::Fachobjekt* part = CreateFachobjekt(data, QStringLiteral("Boeschungskantenabschnitt"));
    // The version test as the writers always made it: main version 1 or more and sub-version 12 or more.
    if (major >= 1 && minor >= 12) AddObjekt(part, QStringLiteral("undeutlich"), indistinct);
    // Bulges survive in both forms, as arcs of the geometry value or as "Kreisbogen" elements, and
    // OkstraGeometryLines reads them back under the same two names.
    if (major >= 2)
        part->Setze(QStringLiteral("Liniengeometrie"), Oklabi::AnyType::Erzeuge(CreateLineObject_2(vertices)));
    else
        AddObjekt(part, QStringLiteral("dargestellt_von_Linie"), CreateLineObject(data, vertices));
    return part;
}
