/*
 * Translates Qt events of the overview's widget into calls of the view's message handlers. The
 * return value steers each event: true ends it here, false passes it on to the filter installed
 * earlier and to the widget. Paints, left and right presses, left releases and moves end here.
 * Enter, loss of focus and resize trigger an action and still travel on.
 */
#include "engine/ui/KxFocusViewInput.h"

#include "engine/ui/KxDrawCoreInput.h"
#include "engine/ui/KxFocusView.h"
#include "platform/KxDC.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

KxFocusViewInput::KxFocusViewInput(KxFocusView* view, QObject* parent) : QObject(parent), m_view(view) {}

void KxFocusViewInput::Paint()
{
    // A QPainter on a widget is valid during its paint event, so the painter and the device
    // context live no longer than this call.
    QPainter painter(m_view->GetWidget());
    kxw::DC dc(&painter);
    m_view->OnPrepareDC(&dc, nullptr);
    m_view->OnDraw(&dc);
}

bool KxFocusViewInput::MouseEvent(QEvent* event)
{
    // The cast holds because eventFilter hands over presses, releases and moves alone.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    const unsigned flags = KxDrawCoreInput::MouseFlags(mouse->buttons(), mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_view->OnLButtonDown(flags, point);
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            m_view->OnRButtonDown(flags, point);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton) return false;
        m_view->OnLButtonUp(flags, point);
        return true;
    default:
        m_view->OnMouseMove(flags, point);
        // Qt sends no cursor message per move, so the shape is chosen here after the drag step.
        m_view->OnSetCursor(KxFocusView::kHitClient);
        return true;
    }
}

bool KxFocusViewInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->GetWidget()) return false;
    switch (event->type()) {
    case QEvent::Paint:
        Paint();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return MouseEvent(event);
    case QEvent::Enter:
        m_view->OnSetCursor(KxFocusView::kHitClient);
        return false;
    case QEvent::FocusOut:
        m_view->CancelZoomMode();
        return false;
    case QEvent::Resize:
        // The picture no longer fits the window: the next paint draws the sheet anew (the engine sizes on).
        m_view->OnRedraw();
        return false;
    default:
        return false;
    }
}
