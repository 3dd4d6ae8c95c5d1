// KxWinApp: the document manager, the shell command of the command line and the registration of the
// programs' file types.

#include "framework/ui/KxWinApp.h"

#include "framework/KxDocManager.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxTextFilePrint.h"
#include "platform/KxCmdLineInfo.h"
#include "utilities/KxFrameworkText.h"

#include <QDir>
#include <QProcess>

namespace
{
KxWinApp::Starter& CurrentStarter()
{
    static KxWinApp::Starter starter;
    return starter;
}

/// The framework's messages after an unregistration.
void ReportUnregistration(int removed)
{
    if (removed) {
        QueryBox(QStringLiteral("WinApp"), 0, 1080, 0,
                 kxframework::Text(61707, QStringLiteral("Die Dateitypen des Programms wurden abgemeldet.")));
        return;
    }
    QueryBox(QStringLiteral("WinApp"), 0, 1085, 0,
             kxframework::Text(61708, QStringLiteral("Nicht alle Dateitypen des Programms konnten abgemeldet "
                                                     "werden.")));
}
} // namespace

KxWinApp::Starter KxWinApp::SetStarter(Starter starter)
{
    return std::exchange(CurrentStarter(), std::move(starter));
}

bool KxWinApp::StartProgram(const QString& program, const QStringList& arguments)
{
    const Starter& starter = CurrentStarter();
    return starter ? starter(program, arguments) : QProcess::startDetached(program, arguments);
}

void KxWinApp::SetDocManager(std::unique_ptr<KxDocManager> manager)
{
    m_pDocManager = std::move(manager);
}

int KxWinApp::ProcessShellCommand(kxw::CmdLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case kxw::CmdLineInfo::AppUnregister: {
        const int removed = m_pDocManager ? m_pDocManager->UnregisterShellFileTypes() : 1;
        if (!info.m_bRunEmbedded)
            ReportUnregistration(removed);
        return 0;
    }
    case kxw::CmdLineInfo::AppRegister:
        if (m_pDocManager)
            m_pDocManager->RegisterShellFileTypes(1);
        return 0;
    case kxw::CmdLineInfo::FileOpen:
        return m_pDocManager && m_pDocManager->OpenDocumentFile(info.m_strFileName, KxFeedback::Default()) ? 1 : 0;
    case kxw::CmdLineInfo::FilePrint:
    case kxw::CmdLineInfo::FilePrintTo:
        PrintFromShell(info);
        return 0;
    default:
        return 1;
    }
}

int KxWinApp::PrintFromShell(const kxw::CmdLineInfo& info)
{
    if (!m_pDocManager || !m_pDocManager->OpenDocumentFile(info.m_strFileName, KxFeedback::Default()))
        return 0;
    // "/pt" names the printer; an unknown one prints nothing rather than on another printer.
    if (info.m_nShellCommand == kxw::CmdLineInfo::FilePrintTo && !SetPrinterName(info.m_strPrinterName)) {
        Trace(QStringLiteral("WinApp.PrintFromShell: unknown printer %s"), info.m_strPrinterName);
        return 0;
    }
    return PrintDocumentFile(info.m_strFileName);
}

int KxWinApp::PrintDocumentFile(const QString& path)
{
    return KxTextFilePrint::Print(path);
}

void KxWinApp::UnregisterShellFileTypes()
{
    if (m_pDocManager)
        m_pDocManager->UnregisterShellFileTypes();
}

int KxWinApp::RegisterApps(const QString& folder, int report)
{
    QString base = QDir::fromNativeSeparators(folder);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QStringList arguments{QStringLiteral("/RegServer")};
    const bool editor = StartProgram(base + QStringLiteral("/TAVERO"), arguments);
    const bool main = StartProgram(base + QStringLiteral("/ORTELA"), arguments);
    if (editor && main)
        return 1;
    if (report)
        QueryBox(QStringLiteral("WinApp"), 0, 1085, 0,
                 kxframework::Text(1027, QStringLiteral("Die Dateitypen für ORTELA und TAVERO konnten nicht registriert "
                                                        "werden.\n\nVermutlich reicht die Berechtigung Ihrer "
                                                        "Benutzerkennung nicht aus.\n\nBitte verständigen Sie Ihren "
                                                        "EDV-Administrator.")));
    return 0;
}
