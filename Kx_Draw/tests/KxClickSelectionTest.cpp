// The click selections of the plan view: a rectangle dragged left to right takes what lies inside, right to left
// also what it touches, axis-parallel on the screen in a turned view, previewed solid and dotted; a short drag does
// not finish it. Polygons refuse a click near the last corner and one onto an earlier edge (with a beep), close on
// their start (also with 33 corners) or by Enter; the crossing line never takes a symbol; in remove mode only
// selected elements change; images and slopes are taken by their corners, edges and outlines. The expected sets come
// from tests/data/clicksel/clicksel_oracle.py (shapely within and intersects of the fixture's geometries).

#include "selection/ui/KxClickSelTasks.h"
#include "selection/ui/KxLineCrossDialog.h"
#include "selection/ui/KxPolySelDialog.h"
#include "selection/ui/KxRectSelDialog.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "elements/KxSlopeStrokes.h"
#include "selection/KxSelOutline.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace kxclickselectiontest
{
/// A device context that records the pen style of every line.
class PenStyleDC : public kxw::RecordingDC
{
public:
    // Holds one entry per DrawLine call in drawing order, so back() is the style of the line drawn
    // last.
    std::vector<Qt::PenStyle> styles;

protected:
    void DrawLine(QPoint from, QPoint to) override
    {
        styles.push_back(SelectedPen().style());
        // The base class still records the end points; the rubber line test reads them back
        // through OpsOf.
        RecordingDC::DrawLine(from, to);
    }
};

// Every test follows the same path: Start runs a selection task on the view, Click feeds it
// coordinates as the view would, TaskEnded waits for its end, and SelectedNames turns the
// selection on the sheet into names that can be compared with the expected set.
class KxClickSelectionTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        KxLayer* layer = kxviewtest::ViewLayer(sheet);
        // The names are keyed by the element's address, so a selected element can be looked up
        // directly; a test that adds elements of its own has to enter them in the map too.
        const auto put = [&](const char* name, tagDRAWDESC* e) {
            kxseltest::Put(*sheet, e, layer);
            names[e] = QString::fromLatin1(name);
        };
        put("L1", kxseltest::Line({{10, 10}, {20, 10}, {20, 20}}));
        put("L2", kxseltest::Line({{30, 12}, {50, 12}}));
        put("A1", kxseltest::Line({{12, 30}, {18, 30}, {18, 36}, {12, 36}, {12, 30}}, kDrawArea));
        put("S1", kxsheettest::Symbol(25, 25));
        put("S2", kxsheettest::Symbol(60, 25));
        put("T1", kxseltest::Text(36, 30, 4));
        put("T2", kxseltest::Text(44, 20, 4));
        // The tests expect mode 1, in which a selection adds elements. The previous mode is kept
        // for TearDown, as one test switches to mode 0, which removes them.
        if (KxDrawData* data = view.GetDrawData()) {
            savedMode = data->GetSelectMode();
            data->SetSelectMode(1);
        }
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion leaves its task running. It is cancelled
        // first, while the sheet and the feedback it may use still exist.
        if (auto* task = dynamic_cast<KxDrawDialog*>(view.GetTaskDialog())) task->OnCancel();
        Settle();
        view.ResetFocus();
        if (KxDrawData* data = view.GetDrawData()) data->SetSelectMode(savedMode);
        sheet->ClearSelection();
        // The view holds a pointer to a member of this fixture, which must be gone before the
        // fixture is destroyed.
        view.SetElementFeedback(nullptr);
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Returns null if no task runs or it is not a KxDrawDialog, so callers check the result before
    // they click. The command of a task already running ends that task and gives 0, which fails
    // the expectation here.
    KxDrawDialog* Start(unsigned command)
    {
        view.SetElementFeedback(&feedback);
        EXPECT_EQ(view.StartSheetTask(command), 1);
        return dynamic_cast<KxDrawDialog*>(view.GetTaskDialog());
    }
    // Coordinates and radius are in plan units. As the tests use the flags, 0 moves the cursor, 1
    // presses the button and 2 releases it.
    static void Click(KxDrawDialog* task, double x, double y, int flags, double radius = 1.0)
    {
        task->CatchCoords(x, y, radius, flags, nullptr, 0.0, nullptr);
    }
    /// The names of the selected fixture elements, sorted.
    QStringList SelectedNames()
    {
        QStringList list;
        for (tagDRAWDESC* e : kxseltest::Selected(*sheet))
            if (names.count(e)) list << names[e];
        list.sort();
        return list;
    }
    // Events are processed before the view is asked, so a task whose end is still on its way
    // through the event loop counts as ended.
    bool TaskEnded()
    {
        Settle();
        return view.GetTaskDialog() == nullptr;
    }

    KxDrawSheet* sheet = nullptr;
    std::map<tagDRAWDESC*, QString> names;
    KxRecordingFeedback feedback;
    kxw::RecordingBeep beep;
    int savedMode = 1;
};

