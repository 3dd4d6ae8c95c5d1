// The area fill task on a plan view: the selected polylines become filled areas in one undo group; an open outline
// is closed with the area of its ring; a rotation referred to the longest side is stored negative; a solid pattern
// disables its controls and hides the border; areas keep their polylines' layers under "Verschiedene Layer";
// without replace and for locked polylines each area follows its polyline; a too small factor keeps the dialog.
//
// Oracle values (/usr/bin/python3, shapely 1.8.5, numpy 1.24.2):
//   Polygon([(12.5,3.25),(87.75,10.5),(40.125,66.0)]).area = 2260.828125
//   rectangle from (10,10), sides 40 at 30 degrees and 15 across:
//     corners (10,10) (44.64101615137755,29.999999999999996) (37.14101615137755,42.99038105676658)
//             (2.500000000000001,22.99038105676658)
//     np.degrees(np.arctan2(20, 34.64101615137755)) = 29.999999999999993
//     np.mod(45 + 29.999999999999993, 360) - 360 = -285.0

#include "elements/ui/KxEditHatchDialog.h"
#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxAreaElement.h"
#include "elements/KxAreaFill.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <memory>
#include <vector>

namespace kxedithatchdialogtest
{
using D = KxEditHatchDialog;
using kxviewtest::KxPlanViewTest;

const QString kFactorTooSmall =
    QStringLiteral("Der Vergrößerungsfaktor ist zu klein. Bitte geben Sie einen größeren Wert ein.");
/// ArcTan of the suite is 2.3e-10 relative below numpy's.
constexpr double kAngleTolerance = 1e-7;

KxStoredSettings HatchSettings(const QString& pattern, int show, int replace, int longest)
{
    return KxStoredSettings(QStringLiteral("DrawHatchDialog"),
                            {{"HATCH", pattern}, {"FACTOR", "1.0"}, {"ANGLE", "45.0"}, {"STYLE", ""}},
                            {{"MAX", longest},
                             {"SHOW", show},
                             {"REPLACE", replace},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0},
                             {"STYLEBYPARENT", 0},
                             {"PEN", 0x20000000}});
}

/// The area of the ring of stored vertices (shoelace).
double RingArea(const tagDRAWDESC* e)
{
    const double* d = KxDrawDesc::Slots(e);
    const std::int64_t n = KxDrawDesc::VertexCount(e);
    double twice = 0.0;
    // A vertex takes four slots, with x in the first and y in the second. The loop ends one vertex
    // early because the ring repeats its first vertex at the end, so the last pair is already the
    // closing side. For the test triangle the terms are -153.9375, 5370.1875 and -694.59375; half
    // their sum is 2260.828125. The absolute value makes the direction of the ring irrelevant.
    for (std::int64_t i = 0; i + 1 < n; ++i)
        twice += d[4 * i] * d[4 * i + 5] - d[4 * i + 4] * d[4 * i + 1];
    return std::abs(twice) / 2.0;
}

