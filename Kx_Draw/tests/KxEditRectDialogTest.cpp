// The rectangle task on a plan view (plan coordinates): a rectangle stored clockwise shows the same corners, width,
// height and rotation as one stored counter-clockwise; changing the anchor corner keeps the rectangle in place
// and shows that corner; a drag to the lower left of the anchor gives corner 2 with positive sizes; a new rectangle
// from the fields is a closed five-vertex polyline with its anchor corner; OK without change writes nothing; a
// focused field arms the drag of its value, each drag with its cursor; with a reference system the sides are
// horizon lengths reduced to the grid, and plan coordinates switch the reduction off.

#include "elements/ui/KxEditRectDialog.h"
#include "KxDatumTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "api/KxDatum.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxRectangle.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kxeditrectdialogtest
{
using R = KxEditRectDialog;
using kxviewtest::KxPlanViewTest;

// Prepares what the dialog needs from its surroundings: known stored settings, a main window, an
// open plan view and a visible layer. The view owns the running dialog, so the tests work with
// plain pointers.
class KxEditRectDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Comes before any dialog is started, so each test begins with the listed values, among
        // them plan coordinates on and a line factor of 1.00.
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        sheet->GetData()->SetPlanCoor(1);
        auto layer = std::make_unique<KxLayer>(QStringLiteral("HAUS"), 0);
        layer->SetVisible(1);
        KxLayers* layers = sheet->GetLayers();
        // The local layer is moved into the list and is empty afterwards; the member gets the
        // plain pointer looked up by the returned index. The this-> is needed because both have
        // the same name.
        this->layer = layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    void TearDown() override
    {
        // The dialog goes first, while the view and sheet it was started with still exist. The
        // event rounds then work off what its end has queued before the main window is taken from
        // the application.
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    /// A rectangle from (10, 5), 40 wide, 20 high, turned by 30 degrees; its ring clockwise when asked.
    tagDRAWDESC* PlaceRectangle(bool clockwise)
    {
        KxRectangle::Corners corners;
        EXPECT_TRUE(KxRectangle::BuildCorners(KxPoint(10.0, 5.0), 0, 40.0, 20.0, 30.0, &corners));
        // Exchanging corners 1 and 3 turns the order 0, 1, 2, 3 into 0, 3, 2, 1: the same outline
        // from the same first corner, run the other way round.
        if (clockwise) std::swap(corners[1], corners[3]);
        // Five vertices for four corners: the last one repeats the first and closes the ring.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 5, 0, 0);
        KxDrawBase::SetVertexCount(e, 5);
        KxRectangle::Write(e, corners);
        KxDrawBase::SetLineFactor(e, 1.0);
        e->pLayer = layer;
        e->dwPen = 0x20000000;
        sheet->AddElement(e, 0);
        return e;
    }
    // A null element starts a new rectangle at (x, y). The returned pointer is valid only as long
    // as the view keeps the dialog, and it is null if Start gave none, which the tests assert
    // before using it.
    R* Start(tagDRAWDESC* element, double x = 0.0, double y = 0.0)
    {
        std::unique_ptr<R> dialog = R::Start(&view, sheet, x, y, element, feedback);
        R* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }
    /// The field gets the focus as by a click into it.
    static void Focus(R* dialog, int id)
    {
        // Focus is what arms a drag, so the tests go through the real field. The event rounds let
        // any queued reaction run before the drag mode is read.
        dialog->GetDlgItem(id)->SetFocus();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static std::vector<KxPoint> Ring(const tagDRAWDESC* e)
    {
        std::vector<KxPoint> ring;
        // A vertex takes four doubles, the first two being x and y: vertex 2 stands in d[8] and
        // d[9]. The element must have at least five vertices.
        const double* d = KxDrawDesc::Slots(e);
        for (int i = 0; i < 5; ++i)
            ring.emplace_back(d[4 * i], d[4 * i + 1]);
        return ring;
    }

    KxStoredSettings settings{
        QStringLiteral("EditRectDialog"), {{"LFACT", "1.00"}, {"STYLE", ""}}, {{"PEN", 0x20000000}, {"PLANCOR", 1}}};
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
};

TEST_F(KxEditRectDialogTest, ClockwiseAndCounterClockwiseStorageShowTheSameRectangle)
{
    std::vector<std::vector<KxPoint>> shown;
    for (bool clockwise : {false, true}) {
        R* dialog = Start(PlaceRectangle(clockwise));
        ASSERT_NE(dialog, nullptr);
        EXPECT_NEAR(dialog->GetWidth(), 40.0, 1e-9) << clockwise;
        EXPECT_NEAR(dialog->GetHeight(), 20.0, 1e-9) << clockwise;
        EXPECT_NEAR(dialog->GetRotation(), 30.0, 1e-7) << clockwise;
        // The ring is copied because the working element is not to be relied on once the dialog is
        // closed below.
        shown.push_back(Ring(dialog->GetWorkingElement()));
        dialog->OnCancel();
        view.m_pTaskDialog.reset();
    }
    // Compared vertex by vertex, so an equal outline is not enough: had the clockwise ring kept
    // its order, vertices 1 and 3 would be exchanged here.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(shown[0][std::size_t(i)].x, shown[1][std::size_t(i)].x, 1e-6) << i;
        EXPECT_NEAR(shown[0][std::size_t(i)].y, shown[1][std::size_t(i)].y, 1e-6) << i;
    }
}

TEST_F(KxEditRectDialogTest, AnotherAnchorCornerKeepsTheRectangleInPlace)
{
    tagDRAWDESC* rectangle = PlaceRectangle(false);
    const std::vector<KxPoint> before = Ring(rectangle);
    R* dialog = Start(rectangle);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    // Corner 2 lies diagonally opposite corner 0. With width 40, height 20 and 30 degrees from
    // (10, 5) it is at about (34.641, 42.321), which the coordinate fields must now show.
    probe.select(R::kCornerBox, 2);
    EXPECT_EQ(dialog->GetCorner(), 2);
    EXPECT_NEAR(probe.text(KxDrawDialog::kCurXField).toDouble(), before[2].x, 1e-4);
    EXPECT_NEAR(probe.text(KxDrawDialog::kCurYField).toDouble(), before[2].y, 1e-4);
    const std::vector<KxPoint> after = Ring(dialog->GetWorkingElement());
    // Only the reference corner may change; the ring must still begin at the same vertex and run
    // the same way.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(after[std::size_t(i)].x, before[std::size_t(i)].x, 1e-4) << i;
        EXPECT_NEAR(after[std::size_t(i)].y, before[std::size_t(i)].y, 1e-4) << i;
    }
}

