#include "NkApp.h"

#include "platform/KxCmdLineInfo.h"

#include <QDir>
#include <QFileInfo>

void NkApp::ParseCommandLine(const QStringList& arguments)
{
    m_LeftFolder.clear();
    m_LeftFile.clear();
    m_RightFolder.clear();
    m_RightFile.clear();
    QStringList plain;
    for (const QString& argument : arguments) {
        // As the suite's other programs, a flag may carry "/" or "-" before it.
        const bool flag = kxw::CmdLineInfo::IsFlag(argument);
        const QString param = flag ? argument.mid(1) : argument;
        if (param.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
            StartInitalTrace();
        else if (param.startsWith(QLatin1String("L="), Qt::CaseInsensitive))
            SplitStart(param.mid(2), m_LeftFolder, m_LeftFile);
        else if (param.startsWith(QLatin1String("R="), Qt::CaseInsensitive))
            SplitStart(param.mid(2), m_RightFolder, m_RightFile);
        else if (!flag)
            plain.append(param);
    }
    // Folders or files named without a flag start the panes that "L=" and "R=" leave free, left first.
    for (const QString& path : plain) {
        if (!HasStartFolder(1))
            SplitStart(path, m_LeftFolder, m_LeftFile);
        else if (!HasStartFolder(2))
            SplitStart(path, m_RightFolder, m_RightFile);
    }
}

void NkApp::SplitStart(const QString& path, QString& folder, QString& file)
{
    QString trimmed = path;
    while (!trimmed.isEmpty() && (trimmed.front() == u' ' || trimmed.front() == u'"'))
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == u' ' || trimmed.back() == u'"'))
        trimmed.chop(1);
    folder.clear();
    file.clear();
    if (trimmed.isEmpty())
        return;
    // A relative path names a place below the folder the program was started in; the panes change the working
    // folder as they go. A folder of an environment variable ("$...") is expanded by the pane.
    const bool folderMark = trimmed.endsWith(u'/');
    if (!trimmed.startsWith(u'$') && QFileInfo(trimmed).isRelative())
        trimmed = QDir::current().absoluteFilePath(trimmed);
    const QFileInfo info(trimmed);
    if (folderMark || info.isDir()) {
        folder = trimmed;
        return;
    }
    folder = info.absolutePath();
    file = info.fileName();
}

void NkApp::GetStartFolder(int pane, QString& folder, QString& file) const
{
    const QString& startFolder = pane == 1 ? m_LeftFolder : m_RightFolder;
    const QString& startFile = pane == 1 ? m_LeftFile : m_RightFile;
    if (!startFolder.isEmpty())
        folder = startFolder;
    if (!startFile.isEmpty())
        file = startFile;
}

int NkApp::HasStartFolder(int pane) const
{
    return pane == 1 ? (!m_LeftFolder.isEmpty() || !m_LeftFile.isEmpty())
                     : (!m_RightFolder.isEmpty() || !m_RightFile.isEmpty());
}
