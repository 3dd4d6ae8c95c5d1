#pragma once
// KxAttrParList: the list of label parameter rows of the symbol attribute labels (KxSymbolAttrDialog). One row per
// labelable item in label order, ticked when the item is labelled; rows can be dragged to another place. A right
// click on a row's first column offers the row's two label forms (the value alone, or "prefix = value") in front of
// the list's selection commands.
//
// UI thread only.

#include "list/ui/KxListCtrl.h"

class KxSymbolAttrDialog;

class KxAttrParList : public KxListCtrl
{
public:
    /// Commands of the form menu.
    static constexpr unsigned kValueOnly = 12730;
    static constexpr unsigned kPrefixAndValue = 12731;

    explicit KxAttrParList(KxSymbolAttrDialog* dialog);
    ~KxAttrParList() override;

    /// The form menu for `row` at the mouse; the chosen command carried out (ChooseForm). 0 when nothing was chosen.
    unsigned ShowFormMenu(int row);
    /// Command kValueOnly or kPrefixAndValue sets the row's form; any other goes to the selection commands.
    void ChooseForm(int row, unsigned command);

    using KxListCore::AppendSelMenu;
    using KxListCore::PerformSelection;

    KXW_DECLARE_MAP();

private:
    void OnRButtonDown(kxw::WPARAM flags, kxw::LPARAM point);

    KxSymbolAttrDialog* m_pDialog = nullptr;
};
