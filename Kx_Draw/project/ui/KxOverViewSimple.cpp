// KxOverView: the simplified picture of the whole project: polylines and point symbols in the colours of their
// object types, then alignments and 3D objects; no labels, terrain model, profiles, back scenes or contrast colours.
//
// Level of detail: within a draw group only the first point on each pixel is drawn (KxOverViewCells), and a
// polyline that lies on one pixel draws nothing and is passed over. Both leave the picture as it would be without
// them.

#include "project/ui/KxOverView.h"

#include "app/KxCoreServices.h"
#include "api/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "api/KxObjects3D.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "project/KxBatchLineDC.h"
#include "project/KxPlanMapper.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
/// The most vertices of a line that is passed over on one pixel: its hyperlink mark needs a path of 45 pixels,
/// which 31 segments of at most a pixel's diagonal cannot make.
constexpr std::int64_t kOverViewOnePixelVertices = 32;

QColor OverViewSimpleColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

/// Whether the line lies on one pixel and draws nothing there: the context leaves zero-length segments out,
/// direction arrows need legs of two arrow sizes and the hyperlink mark a path of 45 pixels. The extent includes
/// the points of arcs; lines with arcs or many vertices are drawn all the same.
bool OverViewLineOnOnePixel(KxCoorLine& line, const double view[5])
{
    if (line.GetArcCount() > 0 || line.GetCountInArray() > kOverViewOnePixelVertices) return false;
    KxRect box;
    if (!line.GetMinMaxBox(&box)) return false;
    return KxDrawBase::PlanToWorkspace(box.left, box.top, view) ==
           KxDrawBase::PlanToWorkspace(box.right, box.bottom, view);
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
    const double symbolSize = kSymbolSize * m_dSymbolFactor;
    const double view[5] = {m_dOrgX + m_ptScroll.x() / m_dPixelX, m_dOrgY - m_ptScroll.y() / m_dPixelY, m_dPixelX,
                            m_dPixelY, 0.0};
    KxRect extent;
    GetMinMaxBox(&extent, 1, 0, 0);
    // The many short segments of a large project are gathered and drawn together.
    KxBatchLineDC dc(&painter);
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (symbols) symbols->SetDC(&dc, m_bPrinting);
    // Every object type, hidden ones too: the overview shows the whole project.
    if (m_pBase->PrepareOutput(&extent, nullptr, 0, 0, 0.0, 0, 0)) {
        // A symbol reaching into the picture from outside is drawn, one beyond its own size is not.
        const double symbolPixels = symbolSize * std::max(m_dPixelX, m_dPixelY);
        m_cells.Reset(size.width(), size.height(), int(std::min(symbolPixels, double(size.width()))) + 2);
        std::uint32_t colour = 0;
        while (m_pBase->GetNextObjType(nullptr, nullptr, &colour)) {
            const QColor shown = OverViewSimpleColour(colour);
            painter.setPen(QPen(shown, 0));
            painter.setBrush(shown);
            dc.SelectPen(QPen(shown, 0));
            dc.SetDCBrushColor(shown);
            DrawSimpleLines(dc, view, lineFactor);
            DrawSimplePoints(painter, dc, view, symbolSize);
        }
    }
    if (symbols) symbols->SetDC(nullptr, 0);
    DrawSimpleLayers(dc, extent, view);
    dc.Flush();
}

void KxOverView::DrawSimpleLines(kxw::DC& dc, const double view[5], double lineFactor)
{
    const QPoint origin(0, 0);
    double size = 0.0;
    KxLineType* lineType = nullptr;
    while (KxCoorLine* line = m_pBase->GetNextLine(&size, &lineType)) {
        if (OverViewLineOnOnePixel(*line, view)) continue;
        line->Draw(&dc, view[2], view[0], view[3], view[1], &origin, size * lineFactor, nullptr, nullptr, nullptr, 0, 0,
                   nullptr);
    }
}

void KxOverView::DrawSimplePoints(QPainter& painter, KxBatchLineDC& dc, const double view[5], double size)
{
    // A symbol below two pixels is a dot, as in the plan; the dots of a group are drawn together.
    const bool dotsOnly = size * view[2] < 1.5 && size * view[3] < 1.5;
    KxSymbols* symbols = dotsOnly ? nullptr : KxCoreServices::Get().GetSymbols();
    m_cells.Clear();
    std::vector<QPoint> dots;
    const KxPlanMapper mapper(view[0], view[1], view[2], view[3]);
    std::uint32_t lastSlot = UINT32_MAX;
    KxObjectTypePro* pro = nullptr;
    KxObjectTypePro* lastPro = nullptr;
    KxSymbol* symbol = nullptr;
    double angle = 0;
    // Every point gets the same size here; its own symbol size is not used. The group's points are taken at once;
    // the points of one presentation entry come in runs, whose rotation is read once.
    for (const KxCoorBase::KxOutputPoint& point : m_pBase->TakeGroupPoints()) {
        if (point.slot != lastSlot) {
            lastSlot = point.slot;
            pro = m_pBase->GetObjType(point.slot);
            pro->GetSymbol(nullptr, &angle);
        }
        const QPoint centre = mapper.Map(point.x, point.y);
        // A further point of the group on a pixel that has a symbol would paint the same pixels again.
        if (!m_cells.Claim(centre)) continue;
        // The symbol is looked up once per run, at its first point that is drawn.
        if (symbols && pro != lastPro) {
            lastPro = pro;
            symbol = symbols->GetSymbol(pro->GetSymbol(nullptr, nullptr), 0);
        }
        if (!symbol ||
            !symbol->Draw(KxPoint(point.x, point.y), size, view, QPoint(0, 0), angle, 1, nullptr, nullptr))
            dots.push_back(centre);
    }
    // Ends the group as the walk point by point does (a point without a valid entry throws there).
    m_pBase->GetNextPoint(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    dc.Flush();
    if (!dots.empty()) painter.drawPoints(dots.data(), int(dots.size()));
}

void KxOverView::DrawSimpleLayers(kxw::DC& dc, const KxRect& extent, const double view[5])
{
    KxAxes* axes = m_pBase->GetAxes();
    if (axes && axes->GetCount() > 0)
        axes->Draw(&dc, view[2], view[0], view[3], view[1], m_pBase->GetColor(kAxesItem), 0, &extent, 0.0, -1, 0.5, 0,
                   0, 0.0);
    KxObjects3D* objects = m_pBase->GetObjects3D();
    if (objects && objects->GetCount() > 0)
        objects->Draw(&dc, view[2], view[0], view[3], view[1], m_pBase->GetColor(kObjects3DItem), &extent, 0.0, -1, 0);
}
