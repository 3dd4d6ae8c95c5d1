/*
 * Keeps one process-wide session pointer and the default axis calls, which throw so that a session
 * without alignment objects need not override them.
 */
#include "okstra/KxOklabiSession.h"

#include <stdexcept>

namespace
{
KxOklabiSession* g_oklabiSession = nullptr;
} // namespace

void KxOklabiSession::ReadAxes(const QString& /*path*/, bool /*xml*/, KxOkstraAxisFileData& /*data*/)
{
    throw std::runtime_error("Die OKSTRA-Sitzung kennt keine Achsobjekte.");
}

void KxOklabiSession::WriteAxes(const QString& /*path*/, const KxOkstraAxisOutput& /*output*/)
{
    throw std::runtime_error("Die OKSTRA-Sitzung kennt keine Achsobjekte.");
}

KxOklabiSession* KxOklabiSession::Install(KxOklabiSession* session)
{
    // The caller gets the replaced pointer back and can reinstall it later; nothing is deleted
    // here.
    KxOklabiSession* previous = g_oklabiSession;
    g_oklabiSession = session;
    return previous;
}

KxOklabiSession* KxOklabiSession::Installed()
{
    return g_oklabiSession;
}
