// KxProfile: the tie to the alignment, which the library of the alignments makes (SetAxisTieMaker), and whether it
// is set up for drawing; the values of a profile in profile coordinates - its station, its ranges and extents, the
// grades at the ends of its lines.

#include "api/KxProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kxprofilevalues
{
/// A range shorter than this is none (m).
constexpr double kLeastRange = 1e-4;
/// The least horizontal difference of a gradient (m).
constexpr double kLeastRun = 1e-4;
/// How far the first point of a gradient's line is moved out while it is alone (m).
constexpr double kLonePointShift = 0.01;
/// Two points of a walk are one when they lie closer than this (m).
constexpr double kSamePoint = 1e-7;
/// The validity bits of a complete point.
constexpr unsigned kComplete = 7u;
/// The ranges of the line numbers of horizons and Elling lines.
constexpr int kLastHorizon = 99;
constexpr int kLastElling = -99;

KxProfile::AxisTieMaker axisTieMaker = nullptr;

/// The run of a gradient with its sign kept, no smaller in size than the least run.
double Run(double difference)
{
    return std::fabs(difference) < kLeastRun ? kLeastRun : difference;
}
} // namespace kxprofilevalues

// ---- Tie to the alignment ------------------------------------------------------------------------------------

KxProfile::AxisTieMaker KxProfile::SetAxisTieMaker(AxisTieMaker maker)
{
    return std::exchange(kxprofilevalues::axisTieMaker, maker);
}

int KxProfile::Init()
{
    if (m_initialised) return 1;
    InvalidateSort();
    const KxAxis* axis = GetAxis();
    if (!axis) return 0;
    if (m_type == kDetailPoints) m_station = 0.0;
    AxisTie tie{m_originX, m_originY, m_sinDirection, m_cosDirection, m_direction, m_box};
    if (!kxprofilevalues::axisTieMaker || !kxprofilevalues::axisTieMaker(*axis, m_type, m_station, tie)) return 0;
    if (m_type == kCrossSection) {
        m_originX = tie.originX;
        m_originY = tie.originY;
        m_sinDirection = tie.sinDirection;
        m_cosDirection = tie.cosDirection;
        m_direction = tie.direction;
    } else {
        m_box = tie.box;
        m_box.InflateRect(std::fabs(m_station), std::fabs(m_station));
    }
    m_initialised = 1;
    return 1;
}

int KxProfile::CanDraw()
{
    if (m_type == kDetailPoints) return 0;
    if (m_type == kLongSection && !GetAxis()) return 0;
    return m_initialised;
}

// ---- Station and ranges ---------------------------------------------------------------------------------------

void KxProfile::SetStation(double value, int shiftPoints)
{
    if (shiftPoints) {
        const double delta = value - m_station;
        for (PTPROF& point : m_points.Edit()) {
            if (m_type == kLongSection)
                point.offset += delta;
            else if (m_type == kCrossSection)
                point.station += delta;
        }
    }
    m_station = value;
    Invalidate(nullptr);
    Init();
}

double KxProfile::GetStation() const
{
    return m_type == kCrossSection ? m_station : 0.0;
}

int KxProfile::GetMinMaxStation(double& from, double& to) const
{
    from = m_station;
    to = m_station;
    if (m_type == kCrossSection) return 1;
    if (m_points.empty()) return 0;
    from = m_points.front().station;
    to = m_points.back().station;
    return 1;
}

