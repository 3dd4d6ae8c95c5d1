#include "ptcalc/KxPtCalcTolerances.h"

#include "app/KxCoreServices.h"

KxPtCalcTolerances KxPtCalcTolerances::Core()
{
    KxCoreServices& core = KxCoreServices::Get();
    return {core.GetTolerance(0, 0), core.GetTolerance(1, 0), core.GetTolerance(2, 0), core.GetTolerance(3, 0)};
}
