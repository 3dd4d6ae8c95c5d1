#include "linecons/KxFacadeDrop.h"

#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxfacadedrop
{
constexpr unsigned kPositionAndHeight = 1 | 2 | 4;
constexpr std::size_t kProgressStep = 1 << 16;
} // namespace kxfacadedrop

KxFacadeDrop::KxFacadeDrop(const KxLineDefLine& facade, const Limits& limits, double tolerance, KxFeedback& feedback)
    : m_limits(limits), m_tolerance(tolerance), m_feedback(feedback)
{
    BuildSegments(facade);
    BuildLimitBox();
}

void KxFacadeDrop::BuildSegments(const KxLineDefLine& facade)
{
    double station = 0.0;
    for (int i = 0; i < facade.SegmentCount(); ++i) {
        const KxLineDefLine::Vertex& a = facade.SegmentStart(i);
        const KxLineDefLine::Vertex& b = facade.SegmentEnd(i);
        Segment s;
        s.x = a.x, s.y = a.y, s.dx = b.x - a.x, s.dy = b.y - a.y;
        s.length = std::hypot(s.dx, s.dy);
        s.station = station;
        station += s.length;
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
        const double a = std::max(from, s.station);
        const double b = std::min(to, s.station + s.length);
        if (a > b) continue;
        add(s.x + s.dx * (a - s.station) / s.length, s.y + s.dy * (a - s.station) / s.length);
        add(s.x + s.dx * (b - s.station) / s.length, s.y + s.dy * (b - s.station) / s.length);
    }
    m_boxMinX -= reach, m_boxMinY -= reach, m_boxMaxX += reach, m_boxMaxY += reach;
}

bool KxFacadeDrop::InLimitBox(double x, double y) const
{
    return x >= m_boxMinX && x <= m_boxMaxX && y >= m_boxMinY && y <= m_boxMaxY;
}

bool KxFacadeDrop::InLimits(const Foot& foot) const
{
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
        const double along = ((x - s.x) * s.dx + (y - s.y) * s.dy) / (s.length * s.length);
        const double t = std::clamp(along, 0.0, 1.0);
        const double fx = s.x + t * s.dx, fy = s.y + t * s.dy;
        const double distance = std::hypot(x - fx, y - fy);
        if (distance >= best) continue;
        best = distance;
        beyondEnds = (i == 0 && along < 0.0) || (i + 1 == m_segments.size() && along > 1.0);
        foot.station = s.station + t * s.length;
        foot.offset = ((x - s.x) * s.dy - (y - s.y) * s.dx) / s.length >= 0.0 ? distance : -distance;
    }
    return best < std::numeric_limits<double>::infinity() && !beyondEnds;
}

std::vector<KxFacadeDrop::FacadePoint> KxFacadeDrop::Drop(std::span<const Point> points)
{
    m_stopped = false;
    std::vector<FacadePoint> result;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % kxfacadedrop::kProgressStep == kxfacadedrop::kProgressStep - 1 &&
            !m_feedback.Progress(100.0 * static_cast<double>(i) / static_cast<double>(points.size()))) {
            m_stopped = true;
            return {};
        }
        const Point& p = points[i];
        if ((p.validity & kxfacadedrop::kPositionAndHeight) != kxfacadedrop::kPositionAndHeight) continue;
        if (!InLimitBox(p.x, p.y)) continue;
        Foot foot;
        if (!FootOf(p.x, p.y, foot) || !InLimits(foot)) continue;
        result.push_back({p.index, foot.station, p.z, foot.offset});
    }
    return result;
}
