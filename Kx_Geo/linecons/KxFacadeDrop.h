#pragma once
// KxFacadeDrop: project points dropped perpendicularly onto a facade polyline. Each point with a position and a
// height gets its station along the facade (from its first vertex) and its signed offset (right of the facade's
// direction positive); a point whose perpendicular falls before the start or beyond the end of the facade has no
// foot. The points whose station and offset lie within the limits (each widened by the tolerance) become facade
// points: x = station, y = the point's height, and the offset as third value. Points outside the box that holds
// every position within the limits are skipped before any foot search.
//
// No UI; any thread.

#include "linecons/KxLineDefLine.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

class KxFeedback;

class KxFacadeDrop
{
public:
    /// A point to drop: a project point's position, height and validity bits (1 x, 2 y, 4 height).
    struct Point
    {
        std::int64_t index = -1; ///< the project point
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        unsigned validity = 0;
    };
    /// A facade point: the point's station along the facade, its height and its offset.
    struct FacadePoint
    {
        std::int64_t index = -1;
        double station = 0.0;
        double height = 0.0;
        double offset = 0.0;
    };
    /// The station range and the offset band (m) the points must lie in.
    struct Limits
    {
        double stationFrom = 0.0;
        double stationTo = 0.0;
        double offsetFrom = -2.0;
        double offsetTo = 2.0;
    };
    /// The foot of a position on the facade.
    struct Foot
    {
        double station = 0.0;
        double offset = 0.0;
    };

    /// The facade, the limits and the tolerance tau (m) they are widened by; the feedback receives the progress.
    KxFacadeDrop(const KxLineDefLine& facade, const Limits& limits, double tolerance, KxFeedback& feedback);

    /// The facade points of the points, in their order; empty when none qualifies or the user stopped the work.
    std::vector<FacadePoint> Drop(std::span<const Point> points);
    /// Whether the user stopped the last Drop.
    bool WasStopped() const { return m_stopped; }
    /// The foot of the position on the nearest segment; false when the perpendicular misses the facade.
    bool FootOf(double x, double y, Foot& foot) const;
    /// Whether the position lies in the box of every position within the limits.
    bool InLimitBox(double x, double y) const;
    /// Whether the foot lies within the limits.
    bool InLimits(const Foot& foot) const;

private:
    struct Segment
    {
        double x = 0.0, y = 0.0;   ///< start
        double dx = 0.0, dy = 0.0; ///< direction times length
        double length = 0.0;
        double station = 0.0; ///< of the start
    };
    void BuildSegments(const KxLineDefLine& facade);
    void BuildLimitBox();

    std::vector<Segment> m_segments;
    Limits m_limits;
    double m_tolerance;
    KxFeedback& m_feedback;
    double m_boxMinX = 0.0, m_boxMinY = 0.0, m_boxMaxX = -1.0, m_boxMaxY = -1.0;
    bool m_stopped = false;
};
