#pragma once
// Helpers of the program tests: an ORTELA whose questions are answered from a script and whose backups are
// counted, with its shell data in a temporary folder ($XDG_DATA_HOME) and its hand-over under a title of its own;
// and a folder of files to start it with.

#include "CMainFrame.h"
#include "KxDocManagerKX.h"
#include "KxTestEnv.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "ORTELA.h"
#include "framework/KxMultiDocTemplate.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

namespace ortelatest
{
/// Copies the small project of the test data under the name (without extension) into the folder; its path.
inline QString CopyProject(const QString& folder, const QString& name)
{
    for (const char* extension : {".KX", ".L"}) {
        const QString target = QDir(folder).filePath(name + QString::fromLatin1(extension));
        QFile::copy(kxtest::DataPath(QStringLiteral("project/a") + QString::fromLatin1(extension)), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return QDir(folder).filePath(name + QStringLiteral(".KX"));
}

/// Copies the drawing of the test data (three sheets) into the folder under the name; its path.
inline QString CopyDrawing(const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    QFile::copy(kxtest::DataPath(QStringLiteral("drawing/plan.M")), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

/// Writes a small file (the content does not matter to the test); its path.
inline QString WriteFile(const QString& folder, const QString& name, const QByteArray& content = QByteArray("\n"))
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
/// Points $XDG_DATA_HOME at a temporary folder while it lives.
class TempDataHome
{
public:
    TempDataHome() : m_old(qgetenv("XDG_DATA_HOME")), m_hadOld(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    }
    ~TempDataHome()
    {
        if (m_hadOld)
            qputenv("XDG_DATA_HOME", m_old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};

/// The folders of a test program's settings and work (where project-scope settings go); outlive the application,
/// which writes its settings at its end. The application works in the work folder; the folder the test ran in
/// comes back after it, so that later tests of the program do not run in a removed folder.
struct TestOrtelaRoot
{
    ~TestOrtelaRoot() { QDir::setCurrent(m_previous); }
    QString m_previous = QDir::currentPath();
    QTemporaryDir m_root;
};

class TestOrtela : private TestOrtelaRoot, public ORTELA
{
public:
    /// Settings of its own: the user folder lies in a temporary folder.
    TestOrtela()
    {
        SetHandOverTitle(QStringLiteral("OrtelaTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString root = m_root.path() + QLatin1Char('/');
        QDir().mkpath(root + QStringLiteral("prog"));
        QDir().mkpath(root + QStringLiteral("usr"));
        WriteFile(root + QStringLiteral("prog"), QStringLiteral("VALMOR.INI"),
                  "USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
        GetFolders()->SetExeFolder(root + QStringLiteral("prog/"));
        // The standard report templates lie beside the program, as they do in an installation.
        for (const QString& name : {QStringLiteral("ORTELA.GON"), QStringLiteral("ORTELA.DEG")})
            QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/") + name), root + QStringLiteral("prog/") + name);
        QDir().mkpath(root + QStringLiteral("work"));
        GetFolders()->SetCurrentDir(root + QStringLiteral("work"), 0);
        SetBackupIndexPath(root + QStringLiteral("usr/backup-folders"));
    }
    KxFeedback& GetFeedback() override { return feedback; }

    /// Writes one key of the user's settings.
    void SetUserKey(const QString& section, const QString& key, int value)
    {
        GetPersist()->SaveKey(1, section, key, &value);
    }
    int GetUserKey(const QString& section, const QString& key, int fallback)
    {
        int value = fallback;
        GetPersist()->LoadKey(1, section, key, &value);
        return value;
    }

    /// Every open document of every template: "<template id>: <file name> ..." one line per template.
    QStringList DumpDocuments() const
    {
        QStringList lines;
        const KxDocManager* manager = GetDocManager();
        for (int i = 0; manager && i < manager->GetTemplateCount(); ++i) {
            const KxMultiDocTemplate* docTemplate = manager->GetTemplate(i);
            QStringList names;
            for (const QString& path : docTemplate->GetDocuments())
                names.append(QFileInfo(path).fileName());
            lines.append(QStringLiteral("%1: %2").arg(docTemplate->GetResourceId()).arg(names.join(QLatin1Char(' '))));
        }
        return lines;
    }

    /// The messages of the questions asked by the module ("DocMgrKx", "ORTELA").
    QStringList MessagesOf(const QString& module) const
    {
        QStringList messages;
        for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
            if (asked.question.module == module)
                messages.append(asked.question.Message());
        return messages;
    }

    KxRecordingFeedback feedback;
    int backups = 0;

protected:
    void SaveBackups() override { ++backups; }
};

} // namespace ortelatest
