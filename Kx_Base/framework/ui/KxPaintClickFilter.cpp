#include "framework/ui/KxPaintClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

#include <utility>

KxPaintClickFilter::KxPaintClickFilter(std::function<void(QWidget*)> paint,
                                       std::function<void(const QPoint&, bool)> click)
    : m_paint(std::move(paint)), m_click(std::move(click))
{
}

bool KxPaintClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::Paint) m_paint(widget);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_click(mouse->position().toPoint(), mouse->modifiers().testFlag(Qt::ControlModifier));
    }
    return false;
}
