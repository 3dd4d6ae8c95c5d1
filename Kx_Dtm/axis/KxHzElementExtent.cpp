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

/// Curvatures closer than this take the law of equal curvatures (as KxHzElement::EvaluateOnElement does).
constexpr double kBlossSameCurvature = 1e-9;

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

/// The along distance of (x, y) at a station (within 1e-5 m of 0 counted as 0), the component along the right
/// normal, the curvature there and the difference of coordinates, from which SignedDistance gives the signed
/// distance where a search needs it. The element's ends come from its stored start and end, which GetPoint would
/// compute again.
struct AlongSample
{
    double station = 0.0;
    double along = 0.0;
    double rawAlong = 0.0;
    double normal = 0.0;
    double curvature = 0.0;
    double dx = 0.0;
    double dy = 0.0;
};

/// The distance of (x, y) from the sample's point, negative to the left.
double SignedDistance(const AlongSample& sample)
{
    const double length = std::hypot(sample.dx, sample.dy);
    return sample.normal < 0.0 ? -length : length;
}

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
    sample.dx = dx;
    sample.dy = dy;
    return sample;
}

/// A bound of the foot search on a Bloss element, whose point is a series in the powers 1 to 8 of its heading θ:
/// along the start tangent 1 − θ²/2! + θ⁴/4! ..., across it θ − θ³/3! ... per metre, so that it moves at most
/// Σ |θ|ⁿ/n! (n = 0 to 8) per metre of station, |θ| up to |k1|·u + |d|·u³ + |e|·u⁴ at a distance u from the
/// start. Its computed points stray from the series' values by far less than 1e-12 of the terms' sum. A bracket
/// whose ends lie so far from the point that no station between them comes within the offset window gives no
/// foot: a wildly winding element (curvatures of hundreds over a kilometre, as a damaged file may hold) keeps
/// only the few brackets near the point.
struct BlossReach
{
    bool applies = false;
    double x = 0.0, y = 0.0;
    double s1 = 0.0, s2 = 0.0;
    double k1 = 0.0, d = 0.0, e = 0.0;
    double tangentSize = 0.0;
    double magnitude = 0.0;
    double window = 0.0;
    double endDistance = 0.0;
};

BlossReach MakeBlossReach(const KxHzElement& element, double x, double y, double dMin, double dMax)
{
    BlossReach reach;
    const double k1 = element.GetStartCurvature(), k2 = element.GetEndCurvature();
    const double length = element.GetLength();
    // Elements of equal curvatures and short ones take other laws than the series.
    if (element.GetType() != kHzBloss || !(std::fabs(k2 - k1) >= kBlossSameCurvature) || !(length >= 0.001))
        return reach;
    KxPoint start, tangent, end;
    element.GetStart(&start, &tangent);
    reach.x = x;
    reach.y = y;
    reach.s1 = element.GetStartStation();
    reach.s2 = element.GetEndStation();
    reach.k1 = std::fabs(k1);
    reach.d = std::fabs((k2 - k1) / (length * length));
    reach.e = std::fabs((k1 - k2) / (2.0 * length * length * length));
    reach.tangentSize = std::fabs(tangent.x) + std::fabs(tangent.y);
    reach.magnitude = std::fabs(start.x) + std::fabs(start.y) + std::fabs(x) + std::fabs(y) + 1.0;
    reach.window = std::max(std::fabs(dMin), std::fabs(dMax));
    // The sample at the end station takes the stored end; the bound needs the series' own point there.
    element.GetPoint(reach.s2, end, tangent);
    reach.endDistance = std::hypot(x - end.x, y - end.y);
    reach.applies = std::isfinite(reach.window) && std::isfinite(reach.magnitude) && std::isfinite(reach.endDistance);
    return reach;
}

/// The distance of a sample's series point from the point searched.
double SeriesDistance(const BlossReach& reach, const AlongSample& sample)
{
    return sample.station == reach.s2 ? reach.endDistance : std::hypot(sample.dx, sample.dy);
}

