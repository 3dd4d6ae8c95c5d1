#pragma once
// KxDtmGradient: the colour gradient of a terrain model - elevation classes of an automatic ramp (equal steps from
// the complement of a base colour to the base colour) or of a table of levels and colours, the bands in which the
// class levels cut each triangle, their filling into a view and their plan and surface areas per class. Heights and
// steps are metres; colours 0x00BBGGRR with -1 for none. UI thread only.

#include <cstdint>
#include <functional>
#include <vector>

class KxDtmBase;
class KxDtmDrawArea;
class KxDtmViewSettings;

/// The plan and surface area (m²) of one elevation class.
struct KxDtmGradientClassArea
{
    double plan = 0.0;
    double surface = 0.0;
};

/// The gradient areas of one triangle for plans: the points (x, y, z) of all areas one after the other, per area
/// the number of points stored when it ended, its colour (-1: not filled) and its class.
struct KxDtmGradientAreas
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    std::vector<std::uint32_t> ends;
    std::vector<std::int64_t> colors;
    std::vector<int> classes;
};

class KxDtmGradient
{
public:
    /// The most classes the ramp is drawn with before its density factor is thinned.
    static constexpr double kMaxClasses = 1500.0;

    /// The classes of the settings' step (0 or negative: the automatic one) and table for the density factor; the
    /// model's height range is read once.
    KxDtmGradient(KxDtmBase& model, const KxDtmViewSettings& settings, double density);

    /// Channel by channel c0 + truncate((c1 - c0) (v - a) / (b - a)), clamped to 0..255.
    static std::uint32_t BlendColor(std::uint32_t c0, std::uint32_t c1, double a, double b, double v);
    /// The ramp: from the complement of the base at lo to the base at hi; signed: white at 0 to the base at hi
    /// above 0, from the complement at lo to white at |lo| * 0.1 otherwise.
    static std::uint32_t GetRampColor(std::uint32_t base, double lo, double hi, double v, bool signedMode);
    /// The table colour of v: -1 below the first level, the colour of the first level not below v, -1 above the
    /// last.
    static std::int64_t GetLevelColor(const std::vector<std::int32_t>& colors, const std::vector<double>& levels,
                                      double v);
    /// The density factor that keeps a ramp of the step over the height range at 1500 classes or fewer: the old
    /// one halved k times, k the tens in floor(classes / 10); the old one when there are not more than 1500.
    static double ThinnedDensity(double lowest, double highest, double step, double density);

    /// The gradient of a difference model: over a height range from below to above 0 a table from the lowest to
    /// the highest height at the automatic step, coloured from the complement of the base through white at 0 to
    /// the base (whose colour at the highest height becomes the base); otherwise the ramp at the automatic step
    /// (at least 0.001), with a shading mode other than 2 reset to 0.
    static void SetSignedTable(KxDtmBase& model, KxDtmViewSettings& settings);

    /// The stepped colour table of the gradient for VIS-All over the model's height range: pairs of a level and the
    /// colour from there on, two per class border (the class below at the border, the one above just after it) and
    /// the base colour just above the highest height. A ramp with a step below 0.00001 leaves the lists as they were.
    static void GetGradientData(KxDtmBase& model, const KxDtmViewSettings& settings, double density,
                                std::vector<double>& levels, std::vector<std::int64_t>& colors);

    /// False when nothing is to draw (no height range, a step below 0.00001, a table of fewer than two levels, a
    /// ramp of more than KxDtmContours::kMaxLevels classes).
    bool IsUsable() const { return m_usable; }
    /// The band polygons of one triangle (corners x, y, z) as the classes cut it; for each band its vertices
    /// (x, y, z), its class number and its colour (-1: not filled).
    using BandSink = std::function<void(const std::vector<double>& x, const std::vector<double>& y,
                                        const std::vector<double>& z, int klass, std::int64_t color)>;
    void TriangleBands(const double x[3], const double y[3], const double z[3], const BandSink& sink) const;

    /// The areas of the triangle (corners x, y, z) for plans, appended: with bands the class bands the levels cut it
    /// into, otherwise the whole triangle in the colour of the mean of its corner heights. The number of areas.
    std::int64_t TriangleAreas(const double x[3], const double y[3], const double z[3], bool bands,
                               KxDtmGradientAreas& out) const;

    /// Fills the bands of the visible triangles in the update area (clipped to the update region); shade (may be
    /// empty) turns a band colour and the triangle's hill-shade value into the colour filled. 1 when drawn, 0 when
    /// stopped.
    int Draw(KxDtmBase& model, KxDtmDrawArea& area,
             const std::function<std::uint32_t(double, std::uint32_t)>& shade) const;
    /// The plan and surface area of every class over the visible triangles (class k lies below level k; the
    /// last entry above all levels).
    std::vector<KxDtmGradientClassArea> ClassAreas(KxDtmBase& model) const;
    /// The class levels: the ramp's levels up to the highest model elevation, or the table levels.
    const std::vector<double>& Levels() const { return m_levels; }

    /// The colour of the class value v (-1 none).
    std::int64_t ClassColor(double v) const;
    bool IsTable() const { return m_table; }

private:
    /// The level of class index k (ramp: first + k w; table: its level, 1e20 after the last).
    double Level(std::int64_t k) const;
    /// The index of the first level the walk of a triangle with the lowest height zl needs to look at.
    std::int64_t FirstIndex(double zl) const;

    bool m_usable = false;
    bool m_table = false;
    double m_lowest = 0.0;
    double m_highest = 0.0;
    double m_width = 0.0;
    double m_first = 0.0;
    std::uint32_t m_base = 0;
    std::vector<double> m_levels;
    std::vector<std::int32_t> m_colors;
};
