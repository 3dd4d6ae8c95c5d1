// KxFocusView: the focus frame, the bands, and dragging the frame to scroll the plan view.

#include "engine/ui/KxFocusView.h"

#include "engine/KxDrawCursorRule.h"

#include "platform/KxBeep.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>

namespace
{
/// GDI rectangle of edges (right and bottom outside).
QRect FocusGdiRect(int left, int top, int right, int bottom)
{
    // The edges 10 and 30 give a width of 20. QRect::right() would then answer 29, which is why
    // FocusRight and FocusBottom add the size to the origin.
    return QRect(left, top, right - left, bottom - top);
}
int FocusRight(const QRect& r)
{
    return r.left() + r.width();
}
int FocusBottom(const QRect& r)
{
    return r.top() + r.height();
}
/// The one-pixel frame of a GDI rectangle (the whole rectangle when it is at most 2 pixels wide or high).
QRegion FocusFrameRegion(const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0) return QRegion();
    // A 20 by 10 rectangle loses its inner 18 by 8 pixels and keeps a frame of 56. At a width of 2
    // the inner part is empty, and the whole rectangle remains.
    return QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
}
/// Correction that keeps the span [low, high) inside the sheet's [sheetLow, sheetHigh) when it fits, else keeps it
/// covering the sheet.
int FocusCorrection(int low, int high, int sheetLow, int sheetHigh)
{
    // With a sheet from 0 to 120, the span 90 to 130 gets -10 and ends at 80 to 120. With a sheet
    // from 0 to 100, the wider span 10 to 210 also gets -10 and then covers the sheet as 0 to 200.
    if (sheetHigh - sheetLow >= high - low) {
        if (low < sheetLow) return sheetLow - low;
        if (high > sheetHigh) return sheetHigh - high;
        return 0;
    }
    if (low > sheetLow) return sheetLow - low;
    if (high < sheetHigh) return sheetHigh - high;
    return 0;
}
} // namespace

// Without a picture draw is not called at all, so callers that keep state inside it must handle
// that case themselves. The painter ends before the repaint is requested, and update() merely
// queues that repaint.
template <class Draw>
void KxFocusView::OnScreen(Draw draw)
{
    if (m_imgScreen.isNull()) return;
    {
        QPainter painter(&m_imgScreen);
        draw(&painter);
    }
    if (IsWindow()) GetWidget()->update();
}

void KxFocusView::DragFrameStep(QPainter* painter, const QRect& rect, const QRect* erase)
{
    if (!painter) return;
    QRegion region = FocusFrameRegion(rect);
    // Pixels in both frames drop out of the region. They would otherwise be inverted twice, which
    // gives the same result with more work.
    if (erase) region = region.xored(FocusFrameRegion(*erase));
    painter->save();
    // The rectangles are client pixels, so a mapping set on the painter must not apply.
    painter->resetTransform();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white flips every colour bit: 0x123456 becomes 0xEDCBA9, and a second pass restores
    // it. The parts of a QRegion do not overlap, so no pixel is flipped twice within one step.
    for (const QRect& part : region) painter->fillRect(part, QColor(0xFF, 0xFF, 0xFF));
    painter->restore();
}

void KxFocusView::InvertBands(QPainter* painter, const QRect& rect) const
{
    if (!painter) return;
    const int width = m_rcClient.right() - m_rcClient.left();
    const int height = m_rcClient.bottom() - m_rcClient.top();
    const QColor colour(kBandColour & 0xFF, (kBandColour >> 8) & 0xFF, (kBandColour >> 16) & 0xFF);
    painter->save();
    painter->resetTransform();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The bands span the whole client, and where they cross both fills cancel out, leaving the
    // rectangle itself unchanged. On white the XOR with 0x800080 gives 0x7FFF7F.
    painter->fillRect(QRect(rect.left(), 0, rect.width(), height), colour);
    painter->fillRect(QRect(0, rect.top(), width, rect.height()), colour);
    painter->restore();
}

// ---- Focus frame and bands ---------------------------------------------------------------------------------

