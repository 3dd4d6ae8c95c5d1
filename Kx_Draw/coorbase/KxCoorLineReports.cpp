// KxCoorLine: the length of a polyline, its area, its list and the heights interpolated and extrapolated along it,
// with their lists; lengths, stations, distances and radii reduced into the observation horizon through a datum.

#include "coorbase/KxCoorLine.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace kxcoorlinereports
{
// Measures a polyline leg by leg and writes the results through report templates. The public
// methods fetch the vertices anew, turn them into legs or stations, and pass lengths through a few
// shared helpers that reduce them at a height and bearing when a datum is given. Listing comes
// after the calculation in the length, area and height methods, so a missing template there costs
// rows but not the result. List combines the others: it takes plane lengths first, then uses them
// as the station and the perimeter for the reduced values. Heights that are not set carry a marker
// value that must be tested before any arithmetic.
constexpr unsigned kStateTexts = 11225;
constexpr unsigned kReduction = 11206;
constexpr unsigned kNoReduction = 11207;
// Bulges up to this size count as straight, which keeps the radius calculation away from a leg
// without curvature.
constexpr double kNoBulge = 1e-16;

QString StateText(int part)
{
    return StrPart(kxframework::Text(kStateTexts), part, u'|');
}

// The caller's reports win; the result can still be null, so callers test it before loading a
// template.
KxReports* ReportsOr(KxReports* reports, KxCoreServices& services)
{
    return reports ? reports : services.GetReports(1);
}

/// The coordinate length of the leg from a to b: the arc length for a bulge, else the chord.
double LegLength(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    // The bulge belongs to the leg that starts at a, so b.bulge plays no part here.
    if (std::abs(a.bulge) <= kNoBulge) return std::hypot(b.x - a.x, b.y - a.y);
    double radius = 0.0;
    double length = 0.0;
    KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, nullptr, nullptr, &length);
    return length;
}

/// Bearing (gon, 0 to 400) from a to b.
double Bearing(double ax, double ay, double bx, double by)
{
    return ArcTan(bx - ax, by - ay, KxAngleGon, 1);
}

bool HasZ(const tagPOLYVERTEX& v)
{
    // An exact comparison is enough for a stored marker, but not for a value calculated from it;
    // IsLineHeight handles those.
    return v.z != KxCoorLine::kUnset;
}

/// The height a leg from a to b is reduced at: the mean of the two heights, the one that is set, else the fallback.
double LegHeight(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double fallback)
{
    // Heights 100 and 110 give 105. Both must be set before averaging, or the marker value would
    // swamp the real height.
    if (HasZ(a) && HasZ(b)) return (a.z + b.z) / 2.0;
    if (HasZ(a)) return a.z;
    return HasZ(b) ? b.z : fallback;
}

/// A height the line gives at a station: 0 stands for none, and a leg with a vertex without height gives a value
/// near the unset one.
bool IsLineHeight(double height)
{
    // The limit is a tenth of the marker because interpolation scales it down: halfway between an
    // unset vertex and one at height 50 the result is about half of kUnset, which an equality test
    // would miss.
    return height != 0.0 && std::fabs(height) < KxCoorLine::kUnset / 10.0;
}

/// A length at (x, y, height) along the bearing through the datum: toGrid 0 from the plane into the horizon, 1 back;
/// the length itself without a datum.
double ReduceAt(KxDatum* datum, double x, double y, double height, double length, double bearing, int toGrid)
{
    // Callers may pass a null datum freely; their reduced values then equal the plane ones.
    if (!datum) return length;
    const double point[3] = {x, y, height};
    return datum->ReduceDist(point, length, bearing, toGrid);
}

/// The plane length of the leg from a to b brought into the horizon (unchanged without a datum).
double ReduceLeg(KxDatum* datum, const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double length, double fallback)
{
    // The point of reduction is the start vertex, not the middle of the leg, and the bearing is
    // that of the chord even when length is an arc length.
    return ReduceAt(datum, a.x, a.y, LegHeight(a, b, fallback), length, Bearing(a.x, a.y, b.x, b.y), 0);
}

/// The rest of a station beyond the last vertex (unreduced; `span` the station minus the length reached) continues
/// the last leg: reduced at the last vertex back along that leg, with the leg's height difference in space.
void AddBeyondEnd(const std::vector<tagPOLYVERTEX>& v, KxDatum* datum, double fallback, double rest, double span,
                  bool full3D, int direction, double lengths[2])
{
    // With fewer than two vertices there is no leg to give a bearing, so the rest is added as it
    // is and the space length stays unchanged.
    if (v.size() < 2) {
        lengths[0] += rest;
        return;
    }
    const tagPOLYVERTEX& last = v.back();
    const tagPOLYVERTEX& prior = v[v.size() - 2];
    const double part = ReduceAt(datum, last.x, last.y, HasZ(last) ? last.z : fallback, rest,
                                 Bearing(last.x, last.y, prior.x, prior.y), direction);
    lengths[0] += part;
    // This return also keeps a zero span out of the division below, as when the station falls
    // exactly on the last vertex without a datum.
    if (!full3D || span == 0.0) return;
    const double rise = HasZ(last) && HasZ(prior) ? (last.z - prior.z) * rest / span : 0.0;
    lengths[1] += std::hypot(rise, part);
}

