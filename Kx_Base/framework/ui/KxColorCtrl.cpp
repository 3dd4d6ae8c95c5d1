// KxColorCtrl: the colour, its contrast lines and the sunken border.

#include "framework/ui/KxColorCtrl.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

namespace
{
// Paints a flat colour field in layers, so that each later layer covers the edge pixels of the one
// before: the fill, the two contrast lines, then an outer and an inner border ring. SetColors
// stores the colour pair and requests the repaint in which paintEvent reads it.
QColor ColorCtrlColor(std::uint32_t colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

/// One ring of a three-dimensional border: top and left in one colour, bottom and right in the other.
void ColorCtrlRing(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The second pair of lines shares the bottom-left and top-right corner pixels with the first
    // and wins both, so swapping the two halves would shift the corners.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
} // namespace

KxColorCtrl::KxColorCtrl(unsigned id, QWidget* parent) : QAbstractButton(parent), m_nID(id) {}

bool KxColorCtrl::SetColors(std::uint32_t color, std::uint32_t contrast)
{
    if (color == m_crColor && contrast == m_crContrast) return false;
    m_crColor = color;
    m_crContrast = contrast;
    update();
    return true;
}

QSize KxColorCtrl::sizeHint() const
{
    // Twice 14 gives 28 pixels, which puts the second contrast line at the middle of the preferred
    // width.
    return QSize(2 * kSecondLine, 16);
}

void KxColorCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, ColorCtrlColor(m_crColor));
    painter.setPen(ColorCtrlColor(m_crContrast));
    for (const int x : {kFirstLine, kSecondLine})
        painter.drawLine(x, area.top(), x, area.bottom());
    const QPalette& colours = palette();
    ColorCtrlRing(painter, area, colours.color(QPalette::Dark), colours.color(QPalette::Light));
    ColorCtrlRing(painter, area.adjusted(1, 1, -1, -1), colours.color(QPalette::Shadow),
                  colours.color(QPalette::Midlight));
}
