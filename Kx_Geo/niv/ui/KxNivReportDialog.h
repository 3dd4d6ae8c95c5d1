#pragma once
// KxNivReportDialog: the levelling report sheet "Messprotokoll Nivellement": the page "Protokoll"
// (KxNivReportPage1) and the three title pages "Projekt", "Trupp" and "Messung" (KxNivReportPageX). OK writes the
// field book of the ticked lines to the list file (KxNivReportSheet) and shows it. The title rows are kept in
// "ReportRichTitle" and "ReportNivDialog" (with "LONGLINES"), shared with the conversion to heights; the date and
// time formats of the file in "SelTimeDialog" (user scope), where the loading of the sections reads them.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "niv/KxNivTitle.h"
#include "niv/ui/KxNivReportPage1.h"
#include "niv/ui/KxNivReportPageX.h"

class KxNivData;

class KxNivReportDialog : public KxPropertySheet
{
public:
    /// The sheet over `levellingData` (pre-read, not owned).
    KxNivReportDialog(KxNivData* levellingData, kxw::Wnd* parent);
    ~KxNivReportDialog() override;

    /// Both flags of the pre-read, before DoModal.
    void SetFileFlags(int backForeOnly, int hasTime);

    /// The geodetic facade's command: asks for the levelling file of the data and pre-reads it, keeps the data in
    /// listing mode while the sheet runs; IDOK after a written report, IDCANCEL otherwise.
    static int Run(KxNivData& levellingData, kxw::Wnd* parent);

    KxNivReportPage1& OptionsPage() { return m_page1; }
    KxNivTitle& Title() { return m_title; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void LoadSettings();

    KxNivData* m_levellingData;
    KxNivTitle m_title;
    KxNivReportPage1 m_page1;
    KxNivReportPageX m_project;
    KxNivReportPageX m_crew;
    KxNivReportPageX m_survey;
};
