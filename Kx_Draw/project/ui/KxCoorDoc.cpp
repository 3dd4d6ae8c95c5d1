// KxCoorDoc: construction, views, overlays and the framework's life-cycle steps of a project document.

#include "project/ui/KxCoorDoc.h"

#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorUndo.h"
#include "files/KxFileAPI.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "framework/KxDocManager.h"
#include "framework/KxDocView.h"
#include "geometry/KxRect.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "platform/KxTrace.h"
#include "project/KxProjectTexts.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxCoorList.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace
{
// The constructor reads this key and the destructor writes it back, so a document starts with the
// path setting that the last closed one left.
const QString kCoorDocSection = QStringLiteral("CoorDoc");
const QString kCoorDocFullPathKey = QStringLiteral("FULLPATH");

// Null while the services are not installed. Both callers test for it, so a document can live
// without a settings store and then starts with m_bFullPath at 0.
KxPersistence* CoorDocPersist()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}

bool CoorDocHasSuffix(const QString& path, const QString& suffix, Qt::CaseSensitivity cs)
{
    return QFileInfo(path).suffix().compare(suffix, cs) == 0;
}

// The folder part is cut from the given text by length, so its spelling stays as it came.
// "D:/p/a.b.KXZ" with "KX": 12 characters less the 7 of "a.b.KXZ" leave "D:/p/", and the stem
// "a.b" keeps its inner dot, giving "D:/p/a.b.KX".
QString CoorDocWithSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo file(path);
    const QString stem = file.completeBaseName();
    const int cut = int(path.size() - file.fileName().size());
    return path.left(cut) + stem + QLatin1Char('.') + suffix;
}
} // namespace

KxCoorDoc::KxCoorDoc()
{
    m_base.SetDoc(this);
    if (KxPersistence* persist = CoorDocPersist())
        persist->LoadKey(1, kCoorDocSection, kCoorDocFullPathKey, &m_bFullPath);
    kxw::Trace(QStringLiteral("CoorDoc.Constructor"));
}

// The body runs while all members are still alive: DeleteAuto needs the backup stems and the lock
// file.
KxCoorDoc::~KxCoorDoc()
{
    kxw::Trace(QStringLiteral("CoorDoc.Destructor"));
    if (KxPersistence* persist = CoorDocPersist())
        persist->SaveKey(1, kCoorDocSection, kCoorDocFullPathKey, &m_bFullPath);
    DeleteAuto();
    // m_base is destroyed after this body, so it must let go of the document before that.
    m_base.SetDoc(nullptr);
}

KxFeedback& KxCoorDoc::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// Null without a template and also for a template of another class; callers have to handle both
// the same way.
KxCoorDocTemplate* KxCoorDoc::CoorTemplate() const
{
    return dynamic_cast<KxCoorDocTemplate*>(GetDocTemplate());
}

// ---- Database and windows ------------------------------------------------------------------------------------

namespace
{
// Goes by the order of the view list. The dynamic_cast also accepts views of a class derived from
// View.
template <class View> View* CoorDocFirstView(const std::vector<KxDocView*>& views)
{
    for (KxDocView* view : views)
        if (auto* found = dynamic_cast<View*>(view))
            return found;
    return nullptr;
}
} // namespace

KxMainView* KxCoorDoc::GetMainView() const
{
    return CoorDocFirstView<KxMainView>(GetViews());
}

KxOverView* KxCoorDoc::GetOverView() const
{
    return CoorDocFirstView<KxOverView>(GetViews());
}

KxCoorList* KxCoorDoc::GetCoorList() const
{
    return CoorDocFirstView<KxCoorList>(GetViews());
}

KxCoorFrame* KxCoorDoc::GetFrame() const
{
    const KxMainView* view = GetMainView();
    return view ? dynamic_cast<KxCoorFrame*>(view->GetParentFrame()) : nullptr;
}

// The running task ends even when the project turns out to be locked, because the lock is tested
// only afterwards.
int KxCoorDoc::CanEditData()
{
    if (KxMainView* view = GetMainView())
        view->ClearTask();
    if (!m_base.IsLocked())
        return 1;
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    return 0;
}

void KxCoorDoc::UpdateAllViews(KxDocView* sender, long hint, void* hintObject)
{
    kxw::Trace(QStringLiteral("CoorDoc.UpdateAllViews: pSender=%p lHint=%Id pHint=%p"), static_cast<void*>(sender),
               static_cast<qint64>(hint), hintObject);
    // The qualified call is needed: without it this function would call itself.
    KxDocument::UpdateAllViews(sender, hint, hintObject);
}

// ---- Overlays ------------------------------------------------------------------------------------------------