TEST_F(KxClickSelectionTest, RectangleTakesInsideElementsLeftToRightAndTouchedOnesRightToLeft)
{
    struct Case
    {
        double turn;
        KxPoint first, second;
        QStringList expected;
    };
    // L2 runs on to x = 50 and T2 starts at x = 44 and reaches past 45, so the window up to x = 45
    // leaves both out while the crossing takes them. S2 at x = 60 is out of reach for both.
    const QStringList window0{"A1", "L1", "S1", "T1"};
    const QStringList crossing0{"A1", "L1", "L2", "S1", "T1", "T2"};
    // In the turned view the screen's x grows with x cos 30 - y sin 30. The corners (15, 2) and
    // (45, 35) give 12.0 and 21.5, and T1's position (36, 30) gives 16.2, inside. S1 gives 9.2 and
    // stays out even of the crossing, while L1 (3.7 to 12.3) and L2 (20.0 to 37.3) are cut.
    const Case cases[] = {
        {0.0, {5, 5}, {45, 40}, window0},
        {0.0, {45, 40}, {5, 5}, crossing0},
        {30.0, {15, 2}, {45, 35}, {"T1"}},
        {30.0, {45, 35}, {15, 2}, {"L1", "L2", "T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        sheet->ClearSelection();
        view.ResetFocus();
        // A focus that differs from the identity by its shift only turns the view (the rotation alone is not
        // compared).
        view.ChangeFocus(1e-3, 0.0, 1.0, 1.0, c.turn);
        // This first task only shows that the view's rotation reached it. It has to be cancelled
        // and settled before the next Start, because the same command would otherwise end it
        // instead of starting a new one.
        ASSERT_NEAR(dynamic_cast<KxRectSelDialog*>(Start(KxRectSelDialog::kTaskId))->ViewRotation(), c.turn, 1e-12);
        dynamic_cast<KxDrawDialog*>(view.GetTaskDialog())->OnCancel();
        Settle();
        KxDrawDialog* task = Start(KxRectSelDialog::kTaskId);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetResult(), QStringLiteral("Klicken Sie den ersten Punkt des Rechtecks"));
        Click(task, c.first.x, c.first.y, 1);
        EXPECT_EQ(task->GetResult(), QStringLiteral("Klicken Sie den zweiten Punkt des Rechtecks"));
        // The release lies on the pressed point, a drag of length zero, so the task keeps the
        // first corner and waits for the second press.
        Click(task, c.first.x, c.first.y, 2);
        Click(task, c.second.x, c.second.y, 1);
        EXPECT_TRUE(TaskEnded());
        EXPECT_EQ(SelectedNames(), c.expected);
    }
}

// An image stands for its corners and its outline, a slope for its edges and hatch ends: both are taken by a
// window that holds them and by a crossing that cuts them, also in a turned view.
TEST_F(KxClickSelectionTest, ImagesAndSlopesAreTakenByTheirCornersAndOutlines)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(0xFF336699);
    const QString path = folder.filePath(QStringLiteral("Bild.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    KxLayer* layer = kxviewtest::ViewLayer(sheet);
    ASSERT_EQ(sheet->AddImage(52.0, 40.0, 0.5, 0.0, path, 0, 0, nullptr, nullptr, nullptr), 1);
    // AddImage returns a status and not the element, so the image is fetched as the last one on
    // the sheet; the type check below guards against having caught another.
    tagDRAWDESC* image = sheet->GetLastElement();
    ASSERT_EQ(image->nType, unsigned(kDrawImage));
    // The other elements get their layer through Put; the image is already on the sheet and gets
    // it here.
    image->pLayer = layer;
    names[image] = QStringLiteral("I1");
    tagDRAWDESC* upper = kxseltest::Line({{52.0, 8.0}, {58.0, 8.0}});
    tagDRAWDESC* lower = kxseltest::Line({{52.0, 4.0}, {58.0, 4.0}});
    KxSlopeStrokes::Params params;
    params.dynamic = false;
    const KxSlopeStrokes::Points strokes = KxSlopeStrokes::Compute(upper, lower, params, 0.5, KxFeedback::Silent());
    tagDRAWDESC* slope = KxSlopeStrokes::MakeSlope(upper, lower, params, strokes, 1.5, true, 0x20000000u, nullptr);
    // The two edge lines were never put on the sheet, so the test frees them itself. Compute and
    // MakeSlope both read them, hence not earlier, and it happens before the assertion so that a
    // failure does not leak them.
    KxDrawBase::FreeElement(upper);
    KxDrawBase::FreeElement(lower);
    ASSERT_NE(slope, nullptr);
    kxseltest::Put(*sheet, slope, layer);
    names[slope] = QStringLiteral("B1");

    struct Case
    {
        double turn;
        KxPoint first, second;
        QStringList expected;
    };
    // clicksel_oracle.py, "with image and slope".
    const Case cases[] = {
        {0.0, {49, 3}, {65, 42}, {"B1", "I1", "S2"}},
        {0.0, {65, 42}, {49, 3}, {"B1", "I1", "L2", "S2"}},
        {0.0, {55, 30}, {58, 45}, {}},
        {0.0, {58, 45}, {55, 30}, {"I1"}},
        {0.0, {54, 2}, {56, 10}, {}},
        {0.0, {56, 10}, {54, 2}, {"B1"}},
        // Turned by 30 degrees, (48, 1) lies right of (66, 44) on the screen: that drag is the crossing one.
        {30.0, {66, 44}, {48, 1}, {"S2"}},
        {30.0, {48, 1}, {66, 44}, {"B1", "I1", "L2", "S2"}},
    };
    // The last case is a close one. On the turned screen its rectangle spans 35.16 to 41.07 in x
    // cos 30 - y sin 30, and the slope's corner (52, 8) lies at 41.03, so B1 is touched by a
    // margin of 0.04. Moving the slope or the drag slightly changes the expected set.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2 %3 -> %4 %5")
                         .arg(c.turn)
                         .arg(c.first.x)
                         .arg(c.first.y)
                         .arg(c.second.x)
                         .arg(c.second.y)
                         .toStdString());
        // Mode 1 adds to the selection, so what an earlier case selected would otherwise show up
        // in this result.
        sheet->ClearSelection();
        view.ResetFocus();
        view.ChangeFocus(1e-3, 0.0, 1.0, 1.0, c.turn);
        KxDrawDialog* task = Start(KxRectSelDialog::kTaskId);
        ASSERT_NE(task, nullptr);
        Click(task, c.first.x, c.first.y, 1);
        Click(task, c.first.x, c.first.y, 2);
        Click(task, c.second.x, c.second.y, 1);
        EXPECT_TRUE(TaskEnded());
        EXPECT_EQ(SelectedNames(), c.expected);
    }
}

