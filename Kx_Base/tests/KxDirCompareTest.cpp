// The directory comparison on small temporary trees: kinds, folder images, pairing of names, the probable
// time offset, the operation codes and their summaries, the synchronisation (results against trees written
// out by hand, deletions into a test trash) and the report against golden files written from its layout.

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/KxDirCompReport.h"
#include "dirview/compare/KxDirCompSync.h"
#include "dirview/compare/KxDirCompare.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

// Each test writes files below m_left and m_right, sets the options it needs on m_compare and
// calls Build, then looks entries up by key with At. The synchronisation tests go on with
// KxDirCompSync, whose questions m_feedback answers from a queue that the test fills beforehand.
class KxDirCompareTree : public ::testing::Test
{
protected:
    // A fixed moment instead of the current time, so that the golden reports contain the same
    // dates on every run.
    static constexpr qint64 kBase = 1767268800; // 2026-01-01 12:00:00 UTC

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The roots end with a slash, so tests can append relative names directly.
        m_left = m_dir.path() + QStringLiteral("/L/");
        m_right = m_dir.path() + QStringLiteral("/R/");
        QDir().mkpath(m_left);
        QDir().mkpath(m_right);
    }

    /// A file of `size` bytes written `seconds` after kBase.
    static void Write(const QString& path, int size, qint64 seconds, char fill = 'x')
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, fill));
        // The data must be on its way to the file before the time is set; a buffered write at
        // closing would replace the modification time with the present one.
        file.flush();
        file.setFileTime(QDateTime::fromSecsSinceEpoch(kBase + seconds), QFileDevice::FileModificationTime);
    }

    /// Every entry below root: relative path -> content ("<dir>" for folders).
    static std::map<QString, QByteArray> Tree(const QString& root)
    {
        std::map<QString, QByteArray> tree;
        // Hidden entries are included so that a leftover file cannot go unnoticed. Without the
        // flag for following links the iterator does not descend into linked folders.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(root).relativeFilePath(path);
            if (QFileInfo(path).isDir()) {
                tree[relative] = "<dir>";
                continue;
            }
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            tree[relative] = file.readAll();
        }
        return tree;
    }

    // Runs the comparison and then the two steps that depend on it: the codes are chosen from the
    // kinds, and the folder codes are summed up from the codes of their files. Returns the result
    // of BuildComparison, 0 for a stopped scan; the later steps then work on an empty list.
    int Build(int subDirs = 1)
    {
        m_compare.SetFolders(m_left, m_right);
        m_compare.m_SubDirs = subDirs;
        m_compare.m_NewerLimit = 0;
        const int built = m_compare.BuildComparison(m_feedback);
        // The codes are given explicitly, so stored settings have no influence. Position k - 1
        // belongs to kind k: 4 copies right, 5 copies left, 3 and 2 leave the files alone.
        KxDirCompOperations::SetDefaultOperations(m_compare, {4, 5, 4, 5, 3, 2});
        KxDirCompOperations::AggregateOperations(m_compare, -1, true);
        return built;
    }

    // A missing key fails the test but still returns a valid empty entry, so the caller's field
    // access does not crash. That entry is static because a reference to it leaves the function.
    const DirCompEntry& At(const QString& key)
    {
        const int i = m_compare.FindKey(key);
        EXPECT_GE(i, 0) << key.toStdString();
        static DirCompEntry none;
        return i >= 0 ? m_compare.Entry(i) : none;
    }

    /// The fixture of the synchronisation: equal, newer left, newer right, only left, only right, size
    /// differs, a folder and a file of one name, a folder on the left only.
    void MakeMixedTrees()
    {
        // The fill letters differ between the sides wherever the contents should be told apart:
        // after the synchronisation "LLLLLLLLLL" in both newleft.txt files proves that the left
        // one was copied.
        Write(m_left + QStringLiteral("equal.txt"), 10, 0, 'e');
        Write(m_right + QStringLiteral("equal.txt"), 10, 0, 'e');
        Write(m_left + QStringLiteral("newleft.txt"), 10, 100, 'L');
        Write(m_right + QStringLiteral("newleft.txt"), 10, 0, 'r');
        Write(m_left + QStringLiteral("newright.txt"), 10, 0, 'l');
        Write(m_right + QStringLiteral("newright.txt"), 12, 100, 'R');
        Write(m_left + QStringLiteral("onlyleft.txt"), 3, 0, 'a');
        Write(m_right + QStringLiteral("onlyright.txt"), 4, 0, 'b');
        Write(m_left + QStringLiteral("size.txt"), 100, 0, 's');
        Write(m_right + QStringLiteral("size.txt"), 101, 0, 'S');
        // On the left "both" is a folder, on the right a file. The two block each other, so
        // neither can be copied to the other side.
        Write(m_left + QStringLiteral("both/x.txt"), 5, 0, 'x');
        Write(m_right + QStringLiteral("both"), 6, 0, 'f');
        Write(m_left + QStringLiteral("sub/deep/a.txt"), 7, 0, 'd');
    }

    /// The report of the comparison as written, and a golden file with its folder placeholders filled in.
    QByteArray WriteReport()
    {
        // The report lies beside the two roots, not inside them, and so does not become part of a
        // later comparison.
        const QString path = m_dir.path() + QStringLiteral("/report.txt");
        EXPECT_EQ(KxDirCompReport(m_compare, QStringLiteral("Directory Comparison")).Write(path), 1);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray Golden(const QString& name) const
    {
        QFile file(kxtest::DataPath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // The golden files hold placeholders because the temporary roots have a different name on
        // every run.
        return file.readAll().replace("{LEFT}", m_left.toUtf8()).replace("{RIGHT}", m_right.toUtf8());
    }

    QTemporaryDir m_dir;
    QString m_left;
    QString m_right;
    KxDirCompare m_compare;
    KxRecordingFeedback m_feedback;
};

TEST_F(KxDirCompareTree, KindsOfTheCasesWithATwoSecondTolerance)
{
    struct Case
    {
        const char* name;
        int leftSize, rightSize;
        qint64 leftTime, rightTime;
        int kind;
    };
    // A size of -1 means no file on that side. The time cases sit on both sides of the tolerance:
    // 2 s apart is still equal (kind 6), 3 s apart is newer (3) or older (4).
    const Case cases[] = {
        {"equal.txt", 100, 100, 0, 0, 6},    {"size.txt", 100, 101, 0, 0, 5},
        {"within.txt", 100, 100, 2, 0, 6},   {"newer.txt", 100, 100, 3, 0, 3},
        {"older.txt", 100, 100, 0, 3, 4},    {"only-left.txt", 1, -1, 0, 0, 1},
        {"only-right.txt", -1, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        if (c.leftSize >= 0)
            Write(m_left + QString::fromLatin1(c.name), c.leftSize, c.leftTime);
        if (c.rightSize >= 0)
            Write(m_right + QString::fromLatin1(c.name), c.rightSize, c.rightTime);
    }
    // Build leaves the tolerance as it is, so it has to be set before the call.
    m_compare.m_Tolerance = 2 * KxDirCompare::kSecond;
    ASSERT_EQ(Build(0), 1);
    ASSERT_EQ(m_compare.GetCount(), 7);
    for (const Case& c : cases)
        EXPECT_EQ(At(QString::fromLatin1(c.name)).m_nKind, c.kind) << c.name;
    EXPECT_EQ(At(QStringLiteral("only-right.txt")).m_bNewer, 0) << "a right-only file never has the newer flag";
    // The image belongs to the side: 8 on the newer left side, 9 on the older right side.
    EXPECT_EQ(At(QStringLiteral("newer.txt")).m_nLeftImage, 8);
    EXPECT_EQ(At(QStringLiteral("newer.txt")).m_nRightImage, 9);
}

TEST_F(KxDirCompareTree, CorrectionAndOldLimit)
{
    Write(m_left + QStringLiteral("a.txt"), 10, 3600);
    Write(m_right + QStringLiteral("a.txt"), 10, 0);
    // The correction is a part of a day, added to the times on the right: 0 s + 3600 s meets the
    // 3600 s of the left file.
    m_compare.m_Correction = 1.0 / 24;
    ASSERT_EQ(Build(0), 1);
    EXPECT_EQ(At(QStringLiteral("a.txt")).m_nKind, 6) << "one hour added on the right";
    m_compare.m_Correction = 0;
    // The limit lies 10 s before the older file. Without a limit the left file would count as
    // newer, kind 3; with it the pair counts as different, kind 5.
    m_compare.m_OldLimit = KxDirCompare::DayNumberOf(kBase - 10, 0);
    ASSERT_EQ(Build(0), 1);
    EXPECT_EQ(At(QStringLiteral("a.txt")).m_nKind, 5) << "the older file is after the old limit";
}

TEST_F(KxDirCompareTree, NamesPairByCaseOnlyWhenUniqueIgnoringCase)
{
    Write(m_left + QStringLiteral("a.txt"), 1, 0);
    Write(m_right + QStringLiteral("A.TXT"), 1, 0);
    Write(m_left + QStringLiteral("b.txt"), 1, 0);
    Write(m_left + QStringLiteral("B.TXT"), 2, 0);
    Write(m_right + QStringLiteral("b.TXT"), 1, 0);
    Write(m_left + QStringLiteral("same"), 1, 0);
    Write(m_right + QStringLiteral("same/in.txt"), 1, 0);
    ASSERT_EQ(Build(), 1);
    const DirCompEntry& a = At(QStringLiteral("a.txt"));
    // Both sides are checked first because the next line dereferences the right one.
    ASSERT_TRUE(a.m_pLeft && a.m_pRight);
    EXPECT_EQ(a.m_pRight->name, QStringLiteral("A.TXT")) << "each side keeps its own letter case";
    EXPECT_EQ(m_compare.GetEntryPath(2, m_compare.FindKey(QStringLiteral("a.txt"))), m_right + QStringLiteral("A.TXT"));
    for (const char* name : {"b.txt", "B.TXT", "b.TXT"}) {
        const DirCompEntry& b = At(QString::fromLatin1(name));
        // It does not matter which side a spelling is on, just that no entry has both.
        EXPECT_TRUE(!b.m_pLeft || !b.m_pRight) << name << ": three spellings of one name stay apart";
    }
    EXPECT_EQ(At(QStringLiteral("same")).m_nKind, 1) << "a file and a folder of one name never pair";
    EXPECT_EQ(At(QStringLiteral("same/")).m_nKind, 2);
    // One entry for the a.txt pair, three for the spellings of b.txt, then the file same, the
    // folder same/ and same/in.txt: 1 + 3 + 3 = 7.
    EXPECT_EQ(m_compare.GetCount(), 7);
}

TEST_F(KxDirCompareTree, FolderSummaries)
{
    Write(m_left + QStringLiteral("same/a.txt"), 1, 0);
    Write(m_right + QStringLiteral("same/a.txt"), 1, 0);
    Write(m_left + QStringLiteral("mixed/a.txt"), 1, 0);
    Write(m_right + QStringLiteral("mixed/a.txt"), 1, 0);
    Write(m_left + QStringLiteral("mixed/b.txt"), 1, 0);
    Write(m_right + QStringLiteral("mixed/b.txt"), 2, 0);
    Write(m_left + QStringLiteral("order/n.txt"), 1, 100);
    Write(m_right + QStringLiteral("order/n.txt"), 1, 0);
    Write(m_left + QStringLiteral("order/o.txt"), 1, 0);
    Write(m_right + QStringLiteral("order/o.txt"), 1, 100);
    QDir().mkpath(m_left + QStringLiteral("empty"));
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(At(QStringLiteral("same/")).m_nLeftImage, 5);
    EXPECT_EQ(At(QStringLiteral("same/")).m_nRightImage, 5);
    // One equal and one different file: the difference decides the image of the folder.
    EXPECT_EQ(At(QStringLiteral("mixed/")).m_nLeftImage, 4);
    EXPECT_EQ(At(QStringLiteral("order/")).m_nKind, 3) << "newer and older: the first one stays";
    // A folder without a partner gets image 0 on the side where it exists and 1 on the side where
    // it is missing.
    EXPECT_EQ(At(QStringLiteral("empty/")).m_nLeftImage, 0);
    EXPECT_EQ(At(QStringLiteral("empty/")).m_nRightImage, 1);
    EXPECT_EQ(m_compare.AggregateKinds(-1), 5) << "the empty left-only folder adds nothing";
    // The count includes the folder itself: mixed/, a.txt and b.txt. The entries of a folder
    // follow it directly, which puts b.txt two places after mixed/.
    EXPECT_EQ(At(QStringLiteral("mixed/")).m_nSubCount, 3);
    EXPECT_EQ(m_compare.FindKey(QStringLiteral("mixed/b.txt")), m_compare.FindKey(QStringLiteral("mixed/")) + 2);
}

TEST_F(KxDirCompareTree, ProbableOffsetIsTheLargestGroup)
{
    // Three files are 3600 s apart, d is 10 s apart, and e differs in size as well as in time. The
    // group of three wins. The result is positive when the left side is later, matching a
    // correction added on the right.
    for (const char* name : {"a", "b", "c"}) {
        Write(m_left + QString::fromLatin1(name), 5, 3600);
        Write(m_right + QString::fromLatin1(name), 5, 0);
    }
    Write(m_left + QStringLiteral("d"), 5, 10);
    Write(m_right + QStringLiteral("d"), 5, 0);
    Write(m_left + QStringLiteral("e"), 5, 0);
    Write(m_right + QStringLiteral("e"), 6, 500);
    ASSERT_EQ(Build(0), 1);
    EXPECT_NEAR(m_compare.GetProbableCorrection() * 86400, 3600, 1e-3);
}

TEST_F(KxDirCompareTree, OperationSummariesAndFolderMenuChoices)
{
    Write(m_left + QStringLiteral("f/one.txt"), 1, 0);           // kind 1
    Write(m_left + QStringLiteral("f/new.txt"), 1, 100);         // kind 3
    Write(m_right + QStringLiteral("f/new.txt"), 1, 0);
    Write(m_right + QStringLiteral("f/two.txt"), 1, 0);          // kind 2
    ASSERT_EQ(Build(), 1);
    const int folder = m_compare.FindKey(QStringLiteral("f/"));
    // one.txt and new.txt have code 4, two.txt has code 5. Different codes below a folder give it
    // code 1.
    EXPECT_EQ(m_compare.Entry(folder).m_nOperation, 1) << "copies both ways: various";
    // The file gets another code first, so that the 4 found afterwards must come from the folder's
    // choice.
    ASSERT_TRUE(KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("f/one.txt")), 8));
    EXPECT_TRUE(KxDirCompOperations::ApplyFileCode(m_compare, folder, 4));
    EXPECT_EQ(At(QStringLiteral("f/one.txt")).m_nOperation, 4);
    EXPECT_EQ(At(QStringLiteral("f/new.txt")).m_nOperation, 4);
    EXPECT_EQ(At(QStringLiteral("f/two.txt")).m_nOperation, 5) << "a right-only file cannot be copied right";
    // two.txt kept its 5, so the codes 4, 4 and 5 still do not agree.
    EXPECT_EQ(m_compare.Entry(folder).m_nOperation, 1);
    EXPECT_EQ(KxDirCompOperations::FileMenuCodes(1), (std::vector<int>{2, 3, 4, 6, 8}));
    EXPECT_EQ(KxDirCompOperations::CombineOperations(4, 4), 4);
    EXPECT_EQ(KxDirCompOperations::CombineOperations(2, 2), 2);
    // Different codes do not always combine to 1: the pair 12 and 20 gives 11.
    EXPECT_EQ(KxDirCompOperations::CombineOperations(12, 4), 1);
    EXPECT_EQ(KxDirCompOperations::CombineOperations(12, 20), 11);
    KxDirCompOperations::ApplyFolderCode(m_compare, folder, 0);
    EXPECT_EQ(m_compare.Entry(folder).m_nOperation, 0) << "Cancel in the folder menu";
}

