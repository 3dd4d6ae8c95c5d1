// KxDrawCore: mouse and keyboard - clicks for the running task, selecting elements, the move task, the zoom
// rectangle, panning by dragging, wheel zoom, the dynamic-scale task and scrolling by keys.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "data/KxDrawData.h"
#include "data/KxDrawEngineTexts.h"
#include "engine/KxDrawTaskStarter.h"
#include "engine/ui/KxDrawCoreInput.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayers.h"
#include "platform/KxApp.h"
#include "platform/KxClock.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace
{
/// Length of the name buffer handed to tasks with a click.
constexpr int kDrawCoreNameLength = 16;

/// 16 blanks.
QString DrawCoreBlankName()
{
    return QString(kDrawCoreNameLength, u' ');
}

/// The name padded with blanks (at most 16 characters).
QString DrawCorePaddedName(const QString& name)
{
    // "Pumpe" becomes 5 letters and 11 blanks; a name of 20 characters loses its last 4. Tasks
    // thus get exactly 16 characters.
    return name.left(kDrawCoreNameLength).leftJustified(kDrawCoreNameLength, u' ');
}

bool DrawCoreCtrlDown(unsigned flags)
{
    // The key state is asked as well, so callers without mouse flags can pass 0.
    return (flags & kxm::MK_CONTROL) || kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL);
}

bool DrawCoreAltDown()
{
    return kxw::KeyState::Instance().IsDown(kxm::VK_MENU);
}

/// The zoom key, or Alt standing in for it.
bool DrawCoreIsZoomKey(unsigned key)
{
    return key == unsigned(KxDrawCore::kZoomKey) || key == unsigned(kxm::VK_MENU);
}

bool DrawCoreZoomKeyDown()
{
    return kxw::KeyState::Instance().IsDown(KxDrawCore::kZoomKey) || DrawCoreAltDown();
}

/// The object-selection switch of the drawing settings.
int DrawCoreObjectChoice(const KxDrawData* data)
{
    return data && data->GetObjectChoice() ? 1 : 0;
}

/// The text of a picked element before the first "|" (symbols and texts).
QString DrawCorePickedName(const tagDRAWDESC* e)
{
    if (e->nType == kDrawSymbol) return KxDrawBase::GetSymbolName(e);
    if (e->nType != kDrawText) return QString();
    const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    // "Raum|12" gives "Raum"; a text without "|" is returned whole.
    return text.section(u'|', 0, 0);
}

bool DrawCoreSameSnap(const KxSnapPoint& a, const KxSnapPoint& b)
{
    // The comparison is exact on purpose of repeatability: the same snap point found again has the
    // same numbers, and any other difference counts as a new snap.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.kind == b.kind && a.text == b.text;
}

KxSnapPoint DrawCoreNoSnap()
{
    return KxSnapPoint{KxViewMapping::kNotSet, KxViewMapping::kNotSet, KxViewMapping::kNotSet, kSnapNone, QString()};
}
} // namespace

void KxDrawCore::AttachInput()
{
    QWidget* widget = GetWidget();
    // A second call does nothing; another filter on the same widget would deliver each event
    // twice.
    if (!widget || m_pInput) return;
    m_pInput = new KxDrawCoreInput(this, Context());
    widget->installEventFilter(m_pInput);
    // Without tracking Qt reports moves only while a button is down, and the snap marker and the
    // task preview would stand still between clicks.
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::StrongFocus);
    // The bars have to exist by now, since the guard above keeps a later call from connecting
    // them.
    if (m_pHBar) m_pInput->ConnectBar(m_pHBar, 0);
    if (m_pVBar) m_pInput->ConnectBar(m_pVBar, 1);
}

KxSnapPoint KxDrawCore::GetSnapPoint(double tolerance, double x, double y)
{
    if (!m_pSheet || !m_pDrawData || !m_pDrawData->GetSnapMode()) return DrawCoreNoSnap();
    KxPoint reference;
    // The reference point is used only when the running task supplies one; otherwise the sheet
    // gets a null pointer and snaps without it.
    const bool ortho = m_pTaskDialog && m_pTaskDialog->GetOrthoSnapPt(&reference) == 1;
    KxSnapPoint snap =
        m_pSheet->GetSnapPoint(x, y, tolerance, m_pDrawData->GetSnapType(), ortho ? &reference : nullptr);
    // All misses are brought to one and the same value, so that two of them compare equal and
    // OnMouseMove does not redraw between them.
    if (snap.kind == kSnapNone) return DrawCoreNoSnap();
    return snap;
}

