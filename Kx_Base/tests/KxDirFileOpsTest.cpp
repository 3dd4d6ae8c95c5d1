// The file operations of a directory pane over a temporary folder: the clipboard with its cut flag, the job
// texts handed to the companion (recorded instead of sent), the refusals of typed names, new folders, and the
// companion's replies refreshing only the pane that shows their folder.

#include "dirview/KxDirFileOps.h"
#include "KxTestEnv.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirJobRunner.h"
#include "dirview/KxDirSpace.h"
#include "files/KxDirectory.h"
#include "framework/KxNKCommand.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTemporaryHome.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Runs a pane's file operations against a temporary folder with the way to the companion cut
// short. An operation reads rows and paths, builds a job as a JSON array of strings and passes it
// to the sender of KxNKCommand, which here unpacks the fields into m_sent and reports success. As
// no job is carried out, files and rows stay as they were unless an operation works on the disk
// itself or a test installs a sender that runs the jobs. Questions and messages land in
// m_feedback, where tests count them and set answers beforehand.
class KxDirFileOpsPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The closing slash belongs to the path: names are appended directly, and the jobs carry
        // their folders in this form.
        m_root = m_dir.path() + QLatin1Char('/');
        for (const char* name : {"a.txt", "b.txt", "c.dat"}) {
            QFile file(m_root + QString::fromUtf8(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // One byte, which the text list later shows as "1 Bytes".
            file.write("x");
        }
        QDir().mkpath(m_root + QStringLiteral("sub"));
        QDir().mkpath(m_root + QStringLiteral("other"));
        m_pane.SetFolder(m_root);
        // Set as a static of KxNKCommand and not per pane, so jobs of any further pane in a test
        // arrive here too. A field that isn't a JSON string would turn into an empty text and show
        // up in the comparison.
        KxNKCommand::SetSender([this](const QString& text) {
            QStringList fields;
            for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array())
                fields.append(value.toString());
            m_sent.append(fields);
            return 1;
        });
    }
    void TearDown() override
    {
        // The sender holds a pointer to this fixture and must be gone before the fixture is
        // destroyed. The clipboard is emptied because the whole process shares it and the next
        // test would find the old files there.
        KxNKCommand::SetSender(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    // The name must match with its case. Take care with the result -1: the drop functions read it
    // as empty space in the list, so a misspelt name would test a different target.
    int Row(const QString& name) const
    {
        KxDirCore& core = *m_pane.GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (core.GetItem(row)->FileName == name)
                return row;
        return -1;
    }
    // Sets or clears every row, so the call replaces the earlier selection. A name that isn't
    // listed is passed over silently.
    void Select(const QStringList& names)
    {
        KxDirCore& core = *m_pane.GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            core.SetSelected(row, names.contains(core.GetItem(row)->FileName) ? 1 : 0);
    }
    // Gives an empty list when nothing was sent, so a comparison fails instead of reading an entry
    // that isn't there.
    QStringList LastJob() const { return m_sent.isEmpty() ? QStringList() : m_sent.last(); }

    QTemporaryDir m_dir;
    QString m_root;
    KxDirSpace m_pane;
    KxRecordingFeedback m_feedback;
    QList<QStringList> m_sent;
};

// The cut marks the rows in the first pane and puts a flag beside the paths on the clipboard. The
// second pane knows nothing of the cut except through that flag.
TEST_F(KxDirFileOpsPane, CutThenPasteElsewhereSendsAMoveOfBothFiles)
{
    KxDirFileOps ops(m_pane, m_feedback, 1);
    Select({QStringLiteral("a.txt"), QStringLiteral("c.dat")});
    QClipboard& clipboard = *QGuiApplication::clipboard();
    ASSERT_EQ(ops.OnCut(clipboard), 1);
    EXPECT_EQ(KxDirFileOps::IsCutData(clipboard.mimeData()), 1);
    EXPECT_EQ(m_pane.GetDirCore()->GetItem(Row(QStringLiteral("a.txt")))->Cut, 1);
    EXPECT_EQ(m_pane.GetDirCore()->GetItem(Row(QStringLiteral("b.txt")))->Cut, 0);

    KxDirSpace other;
    other.SetFolder(m_root + QStringLiteral("other/"));
    ASSERT_EQ(KxDirFileOps(other, m_feedback, 2).OnPaste(clipboard), 1);
    ASSERT_EQ(m_sent.size(), 1);
    // The second field is the number given to the pasting pane's operations, 2, not the 1 of the
    // pane that cut. The fourth is 1 for a move and 0 for a copy, then come the source and target
    // folders. The paths start at index 8.
    const QStringList expected{"0", "2", "0x00000000", "1", m_root, m_root + QStringLiteral("other/"), "*.*", "1",
                               m_root + QStringLiteral("a.txt"), m_root + QStringLiteral("c.dat")};
    EXPECT_EQ(m_sent.first(), expected);
}

// The marks of a cut outlive a change of the selection, so the copy has to clear them on rows that
// are no longer selected: a.txt was cut, but b.txt and sub are copied.
TEST_F(KxDirFileOpsPane, ACopyAfterACutClearsTheMarksAndTheFlag)
{
    KxDirFileOps ops(m_pane, m_feedback);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    Select({QStringLiteral("a.txt")});
    ops.OnCut(clipboard);
    Select({QStringLiteral("b.txt"), QStringLiteral("sub")});
    ASSERT_EQ(ops.OnCopy(clipboard), 1);
    for (const tagITEMINFO* item : m_pane.GetDirCore()->GetRows())
        EXPECT_EQ(item->Cut, 0) << item->FileName.toStdString();
    EXPECT_EQ(KxDirFileOps::IsCutData(clipboard.mimeData()), 0);
    // The paths follow the rows and not the order of selecting, so the folder sub comes before
    // b.txt.
    EXPECT_EQ(KxDirFileOps::PathsOf(clipboard.mimeData()),
              (QStringList{m_root + QStringLiteral("sub"), m_root + QStringLiteral("b.txt")}));
}

TEST_F(KxDirFileOpsPane, AFileListOfAnotherProgramArrivesAsUriList)
{
    // The clipboard takes ownership of the object, so the test doesn't delete it.
    auto* data = new QMimeData;
    // The list holds one encoded address per line, each ended by CR LF. The blank in "a b.txt"
    // travels as %20 and has to be decoded. That file doesn't exist, so the job is built from the
    // path alone.
    data->setData(QStringLiteral("text/uri-list"),
                  QUrl::fromLocalFile(m_root + QStringLiteral("b.txt")).toEncoded() + "\r\n" +
                      QUrl::fromLocalFile(m_root + QStringLiteral("a b.txt")).toEncoded() + "\r\n");
    QGuiApplication::clipboard()->setMimeData(data);
    KxDirSpace other;
    other.SetFolder(m_root + QStringLiteral("sub/"));
    ASSERT_EQ(KxDirFileOps(other, m_feedback).OnPaste(*QGuiApplication::clipboard()), 1);
    const QStringList job = m_sent.first();
    EXPECT_EQ(job[3], "0") << "no cut flag: a copy";
    EXPECT_EQ(job.mid(8), (QStringList{m_root + QStringLiteral("b.txt"), m_root + QStringLiteral("a b.txt")}));
}

// The same file and target differ only in the last two arguments. With 0 and 1 the job goes out
// with the folder as its own target; with 1 and 0 it is refused with a message, and the count of
// jobs stays at 1.
TEST_F(KxDirFileOpsPane, PasteIntoTheSameFolderGoesOnButADropThereIsRefused)
{
    KxDirFileOps ops(m_pane, m_feedback);
    const QStringList paths{m_root + QStringLiteral("a.txt")};
    EXPECT_EQ(ops.CopyClipFiles(paths, -1, 0, 1), 1);
    EXPECT_EQ(m_sent.last()[5], m_root);
    EXPECT_EQ(ops.CopyClipFiles(paths, -1, 1, 0), 0);
    EXPECT_EQ(m_sent.size(), 1);
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().first().startsWith(QStringLiteral("Die Dateien bzw. Verzeichnisse")));
}

