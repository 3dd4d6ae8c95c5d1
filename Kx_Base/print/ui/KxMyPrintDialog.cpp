/*
 * Runs a compact print dialog on top of a KxPrintDialog sheet that it owns and opens modally for
 * the details. SetParameters creates that sheet and has to run before the dialog is shown, because
 * the printer, page and copy settings are reached through it. Entries travel from the controls
 * into the sheet's m_Page1 by UpdateData(true) and on by DataToPP; Refresh brings the current
 * state back to the controls. OK checks the entries and saves the configuration, while Cancel
 * loads the stored one again.
 */
#include "print/ui/KxMyPrintDialog.h"

#include "framework/CPrintParams.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "print/ui/KxPrintPrinter.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
using Ids = KxPrintDlg1;
const QString kModuleMyPrintDialog = QStringLiteral("PrintDlg");
constexpr unsigned kPicture = 1050;
constexpr int kSummaryId = 1531;
constexpr int kSummaryGroupId = 1535;
constexpr int kDetailsId = 1571;
constexpr int kNameId = 1572;

/// `count` summary lines of a header text: each line cut to 40 characters and ended by a line feed,
/// empty lines where the text has fewer.
QString SummaryLines(const QString& header, int count)
{
    // Only CR LF separates lines; a lone line feed stays inside its line. value(i) yields an empty
    // string past the end, so "A\r\nB" with count 4 gives "A\nB\n\n\n" and the summary keeps its
    // height.
    const QStringList lines = header.split(QStringLiteral("\r\n"));
    QString text;
    for (int i = 0; i < count; ++i)
        text += lines.value(i).left(KxMyPrintDialog::kSummaryWidth) + u'\n';
    return text;
}
} // namespace

KXW_REGISTER_RESOURCES(KxMyPrintDialog)
{
    // The order of the three radio buttons is the value of m_nSelection: DDX_Radio counts from the
    // button that opens the group, so 0 is kAllId, 1 kSelectedTextId and 2 kMarkedLinesId.
    // Inserting or moving a button shifts these numbers.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxMyPrintDialog::kTemplateId, u"Drucken").font(u"Microsoft Sans Serif", 8).size(260, 200)
                    .button(Ids::kPrinterId, u"&Drucker...").label(Ids::kPrinterNameId, u"")
                    .button(kDetailsId, u"Details...").edit(kNameId)
                    .group(kSummaryGroupId, u"").label(kSummaryId, u"").at(10, 60, 240, 40).end()
                    .radio(Ids::kAllId, u"&Alles", Group | TabStop).radio(Ids::kSelectedTextId, u"&Markierter Text")
                    .radio(Ids::kMarkedLinesId, u"Markierte &Zeilen").end()
                    .check(Ids::kOnlySelectedId, u"&Nur in mark. Text")
                    .label(-1, u"&Seiten (1)").edit(Ids::kFirstPassId)
                    .label(-1, u"(&2)").edit(Ids::kSecondPassId)
                    .label(-1, u"&Exemplare").edit(Ids::kCopiesId).spin(Ids::kCopiesSpinId)
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
}

KxMyPrintDialog::KxMyPrintDialog(Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxMyPrintDialog::~KxMyPrintDialog() = default;

// A further call replaces the sheet and with it the entries held in its pages. Note that kind and
// preview change places on the way to the sheet.
int KxMyPrintDialog::SetParameters(CPrintParams* params, KxEditCore* caller, int preview, int kind)
{
    m_bPreview = preview != 0;
    m_pSheet = std::make_unique<KxPrintDialog>(this, this);
    return m_pSheet->SetParameters(params, caller, kind, preview, 1);
}

// ---- header summary ------------------------------------------------------------------------------------

KxMyPrintDialog::Summary KxMyPrintDialog::HeaderSummary(const CPrintParams& p)
{
    const QString none = kxframework::Text(1572, QStringLiteral("(Keine Kopfzeilen)"));
    // With equal headers, entry 1 stands for both sides and entry 0 is not looked at, even if it
    // is switched on.
    if (p.m_bEqualTop)
        return p.m_bHead[1] ? Summary{SummaryLines(p.m_strTop[1], kSummaryLines), QStringLiteral("(1)")}
                            : Summary{none, QString()};
    // Two different headers share the space: the first two lines of each are shown, and a third
    // line of either is left out.
    if (p.m_bHead[0] && p.m_bHead[1])
        return {SummaryLines(p.m_strTop[0], 2) + SummaryLines(p.m_strTop[1], 2), QStringLiteral("(1+1)")};
    if (p.m_bHead[0])
        return {SummaryLines(p.m_strTop[0], kSummaryLines), QStringLiteral("(1+0)")};
    if (p.m_bHead[1])
        return {SummaryLines(p.m_strTop[1], kSummaryLines), QStringLiteral("(0+1)")};
    return {none, QString()};
}

// ---- dialog life ---------------------------------------------------------------------------------------

bool KxMyPrintDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    const CPrintParams* params = m_pSheet ? m_pSheet->GetParams() : nullptr;
    const int setup = params ? params->GetMyPrint() : 0;
    SetWindowText(kxw::Format(m_bPreview ? kxframework::Text(1571, QStringLiteral("Druckvorschau - Konfiguration %d"))
                                         : kxframework::Text(1570, QStringLiteral("Drucken - Konfiguration %d")),
                              setup));
    // Kept as loaded, so that OnOK can tell whether the user changed the name.
    m_strCfgName = CPrintParams::LoadCfgName(setup);
    SetTextOf(kNameId, m_strCfgName);
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(Ids::kCopiesSpinId)))
        spin->SetRange(1, 100);
    Refresh();
    if (Wnd* ok = GetDlgItem(IDOK))
        ok->SetFocus();
    // False because the focus was just set to OK; by the MFC convention true would let the dialog
    // choose the focus itself.
    return false;
}

