#pragma once
// KxHexCombo: the small drop-down list beside an angle edit control from which the user picks the
// degree format. It never keeps the focus for itself: only while its list is open (from a click or
// from Page Down in the edit) does it hold it; closing the list or any other way of reaching it hands
// the focus back to the edit's first part.

#include "platform/KxCtrl.h"

class KxHexEdit;

class KxHexCombo : public kxw::ComboBox
{
public:
    explicit KxHexCombo(KxHexEdit* owner) : m_owner(owner) {}

    /// Opens the list from the keyboard (Page Down in the edit).
    void OpenFromKeyboard();

    bool OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;

protected:
    void OnSetFocus();

private:
    void OnDropDown();
    void OnCloseUp();
    void OnSelChange();

    KxHexEdit* m_owner = nullptr;
    int m_ownFocusWanted = 0;

    KXW_DECLARE_MAP();
};
