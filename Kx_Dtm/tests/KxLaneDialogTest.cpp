// The lane dialog over a small pavement book, offscreen: the entry units in table and field, rows typed out of
// order, the kerb type, the rounding modes, the questions on "Übernehmen" and Cancel, and a point captured from the
// plan (widths and crossfalls from tests/data/surface/lane-capture-oracle.py, numpy).

#include "surface/ui/KxLaneDialog.h"
#include "surface/ui/KxShoulderDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxSurfaceLevelStraight.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "list/ui/KxListCommands.h"
#include "list/ui/KxListCtrl.h"
#include "list/ui/KxListExportDialog.h"
#include "list/ui/KxListImportDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxlanedialogtest
{
using D = KxLaneDialog;

// The tests share one scene: a level straight alignment, a book with lane 1 on it, one host for
// the owner and one for the view, and a feedback that records texts and replays queued answers.
// Members are destroyed in reverse order of declaration, so the dialog, declared last, goes before
// the book and the hosts whose addresses it was given.
class KxLaneDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        // The expected values below rest on this alignment: the station equals x, a negative y
        // lies to the right, and the gradient is level at 100 m. A point at (250, -5) therefore
        // has station 250 and lies 5 m to the right.
        axes = AddLevelStraight(*project, QStringLiteral("S1"));
        book = std::make_unique<KxSurface>(axes, QStringLiteral("S1"));
        // Lane 1 is the same at both stations, so between them its outer edge lies 3.5 m to the
        // right and 3.5 x 0.025 = 0.0875 m below the gradient, at 99.9125 m. Widths and crossfalls
        // of points captured for lane 2 are measured from this edge.
        for (const double station : {0.0, 500.0})
            book->AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
        owner.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes first, while the book, the hosts and the feedback it refers to still
        // exist; events still queued are then handled before the next test starts.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* Open(const KxLane& lane)
    {
        // The fixture keeps the dialog and hands out a borrowed pointer, which ends with
        // dialog.reset() or the next Open. Tests that open several dialogs in a loop reset at the
        // end of a pass, before that pass's local lane goes out of scope.
        dialog = std::make_unique<D>(book.get(), &lane, &owner, &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    /// Types a row into the fields and moves on.
    void Row(kxw::test::UiProbe& ui, const char* station, const char* width, const char* crossfall)
    {
        // An empty string leaves that cell of the row empty, and the stored point then lacks the
        // flag bit of the value. The radius fields are not touched.
        ui.type(D::kStation, QString::fromLatin1(station));
        ui.type(D::kWidth, QString::fromLatin1(width));
        ui.type(D::kCrossfall, QString::fromLatin1(crossfall));
        ui.click(D::kNext);
    }
    // Columns are 0 station, 1 width, 2 width radius, 3 crossfall and 4 crossfall radius; the same
    // order separates the parts of a line from Rows(). With tangent lengths chosen, columns 2 and
    // 4 hold those instead of radii.
    QString Cell(int row, int column) const { return dialog->GetList()->GetItemText(row, column).trimmed(); }

    KxTaskEndHost view;
    KxTaskEndHost owner;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    // Not owned by the fixture. The book's alignment has index 0 in it, and an alignment that a
    // test adds gets index 1.
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<KxSurface> book;
    std::unique_ptr<D> dialog;
};

TEST_F(KxLaneDialogTest, TheEntryUnitConvertsTableAndFieldAndPercentComesBack)
{
    D* d = Open(*book->GetLane(1));
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Spur R1"));
    EXPECT_EQ(Cell(0, 3), QStringLiteral("-2.5"));
    // Entry 1 writes the slope as 1 : x with the sign on x: -2.5 % is -0.025, and 1 / -0.025 =
    // -40.
    ui.select(D::kUnit, 1);
    EXPECT_EQ(Cell(0, 3), QStringLiteral("1 :-40"));
    EXPECT_EQ(ui.text(D::kCrossfall), QStringLiteral("1 :-40"));
    EXPECT_EQ(ui.text(D::kCrossfallButton), QStringLiteral("Neigung 1 : x..."));
    // Entry 3 gives the rise over the lane in metres, so the conversion needs the width of the
    // same row as well as its crossfall: 3.5 x -0.025 = -0.0875.
    ui.select(D::kUnit, 3);
    EXPECT_EQ(Cell(1, 3), QStringLiteral("-0.0875")) << "3.5 m at -2.5 %";
    // The value has now gone from percent through the ratio and the metres back to percent, and
    // must read exactly as at the start, with no rounding left over from the steps between.
    ui.select(D::kUnit, 0);
    EXPECT_EQ(Cell(1, 3), QStringLiteral("-2.5"));
}

TEST_F(KxLaneDialogTest, ARatioWithoutRunBeepsAndChangesNothing)
{
    D* d = Open(*book->GetLane(1));
    kxw::test::UiProbe ui(d);
    ui.select(D::kUnit, 1);
    // A ratio with x = 0 has no slope, as 1 / 0 cannot be turned into percent. The text is typed
    // while the ratio is the current unit, so it is the change of unit that has to read it.
    ui.type(D::kCrossfall, QStringLiteral("1:0"));
    // Created after the typing, so that the count belongs to the change of unit.
    kxw::RecordingBeep beeps;
    ui.select(D::kUnit, 0);
    EXPECT_GE(beeps.Count(), 1);
    EXPECT_EQ(ui.text(D::kCrossfall), QStringLiteral("1:0"));
}

TEST_F(KxLaneDialogTest, RowsTypedOutOfOrderAreStoredInOrderWithTheirFlagsAndTheLinkStays)
{
    KxLane lane(2);
    lane.SetVtAlignment(1);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    // Typed in the order 300, 0, 200, 100, with one row lacking the crossfall and one the width.
    // Both gaps lie between the end stations 0 and 300, which are complete, so the check of the
    // ends lets them pass.
    Row(ui, "300", "2.0", "-3");
    Row(ui, "0", "2.5", "-4");
    Row(ui, "200", "2.25", "");
    Row(ui, "100", "", "-3.5");
    d->OnOK();
    EXPECT_EQ(owner.ended, 1);
    const std::unique_ptr<KxLane> made = d->TakeLane();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetVtAlignment(), 1) << "the book's heights keep their reference";
    ASSERT_EQ(made->GetPointCount(), 4);
    const double stations[] = {0.0, 100.0, 200.0, 300.0};
    // Bit 1 marks a width and bit 4 a crossfall, while bit 2 is set in all four rows. Station 100
    // has no width and gives 2 + 4 = 6; station 200 has no crossfall and gives 1 + 2 = 3.
    const unsigned flags[] = {7u, 6u, 3u, 7u};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(made->GetPoint(i).station, stations[i]) << i;
        EXPECT_EQ(made->GetPoint(i).flags, flags[i]) << i;
    }
    EXPECT_DOUBLE_EQ(made->GetPoint(2).width, 2.25);
    EXPECT_DOUBLE_EQ(made->GetPoint(1).crossfall, -3.5);
}

