// Tavero: start-up, settings, documents and the end of the program.

#include "Tavero.h"

#include "CMainFrame.h"
#include "ChildFrame.h"
#include "KxClipViewDialog.h"
#include "KxCompDocTemplate.h"
#include "KxDocManagerTV.h"
#include "TaveroCompareMode.h"
#include "TaveroDoc.h"
#include "KxRecordData.h"
#include "TaveroDocTemplate.h"
#include "TaveroInstanceChannel.h"
#include "TaveroMacroCommands.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "files/KxFileAPI.h"
#include "files/KxPersistence.h"
#include "framework/KxCommandLineInfo.h"
#include "framework/ui/KxAboutDlg.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWaitPane.h"
#include "platform/KxMessages.h"
#include "utilities/KxFeedback.h"
#include "editor/KxBkColor.h"
#include "editor/KxSyntaxColor.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "editor/ui/KxToolEventDialogs.h"
#include "editor/ui/KxUmFormDialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace TaveroNs
{
const QString kSettingsSection = QStringLiteral("TaveroSettings");
const QString kAppModule = QStringLiteral("TAVERO");
// Numbers of the edit parameters used below: the full path in titles, the character that stands
// for a line end, and whether line ends are visible.
constexpr unsigned kAppFullPathParam = 0;
constexpr unsigned kAppEolDisplayParam = 2;
constexpr unsigned kAppEolVisibleParam = 3;
} // namespace TaveroNs
using namespace TaveroNs;

Tavero::Tavero() = default;

// Also works if start-up never got as far as MakeTemplate or the main frame: the template is then
// null and the frame pointer empty.
Tavero::~Tavero()
{
    // The documents go with their windows before the main frame, then the frame before the application's services.
    if (TaveroDocTemplate* docTemplate = GetTextTemplate())
        docTemplate->CloseAllDocuments();
    if (m_pMainFrame) {
        // Cleared first, so that the application holds no pointer to the frame while it is being
        // destroyed.
        SetMainWnd(nullptr);
        m_pMainFrame->DestroyWindow();
        m_pMainFrame.reset();
    }
}

// Null if there is no current application or it is of another class, so callers have to test the
// result.
Tavero* Tavero::GetTavero()
{
    return dynamic_cast<Tavero*>(kxw::App::Current());
}

QString Tavero::GetAppVersion() const
{
    return tavero::Text(tavero::kVersion);
}

TaveroDocTemplate* Tavero::GetTextTemplate() const
{
    return m_pDocManagerTV ? m_pDocManagerTV->GetTextTemplate() : nullptr;
}

// ---- Settings -------------------------------------------------------------------------------------------------

void Tavero::LoadSettings()
{
    KxPersistence* persist = GetPersist();
    if (!persist)
        return;
    persist->LoadKey(1, kSettingsSection, QStringLiteral("MAXMRU"), &m_nMaxMru);
    persist->LoadKey(1, kSettingsSection, QStringLiteral("EXCLUSIVE"), &m_nExclusive);
    persist->LoadKey(1, kSettingsSection, QStringLiteral("PERIOD"), &m_nPeriod);
}

// Runs from ExitInstance, after the event loop has ended. Without a persistence object nothing is
// saved, the document manager's settings included.
void Tavero::SaveSettings()
{
    KxPersistence* persist = GetPersist();
    if (!persist)
        return;
    persist->SaveKey(1, kSettingsSection, QStringLiteral("MAXMRU"), &m_nMaxMru);
    persist->SaveKey(1, kSettingsSection, QStringLiteral("EXCLUSIVE"), &m_nExclusive);
    persist->SaveKey(1, kSettingsSection, QStringLiteral("PERIOD"), &m_nPeriod);
    if (m_pDocManagerTV)
        m_pDocManagerTV->SaveSettings();
}

// ---- Start-up -------------------------------------------------------------------------------------------------

void Tavero::MakeTemplate()
{
    // SetDocManager takes over the ownership, so the plain pointer is taken before the move. It is
    // valid only as long as the application keeps this manager.
    auto manager = std::make_unique<KxDocManagerTV>();
    m_pDocManagerTV = manager.get();
    SetDocManager(std::move(manager));
    auto docTemplate = std::make_unique<TaveroDocTemplate>();
    // The main frame does not exist yet when this runs. The function therefore looks at
    // m_pMainFrame each time a document wants a frame, and makes none while there is no main
    // frame.
    docTemplate->SetFrameMaker([this](TaveroDoc& doc) {
        if (m_pMainFrame)
            ChildFrame::Make(*m_pMainFrame, doc);
    });
    m_pDocManagerTV->AddDocTemplate(std::move(docTemplate));
    m_pCompareTemplate = std::make_unique<KxCompDocTemplate>();
}

