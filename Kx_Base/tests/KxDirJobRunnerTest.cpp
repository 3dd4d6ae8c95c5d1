// The file jobs on temporary trees: copies, moves, renames, new files and deletions, with name clashes,
// folders into themselves, cancelled copies and names that try to leave their folder. The expected trees
// are written out by hand from what the job asks for.

#include "dirview/KxDirJobRunner.h"
#include "testsupport/KxRecordingFeedback.h"
#include "framework/KxNKCommand.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

// Gives each test a fresh src folder with two files and a nested job folder, and an empty dst
// beside it. Tests run a command text through KxDirJobRunner and compare whole trees, so an
// unexpected extra entry fails as surely as a missing one.
class KxDirJobRunnerTree : public ::testing::Test
{
protected:
    // Creates missing parent folders and replaces the content of an existing file. A failed ASSERT
    // leaves only this function, not the test that called it.
    static void Write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    /// Every entry below root: relative path -> content ("<dir>" for folders, "-> target" for links).
    static std::map<QString, QByteArray> Tree(const QString& root)
    {
        std::map<QString, QByteArray> tree;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            const QString relative = QDir(root).relativeFilePath(path);
            // Links are tested before folders because isDir() follows them.
            if (info.isSymLink())
                tree[relative] = "-> " + info.symLinkTarget().toUtf8();
            else if (info.isDir())
                tree[relative] = "<dir>";
            else {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                tree[relative] = file.readAll();
            }
        }
        return tree;
    }

    // Builds a command field by field for cases where the test wants to set the raw fields itself.
    // JSON escapes quotes and line breaks, and a bar needs no escaping, so odd names stay one
    // field.
    static QString Text(const QStringList& fields)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(fields)).toJson(QJsonDocument::Compact));
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both folders end in a slash, so names are appended to them directly throughout the
        // tests.
        m_src = m_dir.path() + QStringLiteral("/src/");
        m_dst = m_dir.path() + QStringLiteral("/dst/");
        Write(m_src + QStringLiteral("a.txt"), "alpha");
        Write(m_src + QStringLiteral("b.dat"), "beta");
        Write(m_src + QStringLiteral("job/raw/p1.gsi"), "sights");
        Write(m_src + QStringLiteral("job/notes.LOG"), "log");
        QDir().mkpath(m_dst);
    }

    // Copies for move 0 and moves for move 1. The 3 handed to Run comes back as the first field of
    // the reply.
    QStringList Copy(int move, const QStringList& names, const QString& mask = QStringLiteral("*.*"))
    {
        KxNKCommand command = KxNKCommand::Copy(0, 0, move, m_src, m_dst, mask);
        for (const QString& name : names)
            command.AddPath(m_src + name);
        return KxDirJobRunner(m_feedback).Run(command.Text(), 3);
    }

    QTemporaryDir m_dir;
    QString m_src, m_dst;
    KxRecordingFeedback m_feedback;
};
TEST_F(KxDirJobRunnerTree, CopiesFilesAndFoldersWholeAndRepliesWithBothFolders)
{
    const QDateTime stamp(QDate(2024, 5, 17), QTime(8, 30, 0), QTimeZone::utc());
    QFile old(m_src + QStringLiteral("job/notes.LOG"));
    // setFileTime needs an open file, and ReadWrite keeps the content where WriteOnly would empty
    // it.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(stamp, QFileDevice::FileModificationTime));
    old.close();
    QFile::setPermissions(m_src + QStringLiteral("a.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const auto before = Tree(m_src);
    const QStringList reply = Copy(0, {QStringLiteral("a.txt"), QStringLiteral("job")});
    EXPECT_EQ(QFileInfo(m_dst + QStringLiteral("job/notes.LOG")).lastModified().toUTC(), stamp);
    // Qt reports the current user's access in the 0x0700 bits. A file with owner and group read
    // may give 0x4440; masked with 0x7077 this leaves 0x4040, which is ReadOwner | ReadGroup
    // whoever runs the test.
    const QFileDevice::Permissions modeBits(0x7777 & ~0x0700); // owner, group, other (not the user's access)
    EXPECT_EQ(QFileInfo(m_dst + QStringLiteral("a.txt")).permissions() & modeBits,
              QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The reply starts with the number given to Run, then the command's first two fields, then
    // source and target folder.
    EXPECT_EQ(reply, (QStringList{"3", "0", "0", m_src, m_dst}));
    const std::map<QString, QByteArray> expected{{"a.txt", "alpha"},
                                                 {"job", "<dir>"},
                                                 {"job/notes.LOG", "log"},
                                                 {"job/raw", "<dir>"},
                                                 {"job/raw/p1.gsi", "sights"}};
    EXPECT_EQ(Tree(m_dst), expected);
    EXPECT_EQ(Tree(m_src), before);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

// Everything named must be complete in the target and gone from the source, while a.txt, which was
// not named, stays.
TEST_F(KxDirJobRunnerTree, MoveRemovesTheSourceOnlyAfterItArrived)
{
    Copy(1, {QStringLiteral("b.dat"), QStringLiteral("job")});
    const std::map<QString, QByteArray> expected{
        {"b.dat", "beta"}, {"job", "<dir>"}, {"job/notes.LOG", "log"}, {"job/raw", "<dir>"}, {"job/raw/p1.gsi", "sights"}};
    EXPECT_EQ(Tree(m_dst), expected);
    EXPECT_EQ(Tree(m_src), (std::map<QString, QByteArray>{{"a.txt", "alpha"}}));
}

// Both files exist in the target, so each is a clash. One answer is prepared per case, and the
// expected contents show how far it reaches: -2 replaces both files after a single answer, while 1
// covers just the first.
TEST_F(KxDirJobRunnerTree, ANameClashIsAskedAndOnlyYesReplaces)
{
    struct Case
    {
        std::int64_t answer;
        QByteArray a, b;
    };
    const Case cases[] = {
        {1, "alpha", "old b"},     // yes: the first, then the box closes (cancel) before the second
        {-2, "alpha", "beta"},     // all
        {-3, "old a", "old b"},    // none
        {-4, "old a", "old b"},    // cancel
        {2, "old a", "old b"},     // no box could be shown: nothing replaced
    };
    for (const Case& c : cases) {
        // The targets are put back for every case, since the case before may have replaced them.
        Write(m_dst + QStringLiteral("a.txt"), "old a");
        Write(m_dst + QStringLiteral("b.dat"), "old b");
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxNKCommand command = KxNKCommand::Copy(0, 0, 0, m_src, m_dst, QStringLiteral("*.*"));
        command.AddPath(m_src + QStringLiteral("a.txt"));
        command.AddPath(m_src + QStringLiteral("b.dat"));
        KxDirJobRunner(feedback).Run(command.Text());
        const auto tree = Tree(m_dst);
        EXPECT_EQ(tree.at("a.txt"), c.a) << c.answer;
        EXPECT_EQ(tree.at("b.dat"), c.b) << c.answer;
        // Tree also lists hidden entries, so a leftover working file would raise the count above
        // two.
        EXPECT_EQ(tree.size(), 2u) << "no temporary file is left, answer " << c.answer;
        ASSERT_FALSE(feedback.Questions().isEmpty());
        EXPECT_TRUE(feedback.Messages().first().contains(m_dst + QStringLiteral("a.txt")));
    }
}

// Of the files in job only notes.LOG exists on both sides, so exactly one question is expected.
// The answer "none" keeps the target's version, p1.gsi is still copied, and keep.txt, which the
// source does not have, stays.
TEST_F(KxDirJobRunnerTree, AFolderOntoAnExistingFolderMergesAndAsksPerFile)
{
    Write(m_dst + QStringLiteral("job/notes.LOG"), "mine");
    Write(m_dst + QStringLiteral("job/keep.txt"), "keep");
    m_feedback.AnswerNext(-3);
    Copy(0, {QStringLiteral("job")});
    const std::map<QString, QByteArray> expected{{"job", "<dir>"},
                                                 {"job/keep.txt", "keep"},
                                                 {"job/notes.LOG", "mine"},
                                                 {"job/raw", "<dir>"},
                                                 {"job/raw/p1.gsi", "sights"}};
    EXPECT_EQ(Tree(m_dst), expected);
    EXPECT_EQ(m_feedback.Questions().size(), 1);
}

// The target job/raw/ lies inside the folder to be copied, so a copy would keep meeting its own
// output. The job must be refused before anything is created, which the unchanged source tree
// shows.
TEST_F(KxDirJobRunnerTree, AFolderNeverGoesIntoItself)
{
    const auto before = Tree(m_src);
    KxNKCommand command = KxNKCommand::Copy(0, 0, 0, m_src, m_src + QStringLiteral("job/raw/"), QStringLiteral("*.*"));
    command.AddPath(m_src + QStringLiteral("job"));
    // The runner is kept in a variable here because its counters are read after the run.
    KxDirJobRunner runner(m_feedback);
    runner.Run(command.Text());
    EXPECT_EQ(Tree(m_src), before);
    EXPECT_EQ(runner.GetFailed(), 1);
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    // The German text means "into itself".
    EXPECT_TRUE(m_feedback.Messages().first().contains(QStringLiteral("in sich selbst")));
}

// The stop comes while the folder is being copied. Since Tree shows hidden entries, an empty
// result also rules out remains of the unfinished copy under a hidden name.
TEST_F(KxDirJobRunnerTree, ACancelledFolderCopyLeavesNoHalfWrittenTarget)
{
    m_feedback.StopAtProgress(2);
    Copy(0, {QStringLiteral("job")});
    EXPECT_TRUE(Tree(m_dst).empty()) << "neither the folder nor its hidden building folder";
    EXPECT_EQ(Tree(m_src).at("job/raw/p1.gsi"), "sights");
}

TEST_F(KxDirJobRunnerTree, AReadOnlyTargetIsReportedAndTheMovedSourceStays)
{
    // The super-user writes into folders without write permission; /proc takes no new files from anybody.
    const bool root = geteuid() == 0;
    const QString target = root ? QStringLiteral("/proc/") : m_dst;
    // Read and execute stay set so that the folder can still be listed and entered; only creating
    // entries fails.
    if (!root)
        QFile::setPermissions(m_dst, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    KxDirJobRunner runner(m_feedback);
    KxNKCommand command = KxNKCommand::Copy(0, 0, 1, m_src, target, QStringLiteral("*.*"));
    command.AddPath(m_src + QStringLiteral("a.txt"));
    command.AddPath(m_src + QStringLiteral("job"));
    runner.Run(command.Text());
    // Write permission is given back before the checks, so that the temporary folder can be
    // removed even if something did land in dst.
    QFile::setPermissions(m_dst, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(Tree(m_dst).empty());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("a.txt")));
    EXPECT_EQ(Tree(m_src).at("a.txt"), "alpha");
    EXPECT_EQ(Tree(m_src).at("job/raw/p1.gsi"), "sights");
    // The counters work per named path: job counts once although it holds several files.
    EXPECT_EQ(runner.GetFailed(), 2);
    EXPECT_EQ(runner.GetDone(), 0);
}

// The same copy is run twice. The first run finds "a - Kopie.txt" free, the second finds it taken
// and goes on to "a - Kopie (2).txt". The addition goes before the extension, and the original is
// left alone.
TEST_F(KxDirJobRunnerTree, ACopyIntoItsOwnFolderGetsACopyName)
{
    KxNKCommand command = KxNKCommand::Copy(0, 0, 0, m_src, m_src, QStringLiteral("*.*"));
    command.AddPath(m_src + QStringLiteral("a.txt"));
    KxDirJobRunner(m_feedback).Run(command.Text());
    KxDirJobRunner(m_feedback).Run(command.Text());
    const auto tree = Tree(m_src);
    EXPECT_EQ(tree.at("a.txt"), "alpha");
    EXPECT_EQ(tree.at("a - Kopie.txt"), "alpha");
    EXPECT_EQ(tree.at("a - Kopie (2).txt"), "alpha");
}

// The link points to a folder outside the tree. Following it would copy the content of /etc into
// the target instead of one link.
TEST_F(KxDirJobRunnerTree, LinksAreCopiedAsLinks)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), m_src + QStringLiteral("job/outside")));
    Copy(0, {QStringLiteral("job")});
    const QFileInfo link(m_dst + QStringLiteral("job/outside"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), QStringLiteral("/etc"));
}

