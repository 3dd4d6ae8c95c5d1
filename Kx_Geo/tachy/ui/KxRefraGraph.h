#pragma once
// KxRefraGraph: the layout of the preview of a refraction table - time across, coefficient up - inside a
// drawing rectangle: the scales (the time span at least 7e-5 days, the value span, widened by 0.001 on both
// sides, at least 0.001), a vertical line at every midnight with its date where there is room (labels 50 pixels
// apart), a zero line when the values cross it by more than 0.01, and the polyline of the entries. No window is
// needed: the preview page paints what this computes, and the tool tip reads the scales back.

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class KxRefraction;

class KxRefraGraph
{
public:
    /// One midnight: its x and its date text (empty where no label fits).
    struct DayLine
    {
        int x = 0;
        QString label;
    };

    /// The layout of `table` in `area` (pixels); without two entries only the area is kept.
    static KxRefraGraph Layout(const KxRefraction& table, const QRect& area);

    /// "time / value" at a point of the area ("%s / %.3lf"); empty while the scales are degenerate.
    QString TipText(const QPoint& point) const;

    QRect area;
    double firstTime = 0;  ///< KxTime day number at the left edge
    double lowValue = 0;   ///< coefficient at the bottom edge
    double xScale = 1.0;   ///< pixels per day
    double yScale = 1.0;   ///< pixels per unit of k
    std::vector<DayLine> days;
    bool zeroLine = false;
    int zeroY = 0;
    std::vector<QPoint> curve;
};
