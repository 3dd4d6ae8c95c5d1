// KxDrawSheet selection: toggling, the snapshot walked by index, counts, focus, images, centroid and extent,
// all/none/inverse with layer visibility, the layer of the selection and deleting with locked elements.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kxseltest::Bare;
using kxseltest::LayerTable;
using kxseltest::Line;
using kxseltest::Put;
using kxseltest::Selected;
using kxseltest::Text;
using kxsheettest::Symbol;

// Builds small sheets in memory and checks what selecting, counting, measuring and deleting do to
// them. Elements made by the support helpers go in through Put without an undo step, SelectElement
// toggles them, and the result is read back through counts or through GetSelectedElement from
// index 0. That index matters, because the walk runs over a snapshot which is rebuilt when index 0
// is asked for. Where layers matter, a private layer table is built first and handed to the sheet,
// since visibility and lock decide what is selected and what can be deleted. The deletion tests
// feed answers through a recording feedback and read the questions back from it.
TEST(KxDrawSheetSelectionTest, SelectingTwiceUnselectsAndEveryChangeSetsTheLayerLink)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    tagDRAWDESC* a = Put(sheet, Symbol(1.0));
    // The link is already 1 before anything is selected, so it has to be set to 0 first; otherwise
    // the check after SelectElement would pass without proving anything.
    EXPECT_EQ(sheet.IsConnectedSelLayer(), 1);
    sheet.ConnectSelLayer(0);
    sheet.SelectElement(a);
    EXPECT_EQ(sheet.IsSelectedElement(a), 1);
    EXPECT_EQ(sheet.IsConnectedSelLayer(), 1);
    // Reset again so that the unselecting call has to set the link by itself.
    sheet.ConnectSelLayer(0);
    sheet.SelectElement(a);
    EXPECT_EQ(sheet.IsSelectedElement(a), 0);
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 0);
    EXPECT_EQ(sheet.IsConnectedSelLayer(), 1);
    // The answer tells whether anything was unselected: 0 here because the second toggle left the
    // selection empty, 1 below with one element selected.
    EXPECT_EQ(sheet.ClearSelection(), 0);
    sheet.SelectElement(a);
    EXPECT_EQ(sheet.ClearSelection(), 1);
    EXPECT_EQ(sheet.GetSelectedElement(0), nullptr);
}

TEST(KxDrawSheetSelectionTest, SnapshotRunsInAddressOrderAndIsRebuiltOnlyFromIndexZero)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    std::vector<tagDRAWDESC*> elements;
    for (int i = 0; i < 5; ++i)
        elements.push_back(Put(sheet, Symbol(i)));
    // Selected from last to first, so the order of the SelectElement calls differs from the order
    // of insertion; the walk below must follow neither but the sorted addresses.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        sheet.SelectElement(*it);
    std::vector<tagDRAWDESC*> byAddress = elements;
    std::sort(byAddress.begin(), byAddress.end());

    // Started after the selecting, so only trace lines written by the walk are counted.
    KxRecordingTrace trace;
    for (std::size_t i = 0; i < byAddress.size(); ++i)
        EXPECT_EQ(sheet.GetSelectedElement(static_cast<std::int64_t>(i)), byAddress[i]);
    // One past the end and a negative index both answer null, which is what ends loops such as the
    // one in Selected().
    EXPECT_EQ(sheet.GetSelectedElement(5), nullptr);
    EXPECT_EQ(sheet.GetSelectedElement(-1), nullptr);
    // Five valid reads and two out of range share a single build, the one made for index 0.
    EXPECT_EQ(trace.Lines().count(QStringLiteral("KxDrawSheet::GetSelectedElement(): Build selectedVector")), 1);

    // A walk that unselects what it visits keeps its snapshot until it asks for index 0 again.
    sheet.SelectElement(byAddress[0]);
    // Index 1 still answers from the old snapshot; a rebuilt one would hold byAddress[2] here, and
    // a loop that unselects as it goes would skip elements.
    EXPECT_EQ(sheet.GetSelectedElement(1), byAddress[1]);
    // The count follows the live selection and is already 4 while the snapshot still holds five
    // entries.
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 4);
    // Asking for index 0 rebuilds the snapshot, so the remaining elements move down by one place.
    EXPECT_EQ(sheet.GetSelectedElement(0), byAddress[1]);
    EXPECT_EQ(sheet.GetSelectedElement(4), nullptr);
    // Two builds, two lines: the count and the reads at other indices trace nothing.
    EXPECT_EQ(trace.Lines().size(), 2);
}

