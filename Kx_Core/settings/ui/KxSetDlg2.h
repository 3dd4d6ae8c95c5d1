#pragma once
// KxSetDlg2: the page "ERR-Datei" of the settings sheet: how the error file is opened and decorated.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5030;
    KxSetDlg2();
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nErrInit = 0;  ///< ERRINIT: 0 overwrite, 1 series, 2 ask, 3 append
    int m_nErrVers = 1;  ///< ERRVERS
    int m_nErrTime = 1;  ///< ERRTIME
    int m_nErrUser = 0;  ///< ERRUSER
    int m_nErrPage = 0;  ///< ERRPAGE
    int m_nBell = 0;     ///< BELL
    int m_nErrLong = 0;  ///< ERRLONG
    int m_nErrAuto = 0;  ///< ERRAUTO
};
