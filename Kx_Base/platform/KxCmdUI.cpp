#include "platform/KxCmdUI.h"

#include "platform/KxCmdTarget.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"

#include <QApplication>
#include <QWidget>

namespace kxw
{
void ItemCmdUI::Enable(bool on)
{
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther)
    {
        // Disabling the control that has the focus first moves the focus on (as MFC).
        QWidget* w = m_pOther->GetWidget();
        if (!on && w && w->hasFocus())
        {
            for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
                if (next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus) &&
                    next->window() == w->window())
                {
                    next->setFocus(Qt::TabFocusReason);
                    break;
                }
        }
        m_pOther->EnableWindow(on);
    }
    m_bEnableChanged = true;
}

void ItemCmdUI::SetCheck(int check)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther)
        m_pOther->SendMessage(kxm::BM_SETCHECK, check);
}

void ItemCmdUI::SetRadio(bool on)
{
    if (m_pMenu)
        m_pMenu->SetRadioCheck(m_nIndex, on);
    else
        SetCheck(on ? 1 : 0);
}

void ItemCmdUI::SetText(const QString& text)
{
    // A control's text is set only when it changes: update passes run at every idle moment, and setting
    // an edit's text notifies EN_UPDATE and EN_CHANGE even when it stays the same.
    if (m_pMenu)
        m_pMenu->SetItemText(m_nIndex, text, MF_BYPOSITION);
    else if (m_pOther && m_pOther->GetWindowText() != text)
        m_pOther->SetWindowText(text);
}

bool CmdUI::DoUpdate(CmdTarget* target, bool disableIfNoHandler)
{
    if (m_nID == 0 || (m_nID & 0xFFFF) == 0xFFFF || !target)
        return true; // separators and static ids are left alone
    m_bEnableChanged = false;
    const bool handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged)
    {
        CmdHandlerInfo info;
        const bool hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}
} // namespace kxw
