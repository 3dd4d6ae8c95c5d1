/*
 * Holds one starter for the whole program without owning it; Install returns the previous pointer
 * so that a caller can restore it.
 */
#include "engine/KxDrawTaskStarter.h"

namespace
{
KxDrawTaskStarter* g_drawTaskStarter = nullptr;
}

KxDrawTaskStarter* KxDrawTaskStarter::Get()
{
    return g_drawTaskStarter;
}

KxDrawTaskStarter* KxDrawTaskStarter::Install(KxDrawTaskStarter* starter)
{
    KxDrawTaskStarter* previous = g_drawTaskStarter;
    g_drawTaskStarter = starter;
    return previous;
}