/// One leg of the length list: coordinate length, its reduction, height difference and the direction at its start
/// vertex.
struct LengthLeg
{
    // Arc length for an arc, chord length for a straight leg.
    double length = 0.0;
    // Equal to length when there is no datum.
    double reduced = 0.0;
    // Stays 0 unless every vertex of the line has a height.
    double dz = 0.0;
    double direction = 0.0;
    // Signed: the sign gives the sense of the arc. Both radii stay 0 for a straight leg.
    double radius = 0.0;
    double reducedRadius = 0.0;
    bool arc = false;
};

/// The leg from a to b; with a datum its length and an arc's radius (at the centre, along the bearing from the
/// centre to a) are reduced into the horizon at the leg's height (the site level when neither end has one).
LengthLeg MeasureLeg(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, bool full3D, KxDatum* datum)
{
    LengthLeg leg;
    // Subtracting unset heights would give a huge or meaningless difference, so the caller's
    // full3D decides for the whole line.
    leg.dz = full3D ? b.z - a.z : 0.0;
    leg.arc = std::abs(a.bulge) > kNoBulge;
    // The 0 used without a datum has no effect, because ReduceAt then returns the length before
    // looking at the height.
    const double siteLevel = datum ? datum->GetSiteLevel() : 0.0;
    if (!leg.arc) {
        leg.length = std::hypot(b.x - a.x, b.y - a.y);
        leg.reduced = ReduceLeg(datum, a, b, leg.length, siteLevel);
        leg.direction = Bearing(a.x, a.y, b.x, b.y);
        return leg;
    }
    double cx = 0.0;
    double cy = 0.0;
    KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &leg.radius, nullptr, &cx, &cy, &leg.length);
    leg.reduced = ReduceLeg(datum, a, b, leg.length, siteLevel);
    const double outwards = Bearing(cx, cy, a.x, a.y);
    leg.reducedRadius = ReduceAt(datum, cx, cy, LegHeight(a, b, siteLevel), leg.radius, outwards, 0);
    // The tangent at the vertex: across the radius to it, turned with the sense of the arc.
    const double direction = outwards + (leg.radius >= 0.0 ? 100.0 : -100.0);
    // Adding a full circle first keeps fmod from returning a negative angle: 50 - 100 = -50
    // becomes 350, and 350 + 100 = 450 wraps to 50.
    leg.direction = std::fmod(direction + 400.0, 400.0);
    return leg;
}

/// Sets the distance fields of a leg: reduced and coordinate lengths.
// The space fields of a line without a height at every vertex are set empty, so that a template that shows them
// lists a blank instead of asking for a missing value.
void SetLegFields(KxReports& r, const LengthLeg& leg, bool full3D)
{
    r.SetListValue(QStringLiteral("HZDIST"), leg.reduced);
    r.SetListValue(QStringLiteral("HZDISTCOOR"), leg.length);
    if (!full3D) {
        r.SetListValue(QStringLiteral("SDIST"), QString());
        r.SetListValue(QStringLiteral("SDISTCOOR"), QString());
        return;
    }
    // The height difference itself is not reduced: a reduced length of 3 with a difference of 4
    // gives 5.
    r.SetListValue(QStringLiteral("SDIST"), std::hypot(leg.reduced, leg.dz));
    r.SetListValue(QStringLiteral("SDISTCOOR"), std::hypot(leg.length, leg.dz));
}

// A null leg stands for the last vertex, which has no leg after it; its slopes are listed blank.
void SetSlopeFields(KxReports& r, const LengthLeg* leg, bool full3D)
{
    if (!full3D || !leg) {
        r.SetListValue(QStringLiteral("SLOPE"), QString());
        r.SetListValue(QStringLiteral("SLOPECOOR"), QString());
        return;
    }
    // Percent, signed by the direction of the line: a fall of 2 over 100 gives -2.
    r.SetListValue(QStringLiteral("SLOPE"), leg->dz / leg->reduced * 100.0);
    r.SetListValue(QStringLiteral("SLOPECOOR"), leg->dz / leg->length * 100.0);
}

/// The description of the object type of the information, empty without one.
QString TypeDescription(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetDescription() : QString();
}

/// One vertex of the height interpolation: station, height (1e100 unset) and state (0 untouched, 1 a height that
/// carried others, 2 interpolated, 3 extrapolated).
struct HeightVertex
{
    double station = 0.0;
    double height = KxCoorLine::kUnset;
    int state = 0;
    // Index into the point array, or -1 when the vertex has none.
    std::int64_t point = -1;
};

