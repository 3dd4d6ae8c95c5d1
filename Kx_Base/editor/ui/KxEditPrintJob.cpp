// KxEditPrintJob: preparing, laying out and sending an editor's print job.

#include "editor/ui/KxEditPrintJob.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditPrintPage.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxTrace.h"
#include "print/ui/KxMyPrintDialog.h"
#include "print/ui/KxPrintDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QCoreApplication>
#include <QPainter>
#include <cstdint>
#include <memory>

namespace KxEditPrintJobNs
{
const QString kModule = QStringLiteral("EditCore");
constexpr unsigned kHelpId = 1450;
constexpr unsigned kParamPrintConfig = 39;
// Mask over both selection bits, 1 for a stream and 2 for a column selection.
constexpr unsigned kSelShown = 3;
constexpr unsigned kMarkedLines = 16;

bool IsStoredSetup(int configuration)
{
    return configuration >= 1 && configuration <= 8;
}
} // namespace KxEditPrintJobNs

// The facts about the window (line count, selection, marks, font) are refreshed on each call,
// whereas the configuration is read only while m_bLoaded is clear. A caller that wants it read
// again must clear that flag first, as PreparePreview does.
CPrintParams* KxEditPrintJob::InitPrinting(int configuration)
{
    using namespace KxEditPrintJobNs;
    KxEditBase* base = m_window.GetEditBase();
    KxWinApp* app = KxWinApp::Current();
    kxw::Trace(QStringLiteral("EditCore.InitPrinting: m_pBase=%p"), reinterpret_cast<std::uintptr_t>(base));
    if (!base || !app)
        return nullptr;
    const QString defaultPrinter = app->GetPrinterName(1);
    kxw::Trace(QStringLiteral("EditCore.InitPrinting: PrnName=%s (default)"), defaultPrinter);
    if (defaultPrinter.isEmpty())
        return nullptr;
    kxw::Trace(QStringLiteral("EditCore.InitPrinting: PrnName=%s MyPrint=%d"), app->GetPrinterName(0), configuration);
    CPrintParams* params = base->GetPrintParams();
    if (!params)
        return nullptr;
    // LinesInDoc gives the index of the last line, hence the 1: a last index of 41 makes 42 lines.
    params->m_nDocLines = base->LinesInDoc() + 1;
    if (!params->GetPageTable())
        return nullptr;

    KxEditCore::SelRecord selection;
    const unsigned flags = m_window.GetSelFlags(&selection);
    params->SetSelFlags(flags);
    if (flags & kSelShown) {
        KxEditCore::int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
        m_window.GetSel(&line1, &column1, &line2, &column2);
        params->SetSelLines(line1, line2);
    }
    if (flags & kMarkedLines)
        params->SetLineMark(base->Marks().MinLineMark(), base->Marks().MaxLineMark());
    params->m_strViewFont = m_window.m_FontName;
    params->m_nViewSize = m_window.m_FontSize;
    params->m_bViewBold = m_window.m_FontBold;
    params->m_nViewSpacing = m_window.GetLineGap();
    params->m_bViewFont = 1;

    // From here on the configuration argument is ignored: a prepared job keeps the settings it was
    // loaded with.
    if (params->m_bLoaded) {
        kxw::Trace(QStringLiteral("EditCore.InitPrinting: pPP=%p"), reinterpret_cast<std::uintptr_t>(params));
        return params;
    }
    // kPrintDirect (-2) is negative too and so takes the number from the editor parameter here;
    // LayOutDirect loads configuration 0 afterwards.
    if (configuration < 0)
        configuration = static_cast<int>(m_window.EditParam(kParamPrintConfig));
    params->m_bLoaded = 1;
    params->LoadINI(configuration);
    SelectPrinter(*params, configuration);
    return params;
}

// Settles which side wins. A stored set-up, or the general configuration while the application's
// printer is unchanged, imposes its printer on the application. Otherwise a printer changed in the
// application is copied into the parameters, and the job falls back to plain output.
void KxEditPrintJob::SelectPrinter(CPrintParams& params, int configuration)
{
    KxWinApp* app = KxWinApp::Current();
    const bool known = KxEditPrintJobNs::IsStoredSetup(configuration) || configuration == 0;
    // A stored set-up keeps its own printer even after a change in the application; the change
    // flag then stays set until a job takes the lower path.
    if (known && (configuration != 0 || !app->m_bPrinterChanged)) {
        QString printer = params.m_strPrinter;
        if (configuration == 0)
            printer = params.m_strGeneralPrinter.isEmpty() ? app->GetPrinterName(0) : params.m_strGeneralPrinter;
        app->SetPrinterName(printer);
        app->SetPrintingOrientation(static_cast<short>(params.m_nOrientation));
        app->SetPrintingDuplex(params.m_nDuplex == 2 ? 1 : 0, static_cast<short>(params.m_nDupNeed));
        if (configuration == 0)
            params.m_nCopies = 1;
        return;
    }
    if (app->m_bPrinterChanged) {
        params.m_strPrinter = app->GetPrinterName(0);
        params.m_nOrientation = app->GetPrintingOrientation();
        params.m_nDupNeed = app->GetPrintingDuplex();
        // The change is used up once it is copied, so the next general job follows its configured
        // printer again.
        app->m_bPrinterChanged = 0;
    }
    app->SetPrinterName(params.m_strPrinter);
    app->SetPrintingOrientation(static_cast<short>(params.m_nOrientation));
    app->SetPrintingDuplex(params.m_nDupNeed >= 2 ? 1 : 0, static_cast<short>(params.m_nDupNeed));
    // Plain output: no gaps between line blocks, single-sided, no line numbers, one copy.
    params.m_nBlock = 0;
    params.m_nDuplex = 0;
    params.m_bIndex = 0;
    params.m_nCopies = 1;
}

