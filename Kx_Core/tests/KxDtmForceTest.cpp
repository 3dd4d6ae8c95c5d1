// Forcing segments into the net: stage 1 by swaps, stage 2 by deleting and re-triangulating the
// crossing polygon, borders and holes in the way, unbuildable segments, undo, and the polyline checks.

#include "KxDtmFixture.h"

#include <array>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace
{
// Builds small nets, forces segments between numbered points with TriangulateLine, and compares
// the line table before and after, so that a moved or altered row shows up as well as a missing
// line. Points have to be loaded and TriangulateAll run before a segment can be forced. Edits made
// inside one undo group are taken back by a single Undo, which must restore the table row for row.
// The later tests use the same nets to compare two look-ups, two models and the test for hidden
// triangles with independently derived answers.
class KxDtmForceTest : public KxDtmFixture
{
protected:
    /// Triangulates count points uniform over a 100 m square drawn from random.
    void MakeRandomNet(std::mt19937_64& random, int count)
    {
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        store.InitFastLoad();
        for (int k = 0; k < count; ++k) {
            const std::u16string name = QString::number(k + 1).toStdU16String();
            store.AddPoint(name.c_str(), coordinate(random), coordinate(random), 0.0, 0x7u | KxPointArray::kDtmPoint,
                           nullptr, nullptr);
        }
        store.FinishFastLoad(KxFeedback::Default());
        // A failed ASSERT leaves only this helper, not the test that called it. Callers that must
        // stop wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }
};
} // namespace

TEST_F(KxDtmForceTest, ExistingLineChangesNothing)
{
    MakeGrid(3, 3);
    const Lines before = TableOf();
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(1, 0), nullptr, 1, nullptr, KxFeedback::Default()), 1);
    EXPECT_EQ(TableOf(), before);
}

TEST_F(KxDtmForceTest, OneSwapReachesTheDiagonalOfAQuadrilateral)
{
    MakeQuadrilateral();
    KxIntArray polygon;
    // The polygon is closed: point 1, one corner, point 4, the other corner and point 1 again make
    // 5 entries for a single crossed line.
    EXPECT_EQ(model.GetCrossingLines(1, 4, &polygon), 5);
    KxTestDtmUndo undo(&model);
    const Lines before = TableOf();
    undo.StartGroup(1, 1);
    // The segment is asked for as 4-1 and looked up as 1-4 below, so its direction must not
    // matter.
    EXPECT_EQ(model.TriangulateLine(4, 1, &undo, 1, nullptr, KxFeedback::Default()), 1);
    undo.CloseGroup();
    EXPECT_GT(model.GetLineIndex(1, 4), 0);
    EXPECT_EQ(model.GetLineIndex(2, 3), 0);
    // The swap takes one line away and adds another, yet one record has to be enough to take both
    // back.
    ASSERT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(undo.GetRecord(0)->nType, 19u);
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
}

TEST_F(KxDtmForceTest, CrossingTheOuterBorderRemovesAllBorders)
{
    // The inner lines of a 3 x 3 grid are made border lines; the segment from (0,0) to (20,10) crosses
    // some of them.
    MakeGrid(3, 3);
    // Line numbers start at 1. The loop marks the hull lines too, so the zero count below shows
    // that lines far from the segment lose the word as well.
    for (std::int64_t k = 1; k <= model.GetLineCount(); ++k)
        model.SetLineInfo(k, KxDtmCore::kOuterBorder);
    // The answer 1 lets the forcing go on after the message.
    modal.onAnyBox(1);
    int removed = 0;
    // The segment passes x = 10 at y = 5, halfway between the nodes (10,0) and (10,10).
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(2, 1), nullptr, 1, &removed, KxFeedback::Default()), 1);
    // The value is 1 although many lines lose the border word, so it does not count lines.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(CountWith(KxDtmCore::kOuterBorder), 0);
    EXPECT_GT(model.GetLineIndex(P(0, 0), P(2, 1)), 0);
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die neue Linie schneidet die Außengrenze")));
    ExpectPlanarNet(9);
}

