#include "tachy/KxRawTolerances.h"

#include "app/KxCoreServices.h"

KxRawTolerances KxRawTolerances::FromCore()
{
    KxCoreServices& core = KxCoreServices::Get();
    return KxRawTolerances{core.GetTolerance(2, 0), core.GetTolerance(3, 0), core.GetTolerance(4, 0)};
}
