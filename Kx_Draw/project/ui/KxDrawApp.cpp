// KxDrawApp: templates, projects, frames, collections, recent files and the ProVI exit code.

#include "project/ui/KxDrawApp.h"

#include "api/KxPlanPages.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "data/KxOverFrameLink.h"
#include "coorbase/KxCoorBase.h"
#include "coorfiles/ui/KxArchiveDialogs.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "document/ui/KxDrawFrame.h"
#include "document/ui/KxPlanDocument.h"
#include "files/ui/KxFileDialog.h"
#include "framework/KxDocManager.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "platform/KxWnd.h"
#include "project/KxHandOverListener.h"
#include "project/KxProjectCollection.h"
#include "project/KxProjectTexts.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxDrawAppGridSheets.h"
#include "project/ui/KxDrawAppPlanDrawing.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "stdfile/ui/KxUserFormatEditors.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace kxdrawapppages
{
/// The page sheets of the application's drawing document (made on first use).
class DrawAppPages : public KxPlanPages
{
public:
    KxDrawBase* StartPage(const QString& title, const QString& layer, KxRect* area, int page) override
    {
        // Null goes back to the caller when the running application is no KxDrawApp or the drawing
        // template makes no document.
        KxDrawDoc* doc = Document();
        return doc ? doc->StartPage(title, layer, area, page) : nullptr;
    }
    void EndPage() override
    {
        if (KxDrawDoc* doc = Document()) doc->EndSheet();
    }

private:
    static KxDrawDoc* Document()
    {
        auto* app = dynamic_cast<KxDrawApp*>(KxWinApp::Current());
        return app ? app->GetDrawDoc(1) : nullptr;
    }
};
// These three objects have static storage, because the application's constructor hands out their
// plain addresses. The destructor sets the same hooks back to null, so they are reachable through
// them only while an application exists.
DrawAppPages g_pages;
KxDrawAppPlanDrawing g_planDrawing;
KxDrawAppGridSheets g_gridSheets;
} // namespace kxdrawapppages

KxDrawApp::KxDrawApp()
{
    // ---- Hand-over archive dialogs ----
    // Opening and saving archives runs the archive dialogs while the application lives.
    m_pArchiveDialogs = std::make_unique<KxArchiveDialogs>();
    // Files opened with the new-format entry of the user formats are defined in the format editors.
    m_pFormatEditors = std::make_unique<KxUserFormatEditors>();
    // Instrument coordinate files show their option sheets before they are read or written.
    m_pInstrumentSheets = std::make_unique<KxInstrumentSheetDialogs>();
    // The upper libraries put their results into new projects and on page sheets of this application.
    KxPlanPages::Set(&kxdrawapppages::g_pages);
    KxProfilePlanDrawing::Set(&kxdrawapppages::g_planDrawing);
    KxGridPlanSheets::Set(&kxdrawapppages::g_gridSheets);
    KxProject::SetEmptyProjectMaker([]() -> KxProject* {
        auto* app = dynamic_cast<KxDrawApp*>(KxWinApp::Current());
        // The index can lie one past the end: CreateEmptyCoorDoc answers the old project count
        // even when no project came about. With two projects open and a failed creation it answers
        // 2 while the count is still 2, so the range test below turns that into null.
        const int index = app ? app->CreateEmptyCoorDoc() : -1;
        KxCoorDoc* doc = index >= 0 && index < app->GetCoorDocCount() ? app->GetCoorDoc(index) : nullptr;
        return doc ? doc->GetBase() : nullptr;
    });
    // The tasks on two projects find the other open projects through the project database.
    KxCoorBase::SetOpenProjectsLister([]() {
        std::vector<KxCoorBase*> projects;
        auto* app = dynamic_cast<KxDrawApp*>(KxWinApp::Current());
        // A null application ends the loop before its first pass, so the lister then answers an
        // empty list.
        for (int i = 0; app && i < app->GetCoorDocCount(); ++i)
            if (KxCoorDoc* doc = app->GetCoorDoc(i)) projects.push_back(doc->GetBase());
        return projects;
    });
}

