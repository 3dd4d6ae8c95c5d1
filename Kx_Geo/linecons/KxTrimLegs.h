#pragma once
// KxTrimLegs: the legs of a trim or cutting line, straight or circular, with their stations: lengths (arcs by their
// length), positions and foot points at a station, tangents at the ends and the crossings of two lines. A line
// prolonged at its ends continues along the tangent of its first and last leg (an end arc by the straight tangent
// at its end vertex).
//
// Conventions: metres, x east, y north; an arc ends at the vertex that carries its signed radius (positive
// clockwise) and its kind (long: more than a half circle); angles in radians counter-clockwise from the x axis.
//
// No UI; any thread.

#include "linecons/KxTrimSolution.h"

#include <optional>
#include <vector>

class KxTrimLegs
{
public:
    struct Leg
    {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        bool arc = false;
        double cx = 0.0, cy = 0.0; ///< the arc's centre
        double radius = 0.0;       ///< the arc's radius (unsigned)
        double start = 0.0;        ///< the angle of the start vertex seen from the centre
        double sweep = 0.0;        ///< signed, counter-clockwise positive
        double station = 0.0;      ///< the station of the leg's start vertex
        double length = 0.0;
    };

    /// A position referred to the line.
    struct Referred
    {
        std::size_t leg = 0;     ///< the leg of the foot (the first or last for a foot on a prolongation)
        double station = 0.0;    ///< of the foot
        double x = 0.0, y = 0.0; ///< the foot
        double offset = 0.0;     ///< signed, right of the line's direction positive
    };

    explicit KxTrimLegs(const KxTrimSolution::Line& line);

    const std::vector<Leg>& Legs() const { return m_legs; }
    double Length() const { return m_length; }
    /// The station of every vertex.
    std::vector<double> VertexStations() const;
    /// The position at the station; before the start and beyond the end along the tangents of the end legs.
    void PositionAt(double station, double& x, double& y) const;
    /// The station of the foot of (x, y) on the nearest leg, or on the tangents at the ends when prolonged.
    std::optional<double> StationOf(double x, double y, bool prolong) const;
    /// The foot of (x, y) on the nearest leg (on an arc: its radial foot), or on the tangents at the ends when
    /// prolonged, with the signed offset; none for a line without legs.
    std::optional<Referred> Refer(double x, double y, bool prolong) const;
    /// Positions from station `from` to station `to` (from <= to, within the line) with the vertices between them and
    /// arcs in chords of at most `step` radians.
    std::vector<std::pair<double, double>> Trace(double from, double to, double step) const;

    /// The crossings of line a with line b (each prolonged at both ends when asked), sorted by their station along a.
    static std::vector<KxTrimSolution::Crossing> Intersect(const KxTrimLegs& a, bool prolongA, const KxTrimLegs& b,
                                                           bool prolongB);
    /// The circle of an arc from (x1, y1) to (x2, y2) of the signed radius (positive clockwise) and kind: its centre
    /// and signed sweep; false for a chord of no length. A radius shorter than half the chord gives the half circle.
    static bool ArcOf(double x1, double y1, double x2, double y2, double radius, bool longArc, double& cx, double& cy,
                      double& sweep);
    /// Whether the arc around (cx, cy) from (x1, y1) to (x2, y2), clockwise for a positive radius, is longer than a
    /// half circle.
    static bool IsLongArc(double cx, double cy, double x1, double y1, double x2, double y2, double radius);

private:
    std::vector<Leg> m_legs;
    double m_length = 0.0;
};