// Exchanges directly with the members of the sheet's first page, so this dialog and the sheet
// share one set of values. The configuration name is left out on purpose of the exchange: Refresh
// therefore does not overwrite a name being typed.
void KxMyPrintDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    if (!m_pSheet)
        return;
    KxPrintDlg1& general = m_pSheet->m_Page1;
    DDX_Text(dx, Ids::kFirstPassId, general.m_strFirstPass);
    DDX_Text(dx, Ids::kSecondPassId, general.m_strSecondPass);
    DDX_Radio(dx, Ids::kAllId, general.m_nSelection);
    DDX_Check(dx, Ids::kOnlySelectedId, general.m_bOnlySelected);
    DDX_Text(dx, Ids::kCopiesId, general.m_nCopies);
}

// Ends up overwriting the exchanged controls from m_Page1, so a handler that must keep typed
// entries calls UpdateData(true) first.
void KxMyPrintDialog::Refresh()
{
    CPrintParams* params = m_pSheet ? m_pSheet->GetParams() : nullptr;
    if (!params)
        return;
    KxPrintDlg1& general = m_pSheet->m_Page1;
    if (Wnd* item = GetDlgItem(Ids::kSelectedTextId))
        item->EnableWindow((params->GetSelFlags() & Ids::kTextSelection) != 0);
    if (Wnd* item = GetDlgItem(Ids::kMarkedLinesId))
        item->EnableWindow((params->GetSelFlags() & Ids::kMarkedLines) != 0);
    ShowOnlySelected(general.OnlySelectedAllowed(general.m_nSelection));
    // Page table and page strings come before UpdateData(false); in the reverse order the fields
    // would show the state before the change.
    m_pSheet->RebuildPageTable();
    general.MakePageStrings();
    UpdateData(false);
    // 3 and 4 are the manual duplex modes, whose pages are split over two passes.
    // KxPrintPageStrings::Generate makes of 6 pages "1,3,5" and "2,4,6" in mode 3, and "1,3,5" and
    // "6,4,2" in mode 4.
    if (Wnd* second = GetDlgItem(Ids::kSecondPassId))
        second->EnableWindow(params->m_nDuplex == 3 || params->m_nDuplex == 4);
    SetTextOf(Ids::kPrinterNameId, params->m_strPrinter);
    const Summary summary = HeaderSummary(*params);
    SetTextOf(kSummaryId, summary.text);
    SetTextOf(kSummaryGroupId, summary.caption);
}

