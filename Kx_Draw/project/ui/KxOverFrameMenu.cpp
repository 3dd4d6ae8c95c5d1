// KxOverFrame: the menu bar, which shows the menu of the active child window or the frame's own.

#include "project/ui/KxOverFrame.h"

#include "framework/ui/KxMDIChildWnd.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace
{
/// The update handlers of a menu item shown by a QAction.
class OverFrameActionUI : public kxw::CmdUI
{
public:
    explicit OverFrameActionUI(QAction* action) : m_action(action) { m_nID = action->data().toUInt(); }
    void Enable(bool on) override
    {
        m_action->setEnabled(on);
        m_bEnableChanged = true;
    }
    void SetCheck(int check) override
    {
        m_action->setCheckable(check != 0);
        m_action->setChecked(check != 0);
    }
    void SetRadio(bool on) override { SetCheck(on ? 1 : 0); }
    void SetText(const QString& text) override { m_action->setText(text); }

private:
    QAction* m_action;
};

/// Fills the popup's recent-file and window lists, then runs the update handlers of its commands (its submenus
/// update when they open); an item that no handler takes is greyed.
void OverFrameUpdatePopup(QMenu* menu, kxw::CmdTarget* target)
{
    if (auto* frame = dynamic_cast<KxPersMDIFrame*>(target)) frame->InitMenuPopup(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || action->data().toUInt() == 0) continue;
        OverFrameActionUI ui(action);
        ui.DoUpdate(target, true);
    }
}

/// Connects the opening of a popup and of its submenus to the update handlers.
void OverFrameConnectPopup(QMenu* menu, kxw::CmdTarget* target, QObject* context)
{
    QObject::connect(menu, &QMenu::aboutToShow, context, [menu, target] { OverFrameUpdatePopup(menu, target); });
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu()) OverFrameConnectPopup(sub, target, context);
}
} // namespace

QMenuBar* KxOverFrame::GetMenuBar() const
{
    QMainWindow* window = GetMainWindow();
    return window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
}

bool KxOverFrame::LoadDefaultMenu(unsigned menuId)
{
    auto menu = std::make_unique<kxw::Menu>();
    if (!menu->LoadMenu(menuId)) return false;
    m_pDefaultMenu = std::move(menu);
    if (QMdiArea* area = GetMdiArea())
        QObject::connect(area, &QMdiArea::subWindowActivated, Context(), [this] { UpdateFrameMenu(); });
    UpdateFrameMenu();
    return true;
}

void KxOverFrame::UpdateFrameMenu()
{
    if (IsBeingDestroyed()) return;
    const KxMDIChildWnd* child = GetMenuChild();
    const kxw::Menu* childMenu = child ? child->GetFrameMenu() : nullptr;
    ShowMenu(childMenu ? childMenu : m_pDefaultMenu.get());
}

const KxMDIChildWnd* KxOverFrame::GetMenuChild() const
{
    // The area has no active window while the program is not active (a dialog just closed, another program has
    // the focus); its current window stays, and so does its menu. A child on its way out is hidden at once.
    QMdiArea* area = IsWindow() ? GetMdiArea() : nullptr;
    QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
    return current && !current->isHidden() ? dynamic_cast<KxMDIChildWnd*>(kxw::Wnd::FromWidget(current)) : nullptr;
}

void KxOverFrame::ShowMenu(const kxw::Menu* menu)
{
    QMainWindow* window = GetMainWindow();
    if (!window || !menu) return;
    QMenuBar* bar = GetMenuBar();
    if (!bar) {
        bar = new QMenuBar(window);
        window->setMenuBar(bar);
    }
    // The menu shown already stays while one of its popups is open: the click on the bar of an inactive window
    // opens the popup first and activates the window afterwards, and that activation asks for the same menu.
    if (menu == m_pShownMenu && ShownPopupOpen()) return;
    // The popups shown so far may be inside the command of one of their items: they go when it has returned.
    bar->clear();
    m_retiredPopups.append(m_shownPopups);
    m_shownPopups.clear();
    ReleaseRetiredPopups();
    m_pShownMenu = menu;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        const kxw::Menu* popupMenu = menu->GetSubMenu(i);
        if (!popupMenu) continue;
        QMenu* popup = popupMenu->CreateQMenu(bar);
        popup->setTitle(menu->GetMenuString(unsigned(i), kxw::MF_BYPOSITION));
        bar->addMenu(popup);
        m_shownPopups.append(popup);
        OverFrameConnectPopup(popup, this, Context());
        // The items of submenus reach their top popup as well: one connection per top popup.
        QObject::connect(popup, &QMenu::triggered, Context(), [this](QAction* action) {
            if (const uint id = action->data().toUInt()) RunMenuCommand(id);
        });
    }
}

bool KxOverFrame::ShownPopupOpen() const
{
    return std::any_of(m_shownPopups.begin(), m_shownPopups.end(),
                       [](const QPointer<QMenu>& popup) { return popup && popup->isVisible(); });
}

void KxOverFrame::RunMenuCommand(uint id)
{
    ++m_nMenuCommands;
    SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
    --m_nMenuCommands;
    ReleaseRetiredPopups();
}

void KxOverFrame::ReleaseRetiredPopups()
{
    if (m_nMenuCommands > 0) return;
    // Possibly still inside the signal of the popup whose item ran: deleteLater waits until control is back in the
    // event loop that delivered the choice; a loop nested deeper does not delete them.
    for (const QPointer<QMenu>& popup : std::as_const(m_retiredPopups))
        if (popup) popup->deleteLater();
    m_retiredPopups.clear();
}