TEST_F(KxDirJobRunnerTree, AMaskNameMustStayInTheTargetFolder)
{
    // Each mask would lead out of dst or into a folder below it. As dst lies directly in the
    // temporary folder, "../escaped.txt" would appear there, hence the second check beside the
    // empty target.
    for (const char* mask : {"../escaped.txt", "sub/x.txt", ".."}) {
        KxRecordingFeedback feedback;
        KxNKCommand command = KxNKCommand::Copy(0, 0, 0, m_src, m_dst, QString::fromUtf8(mask));
        command.AddPath(m_src + QStringLiteral("a.txt"));
        KxDirJobRunner(feedback).Run(command.Text());
        EXPECT_TRUE(Tree(m_dst).empty()) << mask;
        EXPECT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/escaped.txt"))) << mask;
        EXPECT_EQ(feedback.Questions().size(), 1) << mask;
    }
    // A mask without a wildcard is the new name itself. In "*.TXT" the star stands for the base
    // name, so b.dat arrives as b.TXT.
    Copy(0, {QStringLiteral("a.txt")}, QStringLiteral("renamed.txt"));
    Copy(0, {QStringLiteral("b.dat")}, QStringLiteral("*.TXT"));
    EXPECT_EQ(Tree(m_dst), (std::map<QString, QByteArray>{{"renamed.txt", "alpha"}, {"b.TXT", "beta"}}));
}

