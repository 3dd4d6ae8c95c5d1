/*
 * Lets the user evaluate the index correction instrument by instrument and hand the result to an
 * instrument table. Run pre-reads the raw file and passes the counts, from which the list is built
 * when the dialog opens. The sigma fields are shared by all instruments, and m_shown records whose
 * values they hold, so they are stored before another instrument is shown or a computation starts.
 * KxIndexCorrection keeps the sigmas and results, and the buttons depend on whether the selected
 * instrument has been evaluated.
 */
#include "calib/ui/KxInstrIndexDialog.h"
#include "tachy/ui/KxInstrDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "calib/KxIndexCorrection.h"
#include "calib/ui/KxRawFileChooser.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "tachy/ui/KxTachyDialogReports.h"

KXW_REGISTER_RESOURCES(KxInstrIndexDialog)
{
    using Dialog = KxInstrIndexDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Indexverbesserung");
    d.font(u"Microsoft Sans Serif", 8).size(300, 170);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 7, 200, 100);
    // Both sigma labels are empty in the template because OnInitDialog sets their text to suit the
    // angle unit.
    d.label(Dialog::kConstLabel, QString()).at(7, 114, 140, 8);
    d.edit(Dialog::kConstSigma).at(150, 112, 57, 12);
    d.label(Dialog::kDistLabel, QString()).at(7, 130, 140, 8);
    d.edit(Dialog::kDistSigma).at(150, 128, 57, 12);
    d.button(Dialog::kCompute, u"&Berechnen").at(216, 7, 77, 14);
    d.button(Dialog::kResult, u"&Ergebnis...").at(216, 25, 77, 14);
    d.button(Dialog::kTakeOver, u"&Übernehmen...").at(216, 43, 77, 14);
    d.button(Dialog::kInstruments, u"&Instrumente...").at(216, 61, 77, 14);
    d.defButton(IDCANCEL, u"Schließen").at(216, 149, 77, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxInstrIndexDialog, KxDialog)
    .on(kxm::ListClick, &KxInstrIndexDialog::OnListClick)
    .onCommand(KxInstrIndexDialog::kCompute, &KxInstrIndexDialog::OnCompute)
    .onCommand(KxInstrIndexDialog::kResult, &KxInstrIndexDialog::OnResult)
    .onCommand(KxInstrIndexDialog::kTakeOver, &KxInstrIndexDialog::OnTakeOver)
    .onCommand(KxInstrIndexDialog::kInstruments, &KxInstrIndexDialog::OnInstruments)
    .onUpdateUI(KxInstrIndexDialog::kCompute, &KxInstrIndexDialog::OnUpdateCompute)
    .onUpdateUI(KxInstrIndexDialog::kResult, &KxInstrIndexDialog::OnUpdateResult)
    .onUpdateUI(KxInstrIndexDialog::kTakeOver, &KxInstrIndexDialog::OnUpdateTakeOver)
    .onUpdateUI(KxInstrIndexDialog::kInstruments, &KxInstrIndexDialog::OnUpdateInstruments);

KxInstrIndexDialog::KxInstrIndexDialog(KxRawData& data, KxReports& reports, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_data(data), m_reports(reports), m_index(std::make_unique<KxIndexCorrection>(data))
{}

// Saves however the dialog was closed, cancel included. The raw data must therefore outlive the
// dialog.
KxInstrIndexDialog::~KxInstrIndexDialog()
{
    m_data.GetInstruments()->SaveModified();
}

// Has to be called before the dialog is shown: instruments with a count of zero get no row.
void KxInstrIndexDialog::SetCounts(const int64_t* counts)
{
    m_index->SetCounts(counts);
}

bool KxInstrIndexDialog::InGon()
{
    return KxCoreServices::Get().GetSetting(45) == 2;
}

bool KxInstrIndexDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // Loads the instruments' values into the correction before ShowSigmas reads them below.
    m_index->TakeInstrumentValues();
    const bool gon = InGon();
    SetDlgItemText(int(kConstLabel), kxtachy::Text(gon ? 21762 : 21763));
    SetDlgItemText(int(kDistLabel), kxtachy::Text(gon ? 21764 : 21765));
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr, 1)) {
        // Without a list GetSelectedInstrument returns -1, and the button handlers then do
        // nothing.
        m_list.reset();
        return true;
    }
    m_list->SetTitle(21761u, 1.0);
    FillInstrumentList();
    m_list->SetCurSel(0);
    // Records the owner of the fields, so that a later click stores them under the right
    // instrument.
    m_shown = GetSelectedInstrument();
    ShowSigmas(m_shown);
    return true;
}