bool HasHeight(const HeightVertex& v)
{
    return v.height != KxCoorLine::kUnset;
}

double HeightOnLine(const HeightVertex& a, const HeightVertex& b, double station)
{
    // Serves interpolation and extrapolation alike. With heights 10 and 20 at stations 0 and 100,
    // station 50 gives 15 and station 150 gives 25. Two vertices at the same station would divide
    // by zero, so the first height is taken.
    const double span = b.station - a.station;
    return span == 0.0 ? a.height : a.height + (b.height - a.height) * (station - a.station) / span;
}

/// Extrapolates beyond one end: `first` and `second` the indices of the two vertices with heights nearest that end,
/// step -1 towards the start, +1 towards the end.
void ExtrapolateEnd(std::vector<HeightVertex>& v, std::size_t first, std::size_t second, int step)
{
    bool any = false;
    // The index is signed so that stepping down from 0 reaches -1 and ends the loop. As first is
    // the outermost vertex with a height, the loop overwrites no given height.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(first) + step; i >= 0 && i < std::ssize(v); i += step) {
        v[static_cast<std::size_t>(i)].height =
            HeightOnLine(v[first], v[second], v[static_cast<std::size_t>(i)].station);
        v[static_cast<std::size_t>(i)].state = 3;
        any = true;
    }
    // The supporting vertices are marked only if something was filled; a line with a height at its
    // very end keeps state 0 there.
    if (any) v[first].state = v[second].state = 1;
}
} // namespace kxcoorlinereports

// Returns 1 once the lengths are known, whether or not the list could be written, and 0 with both
// lengths zero when the vertices are not available. lengths[0] is the horizontal length and
// lengths[1] the space length, both reduced when a datum is given.
int KxCoorLine::CalculateLength(double lengths[2], int* is3D, int list, int stationed, double startStation,
                                KxReports* reports, KxDatum* datum)
{
    using namespace kxcoorlinereports;
    lengths[0] = lengths[1] = 0.0;
    std::vector<tagPOLYVERTEX> vertices;
    KxStringArray names;
    if (!AssignCoords() || !GetPolyVertices(vertices, &names, 1)) return 0;
    // One vertex without height makes the whole line two-dimensional, and so does a line without
    // vertices.
    bool full3D = !vertices.empty();
    for (const tagPOLYVERTEX& vertex : vertices)
        full3D = full3D && vertex.z != kUnset;
    if (is3D) *is3D = full3D ? 1 : 0;
    std::vector<LengthLeg> legs;
    double planeTotal = 0.0;
    double spaceTotal = 0.0;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const LengthLeg& leg = legs.emplace_back(MeasureLeg(vertices[i], vertices[i + 1], full3D, datum));
        planeTotal += leg.length;
        lengths[0] += leg.reduced;
        // Without heights throughout, both space sums stay 0.
        if (!full3D) continue;
        spaceTotal += std::hypot(leg.length, leg.dz);
        lengths[1] += std::hypot(leg.reduced, leg.dz);
    }
    KxReports* r = list ? ReportsOr(reports, m_services) : nullptr;
    // Picks the template number for the plain or the stationed list; the opening template above
    // all rows is loaded separately with a different second argument.
    const auto load = [&](int plain, int stationedNumber) {
        return r->LoadTemplate(QStringLiteral("Geo.CalcLineLength%1").arg(stationed ? stationedNumber : plain), 0) == 1;
    };
    if (!r || r->LoadTemplate(QStringLiteral("Geo.CalcLineLength%1").arg(stationed ? 6 : 1), 1) != 1) return 1;
    r->SetListValue(QStringLiteral("$NAME"), GetName(1));
    r->SetListValue(QStringLiteral("$REDUCE"), datum ? kxframework::Text(kReduction) : kxframework::Text(kNoReduction));
    r->OutputList(1);
    // Four running stations, plane and space, each with and without reduction. Starting at 100,
    // legs of 50 and 30 put the vertices at 100, 150 and 180.
    double plane = startStation;
    double planeReduced = startStation;
    double space = startStation;
    double spaceReduced = startStation;
    // Each vertex is listed before its leg. A missing vertex template ends the rows, but the
    // totals are still tried afterwards.
    for (std::size_t i = 0; i < vertices.size() && load(2, 7); ++i) {
        const bool leg = i < legs.size();
        r->SetListValue(QStringLiteral("$NAME"), i < static_cast<std::size_t>(names.GetSize()) ? names[i] : QString());
        r->SetListValue(QStringLiteral("EAST"), vertices[i].x);
        r->SetListValue(QStringLiteral("NORTH"), vertices[i].y);
        if (full3D) r->SetListValue(QStringLiteral("HEIGHT"), vertices[i].z);
        else r->SetListValue(QStringLiteral("HEIGHT"), QString());
        r->SetListValue(QStringLiteral("AZIMUTH"), leg ? FormatDouble(legs[i].direction, 10) : QString());
        if (stationed) {
            // The stations are listed before the current leg is added, so they belong to this
            // vertex and not to the next.
            r->SetListValue(QStringLiteral("HZSTAT"), planeReduced);
            r->SetListValue(QStringLiteral("HZSTATCOOR"), plane);
            if (full3D) {
                r->SetListValue(QStringLiteral("SSTAT"), spaceReduced);
                r->SetListValue(QStringLiteral("SSTATCOOR"), space);
            } else {
                r->SetListValue(QStringLiteral("SSTAT"), QString());
                r->SetListValue(QStringLiteral("SSTATCOOR"), QString());
            }
            SetSlopeFields(*r, leg ? &legs[i] : nullptr, full3D);
        }
        r->OutputList(1);
        // The last vertex has no leg, and legs[i] below would be out of range.
        if (!leg) break;
        plane += legs[i].length;
        planeReduced += legs[i].reduced;
        space += std::hypot(legs[i].length, legs[i].dz);
        spaceReduced += std::hypot(legs[i].reduced, legs[i].dz);
        // The stationed list has no row for a straight leg, since its slope already stands in the
        // vertex row. The straight-leg template below is therefore reached only by the plain list.
        if (!legs[i].arc && stationed) continue;
        if (legs[i].arc ? !load(4, 8) : !load(3, 3)) break;
        if (legs[i].arc) {
            r->SetListValue(QStringLiteral("RADIUS"),
                            FormatDouble(datum ? legs[i].reducedRadius : legs[i].radius, 8));
            r->SetListValue(QStringLiteral("RADIUSCOOR"), FormatDouble(legs[i].radius, 8));
        }
        SetLegFields(*r, legs[i], full3D);
        if (!stationed) SetSlopeFields(*r, &legs[i], full3D);
        // An arc row shows the bearing of the chord; the tangent at its start is the one shown in
        // the vertex row.
        if (legs[i].arc)
            r->SetListValue(QStringLiteral("AZIMUTH"),
                            Bearing(vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y));
        else
            r->SetListValue(QStringLiteral("AZIMUTH"), FormatDouble(legs[i].direction, 10));
        r->OutputList(1);
    }
    // The totals run from the first vertex and leave out startStation.
    if (!load(5, 9)) return 1;
    r->SetListValue(QStringLiteral("HZLEN"), lengths[0]);
    r->SetListValue(QStringLiteral("HZLENCOOR"), planeTotal);
    r->SetListValue(QStringLiteral("SLEN"), full3D ? FormatDouble(lengths[1], 8) : QString());
    r->SetListValue(QStringLiteral("SLENCOOR"), full3D ? FormatDouble(spaceTotal, 8) : QString());
    r->OutputList(1);
    return 1;
}