int KxDrawCore::IsHotElement(const QPoint& client)
{
    if (!m_pSheet || !HasFactor()) return 0;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(client, &x, &y, 1);
    return m_pSheet->IsHotElement(x, y, GetPlanTolerance(client, 1), m_dFocusScaleX * m_xCmToPixelFact);
}

void KxDrawCore::ApplySnap(const KxSnapPoint& snap, double* x, double* y, double* z, QString* name) const
{
    *z = 0.0;
    // Without a snap x and y keep the position of the mouse and the name stays as the caller
    // filled it, but z is already 0.
    if (snap.kind == kSnapNone) return;
    *x = snap.x;
    *y = snap.y;
    // A snap point without a valid height leaves z at 0 instead of passing an unset number to the
    // task.
    if (IsValidDouble(snap.z)) *z = snap.z;
    if (name && snap.kind == kSnapSymbol && !snap.text.isEmpty()) *name = DrawCorePaddedName(snap.text);
}

void KxDrawCore::EndInputTask()
{
    m_pTaskDialog.reset();
}

void KxDrawCore::DropTasks()
{
    m_pTaskDialog.reset();
    m_pEndedTask.reset();
}

std::intptr_t KxDrawCore::OnTaskDialogEnded()
{
    if (!m_pTaskDialog) return 0;
    // The task is only parked here, because the call can come from one of its own methods.
    // Destroying it at once would leave that method running on a dead object. For the rest of the
    // core no task is running from this line on.
    m_pEndedTask = std::move(m_pTaskDialog);
    // The delay of 0 runs the deletion on a later turn of the event loop; with Context() as the
    // receiver it is dropped if the context goes first.
    QTimer::singleShot(0, Context(), [this] { m_pEndedTask.reset(); });
    if (IsWindow()) Invalidate();
    return 0;
}

// Returns 1 when no task is left, also if none was running, and 0 when the user or the task
// refuses. After a 0 the task is still there and the caller must not go on as if it had ended.
int KxDrawCore::CloseTaskDialog(KxFeedback& feedback)
{
    if (!m_pTaskDialog) return 1;
    if (!IsTaskHidden()) {
        const QString text = kxdrawengine::Text(kxdrawengine::kTaskNotEnded);
        if (feedback.Ask(kxdrawengine::kCoreModule, 0, 1075, 0, text) != 1) return 0;
    }
    // The task itself is asked even if it is hidden and the user saw no question.
    if (!m_pTaskDialog->MayEnd(feedback)) return 0;
    m_pTaskDialog.reset();
    if (IsWindow()) {
        Invalidate();
        UpdateWindow();
    }
    return 1;
}

QPoint KxDrawCore::CursorClientPos() const
{
    return ScreenToClient(kxw::Cursor::GetCursorPos());
}

int KxDrawCore::IsNavHelp() const
{
    return KxCoreServices::Get().GetSetting(kNavHelpSetting) ? 1 : 0;
}

KxElementsSelLink* KxDrawCore::StartElementsSelection(double x, double y, double tolerance, unsigned wanted,
                                                      int taskMode, int snapValid, tagDRAWDESC** found)
{
    KxDrawTaskStarter* starter = KxDrawTaskStarter::Get();
    if (!starter) return nullptr;
    // An element found at once comes back through found; otherwise the choice arrives later in
    // OnElementsPicked.
    m_pSelDialog = starter->StartElementsSel(this, m_pSheet, x, y, tolerance, wanted, taskMode, snapValid, found);
    return m_pSelDialog;
}

int KxDrawCore::DynamicScaleStep(int step, const QPoint& client)
{
    if (!m_pTaskDialog) {
        KxDrawTaskStarter* starter = KxDrawTaskStarter::Get();
        if (starter) m_pTaskDialog = starter->StartDynScaleSel(this, m_pSheet, 0, kDynScaleTaskId);
        // The first step only starts the task and is not applied to the scale; the second one is
        // the first to reach it. The 1 marks the step as used up.
        return 1;
    }
    // While another task runs the step is declined, and the wheel then zooms as usual.
    if (!IsTaskRunning(kDynScaleTaskId)) return 0;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(client, &x, &y, 1);
    // The step travels in the parameter that otherwise holds the tolerance: the wheel's delta, or
    // 1 and -1 from the plus and minus keys.
    m_pTaskDialog->CatchCoords(x, y, double(step), 1, nullptr, 0.0, nullptr);
    return 1;
}

