// The kilometre-grid task offscreen, started as the main view's task function starts it: the square list for the
// range, a start number refused and then taken at OK, and the scheme that counts the squares again.

#include "KxCoorTestSupport.h"

#include "KxPointTaskHost.h"
#include "api/KxCoorFacade.h"
#include "api/KxTaskCall.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/KxTaskDispatch.h"
#include "ptnames/ui/KxSquareNameDialog.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxsquarenamedialogtest
{
// Each test fills the project, starts the task through the same dialog family the program uses,
// then edits the list and sends button commands. The host owns the picture of what happened: its
// task pointer holds the running dialog and its ended flag tells whether OK closed the task, while
// the feedback collects the messages.
class KxSquareNameDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { host.Create(new QWidget); }
    void TearDown() override
    {
        // The dialog was given pointers to the project, the host and the feedback, so it goes
        // while these members still exist. Deleting a null pointer does nothing, which covers a
        // test whose start found no dialog family.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The next task opens with the defaults again.
        if (KxPersistence* persist = KxServices::Get().GetPersist()) {
            // The persistence is reached through KxServices and lives longer than the fixture, so
            // a scheme chosen in one test could otherwise reach the next one.
            int list = 1, mode = 0;
            persist->SaveKey(1, QStringLiteral("SquareNameDialog"), QStringLiteral("LIST"), &list);
            persist->SaveKey(1, QStringLiteral("SquareNameDialog"), QStringLiteral("MODE"), &mode);
        }
    }
    // Gives null when no dialog family is registered or when the task created is of another class.
    // In the second case the host still holds that task, and TearDown deletes it.
    KxSquareNameDialog* Start()
    {
        KxCoorFacade* family = KxTaskDispatch::GetDialogFamily();
        if (!family) return nullptr;
        KxTaskCall call;
        call.function = QStringLiteral("KxSquareNameDialog");
        call.taskId = 34059;
        call.project = &project;
        call.view = &host;
        host.task = family->RunTask(call);
        auto* dialog = dynamic_cast<KxSquareNameDialog*>(host.task);
        if (dialog) {
            // The recording feedback is set only after RunTask has returned, so it collects what
            // the dialog reports from then on, such as the refusals at OK.
            dialog->SetFeedback(feedback);
            dialog->CheckDlgButton(KxSquareNameDialog::kReportCheck, 0);
        }
        return dialog;
    }
    // Joins the first three columns, so "3456.5678/120/1" reads as the square, its number of
    // points and its start number. A dialog without a list gives no rows.
    static QStringList Rows(KxSquareNameDialog& dialog)
    {
        QStringList rows;
        KxListCtrl* list = dialog.GetList();
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + u'/' + list->GetItemText(row, 1) + u'/' + list->GetItemText(row, 2);
        return rows;
    }
    // The command passes through the dialog's message handling as a real button press does. The
    // high word of the first parameter stays 0, which is the plain click notification.
    static void Click(KxSquareNameDialog& dialog, unsigned id)
    {
        dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
    }

    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxSquareNameDialogTest, ARefusedStartKeepsTheTaskOpenAndATakenOneRenamesTheCheckedSquares)
{
    // Points 1 to 120 have eastings 3456101 to 3456220 and share kilometre square 3456.5678. X at
    // 3457100 lies one kilometre column further east and gets a row of its own.
    std::vector<kxcoortest::PointSpec> points;
    for (int k = 1; k <= 120; ++k)
        points.push_back({QString::number(k), 3456100.0 + k, 5678200.0, 0.0, 3, QString(), QString()});
    points.push_back({QStringLiteral("X"), 3457100.0, 5678200.0, 0.0, 3, QString(), QString()});
    kxcoortest::AddPoints(project, points);
    KxSquareNameDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(*dialog), (QStringList{"3456.5678/120/1", "3457.5678/1/1"}));
    KxListCtrl* list = dialog->GetList();
    // 120 points counted from 99900 would end at 99900 + 119 = 100019, beyond 99999, so OK must
    // refuse the whole square.
    list->SetItemText(0, 2, QStringLiteral("99900"));
    list->SetCheck(1, 0);
    Click(*dialog, IDOK);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("(120) die Obergrenze 99999")));
    EXPECT_FALSE(host.ended);
    // Point 1 still has its name and index, so the refusal came before any renaming.
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("1")), 0);
    // The range holds 99999 - 99880 + 1 = 120 numbers, exactly one for each point, so this is the
    // tightest range that can be taken.
    list->SetItemText(0, 2, QStringLiteral("99880-99999"));
    Click(*dialog, IDOK);
    EXPECT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("3456.5678-99880")), 0);
    EXPECT_GE(project.GetPointIndex(QStringLiteral("X")), 0) << "the unchecked square keeps its names";
    // A single undo step takes back the whole renaming, not one point at a time.
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("1")), 0);
}

