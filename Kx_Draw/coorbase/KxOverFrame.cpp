// KxOverFrame: the installed main frame of the running program.

#include "coorbase/KxOverFrame.h"

namespace
{
KxOverFrame* g_pInstalledOverFrame = nullptr;
} // namespace

KxOverFrame* KxOverFrame::Get()
{
    return g_pInstalledOverFrame;
}

KxOverFrame* KxOverFrame::Install(KxOverFrame* frame)
{
    KxOverFrame* previous = g_pInstalledOverFrame;
    g_pInstalledOverFrame = frame;
    return previous;
}
