// KxCutCircles: two circles with radial parallels intersected through the plane geometry.

#include "linecons/KxCutCircles.h"

#include "api/KxGeometry.h"
#include "geometry/KxLine.h"
#include "linecons/KxLineDefReduction.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxcutcircles
{
constexpr double kRho = 63.66197723;

// Only a sign below zero makes the result negative; a zero sign counts as positive, and the sign
// of the value itself is ignored.
double WithSignOf(double value, double sign)
{
    return sign < 0.0 ? -std::abs(value) : std::abs(value);
}
} // namespace kxcutcircles

KxCutCircles::KxCutCircles(KxLineDefReduction& reduction, KxFeedback& feedback)
    : m_reduction(reduction), m_feedback(feedback)
{}

// Typed parallels go into the plane of the coordinates (direction 1), at the height the circle's
// own definition used, so that the result can be added to its radius.
double KxCutCircles::ParallelInPlane(const Circle& circle, double parallel, bool reduce) const
{
    if (!reduce) return parallel;
    const double at[3] = {circle.x, circle.y, circle.reductionHeight};
    return kxcutcircles::WithSignOf(m_reduction.ReduceDist(at, std::abs(parallel), 0.0, 1), parallel);
}

// Counterpart of ParallelInPlane: direction 0 takes a distance from coordinates into the
// observation horizon, at the same place and height.
double KxCutCircles::Corrected(const Circle& circle, double distance, bool reduce) const
{
    if (!reduce) return distance;
    const double at[3] = {circle.x, circle.y, circle.reductionHeight};
    return kxcutcircles::WithSignOf(m_reduction.ReduceDist(at, std::abs(distance), 0.0, 0), distance);
}

// The number, 1 or 2, is kept as the failed circle and put into the "not defined" message; 0
// stands for two valid circles without an intersection.
std::vector<KxCutCircles::Point> KxCutCircles::Fail(unsigned textId, int circle)
{
    m_failedCircle = circle;
    if (textId == kNotDefined)
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1055, 0, textId, circle);
    else
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1050, 0, textId);
    return {};
}

std::vector<KxCutCircles::Point> KxCutCircles::Compute(const std::array<Circle, 2>& circles,
                                                       const std::array<double, 2>& parallels, bool reduce)
{
    m_failedCircle = 0;
    // Both definitions are checked before a radius is formed, so an undefined second circle is
    // reported ahead of a negative radius of the first.
    for (int n = 0; n < 2; ++n)
        if (circles[n].state == 0) return Fail(kNotDefined, n + 1);
    double radii[2];
    for (int n = 0; n < 2; ++n) {
        // The parallel widens the circle when positive and narrows it when negative: 30 with -5
        // gives 25, 30 with -40 is refused.
        radii[n] = circles[n].radius + ParallelInPlane(circles[n], parallels[n], reduce);
        if (radii[n] < 0.0) return Fail(kNotDefined, n + 1);
    }
    KxDoubleArray arcs1, arcs2, xs, ys;
    // The four arrays run in step: entry i holds one point's position and its arc on the first and
    // on the second widened circle.
    const int found = KxGeometry::IntersectCircles(KxPoint(circles[0].x, circles[0].y), radii[0],
                                                   KxPoint(circles[1].x, circles[1].y), radii[1], arcs1, arcs2, xs, ys);
    if (found <= 0) return Fail(kNoPoint, 0);
    std::vector<Point> points;
    for (int i = 0; i < found; ++i)
        points.push_back({xs[i], ys[i], arcs1[i], arcs2[i]});
    return points;
}

// The circles, parallels and reduction flag must be those given to Compute for this point, since
// its arcs belong to the widened radii rebuilt here.
KxCutCircles::Values KxCutCircles::ValuesOf(const std::array<Circle, 2>& circles,
                                            const std::array<double, 2>& parallels, bool reduce,
                                            const Point& point) const
{
    using namespace kxcutcircles;
    Values values;
    const double beta = KxLine(KxPoint(circles[0].x, circles[0].y), KxPoint(circles[1].x, circles[1].y)).Bearing(2, 1);
    const double arcs[2] = {point.arc1, point.arc2};
    for (int n = 0; n < 2; ++n) {
        values.parallelCoor[n] = ParallelInPlane(circles[n], parallels[n], reduce);
        // The reported radius is the circle's own, without the parallel, whereas the arc lies on
        // the widened circle.
        values.radiusObs[n] = Corrected(circles[n], circles[n].radius, reduce);
        values.arcObs[n] = Corrected(circles[n], arcs[n], reduce);
    }
    // Arc and radius from coordinates: the angle at each centre is the same on every horizon.
    const double widened1 = circles[0].radius + values.parallelCoor[0];
    const double widened2 = circles[1].radius + values.parallelCoor[1];
    // Arc over radius is the angle at the centre: 15.708 at radius 10 is 1.5708 rad, or 100 gon.
    // It is added to a direction square to the line of centres, +100 for the first circle and -100
    // for the second. A radius of 0 adds no angle instead of dividing by zero.
    values.tangent[0] = beta + 100.0 + (widened1 != 0.0 ? point.arc1 / widened1 * kRho : 0.0);
    values.tangent[1] = beta - 100.0 + (widened2 != 0.0 ? point.arc2 / widened2 * kRho : 0.0);
    for (double& tangent : values.tangent)
        AdaptCyclically(200.0, &tangent, 400.0, 1e20);
    values.angle = values.tangent[1] - values.tangent[0];
    // The difference of two bearings can be off by a full turn: 10 minus 390 gives -380, the same
    // direction as 20. It is therefore adapted again, this time about 0 instead of 200.
    AdaptCyclically(0.0, &values.angle, 400.0, 1e20);
    return values;
}
