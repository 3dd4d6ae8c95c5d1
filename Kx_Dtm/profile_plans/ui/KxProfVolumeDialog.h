#pragma once
// KxProfVolumeDialog ("Mengen aus Querprofilen zwischen Begrenzungslinien"): the volume task. A step wizard over
// the profile plan pages: "&Positionen" (the reference alignment and the quantity positions with their stations
// and calculation limits), the shared layout pages of the cross-section plans, "&Optionen" and "&Berechnen". The run
// draws one cross-section plan per selected station of the selected positions (a station shared by positions is
// drawn once), computes every selected position from the cross sections of the involved projects, and ends with
// the result overview sheet "Ergebnis" and, when asked, the control data file after REB 21.013.
//
// The dialog owns the position set; the drawn plans belong to the drawing, the dialog keeps per position the plans
// drawn for it. Settings in the section "QprofPlanDialog", shared with the cross-section plan wizard.
//
// UI thread only.

#include "profile_plans/KxPosition.h"
#include "profile_plans/ui/KxProfPage5.h"
#include "profile_plans/ui/KxProfPage8.h"
#include "profile_plans/ui/KxProfPlanWizard.h"
#include "profile_plans/ui/KxProfVol1.h"
#include "profile_plans/ui/KxProfVol2.h"
#include "profile_plans/ui/KxProfVol3.h"

#include <memory>
#include <vector>

class KxProfVolume;
class KxProfiles;
class KxProfilesFacade;

class KxProfVolumeDialog : public KxProfPlanWizard
{
public:
    static constexpr unsigned kTaskId = 34234;
    static constexpr unsigned kTitleText = 17700;
    /// "Mengenermittlung", "zwischen Begrenzungslinien", "nach REB-VB 21.013", the column heads.
    static constexpr unsigned kHeadText1 = 17701;
    static constexpr unsigned kHeadText2 = 17702;
    static constexpr unsigned kHeadText3 = 17703;
    static constexpr unsigned kColumnsText = 17704;
    static constexpr unsigned kClearSheetsText = 17705;
    static constexpr unsigned kOverviewText = 17706;
    static constexpr unsigned kResultText = 17707;
    static constexpr unsigned kNotDrawnText = 17708;
    static constexpr unsigned kDrawingText = 17712;
    /// The control data file.
    static constexpr unsigned kRebOutsideText = 17730;
    static constexpr unsigned kRebWrittenText = 17731;

    KxProfVolumeDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxProfVolumeDialog() override;

    /// The position set (made on first request).
    KxProfVolume& GetVolume();
    KxProfVol1& PositionsPage() { return m_vol1; }
    KxProfVol2& OptionsPage() { return m_vol2; }
    KxProfVol3& RunPage() { return m_vol3; }
    /// The profile collections of the open projects, in project order.
    static std::vector<KxProfilesFacade*> OpenCollections();
    /// The same as the collections the station lists are built from.
    static std::vector<KxProfiles*> StationSources();
    /// The open projects with cross sections on the reference alignment, in project order.
    std::vector<KxProject*> InvolvedProjects() const;

    // ---- The steps of a run -------------------------------------------------------------------------------------
    /// Every position takes the check mark of its row; the number selected.
    int TakeSelection();
    /// A position file name of the project when the set has none.
    void ProposeFileName();
    int CheckHorizons();
    int RunComputation(KxStepPage* progress, double start, double span);
    void DrawResultSheet(const QString& title);
    /// Writes the control data file; false when it could not be written (told).
    bool WriteReb21013(const QString& path, const QString& title);
    /// The plans drawn per position (same index as the positions).
    const std::vector<std::vector<KxProfileSet*>>& DrawnPlans() const { return m_drawn; }

    // ---- The wizard's answers -----------------------------------------------------------------------------------
    KxProfile* GetProfile(int i) override;
    int GetProfileCount() override;
    int GetSelectedProfiles(std::vector<KxProject*>* projects) override;
    int GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                      tag_OBJINFO* waterType) override;
    void InvalidateLayout() override;
    int CreatePlan(KxStepPage* progress, double firstPercent, double lastPercent) override;

    bool OnInitDialog() override;

private:
    /// The computation's stations of a position: per drawn plan its station, mean point station and the cross
    /// sections of the involved projects at it.
    std::vector<KxPosition::CalcStation> CalcStations(const std::vector<KxProfileSet*>& plans) const;
    /// Hatches the areas of every position into its plans and, with the option, draws each plan's legend of the
    /// positions with their areas.
    void HatchAreas();

    /// Hands the set's questions to the wizard's feedback of the moment (a test may set another).
    class Forward;
    std::unique_ptr<KxFeedback> m_forward;
    KxProfVol1 m_vol1;
    KxProfPage8 m_page8;
    KxProfPage5 m_page5;
    KxProfVol2 m_vol2;
    KxProfVol3 m_vol3;
    std::unique_ptr<KxProfVolume> m_volume;
    std::vector<std::vector<KxProfileSet*>> m_drawn;
    std::vector<KxProfileSet*> m_byStation;
};
