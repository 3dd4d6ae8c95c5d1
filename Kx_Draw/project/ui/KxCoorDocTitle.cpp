// KxCoorDoc: the title - file name or full path, unique names of unsaved projects, the change mark - and the changed
// parts of a project saved for ProVI.

#include "project/ui/KxCoorDoc.h"

#include "files/KxFileAPI.h"
#include "files/KxFileName.h"
#include "project/KxProjectTexts.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxDrawApp.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace
{
const QString kCoorDocChangeMark = QStringLiteral(" *");

/// The last path component ("/" and "\" both separate).
QString CoorDocFilePart(const QString& text)
{
    // Without a separator both searches give -1, and mid(0) returns the whole text. A text that
    // ends in a separator gives an empty name.
    const qsizetype separator = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    return text.mid(separator + 1);
}

/// The file-name part without its extension.
QString CoorDocStem(const QString& text)
{
    const QString name = CoorDocFilePart(text);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension: ".KX" stays whole, while "a.b.KX" gives "a.b".
    return dot > 0 ? name.left(dot) : name;
}
} // namespace

QString KxCoorDoc::GetTitle(bool raw) const
{
    const QString title = KxDocument::GetTitle();
    return !raw && title.endsWith(kCoorDocChangeMark) ? title.chopped(kCoorDocChangeMark.size()) : title;
}

void KxCoorDoc::SetTitle(const QString& title)
{
    const QString name = CoorDocFilePart(title);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only this extension is cut. "D:/p/plan.KX" becomes "plan", but "Plan 1.5" keeps its ".5", as
    // that is part of the name.
    const bool project = dot >= 0 && name.mid(dot + 1).compare(QStringLiteral("KX"), Qt::CaseInsensitive) == 0;
    SetTitle(project ? name.left(dot) : title, 0);
}

void KxCoorDoc::SetTitle(const QString& title, int announce)
{
    QString text = title;
    if (text.isEmpty())
        return;
    // The folder stays only when full paths are shown and the project has a path; a new project
    // shows just the name.
    if (!(m_bFullPath && !GetPathName().isEmpty()))
        text = CoorDocFilePart(text);
    if (text.isEmpty())
        return;
    KxDocument::SetTitle(CheckTitle(text, announce));
    // The title just set carries no mark, so it has to be added again for a modified project.
    UpdateTitleModified();
}

QString KxCoorDoc::CheckTitle(const QString& title, int announce)
{
    // A project with a path keeps its title, even when another one shows the same.
    if (!GetPathName().isEmpty())
        return title;
    const KxCoorDocTemplate* docTemplate = CoorTemplate();
    if (!docTemplate)
        return title;
    QString checked = title;
    bool changed = false;
    // After each change all documents are compared again, because the new name may clash with one
    // that was already passed.
    for (bool clash = true; clash;) {
        clash = false;
        for (int i = 0; i < docTemplate->GetDocCount() && !clash; ++i) {
            const KxCoorDoc* other = docTemplate->GetDoc(i);
            clash = other != this && checked.compare(CoorDocStem(other->GetTitle()), Qt::CaseInsensitive) == 0;
        }
        if (!clash)
            break;
        // Gives IncrementName a digit to count: "Plan" becomes "Plan0" first and is then counted
        // up, while "Plan3" is counted up directly.
        if (checked.isEmpty() || checked.back() < QLatin1Char('0') || checked.back() > QLatin1Char('9'))
            checked += QLatin1Char('0');
        IncrementName(checked);
        changed = true;
    }
    if (changed && announce)
        Feedback().Ask(QStringLiteral("CoorDoc"), kxproject::kHelp, 1055, 0, kxproject::kNameChanged, checked);
    return checked;
}

void KxCoorDoc::UpdateTitleModified()
{
    QString title = KxDocument::GetTitle();
    QString list;
    unsigned bits = 0;
    const bool modified = m_base.WasModified(list, &bits) != 0;
    // Any asterisk in the title is taken for the mark, so repeated calls do not add a second one.
    if (modified && !title.contains(QLatin1Char('*')))
        title += kCoorDocChangeMark;
    else if (!modified && title.contains(QLatin1Char('*'))) {
        title.remove(QLatin1Char('*'));
        // Takes away the blank of the mark as well: "Plan *" becomes "Plan".
        while (title.endsWith(QLatin1Char(' ')))
            title.chop(1);
    }
    // Goes to the base class directly; this class's SetTitle calls this method and would recurse.
    KxDocument::SetTitle(title);
}

void KxCoorDoc::UpdateTitle()
{
    const QString path = GetPathName();
    if (m_bFullPath) {
        if (path.isEmpty())
            return;
        const QFileInfo file(path);
        // For "D:/p/a.KX" the folder length is 9 - 4 = 5, and the title becomes "D:/p/a".
        const int folderLength = int(path.size() - file.fileName().size());
        SetTitle(path.left(folderLength) + file.completeBaseName());
        return;
    }
    const QString name = CoorDocStem(path);
    // Without a path the name is empty, and an unsaved project keeps the title it has.
    if (!name.isEmpty())
        SetTitle(name, 0);
}

void KxCoorDoc::SetPathName(const QString& path, bool addToMru)
{
    QString projectPath = path;
    // Cuts the three letters and leaves the dot: "a.KXZ" becomes "a.KX".
    if (QFileInfo(path).suffix().compare(QStringLiteral("KXZ"), Qt::CaseInsensitive) == 0)
        projectPath = projectPath.chopped(3) + QStringLiteral("KX");
    // Read before the base class replaces it, as the template needs the old path to drop its
    // entry.
    const QString previous = GetPathName();
    KxDocument::SetPathName(KxFileAPI::GetLongPathNameW(projectPath), addToMru);
    // The template's list of open files follows a Save As.
    if (KxMultiDocTemplate* docTemplate = GetDocTemplate()) {
        // Removing comes before adding: with an unchanged path the other order would delete the
        // entry just made.
        if (!previous.isEmpty())
            docTemplate->RemoveDocument(previous);
        // Uses the stored path, whose spelling may differ from the one passed in.
        docTemplate->AddDocument(GetPathName());
    }
    // Only the full-path title depends on the folder; otherwise the title is left alone here.
    if (m_bFullPath)
        UpdateTitle();
    if (KxDrawApp* app = addToMru ? KxDrawApp::GetDrawApp() : nullptr)
        app->AddToRecentFileList(GetPathName());
}

void KxCoorDoc::SetProVISaved(unsigned bits)
{
    // The document keeps nothing of the bits; without a running application they are dropped.
    if (KxDrawApp* app = KxDrawApp::GetDrawApp()) app->SetProVISaved(bits);
}