// The outline's corners in device pixels of a view turned by 30 degrees form an axis-parallel rectangle; the
// direction on the screen decides the mode.
TEST_F(KxClickSelectionTest, RectangleOutlineIsAxisParallelOnTheTurnedScreen)
{
    KxSelOutline outline;
    int crossing = -1;
    ASSERT_EQ(outline.MakeRectangle(KxPoint(15, 2), KxPoint(45, 35), 30.0, &crossing), 1);
    EXPECT_EQ(crossing, 0);
    // Four corners and the first one again, which closes the ring.
    ASSERT_EQ(outline.GetVertexCount(), 5);
    std::vector<QPointF> device;
    for (int i = 0; i < 5; ++i) {
        const KxPoint p = outline.GetVertex(i);
        const double a = 30.0 * std::numbers::pi / 180.0;
        // GetDrawPoint without rounding: x right, y down (the angles of the system carry about 1e-8 degrees).
        device.emplace_back(std::cos(a) * 4.0 * p.x + std::sin(a) * 4.0 * (50.0 - p.y),
                            std::cos(a) * 4.0 * (50.0 - p.y) - std::sin(a) * 4.0 * p.x);
    }
    // The ring leaves its start along the screen's vertical: vertex 1 is about (36.8, 39.7) in the
    // plan, with device x 148.0 like vertex 0. An angle error of 1e-8 degrees moves a point by
    // less than 1e-7 pixels here, well within the tolerance.
    EXPECT_NEAR(device[0].x(), device[1].x(), 1e-6);
    EXPECT_NEAR(device[1].y(), device[2].y(), 1e-6);
    EXPECT_NEAR(device[2].x(), device[3].x(), 1e-6);
    EXPECT_NEAR(device[3].y(), device[0].y(), 1e-6);
    EXPECT_NEAR(outline.GetVertex(4).x, 15.0, 1e-12);
    EXPECT_NEAR(outline.GetVertex(4).y, 2.0, 1e-12);
    // With the corners swapped, device x falls from about 185.9 to 148.0, so the same rectangle
    // becomes a crossing.
    outline.MakeRectangle(KxPoint(45, 35), KxPoint(15, 2), 30.0, &crossing);
    EXPECT_EQ(crossing, 1);
}

