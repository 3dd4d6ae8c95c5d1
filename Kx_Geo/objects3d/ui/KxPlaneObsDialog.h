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

#include "facade/KxProjectObsPoints.h"
#include "geometry/KxPoint3D.h"
#include "objects3d/ui/KxPlaneCutDialog.h"
#include "obsanalysis/KxObsViewOptions.h"

#include <cstdint>
#include <memory>

class KxGeoFacade;
class KxObsStation;
class QColor;
struct KxTaskCall;

class KxPlaneObsDialog : public KxPlaneCutDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24690,
        kCorrection = 24691,
    };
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

    /// The station's copy that the view draws: the rays that met the plane at opening end there.
    const KxObsStation& GetDrawingStation() const { return *m_drawing; }

    bool OnInitDialog() override;
    /// "&Berechnen": each ticked row's ray with the shifted plane.
    void OnCompute() override;
    /// A click near a ray makes its row current.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// The station, the rays of the ticked rows and the current one, and the intersections once computed.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// The observation display goes back to what it was before the end is announced.
    void PostNcDestroy() override;

    KXW_DECLARE_MAP();

private:
    void OnCorrectionClicked();
    void FillList();
    /// The station's point, orientation and drawing copy.
    void PrepareStation();
    /// The target index of the row in the target station.
    qsizetype TargetOfRow(int row) const;
    void WriteList() override;
    /// The observation display as it was at opening; once.
    void RestoreView();
    /// A copy of the drawing station with only the targets of the rows `keep` answers true for.
    std::unique_ptr<KxObsStation> DrawnTargets(bool (*keep)(const KxPlaneObsDialog&, int row)) const;
    void DrawStation(kxw::DC& dc, const KxObsStation& station, const QColor& colour, Qt::PenStyle style,
                     double pixelX, double orgX, double pixelY, double orgY, bool names, double size) const;

    KxGeoFacade& m_geo;
    KxProjectObsPoints m_points;
    std::unique_ptr<KxObsStation> m_station;
    std::unique_ptr<KxObsStation> m_targets;
    std::unique_ptr<KxObsStation> m_drawing;
    KxPoint3D m_at;
    double m_orientation = -999.999;
    KxObsViewOptions::Flags m_savedShow{};
    int m_savedMaster = 0;
    bool m_viewSaved = false;
};
