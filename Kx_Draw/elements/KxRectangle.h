#pragma once
// KxRectangle: the geometry of a rectangle element - a closed polyline of five vertices running counter-clockwise
// (the four corners and the first again) that remembers which corner is its anchor. The anchor corner's position,
// width, height and rotation (degrees counter-clockwise from the plan's x axis) give the corners; a stored
// rectangle is read back whichever way its ring runs (a clockwise ring has its corners 1 and 3 exchanged).
// Corners: 0 "Links unten", 1 "Rechts unten", 2 "Rechts oben", 3 "Links oben".
//
// No state; any thread.

#include "geometry/KxPoint.h"

#include <array>

struct tagDRAWDESC;

class KxRectangle
{
public:
    using Corners = std::array<KxPoint, 4>;
    static constexpr double kSmallest = 1e-6;

    /// The four corners counter-clockwise from the rectangle's corner 0; false for a width or height of 1e-6 or
    /// less.
    static bool BuildCorners(const KxPoint& anchor, int corner, double width, double height, double rotation,
                             Corners* corners);
    /// The corners of the first five vertices of a polyline, counter-clockwise, with width, height and (when both
    /// exceed 1e-6) rotation; false for fewer than five vertices.
    static bool Read(const tagDRAWDESC* element, Corners* corners, double* width, double* height, double* rotation);
    /// Writes the corners and corner 0 again as the five vertices (height 0, no gaps) of a five-vertex polyline.
    static void Write(tagDRAWDESC* element, const Corners& corners);
    /// The anchor corner of a drag from the anchor: along and across its width direction.
    static int CornerOfSigns(double along, double across);
    /// Whether a drag stays in the anchor corner's quadrant.
    static bool CheckCornerSigns(int corner, double along, double across);
};
