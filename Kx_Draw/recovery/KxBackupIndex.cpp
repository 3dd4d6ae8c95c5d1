// KxBackupIndex: reading, extending and pruning the list of backup folders.

#include "recovery/KxBackupIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

KxBackupIndex::KxBackupIndex(const QString& path) : m_path(path)
{
    if (m_path.isEmpty())
        m_path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/ortela/backup-folders");
}

QStringList KxBackupIndex::Folders() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            folders.append(QString::fromUtf8(line));
    return folders;
}

bool KxBackupIndex::Add(const QString& folder)
{
    const QString absolute = QDir(folder).absolutePath();
    if (absolute.contains(QLatin1Char('\n')))
        return false;
    QStringList folders = Folders();
    if (folders.contains(absolute))
        return true;
    folders.append(absolute);
    return Write(folders);
}

bool KxBackupIndex::Prune()
{
    const QStringList folders = Folders();
    QStringList kept;
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("~TEMP*")}, QDir::Files | QDir::Hidden).isEmpty())
            kept.append(folder);
    return kept == folders || Write(kept);
}

bool KxBackupIndex::Write(const QStringList& folders) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& folder : folders)
        file.write(folder.toUtf8() + '\n');
    return file.commit();
}
