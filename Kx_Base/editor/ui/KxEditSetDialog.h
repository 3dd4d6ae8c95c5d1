#pragma once
// KxEditSetDialog: the editor's settings sheet ("TAVERO Einstellungen"), eight pages (KxEdiSetDlg1 to 8) over the
// numbered editor parameters of the application (KxWinApp::GetEditParam), the editor program's settings (section
// "TaveroSettings") and three values of the calling editor: its tab stops, its line-end character and the bold
// flag of its font. Pages in this order: "Dateien", "Sicherung" (only when the parent is no dialog), "Zeilen",
// "Zeilenende", "Laufweiten", "Tabulator", "Caret", "Drucken".
//
// The caller builds the sheet, hands it its values (SetParameters), runs it and, after OK, reads back the tab
// stops, the line-end character and the line-end display. OK writes the parameters and the program settings;
// Cancel writes nothing (the caller's tab-stop table included: the sheet edits a copy). UI thread only.

#include "editor/ui/KxEdiSetDlg1.h"
#include "editor/ui/KxEdiSetDlg2.h"
#include "editor/ui/KxEdiSetDlg3.h"
#include "editor/ui/KxEdiSetDlg4.h"
#include "editor/ui/KxEdiSetDlg5.h"
#include "editor/ui/KxEdiSetDlg6.h"
#include "editor/ui/KxEdiSetDlg7.h"
#include "editor/ui/KxEdiSetDlg8.h"
#include "framework/ui/KxPropertySheet.h"

#include <array>
#include <cstdint>

class KxEditCore;

class KxEditSetDialog : public KxPropertySheet
{
public:
    /// Template id of the sheet's modal session (its title string).
    static constexpr unsigned kTemplateId = 1700;
    static constexpr int kMaxTabStops = KxEdiSetDlg3::kMaxTabStops;

    /// The pages for the parent (a KxDialog parent leaves out "Sicherung").
    explicit KxEditSetDialog(kxw::Wnd* parent);
    ~KxEditSetDialog() override;

    /// The editor's settings command: the sheet with the editor's values over `parent`; after OK the editor
    /// takes the tab stops, the line-end character and display and repaints. 1 after OK.
    static int Run(KxEditCore& editor, kxw::Wnd* parent);

    /// The caller's values: line-end character (10 LF, else CR), tab stops (0-based columns, count taken up to
    /// 100), font bold; the parameters 1 to 11, 13 to 18, 34, 35 and 39 go into the pages.
    void SetParameters(int eolChar, const std::int64_t* tabStops, std::int64_t tabStopCount, int fontBold);
    /// The program settings' defaults, then section "TaveroSettings" of the user's settings, into the pages.
    void LoadProgramSettings();

    // After OK:
    const std::int64_t* GetTabStops() const { return m_TabStops.data(); }
    std::int64_t GetTabStopCount() const { return m_Page3.m_nTabStopCount; }
    int GetEolChar() const { return m_Page4.GetEolChar(); }
    int GetEolDisplay() const { return m_Page4.m_nEolDisplay; }
    int GetEolVisible() const { return m_Page4.m_nEolVisible; }
    int IsParentDialog() const { return m_bParentIsDialog; }
    int HasBackupPage() const { return m_bParentIsDialog ? 0 : 1; }

    bool OnInitDialog() override;
    /// The active page's leave check, then the parameters and settings are written and the sheet ends.
    void OnOK() override;

    KxEdiSetDlg1 m_Page1; ///< "Dateien"
    KxEdiSetDlg2 m_Page2; ///< "Laufweiten"
    KxEdiSetDlg3 m_Page3; ///< "Tabulator"
    KxEdiSetDlg4 m_Page4; ///< "Zeilenende"
    KxEdiSetDlg5 m_Page5; ///< "Caret"
    KxEdiSetDlg6 m_Page6; ///< "Zeilen"
    KxEdiSetDlg7 m_Page7; ///< "Sicherung"
    KxEdiSetDlg8 m_Page8; ///< "Drucken"

private:
    void WriteParameters();

    std::array<std::int64_t, kMaxTabStops> m_TabStops{};
    int m_bParentIsDialog = 0;
    int m_bParametersGiven = 0;
    int m_bProgramSettingsLoaded = 0;
};
