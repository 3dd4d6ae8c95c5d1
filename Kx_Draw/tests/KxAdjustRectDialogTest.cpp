// The rectangle through three points on a plan view: three left presses fill points 1, 2 and 3 in turn and hand the
// focus on (a fourth does nothing); every solution of the list gives the rectangle of KxGeometry::GetRect3P for
// the points of the fields; three corners of an exact right angle give their rectangle with zero residuals; two
// equal points or a missing one leave no rectangle and OK disabled; the plan-coordinates check box rewrites the
// filled fields; OK appends the closed polyline as one undo step and keeps the solution; residual lines shorter
// than 20 pixels get no arrowhead; a hidden layer asks before anything is written.

#include "measure/ui/KxAdjustRectDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "api/KxGeometry.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "engine/ui/KxSheetTasks.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <array>
#include <gtest/gtest.h>
#include <tuple>

namespace kxadjustrectdialogtest
{
using D = KxAdjustRectDialog;
// Tolerance in plan centimetres. It is far below what the fields resolve: rounding to 0.0001 m may
// move a point by 0.00005 m, which is 0.00001 cm at 5 m to the centimetre. Comparisons at this
// tolerance therefore need points whose world coordinates fit into four decimals.
constexpr double kExact = 1e-9;

// Runs the task on a plan view of an otherwise fresh sheet. Start() opens the dialog directly and
// the probe types into it, while tests that need the view's picture or its mouse presses start the
// task through the view and build their own probe. The stored settings are set to a known state
// before each test and put back afterwards, since the dialog reads its solution from them.
class KxAdjustRectDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // Tests count on this state: solution 0 is chosen and the fields show world coordinates,
        // so a value left over from an earlier run would change their results.
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // Only a task opened by Start() and still held is cancelled here. Tests that run the task
        // through the view, or have already released it, leave the pointer null.
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        // The settings are put back after the task is gone, so nothing it might store while
        // closing outlasts the test.
        settings.Restore();
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    D* Start()
    {
        task = D::Start(&view, sheet, 1.0, 1.0, feedback);
        // The probe belongs to this one dialog. Once task has been reset it must not be used until
        // Start() has made a new one.
        if (task) probe = std::make_unique<kxw::test::UiProbe>(task.get());
        return task.get();
    }
    // Hands the plan position straight to the task without a mouse event in the view, so neither
    // the view's scale nor its pixel rounding changes the coordinates.
    void Click(const KxPoint& plan) { task->CatchCoords(plan.x, plan.y, 0.05, 1, nullptr, 0.0, nullptr); }
    /// Types the world coordinates (metres) of point 1 to 3.
    void TypePoint(int point, double east, double north)
    {
        const unsigned ids[3][2] = {{D::kPoint1X, D::kPoint1Y}, {D::kPoint2X, D::kPoint2Y}, {D::kPoint3X, D::kPoint3Y}};
        // Four decimals are the format of the fields in world metres. The plan check box must
        // therefore be off when this is called, or the numbers would be read as plan centimetres.
        probe->type(int(ids[point - 1][0]), QString::number(east, 'f', 4));
        probe->type(int(ids[point - 1][1]), QString::number(north, 'f', 4));
    }
    QStringList ResidualTexts() const
    {
        QStringList texts;
        // Relies on the six residual controls having consecutive ids from kResidual1X to
        // kResidual3Y.
        for (unsigned id = D::kResidual1X; id <= D::kResidual3Y; ++id)
            texts << probe->text(int(id));
        return texts;
    }
    static std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e, list, 1);
        return list;
    }
    /// The last polyline of the sheet.
    const tagDRAWDESC* LastLine() const
    {
        const tagDRAWDESC* last = nullptr;
        // New elements are appended, so a rectangle just written is the last polyline of the list.
        // Elements of other types behind it do not matter, and a sheet without a polyline gives
        // null.
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawPolyline) last = e;
        return last;
    }

    KxStoredSettings settings{QStringLiteral("AdjRectDialog"),
                              {{QStringLiteral("LFACT"), QStringLiteral("1.00")}},
                              {{QStringLiteral("SOLNO"), 0}, {QStringLiteral("PLANCOR"), 0}}};
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<D> task;
    std::unique_ptr<kxw::test::UiProbe> probe;
};