TEST_F(KxEditRectDialogTest, ADragToTheLowerLeftGivesCornerTwoAndANewClosedRectangle)
{
    R* dialog = Start(nullptr, 0.0, 0.0);
    ASSERT_NE(dialog, nullptr);
    // The calls with 1, 0 and 2 play the press, the move and the release of one drag.
    dialog->CatchCoords(50.0, 40.0, 0.5, 1, nullptr, 0.0, nullptr);
    dialog->CatchCoords(20.0, 30.0, 0.5, 0, nullptr, 0.0, nullptr);
    dialog->CatchCoords(20.0, 30.0, 0.5, 2, nullptr, 0.0, nullptr);
    // From (50, 40) to (20, 30) both differences are negative, -30 and -10. The start is therefore
    // the upper right corner, number 2, and the sizes are their absolute values.
    EXPECT_EQ(dialog->GetCorner(), 2);
    EXPECT_NEAR(dialog->GetWidth(), 30.0, 1e-9);
    EXPECT_NEAR(dialog->GetHeight(), 10.0, 1e-9);
    // Taken after the drag and just before OK, so the one event counted below is the work of OnOK
    // alone.
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    tagDRAWDESC* made = sheet->GetLastElement();
    ASSERT_EQ(KxDrawDesc::VertexCount(made), 5);
    const std::vector<KxPoint> ring = Ring(made);
    // The ring starts at the lower left corner although the drag began at the opposite one; the
    // anchor is kept apart from it as the alignment value checked at the end.
    EXPECT_NEAR(ring[0].x, 20.0, 1e-9);
    EXPECT_NEAR(ring[0].y, 30.0, 1e-9);
    EXPECT_NEAR(ring[2].x, 50.0, 1e-9);
    EXPECT_NEAR(ring[2].y, 40.0, 1e-9);
    // Compared exactly, without a tolerance: the closing vertex has to equal the first one to the
    // last bit.
    EXPECT_EQ(ring[4].x, ring[0].x);
    EXPECT_EQ(ring[4].y, ring[0].y);
    EXPECT_EQ(KxDrawBase::GetRectAlign(made), 2);
}

