#pragma once
// KxRingPosition: how the terrain model classes a position or a segment against a closed ring of plan positions
// (x east, y north, metres), whatever way the ring is visited. The whole ring walked once is the plain way
// (KxDtmCore::PosToRing, KxDtmCore::LinePosToRing); a ring held in a spatial index hands over only the edges and the
// stretches of vertices near the position or the segment and gets the same answer, since an edge far from the
// segment changes nothing of the walk.
//
// UI-free; any thread.

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace KxRingPosition
{
/// Whether the position lies within tol of the edge a-b, its foot on the edge.
inline bool OnEdge(const KxPoint& a, const KxPoint& b, double x, double y, double tol)
{
    const KxPoint frame = KxLine(a, b).OffsetPoint(x, y, 0);
    return frame.Valid() && std::fabs(frame.x) < tol;
}

/// Whether the edge a-b crosses the ray from the position towards growing x (the even-odd rule: an edge counts
/// when one end lies above the position and the other not).
inline bool CrossesRay(const KxPoint& a, const KxPoint& b, double x, double y)
{
    if ((a.y > y) == (b.y > y)) return false;
    const double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    return x < cx;
}

/// The ray from a position along one of the axes.
enum class Ray
{
    East,
    West,
    North,
    South
};

/// Whether the edge a-b crosses the ray. Along x an edge counts as CrossesRay counts it, towards the west the
/// straddling edges that do not count towards the east; along y alike with the axes swapped. As the ring goes round
/// it passes each axis line an even number of times, so the crossings towards east and west (and north and south)
/// have one parity exactly; and for a position farther from the ring than the rounding of a crossing (a position
/// within the tolerance of the ring is classed on it before any ray), the parity along x is the one along y.
inline bool CrossesRay(const KxPoint& a, const KxPoint& b, double x, double y, Ray ray)
{
    switch (ray) {
    case Ray::East:
        return CrossesRay(a, b, x, y);
    case Ray::West:
        return (a.y > y) != (b.y > y) && !CrossesRay(a, b, x, y);
    case Ray::North:
        return CrossesRay(KxPoint(a.y, a.x), KxPoint(b.y, b.x), y, x);
    case Ray::South:
        return (a.x > x) != (b.x > x) && !CrossesRay(KxPoint(a.y, a.x), KxPoint(b.y, b.x), y, x);
    }
    return false;
}

/// Consecutive vertices of the ring in its order.
struct Stretch
{
    const KxPoint* first = nullptr;
    std::size_t count = 0;
};

/// The segment (x1, y1)-(x2, y2) against the ring: 0 along it, 1 outside, 2 inside, -1/-2 outside or inside and
/// touching it, 3 crossing it. The stretches hold, in ring order, at least every vertex of every edge that comes
/// within tol of the segment's box (the closing vertex repeated at the end); posToRing(x, y) classes a position
/// against the ring (0 on it, 1 outside, 2 inside). The vertex before a stretch lies away from the segment with
/// its edges, so the walk starts each stretch afresh.
///
/// Stations where the ring meets the segment split it into pieces whose midpoints are classed; a ring edge that
/// passes from one side of the segment to the other inside its length is a crossing.
template <class PosToRing>
int LinePosToRing(const std::vector<Stretch>& stretches, const PosToRing& posToRing, double x1, double y1, double x2,
                  double y2, double tol)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (length < tol) return posToRing(x1, y1);
    std::vector<double> stations{0.0, length};
    bool touching = false;
    struct Frame
    {
        double offset, station;
    };
    const auto frameOf = [&](const KxPoint& p) {
        const double qx = p.x - x1, qy = p.y - y1;
        return Frame{(qx * dy - qy * dx) / length, (qx * dx + qy * dy) / length};
    };
    for (const Stretch& stretch : stretches) {
        bool haveBefore = false;
        Frame before{0.0, 0.0};
        int run = 0;
        for (std::size_t k = 0; k < stretch.count; ++k) {
            const KxPoint& vertex = stretch.first[k];
            const Frame here = frameOf(vertex);
            if (std::fabs(here.offset) < tol) {
                if (here.station >= tol && here.station <= length - tol) {
                    const bool known = std::any_of(stations.begin(), stations.end(),
                                                   [&](double s) { return std::fabs(s - here.station) < tol; });
                    if (!known) stations.push_back(here.station);
                    touching = true;
                    ++run;
                    continue;
                }
                before = here;
                haveBefore = true;
                run = 0;
                continue;
            }
            const bool sides =
                haveBefore && std::fabs(before.offset) >= tol && (before.offset > 0) != (here.offset > 0);
            if (sides) {
                if (run > 1) return 0;
                const double s =
                    before.station + (before.station - here.station) * before.offset / (here.offset - before.offset);
                if (s >= tol && s <= length - tol) {
                    const KxLine edge(stretch.first[k - 1], vertex);
                    const bool endNear = std::fabs(edge.OffsetPoint(x1, y1, 1).x) < tol ||
                                         std::fabs(edge.OffsetPoint(x2, y2, 1).x) < tol;
                    const bool flat = std::fabs(before.offset / before.station) < tol / length ||
                                      std::fabs(here.offset / here.station) < tol / length;
                    if (!endNear && !flat) return 3;
                }
            }
            before = here;
            haveBefore = true;
            run = 0;
        }
    }
    std::sort(stations.begin(), stations.end());
    bool inside = false;
    bool outside = false;
    for (std::size_t k = 1; k < stations.size(); ++k) {
        const double t = (stations[k - 1] + stations[k]) / 2.0 / length;
        const int pos = posToRing(x1 + t * dx, y1 + t * dy);
        touching = touching || pos == 0;
        inside = inside || pos == 2;
        outside = outside || pos == 1;
        if (inside && outside) return 3;
    }
    const int result = inside ? 2 : (outside ? 1 : 0);
    return touching ? -result : result;
}
} // namespace KxRingPosition