// Returns false not only on failure but also when the start has done its work and no event loop is
// wanted: after registering, unregistering or a batch run. The batch result is then in
// m_nBatchExit.
bool Tavero::InitInstance(const QStringList& arguments)
{
    // Has to come first, as the length of the recent file list, the exclusive mode and the backup
    // period below are taken from the loaded members.
    LoadSettings();
    LoadStdProfileSettings(m_nMaxMru);
    KxSyntaxColor::InstallFinder(KxFeedback::Default());
    KxBkColor::InstallFinder(KxFeedback::Default());
    KxEditFindDialogs::InstallEventDialogs();
    KxUmFormDialog::InstallEventDialog();
    KxToolEventDialogs::Install();
    SetExclusiveMode(m_nExclusive);
    // The document manager must exist before the command line is handled, because a missing file
    // hands its name to it and the shell command opens documents through it.
    MakeTemplate();

    m_pMainFrame = std::make_unique<tavero::CMainFrame>();
    if (!m_pMainFrame->Create()) {
        m_pMainFrame.reset();
        return false;
    }
    SetMainWnd(m_pMainFrame.get());

    KxCommandLineInfo info;
    info.Parse(arguments);
    m_nStartMode = info.m_nMode;
    if (info.m_bTrace)
        StartInitalTrace();
    // Keeps a start without a file from opening an empty new document.
    if (info.m_nShellCommand == kxw::CmdLineInfo::FileNew)
        info.m_nShellCommand = kxw::CmdLineInfo::FileNothing;
    // A file that does not exist is not opened; its path becomes the proposed name, and the shell
    // command is left with nothing to do.
    if (!info.m_strFileName.isEmpty() && !KxFileAPI::IsExisting(info.m_strFileName)) {
        m_pDocManagerTV->SetProposedName(info.m_strFileName);
        info.m_nShellCommand = kxw::CmdLineInfo::FileNothing;
        info.m_strFileName.clear();
    }
    m_pMainFrame->ShowWindow(kxm::SW_SHOWNORMAL);
    m_pMainFrame->WrapTopBars();
    ListenForFiles();
    // Several files of the command line load together: their frames open side by side in normal size, none
    // maximised before the next one comes.
    m_pMainFrame->SetMultiLoad(info.m_aFiles.GetSize() > 1);
    if (!ProcessShellCommand(info))
        return false;
    if (info.m_nShellCommand == kxw::CmdLineInfo::AppRegister ||
        info.m_nShellCommand == kxw::CmdLineInfo::AppUnregister)
        return false;
    // Placed before the remaining files, the recovery of backups and the backup period, so a batch
    // run goes through none of them.
    if (RunBatchMode(info))
        return false;
    OpenFollowingFiles(info);
    m_pMainFrame->SetMultiLoad(false);
    RecoverBackups();
    SetNewBackupPeriod(m_nPeriod);
    return true;
}

void Tavero::OpenFollowingFiles(const KxCommandLineInfo& info)
{
    if (info.m_nMode == 2) {
        StartCompareOf(info);
        return;
    }
    for (int64_t i = 1; i < info.m_aFiles.GetSize(); ++i)
        if (info.m_aFiles.GetAt(i) != info.m_strMacroFile)
            OpenTextFile(info.m_aFiles.GetAt(i));
}

void Tavero::StartCompareOf(const KxCommandLineInfo& info)
{
    // The first file may be open already (the shell command's document); the manager then hands it back.
    TaveroDoc* oldDoc = info.m_strCompareFile1.isEmpty() ? nullptr : OpenTextFile(info.m_strCompareFile1);
    TaveroDoc* newDoc = info.m_strCompareFile2.isEmpty() ? nullptr : OpenTextFile(info.m_strCompareFile2);
    // Both documents are needed for a comparison; if one cannot be opened, the other simply stays
    // open.
    if (oldDoc && newDoc && m_pMainFrame)
        m_pMainFrame->GetCompareMode()->Start(false, oldDoc, newDoc);
}

