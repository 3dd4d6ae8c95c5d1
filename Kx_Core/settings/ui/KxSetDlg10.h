#pragma once
// KxSetDlg10: the page "Sicherung" of the settings sheet: the autosave interval (PERIOD, minutes; 0
// switches autosave off) and the question before the project parameters are saved.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg10 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5100;
    static constexpr int kAutoSaveId = 51001;
    static constexpr int kMinutesId = 51002;
    KxSetDlg10();
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nPeriod = 30;   ///< PERIOD (minutes); 0 off
    int m_nSaveView = 0;  ///< SAVEVIEW

    KXW_DECLARE_MAP();

private:
    void OnAutoSave();
};
