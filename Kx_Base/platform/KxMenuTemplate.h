#pragma once
// kxw::MenuTemplate: a menu resource as data (the MENU role), registered by id in the
// ResourceRegistry (ResourceType::Menu) and turned into a kxw::Menu by Menu::LoadMenu.
//
//   MenuTemplate(4120).popup(u"Liste", MenuTemplate()
//       .item(2833, u"&Nächste Markierung\tF3").item(2834, u"&Vorige Markierung").separator()
//       .item(2840, u"Alles &markieren", MF_GRAYED));

#include <QString>

#include <memory>
#include <vector>

namespace kxw
{
struct MenuTemplate
{
    struct Item
    {
        unsigned id = 0;      ///< command id (0 for separators and popups)
        QString text;         ///< with "&" mnemonic and "\t" accelerator text
        unsigned flags = 0;   ///< MF_* (MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, ...)
        std::shared_ptr<MenuTemplate> popup;
    };

    unsigned id = 0;
    std::vector<Item> items;

    MenuTemplate() = default;
    explicit MenuTemplate(unsigned menuId) : id(menuId) {}

    MenuTemplate& item(unsigned commandId, const QString& text, unsigned flags = 0)
    {
        items.push_back(Item{commandId, text, flags, nullptr});
        return *this;
    }
    MenuTemplate& separator()
    {
        items.push_back(Item{0, QString(), 0x0800 /* MF_SEPARATOR */, nullptr});
        return *this;
    }
    MenuTemplate& popup(const QString& text, MenuTemplate sub, unsigned flags = 0)
    {
        items.push_back(Item{0, text, flags | 0x0010 /* MF_POPUP */, std::make_shared<MenuTemplate>(std::move(sub))});
        return *this;
    }
};
} // namespace kxw
