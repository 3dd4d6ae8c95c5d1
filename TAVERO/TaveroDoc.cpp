/*
 * Ties one edited text to its file: loading, saving with the questions that come before it, the
 * title, sending by mail and the numbered backups. The text and its modified flag live in m_Base,
 * which the save, title and backup code consults. Saving first settles the read-only and encoding
 * questions, then writes, and removes the backup once the write has succeeded. A backup number of
 * 0 means there is none; otherwise the document owns that backup file and its encoding companion
 * until it is saved, discarded or closed unchanged.
 */
#include "TaveroDoc.h"

#include "KxDocManagerTV.h"
#include "Tavero.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "editor/KxEditUndo.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "framework/KxEditParams.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMailer.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace TaveroDocNs
{
constexpr unsigned kDocHelp = 1100;
// The edit parameter that makes UpdateTitle show the whole path instead of the file name.
constexpr unsigned kDocFullPathParam = 0;
const QString kDocModule = QStringLiteral("TavDoc");

/// The path shortened for a question.
QString ShortName(const QString& path, int length)
{
    KxFullName name;
    name.SetName(path);
    return name.GetName(length);
}
} // namespace TaveroDocNs
using namespace TaveroDocNs;

TaveroDoc::TaveroDoc()
{
    SetFeedback(KxFeedback::Default());
    m_Base.InitEdit();
    if (KxWinApp* app = KxWinApp::Current())
        m_Base.SetExclusiveMode(app->IsInExclusiveMode());
}

// SaveModified sets m_bDiscarded when the user gives the changes up; without it a modified text
// would leave its backup behind here.
TaveroDoc::~TaveroDoc()
{
    // A document closed with changes that nobody saved or discarded keeps its backup for the next start.
    if (!m_Base.GetModified() || m_bDiscarded)
        DeleteAuto();
}

// Document and engine must report to the same object. It is held by pointer and not owned, so it
// has to outlive its use here.
void TaveroDoc::SetFeedback(KxFeedback& feedback)
{
    m_pFeedback = &feedback;
    m_Base.SetFeedback(&feedback);
}

QString TaveroDoc::BackupPath(int number)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    const QString folder = folders ? folders->GetUsrFolder(1) : QString();
    // Number 3 gives "~TEMP3.TXT" directly behind the folder text; no separator is added, so the
    // folder has to bring its own.
    return folder + QStringLiteral("~TEMP%1.TXT").arg(number);
}

namespace TaveroDocNs
{
/// "~TEMP<number>.ENC" beside "~TEMP<number>.TXT".
QString EncodingPathOf(const QString& backupPath)
{
    // Cuts exactly four characters, so the path must end in an extension like ".TXT".
    return backupPath.left(backupPath.size() - 4) + QStringLiteral(".ENC");
}
} // namespace TaveroDocNs

KxEncoding TaveroDoc::SniffEncoding(const QString& path)
{
    return static_cast<KxEncoding>(GetTextFileEncoding(path));
}

// SaveAuto stores the encoding as a decimal number in the companion file. A missing file, text
// that is no number or a value outside KxEncAnsi to KxEncDos falls back to examining the backup
// itself.
KxEncoding TaveroDoc::BackupEncoding(const QString& backupPath)
{
    QFile file(TaveroDocNs::EncodingPathOf(backupPath));
    bool ok = false;
    const int code = file.open(QIODevice::ReadOnly) ? file.read(8).trimmed().toInt(&ok) : -1;
    return ok && code >= KxEncAnsi && code <= KxEncDos ? static_cast<KxEncoding>(code) : SniffEncoding(backupPath);
}

// Both files go together: a companion left behind could be read as the encoding of a later backup
// with the same number.
void TaveroDoc::RemoveBackup(const QString& backupPath)
{
    QFile::remove(backupPath);
    QFile::remove(TaveroDocNs::EncodingPathOf(backupPath));
}

void TaveroDoc::SetPathName(const QString& path, bool addToMru)
{
    // The base gets false because the recent list is filled below, with the stored path instead of
    // the one passed in.
    KxDocument::SetPathName(KxFileAPI::GetLongPathNameW(path), false);
    RefreshTitle();
    if (addToMru && !path.isEmpty())
        if (KxWinApp* app = KxWinApp::Current())
            app->AddToRecentFileList(GetPathName());
}

