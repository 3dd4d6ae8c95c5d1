// kxw::DC: GDI's drawing state and primitives on a QPainter.

#include "platform/KxDC.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <numbers>
#include <utility>

namespace kxw
{
QColor GetSysColor(int index)
{
    // Read afresh on every call, so a changed application palette shows in the next colour asked
    // for.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return palette.color(QPalette::Base);
    case COLOR_WINDOWTEXT:
        return palette.color(QPalette::WindowText);
    case COLOR_HIGHLIGHT:
        return palette.color(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return palette.color(QPalette::HighlightedText);
    case COLOR_BTNFACE:
        return palette.color(QPalette::Button);
    case COLOR_BTNSHADOW:
        return palette.color(QPalette::Mid);
    case COLOR_GRAYTEXT:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT:
        return palette.color(QPalette::ButtonText);
    case COLOR_BTNHIGHLIGHT:
        return palette.color(QPalette::Light);
    case COLOR_3DDKSHADOW:
        return palette.color(QPalette::Shadow);
    case COLOR_3DLIGHT:
        return palette.color(QPalette::Midlight);
    // An index without a case gives black, so callers get a valid colour for any number.
    default:
        return Qt::black;
    }
}

DC::DC(QPainter* painter) : m_painter(painter)
{
    // A null painter is accepted: the state setters and text measuring still work from m_font,
    // while the drawing primitives return without effect.
    if (painter)
        m_font = painter->font();
}

DC::~DC() = default;

// Like the setters below, this stores the new value and returns the old one, so a caller can put
// it back. The painter learns of it only when something is drawn.
QColor DC::SetTextColor(const QColor& color)
{
    return std::exchange(m_textColor, color);
}

QColor DC::SetBkColor(const QColor& color)
{
    return std::exchange(m_bkColor, color);
}

unsigned DC::SetTextAlign(unsigned align)
{
    return std::exchange(m_textAlign, align);
}

QPen DC::SelectPen(const QPen& pen)
{
    return std::exchange(m_pen, pen);
}

QBrush DC::SelectBrush(const QBrush& brush)
{
    return std::exchange(m_brush, brush);
}

QFont DC::SelectFont(const QFont& font)
{
    return std::exchange(m_font, font);
}

QPoint DC::MoveTo(QPoint point)
{
    return std::exchange(m_position, point);
}

int DC::SetBkMode(int mode)
{
    return std::exchange(m_bkMode, mode);
}

int DC::SetTextEscapement(int tenths)
{
    return std::exchange(m_escapement, tenths);
}

QColor DC::SetDCBrushColor(const QColor& color)
{
    return std::exchange(m_dcBrushColor, color);
}

bool DC::IsPrinting() const
{
    // Decided by the device under the painter, not by a flag; a painter without an active device
    // counts as not printing.
    return m_painter && dynamic_cast<QPagedPaintDevice*>(m_painter->device()) != nullptr;
}

void DC::FillPolygon(const QPolygon& points, const QColor& color, Qt::FillRule rule)
{
    if (points.size() > 2)
        DrawPolygon(points, color, rule);
}

void DC::LineTo(QPoint point)
{
    DrawLine(m_position, point);
    // The position advances even when DrawLine drew nothing, so a chain of LineTo calls stays
    // connected.
    m_position = point;
}

void DC::FillSolidRect(const QRect& rect, const QColor& color)
{
    // The background colour stays changed after the call, even for an empty rectangle, and later
    // ETO_OPAQUE text is filled with it.
    m_bkColor = color;
    if (rect.width() > 0 && rect.height() > 0)
        FillRect(rect, color);
}

void DC::ExtTextOut(int x, int y, unsigned options, const QRect& rect, const QString& text)
{
    const QSize extent = GetTextExtent(text);
    int left = x;
    // The whole field is compared, because Win32's TA_CENTER (6) contains the bit of TA_RIGHT (2).
    // With x = 100 and text 41 wide, centring starts at 80 and right alignment at 59.
    if ((m_textAlign & TA_HORIZONTAL_MASK) == TA_CENTER)
        left = x - extent.width() / 2;
    else if ((m_textAlign & TA_HORIZONTAL_MASK) == TA_RIGHT)
        left = x - extent.width();
    int top = y;
    // DrawText adds the same ascent back, so the baseline lands exactly on y.
    if ((m_textAlign & TA_VERTICAL_MASK) == TA_BASELINE)
        top = y - Ascent();
    else if ((m_textAlign & TA_VERTICAL_MASK) == TA_BOTTOM)
        top = y - extent.height();
    // Must be set before DrawText, which turns escaped text around this reference point, not
    // around the aligned corner.
    m_textOrigin = QPoint(x, y);
    DrawText(QPoint(left, top), options, rect, text);
}

void DC::Polygon(const QPolygon& points)
{
    if (points.size() > 1)
        DrawShapePolygon(points);
}

void DC::Polyline(const QPolygon& points)
{
    if (points.size() > 1)
        DrawShapePolyline(points);
}

void DC::Ellipse(const QRect& rect)
{
    if (rect.width() > 0 && rect.height() > 0)
        DrawShapeEllipse(rect);
}

void DC::Arc(const QRect& rect, QPoint start, QPoint end)
{
    if (rect.width() > 0 && rect.height() > 0)
        DrawShapeArc(ArcKind::Arc, rect, start, end);
}

void DC::Pie(const QRect& rect, QPoint start, QPoint end)
{
    if (rect.width() > 0 && rect.height() > 0)
        DrawShapeArc(ArcKind::Pie, rect, start, end);
}

// Turns two points into QPainter's angles, in sixteenths of a degree counterclockwise from three
// o'clock. Only their direction from the centre counts, not their distance. In a 101 by 101
// rectangle at the origin the centre is (50, 50); start (100, 50) and end (50, 0) give angle 0 and
// span 1440.
void DC::ArcAngles(const QRect& rect, QPoint start, QPoint end, int* startAngle, int* spanAngle)
{
    // The centre of the shape: GDI's rectangle leaves its right and bottom edge out.
    const double cx = rect.x() + (rect.width() - 1) / 2.0;
    const double cy = rect.y() + (rect.height() - 1) / 2.0;
    // Screen y grows downwards, so the y difference is reversed to make angles grow
    // counterclockwise.
    const auto direction = [&](QPoint p) {
        return std::atan2(cy - p.y(), p.x() - cx) * 180.0 / std::numbers::pi;
    };
    double from = direction(start);
    if (from < 0.0)
        from += 360.0;
    double span = direction(end) - from;
    // Keeps the sweep counterclockwise and above zero: from 270 to 0 degrees gives -270, which
    // becomes 90. Equal directions give 360, the full ellipse.
    while (span <= 0.0)
        span += 360.0;
    *startAngle = static_cast<int>(std::lround(from * 16.0));
    *spanAngle = static_cast<int>(std::lround(span * 16.0));
}

QSize DC::GetTextExtent(const QString& text) const
{
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int DC::Ascent() const
{
    return QFontMetrics(m_font).ascent();
}

void DC::DrawLine(QPoint from, QPoint to)
{
    if (!m_painter || from == to)
        return;
    // GDI leaves out the end point; for axis-parallel lines that is one pixel short of it.
    QPoint end = to;
    // From (10, 5) to (20, 5) the line ends at x = 19; drawn the other way it ends at x = 11.
    if (from.y() == to.y())
        end.rx() += from.x() < to.x() ? -1 : 1;
    else if (from.x() == to.x())
        end.ry() += from.y() < to.y() ? -1 : 1;
    // Save and restore keep the pen and render hint from leaking into the caller's painter; the
    // other primitives do the same.
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_pen);
    m_painter->drawLine(from, end);
    m_painter->restore();
}

void DC::FillRect(const QRect& rect, const QColor& color)
{
    if (m_painter)
        m_painter->fillRect(rect, color);
}

void DC::DrawText(QPoint topLeft, unsigned options, const QRect& rect, const QString& text)
{
    if (!m_painter)
        return;
    m_painter->save();
    // Filled before the rotation below, so an escapement turns the text but leaves its background
    // rectangle upright.
    if ((options & ETO_OPAQUE) && rect.width() > 0 && rect.height() > 0)
        m_painter->fillRect(rect, m_bkColor);
    // Intersecting keeps a clip the caller already set. It too comes before the rotation, so rect
    // is taken in unturned coordinates.
    if (options & ETO_CLIPPED)
        m_painter->setClipRect(rect, Qt::IntersectClip);
    m_painter->setFont(m_font);
    m_painter->setPen(m_textColor);
    // QPainter places text by its baseline, while topLeft is the corner of the cell.
    QPoint base(topLeft.x(), topLeft.y() + Ascent());
    if (m_escapement != 0) {
        // The reference point is the pivot: the offset from it to the cell is turned with the text.
        m_painter->translate(m_textOrigin);
        // Escapement counts tenths of a degree counterclockwise and QPainter rotates clockwise,
        // hence the sign: 900 becomes -90 and the text runs upwards.
        m_painter->rotate(-m_escapement / 10.0);
        // After the translation the pivot is (0, 0), so the base must be relative to it.
        // Left-aligned baseline text gets exactly (0, 0) and turns about its own start.
        base -= m_textOrigin;
    }
    m_painter->drawText(base, text);
    m_painter->restore();
}

// The shapes cover the pixels of GDI's: its rectangle leaves out the right and bottom edge, and QPainter's
// outline of a rectangle w wide covers w + 1 pixels.
static QRectF DCShapeRect(const QRect& rect)
{
    // A 10 by 6 rectangle becomes 9 by 5, whose one-pixel outline covers 10 by 6 pixels again.
    return QRectF(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
}

void DC::DrawShapePolygon(const QPolygon& points)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    // Odd-even filling leaves areas that the outline encloses twice empty, such as the middle of a
    // five-pointed star.
    m_painter->drawPolygon(points, Qt::OddEvenFill);
    m_painter->restore();
}

void DC::DrawShapePolyline(const QPolygon& points)
{
    // Going through DrawLine gives each segment its end point rule. For (0, 0), (5, 0), (5, 5) the
    // first segment stops at x = 4 and the second starts on the corner, so only the last point
    // stays undrawn.
    for (int i = 1; i < points.size(); ++i)
        DrawLine(points[i - 1], points[i]);
}

void DC::DrawShapeEllipse(const QRect& rect)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    m_painter->drawEllipse(DCShapeRect(rect));
    m_painter->restore();
}

void DC::DrawShapeArc(ArcKind kind, const QRect& rect, QPoint start, QPoint end)
{
    if (!m_painter)
        return;
    int from = 0;
    int span = 0;
    // Takes the full rectangle, since ArcAngles subtracts the edge pixel itself; its centre then
    // matches that of the shrunken DCShapeRect.
    ArcAngles(rect, start, end, &from, &span);
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_pen);
    // A pie is closed by its two radii and filled with the selected brush; an arc is an open line
    // that uses the pen alone.
    if (kind == ArcKind::Pie) {
        m_painter->setBrush(m_brush);
        m_painter->drawPie(DCShapeRect(rect), from, span);
    } else {
        m_painter->drawArc(DCShapeRect(rect), from, span);
    }
    m_painter->restore();
}

void DC::DrawPolygon(const QPolygon& points, const QColor& color, Qt::FillRule rule)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    // Only the area is painted, in the given colour; the selected pen and brush play no part here.
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(color);
    m_painter->drawPolygon(points, rule);
    m_painter->restore();
}
} // namespace kxw
