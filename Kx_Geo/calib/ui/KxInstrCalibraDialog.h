#pragma once
// KxInstrCalibraDialog: dialog 21770 "EDM-Kalibrierung" - the calibration of a distance meter on a pillar baseline
// (KxEdmCalibration). "&Messungen..." reads a raw Z-file, decides the instrument (KxRawInstrCheck) and loads the
// slope distances between project pillars; the unknowns list chooses which of the seven distance parameters are
// estimated (checked: "?", fixed: the instrument's value), the pillar list which pillars move along the baseline.
// "&Berechnen" adjusts and lists, "Ü&bernehmen" shows the result in the instrument editor and stores what it confirms
// as a new record of the instrument dated today and ends the dialog (a cancelled editor keeps the dialog open). States: 0 nothing loaded, 1 loaded, 3 computed; editing the instrument or a check box marks the
// result changed, which holds back "Ergebnis" and "Übernehmen" until the next computation.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class KxCalibrationPlot;
class KxEdmCalibration;
class KxListCtrl;
class KxProject;
class KxRawData;
class KxReports;

namespace kxw
{
class CmdUI;
struct ListCheck;
} // namespace kxw

class KxInstrCalibraDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21770,
        kUnknowns = 21772,
        kPillars = 21773,
        kLoad = 21774,
        kCount = 21775,
        kEditInstrument = 21776,
        kInstrument = 21777,
        kCompute = 21765,
        kResult = 21766,
        kTakeOver = 21767,
    };
    /// Picks the raw Z-file to load (empty: none); by default the file dialog.
    using FileChooser = std::function<QString(kxw::Wnd* parent)>;

    /// The raw data holder, the project of the pillars and the report writer; earth radius and zero level come
    /// from the project's reference system (6371000 m and 0 without one).
    KxInstrCalibraDialog(KxRawData& data, KxProject& project, KxReports& reports, kxw::Wnd* parent);
    ~KxInstrCalibraDialog() override;

    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    KxEdmCalibration& GetCalibration() const { return *m_calib; }
    KxListCtrl* GetUnknownsList() const { return m_unknowns.get(); }
    KxListCtrl* GetPillarList() const { return m_pillars.get(); }
    int GetState() const { return m_state; }
    bool IsChanged() const { return m_changed; }

    /// The program's command: the dialog over the project; after OK the diagram is offered (string 24146) and drawn
    /// on a new sheet of the drawing document (without one, written as a PNG beside the raw file). 1 when a
    /// calibration was stored.
    static int Run(KxProject& project, kxw::Wnd* parent);
    /// The diagram on a new sheet of the drawing document named after the instrument (the plan window opened when
    /// none is shown); false when no sheet can be made.
    static bool DrawDiagram(const KxCalibrationPlot& plot, const QString& name);

    bool OnInitDialog() override;
    void OnLoad();
    void OnEditInstrument();
    void OnCompute();
    void OnResult();
    void OnTakeOver();
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    void OnUpdateEditInstrument(kxw::CmdUI* ui);
    void OnUpdateCompute(kxw::CmdUI* ui);
    void OnUpdateResult(kxw::CmdUI* ui);
    void OnUpdateTakeOver(kxw::CmdUI* ui);

    KXW_DECLARE_MAP();

private:
    bool PrepareRawData();
    /// The screen position of the instrument editor: 20 pixels right of and below this dialog's corner.
    QPoint EditorTopLeft() const;
    void FillLists();
    void ClearLists();
    void RefreshFixedValues();
    void ShowInstrument();
    void ShowCount();

    KxRawData& m_data;
    KxReports& m_reports;
    KxProject& m_project;
    std::unique_ptr<KxEdmCalibration> m_calib;
    std::unique_ptr<KxListCtrl> m_unknowns;
    std::unique_ptr<KxListCtrl> m_pillars;
    KxDialogFeedback m_ownFeedback;
    FileChooser m_chooser;
    int m_state = 0;
    bool m_changed = false;
    bool m_filling = false;
};
