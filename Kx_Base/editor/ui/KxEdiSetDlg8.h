#pragma once
// KxEdiSetDlg8: the page "Drucken" (1780): the print configuration of the print button and Ctrl+P: "Standard" or one
// of the eight stored configurations by name. UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxEdiSetDlg8 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1780;
    static constexpr int kConfigId = 1781;

    KxEdiSetDlg8();

    int m_nPrintCfg = 0; ///< parameter 39 and "PRINTCFG": 0 standard, 1 to 8

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
};
