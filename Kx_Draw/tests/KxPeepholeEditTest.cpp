// The geometry and the rebuild behind the viewport dialogs: the vertex box ignores arcs, moving puts the box's
// lower-left corner on the click, fitting maps the box onto the rectangle (hand calculations), tiny rectangles and
// flat borders do not fit; the sheet choice leaves out the frame and sheets with viewports; the display words sit at
// the layers' table indexes; the rebuild carries the shift with the border's centre (or keeps it), gives a child
// sheet elsewhere the default placement and reports the lost grid, keeps a grid whose shift stays, and one undo
// brings the old viewport back untouched.

#include "elements/KxPeepholeEdit.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

#include <memory>
#include <vector>

namespace kxpeepholeedittest
{
using E = KxPeepholeEdit;
using Owned = std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)>;

// Wraps a raw element so that it is released through FreeElement. Use it for elements a test
// keeps; a border that Rebuild accepts must stay unwrapped, since the new viewport owns it and it
// would be freed twice.
Owned Own(tagDRAWDESC* e)
{
    return Owned(e, KxDrawBase::FreeElement);
}

std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> v;
    KxDrawArcs::GetVerticesOfPolyline(e, v, 1);
    return v;
}

// Compares order as well as position, including the repeated first point of a closed line. The
// size check ends only this helper, not the calling test, and keeps the loop within both lists.
void ExpectVertices(const tagDRAWDESC* e, const std::vector<std::pair<double, double>>& expected)
{
    const std::vector<tagPOLYVERTEX> v = Vertices(e);
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, expected[i].first, 1e-9) << "vertex " << i;
        EXPECT_NEAR(v[i].y, expected[i].second, 1e-9) << "vertex " << i;
    }
}

TEST(KxPeepholeEditGeometry, TheVertexBoxLeavesArcsOut)
{
    // A 10 x 10 square whose bottom side is a half circle (bulge 1) swinging 5 below it.
    std::vector<tagPOLYVERTEX> v(5);
    // The fourth value is the bulge of the side that starts at this vertex: 1 makes a half circle
    // over the side of length 10, so its radius and depth are 5.
    v[0] = {0.0, 0.0, 0.0, 1.0, 0.0, 0};
    v[1] = {10.0, 0.0, 0.0, 0.0, 0.0, 0};
    v[2] = {10.0, 10.0, 0.0, 0.0, 0.0, 0};
    v[3] = {0.0, 10.0, 0.0, 0.0, 0.0, 0};
    v[4] = {0.0, 0.0, 0.0, 0.0, 0.0, 0};
    std::vector<tagPOLYVERTEX> approximated;
    // The arc becomes a chain of short chords. Their points lie below the square, and the vertex
    // box has to tell them from real corners.
    KxDrawArcs::ApproxPolyline(v, approximated, 0.01);
    Owned square = Own(KxDrawArcs::CreateItemFromVertices(approximated, kDrawPolyline, 0));
    ASSERT_NE(square, nullptr);
    KxRect element;
    KxDrawBase::GetMinMaxOfElement(square.get(), &element, 1.0);
    // The full height is about 10 + 5 = 15. Without this check the test would also pass for an
    // element that had lost its arc.
    ASSERT_GT(element.Height(), 14.0) << "the element's own box holds the arc";
    const KxRect box = E::VertexBox(square.get());
    EXPECT_DOUBLE_EQ(box.left, 0.0);
    EXPECT_DOUBLE_EQ(box.bottom, 0.0);
    EXPECT_DOUBLE_EQ(box.right, 10.0);
    EXPECT_DOUBLE_EQ(box.top, 10.0);
    // No element gives an empty box.
    EXPECT_TRUE(E::VertexBox(nullptr).IsRectEmpty());
}

TEST(KxPeepholeEditGeometry, MovingPutsTheLowerLeftCornerOnThePoint)
{
    Owned border = Own(kxviewtest::Border(10.0, 10.0, 30.0, 20.0));
    // The lower-left corner (10, 10) goes to (-2.5, 7), a shift of (-12.5, -3), so the opposite
    // corner (30, 20) lands on (17.5, 17).
    E::MoveTo(border.get(), -2.5, 7.0);
    ExpectVertices(border.get(), {{-2.5, 7.0}, {17.5, 7.0}, {17.5, 17.0}, {-2.5, 17.0}, {-2.5, 7.0}});
}

