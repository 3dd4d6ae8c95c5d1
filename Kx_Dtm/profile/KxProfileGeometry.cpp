// KxProfile: the geometry between profile and plan coordinates along the profile's alignment - the tie to the
// alignment, the transformations, extents and ranges, the trace, nearest points and distances, and on the profile
// lines gradients, elevations and points at a distance along a line.
//
// A cross section is tied to its alignment by the plan point and tangent at its station; a point of it at offset d
// and at a along the alignment from the station lies a·(1 - k·d) along the tangent (k the curvature there), on the
// concentric line of the curve, unless that factor falls to 0.01 or below. The way back knows no curvature.

#include "api/KxProfile.h"

#include "axis/KxAxis.h"
#include "profile/KxProfileParallel.h"

#include <algorithm>
#include <cmath>

namespace kxprofilegeometry
{
/// Not set.
constexpr double kUnset = 1e100;
/// The start value of a search for the smallest distance, and the distance of a point from no profile.
constexpr double kFar = 1e20;
/// The least size of the factor that places a point along the tangent on a curve.
constexpr double kLeastCurveFactor = 0.01;
/// The widening of a cross section's plan extent (m).
constexpr double kBoxMargin = 0.001;
/// The least horizontal difference of a gradient (m).
constexpr double kLeastRun = 1e-4;
/// The least shift of a line that counts (m).
constexpr double kLeastShift = 1e-4;
/// Two points of a walk are one when they lie closer than this (m).
constexpr double kSamePoint = 1e-7;
/// The station window and the offset window of a point on a temporary alignment along a profile line (m).
constexpr double kLineStationWindow = 100000.0;
constexpr double kLineOffsetWindow = 0.01;
/// The last line number of the Elling lines.
constexpr int kLastElling = -99;

bool IsEllingLine(int line)
{
    return line >= kLastElling && line <= -1;
}

/// The run of a gradient with its sign kept, no smaller in size than the least run.
double Run(double difference)
{
    return std::fabs(difference) < kLeastRun ? kLeastRun : difference;
}
} // namespace kxprofilegeometry

// ---- Tie to the alignment ------------------------------------------------------------------------------------

namespace kxprofilegeometry
{
/// The tie of a profile to its alignment: a cross section's plan point and tangent at its station (0 when the
/// alignment has no position there), the plan extent of the alignment for the other types.
int TieToAxis(const KxAxis& axis, unsigned type, double station, KxProfile::AxisTie& tie)
{
    if (type != KxProfile::kCrossSection) {
        axis.GetMinMaxBox(tie.box, kBoxMargin, 0.0, -kUnset, kUnset);
        return 1;
    }
    double point[2] = {0.0, 0.0};
    double direction[4] = {0.0, 1.0, 0.0, 0.0};
    const int result = axis.GetPosition(station, 0.0, point, direction, 1);
    if (result < KxAxis::kBeyondEnd && result != KxAxis::kKink) return 0;
    tie.originX = point[0];
    tie.originY = point[1];
    tie.sinDirection = direction[0];
    tie.cosDirection = direction[1];
    tie.direction = direction[2];
    return 1;
}
} // namespace kxprofilegeometry

void KxProfile::InstallAxisTie()
{
    SetAxisTieMaker(&kxprofilegeometry::TieToAxis);
}

void KxProfile::SetAxis(KxAxis* axis)
{
    SetAxis(axis, axis ? axis->GetName() : QString());
}

// ---- Transformations -----------------------------------------------------------------------------------------

KxPoint KxProfile::TransformToUtm(double station, double offset)
{
    using namespace kxprofilegeometry;
    const KxAxis* axis = GetAxis();
    if (!axis || !Init()) return KxPoint(kUnset, kUnset);
    const double factor = 1.0 - axis->GetCurvature(m_station) * offset;
    double along = station - m_station;
    if (std::fabs(factor) > kLeastCurveFactor) along *= factor;
    return KxPoint(m_originX + m_cosDirection * offset + m_sinDirection * along,
                   m_originY - m_sinDirection * offset + m_cosDirection * along);
}

