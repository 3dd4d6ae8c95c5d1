// KxDrawSheet polyline edits: dividing (at a segment, at an inner vertex, on an arc), joining (shared ends,
// a reversed neighbour), reversing, rounding a vertex, chords for arcs and exploding. Expected geometry is
// worked out by hand from the circle of each arc (centre, radius, sweep).

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
using LinesVertices = std::vector<tagPOLYVERTEX>;

/// A polyline of the vertices (x, y, z, bulge).
tagDRAWDESC* LinesLine(const std::vector<std::array<double, 4>>& points)
{
    LinesVertices list;
    for (const auto& p : points) {
        tagPOLYVERTEX v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        v.bulge = p[3];
        list.push_back(v);
    }
    // ApproxItem returns a second element with the arcs approximated to 0.001, so the raw one is
    // freed here. The caller owns the result: Add hands it to the sheet, while the reversing test
    // frees its lines itself.
    tagDRAWDESC* line = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    tagDRAWDESC* drawn = KxDrawBase::ApproxItem(line, 0.001);
    KxDrawBase::FreeElement(line);
    return drawn;
}

LinesVertices LinesDefining(const tagDRAWDESC* e)
{
    // The flag 1 asks for the defining vertices with their bulges, without the points that
    // approximate an arc. An arc between two vertices therefore counts as two, however finely it
    // is drawn.
    LinesVertices list;
    KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    return list;
}

/// Centre and radius of the arc that starts at vertex i of the list.
std::array<double, 3> LinesCircle(const LinesVertices& v, std::size_t i)
{
    // Vertex i + 1 must exist and the bulge at i must not be zero, since a straight leg has no
    // circle. The sign of the radius is dropped, so an arc and the same arc walked backward give
    // equal results.
    double r = 0.0;
    unsigned large = 0;
    double cx = 0.0;
    double cy = 0.0;
    KxDrawBase::BulgeToRadius(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].bulge, &r, &large, &cx, &cy);
    return {cx, cy, std::fabs(r)};
}

std::vector<const tagDRAWDESC*> LinesElements(const KxDrawSheet& sheet)
{
    // The pointers lead into the sheet's own chain, in drawing order. They describe the sheet at
    // the moment of the call, so the tests collect them again after an edit.
    std::vector<const tagDRAWDESC*> list;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        list.push_back(e);
    return list;
}

class KxDrawSheetLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("GRENZE"), 1), 0);
    }

    tagDRAWDESC* Add(tagDRAWDESC* e)
    {
        // Layer and pen are set here so that a test can check whether the pieces of an edited line
        // inherit them.
        e->pLayer = layer;
        e->dwPen = kPenInfo | 0x00123456u;
        sheet.AddElement(e, 0);
        return e;
    }

    void Undo() { ASSERT_TRUE(kxsheettest::UndoStep(sheet)); }

    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxDrawSheetLinesTest, DividingAStraightLineMeetsAtTheFootAndUndoesInOneStep)
{
    tagDRAWDESC* line = Add(LinesLine({{0, 0, 0, 0}, {10, 0, 4, 0}}));
    // The bytes are copied before the cut, to be compared with the element that undo brings back.
    const QByteArray before(reinterpret_cast<const char*>(line), static_cast<qsizetype>(KxDrawBase::GetElementSize(line)));
    // The foot of (2.5, 1) on the line is (2.5, 0), a quarter of the way along, so z is 4 * 0.25 =
    // 1. The click lies 1.0 off the line although the last argument is 0.1: that distance governs
    // snapping to a vertex, not how far away a click may be.
    tagDRAWDESC* first = sheet.DivideLine(line, 2.5, 1.0, 0.1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(LinesElements(sheet).size(), 2u);
    const LinesVertices a = LinesDefining(first);
    const LinesVertices b = LinesDefining(first->pNext);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_DOUBLE_EQ(a[1].x, 2.5);
    EXPECT_DOUBLE_EQ(a[1].y, 0.0);
    EXPECT_DOUBLE_EQ(a[1].z, 1.0) << "z along the segment";
    EXPECT_DOUBLE_EQ(b[0].x, 2.5);
    EXPECT_DOUBLE_EQ(b[1].x, 10.0);
    EXPECT_EQ(first->pLayer, layer);
    EXPECT_EQ(first->dwPen, line->dwPen);
    // After the cut the first piece alone is selected; the second is left unselected.
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 1);
    EXPECT_TRUE(sheet.IsSelectedElement(first));
    Undo();
    ASSERT_EQ(LinesElements(sheet).size(), 1u);
    const tagDRAWDESC* back = sheet.GetElements();
    // The first 16 bytes are left out of the comparison; everything behind them must come back bit
    // for bit.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back) + 16, before.size() - 16), before.mid(16));
}