TEST(KxPeepholeEditGeometry, FittingMapsTheVertexBoxOntoTheRectangle)
{
    // Corners given right-top first: the rectangle is (40, 5) - (60, 25); sx = 20 / 20, sy = 20 / 10.
    Owned border = Own(kxviewtest::Border(10.0, 10.0, 30.0, 20.0));
    // Each point is measured from the box's lower-left corner, scaled and put onto the
    // rectangle's: (30, 20) becomes (40 + 20 * 1, 5 + 10 * 2) = (60, 25).
    E::Fit(border.get(), KxPoint(60.0, 25.0), KxPoint(40.0, 5.0));
    ExpectVertices(border.get(), {{40.0, 5.0}, {60.0, 5.0}, {60.0, 25.0}, {40.0, 25.0}, {40.0, 5.0}});
    // A triangle (0, 0), (4, 0), (0, 2) into (10, 10) - (12, 14): sx = 0.5, sy = 2.
    Owned triangle = Own(kxseltest::Line({{0.0, 0.0}, {4.0, 0.0}, {0.0, 2.0}}));
    E::Fit(triangle.get(), KxPoint(10.0, 10.0), KxPoint(12.0, 14.0));
    // The vertex (0, 2) becomes (10 + 0 * 0.5, 10 + 2 * 2) = (10, 14).
    ExpectVertices(triangle.get(), {{10.0, 10.0}, {12.0, 10.0}, {10.0, 14.0}});
}

TEST(KxPeepholeEditGeometry, OnlyRectanglesAndBordersLargerThanTheToleranceFit)
{
    struct Case
    {
        const char* what;
        KxPoint first;
        KxPoint second;
        std::vector<std::pair<double, double>> border;
        bool fits;
    };
    // The diagonal alone does not decide: a rectangle of 3 x 0.4 has one longer than 3 and still
    // does not fit, because its height is below the tolerance. Width and height of the border's
    // box are held to the same limit, which also rules out a division by zero when the scale is
    // computed.
    const std::vector<Case> cases = {
        {"a rectangle of 3 x 4", {0.0, 0.0}, {3.0, 4.0}, {{0, 0}, {2, 0}, {2, 1}, {0, 0}}, true},
        {"a diagonal of 0.5 against the tolerance 0.5", {1.0, 1.0}, {1.3, 1.4}, {{0, 0}, {2, 0}, {2, 1}}, false},
        {"a flat border (height 0)", {0.0, 0.0}, {3.0, 4.0}, {{0, 0}, {2, 0}, {5, 0}}, false},
        {"a border 0.4 wide", {0.0, 0.0}, {3.0, 4.0}, {{0, 0}, {0.4, 0}, {0.4, 3}}, false},
        {"a flat rectangle would flatten the border", {0.0, 0.0}, {3.0, 0.0}, {{0, 0}, {2, 0}, {2, 1}}, false},
        {"a rectangle 0.4 high", {0.0, 0.0}, {3.0, 0.4}, {{0, 0}, {2, 0}, {2, 1}}, false},
    };
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> v;
        for (const auto& p : c.border)
            v.push_back({p.first, p.second, 0.0, 0.0, 0.0, 0});
        Owned border = Own(KxDrawArcs::CreateItemFromVertices(v, kDrawPolyline, 0));
        EXPECT_EQ(E::CanFit(c.first, c.second, border.get(), 0.5), c.fits) << c.what;
    }
}

