// KxEditPrintPreview: the editor's print preview window over a prepared print job.

#include "editor/ui/KxEditPrintPreview.h"

#include "editor/ui/KxEditPrintJob.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxModalLoop.h"
#include "platform/KxPrinterDC.h"
#include "utilities/KxFrameworkText.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

// Returns null without an application object or its printer, so the caller must test the result
// before Run. The window keeps a reference to the job, so the job has to outlive it.
std::unique_ptr<KxEditPrintPreview> KxEditPrintPreview::Create(KxEditPrintJob& job, std::int64_t pages,
                                                               QWidget* parent)
{
    KxWinApp* app = KxWinApp::Current();
    std::unique_ptr<kxw::PrinterDC> printerDc;
    if (!app || !app->GetPrinterDC(printerDc) || !printerDc)
        return nullptr;
    // The pages of the application's printer: the job's layout (pixels per line, margins) fits them.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // PDF output uses Qt's own engine instead of a printer driver, so resolution and page layout
    // can be taken over from the printer's device.
    printer->setOutputFormat(QPrinter::PdfFormat);
    // One value serves both axes: the horizontal resolution of the device is also used vertically.
    printer->setResolution(printerDc->Device()->logicalDpiX());
    printer->setPageLayout(printerDc->Device()->pageLayout());
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<KxEditPrintPreview>(new KxEditPrintPreview(job, pages, std::move(printer), parent));
}

// The printer is moved into m_printer before the body runs; from there on the parameter is null
// and only the member may be used.
KxEditPrintPreview::KxEditPrintPreview(KxEditPrintJob& job, std::int64_t pages, std::unique_ptr<QPrinter> printer,
                                       QWidget* parent)
    : QDialog(parent), m_job(job), m_pages(pages), m_printer(std::move(printer))
{
    setWindowTitle(kxframework::Text(1555, QStringLiteral("Druckvorschau")));
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setZoomMode(QPrintPreviewWidget::FitInView);
    m_status = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // MakeBar connects the zoom commands to m_view, so the view must exist before this call.
    layout->addWidget(MakeBar());
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &KxEditPrintPreview::PaintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &KxEditPrintPreview::UpdateStatus);
    // Takes the larger value per side: a parent window of 1200 by 700 gives a preview of 1200 by
    // 800.
    if (parent)
        resize(parent->window()->size().expandedTo(QSize(640, 800)));
}

KxEditPrintPreview::~KxEditPrintPreview() = default;

QToolBar* KxEditPrintPreview::MakeBar()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this, bar](const QString& text, const QKeySequence& key) {
        QAction* action = AddCommand(text, key);
        bar->addAction(action);
        return action;
    };
    // done() emits finished with kPrint, which Run passes to its modal session; nothing is printed
    // here.
    connect(add(QStringLiteral("&Drucken..."), QKeySequence()), &QAction::triggered, this,
            [this] { done(kPrint); });
    m_next = add(QStringLiteral("&Nächste Seite"), QKeySequence(Qt::Key_PageDown));
    // No range check is made here: UpdateStatus enables this command only below the last page, and
    // the opposite one only above page 1.
    connect(m_next, &QAction::triggered, this, [this] { ShowPage(m_view->currentPage() + 1); });
    m_previous = add(QStringLiteral("&Vorherige Seite"), QKeySequence(Qt::Key_PageUp));
    connect(m_previous, &QAction::triggered, this, [this] { ShowPage(m_view->currentPage() - 1); });
    m_twoPages = add(QStringLiteral("&Zwei Seiten"), QKeySequence());
    connect(m_twoPages, &QAction::triggered, this, &KxEditPrintPreview::ToggleTwoPages);
    connect(add(QStringLiteral("Ver&größern"), QKeySequence(Qt::Key_Plus)), &QAction::triggered, m_view,
            [this] { m_view->zoomIn(); });
    connect(add(QStringLiteral("Ver&kleinern"), QKeySequence(Qt::Key_Minus)), &QAction::triggered, m_view,
            [this] { m_view->zoomOut(); });
    connect(add(QStringLiteral("&Schließen"), QKeySequence()), &QAction::triggered, this, &QDialog::reject);
    return bar;
}

QAction* KxEditPrintPreview::AddCommand(const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, this);
    // The commands added with an empty key sequence stay without a shortcut.
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

void KxEditPrintPreview::ShowPage(int page)
{
    m_view->setCurrentPage(page);
    UpdateStatus();
}

void KxEditPrintPreview::ToggleTwoPages()
{
    // Any mode other than facing pages switches to facing pages. The command's text then names the
    // mode that the next click selects, not the current one.
    const bool two = m_view->viewMode() != QPrintPreviewWidget::FacingPagesView;
    m_view->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    m_view->fitInView();
    m_twoPages->setText(two ? QStringLiteral("&Eine Seite") : QStringLiteral("&Zwei Seiten"));
}

// Draws through the job onto whichever printer is passed in, so the view's paint request and a
// direct call give the same pages.
void KxEditPrintPreview::PaintPages(QPrinter* printer)
{
    if (m_pages <= 0)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    for (std::int64_t n = 1; n <= m_pages; ++n) {
        // begin() already opens the first page, so a new one is requested only from the second on:
        // 3 pages take 2 calls. If that fails, the loop stops and the pages drawn so far are still
        // finished by end().
        if (n > 1 && !printer->newPage())
            break;
        m_job.PrintFramePage(painter, n);
    }
    painter.end();
}

QPrinter* KxEditPrintPreview::Printer() const
{
    return m_printer.get();
}

int KxEditPrintPreview::PageCount() const
{
    return m_view->pageCount();
}

QString KxEditPrintPreview::StatusText() const
{
    return m_status->text();
}

// On page 1 of 3 only the next command is enabled, on page 3 only the previous one; with no pages
// or a single page both are off.
void KxEditPrintPreview::UpdateStatus()
{
    const int page = m_view->currentPage();
    const int count = m_view->pageCount();
    m_status->setText(QStringLiteral("Seite %1 von %2").arg(page).arg(count));
    m_next->setEnabled(page < count);
    m_previous->setEnabled(page > 1);
}

int KxEditPrintPreview::Run()
{
    setWindowModality(Qt::ApplicationModal);
    kxw::ModalSession session(kTemplateId, windowTitle(), this);
    // Connected before show(), so that no close of the window goes unnoticed. The lambda holds a
    // reference to the local session, which is why the connection is cut before this method
    // returns.
    const QMetaObject::Connection ending =
        connect(this, &QDialog::finished, this, [&session](int result) { session.end(result); });
    show();
    const std::int64_t result = kxw::ModalLoop::Run(session);
    disconnect(ending);
    hide();
    // Every result other than kPrint, such as that of reject(), becomes 0.
    return result == kPrint ? kPrint : 0;
}
