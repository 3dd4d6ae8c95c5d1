#include "tachy/KxRawTolerances.h"

#include "app/KxCoreServices.h"

KxRawTolerances KxRawTolerances::Of(KxCoreServices& core)
{
    return KxRawTolerances{core.GetTolerance(2, 0), core.GetTolerance(3, 0), core.GetTolerance(4, 0)};
}

KxRawTolerances KxRawTolerances::Standard()
{
    // A locator of its own starts at the standard level and is asked for nothing else.
    KxCoreServices standard;
    return Of(standard);
}