TEST_F(KxDtmForceTest, CrossingAHoleRemovesTheHole)
{
    MakeGrid(4, 4);
    // These are the four sides of the middle cell. The segment from (0,0) to (30,20) enters it at
    // (15,10) through the lower side and leaves at (20,13.3) through the right one.
    for (const auto& [from, to] : std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{
             {{1, 1}, {2, 1}}, {{2, 1}, {2, 2}}, {{2, 2}, {1, 2}}, {{1, 2}, {1, 1}}}) {
        const std::int64_t line = model.GetLineIndex(P(from.first, from.second), P(to.first, to.second));
        // Index 0 means that the net has no such line, and there would be no row to mark.
        ASSERT_GT(line, 0);
        model.SetLineInfo(line, KxDtmCore::kHoleBorder);
    }
    modal.onAnyBox(1);
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(3, 2), nullptr, 1, nullptr, KxFeedback::Default()), 1);
    // All four sides must lose the word, though the segment crosses only two of them.
    EXPECT_EQ(CountWith(KxDtmCore::kHoleBorder), 0);
    EXPECT_GT(model.GetLineIndex(P(0, 0), P(3, 2)), 0);
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die neue Linie schneidet eine Aussparungsfläche")));
    ExpectPlanarNet(16);
}

TEST_F(KxDtmForceTest, SegmentAlongTheHullThroughAPointCannotBeBuilt)
{
    // (0,0) to (0,20) runs along the hull through (0,10): no triangle is crossed.
    MakeGrid(3, 3);
    const Lines before = TableOf();
    modal.onAnyBox(1);
    // The result is 1 although no line is added: the answer to the box passes over the segment,
    // and the table stays as it was.
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(0, 2), nullptr, 1, nullptr, KxFeedback::Default()), 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    // Numbers run up the columns, so P(0, 2) is point 3.
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die Linie von Punkt 1 nach Punkt 3")));
    EXPECT_EQ(TableOf(), before);
}

TEST_F(KxDtmForceTest, RefusingAnUnbuildableSegmentGivesZero)
{
    MakeGrid(3, 3);
    // The same segment gives 1 when the box is answered with 1; the answer -2 turns the result
    // into 0.
    modal.onAnyBox(-2);
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(0, 2), nullptr, 1, nullptr, KxFeedback::Default()), 0);
}

TEST_F(KxDtmForceTest, LongSegmentsAcrossRandomNetsAreForcedAndUndone)
{
    std::mt19937_64 random(77);
    const int count = 300;
    ASSERT_NO_FATAL_FAILURE(MakeRandomNet(random, count));
    const Lines before = TableOf();
    KxTestDtmUndo undo(&model);
    // One group spans all the segments, so the single Undo below has to run back through every
    // edit in reverse.
    undo.StartGroup(1, 1);
    std::uniform_int_distribution<std::int64_t> point(1, count);
    for (int k = 0; k < 60; ++k) {
        const std::int64_t a = point(random), b = point(random);
        if (a == b)
            continue;
        ASSERT_EQ(model.TriangulateLine(a, b, &undo, 0, nullptr, KxFeedback::Default()), 1);
        // The line is looked up at once, because a later segment may cross it and take it out
        // again.
        EXPECT_GT(model.GetLineIndex(a, b), 0) << a << "-" << b;
        ExpectPlanarNet(count);
    }
    undo.CloseGroup();
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
}

