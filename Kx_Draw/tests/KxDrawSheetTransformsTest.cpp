// KxDrawSheet transforms: every selection form changes the elements and one undo step gives back each element
// byte for byte (and redo the changed bytes), the elements that stay (web maps, fixed images, locked ones), the
// locked-elements note, text turns about an anchor and the orientation flag of a transformation.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace
{
tagDRAWDESC* TransformsText(double x, double y, int align)
{
    return kxsheettest::Text(u"Flur 7", x, y, align);
}

/// The bytes of an element without its list links.
QByteArray TransformsBytes(const tagDRAWDESC* e)
{
    QByteArray bytes(reinterpret_cast<const char*>(e), static_cast<qsizetype>(KxDrawBase::GetElementSize(e)));
    // The first 16 bytes are the two list pointers. They change whenever a neighbour is exchanged,
    // so they are blanked to leave only the element's own content to compare.
    std::memset(bytes.data(), 0, 16);
    return bytes;
}

/// A plane Helmert transformation that turns counter-clockwise by `degrees`, scales by `scale` and shifts.
void TransformsSetHelmert(KxTransformation& t, double degrees, double scale, double tx, double ty)
{
    const double c = scale * std::cos(degrees * std::numbers::pi / 180.0);
    const double s = scale * std::sin(degrees * std::numbers::pi / 180.0);
    // The shift comes first, then the matrix row by row: x' = c x - s y + tx and y' = s x + c y +
    // ty. For 10 degrees and scale 1.1, c is 1.0833 and s is 0.1910, so the point (1, 0) goes to
    // (1.0833, 0.1910) before the shift.
    const double params[8] = {tx, ty, 0.0, c, -s, s, c, 1.0};
    t.SetHzParams(params);
}

// Each test gets a site plan with one open and one locked layer. The feedback object records notes
// and questions, so the tests can tell a silent refusal from a reported one.
class KxDrawSheetTransformsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        // Axis vectors of length 0.1 stand for the scale 0.1 / 100 = 0.001, that is 1:1000.
        const double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        // The 1 has the layer made when the name is not there yet, so the pointer can be used at
        // once.
        open = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("OFFEN"), 1), 0);
        locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
        locked->SetLock(1);
    }

    // Adds without an undo step, so the first step in the history is the change under test. The
    // sheet accepts and selects elements on the locked layer too; the lock takes effect in the
    // operations.
    tagDRAWDESC* Add(tagDRAWDESC* e, KxLayer* layer = nullptr)
    {
        e->pLayer = layer ? layer : open;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }

    // Values such as 101.3 and 0.35 have no exact binary form. An undo that merely calculated
    // backwards could miss them in the last bit, which the byte comparison would show.
    tagDRAWDESC* Symbol(double x, double y, double angle = 30.0)
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 1);
        double* d = KxDrawDesc::Slots(e);
        d[0] = x;
        d[1] = y;
        d[2] = 101.3;
        d[3] = 0.35;
        d[4] = angle;
        return e;
    }

    /// Three vertices with an arc (bulge 0.4) on the first segment.
    tagDRAWDESC* ArcLine()
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 3, 1, 0);
        KxDrawBase::SetVertexCount(e, 3);
        double* d = KxDrawDesc::Slots(e);
        const double v[12] = {0.1, 0.2, 1.0, 0.0, 10.3, 0.7, 2.0, 0.0, 10.9, 5.3, 3.0, 0.0};
        std::memcpy(d, v, sizeof v);
        // The first 12 slots are the three vertices with four slots each, x and y leading. The arc
        // data follow them, with the bulge 0.4 in slot 16, where the unequal scale test looks for
        // it.
        d[12] = 1.0;
        d[13] = 1.0;
        d[14] = 0.0;
        d[15] = 1.0;
        d[16] = 0.4;
        return e;
    }

    // Slot 3 is the angle, 5 degrees here. The fixed flag makes a turn pass the image by.
    tagDRAWDESC* Image(double x, double y, bool fixed)
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawImage, 4);
        double* d = KxDrawDesc::Slots(e);
        d[0] = x;
        d[1] = y;
        d[2] = 0.01;
        d[3] = 5.0;
        if (fixed) e->nInfo |= kImageFixed;
        return e;
    }

    /// A slope between an upper edge with an arc and a straight lower edge, with one hatch line.
    tagDRAWDESC* Slope()
    {
        tagDRAWDESC* upper = ArcLine();
        tagDRAWDESC* lower = ArcLine();
        // Only the y slot of each vertex is lowered, by 3, so the lower edge runs from -2.8 to 2.3
        // below the upper one.
        double* d = KxDrawDesc::Slots(lower);
        for (int i = 0; i < 3; ++i)
            d[4 * i + 1] -= 3.0;
        tagDRAWDESC* slope = KxDrawBase::CreateSlope(upper, lower, 20.0, 0.5, 1, kPenInfo, nullptr, 1.0);
        // CreateSlope does not take over the two edges, and ReCalcSlope returns a new element
        // instead of changing its argument. Three blocks are therefore freed here and only the
        // hatched slope goes to the caller.
        KxDrawBase::FreeElement(upper);
        KxDrawBase::FreeElement(lower);
        tagDRAWDESC* hatched = KxDrawSheet::ReCalcSlope(slope);
        KxDrawBase::FreeElement(slope);
        return hatched;
    }

    // The elements are taken from head to tail, so equal snapshots also mean the same number of
    // elements in the same order.
    std::vector<QByteArray> Snapshot() const
    {
        std::vector<QByteArray> all;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            all.push_back(TransformsBytes(e));
        return all;
    }

    bool Undo() { return kxsheettest::UndoStep(sheet); }
    bool Redo()
    {
        if (!sheet.CanRedo()) return false;
        double x = 0.0;
        double y = 0.0;
        sheet.EditRedo(&x, &y);
        return true;
    }

    // The layers are declared before the sheet and so outlive it; the elements in the sheet point
    // to them.
    KxLayers layers{1};
    KxLayer* open = nullptr;
    KxLayer* locked = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxDrawSheetTransformsTest, UndoGivesBackEveryElementByteForByte)
{
    KxTransformation turn;
    TransformsSetHelmert(turn, 10.0, 1.1, 3.7, -1.9);
    const struct
    {
        const char* what;
        // The operations have different parameter lists. Wrapping each one in the same signature
        // lets all of them run through one and the same check.
        std::function<int(KxDrawSheet&, KxFeedback&)> change;
    } cases[] = {
        {"move", [](KxDrawSheet& s, KxFeedback& f) { return s.MoveSelElements(0.1, 0.7, 0.3, 0, 0, 0, f); }},
        {"turn about a point",
         [](KxDrawSheet& s, KxFeedback& f) { return s.RotBaseSelElements(1.1, 2.2, 33.3, 1, 0, f); }},
        {"sizes", [](KxDrawSheet& s, KxFeedback& f) { return s.ScaleSelElements(0, 1.37, f); }},
        {"symbol sizes",
         [](KxDrawSheet& s, KxFeedback& f) { return s.ScaleSelElements(0.7, -1, KxCoreServices::Get(), f); }},
        {"unequal scale",
         [](KxDrawSheet& s, KxFeedback& f) { return s.ScaleSelElements(1.3, 0.7, 1.1, 2.0, 1.0, 0.3, 0, 1, 0, f); }},
        {"transformation", [&turn](KxDrawSheet& s, KxFeedback& f) { return s.TransformSelElements(&turn, 0, 1, f); }},
    };
    for (const auto& c : cases) {
        // Contents and history are emptied for each case. ClearUndo with 0 does so without asking,
        // which keeps the list of questions empty for the check at the end.
        sheet.DeleteContents(1);
        sheet.ClearUndo(0, feedback);
        Add(Symbol(3.3, 4.4));
        Add(ArcLine());
        Add(TransformsText(7.7, 1.9, 11));
        Add(Image(2.3, 5.1, false));
        Add(Slope());
        const std::vector<QByteArray> before = Snapshot();
        ASSERT_EQ(c.change(sheet, feedback), 1) << c.what;
        const std::vector<QByteArray> after = Snapshot();
        // Without this check an operation that does nothing would pass, since undo would trivially
        // match the first snapshot.
        EXPECT_NE(after, before) << c.what;
        ASSERT_TRUE(Undo()) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        ASSERT_TRUE(Redo()) << c.what;
        EXPECT_EQ(Snapshot(), after) << c.what;
        ASSERT_TRUE(Undo()) << c.what;
        // The second undo shows that the redo has left the record usable: whatever it saved has to
        // last for more than one round trip.
        EXPECT_EQ(Snapshot(), before) << c.what << " (second undo)";
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDrawSheetTransformsTest, UnequalScaleDropsTheArcAndUndoBringsItBack)
{
    tagDRAWDESC* line = Add(ArcLine());
    // Scaling x by 2 and y by 1 turns a circular arc into an elliptical one, which a bulge cannot
    // describe, so the arc has to go. Undo cannot calculate it back and must have kept it.
    ASSERT_EQ(sheet.ScaleSelElements(2.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0, 0, 0, feedback), 1);
    EXPECT_EQ(KxDrawDesc::BulgeCount(line), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(KxDrawDesc::BulgeCount(line), 1);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(line)[16], 0.4);
}

TEST_F(KxDrawSheetTransformsTest, MoveLeavesWebMapsAndLockedElementsWhereTheyAre)
{
    tagDRAWDESC* map = Add(KxDrawBase::AllocElement(kDrawWMS, 4));
    tagDRAWDESC* symbol = Add(Symbol(1.0, 1.0));
    tagDRAWDESC* fixedSymbol = Add(Symbol(2.0, 2.0), locked);
    const QByteArray mapBefore = TransformsBytes(map);
    // The shift takes the open symbol from x = 1 to 6. The web map and the symbol on the locked
    // layer are selected as well but stay, and the answer is still 1 because something moved.
    ASSERT_EQ(sheet.MoveSelElements(5.0, -1.0, 0.0, 0, 0, 0, feedback), 1);
    EXPECT_EQ(TransformsBytes(map), mapBefore);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol)[0], 6.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(fixedSymbol)[0], 2.0);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "something moved: no note";
    ASSERT_TRUE(Undo());
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol)[0], 1.0);
    sheet.ClearSelection();
    sheet.SelectElement(fixedSymbol);
    // Now the locked symbol is the only one selected. Nothing can move, so the answer is 0 and one
    // note tells the user why.
    EXPECT_EQ(sheet.MoveSelElements(5.0, -1.0, 0.0, 0, 0, 0, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Gesperrte Zeichenelemente")));
}

TEST_F(KxDrawSheetTransformsTest, TurnKeepsFixedImagesSilentlyAndNotesLockedOnes)
{
    tagDRAWDESC* image = Add(Image(4.0, 4.0, true));
    tagDRAWDESC* symbol = Add(Symbol(1.0, 0.0));
    // The element store turns with the design's degree constant 57.2957795: 1e-9 of rounding at 1 cm.
    ASSERT_EQ(sheet.RotBaseSelElements(0.0, 0.0, 90.0, 0, 0, feedback), 1);
    // The image stays without a note, while the symbol goes from (1, 0) to (0, 1).
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(image)[0], 4.0);
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[0], 0.0, 1e-8);
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[1], 1.0, 1e-8);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(sheet.IsSelectedElement(image)) << "the turn leaves the selection";
    tagDRAWDESC* fixedSymbol = Add(Symbol(2.0, 0.0), locked);
    ASSERT_EQ(sheet.RotBaseSelElements(0.0, 0.0, 90.0, 0, 0, feedback), 1);
    EXPECT_EQ(feedback.Messages().size(), 1) << "a locked element: the note, the others still turn";
    // The second quarter turn takes the open symbol from (0, 1) on to (-1, 0); the locked one
    // keeps its place at x = 2.
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[0], -1.0, 1e-8);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(fixedSymbol)[0], 2.0);
}

