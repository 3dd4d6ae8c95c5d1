#include "platform/KxCmdTarget.h"

#include "platform/KxCmdUI.h"
#include "platform/KxMessageMap.h"

namespace kxw
{
CmdTarget::~CmdTarget() = default;

const MessageMap& CmdTarget::ThisMessageMap()
{
    static const MessageMap root;
    return root;
}

const MessageMap* CmdTarget::GetMessageMap() const
{
    return &ThisMessageMap();
}

bool CmdTarget::OnCmdMsg(uint id, int code, CmdUI* ui, CmdHandlerInfo* info)
{
    return DispatchCmdMsg(id, code, ui, info);
}

bool CmdTarget::DispatchCmdMsg(uint id, int code, CmdUI* ui, CmdHandlerInfo* info)
{
    const MessageMap* map = GetMessageMap();
    if (!map)
        return false;
    if (code == CN_UPDATE_COMMAND_UI)
    {
        const MessageMap::Entry* e = map->FindUpdateUI(id);
        if (!e)
            return false;
        if (info)
        {
            info->target = this;
            return true;
        }
        if (!ui)
            return false;
        // As MFC: the handler may ask to continue routing; then the update counts as not handled.
        ui->m_bContinueRouting = false;
        e->onUpdate(this, ui);
        const bool handled = !ui->m_bContinueRouting;
        ui->m_bContinueRouting = false;
        return handled;
    }
    const MessageMap::Entry* e = map->FindCommand(id, code);
    if (!e)
        return false;
    if (info)
    {
        info->target = this;
        return true;
    }
    // The handler may delete this object: nothing below touches it.
    return e->onCommand(this, id);
}
} // namespace kxw
