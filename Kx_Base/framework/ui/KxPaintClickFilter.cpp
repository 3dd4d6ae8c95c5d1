/*
 * Turns Qt paint and mouse events of a watched widget into calls of two stored functions, without
 * consuming either kind of event. Install builds both functions for a kxw window: painting gets a
 * QPainter that lives for one call, and a left press is sent on as WM_LBUTTONDOWN with the
 * position packed into lParam. The click function keeps a reference to the window, so the filter
 * must not be used after the window is gone.
 */
#include "framework/ui/KxPaintClickFilter.h"

#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxWnd.h"

#include <QMouseEvent>
#include <QPainter>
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
    // An event filter runs before the widget's own paintEvent, and the false below lets that
    // follow; whatever the widget draws itself lands on top of this.
    if (widget && event->type() == QEvent::Paint) m_paint(widget);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_click(mouse->position().toPoint(), mouse->modifiers().testFlag(Qt::ControlModifier));
    }
    return false;
}

std::unique_ptr<KxPaintClickFilter> KxPaintClickFilter::Install(kxw::Wnd& window,
                                                                std::function<void(QPainter&)> paint, bool clicks)
{
    auto filter = std::make_unique<KxPaintClickFilter>(
        [paint = std::move(paint)](QWidget* widget) {
            QPainter painter(widget);
            paint(painter);
        },
        [&window, clicks](const QPoint& at, bool) {
            if (clicks) window.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(at.x(), at.y()));
        });
    window.GetWidget()->installEventFilter(filter.get());
    return filter;
}