TEST(KxDrawSheetSelectionTest, CountsByLockTypeAndRectangle)
{
    // Declared before the sheet and therefore destroyed after it, because the sheet and the
    // elements hold plain pointers into this table.
    LayerTable layers;
    KxLayer* open = layers.Add(QStringLiteral("OFFEN"), 1, 0);
    KxLayer* locked = layers.Add(QStringLiteral("GESPERRT"), 1, 1);
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    sheet.SetLayers(layers.Get());
    const std::vector<tagDRAWDESC*> elements = {
        Put(sheet, Symbol(1.0, 1.0), open),
        Put(sheet, Symbol(2.0, 1.0), locked),
        Put(sheet, Line({{0.0, 0.0}, {3.0, 3.0}}), open),
        Put(sheet, Text(20.0, 20.0, 4), locked),
    };
    for (tagDRAWDESC* e : elements)
        sheet.SelectElement(e);

    struct Case
    {
        int skipLocked;
        // Element types to leave out of the count; 0 leaves out none.
        unsigned excluded;
        std::int64_t count;
    };
    // Two symbols, a line and a text are selected, one symbol and the text on the locked layer.
    // Without symbols 2 remain, without locked elements the open symbol and the line, with both
    // filters just the line. Excluding slopes changes nothing, as there are none.
    const Case cases[] = {{0, 0, 4}, {0, kDrawSymbol, 2}, {1, 0, 2}, {1, kDrawSymbol, 1}, {0, kDrawSlope, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(sheet.GetSelectedCount(nullptr, c.skipLocked, c.excluded), c.count)
            << c.skipLocked << " " << c.excluded;

    // The old content shows that the message is replaced and, for a count of 0, emptied.
    QString message = QStringLiteral("alt");
    EXPECT_EQ(sheet.GetSelectedCount(&message, 0, 0), 4);
    EXPECT_EQ(message, QStringLiteral("4 Elemente ausgewählt"));
    // The message gives the filtered number, 3 without the text, and not the size of the
    // selection.
    EXPECT_EQ(sheet.GetSelectedCount(&message, 0, kDrawText), 3);
    EXPECT_EQ(message, QStringLiteral("3 Elemente ausgewählt"));
    sheet.ClearSelection();
    EXPECT_EQ(sheet.GetSelectedCount(&message, 0, 0), 0);
    EXPECT_TRUE(message.isEmpty());

    for (tagDRAWDESC* e : elements)
        sheet.SelectElement(e);
    // With a type as its only argument the method counts elements of that type, whereas the third
    // argument used above excludes it.
    EXPECT_EQ(sheet.GetSelectedCount(kDrawSymbol), 2);
    EXPECT_EQ(sheet.GetSelectedCount(kDrawArea), 0);
    EXPECT_EQ(sheet.HasSelSymbol(), 1);
    EXPECT_EQ(sheet.HasSelText(), 1);
    EXPECT_EQ(sheet.HasSelType(kDrawImage), 0);
    // The text box spans 20 .. 22.6 x 20 .. 21; the line's box touches the rectangle's corner.
    EXPECT_EQ(sheet.GetSelectedCount(KxRect(3.0, 3.0, 10.0, 10.0)), 1);
    // The rectangle starts inside the text box, 22 against its right edge at 22.6, so a partial
    // overlap is enough.
    EXPECT_EQ(sheet.GetSelectedCount(KxRect(22.0, 20.5, 30.0, 30.0)), 1);
    EXPECT_EQ(sheet.GetSelectedCount(KxRect(40.0, 40.0, 50.0, 50.0)), 0);
}

TEST(KxDrawSheetSelectionTest, FocusElementIsTheOnlyOneNotOfTheExcludedType)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    tagDRAWDESC* symbol = Put(sheet, Symbol(1.0));
    tagDRAWDESC* text = Put(sheet, Text(5.0, 5.0, 3));
    EXPECT_EQ(sheet.GetFocusElement(), nullptr);
    sheet.SelectElement(symbol);
    EXPECT_EQ(sheet.GetFocusElement(), symbol);
    sheet.SelectElement(text);
    // Two candidates give null rather than the first one; excluding one of the two types below
    // makes the answer unique again.
    EXPECT_EQ(sheet.GetFocusElement(), nullptr);
    EXPECT_EQ(sheet.GetFocusElement(kDrawText), symbol);
    EXPECT_EQ(sheet.GetFocusElement(kDrawSymbol), text);
}

TEST(KxDrawSheetSelectionTest, SelectedImageIsTheOnlySelectedOneOrTheSheetsOnlyOne)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    tagDRAWDESC* symbol = Put(sheet, Symbol(1.0));
    tagDRAWDESC* first = Put(sheet, Bare(kDrawImage));
    EXPECT_EQ(sheet.GetSelectedImage(), first) << "the sheet's only image";
    sheet.SelectElement(symbol);
    // A selected element of another type does not matter as long as the sheet has a single image.
    EXPECT_EQ(sheet.GetSelectedImage(), first);
    tagDRAWDESC* second = Put(sheet, Bare(kDrawImage));
    tagDRAWDESC* third = Put(sheet, Bare(kDrawImage));
    EXPECT_EQ(sheet.GetSelectedImage(), nullptr) << "three images, none selected";
    sheet.SelectElement(second);
    // With several images on the sheet the selection decides, and the symbol that is still
    // selected does not disturb it.
    EXPECT_EQ(sheet.GetSelectedImage(), second);
    sheet.SelectElement(third);
    EXPECT_EQ(sheet.GetSelectedImage(), nullptr) << "two images selected";
    // The symbol and two images are selected, so there is no single focus element either.
    EXPECT_EQ(sheet.GetFocusElement(), nullptr);
}