TEST_F(KxLaneDialogTest, TheEndsMustHaveWidthAndCrossfallAndNegativeWidthsAreTurned)
{
    KxLane lane(2);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    Row(ui, "0", "2.5", "");
    Row(ui, "100", "-2.5", "-4");
    d->OnOK();
    // There is a single message although the second row already has a negative width: the check of
    // the ends comes first and stops OnOK before the signs are looked at.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Die erste und die letzte Station müssen Breite und Querneigung enthalten."));
    EXPECT_EQ(owner.ended, 0) << "the dialog stays open";
    d->GetList()->SetCurSel(0);
    // The missing crossfall is filled in and the width made negative directly in the table, not
    // through the fields, so OnOK has to take its values from the cells. Now both rows have a
    // negative width, which is the 2 in the next message.
    d->GetList()->SetItemText(0, 3, QStringLiteral("-4"));
    d->GetList()->SetItemText(0, 1, QStringLiteral("-2"));
    d->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1],
              QStringLiteral("Sie haben 2 negative Spurbreiten angegeben. Diese negativen Werte werden automatisch "
                             "in positive Werte umgewandelt."));
    const std::unique_ptr<KxLane> made = d->TakeLane();
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(made->GetPoint(0).width, 2.0);
    EXPECT_DOUBLE_EQ(made->GetPoint(1).width, 2.5);
}

TEST_F(KxLaneDialogTest, ASinglePointRowAsksWhetherToGoOn)
{
    KxLane lane(2);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    // One complete row is both first and last station, so it passes the check of the ends and
    // reaches the question about the single point.
    Row(ui, "0", "2.5", "-4");
    // Answers are queued before the call that asks, because OnOK asks and uses the answer before
    // it returns. Here 1 means yes and 2 means no.
    feedback.AnswerNext(2);
    d->OnOK();
    // A question is recorded twice: its text among the Messages, its flags among the Questions.
    // Counting Questions therefore tells a question from a plain message.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Es gibt nur einen einzelnen Punkt")));
    EXPECT_EQ(feedback.Questions()[0].question.flags, 10u);
    EXPECT_EQ(owner.ended, 0);
    feedback.AnswerNext(1);
    d->OnOK();
    EXPECT_EQ(owner.ended, 1);
    const std::unique_ptr<KxLane> made = d->TakeLane();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetPointCount(), 1);
}

TEST_F(KxLaneDialogTest, AKerbHasWidthsOfOneMillimetreInMetresAndNormalRestoresTheUnit)
{
    D* d = Open(*book->GetLane(1));
    kxw::test::UiProbe ui(d);
    // Entry 2 is chosen rather than the first one, so that the last part of the test shows the
    // earlier unit coming back and not merely a default.
    ui.select(D::kUnit, 2);
    // The kerb type forces the unit to metres (entry 3), overwrites the widths of both rows with
    // 0.001 and locks the two controls that could change this. The dialog has to remember the unit
    // it replaced.
    ui.select(D::kType, 1);
    EXPECT_EQ(ui.comboSel(D::kUnit), 3);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("0.001"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("0.001"));
    EXPECT_FALSE(ui.enabled(D::kUnit));
    EXPECT_FALSE(ui.enabled(D::kWidth));
    ui.select(D::kType, 0);
    EXPECT_EQ(ui.comboSel(D::kUnit), 2);
    EXPECT_TRUE(ui.enabled(D::kWidth));
}