TEST_F(KxDirCompareTree, SynchronisationWithDefaultCodesIntoTheTrash)
{
    MakeMixedTrees();
    QTemporaryDir trash;
    // The trash lies below XDG_DATA_HOME, so this redirects it into a temporary folder and keeps
    // the user's own trash untouched.
    qputenv("XDG_DATA_HOME", trash.path().toUtf8());
    ASSERT_EQ(Build(), 1);
    // Delete the left-only file instead of copying it.
    ASSERT_TRUE(KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("onlyleft.txt")), 8));
    KxDirCompSync sync(m_compare, m_feedback);
    const KxDirCompSync::Plan plan = sync.MakePlan();
    // Counts what is to be attempted, so the two entries named both are included although their
    // copies fail later. equal.txt and size.txt have codes that do nothing.
    EXPECT_EQ(plan.copies, 6) << "newleft, newright, onlyright, both/x.txt, sub/deep/a.txt, both (file)";
    EXPECT_EQ(plan.left, 1);
    m_feedback.AnswerNext(-2); // the plan: cancel
    EXPECT_EQ(sync.Synchronize(), 0);
    EXPECT_TRUE(QFileInfo::exists(m_left + QStringLiteral("onlyleft.txt"))) << "nothing runs before the plan is confirmed";
    // Answers are used in the order of the questions: first the plan, then whether folders emptied
    // by the deletion should go too.
    m_feedback.AnswerNext(1);  // the plan
    m_feedback.AnswerNext(-2); // no emptied folders
    EXPECT_EQ(sync.Synchronize(), 1);
    qunsetenv("XDG_DATA_HOME");
    const std::map<QString, QByteArray> left{
        {"both", "<dir>"},         {"both/x.txt", "xxxxx"},  {"equal.txt", "eeeeeeeeee"},
        {"newleft.txt", "LLLLLLLLLL"}, {"newright.txt", "RRRRRRRRRRRR"}, {"onlyright.txt", "bbbb"},
        {"size.txt", QByteArray(100, 's')}, {"sub", "<dir>"}, {"sub/deep", "<dir>"}, {"sub/deep/a.txt", "ddddddd"}};
    // After the run the sides differ in just three places: both/x.txt stays on the left, "both" is
    // still a file on the right, and size.txt keeps its own content on each side.
    std::map<QString, QByteArray> right = left;
    right.erase("both/x.txt");
    right["both"] = "ffffff";
    right["size.txt"] = QByteArray(101, 'S');
    EXPECT_EQ(Tree(m_left), left);
    EXPECT_EQ(Tree(m_right), right) << "the file 'both' stays: a folder cannot replace it";
    // Of the six planned copies four succeed; a failed copy is counted and does not stop the rest.
    EXPECT_EQ(sync.GetCopyFailures(), 2) << "both/x.txt and the file both";
    EXPECT_EQ(Tree(trash.path() + QStringLiteral("/Trash/files")).count(QStringLiteral("onlyleft.txt")), 1u);
    EXPECT_TRUE(m_feedback.Messages().last().contains(QStringLiteral("2 files could not be copied or moved")));
}

