/*
 * Runs the EDM calibration dialog from reading a raw file to storing the calibrated record and
 * drawing its diagram. Loading fills m_calib and both lists, check boxes and the instrument editor
 * change its input, and computing makes the result available. m_state and m_changed together
 * decide which buttons are enabled, so a handler that alters input has to set m_changed. Taking
 * over ends the dialog with IDOK, after which Run reads the diagram data from the calibration that
 * the dialog still owns.
 */
#include "calib/ui/KxInstrCalibraDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "api/ui/KxSheetOutput.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "calib/KxCalibrationPlot.h"
#include "calib/KxEdmCalibration.h"
#include "calib/KxInstrumentEditDecision.h"
#include "calib/KxRawInstrCheck.h"
#include "calib/ui/KxRawFileChooser.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "tachy/ui/KxInstrumentDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxFeedback.h"
#include "tachy/ui/KxTachyDialogReports.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace
{
constexpr double kDefaultEarthRadius = 6371000.0;
/// The sheet type of the calibration diagram: a free drawing.
constexpr unsigned kFreeDrawingSheet = 3;

// A missing datum and a radius of zero or less both lead to the default radius.
double EarthRadiusOf(const KxProject& project)
{
    const KxDatum* datum = project.GetDatum();
    return datum && datum->GetEarthRadius() > 0 ? datum->GetEarthRadius() : kDefaultEarthRadius;
}
} // namespace

