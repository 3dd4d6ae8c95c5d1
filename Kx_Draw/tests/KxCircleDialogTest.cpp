// The circle and arc task on a plan view: the control table follows the construction chosen; three points typed
// give the circle, which OK appends in one undo step and the next task proposes again; a refused OK shows its
// message and stays open; a press and a release 5 units away give centre and radius; a focused point follows the
// pointer until the next press; the chord field takes the radius of the arc through the pointer.

#include "elements/ui/KxNewCircleDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <cmath>
#include <vector>

namespace kxcircledialogtest
{
using D = KxNewCircleDialog;
using kxviewtest::KxPlanViewTest;

// Known starting values for the task's stored settings: circle rather than arc, and the first
// construction in both lists. Tests that call Start without Choose depend on this, as they expect
// the centre and radius fields.
KxStoredSettings CircleSettings()
{
    return KxStoredSettings(QStringLiteral("NewCircleDialog"),
                            {{"PARAM1", "0"},
                             {"PARAM2", "0"},
                             {"PARAM3", "10"},
                             {"PARAM4", "0"},
                             {"PARAM5", "360"},
                             {"STYLE", ""},
                             {"LFACT", "1.00"}},
                            {{"SELARC", 0}, {"CTASK", 0}, {"ATASK", 0}, {"PLANCOR", 1}});
}

// Base classes are constructed in the order listed and destroyed in reverse, so the application
// base exists before the plan view base and outlives it.
class KxCircleDialogTest : public KxProjectTestAppFirst, public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // The settings are put in place before any dialog opens, because a new task takes its
        // proposals from the previous one.
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The order matters: the dialog goes while its view and sheet still exist, and pending
        // events are delivered next. The application then lets go of mainWindow, a member that
        // dies with the fixture. The settings come back after the dialog is gone, so that nothing
        // it stored is left over.
        view.m_pTaskDialog.reset();
        Settle();
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        // Several passes, because handling one event may post another that a later pass has to
        // deliver.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The task through its starter, in plan coordinates.
    D* Start(double x = 0.0, double y = 0.0)
    {
        // The view owns the dialog; the pointer returned is borrowed and becomes invalid once
        // m_pTaskDialog is reset or the task closes itself after OK.
        view.m_pTaskDialog = D::Start(&view, sheet, x, y, feedback);
        // Gives null both when no task was started and when it is of another type, so each test
        // checks the result before using it.
        auto* task = dynamic_cast<D*>(view.m_pTaskDialog.get());
        if (task && !task->IsDlgButtonChecked(KxDrawDialog::kPlanCorCheck))
            kxw::test::UiProbe(task).click(KxDrawDialog::kPlanCorCheck);
        return task;
    }
    /// Chooses the construction: circles 0 to 2, arcs 3 to 10.
    static void Choose(D* task, int index)
    {
        kxw::test::UiProbe probe(task);
        // The radio button comes first because it enables the matching box. The arc box counts
        // from 0: construction 7 is its entry 4, while circle constructions keep their number.
        probe.click(index < 3 ? D::kCircleRadio : D::kArcRadio);
        probe.select(index < 3 ? D::kCircleTaskBox : D::kArcTaskBox, index < 3 ? index : index - 3);
    }
    static void TypePoint(D* task, unsigned xId, unsigned yId, double x, double y)
    {
        // QString::number writes six significant digits by default, enough for the short
        // coordinates used here; a longer value would be rounded before it reaches the field.
        kxw::test::UiProbe probe(task);
        probe.type(int(xId), QString::number(x));
        probe.type(int(yId), QString::number(y));
    }
    /// The focus into the field, as the user's click into it (the window shown and active).
    static void Focus(D* task, unsigned id)
    {
        // A widget gets the keyboard focus when its window is shown and active, hence this order
        // with events delivered after each stage. The click state that the tests read next depends
        // on the focus having arrived.
        task->ShowWindow(kxm::SW_SHOW);
        task->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
        task->GetDlgItem(int(id))->SetFocus();
        QCoreApplication::processEvents();
    }
    std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e) const
    {
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e, list, 1);
        return list;
    }

    KxStoredSettings settings = CircleSettings();
    kxw::Wnd mainWindow;
    // Handed to the task by Start, so the messages of a refused OK land here instead of in a box
    // that would wait for the user.
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxCircleDialogTest, ControlTableFollowsTheConstruction)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    kxw::test::UiProbe probe(task);
    EXPECT_TRUE(probe.enabled(D::kCircleTaskBox));
    EXPECT_FALSE(probe.enabled(D::kArcTaskBox));
    // Eight arcs, matching the constructions 3 to 10 in Choose.
    EXPECT_EQ(probe.comboItems(D::kArcTaskBox).size(), 8);
    EXPECT_TRUE(probe.visible(D::kRadius));
    EXPECT_TRUE(probe.visible(D::kDiameter));
    EXPECT_FALSE(probe.visible(D::kPoint2X));
    EXPECT_EQ(probe.text(D::kRow1Label), QStringLiteral("&Mittelpunkt"));

    Choose(task, KxCircleConstruction::kArcCentreStartChord);
    // The index counts through circles and arcs together, so the arc box's entry 4 is reported as
    // 3 + 4 = 7.
    EXPECT_EQ(task->GetTaskIndex(), 7);
    EXPECT_FALSE(probe.enabled(D::kCircleTaskBox));
    EXPECT_TRUE(probe.enabled(D::kArcTaskBox));
    EXPECT_TRUE(probe.visible(D::kChord));
    EXPECT_FALSE(probe.visible(D::kRadius));
    EXPECT_FALSE(probe.visible(D::kLargeArc));
    EXPECT_EQ(probe.text(D::kRow3Label), QString::fromUtf8("&Sehnenlänge"));

    // The change from one arc to another must refresh the table as well: the box for the long arc
    // appears and the first row is now a point on the arc instead of the centre.
    Choose(task, KxCircleConstruction::kArcStartEndRadius);
    EXPECT_TRUE(probe.visible(D::kLargeArc));
    EXPECT_EQ(probe.text(D::kRow1Label), QStringLiteral("Punkt &1"));
}

