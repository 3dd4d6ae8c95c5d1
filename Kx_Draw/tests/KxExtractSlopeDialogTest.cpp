// The slope line extraction on a plan view: the selected slopes give their edges and strokes back as polylines,
// appended after the last element in one undo group with the slopes deleted when asked; lines keep their slope's
// layer under "Verschiedene Layer"; the count and the delete caption follow the number of slopes; OK waits for a
// choice; a locked slope is never deleted.

#include "elements/ui/KxExtractSlopeDialog.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSlopeExtraction.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace kxextractslopedialogtest
{
using D = KxExtractSlopeDialog;
using kxviewtest::KxPlanViewTest;

// Written to slot 0 of each slope and expected again as the line factor of the lines extracted
// from its strokes.
constexpr double kLineFactor = 2.5;

/// A slope from x0 to x0 + 60: upper edge at y 10 (z 5), lower edge at y 0 (z 0), `strokes` strokes 8 apart,
/// short and long in turn.
tagDRAWDESC* MakeSlope(double x0, int strokes)
{
    // The allocation fixes how many edge points and strokes the element has room for, so the
    // counts must agree with what is copied in below.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, strokes);
    double* d = KxDrawDesc::Slots(e);
    d[0] = kLineFactor;
    d[1] = 2.0;
    d[2] = 0.5;
    d[3] = 1.0;
    const double upper[6] = {x0, 10.0, 5.0, x0 + 60.0, 10.0, 5.0};
    std::copy(upper, upper + 6, d + KxDrawDesc::kSlopeLine1);
    // The places of the lower edge and of the strokes are not constants: the element stores them
    // in slots of its own, as doubles. The coordinates begin one slot after the stored position,
    // hence the + 1 here and for the strokes.
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const double lower[6] = {x0, 0.0, 0.0, x0 + 60.0, 0.0, 0.0};
    std::copy(lower, lower + 6, d + i2 + 1);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    for (int i = 0; i < strokes; ++i) {
        // For x0 = 0, stroke 0 runs from (5, 10, 5) to (5, 5, 2.5), half way down, and stroke 1
        // from (13, 10, 5) to (13, 0, 0), down to the lower edge. Seven strokes end at x0 + 53; an
        // eighth would lie at x0 + 61, beyond the edge's end at x0 + 60.
        const double x = x0 + 5.0 + 8.0 * i;
        const double lowY = i % 2 == 0 ? 5.0 : 0.0;
        const double stroke[6] = {x, 10.0, 5.0, x, lowY, i % 2 == 0 ? 2.5 : 0.0};
        std::copy(stroke, stroke + 6, d + ih + 1 + 6 * i);
    }
    return e;
}

// Dialogs are owned by the view's `m_pTaskDialog`, as in the application's task handling, while
// the tests work with borrowed pointers. Stored settings and the main window are shared state,
// which SetUp prepares and TearDown puts back.
class KxExtractSlopeDialogTest : public KxPlanViewTest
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
    }
    void TearDown() override
    {
        // The dialog goes first, while the view and sheet it was started with still exist. Events
        // handled in one round can post others, which a later round then dispatches.
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // `app` is declared before `mainWindow` and so outlives it; clearing the pointer keeps it
        // from referring to a destroyed window.
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }

    // The layer list takes over the new layer, so the pointer returned is fetched from the list by
    // the index that AddLayer gave.
    KxLayer* AddLayer(const QString& name, int locked = 0)
    {
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(1);
        layer->SetLock(locked);
        KxLayers* layers = sheet->GetLayers();
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    // The layer is set before the element enters the sheet, and the slope is selected last,
    // because Start works on the selection. Repeated calls add to the selection, so several slopes
    // can be extracted together.
    tagDRAWDESC* PlaceSlope(KxLayer* layer, double x0, int strokes = 3)
    {
        tagDRAWDESC* slope = MakeSlope(x0, strokes);
        slope->pLayer = layer;
        slope->dwPen = 0x20000000;
        sheet->AddElement(slope, 0);
        sheet->SelectElement(slope);
        return slope;
    }
    // Ownership moves to the view and the raw pointer is kept for the test. It is null when no
    // task could be started, so callers check it first.
    D* Start()
    {
        std::unique_ptr<D> dialog = D::Start(&view, sheet, feedback);
        D* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }
    /// The polylines of the sheet after the last element that is not one of the new lines.
    std::vector<tagDRAWDESC*> LinesAfter(const tagDRAWDESC* last) const
    {
        std::vector<tagDRAWDESC*> lines;
        // Without a `last` the walk starts at the head of the list. Types are not filtered: the
        // result holds just new lines only if `last` was the final element before OK. It must
        // still be in the sheet, as its `pNext` is read.
        for (tagDRAWDESC* e = last ? last->pNext : sheet->GetElements(); e; e = e->pNext)
            lines.push_back(e);
        return lines;
    }
    int Count(unsigned type) const
    {
        int n = 0;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            n += e->nType == type ? 1 : 0;
        return n;
    }

    KxStoredSettings settings{QStringLiteral("DrawEditDialog"),
                              {{"STYLE", ""}},
                              {{"COLORBYPARENT", 1}, {"WEIGHTBYPARENT", 1}, {"STYLEBYPARENT", 1}}};
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxExtractSlopeDialogTest, EdgesOfSlopesOnTwoLayersKeepTheirLayersInSlopeOrder)
{
    KxLayer* a = AddLayer(QStringLiteral("A"));
    KxLayer* b = AddLayer(QStringLiteral("B"));
    PlaceSlope(a, 0.0);
    // The slope on B is added second, so whatever follows it after OK comes from the extraction.
    tagDRAWDESC* last = PlaceSlope(b, 100.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLayer(), nullptr) << "the entry for various layers";
    kxw::test::UiProbe probe(dialog);
    EXPECT_FALSE(probe.enabled(IDOK)) << "nothing chosen yet";
    probe.click(D::kEdgesCheck);
    EXPECT_TRUE(probe.enabled(IDOK));
    dialog->OnOK();
    EXPECT_EQ(view.IsTaskRunning(), 0);

    const std::vector<tagDRAWDESC*> lines = LinesAfter(last);
    ASSERT_EQ(lines.size(), 4u);
    // Per slope its upper edge, then its lower edge (the slopes in the sheet's selection order).
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->nType, kDrawPolyline) << i;
        ASSERT_EQ(KxDrawDesc::VertexCount(lines[i]), 2) << i;
        const double* d = KxDrawDesc::Slots(lines[i]);
        // i - i % 2 gives 0, 0, 2, 2, the upper edge of each pair, whose first x tells which slope
        // it came from. The test therefore holds whichever slope is extracted first.
        const double x0 = KxDrawDesc::Slots(lines[i - i % 2])[0];
        EXPECT_TRUE(x0 == 0.0 || x0 == 100.0) << i;
        EXPECT_EQ(lines[i]->pLayer, x0 == 0.0 ? a : b) << "the slope's layer, " << i;
        EXPECT_EQ(d[0], x0) << i;
        EXPECT_EQ(d[1], i % 2 == 0 ? 10.0 : 0.0) << i;
        // A polyline vertex takes four slots, so the second vertex's x is at d[4], not d[3] as in
        // the slope's own packed coordinates.
        EXPECT_EQ(d[4], x0 + 60.0) << i;
    }
    // Without this, the same slope extracted twice would pass the checks in the loop.
    EXPECT_NE(KxDrawDesc::Slots(lines[0])[0], KxDrawDesc::Slots(lines[2])[0]) << "both slopes";
    EXPECT_EQ(Count(kDrawSlope), 2) << "the slopes stay";
}

