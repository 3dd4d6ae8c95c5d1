#pragma once
// KxProfileTransDialog (template 17200), "Profiltransformation": the task that turns the points of the profiles of
// a reference alignment into project points with plan coordinates and optionally builds profile lines per horizon or
// Elling line and polylines along the alignment through the cross sections (KxProfTransform). The profile list
// shows the profiles of the reference alignment with their ticks; the horizon and Elling list one row per horizon
// and Elling line with the point ranges of the lines along the alignment ("Längslinien") and of the profile lines
// ("Profillinien"), edited in place. A pick in the view chooses the reference alignment or a profile (Ctrl toggles
// its tick); the preview draws the ticked profiles and the current one.
//
// OK checks the alignments of the ticked profiles, the name mask and the longitudinal ranges, then runs the
// computation in one undo group of the project and ends the task; a refused point keeps the dialog open.
// Settings: section "ProfileTransDialog" (WIDTH, HEIGHT, EACHLINE, SECTION, STATION, MASK, PTMASK), stored when OK
// completes.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessageMap.h"
#include "profile/KxProfTransform.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxListCtrl;
class KxProfile;
class KxProfilesFacade;
class KxReports;
struct KxTaskCall;

class KxProfileTransDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17200;
    static constexpr int kAxisLabel = 17226;
    static constexpr int kAxisBox = 17211;
    static constexpr int kProfList = 17201;
    static constexpr int kHzEpList = 17202;
    static constexpr int kEachLine = 17203;
    static constexpr int kSection = 17215;
    static constexpr int kMask = 17246;
    static constexpr int kPointMask = 17241;
    static constexpr int kStation = 17220;
    static constexpr int kReport = 17204;
    /// The picks the task wants: alignments and profiles.
    static constexpr unsigned kWanted = 4 | 8;

    /// The task on the project with the current profile (may be null).
    KxProfileTransDialog(KxCoorBase* base, KxProfile* profile, kxw::Wnd* parent);
    /// The task of the call for the project's active profile; null when no profile is active.
    static KxTaskDialog* Start(KxTaskCall& call);
    ~KxProfileTransDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int CatchAxis(std::int64_t index) override;
    int CatchProf(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The reports of the error file and the list (the application's unless a test sets others; not owned).
    void SetReports(KxReports* reports)
    {
        m_pReports = reports;
        m_reportsSet = true;
    }
    KxListCtrl* GetProfList() const { return m_pProfList.get(); }
    KxListCtrl* GetHzEpList() const { return m_pHzEpList.get(); }
    const KxAxis* GetAxis() const { return m_pAxis; }
    KxProfile* GetCurrentProfile() const { return m_pProfile; }

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void UpdateControls();
    void OnAxisChanged();
    void OnListClick(kxw::ListClick click, kxw::Wnd* list);
    void OnListCheck();
    void FillLists();
    void FillAxes();
    bool CreateLists();
    /// The profile of a row of the profile list, or null.
    KxProfile* RowProfile(int row) const;
    std::vector<KxProfTransRow> ListRows() const;
    void StoreRows(const std::vector<KxProfTransRow>& rows);
    KxReports* Reports() const;

    KxProfilesFacade* m_pProfiles;
    KxProfile* m_pProfile;
    std::unique_ptr<KxListCtrl> m_pProfList;
    std::unique_ptr<KxListCtrl> m_pHzEpList;
    kxw::ImageStrip m_Images;
    int m_bReport = 1;
    int m_Width = 0;
    int m_Height = 0;
    int m_bEachLine = 0;
    QString m_PointMask;
    int m_bMask = 0;
    int m_bSection = 0;
    int m_bStation = 1;
    const KxAxis* m_pAxis = nullptr;
    int m_LongColWidth = 0;
    /// The handlers act only once the lists can be filled (cleared while the dialog fills its controls).
    int m_bSetUp = 0;
    KxReports* m_pReports = nullptr;
    bool m_reportsSet = false;
};
