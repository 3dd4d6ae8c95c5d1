// The renaming-table task offscreen, started as the main view's task function starts it: a loaded table with
// quoted names and its malformed line told by number, a repeated new name that stops the run with both rows ticked,
// rows entered through the fields with the suggested next pair, renamed as one undo step, and the saved table.

#include "KxCoorTestSupport.h"

#include "KxPointTaskHost.h"
#include "api/KxCoorFacade.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/KxTaskDispatch.h"
#include "ptnames/ui/KxTableNameDialog.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxtablenamedialogtest
{
// Fixture that stands in for the main view: host holds the running task, project the points and
// feedback records messages in place of boxes. The task works on these members through references
// and pointers, so TearDown deletes it before the members are destroyed.
class KxTableNameDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install hands back the services that were active before. They are kept so that TearDown
        // can put them back and m_services is no longer installed when the fixture dies.
        m_previous = KxCoreServices::Install(&m_services);
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        // The task goes first, while the project, the feedback and the installed services it may
        // still use exist. The event rounds after it run whatever the deletion has queued.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Sets the stored key back to 1 so that a value left by one test does not reach the next.
        // It runs after the dialog is gone, so nothing the dialog stores can overwrite it, and it
        // is skipped when there is no persistence.
        if (KxPersistence* persist = KxServices::Get().GetPersist()) {
            int list = 1;
            persist->SaveKey(1, QStringLiteral("TableNameDialog"), QStringLiteral("LIST"), &list);
        }
        KxCoreServices::Install(m_previous);
    }
    // Adds one point per name in the given order, so the position in the list is the point index
    // the tests expect. Without a target the points go into the fixture's project.
    void AddNamed(const QStringList& names, KxCoorBase* into = nullptr)
    {
        std::vector<kxcoortest::PointSpec> points;
        double x = 0.0;
        // x grows before it is used, so three names lie at x = 10, 20 and 30, all at y = 20, and
        // no two points coincide.
        for (const QString& name : names)
            points.push_back({name, x += 10.0, 20.0, 5.0, 7, QString(), QString()});
        kxcoortest::AddPoints(into ? *into : project, points);
    }
    QStringList Names() const
    {
        // Names come in index order, not sorted, so a renamed point shows up at its old position.
        // Padding is trimmed to make them comparable with plain literals.
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0).trimmed();
        return names;
    }
    // Runs the task through the registered dialog family. Returns null if there is no family or if
    // the task is not a table name dialog, which is why the tests assert on the result before
    // using it.
    KxTableNameDialog* Start(KxCoorBase* base = nullptr)
    {
        KxCoorFacade* family = KxTaskDispatch::GetDialogFamily();
        if (!family) return nullptr;
        KxTaskCall call;
        call.function = QStringLiteral("KxTableNameDialog");
        call.taskId = 34060;
        call.project = base ? base : &project;
        call.view = &host;
        // The task is stored in the host before the cast. If the cast fails, TearDown still finds
        // the object and deletes it.
        host.task = family->RunTask(call);
        auto* dialog = dynamic_cast<KxTableNameDialog*>(host.task);
        if (dialog) {
            // The recorder replaces the dialog's own feedback and the report check is cleared, so
            // the later steps start from the same state in every test whatever the settings held.
            dialog->SetFeedback(feedback);
            dialog->CheckDlgButton(KxTableNameDialog::kReportCheck, 0);
        }
        return dialog;
    }
    // Each call writes a new file, table1.txt, then table2.txt and so on, so two tables of one
    // test never overwrite each other. The bytes are written without newline translation, and the
    // file is closed when the function returns, before the path is used.
    QString WriteTable(const char* text)
    {
        const QString path = m_dir.filePath(QStringLiteral("table%1.txt").arg(++m_files));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text);
        return path;
    }
    /// The rows as "old/new/point/tick".
    static QStringList Rows(KxTableNameDialog& dialog)
    {
        QStringList rows;
        KxListCtrl* list = dialog.GetList();
        // A missing list gives no rows. Otherwise the list key stands for the point index: the row
        // renaming P10, which has index 2, to Q10 without a tick reads "P10/Q10/2/0".
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + u'/' + list->GetItemText(row, 1) + u'/' +
                        QString::number(static_cast<std::int64_t>(list->GetKey(row))) + u'/' +
                        QString::number(list->GetCheck(row));
        return rows;
    }

    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;

