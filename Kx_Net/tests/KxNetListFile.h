#pragma once
// A core application installed in a temporary folder with the program's standard templates (data/ORTELA.GON beside
// the program) and a list file without version, time, user and page lines: for the tests that read the network's
// lists as written. The report writer's questions go to `writer`; the current folder comes back at the end.

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kxnettest
{
class NetListFile
{
    QTemporaryDir m_temp; // first: it outlives the application installed in it

public:
    NetListFile() : m_previousFolder(QDir::currentPath())
    {
        folders = kxtest::InstallWithDataFolders(app, m_temp.path() + u'/');
        kxtest::ReproducibleListFile(app);
        installed = !folders.work.isEmpty() && QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                                           folders.program + QStringLiteral("ORTELA.GON"));
        Reports().SetFeedback(&writer);
    }
    ~NetListFile()
    {
        Reports().SetFeedback(nullptr);
        QDir::setCurrent(m_previousFolder);
    }
    NetListFile(const NetListFile&) = delete;
    NetListFile& operator=(const NetListFile&) = delete;

    KxReports& Reports() { return *app.GetReports(1); }
    /// The list file as written so far (files closed), without byte-order mark, with plain line ends.
    QString Text()
    {
        Reports().CloseFiles();
        return Read(folders.work + QStringLiteral("ORTELA.LST"));
    }
    static QString Read(const QString& path)
    {
        QFile file(path);
        QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return text.remove(QChar(0xFEFF)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    KxCoreApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback writer;
    bool installed = false;

private:
    QString m_previousFolder;
};
} // namespace kxnettest