TEST_F(KxAdjustRectDialogTest, ThePlanViewCommandStartsTheTask)
{
    KxSheetTaskCall call;
    call.view = &view;
    call.sheet = sheet;
    call.feedback = &feedback;
    // First part: the task id alone must lead to this dialog class. The link is owned here and is
    // therefore cancelled and released by hand, before the view starts a task of its own.
    std::unique_ptr<KxDrawDialogLink> started = KxSheetTasks::Start(D::kTaskId, call);
    ASSERT_NE(dynamic_cast<D*>(started.get()), nullptr);
    EXPECT_EQ(started->GetTaskID(), D::kTaskId);
    static_cast<D*>(started.get())->OnCancel();
    started.reset();

    // Started by the view, the task's preview is part of the view's picture: the edge from point 1 to point 2
    // is drawn, and goes with the task.
    ASSERT_EQ(view.StartSheetTask(D::kTaskId), 1);
    // The running dialog is only borrowed from the view. It is not deleted here, and the pointer
    // is not used again after OnCancel().
    auto* running = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(running, nullptr);
    kxw::test::UiProbe ui(running);
    const KxPoint corners[3] = {KxPoint(20.0, 10.0), KxPoint(80.0, 10.0), KxPoint(80.0, 40.0)};
    const unsigned fields[3][2] = {{D::kPoint1X, D::kPoint1Y}, {D::kPoint2X, D::kPoint2Y}, {D::kPoint3X, D::kPoint3Y}};
    for (int i = 0; i < 3; ++i) {
        // The fields take world metres, so the plan corners are converted before typing.
        const KxPoint world = sheet->PlanToUtm(corners[i].x, corners[i].y);
        ui.type(int(fields[i][0]), QString::number(world.x, 'f', 4));
        ui.type(int(fields[i][1]), QString::number(world.y, 'f', 4));
    }
    ASSERT_NE(running->GetRectangle(), nullptr);
    // The middle of the edge from (20, 10) to (80, 10), well away from the corners with their
    // point marks.
    const QPoint edge = ClientOf(50.0, 10.0);
    // Pictures with and without the task are compared at the same pixel, so the test needs no
    // knowledge of the preview's colour.
    const QImage shown = Picture();
    running->OnCancel();
    QCoreApplication::processEvents();
    const QImage gone = Picture();
    ASSERT_TRUE(shown.rect().contains(edge));
    bool drawn = false;
    // One row above and one below are looked at as well, since rounding may put the edge a pixel
    // beside the computed position.
    for (int dy = -1; dy <= 1; ++dy)
        drawn = drawn || shown.pixel(edge + QPoint(0, dy)) != gone.pixel(edge + QPoint(0, dy));
    EXPECT_TRUE(drawn) << "the rectangle's edge is drawn while the task runs";
}

