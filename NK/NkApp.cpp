#include "NkApp.h"

#include <QDir>
#include <QFileInfo>

void NkApp::ParseCommandLine(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0
            || argument.compare(QLatin1String("/T"), Qt::CaseInsensitive) == 0
            || argument.compare(QLatin1String("-T"), Qt::CaseInsensitive) == 0)
            StartInitalTrace();
        else if (argument.startsWith(QLatin1String("L="), Qt::CaseInsensitive))
            SplitStart(argument.mid(2), m_LeftFolder, m_LeftFile);
        else if (argument.startsWith(QLatin1String("R="), Qt::CaseInsensitive))
            SplitStart(argument.mid(2), m_RightFolder, m_RightFile);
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
    const QFileInfo info(trimmed);
    if (trimmed.endsWith(u'/') || info.isDir()) {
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
