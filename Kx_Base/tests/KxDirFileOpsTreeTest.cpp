// The file jobs of two directory panes carried out in the process (clipboard copy and cut, paste also into
// the pane's own folder, rename, a case-only rename, new file, new folder, a drop onto a folder row) leave
// the same tree as python's shutil makes from the same operations: names, kinds, link targets and contents.

#include "dirview/KxDirFileOps.h"
#include "KxTestEnv.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirJobRunner.h"
#include "dirview/KxDirSpace.h"
#include "framework/KxNKCommand.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace KxDirFileOpsTreeTestSupport
{
/// Runs the tree script of the test data; its error output, empty on success.
QString RunScript(const QString& mode, const QString& root)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {kxtest::DataFolder() + QStringLiteral("/make_dirjob_trees.py"), mode, root});
    // A script that cannot be started or runs past 30 seconds makes waitForFinished return false.
    // The exit code means something only after a normal exit, so it is tested last. The fixed
    // prefix keeps a failure text non-empty even when python wrote nothing to its error output.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString();
}

/// Every entry below root: relative path -> "dir", "link <target as written>" or "file <content>".
std::map<std::string, std::string> Tree(const QString& root)
{
    std::map<std::string, std::string> tree;
    // Without the System flag a link whose target is missing would be left out of the map. Links
    // to folders are listed but not entered, because FollowSymlinks is not set.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const std::string relative = QDir(root).relativeFilePath(path).toStdString();
        // The link test has to come first: isDir() follows links and would record a link to a
        // folder as "dir".
        if (info.isSymLink()) {
            // read_symlink returns the stored text. QFileInfo::symLinkTarget() would make a
            // relative target absolute, and the same link would then differ between the two
            // compared roots.
            tree[relative] = "link " + std::filesystem::read_symlink(path.toStdString()).string();
        } else if (info.isDir()) {
            tree[relative] = "dir";
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            tree[relative] = "file " + file.readAll().toStdString();
        }
    }
    return tree;
}
} // namespace KxDirFileOpsTreeTestSupport

