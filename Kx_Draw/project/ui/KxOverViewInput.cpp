// KxOverViewInput: double click, right button and context menu of the overview.

#include "project/ui/KxOverViewInput.h"

#include "project/ui/KxOverView.h"

#include <QMouseEvent>
#include <QWidget>

KxOverViewInput::KxOverViewInput(KxOverView* view, QObject* parent) : QObject(parent), m_view(view) {}

bool KxOverViewInput::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects pass through. A true return ends an event here, a false one lets it
    // go on to the view's own handling.
    if (watched != m_view->GetWidget()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button beeps, but a double click of every button ends here.
        if (mouse->button() == Qt::LeftButton) m_view->OnLButtonDblClk(0, mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        m_view->OnRButtonDown(0, mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release is taken like its press, so that the view never sees half a right click.
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
