// Project database: the lock held against a second program, the read-only question, the folder of the locked
// file, the entry order of the hand-over archive (read back with zipinfo) and unpacking an archive beside itself:
// entries that would land outside refused, nothing replaced before the whole archive was extracted, and what is
// replaced moved to the trash.

#include "KxTestEnv.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "files/KxZip.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A file that cannot be opened reads as the text "<missing>", so one comparison tells an absent
// file from an empty one and from a filled one. Test content must therefore not be that text
// itself.
QByteArray ArchiveTestRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The folder has to exist already, since opening a file creates none. Truncating lets a later call
// replace the content instead of adding to it, and the local QFile is closed on return, so the
// bytes are on disk when the caller goes on. A failed ASSERT leaves only this helper; the calling
// test records the failure and continues.
void ArchiveTestWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Polls up to 3000 times with 10 ms between looks, so it gives up after about 30 seconds. The last
// look after the loop also counts a file that appeared during the final sleep.
bool ArchiveTestWaitFor(const QString& path)
{
    for (int wait = 0; wait < 3000 && !QFileInfo::exists(path); ++wait)
        QThread::msleep(10);
    return QFileInfo::exists(path);
}

/// Points the desktop's trash into a folder of the test for its lifetime.
class ArchiveTestTrash
{
public:
    ArchiveTestTrash() : m_previous(qgetenv("XDG_DATA_HOME"))
    {
        // Qt's trash on Linux lies under XDG_DATA_HOME, so from here on a trashed file lands in
        // m_share. The old value was read in the initializer list, before this line overwrites it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_share.path()));
    }
    // The body runs before the members are destroyed, so the variable points back to its old value
    // before the folder behind it is deleted.
    ~ArchiveTestTrash()
    {
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing; only the first may be unset again.
        if (m_previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previous);
    }
    // The freedesktop trash keeps the files themselves in Trash/files below the data folder. A
    // name that was never trashed reads as "<missing>".
    QByteArray Read(const QString& name) const { return ArchiveTestRead(m_share.filePath("Trash/files/" + name)); }

private:
    QTemporaryDir m_share;
    QByteArray m_previous;
};

// The framework builds a new fixture for each test, so the folder and the recorded questions start
// empty every time, and the folder goes with the fixture.
class KxCoorArchiveTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths of a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Only joins the folder and a relative name; nothing is created and the file need not exist.
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};
} // namespace

// ---- Lock -----------------------------------------------------------------------------------------------

// Run as a child of SecondProgramCannotTakeTheLock only: holds the lock on the project until told to let go.
TEST(KxCoorLockChild, HoldsTheLock)
{
    // The variable is both the switch and the argument: a normal run of the whole suite does not
    // have it and skips here, while the parent test sets it to the project's path.
    const QString project = qEnvironmentVariable("KX_COORLOCK_PROJECT");
    if (project.isEmpty()) GTEST_SKIP() << "runs as a child process only";
    KxCoorBase base;
    KxRecordingFeedback feedback;
    ASSERT_EQ(base.LockCPFile(1, project, feedback), 1);
    // Written only once the lock is held, because the parent starts its attempts as soon as it
    // sees this file.
    ArchiveTestWrite(project + ".ready", "");
    ASSERT_TRUE(ArchiveTestWaitFor(project + ".release"));
    // Releasing takes no path; the database knows which file it holds.
    EXPECT_EQ(base.LockCPFile(0, QString(), KxFeedback::Default()), 1);
}

