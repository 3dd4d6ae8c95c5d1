// ORTELA: the recovery of the backups that a crashed session left beside its projects and drawings.
//
// Recovered content lives only in memory until the user saves, so before a backup is deleted the recovered
// document writes a fresh backup of its own; when that fails the old backup stays and is offered again.

#include "CMainFrame.h"
#include "ORTELA.h"
#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "platform/KxTrace.h"
#include "project/ui/KxCoorDoc.h"
#include "recovery/KxBackupIndex.h"
#include "recovery/KxProjectBackup.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFileInfo>

namespace
{
constexpr unsigned kRecoverySaveMfSetting = 36; // SAVEMF
constexpr unsigned kRecoveryHelp = 31300;
// The buttons of the version question as the box answers them.
constexpr int kRecoverKeepOriginal = 1;
constexpr int kRecoverTakeBackup = -2;

/// The last-write time of a file as date, blank, time; false when it cannot be read.
bool RecoveryStamp(const QString& path, QString* text, std::int64_t* seconds)
{
    KX_FILE_DATA data;
    if (!KxFileAPI::GetFileData(path, &data))
        return false;
    KxTime time;
    time.SetTime(data.lastWriteTime);
    *text = time.FormatDate() + QLatin1Char(' ') + time.FormatTime();
    *seconds = data.lastWriteTime.ToUnixSeconds();
    return true;
}
} // namespace

int ORTELA::AskRecoveryVersion(const QString& backupPath, const QString& projectPath)
{
    QString backupText;
    QString projectText;
    std::int64_t backupTime = 0;
    std::int64_t projectTime = 0;
    if (!RecoveryStamp(backupPath, &backupText, &backupTime) ||
        !RecoveryStamp(projectPath, &projectText, &projectTime))
        return 0;
    const bool originalNewer = backupTime < projectTime;
    const QFileInfo project(projectPath);
    return int(GetFeedback().Ask(QStringLiteral("ORTELA"), kRecoveryHelp, 1075, originalNewer ? 1 : 11,
                                 originalNewer ? kxortela::kRecoverNewerOriginal : kxortela::kRecoverProject,
                                 project.fileName(), QDir::toNativeSeparators(project.absolutePath()), projectText,
                                 backupText));
}

KxCoorDoc* ORTELA::OpenRecoveredProject(const QString& path)
{
    OpenDocumentFile(path);
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < GetCoorDocCount(); ++i)
        if (QFileInfo(GetCoorDoc(i)->GetPathName()).absoluteFilePath() == wanted)
            return GetCoorDoc(i);
    return nullptr;
}

KxCoorDoc* ORTELA::KeepOriginalProject(const KxProjectBackup& backup, const QString& projectPath)
{
    // The backup goes only once the original is open: a failed opening leaves it for the next start.
    KxCoorDoc* doc = OpenRecoveredProject(projectPath);
    if (doc)
        backup.Delete();
    return doc;
}

int ORTELA::CountOpenProjects(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    int count = 0;
    for (int i = 0; i < GetCoorDocCount(); ++i)
        count += QFileInfo(GetCoorDoc(i)->GetPathName()).absoluteFilePath() == wanted ? 1 : 0;
    return count;
}

KxCoorDoc* ORTELA::RecoverProject(const QString& backupPath)
{
    KxProjectBackup backup(backupPath);
    QString name = backup.ReadName();
    if (name.isEmpty())
        return nullptr;
    QString project = backup.ProjectPath(name);
    if (QFileInfo::exists(project)) {
        const int choice = AskRecoveryVersion(backupPath, project);
        if (choice == kRecoverKeepOriginal)
            return KeepOriginalProject(backup, project);
        if (choice != kRecoverTakeBackup)
            return nullptr;
    }
    if (const int open = CountOpenProjects(project)) {
        name += QString::number(open);
        project = backup.ProjectPath(name);
    }
    // A project that another session holds keeps its files where they are.
    if (KxProjectBackup::IsHeld(project)) {
        Trace(QStringLiteral("ORTELA::RecoverProject: %s is held by another session"), project);
        return nullptr;
    }
    if (!backup.MoveIn(name)) {
        Trace(QStringLiteral("ORTELA::RecoverProject: the files of %s could not be moved"), backupPath);
        return nullptr;
    }
    KxCoorDoc* doc = OpenRecoveredProject(project);
    if (!doc) {
        backup.MoveOut();
        return nullptr;
    }
    // The original files go back on disk; the project in memory holds the backup's content.
    KxCoorBase* base = doc->GetBase();
    base->LockCPFile(0, QString(), GetFeedback());
    const bool restored = backup.MoveOut();
    base->LockCPFile(1, QString(), GetFeedback());
    base->SetModifiedL(1);
    base->GetUndo()->MarkChanged();
    if (restored && doc->SaveAuto(GetCoorDocCount()) && doc->GetBackupNumber() > 0)
        backup.Delete();
    return doc;
}

int ORTELA::RecoverDrawing(const QString& backupPath)
{
    KxDrawFrame* frame = GetDrawFrame(1);
    KxDrawDoc* doc = GetDrawDoc(1);
    if (!doc)
        return 0;
    if (frame)
        frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    const int first = doc->GetSheetCount();
    doc->LoadMetaFile(backupPath, 0, GetFeedback());
    const int count = doc->GetSheetCount();
    if (count <= first)
        return 0;
    doc->SetSheetIndex(first, 1, nullptr, 1);
    for (int i = first; i < count; ++i)
        doc->GetSheet(i)->SetModified(1);
    // The recovered sheets are backed up again before the old backup goes.
    const int saved = doc->SaveAuto(GetFeedback());
    const QString fresh = doc->GetAutoPath();
    if (saved && !fresh.isEmpty() && QFileInfo(fresh) != QFileInfo(backupPath))
        KxFileAPI::DeleteTheFile(backupPath, 0, 0, 0, nullptr, 0, nullptr, GetFeedback());
    return count - first;
}

QStringList ORTELA::RecoveryFolders()
{
    QStringList folders{QDir(GetFolders()->GetCurrentDir(0, 0)).absolutePath()};
    for (const QString& folder : KxBackupIndex(m_backupIndexPath).Folders())
        if (!folders.contains(folder))
            folders.append(folder);
    return folders;
}

void ORTELA::RecoverBackups()
{
    const int saveMf = KxCoreServices::Get().GetSetting(kRecoverySaveMfSetting);
    int projects = 0;
    int plans = 0;
    for (const QString& folder : RecoveryFolders()) {
        for (const QString& path : KxProjectBackup::Find(folder, false, 0))
            projects += RecoverProject(path) ? 1 : 0;
        for (const QString& path : KxProjectBackup::Find(folder, true, saveMf))
            plans += RecoverDrawing(path);
    }
    KxBackupIndex(m_backupIndexPath).Prune();
    if (projects + plans > 0)
        RecordBackupFolders(GetDrawDoc(0));
    if (projects + plans > 0)
        GetFeedback().Ask(QStringLiteral("ORTELA"), kRecoveryHelp, 1055, 1, kxortela::kRecovered, projects, plans);
}