TEST_F(KxClickSelectionTest, RectanglePreviewIsSolidForAWindowAndDottedForACrossing)
{
    KxDrawDialog* task = Start(KxRectSelDialog::kTaskId);
    ASSERT_NE(task, nullptr);
    double view5[5];
    QPoint origin;
    std::uint32_t colour = 0;
    // Draw needs the same transformation, origin and colour that the view would pass; the view
    // does not change during the test, so one query serves all frames.
    task->GetTransformation(view5, origin, &colour);
    Click(task, 20, 20, 1);
    // Moves the cursor and draws one frame into a fresh device context, so the styles of earlier
    // frames are not mixed in.
    const auto stylesAt = [&](double x, double y) {
        Click(task, x, y, 0);
        PenStyleDC dc;
        task->Draw(&dc, view5, origin, colour, nullptr);
        return dc.styles;
    };
    const std::vector<Qt::PenStyle> solid(4, Qt::SolidLine), dotted(4, Qt::DotLine);
    EXPECT_EQ(stylesAt(30, 10), solid);
    EXPECT_EQ(stylesAt(10, 30), dotted);
    // With the cursor on the first corner there is no rectangle yet, and nothing is drawn.
    EXPECT_TRUE(stylesAt(20, 20).empty());
}

TEST_F(KxClickSelectionTest, PolygonPreviewShowsADottedRubberLineWhileTheCursorMoves)
{
    KxDrawDialog* task = Start(KxPolySelDialog::kWindowTaskId);
    auto* polygon = dynamic_cast<KxPolySelDialog*>(task);
    ASSERT_NE(polygon, nullptr);
    double view5[5];
    QPoint origin;
    std::uint32_t colour = 0;
    task->GetTransformation(view5, origin, &colour);
    Click(task, 5, 5, 1);
    Click(task, 30, 5, 1);
    Click(task, 30, 30, 0);
    EXPECT_EQ(polygon->HasRubberLine(), 1);
    PenStyleDC dc;
    task->Draw(&dc, view5, origin, colour, nullptr);
    ASSERT_FALSE(dc.styles.empty());
    // The rubber line is drawn after the polygon's edges, so it is the last line on record.
    EXPECT_EQ(dc.styles.back(), Qt::DotLine);
    const kxw::RecordingDC::Op rubber = dc.OpsOf(kxw::RecordingDC::Op::Line).back();
    EXPECT_EQ(rubber.from, KxDrawDialog::GetDrawPoint(30, 5, view5));
    EXPECT_EQ(rubber.to, KxDrawDialog::GetDrawPoint(30, 30, view5));
    Click(task, 30, 30, 2);
    EXPECT_EQ(polygon->HasRubberLine(), 0);
}

