#pragma once
// KxPlaneObsDialog: "Ebene mit Zielstrahlen schneiden" (template 24690) meets one plane of the project, moved along
// its normal by the plane shift (m), with the sight rays of one station of the observations: one row per target
// with a zenith angle, ticked when it has a direction; the ray leaves the station point lifted by ih - th with the
// bearing orientation + Hz, its zenith angle corrected for the earth's curvature and refraction while 24691 is on.
// Rays that miss the plane are counted (24682). "&Zum Projekt" stores one point per ticked row that met the plane,
// named as column 0 says, as one undo step: a name the point store refuses (5422) stops it before any change.
// "&Ergebnis..." lists the shift, the plane, the station and each ray into the dialog's temporary list. Every
// change returns to "not computed". While the dialog is open the view shows none of the observations' own kinds
// but the GNSS baselines as before. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "facade/KxProjectObsPoints.h"
#include "geometry/KxPoint3D.h"
#include "obsanalysis/KxObsViewOptions.h"
#include "platform/KxMessageMap.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxGeoFacade;
class KxListCtrl;
class KxO3Dplane;
class KxObjects3DFacade;
class KxObsStation;
class KxReports;
struct KxTaskCall;

class KxPlaneObsDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24690,
        kPlaneName = 24631,
        kList = 24632,
        kCompute = 24651,
        kResult = 24681,
        kToProject = 24683,
        kPlaneShift = 24685,
        kCorrection = 24691,
    };
    /// The message of the rays that do not meet the plane (with their count).
    static constexpr unsigned kNotMet = 24682;
    /// No station serves (module "Geo").
    static constexpr unsigned kNoStation = 21257;
    /// The caption of the station choice.
    static constexpr unsigned kChoiceCaption = 21258;

    /// The geodetic part's start for the plane at the call's index: the stations that serve; none is told (21257)
    /// and gives null; of two or more the user chooses one (null when cancelled); then the dialog on that station.
    static KxTaskDialog* Run(KxTaskCall& call, KxGeoFacade& geo);

    /// The plane at `plane` of the container's objects and the station at `station` of the observations, which
    /// serves; the temporary list 1 of the reports is opened.
    KxPlaneObsDialog(KxGeoFacade& geo, KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                     std::int64_t plane, std::int64_t station);
    ~KxPlaneObsDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default); its temporary list 1 is opened.
    void SetReports(KxReports* reports);
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// 1 after a computation that met the plane at least once, 0 after any change.
    int IsComputed() const { return m_nComputed; }
    /// The station's copy that the view draws: the rays that met the plane at opening end there.
    const KxObsStation& GetDrawingStation() const { return *m_drawing; }

    bool OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen": each ticked row's ray with the shifted plane.
    void OnCompute();
    /// "&Ergebnis...": the list, shown.
    void OnResult();
    /// "&Zum Projekt": the points into the project as one undo step, the list, the end.
    void OnToProject();

    KXW_DECLARE_MAP();

private:
    void OnPlaneShiftChanged();
    void OnCorrectionClicked();
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM);
    /// Back to "not computed": "&Berechnen" enabled when a row is ticked, the others disabled.
    void Reset();
    void FillList();
    /// The station's point, orientation and drawing copy, and the view without the observations' kinds.
    void PrepareStation();
    /// The target index of the row in the target station.
    qsizetype TargetOfRow(int row) const;
    /// The row's intersection in the project's coordinates; 0 when it has none.
    int ResultPoint(int row, double xyz[3]) const;
    void WriteList();
    /// The observation display as it was at opening; once.
    void RestoreView();
    /// A copy of the drawing station with only the targets of the rows `keep` answers true for.
    std::unique_ptr<KxObsStation> DrawnTargets(bool (*keep)(const KxPlaneObsDialog&, int row)) const;
    void DrawStation(kxw::DC& dc, const KxObsStation& station, const QColor& colour, Qt::PenStyle style,
                     double pixelX, double orgX, double pixelY, double orgY, bool names, double size) const;
    void DrawResults(kxw::DC& dc, const QColor& colour, double pixelX, double orgX, double pixelY, double orgY,
                     double size) const;

    KxGeoFacade& m_geo;
    KxObjects3DFacade& m_objects;
    KxProjectObsPoints m_points;
    const KxO3Dplane* m_plane = nullptr;
    std::unique_ptr<KxO3Dplane> m_working;
    std::unique_ptr<KxObsStation> m_station;
    std::unique_ptr<KxObsStation> m_targets;
    std::unique_ptr<KxObsStation> m_drawing;
    KxPoint3D m_at;
    double m_orientation = -999.999;
    KxObsViewOptions::Flags m_savedShow{};
    int m_savedMaster = 0;
    bool m_viewSaved = false;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<double> m_u;
    std::vector<double> m_v;
    int m_nComputed = 0;
    int m_nReady = 0;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
};
