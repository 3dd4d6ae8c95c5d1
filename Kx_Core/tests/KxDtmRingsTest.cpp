// Borders, holes and the hull read back from the line table, their removal with undo, and the
// positions of points and segments relative to rings, on regular grids whose rings are set by hand.

#include "KxDtmFixture.h"

#include <array>
#include <vector>

namespace
{
std::vector<KxDtmPoint> Ring(std::initializer_list<std::pair<double, double>> points)
{
    std::vector<KxDtmPoint> ring;
    for (const auto& [x, y] : points)
        ring.emplace_back(KxPoint(x, y));
    return ring;
}

class KxDtmRingsTest : public KxDtmFixture
{
protected:

    // Sets the words of all lines: `word` on the ring (grid points in order), 0 elsewhere.
    void SetRing(const std::vector<std::pair<int, int>>& ring, std::int64_t word)
    {
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const auto& [i1, j1] = ring[k];
            const auto& [i2, j2] = ring[(k + 1) % ring.size()];
            const std::int64_t line = model.GetLineIndex(P(i1, j1), P(i2, j2));
            ASSERT_GT(line, 0) << i1 << "," << j1 << " - " << i2 << "," << j2;
            model.SetLineInfo(line, model.GetLineInfo(line) | word);
        }
    }
    void ClearWords()
    {
        for (std::int64_t k = 1; k <= model.GetLineCount(); ++k)
            model.SetLineInfo(k, 0);
    }
    // Adds `word` to every line whose midpoint passes the test.
    template <class Test>
    void MarkLines(std::int64_t word, Test test)
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        for (std::int64_t k = 0; k < count; ++k) {
            const KxPoint a = model.GetPoint(table[5 * k] - 1);
            const KxPoint b = model.GetPoint(table[5 * k + 1] - 1);
            if (test((a.x + b.x) / 2, (a.y + b.y) / 2))
                model.SetLineInfo(k + 1, model.GetLineInfo(k + 1) | word);
        }
    }

};

const std::vector<std::pair<int, int>> kLeftSquare = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
const std::vector<std::pair<int, int>> kRightStrip = {{3, 0}, {4, 0}, {4, 1}, {4, 2}, {3, 2}, {3, 1}};
const std::vector<std::pair<int, int>> kLHole = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}};
} // namespace

TEST_F(KxDtmRingsTest, HullAndOuterBorderOfAFreshNet)
{
    MakeGrid(3, 3);
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    EXPECT_EQ(hull.GetSize(), 9);
    EXPECT_GT(model.AreaOfPolygon(&hull), 0.0);
    EXPECT_DOUBLE_EQ(model.AreaOfPolygon(&hull), 400.0);
    KxIntArray border;
    ASSERT_EQ(model.GetBorder(&border, 0, 1, 0, 0), 1);
    EXPECT_EQ(border.GetSize(), 8);  // open: the closing point is dropped
    EXPECT_EQ(model.GetBorderCount(), 1);
    EXPECT_EQ(model.GetContentFlags(), 1u);
    std::int64_t ring[9];
    std::int64_t count = 0;
    EXPECT_EQ(model.GetEnvelope(0.0, ring, 9, &count), 0);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(ring[0], ring[8]);
}

TEST_F(KxDtmRingsTest, EnvelopeWithTooSmallCapacityReportsOutOfMemory)
{
    KxTestDtm::FeedbackScope asked(model, KxFeedback::Default());
    MakeGrid(3, 3);
    modal.onAnyBox(1);
    std::int64_t ring[4];
    std::int64_t count = 0;
    EXPECT_EQ(model.GetEnvelope(0.0, ring, 4, &count), -1);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxDtmRingsTest, FollowingABorderWalksItsLines)
{
    MakeGrid(5, 3);
    ClearWords();
    SetRing(kLeftSquare, KxDtmCore::kOuterBorder);
    std::vector<KxDtmPoint> ring;
    const std::int64_t start = model.GetLineIndex(P(0, 0), P(1, 0));
    EXPECT_EQ(model.GetBorder(ring, -start, 0), 0);
    ASSERT_EQ(ring.size(), 9u);
    EXPECT_EQ(ring.front(), ring.back());
    EXPECT_EQ(CountWith(KxDtmCore::kMark), 0);
}