// ---- Buttons ----------------------------------------------------------------------------------------------------

void KxDrawCore::OnLButtonDown(unsigned flags, const QPoint& point)
{
    m_bLButtonDown = 1;
    m_ptLastMouse = point;
    // OnMouseMove measures from this time to hold back the move task.
    m_tLButtonDown = std::uint64_t(kxw::Clock::Current().Milliseconds());
    if (!HasFactor() || !m_pSheet) return;
    if (m_bZoomMode) {
        // In zoom mode the press only sets the corner of the rectangle; neither the task nor the
        // selection sees it.
        m_ptZoomStart = point;
        m_rcZoom = QRect();
        return;
    }
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(point, &x, &y, 1);
    const double tolerance = GetPlanTolerance(point, 1);
    const bool ctrl = DrawCoreCtrlDown(flags);
    // A Ctrl click ends dynamic scaling first, so that it goes on below as a click that extends
    // the selection.
    if (ctrl && !DrawCoreAltDown() && IsTaskRunning(kDynScaleTaskId)) EndInputTask();
    QString name = DrawCoreBlankName();
    double z = 0.0;
    kxw::Trace(QStringLiteral("DrawCore.OnLButtonDown: PlanTolerance %1").arg(tolerance, 0, 'f', 6));

    KxSnapPoint snap = GetSnapPoint(tolerance, x, y);
    // A centre snap counts only for a running task; a plain selecting click keeps its own
    // position.
    if (!m_pTaskDialog && snap.kind == kSnapCentre) snap = DrawCoreNoSnap();
    ApplySnap(snap, &x, &y, &z, &name);
    const int snapValid = snap.kind != kSnapNone ? 1 : 0;

    const KxLayers* layers = m_pSheet->GetLayers();
    // A press on the selection starts moving it, unless Ctrl is down or the layers are locked. The
    // test takes the raw mouse point, while the task is started with the snapped x and y.
    if (!m_pTaskDialog && !ctrl && !(layers && layers->IsGlobalLocked()) && IsHotElement(point)) {
        KxDrawTaskStarter* starter = KxDrawTaskStarter::Get();
        if (starter) m_pTaskDialog = starter->StartShiftSel(this, m_pSheet, 1, x, y, 0, kMoveTaskId);
        // If no task came, the click ends here with the selection unchanged. If one did, the same
        // press goes on below and is its first point.
        if (!m_pTaskDialog) return;
    }
    const int objectChoice = DrawCoreObjectChoice(m_pDrawData);
    if (m_pTaskDialog) {
        tagDRAWDESC* found = nullptr;
        // With object selection switched on, the element is chosen before the task gets the click.
        // Nothing is sent to the task until one is found here or OnElementsPicked reports it.
        if (objectChoice && !m_pSelDialog) {
            StartElementsSelection(x, y, tolerance, m_pTaskDialog->WantElement(), 1, snapValid, &found);
            if (found && m_pTaskDialog) m_pTaskDialog->CatchCoords(x, y, tolerance, 1, &name, z, found);
            return;
        }
        // The fourth argument tells the task what happened: 1 for a press, 2 for a release, 0 for
        // a move.
        m_pTaskDialog->CatchCoords(x, y, tolerance, 1, &name, z, nullptr);
        return;
    }
    if (objectChoice) {
        if (!m_pSelDialog) StartElementsSelection(x, y, tolerance, 0, 0, snapValid, nullptr);
        return;
    }
    // The count is taken before the selection is cleared, as the branches below depend on the old
    // state. With 3 elements selected, a plain click clears them and redraws; with none selected,
    // or with Ctrl, the element hit goes to MarkSelWaiting instead.
    const std::int64_t selected = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    if (selected > 0 && !ctrl) m_pSheet->ClearSelection();
    tagDRAWDESC* e = m_pSheet->ActivateItem(x, y, tolerance, 0, m_dFocusScaleX * m_xCmToPixelFact, snapValid);
    if (e && (selected == 0 || ctrl))
        MarkSelWaiting(e);
    else if (selected > 0 && !ctrl)
        RefreshView(4, 0, nullptr);
}

