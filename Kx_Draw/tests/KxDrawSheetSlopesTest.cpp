// KxDrawSheet slope elements: recomputed hatch lines (fixed and dynamic spacing, the same twice), scaling with
// and without arcs and of the style, hatch lines as separate polylines, and the recomputation over a sheet that
// leaves unselected and locked slopes alone.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace
{
/// A polyline of the vertices (x, y, z) with the bulge on its first segment.
tagDRAWDESC* SlopesLine(const std::vector<std::array<double, 3>>& points, double bulge = 0.0)
{
    // The caller owns the returned element and must free it or hand it to a sheet. The list of
    // points must not be empty, because the bulge is written to its first vertex.
    std::vector<tagPOLYVERTEX> list;
    for (const auto& p : points) {
        tagPOLYVERTEX v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        list.push_back(v);
    }
    list.front().bulge = bulge;
    tagDRAWDESC* line = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (bulge == 0.0) return line;
    // ApproxItem answers a separate element, so the source line is freed here and the drawn one
    // goes to the caller.
    tagDRAWDESC* drawn = KxDrawBase::ApproxItem(line, 0.01);
    KxDrawBase::FreeElement(line);
    return drawn;
}

/// A slope between y 10 (height 10) and y 0 over x 0 .. 100, spacing in millimetres.
tagDRAWDESC* SlopesElement(double spacing, double bulge = 0.0)
{
    // The vertex at x 50 limits a bulge to the first half of the upper edge; the second half and
    // the lower edge stay straight.
    tagDRAWDESC* upper = SlopesLine({{0, 10, 10}, {50, 10, 10}, {100, 10, 10}}, bulge);
    tagDRAWDESC* lower = SlopesLine({{0, 0, 0}, {100, 0, 0}});
    tagDRAWDESC* slope = KxDrawBase::CreateSlope(upper, lower, spacing, 0.5, 1, kPenInfo, nullptr, 1.0);
    // The slope keeps its own copy of both edges, so they are freed as soon as it is made.
    KxDrawBase::FreeElement(upper);
    KxDrawBase::FreeElement(lower);
    return slope;
}

/// The hatch lines of a slope element as {x1, y1, z1, x2, y2, z2}.
std::vector<std::array<double, 6>> SlopesHatches(tagDRAWDESC* e)
{
    double* d = KxDrawDesc::Slots(e);
    // This slot holds the index at which the hatch block starts, stored as a double. The block is
    // a count followed by six doubles per line, so line i starts at ih + 1 + 6 * i, the third one
    // at ih + 13.
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    // A slope that has not been recomputed yet has the count 0 and gives an empty list, which the
    // selection test below relies on.
    std::vector<std::array<double, 6>> lines(static_cast<std::size_t>(d[ih]));
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::memcpy(lines[i].data(), d + ih + 1 + 6 * i, sizeof(lines[i]));
    return lines;
}

// The raw bytes of an element without its first 16, for an exact comparison of two elements.
// GetElementSize counts from the start of the element, hence the same 16 are taken off the length.
QByteArray SlopesBytes(const tagDRAWDESC* e)
{
    return QByteArray(reinterpret_cast<const char*>(e) + 16, static_cast<qsizetype>(KxDrawBase::GetElementSize(e)) - 16);
}
/// A sheet with the layer "BOESCHUNG" and two parallel lines 10 apart, the upper at elevation 10, to hatch between.
struct SlopesHatchSheet
{
    SlopesHatchSheet() { sheet.SetLayers(&layers); }
    ~SlopesHatchSheet()
    {
        // The two edges are only input for the hatching and are not put on the sheet, so they are
        // freed here.
        for (tagDRAWDESC* e : {upper, lower})
            KxDrawBase::FreeElement(e);
    }
    // Members are made in this order and destroyed in reverse: the layer is looked up in a
    // finished table, and the sheet, which holds a pointer to the table, goes first.
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetDrawing, QStringLiteral("Z")};
    KxLayer* layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("BOESCHUNG"), 1), 0);
    tagDRAWDESC* upper = SlopesLine({{0, 10, 10}, {100, 10, 10}});
    tagDRAWDESC* lower = SlopesLine({{0, 0, 0}, {100, 0, 0}});
};
} // namespace