TEST_F(KxDrawSheetTransformsTest, SymbolSizeResetWithoutNamedSymbolsLeavesNoGroupOpen)
{
    tagDRAWDESC* symbol = Add(Symbol(1.0, 1.0));
    // The symbol carries no name, so there is no size to go back to: the answer is 0, one note
    // appears and the size stays 0.35.
    EXPECT_EQ(sheet.ScaleSelElements(-1.0, -1, KxCoreServices::Get(), feedback), 0);
    EXPECT_EQ(feedback.Messages().size(), 1);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol)[3], 0.35);
    // A later change is a step of its own: no group was left open.
    ASSERT_EQ(sheet.MoveSelElements(1.0, 0.0, 0.0, 0, 0, 0, feedback), 1);
    ASSERT_TRUE(Undo());
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol)[0], 1.0);
    // One undo empties the history, so the refused reset has not left a step of its own either.
    EXPECT_EQ(sheet.CanUndo(), 0);
}

TEST_F(KxDrawSheetTransformsTest, TextTurnsAboutTheAnchorOfTheAlignment)
{
    const struct
    {
        int own;
        // In a code the tens digit picks the row and the units digit the column of the text box,
        // each from 1 to 3: 22 is the centre and 33 the corner opposite 11. The code 0 means the
        // text's own alignment.
        int about;
        bool referenceStays;
    } cases[] = {
        {11, 0, true}, {11, 11, true}, {10, 33, true}, {11, 33, false}, {22, 13, false}, {31, 22, false},
    };
    for (const auto& c : cases) {
        tagDRAWDESC* text = TransformsText(5.0, 3.0, c.own);
        // The fixed point is taken before the turn, because afterwards the corners of the box have
        // moved.
        const KxPoint pivot = c.referenceStays ? KxPoint(5.0, 3.0) : kxsheettest::TextAnchor(text, c.about);
        KxDrawSheet::RotateText(text, c.about, 70.0);
        const double* d = KxDrawDesc::Slots(text);
        EXPECT_DOUBLE_EQ(d[KxDrawDesc::kTextAngle], 70.0) << c.own << " about " << c.about;
        EXPECT_EQ(text->nInfo, static_cast<std::uint32_t>(c.own)) << "the text keeps its own alignment";
        const KxPoint now = c.referenceStays ? KxPoint(d[0], d[1]) : kxsheettest::TextAnchor(text, c.about);
        // The box corners come from the store's turn with its degree constant 57.2957795.
        EXPECT_NEAR(now.x, pivot.x, 1e-8) << c.own << " about " << c.about;
        EXPECT_NEAR(now.y, pivot.y, 1e-8) << c.own << " about " << c.about;
        // The insertion point must really have travelled. Otherwise a text that turned about its
        // own point could go unnoticed.
        if (!c.referenceStays) {
            EXPECT_GT(std::hypot(d[0] - 5.0, d[1] - 3.0), 0.1) << c.own << " about " << c.about;
        }
        // The text was not added to a sheet, so the test has to free it.
        KxDrawBase::FreeElement(text);
    }
}