TEST_F(KxLaneDialogTest, TangentLengthsEmptyTheFirstRowAndGiveTheRadiiBack)
{
    KxLane* lane = book->GetLane(2, 1);
    // The arguments are width, station, crossfall, flags, width radius and crossfall radius, so
    // the width stands before the station. Only the middle point has radii, since a rounding needs
    // a slope on both sides.
    lane->AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
    lane->AddPoint(3.0, 100.0, 2.5, 7, 300.0, 2000.0);
    lane->AddPoint(4.0, 200.0, -2.5, 7, 0.0, 0.0);
    D* d = Open(*lane);
    kxw::test::UiProbe ui(d);
    ui.select(D::kRounding, 1);
    EXPECT_EQ(ui.text(D::kWidthRadiusLabel), QString::fromUtf8("TanLänge"));
    // No slope leads up to the first row, so there is no break to round and no tangent length to
    // show.
    EXPECT_EQ(Cell(0, 2), QString());
    EXPECT_EQ(Cell(0, 4), QString());
    // By hand a rounding of radius R between slopes that differ by g has a tangent near R g / 2: widths 3, 3, 4 m
    // over 100 m (g = 0.01) about 1.5 m, rises -0.075, 0.075, -0.1 m (g = 0.00325) about 3.25 m.
    const QString tangent = Cell(1, 4);
    EXPECT_EQ(tangent.section(u'.', 1).size(), 5) << tangent.toStdString();
    EXPECT_NEAR(GetDouble(Cell(1, 2)), 1.5, 1e-3);
    // The rises are width times crossfall. From -0.075 to 0.075 m over 100 m the slope is 0.0015,
    // from 0.075 to -0.1 m it is -0.00175. They differ by 0.00325, and 2000 x 0.00325 / 2 = 3.25.
    EXPECT_NEAR(GetDouble(tangent), 3.25, 1e-3);
    ui.select(D::kRounding, 0);
    // Tangents of 5 decimals give the radii back within 2 x 0.5e-5 / g: 0.001 and 0.0031.
    EXPECT_EQ(Cell(1, 2).section(u'.', 1).size(), 4);
    EXPECT_NEAR(GetDouble(Cell(1, 2)), 300.0, 0.001);
    EXPECT_NEAR(GetDouble(Cell(1, 4)), 2000.0, 0.0031);
}

TEST_F(KxLaneDialogTest, CancelAsksOnlyAfterMoreThanTenRowsWentOrCame)
{
    KxLane* lane = book->GetLane(2, 1);
    // Stations 0 to 200 in steps of 10 m make 21 rows, enough to delete 11 and still have some
    // left.
    for (int i = 0; i <= 20; ++i)
        lane->AddPoint(3.0, 10.0 * i, -2.5, 7, 0.0, 0.0);
    // The two values lie on either side of the limit: a change of ten rows closes without asking,
    // a change of eleven asks.
    for (const int deleted : {10, 11}) {
        // Queued in both passes though the first one asks nothing. Both queue the same answer, so
        // one left over would not change the second pass.
        feedback.AnswerNext(2);
        D* d = Open(*lane);
        for (int i = 0; i < deleted; ++i)
            d->GetList()->DeleteItem(0);
        // The feedback is shared by both passes, so the test compares with the count taken just
        // before the cancel and not with a fixed number.
        const qsizetype asked = feedback.Questions().size();
        d->OnCancel();
        if (deleted == 10) {
            EXPECT_EQ(feedback.Questions().size(), asked) << "ten rows: no question";
            EXPECT_FALSE(d->TakeLane()) << "a cancelled dialog hands over no lane";
        } else {
            ASSERT_EQ(feedback.Questions().size(), asked + 1);
            EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral("Sie haben mehr als 10 Stationen")));
            EXPECT_TRUE(d->TakeLane()) << "answered No: the dialog stays with its lane";
        }
        dialog.reset();
    }
}

struct Captured
{
    const char* name;
    double station, width, crossfall; // from lane-capture-oracle.py
};