/// Whether no station from a to b (a before b) gives a point within the offset window.
bool OutOfReach(const BlossReach& reach, const AlongSample& a, const AlongSample& b)
{
    if (!reach.applies) return false;
    const double u = std::max(std::fabs(a.station - reach.s1), std::fabs(b.station - reach.s1));
    const double heading = reach.k1 * u + reach.d * u * u * u + reach.e * u * u * u * u;
    double speed = 0.0;
    double term = 1.0;
    for (int n = 1; n <= 9; ++n) {
        speed += term;
        term *= heading / n;
    }
    speed *= reach.tangentSize;
    // Within 1e-5 m of the start the point is the start itself.
    const double stray = 1e-12 * (reach.magnitude + 4.0 * u * speed) + 1e-5 * speed;
    const double nearest =
        (SeriesDistance(reach, a) + SeriesDistance(reach, b) - speed * (b.station - a.station)) / 2.0 - 3.0 * stray;
    return nearest > reach.window;
}

/// The state of one foot search over the intervals of an element: the best foot so far.
struct FootSearch
{
    const KxHzElement& element;
    double x, y, dMin, dMax;
    double low, high, width;
    int intervals;
    BlossReach reach;
    KxHzFoot& foot;
    bool found;
};

/// The first station of interval i (i = intervals: the last one's end). The first starts at low + 0·width as
/// every other at low + i·width.
double IntervalStart(const FootSearch& search, int i)
{
    return i == search.intervals ? search.high : search.low + i * search.width;
}

/// The root of the along distance between two samples of opposite signs: Newton steps on the along distance,
/// whose slope is −(1 − k·offset), while they stay inside the bracket; else regula falsi for the first 10 steps,
/// then halving. Every step lies within the bracket, which only narrows: once out of reach it gives no foot.
void SearchBracket(FootSearch& search, AlongSample lo, AlongSample hi)
{
    AlongSample last = std::fabs(lo.along) <= std::fabs(hi.along) ? lo : hi;
    for (int step = 0; step < 100; ++step) {
        if (OutOfReach(search.reach, lo, hi)) return;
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
        const AlongSample sample = SampleAlong(search.element, m, search.x, search.y);
        if (std::fabs(sample.along) < 1e-5) {
            const double distance = SignedDistance(sample);
            if (Within(distance, search.dMin, search.dMax) && std::fabs(distance) < std::fabs(search.foot.offset)) {
                search.foot.offset = distance;
                search.foot.station = m + FootCorrection(sample);
                search.found = true;
            }
            return;
        }
        if (std::fabs(sample.along) < 0.01 && !Within(SignedDistance(sample), search.dMin - 1.0, search.dMax + 1.0))
            return;
        if ((lo.along < 0.0) == (sample.along < 0.0))
            lo = sample;
        else
            hi = sample;
        last = sample;
    }
}

/// The intervals first to last − 1 in their order, a and b the samples at the first one's start and the last
/// one's end: those out of reach are passed over in halves.
void SearchIntervals(FootSearch& search, int first, int last, const AlongSample& a, const AlongSample& b)
{
    if (last - first == 1) {
        if (!(a.along * b.along > 0.0)) SearchBracket(search, a, b);
        return;
    }
    if (OutOfReach(search.reach, a, b)) return;
    const int middle = first + (last - first) / 2;
    const AlongSample m = SampleAlong(search.element, IntervalStart(search, middle), search.x, search.y);
    SearchIntervals(search, first, middle, a, m);
    SearchIntervals(search, middle, last, m, b);
}

/// Adds the square of half side `reach` about the point: where the refinement runs out of positions it bounds the
/// rest of a piece so.
void AddSquare(KxRect& rect, const KxPoint& point, double reach)
{
    rect.AddPoint(KxPoint(point.x - reach, point.y - reach), 1);
    rect.AddPoint(KxPoint(point.x + reach, point.y + reach), 1);
}

/// The refinement of an extent over [sa, sb] (curvatures ka, kb at its ends): each piece whose chord the tolerance
/// does not allow is split at its middle, which `middle` takes and answers the curvature at; `budget` counts the
/// middles still allowed. The piece whose middle uses the last one, and each piece taken after it, ends there:
/// `last` receives what is left of it, half its length about that middle and twice the offset.
template <class Middle, class Last>
void WalkRefinement(double sa, double ka, double sb, double kb, double tolerance, double offset,
                    std::int64_t& budget, const Middle& middle, const Last& last)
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
        const double km = middle(sm);
        if (--budget <= 0) {
            // What is left of the piece lies within half its length of its middle on the element, and its offset
            // points within twice the offset of those.
            last((sb - sa) / 2.0 + 2.0 * std::fabs(offset));
            return;
        }
        WalkRefinement(sa, ka, sm, km, tolerance, offset, budget, middle, last);
        sa = sm;
        ka = km;
    }
}
} // namespace kxhzextent

