/*
 * Carries the sheet from SetParameters, which binds the parameters and fills the pages, through
 * OnInitDialog to OnOK or OnCancel. The values live twice, in the page members and in
 * CPrintParams, and RebuildPageTable is the round trip that brings both into step around a new
 * layout. m_strPageSnapshot remembers the page strings last generated, so that UpdatePageSelect
 * can tell them from strings the user typed. With an owner dialog the sheet asks no start
 * question, saves nothing and leaves the application's printer alone.
 */
#include "print/ui/KxPrintDialog.h"

#include "framework/CPrintParams.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxWaitCursor.h"
#include "print/KxPrintPageStrings.h"
#include "print/ui/KxMyPrintDialog.h"
#include "print/ui/KxPrintPrinter.h"
#include "utilities/KxFrameworkText.h"


using namespace kxw;

namespace
{
const QString kModulePrintDialog = QStringLiteral("PrintDlg");
constexpr unsigned kHelpIdPrintDialog = 1470;
constexpr unsigned kPicturePrintDialog = 1050;
constexpr int kOwnerOffset = 17;
} // namespace

QString KxPrintDialog::NoLinesText()
{
    return kxframework::Text(1551, QStringLiteral("Es wurden keine Zeilen zum Drucken gefunden"));
}

QString KxPrintDialog::EvenFirstPageText()
{
    return kxframework::Text(1552, QStringLiteral("Beim doppelseitigen Druck muss die erste Seite eine ungerade "
                                                  "Nummer haben"));
}

QString KxPrintDialog::NoRoomText()
{
    return QStringLiteral("Die Ränder und Kopfzeilen lassen auf der Seite keinen Platz für eine Textzeile.\n\n"
                          "Bitte verkleinern Sie die Ränder, die Kopfzeilen oder die Schrift.");
}

KxPrintDialog::KxPrintDialog(Wnd* parent, KxMyPrintDialog* owner)
    : KxPropertySheet(parent, kTemplateId), m_pOwner(owner)
{
    m_Page4.SetPrinterMeasure(&KxPrintDialog::PrinterLineHeight);
}

KxPrintDialog::~KxPrintDialog() = default;

int KxPrintDialog::SetParameters(CPrintParams* params, KxEditCore* caller, int kind, int preview, int addPages)
{
    m_pParams = params;
    // An unknown kind counts as FileSource, and FileSource drops the caller, so GetEditor()
    // returns null for it.
    m_nCaller = kind == EditControl || kind == EditView ? kind : FileSource;
    m_pCaller = m_nCaller == FileSource ? nullptr : caller;
    m_bPreview = preview != 0;
    if (!params)
        return 0;
    // Cancel gives the application this printer back.
    if (params->m_strPrevPrinter.isEmpty())
        params->m_strPrevPrinter = KxPrintPrinter::Name();
    if (!InitPrinting())
        return 0;
    if (m_nCaller != FileSource) {
        params->m_bViewFont = 1;
        if (addPages) {
            m_Page4.m_ViewFontName = params->m_strViewFont;
            m_Page4.m_nViewFontSize = params->m_nViewSize;
            m_Page4.m_bViewFontBold = params->m_bViewBold;
            m_Page4.m_bViewFont = 1;
        }
    } else if (addPages) {
        m_Page4.m_bViewFont = 0;
    }
    // Without addPages the page members stay unfilled. RebuildPageTable must not follow such a
    // call, because DataToPP would write the pages' initial values over the parameters.
    if (!addPages)
        return 1;
    PPtoData();
    for (KxPropertyPage* page : std::initializer_list<KxPropertyPage*>{&m_Page1, &m_Page2, &m_Page3, &m_Page4, &m_Page5})
        AddPage(page);
    return 1;
}

