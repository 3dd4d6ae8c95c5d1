/*
 * Wraps the POSIX file calls and turns their results into a descriptor or a bool. A descriptor
 * belongs to the caller, who hands it to Write and Flush and ends with Close. Paths go through
 * QFile::encodeName, so they reach the system in the encoding Qt uses for file names.
 */
#include "coorbase/KxProjectFileOps.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int KxProjectFileOps::OpenForWrite(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int KxProjectFileOps::OpenForRead(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

bool KxProjectFileOps::Write(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // One call may take only a part: after 4 of 10 bytes the loop goes on with the other 6. A call
    // interrupted by a signal is repeated, and empty input succeeds without a call.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

bool KxProjectFileOps::Flush(int fd)
{
    return ::fsync(fd) == 0;
}

bool KxProjectFileOps::Close(int fd)
{
    return ::close(fd) == 0;
}

bool KxProjectFileOps::Rename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool KxProjectFileOps::Link(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool KxProjectFileOps::Remove(const QString& path)
{
    // A file that is already gone counts as removed.
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

bool KxProjectFileOps::SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the sync failed.
    return ::close(fd) == 0 && synced;
}

KxProjectFileOps& KxProjectFileOps::System()
{
    static KxProjectFileOps ops;
    return ops;
}
