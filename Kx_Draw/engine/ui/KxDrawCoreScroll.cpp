// KxDrawCore: scrolling - the scrollable area, the scroll bars (values scaled by m_BarScale), the scroll position
// (moving the focus transformation instead in a free peephole focus), resizing and the axes icon.

#include "engine/ui/KxDrawCore.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "engine/ui/KxDrawCoreInput.h"
#include "framework/ui/KxScrollView.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

// Takes over the sizes and derives the bar scale and default steps from the total. Without a
// window the values are just stored; the bars are filled in by a later call.
void KxDrawCore::SetScrollSizes(QSize total, QSize page, QSize line)
{
    m_sizeTotal = total;
    m_sizePage = page;
    m_sizeLine = line;
    m_BarScale = KxViewNavigation::BarScale(total);
    kxw::Trace(QStringLiteral("DrawCore.SetScrollSizes: m_BarScale=%1").arg(m_BarScale));
    m_bSizesSet = 1;
    // Passed by pointer because page and line may be replaced here. UpdateScrollSizes relies on
    // this when it hands in a line size of (0, 0).
    KxViewNavigation::DefaultSteps(total, &m_sizePage, &m_sizeLine);
    if (!IsWindow()) return;
    UpdateHScrollInfo(0);
    UpdateVScrollInfo(0);
}

// Determines total and page in pixels. In a free focus the sheet may be rotated, so its four
// corners are converted and enclosed in an upright box; otherwise the sheet's extents are scaled
// directly.
void KxDrawCore::UpdateScrollSizes()
{
    QSize total;
    QSize page;
    if (IsFreeFocus()) {
        // These sizes stand in when there is no sheet.
        double width = 30.0;
        double height = 20.0;
        if (m_pSheet) m_pSheet->GetSize(&width, &height);
        const QPoint corners[4] = {PlanToClient(0.0, 0.0, 1), PlanToClient(width, 0.0, 1),
                                   PlanToClient(width, height, 1), PlanToClient(0.0, height, 1)};
        QPoint low = corners[0];
        QPoint high = corners[0];
        for (const QPoint& corner : corners) {
            low = QPoint(std::min(low.x(), corner.x()), std::min(low.y(), corner.y()));
            high = QPoint(std::max(high.x(), corner.x()), std::max(high.y(), corner.y()));
        }
        total = QSize(high.x() - low.x(), high.y() - low.y());
        QRect focus;
        GetFocusClientRect(&focus);
        page = QSize(focus.right() - focus.left() + 1, focus.bottom() - focus.top() + 1);
        KxRect box;
        m_pFocusPeephole->GetMinMaxBox(&box, 1);
        // The scroll origin is the distance from the low corner of the sheet's box to the corner
        // of the peephole. The tracking position starts from the same point, so the next scroll
        // step continues from what is shown.
        m_ptFocusOrg = PlanToClient(box.left, box.top, 0) - low;
        m_ptTrack = m_ptFocusOrg;
    } else {
        KxRect extents;
        GetSheetExtents(GetViewSheet(), &extents, 1);
        total = QSize(ToDevice(extents.Width() * m_xCmToPixelFact), ToDevice(extents.Height() * m_yCmToPixelFact));
        page = QSize(m_rcClient.width(), m_rcClient.height());
    }
    SetScrollSizes(total, page, QSize(0, 0));
}

// The bars are remembered even without an input object, but only with one are their signals
// connected.
void KxDrawCore::SetScrollBarCtrls(QScrollBar* horizontal, QScrollBar* vertical)
{
    m_pHBar = horizontal;
    m_pVBar = vertical;
    if (!m_pInput) return;
    if (m_pHBar) m_pInput->ConnectBar(m_pHBar, 0);
    if (m_pVBar) m_pInput->ConnectBar(m_pVBar, 1);
}

QScrollBar* KxDrawCore::GetScrollBarCtrl(int bar) const
{
    return bar == 0 ? m_pHBar : m_pVBar;
}

void KxDrawCore::UpdateHScrollInfo(int init)
{
    UpdateScrollInfo(0, init);
}

void KxDrawCore::UpdateVScrollInfo(int init)
{
    UpdateScrollInfo(1, init);
}

// Writes page, range and value of one bar, all divided by m_BarScale. With a scale of 4, a total
// of 4000 and a page of 800 the maximum is 1000, the page 200 and the range 0 to 801.
void KxDrawCore::UpdateScrollInfo(int bar, int init)
{
    QScrollBar* control = GetScrollBarCtrl(bar);
    if (!m_bScrollBars || !control) return;
    const int scale = std::max(1, m_BarScale);
    const QPoint origin = IsFreeFocus() ? m_ptFocusOrg : m_ptScrollPos;
    const int total = bar == 0 ? m_sizeTotal.width() : m_sizeTotal.height();
    const int page = (bar == 0 ? m_sizePage.width() : m_sizePage.height()) / scale;
    // With init set, a provisional range is used that does not depend on the total.
    const int maximum = init ? 500 : total / scale;
    // A bar of range 0 .. maximum with a page of `page` scrolls up to maximum - page + 1; a bar that is not needed
    // is disabled.
    const int limit = std::max(0, maximum - std::max(page, 1) + 1);
    // Without the blocker, setting the range or value would signal a scroll and lead back into the
    // scrolling code.
    const QSignalBlocker block(control);
    control->setPageStep(std::max(page, 1));
    control->setRange(0, limit);
    control->setValue((bar == 0 ? origin.x() : origin.y()) / scale);
    control->setEnabled(page <= maximum);
    control->update();
}

