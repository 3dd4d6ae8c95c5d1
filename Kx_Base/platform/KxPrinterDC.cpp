#include "platform/KxPrinterDC.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace kxw
{
PrinterDC::PrinterDC(std::unique_ptr<QPagedPaintDevice> device, QString printerName, int physicalOffsetX,
                     int physicalOffsetY)
    : m_device(std::move(device)), m_printerName(std::move(printerName)), m_offsetX(physicalOffsetX),
      m_offsetY(physicalOffsetY)
{
}

PrinterDC::~PrinterDC()
{
    if (m_bInDoc)
        AbortDoc();
}

int PrinterDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZRES:
        return m_device->width();
    case VERTRES:
        return m_device->height();
    case LOGPIXELSX:
        return m_device->logicalDpiX();
    case LOGPIXELSY:
        return m_device->logicalDpiY();
    case PHYSICALWIDTH:
        return m_device->width() + 2 * m_offsetX;
    case PHYSICALHEIGHT:
        return m_device->height() + 2 * m_offsetY;
    case PHYSICALOFFSETX:
        return m_offsetX;
    case PHYSICALOFFSETY:
        return m_offsetY;
    default:
        return 0;
    }
}

int PrinterDC::StartDoc(const QString& documentName)
{
    if (m_bInDoc)
        return 0;
    OnStartDoc(documentName);
    m_nPages = 0;
    m_bPageOpen = false;
    m_bInDoc = true;
    return 1;
}

int PrinterDC::StartPage()
{
    if (!m_bInDoc || m_bPageOpen)
        return 0;
    if (m_painter) {
        if (!m_device->newPage())
            return 0;
    } else {
        // The painter starts on the first page; begin() fails when the device cannot print.
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(m_device.get()))
            return 0;
        m_painter = std::move(painter);
    }
    m_bPageOpen = true;
    return 1;
}

int PrinterDC::EndPage()
{
    if (!m_bPageOpen)
        return 0;
    m_bPageOpen = false;
    ++m_nPages;
    return 1;
}

int PrinterDC::EndDoc()
{
    if (!m_bInDoc)
        return 0;
    if (m_bPageOpen)
        EndPage();
    m_bInDoc = false;
    if (!m_painter)
        return 0;  // no page was printed
    const bool ended = m_painter->end();
    m_painter.reset();
    return ended ? 1 : 0;
}

int PrinterDC::AbortDoc()
{
    m_bPageOpen = false;
    m_bInDoc = false;
    if (m_painter) {
        OnAbortPainting();
        m_painter->end();
        m_painter.reset();
    }
    OnAbort();
    return 1;
}
} // namespace kxw
