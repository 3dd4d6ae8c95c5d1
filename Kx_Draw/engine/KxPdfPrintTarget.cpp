// KxPdfPrintTarget: print job calls over QPdfWriter; the first page begins the painter, each further one is a new
// page of the writer's current layout.

#include "engine/KxPdfPrintTarget.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace
{
QPageLayout PdfTargetLayout(const QSizeF& paperMm)
{
    // Portrait leaves width and height as given, so a wide sheet is simply passed with the larger
    // width. Without margins the paint rectangle that PageSizeMm reports is the whole paper.
    return QPageLayout(QPageSize(paperMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}
} // namespace

KxPdfPrintTarget::KxPdfPrintTarget(const QString& file, const QSizeF& paperMm, int dpi)
    : m_file(file), m_writer(std::make_unique<QPdfWriter>(file))
{
    m_writer->setResolution(dpi);
    m_writer->setPageLayout(PdfTargetLayout(paperMm));
}

KxPdfPrintTarget::~KxPdfPrintTarget()
{
    // A job still open here is dropped together with its file.
    if (m_bInDoc) AbortDoc();
}

int KxPdfPrintTarget::StartDoc(const QString& documentName)
{
    if (m_bInDoc) return 0;
    m_writer->setTitle(documentName);
    m_bInDoc = true;
    m_nPages = 0;
    return 1;
}

int KxPdfPrintTarget::StartPage()
{
    if (!m_bInDoc || m_bPageOpen) return 0;
    // Beginning the painter already opens the first page of the PDF, so newPage is called only for
    // later ones; calling it for the first as well would leave a blank page in front.
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            // Without the reset the next call would take the newPage branch with a painter that
            // never began.
            m_painter.reset();
            return 0;
        }
    } else if (!m_writer->newPage()) {
        return 0;
    }
    m_bPageOpen = true;
    return 1;
}

int KxPdfPrintTarget::EndPage()
{
    if (!m_bPageOpen) return 0;
    m_bPageOpen = false;
    ++m_nPages;
    return 1;
}

int KxPdfPrintTarget::EndDoc()
{
    // Without a finished page the job stays open, so the destructor still aborts it and removes
    // the file.
    if (!m_bInDoc || m_nPages == 0) return 0;
    m_bInDoc = false;
    return m_painter && m_painter->end() ? 1 : 0;
}

int KxPdfPrintTarget::AbortDoc()
{
    // The painter has to end before it is destroyed and before the file its writer fills is
    // removed.
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_bInDoc = m_bPageOpen = false;
    QFile::remove(m_file);
    return 1;
}

QSizeF KxPdfPrintTarget::PageSizeMm() const
{
    return m_writer->pageLayout().paintRect(QPageLayout::Millimeter).size();
}

QSize KxPdfPrintTarget::PageSizePixels() const
{
    return QSize(m_writer->width(), m_writer->height());
}

bool KxPdfPrintTarget::SetPaperSizeMm(const QSizeF& paper)
{
    // A new layout takes effect with the next page, so the size must be set before StartPage.
    return m_writer->setPageLayout(PdfTargetLayout(paper));
}

QPainter* KxPdfPrintTarget::Painter()
{
    // The painter lives on between pages but is handed out only while one is open; it stays owned
    // by this object.
    return m_bPageOpen ? m_painter.get() : nullptr;
}
