// KxCoorDoc: the periodic backup "~TEMP%d.KX" of a changed project and its removal when the project closes.

#include "project/ui/KxCoorDoc.h"

#include "coorbase/KxCoorUndo.h"
#include "files/KxFileAPI.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"

#include <QDir>
#include <QFileInfo>

namespace
{
QString CoorDocBackupStem(int number)
{
    return kxw::Format(QStringLiteral("~TEMP%d"), number);
}
} // namespace

int KxCoorDoc::SaveAuto(int number)
{
    KxCoorUndo* undo = m_base.GetUndo();
    if (!undo || !undo->WasChanged())
        return 1;
    QString name = m_base.GetName(0);
    if (name.isEmpty())
        name = GetTitle();
    const QString path = GetPathName();
    const QString folder = path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath();
    const QString dataName = path.isEmpty() ? name : QFileInfo(path).completeBaseName();
    const QDir dir(folder);
    // The number is kept; only in a folder this project never wrote to (after Save As) a backup of another
    // project under that number is not overwritten: the number then counts on from there.
    if (!m_nBackupNumber || !m_backupStems.contains(dir.absoluteFilePath(CoorDocBackupStem(m_nBackupNumber)))) {
        m_nBackupNumber = m_nBackupNumber ? m_nBackupNumber : std::max(1, number);
        while (QFileInfo::exists(dir.filePath(CoorDocBackupStem(m_nBackupNumber) + QStringLiteral(".KX"))))
            ++m_nBackupNumber;
        m_backupStems.append(dir.absoluteFilePath(CoorDocBackupStem(m_nBackupNumber)));
    }
    if (m_backupLock.IsOpen())
        m_backupLock.Close(1);
    const QString backupPath = dir.filePath(CoorDocBackupStem(m_nBackupNumber) + QStringLiteral(".KX"));
    const int saved = m_base.SaveDatabase(backupPath, dataName, 0, 0, Feedback());
    m_base.SetName(name, 1, 1);
    m_base.LockCPFile(1, QString(), Feedback());
    m_backupLock.Open(backupPath, 1024);
    // A failed backup leaves the change pending, so that the next period tries again.
    if (saved)
        undo->ResetChanged();
    else
        kxw::Trace(QStringLiteral("CoorDoc.SaveAuto: backup %s failed"), backupPath);
    return saved;
}

void KxCoorDoc::DeleteAuto()
{
    if (!m_nBackupNumber)
        return;
    if (m_backupLock.IsOpen())
        m_backupLock.Close(1);
    for (const QString& stem : m_backupStems) {
        const QFileInfo stemInfo(stem);
        const QStringList pattern{stemInfo.fileName() + QStringLiteral(".*")};
        for (const QFileInfo& file : stemInfo.dir().entryInfoList(pattern, QDir::Files | QDir::Hidden | QDir::System)) {
            const QString suffix = file.suffix();
            if (suffix.compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0 ||
                suffix.compare(QStringLiteral("MF"), Qt::CaseInsensitive) == 0)
                continue;
            KxFileAPI::DeleteTheFile(file.filePath(), 0, 0, KxFeedback::Default());
        }
    }
}
