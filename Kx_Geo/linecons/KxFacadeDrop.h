#pragma once
// KxFacadeDrop: project points dropped perpendicularly onto a facade polyline. Each point with a position and a
// height gets its station along the facade (from its first vertex) and its signed offset (right of the facade's
// direction positive); a point whose perpendicular falls before the start or beyond the end of the facade has no
// foot. The points whose station and offset lie within the limits (each widened by the tolerance) become facade
// points: x = station, y = the point's height, and the offset as third value. Points outside the box that holds
// every position within the limits are skipped before any foot search.
//
// The facade may also be an alignment (KxLineAxis): its own foot search takes the point within the station range
// and the offset band (its prolongations and kink wedges included), without the tolerance.
//
// Reduction (a datum set): stations and offsets go into the observation horizon. On a polyline the station becomes
// the reduced length up to the foot (each leg reduced at its start, at the mean of its vertex heights or the
// polyline's mean height, else the site level) and the limits are checked on the reduced values; on an alignment
// the alignment model reduces the station. The offset is reduced at its foot, at the mean of the facade's height
// there and the point's height (the point's height where the facade has none), along the bearing from the foot to
// the point, and keeps its sign.
//
// No UI; any thread.

#include "linecons/KxLineDefLine.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

class KxDatum;
class KxFeedback;
class KxLineAxis;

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
        double x = 0.0; ///< the foot point
        double y = 0.0;
        int segment = -1; ///< the facade segment of the foot (polyline facade)
    };

    /// The facade, the limits and the tolerance tau (m) they are widened by; the feedback receives the progress.
    KxFacadeDrop(const KxLineDefLine& facade, const Limits& limits, double tolerance, KxFeedback& feedback);
    /// The facade alignment (not owned; it outlives the drop) and the limits.
    KxFacadeDrop(const KxLineAxis& facade, const Limits& limits, KxFeedback& feedback);

    /// Stations and offsets reduced through the datum (not owned; null: not reduced).
    void SetDatum(KxDatum* datum) { m_datum = datum; }

    /// The facade points of the points, in their order; empty when none qualifies or the user stopped the work.
    std::vector<FacadePoint> Drop(std::span<const Point> points);
    /// The station (m, plane) of the facade reduced through the datum as Drop reduces a foot's station; the station
    /// itself without a datum.
    double ReducedStation(double station) const;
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
        double z1 = 0.0, z2 = 0.0;
        bool hasZ1 = false, hasZ2 = false;
    };
    void BuildSegments(const KxLineDefLine& facade);
    void BuildLimitBox();
    void BuildAxisLimitBox();
    /// The facade point of the point; false when it is left out.
    bool DropOne(const Point& p, FacadePoint& result) const;
    bool DropOnAxis(const Point& p, FacadePoint& result) const;
    /// The polyline's height at the foot; 0 when it has none there.
    double LineElevation(const Foot& foot) const;
    double ReducedLineStation(const Foot& foot) const;
    double LegHeight(const Segment& s) const;
    /// The offset reduced at the foot, at the height, along the bearing from the foot to (x, y); its sign kept.
    double ReducedOffset(double offset, double footX, double footY, double height, double x, double y) const;

    std::vector<Segment> m_segments;
    const KxLineAxis* m_axis = nullptr;
    KxDatum* m_datum = nullptr;
    double m_fallbackHeight = 0.0; ///< the polyline's mean height (all vertices with heights), else none
    bool m_hasFallback = false;
    Limits m_limits;
    double m_tolerance;
    KxFeedback& m_feedback;
    double m_boxMinX = 0.0, m_boxMinY = 0.0, m_boxMaxX = -1.0, m_boxMaxY = -1.0;
    bool m_stopped = false;
};
