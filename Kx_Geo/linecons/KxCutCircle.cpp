// KxCutCircle: a line and a circle with its radial parallel intersected.

#include "linecons/KxCutCircle.h"

#include "linecons/KxLineDefReduction.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <limits>

namespace kxcutcircle
{
constexpr double kTwoPi = 6.283185306;
/// Below this depth (m) of the chord under the tangent the line touches the circle.
constexpr double kTouch = 1e-6;

/// The station on the circle of the point seen from the centre: the arc from the westernmost point clockwise.
double CircleStation(double dx, double dy, double r)
{
    // The quarter turn moves the zero direction from north to west. With r = 10 the northernmost
    // point has the angle 1.5708 and the station 15.708.
    double angle = std::atan2(dx, dy) + kTwoPi / 4.0;
    // Points in the south-west quadrant come out negative: dx = dy = -1 gives -0.785, raised to
    // 5.498.
    while (angle < 0.0)
        angle += kTwoPi;
    while (angle >= kTwoPi)
        angle -= kTwoPi;
    return angle * r;
}
} // namespace kxcutcircle

KxCutCircle::KxCutCircle(KxLineDefReduction& reduction, KxFeedback& feedback)
    : m_reduction(reduction), m_feedback(feedback)
{}

// The magnitude is reduced and the sign put back afterwards. The height is the one the circle's
// definition used, so radius and parallel refer to the same level.
double KxCutCircle::ParallelInPlane(const Circle& circle, double parallel, bool reduce) const
{
    if (!reduce) return parallel;
    const double at[3] = {circle.x, circle.y, circle.reductionHeight};
    const double reduced = std::abs(m_reduction.ReduceDist(at, std::abs(parallel), 0.0, 1));
    return parallel < 0.0 ? -reduced : reduced;
}

// Keeps the figure for FailedFigure() and returns an empty list, so that Compute can leave with it
// directly. Only the "not defined" text takes the figure number as an argument.
std::vector<KxCutCircle::Cut> KxCutCircle::Fail(unsigned textId, int figure)
{
    m_failedFigure = figure;
    if (textId == kNotDefined)
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1055, 0, textId, figure);
    else
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1050, 0, textId);
    return {};
}

std::vector<KxCutCircle::Cut> KxCutCircle::Compute(const std::optional<KxLineDefLine>& line, const Circle& circle,
                                                   double parallel, bool reduce)
{
    // Cleared first, so that a success does not leave the figure of an earlier failure.
    m_failedFigure = 0;
    if (!line) return Fail(kNotDefined, 1);
    if (circle.state == 0) return Fail(kNotDefined, 2);
    const double r = circle.radius + ParallelInPlane(circle, parallel, reduce);
    // A radius of 50 with a parallel of -60 gives -10 and is refused as circle 2; exactly 0 goes
    // on as a point-sized circle.
    if (r < 0.0) return Fail(kNotDefined, 2);
    std::vector<Cut> cuts = Intersect(*line, circle.x, circle.y, r, 1e-6);
    if (cuts.empty()) return Fail(kNoPoint, 0);
    return cuts;
}

// Each segment is described by the distance t from its start. For centre (0, 0), r = 5 and a
// segment from (-10, 3) to (10, 3), half is -10, across -3, depth 16 and root 4; t is then 6 and
// 14, which gives x = -4 and 4.
std::vector<KxCutCircle::Cut> KxCutCircle::Intersect(const KxLineDefLine& line, double cx, double cy, double r,
                                                     double tolerance)
{
    using namespace kxcutcircle;
    constexpr double kFar = std::numeric_limits<double>::infinity();
    std::vector<Cut> cuts;
    const int segments = line.SegmentCount();
    for (int i = 0; i < segments; ++i) {
        const KxLineDefLine::Vertex& a = line.SegmentStart(i);
        const KxLineDefLine::Vertex& b = line.SegmentEnd(i);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A segment without length has no direction; the division below would fail.
        if (length <= 0.0) continue;
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        const double wx = a.x - cx, wy = a.y - cy;
        const double half = wx * ux + wy * uy;
        // The foot of the centre lies at -half along the segment, at the distance |across| from the centre.
        const double across = wx * uy - wy * ux;
        const double depth = r * r - across * across;
        // A line just outside still touches: with r = 5, a distance of 5.0000005 is kept and gives
        // the foot as the single point, while 5.00001 is skipped.
        if (depth < 0.0 && r - std::abs(across) < -kTouch) continue;
        const double root = depth > 0.0 ? std::sqrt(depth) : 0.0;
        // Only the outer ends of an open line reach to infinity; inner segments and those of a
        // closed line keep their own length.
        const double from = !line.IsClosed() && i == 0 ? -kFar : 0.0;
        const double to = !line.IsClosed() && i == segments - 1 ? kFar : length;
        // The smaller t comes first, which keeps the stations ascending within the segment.
        const double along[2] = {-half - root, -half + root};
        for (int k = 0; k < (root < kTouch ? 1 : 2); ++k) {
            const double t = root < kTouch ? -half : along[k];
            // The start belongs to the segment, the end does not, so a hit exactly on a shared
            // vertex is left to the following segment.
            if (t < from || t >= to) continue;
            const double x = a.x + t * ux, y = a.y + t * uy;
            bool known = false;
            // Rounding at a vertex, or a line that crosses itself, can give the same position
            // twice; the first one found keeps its station.
            for (const Cut& cut : cuts)
                known = known || std::hypot(cut.x - x, cut.y - y) < tolerance;
            if (known) continue;
            cuts.push_back({x, y, line.StationOfSegment(i) + t, CircleStation(x - cx, y - cy, r)});
        }
    }
    return cuts;
}
