#include "utilities/ui/KxMenuHelpers.h"

#include "platform/KxMenu.h"

namespace
{
/// Position of the item with the command id among the menu's own items, -1 when it has none.
int MenuHelperItemPosition(const kxw::Menu& menu, unsigned commandId)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (menu.GetMenuItemID(position) == commandId)
            return position;
    return -1;
}
} // namespace

int MenuGetSubMenuIndex(const kxw::Menu* menu, unsigned commandId)
{
    if (!menu)
        return -1;
    for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
        const kxw::Menu* subMenu = menu->GetSubMenu(position);
        if (subMenu && MenuHelperItemPosition(*subMenu, commandId) >= 0)
            return position;
    }
    return -1;
}

bool MenuRemoveSubMenu(kxw::Menu* menu, unsigned commandId)
{
    const int position = MenuGetSubMenuIndex(menu, commandId);
    if (position < 0)
        return false;
    return menu->RemoveMenu(static_cast<unsigned>(position), kxw::MF_BYPOSITION);
}

bool MenuRemoveMenuItem(kxw::Menu* menu, unsigned commandId)
{
    const int position = MenuGetSubMenuIndex(menu, commandId);
    kxw::Menu* subMenu = position < 0 ? nullptr : menu->GetSubMenu(position);
    if (!subMenu)
        return false;
    const int item = MenuHelperItemPosition(*subMenu, commandId);
    return subMenu->RemoveMenu(static_cast<unsigned>(item), kxw::MF_BYPOSITION);
}
