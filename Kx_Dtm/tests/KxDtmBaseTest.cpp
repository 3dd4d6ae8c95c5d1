// KxDtmBase: the line table kept in step with renumbered points (map, shift, sort), the line kinds, the triangle
// entries, the hiding of lines at hidden regions, the temporary breakline extension and the point names.
// Nets come from the triangulation core over random points (fixed seed) or a 10 m grid; expected values are
// derived from the net before the operation, never from the operation under test.

#include "model/KxDtmBase.h"

#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

namespace
{
using Row = std::array<std::int64_t, 5>;
using Triangle = std::array<std::int64_t, 3>;

// The fixture gives each test its own store and model. A test fills the store through MakeRandom
// or MakeGrid, which also triangulate, then changes the model and compares copies of the line
// table taken before and after. A row holds the two end points, the third points of up to two
// adjoining triangles (0 for none) and the information word. Points in the table and line numbers
// count from 1, while row positions count from 0, so many tests convert with - 1.
class KxDtmBaseTest : public ::testing::Test
{
protected:
    void AddPoint(int number, double x, double y)
    {
        const std::u16string name = QString::number(number).toStdU16String();
        store.AddPoint(name.c_str(), 0x1 | 0x2 | 0x4 | KxPointArray::kDtmPoint, x, y, 0.0, nullptr, nullptr, -1,
                       nullptr, 1);
    }

    /// n random points in a 100 m square (fixed seed), triangulated.
    void MakeRandom(int n)
    {
        std::mt19937 random(4711);
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        for (int k = 1; k <= n; ++k)
            AddPoint(k, coordinate(random), coordinate(random));
        // ASSERT_EQ returns from this helper only; the calling test records the failure but goes
        // on.
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    /// columns x rows points 10 m apart (point (i, j) at (10 i, 10 j + 0.1 i) to stay off the grid path).
    void MakeGrid(int columns, int rows)
    {
        int number = 0;
        // Numbers run up one column before the next starts: in a 3 x 3 grid point 5 has i = 1, j =
        // 1 and lies at (10, 10.1). Tests address points by these numbers.
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                AddPoint(++number, 10.0 * i, 10.0 * j + 0.1 * i);
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    // Copies the flat table, five values to a row with row k starting at 5 * k, so that a snapshot
    // stays comparable after the model has changed.
    std::vector<Row> Table()
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        std::vector<Row> rows;
        for (std::int64_t k = 0; k < count; ++k)
            rows.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
        return rows;
    }

    /// The triangles named by the third-point columns, as sorted triples.
    static std::set<Triangle> Triangles(const std::vector<Row>& rows)
    {
        std::set<Triangle> triangles;
        for (const Row& row : rows) {
            for (int column = 2; column < 4; ++column) {
                // A 0 means that the line has no triangle on this side, as on the hull.
                if (row[column] == 0)
                    continue;
                Triangle t{row[0], row[1], row[column]};
                // A triangle is met from several of its sides; sorted, (1, 5, 2) and (2, 5, 1)
                // both become (1, 2, 5) and the set keeps one.
                std::sort(t.begin(), t.end());
                triangles.insert(t);
            }
        }
        return triangles;
    }

    /// Rows sorted by (first, second) without a pair twice, first below second.
    static void ExpectOrdered(const std::vector<Row>& rows)
    {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_LT(rows[k][0], rows[k][1]) << "row " << k;
            if (k > 0) {
                EXPECT_LT(std::make_pair(rows[k - 1][0], rows[k - 1][1]), std::make_pair(rows[k][0], rows[k][1]))
                    << "row " << k;
            }
        }
    }

    // Line number from 1, or 0 when the two points are not joined. Row based calls such as
    // CompareLines and GetLineHiding need it less 1.
    std::int64_t LineOf(std::int64_t a, std::int64_t b) { return model.GetLineIndex(a, b); }