TEST_F(KxEditRectDialogTest, OkWithoutChangeLeavesTheSheetAndItsUndo)
{
    tagDRAWDESC* rectangle = PlaceRectangle(false);
    // PlaceRectangle stores no anchor corner, so it is set here and the dialog starts from an
    // element with a known one.
    KxDrawBase::SetRectAlign(rectangle, 0);
    R* dialog = Start(rectangle);
    ASSERT_NE(dialog, nullptr);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    // The same pointer shows that the element was not exchanged for an equal copy, which the undo
    // count alone would not tell.
    EXPECT_EQ(sheet->GetLastElement(), rectangle);
    EXPECT_EQ(view.IsTaskRunning(), 0);
}
TEST(KxEditRectDialogCursors, EachDragHasItsCursorAndTheEdgeDragsFollowTheRotation)
{
    struct Case
    {
        int dragMode;
        double rotation;
        int cursor;
    };
    // A mode and the mode plus 1, armed and running, share a cursor. The width edge follows the
    // rotation, with 180 degrees the same as 0. The height edge stands 90 degrees further: at 30
    // it points to 120 and falls, at 120 it points to 210, the same line as 30, and rises.
    const Case cases[] = {
        {0, 0.0, 0},
        {R::kDragAnchor, 30.0, R::kAnchorCursor},
        {R::kDragAnchor + 1, 30.0, R::kAnchorCursor},
        {R::kDragRotation + 1, 0.0, R::kTurnCursor},
        {R::kDragWidth, 0.0, R::kHorizontalCursor},
        {R::kDragWidth + 1, 180.0, R::kHorizontalCursor},
        {R::kDragWidth, 90.0, R::kVerticalCursor},
        {R::kDragWidth, 30.0, R::kRisingCursor},
        {R::kDragWidth, -30.0, R::kFallingCursor},
        {R::kDragHeight, 0.0, R::kVerticalCursor},
        {R::kDragHeight, 90.0, R::kHorizontalCursor},
        {R::kDragHeight, 30.0, R::kFallingCursor},
        {R::kDragHeight, 120.0, R::kRisingCursor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::CursorFor(c.dragMode, c.rotation), c.cursor) << c.dragMode << " at " << c.rotation;
}

TEST_F(KxEditRectDialogTest, AFocusedWidthFieldDragsTheWidthAndRefusesTheOtherSideOfTheAnchor)
{
    R* dialog = Start(PlaceRectangle(false));
    ASSERT_NE(dialog, nullptr);
    Focus(dialog, R::kWidthEdit);
    ASSERT_EQ(dialog->GetDragMode(), R::kDragWidth);
    // The result 1 means that the dialog has set a cursor of its own, 0 that it leaves the choice
    // to the view.
    EXPECT_EQ(dialog->ShowCursor(0.0, 0.0, 0.5), 1);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::SizeBDiagCursor) << "a width edge turned by 30 degrees";
    // Along the width direction (30 degrees) and 5 across, from the anchor (10, 5).
    const double c = std::cos(M_PI / 6.0), s = std::sin(M_PI / 6.0);
    // Turns lengths along and across the width direction into plan coordinates: 50 along and 5
    // across give about (50.80, 34.33).
    const auto at = [&](double along, double across) {
        return KxPoint(10.0 + along * c - across * s, 5.0 + along * s + across * c);
    };
    KxPoint p = at(50.0, 5.0);
    dialog->CatchCoords(p.x, p.y, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetDragMode(), R::kDragWidth + 1);
    // Only the part along the width counts. The plain distance from the anchor to this point would
    // be about 50.25.
    EXPECT_NEAR(dialog->GetWidth(), 50.0, 1e-6);
    p = at(60.0, 8.0);
    dialog->CatchCoords(p.x, p.y, 0.5, 0, nullptr, 0.0, nullptr);
    EXPECT_NEAR(dialog->GetWidth(), 60.0, 1e-6);
    EXPECT_NEAR(dialog->GetHeight(), 20.0, 1e-9) << "the height stays";
    EXPECT_NEAR(dialog->GetRotation(), 30.0, 1e-9);
    // The point is that of the last move, so the press ends the drag without altering the width of
    // 60.
    dialog->CatchCoords(p.x, p.y, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetDragMode(), 0) << "a second press ends the drag";
    EXPECT_EQ(dialog->ShowCursor(0.0, 0.0, 0.5), 0) << "the view shows its own cursor again";
    EXPECT_NEAR(dialog->GetWidth(), 60.0, 1e-6);

    kxw::RecordingBeep beep;
    // The ended drag left mode 0, so the field has to be focused again to arm the next one.
    Focus(dialog, R::kWidthEdit);
    // Ten units behind the anchor would mean a width of -10. The press is answered with a beep,
    // and the 60 from the drag before stays.
    p = at(-10.0, 5.0);
    dialog->CatchCoords(p.x, p.y, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION}) << "corner 0 needs the drag to the right";
    EXPECT_NEAR(dialog->GetWidth(), 60.0, 1e-6) << "the last width is kept";
}

