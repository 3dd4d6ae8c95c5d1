#pragma once
// KxAxisPlot: "Achsgradiente zeichnen" without its window - the gradient of one alignment as a longitudinal-section
// plot on a new sheet at chosen length and height scales, over a station range, above a reference height, with the
// grade, curvature, crossfall and width bands switched on or off, in the standard layout (KxAxisSheet) or in the layout
// of a profile parameter file (its longitudinal-profile drawing as the title block, under the frame lines).
//
// The numbers: e = 1/length scale and f = 1/height scale; the sheet is W = (S2 - S1) e / 0.01 + margins wide and
// U = (top - H) f / 0.01 + margins + bands high (cm), where S1..S2 is the typed station range cut to the gradient, H
// the reference height and top the gradient's highest elevation plus the headroom of the layout and 1 m (raised by
// half the shortfall when the gradient spans less than 10 m). The sheet maps a world point (station, elevation) to
// plan centimetres by x = (s - x0) 100e, y = (h - y0) 100f.
//
// The checks tell the user through the feedback handed in (module tag "AxisDlg", help id 16950, picture 1085) and
// name the field to correct. UI thread only.

#include <QString>
#include <vector>

class KxAxes;
class KxAxis;
class KxDrawBase;
class KxDtmPlotParams;
class KxFeedback;
class KxProfParam;
class KxSurface;

/// What the user asked for.
struct KxAxisPlotRequest
{
    double lengthScale = 1000.0; ///< 1 : lengthScale along the stations
    double heightScale = 100.0;  ///< 1 : heightScale for the elevations
    double from = 0.0;           ///< typed start station (m)
    double to = 0.0;             ///< typed end station (m)
    double reference = 0.0;      ///< reference height H at the bottom of the plot (m)
    int gradeBand = 1;
    int curvatureBand = 0;
    int crossfallBand = 0;
    int widthBand = 0;
    /// The lanes of the pavement book the crossfall and width bands draw: the index of the left and of the right
    /// lane from the alignment outward, -1 for none of that side.
    int leftLane = 0;
    int rightLane = 0;
    std::vector<double> stations; ///< additional stations labelled on the plot (m)
    /// The layout read from a profile parameter file, whose values the parameters hand in; null: the standard
    /// layout.
    KxProfParam* layoutFile = nullptr;
};

/// The sheet of a checked request.
struct KxAxisPlotLayout
{
    double first = 0.0;   ///< S1, the plotted start station (m)
    double last = 0.0;    ///< S2, the plotted end station (m)
    double lowest = 0.0;  ///< the gradient's lowest elevation at the whole metres from S1 to S2 (m)
    double top = 0.0;     ///< top of the plot rectangle (m)
    double bands = 0.0;   ///< c, the height of the curvature, crossfall and width bands that are on (cm)
    double width = 0.0;   ///< W (cm)
    double height = 0.0;  ///< U (cm)
    double originX = 0.0; ///< station at plan x = 0 (m)
    double originY = 0.0; ///< elevation at plan y = 0 (m)
    double xScale = 0.0;  ///< plan cm per metre of station (100e)
    double yScale = 0.0;  ///< plan cm per metre of elevation (100f)
};

class KxAxisPlot
{
public:
    static constexpr unsigned kHelpId = 16950;
    static constexpr unsigned kScaleText = 16953;
    static constexpr unsigned kIntervalText = 16954;
    static constexpr unsigned kReferenceText = 16955;
    /// Smallest scale denominator accepted.
    static constexpr double kMinScale = 0.01;
    /// Shortest station interval plotted (m).
    static constexpr double kMinInterval = 0.1;

    /// The field a refused request has to be corrected in.
    enum Field
    {
        kAccepted = 0,
        kLengthScaleField,
        kHeightScaleField,
        kIntervalField,
        kReferenceField
    };

    static const QString& Module();

    KxAxisPlot(const KxAxis& axis, KxFeedback& feedback) : m_axis(axis), m_feedback(feedback) {}

    /// The start and end station of the gradient (m); 0 without gradient.
    int GetGradientRange(double* first, double* last) const;
    /// The reference height proposed for the alignment (m): the lowest elevation, lowered by half the shortfall of
    /// a range below 10 m, minus 1.5, rounded to a whole number and made even downwards when odd and positive.
    double ProposeReference() const;

    /// Checks the request in the order the user is told: scales, station interval, reference height below the
    /// lowest plotted elevation. kAccepted with the layout filled, else the field after the user was told.
    Field Check(const KxAxisPlotRequest& request, const KxDtmPlotParams& params, KxAxisPlotLayout& layout);
    /// The request's band switches into the axis-plot rows of the parameters (grade 50, curvature 70, crossfall 84,
    /// width 97).
    static void SetBands(const KxAxisPlotRequest& request, KxDtmPlotParams& params);
    /// The sheet of the request between S1 and S2 with the lowest elevation given (no checks).
    void Layout(const KxAxisPlotRequest& request, const KxDtmPlotParams& params, double first, double last,
                double lowest, KxAxisPlotLayout& layout) const;
    /// The parameters of a new sheet: x0, y0, a, b, c, d (world to plan) and the size (cm).
    static void SheetParams(const KxAxisPlotLayout& layout, double params[8]);

    /// The request's lanes become the pavement book's selected left and right lanes.
    static void SelectLanes(const KxAxisPlotRequest& request, KxSurface& surface);
    /// Draws the plot onto a started sheet that has the layout's transformation: the standard frame, the reference
    /// height label, the gradient with its points and the bands (with the crossfall or the width band on, of the
    /// request's lanes, which become the selected lanes of the pavement book; the book may be null). 1 done, 0
    /// when the gradient profile cannot be made or the sheet refused an element.
    int Draw(KxDrawBase& sheet, KxAxes* axes, const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
             const KxAxisPlotLayout& layout, KxSurface* surface) const;
    /// The whole plot through the installed sheet output (KxAxisGradientStart): a new sheet named after the
    /// alignment, drawn and ended. 1 done; 0 without output, when the sheet cannot be started or drawing failed.
    int Plot(KxAxes* axes, const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
             const KxAxisPlotLayout& layout, KxSurface* surface) const;

private:
    double LowestBetween(double first, double last) const;
    /// The frame of the parameter file's layout: the file's longitudinal-profile drawing with its placeholders
    /// resolved, raised by the bands' height, and the frame lines of the parameters. 0 when the file gives no
    /// drawing.
    int DressFromFile(KxDrawBase& sheet, const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
                      const KxAxisPlotLayout& layout) const;

    const KxAxis& m_axis;
    KxFeedback& m_feedback;
};
