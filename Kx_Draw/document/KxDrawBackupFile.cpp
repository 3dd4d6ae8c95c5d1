#include "document/KxDrawBackupFile.h"

#include "platform/KxTrace.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
void BackupFileTrace(const char* what, const QString& path)
{
    kxw::Trace(QStringLiteral("DrawDoc.Backup: %s %s (%s)"), QString::fromUtf8(what), path,
               QString::fromLocal8Bit(std::strerror(errno)));
}

/// Flushes the folder, so that a rename in it survives a crash.
void BackupFileSyncFolder(const QString& path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}
} // namespace

KxDrawBackupFile::~KxDrawBackupFile()
{
    Delete();
}

bool KxDrawBackupFile::Replace(const QString& tempPath, const QString& path)
{
    const int fd = ::open(QFile::encodeName(tempPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        BackupFileTrace("cannot open", tempPath);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fsync(fd) != 0) {
        BackupFileTrace("cannot lock or flush", tempPath);
        ::close(fd);
        return false;
    }
    if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) != 0) {
        BackupFileTrace("cannot rename", tempPath);
        ::close(fd);
        return false;
    }
    BackupFileSyncFolder(path);
    if (m_nFd >= 0 && m_strPath != path) UnlinkHeld();
    Release();
    m_nFd = fd;
    m_strPath = path;
    return true;
}

void KxDrawBackupFile::Delete()
{
    if (m_nFd < 0) return;
    UnlinkHeld();
    Release();
}

void KxDrawBackupFile::UnlinkHeld() const
{
    struct stat held{};
    struct stat named{};
    const QByteArray native = QFile::encodeName(m_strPath);
    if (::fstat(m_nFd, &held) != 0 || ::stat(native.constData(), &named) != 0) return;
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return;
    if (::unlink(native.constData()) != 0) BackupFileTrace("cannot delete", m_strPath);
}

void KxDrawBackupFile::Release()
{
    if (m_nFd >= 0) ::close(m_nFd);
    m_nFd = -1;
    m_strPath.clear();
}

bool KxDrawBackupFile::IsLocked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}
