/*
 * Keeps the page's controls, its members, the printer's settings and the sheet's print parameters
 * in step. Each activation rebuilds the mode list from the duplex value the printer reports,
 * applies the output mode, and records page count, selection, page height and duplex flag as a
 * baseline. Leaving the page compares against that baseline and asks the sheet for a new layout
 * when selection or height differ. The two page strings are generated from page count and mode,
 * can be edited by the user, and are read back when a page is tested for printing.
 */
#include "print/ui/KxPrintDlg1.h"

#include "framework/CPrintParams.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxResourceRegistry.h"
#include "print/KxPrintPageStrings.h"
#include "print/ui/KxPrintDialog.h"
#include "print/ui/KxPrintPrinter.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// The same number also names the dialog template and the text in ModeText; the three are looked up
// separately.
constexpr int kModeId = 1451;
constexpr int kOrientationId = 1459;
constexpr int kColouredId = 1471;
constexpr int kPaperId = 1516;

// Parts 0 to 3 are the modes offered without automatic duplex, 4 and 5 the automatic ones. Part 0
// still holds the placeholder for the page count, so it has to pass through Format before it is
// shown. A part past the end gives an empty string.
QString ModeText(int part)
{
    return kxframework::Text(1451, QStringLiteral("Einseitig drucken (max. %Id Seiten)|Einseitig, jedoch rückwärts|"
                                                  "Doppelseitig mit zweitem Durchgang 2,4,6|"
                                                  "Doppelseitig mit zweitem Druchgang 6,4,2|"
                                                  "Doppelseitig automatisch / vertikal|"
                                                  "Doppelseitig automatisch / horizontal"))
        .split(u'|')
        .value(part);
}
} // namespace

KXW_REGISTER_RESOURCES(KxPrintDlg1)
{
    // The Group flag on kAllId starts the radio group, so DDX_Radio can number the three choices
    // from there.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPrintDlg1::kTemplateId, u"Allgemein").font(u"Microsoft Sans Serif", 8).size(250, 150)
                    .button(KxPrintDlg1::kPrinterId, u"&Drucker...")
                    .label(KxPrintDlg1::kPrinterNameId, u"").label(kPaperId, u"").label(kOrientationId, u"")
                    .label(-1, u"&Exemplare").edit(KxPrintDlg1::kCopiesId).spin(KxPrintDlg1::kCopiesSpinId)
                    .group(-1, u"Auswahl")
                        .radio(KxPrintDlg1::kAllId, u"&Alles", Group | TabStop).radio(KxPrintDlg1::kSelectedTextId, u"&Markierter Text")
                        .radio(KxPrintDlg1::kMarkedLinesId, u"Markierte &Zeilen").check(KxPrintDlg1::kOnlySelectedId, u"&Nur in mark. Text")
                    .end()
                    .check(kColouredId, u"&Farbig drucken")
                    .label(-1, u"Ausgabe").dropList(kModeId)
                    .group(-1, u"Druckseiten")
                        .label(-1, u"1. Durchgang:").edit(KxPrintDlg1::kFirstPassId)
                        .label(-1, u"2. Durchgang:").edit(KxPrintDlg1::kSecondPassId)
                    .end());
}

KxPrintDlg1::KxPrintDlg1() : KxPropertyPage(kTemplateId) {}

// Null when the page is not hosted by a KxPrintDialog. Callers test for that and then leave the
// parameters alone.
CPrintParams* KxPrintDlg1::Params() const
{
    auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet());
    return sheet ? sheet->GetParams() : nullptr;
}

// ---- page strings --------------------------------------------------------------------------------------

void KxPrintDlg1::MakePageStrings()
{
    const auto passes = KxPrintPageStrings::Generate(m_nPages, m_nOutputMode);
    m_strFirstPass = passes.first;
    m_strSecondPass = passes.second;
    // Before the page is initialised only the members are set.
    if (IsInitialised()) {
        SetTextOf(kFirstPassId, m_strFirstPass);
        SetTextOf(kSecondPassId, m_strSecondPass);
    }
}

bool KxPrintDlg1::IsPageSelected(std::int64_t page)
{
    // The index counts from 0: with 5 pages, 0 to 4 are accepted and 5 is refused.
    if (page < 0 || page >= m_nPages)
        return false;
    // Fetches what the user has typed into the two edits, so the answer follows the screen and not
    // the last generated strings.
    if (IsInitialised() && IsWindow())
        UpdateData(true);
    if (KxPrintPageStrings::Selects(m_strFirstPass, page))
        return true;
    return (m_nOutputMode == 3 || m_nOutputMode == 4) && KxPrintPageStrings::Selects(m_strSecondPass, page);
}

// ---- printer -------------------------------------------------------------------------------------------

