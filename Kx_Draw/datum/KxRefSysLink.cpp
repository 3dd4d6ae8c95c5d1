/*
 * Keeps the one KxRefSysLink of the program: Get() returns null until Install() sets it, and
 * nothing here deletes it.
 */
#include "api/KxRefSysLink.h"

namespace
{
KxRefSysLink*& RefSysLinkSlot()
{
    static KxRefSysLink* link = nullptr;
    return link;
}
} // namespace

KxRefSysLink* KxRefSysLink::Get()
{
    return RefSysLinkSlot();
}

void KxRefSysLink::Install(KxRefSysLink* link)
{
    RefSysLinkSlot() = link;
}
