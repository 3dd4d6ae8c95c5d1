// A session killed with SIGKILL right after its autosave: the next start offers the projects and the sheets it
// left, recovers them, and the original files keep their bytes until the user saves. A backup that cannot be
// restored stays on disk for the next start.

#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "project/ui/KxCoorDoc.h"
#include "sheet/KxDrawSheet.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
using ortelatest::TestOrtela;

/// A program whose timer writes the real backups.
class CrashingOrtela : public TestOrtela
{
protected:
    void SaveBackups() override { ORTELA::SaveBackups(); }
};

QByteArray CrashChecksum(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

/// Replaces the project name of a backup's "NAME=" line; false when the backup has no such line.
bool CrashRenameProject(const QString& backup, const QString& from, const QString& to)
{
    QFile file(backup);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    const QByteArray line = "NAME=" + from.toUtf8();
    if (!text.contains(line))
        return false;
    text.replace(line, "NAME=" + to.toUtf8());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}
} // namespace

// Run as a child of AKilledSessionIsRecoveredAtTheNextStart only: changes the project and the drawing, backs them
// up and dies without any clean-up.
TEST(OrtelaCrashChild, ChangesBacksUpAndIsKilled)
{
    const QString folder = qEnvironmentVariable("KX_CRASH_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    CrashingOrtela session;
    session.SetBackupIndexPath(qEnvironmentVariable("KX_CRASH_INDEX"));
    session.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(session.InitInstance({QDir(folder).filePath(QStringLiteral("Proj.KX")),
                                      QDir(folder).filePath(QStringLiteral("Zweit.KX")),
                                      QDir(folder).filePath(QStringLiteral("Plan.M"))}));
    ASSERT_EQ(session.GetCoorDocCount(), 2);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(session.GetCoorDoc(i)->GetBase()->DeletePoint(0, 0, session.feedback), 1);
    KxDrawDoc* drawing = session.GetDrawDoc(0);
    ASSERT_NE(drawing, nullptr);
    drawing->GetSheet(0)->SetModified(1);
    session.TryAutoSave();
    ::kill(::getpid(), SIGKILL);
}

TEST(OrtelaCrashTest, AKilledSessionIsRecoveredAtTheNextStart)
{
    ortelatest::TempDataHome data;
    QTemporaryDir folder;
    QTemporaryDir home;
    const QString index = QDir(home.path()).filePath(QStringLiteral("backup-folders"));
    const QString project = ortelatest::CopyProject(folder.path(), QStringLiteral("Proj"));
    ortelatest::CopyProject(folder.path(), QStringLiteral("Zweit"));
    const QString lines = QDir(folder.path()).filePath(QStringLiteral("Proj.L"));
    const QString plan = ortelatest::CopyDrawing(folder.path(), QStringLiteral("Plan.M"));
    const QByteArray before[] = {CrashChecksum(project), CrashChecksum(lines), CrashChecksum(plan)};

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KX_CRASH_FOLDER"), folder.path());
    env.insert(QStringLiteral("KX_CRASH_INDEX"), index);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OrtelaCrashChild.ChangesBacksUpAndIsKilled")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("~TEMP1.KX"))));
    EXPECT_EQ(CrashChecksum(project), before[0]);
    EXPECT_EQ(CrashChecksum(lines), before[1]);
    EXPECT_EQ(CrashChecksum(plan), before[2]);
    // The second project's folder went away meanwhile: its backup cannot be put in its place.
    const QString unrestorable = QDir(folder.path()).filePath(QStringLiteral("~TEMP2.KX"));
    ASSERT_TRUE(CrashRenameProject(unrestorable, QStringLiteral("Zweit"), QStringLiteral("weg/Zweit")));
    const QByteArray kept = CrashChecksum(unrestorable);

    // The next start in another folder finds the backups through the index.
    QTemporaryDir elsewhere;
    TestOrtela next;
    next.SetBackupIndexPath(index);
    next.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    next.GetFolders()->SetCurrentDir(elsewhere.path(), 0);
    next.feedback.AnswerNext(-2); // "&Sicherung"
    ASSERT_TRUE(next.InitInstance({}));
    ASSERT_EQ(next.GetCoorDocCount(), 1);
    EXPECT_EQ(next.GetCoorDoc(0)->GetBase()->GetPointCount(), 2);
    ASSERT_NE(next.GetDrawDoc(0), nullptr);
    EXPECT_EQ(next.GetDrawDoc(0)->GetSheetCount(), 3);
    EXPECT_TRUE(next.MessagesOf(QStringLiteral("ORTELA")).last().startsWith(
        QStringLiteral("ORTELA hat 1 Projekt(e) und 3 Plan/Pläne wiederhergestellt.")));
    EXPECT_EQ(CrashChecksum(unrestorable), kept);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("~TEMP2.L"))));
    EXPECT_EQ(CrashChecksum(project), before[0]);
    EXPECT_EQ(CrashChecksum(lines), before[1]);
    EXPECT_EQ(CrashChecksum(plan), before[2]);

    // Only the user's save writes the recovered state over the original.
    KxCoorDoc* recovered = next.GetCoorDoc(0);
    ASSERT_EQ(QFileInfo(recovered->GetPathName()).canonicalFilePath(), QFileInfo(project).canonicalFilePath());
    ASSERT_EQ(recovered->DoFileSave(), 1);
    EXPECT_NE(CrashChecksum(project), before[0]);
    EXPECT_FALSE(recovered->IsModified());
}