void KxPrintDlg1::RefreshPrinter()
{
    m_strPrinter = KxPrintPrinter::Name();
    const int duplex = KxPrintPrinter::Duplex();
    m_nDupFlag = duplex != 2;
    if (CPrintParams* params = Params()) {
        params->m_strPrinter = m_strPrinter;
        params->m_nOrientation = KxPrintPrinter::Orientation();
        // Values of 2 and above are all recorded as 2 here; OnKillActive can turn that into 3
        // afterwards.
        params->m_nDupNeed = duplex < 2 ? 0 : 2;
    }
    const auto dc = KxPrintPrinter::CreateDC();
    const QSizeF mm = KxPrintPrinter::PrintableMm(dc.get());
    // Rounded to whole millimetres, so a height that differs only by a fraction usually does not
    // count as a change in OnKillActive.
    const int width = int(std::lround(mm.width()));
    m_nPageHeight = int(std::lround(mm.height()));
    m_strPaperSize = kxw::Format(kxframework::Text(1453, QStringLiteral("%d x %d mm²")), width, m_nPageHeight);
    const QStringList orientations = kxframework::Text(1454, QStringLiteral("Hochformat|Querformat")).split(u'|');
    // The label follows the printable area, not the orientation stored above: 190 x 277 gives
    // "Hochformat", 277 x 190 gives "Querformat", and a square counts as "Hochformat".
    m_strOrientation = orientations.value(width > m_nPageHeight ? 1 : 0);
    if (IsInitialised()) {
        SetTextOf(kPrinterNameId, m_strPrinter);
        SetTextOf(kPaperId, m_strPaperSize);
        SetTextOf(kOrientationId, m_strOrientation);
    }
}

void KxPrintDlg1::OnPrinter()
{
    // Leaves the page formally first, so its input is checked and stored before the printer
    // changes; if that is refused, no setup opens.
    if (!OnKillActive())
        return;
    KxPrintPrinter::Setup(true);
    RefreshPrinter();
    // The new printer may report another duplex value, so the mode list and the baseline are built
    // again.
    OnSetActive();
}

// ---- selection -----------------------------------------------------------------------------------------

bool KxPrintDlg1::OnlySelectedAllowed(int choice) const
{
    const CPrintParams* params = Params();
    if (!params || choice != 2 || !(m_nSelFlags & kTextSelection))
        return false;
    std::int64_t markStart = 0;
    std::int64_t markEnd = 0;
    params->GetLineMark(markStart, markEnd);
    // Two ranges overlap when each ends no earlier than the other begins. Touching counts: marks
    // 10 to 20 and a selection 20 to 30 pass, since 20 >= 20 and 30 >= 10.
    return markEnd >= params->GetSelStart() && params->GetSelEnd() >= markStart;
}

void KxPrintDlg1::ShowOnlySelected(int choice)
{
    if (Wnd* check = GetDlgItem(kOnlySelectedId))
        check->ShowWindow(OnlySelectedAllowed(choice) ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// The choice comes from the clicked button, so the visibility of the check box does not depend on
// m_nSelection having been read from the controls already.
void KxPrintDlg1::OnSelectionClicked(int choice)
{
    UpdateOutputMode();
    OnSetActive();
    ShowOnlySelected(choice);
}

void KxPrintDlg1::OnOnlySelected()
{
    UpdateOutputMode();
    OnSetActive();
}

// ---- output mode ---------------------------------------------------------------------------------------

void KxPrintDlg1::UpdateOutputMode()
{
    // Only modes 0 to 4 are applied; for a higher one neither the printer nor the layout is
    // touched.
    if (m_nOutputMode > 4)
        return;
    const CPrintParams* params = Params();
    KxPrintPrinter::SetDuplex(m_nOutputMode == 2, params ? params->m_nDupNeed : 0);
    // Only modes 3 and 4 print in two passes, so only they need the second page string.
    if (Wnd* second = GetDlgItem(kSecondPassId))
        second->EnableWindow(m_nOutputMode == 3 || m_nOutputMode == 4);
    if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
        sheet->UpdatePageSelect();
}

void KxPrintDlg1::OnModeChange()
{
    auto* modes = dynamic_cast<ComboBox*>(GetDlgItem(kModeId));
    const int entry = modes ? modes->GetCurSel() : -1;
    const int duplex = KxPrintPrinter::Duplex();
    // Maps list entries to modes, skipping 2, which stands for automatic duplex: entry 2 means
    // mode 3. With no entry selected the mode stays as it was.
    static constexpr int kModes[] = {0, 1, 3, 4};
    if (duplex >= 2)
        m_nOutputMode = 2;
    else if (entry >= 0 && entry < 4)
        m_nOutputMode = kModes[entry];
    UpdateOutputMode();
}

// ---- page life -----------------------------------------------------------------------------------------

bool KxPrintDlg1::OnInitDialog()
{
    // Runs before the base class so that printer name, paper and orientation are in the members
    // when the controls are first filled.
    RefreshPrinter();
    const bool result = KxPropertyPage::OnInitDialog();
    if (Wnd* item = GetDlgItem(kSelectedTextId))
        item->EnableWindow((m_nSelFlags & kTextSelection) != 0);
    if (Wnd* item = GetDlgItem(kMarkedLinesId))
        item->EnableWindow((m_nSelFlags & kMarkedLines) != 0);
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.1-OnInitDialog"));
    if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
        sheet->UpdatePageSelect();
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kCopiesSpinId)))
        spin->SetRange(1, 100);
    ShowOnlySelected(m_nSelection);
    return result;
}

