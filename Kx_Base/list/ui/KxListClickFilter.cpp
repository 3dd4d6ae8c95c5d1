// KxListClickFilter: left presses on a watched widget.

#include "list/ui/KxListClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

KxListClickFilter::KxListClickFilter(QWidget* widget, std::function<void()> onClick)
    : QObject(widget), m_onClick(std::move(onClick))
{
    widget->installEventFilter(this);
}

bool KxListClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, because only a mouse event may be read as QMouseEvent.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    m_onClick();
    // True ends the press here; the widget itself does not handle it.
    return true;
}