// The row decides the target: a folder row stands for that folder and the up-folder row for the
// parent of the listed folder. Whether a drop is refused depends on that target and not on the
// folder the list shows.
TEST_F(KxDirFileOpsPane, DropsOntoAFolderRowOrTheUpFolderRowChooseTheirTarget)
{
    KxDirSpace source;
    source.SetFolder(m_root + QStringLiteral("sub/"));
    KxDirFileOps ops(source, m_feedback);
    // dropped from the root into sub's list: onto its up-folder row, the files would stay where they are
    const int up = [&] {
        for (int row = 0; row < source.GetDirCore()->GetItemCount(); ++row)
            if (source.GetDirCore()->GetItem(row)->Type == KX_ITEM_UPDIR)
                return row;
        return -1;
    }();
    // Without this check a missing row would be passed on as -1 and mean sub itself instead of its
    // parent.
    ASSERT_GE(up, 0);
    KxDirFileOps root(m_pane, m_feedback);
    EXPECT_EQ(root.CopyClipFiles({m_root + QStringLiteral("a.txt")}, Row(QStringLiteral("sub")), 1, 0), 1);
    EXPECT_EQ(m_sent.last()[5], m_root + QStringLiteral("sub/"));
    EXPECT_EQ(ops.CopyClipFiles({m_root + QStringLiteral("other")}, up, 1, 1), 0)
        << "other comes from the parent: dropping it there is refused";
    // Made after the pane read sub, so the list has no row for it. The drop goes by the path
    // alone: its folder is sub and its target the root, so it is let through.
    QDir().mkpath(m_root + QStringLiteral("sub/deep"));
    EXPECT_EQ(ops.CopyClipFiles({m_root + QStringLiteral("sub/deep")}, up, 1, 1), 1);
    EXPECT_EQ(m_sent.last()[5], m_root);
}

