#pragma once
// kxw::CmdTarget: anything that has a message map and takes commands (the CCmdTarget role):
// windows (kxw::Wnd), documents and the application. OnCmdMsg searches the object's map chain
// (derived class first) for a command, control-notification or update-UI entry.

#include "platform/KxMsg.h"

#include <QtGlobal>

namespace kxw
{
class CmdUI;
class MessageMap;

/// OnCmdMsg codes besides the control notification codes (0 is also BN_CLICKED and menu commands).
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

/// When passed to OnCmdMsg, the call only probes: it says whether a handler exists (and which
/// target has it) without calling it.
struct CmdHandlerInfo
{
    class CmdTarget* target = nullptr;
};

class CmdTarget
{
public:
    CmdTarget() = default;
    virtual ~CmdTarget();
    CmdTarget(const CmdTarget&) = delete;
    CmdTarget& operator=(const CmdTarget&) = delete;

    /// Routes a command (code CN_COMMAND or a control notification code) or an update request
    /// (CN_UPDATE_COMMAND_UI with ui) to this object's map. Returns true when handled. Frames,
    /// views and dialogs override it to route further (see CommandRouter).
    virtual bool OnCmdMsg(uint id, int code, CmdUI* ui = nullptr, CmdHandlerInfo* info = nullptr);

    /// The map of the object's most derived class that declares one (KXW_DECLARE_MAP).
    virtual const MessageMap* GetMessageMap() const;
    /// The root map (empty); KXW_MAP(C, kxw::Wnd) or KXW_MAP(C, kxw::CmdTarget) chain to it.
    static const MessageMap& ThisMessageMap();

    /// The search of this object's own map chain only (no routing to other objects); OnCmdMsg's
    /// default and what CommandRouter calls for each target of its chain.
    bool DispatchCmdMsg(uint id, int code, CmdUI* ui, CmdHandlerInfo* info);
};
} // namespace kxw