// Returns 0 without reports, points or a required template, even if some rows have already been
// put out by then.
int KxCoorLine::List(KxReports* reports, KxDatum* datum, int reduce)
{
    using namespace kxcoorlinereports;
    KxReports* r = ReportsOr(reports, m_services);
    if (!r || !m_pPoints || r->LoadTemplate(QStringLiteral("CoorLine.List2"), 1) != 1) return 0;
    // A null pointer here switches off every reduction below, so the reduced columns repeat the
    // coordinate values.
    KxDatum* reducing = reduce ? datum : nullptr;
    double lengths[2] = {};
    int full3D = 0;
    // Called without a datum on purpose: the plane length is needed as the station in the next
    // step.
    CalculateLength(lengths, &full3D, 0, 0, 0.0, nullptr);
    double reduced[2] = {lengths[0], lengths[1]};
    // The station is the full plane length, so the walk covers every leg and gives the reduced
    // length of the whole line.
    if (reducing) CalculateLengthStation(lengths[0], reduced, nullptr, reducing, -1, 0);
    const bool closed = IsClosed() != 0;
    double result[3] = {};
    KxFeedback& feedback = reports ? reports->Feedback() : KxFeedback::Silent();
    // The number -1 keeps the area calculation from writing a list of its own. result receives the
    // centroid and perimeter and must start at zero, because a refused area leaves it untouched.
    const double area = closed ? CalculateArea(result, nullptr, -1, nullptr, feedback) : 0.0;
    const double reducedArea =
        closed && reducing ? reducing->ReduceArea(result, area, lengths[0], 2, GetMeanElevation(), nullptr) : area;
    // Shared by the opening and closing rows; the values are set again after the closing template
    // is loaded.
    const auto header = [&] {
        r->SetListValue(QStringLiteral("$LAYER"), TypeDescription(m_ObjInfo));
        r->SetListValue(QStringLiteral("PCOUNT"), GetVertexCount());
        r->SetListValue(QStringLiteral("ACOUNT"), m_Coord);
        r->SetListValue(QStringLiteral("LENGTHCOOR"), lengths[0]);
        r->SetListValue(QStringLiteral("LENGTH"), reduced[0]);
        r->SetListValue(QStringLiteral("LEN3DCOOR"), full3D ? FormatDouble(lengths[1], 8) : QString());
        r->SetListValue(QStringLiteral("LEN3D"), full3D ? FormatDouble(reduced[1], 8) : QString());
        r->SetListValue(QStringLiteral("AREACOOR"), closed ? FormatDouble(area, 8) : QString());
        r->SetListValue(QStringLiteral("AREA"), closed ? FormatDouble(reducedArea, 8) : QString());
        r->SetListValue(QStringLiteral("$CLOSED"), closed ? QStringLiteral("x") : QString());
        r->SetListValue(QStringLiteral("$LNAME"), GetName(1));
    };
    header();
    r->OutputList(1);
    // The vertices with the arc points between them; each vertex entry takes the next vertex, each arc marker the
    // arc points that follow.
    std::vector<tagPOLYVERTEX> positions;
    // Last argument 0 brings the arc points in as separate positions, unlike the calls with 1 that
    // work with bulges.
    GetPolyVertices(positions, nullptr, 0);
    std::size_t cursor = 0;
    for (std::int64_t e = 0; e < GetCountInArray(); ++e) {
        const std::int64_t value = m_arrIndex[e];
        if (value == kHole) continue;
        if (value >= 0) {
            // Keeps the cursor in step with the entries. For positions vertex, arc, arc, vertex
            // and the entries point, marker, point, it moves from 0 to 1, then to 3, then to 4.
            while (cursor < positions.size() && positions[cursor].arcPoint)
                ++cursor;
            ++cursor;
            if (r->LoadTemplate(QStringLiteral("CoorLine.List3"), 0) != 1) return 0;
            char16_t name[KxPointArray::kNameLength + 1] = {};
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            tag_OBJINFO info;
            std::uint32_t validity = 0;
            // If the point cannot be read, its row is still put out, so the number of rows matches
            // the entries.
            if (m_pPoints->GetPoint(value, name, &validity, &x, &y, &z, &info)) {
                r->SetListValue(QStringLiteral("$PNAME"),
                                QString::fromUtf16(name, KxPointArray::kNameLength).trimmed());
                r->SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
                r->SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
                r->SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
                r->SetListValue(QStringLiteral("$TEXT"), TypeDescription(info));
            }
            r->OutputList(1);
            continue;
        }
        if (r->LoadTemplate(QStringLiteral("CoorLine.List4"), 0) != 1) return 0;
        for (; cursor < positions.size() && positions[cursor].arcPoint; ++cursor) {
            r->SetListValue(QStringLiteral("EAST"), positions[cursor].x);
            r->SetListValue(QStringLiteral("NORTH"), positions[cursor].y);
            r->SetListValue(QStringLiteral("HEIGHT"),
                            positions[cursor].z != kUnset ? FormatDouble(positions[cursor].z, 6) : QString());
        }
        unsigned kind = 0;
        const double radius = GetRadius(e, &kind);
        r->SetListValue(QStringLiteral("RADIUSCOOR"), radius);
        // Reduction needs the neighbouring points, so the entry index is passed along with the
        // radius.
        r->SetListValue(QStringLiteral("RADIUS"), reducing ? ReduceArcRadius(e, radius, *reducing) : radius);
        r->OutputList(1);
    }
    // The closing row is optional; without its template the list still counts as complete.
    if (r->LoadTemplate(QStringLiteral("CoorLine.List4a"), 0) == 1) {
        header();
        r->OutputList(1);
    }
    return 1;
}