QRect KxFocusView::PlanViewArea() const
{
    // Needs a partner, which DrawFocusRect checks before it calls. Both corners go from the plan
    // view's pixels to plan coordinates and from there to pixels of the overview, so each view
    // applies its own zoom.
    KxDrawView* plan = m_pPartnerView;
    const QPoint scroll = plan->GetScrollPosition();
    const QSize size = plan->IsWindow() ? plan->GetClientRect().size() : plan->m_rcClient.size();
    double x = 0.0;
    double y = 0.0;
    plan->PixelToPlan(scroll, &x, &y, 0);
    const QPoint topLeft = PlanToPixel(x, y, 0);
    // Scroll position plus size is the corner just outside the visible area, which matches the
    // edges FocusGdiRect expects.
    plan->PixelToPlan(scroll + QPoint(size.width(), size.height()), &x, &y, 0);
    const QPoint bottomRight = PlanToPixel(x, y, 0);
    return FocusGdiRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
}

void KxFocusView::DrawFocusRect(QRect* rect, kxw::DC* dc)
{
    if (!m_pPartnerView || m_pPartnerView->m_bPrinting || !m_pSheet) return;
    KxRect extents;
    if (!GetSheetExtents(m_pSheet, &extents, 1)) return;
    // The refit must come before PlanViewArea, whose PlanToPixel depends on the current fit. Equal
    // extents skip it, so moving the frame stays cheap.
    if (!extents.IsEqual(m_rcExtents)) {
        FitOverview();
        m_rcExtents = extents;
    }
    QRect area = rect ? *rect : PlanViewArea();
    // A plan area smaller than one overview pixel can collapse to zero, and an empty rectangle
    // would have no frame to draw.
    if (area.width() == 0) area.setWidth(1);
    if (area.height() == 0) area.setHeight(1);
    if (rect) *rect = area;
    const QRect* erase = m_bRectReset ? nullptr : &m_rcShown;
    const QRect shown = m_rcShown;
    const auto draw = [this, &area, erase, &shown](QPainter* painter, kxw::DC* on) {
        DrawBands(area, on);
        DragFrameStep(painter, area, erase ? &shown : nullptr);
    };
    if (dc) {
        draw(dc->GetPainter(), dc);
    } else {
        // The client device context: a DC over the screen picture.
        OnScreen([&draw](QPainter* painter) {
            kxw::DC client(painter);
            draw(painter, &client);
        });
        // OnScreen has not called draw in this case. DrawBands runs with no painter, which inverts
        // nothing but keeps m_rcBands and m_bBands up to date.
        if (m_imgScreen.isNull()) DrawBands(area, nullptr);
    }
    kxw::Trace(QStringLiteral("FocusView.DrawFocusRect: pRectView=%p"), static_cast<void*>(rect));
    // Cleared after the drawing, because DrawBands reads the flag to decide whether old bands have
    // to be erased.
    m_bRectReset = 0;
    m_rcShown = area;
}

void KxFocusView::DrawBands(const QRect& rect, kxw::DC* dc)
{
    if (rect == QRect(0, 0, 0, 0) || rect == m_rcDot) return;
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (m_bRectReset) {
        m_bBands = 0;
    } else if (m_bBands) {
        // Inverting the same rectangle a second time removes the old bands. After a reset the
        // picture holds none, and doing this would draw them instead.
        InvertBands(painter, m_rcBands);
        m_rcBands = rect;
        m_bBands = 0;
    }
    // The larger side decides: 60 by 40 gets bands, 61 by 10 does not.
    if (std::max(rect.width(), rect.height()) <= kBandLimit) {
        InvertBands(painter, rect);
        m_rcBands = rect;
        m_bBands = 1;
    }
}

// ---- Dragging ----------------------------------------------------------------------------------------------

int KxFocusView::IsInFocusRect(const QPoint& point) const
{
    QRect hit = m_rcShown;
    if (hit.width() <= kHitSize) {
        // A width of 4 grows by 3 on both sides to 10. The widening affects the hit test alone,
        // not the frame that is drawn.
        const int grow = (kHitSize - hit.width()) / 2;
        hit = FocusGdiRect(hit.left() - grow, hit.top(), FocusRight(hit) + grow, FocusBottom(hit));
    }
    if (hit.height() <= kHitSize) {
        const int grow = (kHitSize - hit.height()) / 2;
        hit = FocusGdiRect(hit.left(), hit.top() - grow, FocusRight(hit), FocusBottom(hit) + grow);
    }
    return hit.contains(point) ? 1 : 0;
}

