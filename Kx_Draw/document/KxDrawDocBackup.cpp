// KxDrawDoc: the backup of the drawing ("~TEMP%d.M" or ".MF"), written when the drawing changed since the last one
// and kept locked while the document lives.

#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "sheet/KxDrawSheet.h"

#include <QDir>
#include <QFileInfo>

namespace
{
constexpr unsigned kBackupSaveMfSetting = 36; // SAVEMF

QString BackupFileName(int number, bool mf)
{
    return QStringLiteral("~TEMP%1.%2").arg(number).arg(mf ? QStringLiteral("MF") : QStringLiteral("M"));
}
} // namespace

int KxDrawDoc::SaveAuto(KxFeedback& feedback)
{
    if (!IsChangedSinceBackup()) return 1;
    if (m_bWriting) return 0;
    const std::uint64_t changes = GetChangeCount();
    if (m_sheets.empty()) {
        // Nothing to recover: no backup of an empty drawing.
        DeleteAuto();
        SetBackupDone(changes);
        return 1;
    }
    std::vector<KxDrawSheet*> sheets;
    for (const auto& sheet : m_sheets)
        sheets.push_back(sheet.get());
    m_bWriting = 1;
    const int saved = WriteDrawFile(ComposeAutoPath(), 4, &sheets, 0, 0, 0, 1, &m_backupFile, feedback);
    m_bWriting = 0;
    if (saved) SetBackupDone(changes);
    return saved;
}

QString KxDrawDoc::GetAutoPath() const
{
    return m_backupFile.GetPath();
}

QString KxDrawDoc::ComposeAutoPath()
{
    const QString path = GetPathName();
    const QDir folder(path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath());
    const bool mf = m_services.GetSetting(kBackupSaveMfSetting) == 1;
    const QString kept = folder.filePath(BackupFileName(m_nBackupNumber, mf));
    if (m_nBackupNumber > 0 && (kept == m_backupFile.GetPath() || !QFileInfo::exists(kept))) return kept;
    // A number whose backup exists under either extension belongs to another program or to an earlier crash.
    int number = 1;
    while (folder.exists(BackupFileName(number, true)) || folder.exists(BackupFileName(number, false)))
        ++number;
    m_nBackupNumber = number;
    return folder.filePath(BackupFileName(m_nBackupNumber, mf));
}

void KxDrawDoc::DeleteAuto()
{
    m_backupFile.Delete();
}
