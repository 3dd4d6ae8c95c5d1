#pragma once
// KxDtmSlopeShading: the slope shading of a terrain model - the colour of a triangle by its inclination (mode 0 a
// base colour darkened in 999 steps, mode 1 the colour of the slope class, mode 2 hill shading by a light from the
// north-west), its downhill arrow, the shading drawn into a view, and the plan and surface areas per slope class.
// Colours are 0x00BBGGRR. UI thread only.

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxDtmDrawArea;
class KxDtmViewSettings;

/// The plan and surface area (m²) and the triangle count of one slope class.
/// The shaded sub-triangles of one model triangle for plans: three points (x, y, z) per sub-triangle, the number
/// of points stored after each, their colours and classes, and the triangle's corners (x of the three, y of the
/// three) with its upward unit normal.
struct KxDtmShadedTriangle
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    std::vector<std::uint32_t> ends;
    std::vector<std::uint32_t> colors;
    std::vector<int> classes;
    double triangle[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
};

struct KxDtmSlopeClassArea
{
    std::int64_t triangles = 0;
    double plan = 0.0;
    double surface = 0.0;
};

class KxDtmSlopeShading
{
public:
    /// Reads the shading mode, base colour, classes and exaggeration of the settings (an exaggeration below 0
    /// counts as 1).
    explicit KxDtmSlopeShading(const KxDtmViewSettings& settings);

    /// The colour of the slope value x (the sine of the inclination; in mode 2 the hill-shade value) from the
    /// colour c, or from the base colour when c is -1. A negative x gives the working colour. Mode 1 without a
    /// colour: the first class whose upper inclination is not below x / sqrt(1 - x²) (its colour, 0 for a class
    /// without one; black when none fits). Otherwise each channel v becomes v - truncate(v (k + 0.5) / 999) with
    /// the class k = truncate(min(1, x') * 999) <= 998 of the exaggerated value x' = b x / sqrt((b² - 1) x² + 1).
    /// klass (may be null) receives the class.
    std::uint32_t GetSlopeColor(double x, int* klass, std::int64_t color) const;

    /// Fills every visible triangle in the update area with its slope colour (clipped to the update region) and,
    /// in modes other than 2, draws its downhill arrow in the base colour. 1 when drawn, 0 when stopped.
    int Draw(KxDtmBase& model, KxDtmDrawArea& area) const;
    /// The arrow of a triangle (corners x, y and its normal) when the distance from its centroid to the nearest
    /// side is more than 4 pixels: a shaft through the centroid pointing downhill and a filled head at its
    /// downhill end.
    void DrawArrow(KxDtmDrawArea& area, const double x[3], const double y[3], const double normal[3]) const;

    /// The visible triangles' plan and surface areas per class of the ascending upper gradients (rise over run):
    /// a triangle goes to the first class whose bound is not below its gradient, else to the open class at the
    /// end (one more entry than bounds; a vertical triangle goes there).
    static std::vector<KxDtmSlopeClassArea> ClassAreas(KxDtmBase& model, const std::vector<double>& bounds);

    /// The triangle (point numbers from 1) cut into n x n sub-triangles (n the integer part of form [0]; 1 when the
    /// triangle is too slim for the tolerance) with heights of the surface of the form parameters ([1] smoothing,
    /// [2] curvature, [3] weight of hidden triangles) at their nodes, the corners keeping their own; appended to the
    /// shaded triangle's points and ends. The number of sub-triangles.
    static std::int64_t SubdivideTriangle(KxDtmBase& model, const std::int64_t tri[3], double tolerance,
                                          const double form[8], KxDtmShadedTriangle& out);
    /// The shaded sub-triangles of the triangle for plans, each with its slope colour and class, and the
    /// triangle's corners and normal; with form [6] below 0.5 breaklines do not count. The number of sub-triangles.
    std::int64_t ShadeTriangle(KxDtmBase& model, const std::int64_t tri[3], const double form[8],
                               KxDtmShadedTriangle& out) const;

private:
    int m_mode;
    std::uint32_t m_base;
    double m_exaggeration;
    std::vector<double> m_classBounds;
    std::vector<std::int32_t> m_classColors;
};
