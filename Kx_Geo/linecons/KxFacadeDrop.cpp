/*
 * Turns project points into facade points by searching their feet on a polyline or an alignment.
 * The constructor settles which of the two it is and builds the box of the limits once; Drop then
 * sends each point with position and height through DropOne, which hands it to DropOnAxis when
 * m_axis is set. The polyline path finds the foot in the plane, reduces offset and station if
 * there is a datum and checks the limits last, while the alignment path leaves the limits to the
 * foot search and reduces afterwards. A datum must be set before Drop or ReducedStation to take
 * effect.
 */
#include "linecons/KxFacadeDrop.h"

#include "api/KxDatum.h"
#include "api/KxLineAxis.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxfacadedrop
{
constexpr unsigned kPositionAndHeight = 1 | 2 | 4;
constexpr std::size_t kProgressStep = 1 << 16;
constexpr int kBeyondKink = -2;
constexpr double kBoxTolerance = 0.001;
constexpr double kPi = 3.14159265358979323846;
} // namespace kxfacadedrop

KxFacadeDrop::KxFacadeDrop(const KxLineDefLine& facade, const Limits& limits, double tolerance, KxFeedback& feedback)
    : m_limits(limits), m_tolerance(tolerance), m_feedback(feedback)
{
    BuildSegments(facade);
    BuildLimitBox();
}

KxFacadeDrop::KxFacadeDrop(const KxLineAxis& facade, const Limits& limits, KxFeedback& feedback)
    : m_axis(&facade), m_limits(limits), m_tolerance(0.0), m_feedback(feedback)
{
    BuildAxisLimitBox();
}

void KxFacadeDrop::BuildSegments(const KxLineDefLine& facade)
{
    double station = 0.0, heights = 0.0;
    std::size_t withHeight = 0;
    for (const KxLineDefLine::Vertex& v : facade.Vertices()) {
        if (!v.hasHeight) continue;
        heights += v.z;
        ++withHeight;
    }
    m_hasFallback = withHeight > 0 && withHeight == facade.Vertices().size();
    if (m_hasFallback) m_fallbackHeight = heights / double(withHeight);
    for (int i = 0; i < facade.SegmentCount(); ++i) {
        const KxLineDefLine::Vertex& a = facade.SegmentStart(i);
        const KxLineDefLine::Vertex& b = facade.SegmentEnd(i);
        Segment s;
        s.x = a.x, s.y = a.y, s.dx = b.x - a.x, s.dy = b.y - a.y;
        s.length = std::hypot(s.dx, s.dy);
        s.station = station;
        s.z1 = a.z, s.z2 = b.z, s.hasZ1 = a.hasHeight, s.hasZ2 = b.hasHeight;
        station += s.length;
        // Repeated vertices give a leg of length 0. It is left out because the box, FootOf and
        // LineElevation divide by the length; the stations stay right, as it adds nothing to them.
        if (s.length > 0.0) m_segments.push_back(s);
    }
}

// Every foot within the station range lies on the facade between the range's ends; a position within the offset
// band is no farther from its foot than the larger of the band's ends.
void KxFacadeDrop::BuildLimitBox()
{
    const double from = m_limits.stationFrom - m_tolerance;
    const double to = m_limits.stationTo + m_tolerance;
    const double reach = std::max(std::abs(m_limits.offsetFrom), std::abs(m_limits.offsetTo)) + m_tolerance;
    m_boxMinX = m_boxMinY = std::numeric_limits<double>::infinity();
    m_boxMaxX = m_boxMaxY = -std::numeric_limits<double>::infinity();
    const auto add = [this](double x, double y) {
        m_boxMinX = std::min(m_boxMinX, x), m_boxMaxX = std::max(m_boxMaxX, x);
        m_boxMinY = std::min(m_boxMinY, y), m_boxMaxY = std::max(m_boxMaxY, y);
    };
    for (const Segment& s : m_segments) {
        // The leg is clipped to the station range: for a leg from 10 to 30 and a range from 25 to
        // 100 without tolerance, a = 25 and b = 30, so the points at 15/20 and 20/20 of the leg go
        // into the box.
        const double a = std::max(from, s.station);
        const double b = std::min(to, s.station + s.length);
        // A leg outside the range adds nothing. If no leg is left, the box keeps its inverted
        // infinite bounds and InLimitBox refuses every position.
        if (a > b) continue;
        add(s.x + s.dx * (a - s.station) / s.length, s.y + s.dy * (a - s.station) / s.length);
        add(s.x + s.dx * (b - s.station) / s.length, s.y + s.dy * (b - s.station) / s.length);
    }
    m_boxMinX -= reach, m_boxMinY -= reach, m_boxMaxX += reach, m_boxMaxY += reach;
}

