/*
 * Turns a refraction table into pixel geometry and back again. Layout derives the origin and both
 * scales from the table's time and value range, then places day lines, zero line and curve with
 * them. TipText inverts the same scales, so a change to one mapping needs the matching change in
 * the other.
 */
#include "tachy/ui/KxRefraGraph.h"

#include "platform/KxFormat.h"
#include "tachy/KxRefraction.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kRefraMinTimeSpan = 7e-5;  // days, about 6 seconds
constexpr double kRefraValueMargin = 0.001;
constexpr double kRefraMinValueSpan = 0.001;
constexpr int kRefraLabelWidth = 50;        // pixels between date labels

/// The right and bottom edges as the drawing uses them (one past the last pixel).
int GraphRightOf(const QRect& r)
{
    return r.left() + r.width();
}
int GraphBottomOf(const QRect& r)
{
    return r.top() + r.height();
}
} // namespace

KxRefraGraph KxRefraGraph::Layout(const KxRefraction& table, const QRect& area)
{
    KxRefraGraph graph;
    graph.area = area;
    if (table.GetCount() < 2)
        return graph;
    const double t0 = table.GetFirstTime();
    const double t1 = table.GetLastTime();
    double vmin = 0;
    double vmax = 0;
    table.GetValueRange(vmin, vmax);
    vmin -= kRefraValueMargin;
    vmax += kRefraValueMargin;
    graph.firstTime = t0;
    graph.lowValue = vmin;
    // The minimum span keeps the division finite when the entries share one time: 700 pixels then
    // give 700 / 7e-5 = 1e7 pixels per day.
    graph.xScale = area.width() / std::max(t1 - t0, kRefraMinTimeSpan);
    graph.yScale = area.height() / std::max(vmax - vmin, kRefraMinValueSpan);
    int labelsFrom = area.left();
    // Times from 10.5 to 12.25 give lines at 11 and 12; a first entry exactly at midnight gets
    // none, as it lies on the left edge.
    for (double day = std::floor(t0) + 1; day <= std::floor(t1); day += 1) {
        DayLine line;
        line.x = area.left() + int((day - t0) * graph.xScale) + 2;
        if (line.x >= labelsFrom && line.x + kRefraLabelWidth <= GraphRightOf(area)) {
            KxTime time;
            time.SetTime(day, 0);
            line.label = time.FormatDate();
            labelsFrom = line.x + kRefraLabelWidth;
        }
        graph.days.push_back(line);
    }
    graph.zeroLine = vmin < -0.01 && vmax > 0.01;
    // vmin is negative here, so adding it moves up from the bottom: -0.05 at 1000 pixels per unit
    // lands 50 pixels above it.
    if (graph.zeroLine)
        graph.zeroY = GraphBottomOf(area) + int(vmin * graph.yScale);
    for (int64_t i = 0; i < table.GetCount(); ++i)
        graph.curve.emplace_back(area.left() + int((table.GetTime(i) - t0) * graph.xScale),
                                 GraphBottomOf(area) - int((table.GetValue(i) - vmin) * graph.yScale));
    return graph;
}

QString KxRefraGraph::TipText(const QPoint& point) const
{
    if (std::fabs(xScale * yScale) <= 0.01 || curve.empty())
        return QString();
    KxTime time;
    time.SetTime((point.x() - area.left()) / xScale + firstTime, 0);
    const double value = (GraphBottomOf(area) - point.y()) / yScale + lowValue;
    return kxw::Format(QStringLiteral("%s / %.3lf"), time.FormatTime(), value);
}
