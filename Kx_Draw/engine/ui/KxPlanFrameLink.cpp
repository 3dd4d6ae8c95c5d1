/*
 * Climbs from the widget's parent, never the widget itself, to the nearest window object that
 * implements KxPlanFrameLink.
 */
#include "engine/ui/KxPlanFrameLink.h"

#include "platform/KxWnd.h"

#include <QWidget>

KxPlanFrameLink* KxPlanFrameLink::Of(const QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto* frame = dynamic_cast<KxPlanFrameLink*>(kxw::Wnd::FromWidget(parent))) return frame;
    return nullptr;
}
