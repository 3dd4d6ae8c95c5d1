/*
 * Ties the printer service to the system's printers through Qt, translating between device modes
 * and QPrinter settings in both directions. GetPrinter turns a printer's reported defaults into a
 * PrinterInfo with a starting mode. CreateDC and SetupDialog both push a mode into a QPrinter with
 * ApplyMode; SetupDialog then reads the user's choices back with ModeOf. Device modes count paper
 * in tenths of a millimetre while Qt is asked in millimetres, so sizes are scaled by 10 on the way
 * in. No state is kept between calls.
 */
#include "platform/KxPrinterService.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kxw
{
namespace
{
// A device context on a printer of the system; the job name is the document's.
class QtPrinterDC : public PrinterDC
{
public:
    using PrinterDC::PrinterDC;

protected:
    // The casts to QPrinter in this class hold because CreateDC, the one place that builds it,
    // hands over a QPrinter as the device.
    void OnStartDoc(const QString& documentName) override
    {
        static_cast<QPrinter*>(Device())->setDocName(documentName);
    }
    // A dropped document goes to no printer; a file being written is removed.
    void OnAbortPainting() override { static_cast<QPrinter*>(Device())->abort(); }
    void OnAbort() override
    {
        // The output name is empty when the job goes to a real printer, and then there is nothing
        // to delete.
        const QString file = static_cast<QPrinter*>(Device())->outputFileName();
        if (!file.isEmpty()) QFile::remove(file);
    }
};

// Vertical means turning along the long edge, horizontal along the short one. DuplexAuto falls to
// simplex as well, so a printer left on automatic comes back from QtDuplexOf as DuplexNone.
short DuplexOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return DMDUP_VERTICAL;
    case QPrinter::DuplexShortSide:
        return DMDUP_HORIZONTAL;
    default:
        return DMDUP_SIMPLEX;
    }
}

QPrinter::DuplexMode QtDuplexOf(short duplex)
{
    switch (duplex) {
    case DMDUP_VERTICAL:
        return QPrinter::DuplexLongSide;
    case DMDUP_HORIZONTAL:
        return QPrinter::DuplexShortSide;
    default:
        return QPrinter::DuplexNone;
    }
}

// The largest paper of a printer: its largest custom size where it takes custom sizes, else the largest of its
// paper sizes; empty when it names none.
QSizeF LargestPaperMm(const QPrinterInfo& info)
{
    if (info.supportsCustomPageSizes()) {
        const QSizeF custom = info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
        if (!custom.isEmpty()) return custom;
    }
    // A default QSizeF is -1 × -1, whose product is 1, so the first real paper replaces it; after
    // that A3 (297 × 420 = 124740) beats A4 (210 × 297 = 62370). With no sizes listed, the
    // untouched value still counts as empty.
    QSizeF largest;
    for (const QPageSize& size : info.supportedPageSizes()) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        if (mm.width() * mm.height() > largest.width() * largest.height()) largest = mm;
    }
    return largest;
}

// Applies the device mode to a printer of the system.
void ApplyMode(QPrinter& printer, const DevMode& mode)
{
    printer.setPageOrientation(mode.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(PaperSizeMm(mode), QPageSize::Millimeter));
    if (mode.SupportsDuplex())
        printer.setDuplex(QtDuplexOf(mode.duplex));
}

// Reads the device mode back from a printer (after its dialog).
DevMode ModeOf(const QPrinter& printer, const DevMode& previous)
{
    DevMode mode = previous;
    mode.orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // The page size does not turn with the orientation: A4 in landscape still gives 210 × 297 mm,
    // stored as width 2100 and length 2970. Fields not set here keep their values from previous.
    const QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    mode.fields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    mode.paperWidth = short(qRound(mm.width() * 10));
    mode.paperLength = short(qRound(mm.height() * 10));
    if (mode.SupportsDuplex())
        mode.duplex = DuplexOf(printer.duplex());
    return mode;
}
} // namespace

QStringList QtPrinterBackend::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterBackend::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::optional<PrinterInfo> QtPrinterBackend::GetPrinter(const QString& name) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return std::nullopt;
    PrinterInfo printer;
    printer.name = info.printerName();
    printer.port = info.location();
    printer.driver = info.makeAndModel();
    const QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
    printer.devMode.fields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    printer.devMode.paperWidth = short(qRound(mm.width() * 10));
    printer.devMode.paperLength = short(qRound(mm.height() * 10));
    // Duplex is marked as a field only when the printer offers a choice of more than one mode.
    if (info.supportedDuplexModes().size() > 1)
        printer.devMode.fields |= DM_DUPLEX;
    printer.devMode.duplex = DuplexOf(info.defaultDuplexMode());
    printer.maxPaperMm = LargestPaperMm(info);
    const QList<int> resolutions = info.supportedResolutions();
    if (!resolutions.isEmpty())
        printer.dpiX = printer.dpiY = resolutions.last();
    return printer;
}

std::unique_ptr<PrinterDC> QtPrinterBackend::CreateDC(const PrinterInfo& printer, const DevMode& mode)
{
    auto device = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printer.name), QPrinter::HighResolution);
    if (!device->isValid())
        return nullptr;
    // The mode must be applied before the rectangles are read, because paper size and orientation
    // decide both of them.
    ApplyMode(*device, mode);
    const QRect paper = device->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = device->pageRect(QPrinter::DevicePixel).toRect();
    // The offset is the distance from the paper's edge to the page area in device pixels: a page
    // left of 100 on a paper left of 0 gives 100.
    const int offsetX = page.left() - paper.left();
    const int offsetY = page.top() - paper.top();
    auto dc = std::make_unique<QtPrinterDC>(std::move(device), printer.name, offsetX, offsetY);
    dc->SetMaxPaperMm(printer.maxPaperMm);
    return dc;
}

bool QtPrinterBackend::SetupDialog(DevNames& names, DevMode& mode)
{
    QPrinter printer(QPrinterInfo::printerInfo(names.device));
    ApplyMode(printer, mode);
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The user may have picked another printer in the dialog, so its data is fetched anew.
    // Cancelling, or a name the system does not know, leaves names and mode as they were.
    const std::optional<PrinterInfo> chosen = GetPrinter(printer.printerName());
    if (!chosen)
        return false;
    // The same printer keeps the caller's mode as the base; a different one starts from its own
    // defaults. This must come before names is overwritten, or the comparison would always see the
    // same printer.
    mode = ModeOf(printer, chosen->name == names.device ? mode : chosen->devMode);
    names = DevNames{chosen->driver, chosen->name, chosen->port, 0};
    return true;
}
} // namespace kxw