KxPoint KxProfile::TransformToUtm(const PTPROF& record)
{
    return TransformToUtm(record.station, record.offset);
}

KxPoint KxProfile::TransformToUtm(const KxPoint& point)
{
    return TransformToUtm(point.y, point.x);
}

KxPoint KxProfile::TransformToProf(double x, double y)
{
    using namespace kxprofilegeometry;
    if (!GetAxis() || !Init()) return KxPoint(kUnset, kUnset);
    const double dx = x - m_originX;
    const double dy = y - m_originY;
    return KxPoint(m_cosDirection * dx - m_sinDirection * dy, m_sinDirection * dx + m_cosDirection * dy);
}

// ---- Extents and ranges ----------------------------------------------------------------------------------------

int KxProfile::GetMinMaxBox(KxRect& box)
{
    using namespace kxprofilegeometry;
    if (!m_initialised && !Init()) return 0;
    if (!m_boxValid) {
        if (m_type == kCrossSection) {
            m_box.SetRect(m_originX, m_originY, m_originX, m_originY);
            m_minOffset = m_points.empty() ? 0.0 : 1e10;
            m_maxOffset = m_points.empty() ? 0.0 : -1e10;
            for (const PTPROF& point : m_points) {
                m_box.AddPoint(TransformToUtm(point), 0);
                m_minOffset = std::min(m_minOffset, point.offset);
                m_maxOffset = std::max(m_maxOffset, point.offset);
            }
            m_box.InflateRect(kBoxMargin, kBoxMargin);
        } else {
            m_minStation = kFar;
            m_maxStation = -kFar;
            for (const PTPROF& point : m_points) {
                m_minStation = std::min(m_minStation, point.station);
                m_maxStation = std::max(m_maxStation, point.station);
            }
        }
        m_boxValid = 1;
    }
    box = m_box;
    return 1;
}

// ---- Trace, nearest point and distance -------------------------------------------------------------------------

int KxProfile::GetPosition(double& x, double& y, double fraction)
{
    x = 0.0;
    y = 0.0;
    const KxAxis* axis = GetAxis();
    if (!axis || !Init()) return 0;
    if (m_type == kCrossSection) {
        KxRect box;
        GetMinMaxBox(box);
        const KxPoint a = TransformToUtm(m_station, m_minOffset);
        const KxPoint b = TransformToUtm(m_station, m_maxOffset);
        x = a.x + (b.x - a.x) * fraction;
        y = a.y + (b.y - a.y) * fraction;
        return 1;
    }
    double first = 0.0, last = 0.0;
    if (!axis->GetMinMaxStation(&first, &last, 1)) return 0;
    double point[2] = {0.0, 0.0};
    double direction[4];
    const int result = axis->GetPosition(first + (last - first) * fraction, m_station, point, direction, 0);
    if (result < KxAxis::kBeyondEnd && result != KxAxis::kKink) return 0;
    x = point[0];
    y = point[1];
    return 1;
}

double KxProfile::GetNearestPos(double x, double y, double& xOut, double& yOut)
{
    using namespace kxprofilegeometry;
    if (!Init()) return -1.0;
    if (m_type == kCrossSection) {
        KxRect box;
        GetMinMaxBox(box);
        const KxPoint local = TransformToProf(x, y);
        const double offset = std::clamp(local.x, m_minOffset, m_maxOffset);
        const double excess = local.x - offset;
        const KxPoint foot = TransformToUtm(m_station, offset);
        xOut = foot.x;
        yOut = foot.y;
        return std::sqrt(local.y * local.y + excess * excess);
    }
    const KxAxis* axis = GetAxis();
    if (!axis || m_points.empty()) return -1.0;
    double nearest = kFar;
    for (const PTPROF& point : m_points) {
        double plan[2] = {0.0, 0.0};
        double direction[4];
        const int result = axis->GetPosition(point.station, point.offset, plan, direction, 0);
        if (result < KxAxis::kBeyondEnd && result != KxAxis::kKink) continue;
        const double distance = std::hypot(plan[0] - x, plan[1] - y);
        if (distance < nearest) {
            nearest = distance;
            xOut = plan[0];
            yOut = plan[1];
        }
    }
    return nearest;
}