// Two processes take turns through two marker files: the child creates ".ready" when it holds the
// lock, this test makes its refused attempts and then creates ".release", and the child lets go
// and ends.
TEST_F(KxCoorArchiveTest, SecondProgramCannotTakeTheLock)
{
    const QString project = Path("proj.KX");
    // The listed data file is missing: a load that got past the lock would say so.
    ArchiveTestWrite(project, "NAME=proj\r\nDATA=L\r\n");
    QProcess holder;
    // The child needs the parent's environment to start in the same way, so the one variable is
    // added to a copy of it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KX_COORLOCK_PROJECT", project);
    holder.setProcessEnvironment(env);
    // The child is this same test program. The filter limits it to the one test that holds the
    // lock; without it the child would run this test too and start further children.
    holder.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KxCoorLockChild.HoldsTheLock"});
    ASSERT_TRUE(ArchiveTestWaitFor(project + ".ready")) << holder.readAllStandardOutput().toStdString();

    KxCoorBase second;
    EXPECT_EQ(second.LockCPFile(1, project, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 1) << "the file's sharing message";
    // A recorder of its own keeps the sharing message counted above out of the load's questions,
    // so the first entry is surely the load's.
    KxRecordingFeedback loading;
    EXPECT_EQ(second.LoadDatabase(project, 0, loading), 0);
    ASSERT_EQ(loading.Questions().size(), 1) << loading.Messages().join(u'\n').toStdString();
    EXPECT_EQ(loading.Questions().front().question.module, QStringLiteral("File")) << "stopped at the lock";
    // The extension is set to "KX" whatever the path carried.
    EXPECT_EQ(second.LockCPFile(1, Path("proj.L"), feedback), 0);

    ArchiveTestWrite(project + ".release", "");
    // The lock is tried again only after the child has ended, so the next attempt does not race
    // with its release.
    ASSERT_TRUE(holder.waitForFinished(30000));
    // The exit code carries the child's own assertions over here; a failed check there makes it
    // non-zero.
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardOutput().toStdString();
    EXPECT_EQ(second.LockCPFile(1, project, feedback), 1) << "free once the holder ended";
    KxFile other;
    other.SetFeedback(&feedback);
    // The same open with the same mode is tried while the lock is held and after its release, 0
    // and then 1, so the lock is the only difference.
    EXPECT_EQ(other.Open(project, 1025), 0) << "held against this process's other opens too";
    EXPECT_EQ(second.LockCPFile(0, QString(), KxFeedback::Default()), 1);
    EXPECT_EQ(other.Open(project, 1025), 1) << "released";
    other.Close();
}

TEST_F(KxCoorArchiveTest, LockOfAMissingFileFailsSilentlyAndFolderIsKept)
{
    KxCoorBase base;
    EXPECT_EQ(base.GetCpFilePath(), QString()) << "never locked";
    EXPECT_EQ(base.LockCPFile(1, Path("none.KX"), feedback), 0);
    // The result 0 is the only sign of a missing file, unlike a file held elsewhere, which also
    // brings a message.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(base.LockCPFile(1, QString(), feedback), 0) << "no document, no path";

    ArchiveTestWrite(Path("proj.KX"), "NAME=proj\r\n");
    ASSERT_EQ(base.LockCPFile(1, Path("proj.KX"), feedback), 1);
    EXPECT_EQ(base.LockCPFile(0, QString(), KxFeedback::Default()), 1);
    // Releasing does not clear the folder. It comes back absolute and with a closing slash, so a
    // file name can be appended directly.
    EXPECT_EQ(base.GetCpFilePath(), QDir(dir.path()).absolutePath() + u'/') << "the folder it last held";
}

TEST_F(KxCoorArchiveTest, ReadOnlyProjectFileAsksBeforeTheProtectionGoes)
{
    // The question depends on the owner's write bit alone (root writes whatever the mode says).
    struct Case
    {
        bool readOnly;
        // The reply queued in the recorder. In the first row it stays unused, because a writable
        // file raises no question.
        std::int64_t answer;
        int result;
        int questions;
        bool writableAfter;
    };
    // A writable file passes unasked; a read-only one asks once. The answer 1 clears the
    // protection and gives 1, the answer -2 gives 0 and leaves the file read-only.
    const Case cases[] = {
        {false, 1, 1, 0, true},
        {true, 1, 1, 1, true},
        {true, -2, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The first two rows both answer 1 and so share the name "ro1.KX"; the third uses
        // "ro-2.KX".
        const QString path = Path(QStringLiteral("ro%1.KX").arg(c.answer));
        ArchiveTestWrite(path, "NAME=ro\r\n");
        // The protection comes after the content, since a read-only file could not be opened for
        // writing.
        QFile::setPermissions(path, c.readOnly ? QFile::ReadOwner : (QFile::ReadOwner | QFile::WriteOwner));
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        KxCoorBase base;
        EXPECT_EQ(base.ClearReadOnly(path, asked), c.result) << c.readOnly << " " << c.answer;
        // Fatal on a wrong count, so that front() below is not called on an empty list.
        ASSERT_EQ(asked.Questions().size(), c.questions);
        if (c.questions) {
            EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("Nur-Lesen-Status")));
        }
        EXPECT_EQ((QFile::permissions(path) & QFile::WriteOwner) != 0, c.writableAfter);
        // The write bit is given back so that the next row can write a file of the same name.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// ---- Hand-over archive ----------------------------------------------------------------------------------

// Data sets, project file, data files in kind order, then the back scenes' images and their world files (the
// world file found whatever its letter case, stored under its real name); a missing image is counted and
// announced, the archive still written.
TEST_F(KxCoorArchiveTest, ArchiveEntriesComeInTheirOrder)
{
    // The order is read by a separate tool and not by the class that wrote the archive.
    const QString zipinfo = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
    if (zipinfo.isEmpty()) GTEST_SKIP() << "zipinfo (unzip) is not installed";
    QDir(dir.path()).mkpath(QStringLiteral("tmp/Daten"));
    // The closing slash matters: this folder is the part that is dropped from the paths, so
    // "tmp/Daten/OBJECTS.DAT" is stored as "Daten/OBJECTS.DAT".
    const QString temp = Path("tmp/");
    for (const char* name : {"tmp/Daten/OBJECTS.DAT", "tmp/hand.KX", "tmp/hand.L", "tmp/hand.A", "tmp/hand.X"})
        ArchiveTestWrite(Path(QString::fromUtf8(name)), QByteArray(name) + "\r\n");
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(Path("images/plan.png")));
    // This image has to exist while it is added to the sheet; it is removed only after the sheet
    // is closed.
    ASSERT_TRUE(image.save(Path("images/gone.png")));
    // The name differs from plan.png in letter case, so on a case-sensitive file system a plain
    // lookup of "plan.pgw" would miss it.
    ArchiveTestWrite(Path("images/PLAN.PGW"), "0.1\r\n0\r\n0\r\n-0.1\r\n100\r\n200\r\n");

    auto sheet = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Hintergrund"));
    double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 60.0, 40.0};
    sheet->Start(params, 0, 1, 1);
    ASSERT_EQ(sheet->AddImage(1.0, 1.0, 0.5, 0.0, Path("images/plan.png"), 0, 0, nullptr, nullptr, nullptr, &feedback),
              1);
    ASSERT_EQ(sheet->AddImage(5.0, 5.0, 0.5, 0.0, Path("images/gone.png"), 0, 0, nullptr, nullptr, nullptr, &feedback),
              1);
    sheet->Close();
    ASSERT_TRUE(QFile::remove(Path("images/gone.png"))) << "an image gone since it was loaded";
    std::vector<std::unique_ptr<KxDrawSheet>> scenes;
    scenes.push_back(std::move(sheet));

    KxCoorBase base;
    // The order of this list is the order expected in the archive; the images follow from the
    // scenes.
    const std::vector<QString> files = {Path("tmp/Daten/OBJECTS.DAT"), Path("tmp/hand.KX"), Path("tmp/hand.L"),
                                        Path("tmp/hand.A"), Path("tmp/hand.X")};
    const QString archive = Path("hand.KXZ");
    KxRecordingFeedback packing;
    ASSERT_EQ(base.CreateArchive(archive, temp, files, scenes, packing), 1);

    QProcess list;
    list.start(zipinfo, {QStringLiteral("-1"), archive});
    ASSERT_TRUE(list.waitForFinished(30000));
    // With -1 zipinfo prints one bare name per line, and the empty piece after the last line break
    // is skipped. The images stand without their "images/" folder, and gone.png leaves no entry.
    EXPECT_EQ(QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"Daten/OBJECTS.DAT", "hand.KX", "hand.L", "hand.A", "hand.X", "plan.png", "PLAN.PGW"}));
    ASSERT_EQ(packing.Questions().size(), 1);
    EXPECT_EQ(packing.Messages().front(),
              QStringLiteral("Von 2 Bildern wurden 1 nicht gefunden. Näheres im Protokoll."));
}