void KxHzElement::RefineExtent(KxRect& rect, double sa, double ka, double sb, double kb, double tolerance,
                               double offset, std::int64_t& budget, bool boundRest) const
{
    KxPoint point;
    const auto middle = [&](double sm) {
        KxPoint at, tangent;
        double km = 0.0;
        GetPosition(sm, offset, at, tangent, &km);
        rect.AddPoint(at, 1);
        point = at;
        return km;
    };
    const auto last = [&](double reach) {
        if (!boundRest) return;
        kxhzextent::AddSquare(rect, point, reach);
    };
    kxhzextent::WalkRefinement(sa, ka, sb, kb, tolerance, offset, budget, middle, last);
}

KxRect KxHzElement::ExtentFrame(double tolerance, bool& found) const
{
    using namespace kxhzextent;
    found = false;
    // The walk needs the curvature at the middles, which the series laws give without their points.
    const bool seriesLaw = m_type == kHzLinear || m_type == kHzSFirstHalf || m_type == kHzSSecondHalf;
    if (!seriesLaw || !std::isfinite(m_start.x) || !std::isfinite(m_start.y) || !std::isfinite(m_end.x) ||
        !std::isfinite(m_end.y))
        return KxRect();
    std::vector<std::pair<double, double>> squares;
    double lastMiddle = 0.0;
    std::int64_t budget = kExtentPositions;
    WalkRefinement(
        m_s1, m_k1, m_s2, m_k2, tolerance, 0.0, budget,
        [&](double sm) {
            lastMiddle = sm;
            return CurvatureOnElement(sm);
        },
        [&](double reach) { squares.emplace_back(lastMiddle, reach); });
    if (budget > 0) return KxRect();
    KxRect frame;
    frame.AddPoint(m_start, 1);
    frame.AddPoint(m_end, 1);
    for (const auto& [station, reach] : squares) {
        KxPoint point, tangent;
        GetPosition(station, 0.0, point, tangent);
        frame.AddPoint(point, 1);
        AddSquare(frame, point, reach);
    }
    // A coordinate of 1e100 would leave the rectangle unset, and the next position would start it anew.
    if (frame.IsRectEmpty()) return KxRect();
    frame.InflateRect(0.001, 0.001);
    found = true;
    return frame;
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

bool KxHzElement::IsStraightLaw() const
{
    return std::fabs(m_k1) < 1e-9 && std::fabs(m_k2) < 1e-9;
}

int KxHzElement::StraightFoot(double x, double y, double sMin, double sMax, double dMin, double dMax,
                              KxHzFoot& foot) const
{
    using namespace kxhzextent;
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

bool KxHzElement::FootMayLieOff(double x, double y, double sMin, double sMax, double dMin, double dMax) const
{
    using namespace kxhzextent;
    if (IsStraightLaw()) {
        KxHzFoot foot;
        return StraightFoot(x, y, sMin, sMax, dMin, dMax, foot) != 0;
    }
    // The conditions of the tangent extensions in GetStationOfPoint, each taken alone.
    const auto extensionGives = [&](const KxPoint& point, const KxPoint& tangent, double station) {
        double along = 0.0, offset = 0.0;
        ProjectOnTangent(point, tangent, x, y, along, offset);
        const double s = station + along;
        return Within(offset, dMin, dMax) && Within(s, sMin, sMax) && (s < m_s1 || s > m_s2);
    };
    return (sMin < m_s1 - 1e-4 && extensionGives(m_start, m_startTangent, m_s1)) ||
           (sMax > m_s2 + 1e-4 && extensionGives(m_end, m_endTangent, m_s2));
}

int KxHzElement::GetStationOfPoint(double x, double y, double sMin, double sMax, double dMin, double dMax,
                                   KxHzFoot& foot) const
{
    using namespace kxhzextent;
    foot = KxHzFoot();
    if (IsStraightLaw()) return StraightFoot(x, y, sMin, sMax, dMin, dMax, foot);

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
        FootSearch search{*this, x, y, dMin, dMax, low, high, (high - low) / intervals, intervals,
                          MakeBlossReach(*this, x, y, dMin, dMax), foot, false};
        // Each interval starts where the one before ended: that sample is taken once.
        SearchIntervals(search, 0, intervals, SampleAlong(*this, IntervalStart(search, 0), x, y),
                        SampleAlong(*this, IntervalStart(search, intervals), x, y));
        found = search.found;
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
