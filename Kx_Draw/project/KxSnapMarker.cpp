/*
 * Draws a snap symbol from lines, an arc or an ellipse on a device context and, if asked, writes a
 * label beside it. DrawSnapMarker derives one unit from the size, SnapMarkerShape builds the
 * symbol of the kind from multiples of it, and the small helpers draw squares, diagonals and
 * single segments. The outlines use whatever pen the caller has selected.
 */
#include "project/KxSnapMarker.h"

#include "platform/KxDC.h"
#include "platform/KxScreenInfo.h"

#include <QFont>
#include <QRect>
#include <cmath>

namespace
{
/// The outline of a square of half side h around (x, y), closed.
void SnapMarkerSquare(kxw::DC& dc, int x, int y, int h)
{
    dc.MoveTo(x - h, y + h);
    dc.LineTo(x - h, y - h);
    dc.LineTo(x + h, y - h);
    dc.LineTo(x + h, y + h);
    dc.LineTo(x - h, y + h);
}

void SnapMarkerSegment(kxw::DC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

/// Both diagonals of the square of half side h around (x, y).
void SnapMarkerDiagonals(kxw::DC& dc, int x, int y, int h)
{
    SnapMarkerSegment(dc, x + h, y + h, x - h, y - h);
    SnapMarkerSegment(dc, x - h, y + h, x + h, y - h);
}

// With a size of 9, a is 3 and s is 6, so most symbols span 12 units. A size below 3 gives a = 0,
// and the shapes shrink to the centre.
void SnapMarkerShape(kxw::DC& dc, int x, int y, int a, int kind, const QColor& colour, int anchored)
{
    const int s = 2 * a;
    switch (kind) {
    case 1:
        SnapMarkerSquare(dc, x, y, a);
        SnapMarkerDiagonals(dc, x, y, s);
        break;
    case 2:
        SnapMarkerSquare(dc, x, y, s);
        SnapMarkerDiagonals(dc, x, y, s);
        break;
    case 3:
        SnapMarkerSquare(dc, x, y, s);
        break;
    case 4:
        SnapMarkerSquare(dc, x, y, s);
        // Y grows downwards: the two slanted lines meet at the middle of the bottom edge and form
        // a triangle with the top edge.
        dc.MoveTo(x - s, y - s);
        dc.LineTo(x, y + s);
        dc.LineTo(x + s, y - s);
        break;
    case 5:
        // Start and end point are the same, which makes the arc a full circle.
        dc.Arc(QRect(x - s, y - s, 2 * s, 2 * s), QPoint(x, y - s), QPoint(x, y - s));
        SnapMarkerSegment(dc, x - s, y, x + s, y);
        SnapMarkerSegment(dc, x, y + s, x, y - s);
        break;
    case 6: {
        // For s = 6 the base line lies at y + 6 when anchored is 0 and at y when it is 1; the
        // other lines move up by the same 6, so the shape itself doesn't change.
        const int w = (1 - anchored) * s;
        SnapMarkerSegment(dc, x - s, y + w, x + s, y + w);
        SnapMarkerSegment(dc, x - a, y + w, x - a, y - (anchored + 1) * s);
        SnapMarkerSegment(dc, x - a, y - anchored * s, x + a, y + w);
        break;
    }
    case 7: {
        SnapMarkerDiagonals(dc, x, y, 3 * a);
        const int r = s / 3;
        const QBrush old = dc.SelectBrush(QBrush(colour));
        dc.Ellipse(QRect(x - r, y - r, 2 * r, 2 * r));
        dc.SelectBrush(old);
        break;
    }
    default:
        break;
    }
}
} // namespace

void DrawSnapMarker(kxw::DC& dc, QPoint centre, int size, int kind, const QColor& colour, int anchored,
                    const QString* label)
{
    const int a = size / 3;
    SnapMarkerShape(dc, centre.x(), centre.y(), a, kind, colour, anchored);
    // Returns before the font and text settings are touched, so there is nothing to restore.
    if (!label || label->isEmpty()) return;
    const int dpi = kxw::ScreenInfo::Current().LogicalDpiY();
    // At 96 dpi, 8 points are 10.67 pixels, rounded to 11; times 1.5 plus 0.5 gives 17 pixels.
    const int h = static_cast<int>(std::lround(8.0 * dpi / 72.0) * 1.5 + 0.5);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(h);
    font.setWeight(QFont::Medium);
    font.setStyleHint(QFont::SansSerif);
    const QColor oldText = dc.SetTextColor(colour);
    const int oldMode = dc.SetBkMode(kxw::TRANSPARENT);
    const QFont oldFont = dc.SelectFont(font);
    const unsigned oldAlign = dc.SetTextAlign(kxw::TA_LEFT | kxw::TA_TOP);
    dc.ExtTextOut(centre.x() + 3 * a, centre.y() + h / 3, 0, QRect(), *label);
    dc.SetTextAlign(oldAlign);
    dc.SelectFont(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
}
