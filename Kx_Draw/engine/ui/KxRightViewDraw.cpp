// KxRightView: the paint of the plan view - the sheet with the contents of its peepholes, the clip to a peephole,
// the sheet's outline and the copy of the picture that overlay repaints reuse.

#include "engine/ui/KxRightView.h"

#include "app/KxCoreServices.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxScrollView.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "project/KxMemDC.h"
#include "sheet/KxDrawSheet.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/// Background colour of printed pages (COLORREF).
constexpr std::uint32_t kRightViewPrintBackground = 0xFFFFFF;
/// Paints longer than this show the main frame's progress (seconds).
constexpr double kRightViewProgressDelay = 0.25;

KxPersMDIFrame* RightViewMainFrame()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? dynamic_cast<KxPersMDIFrame*>(app->GetMainFrame()) : nullptr;
}

QColor RightViewColour(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
} // namespace

std::uint32_t KxRightView::ScreenBackground() const
{
    KxLayers* layers = m_pSheet && m_pSheet->GetLayers() ? m_pSheet->GetLayers() : KxCoreServices::Get().GetLayers();
    return layers ? layers->GetBkColor() : kRightViewPrintBackground;
}

void KxRightView::OnDraw(kxw::DC* dc)
{
    if (!dc || !GetDrawData()) return;
    if (m_bPrinting && !dc->IsPrinting()) return;
    m_bInDraw = 1;
    m_bPrinting = dc->IsPrinting() ? 1 : 0;
    // The frame sheet is drawn as a whole; the focus is taken up again at the end of a completed paint.
    KxPeephole* focus = m_pFocusPeephole;
    EndPeepholeFocus();
    m_crBackground = m_bPrinting ? kRightViewPrintBackground : ScreenBackground();
    if (m_bPrinting) ShowPrintedSheet(dc);
    if (!m_pSheet) {
        DrawBackground(dc);
        m_bEraseBkgnd = 1;
        m_bInDraw = 0;
        return;
    }
    if (!m_bPrinting && m_bInitialZoom == 1 && ApplyInitialZoom()) return;

    const QRect client = GetClientRect();
    const QRect clientDevice = client.translated(m_ptScrollPos);
    KxMemDC memDC(dc, m_bPrinting ? nullptr : &clientDevice);
    DrawBackground(&memDC);
    if (!PrepareResources(&memDC)) {
            m_bInDraw = 0;
        return;
    }
    int result = 1;
    if (m_bPrinting) {
        Draw(&memDC, focus, nullptr, 0, nullptr);
        Draw(&memDC, focus, nullptr, 1, nullptr);
    } else {
        result = DrawScreen(&memDC, dc, focus, client);
    }
    if (!m_bPrinting && result == 0) ClearElementFlags(m_pSheet);
    ResetResources();
    if (focus) StartPeepholeFocus(focus);
    const bool full = m_bEraseBkgnd != 0;
    if (m_pTaskDialog && full && !m_bDragging && result) RepeatTaskMove(client);
    m_bEraseBkgnd = 1;
    m_bInDraw = 0;
    if (m_bUpdatePartner) {
        m_bUpdatePartner = 0;
        if (m_pPartnerView && m_pPartnerView->IsWindow()) m_pPartnerView->Invalidate(true);
    }
}

void KxRightView::ShowPrintedSheet(kxw::DC* dc)
{
    if (m_nPrnPages <= 0) return;
    const auto index = static_cast<std::size_t>(m_PrnIndex / m_nPrnPages);
    if (m_PrnIndex < 0 || index >= m_arrPrnSheets.size()) return;
    KxDrawSheet* sheet = m_arrPrnSheets[index];
    // The view's own sheet too: its screen mapping is not the print mapping (nor set before a first paint).
    if (sheet != m_pSheet) SetSheet(sheet);
    CalcZoomFactors();
    // The layout of this sheet, and its page of the job mapped again: the page's column and row, not the first
    // page, are printed.
    CalcPrintLayout(sheet);
    MapPrintPage(dc, m_PrnIndex + 1, m_sizePrnPage.width(), m_sizePrnPage.height());
}

