#pragma once
// KxSetDlg3: the page "Laden" of the settings sheet: the file types preset in the load dialogs, the
// length of the recent-files list and the offer of running sessions.
//
// The lists of raw and levelling formats come from registries that the suite does not hold yet: those lists
// stay empty and their keys keep their values. The GNSS list holds the types of the installed KxGpsTypeLink
// (empty, its key kept, without one).

#include "framework/ui/KxPropertyPage.h"

class KxStdType;

class KxSetDlg3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5040;
    static constexpr int kGpsListId = 50409;
    static constexpr int kMaxMruId = 50411;
    explicit KxSetDlg3(KxStdType* types);
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nLadVtx = 7;
    int m_nLadLin = 6;
    int m_nLadDtm = 1000;
    int m_nLadAxi = 2000;
    int m_nLadAxv = 2100;
    int m_nLadPro = 2;
    int m_nLadRaw = 0;
    int m_nLadNiv = 0;
    int m_nLadGps = 0;
    int m_nMaxMru = 4;   ///< 0 to 16
    int m_nSessions = 1;

private:
    void FillGpsList();
    void ExchangeGpsList(kxw::DataExchange& dx);

    KxStdType* m_pStdType;
};