void KxDrawCore::OnLButtonUp(unsigned, const QPoint& point)
{
    // The second press of a double click arrives as OnLButtonDblClk and does not set the flag, so
    // the release after it is ignored here.
    if (!m_bLButtonDown) return;
    m_bLButtonDown = 0;
    m_ptLastMouse = point;
    if (m_xCmToPixelFact < kNoFactor) return;
    if (m_bZoomMode) {
        KxDrawSheet* viewSheet = GetViewSheet();
        if (viewSheet && !m_bOverview) viewSheet->SetValidView(1);
        kxw::Trace(QStringLiteral("DrawCore.OnLButtonUp: Stop zooming"));
        // While the zoom key is held the mode stays on, and another rectangle can be drawn.
        if (!DrawCoreZoomKeyDown()) m_bZoomMode = 0;
        m_rcZoom = QRect();
        if (QWidget* widget = GetWidget()) widget->update();
        const QPoint d = point - m_ptZoomStart;
        // A rectangle too small in either direction is taken as a mere click. With a tolerance of
        // 4 pixels, 60 by 3 does not zoom. The mode and the drawn frame have been dealt with
        // before this return.
        if (std::abs(d.x()) < m_nTolPixels || std::abs(d.y()) < m_nTolPixels) return;
        if (!IsFreeFocus()) {
            ZoomToClientRect(m_ptZoomStart, point, 1);
            return;
        }
        // Lower left, lower right and upper right corner of the rectangle in the child sheet.
        const int left = std::min(point.x(), m_ptZoomStart.x());
        const int right = std::max(point.x(), m_ptZoomStart.x());
        const int top = std::min(point.y(), m_ptZoomStart.y());
        const int bottom = std::max(point.y(), m_ptZoomStart.y());
        double x[3];
        double y[3];
        // Client y grows downwards, so the lower edge has the larger y. A drag from (200, 50) to
        // (80, 120) gives the corners (80, 120), (200, 120) and (200, 50), whatever direction it
        // was drawn in.
        ClientToPlan(QPoint(left, bottom), &x[0], &y[0], 1);
        ClientToPlan(QPoint(right, bottom), &x[1], &y[1], 1);
        ClientToPlan(QPoint(right, top), &x[2], &y[2], 1);
        FitFocusToCorners(x, y);
        return;
    }
    // While the selection dialog is open the release is not passed on; OnElementsPicked sends
    // press and release together once an element is picked.
    if (!m_pTaskDialog || m_pSelDialog) return;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(point, &x, &y, 1);
    const double tolerance = GetPlanTolerance(point, 1);
    kxw::Trace(QStringLiteral("DrawCore.OnLButtonUp: PlanTolerance %1").arg(tolerance, 0, 'f', 6));
    KxSnapPoint snap = GetSnapPoint(tolerance, x, y);
    // The move task takes no centre snap at its release, unlike the other tasks.
    if (IsTaskRunning(kMoveTaskId) && snap.kind == kSnapCentre) snap = DrawCoreNoSnap();
    QString name = DrawCoreBlankName();
    double z = 0.0;
    ApplySnap(snap, &x, &y, &z, &name);
    m_pTaskDialog->CatchCoords(x, y, tolerance, 2, &name, z, nullptr);
}

