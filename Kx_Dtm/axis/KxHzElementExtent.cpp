// KxHzElement: the cached extent at an offset, drawing, polylines and draw stations within a chord tolerance, and
// the perpendicular foot of a point on the element or on the extensions of its end tangents.

#include "axis/KxHzElement.h"

#include "platform/KxDC.h"

#include <algorithm>
#include <cmath>

namespace kxhzextent
{
/// Positions one extent may take. An element of 30 km turning a full circle takes some 10,000 at a sagitta of
/// 1 mm; one thousands of kilometres long, as a damaged file may hold, would take millions.
constexpr std::int64_t kExtentPositions = 1 << 15;

/// A value of the along distance within 1e-5 m of 0 counts as 0.
double Snapped(double along)
{
    return std::fabs(along) < 1e-5 ? 0.0 : along;
}

/// The pixel of a plan point under the view transform.
QPoint ToPixel(const KxPoint& p, double scaleX, double originX, double scaleY, double originY)
{
    return QPoint(static_cast<int>((p.x - originX) * scaleX + 0.5), static_cast<int>((originY - p.y) * scaleY + 0.5));
}

/// The projection of (x, y) on the line through p with unit tangent t: along distance and offset (right).
void ProjectOnTangent(const KxPoint& p, const KxPoint& t, double x, double y, double& along, double& offset)
{
    const double dx = x - p.x, dy = y - p.y;
    along = dx * t.x + dy * t.y;
    offset = dx * t.y - dy * t.x;
}

bool Within(double value, double low, double high)
{
    return value >= low && value <= high;
}

/// The along distance of (x, y) at a station (within 1e-5 m of 0 counted as 0), its signed distance, the
/// component along the right normal and the curvature there. The element's ends come from its stored start and
/// end, which GetPoint would compute again.
struct AlongSample
{
    double station = 0.0;
    double along = 0.0;
    double rawAlong = 0.0;
    double distance = 0.0;
    double normal = 0.0;
    double curvature = 0.0;
};

/// The last step to the foot from a sample whose along distance is below 1e-5 m: inside a curve at offset d the
/// station is off by along/(1 − k·d), more than the 1e-5 m of the along distance itself.
double FootCorrection(const AlongSample& sample)
{
    const double shrink = 1.0 - sample.curvature * sample.normal;
    return shrink > 0.1 ? sample.rawAlong / shrink : 0.0;
}

AlongSample SampleAlong(const KxHzElement& element, double s, double x, double y)
{
    AlongSample sample;
    sample.station = s;
    KxPoint point, tangent;
    if (s == element.GetStartStation())
        element.GetStart(&point, &tangent, &sample.curvature);
    else if (s == element.GetEndStation())
        element.GetEnd(&point, &tangent, &sample.curvature);
    else
        element.GetPoint(s, point, tangent, &sample.curvature);
    const double dx = x - point.x, dy = y - point.y;
    sample.rawAlong = dx * tangent.x + dy * tangent.y;
    sample.along = Snapped(sample.rawAlong);
    sample.normal = dx * tangent.y - dy * tangent.x;
    const double length = std::hypot(dx, dy);
    sample.distance = sample.normal < 0.0 ? -length : length;
    return sample;
}
} // namespace kxhzextent