int KxRightView::ApplyInitialZoom()
{
    m_bInitialZoom = 0;
    m_pSheet->GetSize(&m_dPlanW, &m_dPlanH);
    m_xPlanScale = m_pSheet->GetHzScale();
    m_yPlanScale = m_pSheet->GetVtScale();
    UpdateClientRect();
    CalcZoomFactors();
    UpdateScrollSizes();
    ScrollToPosition(m_pSheet->IsValidView() ? m_pSheet->GetScrollPos() : QPoint(0, 0), 0, 0);
    if (m_pTaskDialog) return 0;
    // The sizes changed under this paint: the next paint draws.
    InvalidateClient(nullptr, 0);
    m_bInDraw = 0;
    return 1;
}

int KxRightView::DrawScreen(kxw::DC* memDC, kxw::DC* target, KxPeephole* focus, const QRect& client)
{
    kxw::Trace(QStringLiteral("DrawView.OnDraw: Draw backgrund"));
    QPainter* painter = target->GetPainter();
    const QRect paint = painter && painter->hasClipping()
                            ? painter->clipBoundingRect().toAlignedRect().translated(-m_ptScrollPos).intersected(client)
                            : client;
    if (paint.isEmpty()) return 1;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    ClientToPlan(paint.topLeft(), &x1, &y1, 0);
    ClientToPlan(paint.bottomRight() + QPoint(1, 1), &x2, &y2, 0);
    KxRect planRect(x1, y1, x2, y2);
    // The copy is kept in client pixels (the memory image covers the client).
    if (m_ptPaintScroll != m_ptScrollPos && !m_bmpCopy.isNull())
        KxScrollView::MoveCopy(&m_bmpCopy, client, paint, m_ptPaintScroll - m_ptScrollPos);
    KxPersMDIFrame* frame = RightViewMainFrame();
    if (frame) frame->StartProcessDelayed(kRightViewProgressDelay);
    QPainter* memPainter = memDC->GetPainter();
    auto* image = memPainter ? dynamic_cast<QImage*>(memPainter->device()) : nullptr;
    int result = 1;
    if (m_bEraseBkgnd) {
        result = Draw(memDC, focus, &planRect, 0, nullptr);
        if (result) DrawSheetBoundary(memDC);
        if (!m_bDragging) {
            ShowAxesIcon(memDC, focus);
            if (image) KxScrollView::MakeCopy(image, &m_bmpCopy, client, client);
        }
        result = Draw(memDC, focus, &planRect, 1, nullptr);
    } else {
        DrawOverlays(memDC, focus, client, paint, planRect);
        result = Draw(memDC, focus, &planRect, 1, nullptr);
    }
    m_ptPaintScroll = m_ptScrollPos;
    if (frame) frame->EndProcess();
    return result;
}

void KxRightView::ShowAxesIcon(kxw::DC* dc, KxPeephole* focus)
{
    // The engine's icon asks for a repaint whenever it is set: it is set only when its angle changes.
    if (!m_pDrawData || !m_pDrawData->GetCoorSymbol()) return;
    double angle = m_dFocusRotation;
    const KxDrawBase* sheet = focus ? focus->GetChildSheet() : m_pSheet;
    if (!m_pDrawData->GetPlanCoor() && sheet) angle -= sheet->GetDxfAngle(0.0);
    if (!m_bUcsDrawn || angle != m_dUcsAngle) ShowUcsIcon(dc, 1, focus);
    PaintUcsIcon(dc);
}

void KxRightView::DrawOverlays(kxw::DC* dc, KxPeephole* focus, const QRect& client, const QRect& paint,
                               const KxRect& planRect)
{
    QPainter* painter = dc->GetPainter();
    if (!painter) return;
    DrawSelWaiting(m_pSheet, dc, client, &planRect, paint, nullptr);
    auto* child = focus ? dynamic_cast<KxDrawSheet*>(focus->GetChildSheet()) : nullptr;
    if (child && child->GetSelWaiting()) {
        std::unique_ptr<QRegion> saved = SetPeepholeClip(focus, dc);
        DrawSelWaiting(child, dc, client, nullptr, paint, nullptr);
        RestorePeepholeClip(dc, std::move(saved));
    }
    const QTransform mapping = painter->transform();
    painter->resetTransform();
    KxScrollView::DrawCopy(&m_bmpCopy, painter, client, paint);
    painter->setTransform(mapping);
}

