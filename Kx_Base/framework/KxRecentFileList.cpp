// KxRecentFileList: the recent-file list and its section in the user's settings.

#include "framework/KxRecentFileList.h"

#include "files/KxPersistence.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString kRecentSection = QStringLiteral("Recent File List");

QString RecentKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

int ValidRecentSize(int size)
{
    return size >= 0 && size <= KxRecentFileList::kMaxEntries ? size : 4;
}
} // namespace

KxRecentFileList::KxRecentFileList(int maxSize) : m_nMaxSize(ValidRecentSize(maxSize))
{
}

void KxRecentFileList::ReadList(KxPersistence* persist, int maxSize)
{
    m_pPersist = persist;
    m_nMaxSize = ValidRecentSize(maxSize);
    m_files.clear();
    if (!m_pPersist)
        return;
    for (int i = 0; i < m_nMaxSize; ++i) {
        QString path;
        m_pPersist->LoadKey(1, kRecentSection, RecentKey(i), &path);
        if (!path.isEmpty())
            m_files.append(path);
    }
}

void KxRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_nMaxSize == 0)
        return;
    // A name relative to the folder the program was started in would open nothing at the next start.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_nMaxSize)
        m_files.removeLast();
    WriteList();
}

void KxRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    WriteList();
}

QString KxRecentFileList::GetMenuText(int index) const
{
    const QString number = index < 9 ? QStringLiteral("&%1").arg(index + 1) : QString::number(index + 1);
    return number + QLatin1Char(' ') + QDir::toNativeSeparators(m_files.value(index));
}

void KxRecentFileList::WriteList() const
{
    if (!m_pPersist)
        return;
    for (int i = 0; i < m_nMaxSize; ++i) {
        QString path = m_files.value(i);
        m_pPersist->SaveKey(1, kRecentSection, RecentKey(i), &path);
    }
}