// Runs the fill task as the view does: polylines are placed and selected on one sheet, Start hands
// the dialog to the view, and OnOK is called directly. Results are read from the sheet's element
// list, not from the dialog.
class KxEditHatchDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        sheet->GetData()->SetExact(1, 0);
    }
    void TearDown() override
    {
        // The dialog goes first, while the view, the sheet and the main window it may refer to
        // still exist. The event rounds then handle what its end has posted, before the main
        // window is withdrawn and the settings are put back.
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }

    // The sheet's layers take ownership; the returned pointer is only borrowed, looked up by the
    // index that adding gave.
    KxLayer* AddLayer(const QString& name, int locked = 0)
    {
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(1);
        layer->SetLock(locked);
        KxLayers* layers = sheet->GetLayers();
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    // Selecting is part of placing because the task works on the selection. Calls add up: three
    // placed lines are three selected polylines, and a test that wants only the newest must clear
    // the selection before placing it.
    tagDRAWDESC* Place(tagDRAWDESC* line, KxLayer* layer)
    {
        line->pLayer = layer;
        line->dwPen = 0x20000000;
        sheet->AddElement(line, 0);
        sheet->SelectElement(line);
        return line;
    }
    // The outline is left open, with three vertices and no repeated first one. It is 75.25 wide,
    // so triangles shifted by 100 do not overlap.
    tagDRAWDESC* PlaceTriangle(KxLayer* layer, double dx = 0.0)
    {
        return Place(kxseltest::Line({{12.5 + dx, 3.25}, {87.75 + dx, 10.5}, {40.125 + dx, 66.0}}), layer);
    }
    // The view owns the dialog and the returned pointer is borrowed. It is null when the task
    // refuses to start, which callers check first. Once OnOK has succeeded the task is over, so
    // anything wanted from the dialog must be read before.
    D* Start()
    {
        std::unique_ptr<D> dialog = D::Start(&view, sheet, feedback);
        D* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }
    // Keeps the order of the sheet's list, so the last entry is the element furthest back in it.
    // Elements of two vertices or fewer are skipped, the same limit below which the task does not
    // start.
    std::vector<tagDRAWDESC*> Elements(unsigned type) const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == type && KxDrawDesc::VertexCount(e) > 2) found.push_back(e);
        return found;
    }
    static void SelectPattern(D* dialog, const QString& name)
    {
        kxw::test::UiProbe probe(dialog);
        probe.select(D::kPatternBox, int(probe.comboItems(D::kPatternBox).indexOf(name)));
    }

    // Defaults for each test: a hatched pattern, border shown, polylines replaced, rotation not
    // referred to the longest side. A test needing others assigns a new object and calls Reset
    // again before Start.
    KxStoredSettings settings = HatchSettings(QStringLiteral("STANDARD"), 1, 1, 0);
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxEditHatchDialogTest, AnOpenTriangleBecomesAClosedAreaInItsPlaceAsOneUndoStep)
{
    KxLayer* layer = AddLayer(QStringLiteral("BEET"));
    PlaceTriangle(layer);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(kxw::test::UiProbe(dialog).text(D::kCountText), QStringLiteral("1 Polylinien"));
    // Taken after placing and just before OK, so that whatever placing the triangle recorded is
    // not counted as the dialog's step.
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(view.IsTaskRunning(), 0);

    EXPECT_TRUE(Elements(kDrawPolyline).empty()) << "replaced";
    const std::vector<tagDRAWDESC*> areas = Elements(kDrawArea);
    ASSERT_EQ(areas.size(), 1u);
    tagDRAWDESC* area = areas.front();
    ASSERT_EQ(KxDrawDesc::VertexCount(area), 4) << "the closing side added";
    const double* d = KxDrawDesc::Slots(area);
    // Slots 12 and 13 are x and y of the fourth vertex (4 * 3), which must repeat the first
    // exactly, without tolerance.
    EXPECT_EQ(d[12], d[0]);
    EXPECT_EQ(d[13], d[1]);
    EXPECT_DOUBLE_EQ(RingArea(area), 2260.828125);
    EXPECT_EQ(area->pLayer, layer);
    const KxAreaRecord record = KxAreaElement::Read(area);
    EXPECT_EQ(KxDrawResources::PatternName(record.pattern), QStringLiteral("STANDARD"));
    EXPECT_EQ(record.visible, 1);
    EXPECT_EQ(record.patternAngle, 45.0);
    EXPECT_EQ(record.patternFactor, 1.0);
    EXPECT_EQ(record.lineFactor, 1.0);

    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    // A single step has to remove the area and also bring the replaced polyline back.
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_TRUE(Elements(kDrawArea).empty());
    EXPECT_EQ(Elements(kDrawPolyline).size(), 1u);
}

TEST_F(KxEditHatchDialogTest, TheRotationReferredToTheLongestSideIsStoredBelowZero)
{
    settings = HatchSettings(QStringLiteral("STANDARD"), 1, 1, 1);
    settings.Reset();
    // The longest side runs from (10, 10) to (44.64, 30), at 30 degrees. Added to the 45 degrees
    // of the settings this gives 75, stored as 75 - 360 = -285. The first vertex is repeated, so
    // five vertices must stay five.
    Place(kxseltest::Line({{10.0, 10.0},
                           {44.64101615137755, 29.999999999999996},
                           {37.14101615137755, 42.99038105676658},
                           {2.500000000000001, 22.99038105676658},
                           {10.0, 10.0}}),
          AddLayer(QStringLiteral("HAUS")));
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(kxw::test::UiProbe(dialog).check(D::kLongestSideCheck), 1);
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> areas = Elements(kDrawArea);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(KxDrawDesc::VertexCount(areas.front()), 5) << "a closed outline is kept as it is";
    EXPECT_NEAR(KxAreaElement::Read(areas.front()).patternAngle, -285.0, kAngleTolerance);
}

