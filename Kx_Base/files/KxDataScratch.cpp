/*
 * Construction tries an anonymous memory file first and falls back to a temporary file; the name
 * stays empty if both fail.
 */
#include "files/KxDataScratch.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/mman.h>
#include <unistd.h>

KxDataScratch::KxDataScratch()
{
    if (!OpenInMemory())
        OpenInTempFolder();
}

KxDataScratch::~KxDataScratch()
{
    if (m_memoryFd >= 0)
        ::close(m_memoryFd);
}

bool KxDataScratch::OpenInMemory()
{
    m_memoryFd = ::memfd_create("KxData", MFD_CLOEXEC);
    if (m_memoryFd < 0)
        return false;
    // Opened again by its name in the process's descriptor folder, as any file is.
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(m_memoryFd);
    // Users open the file by name, so a descriptor without a writable name is given up and the
    // fallback runs.
    if (!QFileInfo(name).isWritable()) {
        ::close(m_memoryFd);
        m_memoryFd = -1;
        return false;
    }
    m_fileName = name;
    return true;
}

bool KxDataScratch::OpenInTempFolder()
{
    m_tempFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/KxData.XXXXXX"));
    if (!m_tempFile->open())
        return false;
    // Closing keeps the file on disk; QTemporaryFile removes it when destroyed.
    m_tempFile->close();
    m_fileName = m_tempFile->fileName();
    return true;
}