// Joins two panes, on lists/a and lists/b, to a job runner in the same process. A command sent by
// either pane's file operations is run at once, and its reply goes to both before the send
// returns.
class KxDirFileOpsTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does.
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
            GTEST_SKIP() << "python3 is not installed";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(KxDirFileOpsTreeTestSupport::RunScript(QStringLiteral("start"), m_dir.path()), QString());
        m_a.SetFolder(m_dir.path() + QStringLiteral("/lists/a/"));
        m_b.SetFolder(m_dir.path() + QStringLiteral("/lists/b/"));
        // Both panes get each reply because one job can change both folders, as a move from a into
        // b does. An empty reply is passed on to the sender as 0, any other as 1.
        KxNKCommand::SetSender([this](const QString& text) {
            const QStringList reply = KxDirJobRunner(m_feedback).Run(text);
            m_opsA.HandleReply(reply);
            m_opsB.HandleReply(reply);
            return reply.isEmpty() ? 0 : 1;
        });
    }
    void TearDown() override
    {
        // The sender captured this fixture, so it must be gone before the fixture is destroyed.
        // The clipboard, too, is shared by the whole process.
        KxNKCommand::SetSender(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    // Searches from the last row upwards for an exact, case-sensitive name. The result is -1 when
    // the name is absent or the pane is empty.
    static int Row(KxDirSpace& pane, const QString& name)
    {
        const KxDirCore& core = *pane.GetDirCore();
        int row = core.GetItemCount() - 1;
        while (row >= 0 && core.GetItem(row)->FileName != name)
            --row;
        return row;
    }
    // Sets or clears every row, so an earlier selection does not linger. A name the pane does not
    // show is passed over silently.
    static void Select(KxDirSpace& pane, const QStringList& names)
    {
        KxDirCore& core = *pane.GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            core.SetSelected(row, names.contains(core.GetItem(row)->FileName) ? 1 : 0);
    }

    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    KxDirSpace m_a, m_b;
    // The operations hold on to the panes and the feedback declared above, so they must stay below
    // them: members are built in this order and destroyed in reverse.
    KxDirFileOps m_opsA{m_a, m_feedback, 0};
    KxDirFileOps m_opsB{m_b, m_feedback, 1};
};

TEST_F(KxDirFileOpsTree, TheJobsOfTheListsLeaveTheTreeShutilMakes)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The bar, the quotes and the line break must survive the clipboard and the command text
    // unchanged.
    const QString odd = QStringLiteral("Messung|1 \"Nord\".txt");
    const QString twoLines = QStringLiteral("zeile\n2.txt");

    Select(m_a, {QStringLiteral("plan.dxf"), QStringLiteral("job")});
    ASSERT_EQ(m_opsA.OnCopy(clipboard), 1);
    ASSERT_EQ(m_opsB.OnPaste(clipboard), 1) << "1 copy from a into b";

    Select(m_a, {QStringLiteral("punkte.txt"), odd, twoLines});
    ASSERT_EQ(m_opsA.OnCut(clipboard), 1);
    ASSERT_EQ(m_opsB.OnPaste(clipboard), 1) << "2 move from a into b";

    Select(m_a, {QStringLiteral("job")});
    ASSERT_EQ(m_opsA.OnCut(clipboard), 1);
    ASSERT_EQ(m_opsA.OnPaste(clipboard), 1) << "3 move from a into a";

    // The original must keep its name beside the copy, since the case-only rename below looks up
    // the row "plan.dxf" again.
    Select(m_a, {QStringLiteral("plan.dxf")});
    ASSERT_EQ(m_opsA.OnCopy(clipboard), 1);
    ASSERT_EQ(m_opsA.OnPaste(clipboard), 1) << "4 copy from a into a";

    // Rows are looked up right before each use, because the jobs before may have shifted them.
    ASSERT_EQ(m_opsB.Rename(Row(m_b, QStringLiteral("alt.txt")), QStringLiteral("Alt \"neu\"|1.txt")),
              KxDirFileOps::Done);
    ASSERT_EQ(m_opsA.Rename(Row(m_a, QStringLiteral("plan.dxf")), QStringLiteral("PLAN.dxf")), KxDirFileOps::Done);
    ASSERT_EQ(m_opsB.NewFile(QStringLiteral("leer.txt")), KxDirFileOps::Done);
    ASSERT_EQ(m_opsB.MakeSubDir(QStringLiteral("Neu|Ordner")), KxDirFileOps::Done);
    // Depends on two earlier steps: "job" reached b with the first paste, and the target row
    // exists only since MakeSubDir.
    ASSERT_EQ(m_opsB.DropFiles({m_b.GetDirCore()->GetItem(Row(m_b, QStringLiteral("job")))->FullName},
                               Row(m_b, QStringLiteral("Neu|Ordner")), 1),
              1)
        << "9 dropped onto the folder row";

    ASSERT_EQ(KxDirFileOpsTreeTestSupport::RunScript(QStringLiteral("apply"), m_dir.path()), QString());
    const auto lists = KxDirFileOpsTreeTestSupport::Tree(m_dir.path() + QStringLiteral("/lists"));
    const auto expected = KxDirFileOpsTreeTestSupport::Tree(m_dir.path() + QStringLiteral("/shutil"));
    EXPECT_EQ(lists, expected) << "left: the lists' jobs, right: shutil";
    // Equal trees could still both lack an entry, so one link deep inside the dropped folder is
    // checked by name.
    EXPECT_EQ(lists.count("b/Neu|Ordner/job/link.txt"), 1u);
    // From here the rows of the panes are checked, not the disk: the moved file has to be gone
    // from a and present in b.
    EXPECT_GE(Row(m_b, QStringLiteral("Neu|Ordner")), 0) << "the pane shows the jobs' results";
    EXPECT_EQ(Row(m_a, twoLines), -1);
    EXPECT_GE(Row(m_b, twoLines), 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}
