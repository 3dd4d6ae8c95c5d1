#pragma once
// KxDeformaPage6: "&Result", the last page of the deformation wizard: the analysis title, which lists to write
// (plan, vertical) grouped by points or projects, and the options of the plans. "Execute" writes the lists into
// the temporary lists (with neither box ticked only the analysis' title list in deformation mode, nothing in
// comparison mode); afterwards "&Result..." shows the list file and the button, now "Close", ends the wizard.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxDeformaDialog;

class KxDeformaPage6 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28820,
        kProgress = 28780,
        kSwitch = 28791,
        kReportPlan = 28811,
        kReportHeight = 28812,
        kTitle = 28821,
        kGroupBy = 28822,
        kResult = 28823,
        kText = 28824,
        kSignificant = 28825,
        kTitleInPlans = 28826,
        kGroupings = 28821,
        kReady = 28822,
        kDone = 28823,
        kExecute = 28824,
        kClose = 28825,
        kCancel = 28773,
    };

    explicit KxDeformaPage6(KxDeformaDialog& wizard);

    QString title;
    int reportPlan = 0;
    int reportHeight = 0;
    int groupBy = 0;
    int significantLayer = 0;
    int titleInPlans = 0;
    int switchToPlan = 0;
    int IsDone() const { return m_done; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// "Execute", while running the abort question, when done "Close" (with "Switch to Plan Window" the last sheet
    /// of the drawing becomes the current one).
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int ShowProcess(double percent) override;
    using KxStepPage::ShowProcess;
    void OnResult();

    KXW_DECLARE_MAP();

private:
    void Reset();
    void Execute();
    void SetDone();
    void Enable(unsigned id, bool on);

    KxDeformaDialog& m_wizard;
    int m_done = 0;
};