bool KxEditPrintJob::LayOutDirect(CPrintParams& params)
{
    params.LoadINI(0);
    params.m_bLoaded = 0;
    KxWinApp::Current()->SetPrintingOrientation(static_cast<short>(params.m_nOrientation));
    // This sheet is never shown; it serves only to build the page table from the parameters. A
    // table without pages counts as failure, and PrintDocument then sends nothing.
    KxPrintDialog layout(nullptr);
    if (!layout.SetParameters(&params, &m_window, KxPrintDialog::EditControl, 0, 0))
        return false;
    return layout.BuildPageTable() > 0;
}

// The set-up number held by the parameters, not the one the caller passed, picks the dialog. Mind
// that the two SetParameters calls take preview and dialogKind in opposite order. A dialog that
// rejects its parameters is not opened and counts as not confirmed.
bool KxEditPrintJob::RunDialog(CPrintParams& params, int dialogKind, int preview)
{
    if (KxEditPrintJobNs::IsStoredSetup(params.GetMyPrint())) {
        KxMyPrintDialog dialog(m_window.m_pParentWnd);
        return dialog.SetParameters(&params, &m_window, preview, dialogKind) && dialog.DoModal() == IDOK;
    }
    KxPrintDialog sheet(m_window.m_pParentWnd);
    return sheet.SetParameters(&params, &m_window, dialogKind, preview, 1) && sheet.DoModal() == IDOK;
}

CPrintParams* KxEditPrintJob::PreparePreview(int dialogKind, int configuration)
{
    KxEditBase* base = m_window.GetEditBase();
    if (!base || base->CharsInDoc() == 0) {
        m_window.WarningBeep();
        return nullptr;
    }
    if (configuration < 0)
        configuration = static_cast<int>(m_window.EditParam(KxEditPrintJobNs::kParamPrintConfig));
    CPrintParams* params = base->GetPrintParams();
    if (!params)
        return nullptr;
    // Without this, InitPrinting would return early with the settings of an earlier job.
    params->m_bLoaded = 0;
    if (!InitPrinting(configuration))
        return nullptr;
    // On confirmation the page table must outlive this call, since PrintFramePage reads it; only a
    // cancelled dialog releases it here.
    if (!RunDialog(*params, dialogKind, 1)) {
        EndPrinting();
        return nullptr;
    }
    kxw::Trace(QStringLiteral("EditView.OnFilePrintPreview"));
    return params;
}

int KxEditPrintJob::PrintFramePage(QPainter& painter, std::int64_t n)
{
    KxEditBase* base = m_window.GetEditBase();
    CPrintParams* params = base ? base->GetPrintParams() : nullptr;
    // Set before the page is looked up, so even a page number that is not found makes the next
    // EndPrinting keep the loaded settings.
    m_window.m_bFramePrinting = 1;
    const std::int64_t index = params ? params->GetPageOf(n) : -1;
    if (index < 0)
        return 0;
    KxEditPrintPage drawer(m_window, *params);
    // The header must come first: it records how many lines it really wrote, and PrintPage places
    // the text below them. The table index is 0-based and the drawer counts from 1, so index 0 is
    // page 1.
    drawer.PrintTop(painter, index + 1);
    drawer.PrintPage(painter, index + 1);
    return 1;
}

bool KxEditPrintJob::PrintPass(CPrintParams& params, int pass, KxWaitPane& pane, double& progress, double step,
                               int& sent)
{
    KxEditPrintPage drawer(m_window, params);
    const QString document = pass == 1 ? QStringLiteral("QX Printing") : QStringLiteral("NK Printing II...");
    return SendPass(params, pass, document, pane, progress, step, sent, [&drawer](QPainter& painter, std::int64_t index) {
        drawer.PrintTop(painter, index + 1);
        drawer.PrintPage(painter, index + 1);
    });
}

