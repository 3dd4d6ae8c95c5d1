// KxProfsEditStarter: the installed starter of the profiles editing task.

#include "profile/KxProfsEditStarter.h"

namespace kxprofseditstarter
{
KxProfsEditStarter::Starter& Installed()
{
    static KxProfsEditStarter::Starter starter = nullptr;
    return starter;
}
} // namespace kxprofseditstarter

void KxProfsEditStarter::SetStarter(Starter starter)
{
    kxprofseditstarter::Installed() = starter;
}

KxProfsEditStarter::Starter KxProfsEditStarter::GetStarter()
{
    return kxprofseditstarter::Installed();
}