// True means that the macro was run, even if it failed; false lets the start go on as a normal
// editor. A macro file counts as empty up to a size of 0.5, so one byte is enough to pass.
bool Tavero::RunBatchMode(const KxCommandLineInfo& info)
{
    // An empty macro file starts the editor as a list of files would.
    if (info.m_nMode != 1 || info.m_strMacroFile.isEmpty() || KxFileAPI::SizeOf(info.m_strMacroFile) <= 0.5)
        return false;
    // The macro works on the first open document, so the shell command must have opened one
    // before.
    TaveroDoc* doc = GetTextDoc(0);
    if (!doc)
        return false;
    {
        // A trial load with silent feedback finds out whether the file is a macro without showing
        // messages. The block ends the probe's life before the real run begins.
        KxRecordData probe;
        probe.SetFeedback(&KxFeedback::Silent());
        if (probe.Load(info.m_strMacroFile) != 1)
            return false;
    }
    m_pMainFrame->ShowWindow(kxm::SW_SHOWMINIMIZED);
    const int result = tavero::TaveroMacroCommands::RunBatch(*doc, info.m_strMacroFile, info.m_strOutputFile);
    // Result 1 becomes exit code 0, result 0 becomes 2, and any other result 3.
    m_nBatchExit = result == 1 ? 0 : (result == 0 ? 2 : 3);
    Trace(QStringLiteral("TAVERO.InitInstance: batch run of %s ended with %d"), info.m_strMacroFile, m_nBatchExit);
    return true;
}

int Tavero::Run()
{
    // Marks the time in which the event loop runs. OnMainFrameDestroyed asks for the end of the
    // program only then, so a frame destroyed by the destructor does not.
    m_bRunning = true;
    const int code = QApplication::exec();
    m_bRunning = false;
    return ExitInstance(code);
}

int Tavero::ExitInstance(int code)
{
    SaveSettings();
    return code;
}

void Tavero::OnMainFrameDestroyed()
{
    // Ends the loop in Run with code 0, after which ExitInstance saves the settings.
    if (m_bRunning)
        QCoreApplication::exit(0);
}

bool Tavero::OnIdle(long count)
{
    const bool more = KxWinApp::OnIdle(count);
    // The first call of an idle period has count 0, so the status panes are renewed once per
    // period and not on each further call.
    if (count == 0 && m_pMainFrame)
        m_pMainFrame->UpdateStatusPanes();
    return more;
}

// ---- Documents -------------------------------------------------------------------------------------------------

int Tavero::GetTextDocCount() const
{
    const TaveroDocTemplate* docTemplate = GetTextTemplate();
    return docTemplate ? docTemplate->GetDocCount() : 0;
}

TaveroDoc* Tavero::GetTextDoc(int index) const
{
    const TaveroDocTemplate* docTemplate = GetTextTemplate();
    return docTemplate ? docTemplate->GetDoc(index) : nullptr;
}

TaveroView* Tavero::GetActiveEditView() const
{
    auto* frame = m_pMainFrame ? dynamic_cast<ChildFrame*>(m_pMainFrame->GetActiveChild()) : nullptr;
    // The MDI area still knows its current window when the main window is not the active one, so
    // the view is found then too.
    if (!frame && m_pMainFrame && m_pMainFrame->GetMdiArea()) {
        QMdiSubWindow* current = m_pMainFrame->GetMdiArea()->currentSubWindow();
        frame = current ? dynamic_cast<ChildFrame*>(kxw::Wnd::FromWidget(current)) : nullptr;
    }
    return frame ? frame->GetView() : nullptr;
}

TaveroDoc* Tavero::OpenTextFile(const QString& path)
{
    return m_pDocManagerTV ? m_pDocManagerTV->OpenTextFile(path) : nullptr;
}

void Tavero::ListenForFiles()
{
    // The callback holds this; the channel belongs to a member and so does not outlive the
    // application object.
    m_pInstanceChannel = std::make_unique<TaveroInstanceChannel>([this](const QStringList& files) { OpenHandedFiles(files); });
    // A name set in m_InstanceChannelName replaces the usual one. If listening fails, the channel
    // is dropped and the editor works on without it, which IsListeningForFiles then reports as
    // false.
    if (!m_pInstanceChannel->Listen(m_InstanceChannelName.isEmpty() ? TaveroInstanceChannel::ServerName()
                                                                    : m_InstanceChannelName))
        m_pInstanceChannel.reset();
}