TEST_F(KxEditRectDialogTest, FocusedAnchorAndRotationFieldsMoveAndTurnTheRectangle)
{
    R* dialog = Start(PlaceRectangle(false));
    ASSERT_NE(dialog, nullptr);
    Focus(dialog, R::kRotationEdit);
    ASSERT_EQ(dialog->GetDragMode(), R::kDragRotation);
    // The press lies straight above the anchor (10, 5), which makes 90 degrees; its distance of 20
    // plays no part.
    dialog->CatchCoords(10.0, 25.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_NEAR(dialog->GetRotation(), 90.0, 1e-9) << "the direction from the anchor to the press";
    dialog->CatchCoords(10.0, 25.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetDragMode(), 0);

    Focus(dialog, KxDrawDialog::kCurXField);
    ASSERT_EQ(dialog->GetDragMode(), R::kDragAnchor);
    dialog->CatchCoords(30.0, 40.0, 0.5, 1, nullptr, 0.0, nullptr);
    dialog->CatchCoords(32.0, 41.0, 0.5, 0, nullptr, 0.0, nullptr);
    // Vertex 0 is the anchor here, so it must sit exactly where the pointer moved last, while size
    // and rotation stay as they were.
    const std::vector<KxPoint> ring = Ring(dialog->GetWorkingElement());
    EXPECT_NEAR(ring[0].x, 32.0, 1e-6);
    EXPECT_NEAR(ring[0].y, 41.0, 1e-6);
    EXPECT_NEAR(dialog->GetWidth(), 40.0, 1e-6);
    EXPECT_NEAR(dialog->GetRotation(), 90.0, 1e-9);
    // No second press has ended the anchor drag, so this also shows that leaving for a field
    // without a drag drops one that is under way.
    Focus(dialog, KxDrawDialog::kLayerBox);
    EXPECT_EQ(dialog->GetDragMode(), 0) << "the layer box arms no drag";
}
/// The world length of the working rectangle's first side (width) and its second (height), and its first vertex.
struct WorldSides
{
    double width;
    double height;
    KxPoint anchor;
};

WorldSides SidesOf(const KxDrawSheet& sheet, const tagDRAWDESC* e)
{
    // Slots 0, 4 and 12 are the starts of vertices 0, 1 and 3. Both sides are measured from vertex
    // 0, and the points are converted first, so the lengths are world lengths and not plan units.
    const double* d = KxDrawDesc::Slots(e);
    const KxPoint v0 = sheet.PlanToUtm(d[0], d[1]);
    const KxPoint v1 = sheet.PlanToUtm(d[4], d[5]);
    const KxPoint v3 = sheet.PlanToUtm(d[12], d[13]);
    return {std::hypot(v1.x - v0.x, v1.y - v0.y), std::hypot(v3.x - v0.x, v3.y - v0.y), v0};
}

TEST_F(KxEditRectDialogTest, WithoutAReferenceSystemOnlyItsDefinitionIsOfferedAndNothingInPlanCoordinates)
{
    // CanReduce gives 1 while the reference system is still to be defined and 2 in the next test,
    // where one is set.
    ASSERT_EQ(sheet->CanReduce(), 1);
    R* dialog = Start(nullptr, 10.0, 5.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kDatumEditButton)) << "plan coordinates";
    // The stored settings open the dialog with plan coordinates on, so this click switches them
    // off. The definition button becomes available, the reduction does not.
    probe.click(KxDrawDialog::kPlanCorCheck);
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_TRUE(probe.enabled(KxDrawDialog::kDatumEditButton));
}

