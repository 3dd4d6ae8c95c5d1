// KxDrawCore: the cursor of a drawing window's client area. Qt asks no window for its cursor: the input calls
// OnSetCursor on every move, on entering the window and when Ctrl goes down or up.

#include "engine/ui/KxDrawCore.h"

#include "engine/KxDrawCursorRule.h"
#include "objects/KxLayers.h"
#include "platform/KxCursor.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace
{
/// A magnifying glass: the zoom cursor, its hot spot in the middle of the lens.
QCursor DrawCoreZoomCursorShape()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.end();
    return QCursor(pixmap, 12, 12);
}
} // namespace

int KxDrawCore::OnSetCursor(int hitTest)
{
    if (hitTest != kHitClient) return 0;
    KxDrawCursorRule::State state;
    state.zoomMode = m_bZoomMode;
    state.dragging = m_bDragging;
    const KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    state.layersLocked = layers && layers->IsGlobalLocked() ? 1 : 0;
    state.taskRunning = m_pTaskDialog ? 1 : 0;
    state.ctrlHeld = kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0 ? 1 : 0;
    const QPoint client = IsWindow() ? ScreenToClient(kxw::Cursor::GetCursorPos()) : QPoint();
    if (!state.zoomMode && !state.dragging && KxDrawCursorRule::CanMoveSelection(state))
        state.overSelected = IsHotElement(client);
    if (m_pTaskDialog && HasFactor()) {
        double x = 0.0;
        double y = 0.0;
        ClientToPlan(client, &x, &y, 1);
        state.taskSetCursor = m_pTaskDialog->ShowCursor(x, y, GetPlanTolerance(client, 1));
    }
    ShowCursorShape(KxDrawCursorRule::Choose(state));
    return 1;
}

void KxDrawCore::ShowCursorShape(int shape)
{
    QWidget* widget = IsWindow() ? GetWidget() : nullptr;
    switch (shape) {
    case KxDrawCursorRule::kZoomCursor:
        m_nCursorShown = m_hZoomCursor;
        if (widget) widget->setCursor(DrawCoreZoomCursorShape());
        return;
    case KxDrawCursorRule::kMoveCursor:
        m_nCursorShown = m_hMoveCursor;
        if (widget) widget->setCursor(Qt::SizeAllCursor);
        return;
    case KxDrawCursorRule::kDrawCursor:
        m_nCursorShown = m_hDrawCursor;
        if (widget) widget->setCursor(Qt::CrossCursor);
        return;
    default:
        // The task has set its own.
        m_nCursorShown = 0;
        return;
    }
}
