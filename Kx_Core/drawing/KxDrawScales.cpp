// KxDrawScales: scale numbers and pens.
#include "drawing/KxDrawScales.h"

#include "drawing/KxDrawTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <array>
#include <cmath>

namespace
{
/// A step value of the scale series when d lies within rounding of it; else d.
double DrawScaleSnap(double d, double step)
{
    // The tolerance is relative to the step. Without it a quotient such as 2.0000000000000004
    // would count as above 2 and be rounded up to 2.5.
    return std::fabs(d - step) <= 1e-9 * step ? step : d;
}

Qt::PenStyle DrawScalePenStyle(int style)
{
    // The Windows pen styles: solid, dash, dot, dash-dot, dash-dot-dot, null, inside frame.
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    // Style 0, inside frame and unknown numbers all end here.
    default:
        return Qt::SolidLine;
    }
}

} // namespace

QString KxDrawScales::FormatScale(double ratio, int prefix)
{
    QString text;
    // A ratio of 0 gives infinity here. The finite and 2e9 tests come before the int conversions,
    // which are undefined for values out of range.
    const double number = 1.0 / ratio;
    if (std::fabs(ratio) > 1.0) {
        text = kxw::Format(QStringLiteral("%.2f"), number);
    } else if (std::isfinite(number) && std::fabs(number) < 2e9 &&
               std::fabs(static_cast<int>(number + 0.5) - number) < 0.1) {
        // Adding 0.5 rounds to the nearest whole: 499.95 prints as 500, while 333.3 is 0.3 away
        // from 333 and keeps its decimal.
        text = kxw::Format(QStringLiteral("%d"), static_cast<int>(number + 0.5));
    } else {
        text = kxw::Format(QStringLiteral("%.1f"), number);
    }
    return prefix ? QStringLiteral("1 : ") + text : text;
}

int KxDrawScales::CheckScale(double ratio, int dxfHint, KxFeedback& feedback)
{
    // The question's text speaks of 1 : 25000; the check begins below 1 : 30000.
    if (ratio >= 1.0 / 30000.0) return 1;
    QString text = kxdraw::Text(5203);
    if (dxfHint) text += kxdraw::Text(5205);
    // 5204 starts with the "|" that separates the captions, so it has to follow the optional tip.
    text += kxdraw::Text(5204);
    // For 1/100000 the placeholders get "1 : 100000" and 0.005. An answer other than 1 counts as
    // no.
    return feedback.Ask(kxdraw::Module(), 5200, 1095, 0, text, FormatScale(ratio, 1), 5e-8 / ratio) == 1 ? 1 : 0;
}

double KxDrawScales::GetScaleCoeff(double x)
{
    if (x < 1e-12) return 0.0;
    int exponent = static_cast<int>(std::floor(std::log10(x)));
    // Corrects log10 rounding and moves exact powers down: 100 gives 10, not 100, so x / c lies
    // above 1 and up to 10.
    if (std::pow(10.0, exponent) >= x)
        --exponent;
    else if (std::pow(10.0, exponent + 1) < x)
        ++exponent;
    return std::pow(10.0, exponent);
}

double KxDrawScales::AdaptScaleNo(double x, int nearest)
{
    static constexpr std::array<double, 6> kSteps = {1.0, 2.0, 2.5, 5.0, 7.5, 10.0};
    const double c = GetScaleCoeff(x);
    if (c == 0.0) return x;
    double d = x / c;
    for (double step : kSteps)
        d = DrawScaleSnap(d, step);
    // Intervals exclude the lower step and include the upper. For x = 300, c is 100 and d is 3,
    // between 2.5 and 5: the result is 500, or 250 with nearest, as 3 is below the middle 3.75.
    for (std::size_t i = 0; i + 1 < kSteps.size(); ++i) {
        const double lower = kSteps[i];
        const double upper = kSteps[i + 1];
        if (d <= lower || d > upper) continue;
        return nearest && d < (lower + upper) / 2.0 ? lower * c : upper * c;
    }
    // Reached when d was snapped to 1, which lies in no interval; x is then a power of ten within
    // rounding.
    return x;
}

double KxDrawScales::FitScale(double width, double height, double area)
{
    if (width * height <= area) return 1.0;
    static constexpr std::array<double, 4> kSteps = {2.0, 2.5, 5.0, 10.0};
    double e = 1.0;
    // Up to 1 : 10^30; an area of 0 or less never fits and ends with the last step.
    for (int power = 0; power < 30; ++power) {
        // The candidates rise steadily, so the first fit is the smallest. 1000 by 500 into area
        // 10000 fails at 5 (20000) and fits at 10 (5000), giving 0.1.
        for (double step : kSteps) {
            e = step * std::pow(10.0, power);
            if ((width / e) * (height / e) <= area) return 1.0 / e;
        }
    }
    return 1.0 / e;
}

int KxDrawScales::CreatePen(QPen* pen, std::uint32_t colour, int style, int width)
{
    if (!pen) return 0;
    const QColor color(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    // Other pens, wider solid ones included, get Qt's default square caps and bevel joins.
    if (style == 0 && width <= 1) {
        *pen = QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return 1;
    }
    *pen = QPen(color, width, DrawScalePenStyle(style));
    return 1;
}
