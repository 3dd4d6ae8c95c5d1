// KxProjectBackup: finding unheld backups, the project name of a backup and the reversible moves of recovery.

#include "recovery/KxProjectBackup.h"

#include "files/KxFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
bool ProjectBackupSuffixIs(const QFileInfo& file, const char* suffix)
{
    return file.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}
} // namespace

KxProjectBackup::KxProjectBackup(const QString& backupPath)
{
    const QFileInfo info(backupPath);
    m_folder = info.absolutePath();
    m_stem = info.completeBaseName();
}

QStringList KxProjectBackup::Find(const QString& folder, bool drawings, int saveMf)
{
    const char* wanted = !drawings ? "KX" : saveMf == 1 ? "MF" : "M";
    QStringList found;
    const QDir dir(folder);
    const auto files = dir.entryInfoList({QStringLiteral("~TEMP*.*")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files)
        if (file.fileName().startsWith(QLatin1String("~TEMP")) && ProjectBackupSuffixIs(file, wanted) &&
            !IsHeld(file.filePath()))
            found.append(file.filePath());
    return found;
}

bool KxProjectBackup::IsHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool KxProjectBackup::IsDrawingExtension(const QString& extension)
{
    return extension.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String("MF"), Qt::CaseInsensitive) == 0;
}

QString KxProjectBackup::ReadName() const
{
    KxFile file;
    if (!file.Open(QDir(m_folder).filePath(m_stem + QStringLiteral(".KX")), 0))
        return QString();
    QString name;
    QString line;
    for (uint64_t i = 1; file.Read(line, i, 0) >= 0; ++i)
        if (line.startsWith(QLatin1String("NAME="))) {
            name = line.mid(5);
            break;
        }
    file.Close(1);
    return name;
}

QStringList KxProjectBackup::Extensions() const
{
    QStringList extensions;
    const QDir dir(m_folder);
    for (const QFileInfo& file : dir.entryInfoList({m_stem + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (file.completeBaseName() == m_stem && !IsDrawingExtension(file.suffix()))
            extensions.append(file.suffix());
    extensions.sort();
    return extensions;
}

QString KxProjectBackup::ProjectPath(const QString& name) const
{
    return QDir(m_folder).filePath(name + QStringLiteral(".KX"));
}

QString KxProjectBackup::FreeAsideName(const QString& fileName) const
{
    const QDir dir(m_folder);
    QString aside = QStringLiteral("~") + fileName;
    while (dir.exists(aside) || std::any_of(m_moves.begin(), m_moves.end(), [&](const auto& move) {
               return QFileInfo(move.second).fileName() == aside;
           }))
        aside.prepend(QLatin1Char('~'));
    return dir.filePath(aside);
}

bool KxProjectBackup::MoveIn(const QString& name)
{
    m_moves.clear();
    const QDir dir(m_folder);
    for (const QString& extension : Extensions()) {
        const QString backup = dir.filePath(m_stem + QLatin1Char('.') + extension);
        const QString original = dir.filePath(name + QLatin1Char('.') + extension);
        if (QFileInfo::exists(original)) {
            const QString aside = FreeAsideName(QFileInfo(backup).fileName());
            if (!QFile::rename(original, aside)) {
                MoveOut();
                return false;
            }
            m_moves.emplace_back(original, aside);
        }
        if (!QFile::rename(backup, original)) {
            MoveOut();
            return false;
        }
        m_moves.emplace_back(backup, original);
    }
    return true;
}

bool KxProjectBackup::MoveOut()
{
    bool all = true;
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
        all = QFile::rename(move->second, move->first) && all;
    m_moves.clear();
    return all;
}

bool KxProjectBackup::Delete() const
{
    bool all = true;
    const QDir dir(m_folder);
    for (const QString& extension : Extensions())
        all = QFile::remove(dir.filePath(m_stem + QLatin1Char('.') + extension)) && all;
    return all;
}