TEST_F(KxLaneDialogTest, APickedPointGivesWidthAndCrossfallAsTheOracle)
{
    // Both follow from lane 1's edge at 3.5 m and 99.9125 m. P1 lies 5 m to the right at 100.2 m:
    // width 1.5 m, rise 0.2875 m, 0.2875 / 1.5 = 19.1667 %. P2 lies 9.25 m to the right at 99.5 m:
    // width 5.75 m, fall 0.4125 m, -7.1739 %.
    const Captured cases[] = {{"P1", 250.0, 1.5, 19.166666667}, {"P2", 120.0, 5.75, -7.173913043}};
    int mode = 0;
    project->StartUndoGroup(0, 0);
    const std::int64_t p1 = project->AddTaskPoint(QStringLiteral("P1"), KxPoint3D(250.0, -5.0, 100.2), 7u,
                                                  tag_OBJINFO(), &mode, KxFeedback::Silent());
    const std::int64_t p2 = project->AddTaskPoint(QStringLiteral("P2"), KxPoint3D(120.0, -9.25, 99.5), 7u,
                                                  tag_OBJINFO(), &mode, KxFeedback::Silent());
    // Validity 3 instead of 7 leaves out the bit for the height, so the 0.0 is no height and must
    // not be turned into a slope of some 100 m down.
    const std::int64_t flat = project->AddTaskPoint(QStringLiteral("P3"), KxPoint3D(300.0, -6.0, 0.0), 3u,
                                                    tag_OBJINFO(), &mode, KxFeedback::Silent());
    // At y = -3.5 the point lies exactly on the outer edge of lane 1: the width is 3.5 - 3.5 = 0,
    // and a crossfall would need a division by it.
    const std::int64_t edge = project->AddTaskPoint(QStringLiteral("P4"), KxPoint3D(300.0, -3.5, 100.0), 7u,
                                                    tag_OBJINFO(), &mode, KxFeedback::Silent());
    project->CloseUndoGroup();
    ASSERT_TRUE(p1 >= 0 && p2 >= 0 && flat >= 0 && edge >= 0);
    KxLane lane(2);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    const std::int64_t indices[] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d->CatchPoint(indices[i]), 1);
        EXPECT_NEAR(GetDouble(ui.text(D::kStation)), cases[i].station, 1e-6) << cases[i].name;
        EXPECT_NEAR(GetDouble(ui.text(D::kWidth)), cases[i].width, 1e-3) << cases[i].name;
        EXPECT_NEAR(GetDouble(ui.text(D::kCrossfall)), cases[i].crossfall, 1e-6) << cases[i].name;
        EXPECT_EQ(ui.text(D::kWidthRadius), QString());
    }
    EXPECT_EQ(d->CatchPoint(flat), 1);
    EXPECT_EQ(GetDouble(ui.text(D::kCrossfall)), 0.0) << "a point without height: no slope";
    kxw::RecordingBeep beeps;
    const QString before = ui.text(D::kStation);
    // The result is 1 here too, so it does not tell whether the point was taken. The beep and the
    // unchanged station field do.
    EXPECT_EQ(d->CatchPoint(edge), 1);
    EXPECT_EQ(beeps.Count(), 1) << "a point on the inner edge gives no width";
    EXPECT_EQ(ui.text(D::kStation), before);
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
TEST_F(KxLaneDialogTest, CapturedPointsBecomeRowsInStationOrderAndReplaceRowsOfTheirStation)
{
    KxLane* lane = book->GetLane(2, 1);
    lane->AddPoint(2.0, 100.0, -3.0, 7, 0.0, 0.0);
    lane->AddPoint(2.0, 400.0, -3.0, 7, 0.0, 0.0);
    D* d = Open(*lane);
    // 6 m right of the alignment: 2.5 m beyond lane 1's edge, which lies 0.0875 m below the gradient at 100 m;
    // by hand 99.8625 m there is a crossfall of -2 %. The point at x = -50 lies before the gradient.
    const int added = d->AddCapturedPoints({KxPoint3D(200.0, -6.0, 99.8625), KxPoint3D(100.0, -6.0, 99.8625),
                                            KxPoint3D(-50.0, -6.0, 99.8625)});
    // Of the three points the one at -50 drops out. The other two count as added, including the
    // one at 100 that replaces an existing row. They are passed with 200 before 100, so the order
    // of the rows is the dialog's work.
    EXPECT_EQ(added, 2);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Linie/Achse besitzt 1 Punkt(e), die ausserhalb")));
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("1 doppelte Stationen wurden gefunden. Die entsprechenden Punkte "
                                                     "wurden durch Linien-/Achspunkte ersetzt."));
    const QStringList rows = d->Rows();
    ASSERT_GE(rows.size(), 3);
    const double stations[] = {100.0, 200.0, 400.0};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(KxAxisTexts::ReadStation(rows[i].section(u'|', 0, 0)), stations[i], 1e-9) << i;
    EXPECT_NEAR(GetDouble(rows[0].section(u'|', 1, 1)), 2.5, 1e-3);
    EXPECT_NEAR(GetDouble(rows[0].section(u'|', 3, 3)), -2.0, 1e-6) << rows[0].toStdString();
    EXPECT_NEAR(GetDouble(rows[2].section(u'|', 1, 1)), 2.0, 1e-9) << "the row at 400 stays as it was";
}

