#pragma once
// KxEllipsPosDialog: "Referenzellipsoid lagern" (template 23310), the modeless task that positions the reference
// ellipsoid of the active project's reference system on the points it shares with a second project. The seven
// parameters (KxEllipsPosCalc) are estimated so that the active project's points, carried into WGS 84 through a
// copy of its datum, fall onto the second project's points carried into WGS 84 through the second datum; each
// parameter is estimated (box ticked) or held at its typed value. The list shows the remaining difference of every
// pair (east, north, up) with its weight: a check box switches a pair, a typed weight is taken. Every change makes
// the result stale until "&Neu berechnen". "&Übernehmen" stores the parameters into the project's reference system
// (every project that uses it), "&Speichern unter..." stores them as a new system of the table (KxNewRefDialog);
// both point the project at the system, may write the report and end the task. The differences are drawn as arrows
// in the view, 1000 times enlarged. Settings "WIDTH" and "HEIGHT" of "KxEllPosDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "refsys/KxEllipsPosCalc.h"
#include "refsys/KxWorkingRefSystem.h"
#include "utilities/KxArrays.h"

#include <array>
#include <memory>

class KxDatum;
class KxListCtrl;
class KxProject;
class KxReports;
class KxRefSystems;

class KxEllipsPosDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23310,
        kSystemName = 23228,
        kReport = 23241,
        kScaleUnit = 23320,
        kRotationUnit = 23327,
        kSigmaGroup = 23334,
        kRecompute = 23335,
        kList = 23336,
        kApply = 23338,
        kSaveAs = 23339,
    };
    /// The box, edit and standard deviation label of each parameter, in the order of KxEllipsPosCalc::Param.
    static constexpr std::array<unsigned, 7> kBoxes = {23311, 23314, 23317, 23321, 23324, 23328, 23331};
    static constexpr std::array<unsigned, 7> kEdits = {23312, 23315, 23318, 23322, 23325, 23329, 23332};
    static constexpr std::array<unsigned, 7> kSigmas = {23313, 23316, 23319, 23323, 23326, 23330, 23333};
    /// The list's weight column.
    static constexpr int kWeightColumn = 4;

    /// The task on the active project `base` and the second project; pair i is point indices1[i] of the first with
    /// point indices2[i] of the second. `table` null: the program's reference-system table.
    KxEllipsPosDialog(kxw::Wnd* parent, KxCoorBase* base, KxProject* second, const KxIntArray& indices1,
                      const KxIntArray& indices2, KxRefSystems* table = nullptr);
    ~KxEllipsPosDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnCancel() override;
    /// A click on a pair's point of the active project selects its line.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// A cross at each pair's point; the difference of every active pair as an arrow, 1000 times enlarged.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// A parameter box: estimated or held.
    template <int J> void OnParamBox() { ToggleParam(J); }
    /// A typed change of a parameter.
    void OnParamEdited();
    /// "&Neu berechnen".
    void OnRecompute();
    /// "&Übernehmen": the parameters into the project's reference system.
    void OnApply();
    /// "&Speichern unter...": the parameters as a new reference system.
    void OnSaveAs();

    const KxEllipsPosCalc* GetCalc() const { return m_calc.get(); }
    KxListCtrl* GetList() const { return m_list.get(); }
    const KxWorkingRefSystem* GetWorkingSystem() const { return m_working.get(); }
    /// The weight text of a pair: "%.2f" of an active weight, "?" of a switched-off one, empty for 0.
    static QString WeightText(double weight);

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    kxw::LRESULT OnListEdited(kxw::ListChange change, kxw::LPARAM list);
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    void AddPairs(KxProject* second, const KxIntArray& indices1, const KxIntArray& indices2);
    void CreateList();
    void ShowParamStates();
    void ToggleParam(int param);
    /// The parameter states and the values of the held ones from the dialog; false after a message on a bad number.
    bool TakeParams();
    KxEllipsPosCalc::Result Compute();
    void ShowResult();
    void FillList();
    void MarkStale();
    /// Message 23314 when the parameters are large; false when the user declines.
    bool CheckPlausible();
    /// The three lists of the positioning (a valid result of more than one pair only).
    void Report();
    void ReportProject(KxReports& reports, bool first);
    void ReportParams(KxReports& reports);
    void Finish();
    void EnableButtons(bool computed);

    std::unique_ptr<KxEllipsPosCalc> m_calc;
    std::unique_ptr<KxWorkingRefSystem> m_working;
    KxRefSystems* m_table = nullptr;
    KxDatum* m_datum1 = nullptr;
    KxProject* m_second = nullptr;
    KxIntArray m_indices1;
    KxIntArray m_indices2;
    std::array<QString, 7> m_sigmaTexts;
    std::unique_ptr<KxListCtrl> m_list;
    int m_report = 1;
    int m_width = 0;
    int m_height = 0;
    bool m_ready = false;
    bool m_filling = false;
    bool m_inSelection = false;
};