KxDrawApp::~KxDrawApp()
{
    // The hooks are cleared before anything is closed, so that no code running during the closing
    // can make a project or start a page in an application that is being destroyed.
    KxProject::SetEmptyProjectMaker(nullptr);
    KxCoorBase::SetOpenProjectsLister(nullptr);
    KxPlanPages::Set(nullptr);
    KxProfilePlanDrawing::Set(nullptr);
    KxGridPlanSheets::Set(nullptr);
    // The drawing goes first, with its plan window.
    if (auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(m_pDrawTemplate))
        drawTemplate->CloseDocument();
    // The projects go while the services they use still live, each after its window.
    while (GetCoorDocCount() > 0) {
        // Taken from the end, one project per pass. The loop ends only because CloseDocument
        // lowers the count, and m_pCoorTemplate needs no test here, since without it the count is
        // 0. The window was loaded with the project's database and therefore has to go before the
        // project.
        KxCoorDoc* doc = GetCoorDoc(GetCoorDocCount() - 1);
        if (KxCoorFrame* frame = doc->GetFrame())
            frame->DestroyWindow();
        m_pCoorTemplate->CloseDocument(doc);
    }
    kxw::Trace(QStringLiteral("DrawApp.Destructor: pReports=%p"), static_cast<void*>(ExistingReports()));
}

KxDrawApp* KxDrawApp::GetDrawApp()
{
    return dynamic_cast<KxDrawApp*>(kxw::App::Current());
}

// ---- Templates and frames ------------------------------------------------------------------------------------

KxCoorDocTemplate* KxDrawApp::AddCoorTemplate(int add)
{
    // The first call decides who owns the template. A later call returns the same object and does
    // not look at add.
    if (m_pCoorTemplate)
        return m_pCoorTemplate;
    auto docTemplate = std::make_unique<KxCoorDocTemplate>(kCoorTemplateId);
    docTemplate->SetCollectionOpener([this](const QString& path) { return OpenDocumentCollection(path); });
    // Runs with a project that needs its window. Without a KxOverFrame as main window the project
    // simply stays without a frame, which is why GetFrame can answer null elsewhere in this class.
    docTemplate->SetFrameMaker([this](KxCoorDoc& doc) {
        KxOverFrame* mainFrame = GetOverFrame();
        if (!mainFrame)
            return;
        auto* frame = new KxCoorFrame;
        frame->SetAutoDelete();
        if (frame->LoadFrame(mainFrame, doc.GetBase()))
            return;
        kxw::Trace(QStringLiteral("DrawApp.AddCoorTemplate: no window for %s"), doc.GetTitle());
        // A failed load can stop before or after the widget exists. With a widget, destroying the
        // window also frees the auto-deleting frame, so an extra delete would free it twice;
        // without one there is no window to do that, and the object is deleted directly.
        if (frame->GetWidget())
            frame->DestroyWindow();  // deletes the object
        else
            delete frame;
    });
    // The plain pointer is taken before either branch moves the unique_ptr away, as get() would
    // answer null afterwards. It owns nothing: the document manager or m_ownCoorTemplate keeps the
    // object alive.
    m_pCoorTemplate = docTemplate.get();
    if (add) {
        if (!GetDocManager())
            SetDocManager(std::make_unique<KxDocManager>());
        GetDocManager()->AddDocTemplate(std::move(docTemplate));
    } else {
        m_ownCoorTemplate = std::move(docTemplate);
    }
    return m_pCoorTemplate;
}

KxMultiDocTemplate* KxDrawApp::AddDrawTemplate(int add)
{
    if (m_pDrawTemplate)
        return m_pDrawTemplate;
    auto docTemplate = std::make_unique<KxDrawDocTemplate>(kDrawTemplateId);
    // As with the project template, this pointer only observes; the owner is set in the branches
    // below.
    m_pDrawTemplate = docTemplate.get();
    if (add) {
        if (!GetDocManager())
            SetDocManager(std::make_unique<KxDocManager>());
        GetDocManager()->AddDocTemplate(std::move(docTemplate));
    } else {
        m_ownDrawTemplate = std::move(docTemplate);
    }
    return m_pDrawTemplate;
}

KxOverFrame* KxDrawApp::GetOverFrame() const
{
    return dynamic_cast<KxOverFrame*>(GetMainWnd());
}

void KxDrawApp::LockTaskBar(int lock)
{
    if (KxOverFrame* frame = GetOverFrame())
        frame->LockTaskBar(lock);
}

void KxDrawApp::StartTask(unsigned commandId)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get())
        frame->StartTask(commandId);
}

void KxDrawApp::EndTask(unsigned commandId)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get())
        frame->CloseTask(commandId);
}

kxw::Wnd* KxDrawApp::GetActiveFrame() const
{
    const auto* mainFrame = dynamic_cast<KxPersMDIFrame*>(GetMainWnd());
    QMdiArea* area = mainFrame ? mainFrame->GetMdiArea() : nullptr;
    // The current child, also while the program's window is not the active one (as the commands are routed).
    QMdiSubWindow* child = area ? area->currentSubWindow() : nullptr;
    // A hidden child counts as no active frame, so commands do not act on a window the user cannot
    // see.
    return child && !child->isHidden() ? kxw::Wnd::FromWidget(child) : nullptr;
}