KxCoorDoc* KxCoorDoc::GetOverlay(int index) const
{
    if (index < 0 || index >= GetOverlayCount())
        return nullptr;
    // The pointer may belong to a project closed since, as closing does not clear it from this
    // list. IndexOf compares addresses only, so it must come before anything dereferences the
    // pointer. Without a template no overlay is given out.
    KxCoorDoc* doc = m_overlays[std::size_t(index)];
    const KxCoorDocTemplate* docTemplate = CoorTemplate();
    return docTemplate && docTemplate->IndexOf(doc) >= 0 ? doc : nullptr;
}

// A null document with clear set just empties the list. Duplicates are not filtered: a project
// added twice is listed twice.
void KxCoorDoc::AddOverlay(KxCoorDoc* doc, int clear)
{
    if (clear)
        m_overlays.clear();
    if (doc)
        m_overlays.push_back(doc);
}

// Looks only at the stored pointers, so a project that was closed meanwhile still counts, unlike
// in GetOverlay.
int KxCoorDoc::IsOverlay(const KxCoorDoc* doc) const
{
    return std::find(m_overlays.begin(), m_overlays.end(), doc) != m_overlays.end() ? 1 : 0;
}

// The rectangle is extended, not reset. What the caller put in stays part of it and also decides
// the result, even when no overlay has an extent.
int KxCoorDoc::GetOverlayMinMaxBox(KxRect& rect) const
{
    for (int i = 0; i < GetOverlayCount(); ++i) {
        KxCoorDoc* overlay = GetOverlay(i);
        KxRect extent;
        if (overlay && overlay->GetBase()->GetMinMaxBox(&extent, 1, 0, 0))
            rect.AddRect(extent);
    }
    return rect.IsRectEmpty() ? 0 : 1;
}

// ---- Life cycle ----------------------------------------------------------------------------------------------

int KxCoorDoc::OnNewDocument()
{
    // The database is initialised only after the framework's step succeeded.
    return KxDocument::OnNewDocument() && m_base.Init() ? 1 : 0;
}

int KxCoorDoc::OpenArchive(const QString& archivePath, int* changedNames)
{
    const QString projectPath = CoorDocWithSuffix(archivePath, QStringLiteral("KX"));
    QString openTitle;
    // Tested before unpacking, so nothing is unpacked while another document holds the project of
    // the same name: for "D:/p/a.KXZ" that is "D:/p/a.KX".
    if (IsProjectOpen(projectPath, &openTitle)) {
        Feedback().Ask(QStringLiteral("CoorDoc"), kxproject::kHelp, 1085, 0, kxproject::kArchiveProjectOpen,
                       archivePath, openTitle);
        return 0;
    }
    return KxCoorBase::UnzipArchive(archivePath, m_base.IsFromProVI(), changedNames, Feedback());
}

// The open task is ended on every way out, failures included; a new return path here must do the
// same.
int KxCoorDoc::OnOpenDocument(const QString& path)
{
    // For ProVI a missing file is no error: the project starts empty under that path, and the
    // database is not loaded.
    if (m_base.IsFromProVI() && !QFileInfo::exists(path)) {
        kxw::Trace(QStringLiteral("CoorDoc.OnOpenDocument=%s - new ProVI project"), path);
        SetPathName(path, true);
        m_base.EndTask(kOpenTask);
        return 1;
    }
    if (!KxDocument::OnOpenDocument(path)) {
        m_base.EndTask(kOpenTask);
        return 0;
    }
    const bool archive = CoorDocHasSuffix(path, QStringLiteral("KXZ"), Qt::CaseInsensitive);
    // Stays 0 for a plain project file; only OpenArchive can set it.
    int changedNames = 0;
    if (archive && !OpenArchive(path, &changedNames)) {
        m_base.EndTask(kOpenTask);
        return 0;
    }
    const QString projectPath = archive ? CoorDocWithSuffix(path, QStringLiteral("KX")) : path;
    // From here on the document stands for the unpacked project, not the archive. The path is set
    // before loading and stays when loading fails; the template then drops the document and its
    // path.
    SetPathName(projectPath, true);
    const int loaded = m_base.LoadDatabase(projectPath, 1, Feedback());
    if (loaded) {
        // The archive goes only once its project is safely loaded from the unpacked files.
        if (archive && !m_base.IsFromProVI())
            KxFileAPI::DeleteTheFile(path, 0, 0, 0, nullptr, 0, nullptr, Feedback());
        // Names changed while unpacking make the project count as modified right after opening.
        if (changedNames)
            m_base.SetModifiedL(1);
    }
    kxw::Trace(QStringLiteral("CoorDoc.OnOpenDocument=%s"), projectPath);
    m_base.EndTask(kOpenTask);
    return loaded;
}

