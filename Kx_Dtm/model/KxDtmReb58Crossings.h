#pragma once
// KxDtmReb58Crossings: the check of an REB file's triangles before a model is built from them - which triangle
// sides cross each other.
//
// The sides are the distinct point pairs of the triangles (smaller index first) in the order first met, each
// triangle giving first-second, first-third and second-third. Every pair of sides is judged once, the earlier
// side first: a pair whose sides share an end point (by position) or whose bounding rectangles do not overlap
// is passed over, any other whose segments meet (KxLine::Intersect on the segments) is a crossing. The crossings
// come in the order of that pair loop (earlier side, then later side); the pairs are found through a grid of
// cells over the sides' extent, so that a model of many short sides costs about n log n instead of n².
// Pure computation, any thread.

#include "geometry/KxPoint.h"

#include <array>
#include <cstdint>
#include <vector>

class KxFeedback;

/// Two sides that cross and where.
struct KxDtmReb58Crossing
{
    std::array<std::int64_t, 2> first;  ///< the earlier side (point indices, smaller first)
    std::array<std::int64_t, 2> second; ///< the later side
    KxPoint at;                         ///< the crossing
};

class KxDtmReb58Crossings
{
public:
    using Side = std::array<std::int64_t, 2>;

    /// The distinct sides of the triangles (point indices) in the order first met; sides of one point twice are
    /// left out. Progress from start over span (percent) by triangles; false when the progress was stopped.
    static bool DistinctSides(const std::vector<std::array<std::int64_t, 3>>& triangles, std::vector<Side>& sides,
                              KxFeedback& feedback, double start, double span);
    /// The crossings among the sides over the positions of their points (by point index). Progress from start
    /// over span (percent) by sides; false when the progress was stopped.
    static bool Find(const std::vector<Side>& sides, const std::vector<KxPoint>& positions,
                     std::vector<KxDtmReb58Crossing>& crossings, KxFeedback& feedback, double start, double span);
};