TEST_F(KxAdjustRectDialogTest, ThreeClicksFillThePointsInTurnAndEverySolutionIsTheCompletionOfTheGeometry)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    // The focus state is the number of the point that the next press fills; 0 means that no point
    // is waiting for one.
    EXPECT_EQ(task->GetFocusState(), 1);
    EXPECT_EQ(probe->comboItems(D::kSolutionBox), QStringList{QStringLiteral("Bitte geben Sie 3 Punkte ein")});
    EXPECT_FALSE(probe->enabled(IDOK));

    // Plan points whose world coordinates (5 m to the plan centimetre) the fields hold exactly.
    const std::array<KxPoint, 3> plan = {KxPoint(2.0, 3.0), KxPoint(10.0, 4.0), KxPoint(9.2, 9.6)};
    Click(plan[0]);
    EXPECT_EQ(task->GetFocusState(), 2);
    // The conversion of the sheet gives the expected text, so this checks both the right field and
    // the four decimals.
    const KxPoint world = sheet->PlanToUtm(plan[0].x, plan[0].y);
    EXPECT_EQ(probe->text(D::kPoint1X), QString::number(world.x, 'f', 4));
    EXPECT_EQ(probe->text(D::kPoint1Y), QString::number(world.y, 'f', 4));
    EXPECT_TRUE(probe->text(D::kPoint2X).isEmpty());
    Click(plan[1]);
    EXPECT_EQ(task->GetFocusState(), 3);
    Click(plan[2]);
    EXPECT_EQ(task->GetFocusState(), 0);
    EXPECT_EQ(probe->focusId(), int(D::kSolutionBox));
    const QString third = probe->text(D::kPoint3X);
    Click(KxPoint(50.0, 40.0));
    EXPECT_EQ(probe->text(D::kPoint3X), third) << "a fourth click does nothing";

    // Long side 1-2 (8.06 cm), short side 2-3, diagonal 1-3.
    const QStringList items = probe->comboItems(D::kSolutionBox);
    ASSERT_EQ(items.size(), 7);
    // The longest distance is the diagonal: 9.77 cm from 1 to 3, against 8.06 cm for 1-2 and 5.66
    // cm for 2-3. The right angle is therefore at point 2, and the side that is not kept passes
    // through point 2 or through the far point, 3 for the short side and 1 for the long one.
    EXPECT_EQ(items[0], QStringLiteral("Lange Seite, kurze Seite durch Punkt 2"));
    EXPECT_EQ(items[1], QStringLiteral("Lange Seite, kurze Seite gemittelt"));
    EXPECT_EQ(items[2], QStringLiteral("Lange Seite, kurze Seite durch Punkt 3"));
    EXPECT_EQ(items[3], QStringLiteral("Kurze Seite, lange Seite durch Punkt 2"));
    EXPECT_EQ(items[5], QStringLiteral("Kurze Seite, lange Seite durch Punkt 1"));
    EXPECT_EQ(items[6], QStringLiteral("Ausgleichendes Rechteck"));

    // The reference is computed from the original plan points, while the dialog works from the
    // texts of its fields. Agreement shows that the list index is the solution number and that the
    // way through world coordinates loses nothing.
    for (int solution = 0; solution < 7; ++solution) {
        probe->select(D::kSolutionBox, solution);
        KxPoint c[4];
        KxLine shifts[3];
        ASSERT_EQ(KxGeometry::GetRect3P(solution, plan[0], plan[1], plan[2], c[0], c[1], c[2], c[3], shifts, feedback),
                  1);
        ASSERT_NE(task->GetRectangle(), nullptr) << "solution " << solution;
        EXPECT_TRUE(probe->enabled(IDOK));
        const std::vector<tagPOLYVERTEX> v = Vertices(task->GetRectangle());
        ASSERT_EQ(v.size(), 5u);
        // The ring has five vertices for four corners; i % 4 compares the closing vertex with the
        // first corner again.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(v[i].x, c[i % 4].x, kExact) << "solution " << solution << " vertex " << i;
            EXPECT_NEAR(v[i].y, c[i % 4].y, kExact) << "solution " << solution << " vertex " << i;
            EXPECT_EQ(v[i].z, 0.0);
        }
        // Only whether a residual exists is compared here, not its length or direction.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bool(task->GetFit()->residuals[std::size_t(i)].Valid()), bool(shifts[i].Valid()));
    }
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxAdjustRectDialogTest, CornersOfAnExactRightAngleGiveTheirRectangleWithZeroResiduals)
{
    ASSERT_NE(Start(), nullptr);
    // The sides are 40 m and 30 m, or 8 cm and 6 cm on the plan, with the right angle at point 2.
    // The fourth corner becomes (100 + 140 - 140, 200 + 230 - 200) = (100, 230).
    TypePoint(1, 100.0, 200.0);
    TypePoint(2, 140.0, 200.0);
    TypePoint(3, 140.0, 230.0);
    ASSERT_NE(task->GetRectangle(), nullptr);
    EXPECT_EQ(probe->comboSel(D::kSolutionBox), 0);
    // By hand: the fourth corner is point 1 + point 3 - point 2.
    std::vector<KxPoint> expected = {{100.0, 200.0}, {140.0, 200.0}, {140.0, 230.0}, {100.0, 230.0}};
    std::vector<tagPOLYVERTEX> v = Vertices(task->GetRectangle());
    ASSERT_EQ(v.size(), 5u);
    // The order and the starting corner of the ring are left open: each expected corner must be
    // met exactly once. The closing vertex is left out of the count, as it would make the first
    // corner appear twice.
    for (const KxPoint& corner : expected) {
        const KxPoint p = sheet->UtmToPlan(corner.x, corner.y);
        int found = 0;
        for (std::size_t i = 0; i < 4; ++i)
            found += std::fabs(v[i].x - p.x) < kExact && std::fabs(v[i].y - p.y) < kExact;
        EXPECT_EQ(found, 1) << corner.x << " " << corner.y;
    }
    // The texts are compared, so a residual of tiny negative size shown as "-0.0000" would fail as
    // well.
    EXPECT_EQ(ResidualTexts(), QStringList(6, QStringLiteral("0.0000")));
    probe->click(D::kPlanCheck);
    EXPECT_EQ(ResidualTexts(), QStringList(6, QStringLiteral("0.00000"))) << "plan centimetres";
}

