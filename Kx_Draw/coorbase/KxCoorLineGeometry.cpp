// Geometry on one polyline and between two: measures along it, nearest vertex and position, intersections,
// reversing, docking, joining, dividing and the redundancy test. Stations are plane distances (m) from the first
// vertex; measures along the vertices with bulges count arcs by their exact length, those along the cache by the
// chords of the interpolated points.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
/// Plane length of the leg from a to b: the arc's length when a carries a bulge, else the chord.
double CoorLineLegLength(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    // A bulge this close to zero counts as a straight leg, so BulgeToRadius is not asked for an
    // arc without a finite radius.
    if (std::fabs(a.bulge) <= 1e-16) return std::hypot(b.x - a.x, b.y - a.y);
    double length = 0.0;
    KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, nullptr, nullptr, nullptr, nullptr, &length);
    return length;
}

// Plane distance from (x, y) to the straight segment from a to b. The foot's fraction t is clamped
// to 0..1, so beyond an end the distance to that end counts: from (13, 4) to (0, 0)-(10, 0), t is
// 1.3, becomes 1, and the result is 5. Coinciding ends give t = 0, the distance to a, instead of a
// division by zero.
double CoorLineSegmentDistance(double x, double y, const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

/// Distance from (x, y) to the leg from a to b, the arc of a's bulge taken exactly.
double CoorLineLegDistance(double x, double y, const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    if (std::fabs(a.bulge) <= 1e-16) return CoorLineSegmentDistance(x, y, a, b);
    double radius = 0.0, cx = 0.0, cy = 0.0, start = 0.0, end = 0.0;
    KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, &cx, &cy, nullptr, &start, &end);
    // A radius of 0 means that no arc came back; the chord stands in for it.
    if (radius == 0.0) return CoorLineSegmentDistance(x, y, a, b);
    // Angles in degrees, counter-clockwise from east, start <= end.
    double angle = std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees, while the arc may run past 180. On an arc from 170 to 190 a
    // point seen at -175 becomes 185 and is recognised as inside the sweep.
    while (angle < start)
        angle += 360.0;
    const double ends = std::min(std::hypot(x - a.x, y - a.y), std::hypot(x - b.x, y - b.y));
    // Outside the sweep the circle itself is not part of the leg, so only the distance to the
    // nearer end counts.
    if (angle > end) return ends;
    return std::min(ends, std::fabs(std::hypot(x - cx, y - cy) - std::fabs(radius)));
}

// Each leg is probed at k/16 of its course for k = 1 to 15; its ends are left to the vertex test.
constexpr int kCoorLineLegSamples = 16;

/// The point at the fraction f of the leg from a to b, along the arc of a's bulge when it has one.
KxPoint CoorLineLegPoint(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double f)
{
    // The radius doubles as the straight-leg mark: it stays 0 when no arc is asked for, and the
    // point is then taken on the chord.
    double radius = 0.0, cx = 0.0, cy = 0.0, start = 0.0, end = 0.0;
    if (std::fabs(a.bulge) > 1e-16)
        KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, &cx, &cy, nullptr, &start, &end);
    if (radius == 0.0) return KxPoint(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
    const double angle = (start + f * (end - start)) * std::numbers::pi / 180.0;
    return KxPoint(cx + std::fabs(radius) * std::cos(angle), cy + std::fabs(radius) * std::sin(angle));
}

/// The point indices of the vertices, holes left out.
std::vector<std::int64_t> CoorLineVertexList(const KxCoorLine& line)
{
    std::vector<std::int64_t> vertices;
    for (std::int64_t i = 0; i < line.GetCountInArray(); ++i) {
        // Holes are negative entries. Leaving them out makes a position in the result a vertex
        // number, which is what GetRadiusOfVertex takes, and not an entry number of the array.
        if (line.GetValueInArray(i) >= 0) vertices.push_back(line.GetValueInArray(i));
    }
    return vertices;
}

// Closed means that the first point is repeated at the end, with at least three entries. A-B-A
// therefore counts as closed with two different vertices, while A-A does not.
bool CoorLineIsClosedList(const std::vector<std::int64_t>& vertices)
{
    return vertices.size() >= 3 && vertices.back() == vertices.front();
}

