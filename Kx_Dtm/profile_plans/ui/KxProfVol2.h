#pragma once
// KxProfVol2: step "&Optionen" of the volume wizard - the curvature correction, the station kind (nominal or of the
// points), the list kinds (at least one: 17710), the list by stations, the result overview, the position lists in
// the plans with their text size and side, and the control data file after REB 21.013. The station kind and the
// control data file are not kept: every task starts with nominal stations and without the file.

#include "wizard/ui/KxStepPage.h"

class KxProfPlanDialog;

class KxProfVol2 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17720;
    static constexpr int kCurvature = 17722;
    static constexpr int kNominal = 17723;
    static constexpr int kPointStation = 17724;
    static constexpr int kSizeLabel = 17725;
    static constexpr int kShortList = 17731;
    static constexpr int kCutList = 17732;
    static constexpr int kAllList = 17733;
    static constexpr int kByStations = 17734;
    static constexpr int kOverview = 17735;
    static constexpr int kPositionLists = 17736;
    static constexpr int kTextSize = 17737;
    static constexpr int kReb = 17738;
    static constexpr int kLeft = 17757;
    static constexpr int kRight = 17760;
    /// "Bitte wählen Sie zumindest eine der Optionen für die Ausgabe der Ergebnisliste."
    static constexpr unsigned kNoListText = 17710;

    explicit KxProfVol2(KxProfPlanDialog& wizard);
    ~KxProfVol2() override;

    int m_shortList = 1;
    int m_cutList = 0;
    int m_allList = 0;
    int m_byStations = 0;
    int m_overview = 1;
    int m_positionLists = 0;
    double m_textSize = 2.5;
    int m_layout = 0;
    int m_curvature = 1;
    int m_stationKind = 0;
    int m_reb = 0;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// The side and text size of the position lists only with the lists.
    void EnableListOptions();

    KxProfPlanDialog& m_wizard;
};