// ---- Unpacking ------------------------------------------------------------------------------------------

TEST_F(KxCoorArchiveTest, DirectUnpackPutsTheProjectUnderTheArchiveName)
{
    QDir(dir.path()).mkpath(QStringLiteral("pack"));
    // The packed files are called "other" while the archive is called "site", so a file under the
    // archive's name shows that it was renamed.
    ArchiveTestWrite(Path("pack/other.KX"), "NAME=other\r\nDATA=L\r\n");
    ArchiveTestWrite(Path("pack/other.L"), "new points\r\n");
    ArchiveTestWrite(Path("pack/plan.png"), "image");
    KxZip zip(Path("site.KXZ"));
    ASSERT_EQ(zip.Pack(Path("pack/"), {Path("pack/other.KX"), Path("pack/other.L"), Path("pack/plan.png")}, 5), 1);
    // Two old files have a counterpart in the archive and the third, site.G, has none, which
    // covers replacing and keeping in one run.
    ArchiveTestWrite(Path("site.KX"), "NAME=site old\r\n");
    ArchiveTestWrite(Path("site.L"), "old points\r\n");
    ArchiveTestWrite(Path("site.G"), "old terrain\r\n");

    // Has to stand before the unpack; otherwise the replaced files would go to the trash of the
    // user who runs the tests.
    const ArchiveTestTrash trash;
    int changed = 0;
    ASSERT_EQ(KxCoorBase::UnzipArchive(Path("site.KXZ"), 1, &changed, feedback), 1);
    EXPECT_EQ(trash.Read("site.KX"), "NAME=site old\r\n") << "what the unpack replaced is in the trash";
    EXPECT_EQ(trash.Read("site.L"), "old points\r\n");
    EXPECT_EQ(trash.Read("site.G"), "<missing>") << "not replaced, not trashed";
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ArchiveTestRead(Path("site.KX")), "NAME=other\r\nDATA=L\r\n");
    EXPECT_EQ(ArchiveTestRead(Path("site.L")), "new points\r\n");
    EXPECT_EQ(ArchiveTestRead(Path("site.G")), "old terrain\r\n") << "not in the archive: kept";
    EXPECT_FALSE(QFileInfo::exists(Path("plan.png"))) << "other entries stay out";
    EXPECT_TRUE(QFileInfo::exists(Path("site.KXZ"))) << "the archive stays";
    // Hidden entries are listed as well, so a leftover working folder whose name starts with a dot
    // would also show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"pack", "site.G", "site.KX", "site.KXZ", "site.L"}))
        << "no temporary folder left";
    EXPECT_EQ(KxCoorBase::UnzipArchive(Path("site.KXZ"), 0, &changed, feedback), 0) << "needs the dialog";
}