// The alignment's extent between the range's stations (its prolongations included) widened by the band.
void KxFacadeDrop::BuildAxisLimitBox()
{
    using namespace kxfacadedrop;
    double box[4];
    // On failure the box keeps its initial values, with the maximum of -1 below the minimum of 0,
    // so every point is refused.
    if (!m_axis->GetMinMaxBox(box, kBoxTolerance, 0.0, m_limits.stationFrom, m_limits.stationTo)) return;
    const double reach = std::max(std::abs(m_limits.offsetFrom), std::abs(m_limits.offsetTo)) + kBoxTolerance;
    m_boxMinX = box[0] - reach, m_boxMinY = box[1] - reach, m_boxMaxX = box[2] + reach, m_boxMaxY = box[3] + reach;
}

bool KxFacadeDrop::InLimitBox(double x, double y) const
{
    return x >= m_boxMinX && x <= m_boxMaxX && y >= m_boxMinY && y <= m_boxMaxY;
}

bool KxFacadeDrop::InLimits(const Foot& foot) const
{
    // With offsets from -2 to 2 and a tolerance of 0.01 an offset of 2.005 still passes. On a
    // polyline with a datum, DropOne calls this with the reduced values.
    return foot.station >= m_limits.stationFrom - m_tolerance && foot.station <= m_limits.stationTo + m_tolerance &&
           foot.offset >= m_limits.offsetFrom - m_tolerance && foot.offset <= m_limits.offsetTo + m_tolerance;
}

// The nearest position on the facade; when that is the start vertex seen from before the start, or the end vertex
// seen from beyond the end, the perpendicular misses the facade.
bool KxFacadeDrop::FootOf(double x, double y, Foot& foot) const
{
    double best = std::numeric_limits<double>::infinity();
    bool beyondEnds = false;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const Segment& s = m_segments[i];
        // The unclamped fraction of the leg: 5 m into a 20 m leg gives 0.25, a value below 0 or
        // above 1 lies past one of its ends.
        const double along = ((x - s.x) * s.dx + (y - s.y) * s.dy) / (s.length * s.length);
        const double t = std::clamp(along, 0.0, 1.0);
        const double fx = s.x + t * s.dx, fy = s.y + t * s.dy;
        const double distance = std::hypot(x - fx, y - fy);
        // At equal distance the earlier leg stays, so a foot on a shared vertex belongs to the leg
        // that ends there.
        if (distance >= best) continue;
        best = distance;
        // Set anew with every nearer leg, so only the final foot counts. At an inner bend the
        // clamped vertex is a valid foot: a position in the outer wedge gets the vertex's station
        // and its distance from the vertex as offset.
        beyondEnds = (i == 0 && along < 0.0) || (i + 1 == m_segments.size() && along > 1.0);
        foot.station = s.station + t * s.length;
        foot.x = fx, foot.y = fy, foot.segment = int(i);
        // The cross product gives only the sign. For a leg running along +y (dx = 0, dy = 10) a
        // position 1 m towards +x gives 1 * 10 / 10 = 1, so its offset is positive.
        foot.offset = ((x - s.x) * s.dy - (y - s.y) * s.dx) / s.length >= 0.0 ? distance : -distance;
    }
    return best < std::numeric_limits<double>::infinity() && !beyondEnds;
}

std::vector<KxFacadeDrop::FacadePoint> KxFacadeDrop::Drop(std::span<const Point> points)
{
    m_stopped = false;
    std::vector<FacadePoint> result;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first call comes at i = 65535, then one every 65536 points; a shorter list reports
        // no progress and cannot be stopped.
        if (i % kxfacadedrop::kProgressStep == kxfacadedrop::kProgressStep - 1 &&
            !m_feedback.Progress(100.0 * static_cast<double>(i) / static_cast<double>(points.size()))) {
            m_stopped = true;
            // The points found so far are discarded, so only WasStopped tells a stop from a drop
            // without hits.
            return {};
        }
        const Point& p = points[i];
        if ((p.validity & kxfacadedrop::kPositionAndHeight) != kxfacadedrop::kPositionAndHeight) continue;
        FacadePoint dropped;
        if (DropOne(p, dropped)) result.push_back(dropped);
    }
    return result;
}

// Reduced polyline stations may lie within the limits where the plane ones do not: no box then.
bool KxFacadeDrop::DropOne(const Point& p, FacadePoint& result) const
{
    if (m_axis) return DropOnAxis(p, result);
    if (!m_datum && !InLimitBox(p.x, p.y)) return false;
    Foot foot;
    if (!FootOf(p.x, p.y, foot)) return false;
    if (m_datum) {
        // The elevation is interpolated with the plane station and the offset reduced at the plane
        // foot, so both must come before foot.station is overwritten below.
        const double elevation = LineElevation(foot);
        const double height = elevation != 0.0 ? (elevation + p.z) / 2.0 : p.z;
        foot.offset = ReducedOffset(foot.offset, foot.x, foot.y, height, p.x, p.y);
        foot.station = ReducedLineStation(foot);
    }
    if (!InLimits(foot)) return false;
    result = {p.index, foot.station, p.z, foot.offset};
    return true;
}