int KxProfile::GetMinMaxValues(KxRect& box, const double* from, const double* to) const
{
    using namespace kxprofilevalues;
    box.SetRectEmpty();
    const auto horizontal = [this](const PTPROF& point) {
        return m_type == kCrossSection ? point.offset : point.station;
    };
    int added = 0;
    const auto add = [&box, &added](double x, double y) {
        box.AddPoint(x, y, 1);
        added = 1;
    };
    if (!from || !to || *from >= *to - kLeastRange) {
        int horizons[100];
        int positions[100];
        GetHorizons(horizons, 1);
        GetEllingPositions(positions, 1, nullptr, 0);
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const PTPROF& point = m_points[i];
            if (point.flags != kComplete) continue;
            const int horizon = GetPointHorizon(static_cast<std::int64_t>(i));
            const int position = horizon >= 0 ? -1 : GetPointEllingPos(static_cast<std::int64_t>(i), nullptr, nullptr);
            const bool counted = horizon >= 0 ? horizon <= kLastHorizon && horizons[horizon] > 0
                                              : position > 0 && position <= -kLastElling && positions[position] > 0;
            if (counted) add(horizontal(point), point.elevation);
        }
        return added;
    }
    box.left = *from;
    box.right = *to;
    const PTPROF* previous = nullptr;
    for (const PTPROF& point : m_points) {
        if (point.flags != kComplete) continue;
        if (previous) {
            const double u0 = horizontal(*previous), u1 = horizontal(point);
            if (u1 > u0 && u1 >= *from && u0 <= *to) {
                const auto at = [&](double u) {
                    return previous->elevation + (point.elevation - previous->elevation) * (u - u0) / (u1 - u0);
                };
                const double za = at(std::max(*from, u0));
                const double zb = at(std::min(*to, u1));
                if (!added) {
                    box.bottom = box.top = za;
                    added = 1;
                }
                box.bottom = std::min({box.bottom, za, zb});
                box.top = std::max({box.top, za, zb});
            }
        }
        previous = &point;
    }
    return added;
}

double KxProfile::GetLength() const
{
    KxRect box;
    if (!GetMinMaxValues(box)) return 0.0;
    return box.Width();
}

// ---- Grades at the ends of a line -------------------------------------------------------------------------------

namespace kxprofilevalues
{
/// What the walk of a gradient at a line's end met: the end point and the one next to it.
struct EndWalk
{
    KxPoint end;
    KxPoint next;
    std::int64_t met = 0;
};

/// The grade at the first (step +1) or the last (step -1) end of a profile line: the end point and its neighbour
/// on the line, from the point near the start when one is given; a lone point is moved aside by the placement.
double EndGradient(KxProfile& profile, int step, int line, int lineNumber, KxPoint& point, QString& name,
                   double* direction, std::int64_t* count, const KxPoint* start)
{
    EndWalk walk;
    bool started = start == nullptr;
    const std::int64_t total = profile.GetPointCount();
    for (std::int64_t i = step > 0 ? 0 : total - 1; i >= 0 && i < total && walk.met < 2; i += step) {
        KxPoint p;
        std::int64_t index = -1;
        if (!profile.IsProfileLinePoint(i, line, lineNumber, &p, &index)) continue;
        if (!started && p.DistTo(*start) >= kSamePoint) continue;
        started = true;
        if (walk.met++ == 0) {
            walk.end = p;
            name = profile.GetPointName(index).trimmed();
            point = KxPoint(p.x - step * kLonePointShift, p.y);
        } else {
            walk.next = p;
        }
    }
    if (count) *count = walk.met;
    if (walk.met < 2) {
        if (walk.met == 1) point = walk.end;
        return 0.0;
    }
    point = walk.end;
    const double run = Run(walk.end.x - walk.next.x);
    if (direction) *direction = run < 0.0 ? -1.0 : 1.0;
    return (walk.end.y - walk.next.y) / std::fabs(run);
}
} // namespace kxprofilevalues

double KxProfile::GetFirstGradient(int line, int lineNumber, KxPoint& point, QString& name, double* direction,
                                   std::int64_t* count, const KxPoint* start)
{
    return kxprofilevalues::EndGradient(*this, 1, line, lineNumber, point, name, direction, count, start);
}

double KxProfile::GetLastGradient(int line, int lineNumber, KxPoint& point, QString& name, double* direction,
                                  std::int64_t* count, const KxPoint* start)
{
    return kxprofilevalues::EndGradient(*this, -1, line, lineNumber, point, name, direction, count, start);
}
