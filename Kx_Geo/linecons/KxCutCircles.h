#pragma once
// KxCutCircles: the intersection of two circles, each widened or narrowed by a radial parallel distance (positive
// outwards). The parallels are typed, observed values: with the reduction they go into the plane of the coordinates
// at each circle's centre and reduction height before they are added to the radii. With two points the first lies
// right of the direction from centre 1 to centre 2. The report values of each point (arcs, radii and parallels in
// the observation horizon and from coordinates, the tangent bearings of both circles at the point and their angle)
// come from Values; the tangent bearings are computed from coordinate values throughout, so that reduction on and
// off give the same bearings.
//
// Metres, x east, y north, bearings in gon. Messages go to the feedback with the module tag "CutDlgs": 22593 with
// the circle's number when a circle is missing or its parallel makes its radius negative, 22573 when the circles do
// not meet.
//
// No UI; one thread at a time.

#include <array>
#include <optional>
#include <vector>

class KxFeedback;
class KxLineDefReduction;

class KxCutCircles
{
public:
    static inline const char* const kModule = "CutDlgs";
    static constexpr unsigned kNotDefined = 22593;
    static constexpr unsigned kNoPoint = 22573;

    /// A circle as its definition handed it over.
    struct Circle
    {
        int state = 0; ///< 0 not defined, else 3 or 7
        double x = 0.0, y = 0.0;
        double radius = 0.0;          ///< in the plane of the coordinates
        double reductionHeight = 0.0; ///< the height its definition reduced at
    };
    /// One intersection point.
    struct Point
    {
        double x = 0.0, y = 0.0;
        double arc1 = 0.0, arc2 = 0.0; ///< arc lengths on the two (widened) circles, from coordinates
    };
    /// The report values of one point.
    struct Values
    {
        double radiusObs[2] = {};    ///< the radii in the observation horizon (equal to the radii without reduction)
        double parallelCoor[2] = {}; ///< the typed parallels in the plane of the coordinates
        double arcObs[2] = {};       ///< the arcs in the observation horizon
        double tangent[2] = {};      ///< bearing of each circle's tangent at the point, 0..400
        double angle = 0.0;          ///< tangent 2 - tangent 1 in -200..200
    };

    /// reduction: the reference system's reductions (not owned); feedback: where the messages go (not owned).
    KxCutCircles(KxLineDefReduction& reduction, KxFeedback& feedback);

    /// The intersections of the circles with the typed parallels; empty after a message. failedCircle() then tells
    /// the circle (1 or 2) whose definition the caller should open again, 0 when the circles do not meet.
    std::vector<Point> Compute(const std::array<Circle, 2>& circles, const std::array<double, 2>& parallels,
                               bool reduce);
    int FailedCircle() const { return m_failedCircle; }

    /// The report values of a point computed with these circles and typed parallels.
    Values ValuesOf(const std::array<Circle, 2>& circles, const std::array<double, 2>& parallels, bool reduce,
                    const Point& point) const;

private:
    /// The typed parallel of the circle in the plane of the coordinates (sign kept).
    double ParallelInPlane(const Circle& circle, double parallel, bool reduce) const;
    /// A distance from coordinates at the circle's centre into the observation horizon (sign kept).
    double Corrected(const Circle& circle, double distance, bool reduce) const;
    std::vector<Point> Fail(unsigned textId, int circle);

    KxLineDefReduction& m_reduction;
    KxFeedback& m_feedback;
    int m_failedCircle = 0;
};
