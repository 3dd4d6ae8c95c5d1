// The right-angle traverse dialog as the user fills it from the view and the list: the start point's object type for
// the new points and the polyline, points picked by the field with the focus, clicks taken while a distance is
// typed, the active point as the offered start, a list row shown and edited in the input fields, and the list
// growing with the window.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "api/KxDatum.h"
#include "api/KxDatumSystem.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "traverse/ui/KxRightAngleTravDlg.h"

#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

namespace kxrightanglepicktest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Focus;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;
using Dialog = KxRightAngleTravDlg;

// Drives the dialog through its controls and through the messages and catch calls that the list
// and the view would send. SetUp prepares the project; a test opens the dialog itself with Start.
class KxRightAngleTravDlgPickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        // Fetched before A is added, since A is stored with this type.
        tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
        ASSERT_NE(tree.pObjType, nullptr);
        // A of the tree type, B its back point due west, H without position.
        KxRecordingFeedback feedback;
        int mode = 10;
        ASSERT_GE(project.AddTaskPoint(QStringLiteral("A"), KxPoint3D(1000, 1000, 0), 3, tree, &mode, feedback), 0);
        // With B 100 m west of A, straight on from A means east: 10 m lead to (1010, 1000).
        kxpointdialogtest::AddPoint(project, "B", 900, 1000, 0, 3);
        kxpointdialogtest::AddPoint(project, "H", 0, 0, 50, 4);
    }
    // The dialog goes first, then the application lets go of the host, which is destroyed before
    // the application because it is declared after it.
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
    }
    // Not part of SetUp, because some tests first change what the dialog picks up on opening, such
    // as the active point or the datum.
    void Start()
    {
        dialog = dynamic_cast<Dialog*>(kxtraversetest::StartTask(project, host, "RunTraverseDialog", 4));
        ASSERT_NE(dialog, nullptr);
    }
    std::int64_t Index(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name), nullptr); }
    // Enters one leg and presses ">>", which appends it when no row is being edited. The word is
    // the index in the direction box: 0 goes straight on, 2 is "Rechts".
    void AddRow(const char* name, const char* distance, int word)
    {
        Type(*dialog, Dialog::kName, QString::fromLatin1(name));
        Type(*dialog, Dialog::kDistance, QString::fromLatin1(distance));
        dialog->GetDlgItemAs<kxw::ComboBox>(int(Dialog::kDirection))->SetCurSel(word);
        Click(*dialog, Dialog::kNext);
    }
    // Empty when the point has no readable information, so a comparison with "BAUM" then fails
    // instead of reading an unfilled type.
    QString Code(std::int64_t point)
    {
        tag_OBJINFO info;
        return project.GetPointArray()->GetInfo(point, &info) ? KxObjectTypes::CodeFromObjInfo(info) : QString();
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    tag_OBJINFO tree;
    Dialog* dialog = nullptr;
    // Answers the message boxes. An answer is registered before the click that may open the box,
    // since a modal box would otherwise hold the test up.
    kxw::test::ModalDriver modal;
};