TEST_F(KxClickSelectionTest, ADragOfUpToThreeRadiiDoesNotFinishALongerOneDoes)
{
    KxDrawDialog* task = Start(KxRectSelDialog::kTaskId);
    ASSERT_NE(task, nullptr);
    Click(task, 5, 5, 1, 1.0);
    Click(task, 7.9, 5, 0, 1.0);
    // The drag is exactly 8.0 - 5 = 3.0 long, equal to three radii: the limit itself still does
    // not finish.
    Click(task, 8.0, 5, 2, 1.0);
    EXPECT_FALSE(TaskEnded());
    EXPECT_TRUE(SelectedNames().isEmpty());
    // The first corner stayed at (5, 5) after the short release, so moving on and releasing at
    // (45, 40), about 53 away, finishes without a second press.
    Click(task, 45, 40, 0, 1.0);
    Click(task, 45, 40, 2, 1.0);
    EXPECT_TRUE(TaskEnded());
    EXPECT_EQ(SelectedNames(), (QStringList{"A1", "L1", "S1", "T1"}));
}

TEST_F(KxClickSelectionTest, PolygonRefusesNearAndCrossingClicksAndClosesOnItsStart)
{
    KxDrawDialog* task = Start(KxPolySelDialog::kWindowTaskId);
    auto* polygon = dynamic_cast<KxPolySelDialog*>(task);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Bitte klicken Sie auf den Startpunkt"));
    Click(task, 5, 5, 1);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Schließen auf Anfangspunkt / ENTER"));
    Click(task, 40, 5, 1);
    // Only 0.71 from the corner (40, 5) and thus within the radius of 1: no corner is added.
    Click(task, 40.5, 5.5, 1);
    EXPECT_EQ(polygon->GetOutline().GetVertexCount(), 2);
    Click(task, 40, 45, 1);
    // The edge from (40, 45) to this point would end on the first edge, which runs from (5, 5) to
    // (40, 5).
    Click(task, 20, 5, 1);
    EXPECT_EQ(polygon->GetOutline().GetVertexCount(), 3);
    // Exactly one beep: the click near the last corner was refused silently.
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    task->OnOK();
    EXPECT_TRUE(TaskEnded()) << "Enter closes a polygon of three corners";
    // The closing edge from (40, 45) to (5, 5) passes x = 18 at y = 19.9, below A1, which starts
    // at y = 30. L1 just fits: at x = 10 the edge is at 10.7 and the line's corner at 10.
    EXPECT_EQ(SelectedNames(), (QStringList{"L1", "S1", "T1"}));

    sheet->ClearSelection();
    task = Start(KxPolySelDialog::kWindowTaskId);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5, 5}, {40, 5}, {40, 45}, {5, 45}})
        Click(task, x, y, 1);
    // About 0.36 from the start, within the radius, so the click closes the polygon instead of
    // adding a fifth corner.
    Click(task, 5.3, 5.2, 1);
    EXPECT_TRUE(TaskEnded());
    EXPECT_EQ(SelectedNames(), (QStringList{"A1", "L1", "S1", "T1"}));
}