// The row -1 makes sub the target, and sub is also the folder being handed over. The refusal is
// put to the user once and no job leaves.
TEST_F(KxDirFileOpsPane, AFolderIsNeverHandedIntoItself)
{
    KxDirSpace inner;
    inner.SetFolder(m_root + QStringLiteral("sub/"));
    EXPECT_EQ(KxDirFileOps(inner, m_feedback).CopyClipFiles({m_root + QStringLiteral("sub")}, -1, 0, 0), 0);
    EXPECT_TRUE(m_sent.isEmpty());
    EXPECT_EQ(m_feedback.Questions().size(), 1);
}

TEST_F(KxDirFileOpsPane, RenameSendsTheCaseFlagAndRefusesWildAndEscapingNames)
{
    KxDirFileOps ops(m_pane, m_feedback, 1);
    // The number stays valid through the whole test, since the jobs are recorded and a.txt is
    // never really renamed.
    const int row = Row(QStringLiteral("a.txt"));
    EXPECT_EQ(ops.Rename(row, QStringLiteral("a.txt")), KxDirFileOps::Nothing);
    EXPECT_TRUE(m_sent.isEmpty());
    struct Case
    {
        const char* name;
        int result;
        int messages;
    };
    // Wildcards send the user back to the input without a message, while a path separator or ".."
    // also brings one. In all five cases no job is sent.
    const Case refused[] = {{"a*.txt", KxDirFileOps::AskAgain, 0}, {"a?.txt", KxDirFileOps::AskAgain, 0},
                            {"../a.txt", KxDirFileOps::AskAgain, 1}, {"sub/a.txt", KxDirFileOps::AskAgain, 1},
                            {"..", KxDirFileOps::AskAgain, 1}};
    for (const Case& c : refused) {
        // A fresh recorder for each name, so the number of questions belongs to this case alone.
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxDirFileOps(m_pane, feedback).Rename(row, QString::fromUtf8(c.name)), c.result) << c.name;
        EXPECT_EQ(feedback.Questions().size(), c.messages) << c.name;
    }
    EXPECT_TRUE(m_sent.isEmpty());
    ASSERT_EQ(ops.Rename(row, QStringLiteral("A.TXT")), KxDirFileOps::Done);
    // The last field is 1 when the names differ only in case, as a.txt and A.TXT do, and 0 for a
    // really new name. The bar in "Plan|1.txt" needs no special care because the fields are
    // separate JSON strings.
    EXPECT_EQ(LastJob(), (QStringList{"3", "1", "0x00000000", m_root + QStringLiteral("a.txt"), m_root, "A.TXT", "1"}));
    ASSERT_EQ(ops.Rename(row, QStringLiteral("Plan|1.txt")), KxDirFileOps::Done);
    EXPECT_EQ(LastJob().mid(5), (QStringList{"Plan|1.txt", "0"}));
}