TEST(KxDrawSheetSlopes, RecomputedHatchLinesFollowTheStoredSpacing)
{
    // 20 mm on the plan is 2 sheet units: 52 lines 100 / 51 apart (the core's hand-worked case).
    tagDRAWDESC* slope = SlopesElement(20.0);
    // The result is a new element and the input stays as it is, so both have to be freed.
    tagDRAWDESC* made = KxDrawSheet::ReCalcSlope(slope);
    ASSERT_NE(made, nullptr);
    const std::vector<std::array<double, 6>> lines = SlopesHatches(made);
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_NEAR(lines[1][0] - lines[0][0], 100.0 / 51.0, 1e-9);
    // The input already carries 52 hatch lines; they must be replaced, since appending would make
    // the element grow with each recomputation.
    tagDRAWDESC* again = KxDrawSheet::ReCalcSlope(made);
    EXPECT_EQ(SlopesBytes(again), SlopesBytes(made)) << "recomputing twice gives the same lines";
    // The slot keeps the spacing in millimetres as it was given, not the 2 sheet units used for
    // the lines.
    EXPECT_EQ(KxDrawDesc::Slots(made)[1], 20.0);
    // A negative spacing is dynamic: half the width of 10, never below 0.2.
    tagDRAWDESC* dynamic = SlopesElement(-5.0);
    tagDRAWDESC* dynamicMade = KxDrawSheet::ReCalcSlope(dynamic);
    const std::vector<std::array<double, 6>> wide = SlopesHatches(dynamicMade);
    ASSERT_GT(wide.size(), 10u);
    // Half the width of 10 gives steps of 5.
    EXPECT_NEAR(wide[2][0] - wide[1][0], 5.0, 1e-6);
    for (tagDRAWDESC* e : {slope, made, again, dynamic, dynamicMade})
        KxDrawBase::FreeElement(e);
}

TEST(KxDrawSheetSlopes, ScalingKeepsArcsOnlyForEqualFactorsAndScalesTheStyle)
{
    const struct
    {
        // Unequal factors turn a circular arc into an elliptic one, which a bulge cannot describe,
        // so the arcs are given up for 2 by 3 and kept for 2 by 2.
        double fx, fy;
        std::int64_t arcs;
    } cases[] = {{2.0, 2.0, 1}, {2.0, 3.0, 0}};
    for (const auto& c : cases) {
        tagDRAWDESC* slope = SlopesElement(20.0, 0.3);
        // Makes sure there is an arc to lose; otherwise the case with 0 arcs would prove nothing.
        ASSERT_EQ(KxDrawBase::GetBulgeSlope(slope), 1);
        KxDrawSheet::ScaleSlope(slope, c.fx, c.fy, 5.0, 0.0, 0.0, 0.0, 1);
        EXPECT_EQ(KxDrawBase::GetBulgeSlope(slope), c.arcs) << c.fy;
        const double* d = KxDrawDesc::Slots(slope);
        EXPECT_DOUBLE_EQ(d[0], c.fx) << "the line-type factor follows fx";
        // The spacing follows fx alone: 20 becomes 40 in both cases, also where fy is 3.
        EXPECT_DOUBLE_EQ(d[1], 20.0 * c.fx);
        EXPECT_DOUBLE_EQ(d[KxDrawDesc::kSlopeLine1 + 1], 10.0 * c.fy) << "y of the first vertex";
        EXPECT_DOUBLE_EQ(d[KxDrawDesc::kSlopeLine1 + 2], 10.0) << "elevations stay";
        tagDRAWDESC* made = KxDrawSheet::ReCalcSlope(slope);
        EXPECT_NE(made, nullptr) << "a slope that lost its arcs still recomputes";
        KxDrawBase::FreeElement(made);
        KxDrawBase::FreeElement(slope);
    }
    // After scaling, the dynamic spacing reads -1 and not -6. The line-type factor takes the
    // factor without its sign: 1 times 2, although -2 is passed.
    tagDRAWDESC* never = SlopesElement(-3.0);
    KxDrawSheet::ScaleSlope(never, -2.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(never)[1], -1.0) << "-1 is never scaled";
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(never)[0], 2.0);
    KxDrawBase::FreeElement(never);
}

