#pragma once
// Menu helpers: the drop-down menu of a menu bar that holds a command, and the removal of that whole
// drop-down menu or of the command's item in it. Only the items of the top-level sub-menus are
// compared (one level); top-level items without a sub-menu are passed over.
//
// A kxw::Menu owns its sub-menus, so a removed drop-down menu is destroyed with its items: pointers
// taken from it earlier (GetSubMenu) must not be used afterwards.

namespace kxw
{
class Menu;
}

/// Position of the first top-level item whose sub-menu holds the command id; -1 when none does or the
/// menu is null.
int MenuGetSubMenuIndex(const kxw::Menu* menu, unsigned commandId);
/// Removes the top-level sub-menu found by MenuGetSubMenuIndex; false for a null menu or an id not found.
bool MenuRemoveSubMenu(kxw::Menu* menu, unsigned commandId);
/// Removes the command's item from the sub-menu found by MenuGetSubMenuIndex; false for a null menu or an
/// id not found.
bool MenuRemoveMenuItem(kxw::Menu* menu, unsigned commandId);