TEST_F(KxSquareNameDialogTest, TheSchemeCountsTheSquaresAgainAndRefusesSevenDigitEastings)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 3456100.0, 5678200.0, 0.0, 3, QString(), QString()}});
    KxSquareNameDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // A start other than 1 is entered first, so that the reset caused by the change of scheme can
    // be seen.
    dialog->GetList()->SetItemText(0, 2, QStringLiteral("5"));
    auto* combo = dialog->GetDlgItemAs<kxw::ComboBox>(KxSquareNameDialog::kModeCombo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 2);
    kxw::test::UiProbe(dialog).select(KxSquareNameDialog::kModeCombo, 1);
    const QStringList rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 1);
    // The text 3456.5678 has nine characters and the other scheme makes ten, so only the end of
    // the row is compared.
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("3456.5678/1/1")))
        << "ten characters, the start back at 1: " << qPrintable(rows[0]);
    EXPECT_NE(rows[0], QStringLiteral("3456.5678/1/5"));
    Click(*dialog, IDOK);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Die ausgewählte Methode")));
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(project.GetPointName(0, 0), QStringLiteral("1"));
}
TEST_F(KxSquareNameDialogTest, AClickedRowMakesTheFirstPointOfItsSquareHotAndThePreviewOutlinesTheSquare)
{
    // Point 9 is stored first but lies in the eastern square. This separates the order of the
    // rows, which follows the squares, from the order of storage, which decides the hot point.
    kxcoortest::AddPoints(project, {{QStringLiteral("9"), 3457100.0, 5678200.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("1"), 3456100.0, 5678200.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("2"), 3456300.0, 5678300.0, 0.0, 3, QString(), QString()}});
    KxSquareNameDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Rows(*dialog), (QStringList{"3456.5678/2/1", "3457.5678/1/1"}));
    kxw::ListClick click;
    click.row = 0;
    click.kind = kxw::ListClick::Left;
    dialog->SendMessage(kxm::ListClick, click.encode(), 0);
    EXPECT_EQ(dialog->GetHotPoint(), 1) << "point 1 is stored before point 2";
    // The click above went straight to the dialog and not through the list's mouse handling, so
    // the current row is set here before drawing.
    dialog->GetList()->SetCurSel(0);
    kxw::RecordingDC dc;
    // One pixel per metre, the plan's top left corner at (3456000, 5680000).
    dialog->Draw(&dc, 1.0, 3456000.0, 1.0, 5680000.0, 0x0000FF, 1.0);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    // The square's south edge 5678000 maps to 5680000 - 5678000 = 2000 and its north edge to 1000.
    // The outline runs along the south side first, then up the east side, and the count is
    // asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].from, QPoint(0, 2000)) << "the south-west corner";
    EXPECT_EQ(lines[0].to, QPoint(1000, 2000));
    EXPECT_EQ(lines[1].to, QPoint(1000, 1000));
    EXPECT_EQ(lines[3].to, QPoint(0, 2000)) << "closed";
}
} // namespace kxsquarenamedialogtest