TEST_F(KxDtmRingsTest, TwoBorderRingsAreRemovedOneAfterTheOther)
{
    MakeGrid(5, 3);
    ClearWords();
    SetRing(kLeftSquare, KxDtmCore::kOuterBorder);
    SetRing(kRightStrip, KxDtmCore::kOuterBorder);
    MarkLines(KxDtmCore::kOutside, [](double x, double) { return x > 20.0 && x < 30.0; });
    ASSERT_EQ(model.GetBorderCount(), 2);
    const Lines before = TableOf();
    const std::int64_t hiddenBefore = CountWith(KxDtmCore::kOutside);

    KxTestDtmUndo undo(&model);
    undo.StartGroup(1, 1);
    const std::int64_t left = model.GetLineIndex(P(0, 0), P(1, 0)) - 1;
    ASSERT_EQ(model.RemoveBorder(left, &undo, 0), 1);
    undo.CloseGroup();
    // The left square leaves the model: its 8 ring lines and the 8 lines inside it are hidden.
    EXPECT_EQ(model.GetBorderCount(), 1);
    EXPECT_EQ(CountWith(KxDtmCore::kOutside), hiddenBefore + 16);
    EXPECT_EQ(model.GetLineInfo(model.GetLineIndex(P(0, 1), P(1, 1))) & KxDtmCore::kOutside, KxDtmCore::kOutside);
    ASSERT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(undo.GetRecord(0)->nType, 21u);
    EXPECT_EQ(undo.GetRecord(0)->nPos, 16u);
    undo.Undo();
    EXPECT_EQ(TableOf(), before);

    // With one ring left, removing it removes every border and unhides everything.
    ASSERT_EQ(model.RemoveBorder(left, nullptr, 0), 1);
    const std::int64_t right = model.GetLineIndex(P(3, 0), P(4, 0)) - 1;
    ASSERT_EQ(model.RemoveBorder(right, nullptr, 0), 1);
    EXPECT_EQ(CountWith(KxDtmCore::kOutside | KxDtmCore::kOuterBorder), 0);
}

TEST_F(KxDtmRingsTest, RemovingAllBordersCanKeepThemAsBreakLines)
{
    MakeGrid(3, 3);
    const std::int64_t hull = CountWith(KxDtmCore::kOuterBorder);
    ASSERT_EQ(model.RemoveAllBorders(nullptr, 1), 1);
    EXPECT_EQ(CountWith(KxDtmCore::kOuterBorder), 0);
    EXPECT_EQ(CountWith(KxDtmCore::kBreakLine), hull);
    EXPECT_EQ(model.GetContentFlags(), 4u);
    EXPECT_EQ(model.RemoveAllBorders(nullptr, 1), 0);  // no border left
}

TEST_F(KxDtmRingsTest, RemovingAHoleUnhidesItsInside)
{
    MakeGrid(5, 5);
    SetRing(kLHole, KxDtmCore::kHoleBorder);
    MarkLines(KxDtmCore::kInHole, [](double x, double y) {
        return (x > 10 && x < 20 && y > 10 && y < 30) || (x > 10 && x < 30 && y > 10 && y < 20);
    });
    ASSERT_GT(CountWith(KxDtmCore::kInHole), 0);
    const Lines before = TableOf();
    KxTestDtmUndo undo(&model);
    undo.StartGroup(1, 1);
    const std::int64_t position = model.GetLineIndex(P(1, 1), P(2, 1)) - 1;
    ASSERT_EQ(model.RemoveHole(position, &undo), 1);
    undo.CloseGroup();
    EXPECT_EQ(CountWith(KxDtmCore::kInHole | KxDtmCore::kHoleBorder), 0);
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
}

