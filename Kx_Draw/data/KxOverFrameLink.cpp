// KxOverFrameLink: the installed main frame of the running program.

#include "data/KxOverFrameLink.h"

namespace
{
KxOverFrameLink* g_pInstalledOverFrame = nullptr;
} // namespace

KxOverFrameLink* KxOverFrameLink::Get()
{
    return g_pInstalledOverFrame;
}

KxOverFrameLink* KxOverFrameLink::Install(KxOverFrameLink* frame)
{
    KxOverFrameLink* previous = g_pInstalledOverFrame;
    g_pInstalledOverFrame = frame;
    return previous;
}
