/*
 * Forwards the print dialogs' questions and settings to the running KxWinApp. It keeps no state:
 * each call that needs the application looks it up again and does nothing, or returns an empty
 * value, when there is none. CreateDC hands the device context to the caller, who can pass it to
 * PrintableMm.
 */
#include "print/ui/KxPrintPrinter.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxPrinterDC.h"

namespace
{
constexpr double kMmPerInch = 25.4;
}

QString KxPrintPrinter::Name()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetPrinterName(0) : QString();
}

int KxPrintPrinter::Orientation()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetPrintingOrientation() : 0;
}

int KxPrintPrinter::Duplex()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetPrintingDuplex() : 0;
}

void KxPrintPrinter::SetDuplex(int on, int direction)
{
    if (KxWinApp* app = KxWinApp::Current())
        app->SetPrintingDuplex(on, short(direction));
}

void KxPrintPrinter::Select(const QString& name, int orientation, int duplexOn, int direction)
{
    KxWinApp* app = KxWinApp::Current();
    if (!app)
        return;
    app->SetPrinterName(name);
    app->SetPrintingOrientation(short(orientation));
    app->SetPrintingDuplex(duplexOn, short(direction));
}

void KxPrintPrinter::SelectName(const QString& name)
{
    if (KxWinApp* app = KxWinApp::Current())
        app->SetPrinterName(name);
}

void KxPrintPrinter::Setup(bool fromPrintSheet)
{
    KxWinApp* app = KxWinApp::Current();
    if (!app)
        return;
    // The flag has to be up before OnPrinterSetup starts and is taken down afterwards, so that a
    // later set-up outside the sheet does not find it set.
    app->m_bInPrintDialog = fromPrintSheet ? 1 : 0;
    app->OnPrinterSetup();
    app->m_bInPrintDialog = 0;
}

std::unique_ptr<kxw::PrinterDC> KxPrintPrinter::CreateDC()
{
    std::unique_ptr<kxw::PrinterDC> dc;
    if (KxWinApp* app = KxWinApp::Current())
        app->GetPrinterDC(dc);
    return dc;
}

QSizeF KxPrintPrinter::PrintableMm(const kxw::PrinterDC* dc)
{
    if (!dc)
        return {};
    const int dpiX = dc->GetDeviceCaps(kxw::LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(kxw::LOGPIXELSY);
    // Guards the divisions below against a device that reports no resolution.
    if (dpiX <= 0 || dpiY <= 0)
        return {};
    // Pixels to millimetres: 4800 pixels at 600 dpi are 4800 * 25.4 / 600 = 203.2 mm.
    return {dc->GetDeviceCaps(kxw::HORZRES) * kMmPerInch / dpiX, dc->GetDeviceCaps(kxw::VERTRES) * kMmPerInch / dpiY};
}