TEST(KxDrawSheetSelectionTest, CentroidWeighsBoxCentresByAreaAndFallsBackToTheirMean)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    // An empty selection answers zeros, not the result of a division by a total area of 0.
    EXPECT_EQ(sheet.GetSelectedCentroid().x, 0.0);
    EXPECT_EQ(sheet.GetSelectedLength(), 0.0);

    // Boxes 2 x 2 around (1, 1) and 1 x 1 around (10.5, 0.5): ((4 + 10.5) / 5, (4 + 0.5) / 5).
    tagDRAWDESC* big = Put(sheet, Line({{0.0, 0.0}, {2.0, 2.0}}));
    tagDRAWDESC* small = Put(sheet, Line({{10.0, 0.0}, {11.0, 1.0}}));
    sheet.SelectElement(big);
    sheet.SelectElement(small);
    KxPoint centre = sheet.GetSelectedCentroid();
    EXPECT_NEAR(centre.x, 2.9, 1e-12);
    EXPECT_NEAR(centre.y, 0.9, 1e-12);
    // The length is the diagonal of the common box, 0 .. 11 by 0 .. 2, not a sum over the
    // elements.
    EXPECT_NEAR(sheet.GetSelectedLength(), std::hypot(11.0, 2.0), 1e-12);

    // A horizontal and a vertical line have boxes without area: the mean of (2, 0) and (10, 1).
    sheet.ClearSelection();
    // The two boxes from above stay on the sheet but are unselected, so they must not enter the
    // new centroid.
    sheet.SelectElement(Put(sheet, Line({{0.0, 0.0}, {4.0, 0.0}})));
    sheet.SelectElement(Put(sheet, Line({{10.0, 0.0}, {10.0, 2.0}})));
    centre = sheet.GetSelectedCentroid();
    // Both areas are 0, so weighting by area would compute 0 / 0.
    EXPECT_FALSE(std::isnan(centre.x));
    EXPECT_NEAR(centre.x, 6.0, 1e-12);
    EXPECT_NEAR(centre.y, 0.5, 1e-12);
}

TEST(KxDrawSheetSelectionTest, AllInverseAndLayerVisibility)
{
    LayerTable layers;
    // SetInvisibleLayer takes the index of a layer, not its pointer, so both indices are kept.
    int hiddenIndex = -1;
    int shownIndex = -1;
    KxLayer* shown = layers.Add(QStringLiteral("SICHTBAR"), 1, 0, &shownIndex);
    KxLayer* hidden = layers.Add(QStringLiteral("VERSTECKT"), 0, 0, &hiddenIndex);
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    sheet.SetLayers(layers.Get());
    tagDRAWDESC* a = Put(sheet, Symbol(1.0), shown);
    tagDRAWDESC* b = Put(sheet, Symbol(2.0), hidden);
    tagDRAWDESC* c = Put(sheet, Symbol(3.0), shown);

    EXPECT_EQ(sheet.SelectAll(), 1);
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{a, c}));
    // Toggling takes a out and leaves c; the inversion then swaps the two.
    sheet.SelectElement(a);
    EXPECT_EQ(sheet.InvertSelection(), 1);
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{a})) << "the hidden element stays unselected";

    // SelectElement accepts an element on a hidden layer; it is UpdateSelection that drops b
    // again.
    sheet.SelectElement(b);
    sheet.SelectElement(c);
    sheet.UpdateSelection();
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{a, c}));

    int mixed = -1;
    EXPECT_EQ(sheet.GetLayerOfSelected(&mixed), shown);
    EXPECT_EQ(mixed, 0);
    // Now a and c lie on one layer and b on another, which sets the flag.
    sheet.SelectElement(b);
    sheet.GetLayerOfSelected(&mixed);
    EXPECT_EQ(mixed, 1);

    // Unselects the elements of that layer, here a and c, and leaves b although its own layer is
    // hidden too.
    sheet.SetInvisibleLayer(shownIndex);
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{b}));
    sheet.SetInvisibleLayer(99);
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{b}));
    sheet.SetInvisibleLayer(hiddenIndex);
    // Nothing is selected any more, so there is no layer, and the flag goes back from 1 to 0.
    EXPECT_EQ(sheet.GetLayerOfSelected(&mixed), nullptr);
    EXPECT_EQ(mixed, 0);
}