TEST_F(KxLaneDialogTest, CapturedPointsInsideTheInnerLaneOrOnTheOtherSideAreRefused)
{
    struct Case
    {
        double y;
        const char* message;
    };
    // Lane 2 lies to the right outside lane 1. At y = -2 the points are within lane 1's 3.5 m, at
    // y = 6 they are left of the alignment. In both cases the whole pick is refused: the result is
    // 0 and no row changes.
    const Case cases[] = {
        {-2.0, "Die Linie/Achse kann nicht hinzugefügt werden, da 2 Punkte innerhalb der vorherigen Spur liegen!"},
        {6.0, "2 Punkte der Linie/Achse liegen auf der anderen Seite der Achse. Die Linie/Achse kann daher nicht zur "
              "aktuellen Spur R  2 hinzugefügt werden."},
    };
    for (const Case& c : cases) {
        KxLane lane(2);
        D* d = Open(lane);
        const QStringList before = d->Rows();
        const qsizetype asked = feedback.Messages().size();
        EXPECT_EQ(d->AddCapturedPoints({KxPoint3D(100.0, c.y, 100.0), KxPoint3D(200.0, c.y, 100.0)}), 0);
        ASSERT_EQ(feedback.Messages().size(), asked + 1);
        EXPECT_EQ(feedback.Messages().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(d->Rows(), before);
        dialog.reset();
    }
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
TEST_F(KxLaneDialogTest, AShoulderFallsLessBesideAHighPointOfTheInnerLane)
{
    KxLane* inner = book->GetLane(1, 0);
    // The points from SetUp go first, so that the inner lane has exactly the three stations for
    // which the shoulder gets rows.
    inner->RemoveAll();
    inner->AddPoint(3.5, 0.0, -2.5, 7, 0.0, 0.0);
    inner->AddPoint(3.5, 100.0, 2.0, 7, 0.0, 0.0);
    // Flags 6 lack the width bit, so the 3.5 does not count as a given width. The shoulder's row
    // at 200 has an empty width for the same reason, while the level crossfall still yields -12 %.
    inner->AddPoint(3.5, 200.0, 0.0, 6, 0.0, 0.0);
    KxLane lane(2);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    EXPECT_TRUE(ui.visible(D::kShoulder));
    // Registered before the click that opens the shoulder dialog, because that click does not
    // return until the handler has closed the dialog with OK.
    modal.onModal(KxShoulderDialog::kTemplateId, [](kxw::test::UiProbe& shoulder) {
        EXPECT_EQ(shoulder.caption(), QString::fromUtf8("Parameter für Bankett"));
        shoulder.click(IDOK);
    });
    ui.click(D::kShoulder);
    // The defaults: 1.50 m, -12 % beside a low point (and a level one), -6 % beside a high point.
    EXPECT_EQ(d->Rows(), (QStringList{QStringLiteral("0+000|1.5000||-12|"), QStringLiteral("0+100|1.5000||-6|"),
                                      QStringLiteral("0+200|||-12|")}));
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
TEST_F(KxLaneDialogTest, AnAlignmentsMainPointsBecomeRowsAndTheBooksOwnIsIgnored)
{
    // A straight alignment 6 m right of the book's from x = 50 to 250, its gradient level at 99.8625 m: by hand
    // 2.5 m beyond lane 1 at -2 %.
    auto edge = std::make_unique<KxAxis>(QStringLiteral("RAND"),
                                         std::vector<KxPoint>{KxPoint(50.0, -6.0), KxPoint(250.0, -6.0)}, 0.0);
    // Heights at both ends come first, then the stations they hold for, counted along this
    // alignment from its own start. Its stations 0 and 200 are the book's 50 and 250, which the
    // rows have to show.
    edge->AddVtElement(99.8625, 99.8625, 0.0, 200.0, 0.0, 0.0);
    axes->AddAxis(std::move(edge), 0);
    KxLane lane(2);
    D* d = Open(lane);
    // Picking the book's own alignment reports success without asking, so the answer for the real
    // pick is queued only after this call.
    EXPECT_EQ(d->CatchAxis(0), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "the book's own alignment is ignored";
    // To the question how an alignment is taken, 1 chooses its main points. The later tests use -2
    // for stations along it and -3 for stations of the book.
    feedback.AnswerNext(1);
    EXPECT_EQ(d->CatchAxis(1), 1);
    ASSERT_GE(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Übernahme der Achse RAND:")));
    const QStringList rows = d->Rows();
    ASSERT_GE(rows.size(), 2);
    EXPECT_NEAR(KxAxisTexts::ReadStation(rows[0].section(u'|', 0, 0)), 50.0, 1e-6);
    EXPECT_NEAR(KxAxisTexts::ReadStation(rows[1].section(u'|', 0, 0)), 250.0, 1e-6);
    EXPECT_NEAR(GetDouble(rows[1].section(u'|', 1, 1)), 2.5, 1e-3);
    EXPECT_NEAR(GetDouble(rows[1].section(u'|', 3, 3)), -2.0, 1e-6);
}

TEST_F(KxLaneDialogTest, APolylineWithVerticesWithoutHeightAsksFirst)
{
    int mode = 0;
    project->StartUndoGroup(0, 0);
    const std::int64_t a = project->AddTaskPoint(QStringLiteral("V1"), KxPoint3D(100.0, -6.0, 99.8625), 7u,
                                                 tag_OBJINFO(), &mode, KxFeedback::Silent());
    // Validity 3 makes this a vertex without height, and one such vertex is enough for the second
    // question.
    const std::int64_t b = project->AddTaskPoint(QStringLiteral("V2"), KxPoint3D(200.0, -6.0, 0.0), 3u, tag_OBJINFO(),
                                                 &mode, KxFeedback::Silent());
    const std::int64_t vertices[] = {a, b};
    ASSERT_GE(project->AddPolyline(QStringLiteral("L1"), vertices, 2), 0);
    project->CloseUndoGroup();
    KxLane lane(2);
    D* d = Open(lane);
    // The answers are used in the order queued: 1 takes the vertices as they are, 2 then declines
    // to go on without heights.
    feedback.AnswerNext(1);
    feedback.AnswerNext(2);
    EXPECT_EQ(d->CatchLine(0), 0) << "the height question was not answered yes";
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QString::fromUtf8("Die Linie L1 enthält Punkte ohne Höhe.")));
    // The same pick again, now with yes to both. The vertex with a height gets its crossfall; the
    // other gets a row with a width but no crossfall.
    feedback.AnswerNext(1);
    feedback.AnswerNext(1);
    EXPECT_EQ(d->CatchLine(0), 1);
    const QStringList rows = d->Rows();
    ASSERT_GE(rows.size(), 2);
    EXPECT_NEAR(GetDouble(rows[0].section(u'|', 3, 3)), -2.0, 1e-6);
    EXPECT_EQ(rows[1].section(u'|', 3, 3), QString()) << "no height: an empty crossfall";
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
TEST_F(KxLaneDialogTest, ThePickModeTakesLinesAndAlignmentsAndLocksTheFields)
{
    KxLane lane(2);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    // Wanted() is a set of bits for what can be picked in the plan: 1 for points in normal use, 6
    // = 2 + 4 for lines and alignments in the pick mode, where single points are no longer taken.
    EXPECT_EQ(d->Wanted(), 1u);
    d->OnPickMode();
    EXPECT_TRUE(d->IsPickMode());
    EXPECT_EQ(d->Wanted(), 6u);
    EXPECT_FALSE(ui.enabled(D::kStation));
    EXPECT_FALSE(ui.enabled(D::kNext));
    // A pick that adds its rows ends the pick mode.
    d->AddCapturedPoints({KxPoint3D(100.0, -6.0, 99.8625), KxPoint3D(200.0, -6.0, 99.8625)});
    EXPECT_FALSE(d->IsPickMode());
    EXPECT_EQ(d->Wanted(), 1u);
    EXPECT_TRUE(ui.enabled(D::kStation));
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
/// A row of a pick: station (m), width (m) and crossfall (%; NaN: empty).
struct PickedRow
{
    double station, width, crossfall;
};

/// The point rows of the table are these, followed by nothing but the entry row (no width, no crossfall).
void ExpectPickedRows(const QStringList& rows, const std::vector<PickedRow>& expected, const char* name)
{
    // An ASSERT that fails leaves only this function, and needs it to return void. It also guards
    // the index access below; the calling test goes on.
    ASSERT_GE(rows.size(), qsizetype(expected.size())) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QStringList c = rows[qsizetype(i)].split(u'|');
        EXPECT_NEAR(KxAxisTexts::ReadStation(c[0]), expected[i].station, 1e-6) << name << " row " << i;
        EXPECT_NEAR(GetDouble(c[1]), expected[i].width, 1e-3) << name << " row " << i;
        // NaN compares unequal to everything, itself included, so the mark for an empty crossfall
        // has to be found with isnan. The cell must then be really empty, since a 0 would mean a
        // level lane.
        if (std::isnan(expected[i].crossfall))
            EXPECT_EQ(c[3], QString()) << name << " row " << i;
        else
            EXPECT_NEAR(GetDouble(c[3]), expected[i].crossfall, 1e-6) << name << " row " << i;
    }
    // The station part is left out of the comparison, as the entry row may hold one. Joined
    // without separators, its other four parts have to be empty.
    for (qsizetype i = qsizetype(expected.size()); i < rows.size(); ++i)
        EXPECT_EQ(rows[i].section(u'|', 1, 4).remove(u'|').trimmed(), QString())
            << name << " row " << i << " is not expected: " << rows[i].toStdString();
}

TEST_F(KxLaneDialogTest, StationsAlongAPolylineOrOfTheBookTakeItsOffsetsAndHeights)
{
    // By hand: lane 1 (3.5 m at -2.5 %) ends 0.0875 m below the level gradient of 100 m. The parallel line lies
    // 6 m right at 99.8625 m: 2.5 m at -2 %. The oblique line runs from 4 m right at 99.9 m (x = 100) to 8 m right
    // at 99.7 m (x = 300): at x = 150, 200, 250 it lies 5, 6, 7 m right at 99.85, 99.80, 99.75 m, which gives
    // widths 1.5, 2.5, 3.5 m and crossfalls -0.0625/1.5, -0.1125/2.5, -0.1625/3.5; at its start (x = 100) 0.5 m at
    // -0.0125/0.5.
    const double none = std::nan("");
    // One pick and what it leads to. answer picks the way of taking stations. heightsAnswer is 0
    // where no question about heights is expected. start is null where no stations are entered,
    // and cancel tells whether the stations dialog opens all the same and is closed with Cancel.
    struct Case
    {
        const char* name;
        KxPoint3D a, b;
        unsigned validity;
        std::int64_t answer;
        std::int64_t heightsAnswer;
        const char* start;
        const char* step;
        const char* end;
        bool cancel;
        int result;
        std::vector<PickedRow> rows;
    };
    // In the first case the stations count from the polyline's start, so 0, 100, 200 become 100,
    // 200, 300 in the book. In the second they are the book's: 50 to 250 gives five, of which 50
    // lies before the line and yields no row.
    const Case cases[] = {
        {"stations along the polyline", KxPoint3D(100.0, -6.0, 99.8625), KxPoint3D(300.0, -6.0, 99.8625), 7u, -2, 0,
         "0", "100", "200", false, 1, {{100.0, 2.5, -2.0}, {200.0, 2.5, -2.0}, {300.0, 2.5, -2.0}}},
        {"stations of the book, one before the polyline", KxPoint3D(100.0, -4.0, 99.9), KxPoint3D(300.0, -8.0, 99.7),
         7u, -3, 0, "50", "50", "250", false, 1,
         {{100.0, 0.5, -2.5},
          {150.0, 1.5, -0.0625 / 1.5 * 100.0},
          {200.0, 2.5, -4.5},
          {250.0, 3.5, -0.1625 / 3.5 * 100.0}}},
        {"stations of the book, no heights, offsets only", KxPoint3D(100.0, -4.0, 0.0), KxPoint3D(300.0, -8.0, 0.0), 3u,
         -3, 1, "200", "50", "250", false, 1, {{200.0, 2.5, none}, {250.0, 3.5, none}}},
        {"no heights, stopped", KxPoint3D(100.0, -4.0, 0.0), KxPoint3D(300.0, -8.0, 0.0), 3u, -2, 2, nullptr, nullptr,
         nullptr, false, 0, {}},
        {"station dialog cancelled", KxPoint3D(100.0, -6.0, 99.8625), KxPoint3D(300.0, -6.0, 99.8625), 7u, -3, 0,
         nullptr, nullptr, nullptr, true, 1, {}},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        int mode = 0;
        // The project keeps the points and lines of earlier passes, so the pass number goes into
        // the names: P1.1, P1.2 and P1.L, then P2.1 and so on.
        const QString names = QStringLiteral("P%1.").arg(++caseNumber);
        project->StartUndoGroup(0, 0);
        const std::int64_t vertices[] = {project->AddTaskPoint(names + u'1', c.a, c.validity, tag_OBJINFO(), &mode,
                                                               KxFeedback::Silent()),
                                         project->AddTaskPoint(names + u'2', c.b, c.validity, tag_OBJINFO(), &mode,
                                                               KxFeedback::Silent())};
        const std::int64_t line = project->AddPolyline(names + u'L', vertices, 2);
        project->CloseUndoGroup();
        ASSERT_GE(line, 0) << c.name;
        KxLane lane(2);
        D* d = Open(lane);
        d->OnPickMode();
        feedback.AnswerNext(c.answer);
        // The way of taking stations is asked before the heights, so its answer is queued first.
        if (c.heightsAnswer) feedback.AnswerNext(c.heightsAnswer);
        if (c.start) {
            modal.onModal(KxStationsDialog::kTemplateId, [&c](kxw::test::UiProbe& stations) {
                stations.type(KxStationsDialog::kStart, QString::fromLatin1(c.start));
                stations.type(KxStationsDialog::kStep, QString::fromLatin1(c.step));
                stations.type(KxStationsDialog::kEnd, QString::fromLatin1(c.end));
                stations.click(KxStationsDialog::kAdd);
                stations.click(IDOK);
            });
        } else if (c.cancel) {
            // Cancelling the stations differs from declining the heights: the pick still counts as
            // finished with 1 and ends the pick mode, but adds no rows.
            modal.onModal(KxStationsDialog::kTemplateId, [](kxw::test::UiProbe& stations) { stations.click(IDCANCEL); });
        }
        const qsizetype asked = feedback.Messages().size();
        EXPECT_EQ(d->CatchLine(line), c.result) << c.name;
        if (c.heightsAnswer) {
            // The first new message is the question about the way of taking stations, so the one
            // about the heights is at asked + 1.
            ASSERT_GE(feedback.Messages().size(), asked + 2) << c.name;
            EXPECT_TRUE(feedback.Messages()[asked + 1].startsWith(
                QString::fromUtf8("Die Linie %1L enthält Punkte ohne Höhe. Daher ist es nicht möglich").arg(names)))
                << c.name;
        }
        ExpectPickedRows(d->Rows(), c.rows, c.name);
        EXPECT_EQ(d->IsPickMode(), c.result == 0) << c.name << ": a finished pick ends the pick mode";
        dialog.reset();
    }
}

TEST_F(KxLaneDialogTest, StationsAlongAnAlignmentOrOfTheBookTakeItsPoints)
{
    // The alignment of the main-points test, 6 m right from x = 50 to 250 at 99.8625 m: 2.5 m at -2 % wherever it
    // is taken; the book's station 300 lies beyond its end and crosses nothing.
    auto edge = std::make_unique<KxAxis>(QStringLiteral("RAND"),
                                         std::vector<KxPoint>{KxPoint(50.0, -6.0), KxPoint(250.0, -6.0)}, 0.0);
    edge->AddVtElement(99.8625, 99.8625, 0.0, 200.0, 0.0, 0.0);
    axes->AddAxis(std::move(edge), 0);
    struct Case
    {
        std::int64_t answer;
        const char* start;
        const char* end;
        std::vector<double> stations;
    };
    // With -2 the stations 0 and 100 count from the alignment's start at x = 50 and become 50 and
    // 150. With -3 they are the book's 100, 200 and 300, and the last has no point on the
    // alignment.
    const Case cases[] = {{-2, "0", "100", {50.0, 150.0}}, {-3, "100", "300", {100.0, 200.0}}};
    for (const Case& c : cases) {
        KxLane lane(2);
        D* d = Open(lane);
        feedback.AnswerNext(c.answer);
        modal.onModal(KxStationsDialog::kTemplateId, [&c](kxw::test::UiProbe& stations) {
            stations.type(KxStationsDialog::kStart, QString::fromLatin1(c.start));
            stations.type(KxStationsDialog::kStep, QStringLiteral("100"));
            stations.type(KxStationsDialog::kEnd, QString::fromLatin1(c.end));
            stations.click(KxStationsDialog::kAdd);
            stations.click(IDOK);
        });
        EXPECT_EQ(d->CatchAxis(1), 1);
        std::vector<PickedRow> rows;
        for (const double station : c.stations)
            rows.push_back({station, 2.5, -2.0});
        ExpectPickedRows(d->Rows(), rows, c.answer == -2 ? "along the alignment" : "of the book");
        dialog.reset();
    }
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
TEST_F(KxLaneDialogTest, TheRowsExportedToAFileComeBackOnImportAndBuildTheLane)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(QStringLiteral("spur.txt"));
    KxLane lane(2);
    D* d = Open(lane);
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(d->GetList()->GetImExFlags(), 3u) << "rows import and export as text";
    Row(ui, "0", "2.5", "-2");
    Row(ui, "250", "3", "-2.5");
    Row(ui, "500", "3", "-3");
    const QStringList typed = d->Rows();
    const int columns = d->GetList()->GetColumnCount();
    // Sends the command straight to the list. SendMessage returns only after the dialogs it opens
    // have closed, so the handlers must be registered before.
    const auto command = [d](unsigned id) { d->GetList()->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(id, 0), 0); };
    const auto chooseFile = [&path](kxw::test::ModalDriver& driver) {
        constexpr int kNameBox = 1156;
        constexpr int kFileList = 1154;
        driver.onModal(KxFileDialog::kTemplateId, [&path](kxw::test::UiProbe& file) {
            const QFileInfo info(path);
            // The file dialog is confirmed twice: first with the folder, then with the bare file
            // name, which means something only within that folder.
            file.type(kNameBox, info.absolutePath());
            file.click(IDOK);
            if (auto* files = dynamic_cast<KxFileDlgList*>(file.ctrl(kFileList))) files->SelectNames({info.fileName()});
            file.type(kNameBox, info.fileName());
            file.click(IDOK);
        });
    };
    {
        // Export and import each get a driver of their own in its own scope, so the handlers of
        // one do not remain for the other. Two are needed per command, since the file dialog opens
        // from within the list's dialog.
        kxw::test::ModalDriver driver;
        chooseFile(driver);
        driver.onModal(KxListExportDialog::kTemplateId, [columns](kxw::test::UiProbe& e) {
            EXPECT_EQ(e.comboSel(KxListImExDialog::kSeparatorComboId), 0) << "the table offers \"|\" first";
            // The table's columns are assigned one by one in their own order, table column 0 to
            // entry 1, so that the file holds the complete rows.
            for (int column = 0; column < columns; ++column)
                e.select(KxListImExDialog::ComboId(column), column + 1);
            // A click toggles the box, so it is clicked only when it is set.
            if (e.check(KxListImExDialog::kCommentCheckId)) e.click(KxListImExDialog::kCommentCheckId);
            e.click(KxListImExDialog::kFileButtonId);
            e.click(IDOK);
        });
        command(kxlist::CmdExport);
    }
    ASSERT_TRUE(QFile::exists(path));
    // The table is emptied so that the rows compared below can come only from the file.
    d->GetList()->DeleteAllItems();
    {
        kxw::test::ModalDriver driver;
        chooseFile(driver);
        driver.onModal(KxListImportDialog::kTemplateId, [](kxw::test::UiProbe& i) {
            i.click(KxListImExDialog::kFileButtonId);
            i.click(IDOK);
        });
        command(kxlist::CmdImport);
    }
    const QStringList imported = d->Rows();
    ASSERT_GE(imported.size(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(imported[row], typed[row]) << row;
    ASSERT_NE(d->GetPreview(), nullptr) << "the imported rows build the preview lane";
    // Station 250 is the middle row with its 3 m, so the preview was built from the imported
    // values and not merely created.
    EXPECT_NEAR(d->GetPreview()->GetWidth(250.0, 0, 1), 3.0, 1e-9);
}
} // namespace kxlanedialogtest

namespace kxlanedialogtest
{
TEST_F(KxLaneDialogTest, TheTableTakesTheRoomTheWindowGains)
{
    KxLane lane(1);
    D* d = Open(lane);
    // Window rectangles are in screen coordinates. Converted to the dialog's client area they can
    // be compared before and after, wherever the window stands.
    const auto rectOf = [d](int id) { return d->ScreenToClient(d->GetDlgItem(id)->GetWindowRect()); };
    const QRect table = rectOf(D::kTable), ok = rectOf(IDOK), station = rectOf(D::kStation), name = rectOf(D::kName);
    const QRect frame = d->GetWindowRect();
    // Different gains in width and height, 100 and 80, show which of the two a control follows:
    // the table both, the name field the width, and the fields and OK the height by moving down.
    d->MoveWindow(frame.x(), frame.y(), frame.width() + 100, frame.height() + 80);
    EXPECT_EQ(rectOf(D::kTable).size(), table.size() + QSize(100, 80)) << "the table grows both ways";
    EXPECT_EQ(rectOf(D::kStation).top(), station.top() + 80) << "the fields stay below the table";
    EXPECT_EQ(rectOf(IDOK).top(), ok.top() + 80);
    EXPECT_EQ(rectOf(D::kName).width(), name.width() + 100) << "the name field takes the width";
    // A size far below the start has to be held at the starting width, since the controls are laid
    // out from there and would otherwise overlap.
    d->MoveWindow(frame.x(), frame.y(), 10, 10);
    EXPECT_GE(d->GetWindowRect().width(), frame.width()) << "never smaller than it started";
}
} // namespace kxlanedialogtest