/// Whether the legs of the short polyline carry the arcs of the legs of the long one they run along: `found`
/// holds the long line's vertex number of each used vertex of the short one, `step` the direction of the run.
bool CoorLineSameArcs(const KxCoorLine& shortLine, const KxCoorLine& longLine, const std::vector<std::int64_t>& found,
                      std::int64_t used, std::int64_t step, bool closedShort)
{
    constexpr double same = 0.00001;
    std::vector<double> shortRadii, longRadii;
    for (std::int64_t k = 0; k < used; ++k) {
        shortRadii.push_back(shortLine.GetRadiusOfVertex(k));
        // The long line's radii are put in the order of the short line's vertices, so both lists
        // can be compared by the same k.
        longRadii.push_back(longLine.GetRadiusOfVertex(found[static_cast<std::size_t>(k)]));
    }
    // A closed short line with two used vertices is A-B-A. One pair of radii that agrees in size
    // is enough here, whatever the signs.
    if (closedShort && used == 2) {
        for (std::size_t k = 0; k < 2; ++k) {
            if (std::fabs(std::fabs(longRadii[k]) - std::fabs(shortRadii[k])) < same) return true;
        }
        return false;
    }
    // The legs only: an open short line has no leg after its last vertex.
    const std::size_t legs = static_cast<std::size_t>(closedShort ? used : used - 1);
    // Running backwards, the arc of short leg k is stored at the long line's vertex of k + 1, so
    // the last leg of a closed line needs the first radius once more after the end.
    longRadii.push_back(longRadii[0]);
    for (std::size_t k = 0; k < legs; ++k) {
        // Against the run an arc has the opposite sign. Take C-B-A along A-B-C with radius 5 on
        // A-B: the short leg B-A has -5, and -5 + 5 = 0 shows the same arc.
        const bool equal = step == 1 ? std::fabs(longRadii[k] - shortRadii[k]) < same
                                     : std::fabs(shortRadii[k] + longRadii[k + 1]) < same;
        if (!equal) return false;
    }
    return true;
}
} // namespace

// ---- Measures along the polyline -----------------------------------------------------------------------------------

double KxCoorLine::GetLength()
{
    // A polyline given by an azimuth carries its length itself; its vertices are not consulted.
    if (m_bHasAzimuth) return m_dAzimuthLength;
    std::vector<tagPOLYVERTEX> vertices;
    if (!GetPolyVertices(vertices, nullptr, 1)) return 0.0;
    double length = 0.0;
    for (std::size_t i = 1; i < vertices.size(); ++i)
        length += CoorLineLegLength(vertices[i - 1], vertices[i]);
    return length;
}

// Walks the cached points, arcs being chords here, up to the segment that holds the station and
// interpolates in it. With segments of 10 and 5, station 12 lies at f = (12 - 10) / 5 = 0.4 of the
// second. A station beyond the end, or missing coordinates, gives the point (kUnset, kUnset).
KxPoint KxCoorLine::GetPosition(double station)
{
    const KxPoint unset(kUnset, kUnset);
    if (!AssignCoords()) return unset;
    double covered = 0.0;
    for (std::int64_t i = 0; i + 1 < m_Coord; ++i) {
        const KxPoint a = GetCoordPoint(i), b = GetCoordPoint(i + 1);
        const double length = a.DistTo(b);
        // Coinciding neighbours add no length and would make the division for f fail.
        if (length <= 0.0) continue;
        // A negative station falls on the first segment's line before its start.
        if (covered + length >= station) {
            const double f = (station - covered) / length;
            return KxPoint(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
        }
        covered += length;
    }
    return unset;
}

// Interpolates the height between the vertices around the station, with arcs by their exact
// length, so stations differ slightly from those of GetPosition on curved legs. Beyond the end the
// last usable leg is extended: a leg of 10 rising from 100 to 101 gives 101.2 at station 12. The
// result 0 also stands for a polyline without a usable leg.
double KxCoorLine::GetElevation(double station)
{
    std::vector<tagPOLYVERTEX> vertices;
    if (!GetPolyVertices(vertices, nullptr, 1) || vertices.size() < 2) return 0.0;
    const double shortest = m_services.GetTolerance(2, 1);
    double covered = 0.0;
    std::size_t chosen = 0;
    double chosenStart = 0.0, chosenLength = 0.0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const double length = CoorLineLegLength(vertices[i - 1], vertices[i]);
        // Legs no longer than the tolerance are not used for the slope, since a tiny divisor would
        // blow up height differences. Their length is still added to covered, so later stations do
        // not shift.
        if (length > shortest) {
            chosen = i;
            chosenStart = covered;
            chosenLength = length;
            if (covered + length >= station) break;
        }
        covered += length;
    }
    // Legs are numbered from 1, which leaves 0 free to say that no leg was long enough.
    if (chosen == 0) return 0.0;
    const tagPOLYVERTEX& a = vertices[chosen - 1];
    const tagPOLYVERTEX& b = vertices[chosen];
    return a.z + (b.z - a.z) * (station - chosenStart) / chosenLength;
}