void TaveroDoc::SetModifiedFlag(bool modified)
{
    // The engine's view may have stored the flag already (when it paints): the title follows in any case.
    KxDocument::SetModifiedFlag(modified);
    UpdateTitle(modified);
}

void TaveroDoc::UpdateTitle(bool modified)
{
    KxWinApp* app = KxWinApp::Current();
    const bool fullPath = app && app->GetEditParam(kDocFullPathParam) != 0;
    // Without a path the present title is the starting point, and it may already carry the
    // exclusive mark or the star. The checks below therefore add a mark only when it is absent,
    // and repeated calls do not pile them up.
    QString title = fullPath ? GetPathName() : QFileInfo(GetPathName()).fileName();
    if (title.isEmpty())
        title = GetTitle();
    if (m_Base.IsExclusive() && !title.contains(tavero::Text(tavero::kExclusive)))
        title += QLatin1Char(' ') + tavero::Text(tavero::kExclusive);
    if (modified) {
        if (!title.contains(QLatin1Char('*')))
            title += QStringLiteral(" *");
    } else {
        // "untitled *" loses the star and then the blank before it, which would otherwise stay and
        // make the title differ from "untitled".
        title.remove(QLatin1Char('*'));
        while (title.endsWith(QLatin1Char(' ')))
            title.chop(1);
    }
    if (title != GetTitle())
        SetTitle(title);
    if (TaveroView* view = GetFirstEditView())
        view->ShowTitle(title);
}

void TaveroDoc::MakeUntitled()
{
    KxDocument::SetPathName(QString(), false);
    SetTitle(QStringLiteral("untitled"));
    // With an empty engine name SaveModified asks the question for unnamed texts and SaveAuto
    // writes "*" as the backup's header.
    m_Base.SetDocName(QString());
    m_Base.StartUndoGroup(0);
    m_Base.CloseUndoGroup();
    // The engine's flag is the one SaveModified and the destructor read; the document's own flag
    // is set with it so that the two agree.
    m_Base.SetModified(1);
    KxDocument::SetModifiedFlag(true);
    UpdateTitle(true);
}

// Null when the document has no view or the first one is of another class, so callers have to
// check.
TaveroView* TaveroDoc::GetFirstEditView() const
{
    return GetViews().empty() ? nullptr : dynamic_cast<TaveroView*>(GetViews().front());
}

int TaveroDoc::OnNewDocument()
{
    if (!KxDocument::OnNewDocument())
        return 0;
    m_Base.InitEdit();
    return 1;
}

void TaveroDoc::SetCurrentFolder(const QString& path)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    const QString folder = QFileInfo(path).absolutePath();
    if (folders && !path.isEmpty())
        folders->SetCurrentDir(folder, 0);
}

bool TaveroDoc::LoadText(const QString& path)
{
    Tavero* app = Tavero::GetTavero();
    KxWaitPane* pane = app ? app->GetLoadPane() : nullptr;
    if (pane && !pane->ShowProcess(ShortName(path, 42)))
        return false;
    // Without an application the load covers the full progress range, 0 to 100.
    double start = 0.0, width = 100.0;
    if (app)
        app->GetLoadProgress(&start, &width);
    // Reading takes two passes, and the views are initialised between them. When the first gives
    // nothing positive, both the views and the second pass are left out.
    if (m_Base.ReadFile(path, 1, start, width) > 0) {
        for (KxDocView* view : GetViews())
            if (auto* editView = dynamic_cast<TaveroView*>(view))
                editView->InitView();
        m_Base.ReadFile(path, 2, start, width);
    }
    SetCurrentFolder(path);
    return true;
}

// ---- Saving -------------------------------------------------------------------------------------------------

