#include "okstra/KxOkstra.h"

#include "okstra/KxOklabiSession.h"
#include "okstra/OklabiAusnahme.h"
#include "platform/KxTrace.h"

#include <stdexcept>

namespace kxokstralists
{
/// What the session answers, or an empty list when there is none or it throws.
template <class List, class Ask> List AskSession(const char* what, Ask ask)
{
    KxOklabiSession* session = KxOklabiSession::Installed();
    if (!session) return List();
    try {
        return ask(*session);
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstra::%s() Oklabi::Ausnahme Exception -%s-"), QString::fromUtf8(what),
                   failure.GibText());
    } catch (const std::exception& failure) {
        kxw::Trace(QStringLiteral("KxOkstra::%s() Exception -%s-"), QString::fromUtf8(what),
                   QString::fromUtf8(failure.what()));
    }
    return List();
}
} // namespace kxokstralists

void KxOkstra::LoadXMLSchemaVersions(QStringList& versions)
{
    versions = kxokstralists::AskSession<QStringList>(
        "LoadXMLSchemaVersions", [](KxOklabiSession& session) { return session.SchemaVersions(); });
}

void KxOkstra::Key_GetDTMTypes(std::vector<QStringList>& types)
{
    types = kxokstralists::AskSession<std::vector<QStringList>>(
        "Key_GetDTMTypes", [](KxOklabiSession& session) { return session.DtmTypes(); });
}
