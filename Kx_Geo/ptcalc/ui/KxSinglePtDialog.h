#pragma once
// KxSinglePtDialog: one point of the point stack with all its observations (template 24220 "Einzelpunkt berechnen").
// The list shows each observation with its measured value, the value computed from the coordinates and the
// difference; the fields show the point and its standard deviations; the view shows the rays to the known points and
// the error ellipse. The user switches observations off and on (a GNSS baseline's components together) and
// recomputes ("&Berechnen"); "&Übernehmen" writes the point's list and ends with the result, Cancel without one. The
// computation lives in KxSinglePtCalc (Kx_Geo/ptstack).
//
// The point stack dialog creates it after a successful PtStack::Calculate and is its owner: ending sends message
// 1045 to the owner, which then asks GetResult and deletes the dialog. While it is open the owner forwards
// CatchPoint, Wanted and Draw to it. Settings in section "PtSingleDialog". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessages.h"
#include "ptstack/PtStack.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObsData;
class KxObsTable;
class KxPointArray;
class KxSinglePtCalc;

class KxSinglePtDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24220,
        kList = 24201,
        kEast = 24224,
        kNorth = 24225,
        kHeight = 24226,
        kSigmaEast = 24227,
        kSigmaNorth = 24228,
        kSigmaHeight = 24229,
        kCalculate = 24230,
        kLateral = 24231,
    };

    /// The point `name` of the point stack: `points` is the stack's working point array, `plain` and `working` the
    /// two tables of its last PtStack::Calculate (not owned; they must outlive the dialog), `result` its result and
    /// `mask` the component mask (3, 4 or 7). `owner` receives message 1045 when the dialog ends (null: the parent);
    /// `geo` gives the point's object information (may be null). Observations beyond 0.3 m / 0.5 m of the first
    /// solution start unticked. Creates the modeless window on `parent` (the project's view).
    KxSinglePtDialog(kxw::Wnd* parent, kxw::Wnd* owner, KxCoorBase* base, KxGeoFacade* geo, KxPointArray& points,
                     const QString& name, int reduce, const KxObsData* obs, const PtStack::GnssLoader* gnss,
                     KxObsTable& plain, KxObsTable& working, const PTSTACKPOS& result, unsigned mask);
    ~KxSinglePtDialog() override;

    /// The component mask of the result (0 after cancel: no result); `coordinates` receives east, north and height
    /// (m), `info` (may be null) the point's object information from the facade (empty when it has none).
    unsigned GetResult(double coordinates[3], QString* info) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Übernehmen": the point's list, the settings, then the end (message 1045 to the owner).
    void OnOK() override;
    /// No result; the end as with OK.
    void OnCancel() override;
    /// The base's behaviour.
    using KxTaskDialog::CatchPoint;
    /// While the shown values belong to the current ticks: the rays to the known points (dashed when one of their
    /// observations is off, in the active colour when the selected row is one of theirs), the error ellipse
    /// magnified 100 times, the point's name and a red dot at the point.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen": the ticks into the tables, the position and the height again, the fields and the list.
    void OnCalculate();
    /// "&Querabw.": the list again with the differences of directions and zenith angles in metres or angles.
    void OnLateralDeviation();
    kxw::LRESULT OnListSelect(kxw::ListClick click, kxw::LPARAM list);
    /// A changed tick: a GNSS baseline's other components follow; "&Berechnen" enabled, OK disabled, drawing off.
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);

    /// Fills the list from the computation's rows (the first visible row stays in view).
    void FillObsList();
    /// The rows' ticks from the list into the tables.
    void ApplyChecks();
    /// A difference (gon) as sexagesimal seconds with the application's angle decimals less 4 and '"' as the
    /// decimal sign.
    static QString FormatSeconds(double difference);

    KxListCtrl* ObsList() const { return m_list.get(); }
    KxSinglePtCalc& Calc() const { return *m_calc; }
    /// 1 while the shown values belong to the current ticks.
    int IsDrawingOn() const;

    KXW_DECLARE_MAP();

private:
    void Enable(unsigned id, bool enable);
    void SetField(unsigned id, const QString& text);
    void ShowPoint();
    void ShowResult();
    void ReadTicks();
    QString RowText(qsizetype row) const;
    QString DifferenceText(qsizetype row) const;
    /// Stores the window size and the list factor and writes the settings.
    void SaveSize();

    KxGeoFacade* m_geo;
    KxPointArray& m_points;
    const KxObsData* m_obs;
    const PtStack::GnssLoader* m_gnss;
    std::unique_ptr<KxSinglePtCalc> m_calc;
    std::unique_ptr<KxListCtrl> m_list;
    int m_bLateral = 1;
    int m_nHoldChecks = 0; ///< while positive, tick changes of the list are the dialog's own
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
};