void KxDrawCore::OnMouseMove(unsigned, const QPoint& point)
{
    if (!HasFactor() || point == m_ptLastMouse) return;
    // The last position is not updated on this return, so slow movement adds up: from x = 100 a
    // move to 101 is skipped, and 102 is handled.
    if (std::abs(point.x() - m_ptLastMouse.x()) < 2 && std::abs(point.y() - m_ptLastMouse.y()) < 2) return;
    m_ptLastMouse = point;
    QWidget* widget = GetWidget();
    if (m_bZoomMode && m_bLButtonDown) {
        m_rcZoom = QRect(m_ptZoomStart, point).normalized();
        if (widget) widget->update();
        return;
    }
    if (m_bDragging) {
        ShowUcsIcon(nullptr, 0, nullptr);
        if (m_bDragScroll) {
            const QPoint d = point - m_ptDragStart;
            kxw::Trace(QStringLiteral("DrawCore.OnMouseMove: dcrPos=%1 %2").arg(d.x()).arg(d.y()));
            // The start moves along, so each d is only the way since the previous move. The
            // contents follow the mouse: 10 pixels to the right lower the scroll position by 10.
            m_ptDragStart = point;
            const QPoint base = IsFreeFocus() ? m_ptFocusOrg : m_ptScrollPos;
            ScrollToPosition(base - d, 1, 1);
        } else {
            // The pan line follows the contents when the view scrolled in between.
            const QPoint moved = m_ptDragOrg - m_ptScrollPos;
            // If the view scrolled from 100 to 130, moved is -30 and the start shifts 30 pixels
            // left, as the contents did.
            m_ptDragStart += moved;
            m_ptDragLast = point;
            m_ptDragOrg = m_ptScrollPos;
            if (widget) widget->update();
        }
        RefreshView(2, 0, nullptr);
        return;
    }
    if (!m_pSheet) return;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(point, &x, &y, 1);
    const double tolerance = GetPlanTolerance(point, 1);
    kxw::Trace(QStringLiteral("DrawCore.OnMouseMove: PlanTolerance %1").arg(tolerance, 0, 'f', 6));
    kxw::Trace(
        QStringLiteral("DrawCore.OnMouseMove: Mouse position:     x = %1, y = %2").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2));
    KxSnapPoint snap = GetSnapPoint(tolerance, x, y);
    if (snap.kind != kSnapNone)
        kxw::Trace(QStringLiteral("DrawCore.OnMouseMove: PointSnap position: x = %1, y = %2")
                       .arg(snap.x, 0, 'f', 2)
                       .arg(snap.y, 0, 'f', 2));
    else
        kxw::Trace(QStringLiteral("DrawCore.OnMouseMove: PointSnap position: invalid xy"));
    if (!m_pTaskDialog && snap.kind == kSnapCentre) {
        kxw::Trace(QStringLiteral("DrawCore.OnMouseMove: KxSnapPoint type: None"));
        snap = DrawCoreNoSnap();
    }
    double z = 0.0;
    ApplySnap(snap, &x, &y, &z, nullptr);
    // A repaint is asked for only when the snap changes; otherwise each move would redraw the
    // drawing.
    if (!DrawCoreSameSnap(snap, m_ptSnap)) {
        kxw::Trace(QStringLiteral("DrawCore.OnMouseMove: ptSnap != m_ptSnap --> redraw"));
        m_ptSnap = snap;
        m_bEraseBkgnd = 0;
        Invalidate(false);
    }
    if (m_pTaskDialog) {
        const qint64 since = kxw::Clock::Current().Milliseconds() - qint64(m_tLButtonDown);
        // The move task gets no moves until the double-click interval since the press has passed,
        // so a slight shake during a double click does not shift the element. With 400 ms, a move
        // after 250 ms is held back and one after 450 ms goes through.
        if (!IsTaskRunning(kMoveTaskId) || since > QGuiApplication::styleHints()->mouseDoubleClickInterval())
            m_pTaskDialog->CatchCoords(x, y, tolerance, 0, nullptr, z, nullptr);
    }
    if (m_pToolTip) m_pToolTip->UpdateTextOnDelay(nullptr, this, KxToolTipCtrl::kMouseToolId);
}

// ---- Wheel and keys ---------------------------------------------------------------------------------------------

int KxDrawCore::OnMouseWheel(unsigned flags, short delta, const QPoint& screen)
{
    if (m_bInDraw || m_bOverview || !m_pSheet || !HasFactor()) return 0;
    if (DrawCoreCtrlDown(flags) && m_pSheet->GetSelectedCount(nullptr, 0, 0) > 0) {
        // If the scaling declines the step because another task is running, the wheel falls
        // through to the normal zoom.
        if (DynamicScaleStep(delta, ScreenToClient(screen))) return 1;
    }
    // Only the sign of delta counts, so a fast turn reported as 240 zooms by the same single step
    // as 120.
    const double xZoom = delta > 0 ? m_xZoom * kZoomStep : m_xZoom / kZoomStep;
    const double yZoom = delta > 0 ? m_yZoom * kZoomStep : m_yZoom / kZoomStep;
    KxRect extents;
    GetSheetExtents(GetViewSheet(), &extents, 1);
    // The new factors are tested before they are set; if the sheet would leave the device range,
    // the zoom stays as it is.
    if (!KxViewNavigation::FitsDeviceRange(extents, m_dPixelPerCm, xZoom, yZoom)) return 0;
    SetZoom(xZoom, yZoom, 1);
    return 1;
}

