#pragma once
// KxPrintTarget: where a drawing window prints - a document of pages with the printer's printable area and
// resolution, the calls of a print job (document, pages, abort) and the paper of the next page for printers with
// roll paper. KxPdfPrintTarget writes a PDF file; the drawing views print on the application's printer through
// an adapter of the platform's printer context.
//
// Each call answers > 0 on success and 0 on failure, as the spooler calls do.
//
// UI thread only.

#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;

class KxPrintTarget
{
public:
    virtual ~KxPrintTarget() = default;

    virtual int StartDoc(const QString& documentName) = 0;
    virtual int StartPage() = 0;
    virtual int EndPage() = 0;
    virtual int EndDoc() = 0;
    /// Drops the document: nothing more is printed.
    virtual int AbortDoc() = 0;
    /// The printable area of the page, mm (HORZSIZE x VERTSIZE).
    virtual QSizeF PageSizeMm() const = 0;
    /// The printable area of the page, device pixels (HORZRES x VERTRES).
    virtual QSize PageSizePixels() const = 0;
    /// The paper of the pages started from now on, mm as seen (width across), without unprintable margins;
    /// false when the target cannot change it.
    virtual bool SetPaperSizeMm(const QSizeF& paper) = 0;
    /// The painter of the open page (device pixels, (0, 0) the printable area's top left); null outside a page.
    virtual QPainter* Painter() = 0;
};
