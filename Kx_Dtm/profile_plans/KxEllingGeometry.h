#pragma once
// KxEllingGeometry: the measures of Elling lines in a cross section (x the offset, y the elevation, metres) and
// the curvature factor of the Elling method.
//
//   - A line is closed when it has at least three points and its last point lies within 5e-6 m of its first one.
//   - A closed line's area comes from fan triangles from its first point: positive clockwise (offset to the right,
//     elevation up), negative counter-clockwise; its centroid is the area-weighted mean of the triangles'
//     centroids ((0, 0) when |area| < 1e-8). An open line has area 0 and the mean of its points as centroid.
//   - An open line's length is the sum of its segments; its centroid the length-weighted mean of the segment
//     midpoints (the first point when the length is below 0.005). A closed line has length 0.
//   - The section value of one station adds the lines' absolute areas (volumes) or lengths (surfaces) of the
//     suitable lines; the centroid is weighted by those values, a line of value 5e-6 or less counting its centroid
//     with weight 1, and divided by the number of all lines when the section value is 5e-6 or less.
//   - The curvature factor at a radius R for a centroid offset e is (R - e) / R, 1 for |R| <= 0.001 (straight).

#include "geometry/KxPoint.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class KxAxis;

class KxEllingGeometry
{
public:
    /// Kinds of computation: volumes of closed lines, surfaces of open lines.
    enum Kind
    {
        kVolume = 0,
        kSurface = 1
    };
    /// The closing tolerance of a line (m).
    static constexpr double kClosedTolerance = 5e-6;
    /// A line value at or below this counts its centroid unweighted.
    static constexpr double kSmallValue = 5e-6;

    /// The points of one Elling line.
    struct Line
    {
        std::vector<double> xs;
        std::vector<double> ys;
    };
    /// The value of one line and of one section: area (m²) or length (m) and the centroid.
    struct Measure
    {
        double value = 0.0;
        KxPoint centroid{0.0, 0.0};
    };

    /// True when points first to last (inclusive) form a closed line within the tolerance.
    static bool IsClosedPointList(const double* xs, const double* ys, std::size_t first, std::size_t last,
                                  double tolerance = kClosedTolerance);
    /// The signed area of points first to last and its centroid (see above).
    static double GetPolygonArea(const double* xs, const double* ys, std::size_t first, std::size_t last,
                                 KxPoint& centroid, double tolerance = kClosedTolerance);
    /// The length of the open line of points first to last and its centroid (see above).
    static double GetEllingLineLength(const double* xs, const double* ys, std::size_t first, std::size_t last,
                                      KxPoint& centroid, double tolerance = kClosedTolerance);
    /// The line's value in the kind (absolute area, length) and centroid; its suitability (closed for volumes,
    /// open for surfaces) in suitable.
    static Measure MeasureLine(const Line& line, int kind, bool* suitable);
    /// The section value of the lines in the kind: unsuitable lines and lines without points add nothing, the
    /// centroid as above (the count of all lines divides it when the value is small).
    /// Each suitable line's measure goes to perLine (with its index) when given.
    static Measure MeasureSection(const std::vector<Line>& lines, int kind,
                                  const std::function<void(std::size_t, const Measure&)>& perLine = {});
    /// The centroid distance that the station list shows for a section of two or more points: the offsets of
    /// every line's centroid (suitable or not) weighted by the absolute areas (weight 1 at or below 5e-6); their
    /// plain mean when the total area is 5e-6 or less.
    static double CentroidDistance(const std::vector<Line>& lines);
    /// The factor (R - e) / R, or 1 when |R| <= 0.001.
    static double GetCurvatureFactor(double radius, double offset);
    /// The radius 1/κ of the alignment at the station; 0 without alignment, for |κ| < 1e-12 and more than 0.001
    /// outside the alignment's station range (outside is set then).
    static double GetAxisRadius(const KxAxis* axis, double station, bool* outside);
    /// True when the line's offsets stay on the alignment's side of its centre of curvature: R > 0 and R above the
    /// largest offset, or R < 0 and R below the smallest one; also without curvature (|κ| < 1e-10) or alignment.
    /// The radius (0 then) in radius.
    static bool CheckEllingRadius(const KxAxis* axis, double station, const std::vector<double>& xs, double* radius);
    /// The same with the alignment's curvature at the station given (0: none).
    static bool CheckEllingRadius(double curvature, const std::vector<double>& xs, double* radius);
    /// The same with the smallest and largest offset of a line with points (GetRange).
    static bool CheckEllingRadius(double curvature, std::pair<double, double> range, double* radius);
    /// The smallest and the largest of the values (at least one), as std::minmax_element gives them.
    static std::pair<double, double> GetRange(const std::vector<double>& values);
};