int KxDrawCore::ScrollExtent(int bar) const
{
    QRect rect;
    if (IsFreeFocus())
        GetFocusClientRect(&rect);
    else
        rect = IsWindow() ? GetClientRect() : m_rcClient;
    return bar == 0 ? rect.width() : rect.height();
}

// Moves the view to a scroll position in pixels. In a free focus with focus set, the focus
// transformation is shifted instead and the scroll position stays as it is. Nothing moves while
// printing.
void KxDrawCore::ScrollToPosition(QPoint point, int focus, int scrollWindow)
{
    if (m_bPrinting) return;
    if (IsFreeFocus() && focus) {
        // The division below needs a real zoom factor.
        if (m_xCmToPixelFact < kNoFactor) return;
        // The pixel move becomes plan units, with opposite signs for x and y. From origin (100,
        // 50) to (120, 80) at a factor of 40 the move is (-20, -30): the shift changes by -0.5 in
        // x and +0.75 in y.
        const QPoint move = m_ptFocusOrg - point;
        const double px = move.x() / m_xCmToPixelFact + m_dFocusShiftX;
        const double py = m_dFocusShiftY - move.y() / m_yCmToPixelFact;
        kxw::Trace(QStringLiteral("DrawCore.ScrollToPosition: ptMove=%1 %2 Px=%3 Py=%4")
                       .arg(move.x())
                       .arg(move.y())
                       .arg(px, 0, 'f', 4)
                       .arg(py, 0, 'f', 4));
        SetFocusTransform(px, py, m_dFocusScaleX, m_dFocusScaleY, m_dFocusRotation);
        return;
    }
    const QRect client = IsWindow() ? GetClientRect() : m_rcClient;
    point = QPoint(KxViewNavigation::ClampScroll(point.x(), m_sizeTotal.width(), client.width()),
                   KxViewNavigation::ClampScroll(point.y(), m_sizeTotal.height(), client.height()));
    // Old minus new, which is the way the picture moves: from y 100 to y 150 the difference is -50
    // and the contents go up. The position is stored before the window scrolls, so the repaint of
    // the exposed strip already uses the new one.
    const QPoint difference = m_ptScrollPos - point;
    m_ptScrollPos = point;
    m_ptTrack = point;
    if (scrollWindow && difference != QPoint(0, 0)) {
        if (QWidget* widget = GetWidget()) {
            widget->scroll(difference.x(), difference.y());
            UpdateWindow();
        }
    }
    KxDrawSheet* viewSheet = GetViewSheet();
    // The overview does not write its position into the sheet, as that would overwrite the
    // position of the main view.
    if (!m_bOverview && viewSheet) viewSheet->SetScrollPos(point);
    UpdateHScrollInfo(0);
    UpdateVScrollInfo(0);
    // The preview of a running task is repainted in full when the position differs from
    // m_ptPaintScroll.
    if (m_pTaskDialog && point != m_ptPaintScroll) Invalidate(true);
}

// Thumb positions arrive in bar units and are multiplied back to pixels; the other codes add a
// step to the tracked position. While the thumb is being dragged the position is just recorded,
// and the view follows when SB_THUMBPOSITION arrives.
void KxDrawCore::OnVScroll(int code, int position)
{
    if (code == kxm::SB_THUMBPOSITION || code == kxm::SB_THUMBTRACK) {
        m_ptTrack.setY(position * std::max(1, m_BarScale));
        if (code == kxm::SB_THUMBTRACK) return;
    } else {
        int step = 0;
        if (!KxViewNavigation::ScrollStep(code, ScrollExtent(1), &step)) return;
        m_ptTrack.ry() += step;
    }
    ScrollToTrack("DrawCore.OnVScroll: ptTrack=%1 %2");
}

// Ignored until plan width and zoom factor are known. A size of one pixel or less, as when
// minimized, leaves the client rectangle and scroll sizes untouched.
void KxDrawCore::OnSize(unsigned, int cx, int cy)
{
    if (m_dPlanW < 1e-8 || m_xCmToPixelFact < kNoFactor) return;
    GetPlanOrigin(&m_dPlanLeft, &m_dPlanTop);
    if (cx <= 1 || cy <= 1) return;
    // QRect includes its second corner: for a width of 800 the right edge is 799.
    m_rcClient = QRect(QPoint(0, 0), QPoint(cx - 1, cy - 1));
    if (m_nZoomCount == 0) {
        // The fit stores its factors as the sheet's view; a view not zoomed since is fitted anew.
        KxDrawSheet* viewSheet = GetViewSheet();
        if (viewSheet && !m_bOverview) viewSheet->SetValidView(0);
        CalcZoomFactors();
    }
    UpdateScrollSizes();
}

void KxDrawCore::OnTimer(unsigned id)
{
    // Automatic scrolling needs a view that has been zoomed and is not in zoom mode; other timers
    // are ignored.
    if (id != kAutoScrollTimer || m_nZoomCount <= 0 || m_bZoomMode) return;
    KxScrollView::ProcessAutoScroll(nullptr, nullptr, 10);
}