int KxCoorDoc::OnSaveDocument(const QString& path)
{
    kxw::Trace(QStringLiteral("CoorDoc.OnSaveDocument=%s"), path);
    // A project of ProVI is saved as an archive whatever its suffix says.
    const int archive = m_base.IsFromProVI() || QFileInfo(path).suffix() == QStringLiteral("KXZ") ? 1 : 0;
    const int saved = m_base.SaveDatabase(path, QString(), 1, archive, Feedback());
    m_base.EndTask(kSaveAsTask);
    return saved;
}

void KxCoorDoc::ActivateFrame(int cmdShow)
{
    KxCoorFrame* frame = GetFrame();
    if (!frame)
        return;
    frame->ActivateFrame(cmdShow);
    // Showing the frame is not enough inside the main window: the MDI area must also be told which
    // child is active. A frame widget that is no MDI child, or sits in no area, skips this step.
    if (auto* child = qobject_cast<QMdiSubWindow*>(frame->GetWidget()); child && child->mdiArea())
        child->mdiArea()->setActiveSubWindow(child);
}

int KxCoorDoc::SaveModified()
{
    // The project's window comes to the front before the database may ask, so the question appears
    // with the project it concerns.
    ActivateFrame(-1);
    return m_base.SaveModified(Feedback());
}

void KxCoorDoc::DeleteContents()
{
    // The attributes must be saved before the database is emptied, since afterwards there is
    // nothing left to save. A project without a path has no file they could belong to.
    if (!GetPathName().isEmpty())
        m_base.SaveAttributes(GetPathName(), Feedback());
    m_base.DeleteContents();
}

int KxCoorDoc::OnFileSave()
{
    // A project never saved has no file whose write protection could be lifted.
    if (!GetPathName().isEmpty())
        m_base.ClearReadOnly(GetPathName(), Feedback());
    return DoFileSave();
}

int KxCoorDoc::OnFileSaveAs()
{
    // Refused before StartTask, so this exit has no task to end.
    if (m_base.IsFromProVI()) {
        Feedback().Ask(QStringLiteral("CoorDoc"), kxproject::kHelp, 1085, 0, kxproject::kProVISaveAs);
        return 0;
    }
    m_base.StartTask(kSaveAsTask);
    m_base.PrepareSaveAs();
    // The empty path makes DoSave ask for the file, which leads to PromptSavePath.
    const int saved = DoSave(QString());
    // Ends the task whatever DoSave answered, so that a cancelled save does not leave it running.
    m_base.EndTask(kSaveAsTask);
    return saved;
}

int KxCoorDoc::AskSavePath(const QString& filter, const QString& name, unsigned helpId, QString& path)
{
    KxFileDialog dialog(0, QString(), name, KxFileDialog::kOverwritePrompt, filter, GetFrame());
    dialog.SetHelpID(helpId);
    if (dialog.DoModal() != IDOK)
        return 0;
    // Written only after OK; a cancelled dialog leaves the caller's path as it was.
    path = dialog.GetPathName();
    return path.isEmpty() ? 0 : 1;
}

bool KxCoorDoc::PromptSavePath(QString& path)
{
    // The program's document manager asks with its project dialog; without one the document asks itself.
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDocManager* manager = app ? app->GetDocManager() : nullptr;
    // The proposal is the current path, or the title for a project never saved. The manager
    // replaces it with the user's choice.
    QString chosen = GetPathName().isEmpty() ? GetTitle() : GetPathName();
    // Three answers: 1 for a chosen file, 0 for cancelled, and a negative value when the manager
    // could not ask. A missing manager is given the same -1, so both cases end in the document's
    // own dialog, while a cancel does not ask a second time.
    const int asked = manager ? manager->DoPromptFileName(chosen, 0) : -1;
    if (asked < 0)
        return AskSavePath(kxcoorbase::Text(kxcoorbase::kProjectFilter), GetTitle(), kxproject::kHelp, path) != 0;
    if (asked == 1)
        path = chosen;
    return asked == 1 && !path.isEmpty();
}

int KxCoorDoc::IsProjectOpen(const QString& path, QString* title) const
{
    const KxCoorDocTemplate* docTemplate = CoorTemplate();
    const KxCoorDoc* open = docTemplate ? docTemplate->FindDocument(path) : nullptr;
    // The document itself is no conflict: the template lists it already while it is being opened.
    if (!open || open == this)
        return 0;
    if (title)
        *title = open->GetTitle(false);
    return 1;
}