void KxHzElement::RefineExtent(KxRect& rect, double sa, double ka, double sb, double kb, double tolerance,
                               double offset, std::int64_t& budget, bool boundRest) const
{
    // The curvature of the offset line, k/(1 − k·d), decides the chord; at offset 0 it is the element's.
    const auto offsetCurvature = [offset](double k) {
        const double shrink = std::fabs(1.0 - k * offset);
        return shrink > 1e-9 ? std::fabs(k) / shrink : 1e9;
    };
    for (;;) {
        const double curvature = std::max(offsetCurvature(ka), offsetCurvature(kb));
        if (curvature < 1e-9 || std::sqrt(2.0 * tolerance / curvature) > sb - sa || sb - sa < 0.001) return;
        const double sm = (sa + sb) / 2.0;
        // Far out the stations are as coarse as their doubles: no station lies between the two, so neither
        // half would shrink.
        if (!(sm > sa && sm < sb)) return;
        KxPoint point, tangent;
        double km = 0.0;
        GetPosition(sm, offset, point, tangent, &km);
        rect.AddPoint(point, 1);
        if (--budget <= 0) {
            if (!boundRest) return;
            // What is left of the piece lies within half its length of its middle on the element, and its offset
            // points within twice the offset of those.
            const double reach = (sb - sa) / 2.0 + 2.0 * std::fabs(offset);
            rect.AddPoint(KxPoint(point.x - reach, point.y - reach), 1);
            rect.AddPoint(KxPoint(point.x + reach, point.y + reach), 1);
            return;
        }
        RefineExtent(rect, sa, ka, sm, km, tolerance, offset, budget, boundRest);
        sa = sm;
        ka = km;
    }
}

void KxHzElement::GetExtent(KxRect& rect, double tolerance, double offset) const
{
    if (std::fabs(offset - m_extentOffset) > 0.001) {
        m_extentValid = false;
        m_extentOffset = offset;
    }
    if (m_extentValid) {
        rect = m_extent;
        return;
    }
    KxRect extent;
    std::int64_t budget = kxhzextent::kExtentPositions;
    if (m_extentOffset == 0.0) {
        extent = RefinedExtent(tolerance, budget, true);
    } else {
        // The segment ends alone would miss the bulge of a piece turning up to 0.8 rad (some 8 % of its radius):
        // each piece is refined at the offset as the element is at offset 0.
        KxHzSegment from, to;
        MakeSegment(m_s1, m_extentOffset, from);
        extent.AddPoint(from.point, 1);
        while (NextSegment(m_extentOffset, 0.0, from, to) == 1) {
            extent.AddPoint(to.point, 1);
            RefineExtent(extent, from.station, from.curvature, to.station, to.curvature, tolerance, m_extentOffset,
                         budget);
            from = to;
        }
    }
    extent.InflateRect(0.001, 0.001);
    m_extent = extent;
    m_extentValid = true;
    rect = extent;
}

KxRect KxHzElement::RefinedExtent(double tolerance, std::int64_t& budget, bool boundRest) const
{
    KxRect extent;
    extent.AddPoint(m_start, 1);
    extent.AddPoint(m_end, 1);
    RefineExtent(extent, m_s1, m_k1, m_s2, m_k2, tolerance, 0.0, budget, boundRest);
    return extent;
}

KxRect KxHzElement::UncachedExtent(double tolerance) const
{
    std::int64_t budget = kxhzextent::kExtentPositions;
    KxRect extent = RefinedExtent(tolerance, budget, true);
    extent.InflateRect(0.001, 0.001);
    return extent;
}

KxRect KxHzElement::ExtentPart(double tolerance, std::int64_t positions, bool& whole) const
{
    // Where the budget lasts the positions are GetExtent's own, and so is each one taken after it ran out: the
    // next piece of a refinement that GetExtent also comes back to.
    std::int64_t budget = positions;
    KxRect part = RefinedExtent(tolerance, budget, false);
    whole = budget > 0;
    part.InflateRect(0.001, 0.001);
    return part;
}

double KxHzElement::ChordStep(double chordTolerance, double curvature) const
{
    return std::sqrt(8.0 * chordTolerance / curvature);
}