// Calls the rebuild directly, without a dialog or an open view. The choice member stands for what
// a dialog would collect, and it begins as an exact picture of the viewport; a test alters just
// the part it is about.
class KxPeepholeEditTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        child = AddSheet(QStringLiteral("Lageplan"));
        frame = AddSheet(QStringLiteral("Rahmen"), kSheetPlanFrame);
        // The border spans (10, 10) - (30, 20) on the frame: its box centre is (20, 15).
        viewport = AddPeephole(frame, child, 10.0, 10.0, 30.0, 20.0);
        viewport->SetTransParams(3.0, 4.0, 0.5, 0.5, 30.0);
        viewport->RememberTrans();
        viewport->SetFixed(0, KxFeedback::Silent());
        // Display, child and border flag together match the viewport, so HasChanged is false until
        // a test changes one of them.
        viewport->GetLayerDisplay(&choice.display);
        choice.child = child;
        choice.borderFlag = 1;
    }

    /// A sheet whose only line lies far away from everything the others hold.
    KxDrawSheet* AddFarSheet(const QString& name)
    {
        // The sheet's area, 100 x 50 cm, is in the last two values.
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, kSheetSitePlan, name, -1);
        kxviewtest::RedLine(sheet, {{900.0, 900.0}, {950.0, 940.0}});
        doc.EndSheet();
        return doc.GetSheet(doc.GetSheetCount(-1) - 1);
    }

    // Returns a copy the caller owns: either wrap it with Own or give it to a Rebuild that
    // succeeds.
    tagDRAWDESC* WorkingBorder() const { return KxDrawBase::CopyElement(viewport->GetBorder(0), 0); }

    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    KxPeephole* viewport = nullptr;
    E::Choice choice;
};

TEST_F(KxPeepholeEditTest, TheChoiceLeavesOutTheFrameAndSheetsWithViewports)
{
    KxDrawSheet* other = AddSheet(QStringLiteral("Rahmen 2"), kSheetPlanFrame);
    AddPeephole(other, child, 0.0, 0.0, 5.0, 5.0);
    KxDrawSheet* free = AddSheet(QStringLiteral("Zeichnung"), kSheetDrawing);
    const std::vector<KxDrawSheet*> all = {child, frame, other, free};
    // The remaining sheets keep the order in which they were passed in.
    EXPECT_EQ(E::ChooserSheets(all, frame), (std::vector<KxDrawSheet*>{child, free}));
    // With nothing left to offer, the result is an empty list.
    EXPECT_TRUE(E::ChooserSheets({frame, other}, frame).empty());
}

TEST_F(KxPeepholeEditTest, DisplayWordsSitAtTheLayersTableIndexes)
{
    KxLayers* layers = frame->GetLayers();
    ASSERT_NE(layers, nullptr);
    KxLayer* view = kxviewtest::ViewLayer(frame);
    const int count = layers->GetLayerCount(0);
    ASSERT_GE(count, 1);
    const int index = layers->GetLayerIndex(view);
    // This layer is not in the frame's table, so its entry has no index and must be skipped
    // without disturbing another word.
    KxLayer* outside = new KxLayer(QStringLiteral("NICHT IN TABELLE"), 0);
    const KxUIntArray display = E::DisplayArray(layers, {{view, 1, 0x00FF00u}, {outside, 1, 0x0000FFu}});
    // Can be deleted at once, because the array holds plain words and no layer pointers.
    delete outside;
    ASSERT_EQ(display.GetSize(), count);
    // The visible layer gets 0x1000000 plus its colour. A layer without an entry keeps 0, and the
    // array still covers the whole table.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(display[i], i == index ? 0x1000000u + 0x00FF00u : 0u) << "layer " << i;
    // With visibility 0 the word is just the colour.
    EXPECT_EQ(E::DisplayArray(layers, {{view, 0, 0x123456u}})[index], 0x123456u);
}

TEST_F(KxPeepholeEditTest, AnUnchangedEditIsNoChangeAndEachPartCounts)
{
    Owned border = Own(WorkingBorder());
    EXPECT_FALSE(E::HasChanged(*viewport, choice, border.get()));
    // Half of the tolerance, so the border still counts as unmoved.
    KxDrawBase::ShiftElement(border.get(), 0.00005, 0.0, 0.0, 0, 0);
    EXPECT_FALSE(E::HasChanged(*viewport, choice, border.get())) << "within 1e-4";
    // The shifts add up to 0.00105, which is beyond 1e-4.
    KxDrawBase::ShiftElement(border.get(), 0.001, 0.0, 0.0, 0, 0);
    EXPECT_TRUE(E::HasChanged(*viewport, choice, border.get())) << "moved";
    Owned same = Own(WorkingBorder());
    // The copy lies in the same place and differs in its layer alone.
    same->pLayer = nullptr;
    EXPECT_FALSE(E::HasChanged(*viewport, choice, same.get())) << "the layer is not compared";
    E::Choice flag = choice;
    flag.borderFlag = 0;
    EXPECT_TRUE(E::HasChanged(*viewport, flag, same.get()));
    E::Choice layers = choice;
    ASSERT_GT(layers.display.GetSize(), 0);
    // Flips the visibility bit and leaves the colour, so a switch of one layer is enough to count
    // as a change.
    layers.display[0] ^= 0x1000000u;
    EXPECT_TRUE(E::HasChanged(*viewport, layers, same.get()));
    E::Choice sheet = choice;
    // Any other pointer will do: the comparison looks at whether the child differs, not at whether
    // the sheet could be chosen.
    sheet.child = frame;
    EXPECT_TRUE(E::HasChanged(*viewport, sheet, same.get()));
}