TEST_F(KxDrawSheetLinesTest, DividingNearAnInnerVertexCutsThereAndRefusesTheEnds)
{
    tagDRAWDESC* line = Add(LinesLine({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}}));
    // The last two clicks lie before the start and past the end, each 1 away from an end vertex. A
    // cut there would leave a piece without length, so the line is not divided. The click at (4,
    // -0.2) is far from both vertices of its segment and cuts at its foot.
    const struct
    {
        double x, y;
        bool divides;
        double cutX, cutY;
    } cases[] = {
        // Nearer to the second segment (0.5) than to the first (0.6), but within 1 of the vertex (10, 0).
        {9.5, 0.6, true, 10.0, 0.0},
        {4.0, -0.2, true, 4.0, 0.0},
        {-1.0, 0.0, false, 0, 0},
        {10.0, 11.0, false, 0, 0},
    };
    for (const auto& c : cases) {
        tagDRAWDESC* first = nullptr;
        tagDRAWDESC* second = nullptr;
        // This overload hands both pieces to the caller and leaves the sheet as it is, which is
        // why one line can be divided again in the next round and the pieces are freed below.
        ASSERT_EQ(sheet.DivideLine(line, c.x, c.y, &first, &second, 1.0), c.divides ? 1 : 0) << c.x << " " << c.y;
        if (!c.divides) continue;
        const LinesVertices a = LinesDefining(first);
        const LinesVertices b = LinesDefining(second);
        EXPECT_DOUBLE_EQ(a.back().x, c.cutX);
        EXPECT_DOUBLE_EQ(a.back().y, c.cutY);
        EXPECT_DOUBLE_EQ(b.front().x, c.cutX);
        EXPECT_DOUBLE_EQ(b.front().y, c.cutY);
        // The cut vertex appears in both pieces. At the existing vertex (10, 0) three vertices
        // become 2 + 2 = 4; at (4, 0) a new vertex is added on both sides, giving 2 + 3 = 5.
        EXPECT_EQ(a.size() + b.size(), 4u + (c.cutX == 10.0 ? 0u : 1u));
        KxDrawBase::FreeElement(first);
        KxDrawBase::FreeElement(second);
    }
}

