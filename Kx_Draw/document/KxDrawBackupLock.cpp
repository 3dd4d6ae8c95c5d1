#include "document/KxDrawBackupLock.h"

#include "platform/KxTrace.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
void BackupLockTrace(const char* what, const QString& path)
{
    kxw::Trace(QStringLiteral("DrawDoc.Backup: %s %s (%s)"), QString::fromUtf8(what), path,
               QString::fromLocal8Bit(std::strerror(errno)));
}

/// Flushes the folder, so that a rename in it survives a crash.
void BackupLockSyncFolder(const QString& path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}
} // namespace

KxDrawBackupLock::~KxDrawBackupLock()
{
    Release();
}

bool KxDrawBackupLock::Replace(const QString& tempPath, const QString& path)
{
    const int fd = ::open(QFile::encodeName(tempPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        BackupLockTrace("cannot open", tempPath);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fsync(fd) != 0) {
        BackupLockTrace("cannot lock or flush", tempPath);
        ::close(fd);
        return false;
    }
    if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) != 0) {
        BackupLockTrace("cannot rename", tempPath);
        ::close(fd);
        return false;
    }
    BackupLockSyncFolder(path);
    Release();
    m_nFd = fd;
    m_strPath = path;
    return true;
}

void KxDrawBackupLock::Release()
{
    if (m_nFd >= 0) ::close(m_nFd);
    m_nFd = -1;
    m_strPath.clear();
}

bool KxDrawBackupLock::IsLocked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}