double KxProfile::GetMinDist(double x, double y, double tolerance)
{
    using namespace kxprofilegeometry;
    if (!m_initialised) return kFar;
    if (m_type == kLongSection) {
        double station = 0.0, offset = 0.0;
        if (!GetAxisPos(x, y, tolerance, station, offset)) return kFar;
        return std::fabs(m_station - offset);
    }
    if (m_type != kCrossSection) return kFar;
    KxRect box;
    GetMinMaxBox(box);
    const KxPoint local = TransformToProf(x, y);
    const double excess = local.x - std::clamp(local.x, m_minOffset, m_maxOffset);
    return std::sqrt(excess * excess + local.y * local.y);
}

int KxProfile::GetAxisPos(double x, double y, double tolerance, double& station, double& offset)
{
    const KxAxis* axis = GetAxis();
    if (!axis) return 0;
    KxRect box;
    GetMinMaxBox(box);
    double first = 0.0, last = 0.0;
    axis->GetMinMaxStation(&first, &last, 1);
    const double from = std::max(first, m_minStation) - tolerance;
    const double to = std::min(last, m_maxStation) + tolerance;
    double offsetFrom = -tolerance, offsetTo = tolerance;
    if (m_station < 0.0)
        offsetFrom = m_station - tolerance;
    else if (m_station > 0.0)
        offsetTo = m_station + tolerance;
    double result[2] = {0.0, 0.0};
    if (axis->GetStation(x, y, from, to, offsetFrom, offsetTo, result, nullptr) != 1) return 0;
    offset = result[0];
    station = result[1];
    return 1;
}

// ---- Gradients ---------------------------------------------------------------------------------------------------

namespace kxprofilegeometry
{
/// The points of a profile line in walk order, in profile coordinates.
std::vector<KxPoint> LineVertices(KxProfile& profile, int line, int lineNumber)
{
    std::vector<KxPoint> vertices;
    const std::int64_t total = profile.GetPointCount();
    for (std::int64_t i = 0; i < total; ++i) {
        KxPoint p;
        if (profile.IsProfileLinePoint(i, line, lineNumber, &p, nullptr)) vertices.push_back(p);
    }
    return vertices;
}

/// Shifts the vertices of the line: by the shift (m) up, or to its parallel (above a horizon, outside a closed
/// Elling ring for a positive shift); unshifted when no parallel can be formed. The count of vertices to use.
std::int64_t ShiftLineVertices(KxProfile& profile, int line, int lineNumber, std::vector<KxPoint>& vertices,
                               std::int64_t count, int vertical, double shift)
{
    if (std::fabs(shift) <= kLeastShift) return count;
    if (vertical) {
        const auto shifted = std::min<std::int64_t>(count, static_cast<std::int64_t>(vertices.size()));
        for (std::int64_t i = 0; i < shifted; ++i)
            vertices[static_cast<std::size_t>(i)].y += shift;
        return count;
    }
    double distance = -shift;
    if (IsEllingLine(line)) {
        int clockwise = 0;
        const int closed = profile.IsClosedProfileLine(line, lineNumber, &clockwise, nullptr);
        distance = closed && clockwise ? -shift : shift;
    }
    std::vector<KxPoint> parallel;
    if (!KxProfileParallel::Calc(vertices, distance, parallel, nullptr)) return count;
    vertices = std::move(parallel);
    return std::min<std::int64_t>(count, static_cast<std::int64_t>(vertices.size()));
}
} // namespace kxprofilegeometry