KXW_REGISTER_RESOURCES(KxInstrCalibraDialog)
{
    using Dialog = KxInstrCalibraDialog;
    kxw::Dlg d(Dialog::kTemplate, u"EDM-Kalibrierung");
    d.font(u"Microsoft Sans Serif", 8).size(340, 220);
    d.button(Dialog::kLoad, u"&Messungen...").at(7, 7, 70, 14);
    d.edit(Dialog::kCount, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(84, 8, 150, 12);
    d.button(Dialog::kEditInstrument, u"&Instrument...").at(7, 25, 70, 14);
    d.edit(Dialog::kInstrument, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(84, 26, 150, 12);
    d.placeholder(Dialog::kUnknowns, kxw::Kind::ListView).at(7, 46, 160, 150);
    d.placeholder(Dialog::kPillars, kxw::Kind::ListView).at(173, 46, 160, 150);
    d.button(Dialog::kCompute, u"&Berechnen").at(7, 201, 60, 14);
    d.button(Dialog::kResult, u"&Ergebnis...").at(72, 201, 60, 14);
    d.button(Dialog::kTakeOver, u"Ü&bernehmen").at(137, 201, 60, 14);
    // The default button cancels, so the Enter key does not store anything. IDOK comes from
    // OnTakeOver alone.
    d.defButton(IDCANCEL, u"Schließen").at(273, 201, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Loading has no update handler and so stays available in every state; the other four buttons are
// switched by theirs.
KXW_MAP(KxInstrCalibraDialog, KxDialog)
    .on(kxm::ListCheck, &KxInstrCalibraDialog::OnListCheck)
    .onCommand(KxInstrCalibraDialog::kLoad, &KxInstrCalibraDialog::OnLoad)
    .onCommand(KxInstrCalibraDialog::kEditInstrument, &KxInstrCalibraDialog::OnEditInstrument)
    .onCommand(KxInstrCalibraDialog::kCompute, &KxInstrCalibraDialog::OnCompute)
    .onCommand(KxInstrCalibraDialog::kResult, &KxInstrCalibraDialog::OnResult)
    .onCommand(KxInstrCalibraDialog::kTakeOver, &KxInstrCalibraDialog::OnTakeOver)
    .onUpdateUI(KxInstrCalibraDialog::kEditInstrument, &KxInstrCalibraDialog::OnUpdateEditInstrument)
    .onUpdateUI(KxInstrCalibraDialog::kCompute, &KxInstrCalibraDialog::OnUpdateCompute)
    .onUpdateUI(KxInstrCalibraDialog::kResult, &KxInstrCalibraDialog::OnUpdateResult)
    .onUpdateUI(KxInstrCalibraDialog::kTakeOver, &KxInstrCalibraDialog::OnUpdateTakeOver);

KxInstrCalibraDialog::KxInstrCalibraDialog(KxRawData& data, KxProject& project, KxReports& reports, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_data(data), m_reports(reports), m_project(project), m_ownFeedback(this),
      m_chooser(&KxRawFileChooser::Choose)
{
    const KxDatum* datum = project.GetDatum();
    // Created in the body because m_ownFeedback is declared after m_calib and would not yet be
    // constructed in the initializer list at that point.
    m_calib =
        std::make_unique<KxEdmCalibration>(EarthRadiusOf(project), datum ? datum->GetZeroLevel() : 0.0, m_ownFeedback);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
KxInstrCalibraDialog::~KxInstrCalibraDialog() = default;

bool KxInstrCalibraDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_unknowns = std::make_unique<KxListCtrl>();
    // A list that cannot be created is reset to null. The methods that use the lists test for
    // that, so the dialog still opens.
    if (m_unknowns->Create(kUnknowns, this, nullptr, 1)) {
        m_unknowns->SetTitle(21785u, 1.0);
        m_unknowns->SetListMode(1, 0);
    } else {
        m_unknowns.reset();
    }
    m_pillars = std::make_unique<KxListCtrl>();
    if (m_pillars->Create(kPillars, this, nullptr, 1)) {
        m_pillars->SetTitle(21786u, 1.0);
        m_pillars->SetListMode(1, 0);
    } else {
        m_pillars.reset();
    }
    return true;
}

// Returns false for a missing chooser, an empty path or a failed read step. The order is fixed:
// Preload reads the file, SelectAll marks its content, and PostLoad then works on that selection.
bool KxInstrCalibraDialog::PrepareRawData()
{
    const QString path = m_chooser ? m_chooser(this) : QString();
    if (path.isEmpty() || !m_data.Preload(path, 0, nullptr, nullptr, nullptr, 1)) return false;
    m_data.SelectAll(1);
    return m_data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr) != 0;
}

void KxInstrCalibraDialog::OnLoad()
{
    if (!PrepareRawData()) return;
    bool noNumber = false;
    // When the instrument is not settled, the lists, the state and the observations of an earlier
    // load stay as they are.
    if (!KxRawInstrCheck::Check(m_data, *m_data.GetInstruments(), *m_calib, m_ownFeedback, noNumber, EditorTopLeft()))
        return;
    ShowInstrument();
    // The observations are looked up under the number their stations carry. If they carry none and
    // the user chose 5, the record has number 5 but the search has to use 0.
    const int n = noNumber ? 0 : m_calib->GetInstrument()->GetNumber();
    // Pillars are checked first, and observations are not loaded when that fails. Either failure
    // drops the whole calibration, so no half-loaded data can be computed.
    if (!m_calib->CheckPillars(m_data, n, m_project) || !m_calib->LoadObservations(m_data, n, m_project)) {
        m_state = 0;
        m_calib->Clear();
        ClearLists();
        ShowInstrument();
        ShowCount();
        return;
    }
    FillLists();
    // State 1 is enough to enable computing, even with m_changed false; result and take-over wait
    // for state 3.
    m_state = 1;
    m_changed = false;
    ShowCount();
    ShowInstrument();
}

void KxInstrCalibraDialog::ClearLists()
{
    if (m_unknowns) m_unknowns->DeleteAllItems();
    if (m_pillars) m_pillars->DeleteAllItems();
}

void KxInstrCalibraDialog::FillLists()
{
    ClearLists();
    if (!m_unknowns || !m_pillars) return;
    // Inserting rows with check marks can raise ListCheck messages. The flag makes OnListCheck
    // ignore them, otherwise filling would count as a user change.
    m_filling = true;
    int row = 0;
    for (const KxCalibPillar& p : m_calib->GetPillars()) {
        const std::array<double, 2> at = m_calib->ToProject(p.e, p.n);
        // Rows follow the order of GetPillars, since OnListCheck uses the row as the pillar index.
        // Pillars are inserted unchecked.
        m_pillars->InsertItem(row, kxw::Format(kxtachy::Text(21790), p.name.trimmed(), at[0], at[1]),
                              static_cast<std::uint64_t>(row), 0);
        ++row;
    }
    const QStringList names = kxtachy::Text(21787).split(u'|');
    // Each row index is also the parameter index. A name missing from the text gives an empty
    // first column, not an error. The question mark put in here is replaced for fixed parameters
    // by RefreshFixedValues below.
    for (int r = 0; r < KxEdmCalibration::kParamCount; ++r)
        m_unknowns->InsertItem(r, names.value(r) + QStringLiteral("|?"), static_cast<std::uint64_t>(r),
                               m_calib->IsParamEstimated(r) ? 1 : 0);
    m_filling = false;
    RefreshFixedValues();
}

// Rewrites the second column from the calibration's current record, so it has to run after every
// change to that record or to a parameter's check mark. An estimated parameter shows a question
// mark, while a fixed one with value 1.5 shows 1.50.
void KxInstrCalibraDialog::RefreshFixedValues()
{
    KxInstrument* instrument = m_calib->GetInstrument();
    if (!m_unknowns || !instrument) return;
    // Bounded by both the rows present and kParamCount, so an empty list before loading is
    // harmless and kParamValues is not read past its end.
    for (int r = 0; r < m_unknowns->GetItemCount() && r < KxEdmCalibration::kParamCount; ++r) {
        const double value = instrument->GetValue(KxEdmCalibration::kParamValues[static_cast<size_t>(r)]);
        m_unknowns->SetItemText(r, 1,
                                m_calib->IsParamEstimated(r) ? QStringLiteral("?") : QString::asprintf("%0.2f", value));
    }
}

void KxInstrCalibraDialog::ShowInstrument()
{
    const KxInstrument* instrument = m_calib->GetInstrument();
    SetDlgItemText(int(kInstrument),
                   instrument ? kxw::Format(kxtachy::Text(21789), instrument->GetNumber(), instrument->GetName())
                              : QString());
}

void KxInstrCalibraDialog::ShowCount()
{
    const auto count = static_cast<int>(m_calib->GetObservations().size());
    SetDlgItemText(int(kCount), count > 0 ? kxw::Format(kxtachy::Text(21788), count) : QString());
}

kxw::LRESULT KxInstrCalibraDialog::OnListCheck(kxw::ListCheck check, kxw::LPARAM list)
{
    // Messages raised while filling, and those with rangeEnd set, change nothing.
    if (m_filling || check.rangeEnd) return 0;
    auto* from = reinterpret_cast<KxListCtrl*>(list);
    // The sender's pointer tells the two lists apart, and the row is checked against the size of
    // the data it indexes.
    if (m_unknowns && from == m_unknowns.get() && check.row < KxEdmCalibration::kParamCount) {
        m_calib->SetParamEstimated(check.row, m_unknowns->GetCheck(check.row) != 0);
        RefreshFixedValues();
        m_changed = true;
    } else if (m_pillars && from == m_pillars.get() && check.row < static_cast<int>(m_calib->GetPillars().size())) {
        m_calib->SetPillarEstimated(check.row, m_pillars->GetCheck(check.row) != 0);
        m_changed = true;
    }
    return 0;
}

QPoint KxInstrCalibraDialog::EditorTopLeft() const
{
    return GetWindowRect().topLeft() + QPoint(20, 20);
}

// The editor changes the calibration's own record. After OK the fixed values may differ, so an
// earlier result no longer matches and m_changed is set; a cancel refreshes nothing.
void KxInstrCalibraDialog::OnEditInstrument()
{
    KxInstrument* instrument = m_calib->GetInstrument();
    if (!instrument) return;
    KxInstrumentDialog editor(*instrument, EditorTopLeft(), false, this);
    if (editor.DoModal() != IDOK) return;
    ShowInstrument();
    RefreshFixedValues();
    m_changed = true;
}

void KxInstrCalibraDialog::OnCompute()
{
    // Any other outcome leaves m_state and m_changed untouched, so a failed run does not enable a
    // result that was held back.
    if (m_calib->Compute(*m_data.GetPrisms(), m_reports) != KxEdmCalibration::kComputed) return;
    m_state = 3;
    // Clearing the flag enables result and take-over. A check box clicked afterwards sets it again
    // and disables both, while computing stays enabled because m_state is still 3.
    m_changed = false;
    RefreshFixedValues();
}

void KxInstrCalibraDialog::OnResult()
{
    m_reports.ShowListReport();
}

void KxInstrCalibraDialog::OnTakeOver()
{
    // The calibrated record is shown in the instrument editor first; what the user confirms there is stored.
    std::unique_ptr<KxInstrument> record = m_calib->MakeCalibratedRecord();
    if (!record) return;
    KxInstrumentDialog editor(*record, EditorTopLeft(), false, this);
    if (editor.DoModal() != IDOK) return;
    // Copied before the record is moved into StoreRecord below. Run later takes name, number and
    // values for the diagram from this instrument, so it sees what the user confirmed.
    record->CopyTo(*m_calib->GetInstrument());
    RefreshFixedValues();
    KxInstruments table(1);
    // If storing fails the dialog stays open with state 3, and the user can try again.
    if (!KxEdmCalibration::StoreRecord(table, std::move(record))) return;
    m_state = 0;
    m_changed = false;
    EndDialog(IDOK);
}

void KxInstrCalibraDialog::OnUpdateEditInstrument(kxw::CmdUI* ui)
{
    ui->Enable(m_calib->GetInstrument() != nullptr);
}

void KxInstrCalibraDialog::OnUpdateCompute(kxw::CmdUI* ui)
{
    ui->Enable(m_state > 0 || m_changed);
}

void KxInstrCalibraDialog::OnUpdateResult(kxw::CmdUI* ui)
{
    // The states set in this dialog are 0, 1 and 3, so this test and the one for take-over both
    // come down to a finished computation.
    ui->Enable(m_state >= 2 && !m_changed);
}

void KxInstrCalibraDialog::OnUpdateTakeOver(kxw::CmdUI* ui)
{
    ui->Enable(m_state >= 3 && !m_changed);
}

bool KxInstrCalibraDialog::DrawDiagram(const KxCalibrationPlot& plot, const QString& name)
{
    double params[8];
    plot.GetSheetParams(params);
    KxDrawBase* sheet = KxSheetOutput::StartSheet(params, 1, kFreeDrawingSheet, name);
    // EndSheet is called only for a sheet that was really started.
    if (!sheet)
        return false;
    plot.Draw(*sheet);
    KxSheetOutput::EndSheet();
    return true;
}

int KxInstrCalibraDialog::Run(KxProject& project, kxw::Wnd* parent)
{
    KxDialogFeedback feedback;
    KxReports& reports = kxtachy::DialogReports();
    // Declared before the dialog, which keeps a reference to the data, so the data is destroyed
    // after it.
    KxRawData data(feedback, &reports);
    kxtachy::SetDialogServices(data);
    KxInstrCalibraDialog dialog(data, project, reports, parent);
    if (dialog.DoModal() != IDOK) return 0;
    KxEdmCalibration& calib = dialog.GetCalibration();
    // The calibration is already stored here. Declining the diagram therefore still returns 1.
    if (feedback.Ask(kxtachy::RawModule(), 0, 0, 0, 24146u) != 1) return 1;
    KxInstrument& calibrated = *calib.GetInstrument();
    const KxCalibrationPlot plot(calibrated.GetName(), calibrated.GetValue(KxInstrument::kAdd),
                                 calibrated.GetValue(KxInstrument::kPpm), calibrated.GetValue(KxInstrument::kCalDate),
                                 calib.GetDiagramDistances(), calib.GetDiagramDeviations());
    if (DrawDiagram(plot, calibrated.GetName()))
        return 1;
    // Without a drawing document the diagram becomes a picture beside the raw file.
    const QFileInfo raw(data.GetFileName());
    // For base.raw and instrument 7 this gives base-EDM07.png in the raw file's folder. Only the
    // last suffix is removed, so base.2.raw gives base.2-EDM07.png.
    const QString png = raw.absolutePath() + u'/' + raw.completeBaseName() +
                        QString::asprintf("-EDM%02d.png", calibrated.GetNumber());
    if (plot.WritePng(png, 40)) QDesktopServices::openUrl(QUrl::fromLocalFile(png));
    return 1;
}

// Connects KxInstrumentEditDecision, as raised by KxRawInstrCheck::Check, to the real editor. The
// editor gets the record by reference, and its OK becomes the confirmation.
void KxGeoInstallInstrumentEditor()
{
    // The calibration hands an instrument the table does not define to the instrument editor first.
    KxDecisionDialogs::Install<KxInstrumentEditDecision>([](KxInstrumentEditDecision& decision) {
        KxInstrumentDialog editor(decision.GetRecord(), decision.GetTopLeft(), false, nullptr);
        return editor.DoModal() == IDOK;
    });
}
