#pragma once
// KxAdjustDialog: the adjustment wizard of a network, one for each network kind (vertical, plan, spatial). It
// leads through settings, (unknowns,) datum, adjustment, observations, coordinates, (accuracy) and the plan page;
// it holds what the pages share (the network, the session of its computations, the marker of the observation
// under test), assembles the datum conditions for the engine, draws the marker in the view and, when it ends
// (finish or cancel), applies what the coordinates and accuracy pages chose, in one undo group.
//
// Create starts it on the network of a project; the project view keeps it as its running task.
//
// UI thread only.

#include "adjust/KxNetMatOutParams.h"
#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "wizard/KxAdjustSession.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxAdjustLager;
class KxAdjustPage1;
class KxAdjustPage2;
class KxAdjustPage3;
class KxAdjustPage4;
class KxAdjustPage5;
class KxGraphPage1D;
class KxGraphPageLayers;
class KxAdjust3Page1;
class KxNetSheetTarget;
class KxNetwork;

class KxAdjustDialog : public KxTaskDialog
{
public:
    /// The wizard of the network's kind over a valid network, its window created at once; null when the network is
    /// missing or not valid. base is the project database the task runs on (may be null: no edit lock).
    static KxAdjustDialog* Create(kxw::Wnd* parent, KxNetwork* network, KxCoorBase* base);

    KxAdjustDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base);
    ~KxAdjustDialog() override;

    KxNetwork& GetNetwork() const { return m_network; }
    KxAdjustSession& Session() { return m_session; }
    unsigned Kind() const;
    /// Where the diagrams of standardized residuals go when the wizard ends (not owned; null: the drawing document).
    void SetSheetTarget(KxNetSheetTarget* target) { m_pSheets = target; }
    /// Where the wizard's drawings go: the target set, else new sheets of the drawing document.
    KxNetSheetTarget& Sheets() const;
    /// Who is asked and told (the wizard's own dialog feedback unless replaced; not owned).
    KxFeedback& Feedback() const { return *m_pFeedback; }
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_dialogFeedback; }

    /// The matrix output the first run writes: the choices of the matrix output dialog and its file; null when
    /// none was asked for.
    const MATOUTPARAMS* MatrixOutput() const { return m_matrixFile.isEmpty() ? nullptr : &m_matrixChoice; }
    const QString& MatrixFile() const { return m_matrixFile; }
    void SetMatrixOutput(const MATOUTPARAMS& choice, const QString& file)
    {
        m_matrixChoice = choice;
        m_matrixFile = file;
    }

    /// The datum conditions: the datum page's, else those the settings page found (vertical network with control).
    KxNetDatumDefects GetDatumFlags();
    /// Whether the test loop of a spatial network lists the adjusted points in WGS 84 (the settings page's choice).
    void SetReportWgs(bool report) { m_reportWgs = report; }
    bool GetReportWgs() const { return m_reportWgs; }

    /// Marks the observation under test (network point numbers from 1; target 0 for a control record) and asks
    /// the view to redraw.
    void ShowObservation(std::int64_t station, std::int64_t target);
    std::int64_t MarkedStation() const { return m_markStation; }
    std::int64_t MarkedTarget() const { return m_markTarget; }
    /// On the way to the plan page: the temporary lists committed into the list file and the network's section
    /// plan prepared; false (the lists committed all the same) when the network could not prepare it.
    bool CommitForPlan();
    /// Applies the choices of the coordinates and accuracy pages that were passed, in one undo group of the project.
    void ApplyResults();

    /// The pages (null when the wizard has none of that kind).
    KxAdjustPage1* SettingsPage() const { return m_pSettings.get(); }
    KxAdjust3Page1* UnknownsPage() const { return m_pUnknowns.get(); }
    KxAdjustLager* DatumPage() const { return m_pDatum.get(); }
    KxAdjustPage2* AdjustmentPage() const { return m_pAdjust.get(); }
    KxAdjustPage3* ObservationsPage() const { return m_pObservations.get(); }
    KxAdjustPage4* CoordinatesPage() const { return m_pCoordinates.get(); }
    /// Null when the points' object types hold no standard deviations.
    KxAdjustPage5* AccuracyPage() const { return m_pAccuracy.get(); }
    /// The plan output page of the network's kind: the levelling page or the layer page of plan and spatial
    /// networks (the other one null).
    KxStepPage* PlanPage() const;
    KxGraphPage1D* LevellingPlanPage() const { return m_pLevellingPlan.get(); }
    KxGraphPageLayers* LayerPlanPage() const { return m_pLayerPlan.get(); }
    /// The page's index in the wizard, -1 when it is none of it.
    int IndexOf(const KxStepPage* page) const;

    bool OnInitDialog() override;
    /// Not on the last page: the current page's Next; on the last page the wizard ends with the results applied.
    void OnOK() override;
    /// Unless a page computes (then its abort question only): the results applied, the wizard ends.
    void OnCancel() override;
    /// A point click of the view goes to the datum page's open point selection; 0 when none takes it.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// The marker: a line from station to target, or a triangle around a control point's station.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// The marker's device points for the view's mapping (empty without a marker).
    std::vector<QPoint> MarkerPoints(double pixelX, double orgX, double pixelY, double orgY) const;

protected:
    /// A wizard over the network that makes its own pages (the prognosis wizard).
    struct OwnPages
    {
    };
    KxAdjustDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base, OwnPages);
    /// Ends the window before a derived wizard's pages go; the owner is not told again.
    void DestroyBeforePages();
    /// Makes the plan output page of the network's kind (the last page of both wizards).
    void MakePlanPages();
    /// The plan of the plan page into the sheets.
    void GeneratePlan();
    /// Reports the end to the owner unless the wizard is being deleted.
    void PostNcDestroy() override;

private:
    void AddPages();
    /// The end of the wizard (finish or cancel): the results applied, the diagrams of standardized residuals when
    /// asked for, on finishing the plan of the plan page, the question about the deweightings, the end of the task.
    void Finish(bool finished);

    KxNetwork& m_network;
    KxAdjustSession m_session;
    KxDialogFeedback m_dialogFeedback;
    KxFeedback* m_pFeedback;
    KxNetSheetTarget* m_pSheets = nullptr;
    std::unique_ptr<KxAdjustPage1> m_pSettings;
    std::unique_ptr<KxAdjust3Page1> m_pUnknowns;
    std::unique_ptr<KxAdjustLager> m_pDatum;
    bool m_reportWgs = false;
    std::unique_ptr<KxAdjustPage2> m_pAdjust;
    std::unique_ptr<KxAdjustPage3> m_pObservations;
    std::unique_ptr<KxAdjustPage4> m_pCoordinates;
    std::unique_ptr<KxAdjustPage5> m_pAccuracy;
    std::unique_ptr<KxGraphPage1D> m_pLevellingPlan;
    std::unique_ptr<KxGraphPageLayers> m_pLayerPlan;
    MATOUTPARAMS m_matrixChoice;
    QString m_matrixFile;
    std::int64_t m_markStation = 0;
    std::int64_t m_markTarget = 0;
    int m_coordinatesIndex = -1;
    bool m_ended = false;
    bool m_deleting = false;
};