void KxFocusView::OnLButtonDown(unsigned, const QPoint& point)
{
    if (!m_pSheet || !m_pPartnerView || m_pPartnerView->m_bPrinting || !IsInFocusRect(point)) return;
    kxw::Trace(QStringLiteral("FocusView.OnLButtonDown"));
    m_rcMoving = m_rcShown;
    // A copy, because DrawFocusRect may write the adjusted rectangle back through the pointer.
    QRect dot = m_rcDot;
    DrawFocusRect(&dot, nullptr);
    // DrawFocusRect has erased the frame, drawn the dot and noted the dot as shown. The original
    // is put back, since the hit test and the release work with it.
    m_rcShown = m_rcMoving;
    m_ptDrag = point;
    // The press captures the mouse: Qt sends the widget the moves and the release while the button is held.
    m_bDragFocus = 1;
}

void KxFocusView::OnMouseMove(unsigned, const QPoint& point)
{
    if (!m_pSheet || !m_bDragFocus || point == m_ptDrag) return;
    QRect moved = m_rcMoving.translated(point - m_ptDrag);
    kxw::Trace(QStringLiteral("FocusView.OnMouseMove: PrevRect=%d %d %d %d NewRect=%d %d %d %d"), m_rcMoving.left(),
               m_rcMoving.top(), FocusRight(m_rcMoving), FocusBottom(m_rcMoving), moved.left(), moved.top(),
               FocusRight(moved), FocusBottom(moved));
    // Pixel rows grow downwards while plan heights grow upwards, so the sheet's top edge has the
    // smaller y. That is why high.y() is passed as the lower bound for dy.
    const QPoint low = PlanToPixel(m_rcExtents.left, m_rcExtents.bottom, 0);
    const QPoint high = PlanToPixel(m_rcExtents.right, m_rcExtents.top, 0);
    const int dx = FocusCorrection(moved.left(), FocusRight(moved), low.x(), high.x());
    const int dy = FocusCorrection(moved.top(), FocusBottom(moved), high.y(), low.y());
    moved.translate(dx, dy);
    const QRect previous = m_rcMoving;
    // The press has already erased the starting frame, so the first move inverts it back in along
    // with the moved one. It then stays as a mark of the start until the release.
    OnScreen([&moved, &previous](QPainter* painter) { DragFrameStep(painter, moved, &previous); });
    m_rcMoving = moved;
    // The correction goes into the drag point so that the pointer keeps its grip on the frame.
    // From 100 to 120 with room for 12, dx is -8 and the point becomes 112; moving back to 115
    // still leaves the frame at the edge.
    m_ptDrag = point + QPoint(dx, dy);
}

void KxFocusView::OnLButtonUp(unsigned, const QPoint&)
{
    if (!m_bDragFocus) return;
    if (m_pPartnerView) {
        double x = 0.0;
        double y = 0.0;
        PixelToPlan(m_rcMoving.topLeft(), &x, &y, 0);
        // The scroll target is the frame's top left corner, converted through plan coordinates
        // into the plan view's own pixels.
        m_pPartnerView->ScrollToPosition(m_pPartnerView->PlanToPixel(x, y, 0), 0, 1);
    }
    kxw::Trace(QStringLiteral("FocusView.OnLButtonUp"));
    // Read after the scroll, because a DrawFocusRect during it changes m_rcShown.
    const QRect shown = m_rcShown;
    const QRect dot = m_rcDot;
    // Inverts the dot away together with the shown frame. After a drag this removes the mark of
    // the start; after a press without a move it brings the frame back.
    OnScreen([&dot, &shown](QPainter* painter) { DragFrameStep(painter, dot, &shown); });
    OnScreen([this](QPainter* painter) {
        kxw::DC client(painter);
        DrawBands(m_rcMoving, &client);
    });
    if (m_imgScreen.isNull()) DrawBands(m_rcMoving, nullptr);
    m_rcShown = m_rcMoving;
    m_bDragFocus = 0;
}

// ---- Cursor and the other buttons --------------------------------------------------------------------------

int KxFocusView::OnSetCursor(int hitTest)
{
    if (!m_pSheet) return 0;
    if (hitTest != kHitClient) return KxDrawCore::OnSetCursor(hitTest);
    // The cursor position is in screen coordinates, while the focus rectangle is in client pixels.
    const QPoint point = ScreenToClient(kxw::Cursor::GetCursorPos());
    const bool over = IsInFocusRect(point);
    ShowCursorShape(over ? KxDrawCursorRule::kMoveCursor : KxDrawCursorRule::kDrawCursor);
    return 1;
}

void KxFocusView::OnRButtonDown(unsigned, const QPoint&)
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}
