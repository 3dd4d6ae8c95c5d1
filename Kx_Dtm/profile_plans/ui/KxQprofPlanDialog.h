#pragma once
// KxQprofPlanDialog ("Zeichne Querprofile"): the cross-section plan wizard. It draws one plan per ticked station of
// the chosen alignments, each with the cross sections of every open project at that station as bands. Stations whose
// plan cannot be made are listed once at the end (17624); plans that are mirrored or have their zero point moved are
// left on their sheets as plain drawings. Settings in the section "QprofPlanDialog".

#include "profile_plans/ui/KxProfPage1.h"
#include "profile_plans/ui/KxProfPage5.h"
#include "profile_plans/ui/KxProfPage8.h"
#include "profile_plans/ui/KxProfPlanWizard.h"

class KxQprofPlanDialog : public KxProfPlanWizard
{
public:
    static constexpr unsigned kTitleText = 17541;
    static constexpr unsigned kProgressText = 17623;
    static constexpr unsigned kFailedText = 17624;
    static constexpr unsigned kReportText = 17625;
    static constexpr unsigned kTaskId = 34229;

    KxQprofPlanDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxQprofPlanDialog() override;

    KxProfPage1& StationPage() { return m_page1; }
    KxProfPage8& BandPage() { return m_page8; }
    KxProfPage5& WidthPage() { return m_page5; }

    KxProfile* GetProfile(int i) override;
    int GetProfileCount() override;
    int GetSelectedProfiles(std::vector<KxProject*>* projects) override;
    int GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                      tag_OBJINFO* waterType) override;
    void InvalidateLayout() override;
    int CreatePlan(KxStepPage* progress, double firstPercent, double lastPercent) override;

    bool OnInitDialog() override;

private:
    /// Appends the station to the list of failed stations (five a line).
    static void NoteFailure(QString& list, int& failures, const QString& station);

    KxProfPage1 m_page1;
    KxProfPage8 m_page8;
    KxProfPage5 m_page5;
};