TEST_F(KxAdjustRectDialogTest, EqualOrMissingPointsLeaveNoRectangleAndOkDisabled)
{
    ASSERT_NE(Start(), nullptr);
    TypePoint(1, 100.0, 200.0);
    TypePoint(2, 140.0, 200.0);
    // Until all three points are given the list holds only the prompt. The solutions depend on the
    // points being filled, the rectangle also on their being distinct, which the next step
    // separates.
    EXPECT_EQ(probe->comboItems(D::kSolutionBox), QStringList{QStringLiteral("Bitte geben Sie 3 Punkte ein")});
    EXPECT_EQ(task->GetRectangle(), nullptr);
    EXPECT_FALSE(probe->enabled(IDOK));
    TypePoint(3, 140.0, 200.0);
    EXPECT_EQ(probe->comboItems(D::kSolutionBox).size(), 7) << "the points are all given";
    EXPECT_EQ(task->GetRectangle(), nullptr) << "points 2 and 3 coincide";
    EXPECT_FALSE(probe->enabled(IDOK));
    // Calls the handler directly, past the disabled button, so OnOK() itself has to refuse when
    // there is no rectangle.
    task->OnOK();
    EXPECT_EQ(LastLine(), sheet->GetElements()) << "nothing written";
    EXPECT_TRUE(bool(task->GetSafeHwnd()));
    // Correcting the one field pair is enough: the rectangle is computed again on input and OK
    // comes back without a restart.
    TypePoint(3, 140.0, 230.0);
    EXPECT_TRUE(probe->enabled(IDOK));
}

TEST_F(KxAdjustRectDialogTest, ThePlanCoordinatesCheckBoxRewritesTheFilledFields)
{
    ASSERT_NE(Start(), nullptr);
    TypePoint(1, 100.0, 200.0);
    TypePoint(2, 140.5, 200.25);
    // The expected texts come from the conversion of the sheet, written with the five decimals
    // used for plan centimetres.
    const KxPoint p1 = sheet->UtmToPlan(100.0, 200.0);
    const KxPoint p2 = sheet->UtmToPlan(140.5, 200.25);
    probe->click(D::kPlanCheck);
    EXPECT_EQ(probe->text(D::kPoint1X), QString::number(p1.x, 'f', 5));
    EXPECT_EQ(probe->text(D::kPoint1Y), QString::number(p1.y, 'f', 5));
    EXPECT_EQ(probe->text(D::kPoint2X), QString::number(p2.x, 'f', 5));
    EXPECT_EQ(probe->text(D::kPoint2Y), QString::number(p2.y, 'f', 5));
    EXPECT_TRUE(probe->text(D::kPoint3X).isEmpty()) << "an empty point stays empty";
    // Five decimals in centimetres are enough for the way back: at 5 m to the centimetre the
    // rounding is at most 0.000025 m, below half a unit of the fourth decimal in metres, so the
    // typed text returns unchanged.
    probe->click(D::kPlanCheck);
    EXPECT_EQ(probe->text(D::kPoint2X), QStringLiteral("140.5000"));
    EXPECT_EQ(probe->text(D::kPoint2Y), QStringLiteral("200.2500"));
}

