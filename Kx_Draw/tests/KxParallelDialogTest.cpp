// The parallel task on a plan view: mode 4 derives the distance from slope and difference (5 % and 1 give 20,
// -20 on the left) and turns the difference with the slope's sign; a click beside the one selected polyline
// takes its offset as the distance; parallels of lines on two layers stay on their layers under "Verschiedene
// Layer" and go into the sheet as one undo step; a distance of "?" keeps OK disabled.

#include "elements/ui/KxParallelDialog.h"
#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "api/KxDatum.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxReductionPreset.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <vector>

namespace kxparalleldialogtest
{
using P = KxParallelDialog;
using kxviewtest::KxPlanViewTest;

// Drives the dialog through its controls on an open plan view. A test puts lines into the sheet
// and selects them, starts the dialog, works its fields through a probe and then reads field
// texts, the computed result or the sheet itself. The lines are placed before Start, because the
// selected ones are the sources of the parallels. The view owns the running dialog, so the raw
// pointer a test holds is good only while the task runs. OnOK moves the result into the sheet,
// where the tests follow it along the element list.
class KxParallelDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Comes before a dialog exists, so that each test starts from the same stored values;
        // TearDown pairs it with Restore.
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The dialog was started with the view, the sheet and the feedback, so it has to go while
        // these still exist, ahead of the base class's TearDown.
        view.m_pTaskDialog.reset();
        // Events posted while the dialog closed are delivered here, with the main window still
        // registered. The fixed number of rounds also reaches events posted by those handlers and
        // still ends.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The application holds a plain pointer to a member of this fixture, so it is cleared
        // before that member is destroyed.
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    KxLayer* AddLayer(const QString& name)
    {
        // The layer is made visible before it is handed over. After the move the list holds it, so
        // the usable pointer has to be fetched back by the index that AddLayer returns.
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(1);
        KxLayers* layers = sheet->GetLayers();
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    /// Adds the line to the sheet on the layer and selects it.
    tagDRAWDESC* Place(tagDRAWDESC* line, KxLayer* layer)
    {
        line->pLayer = layer;
        line->dwPen = 0x20000000;
        sheet->AddElement(line, 0);
        // Selection is what turns an element into a source: a line passed to AddElement alone
        // stays out of the computation, as the model line in the line type test does.
        sheet->SelectElement(line);
        return line;
    }
    // The line runs towards larger x, from 2 to 12. Its right side, the side of positive
    // distances, is therefore the one with smaller y.
    tagDRAWDESC* PlaceLine(KxLayer* layer, double y) { return Place(kxseltest::Line({{2.0, y}, {12.0, y}}), layer); }
    // Gives the dialog to the view and returns a plain pointer to it. A null from P::Start is
    // stored and returned as well, so callers assert on the result before they use it.
    P* Start()
    {
        std::unique_ptr<P> dialog = P::Start(&view, sheet, feedback);
        P* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }
    /// The plan in UTM zone 32, about 100 km east of the central meridian, with its reference system.
    void Georeference()
    {
        // The leading 32 of the easting is the zone. The central meridian lies at 32500000, so
        // 32600000 is 100000 m east of it.
        const double params[8] = {32600000.0, 5500000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet->Start(params, 0, 1, 1);
        sheet->SetDatum(kxdatumtest::Utm32Definition(), QString(), 0);
        // A sheet with a reference system answers 2; the test without one expects 1.
        ASSERT_EQ(sheet->CanReduce(), 2);
    }
    /// The grid length of a horizontal one measured at the world point and height, by the reference system itself.
    double Grid(double east, double north, double height, double length) const
    {
        const double point[3] = {east, north, height};
        // The last argument chooses the direction: 1 turns a horizontal length into a grid length,
        // and the reduction test passes 0 for the way back.
        return sheet->GetDatum(0, 0)->ReduceDist(point, length, 0.0, 1);
    }
    /// The world distance of the computed parallel's first vertex from the plan point (x, y).
    double WorldOffset(const P* dialog, double x, double y) const
    {
        // Needs a result with at least one stretch, because front() on an empty vector is
        // undefined. The value equals the parallel's distance just for a straight source, whose
        // first vertex lies square to the parallel's first vertex.
        const double* first = KxDrawDesc::Slots(dialog->GetResult().stretches.front());
        const KxPoint parallel = sheet->PlanToUtm(first[0], first[1]);
        const KxPoint source = sheet->PlanToUtm(x, y);
        return std::hypot(parallel.x - source.x, parallel.y - source.y);
    }
    static void SelectMode(P* dialog, int mode) { kxw::test::UiProbe(dialog).select(P::kModeBox, mode); }

    KxStoredSettings settings{QStringLiteral("ParallelDialog"),
                              {{"DIST", "10"}, {"SLOPE", "0%"}, {"STYLE", ""}},
                              {{"ZMODE", 2}, {"COLORBYPARENT", 1}, {"WEIGHTBYPARENT", 1}, {"STYLEBYPARENT", 1}}};
    // Declared before mainWindow: members are destroyed in reverse order, so the window goes
    // before the application object.
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    // Collects the questions the dialog asks and supplies the answers queued by AnswerNext. Every
    // test gets a new fixture object, so Messages() starts empty.
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxParallelDialogTest, SlopeAndDifferenceGiveTheDistanceOnTheChosenSide)
{
    PlaceLine(AddLayer(QStringLiteral("A")), 10.0);
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    // In mode 4 the distance is a result, so its field is locked and the height field takes the
    // difference.
    SelectMode(dialog, 4);
    EXPECT_FALSE(probe.enabled(P::kDistanceEdit)) << "derived";
    EXPECT_EQ(probe.text(P::kHeightLabel), QStringLiteral("&Delta-H (m)"));
    probe.type(P::kSlopeEdit, QStringLiteral("5%"));
    probe.type(P::kHeightEdit, QStringLiteral("1"));
    // 1 / 5 % = 20. The left radio button then changes the sign and not the amount.
    EXPECT_EQ(probe.text(P::kDistanceEdit), QStringLiteral("20"));
    probe.click(P::kLeftRadio);
    EXPECT_EQ(probe.text(P::kDistanceEdit), QStringLiteral("-20"));
    probe.type(P::kSlopeEdit, QStringLiteral("-5%"));
    EXPECT_EQ(probe.text(P::kHeightEdit), QStringLiteral("-1.000")) << "the difference follows the slope's sign";
    // A slope of zero leaves nothing to divide by. The distance becomes "?", and without a usable
    // distance OK is disabled.
    probe.type(P::kSlopeEdit, QStringLiteral("0%"));
    EXPECT_EQ(probe.text(P::kDistanceEdit), QStringLiteral("?"));
    EXPECT_FALSE(probe.enabled(IDOK));
}

TEST_F(KxParallelDialogTest, AClickBesideTheOneSelectedLineTakesItsOffset)
{
    PlaceLine(AddLayer(QStringLiteral("A")), 10.0);
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // The click at y = 9 lies 1 plan unit below the line at y = 10. That is its right side, so the
    // distance is positive.
    dialog->CatchCoords(5.0, 9.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(kxw::test::UiProbe(dialog).text(P::kDistanceEdit), QString::number(sheet->PlanToUtmLength(1.0), 'g', 10))
        << "one plan centimetre to the right";
}

TEST_F(KxParallelDialogTest, ParallelsOfTwoLayersKeepTheirLayersInOneUndoStep)
{
    KxLayer* a = AddLayer(QStringLiteral("A"));
    KxLayer* b = AddLayer(QStringLiteral("B"));
    tagDRAWDESC* first = PlaceLine(a, 10.0);
    PlaceLine(b, 20.0);
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(probe.text(KxDrawDialog::kLayerBox), QStringLiteral("Verschiedene Layer"));
    SelectMode(dialog, 0);
    probe.type(P::kDistanceEdit, QStringLiteral("5"));
    EXPECT_EQ(probe.text(P::kStatusText), QStringLiteral("2 Parallele(n)"));
    EXPECT_TRUE(probe.enabled(IDOK));
    // Taken after both lines were added, so that their own undo events do not count.
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    // New elements are appended behind the present tail, so walking on from it finds exactly the
    // inserted parallels.
    tagDRAWDESC* last = sheet->GetLastElement();
    dialog->OnOK();
    // The task has ended here, so neither the dialog nor its probe is used from this point on.
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    std::vector<tagDRAWDESC*> added;
    for (tagDRAWDESC* e = last->pNext; e; e = e->pNext)
        added.push_back(e);
    ASSERT_EQ(added.size(), 2u);
    // The typed 5 is a world distance. Dividing by the world length of one plan unit gives the
    // shift in the plan units of the vertices.
    const double shift = 5.0 / sheet->PlanToUtmLength(1.0);
    for (const tagDRAWDESC* parallel : added) {
        const double y = KxDrawDesc::Slots(parallel)[1];
        // Which of the two parallels comes first is left open, so the y value decides which
        // source, and with it which layer, belongs to it.
        const bool ofFirst = std::abs(y - (10.0 - shift)) < 1e-9;
        EXPECT_TRUE(ofFirst || std::abs(y - (20.0 - shift)) < 1e-9) << y << ": to the right of its line";
        EXPECT_EQ(parallel->pLayer, ofFirst ? a : b) << y;
    }
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    // One undo has to take both parallels out: the tail is then the second line again, with the
    // first directly before it.
    EXPECT_EQ(sheet->GetLastElement()->pPrev, first);
}

TEST_F(KxParallelDialogTest, AFailedParallelIsAskedAboutAndTheOthersGoInOnlyWhenConfirmed)
{
    KxLayer* a = AddLayer(QStringLiteral("A"));
    PlaceLine(a, 10.0);
    // The ring runs counterclockwise, so its left side is the inside. With sides of 2 m an inward
    // offset has to stay below 1 m, and 5 m leaves nothing of it.
    Place(kxseltest::Line({{30.0, 30.0}, {30.4, 30.0}, {30.4, 30.4}, {30.0, 30.4}, {30.0, 30.0}}), a);
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    SelectMode(dialog, 0);
    probe.type(P::kDistanceEdit, QStringLiteral("-5")); // inwards the square is only 2 m wide
    EXPECT_EQ(probe.text(P::kStatusText), QStringLiteral("1 Parallele(n) - zu 2 Linie(n)"));
    const QString question = QStringLiteral("1 von 2 Parallele(n) nicht konstruierbar!");
    tagDRAWDESC* last = sheet->GetLastElement();
    // The answer for going back. OnOK must then leave the sheet unchanged and the task running, so
    // that the same dialog can be confirmed below.
    feedback.AnswerNext(-2);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList{question});
    EXPECT_EQ(sheet->GetLastElement(), last) << "Zurück keeps the dialog and the sheet";
    EXPECT_NE(view.IsTaskRunning(), 0);
    feedback.AnswerNext(1);
    dialog->OnOK();
    ASSERT_NE(sheet->GetLastElement(), last);
    // The old tail directly before the new one proves that exactly one element was added.
    EXPECT_EQ(sheet->GetLastElement()->pPrev, last) << "one parallel inserted";
    EXPECT_EQ(view.IsTaskRunning(), 0);
}
TEST_F(KxParallelDialogTest, WithoutAReferenceSystemOnlyItsDefinitionIsOffered)
{
    PlaceLine(AddLayer(QStringLiteral("A")), 10.0);
    ASSERT_EQ(sheet->CanReduce(), 1);
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_EQ(probe.check(KxDrawDialog::kReduceEditCheck), 0);
    EXPECT_TRUE(probe.enabled(KxDrawDialog::kDatumEditButton));
}

TEST_F(KxParallelDialogTest, AReducedDistanceIsTheGridDistanceAtTheMiddleAndMeanHeightOfEachLine)
{
    const KxReductionPreset off(0); // the dialog opens unreduced: its switch turns the reduction on
    // Comes before the line and the dialog, because the world coordinates and the reduction switch
    // depend on the reference system.
    Georeference();
    // Heights 0 (none), 300 and 500: reduced at the middle of the line's world extent and the height 400.
    tagDRAWDESC* line = kxseltest::Line({{2.0, 10.0}, {7.0, 10.0}, {12.0, 10.0}});
    // A vertex takes four doubles with the height in the third, so 4 + 2 and 8 + 2 are the heights
    // of the second and third vertex. The first keeps 0, which counts as no height: the mean is
    // (300 + 500) / 2 = 400 and not 800 / 3.
    double* coords = KxDrawDesc::Slots(line);
    coords[4 + 2] = 300.0;
    coords[8 + 2] = 500.0;
    Place(line, AddLayer(QStringLiteral("A")));
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    SelectMode(dialog, 0);
    ASSERT_TRUE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    probe.type(P::kDistanceEdit, QStringLiteral("100"));
    EXPECT_NEAR(WorldOffset(dialog, 2.0, 10.0), 100.0, 1e-6) << "grid distance without reduction";
    probe.click(KxDrawDialog::kReduceEditCheck);
    const KxPoint start = sheet->PlanToUtm(2.0, 10.0);
    const KxPoint end = sheet->PlanToUtm(12.0, 10.0);
    const KxPoint middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    const double grid = Grid(middle.x, middle.y, 400.0, 100.0);
    // Makes sure the reduction is large enough to see; otherwise the next check would also pass
    // with an unreduced distance.
    EXPECT_GT(std::fabs(grid - 100.0), 1e-3);
    EXPECT_NEAR(WorldOffset(dialog, 2.0, 10.0), grid, 1e-6);
    EXPECT_EQ(probe.text(P::kDistanceEdit), QStringLiteral("100")) << "the shown distance stays";

    // A click 5 plan units beside the line shows its grid offset as a horizon distance.
    dialog->CatchCoords(5.0, 5.0, 0.5, 1, nullptr, 0.0, nullptr);
    const double clicked = sheet->PlanToUtmLength(5.0);
    const double point[3] = {middle.x, middle.y, 400.0};
    // The way back from grid to horizon, at the same point and height. Reducing the shown distance
    // again must return the clicked offset, which the last check measures.
    const double horizon = sheet->GetDatum(0, 0)->ReduceDist(point, clicked, 0.0, 0);
    // 5e-4 is half a unit of the third decimal, which leaves room for a rounded text.
    EXPECT_NEAR(probe.text(P::kDistanceEdit).toDouble(), horizon, 5e-4);
    EXPECT_NEAR(WorldOffset(dialog, 2.0, 10.0), clicked, 1e-3);
}
TEST_F(KxParallelDialogTest, ATakenOverLineTypeReplacesTheSourceLinesOwn)
{
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    ASSERT_NE(types, nullptr);
    KxLineType* dashed = types->GetLineType(2, 0);
    ASSERT_NE(dashed, nullptr);
    KxLayer* layer = AddLayer(QStringLiteral("A"));
    PlaceLine(layer, 10.0);
    tagDRAWDESC* model = kxseltest::Line({{2.0, 40.0}, {12.0, 40.0}});
    model->pLayer = layer;
    model->pResource = dashed;
    // Added without being selected, so it serves as a model for the take-over and gets no parallel
    // of its own.
    sheet->AddElement(model, 0);
    P* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    SelectMode(dialog, 0);
    // No distance is typed in this test; the one the dialog starts with already gives a parallel.
    ASSERT_FALSE(dialog->GetResult().stretches.empty());
    EXPECT_NE(dialog->GetResult().stretches.front()->pResource, dashed) << "the source line's own line type first";
    ASSERT_TRUE(kxviewtest::TakeOver(dialog, model, 5.0, 40.0, {15}));
    // The take-over changes the result, so the stretches are fetched and checked anew instead of
    // keeping the earlier pointer.
    ASSERT_FALSE(dialog->GetResult().stretches.empty());
    EXPECT_EQ(dialog->GetResult().stretches.front()->pResource, dashed);
}
} // namespace kxparalleldialogtest
