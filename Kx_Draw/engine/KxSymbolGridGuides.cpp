// KxSymbolGridGuides: the guide polylines of the symbol editors' drawing area.

#include "engine/KxSymbolGridGuides.h"

#include <cmath>
#include <numbers>

std::vector<KxSymbolGridGuides::Polyline> KxSymbolGridGuides::Grid(double x0, double y0, double width, double height,
                                                                     double dx, double dy)
{
    // The negated comparison also catches NaN.
    if (!(dy > 0.0)) dy = dx;
    std::vector<Polyline> lines;
    // A step of 0 would keep the loops below from ever ending. From x0 = 0, a width of 10 with dx
    // 2.5 gives lines at 0, 2.5, 5, 7.5 and 10, the last one let in by the tolerance.
    if (!(dx > 0.0)) return lines;
    // Counted steps instead of summed ones keep the last line at its place.
    for (int i = 0; x0 + i * dx < x0 + width + kEndTolerance; ++i)
        lines.push_back({QPointF(x0 + i * dx, y0), QPointF(x0 + i * dx, y0 + height)});
    for (int i = 0; y0 + i * dy < y0 + height + kEndTolerance; ++i)
        lines.push_back({QPointF(x0, y0 + i * dy), QPointF(x0 + width, y0 + i * dy)});
    return lines;
}

KxSymbolGridGuides::Polyline KxSymbolGridGuides::Circle(double cx, double cy, double r)
{
    Polyline points;
    for (int degrees = 0; degrees < 361; degrees += 5) {
        const double a = degrees * std::numbers::pi / 180.0;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The computed sine of 360 degrees is not exactly 0, so the first point is copied to close the
    // circle without a gap.
    points.back() = points.front();
    return points;
}

std::vector<KxSymbolGridGuides::Polyline> KxSymbolGridGuides::Band(double x0, double y0, double length)
{
    const double h = kBandHalfHeight;
    // The frame returns to its first corner, which closes it with five points.
    return {{QPointF(x0, y0), QPointF(x0 + length, y0)},
            {QPointF(x0, y0 - h), QPointF(x0, y0 + h), QPointF(x0 + length, y0 + h), QPointF(x0 + length, y0 - h),
             QPointF(x0, y0 - h)}};
}
