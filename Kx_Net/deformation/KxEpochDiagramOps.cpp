/*
 * Turns scale denominators, calendar widths and epoch numbers into steps, labels and styles, and
 * draws ticks, scale bars and legend rows from them. Nothing is kept between calls: the constant
 * tables are the only shared data, and the caller's drawing carries the current pen and text
 * alignment. DrawScaleBar shows the usual path: ReduceScale, then GetScaleBarStep, then
 * DrawScaleBarSteps, which draws through DrawLine and DrawText. Text alignment must therefore be
 * set before a text is added.
 */
#include "deformation/KxEpochDiagramOps.h"

#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <array>
#include <cmath>

namespace kxepochdiagramops
{
// Must stay in ascending order, since the search takes the first step that is large enough.
constexpr std::array<double, 19> kTickSteps = {0.01, 0.05, 0.1, 0.2, 0.25, 0.5, 1,   2,   2.5, 5,
                                               10,   20,   25,  50,  100,  200, 250, 500, 1000};
// Parallel to kTickSteps by index, so both change together: 0.25 and 2.5 need one decimal more
// than their neighbours 0.2 and 2.
constexpr std::array<int, 19> kTickDecimals = {2, 2, 1, 1, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<double, 21> kScaleBarSteps = {0.01, 0.05, 0.1,  0.2,  0.5,   1,     2,     5,     10,   20,  50,
                                                   100,  200,  500,  1000, 2000,  5000,  10000, 20000, 50000, 100000};
constexpr std::array<int, 11> kEpochSymbolTable = {1, 33, 35, 29, 24, 36, 2, 4, 30, 32, 31};
// Six line types against fifteen colours: a pair of both repeats only after 30 epochs, and the two
// places with the same colour (7 and 12) get different line types.
constexpr std::array<int, 6> kEpochLineTypes = {2, 1, 3, 4, 5, 6};
// Red in the lowest byte; 0xC080FF stands twice.
constexpr std::array<std::uint32_t, 15> kEpochColours = {0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF, 0xFF00FF,
                                                         0xFFFF00, 0x00C0FF, 0xC080FF, 0x80C0FF, 0x00C0C0,
                                                         0xFF0080, 0xFFC000, 0xC080FF, 0x80C000, 0x80C080};
constexpr double kCharWidth = 0.7;
constexpr double kLabelHeight = 0.18;
constexpr unsigned kShortLengthUnits = 29232;

/// Beyond the table: the first of 1, 2, 2.5, 5 × 10^k that is not below t.
double SeriesStep(double t)
{
    // Starts where the tick table ends; t = 3000 passes 1000, 2000 and 2500 and gives 5000. The
    // guard bounds the loop when no comparison can succeed.
    double power = 1000;
    for (int guard = 0; guard < 400; ++guard, power *= 10)
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if (m * power >= t) return m * power;
    return power;
}
} // namespace kxepochdiagramops

double KxEpochDiagramOps::ReduceScale(double scale, int lengthUnit)
{
    // Indexed by the length unit; a unit outside 0 to 4 leaves the scale undivided, as millimetres
    // do.
    static const double divisors[] = {1, 10, 100, 1000, 1000000};
    return lengthUnit >= 0 && lengthUnit <= 4 ? scale / divisors[lengthUnit] : scale;
}

double KxEpochDiagramOps::GetTickStep(double scale, int lengthUnit, int* decimals)
{
    using namespace kxepochdiagramops;
    // 4 mm of plan in the display unit: at 1:1000 in metres the reduced scale is 1, t is 4 and the
    // step becomes 5 without decimals.
    const double t = ReduceScale(scale, lengthUnit) * 0.4 * 10;
    for (std::size_t k = 0; k < kTickSteps.size(); ++k) {
        if (kTickSteps[k] < t) continue;
        if (decimals) *decimals = kTickDecimals[k];
        return kTickSteps[k];
    }
    if (decimals) *decimals = 0;
    return SeriesStep(t);
}

QString KxEpochDiagramOps::FormatYearLabel(int year, double width, double height)
{
    const double character = kxepochdiagramops::kCharWidth * height;
    if (4 * character <= width) return QString::number(year);
    // Padded to two digits, so 2005 gives "05" and not "5". At height 0.18 this form needs 0.252
    // cm, the full year 0.504 cm.
    if (2 * character <= width) return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
    return QString();
}

QString KxEpochDiagramOps::FormatMonthLabel(int month, double width, double days, double height)
{
    // Evens out month lengths, so that February and a 31-day month at the same axis scale get the
    // same form of label. Shorter intervals, such as a month cut off by the axis end, keep their
    // real width.
    if (days >= 28) width = width * 30 / days;
    const double character = kxepochdiagramops::kCharWidth * height;
    KxTime first;
    // Only the month reaches the label; year and day just complete a valid date.
    first.SetTime(1985, month, 1, 0, 0, 0);
    // 6.3 heights are nine characters of 0.7, room for a name as long as "September".
    if (6.3 * height <= width) return first.Format(QStringLiteral("%B"));
    if (3 * character <= width) return first.Format(QStringLiteral("%3B")).toUpper();
    if (2 * character <= width) return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return QString();
}

int KxEpochDiagramOps::GetScaleBarStep(double reducedScale, double* planStep, double* labelStep)
{
    double p = 0;
    double length = 0;
    for (double v : kxepochdiagramops::kScaleBarSteps) {
        p = v / 1000;
        length = p * 100 / reducedScale;
        // Takes the first step longer than half a centimetre on the plan. If none is, the last
        // table value stays in p and length.
        if (length > 0.5) break;
    }
    int count = 0;
    // The bound lies just under 1 so that rounding in the repeated products cannot cause one
    // tenfold step too many. Three steps at most, so a smaller p ends as a fraction of the last
    // unit.
    while (p < 0.99999 && count < 3) {
        p *= 10;
        ++count;
    }
    // Centimetres are never a label unit: a second tenfold step goes on to millimetres.
    if (count == 2) {
        // With a reduced scale of 3 the table value 20 gives p = 0.02 and 0.67 cm; two steps make
        // 2, and this one makes 20 with count 3.
        p *= 10;
        count = 3;
    }
    if (planStep) *planStep = length;
    if (labelStep) *labelStep = p;
    return count;
}

double KxEpochDiagramOps::ToPlanLength(double length, int lengthUnit, double scale)
{
    // Centimetres per display unit: 2.5 m at 1:500 is 2.5 * 100 / 500 = 0.5 cm. A unit outside 0
    // to 4 counts as centimetres.
    static const double factors[] = {0.1, 1, 10, 100, 100000};
    const double factor = lengthUnit >= 0 && lengthUnit <= 4 ? factors[lengthUnit] : 1;
    return length * factor / scale;
}

QString KxEpochDiagramOps::GetEpochLayerName(double time, bool withTimes)
{
    // Without times, epochs of the same day get the same name and so share one layer.
    KxTime t;
    t.SetTime(time, 0);
    return t.Format(withTimes ? QStringLiteral("%4Y_%2m_%2d_%2H_%2M_%2S") : QStringLiteral("%4Y_%2m_%2d"));
}

QString KxEpochDiagramOps::FormatEpochDate(double time, bool withTimes)
{
    KxTime t;
    t.SetTime(time, 0);
    const QString date = t.FormatDate();
    return withTimes ? date + u' ' + t.FormatTime() : date;
}

QStringList KxEpochDiagramOps::EpochLayerNames(KxEpochSet& set)
{
    QStringList names;
    // HasTimes is asked of the whole set, so all names follow one pattern.
    for (int e = 0; e < set.GetCount(1); ++e)
        names << GetEpochLayerName(set.GetProject(e, 1)->GetTime(), set.HasTimes());
    return names;
}

void KxEpochDiagramOps::SetEpochLayerStyles(KxLayers& layers, KxLineTypes& lineTypes, const QStringList& epochLayers)
{
    using namespace kxepochdiagramops;
    for (qsizetype i = 0; i < epochLayers.size(); ++i) {
        KxLayer* layer = layers.GetLayer(epochLayers[i], 0);
        // Colour 0 means not yet styled. No table colour is 0, and a skipped layer still uses up
        // its place in the cycles, so an epoch's style does not depend on the other layers.
        if (!layer || layer->GetColor() != 0) continue;
        const auto k = static_cast<std::size_t>(i);
        if (KxLineType* type = lineTypes.GetLineType(kEpochLineTypes[k % kEpochLineTypes.size()], 0))
            layer->SetStyle(type);
        layer->SetColor(kEpochColours[k % kEpochColours.size()]);
    }
}

int KxEpochDiagramOps::EpochSymbol(int index)
{
    const auto n = static_cast<int>(kxepochdiagramops::kEpochSymbolTable.size());
    // The second modulo brings negative indices into the table, as % keeps the sign: -1 becomes
    // 10, the last entry.
    return kxepochdiagramops::kEpochSymbolTable[static_cast<std::size_t>(((index % n) + n) % n)];
}

int KxEpochDiagramOps::EpochLineType(int index)
{
    const auto n = static_cast<int>(kxepochdiagramops::kEpochLineTypes.size());
    return kxepochdiagramops::kEpochLineTypes[static_cast<std::size_t>(((index % n) + n) % n)];
}

std::uint32_t KxEpochDiagramOps::EpochColour(int index)
{
    const auto n = static_cast<int>(kxepochdiagramops::kEpochColours.size());
    return kxepochdiagramops::kEpochColours[static_cast<std::size_t>(((index % n) + n) % n)];
}

void KxEpochDiagramOps::DrawLine(KxDrawBase& drawing, const Paper& paper, double x1, double y1, double x2, double y2)
{
    // Positions are already sheet centimetres; world values must go through SheetX and SheetY
    // first.
    drawing.AddToLine(paper.X(x1), paper.Y(y1), 0);
    drawing.AddToLine(paper.X(x2), paper.Y(y2), 1);
}

void KxEpochDiagramOps::DrawText(KxDrawBase& drawing, const Paper& paper, double x, double y, double height,
                                 const QString& text, double angle)
{
    drawing.AddText(paper.X(x), paper.Y(y), paper.H(height), text, angle);
}

void KxEpochDiagramOps::DrawAxisTick(KxDrawBase& drawing, const Paper& paper, double value, double offset,
                                     int direction, double label, int decimals)
{
    const double x = paper.SheetX(value);
    // The axis lies at world value 0 in y; the offset is added in sheet centimetres, after
    // scaling.
    const double y = paper.SheetY(0) + offset;
    struct Way
    {
        double dx, dy;
        int align;
    };
    // Each direction carries the text alignment that suits its side; any direction other than 1 to
    // 3 takes the last entry, down.
    static const Way ways[] = {{-1, 0, 23}, {1, 0, 21}, {0, 1, 12}, {0, -1, 32}};
    const Way& way = ways[direction >= 1 && direction <= 3 ? direction - 1 : 3];
    DrawLine(drawing, paper, x, y, x + 0.3 * way.dx, y + 0.3 * way.dy);
    drawing.SetTextAlign(way.align);
    DrawText(drawing, paper, x + 0.4 * way.dx, y + 0.4 * way.dy, kxepochdiagramops::kLabelHeight,
             FormatDouble(label, decimals, 0, 0));
}

void KxEpochDiagramOps::DrawScaleBar(KxDrawBase& drawing, const Paper& paper, double from, double to, double y,
                                     double scale, int lengthUnit, const QString* unitText)
{
    double step = 0;
    double labelStep = 0;
    const int count = GetScaleBarStep(ReduceScale(scale, lengthUnit), &step, &labelStep);
    // Count 0 picks the fourth field of the unit list, count 3 the first.
    const QString suffix =
        u' ' + (unitText ? *unitText : kxw::LoadString(kxepochdiagramops::kShortLengthUnits).section(u'|', 3 - count,
                                                                                                    3 - count));
    DrawScaleBarSteps(drawing, paper, from, to, y, step, labelStep, suffix);
}

void KxEpochDiagramOps::DrawScaleBarSteps(KxDrawBase& drawing, const Paper& paper, double from, double to, double y,
                                          double step, double labelStep, const QString& suffix)
{
    drawing.SetTextAlign(12);
    // Positions are multiplied out rather than summed, so rounding does not build up. The step
    // test prevents an endless loop, and no tick is set at the end itself.
    for (int k = 0; from < to && step > 0 && from + k * step < to; ++k) {
        const double x = from + k * step;
        DrawLine(drawing, paper, x, y, x, y + 0.1);
        QString label = labelStep < 0.999999 ? FormatDouble(k * labelStep, 8, 0, 1) : FormatDouble(k * labelStep, 0, 0, 0);
        if (k == 0) label += suffix;
        DrawText(drawing, paper, x, y + 0.2, kxepochdiagramops::kLabelHeight, label);
    }
    DrawLine(drawing, paper, from, y, to, y);
}

void KxEpochDiagramOps::DrawLegendRow(KxDrawBase& drawing, const Paper& paper, int epoch, double time,
                                      bool withTimes, const KxProject& project, const double columns[3], double& y,
                                      int symbol, double size)
{
    drawing.SetOldPen(28);
    drawing.AddSymbol(EpochSymbol(symbol), paper.X(columns[0] + size / 2), paper.Y(y), paper.H(size), 0, 0);
    // The sample keeps 0.5 cm from the symbol's centre and from the date: columns at 1 and 4 with
    // size 0.3 give a line from 1.65 to 3.5.
    if (epoch > 0) DrawLine(drawing, paper, columns[0] + size / 2 + 0.5, y, columns[1] - 0.5, y);
    drawing.SetTextAlign(21);
    DrawText(drawing, paper, columns[1], y, kxepochdiagramops::kLabelHeight, FormatEpochDate(time, withTimes));
    DrawText(drawing, paper, columns[2], y, kxepochdiagramops::kLabelHeight, project.GetName(0));
    // y belongs to the caller, so successive calls stack the rows downwards.
    y -= 0.5;
}

// The logarithmic x bypasses the paper, so factor and offset must already yield sheet centimetres:
// x = 1000 with factor 2 and offset 1 gives 7. Values of x at or below 0 land on the offset, like
// x = 1.
void KxEpochDiagramOps::ToPlanPoint(const Paper& paper, double x, double y, bool logarithmic, double factor,
                                    double offset, double* px, double* py)
{
    *px = logarithmic ? (x > 0 ? std::log10(x) : 0.0) * factor + offset : paper.SheetX(x);
    *py = paper.SheetY(y);
}
