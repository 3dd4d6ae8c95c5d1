// The point entry by grid coordinates offscreen: the first row proposes the name after the project's last point,
// typing changes the current row at once, ">>" opens the next row with the next name, a click loads a row, OK adds
// every row in one undo step and lists them, a position clicked with "Lage gültig" off is in parentheses and not
// valid, a row the project refuses keeps the task open with nothing added, and Cancel asks only above 10 rows.

#include "KxCoorTestSupport.h"
#include "KxLineReportsRecorder.h"
#include "KxPointTaskHost.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "ptedit/ui/KxPointEntryDialog1.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxpointentrydialog1test
{
using D = KxPointEntryDialog1;

// Fixture for the tests here. It starts from a project holding one point; a test opens the dialog
// with Start, drives it by probe and by messages sent straight to it, and then reads the outcome
// from the project, from host.ended and from the recorders. The dialog holds pointers to the
// members, so it must go before they do.
class KxPointEntryDialog1Test : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        host.Create(new QWidget);
        // P17 is the last point from which the dialog takes its proposals: the next name P18 and
        // the easting 1000. It also counts as a point, so two added rows give 3 and an undo
        // returns to 1.
        kxcoortest::AddPoints(project, {{QStringLiteral("P17"), 1000.0, 2000.0, 10.0, 7, QString(), QString()}});
    }
    void TearDown() override
    {
        // Deleted here and not left to the end of the fixture, because the dialog was given the
        // addresses of project and reports.
        delete host.task;
        host.task = nullptr;
        // Queued Qt events run now, while the members still exist, and do not spill into the next
        // test.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* Start()
    {
        // A test may call Start twice. The earlier dialog is deleted, so a probe on it must not be
        // used again; on the first call there is nothing to delete. host.ended is not reset here.
        delete host.task;
        auto* dialog = new D(&host, &project);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog;
    }
    static void Click(D* dialog, int row)
    {
        // The dialog gets the list's notification directly, with the table as its sender, so no
        // mouse event or screen position is needed.
        dialog->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                            kxw::LPARAM(dialog->GetTable()));
    }
    /// Types a point into the fields and moves on with ">>".
    static void Enter(kxw::test::UiProbe& probe, const char* east, const char* north, const char* height)
    {
        // The name field is left alone, so the row keeps the proposed name. Afterwards the newly
        // opened row is the current one, and an empty height leaves the entered row without one.
        probe.type(D::kEastId, QString::fromLatin1(east));
        probe.type(D::kNorthId, QString::fromLatin1(north));
        probe.type(D::kHeightId, QString::fromLatin1(height));
        probe.click(D::kNextId);
    }
    // Index of the first point with this name, or -1. The name field is read as a fixed 16
    // characters, so its padding is trimmed before comparing.
    std::int64_t Find(const char* name)
    {
        tagPTITEM item;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            if (project.GetPointArray()->GetPoint(i, &item) &&
                QString::fromUtf16(item.name, 16).trimmed() == QString::fromLatin1(name))
                return i;
        return -1;
    }
    // Meant for a name that is known to be in the project; check the point count or Find first.
    tagPTITEM Point(const char* name)
    {
        tagPTITEM item;
        project.GetPointArray()->GetPoint(Find(name), &item);
        return item;
    }

    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxLineReportsRecorder reports;
};

TEST_F(KxPointEntryDialog1Test, TheFirstRowProposesTheNameAfterTheLastPoint)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    ASSERT_NE(dialog->GetTable(), nullptr);
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 1);
    EXPECT_EQ(probe.text(D::kNameId), QStringLiteral("P18"));
    // Field and row are checked separately: the proposal has to stand in both. Column 0 is the
    // name, column 1 the easting.
    EXPECT_EQ(dialog->Rows()[0].value(0), QStringLiteral("P18"));
    EXPECT_EQ(dialog->Rows()[0].value(1).toDouble(), 1000.0) << "the position of the last point is offered";
    EXPECT_EQ(dialog->GetTable()->GetImExFlags(), 3u) << "rows import and export as text";
}

