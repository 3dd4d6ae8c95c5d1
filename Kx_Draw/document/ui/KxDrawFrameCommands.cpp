// KxDrawFrame: the routing of the plan window's commands to the views that handle them.

#include "document/ui/KxDrawFrame.h"

#include "platform/KxCmdUI.h"

bool KxDrawFrame::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    if (KxMDIChildWnd::OnCmdMsg(id, code, ui, info)) return true;
    if (code == kxw::CN_UPDATE_COMMAND_UI) return ui && RouteUpdate(id, ui);
    return code == kxw::CN_COMMAND && !info && RouteCommand(id);
}

bool KxDrawFrame::RouteCommand(uint)
{
    return false;
}

bool KxDrawFrame::RouteUpdate(uint, kxw::CmdUI*)
{
    return false;
}
