#pragma once
// KxProfPage7: step "&Erzeugen" of the profile plan wizards: the plan title and "&Start", which ends the task at the
// main frame and makes the plans (KxProfPlanDialog::CreatePlan) with the progress shown here; pressing the button
// again, Pause or Esc asks whether to stop. When nothing could be made the page stays and says so.

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxProfPlanDialog;

class KxProfPage7 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17620;
    static constexpr int kTitle = 17621;
    static constexpr int kProgressText = 17622;
    static constexpr int kProgressBar = 17623;
    static constexpr unsigned kStartText = 17620;
    static constexpr unsigned kAbortText = 17621;

    explicit KxProfPage7(KxProfPlanDialog& wizard);
    ~KxProfPage7() override;

    QString& PlanTitle() { return m_strTitle; }

    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    KxProfPlanDialog& m_wizard;
    QString m_strTitle;
};