TEST_F(KxPointEntryDialog1Test, TypingChangesTheCurrentRowAndNextOpensARowWithTheNextName)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    probe.type(D::kEastId, QStringLiteral("1234.500"));
    EXPECT_EQ(dialog->Rows()[0].value(1), QStringLiteral("1234.500")) << "every keystroke reaches the row";
    probe.click(D::kNextId);
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 2);
    EXPECT_EQ(dialog->GetTable()->GetCurSel(), 1);
    EXPECT_EQ(probe.text(D::kNameId), QStringLiteral("P19"));
    EXPECT_EQ(dialog->Rows()[1].value(0), QStringLiteral("P19"));

    // Row 1 is current at this point, so the fields can only show P18 and 1234.500 again if they
    // are filled from row 0.
    Click(dialog, 0);
    EXPECT_EQ(probe.text(D::kNameId), QStringLiteral("P18")) << "a click loads the row";
    EXPECT_EQ(probe.text(D::kEastId), QStringLiteral("1234.500"));
}

TEST_F(KxPointEntryDialog1Test, ClickingTheEmptyLastRowStartsItAfreshWithTheNextName)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    probe.click(D::kNextId);
    // Without a name the last row counts as empty. Clicking it proposes P19 again, counted on from
    // P18 in row 0, and opens no third row.
    probe.type(D::kNameId, QString());
    ASSERT_EQ(dialog->Rows()[1].value(0), QString());
    Click(dialog, 1);
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 2);
    EXPECT_EQ(dialog->Rows()[1].value(0), QStringLiteral("P19"));
    EXPECT_EQ(dialog->GetTable()->GetCurSel(), 1);
}

TEST_F(KxPointEntryDialog1Test, ThePreviewMarksEveryNamedRowWithItsName)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    Enter(probe, "1100.000", "2100.000", ""); // P18 at E 1100, N 2100
    probe.type(D::kNameId, QString());        // the next row, unnamed, is not drawn
    kxw::RecordingDC dc;
    // 1 pixel per metre, the view's top left at E 900, N 2200.
    dialog->Draw(&dc, 1.0, 900.0, 1.0, 2200.0, 0x0000FF, 1.0);
    const auto circles = dc.OpsOf(kxw::RecordingDC::Op::Ellipse);
    const auto names = dc.OpsOf(kxw::RecordingDC::Op::Text);
    // Exactly one circle: neither the unnamed row nor the project's own P17, which would lie at
    // (100, 200), is drawn by the dialog.
    ASSERT_EQ(circles.size(), 1);
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0].text, QStringLiteral("P18"));
    const QPoint centre = circles[0].rect.center();
    // x = 1100 - 900 = 200 and y = 2200 - 2100 = 100, as north runs up and pixels run down. The
    // tolerance of 1 allows for the integer centre of a QRect.
    EXPECT_NEAR(centre.x(), 200, 1);
    EXPECT_NEAR(centre.y(), 100, 1);
    EXPECT_EQ(names[0].from, QPoint(204, 104)) << "the name 4 pixels right of and below the point";
}

TEST_F(KxPointEntryDialog1Test, AnEmptyNameOnlyBeeps)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    // The recorder has to exist before the click whose beep it counts.
    kxw::RecordingBeep beep;
    probe.type(D::kNameId, QString());
    probe.click(D::kNextId);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(dialog->GetTable()->GetItemCount(), 1);
}

