// KxDrawCtrlEvents: paint and keys of a drawing control's widget.

#include "engine/ui/KxDrawCtrlEvents.h"

#include "engine/ui/KxDrawCtrl.h"

#include <QPaintEvent>
#include <QWidget>

// Passes the widget's paint rectangle to the control and swallows its keys; other events, and
// those of other objects, go on.
KxDrawCtrlEvents::KxDrawCtrlEvents(KxDrawCtrl* control, QObject* parent) : QObject(parent), m_control(control) {}

bool KxDrawCtrlEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control->GetWidget()) return false;
    switch (event->type()) {
    case QEvent::Paint:
        m_control->OnPaint(static_cast<QPaintEvent*>(event)->rect());
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Qt offers an ignored key to the parent widget even after a filter returned true, so both
        // are needed.
        event->accept();
        return true;
    default:
        return false;
    }
}
