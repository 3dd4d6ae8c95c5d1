// KxAttrParList: the right click with the label forms of a parameter row.

#include "selection/ui/KxAttrParList.h"

#include "platform/KxCursor.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "selection/ui/KxSymbolAttrDialog.h"

#include <QPoint>

// Sends a right press on a row's first column to a popup menu whose choice sets that row's label
// form in the dialog or runs a selection command; other presses keep the base list's handling.
KXW_MAP(KxAttrParList, KxListCtrl).on(kxm::WM_RBUTTONDOWN, &KxAttrParList::OnRButtonDown);

KxAttrParList::KxAttrParList(KxSymbolAttrDialog* dialog) : m_pDialog(dialog) {}

KxAttrParList::~KxAttrParList() = default;

void KxAttrParList::OnRButtonDown(kxw::WPARAM flags, kxw::LPARAM point)
{
    kxw::LVHITTESTINFO hit;
    // Each half is cast to signed 16 bits, so 0xFFFF becomes -1, not 65535, for a point left of or
    // above the list.
    hit.pt = QPoint(qint16(point & 0xFFFF), qint16((point >> 16) & 0xFFFF));
    const int row = SubItemHitTest(&hit);
    if (row < 0 || hit.iSubItem != 0 || !m_pDialog) {
        KxListCore::OnRButtonDown(flags, point);
        return;
    }
    // Taken before the menu and SetCurSel, either of which may scroll the list, so that the view
    // can be put back.
    const int top = GetTopIndex();
    ShowFormMenu(row);
    SetCurSel(row);
    SetTopIndex(top);
    m_pDialog->OnParamsEdited();
}

unsigned KxAttrParList::ShowFormMenu(int row)
{
    if (!m_pDialog || row < 0 || row >= GetItemCount()) return 0;
    m_pDialog->ReadParams();
    const QStringList forms = m_pDialog->GetRowForms(row);
    kxw::Menu menu;
    if (!menu.CreatePopupMenu()) return 0;
    menu.AppendMenu(kxw::MF_STRING, kValueOnly, forms.value(0));
    menu.AppendMenu(kxw::MF_STRING, kPrefixAndValue, forms.value(1));
    menu.SetDefaultItem(m_pDialog->GetParam(row).bPrefix ? kPrefixAndValue : kValueOnly);
    AppendSelMenu(&menu);
    const QPoint at = kxw::Cursor::GetCursorPos();
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, at.x(), at.y(), this);
    // TPM_RETURNCMD hands the choice back as the result, 0 on cancel, so ChooseForm must be called
    // here.
    if (command <= 0) return 0;
    ChooseForm(row, unsigned(command));
    return unsigned(command);
}

void KxAttrParList::ChooseForm(int row, unsigned command)
{
    if (command != kValueOnly && command != kPrefixAndValue) {
        PerformSelection(command);
        return;
    }
    if (m_pDialog) m_pDialog->SetRowForm(row, command == kPrefixAndValue ? 1 : 0);
}
