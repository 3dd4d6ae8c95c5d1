/*
 * Passes the list's notifications on to the owning edit and decides when the list may hold the
 * focus. Opening sets a flag, closing clears it, and a focus that arrives while it is clear goes
 * straight back to the edit.
 */
#include "controls/ui/KxHexCombo.h"

#include "controls/ui/KxHexEdit.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"

#include <QFontMetrics>

#include <algorithm>

KXW_MAP(KxHexCombo, kxw::ComboBox).on(kxm::WM_SETFOCUS, &KxHexCombo::OnSetFocus);

void KxHexCombo::OpenFromKeyboard()
{
    // Must run before the list opens: without the flag it sets, OnSetFocus would send the focus
    // back to the edit.
    OnDropDown();
    ShowDropDown(true);
}

bool KxHexCombo::OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM, kxw::LRESULT* result)
{
    if (message != kxm::WM_COMMAND)
        return false;
    if (result)
        *result = 0;
    switch (int(kxw::HiWord(wParam))) {
    case kxm::CBN_DROPDOWN: OnDropDown(); return true;
    case kxm::CBN_CLOSEUP: OnCloseUp(); return true;
    case kxm::CBN_SELCHANGE: OnSelChange(); return true;
    default: return false;
    }
}

// The list is as wide as its longest item and a scroll bar, and shows the control's mode.
void KxHexCombo::OnDropDown()
{
    m_ownFocusWanted = 1;
    const QFontMetrics metrics(GetFont());
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(GetLBText(i)));
    const int scrollBar = kxw::ScreenInfo::Current().GetSystemMetrics(kxw::SM_CXVSCROLL);
    SetDroppedWidth(widest + scrollBar + metrics.horizontalAdvance(QStringLiteral("0")));
    // If no item carries the owner's mode, the selection stays as it was.
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == std::int64_t(m_owner->m_mode))
            SetCurSel(i);
}

void KxHexCombo::OnCloseUp()
{
    m_ownFocusWanted = 0;
    m_owner->SetFocus(0, 1);
}

void KxHexCombo::OnSelChange()
{
    // The index is negative when nothing is selected; the mode is then kept.
    const int index = GetCurSel();
    if (index >= 0)
        m_owner->ChangeMode(unsigned(GetItemData(index)));
}

void KxHexCombo::OnSetFocus()
{
    if (!m_ownFocusWanted)
        m_owner->SetFocus(0, 1);
}