TEST_F(KxEditHatchDialogTest, ASolidPatternDisablesItsControlsAndHidesTheBorder)
{
    PlaceTriangle(AddLayer(QStringLiteral("BEET")));
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    // Checked before the change as well, so that the disabled state below can only come from
    // choosing the solid pattern.
    for (int id : {D::kFactorEdit, D::kRotationEdit, D::kLongestSideCheck})
        EXPECT_TRUE(probe.enabled(id)) << id;
    SelectPattern(dialog, QStringLiteral("SOLID"));
    for (int id : {D::kFactorEdit, D::kRotationEdit, D::kLongestSideCheck})
        EXPECT_FALSE(probe.enabled(id)) << id;
    // The box stays ticked although the area is written with visible 0: the solid pattern
    // overrules the border in the result, not in the control.
    EXPECT_EQ(probe.check(D::kBorderCheck), 1);
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> areas = Elements(kDrawArea);
    ASSERT_EQ(areas.size(), 1u);
    const KxAreaRecord record = KxAreaElement::Read(areas.front());
    EXPECT_EQ(KxDrawResources::PatternName(record.pattern), QStringLiteral("SOLID"));
    EXPECT_EQ(record.visible, 0);
}

TEST_F(KxEditHatchDialogTest, AreasOfSeveralLayersKeepTheirPolylinesLayersAndFollowThemWithoutReplace)
{
    settings = HatchSettings(QStringLiteral("STANDARD"), 1, 0, 0);
    settings.Reset();
    KxLayer* a = AddLayer(QStringLiteral("A"));
    KxLayer* b = AddLayer(QStringLiteral("B"));
    // Two lines share a layer and the third lies on another, which is enough to make the dialog
    // start with no single layer.
    tagDRAWDESC* lines[3] = {PlaceTriangle(a, 0.0), PlaceTriangle(a, 100.0), PlaceTriangle(b, 200.0)};
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLayer(), nullptr) << "the entry for various layers";
    EXPECT_EQ(kxw::test::UiProbe(dialog).text(D::kCountText), QStringLiteral("3 Polylinien"));
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);

    // The line pointers stay usable after OK because nothing is replaced here. The first x values
    // are 12.5, 112.5 and 212.5, so an area placed behind the wrong polyline would be noticed.
    for (tagDRAWDESC* line : lines) {
        ASSERT_NE(line->pNext, nullptr);
        EXPECT_EQ(line->pNext->nType, kDrawArea) << "each area right after its polyline";
        EXPECT_EQ(line->pNext->pLayer, line->pLayer);
        EXPECT_EQ(KxDrawDesc::Slots(line->pNext)[0], KxDrawDesc::Slots(line)[0]);
    }
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_TRUE(Elements(kDrawArea).empty()) << "one undo step takes all areas";
    EXPECT_EQ(Elements(kDrawPolyline).size(), 3u);
}

TEST_F(KxEditHatchDialogTest, ALockedPolylineStaysWithItsAreaAfterIt)
{
    KxLayer* open = AddLayer(QStringLiteral("OFFEN"));
    KxLayer* locked = AddLayer(QStringLiteral("GESPERRT"), 1);
    tagDRAWDESC* kept = PlaceTriangle(locked, 0.0);
    PlaceTriangle(open, 100.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // The answer must be prepared before OnOK, since the question comes up inside that call.
    // Replace is on in the default settings, yet the locked polyline remains: two areas, but only
    // the unlocked line gone.
    modal.onBoxContaining(QStringLiteral("gesperrt"), 1);
    dialog->OnOK();
    EXPECT_EQ(modal.boxes().size(), 1u) << "the question about the locked polyline";
    const std::vector<tagDRAWDESC*> lines = Elements(kDrawPolyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), kept);
    ASSERT_NE(kept->pNext, nullptr);
    EXPECT_EQ(kept->pNext->nType, kDrawArea);
    EXPECT_EQ(Elements(kDrawArea).size(), 2u);
}

TEST_F(KxEditHatchDialogTest, ATooSmallFactorIsRefusedAndTheDialogStays)
{
    PlaceTriangle(AddLayer(QStringLiteral("BEET")));
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    // The two inputs enclose the limit: 0.0009 is refused, 0.001 is accepted. The refusal leaves
    // the task running, so the same dialog and probe serve for the second try.
    probe.type(D::kFactorEdit, QStringLiteral("0.0009"));
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList{kFactorTooSmall});
    EXPECT_TRUE(Elements(kDrawArea).empty());
    EXPECT_NE(view.IsTaskRunning(), 0);
    probe.type(D::kFactorEdit, QStringLiteral("0.001"));
    dialog->OnOK();
    EXPECT_EQ(Elements(kDrawArea).size(), 1u);
}