bool Tavero::IsListeningForFiles() const
{
    return m_pInstanceChannel && m_pInstanceChannel->IsListening();
}

// Paths that do not exist are skipped silently. The window comes to the front in any case, even
// with an empty list.
void Tavero::OpenHandedFiles(const QStringList& files)
{
    if (!m_pMainFrame)
        return;
    m_pMainFrame->SetMultiLoad(files.size() > 1);
    for (const QString& file : files)
        if (KxFileAPI::IsExisting(file))
            OpenTextFile(file);
    m_pMainFrame->SetMultiLoad(false);
    QMainWindow* window = m_pMainFrame->GetMainWindow();
    // Only the minimized flag is removed, so a window that was maximised before comes back
    // maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

// The empty path stands for a new document. The result is null without a template or if the
// document could not be made; a document without a view is returned without being activated.
TaveroDoc* Tavero::NewTextDocument()
{
    TaveroDocTemplate* docTemplate = GetTextTemplate();
    TaveroDoc* doc = docTemplate ? docTemplate->OpenDocument(QString()) : nullptr;
    if (TaveroView* view = doc ? doc->GetFirstEditView() : nullptr) {
        view->OnInitialUpdate();
        view->GetChildFrame()->ActivateFrame();
    }
    return doc;
}

void Tavero::OnFileNew()
{
    NewTextDocument();
}

void Tavero::OnFileOpen()
{
    QString name;
    if (m_pDocManagerTV->DoPromptFileName(name, 1))
        OpenTextFile(name);
    // Reached after a cancelled prompt as well, so the load pane, the multi-load mode and the
    // progress are reset however the prompt ended.
    DeleteLoadPane();
    if (m_pMainFrame)
        m_pMainFrame->SetMultiLoad(false);
    SetLoadProgress(0.0, 100.0);
}

void Tavero::OnAppAbout()
{
    KxAboutDlg about;
    about.DoModal();
}

void Tavero::ToggleFullPath()
{
    // Any value other than 0 is switched to 0, and 0 to 1. The titles do not follow by themselves,
    // hence the refresh of each document.
    SetEditParam(kAppFullPathParam, GetEditParam(kAppFullPathParam) ? 0 : 1);
    for (int i = 0; i < GetTextDocCount(); ++i)
        GetTextDoc(i)->RefreshTitle();
}

void Tavero::RedrawViews(int font)
{
    TaveroView* active = GetActiveEditView();
    // Collected before anything is redrawn: the first view of each document, without the active
    // one, which is added at the end and so redrawn last. Documents without a view are left out.
    QList<TaveroView*> views;
    for (int i = 0; i < GetTextDocCount(); ++i)
        if (TaveroView* view = GetTextDoc(i)->GetFirstEditView(); view && view != active)
            views.append(view);
    if (active)
        views.append(active);
    for (TaveroView* view : views) {
        // The line-end display belongs to the document's text, so it is set before the redraw that
        // is to show it. The font is set up again only if asked for.
        view->GetTaveroDoc()->GetBase().SetEOLDisplay(char16_t(GetEditParam(kAppEolDisplayParam)),
                                                      int(GetEditParam(kAppEolVisibleParam)));
        if (font)
            view->InitFont(view, 0, 0);
        view->RedrawView(0);
        view->update();
    }
}

void Tavero::ShowClipboard(TaveroView* view)
{
    KxClipViewDialog dialog(view);
    dialog.DoModal();
}

// ---- Load pane --------------------------------------------------------------------------------------------------

void Tavero::CreateLoadPane(unsigned textId)
{
    // A pane that is still there is replaced, and destroyed only after the new one has been made.
    m_pLoadPane = std::make_unique<KxWaitPane>(tavero::Text(textId), nullptr, 0, 0);
}

void Tavero::DeleteLoadPane()
{
    m_pLoadPane.reset();
}

// ---- Backups ------------------------------------------------------------------------------------------------------

void Tavero::SaveBackups()
{
    // The number passed on is the document's place in the list counted from 1, not a lasting mark
    // of the document; a document that moves from the second place to the first is saved with 1
    // instead of 2.
    for (int i = 0; i < GetTextDocCount(); ++i)
        GetTextDoc(i)->SaveAuto(i + 1);
}