TEST_F(KxAdjustRectDialogTest, OkAppendsTheClosedRectangleAsOneUndoStepAndKeepsTheSolution)
{
    ASSERT_NE(Start(), nullptr);
    TypePoint(1, 100.0, 200.0);
    // The angle at point 2 is not quite a right one, so the solutions give different rectangles
    // and the comparison below would notice a wrong one.
    TypePoint(2, 141.0, 201.0);
    TypePoint(3, 139.0, 230.0);
    probe->select(D::kSolutionBox, 4);
    ASSERT_NE(task->GetRectangle(), nullptr);
    // The vertices are copied now, because the element belongs to the task and the task is
    // released before the comparison.
    const std::vector<tagPOLYVERTEX> shown = Vertices(task->GetRectangle());
    const tagDRAWDESC* before = LastLine();
    probe->click(IDOK);
    task.reset();
    QCoreApplication::processEvents();
    const tagDRAWDESC* written = LastLine();
    // A different last polyline proves that something was appended. The same pointer, kept in
    // before, must be the last one again after the undo.
    ASSERT_NE(written, before);
    const std::vector<tagPOLYVERTEX> v = Vertices(written);
    ASSERT_EQ(v.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(v[i].x, shown[i].x);
        EXPECT_DOUBLE_EQ(v[i].y, shown[i].y);
    }
    EXPECT_DOUBLE_EQ(v[4].x, v[0].x) << "closed";
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("SOLNO")), 4);
    double x = 0.0;
    double y = 0.0;
    // One call has to remove the whole rectangle; x and y only receive values that the test does
    // not use.
    sheet->EditUndo(&x, &y);
    EXPECT_EQ(LastLine(), before) << "one undo step";

    ASSERT_NE(Start(), nullptr);
    TypePoint(1, 100.0, 200.0);
    TypePoint(2, 141.0, 201.0);
    TypePoint(3, 139.0, 230.0);
    // No solution is selected in this second run. Index 4 can only come from the setting stored by
    // the OK above, since SetUp() had set it to 0.
    EXPECT_EQ(probe->comboSel(D::kSolutionBox), 4) << "the solution of the last OK";
}

TEST_F(KxAdjustRectDialogTest, ResidualLinesShorterThanTwentyPixelsGetNoArrowhead)
{
    ASSERT_NE(Start(), nullptr);
    TypePoint(1, 100.0, 200.0);
    TypePoint(2, 141.0, 201.0);
    TypePoint(3, 139.0, 230.0);
    // The best fit spreads the misfit over the points, while other solutions may pass exactly
    // through some of them and leave no line to draw.
    probe->select(D::kSolutionBox, 6);
    ASSERT_NE(task->GetRectangle(), nullptr);
    int residuals = 0;
    for (const KxLine& line : task->GetFit()->residuals)
        residuals += line.Valid() && line.Length() > 0.0;
    // With no residual at all both cases below would expect 0 arrowheads and the scale would not
    // be tested.
    ASSERT_GT(residuals, 0) << "the best fit moves the points";
    // 1 pixel per plan centimetre: every residual (at most 0.3 cm) is short; 1000: every one is long.
    const struct
    {
        double scale;
        int heads;
    } cases[] = {{1.0, 0}, {1000.0, residuals}};
    for (const auto& c : cases) {
        kxw::RecordingDC dc;
        // The scale goes in for both directions with everything else zero. At 1 a residual of 0.3
        // cm is 0.3 pixels long; at 1000 the limit of 20 pixels is reached with 0.02 cm.
        const double transform[5] = {0.0, 0.0, c.scale, c.scale, 0.0};
        task->Draw(&dc, transform, QPoint(), 0x0000FF, nullptr);
        // Arrowheads are counted as polygons and point marks as ellipses, so neither count
        // disturbs the other. Points and numbers are drawn at both scales, whatever the length of
        // the residuals.
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Polygon).size(), c.heads) << "scale " << c.scale;
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 3) << "the entered points";
        QStringList numbers;
        for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
            numbers << op.text;
        EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }
}