// Runs as one printer document. progress and sent belong to the caller and are carried on from
// pass to pass, so the second pass continues the bar and the count of the first.
bool KxEditPrintJob::SendPass(CPrintParams& params, int pass, const QString& document, KxWaitPane& pane,
                              double& progress, double step, int& sent, const PageDrawer& draw)
{
    std::unique_ptr<kxw::PrinterDC> dc;
    KxWinApp::Current()->GetPrinterDC(dc);
    if (!dc || dc->StartDoc(document) <= 0)
        return false;
    const bool descending = pass == 1 ? params.m_nDuplex == 1 : params.m_nDuplex == 4;
    const std::int64_t size = params.GetPageTableSize();
    for (int copy = 0; copy < params.m_nCopies; ++copy) {
        for (std::int64_t n = 0; n < size; ++n) {
            // With five pages in descending order, n = 0 gives index 4 and n = 4 gives index 0.
            const std::int64_t index = descending ? size - 1 - n : n;
            const tagPAGETABLE& page = params.GetPageTable()[index];
            // Pages of the other pass, and those marked 0 for not printed, are skipped without
            // starting a sheet.
            if (page.Batch != pass)
                continue;
            if (dc->StartPage() <= 0 || !dc->Painter()) {
                dc->AbortDoc();
                return false;
            }
            // A page with a negative first line is still started, ended and counted; it comes out
            // empty and the progress stays in step.
            if (page.FirstLine >= 0)
                draw(*dc->Painter(), index);
            // Lets a click on Cancel be handled before ShowProcess is asked whether to go on.
            QCoreApplication::processEvents();
            progress += step;
            if (dc->EndPage() <= 0 || !pane.ShowProcess(progress)) {
                dc->AbortDoc();
                return false;
            }
            // Reached only after the page ended and the user did not cancel, so a page that was
            // aborted is not counted.
            ++sent;
        }
    }
    return dc->EndDoc() > 0;
}

// Counts the sheets before anything is sent, because the progress step depends on the total of
// both passes. The job is ended on every path after a successful InitPrinting, also when the
// dialog was cancelled.
int KxEditPrintJob::PrintDocument(int dialogKind, int configuration)
{
    using namespace KxEditPrintJobNs;
    KxEditBase* base = m_window.GetEditBase();
    if (!base || base->CharsInDoc() == 0) {
        m_window.WarningBeep();
        return 0;
    }
    CPrintParams* params = InitPrinting(configuration);
    if (!params)
        return 0;
    const bool confirmed = configuration == kPrintDirect ? LayOutDirect(*params) : RunDialog(*params, dialogKind, 0);
    int sent = 0;
    std::int64_t sheets = 0;
    bool backPages = false;
    if (confirmed) {
        for (std::int64_t i = 0; i < params->GetPageTableSize(); ++i) {
            const int pass = params->GetPageTable()[i].Batch;
            // Five pages with a pass number and two copies make 10 sheets, so each one moves the
            // bar by 10 percent. Pages marked 0 add nothing.
            sheets += pass > 0 ? params->m_nCopies : 0;
            backPages = backPages || pass == 2;
        }
        if (sheets == 0)
            QueryBox(kModule, kHelpId, 1085, 1,
                     kxframework::Text(1927, QStringLiteral("Es wurden keine Druckseiten ausgewählt")));
    }
    if (confirmed && sheets > 0) {
        KxWaitPane pane(kxframework::Text(1931, QStringLiteral("Drucken...")), m_window.m_pParentWnd, -1, 0);
        const double step = 100.0 / static_cast<double>(sheets);
        double progress = 0.0;
        const bool firstDone = PrintPass(*params, 1, pane, progress, step, sent);
        const QString turnStack = kxframework::Text(
            1934, QStringLiteral("Wenn der Drucker alle Vorderseiten bedruckt hat, entnehmen Sie bitte den Stapel und "
                                 "legen ihn so in den Drucker, dass die Rückseiten bedruckt werden können.\n\nDanach "
                                 "erst mit OK fortfahren.|&OK|&Abbrechen"));
        // The backs are sent only if all the fronts went out and the user answered with the first
        // button; an aborted first pass asks no question.
        if (firstDone && backPages && QueryBox(kModule, kHelpId, 1050, 1, turnStack) == 1)
            PrintPass(*params, 2, pane, progress, step, sent);
    }
    EndPrinting();
    return sent;
}

void KxEditPrintJob::EndPrinting()
{
    KxEditBase* base = m_window.GetEditBase();
    CPrintParams* params = base ? base->GetPrintParams() : nullptr;
    if (params) {
        params->ReleasePageTable();
        // While the framework prints, only the page table goes and the configuration stays loaded.
        // The flag is tested before it is cleared below, so this exception holds for a single
        // call.
        if (!m_window.m_bFramePrinting) {
            params->m_bLoaded = 0;
            // The next job loads its configuration anew; until then the settings are no longer bound to this
            // buffer, so that another editor or the print sheet can store them.
            params->ReleaseINI();
        }
    }
    m_window.m_bFramePrinting = 0;
}
