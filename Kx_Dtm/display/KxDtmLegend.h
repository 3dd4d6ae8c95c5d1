#pragma once
// KxDtmLegend: the legend pages of the colour gradient and of the slope shading, laid out row by row from the top
// of a frame in sheet units (y up) as filled boxes and texts, and painted. Each row moves down by the row height; a
// row below the frame's bottom starts the next page at the top. Boxes start at the left edge and fill the row from
// 0.1 to 0.9 of its height; labels stand 3 units right of the left edge at half the row height.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class KxDtmBase;
class KxDtmViewSettings;
class QPainter;

/// One element of a legend page: a filled box (corners x0, y0 and x1, y1) or a text anchored at x0, y0
/// (alignment 21 left and vertically centred, 22 centred both ways).
struct KxDtmLegendItem
{
    bool box = true;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    std::uint32_t color = 0;
    QString text;
    int alignment = 21;
};
using KxDtmLegendPage = std::vector<KxDtmLegendItem>;

/// The frame of the legend pages: left edge, top and bottom, and the height of a row (sheet units).
struct KxDtmLegendFrame
{
    double left = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double rowHeight = 1.0;
};

class KxDtmLegend
{
public:
    /// The gradient's text templates and the slope label (string table numbers).
    static constexpr unsigned kGradientTexts = 16128;
    static constexpr unsigned kSlopeText = 16129;
    /// An angle in gon as the user writes it: (gon, decimals, with the unit).
    using AngleText = std::function<QString(double, int, int)>;

    /// The gradient of the settings (density factor as for drawing): n levels give the classes 0 to n, from the
    /// top class down in rows of classesPerRow classes; a row whose lowest class has no colour stays empty. No
    /// page for a gradient without classes.
    static std::vector<KxDtmLegendPage> Gradient(KxDtmBase& model, const KxDtmViewSettings& settings, double density,
                                                 const KxDtmLegendFrame& frame, int classesPerRow, int decimals);
    /// The slope shading of the settings: by classes one row per class and one for a vertical slope; otherwise
    /// rows of the angle step (gon) up to 100 gon (200 gon in hill shading). One empty page without a row.
    static std::vector<KxDtmLegendPage> Slope(const KxDtmViewSettings& settings, const KxDtmLegendFrame& frame,
                                              double angleStep, int decimals, const AngleText& angleText);

    /// Paints the page: sheet (x, y) at pixel ((x - left) * scale, (top - y) * scale), texts of the height.
    static void Paint(QPainter& painter, const KxDtmLegendPage& page, const KxDtmLegendFrame& frame, double scale,
                      double textHeight);
};
