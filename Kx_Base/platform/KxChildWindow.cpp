/*
 * Moves a window's widget into its parent's widget, changing nothing unless both exist.
 */
#include "platform/KxChildWindow.h"

#include "platform/KxWnd.h"

#include <QWidget>

namespace kxw
{
bool MakeChildWindow(Wnd& window)
{
    QWidget* widget = window.GetWidget();
    Wnd* parent = window.GetParent();
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    if (!widget || !parentWidget)
        return false;
    widget->setWindowModality(Qt::NonModal);
    // Qt hides a reparented widget, so it has to be shown afterwards.
    widget->setParent(parentWidget, Qt::Widget);
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}
} // namespace kxw