TEST_F(KxDirCompareTree, EmptiedFoldersGoOnlyWhenEmptyOnDisk)
{
    Write(m_left + QStringLiteral("gone/last.txt"), 1, 0);
    Write(m_left + QStringLiteral("kept/last.txt"), 1, 0);
    Write(m_left + QStringLiteral("kept/.hidden"), 1, 0);
    Write(m_right + QStringLiteral("other.txt"), 1, 0);
    // The filter hides .hidden from the comparison, so kept/ looks empty after the deletion.
    // Whether a folder may go has to be decided by what is on disk.
    m_compare.m_Filter.SetFilter(QStringLiteral("*.txt"));
    ASSERT_EQ(Build(), 1);
    for (const char* key : {"gone/last.txt", "kept/last.txt"})
        KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QString::fromLatin1(key)), 8);
    // Code 2 leaves the right-only file alone; with its default code it would be copied to the
    // left.
    KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("other.txt")), 2);
    KxDirCompSync sync(m_compare, m_feedback);
    // Deletes directly instead of using the trash, so no trash folder has to be redirected here.
    sync.SetPermanent(true);
    m_feedback.AnswerNext(1);
    m_feedback.AnswerNext(1); // delete emptied folders on the left
    ASSERT_EQ(sync.Synchronize(), 1);
    EXPECT_EQ(sync.GetDelDir(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_left + QStringLiteral("gone")));
    EXPECT_TRUE(QFileInfo::exists(m_left + QStringLiteral("kept/.hidden"))) << "a file the filter hid keeps its folder";
    EXPECT_FALSE(QFileInfo::exists(m_left + QStringLiteral("kept/last.txt")));
}

