#pragma once
// KxInstrumentSketch: the side view of a total station beside the instrument values - base plate and tribrach,
// the body with the tilting axes of the theodolite (height 50) and of the distance meter (height 34), hatched
// parts - and the dimension of the selected construction height h1, h2 or h3 in red. Coordinates are design units
// of a 96-dpi grid from the top-left corner, y downwards, scaled by dpi / 96.
//
// UI thread only.

#include <QPoint>

class QPainter;

class KxInstrumentSketch
{
public:
    /// Which dimension a value-list highlight (row - 3) marks: 1 h1, 2 h2, 3 h3, 0 none.
    static int MarkOfHighlight(int highlight);
    /// The sketch with the painter's pen; `scale` = dots per inch / 96.
    static void Draw(QPainter& painter, const QPoint& origin, double scale);
    /// The dimension `which` (1 to 3) with the painter's pen and its label ("h1", "h2", "h3").
    static void DrawHeightMark(QPainter& painter, const QPoint& origin, double scale, int which);
};
