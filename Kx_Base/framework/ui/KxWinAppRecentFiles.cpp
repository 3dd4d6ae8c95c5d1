// KxWinApp: the recent-file list, read from the user's settings at start and opened from the menus.

#include "framework/ui/KxWinApp.h"

#include "framework/KxDocManager.h"
#include "utilities/KxFeedback.h"

void KxWinApp::LoadStdProfileSettings(int maxFiles)
{
    m_recentFileList.ReadList(GetPersist(), maxFiles);
}

void KxWinApp::AddToRecentFileList(const QString& path)
{
    m_recentFileList.Add(path);
}

int KxWinApp::OpenRecentFile(int index)
{
    const QString path = m_recentFileList.GetFiles().value(index);
    if (path.isEmpty() || !m_pDocManager)
        return 0;
    if (m_pDocManager->OpenDocumentFile(path, KxFeedback::Default()))
        return 1;
    m_recentFileList.Remove(m_recentFileList.GetFiles().indexOf(path));
    return 0;
}
