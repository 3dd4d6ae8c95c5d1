// The slope task on a plan view: the first click sets the lower edge whatever the edge choice says; the slope
// element keeps both edges and strokes that lie between them, its spacing stored in millimetres (negated minimum
// for dynamic spacing); single elements give one line per stroke in one undo step; editing a slope reads its
// dynamic minimum and keeps the last fixed spacing; a sketch below the prompt shows the edge to click until it is
// picked; the phases are tried from 0.5 downwards, then upwards, the
// first with the most strokes winning; a click beside every line only beeps.

#include "elements/ui/KxEditSlopeDialog.h"
#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSlopeStrokes.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawUndo.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

namespace kxeditslopedialogtest
{
using D = KxEditSlopeDialog;
using kxviewtest::KxPlanViewTest;

// Coordinates on the sheet are in centimetres while spacings are in millimetres, so edges running
// from x 10 to 16 offer 60 mm, about 30 strokes at the stored spacing of 2.0. The two heights
// bound every stroke and also tell the edges apart in the checks.
constexpr double kTop = 12.0;
constexpr double kBottom = 10.0;

// The DYN entry takes the fixed flag: with 1 the dialog starts on fixed spacing, which is why the
// slope made from these values stores +2.0 and not a negated minimum.
KxStoredSettings SlopeSettings(int fixed)
{
    return KxStoredSettings(QStringLiteral("DrawHatchDialog"),
                            {{"DIST", "2.0"}, {"MINDIST", "1.0"}, {"RATIO", "0.5"}, {"LFACT", "1.00"}, {"STYLE", ""}},
                            {{"DYN", fixed},
                             {"ZPRIO", 0},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0},
                             {"STYLEBYPARENT", 0},
                             {"PEN", 0x20000000}});
}

TEST(KxSlopeStrokesTest, PhasesAreTriedFromTheMiddleDownwardsThenUpwards)
{
    const std::vector<double> phases = KxSlopeStrokes::PhaseOrder();
    // Ten values fall from 0.5 to 0.05 and nine rise from 0.55 to 0.95, in steps of 0.05; 0 and 1
    // are left out. The order matters because the first phase wins a tie.
    const double expected[19] = {0.5,  0.45, 0.4,  0.35, 0.3,  0.25, 0.2,  0.15, 0.1, 0.05,
                                 0.55, 0.6,  0.65, 0.7,  0.75, 0.8,  0.85, 0.9,  0.95};
    // Has to be fatal: the loop below takes its bound from phases and would read past expected if
    // there were more than 19.
    ASSERT_EQ(phases.size(), 19u);
    for (std::size_t i = 0; i < phases.size(); ++i)
        EXPECT_NEAR(phases[i], expected[i], 1e-12) << i;
}

TEST(KxSlopeStrokesTest, TooSmallASpacingGivesNoStrokesInEitherMode)
{
    tagDRAWDESC* upper = kxseltest::Line({{10.0, kTop}, {16.0, kTop}});
    tagDRAWDESC* lower = kxseltest::Line({{10.0, kBottom}, {16.0, kBottom}});
    for (bool dynamic : {false, true}) {
        KxSlopeStrokes::Params params;
        params.dynamic = dynamic;
        // Only spacing is set, in both modes; minSpacing keeps its default. The dynamic run must
        // come out empty at 0.09 as well.
        params.spacing = 0.09;
        EXPECT_EQ(KxSlopeStrokes::Compute(upper, lower, params, 0.5, KxFeedback::Silent()).Count(), 0) << dynamic;
        // The counter-check: the same edges with a spacing of 2.0 do give strokes, so the empty
        // result above comes from the spacing and not from the edges.
        params.spacing = 2.0;
        EXPECT_GT(KxSlopeStrokes::Compute(upper, lower, params, 0.5, KxFeedback::Silent()).Count(), 0) << dynamic;
        // A missing edge is valid input and yields an empty result.
        EXPECT_EQ(KxSlopeStrokes::Compute(upper, nullptr, params, 0.5, KxFeedback::Silent()).Count(), 0) << dynamic;
    }
    // These two lines never enter a sheet, so the test frees them itself. Lines handed to Place
    // must not be freed this way, as the sheet links them into its list.
    KxDrawBase::FreeElement(upper);
    KxDrawBase::FreeElement(lower);
}

