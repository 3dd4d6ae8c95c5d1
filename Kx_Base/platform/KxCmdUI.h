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

    virtual void Enable(bool on = true) = 0;
    /// 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) = 0;
    virtual void SetRadio(bool on = true) = 0;
    /// Sets the item's text; a control's only when it differs from its window text.
    virtual void SetText(const QString& text) = 0;
    /// Called by a handler that wants the next target to handle the update as well.
    void ContinueRouting() { m_bContinueRouting = true; }

    /// Asks target for an update handler (target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, this)). When
    /// none changed the enable state and disableIfNoHandler is set, enables the item exactly when
    /// the target has a command handler for the id. Returns whether a handler ran.
    bool DoUpdate(CmdTarget* target, bool disableIfNoHandler);
};

/// The request of a menu item (m_pMenu, m_nIndex) or of a control or bar (m_pOther): applies what the handler
/// says to it. The request itself is an interface without a body of its own, so that the routing of the
/// computation side knows its type without the windows behind it.
class ItemCmdUI : public CmdUI
{
public:
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetRadio(bool on = true) override;
    void SetText(const QString& text) override;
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
