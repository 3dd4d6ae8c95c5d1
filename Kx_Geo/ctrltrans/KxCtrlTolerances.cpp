/*
 * Fills the tolerances in field order position, height, distance, from the given core object or
 * from static lookups that need none.
 */
#include "ctrltrans/KxCtrlTolerances.h"

#include "app/KxCoreServices.h"

KxCtrlTolerances KxCtrlTolerances::Of(KxCoreServices& core)
{
    return {core.GetTolerance(0, 0), core.GetTolerance(1, 0), core.GetTolerance(2, 0)};
}

KxCtrlTolerances KxCtrlTolerances::Standard()
{
    return {KxCoreServices::ToleranceAt(0, 0, 0), KxCoreServices::ToleranceAt(0, 1, 0),
            KxCoreServices::ToleranceAt(0, 2, 0)};
}
