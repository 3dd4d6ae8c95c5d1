// Recovery after a crash: the backups a session left beside its project and drawing are offered at the next start
// in that folder. A recovered project holds the backup's content in memory while its files on disk stay the
// original ones until the user saves; an old backup goes only once the recovered state is backed up again.

#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "document/KxDrawDoc.h"
#include "project/ui/KxCoorDoc.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
using ortelatest::TestOrtela;

QByteArray RecoveryChecksum(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

/// The names of the folder's project and backup files (not the program's list and error files).
QStringList RecoveryFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("Proj*"), QStringLiteral("~*")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

void RecoverySetAge(const QString& path, int secondsAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

/// A program whose timer writes the real backups.
class BackupWritingOrtela : public TestOrtela
{
protected:
    void SaveBackups() override { ORTELA::SaveBackups(); }
};

/// A folder with the project "Proj" (three points) and the backup "~TEMP1" that a session wrote of it before it
/// died; then the original was saved again with one point only.
class RecoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_dir.path();
        m_project = ortelatest::CopyProject(m_folder, QStringLiteral("Proj"));
        WriteCrashBackup();
        QFile lines(QDir(m_folder).filePath(QStringLiteral("Proj.L")));
        ASSERT_TRUE(lines.open(QIODevice::ReadWrite));
        const QByteArray first = lines.readLine();
        lines.resize(0);
        lines.write(first);
        lines.close();
        m_originalKx = RecoveryChecksum(m_project);
        m_originalL = RecoveryChecksum(QDir(m_folder).filePath(QStringLiteral("Proj.L")));
    }

    /// A session opens the project, backs it up and "crashes": its backup files are left behind.
    void WriteCrashBackup()
    {
        QTemporaryDir keep;
        {
            BackupWritingOrtela session;
            session.SetBackupIndexPath(IndexPath());
            session.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
            ASSERT_TRUE(session.InitInstance({m_project}));
            ASSERT_EQ(session.GetCoorDocCount(), 1);
            session.GetCoorDoc(0)->GetBase()->GetUndo()->MarkChanged();
            session.TryAutoSave();
            for (const QString& name : QDir(m_folder).entryList({QStringLiteral("~TEMP1.*")}, QDir::Files))
                ASSERT_TRUE(QFile::copy(QDir(m_folder).filePath(name), QDir(keep.path()).filePath(name)));
        }
        for (const QString& name : RecoveryFiles(keep.path()))
            ASSERT_TRUE(QFile::copy(QDir(keep.path()).filePath(name), QDir(m_folder).filePath(name)));
        ASSERT_TRUE(QFileInfo::exists(QDir(m_folder).filePath(QStringLiteral("~TEMP1.KX"))));
    }

    /// Starts the program in the folder with the answers to its questions and the files of its command line.
    void Start(std::initializer_list<std::int64_t> answers, const QStringList& files = {}, QString current = {})
    {
        m_app = std::make_unique<TestOrtela>();
        m_app->SetBackupIndexPath(IndexPath());
        m_app->SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        m_app->GetFolders()->SetCurrentDir(current.isEmpty() ? m_folder : current, 0);
        for (const std::int64_t answer : answers)
            m_app->feedback.AnswerNext(answer);
        ASSERT_TRUE(m_app->InitInstance(files));
    }

    /// The index of backup folders that the sessions of a test share.
    QString IndexPath() const { return QDir(m_home.path()).filePath(QStringLiteral("backup-folders")); }
    QString Path(const char* name) const { return QDir(m_folder).filePath(QString::fromLatin1(name)); }
    void ExpectOriginalsUnchanged() const
    {
        EXPECT_EQ(RecoveryChecksum(m_project), m_originalKx);
        EXPECT_EQ(RecoveryChecksum(Path("Proj.L")), m_originalL);
    }

    ortelatest::TempDataHome m_data;
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_project;
    QByteArray m_originalKx;
    QByteArray m_originalL;
    std::unique_ptr<TestOrtela> m_app;
};

