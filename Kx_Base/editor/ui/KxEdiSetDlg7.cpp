/*
 * Packs a check box and a number into the one value m_nPeriod, where 0 means unchecked.
 * OnInitDialog derives the check from the value, and DoDataExchange folds both back into it.
 */
#include "editor/ui/KxEdiSetDlg7.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"

#include <climits>

using namespace kxw;

KXW_MAP(KxEdiSetDlg7, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxEdiSetDlg7::kPeriodCheckId, &KxEdiSetDlg7::OnPeriodClicked);

KxEdiSetDlg7::KxEdiSetDlg7() : KxPropertyPage(kTemplateId) {}

bool KxEdiSetDlg7::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kPeriodSpinId)) spin->SetRange(0, INT_MAX);
    SetCheckOf(kPeriodCheckId, m_nPeriod > 0 ? 1 : 0);
    // Brings the edit and its spin in line with the check just set.
    OnPeriodClicked();
    return result;
}

void KxEdiSetDlg7::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // The period is the edit's value while the check is set, else 0; an unchecked edit is not read.
    int period = m_nPeriod > 0 ? m_nPeriod : 0;
    if (!dx.m_bSaveAndValidate || GetCheckOf(kPeriodCheckId)) {
        DDX_Text(dx, kPeriodId, period);
        DDV_MinMaxInt(dx, period, 0, INT_MAX);
    }
    // Only reading changes m_nPeriod: 10 with the check cleared is stored as 0, while filling the
    // controls leaves the member as it is.
    if (dx.m_bSaveAndValidate) m_nPeriod = GetCheckOf(kPeriodCheckId) ? period : 0;
    DDX_Check(dx, kBakId, m_nBakSave);
}

void KxEdiSetDlg7::OnPeriodClicked()
{
    const bool on = GetCheckOf(kPeriodCheckId) != 0;
    for (const int id : {kPeriodId, kPeriodSpinId})
        if (Wnd* item = GetDlgItem(id)) item->EnableWindow(on);
}
