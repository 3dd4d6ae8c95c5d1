/*
 * Keeps one starter function of the plan wizards for the whole program; GetStarter answers null
 * until SetStarter has run.
 */
#include "profile/KxProfPlanStarter.h"

namespace kxprofplanstarter
{
KxProfPlanStarter::Starter g_planStarter = nullptr;
} // namespace kxprofplanstarter

void KxProfPlanStarter::SetStarter(Starter starter)
{
    kxprofplanstarter::g_planStarter = starter;
}

KxProfPlanStarter::Starter KxProfPlanStarter::GetStarter()
{
    return kxprofplanstarter::g_planStarter;
}
