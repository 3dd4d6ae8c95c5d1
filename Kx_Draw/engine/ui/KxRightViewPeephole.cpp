// KxRightView: the peephole focus by click and drag, the mouse, key and scroll handlers, and the redraw requests of
// task and selection dialogs.

#include "engine/ui/KxRightView.h"

#include "data/KxOverFrameLink.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxFocusView.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxCursor.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"

namespace
{
/// Tolerance of the peephole border tests in plan units.
constexpr double kPeepholeBorderTolerance = 1e-6;
} // namespace

int KxRightView::FocusPeepholeAt(const QPoint& client, int mode)
{
    if (m_pTaskDialog || m_bZoomMode || !m_pSheet) return 0;
    KxPeephole* previous = m_pFocusPeephole;
    EndPeepholeFocus();
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(client, &x, &y, 0);
    KxPeephole* candidate = nullptr;
    for (std::int64_t i = 0; i < m_pSheet->GetPeepholeCount() && !candidate; ++i) {
        KxPeephole* peephole = m_pSheet->GetPeephole(i);
        if (peephole && peephole->PtInBorder(x, y, kPeepholeBorderTolerance)) candidate = peephole;
    }
    if (candidate == previous) {
        if (candidate) StartPeepholeFocus(candidate);
        return 0;
    }
    if (candidate && candidate->HasChild() && MayFocus(candidate, x, y, client, mode)) StartPeepholeFocus(candidate);
    if (m_pFocusPeephole == previous) return 0;
    RefreshLayers(0);
    m_bEraseBkgnd = 1;
    return 1;
}

int KxRightView::MayFocus(KxPeephole* candidate, double x, double y, const QPoint& client, int mode)
{
    if (mode != kFocusLeftClick) return candidate->IsFixed() ? 0 : 1;
    // A left click on an element of the frame sheet, or while something inside the peephole is selected, stays
    // with the frame sheet.
    const double tolerance = GetPlanTolerance(client, 0);
    if (m_pSheet->IdentifyElement(x, y, tolerance, nullptr, 0, m_xCmToPixelFact, nullptr, 0, 0)) return 0;
    KxRect box;
    candidate->GetMinMaxBox(&box, 1);
    return m_pSheet->GetSelectedCount(box) == 0 ? 1 : 0;
}

void KxRightView::BeginMouseDrag(unsigned flags, const QPoint& client)
{
    if (m_pFocusPeephole) {
        double x = 0.0;
        double y = 0.0;
        ClientToPlan(client, &x, &y, 0);
        if (m_pFocusPeephole->PtInBorder(x, y, kPeepholeBorderTolerance)) {
            KxDrawCore::BeginMouseDrag(flags, client);
            return;
        }
    }
    if (!FocusPeepholeAt(client, kFocusDrag)) KxDrawCore::BeginMouseDrag(flags, client);
}

void KxRightView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags)
{
    if (key == unsigned(kxm::VK_RETURN) && !m_pTaskDialog && !m_pSelDialog) {
        if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->ExecuteTask();
        return;
    }
    KxDrawCore::OnKeyDown(key, repeat, flags);
}

void KxRightView::OnLButtonDown(unsigned flags, const QPoint& point)
{
    if (!FocusPeepholeAt(point, kFocusLeftClick)) KxDrawCore::OnLButtonDown(flags, point);
}

void KxRightView::OnRButtonDown(unsigned flags, const QPoint& point)
{
    if (m_pSheet) {
        // A click that changes the peephole focus is consumed; any other opens the engine's context menu.
        if (!FocusPeepholeAt(point, kFocusRightClick)) KxDrawCore::OnRButtonDown(flags, point);
        return;
    }
    if (EndRunningTask()) TrackNoSheetMenu(point);
}

void KxRightView::TrackNoSheetMenu(const QPoint& point)
{
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kNewSheetItem, QStringLiteral("Neuer Plan..."));
    menu.AppendMenu(kxw::MF_STRING, kLoadSheetsItem, QStringLiteral("Pläne laden..."));
    menu.AppendMenu(kxw::MF_SEPARATOR);
    menu.AppendMenu(kxw::MF_STRING, kCancelItem, QStringLiteral("Abbrechen\tESC"));
    const QPoint screen = ClientToScreen(point);
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(), screen.y(), this);
    kxw::Wnd* parent = GetParent();
    if (!parent) return;
    if (chosen == int(kNewSheetItem)) parent->PostMessage(kxm::WM_COMMAND, kNewSheetCommand, 0);
    if (chosen == int(kLoadSheetsItem)) parent->PostMessage(kxm::WM_COMMAND, kLoadSheetsCommand, 0);
}

void KxRightView::OnHScroll(int code, int position)
{
    KxDrawCore::OnHScroll(code, position);
    UpdatePartnerFocus(code);
}

void KxRightView::OnVScroll(int code, int position)
{
    KxDrawCore::OnVScroll(code, position);
    UpdatePartnerFocus(code);
}

void KxRightView::UpdatePartnerFocus(int code)
{
    auto* overview = dynamic_cast<KxFocusView*>(m_pPartnerView);
    if (IsFreeFocus() || !overview || code == kxm::SB_ENDSCROLL) return;
    const QRect tracked = GetClientRect().translated(m_ptTrack);
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    PixelToPlan(tracked.topLeft(), &x1, &y1, 0);
    PixelToPlan(tracked.bottomRight() + QPoint(1, 1), &x2, &y2, 0);
    QRect area = QRect(overview->PlanToPixel(x1, y1, 0), overview->PlanToPixel(x2, y2, 0)).normalized();
    overview->DrawFocusRect(&area, nullptr);
}

std::intptr_t KxRightView::OnTaskRedraw(int mode, const KxRect* rect)
{
    if (m_pTaskDialog) PrepareTaskDraw(mode, rect);
    return 0;
}

std::intptr_t KxRightView::OnElementsRedraw(int mode, const KxRect* rect)
{
    if (m_pSelDialog) PrepareElementsDraw(mode, rect);
    return 0;
}