// Gives each test a plan view on one sheet with a visible layer and two parallel horizontal edges,
// 2 cm apart. The element pointers are borrowed from the sheet, the running dialog belongs to the
// view, and the fixture keeps what both refer to alive until TearDown.
class KxEditSlopeDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Writes the stored values before any dialog exists, since a dialog started later takes
        // its initial spacing, ratio and mode from them.
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        auto layer = std::make_unique<KxLayer>(QStringLiteral("BOESCHUNG"), 0);
        layer->SetVisible(1);
        KxLayers* layers = sheet->GetLayers();
        // The local unique_ptr hides the member of the same name and is empty after the move, so
        // the member is fetched back through the index that AddLayer returns.
        this->layer = layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
        upper = Place(kxseltest::Line({{10.0, kTop}, {16.0, kTop}}));
        lower = Place(kxseltest::Line({{10.0, kBottom}, {16.0, kBottom}}));
    }
    void TearDown() override
    {
        // The dialog goes first, while the view, the sheet and the feedback it was started with
        // still exist. The event rounds that follow let work posted during its destruction run,
        // including events posted by other events.
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The application object must let go of the main window before the fixture's member is
        // destroyed.
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // Puts any element, a finished slope as well as an edge, on the fixture's layer and into the
    // sheet. Sharing one layer is what lets a test lock everything placed here with a single
    // SetLock.
    tagDRAWDESC* Place(tagDRAWDESC* line)
    {
        line->pLayer = layer;
        line->dwPen = 0x20000000;
        sheet->AddElement(line, 0);
        return line;
    }
    // The element decides the mode: an edge line begins a new slope with that line as its upper
    // edge, a slope element is opened for editing. The view takes ownership, so the returned
    // pointer is good only as long as the view keeps this dialog; another Start replaces it. Null
    // is passed on for the caller to assert.
    D* Start(tagDRAWDESC* element)
    {
        std::unique_ptr<D> dialog = D::Start(&view, sheet, element, feedback);
        D* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }
    // One pick consists of two calls, 1 and then 2, with the same point and line. The hit line is
    // passed in directly, so no search on the view takes part; x and y should still lie on that
    // line.
    static void Pick(D* dialog, tagDRAWDESC* line, double x, double y)
    {
        dialog->CatchCoords(x, y, 0.5, 1, nullptr, 0.0, line);
        dialog->CatchCoords(x, y, 0.5, 2, nullptr, 0.0, line);
    }
    // Walks the sheet's linked list and returns borrowed pointers in list order. OnOK and undo
    // change that list, so collect again after either instead of reusing an earlier result.
    std::vector<tagDRAWDESC*> Elements(unsigned type) const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == type) found.push_back(e);
        return found;
    }

    KxStoredSettings settings = SlopeSettings(1);
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    // Handed to the dialog in Start, it records messages and questions and supplies queued
    // answers, so it has to outlive the dialog.
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
    tagDRAWDESC* upper = nullptr;
    tagDRAWDESC* lower = nullptr;
};

TEST_F(KxEditSlopeDialogTest, TheFirstClickSetsTheLowerEdgeAndMakesOkAvailable)
{
    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_FALSE(probe.enabled(IDOK));
    EXPECT_EQ(probe.check(D::kUpperRadio), 1) << "the choice says upper";
    EXPECT_EQ(dialog->GetLowerEdge(), nullptr);
    Pick(dialog, lower, 12.0, kBottom);
    ASSERT_NE(dialog->GetLowerEdge(), nullptr);
    // Slot 1 of a line is the y of its first point, so the edges are recognised by height, 10 or
    // 12, and not by comparing pointers.
    EXPECT_EQ(KxDrawDesc::Slots(dialog->GetLowerEdge())[1], kBottom);
    EXPECT_EQ(KxDrawDesc::Slots(dialog->GetUpperEdge())[1], kTop) << "the upper edge stays";
    EXPECT_TRUE(probe.enabled(IDOK));
    EXPECT_EQ(dialog->GetPhase(), 0.5) << "parallel edges: every phase gives as many strokes, the first wins";
}

