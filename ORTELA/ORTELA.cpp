// ORTELA: start-up, the questions before the end and the registration reminder.

#include "ORTELA.h"

#include "KxSelectSessionDialog.h"

#include "CMainFrame.h"
#include "KxDocManagerKX.h"
#include "OrtelaCircleAlignments.h"
#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "files/KxPersistence.h"
#include "framework/KxCommandLineInfo.h"
#include "framework/KxUndoMemory.h"
#include "framework/ui/KxQueryBox.h"
#include "geoid/KxGeoidLoader.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxLocalChannel.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorDoc.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"
#include "editor/KxBkColor.h"
#include "editor/KxSyntaxColor.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdlib>

namespace
{
constexpr unsigned kOrtelaSessionsSetting = 28;
constexpr unsigned kOrtelaMaxMruSetting = 16;
constexpr int kOrtelaHandOverConnectMs = 2000;
constexpr int kOrtelaHandOverReplyMs = 5000;
} // namespace

ORTELA::ORTELA() = default;

ORTELA::~ORTELA()
{
    // The frame goes before the documents and the templates, which its windows show.
    if (m_pMainFrame) {
        SetMainWnd(nullptr);
        m_pMainFrame->DestroyWindow();
        m_pMainFrame.reset();
    }
}

ORTELA* ORTELA::GetOrtela()
{
    return dynamic_cast<ORTELA*>(kxw::App::Current());
}

QString ORTELA::GetAppVersion() const
{
    return kxortela::Text(kxortela::kVersion);
}

std::unique_ptr<KxDocManagerKX> ORTELA::CreateDocManager()
{
    return std::make_unique<KxDocManagerKX>();
}

bool ORTELA::IsDrawingFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix == QStringLiteral("M") || suffix == QStringLiteral("MF");
}

QStringList ORTELA::FollowingFiles(const QStringList& files)
{
    QStringList following;
    int drawings = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const bool drawing = IsDrawingFile(files[i]);
        // Only the first drawing of the command line opens: the plan window shows one drawing document.
        if (i > 0 && !(drawing && drawings > 0))
            following.append(files[i]);
        if (drawing)
            ++drawings;
    }
    return following;
}

bool ORTELA::InitInstance(const QStringList& arguments)
{
    GetScreenResolution(1);
    KxSyntaxColor::InstallFinder(KxFeedback::Default());
    KxBkColor::InstallFinder(KxFeedback::Default());
    LoadStdProfileSettings(KxCoreServices::Get().GetSetting(kOrtelaMaxMruSetting));
    auto manager = CreateDocManager();
    m_pDocManagerKX = manager.get();
    SetDocManager(std::move(manager));
    AddCoorTemplate(1);
    AddDrawTemplate(1);

    m_pMainFrame = std::make_unique<CMainFrame>();
    if (!m_pMainFrame->CreateFrame(kxortela::Text(kxortela::kProgramTitle))) {
        m_pMainFrame.reset();
        return false;
    }
    SetMainWnd(m_pMainFrame.get());

    // The symbol table loads with a progress display in the status bar; loaded lazily, that would happen inside
    // the first paint of a project window, where a nested repaint breaks the painter.
    KxCoreServices::Get().GetSymbols();
    // A fatal report of a computation: the box, then the end (the report writer has closed its files).
    KxReports::SetFatalSink([](const QString& sender, const QString& message) {
        QueryBoxFormatted(sender, 0, 1105, 1, message);
        std::abort();
    });
    // The geoid named by a project's reference system is loaded when its first undulation is asked for.
    KxGeoidLoader::Install([]() -> KxFeedback& { return KxFeedback::Default(); });
    // A circle defined in the geodetic tasks can become an alignment of the project.
    ortela::InstallCircleAlignments();

    KxCommandLineInfo info;
    info.Parse(arguments);
    if (info.m_bTrace) {
        StartInitalTrace();
        KxUndoMemory::TraceInit();
    }
    if (HandOver(info))
        return false;
    // No file named: the program starts without an empty project.
    if (info.m_nShellCommand == kxw::CmdLineInfo::FileNew)
        info.m_nShellCommand = kxw::CmdLineInfo::FileNothing;
    ProcessShellCommand(info);
    if (info.m_nShellCommand == kxw::CmdLineInfo::AppRegister ||
        info.m_nShellCommand == kxw::CmdLineInfo::AppUnregister)
        return false;
    if (!GetDocManager()->IsRegistered())
        ShowRegistrationReminder();

    m_pMainFrame->ShowWindow(kxm::SW_SHOWMAXIMIZED);
    KxCoreServices& core = KxCoreServices::Get();
    core.GetStdType()->InitObjectTypes(1);
    core.GetObjectTypes()->EditNewObjectTypes(0);
    QStringList files;
    for (int64_t i = 0; i < info.m_aFiles.GetSize(); ++i)
        files.append(info.m_aFiles.GetAt(i));
    for (const QString& path : FollowingFiles(files))
        GetDocManager()->OpenDocumentFile(path, KxFeedback::Default());
    core.GetObjectTypes()->EditNewObjectTypes(1);
    core.GetStdType()->InitObjectTypes(0);
    RecoverBackups();
    ApplyAutoSavePeriod();
    return true;
}

