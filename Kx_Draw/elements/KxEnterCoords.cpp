// KxEnterCoords: polar and rectangular offsets from the base point, in the grid or along the last segment.

#include "elements/KxEnterCoords.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"

#include <cmath>

namespace kxentercoords
{
constexpr double kDegree = 57.2957795130823208768;
constexpr double kSamePoint = 1e-5;

// fmod keeps the sign of its argument, so a negative rest needs one more turn: -30 becomes 330,
// and 725 becomes 5.
double InTurn(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}
} // namespace kxentercoords

void KxEnterCoords::SetFrame(const KxDrawBase* sheet, int planCoordinates)
{
    m_pSheet = sheet;
    // Without a sheet the values are forced to plan coordinates. FrameBase, ToPlan and
    // SegmentDirection rely on this, as they use the sheet unchecked whenever m_bPlan is 0.
    m_bPlan = planCoordinates || !sheet ? 1 : 0;
}

void KxEnterCoords::SetReduction(KxDatum* datum, int reduce)
{
    m_pDatum = datum;
    m_bReduce = reduce;
}

void KxEnterCoords::SetBase(const KxPoint& base, double height, double segmentDirection)
{
    // An invalid base is ignored as a whole: the earlier base, height and segment stay in force.
    if (!base.Valid()) return;
    m_base = base;
    m_dHeight = height;
    m_dSegment = segmentDirection;
    // HasSegment reads the direction just stored, so this check must follow the assignment. A
    // later base with a segment does not switch the relative mode on again.
    if (!HasSegment()) m_bRelative = 0;
}

KxPoint KxEnterCoords::FrameBase() const
{
    return m_bPlan ? m_base : m_pSheet->PlanToUtm(m_base.x, m_base.y);
}

KxPoint KxEnterCoords::ToPlan(const KxPoint& framePoint) const
{
    return m_bPlan ? framePoint : m_pSheet->UtmToPlan(framePoint.x, framePoint.y);
}

double KxEnterCoords::SegmentDirection() const
{
    // The 0 keeps the marker value 1e100 out of the trigonometry of the callers.
    if (!HasSegment()) return 0.0;
    return m_bPlan ? m_dSegment : m_dSegment - m_pSheet->GetPlanAngle(100.0);
}

double KxEnterCoords::ReduceLength(double length, double direction, int toGrid) const
{
    if (!Reducing() || length == 0.0) return length;
    const KxPoint base = FrameBase();
    const double height = m_dHeight != 0.0 ? m_dHeight : m_pDatum->GetSiteLevel();
    const double point[3] = {base.x, base.y, height};
    // The grid bearing (gon, clockwise from north) of the offset's direction.
    double bearing = (90.0 - direction) * 400.0 / 360.0;
    // Direction 0 gives 100 gon and 90 gives 0; direction 180 gives -100, which is lifted to 300.
    bearing = std::fmod(bearing, 400.0);
    if (bearing < 0.0) bearing += 400.0;
    const double reduced = m_pDatum->ReduceDist(point, std::fabs(length), bearing, toGrid);
    return length < 0.0 ? -reduced : reduced;
}

// The typed pair is reduced to grid lengths, turned by the segment direction and added to the base
// in the frame of the values; only the result goes back to plan. On a null pointer or an unset
// base the stored target stays as it was.
KxPoint KxEnterCoords::UpdateTarget(Values* values)
{
    using namespace kxentercoords;
    if (!values || !m_base.Valid()) return KxPoint();
    const KxPoint base = FrameBase();
    const double segment = m_bRelative ? SegmentDirection() : 0.0;
    const double turn = segment / kDegree;
    KxPoint target;
    if (m_nMode == kRectangular) {
        // Components along the first and second axis; across the segment the shown value is to the right.
        const double along = ReduceLength(values->first, segment, 1);
        const double across = ReduceLength(values->second, segment + 90.0, 1);
        const double left = m_bRelative ? -across : across;
        // With a segment direction of 90, along 10 and 2 to the right, left is -2 and the offset
        // becomes x = 2, y = 10.
        target = KxPoint(base.x + along * std::cos(turn) - left * std::sin(turn),
                         base.y + along * std::sin(turn) + left * std::cos(turn));
        const double dx = target.x - base.x;
        const double dy = target.y - base.y;
        // At the base itself an offset has no direction, so the typed angle and distance are left
        // alone.
        if (std::hypot(dx, dy) > kSamePoint) {
            const double direction = std::atan2(dy, dx) * kDegree;
            values->angle = InTurn(direction - segment);
            values->distance = ReduceLength(std::hypot(dx, dy), direction, 0);
        }
    } else {
        const double direction = values->angle + segment;
        const double d = ReduceLength(values->distance, direction, 1);
        target = KxPoint(base.x + d * std::cos(direction / kDegree), base.y + d * std::sin(direction / kDegree));
        const double natural = ReduceLength(d, direction, 0);
        // The angle is already relative to the segment, so no turn is needed here: 30 degrees and
        // 10 units give 8.66 along and 5 to the left, shown as -5 when relative.
        const double along = natural * std::cos(values->angle / kDegree);
        const double left = natural * std::sin(values->angle / kDegree);
        values->first = along;
        values->second = m_bRelative ? -left : left;
    }
    m_target = ToPlan(target);
    return m_target;
}

// This runs the opposite way to UpdateTarget. The offset is reduced once along its own direction
// and then split, so the two components always match the distance. An invalid point or base gives
// four zeros and leaves the target unchanged.
KxEnterCoords::Values KxEnterCoords::ValuesOf(const KxPoint& point)
{
    using namespace kxentercoords;
    Values values;
    if (!m_base.Valid() || !point.Valid()) return values;
    m_target = point;
    const KxPoint base = FrameBase();
    const KxPoint frame = m_bPlan ? point : m_pSheet->PlanToUtm(point.x, point.y);
    const double dx = frame.x - base.x;
    const double dy = frame.y - base.y;
    const double segment = m_bRelative ? SegmentDirection() : 0.0;
    // For a point on the base atan2(0, 0) is 0, so the distance is 0 and the angle is the negated
    // segment direction: 270 for a segment at 90.
    const double direction = std::atan2(dy, dx) * kDegree;
    const double length = ReduceLength(std::hypot(dx, dy), direction, 0);
    const double angle = direction - segment;
    values.first = length * std::cos(angle / kDegree);
    const double left = length * std::sin(angle / kDegree);
    values.second = m_bRelative ? -left : left;
    values.angle = InTurn(angle);
    values.distance = length;
    return values;
}