TEST_F(KxRightAngleTravDlgPickTest, StartPointTypeGoesToTheNewPointsAndThePolyline)
{
    Start();
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    EXPECT_FALSE(Text(*dialog, Dialog::kObjectTypeText).isEmpty()) << "the start's type is shown";
    // The legs close a rectangle of 10 by 20 m: 10 m straight on, then three turns the same way
    // with 20, 10 and 20 m lead back to A.
    AddRow("R1", "10", 0);
    AddRow("R2", "20", 1);
    AddRow("R3", "10", 1);
    AddRow("A", "20", 1);
    modal.onBoxContaining(QStringLiteral("gibt es schon"), 1, -1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    Click(*dialog, IDOK);
    // Accepting ends the task, so the checks below read the project and no longer use the dialog
    // pointer.
    ASSERT_EQ(host.task, nullptr) << "the task ended";
    for (const char* name : {"R1", "R2", "R3"}) {
        ASSERT_GE(Index(name), 0) << name;
        EXPECT_EQ(Code(Index(name)), QStringLiteral("BAUM")) << name;
    }
    ASSERT_EQ(project.GetLineCount(0), 1);
    tag_OBJINFO info;
    project.GetLine(0)->GetCode(&info);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM")) << "the polyline's type";
    // Starts at a value other than the expected 1, so a call that leaves it untouched fails the
    // check.
    unsigned kind = 9;
    EXPECT_EQ(project.GetActiveItem(&kind), 0);
    EXPECT_EQ(kind, 1u) << "the polyline is active";
    for (const char* name : {"A", "R1", "R2", "R3"})
        EXPECT_TRUE(project.IsSelPoint(Index(name))) << name << " of the traverse selected";
    // B only gave the direction at the start and is no corner of the polyline.
    EXPECT_FALSE(project.IsSelPoint(Index("B")));
}

// A pick goes to the field with the focus and moves the focus on, so the order of the calls below
// matters. The picks run through start, back point and name to the distance.
TEST_F(KxRightAngleTravDlgPickTest, PickedPointsFollowTheFocus)
{
    // Without an active point no start is offered, so the start field is empty until the first
    // accepted pick.
    project.ClearActivated();
    Start();
    Focus(*dialog, Dialog::kStart);
    // The refusal returns 0 and leaves the focus where it was: the next pick still lands in the
    // start field.
    EXPECT_EQ(dialog->CatchPoint(Index("H")), 0) << "a point without position is refused";
    EXPECT_TRUE(Text(*dialog, Dialog::kStart).isEmpty());
    ASSERT_EQ(dialog->CatchPoint(Index("A")), 1);
    EXPECT_EQ(Text(*dialog, Dialog::kStart), QStringLiteral("A"));
    EXPECT_FALSE(Text(*dialog, Dialog::kObjectTypeText).isEmpty()) << "the picked start's type";
    // The focus went on to the back point, then to the name, then to the distance.
    ASSERT_EQ(dialog->CatchPoint(Index("B")), 1);
    EXPECT_EQ(Text(*dialog, Dialog::kBack), QStringLiteral("B"));
    ASSERT_EQ(dialog->CatchPoint(Index("B")), 1);
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("B"));
    // The last argument tells a press (1) from a move (0). A result of 1 means that the dialog has
    // used up the click, 0 that it leaves it for picking a point.
    EXPECT_EQ(dialog->CatchCoords(1000, 1000, 1, 1), 1) << "a press while the distance is typed is taken";
    EXPECT_EQ(dialog->CatchCoords(1000, 1000, 1, 0), 0) << "a move is not";
    // A result of 1 does not mean that a field was filled: with the focus on the distance the pick
    // changes neither name nor start, as the next two checks show.
    EXPECT_EQ(dialog->CatchPoint(Index("A")), 1) << "accepted and ignored with the focus elsewhere";
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("B"));
    EXPECT_EQ(Text(*dialog, Dialog::kStart), QStringLiteral("A"));
    Focus(*dialog, Dialog::kName);
    EXPECT_EQ(dialog->CatchCoords(1000, 1000, 1, 1), 0) << "outside the distance the click picks";
}

TEST_F(KxRightAngleTravDlgPickTest, ActivePointIsTheOfferedStart)
{
    // Activated before Start, because the offer is made on opening. B is the second point stored,
    // so offering simply the first point would fail here.
    project.ActivatePoint(Index("B"));
    Start();
    EXPECT_EQ(Text(*dialog, Dialog::kStart), QStringLiteral("B"));
}

TEST_F(KxRightAngleTravDlgPickTest, SelectedRowIsShownAndEditedInTheInput)
{
    Start();
    AddRow("R1", "10", 0);
    AddRow("R2", "20", 2);
    KxListCtrl* list = dialog->List();
    ASSERT_EQ(list->GetItemCount(), 2);
    list->SetCurSel(1);
    // The selection is set by the test and not by the mouse, so the message that a click on row 1
    // would bring is sent by hand.
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("R2"));
    EXPECT_EQ(Text(*dialog, Dialog::kDistance), QStringLiteral("20"));
    auto* combo = dialog->GetDlgItemAs<kxw::ComboBox>(int(Dialog::kDirection));
    EXPECT_EQ(combo->GetLBText(combo->GetCurSel()), QStringLiteral("Rechts"));
    EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("Rechts")) << "showing the row leaves it as it was";
    // No button is pressed after this: typing alone has to carry the new distance into the
    // selected row. The columns are name, distance and direction, counted from 0.
    Type(*dialog, Dialog::kDistance, QStringLiteral("25"));
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("25")) << "the edit replaces the selected row";
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("R2"));
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("10")) << "the other row stays";
}

