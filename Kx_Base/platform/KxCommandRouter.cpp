/*
 * Sends a command or update request along an ordered list of targets until one handles it. The
 * list comes from a process-wide provider function or, without one, from the running application
 * and its main window. Execute lets the update handlers speak first through a recording TestCmdUI
 * and routes the command only when they leave it enabled.
 */
#include "platform/KxCommandRouter.h"

#include "platform/KxApp.h"
#include "platform/KxCmdUI.h"
#include "platform/KxWnd.h"

#include <algorithm>

namespace kxw
{
namespace
{
CommandRouter::ChainProvider& Provider()
{
    static CommandRouter::ChainProvider provider;
    return provider;
}
} // namespace

std::vector<CmdTarget*> CommandRouter::Chain::Ordered() const
{
    std::vector<CmdTarget*> targets;
    // A target that fills two roles keeps its first place: view A, mainFrame A and app B give A,
    // B, so A is asked once.
    for (CmdTarget* t : {view, document, childFrame, mainFrame, app})
        if (t && std::find(targets.begin(), targets.end(), t) == targets.end())
            targets.push_back(t);
    return targets;
}

CommandRouter::Chain CommandRouter::CurrentChain()
{
    if (Provider())
        return Provider()();
    Chain chain;
    if (App* app = App::Current())
    {
        chain.mainFrame = app->GetMainWnd();
        chain.app = app;
    }
    return chain;
}

CommandRouter::ChainProvider CommandRouter::SetChainProvider(ChainProvider provider)
{
    ChainProvider previous = std::move(Provider());
    Provider() = std::move(provider);
    return previous;
}

bool CommandRouter::Route(const Chain& chain, uint id, int code, CmdUI* ui, CmdHandlerInfo* info)
{
    for (CmdTarget* target : chain.Ordered())
        if (target->DispatchCmdMsg(id, code, ui, info))
            return true; // the handler may have deleted targets of the chain: stop here
    return false;
}

bool CommandRouter::OnCmdMsg(uint id, int code, CmdUI* ui, CmdHandlerInfo* info)
{
    return Route(GetChain(), id, code, ui, info);
}

bool CommandRouter::IsEnabled(const Chain& chain, uint id, bool disableIfNoHandler)
{
    TestCmdUI test;
    test.m_nID = id;
    // The result is ignored because a handler that sets only a check mark says nothing about
    // enabling; m_bEnableChanged tells the difference.
    Route(chain, id, CN_UPDATE_COMMAND_UI, &test, nullptr);
    if (test.m_bEnableChanged)
        return test.enabled;
    if (!disableIfNoHandler)
        return true;
    CmdHandlerInfo info;
    return Route(chain, id, CN_COMMAND, nullptr, &info);
}

bool CommandRouter::Execute(const Chain& chain, uint id)
{
    if (!IsEnabled(chain, id, false))
        return true;
    return Route(chain, id, CN_COMMAND, nullptr, nullptr);
}
} // namespace kxw