TEST_F(KxPeepholeEditTest, TheShiftFollowsTheBorderCentreOrStays)
{
    struct Case
    {
        bool follow;
        double x0;
        double y0;
    };
    // The border moves by (5, -2): its centre from (20, 15) to (25, 13).
    for (const Case c : {Case{true, 8.0, 2.0}, Case{false, 3.0, 4.0}}) {
        // The rebuild of the previous case has replaced its viewport, so each case gets new sheets
        // and a new viewport; the members and the choice refer to these from here on.
        SetUp();
        // Not wrapped with Own, because the new viewport takes it over.
        tagDRAWDESC* border = WorkingBorder();
        KxDrawBase::ShiftElement(border, 5.0, -2.0, 0.0, 0, 0);
        const E::Rebuilt rebuilt = E::Rebuild(*frame, *viewport, choice, border, c.follow);
        ASSERT_NE(rebuilt.viewport, nullptr);
        EXPECT_NE(rebuilt.viewport, viewport);
        EXPECT_EQ(rebuilt.viewport->GetBorder(0), border) << "the new viewport owns the working border";
        const E::Trans t = E::TransOf(*rebuilt.viewport);
        EXPECT_NEAR(t.x0, c.x0, 1e-12);
        EXPECT_NEAR(t.y0, c.y0, 1e-12);
        EXPECT_EQ(t.sx, 0.5);
        EXPECT_EQ(t.sy, 0.5);
        EXPECT_EQ(t.angle, 30.0);
        EXPECT_EQ(rebuilt.viewport->IsFixed(), 0) << "the old fixing";
        EXPECT_FALSE(rebuilt.gridLost);
        // The old viewport has left the frame, so the new one is the only one.
        EXPECT_EQ(frame->GetPeepholeCount(), 1);
        EXPECT_EQ(frame->IsLocked(), 0) << "the lock is given back";
    }
}

TEST_F(KxPeepholeEditTest, AGridStaysWithAnUnmovedShiftAndGoesWithAMovedOne)
{
    viewport->SetGridFlag(1);
    // Gives the rebuild something to change while the border's centre, and with it the shift,
    // stays where it is.
    choice.borderFlag = 0;
    const E::Rebuilt kept = E::Rebuild(*frame, *viewport, choice, WorkingBorder(), true);
    ASSERT_NE(kept.viewport, nullptr);
    EXPECT_FALSE(kept.gridLost);
    EXPECT_EQ(kept.viewport->GetGridFlag(), 1);
    EXPECT_EQ(kept.viewport->HasBorder(), 0);

    // Copied from the rebuilt viewport, since the fixture's viewport member is no longer the one
    // on the frame.
    tagDRAWDESC* moved = KxDrawBase::CopyElement(kept.viewport->GetBorder(0), 0);
    // The centre goes up by 0.01 and the followed shift changes from 4 to 4.01, which is enough to
    // give up the grid.
    KxDrawBase::ShiftElement(moved, 0.0, 0.01, 0.0, 0, 0);
    const E::Rebuilt lost = E::Rebuild(*frame, *kept.viewport, choice, moved, true);
    ASSERT_NE(lost.viewport, nullptr);
    EXPECT_TRUE(lost.gridLost);
    EXPECT_EQ(lost.viewport->GetGridFlag(), 0);
}

