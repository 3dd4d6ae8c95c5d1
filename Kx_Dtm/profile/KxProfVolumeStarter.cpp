/*
 * Holds one process-wide starter pointer, null until SetStarter installs one, so callers of
 * GetStarter must test for null.
 */
#include "profile/KxProfVolumeStarter.h"

namespace kxprofvolumestarter
{
KxProfVolumeStarter::Starter g_volumeStarter = nullptr;
} // namespace kxprofvolumestarter

void KxProfVolumeStarter::SetStarter(Starter starter)
{
    kxprofvolumestarter::g_volumeStarter = starter;
}

KxProfVolumeStarter::Starter KxProfVolumeStarter::GetStarter()
{
    return kxprofvolumestarter::g_volumeStarter;
}
