// KxSymbolGridCtrl: the paint of the editors' drawing area - background, guides, then the drawing.

#include "engine/ui/KxSymbolGridCtrl.h"

#include "engine/KxSymbolGridGuides.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace
{
// Paints the control in two passes: a painter of its own fills the exposed rectangle and draws the
// guides, then the base class paints the drawing on top of them. The setters only store the
// guides' geometry, in plan units, and request no repaint, so new values show at the next paint.
// Colours are held with red in the lowest byte, which the helper unpacks: 0x0000FF becomes pure
// red, not blue.
QColor SymbolGridColour(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
} // namespace

KxSymbolGridCtrl::KxSymbolGridCtrl()
{
    m_crBackground = 0xFFFFFF;
    m_bDrawBackground = 0;
    m_bEditRestricted = 1;
}

void KxSymbolGridCtrl::SetGrid(double x0, double y0, double width, double height, double dx, double dy, int bShow)
{
    m_dGridX = x0;
    m_dGridY = y0;
    m_dGridW = width;
    m_dGridH = height;
    m_dGridDX = dx;
    // A dy of 0 or less means square cells: dx 0.1 with dy 0 gives cells of 0.1 x 0.1.
    m_dGridDY = dy > 0.0 ? dy : dx;
    m_bGrid = bShow;
}

void KxSymbolGridCtrl::SetCircle(double cx, double cy, double r, int bShow)
{
    m_dCircleX = cx;
    m_dCircleY = cy;
    m_dCircleR = r;
    m_bCircle = bShow;
}

void KxSymbolGridCtrl::SetLineBand(double x0, double y0, double length, int bShow)
{
    m_dBandX = x0;
    m_dBandY = y0;
    m_dBandLen = length;
    m_bBand = bShow;
}

void KxSymbolGridCtrl::OnPaint(const QRect& paintRect)
{
    QWidget* widget = GetWidget();
    if (!widget) return;
    {
        // Qt allows one active painter per widget, so the inner scope ends this one before the
        // base class paints.
        QPainter painter(widget);
        painter.fillRect(paintRect, SymbolGridColour(m_crBackground));
        kxw::DC dc(&painter);
        DrawGuides(&dc);
    }
    m_bEraseBkgnd = 1;
    if (m_pSheet) m_pSheet->SetSelWaiting(nullptr);
    KxDrawCtrl::OnPaint(paintRect);
}

void KxSymbolGridCtrl::DrawGuides(kxw::DC* dc)
{
    QPainter* painter = dc->GetPainter();
    if (!painter || !HasFactor()) return;
    std::vector<KxSymbolGridGuides::Polyline> solid;
    if (m_bGrid) solid = KxSymbolGridGuides::Grid(m_dGridX, m_dGridY, m_dGridW, m_dGridH, m_dGridDX, m_dGridDY);
    if (m_bCircle) solid.push_back(KxSymbolGridGuides::Circle(m_dCircleX, m_dCircleY, m_dCircleR));
    std::vector<KxSymbolGridGuides::Polyline> dotted;
    if (m_bBand) dotted = KxSymbolGridGuides::Band(m_dBandX, m_dBandY, m_dBandLen);
    const auto draw = [this, painter](const std::vector<KxSymbolGridGuides::Polyline>& lines, Qt::PenStyle style) {
        // Width 0 is Qt's cosmetic pen: the guides stay one pixel wide at any zoom.
        painter->setPen(QPen(SymbolGridColour(kGuideColour), 0, style));
        for (const KxSymbolGridGuides::Polyline& line : lines) {
            QPolygon polygon;
            for (const QPointF& p : line) polygon << PlanToClient(p.x(), p.y(), 0);
            painter->drawPolyline(polygon);
        }
    };
    draw(solid, Qt::SolidLine);
    draw(dotted, Qt::DotLine);
}
