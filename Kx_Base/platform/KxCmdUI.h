#pragma once
// kxw::CmdUI: one update-UI request (the CCmdUI role) for a menu item, a tool-bar button or a
// dialog control. An update handler (MessageMap::onUpdateUI) calls Enable, SetCheck, SetRadio or
// SetText; the request applies them to its item. DoUpdate routes the request to a target.

#include <QString>
#include <QtGlobal>

namespace kxw
{
class CmdTarget;
class Menu;
class Wnd;

class CmdUI
{
public:
    CmdUI() = default;
    virtual ~CmdUI() = default;

    uint m_nID = 0;            ///< the command id
    uint m_nIndex = 0;         ///< position of the item in m_pMenu
    uint m_nIndexMax = 0;      ///< number of items in m_pMenu
    Menu* m_pMenu = nullptr;   ///< the menu of the item, or null
    Menu* m_pSubMenu = nullptr; ///< the popup of the item when it opens one
    Wnd* m_pOther = nullptr;   ///< the control or bar of the item, or null
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;

    virtual void Enable(bool on = true);
    /// 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(bool on = true);
    /// Sets the item's text; a control's only when it differs from its window text.
    virtual void SetText(const QString& text);
    /// Called by a handler that wants the next target to handle the update as well.
    void ContinueRouting() { m_bContinueRouting = true; }

    /// Asks target for an update handler (target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, this)). When
    /// none changed the enable state and disableIfNoHandler is set, enables the item exactly when
    /// the target has a command handler for the id. Returns whether a handler ran.
    bool DoUpdate(CmdTarget* target, bool disableIfNoHandler);
};

/// A CmdUI that applies nothing and records what a handler said (used to test whether a command is
/// enabled before it runs, and by tests).
class TestCmdUI : public CmdUI
{
public:
    bool enabled = true;
    int check = -1;      ///< -1: not set
    bool textSet = false;
    QString text;

    void Enable(bool on = true) override
    {
        enabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int value = 1) override { check = value; }
    void SetRadio(bool on = true) override { check = on ? 1 : 0; }
    void SetText(const QString& value) override
    {
        textSet = true;
        text = value;
    }
};
} // namespace kxw
