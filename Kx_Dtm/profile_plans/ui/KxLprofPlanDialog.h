#pragma once
// KxLprofPlanDialog ("Zeichne Längsprofil"): the longitudinal plan wizard. It draws one plan over the longitudinal
// profiles of every open project at the ticked axis distance, one band per project, optionally with the gradient
// of the alignment and its bands. Settings in the section "LprofPlanDialog", shared with the line-profile wizard.

#include "profile_plans/ui/KxProfPage2.h"
#include "profile_plans/ui/KxProfPage8.h"
#include "profile_plans/ui/KxProfPlanWizard.h"

class KxLprofPlanDialog : public KxProfPlanWizard
{
public:
    static constexpr unsigned kTitleText = 17540;
    static constexpr unsigned kProgressText = 17622;
    static constexpr unsigned kTaskId = 34220;
    /// The section of the longitudinal and line-profile wizards.
    static const QString& Section();

    KxLprofPlanDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxLprofPlanDialog() override;

    KxProfPage2& ProfilePage() { return m_page2; }
    KxProfPage8& BandPage() { return m_page8; }

    KxProfile* GetProfile(int i) override;
    int GetProfileCount() override;
    int GetSelectedProfiles(std::vector<KxProject*>* projects) override;
    int GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                      tag_OBJINFO* waterType) override;
    void InvalidateLayout() override;
    int CreatePlan(KxStepPage* progress, double firstPercent, double lastPercent) override;

    bool OnInitDialog() override;

private:
    KxProfPage2 m_page2;
    KxProfPage8 m_page8;
};