// Returns the area without sign, or 0 with result untouched if the line is too short, crosses
// itself according to CheckIntersect, or gives no vertices. A negative number suppresses the list,
// 0 lists without a number, and a positive one is shown.
double KxCoorLine::CalculateArea(double result[3], const QString* title, int number, KxReports* reports,
                                 KxFeedback& feedback)
{
    using namespace kxcoorlinereports;
    if (!AssignCoords()) return 0.0;
    const bool closed = IsClosed() != 0;
    // A closed line repeats its first point, so both cases need three distinct positions: a closed
    // triangle has 4 coordinates, an open one 3 + 1.
    if (m_Coord + (closed ? 0 : 1) <= 3 || !CheckIntersect(1, 1, nullptr, feedback)) return 0.0;
    std::vector<tagPOLYVERTEX> vertices;
    KxStringArray names;
    if (!GetPolyVertices(vertices, &names, 1) || vertices.empty()) return 0.0;
    if (!closed) {
        tagPOLYVERTEX first = vertices.front();
        // The copy only ends the ring and starts no leg, so it must not carry the bulge of the
        // first one.
        first.bulge = 0.0;
        vertices.push_back(first);
        // Names are matched to vertices by index, so the added vertex needs an entry too.
        names.Add(names.GetSize() > 0 ? names[0] : QString());
    }
    KxPolyVertexArray list;
    for (tagPOLYVERTEX& vertex : vertices)
        list.Add(&vertex);
    KxPoint centroid;
    double perimeter = 0.0;
    // The sign would depend on the direction in which the line runs.
    const double area = std::abs(KxDrawBase::CalcArea(list, &centroid, &perimeter, nullptr));
    result[0] = centroid.x;
    result[1] = centroid.y;
    result[2] = perimeter;
    KxReports* r = number >= 0 ? ReportsOr(reports, m_services) : nullptr;
    if (!r || r->LoadTemplate(QStringLiteral("Line.CalculateArea1"), 1) != 1) return area;
    const QString name = GetName(1);
    r->SetListValue(QStringLiteral("$NO"), number > 0 ? QString::number(number) : QString());
    r->SetListValue(QStringLiteral("$NAME"), name);
    r->SetListValue(QStringLiteral("$TITLE"), title ? title->trimmed() : name);
    r->OutputList(1);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (r->LoadTemplate(QStringLiteral("Line.CalculateArea2"), 0) != 1) return area;
        // The distance column covers straight legs only. After an arc it shows 0, because the arc
        // row in between has already given the length.
        const bool afterArc = i > 0 && std::abs(vertices[i - 1].bulge) > kNoBulge;
        r->SetListValue(QStringLiteral("NO"), static_cast<std::int64_t>(i + 1));
        r->SetListValue(QStringLiteral("$NAME"), i < static_cast<std::size_t>(names.GetSize()) ? names[i] : QString());
        r->SetListValue(QStringLiteral("EAST"), vertices[i].x);
        r->SetListValue(QStringLiteral("NORTH"), vertices[i].y);
        r->SetListValue(QStringLiteral("DISTANCE"), i == 0 || afterArc ? 0.0
                                                                       : std::hypot(vertices[i].x - vertices[i - 1].x,
                                                                                    vertices[i].y - vertices[i - 1].y));
        r->OutputList(1);
        // No arc row follows the last vertex, as there is no vertex i + 1 to measure to.
        if (i + 1 == vertices.size() || std::abs(vertices[i].bulge) <= kNoBulge) continue;
        if (r->LoadTemplate(QStringLiteral("Line.CalculateArea3"), 0) != 1) return area;
        const tagPOLYVERTEX& a = vertices[i];
        const tagPOLYVERTEX& b = vertices[i + 1];
        double radius = 0.0;
        double length = 0.0;
        KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, nullptr, nullptr, &length);
        r->SetListValue(QStringLiteral("RADIUS"), radius);
        r->SetListValue(QStringLiteral("LENGTH"), length);
        // Height of the arc over its chord, with the sign of the bulge: a chord of 10 with bulge 1
        // is a semicircle and gives 5.
        r->SetListValue(QStringLiteral("RISE"), std::hypot(b.x - a.x, b.y - a.y) / 2.0 * a.bulge);
        r->OutputList(1);
    }
    if (r->LoadTemplate(QStringLiteral("Line.CalculateArea4"), 0) != 1) return area;
    r->SetListValue(QStringLiteral("EASTCENT"), centroid.x);
    r->SetListValue(QStringLiteral("NORTHCENT"), centroid.y);
    r->SetListValue(QStringLiteral("SURROUND"), perimeter);
    r->SetListValue(QStringLiteral("AREA"), area);
    r->OutputList(1);
    return area;
}

