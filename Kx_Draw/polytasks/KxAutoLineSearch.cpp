// KxAutoLineSearch: the chain of nearest points inside the opening angle, step by step over the store's grid.

#include "polytasks/KxAutoLineSearch.h"

#include "geometry/KxRect.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <numbers>

namespace kxautolinesearch
{
// Builds a point chain by greedy steps. Run reads the start point, lets NearestToStart pick the
// point where the easting order begins, then calls Next until it finds nothing. Near fetches the
// points of a square from the store and passes them through Candidate, so both searches see the
// same filtered points. Step carries the position, the scan origin and the direction from one step
// to the next, while the set of taken indices keeps a point from entering the chain twice.
constexpr std::uint32_t kPositionBits = 0x3;
constexpr std::uint32_t kHeightBit = 0x4;

/// The angle reduced to -200 ... 200 gon.
double Reduced(double gon)
{
    // Direction 390 and bearing 10 differ by 380, which becomes -20, so the turn across north
    // counts as 20 gon. The result lies above -200 and up to 200.
    double a = std::fmod(gon, 400.0);
    if (a > 200.0) a -= 400.0;
    if (a <= -200.0) a += 400.0;
    return a;
}
} // namespace kxautolinesearch

KxAutoLineSearch::KxAutoLineSearch(KxPointArray& points, const Criteria& criteria)
    : m_points(points), m_criteria(criteria)
{
    const double r = criteria.maxDistance;
    const double dz = criteria.maxHeightDifference;
    // With 25 m and 5 m the radius is about 25.495 m.
    m_radius = criteria.useHeight ? std::sqrt(r * r + dz * dz) : r;
}

double KxAutoLineSearch::Bearing(double x1, double y1, double x2, double y2)
{
    const double gon = std::atan2(x2 - x1, y2 - y1) * 200.0 / std::numbers::pi;
    return gon < 0.0 ? gon + 400.0 : gon;
}

bool KxAutoLineSearch::Before(const Place& a, const Place& b)
{
    // The index breaks ties between points of equal easting, which keeps the order strict and the
    // result independent of the grid's order.
    return a.x < b.x || (a.x == b.x && a.index < b.index);
}

bool KxAutoLineSearch::Candidate(std::int64_t index, Place* place) const
{
    using namespace kxautolinesearch;
    const std::uint32_t validity = m_points.GetPoint(index, &place->x, &place->y, &place->z);
    // Either position bit is enough here; non-finite coordinates are dropped because distance
    // comparisons with them would be meaningless.
    if (!(validity & kPositionBits) || !std::isfinite(place->x) || !std::isfinite(place->y)) return false;
    place->hasHeight = (validity & kHeightBit) != 0;
    if (m_criteria.useHeight && !place->hasHeight) return false;
    if (m_criteria.selectedOnly && !m_points.IsSelPoint(index)) return false;
    place->index = index;
    return true;
}

std::vector<KxAutoLineSearch::Place> KxAutoLineSearch::Near(double x, double y, double reach) const
{
    // The square reaches beyond the circle at its corners (about 35.4 m for a reach of 25 m), so
    // callers still test the distance.
    const KxRect square(x - reach, y - reach, x + reach, y + reach);
    std::vector<Place> places;
    for (const std::int64_t index : m_points.GetPointsInRects(&square, 1)) {
        Place place;
        if (Candidate(index, &place)) places.push_back(place);
    }
    return places;
}

bool KxAutoLineSearch::NearestToStart(const Place& start, Place* nearest) const
{
    const double reach = m_radius + m_criteria.positionTolerance;
    const double heightReach = m_radius + m_criteria.heightTolerance;
    bool found = false;
    double best = 0.0;
    for (const Place& q : Near(start.x, start.y, reach)) {
        const double d = std::hypot(q.x - start.x, q.y - start.y);
        if (d > reach) continue;
        // Heights are compared only when both points have one; a missing height does not exclude
        // the point.
        if (start.hasHeight && q.hasHeight && std::fabs(q.z - start.z) > heightReach) continue;
        if (found && (d > best || (d == best && !Before(q, *nearest)))) continue;
        *nearest = q;
        best = d;
        found = true;
    }
    return found;
}