TEST(KxDrawSheetSelectionTest, DeleteSelectedKeepsLockedElementsAndReportsThemOnce)
{
    LayerTable layers;
    KxLayer* open = layers.Add(QStringLiteral("OFFEN"), 1, 0);
    KxLayer* locked = layers.Add(QStringLiteral("GESPERRT"), 1, 1);
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    sheet.SetLayers(layers.Get());
    tagDRAWDESC* a = Put(sheet, Symbol(1.0), open);
    tagDRAWDESC* b = Put(sheet, Symbol(2.0), locked);
    tagDRAWDESC* c = Put(sheet, Symbol(3.0), open);
    Put(sheet, Symbol(4.0), open);
    sheet.SelectAll();
    // SelectAll took all four, since both layers are visible; toggling the last one leaves 1, 2
    // and 3 to delete.
    sheet.SelectElement(sheet.GetLastElement());

    KxRecordingFeedback feedback;
    EXPECT_EQ(sheet.DeleteSelected(feedback), 1);
    // 2 stays because its layer is locked, 4 because it was not selected.
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{2.0, 4.0}));
    // The locked element remains on the sheet but does not remain selected.
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrwSheet"));
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus "
                                                     "Querprofilen) können nicht verändert werden."));
    EXPECT_EQ(sheet.GetUndoEventCount(), 1) << "one group, one event";

    double x = 0.0;
    double y = 0.0;
    sheet.EditUndo(&x, &y);
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
    // Undo links the deleted element itself back in, at its old address and place, so pointers
    // taken before the deletion match again.
    EXPECT_EQ(sheet.GetElements(), a);
    EXPECT_EQ(b->pNext, c);
}

TEST(KxDrawSheetSelectionTest, DeleteSelectedRefusesWithoutChange)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    KxRecordingFeedback feedback;
    tagDRAWDESC* a = Put(sheet, Symbol(1.0));
    EXPECT_EQ(sheet.DeleteSelected(feedback), 0) << "nothing selected";
    sheet.SelectElement(a);
    sheet.LockEdit(1);
    EXPECT_EQ(sheet.DeleteSelected(feedback), 0) << "the sheet is locked";
    sheet.LockEdit(0);
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1.0}));
    // A refused deletion keeps the selection, unlike a successful one.
    EXPECT_EQ(sheet.IsSelectedElement(a), 1);
    // Neither refusal asks or tells the user anything.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxDrawSheetSelectionTest, LargeDeletionAsksAndGoesOnWithoutUndoOrStops)
{
    // More than 5000 steps ask whether the deletion shall be undoable: -2 goes on without undo, 2 cancels.
    struct Case
    {
        std::int64_t answer;
        int result;
        std::size_t left;
    };
    const Case cases[] = {{-2, 1, 1}, {2, 0, 5002}};
    for (const Case& c : cases) {
        LayerTable layers;
        KxLayer* open = layers.Add(QStringLiteral("OFFEN"), 1, 0);
        KxLayer* locked = layers.Add(QStringLiteral("GESPERRT"), 1, 1);
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
        sheet.SetLayers(layers.Get());
        // Put first, so that after the deletion it must be the head of the list and the only
        // element left.
        Put(sheet, Symbol(-1.0), locked);
        // 5001 deletable elements, one more than the limit; with the locked one the sheet holds
        // 5002.
        for (int i = 0; i < 5001; ++i)
            Put(sheet, i % 2 ? Symbol(i) : Bare(kDrawImage), open);
        sheet.SelectAll();

        KxRecordingFeedback feedback;
        // Must be queued before DeleteSelected, which asks its question during the call.
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(sheet.DeleteSelected(feedback), c.result);
        EXPECT_EQ(kxsheettest::ListXs(sheet).size(), c.left) << "answer " << c.answer;
        if (c.result == 0) {
            // Cancelling happens before anything is touched: the elements and the whole selection
            // are still there.
            EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 5002);
            continue;
        }
        EXPECT_EQ(sheet.GetElements()->pLayer, locked);
        EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 0);
        EXPECT_EQ(sheet.CanUndo(), 0) << "nothing recorded";
        // The sheet counts as modified even though no undo step was recorded.
        EXPECT_EQ(sheet.GetModified(), 1);
        ASSERT_EQ(feedback.Questions().size(), 2) << "the undo question, then the locked element";
    }
}