// Fills missing heights linearly along the line and returns how many were calculated. The points
// themselves are not changed; the results go to the caller through done and heights, appended in
// vertex order.
std::int64_t KxCoorLine::InterpolateElevations(int inner, int extrapolate, int list, std::vector<std::int64_t>* done,
                                               std::vector<double>* heights, KxReports* reports)
{
    using namespace kxcoorlinereports;
    std::vector<tagPOLYVERTEX> vertices;
    KxStringArray names;
    if (!GetPolyVertices(vertices, &names, 1) || !m_pPoints) return 0;
    std::vector<HeightVertex> v(vertices.size());
    const std::int64_t vertexCount = GetVertexCount();
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Stations follow the line, so an arc counts with its arc length and not its chord.
        if (i > 0) v[i].station = v[i - 1].station + LegLength(vertices[i - 1], vertices[i]);
        v[i].height = vertices[i].z;
        v[i].point = static_cast<std::int64_t>(i) < vertexCount ? GetIndexOfVertex(static_cast<std::int64_t>(i)) : -1;
    }
    // Collected before anything is filled, in ascending order, so calculated heights never serve
    // as support for others.
    std::vector<std::size_t> known;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (HasHeight(v[i])) known.push_back(i);
    // A single height gives no slope. The outermost pair at each end defines the line used there:
    // with heights at vertices 2, 4 and 7, vertices 0 and 1 follow 2 and 4, and later ones follow
    // 4 and 7.
    if (extrapolate && known.size() >= 2) {
        ExtrapolateEnd(v, known[0], known[1], -1);
        ExtrapolateEnd(v, known[known.size() - 1], known[known.size() - 2], 1);
    }
    if (inner) {
        for (std::size_t k = 0; k + 1 < known.size(); ++k) {
            const std::size_t a = known[k];
            const std::size_t b = known[k + 1];
            // Neighbouring heights have nothing between them and keep their state.
            if (b == a + 1) continue;
            for (std::size_t i = a + 1; i < b; ++i) {
                // Heights 10 and 40 at stations 0 and 30 give 20 and 30 for the vertices at
                // stations 10 and 20.
                v[i].height = HeightOnLine(v[a], v[b], v[i].station);
                v[i].state = 2;
            }
            v[a].state = v[b].state = 1;
        }
    }
    // done may already hold points from the caller. They are listed with text part 4, which is why
    // the list is written before this call adds its own.
    const auto isDone = [done](std::int64_t point) {
        return done && std::find(done->begin(), done->end(), point) != done->end();
    };
    KxReports* r = list ? ReportsOr(reports, m_services) : nullptr;
    if (r && r->LoadTemplate(QStringLiteral("CoorLine.InterpolateElev2"), 1) == 1) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::uint32_t validity = v[i].point >= 0 ? m_pPoints->GetValidity(v[i].point) : 0u;
            const bool given = v[i].state > 0 || isDone(v[i].point);
            r->SetListValue(QStringLiteral("$PNAME"),
                            i < static_cast<std::size_t>(names.GetSize()) ? names[i] : QString());
            r->SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(vertices[i].x, validity, 0, u'.', 0));
            r->SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(vertices[i].y, validity, 0, u'.', 0));
            // A calculated height is missing from the point's own validity; 7 includes bit 4, the
            // one ReduceArcRadius tests for a height, so that it is shown.
            r->SetListValue(QStringLiteral("HEIGHT"),
                            KxPointArray::FormatZ(v[i].height, given ? 7u : validity, 0, u'.', 0));
            r->SetListValue(QStringLiteral("LENGTH"), v[i].station);
            r->SetListValue(QStringLiteral("$TEXT"), StateText(isDone(v[i].point) ? 4 : v[i].state));
        }
        r->SetListValue(QStringLiteral("$LNAME"), GetName(1));
        r->OutputList(1);
    }
    std::int64_t count = 0;
    for (const HeightVertex& vertex : v) {
        // States 0 and 1 are heights left as they were, or vertices that are still without one.
        if (vertex.state < 2) continue;
        if (done) done->push_back(vertex.point);
        if (heights) heights->push_back(vertex.height);
        ++count;
    }
    return count;
}