// Covers both sides of the name check: a bar, quotes and a line break are legal in a name and must
// arrive unchanged, while a separator, a dot name or an empty name is refused.
TEST_F(KxDirJobRunnerTree, RenameAndNewFileKeepOddNamesWholeAndRefuseEscapes)
{
    const QString odd = QStringLiteral("a|\"b\"\nc.txt");
    const QStringList reply = KxDirJobRunner(m_feedback).Run(
        Text({"3", "1", "0x00000000", m_src + QStringLiteral("a.txt"), m_src, odd, "0"}), 2);
    // The new name comes back as a single unaltered field, so the receiver can find the item by
    // it.
    EXPECT_EQ(reply, (QStringList{"2", "3", "1", m_src, odd}));
    EXPECT_EQ(Tree(m_src).at(odd), "alpha");

    KxDirJobRunner(m_feedback).Run(Text({"2", "0", "0x00000000", "1", m_src, QStringLiteral("new|file.txt")}));
    EXPECT_EQ(Tree(m_src).at(QStringLiteral("new|file.txt")), "");

    // The snapshot covers the whole temporary folder, not just src, because "../up.txt" would land
    // beside src.
    const auto before = Tree(m_dir.path());
    KxRecordingFeedback refusals;
    for (const char* name : {"../up.txt", "x/y.txt", "..", ".", ""}) {
        KxDirJobRunner(refusals).Run(Text({"3", "0", "0x00000000", m_src + QStringLiteral("b.dat"), m_src,
                                           QString::fromUtf8(name), "0"}));
        KxDirJobRunner(refusals).Run(Text({"2", "0", "0x00000000", "1", m_src, QString::fromUtf8(name)}));
    }
    EXPECT_EQ(Tree(m_dir.path()), before);
    // Five names, each tried as a rename and as a new file, give ten refusals, one message for
    // each.
    EXPECT_EQ(refusals.Questions().size(), 10);
}