int KxProfile::GetGradient(int line, int lineNumber, std::int64_t segment, double& gradient, double* direction,
                           int vertical, double shift, KxPoint* point)
{
    using namespace kxprofilegeometry;
    gradient = 0.0;
    std::int64_t count = GetPointCount(0, line, lineNumber);
    if (count == 0) return 0;
    std::vector<KxPoint> vertices = LineVertices(*this, line, lineNumber);
    count = ShiftLineVertices(*this, line, lineNumber, vertices, count, vertical, shift);
    const std::int64_t used = std::min<std::int64_t>(count, static_cast<std::int64_t>(vertices.size()));
    for (std::int64_t i = 1; i < used; ++i) {
        if (i != segment && i != used - 1) continue;
        const KxPoint& a = vertices[static_cast<std::size_t>(i - 1)];
        const KxPoint& b = vertices[static_cast<std::size_t>(i)];
        if (point) *point = a;
        const double run = Run(b.x - a.x);
        if (direction) *direction = run < 0.0 ? -1.0 : 1.0;
        gradient = (b.y - a.y) / std::fabs(run);
        return 1;
    }
    return 0;
}

// ---- Elevations and points along a line ---------------------------------------------------------------------------

int KxProfile::GetElevation(int horizon, double horizontal, double& elevation, int interpolate, int extend,
                            double tolerance) const
{
    using namespace kxprofilegeometry;
    elevation = 0.0;
    std::vector<KxPoint> line;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (GetPointHorizon(static_cast<std::int64_t>(i)) != horizon) continue;
        const PTPROF& point = m_points[i];
        line.emplace_back(m_type == kCrossSection ? point.offset : point.station, point.elevation);
    }
    if (line.size() < 2) return 0;
    const std::size_t last = line.size() - 2;
    for (std::size_t k = 0; k <= last; ++k) {
        const KxPoint& a = line[k];
        const KxPoint& b = line[k + 1];
        if (interpolate) {
            const bool inside = horizontal >= a.x && horizontal < b.x;
            const bool before = extend && k == 0 && horizontal < b.x;
            const bool beyond = extend && k == last && horizontal >= a.x;
            if (!inside && !before && !beyond) continue;
            elevation = a.y + (b.y - a.y) * (horizontal - a.x) / Run(b.x - a.x);
            return 1;
        }
        if (std::fabs(horizontal - a.x) <= tolerance) {
            elevation = a.y;
            return 1;
        }
        if (k == last && std::fabs(horizontal - b.x) <= tolerance) {
            elevation = b.y;
            return 1;
        }
    }
    return 0;
}

KxPoint KxProfile::GetPointOnProfLine(int line, int lineNumber, const KxPoint& point, double distance,
                                      std::int64_t* element, int vertical, double shift, int always)
{
    using namespace kxprofilegeometry;
    const KxPoint unset(kUnset, kUnset);
    std::vector<KxPoint> vertices = LineVertices(*this, line, lineNumber);
    ShiftLineVertices(*this, line, lineNumber, vertices, GetPointCount(0, line, lineNumber), vertical, shift);
    // The temporary alignment takes no repeated vertex; its elements keep the numbers of the line's segments.
    std::vector<KxPoint> distinct;
    std::vector<std::int64_t> segmentOf;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!distinct.empty() && distinct.back().DistTo(vertices[i]) < kSamePoint) continue;
        if (!distinct.empty()) segmentOf.push_back(static_cast<std::int64_t>(i) - 1);
        distinct.push_back(vertices[i]);
    }
    if (distinct.size() < 2) return unset;
    const KxAxis along(QStringLiteral("Profileline"), distinct, 0.0);
    if (along.GetHzElementCount() == 0) return unset;
    double found[2] = {0.0, 0.0};
    if (!along.GetStation(point.x, point.y, -kLineStationWindow, kLineStationWindow, -kLineOffsetWindow,
                          kLineOffsetWindow, found, nullptr))
        return unset;
    const double station = found[1] + distance;
    double first = 0.0, last = 0.0;
    along.GetMinMaxStation(&first, &last, 1);
    if (!(station > 0.0 && station < last) && always != 1) return unset;
    double plan[2] = {0.0, 0.0};
    double direction[4];
    along.GetPosition(station, 0.0, plan, direction, 1);
    if (element) {
        const std::int64_t index = along.GetHzElement(station, 1);
        *element = index >= 0 ? segmentOf[static_cast<std::size_t>(index)] : -1;
    }
    return KxPoint(plan[0], plan[1]);
}