// An existing folder and an existing file get different messages, and for the folder the focus
// also moves to its row. Names are checked before a job is built, so nothing has been sent until
// the last, free name.
TEST_F(KxDirFileOpsPane, ANewFileNamingAnExistingFolderSelectsItAndAsksAgain)
{
    KxDirFileOps ops(m_pane, m_feedback);
    EXPECT_EQ(ops.NewFile(QStringLiteral("sub")), KxDirFileOps::AskAgain);
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_EQ(m_feedback.Messages().first(), QStringLiteral("Das Unterverzeichnis sub gibt es schon"));
    EXPECT_EQ(m_pane.GetDirCore()->GetItemFocus(), Row(QStringLiteral("sub")));
    EXPECT_EQ(ops.NewFile(QStringLiteral("b.txt")), KxDirFileOps::AskAgain);
    EXPECT_EQ(m_feedback.Messages().last(), QStringLiteral("Die Datei b.txt gibt es bereits"));
    EXPECT_EQ(ops.NewFile(QStringLiteral("../x.txt")), KxDirFileOps::AskAgain);
    EXPECT_TRUE(m_sent.isEmpty());
    // Quotation marks are allowed in a name; JSON escapes them on the way, and the field arrives
    // unchanged.
    ASSERT_EQ(ops.NewFile(QStringLiteral("Neu \"1\".txt")), KxDirFileOps::Done);
    EXPECT_EQ(LastJob(), (QStringList{"2", "0", "0x00000000", "1", m_root, "Neu \"1\".txt"}));
}

// Unlike a new file, a folder is made by the list itself: it is on disk here although the sender
// only records. The new row is also focused at once, with no reply to wait for.
TEST_F(KxDirFileOpsPane, NewFolderIsMadeAndSelectedAndAClashAsksAgain)
{
    KxDirFileOps ops(m_pane, m_feedback);
    EXPECT_EQ(ops.MakeSubDir(QStringLiteral("sub")), KxDirFileOps::AskAgain);
    EXPECT_EQ(m_feedback.Messages().last(), QStringLiteral("Das Unterverzeichnis sub gibt es bereits."));
    EXPECT_EQ(ops.MakeSubDir(QStringLiteral("../escape")), KxDirFileOps::AskAgain);
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/../escape")));
    ASSERT_EQ(ops.MakeSubDir(QStringLiteral("Feldbuch")), KxDirFileOps::Done);
    EXPECT_TRUE(QFileInfo(m_root + QStringLiteral("Feldbuch")).isDir());
    EXPECT_EQ(m_pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("Feldbuch"));
}

TEST_F(KxDirFileOpsPane, ARepliesRefreshesOnlyThePaneOfItsFolder)
{
    KxDirFileOps ops(m_pane, m_feedback);
    // Renamed behind the pane's back, as the companion would do it. The list goes on showing a.txt
    // until something refreshes it.
    QFile::rename(m_root + QStringLiteral("a.txt"), m_root + QStringLiteral("z.txt"));
    const int rows = m_pane.GetDirCore()->GetItemCount();
    // The fourth field of a reply is the folder and the fifth the name to select. The result is 1
    // even for a foreign folder, so it says that the reply was understood and not that the list
    // was refreshed.
    EXPECT_EQ(ops.HandleReply({"1", "3", "0", m_root + QStringLiteral("other/"), "z.txt"}), 1);
    EXPECT_EQ(Row(QStringLiteral("a.txt")) >= 0, true) << "a reply for another folder changes nothing";
    EXPECT_EQ(ops.HandleReply({"1", "3", "0", m_root, "z.txt"}), 1);
    EXPECT_EQ(Row(QStringLiteral("a.txt")), -1);
    // The count is unchanged because one name took the place of the other.
    EXPECT_EQ(m_pane.GetDirCore()->GetItemCount(), rows);
    EXPECT_EQ(m_pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("z.txt"));
}

