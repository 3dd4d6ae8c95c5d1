#include "deformation/KxEpochDiagramOps.h"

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
constexpr std::array<double, 19> kTickSteps = {0.01, 0.05, 0.1, 0.2, 0.25, 0.5, 1,   2,   2.5, 5,
                                               10,   20,   25,  50,  100,  200, 250, 500, 1000};
constexpr std::array<int, 19> kTickDecimals = {2, 2, 1, 1, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<double, 21> kScaleBarSteps = {0.01, 0.05, 0.1,  0.2,  0.5,   1,     2,     5,     10,   20,  50,
                                                   100,  200,  500,  1000, 2000,  5000,  10000, 20000, 50000, 100000};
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
    double power = 1000;
    for (int guard = 0; guard < 400; ++guard, power *= 10)
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if (m * power >= t) return m * power;
    return power;
}
} // namespace kxepochdiagramops

double KxEpochDiagramOps::ReduceScale(double scale, int lengthUnit)
{
    static const double divisors[] = {1, 10, 100, 1000, 1000000};
    return lengthUnit >= 0 && lengthUnit <= 4 ? scale / divisors[lengthUnit] : scale;
}

double KxEpochDiagramOps::GetTickStep(double scale, int lengthUnit, int* decimals)
{
    using namespace kxepochdiagramops;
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
    if (2 * character <= width) return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
    return QString();
}

QString KxEpochDiagramOps::FormatMonthLabel(int month, double width, double days, double height)
{
    if (days >= 28) width = width * 30 / days;
    const double character = kxepochdiagramops::kCharWidth * height;
    KxTime first;
    first.SetTime(1985, month, 1, 0, 0, 0);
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
        if (length > 0.5) break;
    }
    int count = 0;
    while (p < 0.99999 && count < 3) {
        p *= 10;
        ++count;
    }
    // Centimetres are never a label unit: a second tenfold step goes on to millimetres.
    if (count == 2) {
        p *= 10;
        count = 3;
    }
    if (planStep) *planStep = length;
    if (labelStep) *labelStep = p;
    return count;
}

double KxEpochDiagramOps::ToPlanLength(double length, int lengthUnit, double scale)
{
    static const double factors[] = {0.1, 1, 10, 100, 100000};
    const double factor = lengthUnit >= 0 && lengthUnit <= 4 ? factors[lengthUnit] : 1;
    return length * factor / scale;
}

QString KxEpochDiagramOps::GetEpochLayerName(double time, bool withTimes)
{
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

void KxEpochDiagramOps::SetEpochLayerStyles(KxLayers& layers, KxLineTypes& lineTypes, const QStringList& epochLayers)
{
    using namespace kxepochdiagramops;
    for (qsizetype i = 0; i < epochLayers.size(); ++i) {
        KxLayer* layer = layers.GetLayer(epochLayers[i], 0);
        if (!layer || layer->GetColor() != 0) continue;
        const auto k = static_cast<std::size_t>(i);
        if (KxLineType* type = lineTypes.GetLineType(kEpochLineTypes[k % kEpochLineTypes.size()], 0))
            layer->SetStyle(type);
        layer->SetColor(kEpochColours[k % kEpochColours.size()]);
    }
}

void KxEpochDiagramOps::DrawAxisTick(KxDrawBase& drawing, double value, double offset, int direction, double label,
                                     int decimals)
{
    double x = 0;
    double y = 0;
    drawing.UtmToPlan(value, 0, &x, &y);
    y += offset;
    struct Way
    {
        double dx, dy;
        int align;
    };
    static const Way ways[] = {{-1, 0, 23}, {1, 0, 21}, {0, 1, 12}, {0, -1, 32}};
    const Way& way = ways[direction >= 1 && direction <= 3 ? direction - 1 : 3];
    drawing.AddToLine(x, y, 0);
    drawing.AddToLine(x + 0.3 * way.dx, y + 0.3 * way.dy, 1);
    drawing.SetTextAlign(way.align);
    drawing.AddText(x + 0.4 * way.dx, y + 0.4 * way.dy, kxepochdiagramops::kLabelHeight,
                    FormatDouble(label, decimals, 0, 0));
}

void KxEpochDiagramOps::DrawScaleBar(KxDrawBase& drawing, double from, double to, double y, double scale,
                                     int lengthUnit, const QString* unitText)
{
    double step = 0;
    double labelStep = 0;
    const int count = GetScaleBarStep(ReduceScale(scale, lengthUnit), &step, &labelStep);
    const QString suffix =
        u' ' + (unitText ? *unitText : kxw::LoadString(kxepochdiagramops::kShortLengthUnits).section(u'|', 3 - count,
                                                                                                    3 - count));
    drawing.SetTextAlign(12);
    for (int k = 0; from < to && step > 0 && from + k * step < to; ++k) {
        const double x = from + k * step;
        drawing.AddToLine(x, y, 0);
        drawing.AddToLine(x, y + 0.1, 1);
        QString label = labelStep < 0.999999 ? FormatDouble(k * labelStep, 8, 0, 1) : FormatDouble(k * labelStep, 0, 0, 0);
        if (k == 0) label += suffix;
        drawing.AddText(x, y + 0.2, kxepochdiagramops::kLabelHeight, label);
    }
    drawing.AddToLine(from, y, 0);
    drawing.AddToLine(to, y, 1);
}
