#pragma once
// KxJoinByArc: the geometry of joining two lines by a circular arc tangent to both. The lines are vertex lists in
// map coordinates (metres), arcs given by their chord points; offsets are signed, positive to the right of a line
// (looking along it), and the signed radius is the centre's offset from line 1. The class keeps the centre and the
// two tangent points (feet of the centre on line 1 and line 2); a failed step leaves them as they were. Bearings in
// gon, clockwise from north. No state besides the lines and the solution; any thread.

#include "geometry/KxPoint.h"

#include <functional>
#include <vector>

class KxJoinByArc
{
public:
    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    using Line = std::vector<Vertex>;

    /// A point located on a line like on an alignment: the element (segment) index, its ends, the foot at offset 0,
    /// the station and the signed offset. element -1 when the point lies beyond the reach.
    struct Location
    {
        int element = -1;
        KxPoint start;
        KxPoint end;
        KxPoint foot;
        double station = 0.0;
        double offset = 0.0;
    };

    /// A crossing of the two lines with its stations on each (negative before the start, beyond the length after
    /// the end).
    struct Crossing
    {
        KxPoint point;
        double station1 = 0.0;
        double station2 = 0.0;
    };

    /// Stations may reach this far before the start and beyond the end, offsets this far to each side.
    static constexpr double kReach = 1500.0;
    /// Centres farther than this from the clicked point are not taken.
    static constexpr double kMaxCentreDistance = 1000.0;
    /// The tangent length when the lines cross inside both.
    static constexpr double kDefaultTangent = 10.0;

    /// The location of the point on the line; element -1 when it is out of reach or the line has no segment.
    static Location Locate(const KxPoint& point, const Line& line);
    /// The length of the line (station of its last vertex).
    static double Length(const Line& line);
    /// The crossings of the two lines, both prolonged at both ends along their end segments.
    static std::vector<Crossing> Intersect(const Line& line1, const Line& line2);
    /// The height of the line at the station, linear between the vertices that enclose it.
    static double HeightAt(const Line& line, double station);
    /// The bearing in gon (0 to 400) from a to b.
    static double Bearing(const KxPoint& a, const KxPoint& b);

    void SetLine1(Line line);
    void SetLine2(Line line);
    const Line& GetLine1() const { return m_line1; }
    const Line& GetLine2() const { return m_line2; }
    bool HasLine2() const { return m_line2.size() > 1; }

    bool IsValid() const { return m_bValid; }
    const KxPoint& GetCentre() const { return m_centre; }
    const KxPoint& GetTangent1() const { return m_tangent1; }
    const KxPoint& GetTangent2() const { return m_tangent2; }
    void Reset() { m_bValid = false; }

    /// The centre's signed offset from line 1; 0 without a valid centre.
    double SignedRadius() const;
    /// Finds the tangent circle whose centre lies nearest to the approximate point: the mean offset of the point
    /// from both lines gives the radius. False (nothing changed) when none lies within 1000 m.
    bool SolveAtCentre(const KxPoint& point);
    /// The estimate of the centre from the crossing of the lines nearest the end of line 1 (tangent length of the
    /// distance to the line ends, else 10 m); false without a crossing.
    bool EstimateCentre(KxPoint* estimate, double* tangent = nullptr) const;
    /// The first centre: keeps the wanted signed radius when it is not 0 and can be reached, else solves at the
    /// estimate. False without a crossing or a solution.
    bool InitialCentre(double keepRadius, const std::function<double(double)>& toMap = {});
    /// Moves the centre until the signed radius equals the wanted one (within 0.001), with toMap (when given)
    /// turning ground lengths into map lengths first. False with the previous centre and tangent points kept.
    bool SolveRadius(double wanted, const std::function<double(double)>& toMap = {});

private:
    /// The centre and feet of the circle of radius r tangent to elements i1 of line 1 and i2 of line 2 on the
    /// sides of the offsets' signs that lies nearest to the point.
    bool SolveTangentCircle(const KxPoint& point, const Location& on1, const Location& on2);

    Line m_line1;
    Line m_line2;
    KxPoint m_centre;
    KxPoint m_tangent1;
    KxPoint m_tangent2;
    bool m_bValid = false;
};
