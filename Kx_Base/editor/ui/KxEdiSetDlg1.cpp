/*
 * Fills a settings page from its members and reads them back through DoDataExchange; OnInitDialog
 * adds what the exchange does not cover, the spin range and the greyed controls.
 */
#include "editor/ui/KxEdiSetDlg1.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"

using namespace kxw;

KxEdiSetDlg1::KxEdiSetDlg1() : KxPropertyPage(kTemplateId) {}

bool KxEdiSetDlg1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kMaxMruSpinId)) spin->SetRange(1, 16);
    if (m_bParentIsDialog)
        for (const int id : {kSaveCaretId, kSaveMarkId, kMaxMruId, kMaxMruSpinId})
            if (Wnd* item = GetDlgItem(id)) item->EnableWindow(false);
    return result;
}

void KxEdiSetDlg1::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, kSaveCaretId, m_nSaveCaret);
    DDX_Check(dx, kSaveMarkId, m_nSaveMark);
    DDX_Check(dx, kExclusiveId, m_nExclusive);
    DDX_Text(dx, kMaxMruId, m_nMaxMru);
    // Typing can bypass the spin's range, so the same limits are checked again here.
    DDV_MinMaxInt(dx, m_nMaxMru, 1, 16);
}