TEST(KxDrawSheetSlopes, HatchLinesAsPolylinesLeaveOutTheShortOnes)
{
    SlopesHatchSheet hatch;
    // The names are references to the members of hatch, which goes on owning the two edges.
    auto& [layers, sheet, layer, upper, lower] = hatch;
    // Only 0.005 away from the upper edge in plan, but 10 below it. The lines to it are left out
    // all the same, so the length that counts is the one in plan.
    tagDRAWDESC* close = SlopesLine({{0, 10.005, 0}, {100, 10.005, 0}});
    KxRecordingFeedback feedback;
    // The spacing is given in sheet units here, so 2.0 yields the same 52 lines as 20 mm does in a
    // slope element.
    ASSERT_EQ(sheet.HatchSlope(upper, lower, 2.0, 0.5, 0.5, layer, 0x20000000u, nullptr, 1.5, 0.5, 0, feedback), 1);
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext, ++count) {
        EXPECT_EQ(e->pLayer, layer);
        EXPECT_DOUBLE_EQ(KxDrawBase::GetLineFactor(e), 1.5);
    }
    EXPECT_EQ(count, 52);
    // The new lines come out selected.
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 52);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(sheet.GetElements(), nullptr) << "one undo step";
    // Answers 1 although no line was added: leaving out short lines is a success, unlike the
    // cancelled undo in the next test.
    EXPECT_EQ(sheet.HatchSlope(upper, close, 2.0, 0.5, 0.5, layer, 0, nullptr, 1.0, 0.5, 0, feedback), 1);
    EXPECT_EQ(sheet.GetElements(), nullptr) << "lines of 0.01 or less are left out";
    KxDrawBase::FreeElement(close);
}

TEST(KxDrawSheetSlopes, ARefusedUndoInSlopeHatchingAddsNothingAndIsNoSuccess)
{
    SlopesHatchSheet hatch;
    auto& [layers, sheet, layer, upper, lower] = hatch;
    // With a group size of 1 the 52 lines are enough to raise the question about a large undo
    // step.
    sheet.GetUndo(1)->SetGroupSize(1);
    KxRecordingFeedback feedback;
    feedback.AnswerNext(2); // the question about the large undo step is cancelled
    EXPECT_EQ(sheet.HatchSlope(upper, lower, 2.0, 0.5, 0.5, layer, 0x20000000u, nullptr, 1.5, 0.5, 0, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 1u) << "the undo question reached the user";
    EXPECT_EQ(sheet.GetElements(), nullptr);
    // The cancelled step leaves nothing behind that could be undone.
    EXPECT_EQ(sheet.CanUndo(), 0);
}

TEST(KxDrawSheetSlopes, RecomputingSelectedSlopesLeavesTheOthersAlone)
{
    KxLayers layers(1);
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetDrawing, QStringLiteral("Z"));
    sheet.SetLayers(&layers);
    KxLayer* locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
    locked->SetLock(1);
    tagDRAWDESC* selected = SlopesElement(20.0);
    tagDRAWDESC* other = SlopesElement(20.0);
    tagDRAWDESC* fixed = SlopesElement(20.0);
    // Set before the element goes onto the sheet; this slope is selected as well, so only the lock
    // can keep it from being recomputed.
    fixed->pLayer = locked;
    for (tagDRAWDESC* e : {selected, other, fixed})
        sheet.AddElement(e, 0);
    sheet.SelectElement(selected);
    sheet.SelectElement(fixed);
    // Selected slopes only, with undo; the call with 0, 0 further down takes the unselected ones
    // too and records nothing.
    sheet.ReCalcSlopes(1, 1);
    const tagDRAWDESC* first = sheet.GetElements();
    EXPECT_NE(first, selected) << "replaced";
    EXPECT_EQ(SlopesHatches(const_cast<tagDRAWDESC*>(first)).size(), 52u);
    // The selection passes from the replaced slope to the new element that took its place at the
    // head of the list.
    EXPECT_TRUE(sheet.IsSelectedElement(first));
    EXPECT_EQ(first->pNext, other);
    EXPECT_EQ(other->pNext, fixed);
    EXPECT_TRUE(SlopesHatches(other).empty());
    EXPECT_TRUE(SlopesHatches(fixed).empty());
    sheet.ReCalcSlopes(0, 0);
    // Read through the list again, because a recomputed slope is replaced and the pointer in other
    // no longer stands for it.
    EXPECT_EQ(SlopesHatches(sheet.GetElements()->pNext).size(), 52u) << "all slopes, without undo";
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 2) << "the selection stays as it was";
}
