#include "stdfile/KxJobXMLDecision.h"

#include "platform/KxStringTable.h"

KxJobXMLDecision::KxJobXMLDecision(bool load, bool lines)
    // The NAS writer's message holds the number 7550 of this library, so the import title is no table text.
    : KxDecision(kDialogId, load ? QStringLiteral("JobXML Import") : kxw::LoadString(7556))
    , m_load(load)
    , m_lines(lines)
{
}