TEST_F(KxExtractSlopeDialogTest, SevenStrokesGiveSevenTwoPointLinesWithTheSlopesLineFactor)
{
    tagDRAWDESC* slope = PlaceSlope(AddLayer(QStringLiteral("A")), 0.0, 7);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe(dialog).click(D::kStrokesCheck);
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> lines = LinesAfter(slope);
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(KxDrawDesc::VertexCount(lines[i]), 2) << i;
        const double* d = KxDrawDesc::Slots(lines[i]);
        const double x = 5.0 + 8.0 * double(i);
        EXPECT_EQ(d[0], x) << i;
        EXPECT_EQ(d[1], 10.0) << i;
        EXPECT_EQ(d[2], 5.0) << i;
        EXPECT_EQ(d[4], x) << i;
        EXPECT_EQ(d[5], i % 2 == 0 ? 5.0 : 0.0) << "short and long in turn, " << i;
        EXPECT_EQ(d[6], i % 2 == 0 ? 2.5 : 0.0) << i;
        EXPECT_EQ(KxDrawBase::GetLineFactor(lines[i]), kLineFactor) << i;
    }
}

TEST_F(KxExtractSlopeDialogTest, DeletingTheSlopesAndAddingTheLinesIsOneUndoStep)
{
    PlaceSlope(AddLayer(QStringLiteral("A")), 0.0, 3);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    probe.click(D::kEdgesCheck);
    probe.click(D::kStrokesCheck);
    probe.click(D::kDeleteCheck);
    // Both counts are taken just before OK, so the expectations measure only what OK changes.
    const int linesBefore = Count(kDrawPolyline);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_EQ(Count(kDrawSlope), 0);
    // Two edges and three strokes make five lines.
    EXPECT_EQ(Count(kDrawPolyline), linesBefore + 5);
    // Five additions and one deletion may add only one event; the single undo step below then has
    // to reverse all six.
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(Count(kDrawSlope), 1);
    EXPECT_EQ(Count(kDrawPolyline), linesBefore);
}

