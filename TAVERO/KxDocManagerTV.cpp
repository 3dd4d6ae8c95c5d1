/*
 * Runs the open and save dialogs and loads text files with the encoding they settled on. An open
 * prompt stores the encoding choice, opens every chosen file but the last through OpenTextFile and
 * hands the last path back in the caller's string. A save prompt changes the document itself, once
 * the dialog is confirmed and the encoding accepted. The last name and the encoding choice are
 * shared state: the name seeds later proposals, and the encoding stays in force for later opens.
 */
#include "KxDocManagerTV.h"

#include "CMainFrame.h"
#include "ChildFrame.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroDocTemplate.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "files/KxFileAPI.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace KxDocManagerTVNs
{
const QString kDocManagerSection = QStringLiteral("DocManager");
const QString kDocNameKey = QStringLiteral("DocName");
constexpr unsigned kPrintPageParam = 28;
constexpr double kLargeFile = 2.5e7;

/// The user-defined filter pair in its buffer of 100 characters, kept while the dialog runs.
struct UserFilter
{
    std::array<char16_t, 100> buffer{};

    /// The filter index and the user-defined pair of both file dialogs.
    void HandTo(KxFileDialog& dialog)
    {
        // Cut to the array's 100 UTF-16 units so that the copy cannot run past its end. The dialog
        // keeps a bare pointer into this object, which therefore has to outlive DoModal.
        const QString text = tavero::Text(tavero::kUserFilter).left(qsizetype(buffer.size()));
        std::copy_n(text.utf16(), text.size(), buffer.begin());
        dialog.m_pUserFilter = buffer.data();
        dialog.m_nUserFilter = int(text.size());
        dialog.m_nFilterIndex = 1;
    }
};
} // namespace KxDocManagerTVNs
using namespace KxDocManagerTVNs;

KxDocManagerTV::KxDocManagerTV()
{
    // This name stands when there is no application object or no settings store to load from.
    m_LastName = QStringLiteral("C:\\DocName.Dat");
    if (KxWinApp* app = KxWinApp::Current())
        if (KxPersistence* persist = app->GetPersist())
            persist->LoadKey(1, kDocManagerSection, kDocNameKey, &m_LastName);
}

KxDocManagerTV::~KxDocManagerTV() = default;

void KxDocManagerTV::SaveSettings()
{
    if (KxWinApp* app = KxWinApp::Current())
        if (KxPersistence* persist = app->GetPersist())
            persist->SaveKey(1, kDocManagerSection, kDocNameKey, &m_LastName);
}

TaveroDocTemplate* KxDocManagerTV::GetTextTemplate() const
{
    // A first template of another type gives null, just as an empty list does, so callers have to
    // test the result.
    return GetTemplateCount() > 0 ? dynamic_cast<TaveroDocTemplate*>(GetTemplate(0)) : nullptr;
}

KxMultiDocTemplate* KxDocManagerTV::OpenDocumentFile(const QString& path, KxFeedback& feedback)
{
    // A path that doesn't exist is left to the base class. An existing folder goes on to
    // OpenTextFile, which accepts plain files only, and so ends as null.
    if (!QFileInfo::exists(path))
        return KxDocManager::OpenDocumentFile(path, feedback);
    return OpenTextFile(path) ? GetTextTemplate() : nullptr;
}

TaveroDoc* KxDocManagerTV::OpenTextFile(const QString& path)
{
    TaveroDocTemplate* docTemplate = GetTextTemplate();
    if (!docTemplate || !QFileInfo(path).isFile())
        return nullptr;
    const QString name = QFileInfo(path).absoluteFilePath();
    // Noted before the file is opened, so a failed open changes the next proposal too; the
    // settings are not written here.
    m_LastName = name;
    // A document that is already open returns early: its text is not reloaded and its encoding
    // stays as it is, whatever the dialog chose.
    if (TaveroDoc* open = docTemplate->FindDocument(name)) {
        if (TaveroView* view = open->GetFirstEditView())
            if (ChildFrame* frame = view->GetChildFrame())
                frame->ActivateFrame();
        return open;
    }
    TaveroDoc* doc = docTemplate->OpenDocument(name);
    if (!doc)
        return nullptr;
    // The sniffed encoding has to be held first, because FileEncoding() is read right after it,
    // and the buffer's encoding is set before LoadText brings in the text.
    if (m_bDetect)
        doc->HoldFileEncoding(TaveroDoc::SniffEncoding(name));
    doc->GetBase().SetEncoding(m_bDetect ? doc->FileEncoding() : m_Encoding, 0);
    doc->LoadText(name);
    if (TaveroView* view = doc->GetFirstEditView()) {
        view->OnInitialUpdate();
        if (ChildFrame* frame = view->GetChildFrame())
            frame->ActivateFrame();
    }
    doc->RefreshTitle();
    return doc;
}

void KxDocManagerTV::TakeEncoding(int encoding)
{
    // While detection is on, OpenTextFile ignores m_Encoding; a code from KxEncAnsi to KxEncDos
    // applies to later files until the next call.
    m_bDetect = encoding < KxEncAnsi || encoding > KxEncDos;
    m_Encoding = m_bDetect ? KxEncMixed : static_cast<KxEncoding>(encoding);
}

