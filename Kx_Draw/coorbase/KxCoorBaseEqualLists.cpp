// KxCoorBase: the lists of the points of equal names and of equal positions, written by the equal-point tasks.

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxEqualListLink.h"
#include "points/KxPointArray.h"

int KxCoorBase::ListEqualNames(KxFeedback& feedback)
{
    KxEqualListLink* link = KxEqualListLink::Get();
    if (!link || GetMultiPointCount() < 1)
        return 0;
    return link->ListEqualPoints(*this, 0, feedback);
}

int KxCoorBase::ListEqualPos(KxFeedback& feedback)
{
    KxEqualListLink* link = KxEqualListLink::Get();
    if (!link || GetPointCount() < 1)
        return 0;
    return link->ListEqualPoints(*this, 1, feedback);
}