int TaveroDoc::OnSaveDocument(const QString& path)
{
    m_Base.SetDocName(path);
    SetCurrentFolder(path);
    TaveroView* view = GetFirstEditView();
    if (view && !view->QueryOnSave())
        return 0;
    // Has to come before WriteFile, while the old content is still on disk. The size is a
    // floating-point value, so more than 0.5 means at least one byte.
    if (KxFileAPI::SizeOf(path) > 0.5)
        m_Base.SaveBakFile();
    // A failed write leaves before DeleteAuto, so the backup survives.
    if (!m_Base.WriteFile(path, -1))
        return 0;
    // The file now has the text's encoding; storing it here keeps the next save from asking about
    // a difference that is gone.
    m_FileEncoding = TextEncoding();
    UpdateAllViews(nullptr);
    // The saved file holds what the backup held.
    DeleteAuto();
    TextChanged();
    return 1;
}

bool TaveroDoc::QueryRemoveReadOnly(const QString& path, KxFeedback& feedback)
{
    if (!KxFileAPI::IsReadOnly(path))
        return true;
    // Any answer but 1 refuses, and the callers then give up the save.
    if (feedback.Ask(kDocModule, kDocHelp, 1075, 0, tavero::Text(tavero::kReadOnly), ShortName(path, 48)) != 1)
        return false;
    KxFileAPI::SetReadOnly(path, 0, 0, feedback);
    return true;
}

KxEncoding TaveroDoc::FileEncoding()
{
    // The file is examined at the first request only; later calls use the stored value, which
    // OnSaveDocument replaces.
    if (!m_FileEncoding)
        m_FileEncoding = SniffEncoding(GetPathName());
    return *m_FileEncoding;
}

bool TaveroDoc::QueryEncodingChange(TaveroDoc& doc)
{
    const KxEncoding encoding = doc.TextEncoding();
    const QString path = doc.GetPathName();
    // No question for a text in KxEncDos, nor when there is no file on disk whose encoding could
    // change.
    if (encoding == KxEncDos || path.isEmpty() || !KxFileAPI::IsExisting(path))
        return true;
    const KxEncoding fileEncoding = doc.FileEncoding();
    if (fileEncoding == encoding)
        return true;
    return QueryBox(kDocModule, kDocHelp, 1080, 0, tavero::Text(tavero::kEncodingChange), tavero::EncodingName(encoding),
                    tavero::EncodingName(fileEncoding)) == 1;
}

int TaveroDoc::OnFileSave()
{
    if (!GetPathName().isEmpty() && !QueryRemoveReadOnly(GetPathName(), *m_pFeedback))
        return 0;
    if (!QueryEncodingChange(*this))
        return 0;
    return DoFileSave();
}

int TaveroDoc::OnFileSaveAs()
{
    return DoSave(QString());
}

QString TaveroDoc::SendCopyPath() const
{
    const QString name = GetPathName().isEmpty() ? tavero::Text(tavero::kUnnamed) + QStringLiteral(".txt")
                                                 : QFileInfo(GetPathName()).fileName();
    // The process number in the folder name keeps two running instances from overwriting each
    // other's copy, while the attachment keeps the document's own file name.
    const QString folder = QDir::tempPath() + QStringLiteral("/TAVERO-send-%1").arg(QCoreApplication::applicationPid());
    return folder + QLatin1Char('/') + name;
}

int TaveroDoc::OnFileSendMail(kxw::Mailer& mailer, KxFeedback& feedback)
{
    kxw::MailMessage message;
    message.attachmentPath = GetPathName();
    // An unchanged text with a path is attached straight from its file. Otherwise the current text
    // goes into a copy, and the document's file is not written.
    if (m_Base.GetModified() || message.attachmentPath.isEmpty()) {
        message.attachmentPath = SendCopyPath();
        if (!QDir().mkpath(QFileInfo(message.attachmentPath).path()) || !m_Base.WriteCopy(message.attachmentPath)) {
            feedback.Note(kDocModule, tavero::Text(tavero::kSendFailed));
            return kxw::Mailer::kFailure;
        }
    }
    const int result = mailer.Send(message);
    // Cancelling by the user is not reported as a failure.
    if (result != kxw::Mailer::kSent && result != kxw::Mailer::kUserAbort)
        feedback.Note(kDocModule, tavero::Text(tavero::kSendFailed));
    return result;
}