QString KxDocManagerTV::ProposedName(const QString& name) const
{
    // "C:/Work/notes.txt" gives "notes.txt". "C:/Work/" has no file part, so the whole string is
    // proposed instead.
    QString proposed = QFileInfo(name.isEmpty() ? m_LastName : name).fileName();
    if (proposed.isEmpty())
        proposed = name.isEmpty() ? m_LastName : name;
    if (proposed.startsWith(QLatin1Char('.')))
        proposed = tavero::Text(tavero::kUnnamed);
    return proposed;
}

int KxDocManagerTV::DoPromptFileName(QString& fileName, int open)
{
    // Saving needs a document, taken from the active edit view; without one the result is 0, the
    // same as a cancelled dialog.
    if (!open) {
        Tavero* app = Tavero::GetTavero();
        TaveroView* view = app ? app->GetActiveEditView() : nullptr;
        TaveroDoc* doc = view ? view->GetTaveroDoc() : nullptr;
        return doc ? PromptSave(fileName, *doc) : 0;
    }
    const QString proposal = fileName.isEmpty() ? m_LastName : fileName;
    // A relative proposal yields no folder, and the dialog's initial directory is then left unset.
    const QString folder = QFileInfo(proposal).isAbsolute() ? QFileInfo(proposal).absolutePath() : QString();
    KxFileDialog dialog(1, QString(), ProposedName(fileName), KxFileDialog::kAllowMultiSelect,
                        tavero::Text(tavero::kFilter), nullptr);
    UserFilter userFilter;
    userFilter.HandTo(dialog);
    dialog.m_Encoding = 0;
    dialog.m_bDetectUtf8 = 1;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.m_pInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return 0;
    // Must come before OpenChosen, since OpenTextFile reads the choice for each file it loads.
    TakeEncoding(dialog.m_Encoding);
    QStringList paths;
    unsigned position = dialog.GetStartPosition();
    while (position)
        paths.append(dialog.GetNextPathName(position));
    if (paths.isEmpty())
        return 0;
    OpenChosen(paths);
    fileName = paths.last();
    TaveroDoc::SetCurrentFolder(fileName);
    // OpenTextFile has overwritten the last name with each file it opened, so the name is set
    // again afterwards, before it is saved.
    m_LastName = fileName;
    SaveSettings();
    return 1;
}

void KxDocManagerTV::OpenChosen(const QStringList& paths)
{
    Tavero* app = Tavero::GetTavero();
    if (paths.size() > 1 && app)
        app->CreateLoadPane(tavero::kLoadFiles);
    double total = 0.0;
    for (const QString& path : paths) {
        const double size = KxFileAPI::SizeOf(path);
        // Sizes up to 0.5 count as nothing, so empty files add neither to the total nor to the
        // progress.
        if (size > 0.5)
            total += size;
        // One file above 25,000,000 is enough to set the parameter to 0, and this happens before
        // the first file is opened.
        if (size > kLargeFile && app)
            app->SetEditParam(kPrintPageParam, 0);
    }
    tavero::CMainFrame* frame = app ? app->GetMainFrameWnd() : nullptr;
    if (frame)
        frame->SetMultiLoad(paths.size() > 1);
    // Keeps the divisor above zero: sizes are read again below, and a file that was empty in this
    // pass may have grown.
    if (total < 0.5)
        total = 1.0;
    double done = 0.0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const double size = KxFileAPI::SizeOf(paths[i]);
        // Sizes 3000, 6000 and 1000 give shares of 30, 60 and 10 percent, reported as start and
        // share: (0, 30), (30, 60), (90, 10).
        const double share = size > 0.5 ? size / total * 100.0 : 0.0;
        if (app)
            app->SetLoadProgress(done, share);
        if (i + 1 < paths.size())
            OpenTextFile(paths[i]);
        done += share;
    }
}

bool KxDocManagerTV::PromptSaveName(TaveroDoc& doc, QString& fileName)
{
    return PromptSave(fileName, doc) == 1;
}

int KxDocManagerTV::PromptSave(QString& fileName, TaveroDoc& doc)
{
    const QString proposal = fileName.isEmpty() ? m_LastName : fileName;
    KxFileDialog dialog(0, QString(), ProposedName(fileName), KxFileDialog::kOverwritePrompt,
                        tavero::Text(tavero::kFilter), nullptr);
    UserFilter userFilter;
    userFilter.HandTo(dialog);
    dialog.m_ExistMode = 3;
    // Starts from the document's own encoding. The choice made here goes to this document alone
    // and leaves the encoding for later opens untouched.
    dialog.m_Encoding = doc.GetBase().GetEncoding();
    const QFileInfo info(proposal);
    if (info.isAbsolute() && QFileInfo(info.absolutePath()).isDir())
        dialog.m_pInitialDir = info.absolutePath();
    if (dialog.DoModal() != IDOK)
        return 0;
    // The caller's string takes the path before the encoding is tried, so after a refusal it
    // already holds the new name and only the result tells whether to save.
    fileName = dialog.GetPathName();
    if (fileName.isEmpty())
        return 0;
    // A refused change of the encoding saves nothing and keeps the document's name.
    if (!doc.GetBase().SetEncoding(dialog.m_Encoding, 1))
        return 0;
    // Reached only with the encoding accepted. Name and write mode are set on the document's base,
    // with code 5 for appending and 4 for every other save mode; no text is written here.
    doc.GetBase().SetDocName(fileName);
    doc.GetBase().SetWriteMode(dialog.m_SaveMode == KxFileDialog::kSaveAppend ? 5u : 4u);
    TaveroDoc::SetCurrentFolder(fileName);
    m_LastName = fileName;
    SaveSettings();
    return 1;
}