TEST_F(KxDrawSheetLinesTest, DividingAnArcGivesTwoArcsOfItsCircle)
{
    // The half circle from (0, 0) to (10, 0) counter-clockwise (bulge 1) runs through (5, -5) about (5, 0);
    // heights 0 and 10. A click beyond (5, -5) cuts it into two quarter circles (bulge tan 22.5 degrees) with
    // the height halfway; a click at 60 degrees of the sweep cuts 60 + 120 degrees.
    const double quarter = std::tan(22.5 * std::numbers::pi / 180.0);
    // The second click is (0, -8.66), on the ray at 60 degrees but at twice the radius, so the cut
    // must be found by direction from the centre, at (2.5, -4.33).
    const struct
    {
        double x, y;
        double sweep1;
    } cases[] = {{5.0, -6.0, 90.0}, {5.0 - 10.0 * std::cos(60.0 * std::numbers::pi / 180.0),
                                       -10.0 * std::sin(60.0 * std::numbers::pi / 180.0), 60.0}};
    tagDRAWDESC* arc = Add(LinesLine({{0, 0, 0, 1.0}, {10, 0, 10, 0}}));
    for (const auto& c : cases) {
        tagDRAWDESC* first = nullptr;
        tagDRAWDESC* second = nullptr;
        ASSERT_EQ(sheet.DivideLine(arc, c.x, c.y, &first, &second, 0.1), 1);
        const LinesVertices a = LinesDefining(first);
        const LinesVertices b = LinesDefining(second);
        ASSERT_EQ(a.size(), 2u);
        ASSERT_EQ(b.size(), 2u);
        // Cutting must not change the shape, so both pieces have to lie on the circle about (5, 0)
        // with radius 5.
        for (const LinesVertices* part : {&a, &b}) {
            const std::array<double, 3> circle = LinesCircle(*part, 0);
            EXPECT_NEAR(circle[0], 5.0, 1e-6);
            EXPECT_NEAR(circle[1], 0.0, 1e-6);
            EXPECT_NEAR(circle[2], 5.0, 1e-6);
        }
        // A bulge is the tangent of a quarter of the sweep: 90 degrees give 0.4142, 60 give 0.2679
        // and 120 give 0.5774.
        const double b1 = std::tan(c.sweep1 / 4.0 * std::numbers::pi / 180.0);
        const double b2 = std::tan((180.0 - c.sweep1) / 4.0 * std::numbers::pi / 180.0);
        EXPECT_NEAR(a[0].bulge, b1, 1e-6);
        EXPECT_NEAR(b[0].bulge, b2, 1e-6);
        if (c.sweep1 == 90.0) {
            EXPECT_NEAR(a[0].bulge, quarter, 1e-6);
        }
        // For the cut at 60 degrees the height is 10 * 60 / 180 = 3.33. Measured along the chord
        // it would be 2.5, as the cut lies at x = 2.5 of 10, so this case tells the two ways
        // apart.
        EXPECT_NEAR(a[1].z, 10.0 * c.sweep1 / 180.0, 1e-6) << "height by angle";
        KxDrawBase::FreeElement(first);
        KxDrawBase::FreeElement(second);
    }
}

TEST_F(KxDrawSheetLinesTest, MergingSharesCoincidentEndsAndKeepsArcsBending)
{
    // The second line runs from (10, 0) back to (5, 0) on an arc: merged, it is walked backward.
    tagDRAWDESC* a = Add(LinesLine({{0, 0, 0, 0}, {5, 0, 0, 0}}));
    tagDRAWDESC* b = Add(LinesLine({{10, 0, 0, 0.5}, {5, 0, 0, 0}}));
    // Taken before merging, because b then leaves the sheet. Walked backward the arc changes the
    // sign of its bulge but keeps its circle, which is what the comparison below relies on.
    const std::array<double, 3> circle = LinesCircle(LinesDefining(b), 0);
    tagDRAWDESC* merged = sheet.MergeLine(a, b, 1);
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(LinesElements(sheet).size(), 1u);
    const LinesVertices v = LinesDefining(merged);
    // Two lines of two vertices share one end, so 2 + 2 - 1 = 3 remain. The arc now starts at
    // vertex 1.
    ASSERT_EQ(v.size(), 3u) << "no double vertex at (5, 0)";
    EXPECT_DOUBLE_EQ(v[1].x, 5.0);
    EXPECT_DOUBLE_EQ(v[2].x, 10.0);
    EXPECT_DOUBLE_EQ(v[0].bulge, 0.0);
    const std::array<double, 3> again = LinesCircle(v, 1);
    EXPECT_NEAR(again[0], circle[0], 1e-9);
    EXPECT_NEAR(again[1], circle[1], 1e-9);
    EXPECT_NEAR(again[2], circle[2], 1e-9);
    EXPECT_TRUE(sheet.IsSelectedElement(merged));
    Undo();
    EXPECT_EQ(LinesElements(sheet).size(), 2u);
    // A line cannot be joined to itself; the answer is null.
    EXPECT_EQ(sheet.MergeLine(a, a, 1), nullptr);
}