// ---- Nearest ------------------------------------------------------------------------------------------------------

std::int64_t KxCoorLine::GetNearestVertex(double x, double y, std::int64_t* entry)
{
    if (!AssignCoords()) return -1;
    double best = 1e20;
    std::int64_t found = -1;
    for (std::int64_t i = 0; i < m_nCachedCount; ++i) {
        // A hole has no point to measure to.
        if (m_arrIndex[i] < 0) continue;
        // The cache also holds the interpolated arc points, so an entry's coordinates are found
        // through m_entryPos and not at the entry's own number.
        const double d = GetCoordPoint(m_entryPos[static_cast<std::size_t>(i)]).DistTo(x, y);
        // The strict comparison keeps the earliest of equally near vertices; on a closed line that
        // is the first entry, not its repetition at the end.
        if (d < best) {
            best = d;
            found = i;
        }
    }
    if (found < 0) return -1;
    // The entry is the position in the vertex array with holes counted; the return value is the
    // index of the point stored there.
    if (entry) *entry = found;
    return m_arrIndex[found];
}

// Returns the distance to the nearest position on the cached chords and puts that position into fx
// and fy. Without one it returns 1e20 and leaves both outputs untouched, so callers must check the
// distance before using them.
double KxCoorLine::GetNearestPos(double x, double y, double* fx, double* fy)
{
    if (!AssignCoords()) return 1e20;
    const double shortest = m_services.GetTolerance(2, 0) / 100.0;
    const double shortest2 = shortest * shortest;
    // Squared distances on the raw cache arrays: one square root per call, not per segment.
    const double* xs = m_cacheXY.get();
    // All x values come first in the block and the y values start after the full capacity, not
    // after the number of points in use.
    const double* ys = xs + m_nCacheCapacity;
    double best2 = 1e40;
    double bestX = 0.0, bestY = 0.0;
    for (std::int64_t i = 0; i + 1 < m_Coord; ++i) {
        const double ax = xs[i], ay = ys[i];
        const double dx = xs[i + 1] - ax, dy = ys[i + 1] - ay;
        const double length2 = dx * dx + dy * dy;
        const bool point = length2 < 1e-32;
        // Very short segments are skipped because their direction is unreliable, but coinciding
        // points are kept as a single point with t = 0. A polyline whose points all coincide thus
        // still yields a position.
        if (!point && length2 <= shortest2) continue;
        double t = point ? 0.0 : ((x - ax) * dx + (y - ay) * dy) / length2;
        t = t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : t;
        const double footX = ax + t * dx, footY = ay + t * dy;
        const double d2 = (x - footX) * (x - footX) + (y - footY) * (y - footY);
        if (d2 < best2) {
            best2 = d2;
            bestX = footX;
            bestY = footY;
        }
    }
    // 1e40 is the square of 1e20, the value that reports no result; an unchanged best2 means that
    // no segment was usable.
    if (best2 >= 1e40) return 1e20;
    if (fx) *fx = bestX;
    if (fy) *fy = bestY;
    return std::sqrt(best2);
}

