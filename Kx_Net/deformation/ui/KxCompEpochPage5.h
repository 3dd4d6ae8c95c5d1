#pragma once
// KxCompEpochPage5: "Result", the last page of the epoch comparison: "&Execute" makes the chosen diagrams and then
// writes the comparison lists with progress (the button asks whether to stop meanwhile); afterwards "&Result..."
// shows the list file and the button, now "&Close", ends the wizard.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxCompEpochDialog;

class KxCompEpochPage5 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29220,
        kGrouping = 29222,
        kText = 29224,
        kProgress = 29180,
        kSwitch = 29191,
        kResult = 29223,
        kSave = 29226,
        kGroupings = 29221,
        kReady = 29222,
        kDone = 29223,
        kExecute = 29224,
        kClose = 29225,
        kCancel = 29173,
    };

    explicit KxCompEpochPage5(KxCompEpochDialog& wizard);

    int grouping = 0;
    int switchToPlan = 0;
    int IsDone() const { return m_done; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// "&Execute", while running the abort question, when done "&Close".
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int ShowProcess(double percent) override;
    using KxStepPage::ShowProcess;
    void OnResult();
    void OnSave();

    KXW_DECLARE_MAP();

private:
    void Execute();
    void SetReady();
    void SetDone();

    KxCompEpochDialog& m_wizard;
    int m_done = 0;
};
