// Tavero: recovery of the automatic backups that an earlier run left in the user folder.

#include "Tavero.h"

#include "KxDocManagerTV.h"
#include "TaveroDoc.h"
#include "TaveroDocTemplate.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "files/KxDirectory.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/ui/KxQueryBox.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TaveroRecoveryNs
{
const QString kRecoveryModule = QStringLiteral("TAVERO");
constexpr unsigned kRecoveryHelp = 30380;

/// The first line of the backup (the file it belongs to) in its document's encoding; empty when it cannot be read.
QString BackupTarget(const QString& backupPath, KxEncoding encoding)
{
    KxEditBase text;
    text.InitEdit();
    text.SetEncoding(encoding, 0);
    if (text.ReadFile(backupPath, 0, 0.0, 100.0) < 0 || text.CharsInDoc() == 0)
        return QString();
    const std::int64_t length = text.LineLength(0, 0);
    std::u16string line(size_t(length), u' ');
    text.GetText(text.LineStart(0), line.data(), length);
    return QString::fromStdU16String(line).trimmed();
}

/// "date time" of a file's last change as the user's formats give it.
QString ChangeTime(const QString& path)
{
    KX_FILE_DATA data;
    if (!KxFileAPI::GetFileData(path, &data))
        return QString();
    KxTime time;
    time.SetTime(data.lastWriteTime);
    return time.FormatDate() + QLatin1Char(' ') + time.FormatTime();
}

/// Whether another running editor holds the backup (it keeps its backups open without sharing).
bool IsHeldElsewhere(const QString& backupPath)
{
    KxFile file;
    if (!file.Open(backupPath, 0 | 0x400))
        return true;
    file.Close(1);
    return false;
}

/// The number n of "~TEMPn.TXT"; 0 for another name.
int BackupNumber(const QString& backupPath)
{
    const QString name = QFileInfo(backupPath).fileName();
    bool ok = false;
    const int number = name.mid(5, name.size() - 9).toInt(&ok);
    return ok ? number : 0;
}
} // namespace TaveroRecoveryNs
using namespace TaveroRecoveryNs;

int Tavero::RecoverBackups()
{
    KxFolders* folders = GetFolders();
    if (!folders)
        return 0;
    const QDir folder(folders->GetUsrFolder(0));
    int recovered = 0;
    for (const QString& name : folder.entryList({QStringLiteral("~TEMP*.TXT")}, QDir::Files, QDir::Name)) {
        const QString path = folder.filePath(name);
        if (!IsHeldElsewhere(path))
            recovered += RecoverBackup(path);
    }
    if (recovered > 0)
        QueryBox(kRecoveryModule, kRecoveryHelp, 1055, 1, tavero::Text(tavero::kRecovered), recovered);
    return recovered;
}

int Tavero::AskRecoveryVersion(const QString& backupPath, const QString& originalPath)
{
    const QFileInfo original(originalPath);
    const bool newerOriginal = QFileInfo(backupPath).lastModified() < original.lastModified();
    const unsigned text = newerOriginal ? tavero::kRecoverNewerOriginal : tavero::kRecoverOlderOriginal;
    return int(QueryBox(kRecoveryModule, kRecoveryHelp, 1075, newerOriginal ? 1 : 11, tavero::Text(text),
                        original.fileName(), QDir::toNativeSeparators(original.absolutePath()),
                        ChangeTime(originalPath), ChangeTime(backupPath)));
}

int Tavero::RecoverBackup(const QString& backupPath)
{
    const KxEncoding encoding = TaveroDoc::BackupEncoding(backupPath);
    const QString target = BackupTarget(backupPath, encoding);
    if (target.isEmpty())
        return 0;
    if (target == QStringLiteral("*")) {
        return RecoverIntoDocument(backupPath, encoding, QString()) ? 1 : 0;
    }
    if (QFileInfo(target).isFile()) {
        const int answer = AskRecoveryVersion(backupPath, target);
        if (answer == 1) {
            TaveroDoc::RemoveBackup(backupPath);
            OpenTextFile(target);
            return 0;
        }
        if (answer != -2)
            return 0;
    } else if (QueryBox(kRecoveryModule, kRecoveryHelp, 1075, 1, tavero::Text(tavero::kRecoverUnknownOriginal), target,
                        ChangeTime(backupPath)) != 1) {
        // The backup of a file that is gone comes back under that name only when the user agrees.
        return 0;
    }
    return RecoverIntoDocument(backupPath, encoding, target) ? 1 : 0;
}

TaveroDoc* Tavero::RecoverIntoDocument(const QString& backupPath, KxEncoding encoding, const QString& originalPath)
{
    TaveroDoc* doc = NewTextDocument();
    if (!doc)
        return nullptr;
    KxEditBase& text = doc->GetBase();
    text.SetEncoding(encoding, 0);
    doc->LoadText(backupPath);
    // The header line goes; the text stays as the backup held it.
    text.SelReplace(0, 0, 1, 0, nullptr, 0, 1);
    if (originalPath.isEmpty()) {
        doc->MakeUntitled();
    } else {
        doc->SetPathName(originalPath, false);
        doc->SetTitle(QFileInfo(originalPath).fileName());
        text.SetDocName(originalPath);
        text.SetModified(1);
        doc->SetModifiedFlag(true);
        doc->RefreshTitle();
    }
    doc->AdoptBackup(BackupNumber(backupPath));
    if (TaveroView* view = doc->GetFirstEditView())
        view->OnInitialUpdate();
    return doc;
}
