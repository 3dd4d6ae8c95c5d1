/*
 * Computes facade points by cutting a horizontal sight ray with the facade and deriving the height
 * from the zenith angle. The constructors prepare either a list of segments or a pointer to an
 * alignment, and m_axis decides from then on which of the two is used. Compute builds a ray long
 * enough to reach the facade, takes the distance from FirstCrossing and derives position,
 * corrections and height from it. ComputeAll repeats this for a station's targets and reports only
 * when nothing came out.
 */
#include "linecons/KxFacadeCut.h"

#include "api/KxLineAxis.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxfacadecut
{
const char kModule[] = "FacaDlg";
constexpr unsigned kPicture = 1090;
constexpr unsigned kNoCrossing = 24310;
constexpr double kMinRay = 10.0;
} // namespace kxfacadecut

KxFacadeCut::KxFacadeCut(const KxLineDefLine& facade, double parallel, double earthRadius, double tolerance,
                         KxFeedback& feedback)
    : m_earthRadius(earthRadius), m_feedback(feedback)
{
    // The line is used as it stands when the parallel is below the tolerance. If no parallel line
    // can be made, the segments stay empty, HasFacade is false and Compute returns nothing.
    if (std::abs(parallel) < tolerance) {
        BuildSegments(facade);
        return;
    }
    if (const std::optional<KxLineDefLine> shifted = facade.Parallel(parallel, tolerance)) BuildSegments(*shifted);
}

// The alignment is not shifted here: its parallel is kept and handed over with each intersection.
// Without a box there is no ray length, so the facade then counts as not made.
KxFacadeCut::KxFacadeCut(const KxLineAxis& facade, double parallel, double earthRadius, KxFeedback& feedback)
    : m_axis(&facade), m_parallel(parallel), m_earthRadius(earthRadius), m_feedback(feedback)
{
    double box[4];
    m_hasBox = facade.GetMinMaxBox(box, 0.001, 0.0, -1e100, 1e100) != 0;
    if (m_hasBox) m_minX = box[0], m_minY = box[1], m_maxX = box[2], m_maxY = box[3];
}

// The facade's segments in order, the first and the last extended outwards (a closed facade is not extended),
// and the box of the facade's vertices.
void KxFacadeCut::BuildSegments(const KxLineDefLine& line)
{
    for (int i = 0; i < line.SegmentCount(); ++i) {
        const KxLineDefLine::Vertex& a = line.SegmentStart(i);
        const KxLineDefLine::Vertex& b = line.SegmentEnd(i);
        // Segments without length are dropped because the extension below divides by the length of
        // the first and the last one.
        if (a.x == b.x && a.y == b.y) continue;
        m_segments.push_back({a.x, a.y, b.x, b.y});
    }
    if (m_segments.empty()) return;
    // The box is taken before the ends are extended, because RayLength adds the extension itself.
    m_minX = m_maxX = m_segments.front().ax;
    m_minY = m_maxY = m_segments.front().ay;
    for (const Segment& s : m_segments) {
        m_minX = std::min({m_minX, s.ax, s.bx}), m_maxX = std::max({m_maxX, s.ax, s.bx});
        m_minY = std::min({m_minY, s.ay, s.by}), m_maxY = std::max({m_maxY, s.ay, s.by});
    }
    if (line.IsClosed()) return;
    Segment& first = m_segments.front();
    const double l1 = std::hypot(first.bx - first.ax, first.by - first.ay);
    first.ax -= (first.bx - first.ax) / l1 * kExtension, first.ay -= (first.by - first.ay) / l1 * kExtension;
    Segment& last = m_segments.back();
    // With a single segment, first and last are the same and its start has already moved. The
    // direction is unchanged, so the end still moves by 500 m: from (0,0)-(10,0) the length is now
    // 510 and the end goes to 510.
    const double l2 = std::hypot(last.bx - last.ax, last.by - last.ay);
    last.bx += (last.bx - last.ax) / l2 * kExtension, last.by += (last.by - last.ay) / l2 * kExtension;
}