TEST_F(KxDrawSheetLinesTest, ReversingTwiceGivesTheLineBack)
{
    // These lines never enter a sheet. ReverseLine returns a new element and leaves its argument
    // intact, so the test owns three elements and frees them at the end.
    tagDRAWDESC* line = LinesLine({{0, 0, 1, 0.3}, {4, 1, 2, 0}, {6, 5, 3, -0.2}, {9, 5, 4, 0}});
    tagDRAWDESC* reversed = KxDrawSheet::ReverseLine(line);
    const LinesVertices r = LinesDefining(reversed);
    // A bulge belongs to the leg that starts at its vertex, so reversing moves it to the other end
    // of that leg and negates it. With four vertices, leg 0 becomes leg 2 (0.3 to -0.3) and leg 2
    // becomes leg 0 (-0.2 to 0.2).
    ASSERT_EQ(r.size(), 4u);
    EXPECT_DOUBLE_EQ(r[0].x, 9.0);
    EXPECT_DOUBLE_EQ(r[0].z, 4.0);
    EXPECT_DOUBLE_EQ(r[2].bulge, -0.3) << "the first arc, now the last, bends the same way";
    EXPECT_DOUBLE_EQ(r[0].bulge, 0.2);
    EXPECT_DOUBLE_EQ(r[1].bulge, 0.0);
    tagDRAWDESC* twice = KxDrawSheet::ReverseLine(reversed);
    const auto size = KxDrawBase::GetElementSize(line);
    ASSERT_EQ(KxDrawBase::GetElementSize(twice), size);
    // Everything after the header is compared bit for bit, so two reversals must not leave even a
    // rounding difference.
    EXPECT_EQ(std::memcmp(KxDrawDesc::Slots(twice), KxDrawDesc::Slots(line), size - KxDrawDesc::kHeaderSize), 0);
    for (tagDRAWDESC* e : {line, reversed, twice})
        KxDrawBase::FreeElement(e);
}