// The project files get the archive's name as the load-from-archive dialog gives it to them: exactly the
// archive's name, data files that differ from the project file in letter case only going with it, a data file
// of the archive's name in the archive giving way; what they replace beside the archive goes to the trash.
TEST_F(KxCoorArchiveTest, DirectUnpackRenamesTheProjectFilesAsTheDialogDoes)
{
    // The third row traced, for an archive B.KXZ: A.KX becomes B.KX, A.L becomes B.L, the packed
    // B.L gives way to it, and B.G, which no entry supplies, keeps its old content.
    const struct
    {
        std::vector<const char*> entries;
        std::vector<const char*> placed; ///< the entry that ends up as B.KX, B.L, B.G ("" none: the old one kept)
    } cases[] = {
        {{"b.KX", "b.L"}, {"b.KX", "b.L", ""}},
        {{"A.KX", "a.L", "A.G"}, {"A.KX", "a.L", "A.G"}},
        {{"A.KX", "A.L", "B.L"}, {"A.KX", "A.L", ""}},
    };
    // Targets, old contents and the placed entries of a row share one index: 0 for the project
    // file, 1 for ".L", 2 for ".G".
    const QString targets[] = {QStringLiteral("B.KX"), QStringLiteral("B.L"), QStringLiteral("B.G")};
    const QByteArray old[] = {"NAME=B old\r\n", "old points\r\n", "old terrain\r\n"};
    int run = 0;
    for (const auto& c : cases) {
        const QString folder = Path(QStringLiteral("case%1").arg(run++));
        QDir().mkpath(folder + QStringLiteral("/pack"));
        std::vector<QString> packed;
        for (const char* entry : c.entries) {
            packed.push_back(folder + QStringLiteral("/pack/") + QString::fromLatin1(entry));
            // Each entry contains its own name, for example "entry a.L", so the content of a
            // target tells which entry ended up there.
            ArchiveTestWrite(packed.back(), QByteArray("entry ") + entry);
        }
        const QString archive = folder + QStringLiteral("/B.KXZ");
        KxZip zip(archive);
        ASSERT_EQ(zip.Pack(folder + QStringLiteral("/pack/"), packed, 5), 1);
        for (int i = 0; i < 3; ++i)
            ArchiveTestWrite(folder + u'/' + targets[i], old[i]);

        // A new trash for each row, since the rows trash the same names and a file of an earlier
        // row would answer for a later one.
        const ArchiveTestTrash trash;
        int changed = 0;
        ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 1, &changed, feedback), 1) << c.entries.front();
        EXPECT_EQ(changed, 1) << c.entries.front();
        for (int i = 0; i < 3; ++i) {
            const QByteArray entry(c.placed[std::size_t(i)]);
            EXPECT_EQ(ArchiveTestRead(folder + u'/' + targets[i]), entry.isEmpty() ? old[i] : "entry " + entry)
                << c.entries.front() << " " << targets[i].toStdString();
            // The counterpart of the check above: a target that was replaced has its old content
            // in the trash, and one that was kept has nothing there.
            EXPECT_EQ(trash.Read(targets[i]), entry.isEmpty() ? QByteArray("<missing>") : old[i])
                << c.entries.front() << " " << targets[i].toStdString();
        }
        // Only files are listed, which leaves out the pack folder; an entry left under its own
        // name, such as a.L, would show up here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"B.G", "B.KX", "B.KXZ", "B.L"}))
            << c.entries.front();
    }
}

