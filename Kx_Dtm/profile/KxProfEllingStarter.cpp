/*
 * Holds one function pointer for the program, null until SetStarter stores another; callers of
 * GetStarter must expect null.
 */
#include "profile/KxProfEllingStarter.h"

namespace kxprofellingstarter
{
KxProfEllingStarter::Starter g_ellingStarter = nullptr;
} // namespace kxprofellingstarter

void KxProfEllingStarter::SetStarter(Starter starter)
{
    kxprofellingstarter::g_ellingStarter = starter;
}

KxProfEllingStarter::Starter KxProfEllingStarter::GetStarter()
{
    return kxprofellingstarter::g_ellingStarter;
}