int KxDrawApp::GetActiveFrameType()
{
    return IsCoorFrame(GetActiveFrame()) ? 1 : -1;
}

int KxDrawApp::IsCoorFrame(const kxw::Wnd* frame)
{
    return dynamic_cast<const KxCoorFrame*>(frame) ? 1 : 0;
}

kxw::Wnd* KxDrawApp::GetCoorFrame() const
{
    KxCoorDoc* doc = GetCoorDoc(m_nCoorIndex);
    if (!doc)
        doc = GetCoorDoc(0);
    return doc ? doc->GetFrame() : nullptr;
}

KxCoorDoc* KxDrawApp::StartCoorView()
{
    // The empty path asks the template for a new project instead of a file.
    return m_pCoorTemplate ? dynamic_cast<KxCoorDoc*>(m_pCoorTemplate->OpenDocument(QString())) : nullptr;
}

KxCoorDoc* KxDrawApp::OnFileNew()
{
    StartTask(kNewTask);
    // The result may be null; the task is ended all the same, so that the task bar does not keep
    // showing it.
    KxCoorDoc* doc = StartCoorView();
    EndTask(kNewTask);
    return doc;
}

void KxDrawApp::OnFileOpen()
{
    if (IsDrawFrame(GetActiveFrame())) {
        // Called with 0, because the command must not make a drawing document just to load into
        // it.
        if (auto* drawing = dynamic_cast<KxPlanDocument*>(GetDrawDoc(0))) drawing->LoadDrawings();
        return;
    }
    KxDocManager* manager = GetDocManager();
    if (!manager) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // The summary opens before the dialog, so that it covers everything written while the files
    // are opened. Both it and the task are closed on each path from here on, also when the user
    // cancels.
    if (reports) reports->StartSumReport();
    StartTask(kOpenTask);
    QString path;
    if (manager->DoPromptFileName(path, 1) == 1) OpenDocumentFile(path);
    EndTask(kOpenTask);
    // The warning flag is passed only if the summary counted at least one entry of level 2;
    // otherwise it ends with 0.
    if (reports) reports->EndSumReport(reports->GetSumCount(2) > 0 ? kxproject::kOpenWarnings : 0u);
}

// ---- Projects ------------------------------------------------------------------------------------------------

int KxDrawApp::GetCoorDocCount() const
{
    return m_pCoorTemplate ? m_pCoorTemplate->GetDocCount() : 0;
}

KxCoorDoc* KxDrawApp::GetCoorDoc(int index) const
{
    return m_pCoorTemplate ? m_pCoorTemplate->GetDoc(index) : nullptr;
}

int KxDrawApp::GetCoorDocIndex() const
{
    const kxw::Wnd* active = GetActiveFrame();
    // This test must come before the loop. A project without a window has a null frame, which
    // would compare equal to a missing active frame and pass for the active project.
    if (!active)
        return -1;
    for (int i = 0; i < GetCoorDocCount(); ++i)
        if (GetCoorDoc(i)->GetFrame() == active)
            return i;
    return -1;
}

int KxDrawApp::GetCoorModifiedCount() const
{
    int count = 0;
    for (int i = 0; i < GetCoorDocCount(); ++i) {
        QString list;
        unsigned bits = 0;
        // Only the answer 1 counts; the list and the bits are required by the call and dropped
        // here.
        if (GetCoorDoc(i)->GetBase()->WasModified(list, &bits) == 1)
            ++count;
    }
    return count;
}

int KxDrawApp::IsCoorDocLoaded(const QString& path, QString* title) const
{
    const KxCoorDoc* doc = m_pCoorTemplate ? m_pCoorTemplate->FindDocument(path) : nullptr;
    if (!doc)
        return 0;
    if (title)
        *title = doc->GetTitle(false);
    return 1;
}

void KxDrawApp::ActivateCoorDoc(KxCoorDoc* doc)
{
    if (doc)
        doc->ActivateFrame(3);
}

void KxDrawApp::ActivateDatabase(const KxCoorBase* base)
{
    for (int i = 0; i < GetCoorDocCount(); ++i)
        if (GetCoorDoc(i)->GetBase() == base) {
            ActivateCoorDoc(GetCoorDoc(i));
            return;
        }
}