TEST_F(KxDirCompareTree, FailedDeletionInASubFolderIsCounted)
{
    Write(m_left + QStringLiteral("sub/a.txt"), 1, 0);
    Write(m_left + QStringLiteral("sub/b.txt"), 1, 0);
    ASSERT_EQ(Build(), 1);
    // Applied to a folder, the code goes to its files, so a.txt and b.txt are both marked for
    // deletion.
    KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("sub/")), 8);
    // Removed after Build, so the comparison still lists the file and its deletion fails. b.txt
    // must be deleted all the same.
    ASSERT_TRUE(QFile::remove(m_left + QStringLiteral("sub/a.txt"))); // gone before the synchronisation
    KxDirCompSync sync(m_compare, m_feedback);
    sync.SetPermanent(true);
    m_feedback.AnswerNext(1);
    m_feedback.AnswerNext(-2);
    ASSERT_EQ(sync.Synchronize(), 1);
    EXPECT_EQ(sync.GetDeleteFailures(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_left + QStringLiteral("sub/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(m_left + QStringLiteral("sub"))) << "DELDIR 0 keeps the emptied folder";
    EXPECT_TRUE(m_feedback.Messages().last().contains(QStringLiteral("1 files could not be deleted")));
}

TEST_F(KxDirCompareTree, LinksAreNeverFollowedOutOfTheRoots)
{
    QTemporaryDir outside;
    Write(m_left + QStringLiteral("link/a.txt"), 3, 0, 'a');
    // Copying link/a.txt to the right would write through this link into the outside folder.
    // Treated as a file, the link blocks the copy instead, in the same way as a file and a folder
    // of one name.
    ASSERT_TRUE(QFile::link(outside.path(), m_right + QStringLiteral("link")));
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(At(QStringLiteral("link")).m_nKind, 2) << "the link is compared as a file";
    KxDirCompSync sync(m_compare, m_feedback);
    m_feedback.AnswerNext(1);
    ASSERT_EQ(sync.Synchronize(), 1);
    EXPECT_TRUE(QDir(outside.path()).isEmpty()) << "nothing written through the link";
    EXPECT_GE(sync.GetCopyFailures(), 1);
}

TEST_F(KxDirCompareTree, FolderStructureMovesToTheRight)
{
    QDir().mkpath(m_left + QStringLiteral("tree/inner"));
    Write(m_right + QStringLiteral("x.txt"), 1, 0);
    ASSERT_EQ(Build(), 1);
    const int tree = m_compare.FindKey(QStringLiteral("tree/"));
    // For a folder on the left alone the even choices up to 4 are offered and the odd ones up to 5
    // are not.
    std::array<bool, 7> flags{};
    KxDirCompOperations::GetFolderOptions(m_compare, tree, flags, true);
    EXPECT_TRUE(flags[0] && flags[2] && flags[4]);
    EXPECT_FALSE(flags[1] || flags[3] || flags[5]);
    // Code 16 moves the folder structure: the empty folders tree and tree/inner appear on the
    // right and disappear from the left.
    KxDirCompOperations::ApplyFolderCode(m_compare, tree, 16);
    // Without this the right-only file would be copied to the left, which would then not be empty
    // at the end.
    KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("x.txt")), 2);
    KxDirCompSync sync(m_compare, m_feedback);
    m_feedback.AnswerNext(1);
    ASSERT_EQ(sync.Synchronize(), 1);
    EXPECT_EQ(Tree(m_right), (std::map<QString, QByteArray>{{"tree", "<dir>"}, {"tree/inner", "<dir>"}, {"x.txt", "x"}}));
    EXPECT_TRUE(Tree(m_left).empty());
}

