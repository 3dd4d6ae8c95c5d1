#pragma once
// KxCalcNivDialog: heights of the points the project's observations reach (template 24240 "Höhen berechnen"). It
// lists every point the observations name and ticks those without a height; "&Berechnen" computes as many of the
// ticked points as it can by levelling lines, single points, station heights and, when asked, independent heights
// with their means (KxNivLineCalc), and "&Übernehmen" lists them, takes them over in one undo group and lists the
// observed height differences against the project's heights. Settings in section "PointNivDialog".

#include "obs/KxObsOrtho.h"
#include "ptcalc/ui/KxMultiPtDialog.h"

#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxNivLineCalc;

class KxCalcNivDialog : public KxMultiPtDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24240,
        kPoints = 24201,
        kNormalHeights = 24205,
        kDatum = 24206,
        kNormalFrame = 24216,
        kDatumInfo = 24241,
        kNormalDetails = 24242,
        kCalculate = 24213,
        kResult = 24214,
        kTooFewPoints = 24217,
        kIndependent = 24243,
        kTolerance = 24244,
    };

    /// `feedback` (may be null: the dialog's own) takes the messages and questions of the dialog and its runs.
    KxCalcNivDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, KxFeedback* feedback = nullptr);
    ~KxCalcNivDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Übernehmen": lists and stores the new heights, then the comparison; stays open when nothing is new or the
    /// project refused a point.
    void OnOK() override;
    /// A click on a listed point selects its row (Ctrl toggles its tick); 1 when it is listed.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    void OnCalculate();
    /// Message 24202, then the dialog closes as on cancel.
    void OnTooFewPoints();
    void OnTolerance();
    /// "&Koord.system...": the project's reference system; a confirmed one is described and opens the details.
    void OnDatum();
    /// "&Details...": the parameters of the normal-height reduction; confirmed, the reduction can be ticked.
    void OnNormalHeightDetails();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);

    KxListCtrl* PointList() const { return m_list.get(); }
    KxNivLineCalc* Calc() const { return m_calc.get(); }

    KXW_DECLARE_MAP();

private:
    void Enable(unsigned id, bool enable);
    /// The reference system's description into 24241 and the details open exactly while there is one.
    void ShowDatum();
    /// The ticked reduction goes to the computation with the chosen parameters.
    void ApplyNormalHeights();
    void FillList();
    /// The ticks of the list into the rows and back, and the computed cells into the list.
    void ReadTicks();
    void ShowRows();
    int ListRowOf(qsizetype row) const;
    /// Selects the row of the point best computed next; false when none scores.
    bool SelectBestPoint();

    KxGeoFacade* m_geo;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxNivLineCalc> m_calc;
    int m_bNormalHeights = 0;
    int m_nAttribute = -1;      ///< the gravity attribute of the reduction, -1 before its parameters were chosen
    KxObsOrtho::Params m_ortho; ///< the reduction's formula and coefficients
    int m_bIndependent = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
};
