/*
 * Turns a gauge's readings into pixels, and a pixel back into a time and a level. Layout fixes the
 * origin (first time, lowest level) and both scales, then places day lines, zero line and polyline
 * with them. TipText inverts the same formulas, so the two must change together.
 */
#include "tide/KxTideCurve.h"

#include "platform/KxFormat.h"
#include "tide/KxGauge.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace kxtidecurve
{
constexpr double kMinTimeSpan = 7e-5; // days, about 6 seconds
constexpr double kMinLevelSpan = 0.001;
constexpr double kZeroMargin = 0.01;
constexpr int kLabelWidth = 50;
constexpr int kDayLineShift = 2;

/// The right and bottom edges as the drawing uses them (one past the last pixel).
int RightOf(const QRect& r)
{
    return r.left() + r.width();
}
int BottomOf(const QRect& r)
{
    return r.top() + r.height();
}

// Keeps the divisors in Layout away from zero: readings that all show 2.5 m have a span of 0,
// which becomes 0.001.
double AtLeast(double span, double least)
{
    return std::fabs(span) < least ? least : span;
}
} // namespace kxtidecurve

KxTideCurve KxTideCurve::Layout(const KxGauge& gauge, const QRect& area)
{
    using namespace kxtidecurve;
    KxTideCurve curve;
    curve.area = area;
    if (gauge.GetCount() < 2) return curve;
    const double t0 = gauge.GetFirstTime();
    const double t1 = gauge.GetLastTime();
    double low = 0.0;
    double high = 0.0;
    gauge.GetMinMaxValue(&low, &high);
    curve.firstTime = t0;
    curve.lowLevel = low;
    curve.xScale = area.width() / AtLeast(t1 - t0, kMinTimeSpan);
    curve.yScale = area.height() / AtLeast(high - low, kMinLevelSpan);
    int labelsFrom = area.left();
    // The first line is the midnight after t0. With left 5, width 400, t0 10.25 and t1 12.25 the
    // scale is 200, so day 12 lands at 5 + 350 + 2 = 357; it gets no label, as 357 + 50 passes the
    // right edge 405.
    for (double day = std::floor(t0) + 1; day <= std::floor(t1); day += 1) {
        DayLine line;
        line.x = area.left() + int((day - t0) * curve.xScale) + kDayLineShift;
        if (line.x >= labelsFrom && line.x + kLabelWidth <= RightOf(area)) {
            KxTime time;
            time.SetTime(day, 0);
            line.label = time.FormatDate();
            labelsFrom = line.x + kLabelWidth;
        }
        curve.days.push_back(line);
    }
    curve.zeroLine = low < -kZeroMargin && high > kZeroMargin;
    // low is negative here, so adding it moves up from the bottom edge.
    if (curve.zeroLine) curve.zeroY = BottomOf(area) + int(low * curve.yScale);
    curve.curve.reserve(static_cast<std::size_t>(gauge.GetCount()));
    for (std::int64_t i = 0; i < gauge.GetCount(); ++i)
        curve.curve.emplace_back(area.left() + int((gauge.GetTime(i) - t0) * curve.xScale),
                                 BottomOf(area) - int((gauge.GetValue(i) - low) * curve.yScale));
    return curve;
}

QString KxTideCurve::TipText(const QPoint& point) const
{
    // An area without width or height gives a scale of 0, caught here before the divisions.
    if (std::fabs(xScale * yScale) <= 0.01 || curve.empty()) return QString();
    KxTime time;
    time.SetTime((point.x() - area.left()) / xScale + firstTime, 0);
    const double level = (kxtidecurve::BottomOf(area) - point.y()) / yScale + lowLevel;
    return kxw::Format(QStringLiteral("%s / %.3lf"), time.FormatTime(), level);
}
