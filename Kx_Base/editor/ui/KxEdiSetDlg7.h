#pragma once
// KxEdiSetDlg7: the page "Sicherung" (1770) of the editor program: the period of the automatic backups in minutes
// (0 none) and the BAK file kept when saving. The sheet shows it only when it is not opened from a dialog.
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxEdiSetDlg7 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1770;
    static constexpr int kPeriodCheckId = 1771, kPeriodId = 1772, kPeriodSpinId = 1773, kBakId = 1774;

    KxEdiSetDlg7();

    int m_nPeriod = 30; ///< "PERIOD": minutes, 0 none
    int m_nBakSave = 0; ///< parameter 1 and "SAVEBAK"

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnPeriodClicked();
};
