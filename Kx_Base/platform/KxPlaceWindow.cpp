#include "platform/KxPlaceWindow.h"

#include "platform/KxScreenInfo.h"
#include "platform/KxWnd.h"

#include <QWidget>

#include <algorithm>

namespace kxw
{
void PlaceWindow(Wnd& window, const QRect& frame)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    if (widget->isWindow() && widget->minimumSize() == widget->maximumSize()) {
        const QSize border = widget->frameGeometry().size() - widget->size();
        widget->setFixedSize(std::max(0, frame.width() - border.width()), std::max(0, frame.height() - border.height()));
    }
    window.MoveWindow(frame);
}

void CenterWindow(Wnd& window, const Wnd* over)
{
    if (!window.GetWidget())
        return;
    const ScreenInfo& screen = ScreenInfo::Current();
    // A window not shown yet (the main frame during the start) has no place on the screen to centre over.
    const bool shown = over && over->GetWidget() && over->GetWidget()->window()->isVisible();
    const QRect area = shown ? over->GetWindowRect() : screen.WorkArea();
    const QRect rect = window.GetWindowRect();
    const QPoint centre(area.x() + area.width() / 2, area.y() + area.height() / 2);
    const QRect work = screen.WorkAreaAt(centre);
    int left = centre.x() - rect.width() / 2;
    int top = centre.y() - rect.height() / 2;
    left = std::max(work.x(), std::min(left, work.x() + work.width() - rect.width()));
    top = std::max(work.y(), std::min(top, work.y() + work.height() - rect.height()));
    window.MoveWindow(left, top, rect.width(), rect.height());
}
} // namespace kxw
