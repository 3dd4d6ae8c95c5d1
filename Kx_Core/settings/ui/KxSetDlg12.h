#pragma once
// KxSetDlg12: the page "Genauigkeit" of the settings sheet (only while a project window is active):
// the precision level, 0 standard or 1 laboratory, with the decimals each quantity gets at the chosen
// level. The page has no key; the application takes the choice when the sheet is accepted.

#include "framework/ui/KxPropertyPage.h"

class KxCoreApp;

class KxSetDlg12 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5120;
    static constexpr int kLevelListId = 51201;
    static constexpr int kInfoId = 51202;
    static constexpr int kDescriptionId = 51203;
    /// The choice starts at the application's level.
    explicit KxSetDlg12(KxCoreApp* app);
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Shows the info of the chosen level and the decimals of its six quantities.
    virtual void UpdatePrecisionInfo();

    int m_nPrecision = 0;

    KXW_DECLARE_MAP();

private:
    void OnLevelChosen();

    KxCoreApp* m_pCoreApp;
};
