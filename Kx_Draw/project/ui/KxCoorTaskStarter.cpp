// KxCoorTaskStarter: the installed starter of a project view's editing tasks.

#include "project/ui/KxCoorTaskStarter.h"

namespace
{
KxCoorTaskStarter* g_coorTaskStarter = nullptr;
}

KxCoorTaskStarter* KxCoorTaskStarter::Get()
{
    return g_coorTaskStarter;
}

KxCoorTaskStarter* KxCoorTaskStarter::Install(KxCoorTaskStarter* starter)
{
    KxCoorTaskStarter* previous = g_coorTaskStarter;
    g_coorTaskStarter = starter;
    return previous;
}