TEST_F(KxEditSlopeDialogTest, UntilTheLowerEdgeIsPickedASketchShowsWhatToClick)
{
    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    QWidget* face = dialog->GetWidget();
    const QRect frame = kxw::test::UiProbe(dialog).rect(D::kPrompt);
    ASSERT_FALSE(frame.isEmpty());
    const int w = frame.width();
    const int h = frame.height();
    // The sketch hangs from the bottom of the prompt and is as high as the prompt itself: its
    // upper edge lies at top, its lower edge at top + h.
    const int top = frame.bottom();
    ASSERT_LT(top + h, face->height()) << "the sketch fits below the prompt";
    const auto colourAt = [](const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); };
    QImage shot = face->grab().toImage();
    const int middle = frame.left() + w / 2;
    EXPECT_EQ(colourAt(shot, middle, top + h), QColor(Qt::red)) << "the lower edge to click";
    // The lower edge is inset by a twelfth of the width. With a prompt 240 wide it begins 20
    // pixels in, so the pixel at 18 must still show the background.
    EXPECT_NE(colourAt(shot, frame.left() + w / 12 - 2, top + h), QColor(Qt::red)) << "a twelfth of the width in";
    // Strokes stand a sixth of the width apart. For a prompt of 240 by 20 they are at 40 and 80;
    // the first is black 5 pixels down but gone at 15, the second is still black there.
    const int shortStroke = frame.left() + w / 6;
    const int longStroke = frame.left() + 2 * w / 6;
    EXPECT_EQ(colourAt(shot, shortStroke, top + h / 4), QColor(Qt::black));
    EXPECT_NE(colourAt(shot, shortStroke, top + 3 * h / 4), QColor(Qt::black)) << "the first stroke is short";
    EXPECT_EQ(colourAt(shot, longStroke, top + 3 * h / 4), QColor(Qt::black)) << "the second long";
    int dots = 0;
    // The two stroke columns are skipped because the strokes begin on the upper edge and would
    // count as dots. At a width of 240 a solid line would give about 200 black pixels, above the
    // limit of 180, and a missing one none, below 40.
    for (int x = frame.left() + w / 12; x <= frame.right() - w / 12; ++x)
        if (colourAt(shot, x, top) == QColor(Qt::black) && x != shortStroke && x != longStroke) ++dots;
    EXPECT_GT(dots, w / 6) << "the upper edge is dotted";
    EXPECT_LT(dots, w * 3 / 4);

    Pick(dialog, lower, 12.0, kBottom);
    // The image is a snapshot, so the widget has to be grabbed again to see the effect of the
    // pick.
    shot = face->grab().toImage();
    EXPECT_NE(colourAt(shot, middle, top + h), QColor(Qt::red)) << "no sketch once the lower edge is chosen";
}

TEST_F(KxEditSlopeDialogTest, TheSlopeElementKeepsBothEdgesAndStrokesBetweenThem)
{
    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, lower, 12.0, kBottom);
    // Read before OnOK, because the task ends there and the dialog should not be asked afterwards.
    KxLayer* taskLayer = dialog->GetLayer();
    ASSERT_NE(taskLayer, nullptr);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    const std::vector<tagDRAWDESC*> slopes = Elements(kDrawSlope);
    ASSERT_EQ(slopes.size(), 1u);
    const double* d = KxDrawDesc::Slots(slopes.front());
    // Slot 1 carries the spacing and, through its sign, the mode: positive means fixed, negative a
    // dynamic minimum. Slot 2 is the ratio of short to long strokes.
    EXPECT_EQ(d[1], 2.0) << "the fixed spacing in millimetres";
    EXPECT_EQ(d[2], 0.5);
    EXPECT_EQ(d[0], 1.0);
    EXPECT_EQ(slopes.front()->pLayer, taskLayer);

    const std::vector<std::vector<double>> strokes = [&] {
        std::vector<std::vector<double>> all;
        // The slot holds an index, not the data: at ih stands the number of strokes, followed by
        // six values per stroke, three for each end with x and y first. Stroke 0 fills ih + 1 to
        // ih + 6, stroke 1 begins at ih + 7.
        const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(d[ih]); ++i)
            all.emplace_back(d + ih + 1 + 6 * i, d + ih + 7 + 6 * i);
        return all;
    }();
    ASSERT_GT(strokes.size(), 20u) << "6 cm at 2 mm";
    for (std::size_t i = 0; i < strokes.size(); ++i)
        for (int end = 0; end < 2; ++end) {
            EXPECT_GE(strokes[i][3 * end], 10.0 - 1e-9) << i;
            EXPECT_LE(strokes[i][3 * end], 16.0 + 1e-9) << i;
            EXPECT_GE(strokes[i][3 * end + 1], kBottom - 1e-9) << i;
            EXPECT_LE(strokes[i][3 * end + 1], kTop + 1e-9) << i;
        }
    // Both edges are horizontal, so the difference in y is the stroke length. At a ratio of 0.5 a
    // long stroke of 2.0 goes with a short one of 1.0.
    const double first = std::abs(strokes[0][1] - strokes[0][4]);
    const double second = std::abs(strokes[1][1] - strokes[1][4]);
    EXPECT_NEAR(first, 0.5 * second, 1e-9) << "short first, then long";
    // GetSlopeLine hands out elements of its own for the upper (1) and lower (2) edge, which the
    // caller has to free.
    tagDRAWDESC* upperEdge = KxDrawBase::GetSlopeLine(slopes.front(), 1);
    tagDRAWDESC* lowerEdge = KxDrawBase::GetSlopeLine(slopes.front(), 2);
    EXPECT_EQ(KxDrawDesc::Slots(upperEdge)[1], kTop);
    EXPECT_EQ(KxDrawDesc::Slots(lowerEdge)[1], kBottom);
    KxDrawBase::FreeElement(upperEdge);
    KxDrawBase::FreeElement(lowerEdge);
    EXPECT_EQ(Elements(kDrawPolyline).size(), 3u) << "both edges stay in the drawing";
}

