// KxProfileParallel: the parallel of a polyline of straight segments by moved segments meeting at their joints.

#include "profile/KxProfileParallel.h"

#include <cmath>

namespace kxprofileparallel
{
/// Vertices closer than this are one.
constexpr double kSameVertex = 1e-7;
/// Segments whose directions differ by less than this (cross product of unit vectors) count as collinear.
constexpr double kCollinear = 1e-12;

/// One moved segment: its moved start, unit direction and length, and the input vertices at its ends.
struct Leg
{
    KxPoint base;
    KxPoint direction;
    double length = 0.0;
    std::int64_t startSource = 0;
    std::int64_t endSource = 0;
};

double Cross(const KxPoint& a, const KxPoint& b)
{
    return a.x * b.y - a.y * b.x;
}

/// Where the moved lines of two legs meet; the start of the second when they run alike.
KxPoint Joint(const Leg& before, const Leg& after)
{
    const double cross = Cross(before.direction, after.direction);
    if (std::fabs(cross) < kCollinear) return after.base;
    const KxPoint d(after.base.x - before.base.x, after.base.y - before.base.y);
    const double t = Cross(d, after.direction) / cross;
    return KxPoint(before.base.x + t * before.direction.x, before.base.y + t * before.direction.y);
}

/// The vertices of the moved legs: ends and joints; a closed line starts and ends at the joint of its last and
/// first leg.
void Place(const std::vector<Leg>& legs, const KxPoint& lastEnd, bool closed, std::vector<KxPoint>& points,
           std::vector<std::int64_t>& sources)
{
    points.clear();
    sources.clear();
    points.push_back(closed ? Joint(legs.back(), legs.front()) : legs.front().base);
    sources.push_back(legs.front().startSource);
    for (std::size_t k = 1; k < legs.size(); ++k) {
        points.push_back(Joint(legs[k - 1], legs[k]));
        sources.push_back(legs[k].startSource);
    }
    points.push_back(closed ? points.front() : lastEnd);
    sources.push_back(closed ? sources.front() : legs.back().endSource);
}

/// The first leg whose moved segment runs against its direction, or -1.
std::int64_t ReversedLeg(const std::vector<Leg>& legs, const std::vector<KxPoint>& points)
{
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const KxPoint& a = points[k];
        const KxPoint& b = points[k + 1];
        if ((b.x - a.x) * legs[k].direction.x + (b.y - a.y) * legs[k].direction.y < 0.0)
            return static_cast<std::int64_t>(k);
    }
    return -1;
}
} // namespace kxprofileparallel

int KxProfileParallel::Calc(const std::vector<KxPoint>& vertices, double distance, std::vector<KxPoint>& result,
                            std::vector<std::int64_t>* indexMap)
{
    using namespace kxprofileparallel;
    result.clear();
    if (indexMap) indexMap->clear();
    std::vector<KxPoint> kept;
    std::vector<std::int64_t> keptSource;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!kept.empty() && kept.back().DistTo(vertices[i]) < kSameVertex) continue;
        kept.push_back(vertices[i]);
        keptSource.push_back(static_cast<std::int64_t>(i));
    }
    if (kept.size() < 2) return 0;
    const bool closed = kept.size() > 3 && kept.front().DistTo(kept.back()) < kSameVertex;

    std::vector<Leg> legs;
    for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
        const KxPoint& a = kept[k];
        const KxPoint& b = kept[k + 1];
        const double length = a.DistTo(b);
        const KxPoint t((b.x - a.x) / length, (b.y - a.y) / length);
        legs.push_back(
            Leg{KxPoint(a.x + distance * t.y, a.y - distance * t.x), t, length, keptSource[k], keptSource[k + 1]});
    }
    KxPoint lastEnd(kept.back().x + distance * legs.back().direction.y,
                    kept.back().y - distance * legs.back().direction.x);

    std::vector<KxPoint> points;
    std::vector<std::int64_t> sources;
    const std::size_t fewest = closed ? 3 : 1;
    for (;;) {
        Place(legs, lastEnd, closed, points, sources);
        const std::int64_t reversed = ReversedLeg(legs, points);
        if (reversed < 0) break;
        if (legs.size() <= fewest) return 0;
        const auto k = static_cast<std::size_t>(reversed);
        if (k + 1 < legs.size()) {
            legs[k + 1].startSource = legs[k].startSource;
        } else if (!closed) {
            const Leg& before = legs[k - 1];
            lastEnd = KxPoint(before.base.x + before.length * before.direction.x,
                              before.base.y + before.length * before.direction.y);
        }
        legs.erase(legs.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (points.size() == 2 && points.front().DistTo(points.back()) < kSameVertex) return 0;
    result = std::move(points);
    if (indexMap) *indexMap = std::move(sources);
    return 1;
}