void KxHzElement::Draw(kxw::DC& dc, double scaleX, double originX, double scaleY, double originY, double fromStation,
                       double toStation, double markerSize, double chordTolerance, double offset) const
{
    using namespace kxhzextent;
    const double curvature = std::max(std::fabs(m_k1 - offset), std::fabs(m_k2 - offset));
    const double step =
        curvature < 1e-9 ? toStation - fromStation + 1e-5 : ChordStep(chordTolerance / scaleX, curvature);
    const int marker = std::min(static_cast<int>(scaleX * markerSize + 0.5), 20);
    QPoint first, last;
    bool started = false;
    for (double s = fromStation;; s += step) {
        const double station = std::min(s, toStation);
        KxPoint point, tangent;
        if (GetPosition(station, offset, point, tangent) < kHzAfter) break;
        last = ToPixel(point, scaleX, originX, scaleY, originY);
        if (!started) {
            dc.MoveTo(last);
            first = last;
            started = true;
        } else {
            dc.LineTo(last);
        }
        if (station >= toStation) break;
    }
    if (!started || marker <= 2) return;
    const int half = marker / 2;
    for (const QPoint& p : {first, last})
        dc.Ellipse(QRect(p.x() - half, p.y() - half, 2 * half, 2 * half));
}

std::int64_t KxHzElement::GetPolyline(std::vector<KxPoint>& points, double scale, double tolerance, double offset) const
{
    const double curvature = std::max(std::fabs(m_k1 - offset), std::fabs(m_k2 - offset));
    const double step = curvature < 1e-9 ? m_s2 - m_s1 + 1e-5 : ChordStep(tolerance / scale, curvature);
    double s = m_s1;
    if (m_index > 0) s += step;
    for (;; s += step) {
        const double station = std::min(s, m_s2);
        KxPoint point, tangent;
        if (GetPosition(station, offset, point, tangent) < kHzAfter) break;
        points.push_back(point);
        if (station >= m_s2) break;
    }
    return static_cast<std::int64_t>(points.size());
}

int KxHzElement::AddDrawStations(std::vector<double>& stations, double from, double to, double tolerance) const
{
    if (from > m_s2 || to < m_s1) return 1;
    const double curvature = std::max(std::fabs(m_k1), std::fabs(m_k2));
    const double step = curvature < 1e-9 ? to - from + 1e-5 : ChordStep(tolerance, curvature);
    // The stations gathered so far are usually in order: then a binary search finds a near one.
    const std::size_t existing = stations.size();
    const bool sorted = std::is_sorted(stations.begin(), stations.end());
    const auto holds = [&](double station) {
        if (stations.size() > existing && std::fabs(stations.back() - station) < 0.001) return true;
        if (!sorted)
            return std::any_of(stations.begin(), stations.end(),
                               [station](double s) { return std::fabs(s - station) < 0.001; });
        const auto end = stations.begin() + static_cast<std::ptrdiff_t>(existing);
        const auto it = std::lower_bound(stations.begin(), end, station - 0.001);
        return it != end && std::fabs(*it - station) < 0.001;
    };
    for (double s = from;; s += step) {
        const double station = std::min(s, to);
        if (!holds(station)) stations.push_back(station);
        if (station >= to) break;
    }
    return 1;
}

double KxHzElement::GetAlongDistance(double s, double x, double y, double* distance) const
{
    KxPoint point, tangent;
    GetPoint(s, point, tangent);
    const double dx = x - point.x, dy = y - point.y;
    if (distance) {
        const double length = std::hypot(dx, dy);
        *distance = dx * tangent.y - dy * tangent.x < 0.0 ? -length : length;
    }
    return dx * tangent.x + dy * tangent.y;
}