TEST_F(KxRightAngleTravDlgPickTest, CellEditedInTheListClearsTheComputation)
{
    Start();
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    AddRow("R1", "10", 0);
    modal.onBoxContaining(QStringLiteral("gibt es schon"), 1, -1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    KxListCtrl* list = dialog->List();
    list->SetCurSel(0);
    list->SetItemText(0, 1, QStringLiteral("15"));
    // Stands for the notice of an edited cell. It has to clear the result and also bring the new
    // value into the input field, or the two would disagree.
    dialog->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
    EXPECT_EQ(dialog->IsComputed(), 0);
    EXPECT_EQ(Text(*dialog, Dialog::kDistance), QStringLiteral("15")) << "the input shows the edited row";
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    // Entry 0 is the start, entry 1 the first new point: 1000 + 15 = 1015 eastward, where the
    // distance first entered would give 1010.
    EXPECT_NEAR(dialog->Model().Points().east[1], 1015, 1e-6) << "the edited distance is computed";
}

TEST_F(KxRightAngleTravDlgPickTest, NextRowAfterAnEditedRowLeavesItAsEdited)
{
    Start();
    AddRow("R1", "10", 0);
    AddRow("R2", "20", 2);
    KxListCtrl* list = dialog->List();
    // Selects a row as a user's click does: selection first, then the message that makes the
    // dialog show the row.
    auto select = [&](int row) {
        list->SetCurSel(row);
        dialog->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
    };
    // The first row edited, then ">>": the second row comes up for editing.
    select(0);
    Type(*dialog, Dialog::kDistance, QStringLiteral("12"));
    // While a row is edited, ">>" moves to the next row instead of appending one. Row 0 must keep
    // its 12 although the input fields now fill with row 1.
    Click(*dialog, Dialog::kNext);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("R1"));
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("12"));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("R2"));
    EXPECT_EQ(Text(*dialog, Dialog::kDistance), QStringLiteral("20"));
    // The last row: ">>" keeps it and proposes the next point on no row.
    Click(*dialog, Dialog::kNext);
    // No row may be added, and clearing the input for the proposal must not empty row 1. The
    // proposed name counts on from R2 to R3.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("R2"));
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("20"));
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("R3"));
    EXPECT_TRUE(Text(*dialog, Dialog::kDistance).isEmpty());
}

