#pragma once
// KxGpsReportDialog: the modal sheet "GNSS-Basislinien listen" that lists a project's GNSS baselines - the options
// page "Protokoll" (KxGpsReportPage1) and the header pages "Projekt", "Trupp" and "Messung" (KxGpsReportPageX,
// rows 11 to 16, 21 to 26, 31 to 36). The rows of "Projekt" and "Trupp" are kept in section "ReportRichTitle"
// (shared with the other report sheets), those of "Messung" in "ReportGpsDialog", the options in
// "GpsListDialog" (CHRON, SETUP, VERBOSE). OK writes the report (KxGpsReport: header, the chosen list, the set-up
// check on request, the closing template), shows the list file when a list was written, saves the settings and
// ends; a missing header template keeps the sheet open with nothing written. Cancel writes and saves nothing.
// The sheet only reads the GNSS data.

#include "gps/ui/KxGpsReportPage1.h"
#include "gps/ui/KxGpsReportPageX.h"

#include "framework/ui/KxPropertySheet.h"

class KxFeedback;
class KxGeoFacade;
class KxGpsData;
class KxReports;

class KxGpsReportDialog : public KxPropertySheet
{
public:
    static constexpr unsigned kTitleId = 21455;

    /// The sheet over `data` (not owned); the report's questions go to `feedback`, the program's when null.
    KxGpsReportDialog(const KxGpsData& data, kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxGpsReportDialog() override;

    /// The baseline listing of the project: runs the sheet over its GNSS data; 1 when it ran, 0 without GNSS data.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    KxGpsReportPage1& OptionsPage() { return m_options; }
    /// Header page 1 ("Projekt") to 3 ("Messung").
    KxGpsReportPageX& HeaderPage(int page) { return page == 1 ? m_project : page == 2 ? m_crew : m_survey; }
    int GetChron() const { return m_bChron; }
    int GetSetup() const { return m_bSetup; }
    int GetVerbose() const { return m_nVerbose; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetRowDefaults();
    void LoadSettings();
    /// Binds the rows of a header page to "LABELnn" and "ENTRYnn".
    void BindRows(KxGpsReportPageX& page);
    /// Writes the report; false when the header template is missing (nothing written).
    bool WriteReport(KxReports& reports);

    KxGpsReportPage1 m_options;
    KxGpsReportPageX m_project;
    KxGpsReportPageX m_crew;
    KxGpsReportPageX m_survey;
    const KxGpsData& m_data;
    KxFeedback& m_feedback;
    int m_bChron = 1;
    int m_nVerbose = 0;
    int m_bSetup = 0;
};