// Undoes the records one by one and checks that each line record names its line's row: an added line's row
// before it is taken out again, a deleted line's row once it is back, a swapped diagonal's row once it is back.
class KxLinePositionUndo : public KxUndoMemory
{
public:
    explicit KxLinePositionUndo(KxTestDtm* model) : KxUndoMemory(0), m_model(model) {}
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
    {
        // In line and swap records the first two integers are the end points of the line. Other
        // records are not read here.
        const auto* data = static_cast<const std::int64_t*>(record->pData);
        const bool line = record->nType == KxDtmCore::kUndoLine;
        // An added line exists only until its record is undone. Asked for afterwards, it would
        // have index 0 and count as wrong.
        if (line && record->nBefore > 0)
            Check(*record, data, lineRecords);
        // Rows shift as lines come and go, so a recorded row holds only at its own step of the way
        // back. The checks therefore sit directly around this call.
        m_model->Undo(*record);
        if (line && record->nBefore < 0)
            Check(*record, data, lineRecords);
        // The old diagonal is in the table only after the swap has been undone, so this check
        // cannot come earlier.
        if (record->nType == KxDtmCore::kUndoSwap)
            Check(*record, data, swapRecords);
        return -1;
    }
    int lineRecords = 0;
    int swapRecords = 0;
    int wrongPositions = 0;

private:
    // The counter is passed by reference, so that one check serves both kinds of record.
    void Check(const tagUNDORECORD& record, const std::int64_t* data, int& count)
    {
        ++count;
        // nPos counts rows from 0 and GetLineIndex from 1: row 6 belongs to index 7. A missing
        // line gives -1, which matches no row.
        if (static_cast<std::int64_t>(record.nPos) != m_model->GetLineIndex(data[0], data[1]) - 1)
            ++wrongPositions;
    }
    // Not owned; the model must outlive this object.
    KxTestDtm* m_model;
};

TEST_F(KxDtmForceTest, RecordsOfForcedSegmentsNameTheRowsTheirLinesHad)
{
    std::mt19937_64 random(91);
    const int count = 400;
    ASSERT_NO_FATAL_FAILURE(MakeRandomNet(random, count));
    const Lines before = TableOf();
    KxLinePositionUndo undo(&model);
    undo.StartGroup(1, 1);
    std::uniform_int_distribution<std::int64_t> point(1, count);
    for (int k = 0; k < 40; ++k) {
        const std::int64_t a = point(random), b = point(random);
        if (a == b)
            continue;
        ASSERT_EQ(model.TriangulateLine(a, b, &undo, 0, nullptr, KxFeedback::Default()), 1);
    }
    undo.CloseGroup();
    undo.Undo();
    EXPECT_EQ(TableOf(), before);
    // Without these lower bounds, zero wrong positions would also be reached by a run that checked
    // no records.
    EXPECT_GT(undo.lineRecords, 200);
    EXPECT_GT(undo.swapRecords, 20);
    EXPECT_EQ(undo.wrongPositions, 0) << "of " << undo.lineRecords << " and " << undo.swapRecords;
}