TEST_F(KxDirFileOpsPane, TheRunnerCarriesOutTheJobsTheListSends)
{
    // Replaces the recording sender, so m_sent stays empty in this test. The job runs and its
    // reply is handled inside the call, before Rename or NewFile returns, and that's why the new
    // row can be checked right afterwards. The reply goes to a second KxDirFileOps over the same
    // pane.
    KxNKCommand::SetSender([this](const QString& text) {
        KxDirJobRunner runner(m_feedback);
        const QStringList reply = runner.Run(text);
        KxDirFileOps(m_pane, m_feedback).HandleReply(reply);
        return reply.isEmpty() ? 0 : 1;
    });
    KxDirFileOps ops(m_pane, m_feedback);
    // The bar in the name must come through job, runner and reply whole; a format that separated
    // its fields with bars would split it.
    ASSERT_EQ(ops.Rename(Row(QStringLiteral("b.txt")), QStringLiteral("Messung 1|B.txt")), KxDirFileOps::Done);
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("Messung 1|B.txt")));
    EXPECT_EQ(m_pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("Messung 1|B.txt"));
    ASSERT_EQ(ops.NewFile(QStringLiteral("leer.txt")), KxDirFileOps::Done);
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("leer.txt")));
    EXPECT_EQ(m_pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("leer.txt"));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

// CanDropFiles only answers and sends nothing. The row and the list give the target; the answer is
// 0 if the files already lie there or if the target is one of the dragged folders.
TEST_F(KxDirFileOpsPane, DragsAreRefusedOntoThemselvesAndIntoTheirOwnFolder)
{
    KxDirFileOps ops(m_pane, m_feedback);
    const QStringList fromRoot{m_root + QStringLiteral("a.txt"), m_root + QStringLiteral("sub")};
    const QStringList fromOther{m_root + QStringLiteral("other/x.txt")};
    int up = -1;
    KxDirSpace inner;
    inner.SetFolder(m_root + QStringLiteral("sub/"));
    for (int row = 0; row < inner.GetDirCore()->GetItemCount(); ++row)
        if (inner.GetDirCore()->GetItem(row)->Type == KX_ITEM_UPDIR)
            up = row;
    struct Case
    {
        KxDirSpace* pane;
        QStringList paths;
        int row;
        int fromThisList;
        int expected;
        const char* what;
    };
    // A file row counts like empty space, so dropping onto b.txt means the root, where the files
    // come from. The third number tells whether the drag began in this list, but a second list of
    // the same folder refuses as well, since source and target are compared by path.
    const Case cases[] = {
        {&m_pane, fromRoot, Row(QStringLiteral("other")), 1, 1, "onto another folder row of the same list"},
        {&m_pane, fromRoot, Row(QStringLiteral("sub")), 1, 0, "onto one of the dragged folders"},
        {&m_pane, fromRoot, -1, 1, 0, "onto empty space of the list it came from"},
        {&m_pane, fromRoot, Row(QStringLiteral("b.txt")), 1, 0, "onto a file row of the list it came from"},
        {&m_pane, fromOther, -1, 0, 1, "from another folder onto the list"},
        {&m_pane, fromRoot, -1, 0, 0, "from another list showing the same folder"},
        {&inner, fromRoot, -1, 0, 0, "a folder into its own subfolder"},
        {&inner, {m_root + QStringLiteral("other")}, -1, 0, 1, "from the parent into sub"},
        {&inner, {m_root + QStringLiteral("sub/x.txt")}, up, 1, 1, "onto the up-folder row: into the parent"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDirFileOps(*c.pane, m_feedback).CanDropFiles(c.paths, c.row, c.fromThisList), c.expected)
            << c.what;
    // Without paths there is nothing to drop, whatever the target.
    EXPECT_EQ(ops.CanDropFiles({}, -1, 0), 0);
}

TEST_F(KxDirFileOpsPane, ADropOntoAnArchivePaneOnlyTellsThatItIsNotPossible)
{
    QFile::copy(kxtest::DataPath(QStringLiteral("dirspace/sample.zip")), m_root + QStringLiteral("s.zip"));
    KxDirSpace archive;
    archive.SetFolder(m_root + QStringLiteral("s.zip"));
    // Proves that the pane really opened the archive, and so also that copying the sample worked;
    // otherwise the refusal below could have another cause.
    ASSERT_NE(archive.GetZipItem(), nullptr);
    EXPECT_EQ(KxDirFileOps(archive, m_feedback).DropFiles({m_root + QStringLiteral("a.txt")}, -1, 0), 0);
    EXPECT_TRUE(m_sent.isEmpty());
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().first().question.picture, 1050u);
    EXPECT_TRUE(m_feedback.Messages().first().startsWith(QStringLiteral("Leider ist die von Ihnen gewählte Aufgabe")));
}

