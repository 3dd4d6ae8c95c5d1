#pragma once
// KxDtmMergeOutline: the outline of a terrain model as the merge of two models sees it - the ring of its outer
// border, or its envelope where the border is not to be considered or the model has none - traced clockwise, and the
// parallel of that ring a given distance outside. Rings keep their closing vertex (the last repeats the first); the
// outline keeps the 1-based model point numbers of its vertices, a parallel has none.

#include <cstdint>
#include <vector>

class KxDtmFacade;
class KxFeedback;

struct KxDtmMergeOutline
{
    /// The 1-based model point numbers of the vertices (empty for a parallel).
    std::vector<std::int64_t> numbers;
    std::vector<double> xs;
    std::vector<double> ys;

    std::int64_t Count() const { return static_cast<std::int64_t>(xs.size()); }
    bool IsEmpty() const { return xs.empty(); }
    void Clear();

    /// The outline of the model: its outer border ring when considerBorder is set and the model has one, else its
    /// envelope; clockwise; with a distance above 0 the parallel that lies that far outside (no numbers then). The
    /// vertex count, 0 when no ring could be taken (the outline is left as it was then). While the feedback traces
    /// (trace on), each vertex is logged.
    static std::int64_t GetModelOutline(KxDtmFacade& model, bool considerBorder, double distance,
                                        KxDtmMergeOutline& target);
    /// Reverses the ring of point numbers (closed) of the model when its signed area is negative.
    static void OrientClockwise(KxDtmFacade& model, std::vector<std::int64_t>& numbers);
    /// The parallel of the closed clockwise ring at the distance (m) outside: each vertex moved to the meeting point
    /// of its two edges shifted outwards (a straight continuation is shifted along its normal).
    static KxDtmMergeOutline Parallel(const KxDtmMergeOutline& ring, double distance);
    /// Half the absolute sum over the closed ring of (x_i + x_i+1) (y_i - y_i+1).
    static double PolygonArea(const std::vector<double>& xs, const std::vector<double>& ys);
};
