// KxPlanLayerPreview: the layer preview field of the plan option dialogs.

#include "plangen/ui/KxPlanLayerPreview.h"

#include "framework/ui/KxPaintClickFilter.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxWnd.h"

#include <QPainter>
#include <QWidget>
#include <utility>

// The filter is installed on the field's widget but belongs to the caller. It holds the dialog by
// reference and the widget by pointer, so it must not be used after them.
std::unique_ptr<KxPaintClickFilter> KxPlanLayerPreview::Watch(kxw::Wnd& dialog, int id, Paint paint)
{
    kxw::Wnd* preview = dialog.GetDlgItem(id);
    QWidget* face = preview ? preview->GetWidget() : nullptr;
    if (!face) return nullptr;
    auto events = std::make_unique<KxPaintClickFilter>(
        [paint = std::move(paint)](QWidget* widget) {
            QPainter painter(widget);
            paint(painter, widget->rect());
        },
        [&dialog, face](const QPoint& at, bool) {
            // The press comes in the field's own coordinates. With the field at (100, 290) in the
            // dialog, a press at (3, 2) is sent on as (103, 292).
            const QPoint place = face->mapTo(dialog.GetWidget(), at);
            dialog.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(place.x(), place.y()));
        });
    face->installEventFilter(events.get());
    return events;
}
