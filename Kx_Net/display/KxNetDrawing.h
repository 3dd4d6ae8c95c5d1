#pragma once
// KxNetDrawing: the network drawn into a project view on top of its points - control points, the observations by
// kind, error ellipses, height errors and reliability figures, each element in its colour (adapted to the view's
// background) when its show flag is set, in this order: control points, distances, directions and gyro azimuths
// (second halves dotted, then first halves with their arrowheads), levelled height differences (dotted lines,
// then the triangles), other height differences, zenith angles, GNSS baselines, ellipses (those of two points
// dotted at their midpoint), height errors, horizontal and vertical reliability. The cancel check runs after every
// figure; a cancel stops the drawing at that element. UI thread only.

#include "geometry/KxRect.h"

#include <QPoint>

#include <cstdint>
#include <functional>

class KxNetViewSettings;
class KxNetwork;

namespace kxw
{
class DC;
}

/// What one drawing of the network asks for.
struct KxNetDrawRequest
{
    /// World (easting x, northing y) to pixels: x = floor((x - left) * xScale + 0.5), y = floor((top - y) * yScale
    /// + 0.5).
    double xScale = 1.0;
    double left = 0.0;
    double yScale = 1.0;
    double top = 0.0;
    /// The update rectangle in world coordinates.
    KxRect clip;
    /// The symbol size factor.
    double size = 1.0;
    /// A network point (network index) whose control symbols alone are drawn, in the active colour; -1 all.
    std::int64_t pointFilter = -1;
    std::uint32_t activeColor = 0x0000FF;
    /// Pixels per cm of the display.
    double pixelsPerCm = 96 / 2.54;
    /// A colour of the settings as drawn on the view's background (0x00BBGGRR); null: unchanged.
    std::function<std::uint32_t(std::uint32_t)> contrast;
    /// Asked after each figure; false stops the drawing.
    std::function<bool()> goOn;
};

class KxNetDrawing
{
public:
    /// Draws the shown elements; 0 when the drawing was cancelled, else 1 (also with nothing shown).
    static int Draw(kxw::DC& dc, const KxNetwork& network, const KxNetViewSettings& settings,
                    const KxNetDrawRequest& request);

    /// The pixel of a world point; levelled height differences round to the nearest pixel instead.
    static QPoint Map(const KxNetDrawRequest& request, double x, double y, bool nearest = false);
};