TEST_F(KxPointEntryDialog1Test, OkAddsEveryRowInOneUndoStepAndListsThem)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    Enter(probe, "1100.000", "2100.000", "11.000");
    Enter(probe, "1200.000", "2200.000", "");
    // The second ">>" has opened a third row with a proposed name; left in place, it would be
    // added too.
    probe.type(D::kNameId, QString()); // the last, empty row is passed over
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(project.GetPointCount(), 3);
    // Bits 1 and 2 belong to the position and bit 4 to the height: P18 has all three (7), P19 was
    // entered without a height (3).
    EXPECT_EQ(Point("P18").validity & 7u, 7u);
    EXPECT_DOUBLE_EQ(Point("P19").x, 1200.0);
    EXPECT_EQ(Point("P19").validity & 7u, 3u);
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_TRUE(reports.rows[0].startsWith(QStringLiteral("CoorBase.ListChangedPoints|")));
    // With one step per point, a single undo would leave 2 points.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), 1) << "one undo takes back the whole table";
}

TEST_F(KxPointEntryDialog1Test, AClickWithoutValidPositionIsInParenthesesAndGivesNoValidPosition)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    probe.click(D::kValidId);
    ASSERT_EQ(probe.check(D::kValidId), 0);
    EXPECT_EQ(dialog->Rows()[0].value(1).left(1), QStringLiteral("(")) << "the typed position is put in parentheses";
    // One value rounds up (1500.27 to 1500.3) and one down (2500.74 to 2500.7), so cutting off the
    // decimals would be noticed.
    ASSERT_EQ(dialog->CatchCoords(1500.27, 2500.74, 0.0, 1), 1);
    EXPECT_EQ(probe.text(D::kEastId), QStringLiteral("(1500.3)"));
    EXPECT_EQ(probe.text(D::kNorthId), QStringLiteral("(2500.7)"));
    EXPECT_EQ(dialog->Rows()[0].value(1), QStringLiteral("(1500.3)")) << "the click reaches the row";
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    ASSERT_GE(Find("P18"), 0);
    EXPECT_EQ(Point("P18").validity & 3u, 1u) << "present, not valid";
}

TEST_F(KxPointEntryDialog1Test, ARowTheProjectRefusesKeepsTheTaskOpenWithNothingAdded)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    Enter(probe, "1100.000", "2100.000", "11.000");
    Enter(probe, "1e9", "2100.000", "11.000");
    probe.type(D::kNameId, QString());
    // The answer is queued beforehand, because the question comes up while the OK message is still
    // being handled.
    feedback.AnswerNext(0); // the range question: do not go on
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_FALSE(host.ended) << "the typed rows are not lost";
    // The first row is acceptable by itself, yet it must not stay in the project when the second
    // is refused.
    EXPECT_EQ(project.GetPointCount(), 1);
    // The selection moves from the emptied row 2 back to the refused row 1, whose values are then
    // in the fields for correction.
    EXPECT_EQ(dialog->GetTable()->GetCurSel(), 1);
    EXPECT_EQ(probe.text(D::kNameId), QStringLiteral("P19"));
}

TEST_F(KxPointEntryDialog1Test, CancelAsksOnlyAboveTenRows)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    // The dialog opens with one row, so counting from 1 gives exactly 10, the largest number that
    // is dropped without a question.
    for (int row = 1; row < D::kQuietCancelRows; ++row)
        Enter(probe, "1100.000", "2100.000", "");
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 10);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(host.ended);

    dialog = Start();
    kxw::test::UiProbe again(dialog);
    // One pass more than above: 1 + 10 = 11 rows, the first number that asks.
    for (int row = 0; row < D::kQuietCancelRows; ++row)
        Enter(again, "1100.000", "2100.000", "");
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 11);
    // Still true from the first Cancel; without the reset the checks below would say nothing about
    // this dialog.
    host.ended = false;
    feedback.AnswerNext(2); // "Nein"
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    // The recorder is shared by both dialogs, so the single question is the one from the 11 rows.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("mehr als 10 Punkte")))
        << feedback.Messages()[0].toStdString();
    EXPECT_FALSE(host.ended);
    feedback.AnswerNext(1); // "Ja"
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    EXPECT_TRUE(host.ended);
}
} // namespace kxpointentrydialog1test
