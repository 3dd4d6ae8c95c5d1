// KxDrawSheet life cycle: construction of plain and profile sheets, Start and DeleteContents, the changed state,
// the element questions, viewports and the view state.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using kxsheettest::Fill;
using kxsheettest::KxFakeProfileSet;
using kxsheettest::KxViewportSheet;
using kxsheettest::ListXs;
using kxsheettest::Symbol;

// An untouched sheet has no undo memory yet: GetUndo(0) only looks and answers null, whereas
// GetUndo(1), as the undo tests use it, makes one. The event position -1 means that no event has
// been done.
TEST(KxDrawSheetTest, NewSheetStartsWithTheDefaults)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    EXPECT_EQ(sheet.GetType(), kSheetDrawing);
    EXPECT_EQ(sheet.GetName(), QStringLiteral("Blatt"));
    EXPECT_EQ(sheet.GetModified(), 0);
    EXPECT_EQ(sheet.IsLocked(), 0);
    EXPECT_EQ(sheet.GetUndo(0), nullptr);
    EXPECT_EQ(sheet.GetUndoEventPos(), -1);
    EXPECT_EQ(sheet.CanUndo(), 0);
    EXPECT_EQ(sheet.CanRedo(), 0);
    std::uint32_t colour = 0;
    // Each output starts with a value other than the expected one, so a getter that leaves it
    // unwritten fails the test.
    int visible = 0, own = 1, check = 1;
    sheet.GetViewParameters(&colour, &visible, &own, &check);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(check, 0);
    double y = 0.0;
    EXPECT_EQ(sheet.GetFactors(&y), 1.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(sheet.IsValidView(), 0);
    // Each output is optional. The call checks nothing but that four null pointers are accepted.
    sheet.GetViewParameters(nullptr, nullptr, nullptr, nullptr);
}

TEST(KxDrawSheetTest, TypeNames)
{
    const struct
    {
        unsigned type;
        const char* name;
    } cases[] = {{0, "Lageplan"}, {1, "Profilplan"}, {2, "Querprofil"}, {3, "Zeichnung"}, {4, "Planrahmen"}, {5, ""},
                 {6, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxDrawSheet::GetTypeName(c.type), QString::fromUtf8(c.name)) << c.type;
}

TEST(KxDrawSheetTest, StartSetsTheTransformationAndSwitchesClippingOff)
{
    KxDrawSheet sheet(0.0, 0.0, nullptr, kSheetSitePlan, QStringLiteral("Lage"));
    // 1:500 turned by 30 degrees: axis vectors of length 100 x 0.002.
    const double a = 0.2 * std::cos(0.5235987755982988), b = 0.2 * std::sin(0.5235987755982988);
    // Slots 0 and 1 are the origin, 2 to 5 the two axis vectors. With a = 0.1732 and b = 0.1 each
    // vector has length 0.2, and 0.2 / 100 gives the scale 0.002 asked for below.
    const double params[8] = {12000.0, 5000.0, a, b, -b, a, 60.0, 40.0};
    EXPECT_EQ(sheet.Start(params, 0, 1, 1), 1);
    EXPECT_NEAR(sheet.GetXScale(), 0.002, 1e-15);
    EXPECT_NEAR(sheet.GetYScale(), 0.002, 1e-15);
    double stored[6];
    sheet.GetTransParams(stored);
    // The six values must come back bit for bit, so Start may not normalise or recompute them. The
    // last two of the eight are not part of this answer.
    EXPECT_EQ(std::memcmp(stored, params, sizeof(stored)), 0);
    EXPECT_TRUE(sheet.GetClipWindow().IsRectEmpty());
    // Far outside any paper: still drawn.
    sheet.AddToLine(-1e6, -1e6, 0);
    sheet.AddToLine(1e6, 1e6, 1);
    sheet.Close();
    EXPECT_NE(sheet.GetElements(), nullptr);
    // Drawing straight into the sheet records no undo step and does not count as a change,
    // although an element now exists.
    EXPECT_EQ(sheet.GetModified(), 0);
}

TEST(KxDrawSheetTest, StartClearsContentsAndUndoOnlyWhenAsked)
{
    const double params[8] = {0.0, 0.0, 100.0, 0.0, 0.0, 100.0, 60.0, 40.0};
    const struct
    {
        int clear;
        int clearUndo;
        std::size_t elements;
        int canUndo;
    } cases[] = {{0, 0, 2, 1}, {1, 0, 0, 1}, {0, 1, 2, 0}};
    // Each round starts with element 1, added without undo, and element 2, added with it. The two
    // flags work independently: with 1, 0 the list is empty while the undo step remains, with 0, 1
    // both elements stay and the history is gone.
    for (const auto& c : cases) {
        KxDrawSheet sheet(0.0, 0.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
        Fill(sheet, {1.0});
        sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(2.0), 1);
        sheet.Start(params, 1, c.clear, c.clearUndo);
        EXPECT_EQ(ListXs(sheet).size(), c.elements) << c.clear << c.clearUndo;
        EXPECT_EQ(sheet.GetUndo(0)->CanUndo(), c.canUndo) << c.clear << c.clearUndo;
        // The sheet still counts as changed in all three cases, even when the history that
        // recorded the change has been dropped.
        EXPECT_EQ(sheet.GetModified(), 1);
    }
}

TEST(KxDrawSheetTest, ModifiedFollowsTheUndoMemoryUntilReset)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
    sheet.EditReplace(nullptr, nullptr, Symbol(1.0), 1);
    EXPECT_EQ(sheet.GetModified(), 1);
    // This marks the present place in the history as the unchanged one. Undo moves away from it
    // and gives 1, redo returns to it and gives 0.
    sheet.SetModified(0);
    EXPECT_EQ(sheet.GetModified(), 0);
    double x = 0.0, y = 0.0;
    sheet.EditUndo(&x, &y);
    EXPECT_EQ(sheet.GetModified(), 1);
    sheet.EditRedo(&x, &y);
    EXPECT_EQ(sheet.GetModified(), 0);
    // The flag can also be forced without any step: the history stands at the marked place, yet
    // the answer is 1.
    sheet.SetModified(1);
    EXPECT_EQ(sheet.GetModified(), 1);
}

