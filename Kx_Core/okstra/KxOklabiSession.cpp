#include "okstra/KxOklabiSession.h"

namespace
{
KxOklabiSession* g_oklabiSession = nullptr;
} // namespace

KxOklabiSession* KxOklabiSession::Install(KxOklabiSession* session)
{
    KxOklabiSession* previous = g_oklabiSession;
    g_oklabiSession = session;
    return previous;
}

KxOklabiSession* KxOklabiSession::Installed()
{
    return g_oklabiSession;
}