void KxRightView::ClearElementFlags(KxDrawSheet* sheet)
{
    // A cancelled paint leaves no element marked as drawn.
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        e->nType &= 0x00FFFFFFu;
}

void KxRightView::RepeatTaskMove(const QRect& client)
{
    const QPoint cursor = ScreenToClient(kxw::Cursor::GetCursorPos());
    if (client.contains(cursor)) OnMouseMove(0, cursor);
}

int KxRightView::Draw(kxw::DC* dc, KxPeephole* focus, const KxRect* rect, int pass, const KxRect* second)
{
    m_pClipRgn.reset();
    UpdatePrintClip(dc);
    double planLeft = m_dPlanLeft;
    double planTop = m_dPlanTop;
    if (m_bPrinting) {
        planLeft -= m_dPrnMarginX;
        planTop += m_dPrnMarginY;
    }
    KxDrawSheet* frameSheet = m_pSheet;
    if (!frameSheet) return 1;
    std::vector<KxPeephole*> order;
    for (std::int64_t i = 0; i < frameSheet->GetPeepholeCount(); ++i)
        if (KxPeephole* peephole = frameSheet->GetPeephole(i)) order.push_back(peephole);
    if (pass == 1 && !m_bPrinting && focus) {
        auto at = std::find(order.begin(), order.end(), focus);
        if (at != order.end()) std::rotate(at, at + 1, order.end());
    }
    int result = 1;
    for (KxPeephole* peephole : order) {
        if (!peephole->HasChild()) continue;
        result = DrawPeephole(dc, peephole, focus, rect, pass, second);
        if (!result) return 0;
        if (pass == 1) {
            const double view[5] = {planLeft, planTop, m_xCmToPixelFact, m_yCmToPixelFact, m_dFocusRotation};
            const int highlight = peephole == focus && !m_bPrinting ? 1 : 0;
            peephole->Draw(dc, view, highlight, m_ptScrollPos, 0, m_pClipRgn.get());
        }
    }
    if (pass == 1 && focus) return result;
    return DrawContents(frameSheet, dc, rect, pass, second);
}

int KxRightView::DrawPeephole(kxw::DC* dc, KxPeephole* peephole, KxPeephole* focus, const KxRect* rect, int pass,
                              const KxRect* second)
{
    KxRect box;
    peephole->GetMinMaxBox(&box, 1);
    kxw::Trace(QString::asprintf("RightView.Draw: rcPeep=%.3f %.3f %.3f %.3f", box.left, box.bottom, box.right,
                                 box.top));
    if (rect && !rect->IsOverlappedBy(box)) return 1;
    if (pass == 1 && peephole != focus) return 1;
    std::unique_ptr<QRegion> saved = SetPeepholeClip(peephole, dc);
    KxRect childRect;
    KxRect childSecond;
    if (rect) childRect = ChildRect(*rect);
    if (second) childSecond = ChildRect(*second);
    auto* child = dynamic_cast<KxDrawSheet*>(peephole->GetChildSheet());
    const int result =
        DrawContents(child, dc, rect ? &childRect : nullptr, pass, second ? &childSecond : nullptr);
    RestorePeepholeClip(dc, std::move(saved));
    return result;
}

KxRect KxRightView::ChildRect(const KxRect& frameRect) const
{
    // The frame rectangle's corners into pixels without the focus and back into the child sheet through it.
    const double xs[4] = {frameRect.left, frameRect.right, frameRect.right, frameRect.left};
    const double ys[4] = {frameRect.bottom, frameRect.bottom, frameRect.top, frameRect.top};
    KxRect result;
    for (int i = 0; i < 4; ++i) {
        double x = 0.0;
        double y = 0.0;
        PixelToPlan(PlanToPixel(xs[i], ys[i], 0), &x, &y, 1);
        if (i == 0)
            result = KxRect(x, y, x, y);
        else
            result.SetRect(std::min(result.left, x), std::min(result.bottom, y), std::max(result.right, x),
                           std::max(result.top, y));
    }
    return result;
}

