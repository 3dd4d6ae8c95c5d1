// Triangulation model: the line table, its lookups and edits with their undo records, the triangle
// queries and point location, on small nets whose tables are derived by hand.

#include "KxDtmFixture.h"

#include <array>
#include <vector>

namespace
{
class KxDtmCoreTest : public KxDtmFixture
{
protected:
    // Point numbers follow x, then y: 1 (0,0), 2 (0,10), 3 (10,0), 4 (10.5,10.5).
    void MakeSquare()
    {
        AddDtmPoint(store, 1, 0, 0, 100);
        AddDtmPoint(store, 2, 0, 10, 101);
        AddDtmPoint(store, 3, 10, 0, 102);
        AddDtmPoint(store, 4, 10.5, 10.5, 103);
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }
};
} // namespace

TEST_F(KxDtmCoreTest, SquareGivesTheHandDerivedTable)
{
    // The first triangle is (1, 2, 3); point 4 sees the edge 2-3 and the diagonal 2-3 (14.14 m) is
    // shorter than 1-4 (14.85 m), so it stays. Hull edges carry the word 8.
    MakeSquare();
    const Lines expected = {{1, 2, 3, 0, 8}, {1, 3, 2, 0, 8}, {2, 3, 1, 4, 0}, {2, 4, 3, 0, 8}, {3, 4, 2, 0, 8}};
    EXPECT_EQ(TableOf(), expected);
}

TEST_F(KxDtmCoreTest, LineLookupInBothOrdersAndForMissingEdges)
{
    MakeSquare();
    EXPECT_EQ(model.GetLineIndex(2, 3), 3);
    EXPECT_EQ(model.GetLineIndex(3, 2), 3);
    EXPECT_EQ(model.GetLineIndex(1, 4), 0);
    EXPECT_EQ(model.GetLineIndex(2, 2), 0);
    EXPECT_EQ(model.GetLineIndex(0, 2), 0);
    for (std::int64_t p = 1; p <= 4; ++p) {
        const std::int64_t line = model.GetLineIndex(p);
        ASSERT_GT(line, 0);
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        const std::int64_t* l = table + 5 * (line - 1);
        EXPECT_TRUE(l[0] == p || l[1] == p) << p;
    }
    EXPECT_EQ(model.GetLineIndex(std::int64_t(5)), 0);
}