int KxDrawApp::CreateEmptyCoorDoc()
{
    const int active = GetCoorDocIndex();
    if (active >= 0 && GetCoorDoc(active)->IsEmpty())
        return active;
    // Counted before the new project is made, because a project added at the end gets just this
    // position: with three open, indexes 0 to 2, the new one is 3. Callers must check the index
    // against GetCoorDocCount, since OnFileNew may fail.
    const int count = GetCoorDocCount();
    OnFileNew();
    return count;
}

KxDocument* KxDrawApp::OpenDocumentFile(const QString& path)
{
    // A project that is already open is brought to the front instead of being loaded a second
    // time.
    if (KxCoorDoc* open = m_pCoorTemplate ? m_pCoorTemplate->FindDocument(path) : nullptr) {
        ActivateCoorDoc(open);
        return open;
    }
    KxDocManager* manager = GetDocManager();
    KxMultiDocTemplate* docTemplate = manager ? manager->OpenDocumentFile(path, KxFeedback::Default()) : nullptr;
    // Null does not have to mean failure: a file taken by another template, such as a drawing,
    // also ends here, as only the project template is asked for its last opened document.
    if (!docTemplate || docTemplate != m_pCoorTemplate)
        return nullptr;
    return m_pCoorTemplate->GetLastOpened();
}

