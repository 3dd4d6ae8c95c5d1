#include "surface/KxSurfaceTasks.h"

namespace kxsurfacetasks
{
KxSurfaceTasks::Starter g_editStarter = nullptr;
} // namespace kxsurfacetasks

void KxSurfaceTasks::SetEditStarter(Starter starter)
{
    kxsurfacetasks::g_editStarter = starter;
}

KxSurfaceTasks::Starter KxSurfaceTasks::GetEditStarter()
{
    return kxsurfacetasks::g_editStarter;
}