// Reduces the radius of the arc marker at entry, midway between the points on either side.
// m_pPoints must be set, which List checks before calling.
double KxCoorLine::ReduceArcRadius(std::int64_t entry, double radius, KxDatum& datum) const
{
    using namespace kxcoorlinereports;
    tagPOLYVERTEX ends[2];
    for (int side = 0; side < 2; ++side) {
        const std::int64_t step = side == 0 ? -1 : 1;
        std::int64_t e = entry + step;
        // Steps over holes and further markers to the nearest real point.
        while (e >= 0 && e < GetCountInArray() && m_arrIndex[e] < 0)
            e += step;
        // A marker without a point on both sides cannot be placed, so its radius comes back
        // unreduced.
        if (e < 0 || e >= GetCountInArray()) return radius;
        tagPOLYVERTEX& v = ends[side];
        // Bit 4 of the validity stands for the height; without it z is set to the marker that
        // LegHeight recognises.
        if (!(m_pPoints->GetPoint(m_arrIndex[e], &v.x, &v.y, &v.z) & 4u)) v.z = kUnset;
    }
    const double middle[3] = {(ends[0].x + ends[1].x) / 2.0, (ends[0].y + ends[1].y) / 2.0,
                              LegHeight(ends[0], ends[1], datum.GetSiteLevel())};
    // The sign carries the sense of the arc, so it is taken from the original radius whatever the
    // reduction returns.
    return std::copysign(datum.ReduceDist(middle, radius, 0.0, 0), radius);
}