TEST_F(KxExtractSlopeDialogTest, TheCountAndTheDeleteCaptionFollowTheNumberOfSlopes)
{
    KxLayer* a = AddLayer(QStringLiteral("A"));
    // The first part runs in its own block and is cancelled, so its dialog pointer cannot be used
    // once the second Start has replaced the task.
    PlaceSlope(a, 0.0);
    {
        D* dialog = Start();
        ASSERT_NE(dialog, nullptr);
        kxw::test::UiProbe probe(dialog);
        EXPECT_EQ(probe.text(D::kCountText), QStringLiteral("1 Böschung"));
        EXPECT_EQ(probe.text(D::kDeleteCheck), QStringLiteral("Böschungselement löschen"));
        // With all slopes on one layer the dialog offers that layer, whereas slopes on different
        // layers give null.
        EXPECT_EQ(dialog->GetLayer(), a);
        dialog->OnCancel();
    }
    // The first slope is still selected after the cancel, so two more make three and both captions
    // change to the plural.
    PlaceSlope(a, 100.0);
    PlaceSlope(a, 200.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(probe.text(D::kCountText), QStringLiteral("3 Böschungen"));
    EXPECT_EQ(probe.text(D::kDeleteCheck), QStringLiteral("Böschungselemente löschen"));
}

TEST_F(KxExtractSlopeDialogTest, ALockedSlopeIsNotDeletedButItsLinesAreExtracted)
{
    tagDRAWDESC* locked = PlaceSlope(AddLayer(QStringLiteral("GESPERRT"), 1), 0.0, 2);
    PlaceSlope(AddLayer(QStringLiteral("OFFEN")), 100.0, 2);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe probe(dialog);
    probe.click(D::kStrokesCheck);
    probe.click(D::kDeleteCheck);
    dialog->OnOK();
    EXPECT_EQ(Count(kDrawSlope), 1);
    // Two strokes from each slope make four lines; fewer would mean that the locked slope had been
    // left out of the extraction as well.
    EXPECT_EQ(sheet->GetElements() ? Count(kDrawPolyline) >= 4 : false, true);
    bool kept = false;
    // The count above says that one slope is left, and this walk says which. `locked` is only
    // compared by address, never read through, so the search works even if the element was
    // deleted.
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        kept = kept || e == locked;
    EXPECT_TRUE(kept);
}

TEST_F(KxExtractSlopeDialogTest, NoTaskWithoutASelectedSlope)
{
    // Nothing was placed, so nothing is selected, and Start has to return null instead of a dialog
    // without slopes.
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr);
}
} // namespace kxextractslopedialogtest