TEST(KxDrawSheetTest, ProfileSheetTakesThePlanAndIsDrawnOnFirstQuestion)
{
    // The plan is declared before the sheet that points to it, so it is destroyed after the sheet.
    KxFakeProfileSet set;
    set.needRedraw = 1;
    KxDrawSheet sheet(&set, nullptr);
    EXPECT_EQ(sheet.GetType(), kSheetProfilePlan);
    EXPECT_EQ(sheet.GetName(), QStringLiteral("Achse 1"));
    EXPECT_EQ(sheet.GetProfileSet(), &set);
    EXPECT_EQ(set.draws, 0);
    // The question itself triggers Draw, which adds one symbol and resets needRedraw. The second
    // question therefore finds the symbol without drawing again, and draws stays at 1.
    EXPECT_EQ(sheet.HasElements(0), 1);
    EXPECT_EQ(set.draws, 1);
    EXPECT_EQ(sheet.HasElements(0), 1);
    EXPECT_EQ(set.draws, 1);
}

TEST(KxDrawSheetTest, ViewportsCountOnlyWhenAsked)
{
    KxViewportSheet frame(60.0, 40.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    KxViewportSheet child(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lage"));
    KxViewportSheet other(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Andere"));
    EXPECT_EQ(frame.HasElements(1), 0);
    frame.AddViewport(new KxPeephole(&frame, &child));
    // With 1 a viewport counts as content, with 0 only the element list does, and that is still
    // empty.
    EXPECT_EQ(frame.HasElements(1), 1);
    EXPECT_EQ(frame.HasElements(0), 0);
    const std::vector<KxDrawSheet*> sheets{&other, &frame, &child};
    // The relation has a direction: the frame shows the child, so the child is in use but the
    // frame is not. The unrelated sheet in the list must not match.
    EXPECT_EQ(child.IsUsedInViewPort(sheets), 1);
    EXPECT_EQ(other.IsUsedInViewPort(sheets), 0);
    EXPECT_EQ(frame.IsUsedInViewPort(sheets), 0);
    // Deleting the contents deletes the viewports too, which also ends the use of the child sheet.
    frame.DeleteContents(1);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
    EXPECT_EQ(child.IsUsedInViewPort(sheets), 0);
}

TEST(KxDrawSheetTest, ElementQuestions)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
    Fill(sheet, {1.0});
    EXPECT_EQ(sheet.HasElementsOfType(kDrawSymbol), 1);
    EXPECT_EQ(sheet.HasElementsOfType(kDrawText), 0);
    EXPECT_EQ(sheet.HasNamedSymbol(), 0);
    tagDRAWDESC* named = KxDrawBase::AllocElement(kDrawSymbol, 8);
    // Six UTF-16 units make 12 bytes; the terminator is not copied.
    std::memcpy(KxDrawBase::GetPointersOfElement(named, nullptr), u"P17|12", 12);
    sheet.AddElement(named, 0);
    EXPECT_EQ(sheet.HasNamedSymbol(), 1);
}

TEST(KxDrawSheetTest, CrossSectionsKeepNoViewState)
{
    // Both types get the same calls. A cross section ignores the setters and keeps answering
    // factor 1 and scroll position (0, 0).
    for (unsigned type : {kSheetSitePlan, kSheetCrossSection}) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, type, QStringLiteral("Z"));
        sheet.SetFactors(2.5, 4.0);
        sheet.SetScrollPos(QPoint(30, -7));
        const bool kept = type != kSheetCrossSection;
        double y = 0.0;
        EXPECT_EQ(sheet.GetFactors(&y), kept ? 2.5 : 1.0);
        EXPECT_EQ(y, kept ? 4.0 : 1.0);
        EXPECT_EQ(sheet.GetScrollPos(), kept ? QPoint(30, -7) : QPoint());
        // Nothing here calls SetValidView(1): on the site plan, setting the view state is enough
        // to make it valid.
        EXPECT_EQ(sheet.IsValidView(), kept ? 1 : 0);
        sheet.SetValidView(0);
        EXPECT_EQ(sheet.IsValidView(), 0);
    }
}