void KxRightView::UpdatePrintClip(kxw::DC* dc)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!m_bPrinting || !painter) return;
    QRect printed(0, 0, static_cast<int>(m_dPrnW * m_xCmToPixelFact + 0.5),
                  static_cast<int>(m_dPrnH * m_yCmToPixelFact + 0.5));
    printed.translate(m_ptPrnOrg);
    QRect box = painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : QRect();
    if (m_nPrnExtent == 1 && box.isEmpty())
        box = printed;
    else
        box = box.isEmpty() ? printed : box.intersected(printed);
    if (box.isEmpty()) return;
    m_pClipRgn = std::make_unique<QRegion>(box);
    painter->setClipRegion(*m_pClipRgn);
}

std::unique_ptr<QRegion> KxRightView::SetPeepholeClip(KxPeephole* peephole, kxw::DC* dc)
{
    std::unique_ptr<QRegion> saved;
    if (m_pClipRgn) saved = std::make_unique<QRegion>(*m_pClipRgn);
    double planLeft = m_dPlanLeft;
    double planTop = m_dPlanTop;
    if (m_bPrinting) {
        planLeft -= m_dPrnMarginX;
        planTop += m_dPrnMarginY;
    }
    std::optional<QRegion> region;
    if (m_pClipRgn) region = *m_pClipRgn;
    // The border's region comes in client pixels; the device context draws in device pixels.
    const QPoint origin = dc && dc->IsPrinting() ? QPoint() : GetScrollPosition();
    std::optional<QRegion> border;
    if (!peephole->GetRegion(m_xCmToPixelFact, planLeft, m_yCmToPixelFact, planTop, origin, border)) return saved;
    QRegion shifted = border->translated(origin);
    if (region) shifted = region->intersected(shifted);
    m_pClipRgn = std::make_unique<QRegion>(shifted);
    if (QPainter* painter = dc ? dc->GetPainter() : nullptr) painter->setClipRegion(*m_pClipRgn);
    StartPeepholeFocus(peephole);
    return saved;
}

void KxRightView::RestorePeepholeClip(kxw::DC* dc, std::unique_ptr<QRegion> saved)
{
    m_pClipRgn = std::move(saved);
    if (QPainter* painter = dc ? dc->GetPainter() : nullptr) {
        if (m_pClipRgn)
            painter->setClipRegion(*m_pClipRgn);
        else
            painter->setClipping(false);
    }
    EndPeepholeFocus();
}

void KxRightView::DrawSheetBoundary(kxw::DC* dc)
{
    if (!dc || !m_pDrawData || !m_pDrawData->GetSheetArea() || !m_pSheet || m_bPrinting) return;
    double width = 0.0;
    double height = 0.0;
    m_pSheet->GetSize(&width, &height);
    const double angle = m_dFocusRotation / 57.2957795;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto corner = [&](double x, double y) {
        const double fx = m_dFocusShiftX + c * m_dFocusScaleX * x - s * m_dFocusScaleY * y;
        const double fy = m_dFocusShiftY + s * m_dFocusScaleX * x + c * m_dFocusScaleY * y;
        return QPoint(ToDevice((fx - m_dPlanLeft) * m_xCmToPixelFact), ToDevice((m_dPlanTop - fy) * m_yCmToPixelFact));
    };
    QPolygon outline({corner(0.0, 0.0), corner(width, 0.0), corner(width, height), corner(0.0, height),
                      corner(0.0, 0.0)});
    KxLayers* layers = m_pSheet->GetLayers() ? m_pSheet->GetLayers() : KxCoreServices::Get().GetLayers();
    const std::uint32_t colour = layers ? KxLayer::GetContrast(layers->GetAreaColor(), m_crBackground) : 0;
    QPen pen(RightViewColour(colour), 1, Qt::DotLine);
    const QPen previous = dc->SelectPen(pen);
    dc->Polyline(outline);
    dc->SelectPen(previous);
}