TEST_F(KxEditSlopeDialogTest, SingleElementsAreOneLinePerStrokeInOneUndoStep)
{
    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, lower, 12.0, kBottom);
    kxw::test::UiProbe probe(dialog);
    probe.click(D::kSingleRadio);
    // Choosing single elements swaps the options: the stroke order becomes available, while the
    // visibility of the edges applies only to a slope element.
    EXPECT_TRUE(probe.enabled(D::kHigherFirstCheck));
    EXPECT_FALSE(probe.enabled(D::kEdgesVisibleCheck));
    // The sheet already holds polylines, the edges among them, so the strokes are counted as the
    // difference to this number.
    const std::size_t before = Elements(kDrawPolyline).size();
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_TRUE(Elements(kDrawSlope).empty());
    const std::size_t added = Elements(kDrawPolyline).size() - before;
    EXPECT_GT(added, 20u);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    // One undo must take back all the lines at once, which the event count alone would not prove.
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(Elements(kDrawPolyline).size(), before);
}

TEST_F(KxEditSlopeDialogTest, ARefusedUndoForSingleHatchLinesAddsNothingAndKeepsTheTaskOpen)
{
    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, lower, 12.0, kBottom);
    kxw::test::UiProbe(dialog).click(D::kSingleRadio);
    const std::size_t before = Elements(kDrawPolyline).size();
    // A group size of 1 makes the many stroke lines too large for one undo step, which forces the
    // question. It is set back to 0 right after OnOK.
    sheet->GetUndo(1)->SetGroupSize(1);
    // Queued before OnOK because the question is asked and answered inside that call.
    feedback.AnswerNext(2); // the question about the large undo step is cancelled
    dialog->OnOK();
    sheet->GetUndo(1)->SetGroupSize(0);
    EXPECT_EQ(feedback.Questions().size(), 1u) << "the undo question reached the user";
    EXPECT_EQ(Elements(kDrawPolyline).size(), before);
    EXPECT_NE(view.IsTaskRunning(), 0) << "the edges stay picked for another try";
}

TEST_F(KxEditSlopeDialogTest, EditingADynamicSlopeReadsItsMinimumAndKeepsTheLastFixedSpacing)
{
    settings = SlopeSettings(1);
    settings.Reset();
    // Lays a different DIST over the fixture's 2.0. The slope holds only its minimum, so the 3.5
    // expected in the spacing field can come from nowhere but the stored settings.
    KxStoredSettings saved(QStringLiteral("DrawHatchDialog"), {{"DIST", "3.5"}}, {});
    saved.Reset();
    KxSlopeStrokes::Params params;
    params.dynamic = true;
    params.minSpacing = 1.5;
    const KxSlopeStrokes::Points strokes = KxSlopeStrokes::Compute(upper, lower, params, 0.5, KxFeedback::Silent());
    tagDRAWDESC* slope = KxSlopeStrokes::MakeSlope(upper, lower, params, strokes, 1.0, true, 0x20000000, nullptr);
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(KxDrawDesc::Slots(slope)[1], -1.5);
    Place(slope);

    D* dialog = Start(slope);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(probe.check(D::kDynamicRadio), 1);
    // The minimum is formatted from the slope's -1.5 with the sign removed, hence three decimals;
    // the fixed spacing appears just as it was stored.
    EXPECT_EQ(probe.text(D::kMinSpacingEdit), QStringLiteral("1.500"));
    EXPECT_EQ(probe.text(D::kSpacingEdit), QStringLiteral("3.5"));
    EXPECT_EQ(probe.check(D::kEdgesVisibleCheck), 1);
    EXPECT_FALSE(probe.enabled(D::kSingleRadio)) << "no single elements while editing";
    EXPECT_TRUE(probe.enabled(IDOK)) << "an edited slope starts ready";
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> slopes = Elements(kDrawSlope);
    ASSERT_EQ(slopes.size(), 1u);
    // The edited slope is a new element, so the old pointer serves only for this comparison and
    // must not be read any more.
    EXPECT_NE(slopes.front(), slope) << "replaced in its place";
    EXPECT_EQ(KxDrawDesc::Slots(slopes.front())[1], -1.5);
    // Taken off before TearDown restores the fixture's settings, in the reverse order of laying
    // them on.
    saved.Restore();
}