TEST_F(KxDrawSheetTransformsTest, OrientationTurnsSymbolsAndTextsWhileImagesAlwaysTurn)
{
    // A counter-clockwise turn of the world by 10 degrees turns what follows it counter-clockwise too.
    KxTransformation turn;
    TransformsSetHelmert(turn, 10.0, 1.0, 0.0, 0.0);
    for (int orientation : {0, 1}) {
        sheet.DeleteContents(1);
        tagDRAWDESC* symbol = Add(Symbol(1.0, 1.0, 30.0));
        tagDRAWDESC* text = Add(TransformsText(2.0, 2.0, 11));
        tagDRAWDESC* image = Add(Image(3.0, 3.0, false));
        ASSERT_EQ(sheet.TransformSelElements(&turn, 0, orientation, feedback), 1);
        // The transformation's angle comes with the design's degree constant: 2e-9 degrees of rounding.
        EXPECT_NEAR(KxDrawDesc::Slots(symbol)[4], orientation ? 40.0 : 30.0, 1e-8) << orientation;
        // The text starts at 0 degrees and follows the turn to 10 only with the orientation flag.
        // The symbol behaves likewise, from 30 to 40.
        EXPECT_NEAR(KxDrawDesc::Slots(text)[KxDrawDesc::kTextAngle], orientation ? 10.0 : 0.0, 1e-8) << orientation;
        // The image has no such choice: 5 degrees become 15 in both rounds.
        EXPECT_NEAR(KxDrawDesc::Slots(image)[3], 15.0, 1e-8) << orientation;
    }
}

