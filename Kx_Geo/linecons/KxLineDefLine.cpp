// KxLineDefLine: the plane lines of the line constructions, their stations, feet and parallels.

#include "linecons/KxLineDefLine.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxlinedefline
{
/// Two positions closer than this are one.
constexpr double kSame = 1e-7;
/// Gon and radians as the constructions convert them.
constexpr double kRadPerGon = 3.141592653 / 200.0;
// The factor has ten digits, so a conversion to gon and back through kRadPerGon returns nearly,
// not exactly, the same bearing.
constexpr double kGonPerRad = 63.66197723;

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one full
// turn: 450 gives 50, and -50 stays -50 and then becomes 350.
double NormalisedGon(double gon)
{
    double value = std::fmod(gon, 400.0);
    if (value < 0.0) value += 400.0;
    return value;
}

double BearingOf(double dx, double dy)
{
    // dx goes first into atan2, so that zero points north and angles grow clockwise: (1, 0) gives
    // 100 gon, and (-1, 0) gives -100, normalised to 300.
    return NormalisedGon(std::atan2(dx, dy) * kGonPerRad);
}

/// The vertex of a project point; none without a position.
std::optional<KxLineDefLine::Vertex> VertexOf(const KxProject& project, std::int64_t point)
{
    if (point < 0 || point >= project.GetPointCount()) return std::nullopt;
    const std::uint32_t validity = project.GetPointValidity(point);
    // Every bit of the position mask must be set; a point with only part of it is refused.
    if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) return std::nullopt;
    const KxPoint3D p = project.GetPoint3D(point);
    KxLineDefLine::Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.hasHeight = (validity & KxPointArray::kHeight) != 0;
    // A missing height is stored as 0.0, which looks like a real one, so readers must test
    // hasHeight before using z.
    v.z = v.hasHeight ? p.z : 0.0;
    v.point = point;
    return v;
}

bool Same(const KxLineDefLine::Vertex& a, const KxLineDefLine::Vertex& b)
{
    // Only the plan distance counts: two points above each other at different heights are the same
    // vertex.
    return std::hypot(a.x - b.x, a.y - b.y) < kSame;
}

/// The unit direction and the length of the segment a -> b.
struct Direction
{
    double ux = 0.0, uy = 0.0, length = 0.0;
};

// Divides by the length, so both vertices must be distinct. FromVertices ensures this by dropping
// successive vertices that coincide.
Direction DirectionOf(const KxLineDefLine::Vertex& a, const KxLineDefLine::Vertex& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    return {dx / length, dy / length, length};
}
} // namespace kxlinedefline

// The other factories and Parallel all build their lines here, so this is where the class gets its
// rule of at least two vertices, with list neighbours at least kSame apart.
std::optional<KxLineDefLine> KxLineDefLine::FromVertices(std::vector<Vertex> vertices, bool closed, Kind kind,
                                                         const QString& name)
{
    using namespace kxlinedefline;
    std::vector<Vertex> distinct;
    for (const Vertex& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return std::nullopt;
        // The comparison is with the last vertex kept, so of a run of coinciding vertices the
        // first survives, with its point index and height.
        if (distinct.empty() || !Same(distinct.back(), v)) distinct.push_back(v);
    }
    // The closing segment is implied by the wrap in SegmentEnd, so a repeated start vertex must
    // go: A, B, C, A is stored as A, B, C.
    if (closed && distinct.size() > 1 && Same(distinct.front(), distinct.back())) distinct.pop_back();
    if (distinct.size() < 2) return std::nullopt;
    KxLineDefLine line;
    line.m_vertices = std::move(distinct);
    // Two vertices enclose nothing; closing them would add a second segment running back over the
    // first, so such a line is kept open.
    line.m_closed = closed && line.m_vertices.size() > 2;
    line.m_kind = kind;
    line.m_name = name;
    return line;
}

std::optional<KxLineDefLine> KxLineDefLine::FromPolyline(const KxProject& project, std::int64_t line)
{
    if (line < 0 || line >= project.GetLineCount(0)) return std::nullopt;
    std::vector<Vertex> vertices;
    for (std::int64_t n = 0; n < project.GetLineVertexCount(line); ++n) {
        const std::optional<Vertex> v = kxlinedefline::VertexOf(project, project.GetLineVertex(line, n));
        if (!v) return std::nullopt;
        vertices.push_back(*v);
    }
    return FromVertices(std::move(vertices), project.IsLineClosed(line) != 0, Kind::Polyline,
                        project.GetLineName(line).trimmed());
}