TEST_F(KxEditHatchDialogTest, NoTaskWithoutAPolylineOfMoreThanTwoVertices)
{
    // Each element fails for a different reason: the first is a polyline with only two vertices,
    // the second has three but is already an area. Both are selected, and together they still give
    // no task.
    Place(kxseltest::Line({{0.0, 0.0}, {10.0, 0.0}}), AddLayer(QStringLiteral("A")));
    Place(kxseltest::Line({{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}, kDrawArea), AddLayer(QStringLiteral("B")));
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr);
}
TEST_F(KxEditHatchDialogTest, TheTickedRowsOfAPickedAreaAreTakenOver)
{
    KxLayer* layer = AddLayer(QStringLiteral("BEET"));
    PlaceTriangle(layer);
    D* first = Start();
    ASSERT_NE(first, nullptr);
    kxw::test::UiProbe made(first);
    // The source area gets values that differ from the 1.0 and 45.0 of the settings.
    made.type(D::kFactorEdit, QStringLiteral("2.5"));
    made.type(D::kRotationEdit, QStringLiteral("30"));
    first->OnOK();
    const std::vector<tagDRAWDESC*> areas = Elements(kDrawArea);
    ASSERT_EQ(areas.size(), 1u);

    // Without this, whatever is still selected from the first fill would go into the second task
    // as well.
    sheet->ClearSelection();
    PlaceTriangle(layer, 100.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // Moves the dialog away from the area's pattern and disables the factor field. STANDARD and
    // the enabled field can then come only from the takeover, not from the start values.
    SelectPattern(dialog, QStringLiteral("SOLID"));
    kxw::test::UiProbe probe(dialog);
    ASSERT_FALSE(probe.enabled(D::kFactorEdit));
    ASSERT_TRUE(kxviewtest::TakeOver(dialog, areas.front(), 40.0, 30.0, {19, 23, 24}));
    EXPECT_EQ(probe.text(D::kPatternBox), QStringLiteral("STANDARD"));
    EXPECT_EQ(dialog->GetPatternName(), QStringLiteral("STANDARD"));
    EXPECT_TRUE(probe.enabled(D::kFactorEdit)) << "a hatched pattern enables its controls again";
    EXPECT_EQ(probe.text(D::kFactorEdit), QStringLiteral("2.500"));
    EXPECT_EQ(probe.text(D::kRotationEdit), QStringLiteral("30.000"));
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> filled = Elements(kDrawArea);
    ASSERT_EQ(filled.size(), 2u);
    // The new area is the last in list order, as it stands where the triangle added last stood.
    const KxAreaRecord record = KxAreaElement::Read(filled.back());
    EXPECT_EQ(KxDrawResources::PatternName(record.pattern), QStringLiteral("STANDARD"));
    EXPECT_EQ(record.patternFactor, 2.5);
    EXPECT_EQ(record.patternAngle, 30.0);
}
TEST_F(KxEditHatchDialogTest, WhileThePatternListIsOpenThePreviewFollowsTheHighlightedPattern)
{
    PlaceTriangle(AddLayer(QStringLiteral("BEET")));
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // The dialog has to be on screen before its list can drop down; the other tests work without
    // showing it.
    dialog->ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    kxw::test::UiProbe probe(dialog);
    auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(D::kPatternBox);
    ASSERT_NE(box, nullptr);
    const int solid = int(probe.comboItems(D::kPatternBox).indexOf(QStringLiteral("SOLID")));
    ASSERT_GE(solid, 0);
    auto* combo = qobject_cast<QComboBox*>(box->GetWidget());
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    ASSERT_TRUE(box->GetDroppedState());
    // Moves the current row of the popup's view only. The combo box keeps its own index, as it
    // does while a user moves over the open list.
    combo->view()->setCurrentIndex(combo->model()->index(solid, 0));  // highlighted, not yet chosen
    EXPECT_EQ(dialog->GetPatternName(), QStringLiteral("STANDARD"));
    // Called by hand instead of waiting for the real timer. The name is still STANDARD just before
    // and SOLID just after, so it is the timer step that reads the highlighted row.
    dialog->OnTimer(D::kListTimer);
    EXPECT_EQ(dialog->GetPatternName(), QStringLiteral("SOLID"));
    EXPECT_FALSE(probe.enabled(D::kFactorEdit)) << "the solid pattern's controls follow at once";
    EXPECT_NE(box->GetCurSel(), solid) << "highlighting picks nothing";

    combo->hidePopup();  // closed without a pick
    // Gives the closing of the list time to reach the dialog before the pattern and the controls
    // are checked.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(box->GetDroppedState());
    EXPECT_EQ(dialog->GetPatternName(), QStringLiteral("STANDARD")) << "closing applies the chosen one";
    EXPECT_TRUE(probe.enabled(D::kFactorEdit));
}
} // namespace kxedithatchdialogtest
