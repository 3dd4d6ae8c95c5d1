// KxWinApp: opening the main window's menu at a command.

#include "framework/ui/KxWinApp.h"

#include "platform/KxWnd.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace KxWinAppMenuNs
{
/// The entry of the command in the menu or its submenus; the menu that holds it in *holder.
QAction* FindEntry(QMenu* menu, unsigned id, QMenu** holder)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindEntry(sub, id, holder))
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == id) {
            *holder = menu;
            return action;
        }
    }
    return nullptr;
}
} // namespace KxWinAppMenuNs

int KxWinApp::DisplayMenuID(unsigned id)
{
    kxw::Wnd* main = GetMainWnd();
    auto* window = main ? qobject_cast<QMainWindow*>(main->GetWidget()) : nullptr;
    QMenuBar* bar = window ? window->menuBar() : nullptr;
    if (!bar)
        return 0;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        QMenu* holder = nullptr;
        QAction* entry = menu ? KxWinAppMenuNs::FindEntry(menu, id, &holder) : nullptr;
        if (!entry)
            continue;
        window->activateWindow();
        bar->setActiveAction(top);
        // A submenu of the popup opens on its way to the entry.
        if (holder != menu)
            for (QAction* step : menu->actions())
                if (step->menu() == holder)
                    menu->setActiveAction(step);
        holder->setActiveAction(entry);
        return entry->isEnabled() ? 1 : 0;
    }
    return 0;
}
