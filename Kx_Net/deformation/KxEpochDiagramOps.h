#pragma once
// KxEpochDiagramOps: the small operations that every diagram of both comparison wizards shares: the step of the
// ticks of a value axis, the year and month labels of a calendar axis, the step of a scale bar, plan lengths and the
// names and date texts of the epochs' layers. Each wizard hands in its own settings.
//
// Plan lengths are sheet centimetres; text heights too (0.18 is 1.8 mm). Length units: 0 mm, 1 cm, 2 dm, 3 m, 4 km.
// Times are day counts since 1 January 1950 with the time of day as the fraction.

#include <QString>
#include <QStringList>
#include <cstdint>

class KxDrawBase;
class KxEpochSet;
class KxLayers;
class KxLineTypes;
class KxProject;

class KxEpochDiagramOps
{
public:
    /// Where a diagram sheet lies over the world: the sheet's origin (x0, y0) and its factors (sheet centimetres per
    /// world unit in x and y). A sheet's elements lie in sheet centimetres, as the drawing view shows and prints
    /// them; the world (metres, or days and metres) comes in through SheetX and SheetY. X, Y and H are the element
    /// store's coordinates and sizes of a sheet position or size, which every writer draws through.
    struct Paper
    {
        double x0 = 0;
        double y0 = 0;
        double ax = 1;
        double ay = 1;
        /// From the eight placement values of a sheet.
        static Paper Of(const double params[8]) { return {params[0], params[1], params[2], params[5]}; }
        double X(double cm) const { return cm; }
        double Y(double cm) const { return cm; }
        double H(double cm) const { return cm; }
        double SheetX(double e) const { return (e - x0) * ax; }
        double SheetY(double n) const { return (n - y0) * ay; }
    };
    /// The epoch symbols (11), the cycle of every diagram's epochs or points.
    static int EpochSymbol(int index);
    static constexpr int kEpochSymbols = 11;
    /// The cycles of line types (6) and colours (15, red in the lowest byte) of epochs or points.
    static int EpochLineType(int index);
    static std::uint32_t EpochColour(int index);

    /// The tick step of a value axis at the scale denominator in the length unit: the first step of the table not
    /// below the length that 4 mm of plan represent (beyond the table the first of 1, 2, 2.5, 5 × 10^k not below
    /// it), with the decimals of its labels.
    static double GetTickStep(double scale, int lengthUnit, int* decimals);
    /// "2024", "24" or empty, as the width (cm) allows at the text height.
    static QString FormatYearLabel(int year, double width, double height);
    /// The month's name, its first three letters in capitals, its two-digit number or empty, as the width (cm)
    /// allows at the text height; the width of an interval of 28 days or more is taken as that of 30 days.
    static QString FormatMonthLabel(int month, double width, double days, double height);
    /// A scale bar's step at the reduced scale denominator: the plan length of a step (cm) and the step in the
    /// label unit; the label unit as the count of tenfold steps down from metres (0 m, 1 dm, 3 mm).
    static int GetScaleBarStep(double reducedScale, double* planStep, double* labelStep);
    /// The scale denominator reduced by the length unit (the display units per metre of plan, over 1000).
    static double ReduceScale(double scale, int lengthUnit);
    /// One tick of 0.3 cm at the plan point of (value, 0) moved by offset in y, towards direction 1 left, 2 right,
    /// 3 up or else down, with its label (the decimals given, height 0.18) 0.4 cm away.
    static void DrawAxisTick(KxDrawBase& drawing, const Paper& paper, double value, double offset, int direction,
                             double label, int decimals);
    /// A scale bar from x `from` to `to` at height y (plan cm) for the scale in the length unit: ticks and labels
    /// every step, the first label with the unit (the given text, else the label unit's), and the base line.
    static void DrawScaleBar(KxDrawBase& drawing, const Paper& paper, double from, double to, double y, double scale,
                             int lengthUnit, const QString* unitText);
    /// The ticks and labels of a scale bar from x `from` to `to` at height y (plan cm): a tick every step (cm), the
    /// labels k times the label step, the first one followed by the suffix, and the base line.
    static void DrawScaleBarSteps(KxDrawBase& drawing, const Paper& paper, double from, double to, double y,
                                  double step, double labelStep, const QString& suffix);
    /// A line between two sheet positions (cm).
    static void DrawLine(KxDrawBase& drawing, const Paper& paper, double x1, double y1, double x2, double y2);
    /// A text at a sheet position (cm) with its height (cm) and angle (degrees) in the current alignment.
    static void DrawText(KxDrawBase& drawing, const Paper& paper, double x, double y, double height,
                         const QString& text, double angle = 0);
    /// One legend row at y (cm): epoch symbol (cycle entry) at the symbol column, from the second epoch on a line
    /// sample towards the date column, the epoch's date and the project's name; y then moves down by 0.5.
    static void DrawLegendRow(KxDrawBase& drawing, const Paper& paper, int epoch, double time, bool withTimes,
                              const KxProject& project, const double columns[3], double& y, int symbol,
                              double size);
    /// The sheet position (cm) of the world point; with the logarithmic flag its x is log10(x) × factor + offset
    /// (log10 taken as 0 for x ≤ 0).
    static void ToPlanPoint(const Paper& paper, double x, double y, bool logarithmic, double factor, double offset,
                            double* px, double* py);
    /// The plan length (cm) of a length in the display unit at the scale.
    static double ToPlanLength(double length, int lengthUnit, double scale);
    /// The layer of an epoch: "%4Y_%2m_%2d", with "_%2H_%2M_%2S" when any epoch has a time of day.
    static QString GetEpochLayerName(double time, bool withTimes);
    /// The epoch's date in the program's format, with its time when any epoch has a time of day.
    static QString FormatEpochDate(double time, bool withTimes);
    /// Gives the layers of the epochs (their names in time order) that have no colour yet the line type and the
    /// colour of their place in the cycles (6 line types, 15 colours); a layer with a colour keeps its style.
    static void SetEpochLayerStyles(KxLayers& layers, KxLineTypes& lineTypes, const QStringList& epochLayers);
    /// The layer names of the set's epochs in time order.
    static QStringList EpochLayerNames(KxEpochSet& set);
};
