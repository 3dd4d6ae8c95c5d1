#pragma once
// KxCutCircle: the intersections of a plane line with a circle, the circle optionally widened or narrowed by a
// radial parallel distance (positive outwards). An open line counts as extended beyond both of its ends (along its
// first and last segment), a closed line does not. The points come in the order of their stations on the line; a
// line touching the circle gives one point. Each point keeps its station on the line (negative before its start,
// beyond its length after its end) and its station on the circle: the arc clockwise from the circle's westernmost
// point, so that station / radius is the bearing of the circle's tangent at the point in radians.
//
// Metres, x east, y north. Messages go to the feedback with the module tag "CutDlgs": 22593 with the number of the
// figure (1 the line, 2 the circle) that is missing or whose parallel makes the radius negative, 22573 when the line
// misses the circle.
//
// No UI; one thread at a time.

#include "linecons/KxLineDefLine.h"

#include <optional>
#include <vector>

class KxFeedback;
class KxLineDefReduction;

class KxCutCircle
{
public:
    static inline const char* const kModule = "CutDlgs";
    static constexpr unsigned kNotDefined = 22593;
    static constexpr unsigned kNoPoint = 22573;

    /// The circle as its definition handed it over.
    struct Circle
    {
        int state = 0; ///< 0 not defined
        double x = 0.0, y = 0.0;
        double radius = 0.0;          ///< in the plane of the coordinates
        double reductionHeight = 0.0; ///< the height its definition reduced at
    };
    /// One intersection.
    struct Cut
    {
        double x = 0.0, y = 0.0;
        double lineStation = 0.0;
        double circleStation = 0.0;
    };

    KxCutCircle(KxLineDefReduction& reduction, KxFeedback& feedback);

    /// The intersections of the (working) line with the circle widened by the typed radial parallel; empty after a
    /// message, and then FailedFigure() tells the figure to define again (1 line, 2 circle; 0 no intersection).
    std::vector<Cut> Compute(const std::optional<KxLineDefLine>& line, const Circle& circle, double parallel,
                             bool reduce);
    int FailedFigure() const { return m_failedFigure; }
    /// The typed radial parallel in the plane of the coordinates (sign kept).
    double ParallelInPlane(const Circle& circle, double parallel, bool reduce) const;

    /// The intersections of the line with the circle of centre (cx, cy) and radius r; points closer than the
    /// tolerance (m) to one found before are one.
    static std::vector<Cut> Intersect(const KxLineDefLine& line, double cx, double cy, double r, double tolerance);

private:
    std::vector<Cut> Fail(unsigned textId, int figure);

    KxLineDefReduction& m_reduction;
    KxFeedback& m_feedback;
    int m_failedFigure = 0;
};