// Finds the leg with the nearest perpendicular foot and returns the point indices of its two
// vertices. It reads the cache as it stands, so AssignCoords must have succeeded before. On 0
// offset is 1e20 and start and end are not written.
int KxCoorLine::NearestLegFoot(double x, double y, std::int64_t* start, std::int64_t* end, double* offset)
{
    // Legs of the cache polygon, an arc by the chords of its interpolated points; only feet within a chord count.
    int found = 0;
    *offset = 1e20;
    for (std::int64_t i = FirstVertexAfter(-1); i >= 0 && i < m_nCachedCount;) {
        const std::int64_t j = FirstVertexAfter(i);
        if (j < 0) break;
        // Between the cache positions of two successive vertices lie the interpolated points of
        // the arc, so this loop visits the chords of one leg.
        for (std::int64_t p = m_entryPos[static_cast<std::size_t>(i)]; p < m_entryPos[static_cast<std::size_t>(j)];
             ++p) {
            const KxPoint a = GetCoordPoint(p), b = GetCoordPoint(p + 1);
            const double length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            if (length2 <= 0.0) continue;
            const double t = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length2;
            // The fraction is not clamped: a point off the outer side of a corner may have no foot
            // on either neighbouring leg, and the caller then decides by the end points.
            if (t < 0.0 || t > 1.0) continue;
            const double d = std::hypot(x - (a.x + t * (b.x - a.x)), y - (a.y + t * (b.y - a.y)));
            if (d < *offset) {
                *offset = d;
                *start = m_arrIndex[i];
                *end = m_arrIndex[j];
                found = 1;
            }
        }
        i = j;
    }
    return found;
}

std::int64_t KxCoorLine::GetNearestVertexAlongLine(double x, double y, KxLineProjectParts)
{
    if (!AssignCoords() || !m_pPoints) return -1;
    const auto distance = [&](std::int64_t point) {
        return m_pPoints->GetPoint(point, static_cast<char16_t*>(nullptr)).DistTo(x, y);
    };
    double d = 1e20;
    std::int64_t result = -1;
    std::int64_t start = -1, end = -1;
    double offset = 0.0;
    if (NearestLegFoot(x, y, &start, &end, &offset)) {
        // Of the leg's two vertices the nearer one is taken, the end vertex when both are equally
        // far.
        result = distance(start) < distance(end) ? start : end;
        d = offset;
    }
    const std::int64_t first = GetIndexOfVertex(0);
    if (first < 0) return -1;
    // A closed line has no free ends to choose between, so without a foot its first vertex is the
    // answer.
    if (result < 0 && IsClosed()) return first;
    const std::int64_t last = GetIndexOfVertex(GetVertexCount() - 1);
    const double e = distance(first), f = distance(last);
    // An end wins only when it is nearer than the other end and than the foot. For (12, 0) beside
    // the open line (0, 0)-(10, 0) there is no foot, d stays 1e20, and the distances 12 and 2
    // choose the last vertex. When both ends are the same point, neither test applies and the
    // leg's vertex stands.
    if (e < f && e < d) return first;
    if (f < e && f < d) return last;
    return result;
}

// ---- Intersections ------------------------------------------------------------------------------------------------

std::int64_t KxCoorLine::IntersectLine(KxCoorLine* other, KxDoubleArray* xs, KxDoubleArray* ys, int mode, int otherMode,
                                       KxDoubleArray* stations, KxDoubleArray* otherStations, double tolerance)
{
    if (!other) return 0;
    // The extents are compared only when both modes are 0; with another mode on either side the
    // full calculation runs even for polylines far apart.
    if (mode == 0 && otherMode == 0) {
        // The line table tests many pairs: apart extents end the test before the vertex lists are built.
        KxRect mine, theirs;
        if (!GetMinMaxBox(&mine) || !other->GetMinMaxBox(&theirs) || !mine.IsOverlappedBy(theirs)) {
            // The early return empties the result arrays itself, so the caller does not take
            // values of an earlier call for intersections of this pair.
            for (KxDoubleArray* array : {xs, ys, stations, otherStations}) {
                if (array) array->RemoveAll();
            }
            return 0;
        }
    }
    KxPolyVertexArray first, second;
    std::int64_t found = 0;
    if (GetPolyVertices(&first, nullptr, 0) && other->GetPolyVertices(&second, nullptr, 0))
        found = KxDrawBase::CalcIntersection(first, second, xs, ys, mode, otherMode, stations, otherStations, tolerance,
                                             nullptr, nullptr);
    // The vertices are released on the common way out, also when only one of the two lists could
    // be built.
    KxDrawBase::FreePolyVertices(first);
    KxDrawBase::FreePolyVertices(second);
    return found;
}