void KxInstrIndexDialog::FillInstrumentList()
{
    m_list->DeleteAllItems();
    KxInstruments* table = m_data.GetInstruments();
    KxIntArray* used = m_data.GetUsedInstruments();
    int row = 0;
    for (int n = 0; n < KxIndexCorrection::kInstrumentCount; ++n) {
        // Skipped instruments make row and number differ: with 0, 3 and 12 listed, instrument 12
        // is in row 2.
        if (!used->IsInArray(n) || m_index->GetCount(n) <= 0) continue;
        // Number 0 and numbers the table does not define get fixed texts; GetInstrument is asked
        // for a name only when the number is defined.
        const QString name = n == 0                   ? kxtachy::Text(21747)
                             : table->IsFreeNumber(n) ? kxtachy::Text(21746)
                                                      : table->GetInstrument(n)->GetName();
        // Instrument 7 with 24 angles gives 07, its name and 24 in three columns.
        // GetSelectedInstrument and SelectInstrument read the number back from the first column,
        // so that column has to stay numeric.
        m_list->InsertItem(row++, QString::asprintf("%02d|", n) + name + u'|' + QString::number(m_index->GetCount(n)),
                           static_cast<std::uint64_t>(n));
    }
}

int KxInstrIndexDialog::GetSelectedInstrument()
{
    if (!m_list || m_list->GetCurSel() < 0) return -1;
    return static_cast<int>(GetInt(m_list->GetItemText(m_list->GetCurSel(), 0)));
}

// Both fields are checked before either is stored, so a bad second field does not leave the first
// one half applied. No instrument (-1) counts as success, as there is nothing to store.
bool KxInstrIndexDialog::StoreSigmas(int n)
{
    if (n < 0) return true;
    // Letters would give the instrument a standard deviation of 0.
    KxDialogFeedback feedback(this);
    QString sigma;
    if (!KxNumberField::Take(*this, int(kConstSigma), sigma, feedback, 0, kTemplate) ||
        !KxNumberField::Take(*this, int(kDistSigma), sigma, feedback, 0, kTemplate))
        return false;
    const bool gon = InGon();
    // Take serves as the check here; the values are read from the fields again and converted from
    // the displayed unit.
    m_index->SetConstSigma(n, KxIndexCorrection::ConstSigmaFromField(GetDouble(GetDlgItemText(int(kConstSigma))), gon));
    m_index->SetDistSigma(n, KxIndexCorrection::DistSigmaFromField(GetDouble(GetDlgItemText(int(kDistSigma))), gon));
    return true;
}

void KxInstrIndexDialog::SelectInstrument(int n)
{
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (GetInt(m_list->GetItemText(row, 0)) == n) m_list->SetCurSel(row);
}

// Fields show two decimals in the displayed unit, and StoreSigmas reads that text back. A sigma of
// 0.456 in that unit is shown as 0.46 and stored as 0.46.
void KxInstrIndexDialog::ShowSigmas(int n)
{
    if (n < 0) return;
    const bool gon = InGon();
    SetDlgItemText(int(kConstSigma),
                   QString::asprintf("%.2f", KxIndexCorrection::ConstSigmaToField(m_index->GetConstSigma(n), gon)));
    SetDlgItemText(int(kDistSigma),
                   QString::asprintf("%.2f", KxIndexCorrection::DistSigmaToField(m_index->GetDistSigma(n), gon)));
}

kxw::LRESULT KxInstrIndexDialog::OnListClick(kxw::ListClick, kxw::LPARAM)
{
    const int selected = GetSelectedInstrument();
    // A click on the instrument already shown must not refill the fields, as that would discard
    // what was typed.
    if (selected == m_shown) return 0;
    // The selection has already moved when this runs, so the fields are stored under m_shown and
    // not under the selected number.
    if (!StoreSigmas(m_shown)) {
        // The fields still belong to the instrument shown: it stays selected.
        SelectInstrument(m_shown);
        return 0;
    }
    ShowSigmas(selected);
    m_shown = selected;
    return 0;
}

