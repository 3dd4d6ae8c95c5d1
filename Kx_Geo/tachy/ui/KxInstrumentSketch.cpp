/*
 * Draws a fixed line picture from tables of integer design coordinates and, on request, one of
 * three dimension marks with its caption. Both use the painter's current pen, and the caption its
 * current font, so the caller sets these beforehand. Draw and DrawHeightMark need the same origin
 * and scale, or the mark does not meet the figure.
 */
#include "tachy/ui/KxInstrumentSketch.h"

#include "tachy/KxTachyTexts.h"
#include "utilities/KxStrings.h"

#include <QPainter>
#include <QPolygon>
#include <initializer_list>

namespace
{
using SketchPoints = std::initializer_list<int>; // x0, y0, x1, y1, ...

// Each inner list is one polyline. drawPolyline does not close a shape, so a closed outline
// repeats its first point at the end, as the one starting at 31, 85 does.
const SketchPoints kSketchLines[] = {
    {29, 92, 30, 90, 32, 89, 35, 88, 35, 87, 47, 87, 47, 88, 35, 88},
    {53, 92, 52, 90, 50, 89, 47, 88},
    {29, 93, 53, 93, 53, 92, 29, 92},
    {30, 92, 31, 90, 33, 89, 36, 88},
    {53, 92, 51, 90, 49, 89, 46, 88},
    {53, 91, 53, 92},
    {31, 85, 31, 83, 34, 80, 34, 33, 39, 28, 43, 28, 48, 33, 48, 80, 51, 83, 51, 85, 31, 85},
    {32, 84, 32, 83, 35, 80, 35, 33, 39, 29, 43, 29, 47, 33, 47, 80, 50, 83, 50, 84, 32, 84},
    {21, 66, 34, 53}, {21, 67, 34, 54}, {22, 67, 34, 55}, {23, 68, 34, 57}, {24, 69, 34, 59}, {24, 70, 34, 60},
    {25, 70, 34, 61}, {22, 67, 24, 69}, {22, 68, 24, 70},
    {57, 30, 48, 39}, {52, 36, 48, 40}, {58, 31, 48, 41}, {59, 32, 48, 43}, {60, 33, 48, 45}, {55, 39, 48, 46},
    {61, 34, 48, 47},
    {50, 35, 57, 28, 63, 34, 56, 41, 56, 40, 62, 34, 57, 29, 51, 35, 52, 34},
    {21, 27, 36, 12}, {22, 27, 36, 13}, {22, 28, 37, 13}, {23, 29, 38, 14}, {24, 30, 39, 15}, {25, 30, 39, 16},
    {25, 31, 40, 16}, {36, 13, 39, 16}, {22, 27, 25, 30}, {39, 16, 37, 14}, {36, 12, 41, 17},
    {30, 27, 37, 31}, {31, 27, 38, 31}, {34, 23, 38, 30}, {35, 23, 37, 30},
    {40, 34, 43, 34}, {41, 33, 41, 36}, {40, 50, 43, 50}, {41, 49, 41, 52},
};

struct SketchHeightMark
{
    SketchPoints lines[3];
    int textX, textY;
};

// Index 0 to 2 holds mark 1 to 3. The first two lines lead out from the measured places and the
// third spans the distance between them, for the first mark from y 86 to y 50.
const SketchHeightMark kHeightMarks[3] = {
    {{{12, 86, 41, 86}, {12, 50, 33, 50}, {15, 86, 15, 50}}, 4, 61},
    {{{12, 86, 41, 86}, {12, 34, 34, 34}, {15, 34, 15, 86}}, 4, 52},
    {{{39, 13, 50, 2}, {46, 29, 62, 13}, {47, 5, 59, 17}}, 61, 0},
};

QPoint SketchScaled(const QPoint& origin, double scale, int x, int y)
{
    // Only the design coordinates are scaled; the origin is already in device units. The cast cuts
    // off the fraction: 29 at scale 1.25 is 36.25 and becomes 36.
    return origin + QPoint(int(x * scale), int(y * scale));
}

void DrawSketchLine(QPainter& painter, const QPoint& origin, double scale, const SketchPoints& line)
{
    QPolygon polygon;
    // Coordinates are taken in pairs, and the p + 1 test keeps p[1] inside the list.
    for (const int* p = line.begin(); p + 1 < line.end(); p += 2)
        polygon << SketchScaled(origin, scale, p[0], p[1]);
    painter.drawPolyline(polygon);
}
} // namespace

int KxInstrumentSketch::MarkOfHighlight(int highlight)
{
    // Highlights 11, 12 and 13 (rows 14 to 16) give marks 1, 2 and 3; others, such as the -3 of
    // row 0, give 0.
    return highlight >= 11 && highlight <= 13 ? highlight - 10 : 0;
}

void KxInstrumentSketch::Draw(QPainter& painter, const QPoint& origin, double scale)
{
    for (const SketchPoints& line : kSketchLines)
        DrawSketchLine(painter, origin, scale, line);
}

void KxInstrumentSketch::DrawHeightMark(QPainter& painter, const QPoint& origin, double scale, int which)
{
    if (which < 1 || which > 3)
        return;
    const SketchHeightMark& mark = kHeightMarks[which - 1];
    for (const SketchPoints& line : mark.lines)
        DrawSketchLine(painter, origin, scale, line);
    const QPoint at = SketchScaled(origin, scale, mark.textX, mark.textY);
    // drawText places the baseline at the given point, so the font's ascent is added to make textY
    // the top of the caption.
    painter.drawText(at + QPoint(0, painter.fontMetrics().ascent()), StrPart(kxtachy::Text(21757), which - 1, u'|'));
}
