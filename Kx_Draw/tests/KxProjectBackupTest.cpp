// The files of a project backup: which backups are offered, the project name, and the moves of a recovery that
// keep every original and never overwrite a file left aside earlier.

#include "recovery/KxProjectBackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
QString BackupTestWrite(const QString& folder, const QString& name, const QByteArray& content)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray BackupTestRead(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList BackupTestNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

/// Holds an exclusive advisory lock on a file as a running session does.
class BackupTestLock
{
public:
    explicit BackupTestLock(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~BackupTestLock() { ::close(m_fd); }

private:
    int m_fd;
};
} // namespace

TEST(KxProjectBackupTest, FindOffersOnlyUnheldBackupsOfTheWantedKind)
{
    QTemporaryDir dir;
    for (const char* name : {"~TEMP1.KX", "~TEMP1.L", "~TEMP1.M", "~TEMP2.kx", "~TEMP3.MF", "~TEMP4.KX", "~~TEMP5.KX",
                             "Proj.KX", "x~TEMP6.KX"})
        BackupTestWrite(dir.path(), QString::fromLatin1(name), "NAME=p\n");
    const BackupTestLock live(QDir(dir.path()).filePath(QStringLiteral("~TEMP4.KX")));

    EXPECT_EQ(BackupTestNames(KxProjectBackup::Find(dir.path(), false, 0)),
              QStringList({QStringLiteral("~TEMP1.KX"), QStringLiteral("~TEMP2.kx")}));
    EXPECT_EQ(BackupTestNames(KxProjectBackup::Find(dir.path(), true, 0)), QStringList{QStringLiteral("~TEMP1.M")});
    EXPECT_EQ(BackupTestNames(KxProjectBackup::Find(dir.path(), true, 1)), QStringList{QStringLiteral("~TEMP3.MF")});
}

TEST(KxProjectBackupTest, NameIsTheRestOfTheFirstExactNameLine)
{
    const struct
    {
        const char* content;
        const char* name;
    } cases[] = {
        {"!comment\r\nDATA=L\r\nNAME=Musterhausen\r\nNAME=Other\r\n", "Musterhausen"},
        {"name=lower\r\n NAME=indented\r\n", ""},
        {"DATA=L\r\n", ""},
        {"NAME=Flur 7\r\n", "Flur 7"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const KxProjectBackup backup(BackupTestWrite(dir.path(), QStringLiteral("~TEMP1.KX"), c.content));
        EXPECT_EQ(backup.ReadName(), QString::fromUtf8(c.name)) << c.content;
    }
    EXPECT_EQ(KxProjectBackup(QStringLiteral("/nonexistent/~TEMP1.KX")).ReadName(), QString());
}

TEST(KxProjectBackupTest, MoveInSwapsTheFilesAndMoveOutPutsEveryOneBack)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    KxProjectBackup backup(BackupTestWrite(folder, QStringLiteral("~TEMP1.KX"), "backup kx"));
    BackupTestWrite(folder, QStringLiteral("~TEMP1.L"), "backup l");
    BackupTestWrite(folder, QStringLiteral("~TEMP1.M"), "drawing backup");
    BackupTestWrite(folder, QStringLiteral("Proj.KX"), "original kx");
    BackupTestWrite(folder, QStringLiteral("Proj.L"), "original l");
    // Left by an interrupted recovery: the only copy of an original, which must survive.
    BackupTestWrite(folder, QStringLiteral("~~TEMP1.KX"), "older aside");
    EXPECT_EQ(backup.Extensions(), QStringList({QStringLiteral("KX"), QStringLiteral("L")}));

    ASSERT_TRUE(backup.MoveIn(QStringLiteral("Proj")));
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("Proj.KX")), "backup kx");
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("Proj.L")), "backup l");
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("~~TEMP1.KX")), "older aside");
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("~~~TEMP1.KX")), "original kx");
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("~~TEMP1.L")), "original l");
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("~TEMP1.M")), "drawing backup");

    ASSERT_TRUE(backup.MoveOut());
    const QStringList expected{QStringLiteral("Proj.KX"), QStringLiteral("Proj.L"), QStringLiteral("~TEMP1.KX"),
                               QStringLiteral("~TEMP1.L"), QStringLiteral("~TEMP1.M"), QStringLiteral("~~TEMP1.KX")};
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("Proj.KX")), "original kx");
    EXPECT_EQ(BackupTestRead(folder, QStringLiteral("~TEMP1.L")), "backup l");
}

TEST(KxProjectBackupTest, MoveInWithoutOriginalsAndDeleteKeepTheDrawingBackup)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    KxProjectBackup backup(BackupTestWrite(folder, QStringLiteral("~TEMP2.KX"), "backup kx"));
    BackupTestWrite(folder, QStringLiteral("~TEMP2.MF"), "drawing backup");
    ASSERT_TRUE(backup.MoveIn(QStringLiteral("New")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("New.KX"), QStringLiteral("~TEMP2.MF")}));
    ASSERT_TRUE(backup.MoveOut());
    EXPECT_TRUE(backup.Delete());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList{QStringLiteral("~TEMP2.MF")});
}