TEST_F(KxAdjustRectDialogTest, TakingPropertiesOverGivesTheRectangleTheLayerAndLineTypeFactorOfAnotherLine)
{
    sheet->GetData()->SetSnapMode(0);
    auto own = std::make_unique<KxLayer>(QStringLiteral("QUELLE"), 0);
    own->SetVisible(1);
    KxLayers* layers = sheet->GetLayers();
    // The layer list takes the layer over, so own is empty afterwards. The pointer used from here
    // on is fetched back by the index that AddLayer returned.
    KxLayer* source = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
    tagDRAWDESC* line = kxseltest::Line({{10.0, 30.0}, {30.0, 30.0}});
    line->pLayer = source;
    KxDrawBase::SetLineFactor(line, 2.5);
    // The sheet takes the line over with its layer and factor already set; it is not freed here.
    sheet->AddElement(line, 0);
    Picture();
    ASSERT_EQ(view.StartSheetTask(D::kTaskId), 1);
    auto* running = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(running, nullptr);
    kxw::test::UiProbe ui(running);
    const std::pair<unsigned, const char*> fields[] = {{D::kPoint1X, "100.0000"}, {D::kPoint1Y, "50.0000"},
                                                       {D::kPoint2X, "140.0000"}, {D::kPoint2Y, "50.0000"},
                                                       {D::kPoint3X, "140.0000"}, {D::kPoint3Y, "80.0000"}};
    for (const auto& [id, text] : fields)
        ui.type(int(id), QString::fromLatin1(text));
    ASSERT_NE(running->GetRectangle(), nullptr);

    running->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    KxImportPropertiesDialog* child = running->GetImportDialog();
    ASSERT_NE(child, nullptr);
    // The middle of the source line from (10, 30) to (30, 30). The press goes through the view,
    // which must pass it to the open child dialog and not to the points of the rectangle.
    Press(ClientOf(20.0, 30.0), Qt::LeftButton);
    ASSERT_EQ(child->GetPicked(), line);
    // The row is looked up by its key, as its position depends on what the list shows. Only the
    // factor is ticked by the test; the layer is expected to come over without a further tick.
    const int factorRow = child->GetList()->SeekIndexOfKey(17);
    ASSERT_GE(factorRow, 0);
    child->GetList()->SetCheck(factorRow, 1);
    child->OnOK();
    QCoreApplication::processEvents();

    EXPECT_EQ(ui.text(D::kFactorField), QStringLiteral("2.500"));
    // The rectangle is fetched again after the child's OK and no earlier pointer is kept, as the
    // element may have been built anew with the new properties.
    ASSERT_NE(running->GetRectangle(), nullptr);
    EXPECT_DOUBLE_EQ(KxDrawBase::GetLineFactor(running->GetRectangle()), 2.5);
    EXPECT_EQ(running->GetRectangle()->pLayer, source);
    EXPECT_EQ(ui.text(D::kPoint1X), QStringLiteral("100.0000")) << "the pick fills no point";
    running->OnCancel();
    QCoreApplication::processEvents();
}

TEST_F(KxAdjustRectDialogTest, AHiddenLayerIsAskedAboutBeforeAnythingIsWritten)
{
    ASSERT_NE(Start(), nullptr);
    TypePoint(1, 100.0, 200.0);
    TypePoint(2, 140.0, 200.0);
    TypePoint(3, 140.0, 230.0);
    KxLayer* layer = task->GetLayer();
    ASSERT_NE(layer, nullptr);
    // The layer is hidden while the task is already open, so OnOK() has to look at its state at
    // that moment. The old state is kept to be set back at the end.
    const int visible = layer->GetVisible();
    layer->SetVisible(0);
    const tagDRAWDESC* before = LastLine();
    modal.onBoxContaining(QStringLiteral("ist ausgeschaltet"), -3);
    task->OnOK();
    EXPECT_EQ(modal.boxes().size(), 1);
    // With this answer the OK is given up: the last polyline is unchanged and the dialog window
    // still exists, so the user can go on with another layer.
    EXPECT_EQ(LastLine(), before) << "another layer will be chosen";
    EXPECT_TRUE(bool(task->GetSafeHwnd()));
    layer->SetVisible(visible);
}
} // namespace kxadjustrectdialogtest