int KxHzElement::GetStationOfPoint(double x, double y, double sMin, double sMax, double dMin, double dMax,
                                   KxHzFoot& foot) const
{
    using namespace kxhzextent;
    foot = KxHzFoot();
    if (std::fabs(m_k1) < 1e-9 && std::fabs(m_k2) < 1e-9) {
        const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
        const double length = std::hypot(dx, dy);
        if (length <= 0.0) return 0;
        double along, offset;
        ProjectOnTangent(m_start, KxPoint(dx / length, dy / length), x, y, along, offset);
        if (std::fabs(along) < 1e-5)
            along = 0.0;
        else if (std::fabs(along - length) < 1e-5)
            along = length;
        foot.offset = offset;
        foot.station = m_s1 + along;
        if (!Within(foot.station, sMin, sMax) || !Within(offset, dMin, dMax)) return 0;
        return Within(foot.station, m_s1, m_s2) ? 1 : -1;
    }

    // Curved: the roots of the along distance in intervals that turn less than 1.5 rad.
    const double low = std::max(sMin - 1e-4, m_s1);
    const double high = std::min(sMax + 1e-4, m_s2);
    bool found = false;
    if (low <= high) {
        // An element that winds round more than some thousand times (a radius of millimetres over a kilometre,
        // as a damaged database may hold) is searched in 1024 wider intervals: its feet are then only those the
        // wider brackets catch, where the full count of intervals would keep the search busy for minutes.
        const double turn = std::max(std::fabs(m_k1), std::fabs(m_k2)) * (high - low);
        const int intervals = static_cast<int>(std::min(turn / 1.5, 1023.0)) + 1;
        const double width = (high - low) / intervals;
        // Each interval starts where the one before ended: that sample is taken once. The first starts at
        // low + 0·width as every other at low + i·width.
        AlongSample next = SampleAlong(*this, low + 0.0 * width, x, y);
        for (int i = 0; i < intervals; ++i) {
            AlongSample lo = next;
            AlongSample hi = SampleAlong(*this, i + 1 == intervals ? high : low + (i + 1) * width, x, y);
            next = hi;
            if (lo.along * hi.along > 0.0) continue;
            // Newton steps on the along distance, whose slope is −(1 − k·offset), while they stay inside the
            // bracket; else regula falsi for the first 10 steps, then halving.
            AlongSample last = std::fabs(lo.along) <= std::fabs(hi.along) ? lo : hi;
            for (int step = 0; step < 100; ++step) {
                double m = 0.0;
                if (lo.along == 0.0) {
                    m = lo.station;
                } else if (hi.along == 0.0) {
                    m = hi.station;
                } else {
                    const double slope = -(1.0 - last.curvature * last.normal);
                    m = slope < -1e-3 ? last.station - last.along / slope : lo.station - 1.0;
                    if (!(m > lo.station && m < hi.station)) {
                        if (step < 10 && std::fabs(lo.along - hi.along) > 1e-4)
                            m = std::clamp(lo.station - lo.along * (hi.station - lo.station) / (hi.along - lo.along),
                                           lo.station, hi.station);
                        else
                            m = (lo.station + hi.station) / 2.0;
                    }
                }
                const AlongSample sample = SampleAlong(*this, m, x, y);
                if (std::fabs(sample.along) < 1e-5) {
                    if (Within(sample.distance, dMin, dMax) && std::fabs(sample.distance) < std::fabs(foot.offset)) {
                        foot.offset = sample.distance;
                        foot.station = m + FootCorrection(sample);
                        found = true;
                    }
                    break;
                }
                if (std::fabs(sample.along) < 0.01 && !Within(sample.distance, dMin - 1.0, dMax + 1.0)) break;
                if ((lo.along < 0.0) == (sample.along < 0.0))
                    lo = sample;
                else
                    hi = sample;
                last = sample;
            }
        }
    }
    if (found) return 1;

    // The extensions of the end tangents.
    bool startTried = false;
    double startAlong = 0.0, startOffset = 0.0;
    if (sMin < m_s1 - 1e-4) {
        ProjectOnTangent(m_start, m_startTangent, x, y, startAlong, startOffset);
        startTried = true;
        foot.offset = startOffset;
        foot.station = m_s1 + startAlong;
    }
    if (!(sMax > m_s2 + 1e-4)) {
        if (!startTried) return 0;
        return Within(foot.offset, dMin, dMax) && Within(foot.station, sMin, sMax) && foot.station < m_s1 ? -1 : 0;
    }
    double endAlong, endOffset;
    ProjectOnTangent(m_end, m_endTangent, x, y, endAlong, endOffset);
    if (!startTried || std::fabs(endOffset) < std::fabs(startOffset)) {
        foot.offset = endOffset;
        foot.station = m_s2 + endAlong;
    }
    const bool outside = foot.station < m_s1 || foot.station > m_s2;
    return Within(foot.offset, dMin, dMax) && Within(foot.station, sMin, sMax) && outside ? -1 : 0;
}
