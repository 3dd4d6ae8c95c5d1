#pragma once
// KxSetDlg1: the page "LST-Datei" of the settings sheet: how the list file is opened and decorated,
// and the rounding of list values.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5020;
    KxSetDlg1();
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nLstInit = 2;  ///< LSTINIT: 0 overwrite, 1 series, 2 ask, 3 append
    int m_nLstVers = 1;  ///< LSTVERS
    int m_nLstTime = 1;  ///< LSTTIME
    int m_nLstUser = 0;  ///< LSTUSER
    int m_nLstPage = 0;  ///< LSTPAGE
    int m_nLstAuto = 0;  ///< LSTAUTO
    int m_nRound = 2;    ///< ROUND: 0 "EDV", 1 "DIN", 2 "Geodätisch"
};
