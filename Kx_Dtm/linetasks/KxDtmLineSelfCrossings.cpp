/*
 * Finds the pairs of legs at which a point list crosses itself. Both Find forms end in the one
 * over positions: Legs prepares a box and a direction per leg, Apart sorts out distant pairs
 * cheaply, and KxLine::Intersect decides the rest.
 */
#include "linetasks/KxDtmLineSelfCrossings.h"

#include "dtm/KxDtmCore.h"
#include "geometry/KxLine.h"

#include <algorithm>
#include <cmath>

std::int64_t KxDtmLineSelfCrossings::Find(const KxDtmCore& model, const std::int64_t* points, std::int64_t count,
                                          std::vector<std::int64_t>* pairs)
{
    std::vector<KxPoint> at;
    at.reserve(std::size_t(std::max<std::int64_t>(count, 0)));
    for (std::int64_t k = 0; k < count; ++k)
        at.push_back(model.GetPoint(points[k] - 1));
    return Find(at, pairs);
}

std::int64_t KxDtmLineSelfCrossings::Find(const std::vector<KxPoint>& at, std::vector<std::int64_t>* pairs)
{
    if (pairs) pairs->clear();
    const auto count = std::int64_t(at.size());
    const std::vector<Leg> legs = Legs(at);
    std::int64_t first = 0;
    // Neighbours share a point and are left out: with five points, leg 2 meets leg 0, and leg 3
    // meets legs 0 and 1.
    for (std::int64_t i = 2; i + 1 < count; ++i) {
        const Leg& laterLeg = legs[std::size_t(i)];
        const KxLine later(at[std::size_t(i)], at[std::size_t(i + 1)]);
        for (std::int64_t j = 0; j + 1 < i; ++j) {
            if (Apart(laterLeg, legs[std::size_t(j)])) continue;
            const KxPoint meet = later.Intersect(KxLine(at[std::size_t(j)], at[std::size_t(j + 1)]), 0, 0.0);
            // Skipping the end of the later leg also covers the last leg of a ring, which meets
            // leg 0 at the closing point.
            if (!meet.Valid() || meet == later.Start() || meet == later.End()) continue;
            first = first ? first : i;
            if (pairs) pairs->insert(pairs->end(), {i, j});
        }
    }
    return first;
}

std::vector<KxDtmLineSelfCrossings::Leg> KxDtmLineSelfCrossings::Legs(const std::vector<KxPoint>& at)
{
    // For an empty list size() - 1 would wrap around.
    std::vector<Leg> legs(at.empty() ? 0 : at.size() - 1);
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const KxPoint& p = at[k];
        const KxPoint& q = at[k + 1];
        Leg& leg = legs[k];
        leg.set = p.Valid() && q.Valid() && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) &&
                  std::isfinite(q.y);
        // An unset leg keeps a zero box, which Apart does not look at.
        if (!leg.set) continue;
        leg.minX = std::min(p.x, q.x);
        leg.maxX = std::max(p.x, q.x);
        leg.minY = std::min(p.y, q.y);
        leg.maxY = std::max(p.y, q.y);
        leg.dx = q.x - p.x;
        leg.dy = q.y - p.y;
        leg.length = std::hypot(leg.dx, leg.dy);
    }
    return legs;
}

bool KxDtmLineSelfCrossings::Apart(const Leg& a, const Leg& b)
{
    if (!a.set || !b.set) return false;
    const double gap = std::max({a.minX - b.maxX, b.minX - a.maxX, a.minY - b.maxY, b.minY - a.maxY});
    if (!(gap > kApart)) return false;
    // The cross product is both lengths times the sine; a leg of length zero gives 0 > 0, so its
    // pairs are still met.
    return std::fabs(a.dx * b.dy - a.dy * b.dx) > kNearlyParallel * a.length * b.length;
}
