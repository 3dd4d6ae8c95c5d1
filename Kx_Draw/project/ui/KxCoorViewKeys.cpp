// KxCoorView: the plan view's own keys.

#include "project/ui/KxCoorView.h"

#include "app/KxCoreServices.h"
#include "data/KxOverFrameLink.h"
#include "project/KxViewKeys.h"

#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

// Lets the keyboard pan, zoom and run the current task in the plan view. KxViewKeys translates the
// key press or release into an action from the key, the navigation setting and the panning state,
// and this method carries it out through the handlers that serve the mouse. A true result means
// that the key is used up.
bool KxCoorView::RunViewKey(const QKeyEvent& event)
{
    QWidget* widget = GetWidget();
    if (m_bOverview || !widget) return false;
    const bool navHelp = KxCoreServices::Get().GetSetting(KxViewKeys::kNavHelpSetting) != 0;
    const KxViewKeys::Action action =
        event.type() == QEvent::KeyPress
            ? KxViewKeys::Pressed(event.key(), navHelp, m_bPanning != 0, m_pTaskDialog != nullptr, widget->size())
            : KxViewKeys::Released(event.key(), navHelp, m_bPanning != 0);
    // Panning by key starts and ends at the mouse cursor, as with the middle button, so the
    // handlers need it in client coordinates.
    const QPoint cursor = widget->mapFromGlobal(QCursor::pos());
    KxRect area;
    switch (action.kind) {
    case KxViewKeys::Action::None:
        return false;
    case KxViewKeys::Action::ExecuteTask:
        if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->ExecuteTask();
        return true;
    case KxViewKeys::Action::StartPan:
        OnMButtonDown(cursor);
        return true;
    case KxViewKeys::Action::EndPan:
        OnMButtonUp(cursor);
        return true;
    case KxViewKeys::Action::Pan:
        // As a drag from the cursor by the step would, in either pan mode.
        ScrollToPosition(m_ptScroll - QPoint(action.dx, action.dy), 1);
        RefreshView(4, 0, nullptr);
        return true;
    case KxViewKeys::Action::ZoomIn:
    case KxViewKeys::Action::ZoomOut:
        // The window's centre stays in place.
        if (m_pBase && GetMinMaxBox(&area, 1, 0, 0) &&
            WheelStep(action.kind == KxViewKeys::Action::ZoomIn ? 1 : -1, widget->rect().center(), area))
            RefreshView(4, 0, nullptr);
        // The key counts as handled even when no zoom step was possible.
        return true;
    }
    return false;
}
