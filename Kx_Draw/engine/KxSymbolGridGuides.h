#pragma once
// KxSymbolGridGuides: the guides under the drawing of the symbol and line-type editors - a grid of lines, a guide
// circle and a guide band - as plan-centimetre polylines.
//
// Plain computation, no window.

#include <QPointF>

#include <vector>

class KxSymbolGridGuides
{
public:
    /// Lines are drawn up to this far beyond the grid's end, so that the last line is not lost to rounding.
    static constexpr double kEndTolerance = 0.001;
    /// Half the height of the guide band's frame, cm.
    static constexpr double kBandHalfHeight = 0.1;

    using Polyline = std::vector<QPointF>;

    /// The grid from (x0, y0) over width x height with cells dx x dy (dy not above 0 takes dx): the vertical
    /// lines, then the horizontal ones. None for a cell size that is not positive.
    static std::vector<Polyline> Grid(double x0, double y0, double width, double height, double dx, double dy);
    /// The circle as a closed polyline through every 5 degrees (73 points, the last equal to the first).
    static Polyline Circle(double cx, double cy, double r);
    /// The band of the length from (x0, y0): its middle line, then its closed frame 0.2 high.
    static std::vector<Polyline> Band(double x0, double y0, double length);
};
