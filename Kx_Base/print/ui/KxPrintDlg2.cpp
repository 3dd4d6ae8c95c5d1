/*
 * Edits the first page number, line numbering and blank lines after blocks, and tells the sheet
 * when a change affects the layout. The two triggers differ: a valid first page number acts while
 * it is typed, the lines per block only when the page is left, by comparison with the value
 * recorded on activation. The block check box also controls whether the fields belonging to it can
 * be used.
 */
#include "print/ui/KxPrintDlg2.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxResourceRegistry.h"
#include "print/ui/KxPrintDialog.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr int kLineIndexId = 1472;
constexpr int kBlockId = 1473;
constexpr int kLinesPerBlockId = 1474;
constexpr int kLinesPerBlockSpinId = 1475;
constexpr int kFirstPageId = 1478;
constexpr int kFirstPageSpinId = 1479;
} // namespace

KXW_REGISTER_RESOURCES(KxPrintDlg2)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPrintDlg2::kTemplateId, u"Extras").font(u"Microsoft Sans Serif", 8).size(250, 150)
                    .check(kLineIndexId, u"&Zeilennummer im Linksrand ausdrucken")
                    .check(kBlockId, u"&Leerzeile nach Block")
                    .label(-1, u"Zeilen pro &Block:").edit(kLinesPerBlockId).spin(kLinesPerBlockSpinId)
                    .label(-1, u"&Seiten-Nummer auf erster Druckseite:").edit(kFirstPageId).spin(kFirstPageSpinId));
}

KxPrintDlg2::KxPrintDlg2() : KxPropertyPage(kTemplateId) {}

bool KxPrintDlg2::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // Needs the base class to have run, since it looks up controls of the finished dialog.
    EnableBlock();
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kLinesPerBlockSpinId)))
        spin->SetRange(1, 100);
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kFirstPageSpinId)))
        spin->SetRange(1, 32000);
    return result;
}

void KxPrintDlg2::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kFirstPageId, m_FirstPage);
    DDV_MinMaxLongLong(dx, m_FirstPage, 1, 32000);
    DDX_Check(dx, kLineIndexId, m_LineIndex);
    DDX_Check(dx, kBlockId, m_Block);
    DDX_Text(dx, kLinesPerBlockId, m_LinesPerBlock);
    // Zero is accepted when typed, although the spin control starts at 1.
    DDV_MinMaxInt(dx, m_LinesPerBlock, 0, 100);
}

bool KxPrintDlg2::OnSetActive()
{
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.2-OnSetActive"));
    // Baseline for OnKillActive: going from 5 to 8 requests a layout, going from 5 to 8 and back
    // to 5 does not.
    m_nLinesPerBlockActive = m_LinesPerBlock;
    return KxPropertyPage::OnSetActive();
}

bool KxPrintDlg2::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.2-OnKillActive: m_LineIndex=%d m_Block=%d m_LinesPerBlock=%d"),
                      m_LineIndex, m_Block, m_LinesPerBlock);
    if (m_LinesPerBlock != m_nLinesPerBlockActive)
        if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
            sheet->UpdatePageSelect();
    return true;
}

void KxPrintDlg2::OnBlock()
{
    // EnableBlock looks at m_Block, not at the check box, so the click has to reach the member
    // first.
    UpdateData(true);
    EnableBlock();
}

void KxPrintDlg2::OnFirstPageChanged()
{
    // Only a number the page accepts lays out again: an edit emptied while typing shows no message.
    bool ok = false;
    // The number is parsed only to decide whether to go on; m_FirstPage is not assigned here. "12"
    // requests a layout, "40000" is ignored.
    const int number = GetTextOf(kFirstPageId).trimmed().toInt(&ok);
    if (!IsInitialised() || !ok || number < 1 || number > 32000)
        return;
    if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
        sheet->UpdatePageSelect();
}

// Edit and spin are switched together, so a disabled number cannot still be changed through its
// arrows.
void KxPrintDlg2::EnableBlock()
{
    for (int id : {kLinesPerBlockId, kLinesPerBlockSpinId})
        if (Wnd* item = GetDlgItem(id))
            item->EnableWindow(m_Block != 0);
}

KXW_MAP(KxPrintDlg2, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, kBlockId, &KxPrintDlg2::OnBlock)
    .onControl(kxm::EN_CHANGE, kFirstPageId, &KxPrintDlg2::OnFirstPageChanged);
