// Menu helpers: the drop-down menu that holds a command (one level only) and the removal of that
// drop-down menu or of the command's item, on a menu bar built as the frames build theirs.

#include "utilities/ui/KxMenuHelpers.h"

#include "platform/KxMenu.h"

#include <gtest/gtest.h>

namespace
{
kxw::Menu* MenuHelperPopup(std::initializer_list<unsigned> ids)
{
    auto* popup = new kxw::Menu;
    popup->CreatePopupMenu();
    for (unsigned id : ids)
        popup->AppendMenu(id == 0 ? kxw::MF_SEPARATOR : kxw::MF_STRING, id, QStringLiteral("Eintrag %1").arg(id));
    return popup;
}

/// Datei (100, 101) | Hilfe-Befehl 900 without a sub-menu | Bearbeiten (200, separator, 201) |
/// Ansicht (300, Extras (310), 301).
class MenuHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar.CreateMenu();
        bar.AppendMenu(kxw::MF_POPUP, MenuHelperPopup({100, 101}), QStringLiteral("&Datei"));
        bar.AppendMenu(kxw::MF_STRING, 900, QStringLiteral("&Hilfe"));
        bar.AppendMenu(kxw::MF_POPUP, MenuHelperPopup({200, 0, 201}), QStringLiteral("&Bearbeiten"));
        kxw::Menu* view = MenuHelperPopup({300});
        view->AppendMenu(kxw::MF_POPUP, MenuHelperPopup({310}), QStringLiteral("&Extras"));
        view->AppendMenu(kxw::MF_STRING, 301, QStringLiteral("&Leiste"));
        bar.AppendMenu(kxw::MF_POPUP, view, QStringLiteral("&Ansicht"));
    }
    kxw::Menu bar;
};
} // namespace

TEST_F(MenuHelpers, SubMenuIndexOfACommand)
{
    struct Case
    {
        unsigned id;
        int index;
    };
    const Case cases[] = {
        {100, 0}, {101, 0}, {201, 2}, {300, 3}, {301, 3},
        {900, -1}, // a top-level item without a sub-menu is passed over
        {310, -1}, // two levels down
        {999, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuGetSubMenuIndex(&bar, c.id), c.index) << c.id;
    EXPECT_EQ(MenuGetSubMenuIndex(nullptr, 100), -1);
}

TEST_F(MenuHelpers, RemoveTheSubMenuOfACommand)
{
    EXPECT_FALSE(MenuRemoveSubMenu(nullptr, 100));
    EXPECT_FALSE(MenuRemoveSubMenu(&bar, 900));
    EXPECT_EQ(bar.GetMenuItemCount(), 4);
    EXPECT_TRUE(MenuRemoveSubMenu(&bar, 201));
    ASSERT_EQ(bar.GetMenuItemCount(), 3);
    EXPECT_EQ(bar.GetMenuString(2, kxw::MF_BYPOSITION), QStringLiteral("&Ansicht"));
    EXPECT_EQ(MenuGetSubMenuIndex(&bar, 200), -1);
    EXPECT_EQ(MenuGetSubMenuIndex(&bar, 301), 2);
}

TEST_F(MenuHelpers, RemoveTheItemOfACommand)
{
    EXPECT_FALSE(MenuRemoveMenuItem(nullptr, 200));
    EXPECT_FALSE(MenuRemoveMenuItem(&bar, 310)) << "only the first level below the bar";
    EXPECT_TRUE(MenuRemoveMenuItem(&bar, 200));
    const kxw::Menu* edit = bar.GetSubMenu(2);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->GetMenuItemCount(), 2);
    EXPECT_EQ(edit->GetMenuItemID(0), 0u) << "the separator stays";
    EXPECT_EQ(edit->GetMenuItemID(1), 201u);
    EXPECT_FALSE(MenuRemoveMenuItem(&bar, 200));
    EXPECT_EQ(bar.GetMenuItemCount(), 4);
}