TEST_F(KxDtmRingsTest, RemovingAHoleThatALineTouchesChangesNothing)
{
    KxTestDtm::FeedbackScope asked(model, KxFeedback::Default());
    // A line from (10,20) to (30,20) runs through the ring corner (20,20) of the L-shaped hole and
    // along its edge to (30,20): the removal stops before any change and says so.
    MakeGrid(5, 5);
    SetRing(kLHole, KxDtmCore::kHoleBorder);
    MarkLines(KxDtmCore::kInHole, [](double x, double y) { return x > 10 && x < 20 && y > 10 && y < 20; });
    ASSERT_EQ(model.AddLine(P(1, 2), P(3, 2), 0, 0, 0, nullptr), 1);
    const Lines before = TableOf();
    modal.onAnyBox(1);
    KxTestDtmUndo undo(&model);
    const std::int64_t position = model.GetLineIndex(P(1, 1), P(2, 1)) - 1;
    EXPECT_EQ(model.RemoveHole(position, &undo), 0);
    EXPECT_EQ(TableOf(), before);
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxDtmRingsTest, PositionOfPointsTable)
{
    MakeGrid(2, 2);
    // A ring with a vertical edge and a notch: (0,0) (10,0) (10,10) (5,5) (0,10), open at the end.
    const auto ring = Ring({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
    struct Case
    {
        double x, y;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0},      // a vertex
        {10, 5, 0},     // on the vertical edge
        {7.5, 7.5, 0},  // on the notch edge
        {5, 2, 2},      // inside, below the notch vertex
        {5, 7, 1},      // in the notch, above its vertex
        {2, 7, 2},      // inside the left arm
        {15, 5, 1},     // outside
        {5, -0.00001, 0},  // within the tolerance of the bottom edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.GetPosToRing(ring, c.x, c.y, 1e-4), c.expected) << c.x << " " << c.y;
}

TEST_F(KxDtmRingsTest, PositionOfSegmentsTable)
{
    MakeGrid(2, 2);
    const auto square = Ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    const auto notched = Ring({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}, {0, 0}});
    struct Case
    {
        const std::vector<KxDtmPoint>* ring;
        double x1, y1, x2, y2;
        int expected;
    };
    const Case cases[] = {
        {&square, 0, 0, 0, 10, 0},      // a ring edge itself
        {&square, 0, 0, 10, 10, 2},     // a chord of a convex ring
        {&square, 12, 0, 12, 10, 1},    // outside
        {&square, -5, 5, 15, 5, 3},     // through the ring
        {&square, 2, 2, 8, 8, 2},       // inside, no contact
        {&notched, 0, 10, 10, 10, 1},   // across the notch from vertex to vertex: outside
        {&notched, 2, 5, 8, 5, -2},     // through the notch vertex (5,5), staying inside
        {&notched, 5, 5, 5, 0, 2},      // from the notch vertex down to the bottom edge
        {&notched, 1, 8, 9, 8, 3},      // inside, into the notch, inside again
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.GetLinePosToRing(*c.ring, c.x1, c.y1, c.x2, c.y2, 1e-6), c.expected)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

TEST_F(KxDtmRingsTest, ClassesOfAllPointsAgainstAStepRing)
{
    // The 5 x 5 grid against the L-shaped ring through grid points, given as an open ring of point
    // numbers: no grid point lies strictly inside the L, so the classes are 0 on the ring, else 1.
    MakeGrid(5, 5);
    std::vector<std::int64_t> ring;
    for (const auto& [i, j] : kLHole)
        ring.push_back(P(i, j));
    std::vector<std::int64_t> classes(25, -7);
    ASSERT_EQ(model.GetAllPosToRing(classes.data(), ring.data(), static_cast<std::int64_t>(ring.size()), 1e-4), 0);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const bool onRing = std::find(kLHole.begin(), kLHole.end(), std::pair{i, j}) != kLHole.end();
            EXPECT_EQ(classes[P(i, j) - 1], onRing ? 0 : 1) << i << "," << j;
        }
    }
}

TEST_F(KxDtmRingsTest, ClassesOfAllPointsTurningBackAtAVertex)
{
    // A triangle (0,0) (20,40) (40,0) over the 5 x 5 grid: the ring passes its top vertex going on in x,
    // so the column x = 20 below it counts that vertex once, while at (0,0) and (40,0) it turns back
    // and counts twice or not at all. Hand count of the points strictly inside: (10,10), (20,10),
    // (30,10), (20,20), (20,30); the points on y = 0 and on the two slanted edges lie on the ring.
    MakeGrid(5, 5);
    const double xs[] = {0, 20, 40, 0};
    const double ys[] = {0, 40, 0, 0};
    std::vector<std::int64_t> raw;
    model.GetAllPosToRing(raw, xs, ys, 4, 1e-4);
    ASSERT_EQ(raw.size(), 25u);
    const std::vector<std::pair<int, int>> inside = {{1, 1}, {2, 1}, {3, 1}, {2, 2}, {2, 3}};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const bool on = j == 0 || (i == 2 && j == 4) || (i <= 2 && j == 2 * i) || (i >= 2 && j == 2 * (4 - i));
            const bool in = std::find(inside.begin(), inside.end(), std::pair{i, j}) != inside.end();
            EXPECT_EQ(raw[P(i, j) - 1], on ? 0 : (in ? 1 : -1)) << i << "," << j;
        }
    }
    // The same through the wrapper of point numbers (0 on, 1 outside, 2 inside).
    std::vector<std::int64_t> classes;
    const std::vector<KxDtmPoint> ring = Ring({{0, 0}, {20, 40}, {40, 0}});
    ASSERT_EQ(model.GetAllPosToRing(classes, ring, 1e-4), 0);
    EXPECT_EQ(classes[P(2, 2) - 1], 2);
    EXPECT_EQ(classes[P(0, 4) - 1], 1);
    EXPECT_EQ(classes[P(4, 0) - 1], 0);
}