TEST_F(KxDirCompareTree, NothingToDoSaysSo)
{
    Write(m_left + QStringLiteral("a.txt"), 1, 0);
    Write(m_right + QStringLiteral("a.txt"), 1, 0);
    ASSERT_EQ(Build(), 1);
    KxDirCompSync sync(m_compare, m_feedback);
    // Identical files leave an empty plan, so a single notice appears instead of the plan and the
    // result is 0.
    EXPECT_EQ(sync.Synchronize(), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().first().question.textId, 1004u);
}

TEST_F(KxDirCompareTree, ReportEqualsItsGoldenFile)
{
    setenv("TZ", "UTC", 1);
    // The C library takes over a changed TZ here. The report shows local times, so the golden file
    // fits just one time zone.
    tzset();
    for (const char* name : {"a.txt", "c.txt", "d.txt"}) {
        Write(m_left + QString::fromLatin1(name), 100, 3600);
        Write(m_right + QString::fromLatin1(name), 100, 0);
    }
    // b.txt comes between the pairs in name order, so the report also has a one-sided line among
    // two-sided ones.
    Write(m_right + QStringLiteral("b.txt"), 7, 0);
    Write(m_left + QStringLiteral("a/b/c/fifteen-chars-x/f"), 1, 0);
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(WriteReport().toStdString(), Golden(QStringLiteral("dircompare/report_depth.golden")).toStdString());
    unsetenv("TZ");
    tzset();
}