TEST_F(KxDirJobRunnerTree, RenameOntoAnotherItemIsRefusedButCaseOnlyRenames)
{
    KxDirJobRunner(m_feedback).Run(Text({"3", "0", "0x0", m_src + QStringLiteral("a.txt"), m_src, "b.dat", "0"}));
    EXPECT_EQ(Tree(m_src).at("b.dat"), "beta");
    EXPECT_EQ(Tree(m_src).at("a.txt"), "alpha");
    EXPECT_EQ(m_feedback.Questions().size(), 1);

    KxDirJobRunner(m_feedback).Run(Text({"3", "0", "0x0", m_src + QStringLiteral("a.txt"), m_src, "A.TXT", "1"}));
    EXPECT_EQ(Tree(m_src).at("A.TXT"), "alpha");
    EXPECT_EQ(Tree(m_src).count("a.txt"), 0u);

    KxDirJobRunner(m_feedback).Run(Text({"2", "0", "0x0", "1", m_src, "b.dat"}));
    EXPECT_EQ(Tree(m_src).at("b.dat"), "beta") << "a new file never empties an existing one";
}

// The trash follows the freedesktop layout below XDG_DATA_HOME: the items in Trash/files and one
// .trashinfo per item in Trash/info. Pointing the variable at a temporary folder keeps the job
// away from the user's real trash.
TEST_F(KxDirJobRunnerTree, DeleteMovesEveryItemIntoTheTrashOfTheDataFolder)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so this
    // flag decides whether to restore or to unset.
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    KxNKCommand command = KxNKCommand::Delete(1, 0, 1, 2, 4, m_src, 2);
    command.AddPath(m_src + QStringLiteral("a.txt"));
    command.AddPath(m_src + QStringLiteral("job"));
    const QStringList reply = KxDirJobRunner(m_feedback).Run(command.Text(), 5);
    // The environment is restored before the first check, and nothing in between can leave the
    // test early, so later tests see the old value.
    if (had)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(reply, (QStringList{"5", "1", "1", "4", "2", m_src}));
    EXPECT_EQ(Tree(m_src), (std::map<QString, QByteArray>{{"b.dat", "beta"}}));
    const QStringList infos = QDir(data.path() + QStringLiteral("/Trash/info")).entryList({"*.trashinfo"});
    // There is one record per deleted item, not per file: the nested files of job travel with
    // their folder. entryList sorts by name, so the order is fixed.
    EXPECT_EQ(infos, (QStringList{"a.txt.trashinfo", "job.trashinfo"}));
    EXPECT_EQ(Tree(data.path() + QStringLiteral("/Trash/files")).at("job/raw/p1.gsi"), "sights");
}