// The last argument of DropFiles becomes the fourth field of the job, 1 for a move. A folder row
// becomes the target, while a file row falls back to the listed folder.
TEST_F(KxDirFileOpsPane, ADropOntoAFolderRowHandsTheFilesIntoThatFolder)
{
    KxDirSpace other;
    other.SetFolder(m_root + QStringLiteral("other/"));
    KxDirFileOps ops(m_pane, m_feedback);
    ASSERT_EQ(ops.DropFiles({m_root + QStringLiteral("other/x.txt")}, Row(QStringLiteral("sub")), 1), 1);
    EXPECT_EQ(m_sent.last()[3], "1");
    EXPECT_EQ(m_sent.last()[5], m_root + QStringLiteral("sub/"));
    ASSERT_EQ(ops.DropFiles({m_root + QStringLiteral("other/x.txt")}, Row(QStringLiteral("b.txt")), 0), 1);
    EXPECT_EQ(m_sent.last()[5], m_root) << "a file row: into the list's folder";
    // The drops must not leave the refresh lock on, because with it even the user's own refresh
    // does nothing.
    EXPECT_EQ(m_pane.GetDirCore()->IsRefreshAllowed(), 1);
}

TEST_F(KxDirFileOpsPane, DeleteInAFindPaneTrashesAfterOneQuestionAndSelectsTheFollowingRow)
{
    // Both the value and its presence are kept, as qgetenv gives an empty result for an unset
    // variable as well as for an empty one.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QTemporaryDir data;
    // The trash lies below this folder, so the deleted files end up in the test's own directory
    // and not in the user's trash.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // A pane of find results has no folder of its own; its rows carry full paths and are added one
    // by one. The flag first is 1 for the first result only.
    KxDirSpace found(1);
    KX_FILE_DATA file;
    file.size = 1;
    int first = 1;
    for (const char* name : {"a.txt", "b.txt", "c.dat"}) {
        found.AddFindFile(file, m_root + QString::fromUtf8(name), first, QStringLiteral("gefunden"));
        first = 0;
    }
    KxDirCore& core = *found.GetDirCore();
    ASSERT_EQ(core.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row)
        core.SetSelected(row, row < 2 ? 1 : 0);
    KxDirFileOps ops(found, m_feedback);
    // Answers are set before the call that asks. The first run gets -2, "Nein", and must leave the
    // files and the rows as they are, because the second run needs the same two selected.
    m_feedback.AnswerNext(-2);
    EXPECT_EQ(ops.DeleteFound(), 0) << "Nein deletes nothing";
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("a.txt")));
    m_feedback.AnswerNext(1);
    const int moved = ops.DeleteFound();
    // Put back before the checks that follow, since a failing ASSERT leaves the function and the
    // changed variable would reach later tests.
    if (had)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(moved, 2);
    // Two runs with one question each: two files don't mean two questions.
    ASSERT_EQ(m_feedback.Messages().size(), 2);
    EXPECT_EQ(m_feedback.Messages().last(),
              QStringLiteral("Es wurden 2 Dateien ausgewählt. Sollen diese gelöscht (oder, wenn möglich, in den "
                             "Papierkorb verschoben) werden?"));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("a.txt")));
    EXPECT_TRUE(QFileInfo::exists(data.path() + QStringLiteral("/Trash/info/b.txt.trashinfo")));
    ASSERT_EQ(core.GetItemCount(), 1);
    // With the first two rows gone, c.dat moves from row 2 to row 0 and takes over both focus and
    // selection.
    EXPECT_EQ(core.GetFocusData(-1)->FullName, m_root + QStringLiteral("c.dat"));
    EXPECT_EQ(core.IsSelected(0), 1);
    EXPECT_TRUE(m_sent.isEmpty()) << "no job: the list deletes find results itself";
}

