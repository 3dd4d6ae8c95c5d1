// KxMultiPlanRules: the undo group id counter and the vertex bisector direction.

#include "selection/KxMultiPlanRules.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "platform/KxClock.h"
#include "utilities/KxAngles.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <QDateTime>
#include <cmath>

namespace kxmultiplanrules
{
std::uint64_t g_lastUndoGroupID = 0;
// The radius grows as chord / (4 * bulge), so a chord of 1 at this bulge already gives about
// 2.5e15, useless for a direction to the centre.
constexpr double kStraightBulge = 1e-16;
} // namespace kxmultiplanrules

std::uint64_t KxMultiPlanRules::GetUndoGroupID(std::int64_t count)
{
    using namespace kxmultiplanrules;
    if (count <= 1) return 0;
    const qint64 seconds = kxw::Clock::Current().Now().toSecsSinceEpoch();
    // At least 1, because 0 means no group.
    const std::uint64_t now = seconds > 0 ? static_cast<std::uint64_t>(seconds) : 1;
    // With last id 1000, a second call at time 1000 gives 1001. A clock set back also just counts
    // on.
    g_lastUndoGroupID = now > g_lastUndoGroupID ? now : g_lastUndoGroupID + 1;
    return g_lastUndoGroupID;
}

std::uint64_t KxMultiPlanRules::LastUndoGroupID()
{
    return kxmultiplanrules::g_lastUndoGroupID;
}

// Both kinds of segment give the normal on the left of travel: a counter-clockwise arc has its
// centre there, a clockwise one on the right, hence the half turn.
double KxMultiPlanRules::SegmentNormal(const tagPOLYVERTEX& start, const tagPOLYVERTEX& end, const tagPOLYVERTEX& at)
{
    const double bulge = start.bulge;
    if (std::fabs(bulge) <= kxmultiplanrules::kStraightBulge)
        return ArcTan(end.y - start.y, end.x - start.x, KxAngleDegree, 1) + 90.0;
    double radius = 0.0, cx = 0.0, cy = 0.0;
    unsigned largeArc = 0;
    KxDrawArcs::BulgeToRadius(start.x, start.y, end.x, end.y, bulge, &radius, &largeArc, &cx, &cy);
    const double toCentre = ArcTan(cy - at.y, cx - at.x, KxAngleDegree, 1);
    return bulge < 0.0 ? toCentre + 180.0 : toCentre;
}

double KxMultiPlanRules::GetVertexBisectorAngle(std::int64_t index, const std::vector<tagPOLYVERTEX>& vertices)
{
    const auto count = static_cast<std::int64_t>(vertices.size());
    if (index < 1 || index > count - 2) throw kx::InvalidArgument("GetVertexBisectorAngle: no inner vertex");
    const tagPOLYVERTEX& p = vertices[static_cast<std::size_t>(index - 1)];
    const tagPOLYVERTEX& v = vertices[static_cast<std::size_t>(index)];
    const tagPOLYVERTEX& n = vertices[static_cast<std::size_t>(index + 1)];
    const double first = SegmentNormal(p, v, v);
    double second = SegmentNormal(v, n, v);
    // Brings both normals within half a turn before averaging: 350 and 10 become 350 and 370, mean
    // 360, where the plain mean of 180 would point backwards.
    AdaptCyclically(first, &second, 360.0, 1e20);
    return (first + second) * 0.5;
}
