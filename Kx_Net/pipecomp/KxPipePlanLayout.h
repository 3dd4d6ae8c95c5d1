#pragma once
// KxPipePlanLayout: the computations of the single-pipe displacement diagrams, apart from their drawing: the values
// of a shift record by data type, the moving average along the pipe and the distortion per metre, the extent of a
// diagram rounded to whole units, the scales that fit it into the diagram window, the sheet's layout record, the
// ticks of the displacement and length axes, and the texts of the data types and the label pairs.
//
// A diagram's world is x = the value in the display unit (mm, ...) and y = minus the length along the pipe (m);
// paper in cm. Scale numbers are n of 1:n: the length scale s (m of pipe per m of paper) and the displacement scale
// g (display units per m of paper). Values of a record are metres, 1e100 when not set.
//
// UI thread only.

#include <QString>
#include <array>
#include <vector>

class KxFeedback;
class KxPipeFace;

class KxPipePlanLayout
{
public:
    static constexpr double kUnset = 1e100;

    /// A diagram's extent: x in the display unit, lengths along the pipe in m.
    struct Extent
    {
        double xMin = 1e100;
        double xMax = -1e100;
        double lengthMin = 1e100;
        double lengthMax = -1e100;
        bool IsEmpty() const { return xMin > xMax || lengthMin > lengthMax; }
        void Add(double x, double length);
    };
    /// The values of one shift record: its length along the pipe (m) and the main and second value of the data
    /// type (m, 1e100 when not set).
    struct RecordValues
    {
        double length = 0;
        double main = kUnset;
        double second = kUnset;
    };
    /// One tick of an axis: its place (world x or length), whether it is labelled, and its label.
    struct Tick
    {
        double at = 0;
        bool labelled = false;
        QString label;
    };
    /// How the scales are found: 0 free (the extent fills the window less 2 cm each way), 1 fixed, 2 from the
    /// extent texts (then as free).
    struct ScaleChoice
    {
        int type = 0;
        double lengthScale = 250;       ///< fixed s
        double displacementScale = 100; ///< fixed g (display units per m of paper)
        Extent fixedExtent;             ///< the extent of type 2
    };

    /// The units of the diagrams: displacements in `unit`, rates in `rateUnit` per `rateTimeUnit` (length unit
    /// codes 0 mm .. 4 km, time unit codes 0 seconds .. 6 years).
    struct Units
    {
        int unit = 0;
        int rateUnit = 0;
        int rateTimeUnit = 5;
    };
    /// A curve along the pipe: values in the kind's unit at lengths along the pipe (m), in record order.
    struct Curve
    {
        std::vector<double> values;
        std::vector<double> lengths;
    };
    /// The curves of one epoch: the main value's and the second value's.
    struct EpochCurves
    {
        Curve main;
        Curve second;
    };

    /// The value (m) in the unit of the plan kind: kinds 1, 2 and 4 displacements, 3 and 5 rates over the interval
    /// (days; no division for an interval of 0); 1e100 for another kind.
    static double ConvertForKind(int kind, double value, double days, const Units& units);
    /// The curves of plan kind 1 to 5 for the pipes of the epochs in time order (null: the epoch lacks the pipe)
    /// and their times: kind 1 the values since the zero observation; kinds 2 to 5 the first epoch that has the
    /// pipe at zero and every later one against the previous one (kind 2 the difference, 3 its rate, 4 and 5 their
    /// change per metre of pipe). An epoch without the pipe is skipped and does not become the previous one; a pipe
    /// without records gives no curve but does.
    static std::vector<EpochCurves> ComparisonCurves(const std::vector<KxPipeFace*>& pipes,
                                                     const std::vector<double>& times, int type, int kind,
                                                     const Units& units, KxFeedback& feedback);
    /// The extent of the single-epoch diagram of the pipe: every set main and second value (m) at its record's
    /// length.
    static Extent EpochExtent(KxPipeFace& pipe, int type, KxFeedback& feedback);
    /// The extent of a comparison diagram over the curves of every epoch, the first drawn one among them, each
    /// curve of two points or more smoothed with the order as it is drawn (smooth: for all data, else only the
    /// distortions of kinds 4 and 5).
    static Extent ComparisonExtent(const std::vector<EpochCurves>& curves, int kind, int order, bool smoothAll);
    /// Record index of the pipe, with a reference pipe (may be null) the differences to its record of the same
    /// index (none: 0), for the data type 0-8; 0 when the pipe has no such record.
    static int GetPipeValues(KxPipeFace& pipe, KxPipeFace* reference, int type, int index, KxFeedback& feedback,
                             RecordValues& values);
    /// The moving average of the order over the values in record order (order < 2 or fewer values: unchanged); the
    /// lengths lose order/2 entries at each end, so that each mean stands at its window's middle. The new count.
    static int SmoothValues(std::vector<double>& values, std::vector<double>& lengths, int order);
    /// The distortion of each value per metre of pipe: (previous value - value) / (length - previous length), the
    /// first one 0.
    static std::vector<double> Distortions(const std::vector<double>& values, const std::vector<double>& lengths);
    /// The extent in whole units: x from its whole part less 1 to its whole part plus 1, lengths from 0 to the
    /// whole part of the largest plus 1.
    static Extent RoundExtent(const Extent& extent);
    /// The scales s and g for the window (|R21| x |R22| cm) and the extent (replaced by the extent texts for type
    /// 2); false when the extent has no width or height or the window is 2 cm or less either way.
    static bool GetPlanScales(const ScaleChoice& choice, double windowWidth, double windowHeight, Extent& extent,
                              double* s, double* g);
    /// The eight values of the sheet: world origin (x0, y0), the matrix m11, m12, m21, m22 (cm of paper per world
    /// unit) and the sheet's width and height (cm), for the frame parameters R1..R66 (frame[i] is R(i)) and the
    /// scaled extent: the x range centred in the window, length 0 one centimetre below its top.
    static std::array<double, 8> SheetRecord(const Extent& extent, double s, double g, const double frame[67]);
    /// The ticks of the displacement axis from xl to xh with step t: every 5t labelled (and the end of a side that
    /// has no label), the labels with the decimals and the last label of the positive side with a blank and the
    /// unit. Negative side first, outwards from 0.
    static std::vector<Tick> DisplacementTicks(double xl, double xh, double t, int decimals, const QString& unit);
    /// The ticks of the length axis every metre from `from` + 1 to `to`: every fifth labelled with its whole
    /// length, the last label with a blank and "m".
    static std::vector<Tick> LengthTicks(double from, double to);
    /// The texts of the data type: the main one and the second one ("Longitudinal" for types 5 to 8, else empty).
    static QString GetComponentText(int type, bool second);
    /// The main text, with " + " and the second text when there is one.
    static QString GetDataText(int type);
    /// The texts of the negative and the positive side of the zero point for the longitudinal data of the plan
    /// kind 0-5.
    static std::array<QString, 2> GetLabelPair(int kind);
};