// Takes the station arrays before the coordinate arrays, the reverse of the overload it calls. All
// four have the same type, so a mix-up would compile without notice.
std::int64_t KxCoorLine::IntersectLine(KxCoorLine* other, KxDoubleArray* stations, KxDoubleArray* otherStations,
                                       KxDoubleArray* xs, KxDoubleArray* ys, double tolerance)
{
    // The test is needed here as well, because other->IsClosed() is evaluated before the called
    // overload can check the pointer.
    if (!other) return 0;
    return IntersectLine(other, xs, ys, IsClosed() ? 0 : 3, other->IsClosed() ? 0 : 3, stations, otherStations,
                         tolerance);
}

std::int64_t KxCoorLine::IntersectCircle(double cx, double cy, double radius, KxDoubleArray* stations,
                                         KxDoubleArray* circleStations, KxDoubleArray* xs, KxDoubleArray* ys)
{
    // Emptied beforehand, so that nothing old remains when the polyline's vertices cannot be
    // obtained.
    for (KxDoubleArray* array : {stations, circleStations, xs, ys}) {
        if (array) array->RemoveAll();
    }
    // The circle as two half circles from its top over its bottom back to its top.
    KxPolyVertexArray arcs, chords, line;
    // A bulge of 1 is a half circle. With cy = 0 and radius 5 the vertices lie at y = 5, -5 and 5,
    // and two such legs close the circle.
    for (const double dy : {radius, -radius, radius})
        arcs.Add(new tagPOLYVERTEX{cx, cy + dy, 0.0, 1.0, 0.0, 0});
    // No leg starts at the last vertex, so it must not carry a bulge.
    arcs[2]->bulge = 0.0;
    // The intersection is calculated with the chords of the circle, so the points found lie on
    // this approximation and not exactly on the circle.
    KxDrawBase::ApproxPolyline(arcs, chords, 0.01);
    std::int64_t found = 0;
    if (GetPolyVertices(&line, nullptr, 0))
        found = KxDrawBase::CalcIntersection(line, chords, xs, ys, 3, 0, stations, circleStations,
                                             m_services.GetTolerance(0, 0), nullptr, nullptr);
    KxDrawBase::FreePolyVertices(arcs);
    KxDrawBase::FreePolyVertices(chords);
    KxDrawBase::FreePolyVertices(line);
    return found;
}

// ---- Changing and combining ---------------------------------------------------------------------------------------

void KxCoorLine::Reverse()
{
    ReleaseCoords();
    if (m_bHasAzimuth) {
        // Azimuths are in gon, where 200 is the half turn: 350 becomes 550 and then 150. fmod
        // keeps the sign, so -250 gives -50, which the next line lifts to 350.
        m_dAzimuth = std::fmod(m_dAzimuth + 200.0, 400.0);
        if (m_dAzimuth < 0.0) m_dAzimuth += 400.0;
        return;
    }
    // Holes are turned along with the vertices and keep their places between them.
    std::reverse(m_arrIndex.GetData(), m_arrIndex.GetData() + m_arrIndex.GetSize());
    const std::int64_t arcs = m_arrRadius.GetSize();
    if (arcs == 0) return;
    std::reverse(m_arrRadius.GetData(), m_arrRadius.GetData() + arcs);
    std::reverse(m_arrArcType.GetData(), m_arrArcType.GetData() + m_arrArcType.GetSize());
    // An arc that bends to one side bends to the other when travelled backwards, so each radius
    // changes its sign.
    for (std::int64_t i = 0; i < arcs; ++i)
        m_arrRadius[i] = -m_arrRadius[i];
}