TEST_F(KxDirCompareTree, ReportNameColumnGrowsWithDepth)
{
    Write(m_left + QStringLiteral("a/b/c/fifteen-chars-x/f"), 1, 0);
    ASSERT_EQ(Build(), 1);
    int nw = 0;
    int tw = 0;
    KxDirCompReport(m_compare, QStringLiteral("T")).GetReportWidths(nw, tw);
    // The widest name is the folder fifteen-chars-x: depth 3 at two columns each, 15 letters and
    // the slash. The file f one level deeper needs just 8 + 1 = 9.
    EXPECT_EQ(nw, 24) << "2 * 3 + 15 + 1 = 22, plus 2";
    EXPECT_EQ(QFile(QStringLiteral("/nonexistent/dir/r.txt")).exists(), false);
    // A report that cannot be created returns 0.
    EXPECT_EQ(KxDirCompReport(m_compare, QStringLiteral("T")).Write(QStringLiteral("/nonexistent/dir/r.txt")), 0);
}

namespace KxDirCompareTestPython
{
/// Runs the tree script of the test data (make or check) on root; its output, or "python failed: ...".
QString RunTreeScript(const QString& mode, const QString& root)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {kxtest::DataFolder() + QStringLiteral("/make_dircompare_trees.py"), mode, root});
    // A script that takes longer than 30 s or ends with an error gives a text that matches neither
    // expected result, so the calling test fails and shows the error output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace KxDirCompareTestPython