void KxInstrIndexDialog::OnCompute()
{
    const int n = GetSelectedInstrument();
    // Typed sigmas are stored first, so the evaluation uses what the fields show; an invalid field
    // stops it.
    if (n < 0 || !StoreSigmas(n)) return;
    m_index->Evaluate(n, m_reports);
}

void KxInstrIndexDialog::OnResult()
{
    const int n = GetSelectedInstrument();
    if (n >= 0 && m_index->IsEvaluated(n)) m_reports.ShowListReport();
}

void KxInstrIndexDialog::OnTakeOver()
{
    const int n = GetSelectedInstrument();
    if (n < 0 || !m_index->IsEvaluated(n)) return;
    KxInstrDialog table(nullptr, n, this, true);
    // The result goes into the dialog's own table before it opens, so the user sees it there. If
    // it cannot be put in, the table dialog does not open.
    if (!m_index->PutResult(n, table.GetInstruments())) return;
    table.SetForInstrument(n);
    table.DoModal();
    RefreshAfterTable(n);
}

void KxInstrIndexDialog::OnInstruments()
{
    const int n = GetSelectedInstrument();
    if (n < 0 || !m_index->IsEvaluated(n)) return;
    KxInstrDialog table(m_data.GetInstruments(), n, this, true);
    // The table is not changed here; index and sigma are handed over as preset values for n. The
    // factor turns a held sigma of 0.0005 into 0.5, whatever unit the fields use.
    table.SetPredefined(n, m_index->GetIndex(n), m_index->GetConstSigma(n) * 1000);
    table.DoModal();
    RefreshAfterTable(n);
}

// Names may have changed or a number may have become defined, so the rows are rebuilt. Which rows
// appear depends on use and counts, not on the table's names, so the old row index is selected
// again.
void KxInstrIndexDialog::RefreshAfterTable(int n)
{
    const int row = m_list->GetCurSel();
    FillInstrumentList();
    m_list->SetCurSel(row);
    ShowSigmas(n);
}

void KxInstrIndexDialog::OnUpdateInstruments(kxw::CmdUI* ui)
{
    const int n = GetSelectedInstrument();
    ui->Enable(n >= 0 && m_index->IsEvaluated(n));
}

// An invalid sigma keeps the dialog open. The close button sends IDCANCEL and does not pass
// through here.
void KxInstrIndexDialog::OnOK()
{
    if (!StoreSigmas(GetSelectedInstrument())) return;
    KxDialog::OnOK();
}

void KxInstrIndexDialog::OnUpdateCompute(kxw::CmdUI* ui)
{
    const int n = GetSelectedInstrument();
    ui->Enable(n >= 0 && m_index->GetCount(n) > 0);
}

void KxInstrIndexDialog::OnUpdateResult(kxw::CmdUI* ui)
{
    const int n = GetSelectedInstrument();
    ui->Enable(n >= 0 && m_index->IsEvaluated(n));
}

void KxInstrIndexDialog::OnUpdateTakeOver(kxw::CmdUI* ui)
{
    const int n = GetSelectedInstrument();
    // Needs an instrument the table defines. For an undefined number the instruments button stays
    // available, where the record can be created first.
    ui->Enable(n >= 0 && m_index->IsEvaluated(n) && !m_data.GetInstruments()->IsFreeNumber(n));
}

int KxInstrIndexDialog::Run(kxw::Wnd* parent)
{
    const QString path = KxRawFileChooser::Choose(parent);
    if (path.isEmpty()) return 0;
    KxDialogFeedback feedback;
    KxReports& reports = kxtachy::DialogReports();
    KxRawData data(feedback, &reports);
    kxtachy::SetDialogServices(data);
    // One counter per instrument number, zeroed so that numbers without angles stay at 0 and are
    // not listed.
    int64_t counts[KxIndexCorrection::kInstrumentCount] = {};
    if (!data.Preload(path, 2, nullptr, nullptr, counts, 1)) return 0;
    // Declared after the data, so its destructor can still save the data's instrument table.
    KxInstrIndexDialog dialog(data, reports, parent);
    dialog.SetCounts(counts);
    dialog.DoModal();
    // Reports that the dialog ran, whichever way it was closed.
    return 1;
}