TEST_F(KxPeepholeEditTest, AChildSheetElsewhereGetsTheDefaultPlacementAndLosesTheGrid)
{
    KxDrawSheet* far = AddFarSheet(QStringLiteral("Fern"));
    viewport->SetGridFlag(1);
    choice.child = far;
    // The border is unmoved and following is on, yet the shift changes: a child sheet that lies
    // elsewhere overrides both.
    const E::Rebuilt rebuilt = E::Rebuild(*frame, *viewport, choice, WorkingBorder(), true);
    ASSERT_NE(rebuilt.viewport, nullptr);
    EXPECT_EQ(rebuilt.viewport->GetChildSheet(), far);
    EXPECT_TRUE(rebuilt.gridLost);
    // The far sheet's area (100 x 50 cm) centred on the border centre (20, 15), scales 1, no rotation.
    const E::Trans t = E::TransOf(*rebuilt.viewport);
    // The sheet's half width and half height are taken from the centre, which gives the shift
    // (-30, -10).
    EXPECT_NEAR(t.x0, 20.0 - 50.0, 1e-4);
    EXPECT_NEAR(t.y0, 15.0 - 25.0, 1e-4);
    EXPECT_EQ(t.sx, 1.0);
    EXPECT_EQ(t.sy, 1.0);
    EXPECT_EQ(t.angle, 0.0);
}

TEST_F(KxPeepholeEditTest, OneUndoBringsTheOldViewportBackUntouched)
{
    const std::int64_t events = frame->GetUndoEventCount();
    // Walks the frame's linked list, so it counts what the sheet really holds and not what the
    // viewport reports.
    const auto countElements = [this] {
        int n = 0;
        for (tagDRAWDESC* e = frame->GetElements(); e; e = e->pNext)
            ++n;
        return n;
    };
    const int elements = countElements();
    tagDRAWDESC* border = WorkingBorder();
    // Border position and flag are both changed, so undo has to take back more than one thing in a
    // single step.
    KxDrawBase::ShiftElement(border, 5.0, -2.0, 0.0, 0, 0);
    choice.borderFlag = 0;
    const E::Rebuilt rebuilt = E::Rebuild(*frame, *viewport, choice, border, true);
    ASSERT_NE(rebuilt.viewport, nullptr);
    EXPECT_EQ(frame->GetUndoEventCount(), events + 1) << "one undo step";
    double x = 0.0;
    double y = 0.0;
    frame->EditUndo(&x, &y);
    ASSERT_EQ(frame->GetPeepholeCount(), 1);
    // Undo returns the object itself, so pointers to the old viewport are valid again as the one
    // on the frame.
    EXPECT_EQ(frame->GetPeephole(0), viewport) << "the old viewport itself";
    const E::Trans t = E::TransOf(*viewport);
    EXPECT_EQ(t.x0, 3.0);
    EXPECT_EQ(t.y0, 4.0);
    EXPECT_EQ(t.sx, 0.5);
    EXPECT_EQ(t.angle, 30.0);
    EXPECT_EQ(viewport->HasBorder(), 1);
    EXPECT_EQ(viewport->GetChildSheet(), child);
    ExpectVertices(viewport->GetBorder(0), {{10.0, 10.0}, {30.0, 10.0}, {30.0, 20.0}, {10.0, 20.0}, {10.0, 10.0}});
    // The rebuild brings in a working border of its own; undo has to take it out of the list along
    // with the new viewport.
    EXPECT_EQ(countElements(), elements) << "no border left behind in the element list";
}

TEST_F(KxPeepholeEditTest, WithoutTheViewportOnTheFrameNothingIsTaken)
{
    KxDrawSheet* other = AddSheet(QStringLiteral("Rahmen 2"), kSheetPlanFrame);
    // Wrapped this time: a refused rebuild does not take the border, so the caller still has to
    // free it.
    Owned border = Own(WorkingBorder());
    const std::int64_t events = other->GetUndoEventCount();
    // The viewport lies on another sheet than the one passed in. The result is then a null
    // viewport, with no undo record begun.
    const E::Rebuilt rebuilt = E::Rebuild(*other, *viewport, choice, border.get(), true);
    EXPECT_EQ(rebuilt.viewport, nullptr);
    EXPECT_EQ(other->GetUndoEventCount(), events);
    // The sheet that really holds the viewport is left as it was, too.
    EXPECT_EQ(frame->GetPeephole(0), viewport);
}
} // namespace kxpeepholeedittest
