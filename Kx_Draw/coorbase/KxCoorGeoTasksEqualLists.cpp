// KxCoorGeoTasks: the lists of the points of equal names and of equal positions, written by the equal-point tasks.

#include "coorbase/KxCoorGeoTasks.h"

#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxEqualListLink.h"

int KxCoorGeoTasks::ListEqualNames(KxFeedback& feedback)
{
    KxEqualListLink* link = KxEqualListLink::Get();
    if (!link || m_reads.access.GetMultiPointCount() < 1) return 0;
    return m_calls.listEqualPoints(*link, 0, feedback);
}

int KxCoorGeoTasks::ListEqualPos(KxFeedback& feedback)
{
    KxEqualListLink* link = KxEqualListLink::Get();
    if (!link || m_reads.pointCount < 1) return 0;
    return m_calls.listEqualPoints(*link, 1, feedback);
}
