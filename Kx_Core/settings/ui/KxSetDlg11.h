#pragma once
// KxSetDlg11: the page "Navigation" of the settings sheet: the additional keyboard navigation in
// drawings.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg11 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5110;
    KxSetDlg11();
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nNavHelp = 0;  ///< NAVHELP
};
