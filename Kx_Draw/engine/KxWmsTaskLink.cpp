/*
 * Keeps one maker function in a file-level pointer and passes each start request on to it; Install
 * returns the maker it replaces, so a caller can put that one back.
 */
#include "engine/KxWmsTaskLink.h"

#include "engine/KxDrawDialogLink.h"

namespace
{
KxWmsTaskLink::Maker g_wmsTaskMaker = nullptr;
}

std::unique_ptr<KxDrawDialogLink> KxWmsTaskLink::Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element,
                                                       unsigned taskId)
{
    if (!g_wmsTaskMaker) return nullptr;
    return g_wmsTaskMaker(view, sheet, element, taskId);
}

KxWmsTaskLink::Maker KxWmsTaskLink::Install(Maker maker)
{
    const Maker previous = g_wmsTaskMaker;
    g_wmsTaskMaker = maker;
    return previous;
}