bool KxPrintDialog::OnInitDialog()
{
    WaitCursor wait;
    const bool result = KxPropertySheet::OnInitDialog();
    if (!HasEditor())
        SetWindowText(kxframework::Text(1565, QStringLiteral("Druck-Optionen")));
    else if (m_bPreview)
        SetWindowText(kxframework::Text(1555, QStringLiteral("Druckvorschau")));
    else
        SetWindowText(kxframework::Text(1541, QStringLiteral("Drucken")));
    ResizeSheet(0);
    ShowButtons(1, 1, 1, 2, 1);
    if (m_pOwner && m_pOwner->IsWindow()) {
        const QRect owner = m_pOwner->GetWindowRect();
        const QRect own = GetWindowRect();
        MoveWindow(owner.left() + kOwnerOffset, owner.top() + kOwnerOffset, own.width(), own.height());
    } else {
        BuildPageTable();
        PPtoData();
    }
    // While the snapshot is still empty this lays out and generates the first page strings.
    UpdatePageSelect();
    if (Wnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->SetWindowText(kxframework::Text(1556, QStringLiteral("Seiten neu")));
    // Comes last because UpdatePageSelect may itself mark page 1 as modified.
    ClearModifiedMarks();
    return result;
}

// ---- layout and page strings ---------------------------------------------------------------------------

bool KxPrintDialog::StoreActivePage()
{
    PropertyPage* page = GetActivePage();
    // A page without a window has no controls to read; its members already hold the values.
    if (!page || !page->IsWindow())
        return true;
    if (page != &m_Page5)
        return page->UpdateData(true);
    // The result is not looked at, so page 5 never makes this function return false.
    m_Page5.UpdateData(true, true);
    return true;
}

void KxPrintDialog::RebuildPageTable()
{
    // The order matters: InitPrinting reads the fonts and margins that DataToPP stores,
    // BuildPageTable needs the lines per page from InitPrinting, and PPtoData hands the new page
    // count to page 1.
    DataToPP();
    InitPrinting();
    BuildPageTable();
    PPtoData();
}

void KxPrintDialog::UpdatePageSelect()
{
    if (!StoreActivePage())
        return;
    // The line break keeps the passes apart: "1-3" moved from the first to the second pass gives a
    // different joined text and so counts as typed.
    const QString joined = m_Page1.m_strFirstPass + u'\n' + m_Page1.m_strSecondPass;
    // Typed strings are kept: nothing is laid out here, and page 1 is only marked as modified.
    if (!m_strPageSnapshot.isEmpty() && m_strPageSnapshot != joined) {
        m_Page1.SetModified(true);
        return;
    }
    RebuildPageTable();
    m_Page1.MakePageStrings();
    m_strPageSnapshot = m_Page1.m_strFirstPass + u'\n' + m_Page1.m_strSecondPass;
}

void KxPrintDialog::ClearModifiedMarks()
{
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(false);
}

bool KxPrintDialog::OnApplyNow()
{
    StoreActivePage();
    // An empty snapshot switches off the check for typed strings, so UpdatePageSelect replaces
    // them.
    m_strPageSnapshot.clear();
    UpdatePageSelect();
    SetActivePage(&m_Page1);
    ClearModifiedMarks();
    return true;
}

// ---- OK and Cancel -------------------------------------------------------------------------------------

bool KxPrintDialog::FirstPageIsOdd() const
{
    const CPrintParams* p = m_pParams;
    if (!p || p->m_nDuplex < 2 || p->m_nDuplex > 4)
        return true;
    const std::int64_t first = KxPrintPageStrings::FirstSelected(m_Page1.m_strFirstPass, m_Page1.m_nPages);
    // A negative result means no page is selected and passes here. Otherwise the sum is the
    // printed number: index 1 with m_nFirstPage 1 gives 2, which is even and refused. Comparing
    // with 0 also accepts negative odd sums, whose remainder is -1 in C++.
    return first < 0 || (first + p->m_nFirstPage) % 2 != 0;
}

bool KxPrintDialog::SelectPages()
{
    CPrintParams* p = m_pParams;
    tagPAGETABLE* table = p->GetPageTable();
    if (!table)
        return false;
    // Writes 0 as well as 1, so marks of an earlier attempt do not survive.
    for (std::int64_t i = 0; i < p->GetPageTableSize(); ++i)
        table[i].Batch = m_Page1.IsPageSelected(i) ? 1 : 0;
    return p->AdjustPageTable() > 0;
}

void KxPrintDialog::SetApplicationPrinter()
{
    const CPrintParams* p = m_pParams;
    KxPrintPrinter::Select(p->m_strPrinter, p->m_nOrientation, p->m_nDuplex == 2, p->m_nDupNeed);
}

void KxPrintDialog::OnOK()
{
    CPrintParams* p = m_pParams;
    if (!p)
        return EndDialog(IDOK);
    if (!StoreActivePage())
        return;
    RebuildPageTable();
    // Must precede the page count check: without room BuildPageTable also leaves 0 pages, and the
    // user would get the wrong message.
    if (!HasRoomForText()) {
        QueryBox(kModulePrintDialog, kHelpIdPrintDialog, kPicturePrintDialog, 1, NoRoomText());
        SetActivePage(&m_Page3);
        return;
    }
    if (p->m_nPages == 0) {
        QueryBox(kModulePrintDialog, kHelpIdPrintDialog, kPicturePrintDialog, 1, NoLinesText());
        return;
    }
    if (m_bPreview && std::int64_t(p->m_nPages) != m_Page1.m_nPagesActive) {
        UpdatePageSelect();
        RebuildPageTable();
    }
    if (!FirstPageIsOdd()) {
        QueryBox(kModulePrintDialog, kHelpIdPrintDialog, kPicturePrintDialog, 1, EvenFirstPageText());
        SetActivePage(&m_Page2);
        return;
    }
    if (!SelectPages())
        return;
    if (!m_bPreview) {
        // The owner dialog takes over from here, so the question, the printer selection and the
        // saving below are skipped.
        if (m_pOwner)
            return EndDialog(IDOK);
        Wnd* apply = GetDlgItem(ID_APPLY_NOW);
        const bool applyEnabled = apply && apply->IsWindowEnabled();
        // When the user declines, the sheet stays open on page 1; an enabled apply button also has
        // the page strings regenerated first.
        if (!p->ConfirmPrintStart(p->m_nCopies, applyEnabled, KxFeedback::Default())) {
            if (applyEnabled)
                OnApplyNow();
            SetActivePage(&m_Page1);
            return;
        }
    }
    // An owner can still be set here only in preview.
    if (!m_pOwner) {
        SetApplicationPrinter();
        p->SaveINI();
    }
    EndDialog(IDOK);
}

void KxPrintDialog::OnCancel()
{
    // Layout steps have already written page values into the parameters, so closing alone would
    // not undo them; the stored setup is loaded again.
    if (!m_pOwner && m_pParams) {
        KxPrintPrinter::SelectName(m_pParams->m_strPrevPrinter);
        m_pParams->ReleaseINI();
        m_pParams->LoadINI(m_pParams->GetMyPrint());
        m_pParams->ReleaseINI();
    }
    KxPropertySheet::OnCancel();
}

KXW_MAP(KxPrintDialog, KxPropertySheet);
