// KxSelectionRotation: turns of the selection about a centre.

#include "elements/KxSelectionRotation.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxImagePlacement.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kxselectionrotation
{
constexpr double kDegree = std::numbers::pi / 180.0;

double DirectionOf(const KxPoint& from, const KxPoint& to)
{
    // The result lies within -180 to 180 degrees, and coinciding points give direction 0.
    return std::atan2(to.y - from.y, to.x - from.x) / kDegree;
}

/// Distance of the point from the infinite line through a and b (from a when they coincide).
double LineDistance(const KxPoint& a, const KxPoint& b, const KxPoint& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
    // The cross product is the length of the line times the distance: for (0,0), (10,0) and the
    // point (3,4) it is -40, so the distance is 4. A point far beyond the end, such as (50,1),
    // still has distance 1.
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

template <class Corners>
std::optional<KxSelectionRotation::Edge> NearestOf(const Corners& corners, std::int64_t n, bool closeRing,
                                                   const KxPoint& p)
{
    std::optional<KxSelectionRotation::Edge> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    // An open line of 4 corners has 3 edges; a ring has 4, the last one running from corner 3 back
    // to corner 0 through the modulo below.
    const std::int64_t edges = closeRing ? n : n - 1;
    for (std::int64_t i = 0; i < edges; ++i) {
        const KxPoint a = corners(i);
        const KxPoint b = corners((i + 1) % n);
        const double distance = LineDistance(a, b, p);
        // The strict comparison keeps the earlier of two equally near edges, and a NaN distance
        // never wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = KxSelectionRotation::Edge(a, b);
        }
    }
    return best;
}
} // namespace kxselectionrotation

double KxSelectionRotation::Normalized(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    // Adding 360 to a tiny negative remainder such as -1e-20 rounds to exactly 360, which would
    // fall outside the half-open range.
    return d >= 360.0 ? 0.0 : d;
}

double KxSelectionRotation::TurnBetween(double zero, double target)
{
    // The difference of two normalized angles lies between -360 and 360, so it is normalized
    // again: 10 - 350 = -340 becomes 20.
    return Normalized(Normalized(target) - Normalized(zero));
}

double KxSelectionRotation::AlignAngle(const KxPoint& referenceStart, const KxPoint& referenceEnd,
                                       const KxPoint& lineStart, const KxPoint& lineEnd)
{
    using namespace kxselectionrotation;
    // Reversing a line changes its direction by 180, so the modulo makes the sense of both lines
    // irrelevant. A line at 200 is measured as -160; 30 + 160 = 190 leaves 10.
    double d = std::fmod(DirectionOf(referenceStart, referenceEnd) - DirectionOf(lineStart, lineEnd), 180.0);
    // The remainder lies between -180 and 180, so one correction is enough. Exactly 90 becomes
    // -90, which keeps the range half-open.
    if (d < -90.0) d += 180.0;
    if (d >= 90.0) d -= 180.0;
    return d;
}

std::optional<KxSelectionRotation::Edge> KxSelectionRotation::NearestEdge(const tagDRAWDESC* e, const KxPoint& point)
{
    if (!e) return std::nullopt;
    // The const is cast away only to obtain the slots; they are just read here.
    double* d = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(e));
    if (KxDrawDesc::IsLine(e->nType)) {
        const std::int64_t n = KxDrawDesc::VertexCount(e);
        if (n < 2) return std::nullopt;
        // Each vertex takes four slots, with x and y in the first two.
        return kxselectionrotation::NearestOf([d](std::int64_t i) { return KxPoint(d[4 * i], d[4 * i + 1]); }, n, false,
                                              point);
    }
    if (e->nType != kDrawImage) return std::nullopt;
    const KxImagePose pose{d[0], d[1], d[2], d[3]};
    const auto corners = KxImagePlacement::Corners(pose, static_cast<int>(d[6]), static_cast<int>(d[7]));
    return kxselectionrotation::NearestOf([&corners](std::int64_t i) { return corners[static_cast<std::size_t>(i)]; },
                                          4, true, point);
}

std::array<KxSelectionRotation::Edge, 2> KxSelectionRotation::ParallelMark(const KxPoint& start, const KxPoint& end,
                                                                           double s)
{
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    // A line without length has no direction, so the sign is drawn as if the line ran along the x
    // axis.
    const KxPoint u = length > 0.0 ? KxPoint((end.x - start.x) / length, (end.y - start.y) / length) : KxPoint(1, 0);
    const KxPoint n(-u.y, u.x);
    const KxPoint m((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    const auto at = [&](double along, double across) {
        return KxPoint(m.x + s * (along * u.x + across * n.x), m.y + s * (along * u.y + across * n.y));
    };
    // For a line from (0,0) to (10,0) and s = 1 the strokes run from (4,-1) to (5,1) and from
    // (5,-1) to (6,1).
    return {Edge(at(-1.0, -1.0), at(0.0, 1.0)), Edge(at(0.0, -1.0), at(1.0, 1.0))};
}

int KxSelectionRotation::Apply(KxDrawSheet& sheet, const KxPoint& centre, double angle, int orientation,
                               int fixedImages, KxFeedback& feedback)
{
    // The remainder is taken to the nearest multiple of 360, so 720 and 359.9999999 both count as
    // no turn; the sheet and its lock are then left untouched.
    if (std::fabs(std::remainder(angle, 360.0)) <= 1e-6) return 0;
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    const int turned = sheet.RotBaseSelElements(centre.x, centre.y, angle, orientation, fixedImages, feedback);
    // Puts back the lock state found on entry, whatever the turn returned, so a sheet that was
    // already unlocked stays unlocked.
    sheet.LockEdit(locked);
    return turned;
}
