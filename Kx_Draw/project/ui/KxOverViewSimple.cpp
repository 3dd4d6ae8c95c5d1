// KxOverView: the simplified picture of the whole project: polylines and point symbols in the colours of their
// object types, then alignments and 3D objects; no labels, terrain model, profiles, back scenes or contrast colours.

#include "project/ui/KxOverView.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjects3D.h"
#include "coorbase/KxObjectTypePro.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
QColor OverViewSimpleColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}
} // namespace

void KxOverView::DrawSimple()
{
    const QSize size(std::max(1, m_rcClient.width()), std::max(1, m_rcClient.height()));
    m_bmpCopy = QImage(size, QImage::Format_RGB32);
    m_ptCopy = m_ptScroll;
    m_bRealInvalid = 0;
    m_bNewFit = 0;
    QPainter painter(&m_bmpCopy);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawBackground(painter, QRect(QPoint(0, 0), size));
    if (!HasScale()) return;
    // Symbols shrink when the overview shows more than its fit, they never grow beyond their size at the fit. The
    // factor is that of this drawing, so that the first picture looks like every later one.
    const double f = m_dFitScale > 0.0 ? std::sqrt(m_dScaleX / m_dFitScale) * m_dDensity : 1.0;
    m_dSymbolFactor = std::min(f, 1.0);
    const double lineFactor = 0.001 / m_dScaleX * m_dSymbolFactor;
    const double x0 = m_dOrgX + m_ptScroll.x() / m_dPixelX;
    const double y0 = m_dOrgY - m_ptScroll.y() / m_dPixelY;
    KxRect extent;
    GetMinMaxBox(&extent, 1, 0, 0);
    kxw::DC dc(&painter);
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (symbols) symbols->SetDC(&dc, m_bPrinting);
    // Every object type, hidden ones too: the overview shows the whole project.
    if (m_pBase->PrepareOutput(&extent, nullptr, 0, 0, 0.0, 0, 0)) {
        // A symbol reaching into the picture from outside is drawn, one beyond its own size is not.
        const double symbolPixels = kSymbolSize * m_dSymbolFactor * std::max(m_dPixelX, m_dPixelY);
        m_cells.Reset(size.width(), size.height(), int(std::min(symbolPixels, double(size.width()))) + 2);
        std::uint32_t colour = 0;
        while (m_pBase->GetNextObjType(nullptr, nullptr, &colour))
            DrawSimpleGroup(dc, painter, colour, x0, y0, lineFactor);
    }
    if (symbols) symbols->SetDC(nullptr, 0);
    DrawSimpleLayers(dc, extent, x0, y0);
}

void KxOverView::DrawSimpleGroup(kxw::DC& dc, QPainter& painter, std::uint32_t colour, double x0, double y0,
                                 double lineFactor)
{
    const QColor shown = OverViewSimpleColour(colour);
    painter.setPen(QPen(shown, 0));
    painter.setBrush(shown);
    dc.SelectPen(QPen(shown, 0));
    dc.SetDCBrushColor(shown);
    const QPoint origin(0, 0);
    double size = 0.0;
    KxLineType* lineType = nullptr;
    while (KxCoorLine* line = m_pBase->GetNextLine(&size, &lineType))
        line->Draw(&dc, m_dPixelX, x0, m_dPixelY, y0, &origin, size * lineFactor, nullptr, nullptr, nullptr, 0, 0,
                   nullptr);
    DrawSimplePoints(painter, x0, y0);
}

void KxOverView::DrawSimplePoints(QPainter& painter, double x0, double y0)
{
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    const double view[5] = {x0, y0, m_dPixelX, m_dPixelY, 0.0};
    // Every point of the project has the same symbol size here; its own size is not used.
    const double size = kSymbolSize * m_dSymbolFactor;
    m_cells.Clear();
    std::vector<QPoint> dots;
    KxObjectTypePro* lastPro = nullptr;
    KxSymbol* symbol = nullptr;
    double x = 0, y = 0, angle = 0;
    while (KxObjectTypePro* pro =
               m_pBase->GetNextPoint(nullptr, &x, &y, nullptr, nullptr, nullptr, nullptr, &angle, nullptr, nullptr)) {
        const QPoint centre = KxDrawBase::PlanToWorkspace(KxPoint(x, y), view);
        // A further point of the group on a pixel that has a symbol would paint the same pixels again.
        if (!m_cells.Claim(centre)) continue;
        // Points of one presentation entry come in runs: the symbol is looked up once per run.
        if (pro != lastPro) {
            lastPro = pro;
            symbol = symbols ? symbols->GetSymbol(pro->GetSymbol(nullptr, nullptr), 0) : nullptr;
        }
        if (!symbol || !symbol->Draw(KxPoint(x, y), size, view, QPoint(0, 0), angle, 1, nullptr, nullptr))
            dots.push_back(centre);
    }
    if (!dots.empty()) painter.drawPoints(dots.data(), int(dots.size()));
}

void KxOverView::DrawSimpleLayers(kxw::DC& dc, const KxRect& extent, double x0, double y0)
{
    KxAxes* axes = m_pBase->GetAxes();
    if (axes && axes->GetCount() > 0)
        axes->Draw(&dc, m_dPixelX, x0, m_dPixelY, y0, m_pBase->GetColor(kAxesItem), 0, &extent, 0.0, -1, 0.5, 0, 0,
                   0.0);
    KxObjects3D* objects = m_pBase->GetObjects3D();
    if (objects && objects->GetCount() > 0)
        objects->Draw(&dc, m_dPixelX, x0, m_dPixelY, y0, m_pBase->GetColor(kObjects3DItem), &extent, 0.0, -1, 0);
}
