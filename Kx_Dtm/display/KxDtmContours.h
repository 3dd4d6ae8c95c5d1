#pragma once
// KxDtmContours: the contour lines of a terrain model on its plane triangles - the automatic contour step, the
// level lists, the segments of one triangle, the contours drawn triangle by triangle into a view and the straight
// polylines of a level joined across triangles. Heights and levels are metres. UI thread only.

#include <cmath>
#include <cstdint>
#include <vector>

class KxDtmBase;
class KxDtmDrawArea;
class KxDtmTriangleWalk;

class KxDtmContours
{
public:
    /// Contour flags: equidistant lines from the interval, individual lines from a list of levels.
    static constexpr int kEquidistant = 1;
    static constexpr int kIndividual = 2;
    /// The most levels a level list holds; a step that would give more gives none.
    static constexpr double kMaxLevels = 100000.0;

    /// The automatic step for the density factor from the height range of the visible model points: a base step
    /// by the range (0.0001 below 0.002 m ... 10 above 50 m) normalised to the factor (four halvings or doublings
    /// give a factor of ten). first receives the first level (the smallest multiple of the step above a negative
    /// lowest height, not below a positive one), lowest and highest the range (a range below 0.0001 m raised to
    /// 0.0001). 0 when the model has no height range. Null outputs are skipped.
    static double GetAutoInterval(KxDtmBase& model, double density, double* first, double* lowest, double* highest);
    /// 0 for a value of 0; above 0 the smallest multiple k * step, k >= 1, not below the value; below 0 the
    /// smallest multiple of the step greater than the value. The second value is not used.
    static double GetFirstLevel(double value, double unused, double step);
    /// The ascending levels of the interval (negative: the automatic step for density 1) divided by the density:
    /// from the first level at the lowest height, each below the highest. Empty for an interval of 0, a model
    /// without height range or a step that would give more than kMaxLevels levels.
    static void GetLevels(KxDtmBase& model, double interval, double density, std::vector<double>& levels);

    /// The drawn segment of the level through the triangle (corner heights z): only for a level strictly above
    /// the lowest corner; crossings strictly inside the sides 1-2, 1-3, 2-3, then, while fewer than two, the
    /// corners within 1e-6 m of the level. 1 with the segment (x1, y1, x2, y2) when exactly two points were found.
    static int DrawnSegment(const double x[3], const double y[3], const double z[3], double level, double segment[4]);
    /// The segment of the level for the polylines: the level between the lowest and highest corner (inclusive);
    /// the height difference along a side at least 0.0001 m in magnitude; otherwise as DrawnSegment.
    static int PolylineSegment(const double x[3], const double y[3], const double z[3], double level,
                               double segment[4]);

    /// The point where the level crosses the side from corner a to corner b (metres): the height difference raised
    /// to minimal in magnitude, the position interpolated from a. Both triangles of a model line give the same point
    /// when a is its lower model index.
    static void SideCrossing(double xa, double ya, double za, double xb, double yb, double zb, double level,
                             double minimal, double point[2])
    {
        double dz = zb - za;
        if (std::fabs(dz) < minimal) dz = dz < 0.0 ? -minimal : minimal;
        const double t = (level - za) / dz;
        point[0] = xa + t * (xb - xa);
        point[1] = ya + t * (yb - ya);
    }

    /// The straight polylines of the level over the visible triangles (x, y, x, y ... each; a closed ring repeats
    /// its first point within 0.0001 m at the end).
    static std::vector<std::vector<double>> GetContourPolylines(KxDtmBase& model, double level);
    /// The same for every level of the ascending list: one list per level. The polylines are followed from triangle
    /// to triangle; the levels where that cannot give the joined result (a model point on the level, a segment
    /// shorter than 0.0001 m) are joined from their segments. A large model is worked on several threads at once,
    /// with the same result.
    static std::vector<std::vector<std::vector<double>>> GetContourPolylines(KxDtmBase& model,
                                                                             const std::vector<double>& levels);

    /// Draws the contour lines of the settings into the area: with kEquidistant the levels of the interval and
    /// density in the first colour, with kIndividual the individual levels in the second (colours 0x00BBGGRR),
    /// solid pens of width 1, over the visible triangles in the update area. 1 when drawn (also when there is
    /// nothing to draw), 0 when the drawing was stopped.
    static int DrawContourLines(KxDtmBase& model, KxDtmDrawArea& area, double interval, double density, int flags,
                                std::uint32_t equidistantColor, std::uint32_t individualColor,
                                const std::vector<double>& individual);

private:
    /// The polylines of the levels joined from their segments through a table of crossing keys, the walk cut in that
    /// many parts at the same time.
    static std::vector<std::vector<std::vector<double>>> JoinedPolylines(const KxDtmTriangleWalk& walk,
                                                                         const std::vector<double>& levels,
                                                                         std::size_t parts);
    /// The segment rule shared by both forms; minimal the smallest magnitude of a side's height difference. With
    /// the keys of the sides (1-2, 1-3, 2-3) and corners, keys receives those of the segment's two ends.
    static int Segment(const double x[3], const double y[3], const double z[3], double level, double minimal,
                       double segment[4], const std::uint64_t* sideKeys = nullptr,
                       const std::uint64_t* cornerKeys = nullptr, std::uint64_t* keys = nullptr);
};