void KxPrintDlg1::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kFirstPassId, m_strFirstPass);
    DDX_Text(dx, kSecondPassId, m_strSecondPass);
    DDX_Radio(dx, kAllId, m_nSelection);
    DDX_Check(dx, kOnlySelectedId, m_bOnlySelected);
    DDX_Check(dx, kColouredId, m_bColored);
    DDX_Text(dx, kCopiesId, m_nCopies);
    // The range check directly follows the exchange of its own edit, so a refusal refers to that
    // control. The limits match the spin range set in OnInitDialog.
    DDV_MinMaxInt(dx, m_nCopies, 1, 100);
    DDX_Text(dx, kPrinterNameId, m_strPrinter);
    DDX_Text(dx, kPaperId, m_strPaperSize);
    DDX_Text(dx, kOrientationId, m_strOrientation);
}

bool KxPrintDlg1::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    const int duplex = KxPrintPrinter::Duplex();
    if (auto* modes = dynamic_cast<ComboBox*>(GetDlgItem(kModeId))) {
        modes->ResetContent();
        if (duplex >= 2) {
            // With automatic duplex the list has a single entry: 2 picks the vertical text (part
            // 4), 3 the horizontal one (part 5).
            modes->AddString(ModeText(duplex + 2));
            m_nOutputMode = 2;
            modes->SetCurSel(0);
        } else {
            modes->AddString(kxw::Format(ModeText(0), m_nPages));
            for (int part = 1; part < 4; ++part)
                modes->AddString(ModeText(part));
            if (duplex == 1 && m_nOutputMode == 2)
                m_nOutputMode = 0;
            // The reverse of kModes in OnModeChange: mode 3 selects entry 2, mode 4 entry 3. Mode
            // 2 has no entry here and clears the selection.
            static constexpr int kEntries[] = {0, 1, -1, 2, 3};
            modes->SetCurSel(m_nOutputMode >= 0 && m_nOutputMode <= 4 ? kEntries[m_nOutputMode] : -1);
        }
    }
    // Comes before the baseline is taken, so effects of applying the mode are not mistaken for
    // user changes later.
    UpdateOutputMode();
    m_nPagesActive = m_nPages;
    m_nSelectionActive = m_nSelection;
    RefreshPrinter();
    const CPrintParams* params = Params();
    // Derived from the value RefreshPrinter has just stored, which is 0 or 2. For a printer
    // reporting 3 the flag is therefore 0 here, although RefreshPrinter itself had set it to 1.
    m_nDupFlag = m_nDupFlagActive = params && params->m_nDupNeed != 2;
    m_nPageHeightActive = m_nPageHeight;
    return result;
}

bool KxPrintDlg1::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    CPrintParams* params = Params();
    KxPrintPrinter::SetDuplex(m_nOutputMode == 2, params ? params->m_nDupNeed : 0);
    auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet());
    if (sheet && m_nSelection != m_nSelectionActive)
        sheet->UpdatePageSelect();
    // Has to precede the next two comparisons, because it renews both the height and the duplex
    // flag.
    RefreshPrinter();
    if (sheet && m_nPageHeight != m_nPageHeightActive)
        sheet->UpdatePageSelect();
    if (params && m_nDupFlag != m_nDupFlagActive) {
        // Flag 0 stores 2 and flag 1 stores 3. With a printer reporting 3, the baseline flag is 0
        // and the refreshed one 1, so 1 + 2 = 3 replaces the 2 written by RefreshPrinter.
        params->m_nDupNeed = KxPrintPrinter::Duplex() == 0 ? 0 : m_nDupFlag + 2;
        m_nDupFlagActive = m_nDupFlag;
    }
    return true;
}

KXW_MAP(KxPrintDlg1, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, kModeId, &KxPrintDlg1::OnModeChange)
    .onControl(kxm::BN_CLICKED, kAllId, &KxPrintDlg1::OnAll)
    .onControl(kxm::BN_CLICKED, kSelectedTextId, &KxPrintDlg1::OnSelectedText)
    .onControl(kxm::BN_CLICKED, kMarkedLinesId, &KxPrintDlg1::OnMarkedLines)
    .onControl(kxm::BN_CLICKED, kOnlySelectedId, &KxPrintDlg1::OnOnlySelected)
    .onControl(kxm::BN_CLICKED, kPrinterId, &KxPrintDlg1::OnPrinter);
