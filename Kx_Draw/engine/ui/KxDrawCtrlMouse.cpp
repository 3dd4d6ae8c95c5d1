// KxDrawCtrlMouse: focus on a press and the right button of a drawing control's widget.

#include "engine/ui/KxDrawCtrlMouse.h"

#include "engine/ui/KxDrawCoreInput.h"
#include "engine/ui/KxDrawCtrl.h"

#include <QMouseEvent>
#include <QWidget>

// Watches button presses on the control's widget: each press first secures the keyboard focus,
// then a right press goes to OnRButtonDown and stops here, while other presses go on.
KxDrawCtrlMouse::KxDrawCtrlMouse(KxDrawCtrl* control, QObject* parent) : QObject(parent), m_control(control) {}

bool KxDrawCtrlMouse::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = m_control->GetWidget();
    if (watched != widget || event->type() != QEvent::MouseButtonPress) return false;
    if (!widget->hasFocus()) widget->setFocus(Qt::MouseFocusReason);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return false;
    // In a press event buttons() already includes the button just pressed, so the flags contain
    // the right button.
    m_control->OnRButtonDown(KxDrawCoreInput::MouseFlags(mouse->buttons(), mouse->modifiers()),
                             mouse->position().toPoint());
    return true;
}