private:
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(KxTableNameDialogTest, ALoadedTableShowsItsPairsAndTellsAMalformedLineByItsNumber)
{
    // One table text with what loading it must give: the return value, the rows and what the user
    // is told.
    struct Case
    {
        const char* what;
        const char* text;
        int inserted;
        QStringList rows;
        const char* noted; ///< the line number told, "" for none
        int shown;         ///< messages shown to the user
    };
    const Case cases[] = {
        {"quoted and comma pairs around a malformed line",
         "!-----\n\"P 1\" \"Q 1\"\nP2 , Q2, rest\nP3 Q3\n\n\"X\" \"Y\"\n",
         3,
         {"P 1/Q 1/0/0", "P2/Q2/1/0", "X/Y/-1/0"},
         "(Zeile 4)",
         0},
        {"only a malformed line", "! comment\nP2 Q2\n", 0, {"//-1/0"}, "(Zeile 2)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxCoorBase own;
        AddNamed({QStringLiteral("P 1"), QStringLiteral("P2")}, &own);
        // A recorder for each case starts with no entries, so the counts below belong to this one
        // load.
        KxRecordingFeedback told;
        KxTableNameDialog* dialog = Start(&own);
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        EXPECT_EQ(dialog->LoadTable(WriteTable(c.text)), c.inserted);
        QStringList rows = Rows(*dialog);
        for (QString& row : rows)
            row.replace(QString::number(static_cast<std::int64_t>(std::uint64_t(-1))), QStringLiteral("-1"));
        EXPECT_EQ(rows, c.rows);
        // Both cases leave exactly one note. Only the table without any usable pair also shows a
        // message.
        ASSERT_EQ(told.Notes().size(), 1);
        EXPECT_TRUE(told.Notes()[0].contains(QString::fromUtf8(c.noted))) << told.Notes()[0].toStdString();
        ASSERT_EQ(told.Messages().size(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(told.Messages()[0].contains(QString::fromUtf8(c.noted)));
        }
        // The dialog still refers to own and told, which end with this pass of the loop, so it
        // must be deleted here and not in TearDown.
        delete host.task;
        host.task = nullptr;
    }
}

TEST_F(KxTableNameDialogTest, TwoRowsWithOneNewNameAreTickedAndNothingIsRenamed)
{
    AddNamed({QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
    KxTableNameDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // Rows 0 and 2 both ask for Q, while row 1 with R is no conflict and must stay unticked.
    ASSERT_EQ(dialog->LoadTable(WriteTable("P1,Q\nP2,R\nP3,Q\n")), 3);
    // OK is sent as a command message, so the call takes the same way through the message map as a
    // press of the button.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der neue Punktname Q ")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(Rows(*dialog), (QStringList{"P1/Q/0/1", "P2/R/1/0", "P3/Q/2/1"}));
    EXPECT_FALSE(host.ended) << "the task stays open with its rows";
    EXPECT_EQ(Names(), (QStringList{"P1", "P2", "P3"}));
    // With nothing to undo, the run stopped before it changed the project, not after a rename that
    // was taken back.
    EXPECT_EQ(project.CanUndo(), 0);
}

TEST_F(KxTableNameDialogTest, RowsEnteredWithTheSuggestedNextPairRenameAsOneUndoStep)
{
    // The index order P11, P12, P10 differs from the name order on purpose. After P10 at index 2
    // the next point by index would not exist, so a suggestion of P11 can only come from the
    // names.
    AddNamed({QStringLiteral("P11"), QStringLiteral("P12"), QStringLiteral("P10")});
    KxTableNameDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(dialog->CatchPoint(std::int64_t{2}), 1);
    EXPECT_EQ(probe.text(KxTableNameDialog::kOldName), QStringLiteral("P10")) << "a click names the old point";
    probe.type(KxTableNameDialog::kNewName, QStringLiteral("Q10"));
    // Next keeps the pair P10/Q10 as a row and fills the fields for the following one: the old
    // name moves to P11 and the new name counts on from Q10 to Q11.
    probe.click(KxTableNameDialog::kNextButton);
    EXPECT_EQ(probe.text(KxTableNameDialog::kOldName), QStringLiteral("P11")) << "the next point in name order";
    EXPECT_EQ(probe.text(KxTableNameDialog::kNewName), QStringLiteral("Q11"));
    probe.click(KxTableNameDialog::kNextButton);
    EXPECT_EQ(probe.text(KxTableNameDialog::kOldName), QStringLiteral("P12"));
    probe.type(KxTableNameDialog::kOldName, QStringLiteral("NOPE"));
    probe.click(KxTableNameDialog::kNextButton);
    EXPECT_EQ(probe.text(KxTableNameDialog::kOldName), QStringLiteral("NOPE")) << "no such point: no next row";
    // Delete drops the current row with NOPE, so only the two complete pairs are left for the
    // renaming.
    probe.click(KxTableNameDialog::kDeleteButton);
    EXPECT_EQ(Rows(*dialog), (QStringList{"P10/Q10/2/0", "P11/Q11/0/0"}));
    dialog->CatchPoint(std::int64_t{2});
    EXPECT_EQ(dialog->GetList()->GetCurSel(), 0) << "a click on a listed point makes its row current";
    EXPECT_EQ(probe.text(KxTableNameDialog::kNewName), QStringLiteral("Q10"));
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(host.ended);
    // P12 was only suggested and its row was deleted, so it keeps its name between the two renamed
    // points.
    EXPECT_EQ(Names(), (QStringList{"Q11", "P12", "Q10"}));
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(), (QStringList{"P11", "P12", "P10"}));
    EXPECT_EQ(project.CanUndo(), 0) << "one step for the whole table";
}

TEST_F(KxTableNameDialogTest, ASavedTableHoldsTheUsablePairsAfterItsCommentAndARefusedSaveLeavesTheFile)
{
    AddNamed({QStringLiteral("P1"), QStringLiteral("P2")});
    KxTableNameDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->LoadTable(WriteTable("\"P1\" \"Q1\"\nP2,P2\n")), 2);
    // Queues the answer to the question about the identical pair before SaveTable asks it. With 1
    // the save goes on without that row.
    feedback.AnswerNext(1);
    const QString path = WriteTable("");
    ASSERT_TRUE(dialog->SaveTable(path));
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Alter und neuer Punktname P2 sind identisch")));
    EXPECT_EQ(Rows(*dialog), (QStringList{"P1/Q1/0/0", "P2/P2/1/1"})) << "the skipped row is ticked";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Three comment lines, one pair and the empty piece after the last newline make five. P2,P2
    // was skipped, and P1,Q1 is written without the quotes it was loaded with.
    ASSERT_EQ(lines.size(), 5);
    const QString hyphens = QStringLiteral("!") + QString(85, u'-');
    EXPECT_EQ(lines[0], hyphens);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("! ")));
    EXPECT_EQ(lines[2], hyphens);
    EXPECT_EQ(lines[3], QStringLiteral("P1,Q1"));
    EXPECT_EQ(lines[4], QString());

    // The identical pair is still in the list, so the question comes again. The answer 2 must stop
    // the save before the file is opened for writing, or the earlier content would be lost.
    feedback.AnswerNext(2);
    EXPECT_FALSE(dialog->SaveTable(path)) << "refused: the file stays as it was";
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(again.readAll()).split(u'\n'), lines);
}
} // namespace kxtablenamedialogtest
