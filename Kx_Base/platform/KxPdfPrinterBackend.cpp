/*
 * Provides printers whose output is a PDF, written to a file or held in memory. A printer's port
 * is the output path, and an empty port selects the memory buffer. CreateDC turns the printer and
 * device mode into a configured writer and hands it to a device context, which removes the file if
 * the document is aborted. Paper sizes travel in the device mode as tenths of a millimetre.
 */
#include "platform/KxPrinterService.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

namespace kxw
{
namespace
{
// A device context writing one PDF file (or a buffer in memory).
class PdfPrinterDC : public PrinterDC
{
public:
    PdfPrinterDC(std::unique_ptr<QPdfWriter> writer, QString file, QString printerName, int offsetX, int offsetY)
        : PrinterDC(std::move(writer), std::move(printerName), offsetX, offsetY), m_file(std::move(file))
    {
    }
    // A document still open is dropped here, where the file can still be removed.
    ~PdfPrinterDC() override
    {
        // Once the base destructor runs, virtual calls no longer reach this class, so an abort
        // from there would skip the OnAbort() below and leave the file behind.
        if (IsInDoc())
            AbortDoc();
    }

protected:
    void OnStartDoc(const QString& documentName) override
    {
        static_cast<QPdfWriter*>(Device())->setTitle(documentName);
    }
    void OnAbort() override
    {
        // The name is empty for a printer that writes into memory.
        if (!m_file.isEmpty())
            QFile::remove(m_file);
    }

private:
    QString m_file;
};

QPageSize PageSizeOf(const DevMode& mode)
{
    return QPageSize(PaperSizeMm(mode), QPageSize::Millimeter);
}
} // namespace

QSizeF PaperSizeMm(const DevMode& mode)
{
    const unsigned both = DM_PAPERLENGTH | DM_PAPERWIDTH;
    // Explicit dimensions win over the size code, but only with both field bits set and both
    // values positive: 2100 by 2970 becomes 210 by 297 mm. Otherwise the code decides, and an
    // unlisted one gives A4.
    if ((mode.fields & both) == both && mode.paperLength > 0 && mode.paperWidth > 0)
        return QSizeF(mode.paperWidth / 10.0, mode.paperLength / 10.0);
    switch (mode.paperSize) {
    case DMPAPER_LETTER:
        return QSizeF(215.9, 279.4);
    case DMPAPER_A3:
        return QSizeF(297, 420);
    case DMPAPER_A5:
        return QSizeF(148, 210);
    default:
        return QSizeF(210, 297);
    }
}

PrinterInfo FakePrinter(const QString& name, int dpi, QPageSize::PageSizeId size, bool duplex,
                        const QString& outputFile)
{
    PrinterInfo printer;
    printer.name = name;
    printer.port = outputFile;
    printer.driver = QStringLiteral("PDF");
    printer.dpiX = printer.dpiY = dpi;
    const QSizeF mm = QPageSize(size).size(QPageSize::Millimeter);
    // Both bits are needed for PaperSizeMm() to use these dimensions. Letter, 215.9 by 279.4 mm,
    // is stored as 2159 by 2794 and carries DMPAPER_USER, as does every size but A4.
    printer.devMode.fields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    printer.devMode.paperWidth = short(qRound(mm.width() * 10));
    printer.devMode.paperLength = short(qRound(mm.height() * 10));
    printer.devMode.paperSize = size == QPageSize::A4 ? DMPAPER_A4 : DMPAPER_USER;
    if (duplex)
        printer.devMode.fields |= DM_DUPLEX;
    return printer;
}

void PdfPrinterBackend::AddPrinter(const PrinterInfo& printer)
{
    for (PrinterInfo& known : m_printers) {
        if (known.name == printer.name) {
            // Replaced in place, so the order stays and with it the default printer, which is the
            // first entry.
            known = printer;
            return;
        }
    }
    m_printers.append(printer);
}

QStringList PdfPrinterBackend::PrinterNames() const
{
    QStringList names;
    for (const PrinterInfo& printer : m_printers)
        names.append(printer.name);
    return names;
}

QString PdfPrinterBackend::DefaultPrinterName() const
{
    return m_printers.isEmpty() ? QString() : m_printers.first().name;
}

std::optional<PrinterInfo> PdfPrinterBackend::GetPrinter(const QString& name) const
{
    for (const PrinterInfo& printer : m_printers) {
        if (printer.name == name)
            return printer;
    }
    return std::nullopt;
}

std::unique_ptr<PrinterDC> PdfPrinterBackend::CreateDC(const PrinterInfo& printer, const DevMode& mode)
{
    std::unique_ptr<QPdfWriter> writer;
    if (printer.port.isEmpty()) {
        // Written into memory; the buffer is the writer's child and goes with it.
        auto* buffer = new QBuffer;
        buffer->open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(buffer);
        // Children are deleted in the QObject destructor, after the writer's own has run, so the
        // buffer outlasts the writer's last output.
        buffer->setParent(writer.get());
    } else {
        writer = std::make_unique<QPdfWriter>(printer.port);
    }
    writer->setResolution(printer.dpiY);
    const auto orientation =
        mode.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    writer->setPageLayout(QPageLayout(PageSizeOf(mode), orientation, printer.unprintableMm, QPageLayout::Millimeter));
    // Margin in millimetres to device pixels: 5 mm at 600 dpi gives 118.
    const int offsetX = qRound(printer.unprintableMm.left() * printer.dpiX / 25.4);
    const int offsetY = qRound(printer.unprintableMm.top() * printer.dpiY / 25.4);
    auto dc = std::make_unique<PdfPrinterDC>(std::move(writer), printer.port, printer.name, offsetX, offsetY);
    dc->SetMaxPaperMm(printer.maxPaperMm);
    return dc;
}

bool PdfPrinterBackend::SetupDialog(DevNames& names, DevMode& mode)
{
    (void)names;
    (void)mode;
    // No dialog is shown; the caller gets false with names and mode unchanged.
    return false;
}
} // namespace kxw
