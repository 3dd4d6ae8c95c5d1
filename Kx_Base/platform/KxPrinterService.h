#pragma once
// kxw::PrinterService: the printers of the system (the spooler's role) behind one replaceable backend.
//
// Backends:
//  - QtPrinterBackend: the system's printers through QPrinterInfo (CUPS), device contexts on QPrinter,
//    the set-up dialog QPrintDialog;
//  - PdfPrinterBackend: printers that write PDF files, each with a fixed resolution, sheet size,
//    unprintable margins and duplex support; the programs' PDF output and the tests' fake printers
//    (FakePrinter below).
// The service makes the Qt backend on first use; tests install their own with Scoped.
//
// The printer set-up dialog goes through ModalLoop::FileDialog (kind PrintSetup, the printer name
// in the record's fileName), so that tests script it; without a hook the backend shows its own dialog.
//
// UI thread only.

#include "platform/KxPrinterDC.h"
#include "platform/KxPrinterInfo.h"

#include <QList>
#include <QPageSize>
#include <QStringList>

#include <memory>
#include <optional>

namespace kxw
{
class PrinterBackend
{
public:
    virtual ~PrinterBackend() = default;
    /// Names of all printers the backend knows.
    virtual QStringList PrinterNames() const = 0;
    /// Name of the default printer; empty when there is none.
    virtual QString DefaultPrinterName() const = 0;
    /// The full description of the printer of that name (GetPrinter level 2); nullopt when unknown.
    virtual std::optional<PrinterInfo> GetPrinter(const QString& name) const = 0;
    /// A device context for the printer with the device mode; null when it cannot be made.
    virtual std::unique_ptr<PrinterDC> CreateDC(const PrinterInfo& printer, const DevMode& mode) = 0;
    /// The backend's own set-up dialog on the selection; true on OK (names and mode changed then).
    virtual bool SetupDialog(DevNames& names, DevMode& mode) = 0;
};

class PrinterService
{
public:
    /// The installed backend (the Qt backend, made on first use).
    static PrinterBackend& Backend();
    /// Installs a backend (null: the Qt backend again on next use); returns the previous one.
    static std::unique_ptr<PrinterBackend> Install(std::unique_ptr<PrinterBackend> backend);

    /// The default printer's blocks (GetPrinterDeviceDefaults); false when there is no default printer.
    static bool GetDefaults(DevNames& names, DevMode& mode);
    /// The printer of that name with the names block built from it; false when unknown.
    static bool OpenPrinter(const QString& name, DevNames& names, DevMode& mode);
    /// A device context for the selection; null when the printer is unknown or cannot be opened.
    static std::unique_ptr<PrinterDC> CreateDC(const DevNames& names, const DevMode& mode);
    /// A device context from the printer name alone (with the printer's own mode).
    static std::unique_ptr<PrinterDC> CreateDC(const QString& printerName);
    /// The printer set-up dialog on the selection (scripted through ModalLoop); true on OK, the
    /// chosen printer's blocks then in names and mode.
    static bool SetupDialog(DevNames& names, DevMode& mode);

    /// Installs a backend for its lifetime and puts the previous one back (tests).
    class Scoped
    {
    public:
        explicit Scoped(std::unique_ptr<PrinterBackend> backend);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::unique_ptr<PrinterBackend> m_previous;
    };
};

/// A PDF printer of fixed properties: name, resolution (dots per inch, both directions), sheet size,
/// duplex support (DM_DUPLEX in its mode) and the file it writes (port). Portrait.
PrinterInfo FakePrinter(const QString& name, int dpi, QPageSize::PageSizeId size, bool duplex,
                        const QString& outputFile = QString());

class PdfPrinterBackend : public PrinterBackend
{
public:
    /// Adds (or replaces) a printer; the first one added is the default printer.
    void AddPrinter(const PrinterInfo& printer);
    /// Removes all printers (a system without any printer).
    void Clear() { m_printers.clear(); }

    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    std::optional<PrinterInfo> GetPrinter(const QString& name) const override;
    /// Writes to the printer's port as a PDF file (into memory when the port is empty).
    std::unique_ptr<PrinterDC> CreateDC(const PrinterInfo& printer, const DevMode& mode) override;
    /// No dialog of its own: answers false.
    bool SetupDialog(DevNames& names, DevMode& mode) override;

private:
    QList<PrinterInfo> m_printers;
};

class QtPrinterBackend : public PrinterBackend
{
public:
    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    std::optional<PrinterInfo> GetPrinter(const QString& name) const override;
    std::unique_ptr<PrinterDC> CreateDC(const PrinterInfo& printer, const DevMode& mode) override;
    bool SetupDialog(DevNames& names, DevMode& mode) override;
};
} // namespace kxw