// Compares two points by plane distance and, where possible, by height. The distance is written
// whatever the result, so HowDockLine can pick the nearest of several matches.
int KxCoorLine::IsEqualPoint(std::int64_t a, std::int64_t b, double tolerance, double heightTolerance, double* distance)
{
    double ax = 0.0, ay = 0.0, az = 0.0, bx = 0.0, by = 0.0, bz = 0.0;
    const std::uint32_t va = m_pPoints->GetPoint(a, &ax, &ay, &az);
    const std::uint32_t vb = m_pPoints->GetPoint(b, &bx, &by, &bz);
    *distance = std::hypot(bx - ax, by - ay);
    if (*distance > tolerance) return 0;
    const bool heights = (va & KxPointArray::kHeight) && (vb & KxPointArray::kHeight);
    // Heights count only when both points have one, and only for a height tolerance of at least
    // the database's own; a smaller value, such as 0, switches the height test off.
    if (heights && heightTolerance >= m_services.GetTolerance(1, 0) && std::fabs(bz - az) > heightTolerance) return 0;
    return 1;
}

// Tells which ends meet: 1 is this line's end with the other's start, 2 end with end, 3 start with
// start, 4 start with the other's end, 0 none. Both lines must be selected and have at least two
// entries. JoinLine relies on these numbers to choose directions.
int KxCoorLine::HowDockLine(KxCoorLine* other, double tolerance, double heightTolerance, int sameCode)
{
    if (!other || !m_bSelected || !other->m_bSelected) return 0;
    if (m_arrIndex.GetSize() < 2 || other->m_arrIndex.GetSize() < 2) return 0;
    if (sameCode && !KxObjectTypes::CompareObjInfo(m_ObjInfo, other->m_ObjInfo)) return 0;
    const std::int64_t s = m_arrIndex[0], e = m_arrIndex[m_arrIndex.GetSize() - 1];
    const std::int64_t os = other->m_arrIndex[0], oe = other->m_arrIndex[other->m_arrIndex.GetSize() - 1];
    // An end that is a hole names no point and docks nowhere.
    if (s < 0 || e < 0 || os < 0 || oe < 0 || !m_pPoints) return 0;
    // Below the coordinate tolerance only the same point index counts as meeting, and the first
    // match in the order 1 to 4 wins.
    if (tolerance < m_services.GetTolerance(0, 0)) {
        if (e == os) return 1;
        if (e == oe) return 2;
        if (s == os) return 3;
        if (s == oe) return 4;
        return 0;
    }
    // The order of the pairs fixes the result, i + 1. With distances of 0.03 for the first pair
    // and 0.01 for the second the answer is 2; equal distances keep the earlier pair.
    const std::int64_t pairs[4][2] = {{e, os}, {e, oe}, {s, os}, {s, oe}};
    double best = 1e99;
    int how = 0;
    for (int i = 0; i < 4; ++i) {
        double distance = 0.0;
        if (IsEqualPoint(pairs[i][0], pairs[i][1], tolerance, heightTolerance, &distance) && distance < best) {
            best = distance;
            how = i + 1;
        }
    }
    return how;
}