struct RecoveryAges
{
    int backupAge;
    int originalAge;
    unsigned text;
    unsigned flags;
};

class RecoveryVersionTest : public RecoveryTest, public ::testing::WithParamInterface<RecoveryAges>
{
};

TEST_P(RecoveryVersionTest, TakingTheBackupKeepsTheOriginalFilesAndBacksUpTheRecoveredProjectAgain)
{
    const RecoveryAges& c = GetParam();
    RecoverySetAge(Path("~TEMP1.KX"), c.backupAge);
    RecoverySetAge(m_project, c.originalAge);
    Start({-2}); // "&Sicherung"
    ASSERT_GE(m_app->feedback.Questions().size(), 2);
    const KxQuestion& asked = m_app->feedback.Questions().front().question;
    EXPECT_EQ(asked.textId, c.text);
    EXPECT_EQ(asked.flags, c.flags);
    EXPECT_EQ(asked.picture, 1075u);
    EXPECT_TRUE(asked.Message().contains(QStringLiteral("Proj.KX")));

    ASSERT_EQ(m_app->GetCoorDocCount(), 1);
    KxCoorDoc* doc = m_app->GetCoorDoc(0);
    EXPECT_EQ(QFileInfo(doc->GetPathName()).fileName(), QStringLiteral("Proj.KX"));
    EXPECT_EQ(doc->GetBase()->GetPointCount(), 3);
    EXPECT_EQ(m_app->GetCoorModifiedCount(), 1);
    ExpectOriginalsUnchanged();
    // The recovered content is backed up under another number before the old backup went.
    const int number = doc->GetBackupNumber();
    EXPECT_NE(number, 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(m_folder).filePath(QStringLiteral("~TEMP%1.KX").arg(number))));
    EXPECT_FALSE(QFileInfo::exists(Path("~TEMP1.KX")));
    EXPECT_FALSE(QFileInfo::exists(Path("~TEMP1.L")));
    EXPECT_FALSE(QFileInfo::exists(Path("~~TEMP1.KX")));
    EXPECT_EQ(m_app->MessagesOf(QStringLiteral("ORTELA")).last(),
              QStringLiteral("ORTELA hat 1 Projekt(e) und 0 Plan/Pläne wiederhergestellt.\n\nWir bedauern die "
                             "Unannehmlichkeiten durch einen möglichen Datenverlust.\n\nSpeichern Sie bitte alle "
                             "wiederhergestellten Projekte und / oder Pläne sofort, denn die Sicherungsdateien sind "
                             "bereits gelöscht!"));
}

INSTANTIATE_TEST_SUITE_P(BackupNewerOrOlder, RecoveryVersionTest,
                         ::testing::Values(RecoveryAges{10, 100, 31307, 11}, RecoveryAges{100, 10, 31308, 1}));

TEST_F(RecoveryTest, KeepingTheOriginalDeletesTheBackupButNotTheDrawingBackupOfItsNumber)
{
    ortelatest::WriteFile(m_folder, QStringLiteral("~TEMP1.MF"), "drawing backup");
    Start({1});
    ASSERT_EQ(m_app->GetCoorDocCount(), 1);
    EXPECT_EQ(m_app->GetCoorDoc(0)->GetBase()->GetPointCount(), 1);
    EXPECT_EQ(m_app->GetCoorModifiedCount(), 0);
    ExpectOriginalsUnchanged();
    EXPECT_EQ(RecoveryFiles(m_folder),
              QStringList({QStringLiteral("Proj.KX"), QStringLiteral("Proj.L"), QStringLiteral("~TEMP1.MF")}));
}

