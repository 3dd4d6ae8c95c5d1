// KxPrinterDCTarget: the print job calls handed to the printer's device context.

#include "engine/ui/KxPrinterDCTarget.h"

#include "platform/KxPrinterDC.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

// The job calls pass on the device context's return codes unchanged, so the caller has to check
// them.
int KxPrinterDCTarget::StartDoc(const QString& documentName)
{
    return m_dc.StartDoc(documentName);
}

int KxPrinterDCTarget::StartPage()
{
    return m_dc.StartPage();
}

int KxPrinterDCTarget::EndPage()
{
    return m_dc.EndPage();
}

int KxPrinterDCTarget::EndDoc()
{
    return m_dc.EndDoc();
}

int KxPrinterDCTarget::AbortDoc()
{
    return m_dc.AbortDoc();
}

QSizeF KxPrinterDCTarget::PageSizeMm() const
{
    // The device reports whole millimetres, so fractions of the paper size are lost.
    return QSizeF(m_dc.Device()->widthMM(), m_dc.Device()->heightMM());
}

QSize KxPrinterDCTarget::PageSizePixels() const
{
    return QSize(m_dc.GetDeviceCaps(kxw::HORZRES), m_dc.GetDeviceCaps(kxw::VERTRES));
}

bool KxPrinterDCTarget::SetPaperSizeMm(const QSizeF& paper)
{
    // Portrait leaves width and height unswapped, so a paper of 420 x 297 mm stays wide. The
    // margins are zero; false means that the device refused the layout.
    return m_dc.Device()->setPageLayout(
        QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
}

QPainter* KxPrinterDCTarget::Painter()
{
    return m_dc.Painter();
}
