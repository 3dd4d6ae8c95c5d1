// Building the net: small fixtures with their line tables, degenerate input (collinear, duplicate and
// near-duplicate points, points on the extension of a hull edge), deep legalisation, cancellation,
// single insertions with undo, and the invariants of planar triangulations on random sets.

#include "KxDtmFixture.h"

#include "testsupport/KxRecordingFeedback.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <vector>

namespace
{
class KxDtmBuildTest : public KxDtmFixture
{
protected:
    void Add(std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [x, y] : points)
            AddDtmPoint(store, ++number, x, y);
    }

    void AddRandom(int count, unsigned seed, double size)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> coordinate(0.0, size);
        store.InitFastLoad();
        for (int k = 0; k < count; ++k) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), coordinate(random), coordinate(random), 0.0,
                           0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
        }
        store.FinishFastLoad(KxFeedback::Default());
    }

    int number = 0;
};
} // namespace

TEST_F(KxDtmBuildTest, StepShapeTable)
{
    // 1 (0,0), 2 (0,10), 3 (10,0), 4 (10,5), 5 (20,0), 6 (20,5). Derived by hand: (1,2,3); 4 sees 2-3
    // and 1-4 (11.18 m) replaces 2-3 (14.14 m); 5 sees 4-3 (2, 4, 5 are collinear), 1-5 runs through
    // 3, so 3-4 stays; 6 sees 2-4 and 4-5: 1-6 passes beyond 4, so 2-4 stays, while 3-6 ties with 4-5
    // (11.18 m both) and replaces it; 1-6 would be longer than 3-4, so the spreading stops there.
    Add({{0, 0}, {0, 10}, {10, 0}, {10, 5}, {20, 0}, {20, 5}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    const Lines expected = {{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 6, 0},
                            {2, 6, 4, 0, 8}, {3, 4, 1, 6, 0}, {3, 5, 6, 0, 8}, {3, 6, 4, 5, 0},
                            {4, 6, 2, 3, 0}, {5, 6, 3, 0, 8}};
    EXPECT_EQ(TableOf(), expected);
    ExpectPlanarNet(6);
}

TEST_F(KxDtmBuildTest, EverySwapCriterionTakesTheBetterShorterDiagonal)
{
    // A kite 1 (0,0), 2 (3,-4), 3 (3,4), 4 (4,0): the diagonal 1-4 (4 m) is shorter than 2-3 (8 m)
    // and its worse triangle is better (quality 0.276 against 0.082), so every mode swaps to it.
    Add({{0, 0}, {3, 4}, {3, -4}, {4, 0}});
    for (int mode : {0, 1, 2}) {
        ASSERT_EQ(model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1);
        EXPECT_GT(model.GetLineIndex(1, 4), 0) << mode;
        EXPECT_EQ(model.GetLineIndex(2, 3), 0) << mode;
    }
}

TEST_F(KxDtmBuildTest, NoSwapCriterionTakesALongerWorseDiagonal)
{
    // 1 (0,0), 2 (0,10), 3 (10,0), 4 (10.5,10.5): 1-4 (14.85 m) is longer than 2-3 (14.14 m) and its
    // worse triangle is worse (0.2436 against 0.25).
    Add({{0, 0}, {0, 10}, {10, 0}, {10.5, 10.5}});
    for (int mode : {0, 1, 2}) {
        ASSERT_EQ(model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1);
        EXPECT_GT(model.GetLineIndex(2, 3), 0) << mode;
        EXPECT_EQ(model.GetLineIndex(1, 4), 0) << mode;
    }
}

TEST_F(KxDtmBuildTest, CollinearStartUsesTheFirstPointOffTheLine)
{
    // 1 (0,0), 2 (0,1), 3 (0,2) lie on one line; 4 (1,0) makes the first triangle (1,2,4). 3 comes
    // after the hull point 4 in number, so it is inserted unordered: it sees the hull edge 2-4, and 1-3
    // cannot replace 2-4 (it meets 2-4 at the point 2).
    Add({{0, 0}, {0, 1}, {0, 2}, {1, 0}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    const Lines expected = {{1, 2, 4, 0, 8}, {1, 4, 2, 0, 8}, {2, 3, 4, 0, 8}, {2, 4, 1, 3, 0}, {3, 4, 2, 0, 8}};
    EXPECT_EQ(TableOf(), expected);
}

TEST_F(KxDtmBuildTest, AllPointsCollinearReportAnErrorAndBuildNothing)
{
    modal.onAnyBox(1);
    Add({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 0);
    EXPECT_EQ(model.GetLineCount(), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(model.ErrorCount(), 1);
}

TEST_F(KxDtmBuildTest, TooFewPointsBuildNothing)
{
    Add({{0, 0}, {1, 1}});
    EXPECT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 0);
    EXPECT_EQ(model.GetLineCount(), 0);
}

TEST_F(KxDtmBuildTest, GridOfThreeByThree)
{
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            Add({{10.0 * x, 10.0 * y}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(9);
    // Every cell is split by one diagonal; no line is longer than a cell diagonal.
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    EXPECT_EQ(count, 16);
    for (std::int64_t k = 0; k < count; ++k) {
        const double length = model.GetPoint(table[5 * k] - 1).DistTo(model.GetPoint(table[5 * k + 1] - 1));
        EXPECT_LE(length, std::sqrt(200.0) + 1e-9);
    }
}

TEST_F(KxDtmBuildTest, CentrePointOfASquare)
{
    // 3 (5,5) lies on both diagonals of the square; the corners 4 and 5 join it afterwards.
    Add({{0, 0}, {0, 10}, {5, 5}, {10, 10}, {10, 0}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(5);
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    EXPECT_EQ(hull.GetSize(), 5);
}

TEST_F(KxDtmBuildTest, PointsAlmostOnAVerticalHullEdgeAreJoined)
{
    // 5 (10.000001,5) lies 1 µm beside the right edge of the square; the store orders it by y among
    // the points of equal x, and every point is joined.
    store.DtmSubset().SetRound(0);
    Add({{0, 0}, {0, 10}, {10, 0}, {10, 10}, {10.000001, 5}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(5);
    for (std::int64_t p = 1; p <= 5; ++p)
        EXPECT_GT(model.GetLineIndex(p), 0) << p;
}

TEST_F(KxDtmBuildTest, CollinearNewPointSeesTheNextHullEdge)
{
    // 4 (3,-1) lies on the extension of the hull edge 2-3 of (1 (0,0), 2 (1,1), 3 (2,0)) and sees the
    // edge 3-1 from below.
    Add({{0, 0}, {1, 1}, {2, 0}, {3, -1}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(4);
    EXPECT_GT(model.GetLineIndex(1, 4), 0);
    EXPECT_GT(model.GetLineIndex(3, 4), 0);
}

TEST_F(KxDtmBuildTest, CollinearColumnAndSquareCell)
{
    // 1 (0,0), 2 (0,2), 3 (0,4) on x = 0, 4 (2,2), 5 (2,4). (1,2,4) starts; 3 is inserted unordered
    // and sees 2-4; 5 sees 3-4, and the square 2-3-5-4 exchanges its diagonal 3-4 for the equally long
    // 2-5; 1-5 would be longer than 2-4, so 2-4 stays.
    Add({{0, 0}, {0, 2}, {0, 4}, {2, 2}, {2, 4}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    const Lines expected = {{1, 2, 4, 0, 8}, {1, 4, 2, 0, 8}, {2, 3, 5, 0, 8}, {2, 4, 1, 5, 0},
                            {2, 5, 3, 4, 0}, {3, 5, 2, 0, 8}, {4, 5, 2, 0, 8}};
    EXPECT_EQ(TableOf(), expected);
}

TEST_F(KxDtmBuildTest, DuplicatePointsStayOutOfTheNet)
{
    // 2 lies 0.01 mm from 1 and 4 on the same spot as 3: both are left out of the net.
    Add({{0, 0}, {0, 0.00001}, {0, 10}, {0, 10}, {10, 0}, {10, 10}, {5, 5}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    // The twins have no lines; the other five points form a planar net.
    EXPECT_EQ(model.GetLineIndex(std::int64_t(2)), 0);
    EXPECT_EQ(model.GetLineIndex(std::int64_t(4)), 0);
    ExpectPlanarNet(5);
}

TEST_F(KxDtmBuildTest, RoundedNearDuplicatesBecomeTwins)
{
    // With the store's 0.1 mm rounding, 100.00006 and 100.0001 are one spot.
    store.DtmSubset().SetRound(1);
    Add({{0, 0}, {0, 10}, {100.00006, 5}, {100.0001, 5}, {100, 0}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    EXPECT_DOUBLE_EQ(model.GetPoint(3).x, 100.0001);
    std::int64_t joined = 0;
    for (std::int64_t p = 1; p <= 5; ++p)
        joined += model.GetLineIndex(p) ? 1 : 0;
    EXPECT_EQ(joined, 4);
    ExpectPlanarNet(4);
}

TEST_F(KxDtmBuildTest, PointsOnAConvexArcLegaliseDeeplyWithoutRecursion)
{
    // Points on a parabola opening upwards are inserted left to right; every new point sees the whole
    // lower chain and the legalisation runs along it, deeper with every point.
    const int count = 3000;
    store.InitFastLoad();
    for (int k = 0; k < count; ++k) {
        const double x = k * 0.01;
        const std::u16string name = QString::number(++number).toStdU16String();
        store.AddPoint(name.c_str(), x, -x * x, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Default());
    ASSERT_EQ(model.TriangulateAll(1, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(count);
}

TEST_F(KxDtmBuildTest, CancelKeepsTheTerrainModelSubsetAndLeavesNoNet)
{
    AddRandom(50, 7, 100.0);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(10);
    EXPECT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 0);
    EXPECT_EQ(model.GetLineCount(), 0);
    EXPECT_EQ(store.DtmSubset().GetCount(), 50);
}

TEST_F(KxDtmBuildTest, HullEdgesAndOnlyThemCarryTheOuterBorderWord)
{
    AddRandom(200, 11, 50.0);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t k = 0; k < count; ++k) {
        const bool hullEdge = table[5 * k + 3] == 0;
        EXPECT_EQ(table[5 * k + 4], hullEdge ? 8 : 0);
    }
}

class KxDtmRandomTest : public KxDtmBuildTest, public ::testing::WithParamInterface<std::tuple<int, unsigned, int>>
{
};

TEST_P(KxDtmRandomTest, RandomSetsGivePlanarNets)
{
    const auto [count, seed, mode] = GetParam();
    AddRandom(count, seed, 1000.0);
    ASSERT_EQ(model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(count);
}

INSTANTIATE_TEST_SUITE_P(Sets, KxDtmRandomTest,
                         ::testing::Values(std::tuple{10, 1u, 0}, std::tuple{100, 2u, 0}, std::tuple{1000, 3u, 0},
                                           std::tuple{1000, 4u, 1}, std::tuple{1000, 5u, 2},
                                           std::tuple{20000, 6u, 1}));

TEST_F(KxDtmBuildTest, LargeTablesFindEveryLineAsSmallOnesDo)
{
    // Above 10 000 lines the lookup first guesses the place; every line and every absent pair must be
    // answered as a plain search would.
    AddRandom(5000, 21, 1000.0);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    ASSERT_GT(count, 10000);
    for (std::int64_t k = 0; k < count; ++k) {
        ASSERT_EQ(model.GetLineIndex(table[5 * k], table[5 * k + 1]), k + 1);
        ASSERT_EQ(model.GetLineIndex(table[5 * k + 1], table[5 * k]), k + 1);
    }
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int64_t> point(1, 5000);
    for (int k = 0; k < 2000; ++k) {
        const std::int64_t a = point(random), b = point(random);
        const auto begin = reinterpret_cast<const std::array<std::int64_t, 5>*>(table);
        const bool present = std::any_of(begin, begin + count, [&](const auto& l) {
            return l[0] == std::min(a, b) && l[1] == std::max(a, b);
        });
        EXPECT_EQ(model.GetLineIndex(a, b) != 0, present && a != b);
    }
}

TEST_F(KxDtmBuildTest, PointLocationFindsEveryTriangleOfARandomNet)
{
    AddRandom(500, 31, 100.0);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    std::int64_t a, b, c;
    for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
         run = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        const KxPoint pa = model.GetPoint(a), pb = model.GetPoint(b), pc = model.GetPoint(c);
        const double x = (pa.x + pb.x + pc.x) / 3.0, y = (pa.y + pb.y + pc.y) / 3.0;
        std::int64_t hit[3];
        model.GetTriangle(x, y, hit, 1e-9);
        std::set<std::int64_t> got{hit[0], hit[1], hit[2]};
        EXPECT_EQ(got, (std::set<std::int64_t>{a + 1, b + 1, c + 1})) << run;
    }
}

TEST_F(KxDtmBuildTest, SingleInsertionWithUndoRecordsEveryChange)
{
    // 1 (0,0), 2 (0,10), 3 (1,0), 4 (1,10) get the diagonal 1-4 (equal diagonals swap). 5 (2,5) sees
    // the edge 3-4 and joins 3 and 4 (two records 22); 1-5 (5.39 m) replaces 3-4 (10 m), and the check
    // spreads to 1-4, which 2-5 (5.39 m) replaces (two records 19).
    Add({{0, 0}, {0, 10}, {1, 0}, {1, 10}});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_GT(model.GetLineIndex(1, 4), 0);
    // Without border words the old hull edges may be exchanged.
    for (std::int64_t k = 1; k <= model.GetLineCount(); ++k)
        model.SetLineInfo(k, 0);
    const Lines before = TableOf();
    AddDtmPoint(store, 5, 2, 5);
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    ASSERT_EQ(hull[0], 1);
    KxTestDtmUndo undo(&model);
    undo.StartGroup(1, 1);
    ASSERT_EQ(model.AddPoint(5, &hull, 0, 0, &undo), 1);
    undo.CloseGroup();
    EXPECT_GT(model.GetLineIndex(1, 5), 0);
    EXPECT_GT(model.GetLineIndex(2, 5), 0);
    EXPECT_EQ(model.GetLineIndex(3, 4), 0);
    EXPECT_EQ(model.GetLineIndex(1, 4), 0);
    ExpectPlanarNet(5);
    std::vector<unsigned> types;
    for (std::int64_t k = 0; k < undo.GetCount(); ++k)
        types.push_back(undo.GetRecord(k)->nType);
    EXPECT_EQ(types, (std::vector<unsigned>{22, 22, 19, 19}));
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
}
