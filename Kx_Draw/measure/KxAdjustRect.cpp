// KxAdjustRect: the rectangle through three points by the plane completions (KxRectCompletion), its solution labels,
// residuals and polyline.

#include "measure/KxAdjustRect.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxRectangle.h"
#include "geometry/KxRectCompletion.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

namespace kxadjustrect
{
// Wraps the rectangle completion for three points: Compute delivers corners and residual lines for
// one solution, and SolutionLabels names the solutions after the points they refer to.
// NearestCorner and Residual then compare a point with the computed corners, and CreateElement
// turns the corners into a polyline element.
constexpr int kRingVertices = 5;

/// 1 for point 1, 2 for point 2, else 3.
int NumberOf(const KxPoint& point, const std::array<KxPoint, 3>& points)
{
    // The comparison is by equality, so the points passed in must be unchanged copies of the
    // three. If points 1 and 2 coincide, the lower number wins.
    if (point == points[0]) return 1;
    return point == points[1] ? 2 : 3;
}
} // namespace kxadjustrect

std::optional<KxAdjustRect::Result> KxAdjustRect::Compute(int solution, const std::array<KxPoint, 3>& points,
                                                          KxFeedback& feedback)
{
    Result r;
    KxLine residuals[3];
    // A failed completion gives an empty result, so partly filled corners never reach the caller.
    if (!KxRectCompletion::GetRect3P(solution, points[0], points[1], points[2], r.corners[0], r.corners[1],
                                     r.corners[2], r.corners[3], residuals, feedback))
        return std::nullopt;
    std::copy(residuals, residuals + 3, r.residuals.begin());
    return r;
}

QStringList KxAdjustRect::SolutionLabels(const QString& parts, const std::array<KxPoint, 3>& points)
{
    using kxadjustrect::NumberOf;
    KxLine longSide, shortSide;
    KxPoint longFar, shortFar;
    if (!KxRectCompletion::DetectRectSides(points[0], points[1], points[2], longSide, longFar, shortSide, shortFar))
        return {};
    // A 0 marks a solution whose text is used as it stands (indices 1, 4 and 6); the other texts
    // receive the point number.
    const int numbers[kSolutionCount] = {
        NumberOf(longSide.Start(), points), 0, NumberOf(longFar, points), NumberOf(shortSide.Start(), points), 0,
        NumberOf(shortFar, points),         0};
    const QStringList texts = parts.split(u'|');
    QStringList labels;
    for (int part = 0; part < kSolutionCount; ++part) {
        const QString text = texts.value(part);
        labels.push_back(numbers[part] ? kxw::Format(text, numbers[part]) : text);
    }
    return labels;
}

int KxAdjustRect::NearestCorner(const Result& result, const KxPoint& point)
{
    int nearest = 0;
    // The strict comparison keeps the lower index when two corners are equally near.
    for (int i = 1; i < 4; ++i)
        if (point.DistTo(result.corners[std::size_t(i)]) < point.DistTo(result.corners[std::size_t(nearest)]))
            nearest = i;
    return nearest;
}

KxPoint KxAdjustRect::Residual(const Result& result, const KxPoint& point)
{
    const KxPoint& corner = result.corners[std::size_t(NearestCorner(result, point))];
    // The offset points from the corner to the point: point (10.5, 5) and corner (10, 5) give
    // (0.5, 0).
    return KxPoint(point.x - corner.x, point.y - corner.y);
}

tagDRAWDESC* KxAdjustRect::CreateElement(const Result& result)
{
    tagDRAWDESC* element = KxDrawBase::AllocElement(kDrawPolyline, kxadjustrect::kRingVertices, 0, 0);
    if (!element) return nullptr;
    // The count is one more than the four corners and must match the space allocated above. The
    // element is returned as a raw pointer and is not freed here.
    KxDrawBase::SetVertexCount(element, kxadjustrect::kRingVertices);
    KxRectangle::Write(element, result.corners);
    return element;
}