void KxDrawCore::ScrollToTrack(const char* trace)
{
    ShowUcsIcon(nullptr, 0, nullptr);
    // The flag is up only while ScrollToPosition runs and is down again before the refresh, which
    // draws the finished state.
    m_bDragging = 1;
    ScrollToPosition(m_ptTrack, 1, 1);
    m_bDragging = 0;
    if (trace) kxw::Trace(QString::fromLatin1(trace).arg(m_ptTrack.x()).arg(m_ptTrack.y()));
    RefreshView(4, 0, nullptr);
}

void KxDrawCore::OnKeyDown(unsigned key, unsigned, unsigned flags)
{
    if (key == unsigned(kxm::VK_CONTROL)) return;
    const QRect client = IsWindow() ? GetClientRect() : m_rcClient;
    switch (key) {
    case kxm::VK_LEFT:
        // Each press moves a quarter of the visible width, 200 pixels in a window 800 wide.
        m_ptTrack.rx() -= client.width() / 4;
        ScrollToTrack(nullptr);
        return;
    case kxm::VK_RIGHT:
        m_ptTrack.rx() += client.width() / 4;
        ScrollToTrack(nullptr);
        return;
    case kxm::VK_UP:
        m_ptTrack.ry() -= client.height() / 4;
        ScrollToTrack(nullptr);
        return;
    case kxm::VK_DOWN:
        m_ptTrack.ry() += client.height() / 4;
        ScrollToTrack(nullptr);
        return;
    default:
        break;
    }
    if (DrawCoreIsZoomKey(key)) {
        m_bZoomMode = 1;
        return;
    }
    // The arrows and the zoom key above work regardless of this setting; the space bar and plus
    // and minus need it.
    if (!IsNavHelp()) return;
    if (key == unsigned(kxm::VK_SPACE)) {
        // A held space bar repeats its key-down; without the test each repeat would restart the
        // drag at the present mouse position.
        if (!m_bDragging) BeginMouseDrag(flags, CursorClientPos());
        return;
    }
    const bool plus = key == unsigned(kxm::VK_ADD) || key == unsigned(kxm::VK_OEM_PLUS);
    const bool minus = key == unsigned(kxm::VK_SUBTRACT) || key == unsigned(kxm::VK_OEM_MINUS);
    if (!plus && !minus) return;
    if (DrawCoreCtrlDown(0)) {
        if (m_pSheet && m_pSheet->GetSelectedCount(nullptr, 0, 0) > 0)
            DynamicScaleStep(plus ? 1 : -1, CursorClientPos());
        // With Ctrl held, plus and minus never change the zoom, even if nothing is selected; the
        // wheel does zoom in that case.
        return;
    }
    const double xZoom = plus ? m_xZoom * kZoomStep : m_xZoom / kZoomStep;
    const double yZoom = plus ? m_yZoom * kZoomStep : m_yZoom / kZoomStep;
    if (HasFactor() && (xZoom != m_xZoom || yZoom != m_yZoom)) SetZoom(xZoom, yZoom, 1);
}

void KxDrawCore::OnKeyUp(unsigned key, unsigned, unsigned)
{
    if (key == unsigned(kxm::VK_CONTROL)) {
        if (IsTaskRunning(kDynScaleTaskId)) {
            // Letting go of Ctrl completes the scaling: the task gets its release before it is
            // destroyed.
            m_pTaskDialog->CatchCoords(0.0, 0.0, 1.0, 2, nullptr, 0.0, nullptr);
            EndInputTask();
        }
        return;
    }
    if (DrawCoreIsZoomKey(key)) {
        if (!m_bZoomMode) return;
        if (IsTaskRunning(kZoomInTaskId)) EndInputTask();
        m_bZoomMode = 0;
        if (kxw::App* app = kxw::App::Current()) app->OnIdle(-1);
        return;
    }
    if (key == unsigned(kxm::VK_SPACE) && m_bDragging && IsNavHelp()) OnMButtonUp(0, CursorClientPos());
}

// ---- Drag -------------------------------------------------------------------------------------------------------

void KxDrawCore::BeginMouseDrag(unsigned, const QPoint& client)
{
    if (m_bOverview) return;
    m_bDragging = 1;
    m_ptDragStart = client;
    m_ptDragLast = client;
    // The scroll position at the start tells OnMButtonUp whether the view has moved since.
    m_ptDragOrg = m_ptScrollPos;
    if (!m_pTaskDialog) return;
    // The task preview is not drawn while dragging.
    m_bEraseBkgnd = 0;
    Invalidate(false);
    UpdateWindow();
}

