#pragma once
// kxw::CommandRouter: MFC's command routing. A command or update-UI request goes to the active
// view, its document, the active child frame, the main frame and the application, in this order;
// the first whose own message map handles it wins. Frames install a chain provider (what is active
// now); without one the chain is the application's main window and the application.
//
// A CommandRouter is itself a CmdTarget whose OnCmdMsg routes along its chain, so it can be the
// target of CmdUI::DoUpdate, Menu::UpdateCmdUI and Wnd::UpdateDialogControls:
//
//   kxw::CommandRouter router;                       // the current chain
//   bar->UpdateDialogControls(&router, true);         // tool buttons on idle

#include "platform/KxCmdTarget.h"

#include <functional>
#include <vector>

namespace kxw
{
class CommandRouter : public CmdTarget
{
public:
    struct Chain
    {
        CmdTarget* view = nullptr;
        CmdTarget* document = nullptr;
        CmdTarget* childFrame = nullptr;
        CmdTarget* mainFrame = nullptr;
        CmdTarget* app = nullptr;
        /// The non-null targets in routing order, each once.
        std::vector<CmdTarget*> Ordered() const;
    };
    using ChainProvider = std::function<Chain()>;

    /// Routes along the chain current at each call.
    CommandRouter() = default;
    /// Routes along a fixed chain.
    explicit CommandRouter(const Chain& chain) : m_chain(chain), m_fixed(true) {}

    bool OnCmdMsg(uint id, int code, CmdUI* ui = nullptr, CmdHandlerInfo* info = nullptr) override;
    Chain GetChain() const { return m_fixed ? m_chain : CurrentChain(); }

    /// The chain now: the installed provider's, else {main window of kxw::App, kxw::App}.
    static Chain CurrentChain();
    /// Installs a provider (empty: the default); returns the previous one.
    static ChainProvider SetChainProvider(ChainProvider provider);

    /// Offers the request to each target's own map in order; true when one handled it.
    static bool Route(const Chain& chain, uint id, int code = CN_COMMAND, CmdUI* ui = nullptr,
                      CmdHandlerInfo* info = nullptr);
    /// A menu/accelerator command: dropped when an update handler disables it, else routed.
    /// Returns true when a handler ran (or the command was dropped as disabled).
    static bool Execute(const Chain& chain, uint id);
    /// Whether the command is enabled along the chain (update handler; with disableIfNoHandler, a
    /// command without any handler counts as disabled).
    static bool IsEnabled(const Chain& chain, uint id, bool disableIfNoHandler = false);

private:
    Chain m_chain;
    bool m_fixed = false;
};
} // namespace kxw