TEST_F(KxDtmCoreTest, StatisticsAndTriangleEnumeration)
{
    MakeSquare();
    std::int64_t stats[5];
    EXPECT_EQ(model.GetLineCount(stats), 5);
    EXPECT_EQ(stats[0], 5);
    EXPECT_EQ(stats[1], 4);
    EXPECT_EQ(stats[2], 0);
    EXPECT_EQ(stats[3], 0);
    EXPECT_EQ(stats[4], 2);
    std::int64_t a, b, c;
    double percent = -1;
    EXPECT_EQ(model.GetNextTriangle(&a, &b, &c, 1, &percent), 1);
    EXPECT_EQ((std::array{a, b, c}), (std::array<std::int64_t, 3>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(percent, 0.0);
    EXPECT_EQ(model.GetNextTriangle(&a, &b, &c, 0, &percent), 2);
    EXPECT_EQ((std::array{a, b, c}), (std::array<std::int64_t, 3>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(percent, 40.0);
    EXPECT_EQ(model.GetNextTriangle(&a, &b, &c, 0, nullptr), 0);
    EXPECT_EQ(model.GetTriangleNumber(1), 1);
    EXPECT_EQ(model.GetTriangleNumber(2), 2);
}

TEST_F(KxDtmCoreTest, HiddenLinesMakeTrianglesAndPointsInvisible)
{
    MakeSquare();
    // Hide the triangle (2, 3, 4) as a hole through its edge 2-4 (line 4).
    model.SetLineInfo(4, KxDtmCore::kInHole);
    EXPECT_EQ(model.IsInvisibleTriangle(2, 3, 4), 2);
    EXPECT_EQ(model.IsInvisibleTriangle(1, 2, 3), 0);
    EXPECT_EQ(model.IsInvisibleTriangle(1, 2, 4), -1);
    EXPECT_EQ(model.GetTriangleNumber(1), 1);
    EXPECT_EQ(model.GetTriangleNumber(2), 0);
    EXPECT_EQ(model.IsInvisiblePoint(4), 0);  // 3-4 is visible
    model.SetLineInfo(5, KxDtmCore::kInHole);
    EXPECT_EQ(model.IsInvisiblePoint(4), 2);
    model.SetLineInfo(5, KxDtmCore::kOutside);
    EXPECT_EQ(model.IsInvisiblePoint(4), 1);  // the last line examined decides
    EXPECT_EQ(model.GetPointCount(0), 4);
    EXPECT_EQ(model.GetPointCount(2), 3);
}

TEST_F(KxDtmCoreTest, SurroundingPointsOfHullPointsAreOpenFans)
{
    MakeSquare();
    KxIntArray ring;
    ASSERT_EQ(model.GetSurroundingPoints(2, ring, 0, 0), 1);
    std::vector<std::int64_t> fan(ring.GetData(), ring.GetData() + ring.GetSize());
    // From one hull neighbour to the other: 1, 3, 4 or 4, 3, 1.
    if (fan.front() == 4)
        std::reverse(fan.begin(), fan.end());
    EXPECT_EQ(fan, (std::vector<std::int64_t>{1, 3, 4}));
}

TEST_F(KxDtmCoreTest, TrianglesAreasAndQuality)
{
    MakeSquare();
    EXPECT_DOUBLE_EQ(model.GetTriangleArea(1, 2, 3), 50.0);   // clockwise
    EXPECT_DOUBLE_EQ(model.GetTriangleArea(1, 3, 2), -50.0);
    double areas[2];
    double quality = 0;
    // Space area of (1,2,3) with heights 100, 101, 102: half |(0,10,1) x (10,0,2)| = half |(20,10,-100)|.
    EXPECT_DOUBLE_EQ(model.GetTriangleArea(1, 2, 3, areas, &quality), 50.0);
    EXPECT_DOUBLE_EQ(areas[0], 50.0);
    EXPECT_NEAR(areas[1], 0.5 * std::sqrt(400.0 + 100.0 + 10000.0), 1e-9);
    EXPECT_DOUBLE_EQ(quality, 0.25);
    EXPECT_DOUBLE_EQ(model.GetTriangleQuality(1, 2, 3), 0.375);
}

TEST_F(KxDtmCoreTest, PointLocationTable)
{
    MakeSquare();
    struct Case
    {
        double x, y;
        std::array<std::int64_t, 3> hit;
    };
    const Case cases[] = {
        {0.0, 0.0, {1, 0, 0}},     // vertex
        {10.5, 10.5, {4, 0, 0}},   // vertex
        {5.0, 5.0, {2, 3, 0}},     // on the diagonal 2-3
        {0.0, 5.0, {1, 2, 0}},     // on a hull edge
        {2.0, 2.0, {1, 2, 3}},     // inside the first triangle
        {8.0, 8.0, {2, 3, 4}},     // inside the second (sorted by the owning line)
        {-1.0, 5.0, {0, 0, 0}},    // outside
        {20.0, 20.0, {0, 0, 0}},   // outside beyond every point
    };
    for (const Case& c : cases) {
        std::int64_t hit[3];
        model.GetTriangle(c.x, c.y, hit, 1e-3);
        std::array<std::int64_t, 3> got{hit[0], hit[1], hit[2]};
        if (got[2] == 0 && got[1] != 0 && got[0] > got[1])
            std::swap(got[0], got[1]);
        EXPECT_EQ(got, c.hit) << c.x << " " << c.y;
    }
}

TEST_F(KxDtmCoreTest, AddAndDeleteLineRestoreTheNeighbours)
{
    MakeSquare();
    const Lines before = TableOf();
    ASSERT_EQ(model.DeleteLine(3, 2, nullptr), 1);
    EXPECT_EQ(model.GetLineCount(), 4);
    EXPECT_EQ(TableOf()[0], (std::array<std::int64_t, 5>{1, 2, 0, 0, 8}));  // 3 left the line 1-2
    ASSERT_EQ(model.AddLine(3, 2, 1, 4, 0, nullptr), 1);
    EXPECT_EQ(TableOf(), before);
    EXPECT_EQ(model.DeleteLine(1, 4, nullptr), 0);
}

TEST_F(KxDtmCoreTest, UndoRecordsOfLineEditsRestoreTheTable)
{
    MakeSquare();
    const Lines before = TableOf();
    KxTestDtmUndo undo(&model);
    undo.StartGroup(1, 1);
    ASSERT_EQ(model.DeleteLine(2, 3, &undo), 1);
    ASSERT_EQ(model.AddLine(1, 4, 2, 3, 0, &undo), 1);
    undo.CloseGroup();
    ASSERT_EQ(undo.GetCount(), 2);
    EXPECT_EQ(undo.GetRecord(0)->nType, 22u);
    EXPECT_EQ(undo.GetRecord(0)->nBefore, -1);
    EXPECT_EQ(undo.GetRecord(1)->nBefore, 1);
    EXPECT_NE(TableOf(), before);
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
}

TEST_F(KxDtmCoreTest, SwapRecordForwardAndBackwardRestoresNetAndRecord)
{
    MakeSquare();
    const Lines before = TableOf();
    std::int64_t record[8] = {2, 3, 1, 4, 8, 8, 8, 8};
    // Words found on the outer lines go into the record; the record's words onto the lines.
    record[4] = 0x02;
    ASSERT_EQ(model.SwapDiagonal(record, 1), 1);
    EXPECT_EQ(model.GetLineIndex(2, 3), 0);
    const std::int64_t diagonal = model.GetLineIndex(1, 4);
    ASSERT_GT(diagonal, 0);
    EXPECT_EQ(TableOf()[diagonal - 1], (std::array<std::int64_t, 5>{1, 4, 2, 3, 0}));
    EXPECT_EQ(model.GetLineInfo(model.GetLineIndex(2, 1)), 0x02);
    EXPECT_EQ(record[4], 8);
    ASSERT_EQ(model.SwapDiagonal(record, 0), 1);
    EXPECT_EQ(TableOf(), before);
    EXPECT_EQ(record[4], 0x02);
}

TEST_F(KxDtmCoreTest, PublicSwapSavesARecordThatUndoes)
{
    MakeSquare();
    const Lines before = TableOf();
    KxTestDtmUndo undo(&model);
    KxRect changed;
    undo.StartGroup(1, 1);
    ASSERT_EQ(model.SwapDiagonal(2, &changed, &undo), 1);
    undo.CloseGroup();
    EXPECT_GT(model.GetLineIndex(1, 4), 0);
    ASSERT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(undo.GetRecord(0)->nType, 19u);
    EXPECT_EQ(undo.GetRecord(0)->nPos, 2u);
    EXPECT_DOUBLE_EQ(changed.Width(), 10.5);
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
    // A hull edge has one triangle only and cannot be swapped.
    EXPECT_EQ(model.SwapDiagonal(0, nullptr, nullptr), 0);
}

TEST_F(KxDtmCoreTest, OnlyTheFirstThreeInternalErrorsAreShown)
{
    KxTestDtm::FeedbackScope asked(model, KxFeedback::Default());
    modal.onAnyBox(1);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(model.ShowError(0), 1);
    EXPECT_EQ(modal.boxes().size(), 3);
    EXPECT_EQ(model.ErrorCount(), 5);
}