TEST_F(KxRightAngleTravDlgPickTest, FocusFollowsTheComputedState)
{
    Start();
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    AddRow("R1", "10", 0);
    // Gives 0 when no window has the focus, so that a lost focus shows as a failed comparison.
    auto focused = [] { return kxw::Wnd::GetFocus() ? kxw::Wnd::GetFocus()->GetDlgCtrlID() : 0; };
    // The focus is put on the button first, as the point is where it goes when the computation
    // disables that button.
    Focus(*dialog, Dialog::kCalculate);
    modal.onBoxContaining(QStringLiteral("gibt es schon"), 1, -1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    EXPECT_EQ(focused(), IDOK) << "from the disabled computation to the accept button";
    // Another start clears the computation: the focus goes back to "&Berechnen".
    Type(*dialog, Dialog::kStart, QStringLiteral("B"));
    ASSERT_EQ(dialog->IsComputed(), 0);
    EXPECT_EQ(focused(), int(Dialog::kCalculate));
}

TEST_F(KxRightAngleTravDlgPickTest, ListGrowsWithTheWindow)
{
    Start();
    // Shown before measuring, so that the positions before and after the change are both those of
    // the visible window.
    dialog->ShowWindow(kxm::SW_SHOW);
    const QRect list = dialog->GetDlgItem(int(Dialog::kList))->GetWindowRect();
    const QRect calculate = dialog->GetDlgItem(int(Dialog::kCalculate))->GetWindowRect();
    const QRect name = dialog->GetDlgItem(int(Dialog::kName))->GetWindowRect();
    const QRect next = dialog->GetDlgItem(int(Dialog::kNext))->GetWindowRect();
    const QRect frame = dialog->GetWindowRect();
    // The upper left corner stays in place, so the changes in the rectangles below come from the
    // growth of 200 by 150 alone.
    dialog->MoveWindow(QRect(frame.topLeft(), frame.size() + QSize(200, 150)), true);
    // Lets pending resize events take effect before the controls are measured again.
    QCoreApplication::processEvents();
    const QRect grown = dialog->GetDlgItem(int(Dialog::kList))->GetWindowRect();
    EXPECT_NEAR(grown.width() - list.width(), 200, 2);
    EXPECT_NEAR(grown.height() - list.height(), 150, 2);
    // The button moves down by the full 150 that the list gains in height; a tolerance of 2 allows
    // for rounding.
    EXPECT_NEAR(dialog->GetDlgItem(int(Dialog::kCalculate))->GetWindowRect().top() - calculate.top(), 150, 2)
        << "the buttons stay at the bottom";
    EXPECT_EQ(dialog->GetDlgItem(int(Dialog::kName))->GetWindowRect().left(), name.left()) << "the input row stays left";
    EXPECT_NEAR(dialog->GetDlgItem(int(Dialog::kNext))->GetWindowRect().right() - next.right(), 200, 2)
        << "and reaches the right edge";
}

TEST_F(KxRightAngleTravDlgPickTest, ReducedDistancesLeaveTheListAsEnteredAndRepeat)
{
    // A local system at zero level 0 and the start 6371 m high: a distance shrinks by R / (R + h), R = 6371 km,
    // to 0.999001 of its length (the reduction to the zero level).
    auto datum = std::make_unique<KxDatum>();
    KxDatumSystem system;
    system.name = QStringLiteral("Bessel");
    system.ellipsoidName = QStringLiteral("Bessel 1841");
    system.a = 6377397.155;
    system.secondEccSq = 0.006719219;
    datum->SetRefSystem(system);
    datum->SetProjection(7);
    datum->SetZeroLevel(0);
    datum->SetZeroChecked(1);
    // Ownership of the datum passes to the project here, before Start, so the dialog opens with
    // the zero level already set.
    project.SetDatum(std::move(datum));
    KxRecordingFeedback feedback;
    int mode = 10;
    // S has a height, which the reduction needs; A has none and serves as the back point only.
    ASSERT_GE(project.AddTaskPoint(QStringLiteral("S"), KxPoint3D(1000, 2000, 6371), 7, tree, &mode, feedback), 0);
    Start();
    ASSERT_TRUE(kxpointdialogtest::Enabled(*dialog, Dialog::kReduce));
    dialog->CheckDlgButton(Dialog::kReduce, 1);
    Type(*dialog, Dialog::kStart, QStringLiteral("S"));
    Type(*dialog, Dialog::kBack, QStringLiteral("A")); // due south: the traverse leaves northward
    AddRow("R1", "1000", 0);
    AddRow("R2", "500", 2);
    modal.onBoxContaining(QStringLiteral("gibt es schon"), 1, -1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    // k is 1 / 1.001 = 0.999001. R1 is expected at north 2000 + 999.001 = 2999.001, and R2 at east
    // 1000 + 499.5005 = 1499.5005.
    const double k = 6371000.0 / (6371000.0 + 6371.0);
    // A copy and not a reference, because the second computation replaces the points in the model.
    const KxTraversePoints first = dialog->Model().Points();
    EXPECT_NEAR(first.north[1], 2000 + 1000 * k, 2e-3);
    EXPECT_NEAR(first.east[2], 1000 + 500 * k, 2e-3) << "turned right, eastward";
    // Guards against a run without reduction, which would put R1 at 3000, above the limit of
    // 2999.5.
    EXPECT_LT(first.north[1], 2000 + 1000 - 0.5) << "reduced by about a metre";
    EXPECT_EQ(dialog->List()->GetItemText(0, 1), QStringLiteral("1000")) << "the list keeps the entered distance";
    // Switching the option off and on again clears the computation; the second run gives the same points.
    Click(*dialog, Dialog::kReduce);
    ASSERT_EQ(dialog->IsComputed(), 0);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    // Compared from index 1, as entry 0 is the given start. A run that reduced already reduced
    // distances would turn 1000 m into 998.003 m and move R1 by about a metre.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_DOUBLE_EQ(dialog->Model().Points().east[i], first.east[i]) << i;
        EXPECT_DOUBLE_EQ(dialog->Model().Points().north[i], first.north[i]) << i;
    }
}
} // namespace kxrightanglepicktest