TEST_F(KxDrawSheetLinesTest, RoundingAVertexFollowsTheCircleThroughItsNeighbours)
{
    tagDRAWDESC* corner = Add(LinesLine({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}}));
    // The end vertices of an open line have one neighbour, and a circle needs three points. Both
    // requests are refused with a message, and the line stays the same element.
    EXPECT_EQ(sheet.SetLineArc(corner, 0, 1, feedback), 0);
    EXPECT_EQ(sheet.SetLineArc(corner, 2, 1, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Der auszurundene Scheitelpunkt")));
    EXPECT_EQ(sheet.GetElements(), corner);
    ASSERT_EQ(sheet.SetLineArc(corner, 1, 1, feedback), 1);
    // The circle through (0, 0), (10, 0), (10, 10) has its centre at (5, 5).
    const LinesVertices v = LinesDefining(sheet.GetElements());
    ASSERT_EQ(v.size(), 3u);
    // The corner is a right angle, so the side from (0, 0) to (10, 10) is a diameter and the
    // radius is half of it, sqrt(50). Both legs must become arcs of this one circle.
    for (std::size_t leg : {0u, 1u}) {
        const std::array<double, 3> circle = LinesCircle(v, leg);
        EXPECT_NEAR(circle[0], 5.0, 1e-9) << leg;
        EXPECT_NEAR(circle[1], 5.0, 1e-9) << leg;
        EXPECT_NEAR(circle[2], std::sqrt(50.0), 1e-9) << leg;
    }
    // Asked again: the second button removes the rounding.
    feedback.AnswerNext(-2);
    // The line is fetched from the sheet again, since rounding may have put another element in
    // place of corner.
    ASSERT_EQ(sheet.SetLineArc(sheet.GetElements(), 1, 1, feedback), 1);
    const LinesVertices straight = LinesDefining(sheet.GetElements());
    EXPECT_DOUBLE_EQ(straight[0].bulge, 0.0);
    EXPECT_DOUBLE_EQ(straight[1].bulge, 0.0);
    // No finite circle passes through three points in line. The call still answers 1, but both
    // bulges stay 0. This line was added second, hence GetLastElement below.
    tagDRAWDESC* inLine = Add(LinesLine({{0, 5, 0, 0}, {3, 5, 0, 0}, {7, 5, 0, 0}}));
    ASSERT_EQ(sheet.SetLineArc(inLine, 1, 0, feedback), 1);
    const LinesVertices legs = LinesDefining(sheet.GetLastElement());
    EXPECT_DOUBLE_EQ(legs[0].bulge, 0.0) << "three points in line keep straight legs";
    EXPECT_DOUBLE_EQ(legs[1].bulge, 0.0);
}

TEST_F(KxDrawSheetLinesTest, ChordsReplaceArcsOfLinesThatAreNotLocked)
{
    KxLayer* locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
    locked->SetLock(1);
    tagDRAWDESC* open = Add(LinesLine({{0, 0, 0, 0.5}, {10, 0, 0, 0}}));
    tagDRAWDESC* fixed = Add(LinesLine({{0, 5, 0, 0.5}, {10, 5, 0, 0}}));
    // Add has put the line on the ordinary layer, so it is moved to the locked one afterwards.
    fixed->pLayer = locked;
    sheet.SelectAll();
    // Declining must leave the sheet untouched, so the first element is still the original arc.
    // The message counts one of the two selected lines as locked.
    feedback.AnswerNext(-2);
    EXPECT_EQ(sheet.RemoveArcs(1, feedback), 0) << "declined";
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Von den 2 ausgewählten Zeichenelementen sind 1")));
    EXPECT_EQ(sheet.GetElements(), open);
    feedback.AnswerNext(1);
    EXPECT_EQ(sheet.RemoveArcs(1, feedback), 1);
    // The chord takes the arc's place in the chain, still ahead of the locked line. Its total
    // vertex count is 2, so the points that approximated the arc have to go along with the bulge.
    const tagDRAWDESC* chords = sheet.GetElements();
    EXPECT_EQ(KxDrawBase::GetBulgeCount(chords), 0);
    EXPECT_EQ(KxDrawDesc::VertexCount(chords), 2);
    EXPECT_EQ(chords->pNext, fixed);
    EXPECT_EQ(KxDrawBase::GetBulgeCount(fixed), 1);
}

TEST_F(KxDrawSheetLinesTest, ExplodedSegmentsEndAtTheirOwnVertices)
{
    tagDRAWDESC* line = Add(LinesLine({{0, 0, 0, 0.5}, {10, 0, 1, 0.5}, {20, 0, 2, 0}}));
    sheet.SelectElement(line);
    // The answer is the number of pieces: three vertices make two segments.
    EXPECT_EQ(sheet.ExplodeSelLines(1, feedback), 2);
    const std::vector<const tagDRAWDESC*> pieces = LinesElements(sheet);
    ASSERT_EQ(pieces.size(), 2u);
    const double ends[2] = {10.0, 20.0};
    for (std::size_t i = 0; i < 2; ++i) {
        LinesVertices drawn;
        // The flag 0 reads the drawn points, approximation included. Piece 0 must run from 0 to 10
        // and piece 1 from 10 to 20; points carried over from the neighbouring arc would shift the
        // first or last x.
        KxDrawBase::GetVerticesOfPolyline(pieces[i], drawn, 0);
        EXPECT_DOUBLE_EQ(drawn.front().x, ends[i] - 10.0);
        EXPECT_DOUBLE_EQ(drawn.back().x, ends[i]);
        EXPECT_EQ(KxDrawBase::GetBulgeCount(pieces[i]), 1);
        EXPECT_TRUE(sheet.IsSelectedElement(pieces[i]));
    }
    Undo();
    ASSERT_EQ(LinesElements(sheet).size(), 1u);
    // Undo puts back the very same element, not a copy, so the pointer taken before exploding
    // still matches.
    EXPECT_EQ(sheet.GetElements(), line);
    tagDRAWDESC* two = Add(LinesLine({{0, 5, 0, 0.5}, {10, 5, 0, 0}}));
    // A single segment has nothing to split, so the call answers 1 and the element keeps its
    // identity.
    EXPECT_EQ(sheet.ExplodeLine(two, 1), 1);
    EXPECT_EQ(sheet.GetLastElement(), two) << "a two-vertex line stays as it is";
    EXPECT_EQ(LinesElements(sheet).size(), 2u);
}