TEST_F(KxDirCompareTree, PythonTreesCompareAndSynchroniseToEqualTrees)
{
    // Systems without the interpreter skip the test instead of failing it.
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "python3 is not installed";
    // In make mode the script prints nothing on success, so an empty string means that the trees
    // are ready.
    ASSERT_EQ(KxDirCompareTestPython::RunTreeScript(QStringLiteral("make"), m_dir.path()), QString());
    m_compare.m_Tolerance = 2 * KxDirCompare::kSecond;
    ASSERT_EQ(Build(), 1);
    // With the tolerance of 2 s, two.txt still counts as equal and three.txt as newer.
    const std::pair<const char*, int> kinds[] = {
        {"equal.txt", 6}, {"size.txt", 5}, {"two.txt", 6}, {"three.txt", 3}, {"ten.txt", 3}, {"hour1.txt", 3},
        {"onlyleft.txt", 1}, {"onlyright.txt", 2}, {"LeftDir/", 1}, {"RightDir/", 2}, {"EmptyL/", 1}, {"trashme.txt", 2}};
    for (const auto& [key, kind] : kinds)
        EXPECT_EQ(At(QString::fromLatin1(key)).m_nKind, kind) << key;
    EXPECT_EQ(At(QStringLiteral("LeftDir/")).m_nLeftImage, 0);
    EXPECT_EQ(At(QStringLiteral("LeftDir/")).m_nRightImage, 1);
    EXPECT_NEAR(m_compare.GetProbableCorrection() * 86400, 3600, 1e-3);

    // These entries need more than their defaults: size.txt would be left alone and stay
    // different, and trashme.txt would be copied to the left instead of being deleted on the
    // right.
    KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("size.txt")), 4);
    KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("trashme.txt")), 9);
    KxDirCompOperations::ApplyFolderCode(m_compare, m_compare.FindKey(QStringLiteral("EmptyL/")), 12);
    QTemporaryDir trash;
    qputenv("XDG_DATA_HOME", trash.path().toUtf8());
    KxDirCompSync sync(m_compare, m_feedback);
    m_feedback.AnswerNext(1);  // the plan
    m_feedback.AnswerNext(-2); // no emptied folders
    // The result is kept in a variable so that the environment is reset before the ASSERT can
    // leave the test.
    const int ran = sync.Synchronize();
    qunsetenv("XDG_DATA_HOME");
    ASSERT_EQ(ran, 1);
    EXPECT_TRUE(m_feedback.Messages().first().contains(QStringLiteral("delete 0 files on the left and 1 on the right (into the trash)")))
        << m_feedback.Messages().first().toStdString();
    EXPECT_EQ(sync.GetCopyFailures() + sync.GetDeleteFailures(), 0);
    // The script compares the trees on its own, independently of the code under test.
    EXPECT_EQ(KxDirCompareTestPython::RunTreeScript(QStringLiteral("check"), m_dir.path()), QStringLiteral("equal"));
    EXPECT_TRUE(QFileInfo::exists(trash.path() + QStringLiteral("/Trash/files/trashme.txt")));
}