// A single selected row is taken as the mere position of the cursor, so the text holds all five
// entries. From two rows on it holds just those. The up-folder row is left out.
TEST_F(KxDirFileOpsPane, TheTextListHoldsEveryRowUntilTwoAreSelected)
{
    KxDirFileOps ops(m_pane, m_feedback);
    // Checks the form of each line and returns name and size joined by a bar. The third column is
    // only required to be filled. EXPECT is used because ASSERT can't stand in a function that
    // returns a value.
    auto columns = [](const QString& text) {
        QStringList rows;
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            EXPECT_EQ(fields.size(), 3) << line.toStdString();
            EXPECT_FALSE(fields.value(2).isEmpty()) << line.toStdString();
            rows.append(fields.value(0) + QLatin1Char('|') + fields.value(1));
        }
        return rows;
    };
    Select({QStringLiteral("a.txt")});
    QStringList all = columns(ops.ListText());
    // Sorted so that the comparison is about the content and doesn't depend on the order of the
    // rows.
    all.sort();
    EXPECT_EQ(all, (QStringList{"a.txt|1 Bytes", "b.txt|1 Bytes", "c.dat|1 Bytes", "other|Dir", "sub|Dir"}));
    Select({QStringLiteral("sub"), QStringLiteral("c.dat")});
    QStringList two = columns(ops.ListText());
    two.sort();
    EXPECT_EQ(two, (QStringList{"c.dat|1 Bytes", "sub|Dir"}));
    ASSERT_EQ(ops.OnListToClipboard(*QGuiApplication::clipboard()), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ops.ListText());
}

TEST_F(KxDirFileOpsPane, AnArchiveEntryIsViewedFromAPrivateCacheFolderAndEscapesAreRefused)
{
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    QTemporaryDir cache;
    // Sends the unpacked file into the test's own folder, which makes its place predictable and
    // keeps the user's cache out of it.
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    QFile::copy(kxtest::DataPath(QStringLiteral("dirspace/sample.zip")), m_root + QStringLiteral("s.zip"));
    KxDirSpace archive;
    archive.SetFolder(m_root + QStringLiteral("s.zip"));
    KxDirFileOps ops(archive, m_feedback);
    QString path;
    ASSERT_EQ(ops.UnZipToTemp(QStringLiteral("top.txt"), path), 1);
    EXPECT_TRUE(path.startsWith(cache.path() + QLatin1Char('/')));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/_nk/top.txt")));
    EXPECT_EQ(QFileInfo(path).size(), 11);
    // Masks out the reading rights of group and others and expects nothing to be left: another
    // account can't list the folder with the unpacked file.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // One name climbs out of the target folder, the other starts at the root of the disk. Both
    // must leave the path empty, so a caller has nothing to open, and the disk is checked
    // afterwards for files in those places.
    for (const char* evil : {"../evil.txt", "/abs.txt"}) {
        KxRecordingFeedback feedback;
        KxDirFileOps refused(archive, feedback);
        QString out;
        EXPECT_EQ(refused.UnZipToTemp(QString::fromUtf8(evil), out), 0) << evil;
        EXPECT_TRUE(out.isEmpty()) << evil;
        EXPECT_EQ(feedback.Questions().size(), 1) << "the archive's refusal reaches the user: " << evil;
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath() + QStringLiteral("/../evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs.txt")));

    // Called while the variable still points to the test's cache, where the unpacked file lies.
    // The variable is put back only after this.
    KxDirFileOps::EmptyTempFolder();
    EXPECT_FALSE(QFileInfo::exists(path));
    if (had)
        qputenv("XDG_CACHE_HOME", saved);
    else
        qunsetenv("XDG_CACHE_HOME");
}

