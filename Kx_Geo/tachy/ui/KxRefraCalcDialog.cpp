/*
 * Determines the coefficient of refraction from raw data read beforehand and passes the outcome to
 * a list report or a table sheet. Run reads the file and checks its instruments before the dialog
 * exists; OnCompute then takes the fields, evaluates them and stores the outcome in m_results, on
 * which the two result buttons depend. m_keepList records whether the user has looked at or passed
 * on results, and the destructor closes the lists accordingly.
 */
#include "tachy/ui/KxRefraCalcDialog.h"

#include "framework/ui/KxDialogFeedback.h"

#include "app/KxReports.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRefraction.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxRefraDialog.h"
#include "tachy/ui/KxRefraSheet.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "tachy/ui/KxTachyDialogReports.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxRefraCalcDialog)
{
    using D = KxRefraCalcDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(22080, u"Refraktion bestimmen").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"&Streckenlänge größer als (m)").edit(D::kMinDistId)
                    .label(-1, u"&Gleichzeitigkeit innerhalb (Min.)").edit(D::kTimeSpanId).spin(D::kSpinId)
                    .label(-1, u"In welchem Format sind Datum und Zeit auf Z-Datei registriert?")
                    .dropList(D::kDateFormatId).dropList(D::kTimeFormatId)
                    .button(D::kComputeId, u"&Berechnen").button(D::kResultId, u"&Ergebnis...")
                    .button(D::kSaveId, u"Speichern...").button(IDCANCEL, u"Schließen"));
}

namespace
{
const QString kRefractModule = QStringLiteral("Refract");

} // namespace

KxRefraCalcDialog::KxRefraCalcDialog(KxRawData& data, KxReports* reports, Wnd* parent)
    : KxDialog(kTemplateId, parent)
    , m_data(data)
    , m_reports(kxtachy::DialogReports(reports))
{
    // The order of the calls matters: a section call covers the keys named just before it, so the
    // first two belong to "RefractCalcDialog" and the next two to "SelTimeDialog".
    LoadINI(QStringLiteral("MIN_DIST"), &m_minDist);
    LoadINI(QStringLiteral("TIME_SPAN"), &m_timeSpan);
    LoadINI(2, QStringLiteral("RefractCalcDialog"));
    LoadINI(QStringLiteral("FMTDATE"), &m_dateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &m_timeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
}

int KxRefraCalcDialog::Run(KxProject* project, Wnd* parent)
{
    KxDialogFeedback feedback;
    KxReports& reports = kxtachy::DialogReports();
    // Declared before the dialog, which keeps a reference to it, so that it is destroyed after the
    // dialog.
    KxRawData data(feedback, &reports);
    kxtachy::SetDialogServices(data);
    data.SetProject(project);
    // 0 means that the dialog never opened; once it has, the answer is 1 however it is closed.
    if (!data.ImportRawFile(1, nullptr, nullptr, nullptr) || !data.CheckInstruments())
        return 0;
    KxRefraCalcDialog dialog(data, &reports, parent);
    dialog.DoModal();
    return 1;
}

KxRefraCalcDialog::~KxRefraCalcDialog()
{
    m_reports.CloseAllTmpLists(m_keepList ? 1 : 0);
    SaveINI(1);
}

bool KxRefraCalcDialog::OnInitDialog()
{
    const bool result = KxDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId))) {
        spin->SetBuddy(GetDlgItem(kTimeSpanId));
        // The same limits stand in DoDataExchange, which checks typed values; change both
        // together.
        spin->SetRange(1, 180);
        spin->SetPos(m_timeSpan);
    }
    // 22084 and 22085 are string ids here, registered with KxRefraDialog. As control ids of this
    // dialog the same numbers mean the time format list and the compute button.
    KxRefraDialog::FillFormats(dynamic_cast<ComboBox*>(GetDlgItem(kDateFormatId)), 22084, m_dateFormat);
    KxRefraDialog::FillFormats(dynamic_cast<ComboBox*>(GetDlgItem(kTimeFormatId)), 22085, m_timeFormat);
    return result;
}

void KxRefraCalcDialog::DoDataExchange(DataExchange& dx)
{
    // The distance stays a text in the member and the settings; OnCompute turns it into a number
    // for each run.
    DDX_Number(dx, kMinDistId, m_minDist, 1);
    DDX_Text(dx, kTimeSpanId, m_timeSpan);
    DDV_MinMaxInt(dx, m_timeSpan, 1, 180);
    DDX_CBIndex(dx, kDateFormatId, m_dateFormat);
    DDX_CBIndex(dx, kTimeFormatId, m_timeFormat);
}

void KxRefraCalcDialog::OnCompute()
{
    if (!UpdateData(true))
        return;
    // The stations are read with the formats of the first run; later runs cannot change them.
    for (int id : {kDateFormatId, kTimeFormatId}) {
        if (Wnd* combo = GetDlgItem(id))
            combo->EnableWindow(false);
    }
    KxRefractionDetermination run(m_data, &m_reports);
    run.SetMinDistance(GetDouble(m_minDist, 0, 0, 1));
    run.SetTimeSpan(m_timeSpan);
    const KxRefractionDetermination::Status status = run.Evaluate(m_dateFormat, m_timeFormat);
    // Taken over before the status is examined, so the buttons follow the latest run and not an
    // earlier, successful one.
    m_results = run.GetResults();
    if (status == KxRefractionDetermination::kNotLoaded) {
        QueryBox(kRefractModule, kTemplateId, 1090, 0, kxtachy::Text(22081), m_data.GetFileName());
        return;
    }
    if (status == KxRefractionDetermination::kNoResult) {
        // A run without result also withdraws an earlier choice to keep the lists.
        m_keepList = false;
        QueryBox(kRefractModule, kTemplateId, 1085, 0, kxtachy::Text(22082));
    }
}

void KxRefraCalcDialog::OnResult()
{
    m_keepList = true;
    m_reports.ShowListReport();
}

void KxRefraCalcDialog::OnSaveResults()
{
    if (m_results.empty())
        return;
    KxRefraSheet sheet(this);
    for (const KxRefractionResult& result : m_results)
        sheet.GetTable().Insert(result.time, result.k);
    // The sheet opens only when the table holds exactly one entry per result.
    if (sheet.GetTable().GetCount() != int64_t(m_results.size()))
        return;
    sheet.DoModal();
    // Set however the sheet was closed: opening it is enough to keep the lists.
    m_keepList = true;
}

void KxRefraCalcDialog::OnUpdateResults(CmdUI* ui)
{
    ui->Enable(!m_results.empty());
}

void KxRefraCalcDialog::OnCancel()
{
    // The dialog has no OK button, so the fields are read here for the destructor to save. The
    // outcome is ignored, so that a wrong entry cannot keep the dialog open.
    UpdateData(true);
    KxDialog::OnCancel();
}

KXW_MAP(KxRefraCalcDialog, KxDialog)
    .onCommand(KxRefraCalcDialog::kComputeId, &KxRefraCalcDialog::OnCompute)
    .onCommand(KxRefraCalcDialog::kResultId, &KxRefraCalcDialog::OnResult)
    .onCommand(KxRefraCalcDialog::kSaveId, &KxRefraCalcDialog::OnSaveResults)
    .onUpdateUI(KxRefraCalcDialog::kResultId, &KxRefraCalcDialog::OnUpdateResults)
    .onUpdateUI(KxRefraCalcDialog::kSaveId, &KxRefraCalcDialog::OnUpdateResults);
