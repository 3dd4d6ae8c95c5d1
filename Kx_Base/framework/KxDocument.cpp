// KxDocument: title, path, modified flag, views and the life-cycle steps of a document.

#include "framework/KxDocument.h"

#include "files/KxFolders.h"
#include "framework/KxDocView.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <algorithm>

KxDocument::~KxDocument()
{
    for (KxDocView* view : m_views)
        view->m_pDocument = nullptr;
}

void KxDocument::SetPathName(const QString& path, bool)
{
    m_strPathName = path;
    SetTitle(QFileInfo(path).fileName());
    // The project settings ("CONFIG.INI") are those of the folder of the file opened or saved last, wherever the
    // program was started from.
    KxFolders* folders = path.isEmpty() ? nullptr : KxServices::Get().GetFolders();
    if (folders)
        folders->SetProjectFolder(QFileInfo(path).absolutePath());
}

void KxDocument::AddView(KxDocView* view)
{
    if (!view || view->m_pDocument == this)
        return;
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void KxDocument::RemoveView(KxDocView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_pDocument = nullptr;
}

void KxDocument::UpdateAllViews(KxDocView* sender, long hint, void* hintObject)
{
    // A view may leave while it is told (a window that closes itself): work on a copy.
    const std::vector<KxDocView*> views = m_views;
    for (KxDocView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}

int KxDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return 1;
}

int KxDocument::OnOpenDocument(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return 0;
    DeleteContents();
    SetModifiedFlag(false);
    return 1;
}

int KxDocument::OnSaveDocument(const QString&)
{
    SetModifiedFlag(false);
    return 1;
}

int KxDocument::SaveModified()
{
    return 1;
}

void KxDocument::DeleteContents() {}

int KxDocument::DoSave(const QString& path, bool replace)
{
    QString target = path;
    if (target.isEmpty() && !PromptSavePath(target))
        return 0;
    if (!OnSaveDocument(target))
        return 0;
    if (replace)
        SetPathName(target);
    return 1;
}

bool KxDocument::PromptSavePath(QString&)
{
    return false;
}