std::optional<KxLineDefLine> KxLineDefLine::Straight(const KxProject& project, std::int64_t a, std::int64_t e,
                                                     double rotation)
{
    using namespace kxlinedefline;
    const std::optional<Vertex> va = VertexOf(project, a), ve = VertexOf(project, e);
    if (!va || !ve || Same(*va, *ve) || !std::isfinite(rotation)) return std::nullopt;
    // Without a rotation E itself stays the second vertex, with its index and height, and no
    // azimuth is set.
    if (rotation == 0.0) return FromVertices({*va, *ve}, false, Kind::Straight, QStringLiteral("Straight"));
    const double bearing = NormalisedGon(BearingOf(ve->x - va->x, ve->y - va->y) + rotation);
    const double length = std::hypot(ve->x - va->x, ve->y - va->y);
    // The turned end is computed, so it keeps point -1 and no height. With A (0, 0), E (0, 10) and
    // a rotation of 100 the bearing is 100 and the end lies at (10, 0).
    Vertex end;
    end.x = va->x + length * std::sin(bearing * kRadPerGon);
    end.y = va->y + length * std::cos(bearing * kRadPerGon);
    std::optional<KxLineDefLine> line = FromVertices({*va, end}, false, Kind::Straight, QStringLiteral("Straight"));
    if (line) line->m_azimuth = bearing;
    return line;
}

std::optional<KxLineDefLine> KxLineDefLine::ThroughBearing(const KxProject& project, std::int64_t a, double bearing)
{
    using namespace kxlinedefline;
    const std::optional<Vertex> va = VertexOf(project, a);
    if (!va || !std::isfinite(bearing)) return std::nullopt;
    const double normalised = NormalisedGon(bearing);
    Vertex end;
    end.x = va->x + kBearingLength * std::sin(normalised * kRadPerGon);
    end.y = va->y + kBearingLength * std::cos(normalised * kRadPerGon);
    std::optional<KxLineDefLine> line = FromVertices({*va, end}, false, Kind::Bearing, QStringLiteral("Straight"));
    if (line) line->m_azimuth = normalised;
    return line;
}

int KxLineDefLine::SegmentCount() const
{
    const int n = int(m_vertices.size());
    return m_closed ? n : n - 1;
}

const KxLineDefLine::Vertex& KxLineDefLine::SegmentStart(int segment) const
{
    return m_vertices.at(std::size_t(segment));
}

const KxLineDefLine::Vertex& KxLineDefLine::SegmentEnd(int segment) const
{
    // The modulo matters only for the last segment of a closed line: in a triangle, segment 2 ends
    // at vertex 3 % 3 = 0.
    return m_vertices.at(std::size_t(segment + 1) % m_vertices.size());
}

// Passing SegmentCount() is allowed and gives the whole length, which Length() relies on.
double KxLineDefLine::StationOfSegment(int segment) const
{
    double station = 0.0;
    for (int i = 0; i < segment; ++i)
        station += kxlinedefline::DirectionOf(SegmentStart(i), SegmentEnd(i)).length;
    return station;
}

double KxLineDefLine::Length() const
{
    return StationOfSegment(SegmentCount());
}

KxPoint KxLineDefLine::PositionAt(double station) const
{
    const int count = SegmentCount();
    if (m_closed) station = std::clamp(station, 0.0, Length());
    double start = 0.0;
    for (int i = 0; i < count; ++i) {
        const kxlinedefline::Direction d = kxlinedefline::DirectionOf(SegmentStart(i), SegmentEnd(i));
        // An open line is extended by this test alone: a negative station already matches the
        // first segment, and one past the end falls to the last. On (0, 0) to (0, 10), station -2
        // gives (0, -2) and 12 gives (0, 12).
        if (station <= start + d.length || i == count - 1) {
            const Vertex& a = SegmentStart(i);
            return KxPoint(a.x + d.ux * (station - start), a.y + d.uy * (station - start));
        }
        start += d.length;
    }
    return KxPoint();
}

