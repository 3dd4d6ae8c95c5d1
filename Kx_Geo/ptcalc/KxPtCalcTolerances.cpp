#include "ptcalc/KxPtCalcTolerances.h"

#include "app/KxCoreServices.h"

KxPtCalcTolerances KxPtCalcTolerances::Of(KxCoreServices& core)
{
    return {core.GetTolerance(0, 0), core.GetTolerance(1, 0), core.GetTolerance(2, 0), core.GetTolerance(3, 0)};
}

KxPtCalcTolerances KxPtCalcTolerances::Standard()
{
    // A locator of its own starts at the standard level and is asked for nothing else.
    KxCoreServices standard;
    return Of(standard);
}
