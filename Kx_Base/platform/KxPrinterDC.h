#pragma once
// kxw::PrinterDC: a device context of a printer (the printer CDC role) over a paged Qt paint device:
// a QPrinter for a printer of the system, a QPdfWriter for the PDF and test printers.
//
// It answers the device capabilities the suite's print code asks (resolution, printable area,
// physical page and offset, in device pixels) and runs a document as the spooler calls do:
// StartDoc, StartPage ... EndPage for every page, EndDoc (or AbortDoc). From the first StartPage to
// EndDoc Painter() draws on the current page in device pixels, (0, 0) being the printable area's top
// left.
//
// UI thread only.

#include <QPagedPaintDevice>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

namespace kxw
{
// GetDeviceCaps indices.
inline constexpr int HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110,
                     PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113;

class PrinterDC
{
public:
    /// A context drawing on device (owned) for the printer of that name; physicalOffset is the
    /// printable area's distance from the sheet's top left corner (device pixels).
    PrinterDC(std::unique_ptr<QPagedPaintDevice> device, QString printerName, int physicalOffsetX,
              int physicalOffsetY);
    virtual ~PrinterDC();
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    /// The capability of the index (constants above); 0 for an index it does not know.
    int GetDeviceCaps(int index) const;
    QString GetPrinterName() const { return m_printerName; }

    /// Starts a document; > 0 on success, 0 when one runs already or the device cannot paint.
    int StartDoc(const QString& documentName);
    /// Starts the next page; > 0 on success, 0 outside a document or when a page is open.
    int StartPage();
    /// Ends the open page; > 0 on success, 0 when none is open.
    int EndPage();
    /// Ends the document and hands it to the printer; > 0 on success, 0 outside a document or when
    /// no page was printed.
    int EndDoc();
    /// Drops the document: nothing more is drawn, a file being written is removed by its backend.
    int AbortDoc();

    /// The painter of the open document (null before its first page and after EndDoc).
    QPainter* Painter() const { return m_painter.get(); }
    /// Between StartDoc and EndDoc or AbortDoc.
    bool IsInDoc() const { return m_bInDoc; }
    /// Pages ended in the current (or last) document.
    int GetPageCount() const { return m_nPages; }
    /// The paint device (for font metrics: QFontMetrics(font, dc.Device())).
    QPagedPaintDevice* Device() const { return m_device.get(); }
    /// The largest paper the printer takes (mm, width x height as the printer feeds it); empty when the
    /// printer gives none.
    QSizeF GetMaxPaperMm() const { return m_maxPaperMm; }
    void SetMaxPaperMm(const QSizeF& size) { m_maxPaperMm = size; }

protected:
    /// Called by StartDoc with the document name (the title of a PDF, the job name of a queue).
    virtual void OnStartDoc(const QString& documentName) { (void)documentName; }
    /// Called by AbortDoc while the painter is still active (a printer of the system drops its job).
    virtual void OnAbortPainting() {}
    /// Called by AbortDoc after the painter has ended (the PDF backend removes its file).
    virtual void OnAbort() {}

private:
    std::unique_ptr<QPagedPaintDevice> m_device;
    std::unique_ptr<QPainter> m_painter;
    QString m_printerName;
    QSizeF m_maxPaperMm;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_nPages = 0;
    bool m_bInDoc = false;
    bool m_bPageOpen = false;
};
} // namespace kxw
