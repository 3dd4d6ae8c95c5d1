// The user tasks of the project window: the "&Eigene" menu built from the project's user extension and the state
// of its items.

#include "project/ui/KxCoorFrame.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxUser.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxMenu.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "project/ui/KxProjectWindowTexts.h"

#include <algorithm>
#include <iterator>

void KxCoorFrame::LoadUserMenu()
{
    m_pUserMenu.reset();
    const auto* shared =
        kxw::ResourceRegistry::Instance().FindAs<kxw::MenuTemplate>(kxw::ResourceType::Menu, int(kResourceId));
    kxw::MenuTemplate frameMenu = shared ? *shared : kxw::MenuTemplate(kResourceId);
    KxUser* user = m_pBase ? m_pBase->GetUser(1) : nullptr;
    kxw::MenuTemplate tasks;
    if (user)
        for (const auto& [id, text] : user->ListTasks())
            tasks.item(id, text);
    if (!tasks.items.empty()) {
        m_pUserMenu = std::make_unique<kxw::Menu>();
        m_pUserMenu->LoadTemplate(tasks);
        frameMenu.popup(kxw::StringTable::Load(kxprojectwnd::kUserMenuTitle), std::move(tasks));
        // The popup was appended; it moves up to its place when the menu is longer.
        const auto place =
            frameMenu.items.begin() + std::min<std::ptrdiff_t>(kUserMenuPosition, std::ssize(frameMenu.items) - 1);
        std::rotate(place, frameMenu.items.end() - 1, frameMenu.items.end());
    }
    m_pFrameMenu = std::make_unique<kxw::Menu>();
    m_pFrameMenu->LoadTemplate(frameMenu);
}

bool KxCoorFrame::UpdateUserTask(uint id, kxw::CmdUI* ui)
{
    KxUser* user = m_pBase ? m_pBase->GetUser(1) : nullptr;
    if (!user || !ui) return false;
    user->UpdateTaskUI(id, ui);
    return true;
}
