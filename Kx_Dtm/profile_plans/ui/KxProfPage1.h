#pragma once
// KxProfPage1: step "S&tationen" of the cross-section plan wizard. The alignments with cross sections are listed
// with ticks; the station list shows one row per station group of the ticked alignments over every open project
// (KxProfStationGroups: stations within 0.00005 m are one group), with the number of projects that have a cross
// section there ("HZ"). "&Weiter >>" wants at least the minimum of ticked stations (17553). Clicks on alignments and
// cross sections in the views tick and choose rows; the preview draws the chosen cross sections of the project.

#include "profile_plans/ui/KxProfGroupRows.h"
#include "profile_plans/ui/KxProfPickPage.h"
#include "wizard/ui/KxStepPage.h"

#include <QPen>
#include <memory>
#include <vector>

class KxListCtrl;
class KxProfPlanDialog;
class KxProfile;
namespace kxw
{
class DC;
}
class KxProject;
class KxStationListCtrl;

class KxProfPage1 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17550;
    static constexpr int kAxisList = 17551;
    static constexpr int kStationList = 17552;
    static constexpr unsigned kTooFewText = 17553;
    static constexpr unsigned kAxisTitle = 17554;
    static constexpr unsigned kStationTitles = 17552;

    explicit KxProfPage1(KxProfPlanDialog& wizard);
    ~KxProfPage1() override;
    /// What the wizard hands the views' clicks and its preview to while this page is shown.
    const KxProfPickPage& Pick() const { return m_pick; }

    int GetRowCount() const { return m_rows.GetRowCount(); }
    KxProfile* GetProfile(int i) const { return m_rows.GetProfile(i); }
    int GetProjects(std::vector<KxProject*>* projects) const { return m_rows.GetProjects(projects); }
    void SetMinChecked(int count) { m_nMinChecked = count; }
    const std::vector<KxProfStationGroups::Group>& Groups() const { return m_rows.Groups(); }
    KxListCtrl* AxisList() const { return m_pAxisList.get(); }
    KxStationListCtrl* StationList() const { return m_pStationList.get(); }

    /// Rebuilds the station groups of the ticked alignments.
    void FillStationList();
    int CatchAxis(std::int64_t index);
    int CatchProf(std::int64_t index);
    int CatchCoords(double x, double y, double distance);
    void DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY);
    /// The preview's pens, width 1 in the layer colours: ticked rows in the selection colour, the current row in
    /// the active colour, solid when ticked and dotted when not.
    struct PreviewPens
    {
        QPen ticked;
        QPen current;
        QPen currentUnticked;
    };
    static PreviewPens MakePreviewPens();

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillAxisList();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void ActivateGroup(int group);

    KxProfPlanDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_pAxisList;
    std::unique_ptr<KxStationListCtrl> m_pStationList;
    int m_nMinChecked = 0;
    KxProfGroupRows m_rows;
    KxProfPickPage m_pick{*this};
};