// Builds a new polyline and leaves both originals in place; the caller receives the new object, or
// null when no ends meet. Name, type and object information come from this line.
KxCoorLine* KxCoorLine::JoinLine(KxCoorLine* other, double tolerance, double heightTolerance, int sameCode)
{
    const int how = HowDockLine(other, tolerance, heightTolerance, sameCode);
    if (how == 0) return nullptr;
    auto* joined = new KxCoorLine(m_nObjType, m_strName, m_pPoints, &m_ObjInfo, 0, m_services);
    joined->Select(1);
    const std::int64_t count = m_arrIndex.GetSize(), otherCount = other->m_arrIndex.GetSize();
    // HowDockLine has already refused missing points and holes at the ends, so the meeting entries
    // can be read without further checks.
    const std::int64_t mine = how <= 2 ? m_arrIndex[count - 1] : m_arrIndex[0];
    const std::int64_t theirs = (how == 1 || how == 3) ? other->m_arrIndex[0] : other->m_arrIndex[otherCount - 1];
    double mx = 0.0, my = 0.0, mz = 0.0, tx = 0.0, ty = 0.0, tz = 0.0;
    m_pPoints->GetPoint(mine, &mx, &my, &mz);
    other->m_pPoints->GetPoint(theirs, &tx, &ty, &tz);
    // Of two coinciding meeting points one remains.
    const bool dropped = std::hypot(tx - mx, ty - my) <= m_services.GetTolerance(0, 0);
    // This line must finish at the meeting point, so it is appended backwards when its start
    // meets. If A-B and A-C meet at their starts, B comes first without A, then A-C follows,
    // giving B-A-C. When the meeting points lie apart, both stay and a leg joins them.
    if (how <= 2)
        AppendEntries(joined, 0, dropped ? count - 1 : count, 0);
    else
        AppendEntries(joined, dropped ? 1 : 0, count, 1);
    // The other line must begin at the meeting point, so it is turned when its end is the one that
    // meets.
    other->AppendEntries(joined, 0, otherCount, (how == 1 || how == 3) ? 0 : 1);
    joined->ReleaseCoords();
    return joined;
}

KxCoorLine* KxCoorLine::DivideLine(std::int64_t entry, int first)
{
    // Only an inner entry can divide. Five entries divided at 2 give 0-1-2 with first set and
    // 2-3-4 otherwise, so a full division takes two calls.
    if (entry < 1 || entry > m_arrIndex.GetSize() - 2) return nullptr;
    ReleaseCoords();
    // Both parts keep the dividing entry.
    return first ? CopyLine(0, entry + 1, 1) : CopyLine(entry, 0, 1);
}

// ---- Redundancy -----------------------------------------------------------------------------------------------------

int KxCoorLine::RedundantByTopology(KxCoorLine* shortLine, KxCoorLine* longLine, bool* decided)
{
    *decided = true;
    const std::vector<std::int64_t> s = CoorLineVertexList(*shortLine);
    const std::vector<std::int64_t> l = CoorLineVertexList(*longLine);
    const std::int64_t n = static_cast<std::int64_t>(l.size());
    const bool closedShort = CoorLineIsClosedList(s);
    // The repeated closing point is left out, because it would be found at the position of the
    // first vertex again and break the run.
    std::int64_t used = static_cast<std::int64_t>(s.size()) - (closedShort ? 1 : 0);
    if (used < 2) return 0;
    std::vector<std::int64_t> pos(static_cast<std::size_t>(used));
    for (std::int64_t k = 0; k < used; ++k) {
        // Vertices are matched by point index, not by coordinates. A point missing from the long
        // line leaves the question open for the geometric test.
        const auto it = std::find(l.begin(), l.end(), s[static_cast<std::size_t>(k)]);
        if (it == l.end()) {
            *decided = false;
            return 0;
        }
        pos[static_cast<std::size_t>(k)] = it - l.begin();
    }
    // Kept before the positions are shifted: the radii are looked up by the real vertex numbers of
    // the long line.
    const std::vector<std::int64_t> found = pos;
    const auto at = [&](std::int64_t k) -> std::int64_t& { return pos[static_cast<std::size_t>(k)]; };
    const auto zero = std::find(pos.begin(), pos.end(), 0);
    // The start of a closed long line stands at 0 and at n - 1, but the search reports only 0.
    // Along A-B-C-D-A, n = 5, the run C-D-A-B is found as 2, 3, 0, 1; adding 4 from A onwards
    // makes it 2, 3, 4, 5.
    if (CoorLineIsClosedList(l) && zero != pos.end()) {
        // A run that crosses the start of the closed long line is made continuous.
        const std::int64_t k = zero - pos.begin();
        // The direction says on which side of the start point the positions continue from 1, and
        // so which part of the run has to be shifted.
        int direction = 0;
        if (k == 0) {
            direction = at(1) == 1 ? 1 : -1;
            if (at(used - 1) == 0) --used;
        } else if (k == used - 1) {
            direction = at(k - 1) == 1 ? -1 : 1;
        } else if (at(k - 1) == 1) {
            direction = -1;
        } else if (at(k + 1) == 1) {
            direction = 1;
        } else {
            return 0;
        }
        for (std::int64_t j = k; j >= 0 && j < used; j += direction)
            at(j) += n - 1;
    }
    // The number of used vertices may have shrunk above, and the step below needs two.
    if (used < 2) return 0;
    // Only a run of consecutive vertices of the long line can make the short one redundant here; any other match
    // (A-C against A-B-C) is left to the geometric test.
    const std::int64_t step = at(1) - at(0);
    bool consecutive = step == 1 || step == -1;
    for (std::int64_t k = 1; k < used && consecutive; ++k)
        consecutive = at(k) == at(0) + k * step;
    *decided = consecutive && CoorLineSameArcs(*shortLine, *longLine, found, used, step, closedShort);
    return *decided ? 1 : 0;
}

