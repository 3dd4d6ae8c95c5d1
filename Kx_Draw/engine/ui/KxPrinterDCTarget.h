#pragma once
// KxPrinterDCTarget: the print target of a printer of the platform (a system printer or a PDF printer of the
// printer service) over its device context; the paper of further pages is set on its paint device.
//
// UI thread only.

#include "engine/KxPrintTarget.h"

namespace kxw
{
class PrinterDC;
}

class KxPrinterDCTarget : public KxPrintTarget
{
public:
    /// Prints on dc, which must outlive the target.
    explicit KxPrinterDCTarget(kxw::PrinterDC& dc) : m_dc(dc) {}

    int StartDoc(const QString& documentName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    int AbortDoc() override;
    QSizeF PageSizeMm() const override;
    QSize PageSizePixels() const override;
    bool SetPaperSizeMm(const QSizeF& paper) override;
    QPainter* Painter() override;

private:
    kxw::PrinterDC& m_dc;
};
