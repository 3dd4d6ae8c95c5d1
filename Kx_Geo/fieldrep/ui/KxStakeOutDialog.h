#pragma once
// KxStakeOutDialog: the stake-out report sheet ("Absteckprotokoll", or "Einmessungsprotokoll" for the section
// "Variante"): the page "Datei" (KxStakeOutPage1) and the header pages "Projekt", "Trupp", "Messung"
// (KxStakeOutPageX). OK checks the measurement file, keeps the settings (bound) so that the Zeiss readers find
// their point-name columns, writes the report (KxStakeOutReport) and keeps the settings for good when it was
// written.
//
// Settings: the header rows of "Projekt" and "Trupp" in section "ReportRichTitle", those of "Messung" and "WITHH"
// in "ReportRawDialog" (whole settings chain); "EDITM5" and "EDITREC" in "ReportRawDialog" of the user's file.
// The addition constant is never stored.

#include "fieldrep/KxReportHeader.h"
#include "fieldrep/KxStakeOutReport.h"
#include "fieldrep/ui/KxStakeOutPage1.h"
#include "fieldrep/ui/KxStakeOutPageX.h"

#include "framework/ui/KxPropertySheet.h"

class KxProject;

class KxStakeOutDialog : public KxPropertySheet
{
public:
    KxStakeOutDialog(KxProject* project, kxw::Wnd* parent);
    ~KxStakeOutDialog() override;

    KxStakeOutPage1& FilePage() { return m_page1; }
    /// Header page 1 ("Projekt") to 3 ("Messung").
    KxStakeOutPageX& HeaderPage(int page) { return page == 1 ? m_project : page == 2 ? m_crew : m_measurement; }
    const KxStakeOutRun& GetRun() const { return m_run; }
    KxReportHeader& Header() { return m_header; }

    bool OnInitDialog() override;
    void OnOK() override;
    /// The report run; 1 when the report was written.
    int ListStakeOut();

private:
    void LoadNameColumns();

    KxStakeOutRun m_run;
    KxReportHeader m_header{21005};
    KxStakeOutPage1 m_page1;
    KxStakeOutPageX m_project;
    KxStakeOutPageX m_crew;
    KxStakeOutPageX m_measurement;
    KxProject* m_pProject;
};