// Without a trash to take the old files, the unpack keeps them and reports that it failed.
TEST_F(KxCoorArchiveTest, DirectUnpackKeepsWhatTheTrashRefuses)
{
    QDir(dir.path()).mkpath(QStringLiteral("pack"));
    ArchiveTestWrite(Path("pack/site.KX"), "NAME=new\r\n");
    KxZip zip(Path("site.KXZ"));
    ASSERT_EQ(zip.Pack(Path("pack/"), {Path("pack/site.KX")}, 5), 1);
    ArchiveTestWrite(Path("site.KX"), "NAME=site old\r\n");
    ArchiveTestWrite(Path("no-folder"), "a file where the data folder would be");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // The data folder now names a plain file, below which no trash folder can be created.
    // ArchiveTestTrash would provide a working one, so the variable is saved and restored by hand.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("no-folder")));

    int changed = 0;
    // Not fatal on purpose of order: the variable must be restored below even when this check
    // fails, or the following tests would inherit it.
    EXPECT_EQ(KxCoorBase::UnzipArchive(Path("site.KXZ"), 1, &changed, feedback), 0);
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
    EXPECT_EQ(ArchiveTestRead(Path("site.KX")), "NAME=site old\r\n");
}

// Entries that would land outside the folder, and a damaged entry: nothing is replaced, nothing written outside.
TEST_F(KxCoorArchiveTest, UnsafeOrDamagedArchiveReplacesNothing)
{
    const char* const archives[] = {"slip_parent.kxz", "slip_absolute.kxz", "slip_drive.kxz", "slip_link.kxz",
                                    "corrupt.kxz"};
    // The archive lies one level below the test's folder, so an entry that climbs to the parent
    // would appear as proj.L in a place the test can look at.
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    const ArchiveTestTrash trash;
    for (const char* name : archives) {
        const QString archive = Path(QStringLiteral("work/proj.KXZ"));
        // QFile::copy does not overwrite an existing file, so the archive of the previous round
        // has to go first.
        QFile::remove(archive);
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("coorbase/") + QString::fromUtf8(name)), archive));
        // Both files are written anew for each archive, so every round starts from the same old
        // contents.
        ArchiveTestWrite(Path("work/proj.KX"), "NAME=proj old\r\n");
        ArchiveTestWrite(Path("work/proj.L"), "old points\r\n");
        KxRecordingFeedback refused;
        int changed = 0;
        EXPECT_EQ(KxCoorBase::UnzipArchive(archive, 1, &changed, refused), 0) << name;
        EXPECT_EQ(ArchiveTestRead(Path("work/proj.KX")), "NAME=proj old\r\n") << name;
        EXPECT_EQ(ArchiveTestRead(Path("work/proj.L")), "old points\r\n") << name;
        EXPECT_FALSE(QFileInfo::exists(Path("proj.L"))) << name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kx-slip-absolute/proj.L"))) << name;
        // The listing has to be exactly the three files put there, so neither a working folder nor
        // a partly extracted file may remain after the refusal.
        EXPECT_EQ(QDir(Path("work")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"proj.KX", "proj.KXZ", "proj.L"}))
            << name;
        EXPECT_EQ(trash.Read("proj.KX"), "<missing>") << name;
    }
}
