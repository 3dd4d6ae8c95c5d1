#pragma once
// KxPointStackDialog: the point stack (template 24200 "Punktstapel berechnen"). It lists every point that the
// project's observations touch with its given coordinates and category, ticks the points to compute, lets the user
// choose position, height or both, computes one point interactively ("&Einzelpunkt...", through KxSinglePtDialog)
// or all ticked points in one of three ways ("&Alle gewählten...": one by one, with traverses, in a local system,
// then the polar stacks), and takes the results over ("&Übernehmen"). The model without widgets is
// KxPointStackCalc (Kx_Geo/ptstack); the runs are KxPointStackRuns, KxPointStackTraverseRun and
// KxPointStackLocalRun. Lists written while the dialog is open go to temporary list 2, which OK takes into the list
// file after the summary and cancelling discards. Settings in section "PointStackDialog". UI thread only.

#include "obsanalysis/KxObsViewOptions.h"
#include "ptcalc/ui/KxMultiPtDialog.h"
#include "ptstack/PtStack.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxPointStackCalc;
class KxPointStackRuns;
class KxSinglePtDialog;

class KxPointStackDialog : public KxMultiPtDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24200,
        kPoints = 24201,
        kPosition = 24202,
        kHeight = 24203,
        kPositionAndHeight = 24204,
        kReduce = 24205,
        kReduceDefine = 24206,
        kPositionLabel = 24207,
        kPositionTolerance = 24208,
        kHeightLabel = 24209,
        kHeightTolerance = 24210,
        kUnitLabel = 24211,
        kSinglePoint = 24212,
        kAllSelected = 24213,
        kResult = 24214,
        kMeasuredPoints = 24215,
        kToleranceGroup = 24216,
        kTooFewPoints = 24217,
        kAskLocalSystem = 24218,
        kSelectPolar = 24219,
        kGeoid = 24220,
    };

    /// `startMode` 1 height, 2 position, 3 both (else position). `feedback` (may be null: the dialog's own) takes
    /// the messages and questions of the dialog, its model and its runs. Creates the modeless window.
    KxPointStackDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int startMode,
                       KxFeedback* feedback = nullptr);
    ~KxPointStackDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Übernehmen" (KxPointStackCalc::Finish); closes when the points were taken over.
    void OnOK() override;
    /// With the single-point dialog open the call goes to it; else the point's row is selected (Ctrl toggles its
    /// tick); 1 when a row was found.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    unsigned Wanted() override;
    /// The computed points that have no position in the project (a circle and the name), the two solutions while
    /// the choice between them is open, then the single-point dialog's drawing.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnPosition();
    void OnHeight();
    void OnPositionAndHeight();
    void OnReduce();
    void OnSinglePoint();
    void OnAllSelected();
    /// Message 24202, then the dialog closes as on cancel.
    void OnTooFewPoints();
    /// Question 24203: "&Ja" computes everything in a local system, else the dialog closes as on cancel.
    void OnAskLocalSystem();
    void OnSelectPolarPoints();
    kxw::LRESULT OnListSelect(kxw::ListClick click, kxw::LPARAM list);
    /// Message 1045 from the single-point dialog: its result is filed, the dialog deleted.
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxListCtrl* PointList() const { return m_list.get(); }
    KxPointStackCalc* Calc() const { return m_calc.get(); }
    KxSinglePtDialog* SinglePoint() const { return m_single.get(); }
    /// 1 while the choice between two solutions is open.
    int IsTwoSolutionDisplay() const { return m_bTwoSolutions; }

    KXW_DECLARE_MAP();

private:
    void Enable(unsigned id, bool enable);
    void FillList();
    /// The ticks of the list into the model's rows, and the rows (cells, ticks) back into the list.
    void ReadTicks();
    void ShowRows();
    int ListRowOf(qsizetype row) const;
    void SelectCurrentRow();
    void EnableTolerances();
    void UpdateReduceAndGeoid(bool preset);
    void SwitchMode();
    int ChooseSolution(PTSTACKPOS& result);
    void RunSeveral(int choice, KxPointStackRuns& runs);
    void SaveObsDisplay();
    void RestoreObsDisplay();

    KxGeoFacade* m_geo;
    std::unique_ptr<KxPointStackCalc> m_calc;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxSinglePtDialog> m_single;
    std::unique_ptr<KxSinglePtDialog> m_ended; ///< the single-point dialog that ended, deleted on the next occasion
    int m_bTwoSolutions = 0;
    double m_solutions[4] = {}; ///< east, north of the first and the second solution
    int m_bMeasuredPoints = 0;
    int m_bSelectPolar = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
    int m_savedShow = 0;
    bool m_displaySaved = false;
    KxObsViewOptions::Flags m_savedFlags{};
};