TEST_F(RecoveryTest, CancelOrAProjectHeldByAnotherSessionLeavesEveryFileWhereItWas)
{
    const QStringList before = RecoveryFiles(m_folder);
    // "&Abbrechen", and the box closed without a button.
    for (const std::int64_t answer : {-3, 2}) {
        Start({answer});
        EXPECT_EQ(m_app->GetCoorDocCount(), 0) << answer;
        EXPECT_EQ(m_app->feedback.Questions().size(), 1) << answer;
        m_app.reset();
        EXPECT_EQ(RecoveryFiles(m_folder), before) << answer;
    }

    const int fd = ::open(QFile::encodeName(m_project).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    Start({-2});
    ::close(fd);
    EXPECT_EQ(m_app->GetCoorDocCount(), 0);
    EXPECT_EQ(RecoveryFiles(m_folder), before);
    ExpectOriginalsUnchanged();
}

TEST_F(RecoveryTest, WithoutOriginalTheBackupOpensUnderItsNameWithoutQuestion)
{
    QFile::remove(m_project);
    QFile::remove(Path("Proj.L"));
    Start({});
    ASSERT_EQ(m_app->GetCoorDocCount(), 1);
    EXPECT_EQ(m_app->GetCoorDoc(0)->GetBase()->GetPointCount(), 3);
    EXPECT_EQ(m_app->feedback.Questions().size(), 1); // the summary only
}

TEST_F(RecoveryTest, AnOriginalOpenInThisSessionMakesTheRecoveredProjectTakeANumberedName)
{
    Start({-2}, {m_project});
    ASSERT_EQ(m_app->GetCoorDocCount(), 2);
    EXPECT_EQ(QFileInfo(m_app->GetCoorDoc(1)->GetPathName()).fileName(), QStringLiteral("Proj1.KX"));
    EXPECT_EQ(m_app->GetCoorDoc(1)->GetBase()->GetPointCount(), 3);
    EXPECT_EQ(m_app->GetCoorDoc(0)->GetBase()->GetPointCount(), 1);
    ExpectOriginalsUnchanged();
    EXPECT_FALSE(QFileInfo::exists(Path("Proj1.KX")));
}

TEST_F(RecoveryTest, DrawingBackupOfTheSavedKindIsLoadedAndBackedUpAgain)
{
    QFile::remove(Path("~TEMP1.KX"));
    QFile::remove(Path("~TEMP1.L"));
    ortelatest::CopyDrawing(m_folder, QStringLiteral("~TEMP3.M"));
    ortelatest::WriteFile(m_folder, QStringLiteral("~TEMP4.MF"), "other kind");
    Start({});
    KxDrawDoc* drawing = m_app->GetDrawDoc(0);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetSheetCount(), 3);
    EXPECT_FALSE(QFileInfo::exists(Path("~TEMP3.M")));
    EXPECT_TRUE(QFileInfo::exists(drawing->GetAutoPath()));
    EXPECT_TRUE(QFileInfo::exists(Path("~TEMP4.MF")));
    EXPECT_TRUE(m_app->MessagesOf(QStringLiteral("ORTELA")).last().startsWith(
        QStringLiteral("ORTELA hat 0 Projekt(e) und 3 Plan/Pläne wiederhergestellt.")));
}

TEST_F(RecoveryTest, BackupBesideAProjectElsewhereIsFoundThroughTheFoldersOfWrittenBackups)
{
    QTemporaryDir elsewhere;
    Start({-2}, {}, elsewhere.path());
    ASSERT_EQ(m_app->GetCoorDocCount(), 1);
    EXPECT_EQ(m_app->GetCoorDoc(0)->GetBase()->GetPointCount(), 3);
    ExpectOriginalsUnchanged();
    m_app.reset();
    // The recovered project went with the end of the session, its backups with it: nothing is offered again.
    Start({}, {}, elsewhere.path());
    EXPECT_TRUE(m_app->feedback.Questions().isEmpty());
}

TEST_F(RecoveryTest, NothingToRecoverAsksNothing)
{
    QFile::remove(Path("~TEMP1.KX"));
    Start({});
    EXPECT_TRUE(m_app->feedback.Questions().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Path("~TEMP1.L")));
}
} // namespace