TEST_F(KxEditRectDialogTest, ReducedSidesAreHorizonLengthsAndPlanCoordinatesTurnTheReductionOff)
{
    // UTM zone 32, about 100 km east of the central meridian.
    const double params[8] = {32600000.0, 5500000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
    sheet->Start(params, 0, 1, 1);
    // Set before the dialog starts, so it opens on a sheet that can reduce.
    sheet->SetDatum(kxdatumtest::Utm32Definition(), QString(), 0);
    ASSERT_EQ(sheet->CanReduce(), 2);
    KxDatum* datum = sheet->GetDatum(0, 0);
    R* dialog = Start(nullptr, 10.0, 5.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    probe.click(KxDrawDialog::kPlanCorCheck);
    ASSERT_EQ(probe.check(KxDrawDialog::kPlanCorCheck), 0);
    ASSERT_TRUE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_TRUE(probe.enabled(KxDrawDialog::kDatumEditButton));
    probe.type(R::kWidthEdit, QStringLiteral("100"));
    probe.type(R::kHeightEdit, QStringLiteral("50"));
    WorldSides sides = SidesOf(*sheet, dialog->GetWorkingElement());
    EXPECT_NEAR(sides.width, 100.0, 1e-6) << "grid lengths without reduction";
    // The reduction depends on the place and height, so the expected values are computed at the
    // anchor of the rectangle and at the site level.
    const double at[3] = {sides.anchor.x, sides.anchor.y, datum->GetSiteLevel()};

    // Switched on, the same rectangle shows its horizon lengths.
    probe.click(KxDrawDialog::kReduceEditCheck);
    // With a last argument of 0 ReduceDist turns a grid length into a horizon length, with 1 the
    // reverse. The wider tolerance allows for the rounding of the field text.
    EXPECT_NEAR(probe.text(R::kWidthEdit).toDouble(), datum->ReduceDist(at, 100.0, 0.0, 0), 5e-4);
    // Switching the reduction changes the number shown but not the geometry.
    EXPECT_NEAR(SidesOf(*sheet, dialog->GetWorkingElement()).width, 100.0, 1e-6);
    // The same text as before now means a horizon length, so the element must take on the grid
    // length that belongs to it.
    probe.type(R::kWidthEdit, QStringLiteral("100"));
    probe.type(R::kHeightEdit, QStringLiteral("50"));
    sides = SidesOf(*sheet, dialog->GetWorkingElement());
    const double gridWidth = datum->ReduceDist(at, 100.0, 0.0, 1);
    // Makes sure that the two lengths really differ by more than a thousandth; otherwise the
    // comparisons below would also pass without any reduction.
    EXPECT_GT(std::fabs(gridWidth - 100.0), 1e-3);
    EXPECT_NEAR(sides.width, gridWidth, 1e-6);
    EXPECT_NEAR(sides.height, datum->ReduceDist(at, 50.0, 0.0, 1), 1e-6);

    // Plan coordinates: the reduction goes off and the sides show as grid lengths in plan units.
    probe.click(KxDrawDialog::kPlanCorCheck);
    EXPECT_EQ(probe.check(KxDrawDialog::kReduceEditCheck), 0);
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kDatumEditButton));
    // The width kept in the element is still the reduced one from before, so the field must show
    // that grid length converted to plan units and not the typed 100.
    EXPECT_NEAR(probe.text(R::kWidthEdit).toDouble(), sheet->UtmToPlanLength(gridWidth), 1e-4);
    EXPECT_NEAR(SidesOf(*sheet, dialog->GetWorkingElement()).width, gridWidth, 1e-3);
}
TEST_F(KxEditRectDialogTest, TheLineTypeFactorOfAPickedPolylineIsTakenOver)
{
    tagDRAWDESC* model = PlaceRectangle(false);
    KxDrawBase::SetLineFactor(model, 2.5);
    R* dialog = Start(nullptr, 80.0, 60.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    // The value comes from the stored LFACT text, as a new rectangle has no factor of its own yet.
    EXPECT_EQ(probe.text(R::kFactorEdit), QStringLiteral("1.00"));
    // The pick is made at (10, 5), the first corner of the model, while the new rectangle was
    // started away from it at (80, 60).
    ASSERT_TRUE(kxviewtest::TakeOver(dialog, model, 10.0, 5.0, {17}));
    EXPECT_EQ(probe.text(R::kFactorEdit), QStringLiteral("2.500"));
    dialog->OnOK();
    // After OK the last element is the new rectangle and no longer the model. The comparison can
    // be exact because 2.5 has an exact binary form and survives the way through the text "2.500".
    EXPECT_EQ(KxDrawBase::GetLineFactor(sheet->GetLastElement()), 2.5);
}
} // namespace kxeditrectdialogtest