TEST_F(KxCircleDialogTest, ThreePointsMakeTheCircleInOneUndoStep)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    Choose(task, KxCircleConstruction::kCircle3Points);
    TypePoint(task, KxDrawDialog::kCurXField, KxDrawDialog::kCurYField, 10, 10);
    TypePoint(task, D::kPoint2X, D::kPoint2Y, 12, 10);
    TypePoint(task, D::kPoint3X, D::kPoint3Y, 11, 11);
    // The element exists as soon as the third point is complete, before OK. The points (10, 10),
    // (12, 10) and (11, 11) lie at distance 1 from (11, 10).
    ASSERT_NE(task->GetWorkingElement(), nullptr);
    EXPECT_NEAR(task->GetRecord().centreX, 11.0, 1e-9);
    EXPECT_NEAR(task->GetRecord().centreY, 10.0, 1e-9);
    EXPECT_NEAR(task->GetRecord().radius, 1.0, 1e-9);

    // Both values are taken while the preview already exists, so the differences found later come
    // from OK alone.
    tagDRAWDESC* last = sheet->GetLastElement();
    const std::int64_t undo = sheet->GetUndoEventCount();
    task->OnOK();
    Settle();
    // OK has closed the task, so the pointer task must not be used from here on.
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    tagDRAWDESC* made = sheet->GetLastElement();
    ASSERT_NE(made, last);
    EXPECT_EQ(made->nType, unsigned(kDrawPolyline));
    const std::vector<tagPOLYVERTEX> v = RealVertices(made);
    ASSERT_EQ(v.size(), 3u);
    // The polyline starts at the circle's west point (11 - 1, 10) and passes the east point (11 +
    // 1, 10), whatever order the points were typed in.
    EXPECT_NEAR(v[0].x, 10.0, 1e-9);
    EXPECT_NEAR(v[1].x, 12.0, 1e-9);
    EXPECT_NEAR(v[0].bulge, 1.0, 1e-12);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo + 1);
    EXPECT_EQ(sheet->IsLocked(), 0);

    // The next task proposes the circle just made.
    D* again = Start();
    ASSERT_NE(again, nullptr);
    kxw::test::UiProbe probe(again);
    // Entry 1 is the construction from three points. The first row now holds the centre's 11, not
    // the 10 typed for the first point, and the radius field holds the circle's 1.
    EXPECT_EQ(probe.comboSel(D::kCircleTaskBox), 1);
    EXPECT_EQ(probe.text(KxDrawDialog::kCurXField).toDouble(), 11.0);
    EXPECT_EQ(probe.text(D::kRadius).toDouble(), 1.0);
    // The second task is closed without OK before the undo, so it adds no element. A single undo
    // then brings back the former last element.
    view.m_pTaskDialog.reset();
    Settle();
    sheet->EditUndo(nullptr, nullptr);
    EXPECT_EQ(sheet->GetLastElement(), last);
}

