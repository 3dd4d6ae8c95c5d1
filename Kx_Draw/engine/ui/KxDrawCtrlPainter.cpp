// KxDrawCtrlPainter: the control paints its own widget.

#include "engine/ui/KxDrawCtrlPainter.h"

#include "engine/ui/KxDrawCtrl.h"

#include <QPaintEvent>
#include <QWidget>

// Forwards the rectangle of each paint event of the control's widget to OnPaint and ends the event
// there, so the widget's own paint handler doesn't run.
KxDrawCtrlPainter::KxDrawCtrlPainter(KxDrawCtrl* control, QObject* parent) : QObject(parent), m_control(control) {}

bool KxDrawCtrlPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || watched != m_control->GetWidget()) return false;
    m_control->OnPaint(static_cast<QPaintEvent*>(event)->rect());
    return true;
}
