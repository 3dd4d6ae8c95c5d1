#pragma once
// KxTideCurve: the layout of a gauge's level curve - time across, level up - inside a drawing rectangle, as the
// preview page of the gauge sheet paints it: the scales (pixels per day over at least 7e-5 day, pixels per metre
// over at least 0.001 m), a vertical line at every midnight with its date where there is room (each label takes
// 50 pixels), a zero line when the levels run from below -0.01 to above 0.01, and the polyline of the readings.
// No window is needed: the page paints what this computes, and its tool tip reads the scales back.

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class KxGauge;

class KxTideCurve
{
public:
    /// One midnight: its x and its date text (empty where no label fits).
    struct DayLine
    {
        int x = 0;
        QString label;
    };

    /// The layout of `gauge` in `area` (pixels); without two readings only the area is kept (scales 1).
    static KxTideCurve Layout(const KxGauge& gauge, const QRect& area);

    /// "time of day / level" at a point of the area ("%s / %.3lf"); empty while the scales are degenerate.
    QString TipText(const QPoint& point) const;

    QRect area;
    double firstTime = 0.0; ///< KxTime day number at the left edge
    double lowLevel = 0.0;  ///< level at the bottom edge (m)
    double xScale = 1.0;    ///< pixels per day
    double yScale = 1.0;    ///< pixels per metre
    std::vector<DayLine> days;
    bool zeroLine = false;
    int zeroY = 0;
    std::vector<QPoint> curve;
};