void KxDrawCore::OnMButtonUp(unsigned, const QPoint& point)
{
    if (!m_bDragging) return;
    const QPoint base = IsFreeFocus() ? m_ptFocusOrg : m_ptScrollPos;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(m_ptDragStart, &x, &y, 1);
    const QPoint d = point - PlanToClient(x, y, 1);
    m_bDragging = 0;
    // If the drag has already scrolled the view, shifting again would count the way twice.
    // Otherwise a drag from (100, 100) to (140, 90) at scroll position (500, 300) goes to (460,
    // 310).
    if (m_ptScrollPos == m_ptDragOrg) {
        UpdateScrollSizes();
        ScrollToPosition(base - d, 1, 1);
    }
    if (QWidget* widget = GetWidget()) widget->update();
    RefreshView(4, 0, nullptr);
}

void KxDrawCore::OnHScroll(int code, int position)
{
    if (code == kxm::SB_THUMBPOSITION || code == kxm::SB_THUMBTRACK) {
        // The bar counts in units of m_BarScale pixels: at a scale of 4, position 300 means 1200.
        // A scale below 1 is taken as 1.
        m_ptTrack.setX(position * std::max(1, m_BarScale));
        // A dragged thumb only records the target; the view scrolls when the release arrives as
        // SB_THUMBPOSITION.
        if (code == kxm::SB_THUMBTRACK) return;
    } else {
        int step = 0;
        if (!KxViewNavigation::ScrollStep(code, ScrollExtent(0), &step)) return;
        m_ptTrack.rx() += step;
    }
    ScrollToTrack("DrawCore.OnHScroll: ptTrack=%1 %2");
}

// ---- Overlays ---------------------------------------------------------------------------------------------------

void KxDrawCore::PaintInputOverlays(kxw::DC* dc) const
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!painter) return;
    painter->save();
    // The rectangle and the pan line are held in client pixels, so the drawing's transform must
    // not apply to them. The restore below brings it back for the task's overlay.
    painter->resetTransform();
    painter->setBrush(Qt::NoBrush);
    if (m_bZoomMode && m_bLButtonDown && !m_rcZoom.isNull()) {
        // Inverting what lies beneath keeps the frame visible on light and dark contents alike;
        // the pen's colour has no effect in this mode.
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter->setPen(QPen(Qt::black, 0));
        // An outline one pixel wide covers one pixel more than the rectangle's size, hence the -1:
        // a frame from 10 to 20 ends on pixel 20.
        painter->drawRect(m_rcZoom.adjusted(0, 0, -1, -1));
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (m_bDragging && !m_bDragScroll && m_ptDragLast != m_ptDragStart) {
        painter->setPen(QPen(Qt::red, 0));
        painter->drawLine(m_ptDragStart, m_ptDragLast);
    }
    painter->restore();
    PaintTaskOverlay(dc);
}

void KxDrawCore::PaintTaskOverlay(kxw::DC* dc) const
{
    if (m_pTaskDialog) m_pTaskDialog->PaintOverlay(dc, m_ptScrollPos);
}

// ---- Element-selection dialog -----------------------------------------------------------------------------------

std::intptr_t KxDrawCore::OnElementsPicked()
{
    if (!m_pSelDialog) return 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    m_pSelDialog->GetClickPos(&x, &y, &z);
    const double radius = m_pSelDialog->GetCatchRadius();
    tagDRAWDESC* e = m_pSelDialog->GetPickedElement();
    if (m_pTaskDialog) {
        QString name = DrawCoreBlankName();
        if (e) {
            const QString picked = DrawCorePickedName(e);
            if (!picked.isEmpty()) name = DrawCorePaddedName(picked);
        }
        m_pTaskDialog->CatchCoords(x, y, radius, 1, &name, z, e);
        // A picked element counts as a complete click, so the release follows the press. The task
        // is tested again because the first call may have ended it.
        if (e && m_pTaskDialog) m_pTaskDialog->CatchCoords(x, y, radius, 2, &name, z, e);
        return 0;
    }
    // With no task and nothing picked in the dialog, the click position itself decides which
    // element becomes active.
    if (!e && m_pSheet) m_pSheet->ActivateItem(x, y, radius, 0, m_dFocusScaleX * m_xCmToPixelFact, 0);
    return 0;
}
