/*
 * Keeps one starter function per task in a fixed table; a task number outside it is ignored when
 * setting and answered with nullptr when asking.
 */
#include "surface/KxSurfaceTasks.h"

#include <array>

namespace kxsurfacetasks
{
std::array<KxSurfaceTasks::Starter, KxSurfaceTasks::kTaskCount> g_starters{};
} // namespace kxsurfacetasks

void KxSurfaceTasks::SetStarter(Task task, Starter starter)
{
    if (task >= 0 && task < kTaskCount) kxsurfacetasks::g_starters[size_t(task)] = starter;
}

KxSurfaceTasks::Starter KxSurfaceTasks::GetStarter(Task task)
{
    return task >= 0 && task < kTaskCount ? kxsurfacetasks::g_starters[size_t(task)] : nullptr;
}