TEST_F(KxDrawSheetTransformsTest, EditLockKeepsEveryElement)
{
    tagDRAWDESC* symbol = Add(Symbol(1.0, 1.0));
    const QByteArray before = TransformsBytes(symbol);
    // The edit lock concerns the whole sheet, unlike a layer's lock, so even an element on the
    // open layer is refused and each operation answers 0.
    sheet.LockEdit(1);
    EXPECT_EQ(sheet.MoveSelElements(1.0, 1.0, 0.0, 0, 0, 0, feedback), 0);
    EXPECT_EQ(sheet.RotBaseSelElements(0.0, 0.0, 10.0, 1, 1, feedback), 0);
    EXPECT_EQ(sheet.CopySelElements(1.0, 1.0, feedback), 0);
    sheet.LockEdit(0);
    EXPECT_EQ(TransformsBytes(symbol), before);
    // Refused operations must not leave empty steps in the history.
    EXPECT_EQ(sheet.CanUndo(), 0);
}

TEST_F(KxDrawSheetTransformsTest, CopiesAreMovedSelectedAndUndoneInOneStep)
{
    tagDRAWDESC* symbol = Add(Symbol(1.0, 1.0));
    Add(Symbol(2.0, 2.0), locked);
    // Two symbols are selected but only the open one is copied, from x = 1 to 11. The selection
    // passes from the originals to the copy.
    ASSERT_EQ(sheet.CopySelElements(10.0, 0.0, feedback), 1);
    tagDRAWDESC* copy = sheet.GetLastElement();
    ASSERT_NE(copy, symbol);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(copy)[0], 11.0);
    EXPECT_TRUE(sheet.IsSelectedElement(copy));
    EXPECT_FALSE(sheet.IsSelectedElement(symbol));
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 1) << "the locked element is not copied";
    ASSERT_TRUE(Undo());
    // After the undo the tail is the locked symbol again, with the original directly before it, so
    // the copy has left the list.
    EXPECT_EQ(sheet.GetLastElement()->pPrev, symbol);
}