TEST_F(KxClickSelectionTest, CrossingPolygonByEnterAndAPolygonOf33CornersClosingOnItsStart)
{
    KxDrawDialog* task = Start(KxPolySelDialog::kCrossingTaskId);
    ASSERT_NE(task, nullptr);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5, 5}, {40, 5}, {40, 45}, {5, 45}})
        Click(task, x, y, 1);
    task->OnOK();
    EXPECT_TRUE(TaskEnded());
    // L2 crosses the side at x = 40, while T2 starts at x = 44 and is not touched.
    EXPECT_EQ(SelectedNames(), (QStringList{"A1", "L1", "L2", "S1", "T1"}));

    sheet->ClearSelection();
    task = Start(KxPolySelDialog::kWindowTaskId);
    auto* polygon = dynamic_cast<KxPolySelDialog*>(task);
    ASSERT_NE(polygon, nullptr);
    for (int i = 0; i < 33; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 33.0;
        // Neighbouring corners are about 3.8 apart, more than the radius of 1, so none is refused
        // as too near to the last.
        Click(task, 25.0 + 20.0 * std::cos(a), 25.0 + 20.0 * std::sin(a), 1);
    }
    EXPECT_EQ(polygon->GetOutline().GetVertexCount(), 33);
    EXPECT_EQ(polygon->GetOutline().GetCapacity(), 64);
    Click(task, 45.2, 25.3, 1);
    EXPECT_TRUE(TaskEnded());
    // L1 is missing because its corner (10, 10) is 21.2 from the centre (25, 25), outside the
    // radius of 20.
    EXPECT_EQ(SelectedNames(), (QStringList{"A1", "S1", "T1"}));
}

TEST_F(KxClickSelectionTest, CrossingLineTakesWhatItCrossesButNoSymbol)
{
    KxDrawDialog* task = Start(KxLineCrossDialog::kTaskId);
    ASSERT_NE(task, nullptr);
    Click(task, 15, 5, 1);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Linie mit ENTER beenden"));
    task->OnOK();
    EXPECT_FALSE(TaskEnded()) << "one vertex: Enter does nothing";
    Click(task, 15, 40, 1);
    // This segment falls by 1.5 per unit of x: it passes exactly through S1 at (25, 25), which
    // must still not be selected, and meets L2 at x = 33.7. The segment before it crosses L1 and
    // A1 at x = 15.
    Click(task, 35, 10, 1);
    task->OnOK();
    EXPECT_TRUE(TaskEnded());
    EXPECT_EQ(SelectedNames(), (QStringList{"A1", "L1", "L2"}));
}

TEST_F(KxClickSelectionTest, InRemoveModeOnlySelectedElementsChange)
{
    for (const auto& [e, name] : names)
        if (name == "L1" || name == "L2") sheet->SelectElement(e);
    view.GetDrawData()->SetSelectMode(0);
    KxDrawDialog* task = Start(KxRectSelDialog::kTaskId);
    ASSERT_NE(task, nullptr);
    // The crossing touches A1, S1, T1 and T2 as well. They were not selected, and a tool that
    // toggled elements would leave them selected at the end.
    Click(task, 45, 40, 1);
    Click(task, 5, 5, 1);
    EXPECT_TRUE(TaskEnded());
    EXPECT_TRUE(SelectedNames().isEmpty());
}

TEST_F(KxClickSelectionTest, TheTaskLocksTheObjectPickAndItsCommandEndsIt)
{
    KxDrawData* data = view.GetDrawData();
    ASSERT_NE(data, nullptr);
    // Starts from 1, so that both the 0 during the task and the return to 1 afterwards are visible
    // changes.
    data->SetObjectChoice(1);
    KxDrawDialog* task = Start(KxPolySelDialog::kCrossingTaskId);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxPolySelDialog::kCrossingTaskId);
    EXPECT_EQ(data->GetObjectChoice(), 0);
    EXPECT_EQ(data->IsObjectChoiceLocked(), 1);
    EXPECT_EQ(task->IsTaskVisible(), 0);
    // Called on the view directly, as Start expects a 1 and this call ends the running task with
    // 0.
    EXPECT_EQ(view.StartSheetTask(KxPolySelDialog::kCrossingTaskId), 0);
    EXPECT_TRUE(TaskEnded());
    EXPECT_EQ(data->GetObjectChoice(), 1);
    EXPECT_EQ(data->IsObjectChoiceLocked(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // TearDown does not reset the object choice, so the test does it itself.
    data->SetObjectChoice(0);
}
} // namespace kxclickselectiontest
