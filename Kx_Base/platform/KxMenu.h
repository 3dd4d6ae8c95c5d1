#pragma once
// kxw::Menu: a menu by command ids (the CMenu/HMENU role): items with MF_* states, popups,
// LoadMenu from the ResourceRegistry, update-UI through CmdUI, and TrackPopupMenu through the
// ModalLoop (so tests script the choice; TPM_RETURNCMD returns it, otherwise the owner gets
// WM_COMMAND posted). Before it opens, the owner gets WM_INITMENUPOPUP with wParam = the Menu*
// (Wnd's default runs the update handlers of its own map; frames route further).
// The items are plain data; a QMenu is built only to show the menu (CreateQMenu).

#include "platform/KxMenuTemplate.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace kxw
{
class CmdTarget;
class Wnd;

inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_MENUBARBREAK = 0x0020;
inline constexpr unsigned MF_MENUBREAK = 0x0040;
inline constexpr unsigned MF_OWNERDRAW = 0x0100;
inline constexpr unsigned MF_RADIOCHECK = 0x0200;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
inline constexpr unsigned MF_DEFAULT = 0x1000;
inline constexpr unsigned MF_INVALID = 0xFFFFFFFFu; ///< GetMenuState/EnableMenuItem/CheckMenuItem: no such item

inline constexpr unsigned TPM_LEFTBUTTON = 0x0000;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
inline constexpr unsigned TPM_LEFTALIGN = 0x0000;
inline constexpr unsigned TPM_CENTERALIGN = 0x0004;
inline constexpr unsigned TPM_RIGHTALIGN = 0x0008;
inline constexpr unsigned TPM_TOPALIGN = 0x0000;
inline constexpr unsigned TPM_VCENTERALIGN = 0x0010;
inline constexpr unsigned TPM_BOTTOMALIGN = 0x0020;
inline constexpr unsigned TPM_HORIZONTAL = 0x0000;
inline constexpr unsigned TPM_VERTICAL = 0x0040;
inline constexpr unsigned TPM_NONOTIFY = 0x0080;
inline constexpr unsigned TPM_RETURNCMD = 0x0100;

class Menu
{
public:
    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    /// Builds the menu from the template registered under id (ResourceType::Menu); false when none.
    bool LoadMenu(unsigned id);
    void LoadTemplate(const MenuTemplate& tpl);
    bool CreatePopupMenu();
    bool CreateMenu() { return CreatePopupMenu(); }
    void DestroyMenu();
    /// Resource id the menu was loaded from (0 when built in code).
    unsigned ResourceId() const { return m_resourceId; }

    bool AppendMenu(unsigned flags, unsigned id = 0, const QString& text = QString());
    /// Appends a popup; the menu takes ownership of popup.
    bool AppendMenu(unsigned flags, Menu* popup, const QString& text);
    /// Inserts before the item given by command (MF_BYCOMMAND) or position (MF_BYPOSITION; -1 or
    /// past the end appends).
    bool InsertMenu(unsigned item, unsigned flags, unsigned id = 0, const QString& text = QString());
    /// Removes an item (DeleteMenu also destroys its popup; here both do).
    bool RemoveMenu(unsigned item, unsigned flags);
    bool DeleteMenu(unsigned item, unsigned flags) { return RemoveMenu(item, flags); }
    bool ModifyMenu(unsigned item, unsigned flags, unsigned newId, const QString& text);
    bool SetItemText(unsigned item, const QString& text, unsigned flags = MF_BYCOMMAND);

    /// Returns the previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED) or MF_INVALID.
    unsigned EnableMenuItem(unsigned item, unsigned flags);
    /// Returns the previous check state (MF_CHECKED or MF_UNCHECKED) or MF_INVALID.
    unsigned CheckMenuItem(unsigned item, unsigned flags);
    /// Checks item `check` with a radio mark and unchecks the others of [first, last].
    bool CheckMenuRadioItem(unsigned first, unsigned last, unsigned check, unsigned flags);
    /// Sets or clears the radio mark of the item at position index (CmdUI::SetRadio).
    void SetRadioCheck(unsigned index, bool on);
    bool SetDefaultItem(unsigned item, bool byPosition = false);

    /// MF_* state bits of the item, MF_INVALID when there is none. Searches popups by command.
    unsigned GetMenuState(unsigned item, unsigned flags) const;
    int GetMenuItemCount() const { return int(m_items.size()); }
    /// Command id at a position: 0 for separators, 0xFFFFFFFF for popups and bad positions.
    unsigned GetMenuItemID(int position) const;
    QString GetMenuString(unsigned item, unsigned flags) const;
    Menu* GetSubMenu(int position) const;

    /// Runs the update handlers for every item (and the items of popups): target->OnCmdMsg with
    /// CN_UPDATE_COMMAND_UI, see CmdUI::DoUpdate.
    void UpdateCmdUI(CmdTarget* target, bool disableIfNoHandler);

    /// Shows the menu at (x, y) in screen pixels. TPM_RETURNCMD: returns the chosen command (0 when
    /// dismissed). Otherwise posts WM_COMMAND(id) to owner and returns nonzero when one was chosen.
    int TrackPopupMenu(unsigned flags, int x, int y, Wnd* owner);

    /// A QMenu showing the items (actions carry the command id as data); the caller owns it.
    QMenu* CreateQMenu(QWidget* parent = nullptr) const;

private:
    struct Item
    {
        unsigned id = 0;
        QString text;
        unsigned flags = 0;
        std::unique_ptr<Menu> popup;
    };
    /// Finds an item: by position, or by command (searching popups depth-first); returns its menu and index.
    bool Locate(unsigned item, unsigned flags, Menu*& menu, int& index) const;

    std::vector<Item> m_items;
    unsigned m_resourceId = 0;
};
} // namespace kxw
