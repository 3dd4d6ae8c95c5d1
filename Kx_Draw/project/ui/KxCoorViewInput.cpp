// KxCoorViewInput: Qt events of a project view to its handlers.

#include "project/ui/KxCoorViewInput.h"

#include "platform/KxMessages.h"
#include "project/ui/KxCoorView.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

// Only stores the view. Events arrive once the object is installed as an event filter on the
// view's widget.
KxCoorViewInput::KxCoorViewInput(KxCoorView* view, QObject* parent) : QObject(parent), m_view(view) {}

// Called by eventFilter() for four mouse event types only, which makes the cast valid and leaves
// plain moves for the default branch. The flags describe the buttons held after the event, so a
// left release comes without MK_LBUTTON.
bool KxCoorViewInput::MouseEvent(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    unsigned flags = 0;
    if (mouse->buttons() & Qt::LeftButton) flags |= kxm::MK_LBUTTON;
    if (mouse->buttons() & Qt::MiddleButton) flags |= kxm::MK_MBUTTON;
    if (mouse->modifiers() & Qt::ShiftModifier) flags |= kxm::MK_SHIFT;
    if (mouse->modifiers() & Qt::ControlModifier) flags |= kxm::MK_CONTROL;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // button() names the button that caused this event, while buttons() above gives those held
        // down.
        if (mouse->button() == Qt::LeftButton) m_view->OnLButtonDown(flags, point);
        if (mouse->button() == Qt::MiddleButton) m_view->OnMButtonDown(point);
        if (mouse->button() == Qt::RightButton) m_view->OnRButtonDown(flags, point);
        return true;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton) m_view->OnLButtonDblClk(flags, point);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) m_view->OnLButtonUp(flags, point);
        if (mouse->button() == Qt::MiddleButton) m_view->OnMButtonUp(point);
        return true;
    default:
        m_view->OnMouseMove(flags, point);
        // The cursor follows the move, so it is chosen from the state that OnMouseMove() has left.
        m_view->OnSetCursor(point);
        return true;
    }
}

// True ends the handling of an event; false lets the widget receive it as well.
bool KxCoorViewInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->GetWidget()) return false;
    switch (event->type()) {
    case QEvent::Paint: {
        // Qt allows painting on a widget only during its paint event; the block ends the painter
        // before the filter returns.
        QPainter painter(m_view->GetWidget());
        m_view->OnDraw(painter, static_cast<QPaintEvent*>(event)->rect());
        return true;
    }
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        m_view->OnSize(size.width(), size.height());
        // The widget still needs its own resize handling.
        return false;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt gives the angle in eighths of a degree, so a common wheel notch is 120. A result of 0
        // passes the event on.
        return m_view->OnMouseWheel(wheel->angleDelta().y(), wheel->position().toPoint()) != 0;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return MouseEvent(event);
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = m_view->GetTipText(help->pos());
        // An empty text also removes a tip still showing from an earlier position.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, m_view->GetWidget());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A running task gets each key first, Alt included; the view sees only what the task
        // leaves.
        if (m_view->ForwardKeyToTask(*key)) return true;
        // Alt held over the view is the zoom key; the menu bar must not take it.
        if (key->key() != Qt::Key_Alt) return m_view->TranslateViewKey(*key);
        m_view->OnZoomKey(event->type() == QEvent::KeyPress);
        return true;
    }
    case QEvent::FocusOut:
        m_view->OnKillFocus();
        return false;
    default:
        return false;
    }
}