TEST_F(KxDirFileOpsPane, ANewFileFromATemplateTakesAFreeNameAndGoesToTheCompanionAsACopy)
{
    // Gives the test a home folder of its own, so the settings and templates written below don't
    // touch the user's.
    KxTemporaryHome home;
    const QString templates = home.Path() + QStringLiteral("/Vorlagen");
    QDir().mkpath(templates);
    QDir().mkpath(home.Path() + QStringLiteral("/.config"));
    QFile settings(home.Path() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The comment line and the entry for the desktop have to be skipped, and $HOME in the value
    // replaced by the home folder.
    settings.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_TEMPLATES_DIR=\"$HOME/Vorlagen\"\n");
    // Closing writes the buffered text to disk; before that the reader could find the file empty.
    settings.close();
    for (const char* name : {"b.txt", "Aufmaß & Skizze.odg"}) {
        QFile file(templates + u'/' + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(KxDirFileOps::TemplateFolder(), templates);
    // Full paths sorted by name, although b.txt was created first.
    EXPECT_EQ(KxDirFileOps::Templates(),
              (QStringList{templates + QStringLiteral("/Aufmaß & Skizze.odg"), templates + QStringLiteral("/b.txt")}));

    KxDirFileOps ops(m_pane, m_feedback, 4);
    // b.txt is already in the pane's folder, so counting starts at 2. The first job is only
    // recorded and makes no "b (2).txt"; the second case therefore creates it by hand, after the
    // pane has read the folder, and gets "b (3).txt".
    const struct
    {
        const char* existing; ///< made in the pane's folder before, or null
        const char* expected;
    } cases[] = {{nullptr, "b (2).txt"}, {"b (2).txt", "b (3).txt"}};
    for (const auto& c : cases) {
        if (c.existing)
            QFile(m_root + QString::fromUtf8(c.existing)).open(QIODevice::WriteOnly);
        QString name;
        ASSERT_EQ(ops.NewFromTemplate(templates + QStringLiteral("/b.txt"), name), 1);
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << "b.txt is taken in the pane's folder";
        // The layout is that of a pasted copy, but the new name stands where a paste has "*.*".
        // The fourth field is 0, so the template itself stays in its place.
        EXPECT_EQ(LastJob(), (QStringList{"0", "4", "0x00000000", "0", templates + u'/', m_root, name, "0",
                                          templates + QStringLiteral("/b.txt")}));
    }
    QString name;
    ASSERT_EQ(ops.NewFromTemplate(templates + QStringLiteral("/Aufmaß & Skizze.odg"), name), 1);
    // No file of this name is in the pane's folder, so it is kept without a number.
    EXPECT_EQ(name, QStringLiteral("Aufmaß & Skizze.odg"));
    EXPECT_EQ(ops.NewFromTemplate(templates + QStringLiteral("/fehlt.txt"), name), 0);

    // Opening for writing empties the file, so this entry is the only one left.
    settings.open(QIODevice::WriteOnly);
    settings.write("XDG_TEMPLATES_DIR=\"$HOME/\"\n");
    settings.close();
    EXPECT_EQ(KxDirFileOps::TemplateFolder(), QString()) << "the home folder itself switches templates off";
    EXPECT_TRUE(KxDirFileOps::Templates().isEmpty());
    // Without the settings file the folder falls back to Templates in the home folder. That
    // differs from the case before, where an entry exists but names the home folder and the result
    // is empty.
    QFile::remove(settings.fileName());
    EXPECT_EQ(KxDirFileOps::TemplateFolder(), QDir::homePath() + QStringLiteral("/Templates"));
}