// Changes visibility only; m_bOnlySelected keeps its value and is still exchanged while the box is
// hidden.
void KxMyPrintDialog::ShowOnlySelected(bool shown)
{
    if (Wnd* check = GetDlgItem(Ids::kOnlySelectedId))
        check->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxMyPrintDialog::OnAllOrText()
{
    if (!UpdateData(true))
        return;
    // Refresh may show the check box again, so it is hidden afterwards.
    Refresh();
    ShowOnlySelected(false);
}

// Also handles a click on the check box itself; whether the box stays visible is decided by the
// selection just read.
void KxMyPrintDialog::OnMarkedLines()
{
    if (!UpdateData(true))
        return;
    Refresh();
    ShowOnlySelected(false);
    KxPrintDlg1& general = m_pSheet->m_Page1;
    ShowOnlySelected(general.OnlySelectedAllowed(general.m_nSelection));
}

// ---- printer and details -------------------------------------------------------------------------------

void KxMyPrintDialog::TakeApplicationPrinter()
{
    // The callers have checked that the sheet and its parameters exist.
    CPrintParams* params = m_pSheet->GetParams();
    params->m_strPrinter = KxPrintPrinter::Name();
    params->m_nOrientation = KxPrintPrinter::Orientation();
    params->m_nDupNeed = KxPrintPrinter::Duplex();
}

void KxMyPrintDialog::OnPrinter()
{
    if (!m_pSheet || !m_pSheet->GetParams())
        return;
    m_pSheet->SetApplicationPrinter();
    KxPrintPrinter::Setup(false);
    m_pSheet->m_Page1.RefreshPrinter();
    // Read back after Setup, so that the printer, orientation and duplex setting chosen there
    // reach the parameters before Refresh displays them.
    TakeApplicationPrinter();
    m_pSheet->PPtoData();
    Refresh();
}

void KxMyPrintDialog::OnDetails()
{
    if (!m_pSheet || !m_pSheet->GetParams() || !UpdateData(true))
        return;
    m_pSheet->DataToPP();
    m_pSheet->SetApplicationPrinter();
    // The result is not used: the steps below run however the sheet was closed.
    m_pSheet->DoModal();
    m_pSheet->m_Page1.ClearInitialised();
    m_pSheet->m_Page3.ClearInitialised();
    m_pSheet->DataToPP();
    TakeApplicationPrinter();
    m_pSheet->PPtoData();
    Refresh();
}

// ---- OK and Cancel -------------------------------------------------------------------------------------

void KxMyPrintDialog::OnOK()
{
    CPrintParams* params = m_pSheet ? m_pSheet->GetParams() : nullptr;
    if (!params || !UpdateData(true))
        return;
    // Has to follow UpdateData(true) and precede the checks, which would otherwise judge the
    // earlier entries. A failed check leaves the dialog open with nothing saved.
    m_pSheet->DataToPP();
    if (!m_pSheet->HasRoomForText()) {
        QueryBox(kModuleMyPrintDialog, GetHelpID(), kPicture, 1, KxPrintDialog::NoRoomText());
        return;
    }
    if (params->m_nPages == 0) {
        QueryBox(kModuleMyPrintDialog, GetHelpID(), kPicture, 1, KxPrintDialog::NoLinesText());
        return;
    }
    if (!m_pSheet->FirstPageIsOdd()) {
        QueryBox(kModuleMyPrintDialog, GetHelpID(), kPicture, 1, KxPrintDialog::EvenFirstPageText());
        return;
    }
    m_pSheet->m_Page1.ClearInitialised();
    if (!m_pSheet->SelectPages())
        return;
    m_pSheet->SetApplicationPrinter();
    params->SaveINI();
    const QString name = GetTextOf(kNameId);
    // An unchanged name is not written; a name that was cleared counts as changed and is stored
    // empty.
    if (name != m_strCfgName)
        CPrintParams::SaveCfgName(name, params->GetMyPrint());
    EndDialog(IDOK);
}

void KxMyPrintDialog::OnCancel()
{
    if (CPrintParams* params = m_pSheet ? m_pSheet->GetParams() : nullptr) {
        params->ReleaseINI();
        KxPrintPrinter::SelectName(params->m_strPrevPrinter);
        params->ReleaseINI();
        // The parameters belong to the caller and outlive the dialog, so changes already made to
        // them are undone by loading the same configuration again.
        params->LoadINI(params->GetMyPrint());
        params->ReleaseINI();
    }
    EndDialog(IDCANCEL);
}

KXW_MAP(KxMyPrintDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, Ids::kAllId, &KxMyPrintDialog::OnAllOrText)
    .onControl(kxm::BN_CLICKED, Ids::kSelectedTextId, &KxMyPrintDialog::OnAllOrText)
    .onControl(kxm::BN_CLICKED, Ids::kMarkedLinesId, &KxMyPrintDialog::OnMarkedLines)
    .onControl(kxm::BN_CLICKED, Ids::kOnlySelectedId, &KxMyPrintDialog::OnMarkedLines)
    .onControl(kxm::BN_CLICKED, Ids::kPrinterId, &KxMyPrintDialog::OnPrinter)
    .onControl(kxm::BN_CLICKED, kDetailsId, &KxMyPrintDialog::OnDetails);
