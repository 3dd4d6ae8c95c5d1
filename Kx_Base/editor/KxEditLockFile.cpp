/*
 * Opens the file read-only and takes its lock without waiting, closing it again when the lock is
 * refused.
 */
#include "editor/KxEditLockFile.h"

#include <sys/file.h>

KxEditLockFile::~KxEditLockFile()
{
    if (m_file.isOpen()) ::flock(m_file.handle(), LOCK_UN);
}

bool KxEditLockFile::Open(const QString& name)
{
    m_file.setFileName(name);
    if (!m_file.open(QIODevice::ReadOnly)) return false;
    if (::flock(m_file.handle(), LOCK_EX | LOCK_NB) == 0) return true;
    m_file.close();
    return false;
}