    // Declared before the model, so it exists when its address is passed on and is destroyed after
    // the model.
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
};

TEST_F(KxDtmBaseTest, ReversingTheOrderKeepsTheTrianglesAndSortsTheTable)
{
    MakeRandom(60);
    const std::vector<Row> before = Table();
    const std::int64_t n = store.DtmSubset().GetCount();
    // The map counts points from 0. Reversal is its own inverse, so the map reads the same from
    // old to new as from new to old.
    std::vector<std::int64_t> map(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k)
        map[static_cast<std::size_t>(k)] = n - 1 - k;

    model.UpdateIndices(map.data());

    const std::vector<Row> after = Table();
    ExpectOrdered(after);
    ASSERT_EQ(after.size(), before.size());
    std::set<Triangle> expected;
    for (Triangle t : Triangles(before)) {
        // The same reversal counted from 1: with n = 60, point 1 becomes 60, just as map[0] is 59.
        for (std::int64_t& p : t)
            p = n + 1 - p;
        std::sort(t.begin(), t.end());
        expected.insert(t);
    }
    // Compared as sets of triangles, because renumbering may move a third point to the other side
    // column.
    EXPECT_EQ(Triangles(after), expected);
}

TEST_F(KxDtmBaseTest, UpdateIndicesWithoutMapLeavesTheTable)
{
    MakeRandom(20);
    const std::vector<Row> before = Table();
    model.UpdateIndices(nullptr);
    EXPECT_EQ(Table(), before);
}

TEST_F(KxDtmBaseTest, SortLinesRestoresAnyShuffleOfTheTable)
{
    MakeRandom(80);
    const std::vector<Row> sorted = Table();
    const auto last = static_cast<std::int64_t>(sorted.size()) - 1;
    std::mt19937 random(17);
    for (int round = 0; round < 3; ++round) {
        // The draw may return k itself, so SwapLines also has to cope with a row swapped with
        // itself.
        for (std::int64_t k = last; k > 0; --k)
            model.SwapLines(k, std::uniform_int_distribution<std::int64_t>(0, k)(random));
        // Without a real change in the order the check after the sort would prove nothing.
        ASSERT_NE(Table(), sorted);
        // Both bounds are row positions from 0, and the last one is included.
        model.SortLines(0, last);
        EXPECT_EQ(Table(), sorted) << "round " << round;
    }
    // Reversed rows, the quicksort's classic bad case for a fixed pivot.
    for (std::int64_t k = 0; k < last - k; ++k)
        model.SwapLines(k, last - k);
    // The swaps above work inwards from both ends: with last = 4 they exchange 0 with 4 and 1 with
    // 3, and row 2 stays.
    model.SortLines(0, last);
    EXPECT_EQ(Table(), sorted);
}

TEST_F(KxDtmBaseTest, CompareLinesOrdersByFirstThenSecondPoint)
{
    MakeGrid(3, 3);
    const std::vector<Row> rows = Table();
    // An unjoined pair would give -1 here, which the assertion below catches before any row is
    // compared.
    const std::int64_t a = LineOf(1, 2) - 1;
    const std::int64_t b = LineOf(1, 4) - 1;
    const std::int64_t c = LineOf(2, 3) - 1;
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
    EXPECT_EQ(model.CompareLines(a, b), -1);
    // With the same first point, 1-4 against 1-2 gives 0, just like a row against itself. So 0
    // means "not before" and does not prove equality; the 1 below comes from a larger first point.
    EXPECT_EQ(model.CompareLines(b, a), 0);
    EXPECT_EQ(model.CompareLines(a, a), 0);
    EXPECT_EQ(model.CompareLines(c, a), 1);
    EXPECT_EQ(model.CompareLines(a, c), -1);
}

TEST_F(KxDtmBaseTest, ShiftPointIndicesUpAndDownKeepsZerosAndOrder)
{
    MakeRandom(30);
    const std::vector<Row> before = Table();
    model.ShiftPointIndices(1, 1);
    for (const Row& row : Table()) {
        for (int column = 0; column < 4; ++column)
            EXPECT_NE(row[column], 1) << "point 1 is free for the inserted point";
    }
    std::vector<Row> expected = before;
    for (Row& row : expected) {
        // A 0 stands for a missing triangle, not for a point, and must stay 0; the information
        // word in column 4 is not shifted either.
        for (int column = 0; column < 4; ++column)
            row[column] += row[column] > 0 ? 1 : 0;
    }
    EXPECT_EQ(Table(), expected);

    // After the first shift the lowest point is 2, so moving down by one cannot turn a point into
    // the 0 of a missing triangle.
    model.ShiftPointIndices(1, -1);
    EXPECT_EQ(Table(), before);
}

TEST_F(KxDtmBaseTest, ShiftPointIndicesInTheMiddleMovesOnlyTheLaterPoints)
{
    MakeRandom(30);
    const std::vector<Row> before = Table();
    // The start is included: 10 becomes 11 and 9 stays, which leaves 10 free.
    model.ShiftPointIndices(10, 1);
    const std::vector<Row> after = Table();
    ExpectOrdered(after);
    // The shift never changes which of two points is the larger, so each row keeps its place and
    // can be compared by position.
    for (std::size_t k = 0; k < before.size(); ++k) {
        for (int column = 0; column < 4; ++column) {
            const std::int64_t old = before[k][column];
            EXPECT_EQ(after[k][column], old >= 10 ? old + 1 : old);
        }
    }
}

struct LineTypeCase
{
    std::int64_t info;
    int kind;
};

class KxDtmLineTypeTest : public ::testing::TestWithParam<LineTypeCase>
{
};

// The strongest bit decides: 0x10 or 0x20 gives -1 whatever else is set, then 0x08 gives 0, 0x04
// gives 1 and 0x02 gives 2; a word with none of these gives 3. So 0x0E is 0 and 0x28 is -1.
TEST_P(KxDtmLineTypeTest, KindOfTheInformationWord)
{
    EXPECT_EQ(KxDtmBase::GetLineType(GetParam().info), GetParam().kind) << std::hex << GetParam().info;
}

INSTANTIATE_TEST_SUITE_P(EveryBit, KxDtmLineTypeTest,
                         ::testing::Values(LineTypeCase{0x00, 3}, LineTypeCase{0x01, 3}, LineTypeCase{0x02, 2},
                                           LineTypeCase{0x04, 1}, LineTypeCase{0x06, 1}, LineTypeCase{0x08, 0},
                                           LineTypeCase{0x0A, 0}, LineTypeCase{0x0E, 0}, LineTypeCase{0x10, -1},
                                           LineTypeCase{0x12, -1}, LineTypeCase{0x20, -1}, LineTypeCase{0x28, -1}));

TEST_F(KxDtmBaseTest, FillTriangleRemovesAndEntersOnce)
{
    MakeGrid(3, 3);
    const std::vector<Row> before = Table();
    const std::set<Triangle> triangles = Triangles(before);
    ASSERT_FALSE(triangles.empty());
    const Triangle t = *triangles.begin();

    // A negative third point removes the triangle. It has to vanish from the rows of all three
    // sides, since Triangles would still find it through any one left.
    model.FillTriangle(t[0], t[1], -t[2]);
    std::set<Triangle> without = triangles;
    without.erase(t);
    EXPECT_EQ(Triangles(Table()), without);

    model.FillTriangle(t[0], t[1], t[2]);
    // Comparing whole rows also demands that each third point returns to the side column it came
    // from.
    EXPECT_EQ(Table(), before);
    // Entered again: no column takes the point twice.
    model.FillTriangle(t[2], t[0], t[1]);
    EXPECT_EQ(Table(), before);
}

TEST_F(KxDtmBaseTest, FillTriangleSkipsMissingRows)
{
    MakeGrid(3, 3);
    const std::vector<Row> before = Table();
    // Points 1 and 9 are opposite corners with the centre 5 between them, so this side of the
    // triangle has no row.
    ASSERT_EQ(LineOf(1, 9), 0);
    model.FillTriangle(1, 9, 5);
    std::vector<Row> after = Table();
    // The missing side must not be added as a new row.
    ASSERT_EQ(after.size(), before.size());
    // Only the existing rows (9, 5) and (5, 1) may have changed, and only where a column was free.
    for (std::size_t k = 0; k < before.size(); ++k) {
        // Rows hold the smaller point first, hence 5-9 and 1-5.
        const bool touched = (before[k][0] == 5 && before[k][1] == 9) || (before[k][0] == 1 && before[k][1] == 5);
        if (!touched) {
            EXPECT_EQ(after[k], before[k]) << "row " << k;
        }
    }
}

TEST_F(KxDtmBaseTest, SetLineInfoAtRecordsTheChange)
{
    MakeGrid(3, 3);
    KxUndoMemory undo(0);
    ASSERT_EQ(undo.StartGroup(1, 1), 1);
    const std::int64_t line = LineOf(2, 5);
    ASSERT_GT(line, 0);
    const std::int64_t old = model.GetLineInfo(line);

    // The ends are given as 5, 2 although the row holds 2, 5: either order must find the line.
    EXPECT_EQ(model.SetLineInfoAt(5, 2, old | KxDtmBase::kBreakLine, &undo), 1);
    EXPECT_EQ(model.SetLineInfoAt(2, 5, old | KxDtmBase::kBreakLine, &undo), 0) << "same word";
    EXPECT_EQ(model.SetLineInfoAt(1, 9, KxDtmBase::kBreakLine, &undo), 0) << "not joined";
    undo.CloseGroup();

    EXPECT_EQ(model.GetLineInfo(line), old | KxDtmBase::kBreakLine);
    // Only the first call changed a word; the two calls that returned 0 must leave no record.
    ASSERT_EQ(undo.GetCount(), 1);
    const tagUNDORECORD* record = undo.GetRecord(0);
    EXPECT_EQ(record->nType, KxDtmBase::kUndoLineInfoAt);
    // The record holds the row position from 0, one less than the line number.
    EXPECT_EQ(record->nPos, static_cast<std::uint64_t>(line - 1));
    EXPECT_EQ(record->nBefore, old);
    EXPECT_EQ(record->nAfter, old | KxDtmBase::kBreakLine);
}

TEST_F(KxDtmBaseTest, SetLineInfoOutsideTheTableChangesNothing)
{
    MakeGrid(2, 2);
    const std::vector<Row> before = Table();
    // Lines count from 1, so 0 and size + 1 are the nearest invalid numbers at either end.
    model.SetLineInfo(0, KxDtmBase::kBreakLine);
    model.SetLineInfo(static_cast<std::int64_t>(before.size()) + 1, KxDtmBase::kBreakLine);
    EXPECT_EQ(Table(), before);
}

TEST_F(KxDtmBaseTest, LineHidingAtTheEdgeOfHiddenRegions)
{
    MakeGrid(3, 3);
    // Point 5 is the centre of the 3 x 3 grid; every line at it is an inner line.
    const std::int64_t inner = LineOf(2, 5);
    ASSERT_GT(inner, 0);
    const Row row = Table()[static_cast<std::size_t>(inner - 1)];
    ASSERT_NE(row[2], 0);
    ASSERT_NE(row[3], 0);
    EXPECT_EQ(model.GetLineHiding(inner - 1), 0);

    const std::int64_t hull = LineOf(1, 2);
    ASSERT_GT(hull, 0);
    // A hull line has a triangle on one side only and counts as lying at the outside, with no flag
    // set.
    EXPECT_EQ(model.GetLineHiding(hull - 1), 1);

    // The side from the second end point to the third point in column 3, so it belongs to the
    // second of the two triangles.
    const std::int64_t side = LineOf(row[1], row[3]);
    model.SetLineInfo(side, KxDtmBase::kInHole);
    EXPECT_EQ(model.GetLineHiding(inner - 1), 2);
    EXPECT_EQ(model.GetLineHiding(side - 1), 0) << "a hidden line itself";

    // A side met earlier in the order decides first; 0x10 before 0x20 on the same side.
    model.SetLineInfo(LineOf(row[0], row[2]), KxDtmBase::kOutside | KxDtmBase::kInHole);
    // The first triangle's side now carries both flags and yields 1, although the second
    // triangle's side still carries kInHole, which alone gave 2.
    EXPECT_EQ(model.GetLineHiding(inner - 1), 1);

    // Rows just outside the table, -1 and the row count, give 0 instead of being read.
    EXPECT_EQ(model.GetLineHiding(-1), 0);
    EXPECT_EQ(model.GetLineHiding(static_cast<std::int64_t>(Table().size())), 0);
}

TEST_F(KxDtmBaseTest, ExtendRidgeLinesWithoutBreaklinesDoesNothing)
{
    MakeGrid(3, 3);
    const std::vector<Row> before = Table();
    EXPECT_EQ(model.ExtendRidgeLines(), 0);
    EXPECT_TRUE(model.GetRidgeExtensions().empty());
    model.ResetRidgeLines();
    EXPECT_EQ(Table(), before);
}

TEST_F(KxDtmBaseTest, ExtendRidgeLinesMarksTheLinesAtBreaklineEndsAndResetUndoes)
{
    MakeGrid(4, 4);
    // Points 6 and 7 are neighbours in the second column of the 4 x 4 grid, both inside the hull,
    // so other lines meet at both ends.
    const std::int64_t ridge = LineOf(6, 7);
    ASSERT_GT(ridge, 0);
    model.SetLineInfo(ridge, KxDtmBase::kBreakLine);
    // Taken after the ridge is marked, so the reset has to clear the added breaklines and still
    // keep this one.
    const std::vector<Row> before = Table();
    std::int64_t expected = 0;
    for (const Row& row : before) {
        const bool touches = row[0] == 6 || row[0] == 7 || row[1] == 6 || row[1] == 7;
        // Counts the lines at either end that are not breaklines yet; the ridge touches both ends
        // but is left out by its own flag.
        expected += touches && !(row[4] & KxDtmBase::kBreakLine) ? 1 : 0;
    }

    EXPECT_EQ(model.ExtendRidgeLines(), expected);
    EXPECT_EQ(static_cast<std::int64_t>(model.GetRidgeExtensions().size()), expected);
    for (const std::int64_t line : model.GetRidgeExtensions())
        EXPECT_TRUE(model.GetLineInfo(line) & KxDtmBase::kBreakLine) << "line " << line;

    model.ResetRidgeLines();
    EXPECT_EQ(Table(), before);
}

TEST_F(KxDtmBaseTest, ClearLinesEmptiesTheModel)
{
    MakeGrid(3, 3);
    model.ClearLines();
    EXPECT_EQ(model.GetLineCount(), 0);
    // A lookup in the emptied table reports "not joined".
    EXPECT_EQ(model.GetLineIndex(1, 2), 0);
}

TEST_F(KxDtmBaseTest, NearestPointWithinTheTolerance)
{
    MakeGrid(3, 3);
    // Point (10, 10.1) is about 0.28 away, inside the tolerance of 0.5.
    const std::int64_t found = model.GetNearestPoint(10.2, 9.9, 0.5);
    // Point positions count from 0, so 0 is a valid hit and only -1 means that none was found.
    ASSERT_GE(found, 0);
    const KxPoint p = model.GetPoint(found);
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 10.1, 1e-12);
    // The middle of a grid cell is about 7 from its nearest corner.
    EXPECT_EQ(model.GetNearestPoint(5.0, 5.0, 0.5), -1);
}

TEST(KxDtmBaseNames, FormatPointIndexRightAlignsInSixteenPlaces)
{
    // Sixteen places and the terminating zero, which fromUtf16 needs to find the end.
    char16_t name[17];
    KxDtmBase::FormatPointIndex(name, 42);
    EXPECT_EQ(QString::fromUtf16(name), QString(14, u' ') + QStringLiteral("42"));
    // Sixteen digits fill the field completely, so no blank is put in front.
    KxDtmBase::FormatPointIndex(name, 1234567890123456);
    EXPECT_EQ(QString::fromUtf16(name), QStringLiteral("1234567890123456"));
}

TEST(KxDtmBaseNames, FileNameStartsInTheCurrentFolder)
{
    KxPointArray store(10, 0);
    const KxDtmBase model(nullptr, &store);
    // The expected path is built from the folder current at run time, so the test does not depend
    // on where it is started.
    EXPECT_EQ(model.GetFileName(), QDir::current().filePath(QStringLiteral(".G")));
    EXPECT_EQ(model.GetEvaluation(), 1);
}
} // namespace
