#pragma once
// KxComparePipesPage6: "Result", the last page of the pipe comparison: the analysis title, which comparison lists
// to write (plan, vertical) and how they are grouped. "Execute" writes the lists with progress (the button asks
// whether to stop meanwhile); afterwards "&Result..." shows the list file and the button, now "Close", ends the
// wizard.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxComparePipesDialog;

class KxComparePipesPage6 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29000,
        kTitle = 29001,
        kPlan = 28991,
        kVertical = 28992,
        kGrouping = 29002,
        kResult = 29003,
        kText = 29004,
        kProgress = 29005,
        kPlanTitles = 29006,
        kSwitch = 28971,
        kGroupings = 29001,
        kReady = 29002,
        kDone = 29003,
        kExecute = 29004,
        kClose = 29005,
        kCancel = 29006,
    };

    explicit KxComparePipesPage6(KxComparePipesDialog& wizard);

    // The values of the controls (settings keys TITLE, GRPREP, PNAME of the wizard's section).
    QString title;
    int grouping = 0;
    int planTitles = 0;
    int planReport = 0;
    int verticalReport = 0;
    int switchToPlan = 0;
    int IsDone() const { return m_done; }
    /// The mask of the lists to write: 3 plan, 4 vertical, 7 both, 0 none.
    int GetReportMask() const { return (planReport ? 3 : 0) | (verticalReport ? 4 : 0); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// "Execute", while running the abort question, when done "Close".
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int ShowProcess(double percent) override;
    using KxStepPage::ShowProcess;
    void OnResult();

    KXW_DECLARE_MAP();

private:
    void Execute();
    void SetReady();
    void SetDone();

    KxComparePipesDialog& m_wizard;
    int m_done = 0;
};
