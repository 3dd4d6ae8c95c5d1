#pragma once
// KxAxisBands: the bands of a gradient sheet (KxAxisSheet) - the gradient band parallel to the gradient (tangent
// polygon with grades, element lengths and vertex data), and at the bottom of the sheet the stack of curvature,
// crossfall and width bands, each around its zero line: width band at H/2, crossfall band at H/2 (plus H with the
// width band), curvature band at Hk/2 (plus H for each of the other two).
//
// Plan centimetres of the sheet; x of a station is the plan x of (station, 0). Every band but the gradient band
// ignores refused elements.

#include <cstdint>

class KxAxis;
class KxDrawBase;
class KxDtmPlotParams;
class KxLane;
class KxSurface;
class QString;

class KxAxisBands
{
public:
    /// The bands of the stack.
    enum Band
    {
        kWidthBand = 0,
        kCrossfallBand = 1,
        kCurvatureBand = 2,
    };

    explicit KxAxisBands(const KxAxis& axis) : m_axis(axis) {}

    /// The plan y of the zero line of the band in the stack the parameters switch on.
    static double ZeroLine(const KxDtmPlotParams& params, Band band);

    /// The tangent polygon of the gradient raised by the band height, its grade and length texts and the vertex
    /// symbols, lines and texts, on the layer given or on GRADIENTE; 0 at the first element the sheet refuses.
    int DrawGradientBand(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                         const QString* layer) const;
    /// The plan curvature between from and to around its zero line, with caption, station and element texts; 1.
    int DrawCurvatureBand(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params) const;
    /// The crossfall band: zero line, caption and, with a road surface, the legend, diagram and texts of the
    /// selected right and left lane; 1.
    int DrawCrossfallBand(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                          const KxSurface* surface) const;
    /// The crossfall diagram of the lane (y = crossfall * scale + zeroLine) with the tangents of its roundings; 0
    /// when the sheet refused a line.
    int DrawCrossfallLine(KxDrawBase& sheet, double from, double to, const KxLane& lane, double zeroLine,
                          double scale) const;
    /// The crossfall and change-rate texts, the point labels and the sign changes of the lane; 1.
    int DrawCrossfallText(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params, const KxLane& lane,
                          double zeroLine, double scale, int right) const;
    /// The width band: as the crossfall band with the lanes' widths, a right lane below and a left one above the
    /// zero line; 1 (also when the band is off).
    int DrawWidthBand(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                      const KxSurface* surface) const;
    /// The width diagram of the lane (y = -width * scale + zeroLine, signed by side with `left`); 0 when the sheet
    /// refused a line.
    int DrawWidthLine(KxDrawBase& sheet, double from, double to, const KxLane& lane, double zeroLine, double scale,
                      int left) const;
    /// The width and widening texts, the point labels and the sign changes of the lane; 1.
    int DrawWidthText(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params, const KxLane& lane,
                      double zeroLine, double scale, int right) const;

private:
    int DrawVertex(KxDrawBase& sheet, std::int64_t j, double base, const KxDtmPlotParams& params) const;
    int DrawBandFrame(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params, Band band,
                      const QString& caption) const;
    void DrawLegend(KxDrawBase& sheet, double from, const KxDtmPlotParams& params, const KxLane* lane, double y,
                    int penRow) const;
    int DrawLaneLine(KxDrawBase& sheet, double from, double to, const KxLane& lane, double zeroLine, double scale,
                     int crossfall, int left) const;
    void DrawLaneText(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params, const KxLane& lane,
                      double zeroLine, double scale, int right, int crossfall) const;

    const KxAxis& m_axis;
};
