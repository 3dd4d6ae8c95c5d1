#include "platform/KxPrinterService.h"

#include "platform/KxModalLoop.h"

namespace kxw
{
namespace
{
std::unique_ptr<PrinterBackend>& InstalledBackend()
{
    static std::unique_ptr<PrinterBackend> backend;
    return backend;
}

DevNames NamesOf(const PrinterInfo& printer)
{
    return DevNames{printer.driver, printer.name, printer.port, 0};
}
} // namespace

PrinterBackend& PrinterService::Backend()
{
    auto& backend = InstalledBackend();
    if (!backend)
        backend = std::make_unique<QtPrinterBackend>();
    return *backend;
}

std::unique_ptr<PrinterBackend> PrinterService::Install(std::unique_ptr<PrinterBackend> backend)
{
    std::swap(InstalledBackend(), backend);
    return backend;
}

bool PrinterService::GetDefaults(DevNames& names, DevMode& mode)
{
    const QString name = Backend().DefaultPrinterName();
    if (name.isEmpty() || !OpenPrinter(name, names, mode))
        return false;
    names.isDefault = 1;
    return true;
}

bool PrinterService::OpenPrinter(const QString& name, DevNames& names, DevMode& mode)
{
    const std::optional<PrinterInfo> printer = Backend().GetPrinter(name);
    if (!printer)
        return false;
    names = NamesOf(*printer);
    mode = printer->devMode;
    return true;
}

std::unique_ptr<PrinterDC> PrinterService::CreateDC(const DevNames& names, const DevMode& mode)
{
    const std::optional<PrinterInfo> printer = Backend().GetPrinter(names.device);
    if (!printer)
        return nullptr;
    return Backend().CreateDC(*printer, mode);
}

std::unique_ptr<PrinterDC> PrinterService::CreateDC(const QString& printerName)
{
    const std::optional<PrinterInfo> printer = Backend().GetPrinter(printerName);
    if (!printer)
        return nullptr;
    return Backend().CreateDC(*printer, printer->devMode);
}

bool PrinterService::SetupDialog(DevNames& names, DevMode& mode)
{
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::PrintSetup;
    record.fileName = names.device;
    DevNames chosenNames = names;
    DevMode chosenMode = mode;
    const bool accepted = ModalLoop::FileDialog(record, [&] {
        const bool ok = Backend().SetupDialog(chosenNames, chosenMode);
        record.fileName = chosenNames.device;
        return ok;
    });
    if (!accepted)
        return false;
    // A scripted dialog answers with a printer name only: that printer with its own settings.
    if (record.fileName != chosenNames.device)
        return OpenPrinter(record.fileName, names, mode);
    names = chosenNames;
    mode = chosenMode;
    return true;
}

PrinterService::Scoped::Scoped(std::unique_ptr<PrinterBackend> backend)
    : m_previous(PrinterService::Install(std::move(backend)))
{
}

PrinterService::Scoped::~Scoped()
{
    PrinterService::Install(std::move(m_previous));
}
} // namespace kxw
