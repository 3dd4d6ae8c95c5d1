#pragma once
// KxFacadeDialog: "Fassadenpunkte einschneiden": points on a building's facade observed from oriented stations with
// a direction and a zenith angle only. The targets of the project's observations (KxFacadeTargets) are listed with
// check boxes, all ticked; "&Berechnen" intersects the sight ray of each ticked target with the chosen facade
// polyline (shifted by the parallel distance) and takes the height from the zenith angle corrected for earth
// curvature and refraction (KxFacadeCut); "Übernehmen" lists the stations' orientations and the new points and stores
// them in one undo group. The facade, a project polyline ("&Linie") or one of the project's alignments ("&Achse"), is
// chosen in the drop-down list or picked in the plan.
//
// UI thread only.

#include "linecons/KxFacadeCut.h"
#include "linecons/KxLineDefLine.h"
#include "ptcalc/ui/KxMultiPtDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxAxes;
class KxFacadeTargets;
class KxGeoFacade;
class KxLineAxis;
class KxListCtrl;
class KxToolTipCtrl;

class KxFacadeDialog : public KxMultiPtDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24300,
        kLine = 24301,
        kAxis = 24302,
        kFacade = 24303,
        kTitle = 24304,
        kParallel = 24305,
        kTargets = 24306,
        kCompute = 24307,
        kResult = 24308,
        kNoTargets = 24309,
    };
    /// Columns of the target list.
    enum Column : int
    {
        kNameColumn = 0,
        kDirectionColumn = 1,
        kZenithColumn = 2,
        kStatusColumn = 3,
    };

    /// The dialog on the project with the observations of the geodetic facade (not owned).
    KxFacadeDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxFacadeDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "Übernehmen": the orientations and the new points listed, the points stored in one undo group.
    void OnOK() override;
    /// Closing without taking: the lists of the runs are dropped.
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchAxis(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// The facade's parallel dotted, the rays of the targets not yet computed, the new points with their names and
    /// the selected target's ray in the active colour.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen": the ticked targets.
    void Compute();
    /// "&Ergebnis...": the list of the runs.
    void OnResult();

    KxListCtrl* TargetList() const { return m_list.get(); }
    /// The chosen facade polyline (-1 none or an alignment facade).
    std::int64_t FacadeLine() const { return m_nMode == 0 && m_facade ? m_line : -1; }
    /// The chosen facade alignment (-1 none or a polyline facade).
    std::int64_t FacadeAxis() const { return m_nMode == 1 && m_axisFacade ? m_axis : -1; }

    KXW_DECLARE_MAP();

private:
    void CreateTargetList();
    /// 1 when the list has rows.
    int FillTargets();
    void FillFacades();
    void SelectFacade(int entry, bool activate);
    /// The drop-down selection remembered as the facade of the current mode.
    void RememberFacade();
    /// The radio buttons set to the mode (0 polyline, 1 alignment) and the drop-down list refilled.
    void SwitchMode(int mode);
    KxAxes* Axes() const;
    std::int64_t AxisCount() const;
    void Enable(unsigned id, bool on);
    void Focus(unsigned id);
    /// The facade of the current choice shifted by the parallel distance (none without a facade).
    std::optional<KxFacadeCut> MakeCut(double parallel) const;
    void StorePoint(const KxFacadeCut::Result& result);
    void ListOrientations();
    void DrawRay(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, int row, const KxFacadeCut* cut);

    void OnKind();
    void OnFacadeChosen();
    void OnParallelChanged();
    void OnListClick();
    void OnListCheck();
    void OnNoTargets();

    KxGeoFacade* m_geo;
    std::unique_ptr<KxFacadeTargets> m_targets;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxToolTipCtrl> m_tips;
    std::optional<KxLineDefLine> m_facade;
    std::unique_ptr<KxLineAxis> m_axisFacade;
    int m_nMode = 0;         ///< 0 polyline, 1 alignment; -1 while the drop-down list must be refilled
    int m_nKind = 0;         ///< the radio buttons
    std::int64_t m_line = 0; ///< the remembered polyline
    std::int64_t m_axis = 0; ///< the remembered alignment
    QString m_parallel = QStringLiteral("0.000");
    double m_earthRadius;
    bool m_initialised = false;
};
