/*
 * Computes the meridian figure from the frame and the convergence alone, without state. SideOffset
 * decides whether there is a meridian and how far it leans; Meridian builds the polyline around
 * Centre.
 */
#include "refsys/KxConvergenceFigure.h"

#include <cmath>

QPoint KxConvergenceFigure::Centre(const QRect& frame)
{
    // A window rectangle: right and bottom are the first pixels outside.
    const int right = frame.left() + frame.width(), bottom = frame.top() + frame.height();
    return QPoint((frame.left() + right) / 2, (frame.top() + bottom) / 2);
}

int KxConvergenceFigure::SideOffset(double convergence)
{
    // Written as a negated comparison so that NaN also gives 0. Examples: 0.3 gives 3, raised to
    // 6; 2 gives 24; 5 gives 60, cut to 50.
    if (!(std::fabs(convergence) > 1e-8)) return 0;
    const double scaled = std::fabs(convergence * 12.0);
    if (scaled > 50.0) return 50;
    const int offset = static_cast<int>(scaled);
    return offset <= 5 ? 6 : offset;
}

std::vector<QPoint> KxConvergenceFigure::Meridian(const QRect& frame, double convergence)
{
    const int offset = SideOffset(convergence);
    if (offset == 0) return {};
    const int sign = convergence < 0.0 ? -1 : 1;
    const QPoint centre = Centre(frame);
    const int x0 = centre.x() - sign * offset, y0 = frame.top() + kTopMargin;
    std::vector<QPoint> line{QPoint(x0, y0)};
    // x advances evenly while y grows with the square, which bends the line: for offset 24, point
    // 6 lies 12 across and 36 down.
    for (int i = 1; i <= 11; ++i)
        line.emplace_back(x0 + (i * sign * offset) / 12, y0 + i * i);
    line.emplace_back(centre.x(), frame.top() + frame.height() - 1);
    return line;
}

QPoint KxConvergenceFigure::ResultPosition(const QRect& frame, double convergence)
{
    const QPoint centre = Centre(frame);
    return convergence < 0.0 ? QPoint(frame.left() + 5, centre.y()) : QPoint(centre.x() + 5, centre.y());
}
