#pragma once
// KxXprofPlanDialog ("Zeichne Linien-Aufriss"): the line-profile wizard. It draws the elevation of a polyline of the
// project as one plan, through a temporary longitudinal profile made from the line, which belongs to the project's
// profiles exactly as long as the wizard lives. A failure or an abort keeps the wizard open. Settings in the section
// "LprofPlanDialog", shared with the longitudinal wizard.

#include "profile_plans/ui/KxProfPlanWizard.h"

#include <memory>

class KxXprofPlanDialog : public KxProfPlanWizard
{
public:
    static constexpr unsigned kTitleText = 17542;
    static constexpr unsigned kTaskId = 34221;

    /// The item kind of an active polyline (KxProject::GetActiveItem).
    static constexpr unsigned kLineKind = 1;

    /// The wizard on the project's active polyline.
    KxXprofPlanDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxXprofPlanDialog() override;

    KxProfile* GetTempProfile() const { return m_pProfile; }

    KxProfile* GetProfile(int i) override;
    int GetProfileCount() override;
    int GetSelectedProfiles(std::vector<KxProject*>* projects) override;
    int GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                      tag_OBJINFO* waterType) override;
    void InvalidateLayout() override;
    /// The line profile has one band: the layout's band count does not matter.
    int GetBandCount() override { return 0; }
    int CreatePlan(KxStepPage* progress, double firstPercent, double lastPercent) override;
    bool OnInitDialog() override;

private:
    tagPROFBAND* Band();

    KxProfile* m_pProfile = nullptr; ///< in the project's profiles while the wizard lives
    std::unique_ptr<tagPROFBAND> m_pBand;
};