TEST(KxDtmPolylineChecks, ReverseAndDoubledLegs)
{
    struct Case
    {
        std::vector<std::int64_t> points;
        // Indices of legs that the next leg runs straight back: 1-2-1 has leg 0 turned round by
        // leg 1.
        std::vector<std::int64_t> reverse;
        // Pairs of legs that join the same two points without being neighbours, in either
        // direction. In 1-2-3-2-1 leg 0 is 1-2 and leg 3 is 2-1, giving 0, 3.
        std::vector<std::int64_t> doubled;
    };
    const Case cases[] = {
        {{1, 2, 1}, {0}, {}},
        {{1, 2, 3, 2, 1}, {1}, {0, 3}},
        {{1, 2, 3, 1, 2}, {}, {0, 3}},
        {{1, 2, 3, 4, 1}, {}, {}},
        {{1, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        // The 99 must be gone afterwards, which shows that old contents are cleared even when
        // nothing is found.
        std::vector<std::int64_t> reverse{99}, doubled{99};
        const auto n = static_cast<std::int64_t>(c.points.size());
        EXPECT_EQ(KxDtmCore::CheckLineReverseLegs(c.points.data(), n, &reverse), c.reverse.empty() ? 0 : 1);
        EXPECT_EQ(KxDtmCore::CheckLineDoubledLegs(c.points.data(), n, &doubled), c.doubled.empty() ? 0 : 1);
        EXPECT_EQ(reverse, c.reverse);
        EXPECT_EQ(doubled, c.doubled);
    }
}

TEST_F(KxDtmForceTest, SelfCrossingsOfPolylines)
{
    MakeGrid(3, 3);
    struct Case
    {
        std::vector<std::int64_t> points;
        std::int64_t first;
        // Segment indices, the later one first: in the figure eight, segment 2 from (20,0) to
        // (0,20) crosses segment 0.
        std::vector<std::int64_t> pairs;
    };
    // The figure eight (0,0) (20,20) (20,0) (0,20) (0,0) crosses itself at (10,10); its closing
    // segment meets the first one only at its own end. The square touches itself only there too.
    const Case cases[] = {
        {{P(0, 0), P(2, 2), P(2, 0), P(0, 2), P(0, 0)}, 2, {2, 0}},
        {{P(0, 0), P(2, 0), P(2, 2), P(0, 2), P(0, 0)}, 0, {}},
        {{P(0, 0), P(2, 2), P(2, 0)}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> pairs{99};
        EXPECT_EQ(model.CheckLineCross(c.points.data(), static_cast<std::int64_t>(c.points.size()), &pairs), c.first);
        EXPECT_EQ(pairs, c.pairs);
    }
}

TEST_F(KxDtmForceTest, ALongCrossingPolygonHoldsTheLeftChainInOrderAndTheRightChainBack)
{
    // A strip of 40 triangles between a row at y = 10 and a row at y = 0; the segment from the west end to the east
    // end runs along y = 5 and crosses every zig-zag side.
    constexpr int kColumns = 20;
    int number = 0;
    for (int i = 0; i <= kColumns; ++i)
        AddDtmPoint(store, ++number, 10.0 * i, 0.0);
    // The upper row is shifted by half a step, so that the sides between the rows run zig-zag. It
    // has 20 points, the lower row 21.
    for (int i = 0; i < kColumns; ++i)
        AddDtmPoint(store, ++number, 10.0 * i + 5.0, 10.0);
    AddDtmPoint(store, ++number, -20.0, 5.0);
    AddDtmPoint(store, ++number, 10.0 * kColumns + 20.0, 5.0);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    // The model numbers its points in its own order: the ends are found by position.
    const auto numberAt = [this, number](double x, double y) {
        for (std::int64_t k = 0; k < number; ++k)
            if (model.GetPoint(k).x == x && model.GetPoint(k).y == y) return k + 1;
        return std::int64_t{0};
    };
    const std::int64_t a = numberAt(-20.0, 5.0);
    const std::int64_t b = numberAt(10.0 * kColumns + 20.0, 5.0);
    ASSERT_TRUE(a > 0 && b > 0);

    KxIntArray polygon;
    const std::int64_t size = model.GetCrossingLines(a, b, &polygon);
    ASSERT_EQ(size, polygon.GetSize());
    ASSERT_GE(size, 2 * kColumns + 3) << "every point of both rows is passed";
    EXPECT_EQ(polygon[0], a);
    EXPECT_EQ(polygon[size - 1], a);
    std::int64_t bAt = -1;
    // The first and last entries are left out, since both hold a.
    for (std::int64_t k = 1; k + 1 < size; ++k)
        if (polygon[k] == b) bAt = k;
    // This also demands at least one point between a and b, so the left chain is not empty.
    ASSERT_GT(bAt, 1);
    // West to east along the northern chain before b, east to west along the southern chain after it.
    for (std::int64_t k = 1; k + 1 < size; ++k) {
        if (k == bAt) continue;
        const KxPoint p = model.GetPoint(polygon[k] - 1);
        EXPECT_EQ(p.y, k < bAt ? 10.0 : 0.0) << k;
        // The first point of a chain follows a or b, not a point of its own row, so there is
        // nothing to compare.
        if (k == 1 || k == bAt + 1) continue;
        const KxPoint q = model.GetPoint(polygon[k - 1] - 1);
        if (k < bAt) {
            // Strictly greater, so a point entered twice in a row fails too.
            EXPECT_GT(p.x, q.x) << k;
        } else {
            EXPECT_LT(p.x, q.x) << k;
        }
    }
}

// The look-up from remembered first rows answers as the bisection does after forced segments and undone edits have
// moved the rows under it, also for the lines deep in a large fan (a point in the middle of a ring of 40).
TEST_F(KxDtmForceTest, LookUpAtRememberedRowsAnswersAsTheBisection)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    store.InitFastLoad();
    int count = 0;
    // The count is captured by reference, so names run on through the ring, its centre and the
    // scattered points.
    const auto add = [&](double x, double y) {
        const std::u16string name = QString::number(++count).toStdU16String();
        store.AddPoint(name.c_str(), x, y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    };
    // Forty steps of 0.157 come to 6.28, just under a full turn, so the ring closes evenly without
    // a doubled point. It spans x from 130 to 170, clear of the scattered points.
    for (int k = 0; k < 40; ++k)
        add(150.0 + 20.0 * std::cos(k * 0.157), 50.0 + 20.0 * std::sin(k * 0.157));
    add(150.0, 50.0);
    for (int k = 0; k < 400; ++k)
        add(coordinate(random), coordinate(random));
    store.FinishFastLoad(KxFeedback::Default());
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    const auto expectSameAnswers = [&](const char* when) {
        int lines = 0;
        for (std::int64_t a = 1; a <= count; ++a)
            for (std::int64_t b = a + 1; b <= count; ++b) {
                // The larger number goes first here and second in the other call, so the order of
                // the ends must not matter. All 97020 pairs of the 441 points are asked, including
                // those without a line.
                ASSERT_EQ(model.GetLineIndexAtRows(b, a), model.GetLineIndex(a, b)) << when << " " << a << "-" << b;
                lines += model.GetLineIndex(a, b) != 0;
            }
        // Two look-ups that both missed a line would still agree; the total shows that all lines
        // were found.
        EXPECT_EQ(lines, model.GetLineCount()) << when;
    };
    expectSameAnswers("built");
    KxTestDtmUndo undo(&model);
    undo.StartGroup(1, 1);
    std::uniform_int_distribution<std::int64_t> point(1, count);
    for (int k = 0; k < 30; ++k) {
        const std::int64_t a = point(random), b = point(random);
        if (a != b)
            ASSERT_EQ(model.TriangulateLine(a, b, &undo, 0, nullptr, KxFeedback::Default()), 1);
    }
    expectSameAnswers("forced");
    undo.CloseGroup();
    undo.Undo();
    expectSameAnswers("undone");
}

TEST_F(KxDtmForceTest, SegmentsToPointsLeftOutOfTheNetAreReportedAsWithoutTheWalk)
{
    // Every tenth point stands twice; the triangulation keeps one of each pair. The twin model is told which points
    // no line has and must answer every forced segment as the model that walks.
    KxPointArray twinStore(1000, 0);
    KxTestDtm twin(&twinStore);
    for (KxPointArray* points : {&store, &twinStore}) {
        // The generator starts afresh from the same seed for both stores, which gives them
        // identical points.
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        points->InitFastLoad();
        for (int k = 0; k < 300; ++k) {
            // Drawn once, before the copies are made, so that a doubled point lies at exactly the
            // same place.
            const double x = coordinate(random), y = coordinate(random);
            for (int copy = 0; copy < (k % 10 == 0 ? 2 : 1); ++copy) {
                const std::u16string name = QString::number(points->GetCount() + 1).toStdU16String();
                points->AddPoint(name.c_str(), x, y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
            }
        }
        points->FinishFastLoad(KxFeedback::Default());
    }
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(twin.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    // The models must start from equal tables, or the comparisons after the segments would mean
    // nothing.
    ASSERT_EQ(TableOf(twin), TableOf());
    const std::int64_t count = store.DtmSubset().GetCount();
    std::vector<char> offNet(static_cast<std::size_t>(count), 1);
    for (const std::array<std::int64_t, 5>& line : TableOf())
        for (int slot = 0; slot < 4; ++slot)
            if (line[slot] > 0)
                offNet[static_cast<std::size_t>(line[slot] - 1)] = 0;
    std::vector<std::int64_t> left, joined;
    for (std::int64_t k = 1; k <= count; ++k)
        (offNet[static_cast<std::size_t>(k - 1)] ? left : joined).push_back(k);
    // k = 0, 10, ... 290 are doubled, which is 30 pairs with one point of each left out.
    ASSERT_EQ(left.size(), 30u);
    twin.SetPointsOffNet(&offNet);
    modal.onAnyBox(1);
    std::mt19937_64 random(12);
    std::uniform_int_distribution<std::size_t> pick(0, joined.size() - 1);
    for (int k = 0; k < 120; ++k) {
        const std::int64_t a = joined[pick(random)];
        // Even rounds aim at a left-out point: k / 2 runs from 0 to 59, so each of the 30 comes up
        // twice. Odd rounds join two points of the net.
        const std::int64_t b = k % 2 == 0 ? left[static_cast<std::size_t>(k / 2) % left.size()] : joined[pick(random)];
        if (a == b)
            continue;
        const std::size_t boxes = modal.boxes().size();
        const int walked = model.TriangulateLine(a, b, nullptr, 1, nullptr, KxFeedback::Default());
        // Both models report to the same list, so the first model's share is measured before the
        // twin runs.
        const std::size_t walkedBoxes = modal.boxes().size() - boxes;
        EXPECT_EQ(twin.TriangulateLine(a, b, nullptr, 1, nullptr, KxFeedback::Default()), walked) << a << "-" << b;
        EXPECT_EQ(modal.boxes().size() - boxes, 2 * walkedBoxes) << a << "-" << b;
        if (k % 2 == 0) {
            ASSERT_EQ(walkedBoxes, 1u) << a << "-" << b;
            // The last box comes from the twin, so this checks the text given without the walk.
            EXPECT_TRUE(modal.boxes().back().text.startsWith(QStringLiteral("Die Linie von Punkt")));
        }
        // Nothing is undone between rounds; the next segment is forced into the net this one left.
        ASSERT_EQ(TableOf(twin), TableOf()) << a << "-" << b;
    }
    EXPECT_EQ(twin.ErrorCount(), model.ErrorCount());
    // offNet is destroyed before twin, which was declared earlier, so the list is withdrawn while
    // it still exists.
    twin.SetPointsOffNet(nullptr);
}

TEST_F(KxDtmForceTest, HiddenTrianglesAreToldByTheWordsOfTheirThreeSides)
{
    std::mt19937_64 random(21);
    MakeRandomNet(random, 400);
    std::int64_t count = 0;
    model.GetLineTable(&count);
    std::uniform_int_distribution<int> word(0, 5);
    for (std::int64_t line = 1; line <= count; ++line) {
        const int pick = word(random);
        // About one line in six becomes outside and one in six in a hole. With two thirds left
        // plain, some 30 percent of the triangles have no hidden side.
        model.SetLineInfo(line, pick == 0 ? KxDtmCore::kOutside : pick == 1 ? KxDtmCore::kInHole : 0);
    }
    const auto expected = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
        // The order of the sides counts: the first hidden one decides. With a-b in a hole and a-c
        // outside, the answer is 2, not 1.
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{a, c}, std::pair{b, c}}) {
            const std::int64_t info = model.GetLineInfo(model.GetLineIndex(p, q));
            if (info & KxDtmCore::kHidden)
                return (info & KxDtmCore::kOutside) ? 1 : 2;
        }
        return 0;
    };
    std::int64_t a = 0, b = 0, c = 0, triangles = 0;
    int seen[3] = {};
    // The first call passes restart 1 to begin the walk, later ones 0 to continue it. The corners
    // come counted from 0, hence the + 1 below.
    for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0, ++triangles) {
        // Turning the corners changes which side is looked at first, so a triangle with both kinds
        // of hidden side can answer differently in each turn.
        for (const auto& [p, q, r] : {std::tuple{a, b, c}, std::tuple{c, a, b}, std::tuple{b, c, a}}) {
            const int hidden = expected(p + 1, q + 1, r + 1);
            ASSERT_EQ(model.IsInvisibleTriangle(p + 1, q + 1, r + 1), hidden) << p << " " << q << " " << r;
            ++seen[hidden];
        }
    }
    // A net of n points with h on the hull has 2n - 2 - h triangles, here 798 - h, so the bound
    // leaves room for 97 hull points.
    EXPECT_GT(triangles, 700);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    // A repeated corner makes no triangle, which is told apart from the answers 0 to 2.
    EXPECT_EQ(model.IsInvisibleTriangle(1, 2, 2), -1);
}
