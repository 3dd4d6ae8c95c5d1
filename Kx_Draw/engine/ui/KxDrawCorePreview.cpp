// KxDrawCore: the print preview of a drawing window - the pages of the print job drawn on a printer of the
// application's printer's page and resolution, shown in the platform's preview window.

#include "engine/ui/KxDrawCore.h"

#include "engine/KxPrintInfo.h"
#include "engine/ui/KxPrinterDCTarget.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxModalLoop.h"
#include "platform/KxPrinterDC.h"
#include "utilities/KxFeedback.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace
{
/// The template id under which the preview window runs (the preview command).
constexpr unsigned kDrawCorePreviewCommand = 57609;
} // namespace

std::unique_ptr<QPrintPreviewDialog> KxDrawCore::MakePrintPreview()
{
    KxWinApp* app = KxWinApp::Current();
    std::unique_ptr<kxw::PrinterDC> printerDc;
    if (app) app->GetPrinterDC(printerDc);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QString name;
    if (printerDc) {
        // The preview's pages are those of the application's printer.
        name = printerDc->GetPrinterName();
        printer->setPrinterName(name);
        printer->setResolution(printerDc->Device()->logicalDpiX());
        printer->setPageLayout(printerDc->Device()->pageLayout());
    } else {
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                           m_nPrnOrient == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                           QMarginsF()));
    }
    QPrinter* device = printer.get();
    auto dc = std::make_shared<kxw::PrinterDC>(std::move(printer), name, 0, 0);
    auto preview = std::make_unique<QPrintPreviewDialog>(device, GetWidget());
    // The connection keeps the context (and with it the printer) as long as the window lives.
    QObject::connect(preview.get(), &QPrintPreviewDialog::paintRequested, preview.get(), [this, dc](QPrinter*) {
        KxPrinterDCTarget target(*dc);
        KxPrintInfo info;
        info.bPreview = 1;
        KxSilentFeedback quiet;
        PrintJob(target, info, quiet);
    });
    return preview;
}

void KxDrawCore::RunPrintPreview()
{
    std::unique_ptr<QPrintPreviewDialog> preview = MakePrintPreview();
    preview->setWindowModality(Qt::ApplicationModal);
    kxw::ModalSession session(kDrawCorePreviewCommand, preview->windowTitle(), preview.get());
    QObject::connect(preview.get(), &QDialog::finished, preview.get(), [&session](int result) { session.end(result); });
    preview->show();
    kxw::ModalLoop::Run(session);
}
