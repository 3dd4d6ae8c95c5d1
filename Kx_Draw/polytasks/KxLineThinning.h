#pragma once
// KxLineThinning: Douglas-Peucker thinning of a polyline over the plan positions of its vertices, as the task
// "Linien ausdünnen" uses it. The first and the last vertex stay; of the vertices between, the one farthest from
// the chord between the two (the first of equal distances) splits the run when its distance exceeds the tolerance,
// and both halves are thinned the same way; otherwise every vertex between is dropped.
//
// The distance of a vertex is its distance from the chord as a segment: a vertex whose foot falls beyond an end of
// the chord is measured to that end, so a spike that runs back along the line is not taken for a point on it. A
// chord whose ends coincide (a closed line) measures from its end point. This is the distance GEOS's
// Douglas-Peucker simplifier uses, so both keep the same vertices.
//
// The runs wait on an explicit stack: a line of millions of vertices thins without deep recursion, in
// O(n log n) for ordinary lines (O(n²) at worst). Heights play no part. Thread-safe (no state).

#include "geometry/KxPoint.h"

#include <cstdint>
#include <span>
#include <vector>

class KxLineThinning
{
public:
    /// Thins the points with the tolerance (m, a negative one counts as 0): keep is resized to the number of points
    /// and tells for each whether it stays. The number of points kept; fewer than three points all stay.
    static std::int64_t Thin(std::span<const KxPoint> points, double tolerance, std::vector<bool>& keep);

    /// The distance of p from the segment a-b (from a when a and b coincide), squared.
    static double SquaredSegmentDistance(const KxPoint& p, const KxPoint& a, const KxPoint& b);
};
