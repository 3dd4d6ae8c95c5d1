// KxCoorGeoTasks: the lists of the points of equal names and of equal positions, written by the equal-point tasks.

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxEqualListLink.h"
#include "points/KxPointArray.h"

int KxCoorGeoTasks::ListEqualNames(KxFeedback& feedback)
{
    KxEqualListLink* link = KxEqualListLink::Get();
    if (!link || m_base.GetMultiPointCount() < 1) return 0;
    return link->ListEqualPoints(m_base, 0, feedback);
}

int KxCoorGeoTasks::ListEqualPos(KxFeedback& feedback)
{
    KxEqualListLink* link = KxEqualListLink::Get();
    if (!link || m_base.GetPointCount() < 1) return 0;
    return link->ListEqualPoints(m_base, 1, feedback);
}
