#include "rawconv/KxZFileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
/// The new content reaches the disk before it takes the Z-file's name, so that a crash leaves the old or the new one.
bool SyncToDisk(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool synced = ::fsync(file) == 0;
    ::close(file);
    return synced;
}
} // namespace

KxZFileReplacement::~KxZFileReplacement()
{
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
}

bool KxZFileReplacement::Begin(const QString& zFile, bool append)
{
    const QFileInfo given(zFile);
    const QString canonical = given.canonicalFilePath();
    m_destination = canonical.isEmpty() ? given.absoluteFilePath() : canonical;
    const QFileInfo info(m_destination);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return false;
    m_temp = temp.fileName();
    bool ok = true;
    if (append && info.exists()) {
        QFile old(m_destination);
        ok = old.open(QIODevice::ReadOnly) && temp.write(old.readAll()) == old.size();
    }
    temp.setPermissions(info.exists() ? QFile(m_destination).permissions()
                                      : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther));
    temp.close();
    if (ok)
        return true;
    QFile::remove(m_temp);
    m_temp.clear();
    return false;
}

bool KxZFileReplacement::Commit()
{
    if (m_temp.isEmpty())
        return false;
    // Closing removes a new file that stayed empty; the Z-file then becomes empty too.
    if (!QFile::exists(m_temp)) {
        QFile empty(m_temp);
        if (!empty.open(QIODevice::WriteOnly))
            return false;
    }
    if (!SyncToDisk(m_temp))
        return false;
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_destination).constData()) != 0)
        return false;
    m_temp.clear();
    return true;
}