TEST_F(KxEditSlopeDialogTest, AClickBesideEveryLineOnlyBeeps)
{
    // Has to exist before the click to catch the beep.
    kxw::RecordingBeep beep;
    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    // The null line at the end says that nothing was hit.
    dialog->CatchCoords(90.0, 45.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(beep.Types().size(), 1u);
    EXPECT_EQ(dialog->GetLowerEdge(), nullptr);
}
TEST_F(KxEditSlopeDialogTest, ALockedSlopeIsNotChanged)
{
    KxSlopeStrokes::Params params;
    const KxSlopeStrokes::Points strokes = KxSlopeStrokes::Compute(upper, lower, params, 0.5, KxFeedback::Silent());
    tagDRAWDESC* slope = KxSlopeStrokes::MakeSlope(upper, lower, params, strokes, 1.0, false, 0x20000000, nullptr);
    ASSERT_NE(slope, nullptr);
    Place(slope);
    D* dialog = Start(slope);
    ASSERT_NE(dialog, nullptr);
    // Gives OK a real change to write; with an untouched ratio the final check for 0.5 would prove
    // nothing.
    kxw::test::UiProbe(dialog).type(D::kRatioEdit, QStringLiteral("0.3"));
    // The lock comes after Start, so the refusal must happen in OnOK and not when the dialog
    // opens.
    layer->SetLock(1);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    layer->SetLock(0);
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus Querprofilen) "
                                         "können nicht verändert werden.")});
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    // The old pointer may still be read here because a refused change leaves the slope in the
    // sheet.
    EXPECT_EQ(KxDrawDesc::Slots(slope)[2], 0.5);
    EXPECT_NE(view.IsTaskRunning(), 0);
}
TEST_F(KxEditSlopeDialogTest, TheTickedRowsOfAPickedSlopeAreTakenOver)
{
    // A slope with fixed spacing 3 mm, ratio 0.25 and visible edges.
    D* first = Start(upper);
    ASSERT_NE(first, nullptr);
    Pick(first, lower, 12.0, kBottom);
    kxw::test::UiProbe made(first);
    made.type(D::kSpacingEdit, QStringLiteral("3"));
    made.type(D::kRatioEdit, QStringLiteral("0.25"));
    made.click(D::kEdgesVisibleCheck);
    first->OnOK();
    const std::vector<tagDRAWDESC*> slopes = Elements(kDrawSlope);
    ASSERT_EQ(slopes.size(), 1u);

    D* dialog = Start(upper);
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, lower, 12.0, kBottom);
    kxw::test::UiProbe probe(dialog);
    // Mode and ratio are moved away from those of the picked slope, so that each value found later
    // must have come from the takeover.
    probe.click(D::kDynamicRadio);
    probe.type(D::kRatioEdit, QStringLiteral("0.7"));
    ASSERT_EQ(probe.check(D::kEdgesVisibleCheck), 0);
    // The point lies between the edges, at y 11 between 10 and 12. The three ticked rows bring
    // over the ratio, the visible edges and the spacing.
    ASSERT_TRUE(kxviewtest::TakeOver(dialog, slopes.front(), 12.0, 11.0, {38, 40, 41}));
    EXPECT_EQ(probe.text(D::kRatioEdit), QStringLiteral("0.250"));
    EXPECT_EQ(probe.check(D::kEdgesVisibleCheck), 1);
    // The slope stores +3.0, so the dialog must leave dynamic mode, and the enabled state of both
    // spacing fields has to follow.
    EXPECT_EQ(probe.check(D::kFixedRadio), 1) << "a spacing not negative is a fixed one";
    EXPECT_EQ(probe.text(D::kSpacingEdit), QStringLiteral("3.000"));
    EXPECT_TRUE(probe.enabled(D::kSpacingEdit));
    EXPECT_FALSE(probe.enabled(D::kMinSpacingEdit));
    EXPECT_EQ(probe.text(KxEditSlopeDialog::kFactorEdit), QStringLiteral("1.00")) << "row 37 was not ticked";
}
} // namespace kxeditslopedialogtest