unsigned KxCoorLine::RedundantByGeometry(KxCoorLine* other)
{
    // The longer polyline is the reference, whatever its number of vertices; at equal length this
    // one is, so the other is reported as redundant.
    const bool thisIsReference = GetLength() >= other->GetLength();
    KxCoorLine* reference = thisIsReference ? this : other;
    KxCoorLine* tested = thisIsReference ? other : this;
    std::vector<tagPOLYVERTEX> path, vertices;
    if (!reference->GetPolyVertices(path, nullptr, 1) || !tested->GetPolyVertices(vertices, nullptr, 1)) return 0;
    if (path.size() < 2 || vertices.empty()) return 0;
    const double tolerance = m_services.GetTolerance(0, 0);
    const auto onPath = [&](const KxPoint& p) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (CoorLineLegDistance(p.x, p.y, path[i - 1], path[i]) <= tolerance) return true;
        }
        return false;
    };
    // The vertices are tested first, as a single one off the reference ends the test before the
    // legs are sampled.
    for (const tagPOLYVERTEX& v : vertices) {
        if (!onPath(KxPoint(v.x, v.y))) return 0;
    }
    // Vertices on the reference are not enough: A-C has both ends on a bent A-B-C. Points along every leg
    // must lie on it too.
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        for (int k = 1; k < kCoorLineLegSamples; ++k) {
            if (!onPath(CoorLineLegPoint(vertices[i - 1], vertices[i], static_cast<double>(k) / kCoorLineLegSamples)))
                return 0;
        }
    }
    return thisIsReference ? 2u : 1u;
}

// Returns 1 when this line is redundant, 2 when the other one is, and 0 when neither is. Shared
// points are tried first, and geometry only when they leave the question open. With equal vertex
// counts the other line is taken as the short one.
unsigned KxCoorLine::IsRedundantLine(KxCoorLine* other, KxLineProjectParts project)
{
    if (!other || other == this) return 0;
    const bool thisIsShort = GetVertexCount() < other->GetVertexCount();
    KxCoorLine* shortLine = thisIsShort ? this : other;
    KxCoorLine* longLine = thisIsShort ? other : this;
    bool decided = false;
    const int redundant = RedundantByTopology(shortLine, longLine, &decided);
    if (decided) return redundant ? (thisIsShort ? 1u : 2u) : 0u;
    if (!project.IsSet()) return 0u;
    // The line table asks this of every pair: polylines whose extents do not even touch need no geometry.
    KxRect mine, theirs;
    if (!GetMinMaxBox(&mine) || !other->GetMinMaxBox(&theirs)) return 0u;
    const double tolerance = project.Services().GetTolerance(0, 0);
    // The extent is widened by the tolerance, so that parallel lines within it, whose boxes may
    // not overlap, still reach the geometric test.
    mine.InflateRect(tolerance, tolerance);
    return mine.IsOverlappedBy(theirs) ? RedundantByGeometry(other) : 0u;
}