std::optional<KxLineDefLine::Foot> KxLineDefLine::Refer(double x, double y) const
{
    // 1e100 marks an unset coordinate and is finite, so it needs its own test.
    if (!std::isfinite(x) || !std::isfinite(y) || x == 1e100 || y == 1e100) return std::nullopt;
    const int count = SegmentCount();
    std::optional<Foot> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    double start = 0.0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = SegmentStart(i);
        const kxlinedefline::Direction d = kxlinedefline::DirectionOf(a, SegmentEnd(i));
        double along = (x - a.x) * d.ux + (y - a.y) * d.uy;
        // Only the outer ends of an open line are unbounded; at inner corners the foot stops at
        // the vertex. A single open segment is unbounded both ways.
        const double low = (!m_closed && i == 0) ? -std::numeric_limits<double>::infinity() : 0.0;
        const double high = (!m_closed && i == count - 1) ? std::numeric_limits<double>::infinity() : d.length;
        along = std::clamp(along, low, high);
        const double fx = a.x + d.ux * along, fy = a.y + d.uy * along;
        const double distance = std::hypot(x - fx, y - fy);
        // The margin lets the earlier segment win a tie, so a foot on a shared corner does not
        // change segment through rounding.
        if (distance < bestDistance - 1e-12) {
            bestDistance = distance;
            Foot foot;
            foot.segment = i;
            foot.along = along;
            foot.station = start + along;
            // Measured square to the segment's infinite line, not to the clamped foot. On (0, 0),
            // (0, 10), (10, 10) the position (-3, 14) has its foot at (0, 10), 5 away, but the
            // offset -3.
            foot.offset = (x - a.x) * d.uy - (y - a.y) * d.ux;
            foot.foot = KxPoint(fx, fy);
            best = foot;
        }
        start += d.length;
    }
    return best;
}

std::optional<KxLineDefLine> KxLineDefLine::Parallel(double d, double tolerance) const
{
    using namespace kxlinedefline;
    if (!std::isfinite(d) || std::abs(d) < tolerance) return std::nullopt;
    const int count = SegmentCount();
    const int n = int(m_vertices.size());
    std::vector<Direction> directions;
    for (int i = 0; i < count; ++i)
        directions.push_back(DirectionOf(SegmentStart(i), SegmentEnd(i)));
    // Corners are moved in a copy, while the directions come from the original vertices, so
    // shifting one corner does not disturb the next.
    std::vector<Vertex> shifted = m_vertices;
    for (int k = 0; k < n; ++k) {
        const bool hasBefore = m_closed || k > 0, hasAfter = m_closed || k < n - 1;
        const Direction& in = directions[std::size_t(hasBefore ? (k - 1 + count) % count : 0)];
        const Direction& out = directions[std::size_t(hasAfter ? k % count : count - 1)];
        Vertex& v = shifted[std::size_t(k)];
        // An open end has one neighbouring segment and moves square to it; the other direction
        // fetched above is just a valid index and goes unused.
        if (!hasBefore || !hasAfter) {
            const Direction& only = hasAfter ? out : in;
            v.x += d * only.uy;
            v.y -= d * only.ux;
            continue;
        }
        // The corner moves along the bisector of the two normals, to where both shifted lines meet.
        const double cross = in.ux * out.uy - in.uy * out.ux;
        const double dot = in.ux * out.ux + in.uy * out.uy;
        // At a reversal dot is -1 and the divisor 1 + dot below vanishes, as the two shifted lines
        // are parallel and never meet.
        if (std::abs(cross) < 1e-12 && dot < 0.0) return std::nullopt;
        const double nx = in.uy + out.uy, ny = -in.ux - out.ux;
        // The scale makes the shift measure d along both normals. Going north and then east with d
        // = 1, dot is 0 and the normals sum to (1, -1), so a corner at (0, 10) moves to (1, 9).
        const double scale = d / (1.0 + dot);
        v.x += nx * scale;
        v.y += ny * scale;
    }
    // Vertices that coincide after the shift are merged here, so the parallel can have fewer
    // vertices than its source.
    std::optional<KxLineDefLine> line = FromVertices(std::move(shifted), m_closed, m_kind, m_name);
    if (line) line->m_azimuth = m_azimuth;
    return line;
}

std::optional<double> KxLineDefLine::MeanHeight() const
{
    double sum = 0.0;
    int count = 0;
    for (const Vertex& v : m_vertices) {
        // Vertices that are not project points are left out even if they carry a height, whereas
        // HeightCount counts them too.
        if (!v.hasHeight || v.point < 0) continue;
        sum += v.z;
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
}

int KxLineDefLine::HeightCount() const
{
    return int(std::count_if(m_vertices.begin(), m_vertices.end(), [](const Vertex& v) { return v.hasHeight; }));
}