bool TaveroDoc::PromptSavePath(QString& path)
{
    Tavero* app = Tavero::GetTavero();
    KxDocManagerTV* manager = app ? app->GetDocManagerTV() : nullptr;
    // path carries the proposal in and the chosen name out; the caller's value is overwritten even
    // when the result is false.
    path = GetPathName().isEmpty() ? GetTitle() : GetPathName();
    return manager && manager->PromptSaveName(*this, path);
}

// Returns 1 when closing may go on (nothing changed, discarded or saved) and 0 when the document
// has to stay open.
int TaveroDoc::SaveModified()
{
    TaveroView* view = GetFirstEditView();
    if (view)
        view->SaveDocSettings();
    if (!m_Base.GetModified())
        return 1;
    if (view)
        view->ActivateMaximised();
    const QString name = m_Base.GetDocName();
    const std::int64_t answer =
        name.isEmpty() ? QueryBox(kDocModule, kDocHelp, 1100, 1, tavero::Text(tavero::kSaveUnnamed))
                       : QueryBox(kDocModule, kDocHelp, 1100, 1, tavero::Text(tavero::kSaveNamed), ShortName(name, 48));
    // Discarding leaves the text modified, so the destructor needs this flag to remove the backup.
    if (answer == -2) {
        m_bDiscarded = true;
        return 1;
    }
    if (answer != 1)
        return 0;
    if (name.isEmpty())
        return DoFileSave();
    // The encoding question comes first, so refusing it leaves the file's read-only attribute
    // untouched.
    if (!QueryEncodingChange(*this) || !QueryRemoveReadOnly(name, *m_pFeedback))
        return 0;
    m_Base.SetWriteMode(4);
    return DoSave(name);
}

// ---- Backups ------------------------------------------------------------------------------------------------

bool TaveroDoc::SaveAuto(int position)
{
    // WasChanged covers the time since the last backup, as ResetChanged below clears it; an
    // untouched text costs no write.
    KxEditUndo* undo = m_Base.GetUndo();
    if (!undo || !undo->WasChanged())
        return true;
    if (m_nBackup == 0) {
        // Takes the first free number from position upwards, at least 1: with ~TEMP1.TXT and
        // ~TEMP2.TXT present, position 0 ends at 3. Existing backups are thus not overwritten, and
        // the document keeps its number for later calls.
        int number = std::max(1, position);
        while (QFileInfo::exists(BackupPath(number)))
            ++number;
        m_nBackup = number;
    }
    const QString header = m_Base.GetDocName().isEmpty() ? QStringLiteral("*") : m_Base.GetDocName();
    // The document's own hold on the file must end before the file is rewritten; HoldBackup takes
    // it again afterwards.
    if (m_pBackup)
        m_pBackup->Close(1);
    m_pBackup.reset();
    m_Base.WriteFile(BackupPath(m_nBackup), 4, &header);
    QFile encoding(TaveroDocNs::EncodingPathOf(BackupPath(m_nBackup)));
    if (encoding.open(QIODevice::WriteOnly | QIODevice::Truncate))
        encoding.write(QByteArray::number(m_Base.GetEncoding()));
    HoldBackup();
    undo->ResetChanged();
    return true;
}

void TaveroDoc::HoldBackup()
{
    auto file = std::make_unique<KxFile>();
    if (file->Open(BackupPath(m_nBackup), 0 | 0x400))
        m_pBackup = std::move(file);
}

// Takes over an existing backup, which the next SaveAuto then rewrites under the same number. It
// must not be the document's current number, because DeleteAuto would remove that very file first.
void TaveroDoc::AdoptBackup(int number)
{
    DeleteAuto();
    m_nBackup = number;
    HoldBackup();
}

void TaveroDoc::DeleteAuto()
{
    if (m_nBackup == 0)
        return;
    // Closed before the removal, since Windows can refuse to delete a file that is still open.
    if (m_pBackup)
        m_pBackup->Close(1);
    m_pBackup.reset();
    RemoveBackup(BackupPath(m_nBackup));
    m_nBackup = 0;
}
