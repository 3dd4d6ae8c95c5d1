#pragma once
// KxZtoHeightsDialog: dialog 22100 "Nivellement importieren", the conversion of the project's levelling file
// ("Z-Datei") to height differences, heights and profiles. The option sheet (KxZtoHeightsSheet) sits embedded over
// frame 22101; below it the Z-file name, or the line being evaluated, and the progress bar. OK checks that some
// result is asked for (22106), the staves (KxNivData::CheckStaves) and the precision (22105), builds the limits and
// the report title, runs the evaluation (KxNivZtoHeights::Run) with this dialog's progress and ends with IDOK after
// telling whether warnings were written (22103) or not (22104); a stopped or failed run ends with IDOK too, without
// a message. While the run goes, the OK button reads "Abbrechen" and asks whether to stop.
//
// The limits are kept as the lines "NA07", "NA08" and "NA11" of section "NA:TASKEL", the options in
// "ZtoHeightsDialog", the report title in "ReportRichTitle" and "ReportNivDialog" (all in the settings chain).
// Ask answers KxNivZtoHeightsDecision with it: accepted only for a completed run, so that a stopped or failed run
// hands nothing half-evaluated to the caller.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "niv/KxNivTitle.h"
#include "niv/KxNivZtoHeights.h"

#include <array>
#include <memory>

class KxIntArray;
class KxNivData;
class KxStaves;
class KxZtoHeightsSheet;

class KxZtoHeightsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22100;
    static constexpr int kFrameId = 22101;
    static constexpr int kLabelId = 22102;
    static constexpr int kFileId = 22103;
    static constexpr int kProgressId = 22104;
    /// Messages.
    static constexpr unsigned kWarningsText = 22103;
    static constexpr unsigned kNoWarningsText = 22104;
    static constexpr unsigned kNoPrecisionText = 22105;
    static constexpr unsigned kNothingChosenText = 22106;

    /// The conversion of `levellingData` (not owned); the flags go to the pages.
    KxZtoHeightsDialog(KxNivData* levellingData, int hasProjectHeights, int hasProfile, int backForeOnly,
                       kxw::Wnd* parent = nullptr);
    ~KxZtoHeightsDialog() override;

    /// Before DoModal: the staff table and the used staff numbers (not owned).
    void SetStaves(KxStaves* staves, KxIntArray* usedStaves);
    /// After the dialog closed: compare forward and backward runs afterwards; keep repeated identical measurements.
    int GetCompareOption() const { return m_compare; }
    int GetAddIdentical() const { return m_addIdentical; }
    /// After the dialog closed: 1 when the run was completed, 0 when it was stopped, failed or not started.
    int GetRunResult() const { return m_runResult; }
    /// The limits of the last run (after OK passed its checks).
    const NIVPARAMS& GetParams() const { return m_run.params; }
    KxZtoHeightsSheet& GetSheet() { return *m_sheet; }
    KxFeedback& GetFeedback() { return m_feedback; }

    /// The decision answered by the dialog: true when a conversion was run.
    static bool Ask(KxNivZtoHeightsDecision& decision);

    /// Label, file text and button of the idle (0) and running (1) state; idle empties the progress bar.
    void ShowState(int running);
    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;

    bool OnInitDialog() override;
    void OnOK() override;
    /// While the run goes, the OK button reads "Abbrechen": its click asks whether to stop.
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    void LoadSettings();
    void LoadTitleSettings();
    /// Shows a sheet page and leaves the dialog open.
    void Refuse(int page);
    void Finish();

    KxNivData* m_data;
    KxDialogFeedback m_feedback;
    KxNivTitle m_title;
    std::unique_ptr<KxZtoHeightsSheet> m_sheet;
    KxStaves* m_staves = nullptr;
    KxIntArray* m_usedStaves = nullptr;
    std::array<QString, KxNivZtoHeights::kLineCount> m_lines;
    KxNivZtoHeightsRun m_run;
    int m_compare = 1;
    int m_addIdentical = 0;
    int m_runResult = 0;
};