TEST(KxDirJobRunner, NamesAndFoldersAreCheckedWithoutTouchingDisk)
{
    EXPECT_TRUE(KxDirJobRunner::IsPlainName(QStringLiteral("Plan 1|A.dxf")));
    for (const char* bad : {"", ".", "..", "a/b", "/abs"})
        EXPECT_FALSE(KxDirJobRunner::IsPlainName(QString::fromUtf8(bad))) << bad;
    // A trailing slash on either side makes no difference, and a folder counts as being the same
    // as itself.
    EXPECT_TRUE(KxDirJobRunner::IsSameOrBelow(QStringLiteral("/tmp/a/b/"), QStringLiteral("/tmp/a")));
    EXPECT_TRUE(KxDirJobRunner::IsSameOrBelow(QStringLiteral("/tmp/a/"), QStringLiteral("/tmp/a/")));
    // "/tmp/ab" begins with the text "/tmp/a" but is a sibling, so whole path components have to
    // be compared. In the next line the parent is not below its child either.
    EXPECT_FALSE(KxDirJobRunner::IsSameOrBelow(QStringLiteral("/tmp/ab"), QStringLiteral("/tmp/a")));
    EXPECT_FALSE(KxDirJobRunner::IsSameOrBelow(QStringLiteral("/tmp"), QStringLiteral("/tmp/a")));
    KxRecordingFeedback feedback;
    // Fields joined by bars are not a JSON array, and a text that cannot be read as a command
    // gives an empty reply.
    EXPECT_TRUE(KxDirJobRunner(feedback).Run(QStringLiteral("0|0|0x0|0|/a|/b|*.*|1|/a/x")).isEmpty());
}

// After the new folder's name come the source folder and the names to copy from it. The two plain
// files are copied; "../a.txt", the link and the missing file are each reported and left out, yet
// the reply is still the normal one for the new folder. The link is refused although it points to
// a readable file.
TEST_F(KxDirJobRunnerTree, ANewFolderGetsCopiesOfTheNamedFilesOnly)
{
    ASSERT_TRUE(QFile::link(m_src + QStringLiteral("a.txt"), m_src + QStringLiteral("link.txt")));
    const QStringList reply = KxDirJobRunner(m_feedback).Run(
        Text({"2", "1", "0x00000000", "0", m_dst, "Projekt", m_src, "a.txt", "b.dat", "../a.txt", "link.txt", "none.dat"}),
        4);
    EXPECT_EQ(reply, (QStringList{"4", "2", "1", m_dst, "Projekt"}));
    const std::map<QString, QByteArray> expected = {
        {"Projekt", "<dir>"}, {"Projekt/a.txt", "alpha"}, {"Projekt/b.dat", "beta"}};
    EXPECT_EQ(Tree(m_dst), expected);
    EXPECT_EQ(m_feedback.Questions().size(), 3) << "the name leaving its folder, the link and the missing file";
}

// Unlike a copied folder, a new folder does not merge with an existing one: the job ends with one
// message, and a.txt is not copied into the folder already there.
TEST_F(KxDirJobRunnerTree, ANewFolderNeverReplacesAnExistingOne)
{
    Write(m_dst + QStringLiteral("Projekt/keep.txt"), "keep");
    KxDirJobRunner runner(m_feedback);
    runner.Run(Text({"2", "1", "0x00000000", "0", m_dst, "Projekt", m_src, "a.txt"}));
    EXPECT_EQ(runner.GetDone(), 0);
    const std::map<QString, QByteArray> expected = {{"Projekt", "<dir>"}, {"Projekt/keep.txt", "keep"}};
    EXPECT_EQ(Tree(m_dst), expected);
    // ASSERT rather than EXPECT, since the next line indexes the list and needs an entry in it.
    // The German message says that the subfolder already exists.
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Das Unterverzeichnis Projekt gibt es schon"));
}
