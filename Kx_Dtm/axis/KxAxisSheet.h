#pragma once
// KxAxisSheet: the gradient of an alignment as a longitudinal section on a drawing sheet - the polyline of the
// rounded gradient, the characteristic points of the gradient (vertices, tangent points, apexes, extra stations)
// with their vertical lines down to the base line and their elevation and station texts, the frame with its title
// box, and the layout of a new sheet (extent, base elevation, scales). The bands under and over the gradient are
// KxAxisBands'.
//
// Sheet coordinates are plan centimetres with y upwards; a world point is (station, elevation). Texts that would
// overlap their neighbour go onto the invisible layer "UNSICHTBAR". A caller that passes a layer name of its own
// draws everything on the sheet's current layer, with no layer changes at all.
//
// UI thread only; nothing is kept between calls.

#include "api/KxDtmPlotParams.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KxAxes;
class KxAxis;
class KxDrawBase;
class KxProfile;
class KxSurface;

/// The drawing's standard layout parameters of gradient sheets (KxDtmPlotParams::CreateStandard); single rows can be
/// set.
class KxAxisSheetParams : public KxDtmPlotParams
{
public:
    KxAxisSheetParams();
    double GetValue(int kind, int row) const override;
    int SetValue(int kind, int row, double value) override;
    QString FormatStation(double station) const override;
    QString FormatElevation(double elevation) const override;

private:
    std::unique_ptr<KxDtmPlotParams> m_standard;
};

/// A point of the gradient's point list: code 0 vertex, 1 rounded gradient at the vertex, 2 tangent point, 3 extra
/// station, 4 low point of a sag, 5 high point of a crest.
struct KxGradientPoint
{
    double station = 0.0;
    double elevation = 0.0;
    int code = 0;
};

/// The layout of a new gradient sheet: size (cm), world origin at plan (0, 0), base elevation and the gradient's
/// station range.
/// A run of a sampled diagram between two vertices: stations, tangent lengths and curvatures of the roundings at its
/// start and end.
struct KxDrawRun
{
    double s1 = 0.0;
    double s2 = 0.0;
    double t1 = 0.0;
    double t2 = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
};

struct KxGradientSheetLayout
{
    double width = 0.0;
    double height = 0.0;
    double originStation = 0.0;
    double originElevation = 0.0;
    double base = 0.0;
    double first = 0.0;
    double last = 0.0;
};

class KxAxisSheet
{
public:
    /// Layer names of the sheet: frame, gradient line, elevations and point lines, stations, gradient band, apexes,
    /// curvature band, crossfall band, width band.
    static const QString& LayerName(int field);
    /// The name of the invisible layer the overlapping texts go to.
    static const QString& InvisibleLayer();

    explicit KxAxisSheet(const KxAxis& axis) : m_axis(axis) {}

    /// The polyline of the rounded gradient as (station, elevation) points sorted by station, sampled so that the
    /// chords keep 0.1 mm on paper at the vertical scale, with points at from and to interpolated in.
    void GetVerticalDrawPoints(std::vector<std::pair<double, double>>& points, double from, double to,
                               double vtScale) const;
    /// The sorted stations at which plan drawings sample the alignment between from and to (either beyond 1e19 in
    /// size: the alignment's end), chords within the tolerance, with the stations of the gradient polyline in that
    /// range that are farther than 1 mm from all others when asked; 0 with nothing listed when there is no horizontal
    /// element.
    int GetDrawStations(std::vector<double>& stations, double from, double to, double tolerance,
                        int withGradient) const;
    /// The gradient polyline between from and to as one line of the sheet; 0 when the sheet refused a point.
    int DrawGradientLine(KxDrawBase& sheet, double from, double to, double vtScale) const;
    /// The characteristic points of the gradient in list order, extra stations (code 3) inside the gradient added
    /// where no point is yet; empty without gradient.
    std::vector<KxGradientPoint> CreateGradientPoints(const KxDtmPlotParams& params,
                                                      const std::vector<double>* extraStations) const;
    /// The characteristic points as a longitudinal profile of the alignment (type 2 at axis distance 0, through the
    /// collection or null, owned by the caller): each point named with 15 blanks and the digit of its code, the code
    /// in its offset field, no object type, flags 7; null without gradient.
    std::unique_ptr<KxProfile> CreateGradientProfile(KxAxes* axes, const KxDtmPlotParams& params,
                                                     const std::vector<double>* extraStations) const;
    /// DrawGradient with the points of a gradient-point profile in its order (their codes in the offset field).
    int DrawGradient(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                     const KxProfile& profile, const KxSurface* surface, const QString* layer) const;
    /// Draws the gradient between from and to onto a started sheet: gradient line, point lines, elevation and
    /// station texts and the switched-on bands (lanes of the road surface or null); 1 done, 0 when the sheet refused an
    /// element. `points` from CreateGradientPoints, or null for the line and the bands only; `layer` null to draw on
    /// the sheet's layers.
    int DrawGradient(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                     const std::vector<KxGradientPoint>* points, const KxSurface* surface, const QString* layer) const;
    /// The frame, title box and captions of a sheet of width and height (cm) at the two scales (fractions).
    void DressStdGradient(double width, double height, const KxDtmPlotParams& params, KxDrawBase& sheet, double hzScale,
                          double vtScale) const;
    /// The layout of a new sheet at 1:1000 horizontally and 1:100 vertically; 0 without gradient.
    int GetNewSheetLayout(const KxDtmPlotParams& params, KxGradientSheetLayout& layout) const;
    /// The transformation parameters of the sheet layout (0.1 cm per metre of station, 1 cm per metre of elevation).
    static void GetNewSheetTransform(const KxGradientSheetLayout& layout, double params[6]);
    /// Draws a new gradient sheet into a fresh element store: layout, transformation, gradient points, frame, base
    /// elevation text and the gradient with its bands (the road surface, or null, only with the crossfall band
    /// on); 1 done, 0 without gradient or when the sheet refused an element.
    int DrawNewSheet(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxSurface* surface) const;

    /// Samples the runs of a rounded diagram (the first point is the caller's): a rounding in equal steps whose
    /// chords keep `paper` (m), a straight in one step; roundings that overlap on an inner run are shortened to
    /// leave 1 mm between them. value(run, station) gives the diagram's value.
    static void SampleRuns(const std::vector<KxDrawRun>& runs, double paper,
                           const std::function<double(std::size_t, double)>& value,
                           std::vector<std::pair<double, double>>& points);

    /// The base elevation below the lowest elevation: the integer of lowest - 1.5, lowered by one when odd and
    /// positive.
    static double BaseElevation(double lowest);
    /// The height of the band stack under the text rows (cm).
    static double BandStackHeight(const KxDtmPlotParams& params);

private:
    struct Texts;

    int DrawPoint(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxGradientPoint& point, double base,
                  bool ownLayers, Texts& texts) const;
    int DrawElevationText(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxGradientPoint& point, double x,
                          bool ownLayers, Texts& texts) const;
    int DrawStationText(KxDrawBase& sheet, const KxDtmPlotParams& params, const KxGradientPoint& point, double x,
                        bool ownLayers, Texts& texts) const;
    int DrawBands(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                  const KxSurface* surface, const QString* layer) const;

    const KxAxis& m_axis;
};