TEST_F(KxDirCompareTree, PythonTreesReportEqualsTheGoldenFile)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "python3 is not installed";
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_EQ(KxDirCompareTestPython::RunTreeScript(QStringLiteral("make"), m_dir.path()), QString());
    // The same tolerance as in the test above, since the kinds in the report depend on it.
    m_compare.m_Tolerance = 2 * KxDirCompare::kSecond;
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(WriteReport().toStdString(), Golden(QStringLiteral("dircompare/report_python.golden")).toStdString());
    unsetenv("TZ");
    tzset();
}

TEST(KxDirCompareListings, MergePairsTheNamesOfTwoListings)
{
    // The times are all the same, so sizes and names alone decide the kinds.
    auto side = [](const char* name, double size) {
        KxDirCompSide data;
        data.name = QString::fromLatin1(name);
        data.size = size;
        data.time = 27000;
        return data;
    };
    KxDirCompare compare;
    // Neither listing is sorted, yet the entries come out in name order without regard to case: a,
    // then b with B, then c.
    ASSERT_EQ(compare.BuildFromListings({side("b", 1), side("a", 1)}, {side("c", 1), side("B", 2)}, KxFeedback::Silent()), 1);
    ASSERT_EQ(compare.GetCount(), 3);
    EXPECT_EQ(compare.Entry(0).Name(), QStringLiteral("a"));
    EXPECT_EQ(compare.Entry(0).m_nKind, 1);
    EXPECT_EQ(compare.Entry(1).m_nKind, 5) << "b and B pair: sizes differ";
    EXPECT_EQ(compare.Entry(2).m_nKind, 2);
    // Two empty listings are not a comparison: the result is 0.
    EXPECT_EQ(compare.BuildFromListings({}, {}, KxFeedback::Silent()), 0);
}

TEST_F(KxDirCompareTree, StoppedScanLeavesNoEntries)
{
    Write(m_left + QStringLiteral("a/x.txt"), 1, 0);
    Write(m_right + QStringLiteral("b/y.txt"), 1, 0);
    // The stop comes while folders are being scanned. Entries found until then are thrown away, so
    // no synchronisation can run on half a comparison.
    m_feedback.StopAtProgress(3);
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(m_compare.GetCount(), 0);
    EXPECT_EQ(m_compare.FindKey(QStringLiteral("a/")), -1);
}

TEST_F(KxDirCompareTree, CopiesAndMovesKeepTheTargetsLetterCase)
{
    // The left file is 100 s newer and is copied by default; the fill letters n and o show whose
    // content is in the target afterwards.
    Write(m_left + QStringLiteral("Sub/a.txt"), 4, 100, 'n');
    Write(m_right + QStringLiteral("SUB/A.TXT"), 4, 0, 'o');
    Write(m_left + QStringLiteral("move.txt"), 2, 0, 'm');
    ASSERT_EQ(Build(), 1);
    ASSERT_EQ(At(QStringLiteral("Sub/a.txt")).m_nKind, 3) << "Sub/SUB and a.txt/A.TXT pair";
    // Code 6 moves the file to the right, so it must be missing on the left at the end.
    KxDirCompOperations::ApplyFileCode(m_compare, m_compare.FindKey(QStringLiteral("move.txt")), 6);
    KxDirCompSync sync(m_compare, m_feedback);
    m_feedback.AnswerNext(1);
    ASSERT_EQ(sync.Synchronize(), 1);
    // The copy goes into the existing SUB/A.TXT. Using the left spelling would create a second
    // folder Sub beside it on a case-sensitive file system.
    EXPECT_EQ(Tree(m_right), (std::map<QString, QByteArray>{{"SUB", "<dir>"}, {"SUB/A.TXT", "nnnn"}, {"move.txt", "mm"}}));
    EXPECT_EQ(Tree(m_left), (std::map<QString, QByteArray>{{"Sub", "<dir>"}, {"Sub/a.txt", "nnnn"}}));
}
