#pragma once
// KxDtmSlopeGeometry: the plane geometry of a slope that runs off a base segment at a gradient, for the daylight
// line of excavations, deposits, terraces and slopes (KxDtmSlopeSection).
//
// A segment P1 -> P2 with gradient g (height per horizontal length; positive rises, negative falls) spans a plane
// that contains the segment and rises or falls at g perpendicular to its level direction (dx, dy), on the right
// of the segment: height z1 + g * ((X - x1) * dy - (Y - y1) * dx) at (X, Y). Plan coordinates are metres, x east
// and y north; 1e100 stands for "not set". All members are pure functions.

#include <cstdint>
#include <vector>

class KxDtmSlopeGeometry
{
public:
    /// A point in space (metres).
    struct Point3
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };

    /// The horizontal unit vector along which the plane through the segment P1 -> P2 with gradient g is level.
    /// false when |g| < 1e-5, when the segment is shorter than 1 mm in plan (squared length below 1e-6) or when it
    /// is steeper than the slope.
    static bool GetSlopeDirection(const Point3& p1, const Point3& p2, double g, double* dx, double* dy);
    /// The height (m) of the slope plane of P1 with level direction (dx, dy) and gradient g at (x, y).
    static double GetPlaneHeight(const Point3& p1, double dx, double dy, double g, double x, double y);
    /// The position s along the level direction from P1 at which the fall line through the point starts; 1e100
    /// when the point is not on the plane (a coordinate misses by more than 1 mm).
    static double GetSlopeStation(const Point3& p1, double dx, double dy, double g, const Point3& point);
    /// The height (m) of the base segment P1 -> P2 at the station s of the slope of gradient g.
    static double GetSlopeHeight(const Point3& p1, const Point3& p2, double dx, double dy, double g, double s);
    /// The parameter t (0 at a, 1 at b) where the line from a to b meets the slope plane; false when both ends lie
    /// below lowY or both above highY, when the line runs parallel to the plane or t lies outside 0 to 1.
    static bool IntersectLineWithSlope(const Point3& p1, double dx, double dy, double g, const Point3& a,
                                       const Point3& b, double lowY, double highY, double* t);
    /// Whether the polyline through the listed points (indices into xs and ys) crosses itself: each segment from
    /// the one ending at the fourth index on is tested against all earlier segments except its neighbour. 1 when
    /// no segment crosses; 0 at the first crossing, whose list position one past the earlier segment's end then
    /// goes into failing (when given). Four or fewer indices give 1.
    static int CheckPolylineCrossing(const std::vector<unsigned>& indices, const std::vector<double>& xs,
                                     const std::vector<double>& ys, std::vector<int>* failing);
};