int ORTELA::Run()
{
    m_bRunning = true;
    const int code = QApplication::exec();
    m_bRunning = false;
    return ExitInstance(code);
}

void ORTELA::OnMainFrameDestroyed()
{
    if (m_bRunning)
        QCoreApplication::exit(0);
}

bool ORTELA::HandOver(KxCommandLineInfo& info)
{
    // Every session receives the files of later starts under a name of its own.
    const QString prefix = m_handOverTitle.isEmpty() ? GetAppName() : m_handOverTitle;
    StartHandOverListener(prefix);
    if (info.m_nShellCommand != kxw::CmdLineInfo::FileOpen || !KxCoreServices::Get().GetSetting(kOrtelaSessionsSetting))
        return false;
    // Only a project named first goes to another session, with the other files.
    const QString suffix = QFileInfo(info.m_strFileName).suffix().toUpper();
    if (suffix != QStringLiteral("KX") && suffix != QStringLiteral("KXZ"))
        return false;
    const QList<kxw::LocalChannel::Session> sessions =
        kxw::LocalChannel::FindSessions(prefix, HandOverName(prefix), kOrtelaHandOverConnectMs);
    if (sessions.isEmpty())
        return false;
    QStringList titles;
    for (const kxw::LocalChannel::Session& session : sessions)
        titles.append(session.title);
    KxSelectSessionDialog dialog(titles);
    if (dialog.DoModal() != IDOK)
        return true;  // cancelled: this start ends and opens nothing
    const int chosen = dialog.GetSelection();
    if (chosen <= 0)
        return false;
    const QString name = sessions.at(chosen - 1).name;
    while (info.m_aFiles.GetSize() > 0) {
        const QString path = QFileInfo(info.m_aFiles.GetAt(0)).absoluteFilePath();
        if (kxw::LocalChannel::Send(name, path, kOrtelaHandOverConnectMs, kOrtelaHandOverReplyMs) !=
            kxw::LocalChannel::Result::Sent) {
            // The session went away: this start opens the files it did not take.
            info.m_strFileName = info.m_aFiles.GetAt(0);
            return false;
        }
        info.m_aFiles.RemoveAt(0);
    }
    return true;
}

void ORTELA::ApplyAutoSavePeriod()
{
    int period = 30;
    if (KxPersistence* persist = GetPersist())
        persist->LoadKey(1, QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), &period);
    m_pMainFrame->SetAutoSavePeriod(period);
}

void ORTELA::ShowRegistrationReminder()
{
    KxPersistence* persist = GetPersist();
    if (!persist)
        return;
    const QString section = QStringLiteral("ORTELA-REG");
    int remind = 1;
    persist->LoadKey(1, section, QStringLiteral("REMINDREG"), &remind);
    if (remind != 0 && GetFeedback().Ask(QStringLiteral("ORTELA"), 31301, 1050, 0, kxortela::kRegistrationReminder) != 1) {
        remind = 0;
        persist->SaveKey(1, section, QStringLiteral("REMINDREG"), &remind);
    }
    persist->Release(section);
}

// ---- Before the end -------------------------------------------------------------------------------------------

int ORTELA::SaveAllModified()
{
    const bool oneProject = GetCoorModifiedCount() == 1;
    if (IsCoorFrame(GetActiveFrame())) {
        if (oneProject && !AskProjects())
            return 0;
        return SaveDrawingModified();
    }
    if (!SaveDrawingModified())
        return 0;
    return oneProject ? AskProjects() : 1;
}

int ORTELA::AskProjects()
{
    const int active = GetCoorDocIndex();
    if (active >= 0 && !GetCoorDoc(active)->SaveModified())
        return 0;
    for (int i = 0; i < GetCoorDocCount(); ++i)
        if (i != active && !GetCoorDoc(i)->SaveModified())
            return 0;
    return 1;
}

int ORTELA::SaveDrawingModified()
{
    KxDrawDoc* doc = GetDrawDoc(0);
    return doc ? doc->SaveModified() : 1;
}
