// KxPipeShift, the preview drawing in a project view.

#include "pipes/KxPipeShift.h"

#include "drawing/KxDrawScales.h"
#include "platform/KxDC.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRect>

namespace kxpipedraw
{
/// The window point of a plan position (m), rounded as the views round.
QPoint WindowPoint(double x, double y, double scaleX, double originX, double scaleY, double originY)
{
    return QPoint(static_cast<int>((x - originX) * scaleX + 0.5), static_cast<int>((originY - y) * scaleY + 0.5));
}

QColor ColorOf(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

/// Text alignment of the name: the base line at the point.
constexpr unsigned kBaseLine = 24;
} // namespace kxpipedraw

void KxPipeShift::Draw(kxw::DC* dc, double scaleX, double originX, double scaleY, double originY,
                       std::uint32_t colour)
{
    QPen pen;
    KxDrawScales::CreatePen(&pen, colour, 0, 2);
    const QPen previousPen = dc->SelectPen(pen);
    const QBrush previousBrush = dc->SelectBrush(QBrush(kxpipedraw::ColorOf(colour)));
    double hx, hy, hz, ex, ey, ez;
    GetPosition(&hx, &hy, &hz, 1);
    GetPosition(&ex, &ey, &ez, 0);
    const QPoint head = kxpipedraw::WindowPoint(hx, hy, scaleX, originX, scaleY, originY);
    dc->MoveTo(head);
    dc->LineTo(kxpipedraw::WindowPoint(ex, ey, scaleX, originX, scaleY, originY));
    dc->Ellipse(QRect(head.x() - 3, head.y() - 3, 7, 7));
    const unsigned previousAlign = dc->SetTextAlign(kxpipedraw::kBaseLine);
    const QColor previousText = dc->SetTextColor(kxpipedraw::ColorOf(colour));
    dc->ExtTextOut(head.x() + 7, head.y() + 3, 0, QRect(), m_name);
    dc->SetTextColor(previousText);
    dc->SetTextAlign(previousAlign);
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}