bool KxAutoLineSearch::Next(const Step& step, const std::unordered_set<std::int64_t>& taken, Place* next) const
{
    const Place& c = step.current;
    const double r = m_criteria.maxDistance;
    // The scan meets the candidates after the origin first (east-most last), then those before it (west-most
    // last); of equally near ones the first met wins.
    const auto upward = [&](const Place& q) {
        // The origin itself belongs to the upward part when it is included.
        return Before(step.origin, q) || (step.originIncluded && q.index == step.origin.index);
    };
    // With the origin at east 10 and equally near points at 6, 8 and 12, the one at 12 wins, then
    // 8, then 6.
    const auto metBefore = [&](const Place& q, const Place& p) {
        const bool qUp = upward(q), pUp = upward(p);
        if (qUp != pUp) return qUp;
        return qUp ? Before(q, p) : Before(p, q);
    };
    bool found = false;
    // The first hit must lie strictly below this radius, so without heights a point exactly at
    // maxDistance is not taken.
    double best = m_radius;
    for (const Place& q : Near(c.x, c.y, r)) {
        if (q.index == step.origin.index && !step.originIncluded) continue;
        double d = std::hypot(q.x - c.x, q.y - c.y);
        if (d > r) continue;
        if (m_criteria.useHeight) {
            const double dz = q.z - c.z;
            if (std::fabs(dz) > m_criteria.maxHeightDifference) continue;
            d = std::hypot(d, dz);
        }
        if (found ? (d > best || (d == best && !metBefore(q, *next))) : !(d < best)) continue;
        if (step.direction != -1.0 &&
            !(std::fabs(kxautolinesearch::Reduced(step.direction - Bearing(c.x, c.y, q.x, q.y))) <
              m_criteria.halfAngle))
            continue;
        // Must come before the assignment, or a taken point could displace a valid farther one.
        if (taken.count(q.index)) continue;
        *next = q;
        best = d;
        found = true;
    }
    return found;
}

std::vector<std::int64_t> KxAutoLineSearch::Run(std::int64_t start, double bearing,
                                                const std::vector<std::int64_t>& excluded, bool* nearStart)
{
    std::vector<std::int64_t> chain;
    if (nearStart) *nearStart = false;
    Step step;
    const std::uint32_t validity = m_points.GetPoint(start, &step.current.x, &step.current.y, &step.current.z);
    // The start needs a position but does not have to pass Candidate, so it may be unselected.
    if (!(validity & kxautolinesearch::kPositionBits)) return chain;
    step.current.index = start;
    step.current.hasHeight = (validity & kxautolinesearch::kHeightBit) != 0;
    if (!NearestToStart(step.current, &step.origin)) return chain;
    if (nearStart) *nearStart = true;
    const Place& s = step.current;
    const Place& f = step.origin;
    const double plan = std::hypot(f.x - s.x, f.y - s.y);
    const bool isStart = m_criteria.useHeight
                             ? std::hypot(plan, f.z - s.z) <
                                   std::sqrt(m_criteria.positionTolerance + m_criteria.heightTolerance)
                             : plan < m_criteria.positionTolerance;
    // A nearest point that is not the start itself remains available as the first link of the
    // chain.
    step.originIncluded = !isStart;
    step.direction = bearing;
    std::unordered_set<std::int64_t> taken(excluded.begin(), excluded.end());
    taken.insert(start);
    Place next;
    while (Next(step, taken, &next)) {
        chain.push_back(next.index);
        // Every found point is blocked for later steps, so the loop ends at the latest when the
        // candidates run out.
        taken.insert(next.index);
        // Must be computed before current is overwritten, since it is the bearing of the step just
        // made.
        step.direction = Bearing(step.current.x, step.current.y, next.x, next.y);
        step.current = next;
        step.origin = next;
        step.originIncluded = false;
    }
    return chain;
}