QString KxDrawApp::AskCollectionPath()
{
    KxFileDialog dialog(1, QString(), kxproject::TextPart(kxproject::kCollectionTitles, 2),
                        KxFileDialog::kAllowMultiSelect, kxw::LoadString(kxproject::kCollectionFilter), GetMainWnd());
    dialog.m_pTitle = kxproject::TextPart(kxproject::kCollectionTitles, 1);
    dialog.SetHelpID(kxproject::kHelp);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

KxDocument* KxDrawApp::OpenDocumentCollection(const QString& path)
{
    const QString chosen = path.isEmpty() ? AskCollectionPath() : path;
    if (chosen.isEmpty())
        return nullptr;
    return OpenCollection(chosen);
}

KxDocument* KxDrawApp::OpenCollection(const QString& path)
{
    // The absolute, cleaned path serves as key, so that different spellings of one file match:
    // "jobs/../a.x" and "a.x" give the same key.
    const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (m_openingCollections.contains(key)) {
        if (KxReports* reports = GetReports(1))
            reports->WriteError(2, QStringLiteral("DrawApp"),
                                kxw::Format(QString::fromUtf8("Die Projektsammlung %s wird bereits geöffnet und wird "
                                                              "übersprungen."),
                                            path));
        return nullptr;
    }
    // The key has to be in the list before reading starts, because Read opens each entry through
    // OpenDocumentFile, which can lead back here for a nested collection. If A lists B and B lists
    // A, the list grows to A, B, and the second A is refused above.
    m_openingCollections.append(key);
    KxDocument* last = KxProjectCollection::Read(
        path, [this](const QString& project) { return OpenDocumentFile(project); }, KxCoreServices::Get(),
        KxFeedback::Default());
    // Removed once reading is done, so that the same collection can be opened again later.
    m_openingCollections.removeAll(key);
    return last;
}

QString KxDrawApp::HandOverName(const QString& prefix)
{
    // The process id keeps the names of several running sessions apart: prefix "Draw" in process
    // 4711 gives "Draw-4711".
    return prefix + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

bool KxDrawApp::StartHandOverListener(const QString& prefix)
{
    auto open = [this](const QString& path) { ReceiveHandOver(path); };
    // Worked out at each query, so the answer follows the current window title; the prefix stands
    // in while there is no main frame or its title is empty.
    auto title = [this, prefix] {
        const KxOverFrame* mainFrame = GetOverFrame();
        const QString text = mainFrame ? mainFrame->GetWindowText() : QString();
        return text.isEmpty() ? prefix : text;
    };
    auto listener = std::make_unique<KxHandOverListener>(open, title);
    // The listener becomes a member only after it listens. On failure the new one is dropped and
    // an earlier one stays in place.
    if (!listener->Listen(HandOverName(prefix)))
        return false;
    m_pHandOver = std::move(listener);
    return true;
}

void KxDrawApp::ReceiveHandOver(const QString& path)
{
    // Missing paths and folders are both turned away here, before they enter the queue.
    if (!QFileInfo(path).isFile()) {
        kxw::Trace(QStringLiteral("HandOver: %s is no file, not opened"), path);
        return;
    }
    m_handOverQueue.append(path);
    OpenHandedOver();
}

void KxDrawApp::OpenHandedOver()
{
    // Opening a project from inside a modal loop would change documents beneath the open dialog.
    // The paths stay queued, and a timer calls this method again every 200 ms until the depth is
    // 0.
    if (kxw::ModalLoop::Depth() > 0) {
        if (!m_pHandOverRetry) {
            m_pHandOverRetry = std::make_unique<QTimer>();
            m_pHandOverRetry->setInterval(200);
            QObject::connect(m_pHandOverRetry.get(), &QTimer::timeout, [this] { OpenHandedOver(); });
        }
        m_pHandOverRetry->start();
        return;
    }
    if (m_pHandOverRetry)
        m_pHandOverRetry->stop();
    while (!m_handOverQueue.isEmpty()) {
        // The path leaves the queue before it is opened. Opening may process events and bring
        // another hand-over into this method, which would otherwise open the same path again.
        const QString path = m_handOverQueue.takeFirst();
        // The main frame restores itself and opens the path as it does for every hand-over.
        const QByteArray block(reinterpret_cast<const char*>(path.utf16()), (path.size() + 1) * 2);
        // The block carries the path as UTF-16 including its closing null, two bytes per unit:
        // "a.kx" has 4 units and gives 10 bytes.
        if (KxOverFrame* mainFrame = GetOverFrame())
            mainFrame->OnCopyData(block);
        else
            OpenDocumentFile(path);
    }
}

int KxDrawApp::CheckPrecision(int level, QString* message)
{
    const int active = GetCoorDocIndex();
    return active >= 0 ? GetCoorDoc(active)->GetBase()->CheckPrecision(level, message) : 1;
}

void KxDrawApp::UpdateAllDocuments()
{
    for (int i = 0; i < GetCoorDocCount(); ++i)
        GetCoorDoc(i)->UpdateAllViews(nullptr, 6, nullptr);
}

// ---- Recent files and ProVI ----------------------------------------------------------------------------------

QString KxDrawApp::GetDocumentFolder() const
{
    const int active = GetCoorDocIndex();
    const QString path = active >= 0 ? GetCoorDoc(active)->GetPathName() : QString();
    // A project that was never saved has no path and gives an empty text, not a lone separator.
    // For "C:/jobs/a.kx" the answer is "C:/jobs/".
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QLatin1Char('/');
}

void KxDrawApp::AddToRecentFileList(const QString& path)
{
    // Only the part after the last dot decides: "plan.old.kx" is taken, "plan.kx.old" is not.
    if (QFileInfo(path).suffix().compare(QStringLiteral("KX"), Qt::CaseInsensitive) != 0)
        return;
    KxWinApp::AddToRecentFileList(path);
}

void KxDrawApp::SetProVISaved(unsigned kinds)
{
    m_nProVISavedKinds |= kinds;
    // Kept apart from the kinds, so that a save with kinds 0 still counts as a save.
    m_bProVISaved = 1;
}

int KxDrawApp::GetProVIExitCode() const
{
    // Kind 1 wins over the plain save, whatever the order of saves. Kind 2 alone gives 10; after a
    // further save of kind 1 the bits are 3 and the code is 11.
    if (m_nProVISavedKinds & 1u)
        return 11;
    return m_bProVISaved ? 10 : 0;
}

int KxDrawApp::ExitInstance(int frameworkCode)
{
    // The work ends: the list and error files are closed, so that the list takes its new content now.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseFiles();
    const int code = GetProVIExitCode();
    // A ProVI code replaces the framework's code even if that one is not 0.
    return code ? code : frameworkCode;
}

// ---- Drawing document ---------------------------------------------------------------------------------------

KxDrawDoc* KxDrawApp::GetDrawDoc(int create)
{
    // The result of the opening call is not used: the new document registers itself through
    // SetDrawDoc in its constructor, so m_pDrawDoc is set by the time it is returned.
    // AddDrawTemplate answers the existing template if there is one.
    if (!m_pDrawDoc && create) AddDrawTemplate(1)->OpenDocumentFile(QString());
    return m_pDrawDoc;
}

// ---- Plan window ------------------------------------------------------------------------------------------------

KxDrawFrame* KxDrawApp::GetDrawFrame(int create)
{
    // With create 0 nothing is made here, neither document nor window. With create the document
    // must exist first, since the window shows it.
    if (!GetDrawDoc(create))
        return nullptr;
    auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(m_pDrawTemplate);
    if (!drawTemplate)
        return nullptr;
    return create ? drawTemplate->CreateFrame() : drawTemplate->GetFrame();
}

int KxDrawApp::IsDrawFrame(const kxw::Wnd* frame)
{
    // A dynamic_cast of a null pointer gives null, so a missing frame needs no test of its own.
    return dynamic_cast<const KxDrawFrame*>(frame) ? 1 : 0;
}