// Walks the legs up to the station, adding whole legs, then the part of the leg on which the
// station lies. Stations before the start or beyond the end continue the first or last leg.
// Returns 0 only if the vertices are not available.
int KxCoorLine::CalculateLengthStation(double station, double lengths[2], int* is3D, KxDatum* datum,
                                       std::int64_t heightLimit, int direction)
{
    using namespace kxcoorlinereports;
    lengths[0] = lengths[1] = 0.0;
    std::vector<tagPOLYVERTEX> v;
    if (!AssignCoords() || !GetPolyVertices(v, nullptr, 1)) return 0;
    // The heights examined: those of the vertices before the limiting point's vertex, or of all.
    const std::int64_t limit = heightLimit < 0 ? -1 : GetVertexOfIndex(heightLimit);
    const std::size_t examined = limit < 0 ? v.size() : std::min(v.size(), static_cast<std::size_t>(limit));
    double sum = 0.0;
    // Only the examined vertices decide this, so a missing height behind the limiting point does
    // not make the line two-dimensional.
    bool full3D = examined > 0;
    for (std::size_t i = 0; i < examined; ++i) {
        full3D = full3D && HasZ(v[i]);
        sum += HasZ(v[i]) ? v[i].z : 0.0;
    }
    if (is3D) *is3D = full3D ? 1 : 0;
    const double siteLevel = datum ? datum->GetSiteLevel() : 0.0;
    // Mean height of the examined vertices, or the site level if one of them has none; without a
    // datum that is 0 and has no effect.
    const double fallback = full3D ? sum / static_cast<double>(examined) : siteLevel;
    if (station < 0.0) {
        lengths[0] = station;
        if (!datum || v.size() < 2) return 1;
        const double start = GetElevation(0.0);
        // The positive distance is reduced at the first vertex, along the first leg extended
        // backwards, and the sign is put back afterwards. The space length stays 0 here.
        lengths[0] = -ReduceAt(datum, v[0].x, v[0].y, IsLineHeight(start) ? start : fallback, -station,
                               Bearing(v[1].x, v[1].y, v[0].x, v[0].y), direction);
        return 1;
    }
    double plane = 0.0;
    double horizon = 0.0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const double length = LegLength(v[i], v[i + 1]);
        // The leg's horizon length; the sums compare the station with plane or horizon lengths by direction.
        const double reduced = ReduceLeg(datum, v[i], v[i + 1], length, fallback);
        const double dz = HasZ(v[i]) && HasZ(v[i + 1]) ? v[i + 1].z - v[i].z : 0.0;
        // With direction 0, legs of 100 and 100 and station 150, the first leg is added whole and
        // the second gives a rest of 50. The comparison is strict, so a station exactly on a
        // vertex passes to the next leg with a rest of 0.
        if (station < (direction == 0 ? plane : lengths[0]) + length) {
            const double rest = station - (!datum ? lengths[0] : direction == 0 ? plane : horizon);
            const double along = direction == 0 ? station : lengths[0] + rest;
            const KxPoint at = GetPosition(along);
            const double elevation = GetElevation(along);
            const bool hasElevation = IsLineHeight(elevation);
            double height = HasZ(v[i]) ? v[i].z : fallback;
            double rise = 0.0;
            // The part is reduced at the mean of the start height and the height at the station,
            // not at that of the whole leg.
            if (hasElevation) height = HasZ(v[i]) ? (v[i].z + elevation) / 2.0 : elevation;
            if (hasElevation && HasZ(v[i])) rise = elevation - v[i].z;
            const double part =
                ReduceAt(datum, v[i].x, v[i].y, height, rest, Bearing(v[i].x, v[i].y, at.x, at.y), direction);
            lengths[0] += part;
            if (full3D) lengths[1] += std::hypot(rise, part);
            return 1;
        }
        if (direction == 0) {
            lengths[0] += reduced;
            if (full3D) lengths[1] += std::hypot(dz, reduced);
            // With direction 0 the station is a plane length, so plane sums are kept beside the
            // reduced result to compare it with.
            plane += length;
        } else {
            lengths[0] += length;
            horizon += reduced;
            if (full3D) lengths[1] += std::hypot(dz, length);
        }
    }
    AddBeyondEnd(v, datum, fallback, station - (!datum ? lengths[0] : direction == 0 ? plane : horizon),
                 station - lengths[0], full3D, direction, lengths);
    return 1;
}

// Reduces a free distance for the line as a whole: at the centre of its extent, with bearing 0 and
// at its mean height plus the offset.
double KxCoorLine::GetReduceDist(double distance, KxDatum* datum, int flag, double heightOffset)
{
    if (!datum) return distance;
    const double mean = GetMeanElevation();
    double height = mean + heightOffset;
    // The mean is tested as well as the sum, because an offset added to the marker value would
    // hide it.
    if (mean == kNoHeight || height == kNoHeight) height = datum->GetSiteLevel();
    KxRect extent;
    GetMinMaxBox(&extent);
    const KxPoint centre = extent.Center();
    const double point[3] = {centre.x, centre.y, height};
    const double reduced = datum->ReduceDist(point, distance, 0.0, flag);
    return distance < 0.0 ? -reduced : reduced;
}