bool KxFacadeDrop::DropOnAxis(const Point& p, FacadePoint& result) const
{
    if (!InLimitBox(p.x, p.y)) return false;
    double found[2] = {}, foot[2] = {};
    // The search returns the offset in found[0] and the station in found[1]; foot holds the x and
    // y of the foot point.
    const int code = m_axis->GetStation(p.x, p.y, m_limits.stationFrom, m_limits.stationTo, m_limits.offsetFrom,
                                        m_limits.offsetTo, found, foot);
    // Positive codes and -1 and -2 are accepted, 0 and anything below -2 leave the point out.
    if (code == 0 || code < kxfacadedrop::kBeyondKink) return false;
    double offset = found[0], station = found[1];
    if (m_datum) {
        double elevation = 0.0;
        // The elevation is looked up at the plane station, hence before the station is reduced.
        // The limits are not checked again, so a reduced value may lie slightly outside them.
        const double height = m_axis->GetElevation(station, &elevation) ? (elevation + p.z) / 2.0 : p.z;
        offset = ReducedOffset(offset, foot[0], foot[1], height, p.x, p.y);
        station = m_axis->GetReducedStation(station, m_datum, 0);
    }
    result = {p.index, station, p.z, offset};
    return true;
}

double KxFacadeDrop::LineElevation(const Foot& foot) const
{
    if (foot.segment < 0) return 0.0;
    const Segment& s = m_segments[std::size_t(foot.segment)];
    if (!s.hasZ1 || !s.hasZ2) return 0.0;
    // Linear between the vertex heights: from 100 to 102 over a 10 m leg, a foot 2.5 m along gets
    // 100.5.
    return s.z1 + (s.z2 - s.z1) * (foot.station - s.station) / s.length;
}

double KxFacadeDrop::LegHeight(const Segment& s) const
{
    // Reads m_datum in the last case, so it may only be called with a datum set; both ways into
    // ReducedLineStation ensure that.
    if (s.hasZ1 && s.hasZ2) return (s.z1 + s.z2) / 2.0;
    if (s.hasZ1) return s.z1;
    if (s.hasZ2) return s.z2;
    return m_hasFallback ? m_fallbackHeight : m_datum->GetSiteLevel();
}

// The legs before the foot's one reduced whole, then the part of the foot's leg up to the foot.
double KxFacadeDrop::ReducedStation(double station) const
{
    if (!m_datum) return station;
    if (m_axis) return m_axis->GetReducedStation(station, m_datum, 0);
    if (m_segments.empty()) return station;
    Foot foot;
    foot.station = station;
    foot.segment = 0;
    // Stops at the last leg that starts at or before the station. A station on a vertex falls to
    // the following leg with length 0, which gives the same sum as the whole leg before it; a
    // station past the end lengthens the last leg.
    while (foot.segment + 1 < int(m_segments.size()) && m_segments[std::size_t(foot.segment + 1)].station <= station)
        ++foot.segment;
    return ReducedLineStation(foot);
}

double KxFacadeDrop::ReducedLineStation(const Foot& foot) const
{
    double reduced = 0.0;
    for (int i = 0; i <= foot.segment; ++i) {
        const Segment& s = m_segments[std::size_t(i)];
        const double length = i < foot.segment ? s.length : foot.station - s.station;
        if (length <= 0.0) continue;
        const double point[3] = {s.x, s.y, LegHeight(s)};
        // Swapped arguments give the bearing clockwise from the y axis in gon. A leg towards -x
        // comes out as -100 and becomes 300.
        double bearing = std::atan2(s.dx, s.dy) * 200.0 / kxfacadedrop::kPi;
        if (bearing < 0.0) bearing += 400.0;
        reduced += m_datum->ReduceDist(point, length, bearing, 0);
    }
    return reduced;
}

double KxFacadeDrop::ReducedOffset(double offset, double footX, double footY, double height, double x, double y) const
{
    // Without an offset the point lies on its foot and there is no bearing to reduce along.
    if (offset == 0.0) return 0.0;
    const double point[3] = {footX, footY, height};
    double bearing = std::atan2(x - footX, y - footY) * 200.0 / kxfacadedrop::kPi;
    if (bearing < 0.0) bearing += 400.0;
    // The distance is reduced without its sign because the bearing already points from the foot to
    // the point; the side is put back afterwards.
    const double reduced = std::abs(m_datum->ReduceDist(point, std::abs(offset), bearing, 0));
    return offset < 0.0 ? -reduced : reduced;
}
