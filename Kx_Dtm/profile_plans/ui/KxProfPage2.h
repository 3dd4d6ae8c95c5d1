#pragma once
// KxProfPage2: step "&Profil" of the longitudinal plan wizard. The alignment is chosen in the combo box; the list
// shows one row per axis distance of its longitudinal profiles over every open project (within 0.00005 m one row),
// with the first row ticked and its station range proposed for "&Von Station" and "&Bis Station". "&Weiter >>"
// wants exactly one ticked row (17562) and a from station below the to station (17563).

#include "profile_plans/ui/KxProfGroupRows.h"
#include "profile_plans/ui/KxProfPickPage.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxListCtrl;
class KxProfPlanDialog;
class KxProfile;
class KxProject;

class KxProfPage2 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17560;
    static constexpr int kAxisCombo = 17551;
    static constexpr int kProfileList = 17552;
    static constexpr int kFromStation = 17561;
    static constexpr int kToStation = 17562;
    static constexpr int kFromRange = 17563;
    static constexpr int kToRange = 17564;
    static constexpr int kFromLabel = 17565;
    static constexpr int kToLabel = 17566;
    static constexpr unsigned kListTitle = 17561;
    static constexpr unsigned kNotOneText = 17562;
    static constexpr unsigned kRangeText = 17563;

    explicit KxProfPage2(KxProfPlanDialog& wizard);
    ~KxProfPage2() override;
    /// What the wizard hands the views' clicks and its preview to while this page is shown.
    const KxProfPickPage& Pick() const { return m_pick; }

    int GetRowCount() const { return m_rows.GetRowCount(); }
    KxProfile* GetProfile(int i) const { return m_rows.GetProfile(i); }
    int GetProjects(std::vector<KxProject*>* projects) const { return m_rows.GetProjects(projects); }
    KxAxis* GetAxis() const;
    const QString& FromStation() const { return m_strFrom; }
    const QString& ToStation() const { return m_strTo; }
    KxListCtrl* ProfileList() const { return m_pList.get(); }
    const std::vector<KxProfStationGroups::Group>& Groups() const { return m_rows.Groups(); }

    void FillProfileList();
    int CatchAxis(std::int64_t index);
    int CatchProf(std::int64_t index);
    int CatchCoords(double x, double y, double distance);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnAxisSelected();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void ShowStationRange(const KxProfStationGroups::Group& group, bool fill);
    void ActivateSelectedAxis();

    KxProfPlanDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_strFrom;
    QString m_strTo;
    KxProfGroupRows m_rows;
    KxProfPickPage m_pick{*this};
};
