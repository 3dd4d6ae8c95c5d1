/*
 * Schedules a repaint of the list's viewport; a widget that is no scroll area is left alone.
 */
#include "tachy/ui/KxListRefresh.h"

#include "list/ui/KxListCtrl.h"

#include <QAbstractScrollArea>

void KxListRefresh::Rows(KxListCtrl& list)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(list.GetWidget()))
        area->viewport()->update();
}
