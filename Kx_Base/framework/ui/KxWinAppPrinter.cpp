// KxWinApp: the printer selection kept by the application (names and device mode of the current
// printer, kxw::PrinterService behind them).

#include "framework/ui/KxWinApp.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxPrinterService.h"
#include "utilities/KxFrameworkText.h"

namespace
{
QString DevNamesTrace(const std::optional<kxw::DevNames>& names)
{
    return names ? names->device : QStringLiteral("0");
}
} // namespace

bool KxWinApp::FetchPrinterDefaults()
{
    kxw::DevNames names;
    kxw::DevMode mode;
    if (!kxw::PrinterService::GetDefaults(names, mode))
        return false;
    m_hDevNames = names;
    m_hDevMode = mode;
    return true;
}

QString KxWinApp::GetPrinterName(int firstSeen)
{
    if (firstSeen && !m_strSystemPrinter.isEmpty())
        return m_strSystemPrinter;
    if (!m_hDevNames || !m_hDevMode) {
        Trace(QStringLiteral("WinApp.GetPrinterName: SystemPrinter=%s"), m_strSystemPrinter);
        if (!FetchPrinterDefaults()) {
            if (m_bWarnNoPrinter) {
                QueryBox(QStringLiteral("WinApp"), 1450, 1105, 1,
                         kxframework::Text(1022, QStringLiteral("Kein Zugriff auf den Standarddrucker")));
                m_bWarnNoPrinter = 0;
            }
            return QString();
        }
    }
    const QString name = m_hDevNames->device;
    Trace(QStringLiteral("WinApp.GetPrinterName: m_hDevNames=%d Name=%s"), 1, name);
    if (m_strSystemPrinter.isEmpty())
        m_strSystemPrinter = name;
    return name;
}

int KxWinApp::SetPrinterName(const QString& name)
{
    if (name.isEmpty() || name == GetPrinterName(0))
        return 1;
    kxw::DevNames names;
    kxw::DevMode mode;
    if (!kxw::PrinterService::OpenPrinter(name, names, mode))
        return 0;
    m_hDevNames = names;
    m_hDevMode = mode;
    return 1;
}

QString KxWinApp::GetPortName()
{
    if (!m_hDevNames || !m_hDevMode)
        GetPrinterName(0);
    return m_hDevNames ? m_hDevNames->port : QString();
}

int KxWinApp::GetPrinterDC(std::unique_ptr<kxw::PrinterDC>& dc)
{
    Trace(QStringLiteral("WinApp.GetPrinterDC: m_hDevNames=%s m_hDevMode=%d"), DevNamesTrace(m_hDevNames),
          m_hDevMode ? 1 : 0);
    if (m_hDevNames && m_hDevMode) {
        dc = kxw::PrinterService::CreateDC(*m_hDevNames, *m_hDevMode);
        if (dc)
            return 1;
    }
    dc = kxw::PrinterService::CreateDC(GetPrinterName(0));
    Trace(QStringLiteral("WinApp.GetPrinterDC: WARNING! Could not create hDC=%d"), dc ? 1 : 0);
    return 0;
}

short KxWinApp::GetPrintingOrientation() const
{
    return m_hDevMode ? m_hDevMode->orientation : 0;
}

void KxWinApp::SetPrintingOrientation(short orientation)
{
    if (!m_hDevNames || !m_hDevMode)
        return;
    if (orientation == kxw::DMORIENT_PORTRAIT || orientation == kxw::DMORIENT_LANDSCAPE)
        m_hDevMode->orientation = orientation;
}

short KxWinApp::GetPrintingDuplex()
{
    if (!m_hDevMode || !m_hDevMode->SupportsDuplex())
        return 0;
    Trace(
        QStringLiteral("WinApp.GetPrintingDuplex: Duplex=%d (DMDUP_SIMPLEX=%d, DMDUP_VERTICAL=%d, DMDUP_HORIZONTAL=%d)"),
        m_hDevMode->duplex, kxw::DMDUP_SIMPLEX, kxw::DMDUP_VERTICAL, kxw::DMDUP_HORIZONTAL);
    return m_hDevMode->duplex;
}

void KxWinApp::SetPrintingDuplex(int on, short mode)
{
    if (!m_hDevNames || !m_hDevMode || !m_hDevMode->SupportsDuplex())
        return;
    const short duplex = on ? mode : kxw::DMDUP_SIMPLEX;
    if (duplex == m_hDevMode->duplex)
        return;
    m_hDevMode->duplex = duplex;
    Trace(QStringLiteral("WinApp.SetPrintingDuplex: Set Duplex=%d (DMDUP_SIMPLEX=%d, DMDUP_VERTICAL=%d, "
                         "DMDUP_HORIZONTAL=%d)"),
          duplex, kxw::DMDUP_SIMPLEX, kxw::DMDUP_VERTICAL, kxw::DMDUP_HORIZONTAL);
}

short KxWinApp::GetPrintingPaperSize() const
{
    return m_hDevMode ? m_hDevMode->paperSize : 0;
}

void KxWinApp::SetPrintingPaperSize(short size, short length, short width)
{
    if (!m_hDevNames || !m_hDevMode)
        return;
    m_hDevMode->paperSize = size;
    if (length == -1 || width == -1)
        return;
    m_hDevMode->fields |= kxw::DM_PAPERLENGTH | kxw::DM_PAPERWIDTH;
    m_hDevMode->paperLength = length;
    m_hDevMode->paperWidth = width;
}

void KxWinApp::OnPrinterSetup()
{
    const QString previous = GetPrinterName(0);
    kxw::DevNames names = m_hDevNames.value_or(kxw::DevNames{});
    kxw::DevMode mode = m_hDevMode.value_or(kxw::DevMode{});
    if (!kxw::PrinterService::SetupDialog(names, mode)) {
        SetPrinterName(previous);
        return;
    }
    m_hDevNames = names;
    m_hDevMode = mode;
    if (m_bInPrintDialog)
        return;
    m_bPrinterChanged = 1;
    UpdateAllDocuments();
}