double KxFacadeCut::RayLength(double x, double y) const
{
    if (!HasFacade()) return kxfacadecut::kMinRay;
    const double left = m_minX - kExtension, right = m_maxX + kExtension;
    const double bottom = m_minY - kExtension, top = m_maxY + kExtension;
    // The point of a rectangle farthest from the station is one of its corners, so a ray of this
    // length reaches any point of the extended polyline.
    return std::max({kxfacadecut::kMinRay, std::hypot(left - x, bottom - y), std::hypot(left - x, top - y),
                     std::hypot(right - x, bottom - y), std::hypot(right - x, top - y)});
}

// The distance from (x0, y0) along the ray to (ex, ey) of its first crossing with a facade segment, taken in the
// facade's order; parallel segments never cross.
std::optional<double> KxFacadeCut::FirstCrossing(double x0, double y0, double ex, double ey) const
{
    if (m_axis) {
        std::vector<double> distances;
        if (m_axis->IntersectSegment(x0, y0, ex, ey, m_parallel, kExtension, distances) <= 0 || distances.empty())
            return std::nullopt;
        return distances.front();
    }
    const double rx = ex - x0, ry = ey - y0;
    const double length = std::hypot(rx, ry);
    for (const Segment& s : m_segments) {
        const double sx = s.bx - s.ax, sy = s.by - s.ay;
        const double denominator = rx * sy - ry * sx;
        if (std::abs(denominator) <= 1e-12 * length * std::hypot(sx, sy)) continue;
        const double qx = s.ax - x0, qy = s.ay - y0;
        // For a ray from (0,0) to (0,100) and a segment from (-10,50) to (30,50) the denominator
        // is -4000, t = 0.5 and u = 0.25, so the distance is 50. Both must lie in 0..1; a negative
        // t would be a crossing behind the station.
        const double t = (qx * sy - qy * sx) / denominator; // along the ray
        const double u = (qx * ry - qy * rx) / denominator; // along the segment
        if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) continue;
        // The order of the facade decides, not the distance: a segment crossed at 80 m wins over a
        // later one crossed at 30 m.
        return t * length;
    }
    return std::nullopt;
}

std::optional<KxFacadeCut::Result> KxFacadeCut::Compute(const Station& station, const Target& target) const
{
    if (!HasFacade()) return std::nullopt;
    const double toRadians = kPi / 200.0;
    // The azimuth counts clockwise from north, hence the sine for x and the cosine for y.
    const double azimuth = (target.direction + station.orientation) * toRadians;
    const double e = RayLength(station.x, station.y);
    const std::optional<double> distance =
        FirstCrossing(station.x, station.y, station.x + std::sin(azimuth) * e, station.y + std::cos(azimuth) * e);
    if (!distance) return std::nullopt;
    const double d = *distance;
    const double v = target.zenith * toRadians;
    // Both corrections are in radians here. For V = 100 gon, D = 1000 m, R = 6370000 m and k =
    // 0.13 the curvature is about -0.0050 gon and the refraction +0.00065 gon, so a level sight
    // gets a corrected rise of about 0.068 m.
    const double curvature = -std::sin(v) * std::sin(v) * d / (2.0 * m_earthRadius);
    const double refraction = -curvature * target.refraction;
    const double corrected = v + curvature + refraction;
    Result r;
    r.name = target.name;
    r.distance = d;
    r.x = station.x + std::sin(azimuth) * d;
    r.y = station.y + std::cos(azimuth) * d;
    r.rise = d / std::tan(v);
    r.correctedRise = d / std::tan(corrected);
    r.height = r.correctedRise + target.instrumentMinusTarget + station.height;
    r.zenith1 = target.zenith;
    r.curvature = curvature / toRadians;
    r.refraction = refraction / toRadians;
    r.zenith2 = corrected / toRadians;
    return r;
}

std::vector<KxFacadeCut::Result> KxFacadeCut::ComputeAll(const Station& station,
                                                         const std::vector<Target>& targets) const
{
    std::vector<Result> results;
    for (const Target& target : targets) {
        // Targets that miss the facade are left out, so results do not share their index with the
        // targets; the name links the two.
        if (std::optional<Result> r = Compute(station, target)) results.push_back(std::move(*r));
    }
    // An empty list of targets or a missing facade ends here too.
    if (results.empty())
        m_feedback.Ask(QString::fromLatin1(kxfacadecut::kModule), 0, kxfacadecut::kPicture, 0,
                       kxfacadecut::kNoCrossing);
    return results;
}