TEST_F(KxCircleDialogTest, RefusedOkShowsItsMessageAndStaysOpen)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    Choose(task, KxCircleConstruction::kCircle3Points);
    TypePoint(task, KxDrawDialog::kCurXField, KxDrawDialog::kCurYField, 0, 0);
    TypePoint(task, D::kPoint2X, D::kPoint2Y, 1, 1);
    TypePoint(task, D::kPoint3X, D::kPoint3Y, 3, 3);
    // The points (0, 0), (1, 1) and (3, 3) lie on one line. While typing this just leaves the
    // preview empty; the message waits for OK.
    EXPECT_EQ(task->GetWorkingElement(), nullptr);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    tagDRAWDESC* last = sheet->GetLastElement();
    task->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog.get(), task);
    EXPECT_EQ(sheet->GetLastElement(), last);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Die drei Punkte sind nicht geeignet, um einen Kreis oder Bogen festzulegen."));
    // The focus goes to the entry that the construction blames, which for points on one line is
    // the second.
    EXPECT_EQ(kxw::test::UiProbe(task).focusId(), int(D::kPoint2X));
}

TEST_F(KxCircleDialogTest, PressAndReleaseGiveCentreAndRadius)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    // With the focus on OK no point field claims the pointer, and click state 0 lets a press begin
    // a new centre. The focus handler is called directly so that the state is up to date.
    kxw::test::UiProbe(task).focus(IDOK);
    task->OnFieldFocus();
    ASSERT_EQ(task->GetClickState(), 0);
    // The fourth argument tells the kind of event in these tests: 1 is a press, 0 a move and 2 a
    // release. From (20, 30) to (23, 34) it is sqrt(9 + 16) = 5, while the centre stays at the
    // press.
    task->CatchCoords(20.0, 30.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(23.0, 34.0, 0.1, 0, nullptr, 0.0, nullptr);
    task->CatchCoords(23.0, 34.0, 0.1, 2, nullptr, 0.0, nullptr);
    kxw::test::UiProbe probe(task);
    EXPECT_DOUBLE_EQ(probe.text(KxDrawDialog::kCurXField).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(probe.text(D::kRadius).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(probe.text(D::kDiameter).toDouble(), 10.0);
    EXPECT_NEAR(task->GetRecord().radius, 5.0, 1e-9);
}

TEST_F(KxCircleDialogTest, FocusedPointFollowsThePointerUntilTheNextPress)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    Choose(task, KxCircleConstruction::kCircle2Points);
    TypePoint(task, KxDrawDialog::kCurXField, KxDrawDialog::kCurYField, 0, 0);
    kxw::test::UiProbe probe(task);
    Focus(task, D::kPoint2X);
    // State 30 means the second point has the focus and waits; the first press turns it into 31,
    // in which moves are written to the field.
    ASSERT_EQ(task->GetClickState(), 30);
    task->CatchCoords(4.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetClickState(), 31);
    // The two points are the ends of a diameter, so a distance of 6 gives radius 3.
    task->CatchCoords(6.0, 0.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(probe.text(D::kPoint2X).toDouble(), 6.0);
    EXPECT_NEAR(task->GetRecord().radius, 3.0, 1e-9);
    task->CatchCoords(6.0, 0.0, 0.1, 2, nullptr, 0.0, nullptr);
    // The release before this did not end the following; this press does. Its own position is not
    // taken, so the field keeps 6 rather than 8, and the focus moves on to OK.
    task->CatchCoords(8.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetClickState(), 0);
    EXPECT_EQ(probe.focusId(), IDOK);
    EXPECT_DOUBLE_EQ(probe.text(D::kPoint2X).toDouble(), 6.0);
}

TEST_F(KxCircleDialogTest, ChordFieldTakesTheArcThroughThePointer)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    Choose(task, KxCircleConstruction::kArcStartEndRadius);
    TypePoint(task, KxDrawDialog::kCurXField, KxDrawDialog::kCurYField, 0, 0);
    TypePoint(task, D::kPoint2X, D::kPoint2Y, 2, 0);
    kxw::test::UiProbe probe(task);
    // For this construction the chord field holds the radius, whose sign gives the turning
    // direction.
    Focus(task, D::kChord);
    ASSERT_EQ(task->GetClickState(), 80);
    // The pointer 1 below the chord's middle: the half circle turning counter-clockwise, the long-arc box ticked.
    task->CatchCoords(1.0, -1.0, 0.1, 1, nullptr, 0.0, nullptr);
    // Half the chord is 1 and the pointer is 1 away from it, so the radius is (1 + 1) / 2 = 1. The
    // minus sign marks the counter-clockwise turn from the first point to the second.
    EXPECT_DOUBLE_EQ(probe.text(D::kChord).toDouble(), -1.0);
    EXPECT_EQ(probe.check(D::kLargeArc), 1);
    EXPECT_NEAR(task->GetRecord().centreX, 1.0, 1e-9);
    EXPECT_NEAR(task->GetRecord().centreY, 0.0, 1e-9);
    // 0.5 above it: radius (1 + 0.25) / 1 = 1.25 clockwise, the short arc.
    task->CatchCoords(1.0, 0.5, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(probe.text(D::kChord).toDouble(), 1.25);
    EXPECT_EQ(probe.check(D::kLargeArc), 0);
    // The arc's top is at 0.5 and the radius is 1.25, which puts the centre at 0.5 - 1.25 = -0.75.
    EXPECT_NEAR(task->GetRecord().centreY, -0.75, 1e-9);
}
} // namespace kxcircledialogtest

namespace kxcircledialogtest
{
TEST_F(KxCircleDialogTest, ANewCircleGoesOnTheLayerOfTheCurrentItem)
{
    auto own = std::make_unique<KxLayer>(QStringLiteral("KREISE"), 0);
    // Has to happen before the layer is moved into the list, because own is empty afterwards. The
    // layer is then fetched again through the index that AddLayer returns.
    own->SetVisible(1);
    KxLayers* layers = sheet->GetLayers();
    KxLayer* layer = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
    KxDrawData* data = sheet->GetData();
    data->SortItems(1);
    // The current item is set before the task starts, since the dialog reads its proposed layer
    // from it when it opens.
    data->SetCurrentItem(data->GetItemOfLayer(layer), 0, KxFeedback::Silent());

    D* task = Start();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(kxw::test::UiProbe(task).text(KxDrawDialog::kLayerBox), QStringLiteral("KREISE"));
    Choose(task, KxCircleConstruction::kCircle3Points);
    TypePoint(task, KxDrawDialog::kCurXField, KxDrawDialog::kCurYField, 10, 10);
    TypePoint(task, D::kPoint2X, D::kPoint2Y, 12, 10);
    TypePoint(task, D::kPoint3X, D::kPoint3Y, 11, 11);
    task->OnOK();
    Settle();
    // Compares the pointer, not the name: the new element must refer to the very layer object held
    // by the sheet.
    EXPECT_EQ(sheet->GetLastElement()->pLayer, layer);
}
} // namespace kxcircledialogtest
