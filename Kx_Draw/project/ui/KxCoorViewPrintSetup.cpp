// KxCoorView: the print set-up through the print dialog, the print job on the application's printer with a
// cancellable progress, and the print preview over the same page printing.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "engine/KxPrintInfo.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPersFrameBase.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxPrinterService.h"
#include "plot/ui/KxDrawPrintDialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace
{
/// "Drucke..."
const QString kCoorViewPrintingText = QStringLiteral("Drucke...");
} // namespace

int KxCoorView::OnPreparePrinting(KxPrintInfo* info)
{
    KxRect area;
    if (!info || !m_pBase || !HasScale() || !GetMinMaxBox(&area, 1, 0, 0)) return 0;
    KxWinApp* app = KxWinApp::Current();
    if (!info->bPreview && app) {
        m_nSavedOrientation = app->GetPrintingOrientation();
        m_strSavedPrinter = app->GetPrinterName(0);
    }
    KxPrintInfo dialogInfo;
    dialogInfo.bPreview = m_bPreviewSetup;
    KxDrawPrintDialog dialog(area.Width() * 100.0 * m_dScaleX, area.Height() * 100.0 * m_dScaleY, m_dScaleX, 1.0, 1.0,
                             m_rcClient.size(), &dialogInfo, 0, 1, this);
    if (info->bPreview) {
        dialog.LoadSettings();
    } else {
        const bool confirmed = dialog.DoModal() == IDOK;
        if (confirmed && dialog.GetPageCount() == 0) NothingDone(QStringLiteral("CoorView"));
        if (!confirmed || dialog.GetPageCount() == 0) {
            if (app) {
                app->SetPrinterName(m_strSavedPrinter);
                if (m_nSavedOrientation > 0) app->SetPrintingOrientation(short(m_nSavedOrientation));
            }
            return 0;
        }
        m_pPages = dialog.GetPageIndices();
        m_strPrintFile = dialog.GetOutputFile();
    }
    m_nPrintExtent = dialog.GetExtent();
    m_nPrintScale = dialog.GetScale();
    m_nPrintAlign = dialog.GetAlign();
    m_nOrientation = dialog.GetOrientation();
    m_bAdaptPaper = dialog.GetAdaptMode();
    info->nMinPage = 1;
    info->nMaxPage = std::max(1, int(m_pPages.size()));
    return 1;
}

int KxCoorView::PrintJob(KxPrintInfo& info, KxFeedback& feedback)
{
    if (!OnPreparePrinting(&info)) return 0;
    KxWinApp* app = KxWinApp::Current();
    std::unique_ptr<kxw::PrinterDC> dc;
    int ok = 0;
    if (app) {
        app->SetPrintingOrientation(short(m_nOrientation));
        if (m_strPrintFile.isEmpty())
            app->GetPrinterDC(dc);
        else
            dc = CreatePrintFileDC();
        if (dc && feedback.Progress(kCoorViewPrintingText)) ok = PrintPages(*dc, info, feedback);
        feedback.EndProgress();
        dc.reset();
        // The application's printer as it was before the set-up.
        app->SetPrinterName(m_strSavedPrinter);
        if (m_nSavedOrientation > 0) app->SetPrintingOrientation(short(m_nSavedOrientation));
    }
    return ok;
}

std::unique_ptr<kxw::PrinterDC> KxCoorView::CreatePrintFileDC() const
{
    KxWinApp* app = KxWinApp::Current();
    std::optional<kxw::PrinterInfo> printer =
        app ? kxw::PrinterService::Backend().GetPrinter(app->GetPrinterName(0)) : std::nullopt;
    if (!printer) return nullptr;
    // The printer's pages, resolution and margins, written as a PDF file.
    printer->port = m_strPrintFile;
    const kxw::DevMode* mode = app->GetDevMode();
    kxw::PdfPrinterBackend files;
    return files.CreateDC(*printer, mode ? *mode : printer->devMode);
}

int KxCoorView::DoPrint()
{
    if (!m_pBase || m_bPrinting) return 1;
    KxDialogFeedback feedback;
    KxPrintInfo info;
    PrintJob(info, feedback);
    return 1;
}

std::unique_ptr<QPrintPreviewDialog> KxCoorView::MakePrintPreview()
{
    KxPrintInfo info;
    info.bPreview = 1;
    KxWinApp* app = KxWinApp::Current();
    if (!app || !OnPreparePrinting(&info)) return nullptr;
    app->SetPrintingOrientation(short(m_nOrientation));
    std::unique_ptr<kxw::PrinterDC> printerDc;
    if (!app->GetPrinterDC(printerDc) || !printerDc) return nullptr;

    // The preview's printer has the page and resolution of the application's printer, so that its pages are
    // the printed ones.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A printer of the system is the preview's too (its own print button prints there); other names are unknown
    // to Qt and leave it a PDF printer.
    printer->setPrinterName(printerDc->GetPrinterName());
    printer->setResolution(printerDc->Device()->logicalDpiX());
    printer->setPageLayout(printerDc->Device()->pageLayout());
    printer->setDocName(m_pBase->GetName(0));
    QPrinter* device = printer.get();
    auto dc = std::make_shared<kxw::PrinterDC>(std::move(printer), printerDc->GetPrinterName(),
                                               printerDc->GetDeviceCaps(kxw::PHYSICALOFFSETX),
                                               printerDc->GetDeviceCaps(kxw::PHYSICALOFFSETY));
    dc->SetMaxPaperMm(printerDc->GetMaxPaperMm());
    auto preview = std::make_unique<QPrintPreviewDialog>(device, GetWidget());
    // The connection keeps the context (and with it the printer) as long as the window lives.
    QObject::connect(preview.get(), &QPrintPreviewDialog::paintRequested, preview.get(), [this, dc](QPrinter*) {
        KxPrintInfo pages;
        pages.bPreview = 1;
        KxSilentFeedback quiet;
        PrintPages(*dc, pages, quiet);
    });
    return preview;
}

void KxCoorView::DoPrintPreview()
{
    if (!m_pBase || m_bPrinting) return;
    // The set-up dialog once, with the captions of a preview.
    KxPrintInfo setup;
    m_bPreviewSetup = 1;
    const int prepared = OnPreparePrinting(&setup);
    m_bPreviewSetup = 0;
    if (!prepared) return;
    if (std::unique_ptr<QPrintPreviewDialog> preview = MakePrintPreview()) {
        // The main window adapts its bars while the preview is shown.
        KxWinApp* app = KxWinApp::Current();
        auto* frame = app ? dynamic_cast<KxPersFrameBase*>(app->GetMainFrame()) : nullptr;
        if (frame) frame->SetToPreview(1);
        preview->setWindowModality(Qt::ApplicationModal);
        kxw::ModalSession session(kPrintPreviewCommand, preview->windowTitle(), preview.get());
        QObject::connect(preview.get(), &QDialog::finished, preview.get(),
                         [&session](int result) { session.end(result); });
        preview->show();
        kxw::ModalLoop::Run(session);
        if (frame) frame->SetToPreview(0);
    }
    if (KxWinApp* app = KxWinApp::Current()) {
        app->SetPrinterName(m_strSavedPrinter);
        if (m_nSavedOrientation > 0) app->SetPrintingOrientation(short(m_nSavedOrientation));
    }
}

void KxCoorView::OnUpdatePrintUI(kxw::CmdUI* ui)
{
    ui->Enable(m_pBase && m_pBase->HasToDraw());
}
