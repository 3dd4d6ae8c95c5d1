// The net of points on a regular grid: the hand-derived table of a full grid, shapes whose cells are
// split by one diagonal with holes in gaps and hidden triangles in concave margins, point sets that
// fall back to the sweep (with and without the border recommendation), random cell sets that must give
// a planar net on either path, and a cancel.

#include "KxDtmFixture.h"

#include "testsupport/KxRecordingFeedback.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
// A grid drawn row by row from the top: 'x' a point on the node, '.' none.
using Picture = std::vector<std::string>;

class KxDtmGridTest : public KxDtmFixture
{
protected:
    /// Adds the points of the picture, spaced dx and dy (m) from (100, 200).
    void AddPicture(const Picture& picture, double dx = 10.0, double dy = 10.0)
    {
        m_picture = picture;
        m_dx = dx;
        m_dy = dy;
        const int rows = static_cast<int>(picture.size());
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < static_cast<int>(picture[j].size()); ++i)
                if (picture[rows - 1 - j][i] == 'x')
                    AddDtmPoint(store, ++m_number, 100.0 + dx * i, 200.0 + dy * j);
    }

    bool Has(int i, int j) const
    {
        const int rows = static_cast<int>(m_picture.size());
        if (i < 0 || j < 0 || j >= rows || i >= static_cast<int>(m_picture[rows - 1 - j].size()))
            return false;
        return m_picture[rows - 1 - j][i] == 'x';
    }

    int CompleteCells() const
    {
        int cells = 0;
        for (int j = 0; j + 1 < static_cast<int>(m_picture.size()); ++j)
            for (int i = 0; i + 1 < static_cast<int>(m_picture[0].size()); ++i)
                cells += Has(i, j) && Has(i + 1, j) && Has(i, j + 1) && Has(i + 1, j + 1) ? 1 : 0;
        return cells;
    }

    // Every visible triangle is the lower-right or upper-left half of one cell, split from its
    // lower-left to its upper-right corner; counts the visible and the hidden ones.
    void CountTriangles(int* visible, int* hidden)
    {
        *visible = *hidden = 0;
        std::int64_t a, b, c;
        for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            if (model.IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) {
                ++*hidden;
                continue;
            }
            ++*visible;
            const KxPoint p[3] = {model.GetPoint(a), model.GetPoint(b), model.GetPoint(c)};
            const double left = std::min({p[0].x, p[1].x, p[2].x});
            const double bottom = std::min({p[0].y, p[1].y, p[2].y});
            const double right = std::max({p[0].x, p[1].x, p[2].x});
            const double top = std::max({p[0].y, p[1].y, p[2].y});
            EXPECT_NEAR(right - left, m_dx, 1e-9);
            EXPECT_NEAR(top - bottom, m_dy, 1e-9);
            int corners = 0;
            for (const KxPoint& q : p)
                corners += (q == KxPoint(left, bottom) || q == KxPoint(right, top)) ? 1 : 0;
            EXPECT_EQ(corners, 2) << "triangle " << a + 1 << " " << b + 1 << " " << c + 1
                                  << " not split lower-left to upper-right";
        }
    }

    int m_number = 0;
    Picture m_picture;
    double m_dx = 10.0;
    double m_dy = 10.0;
};
} // namespace

TEST_F(KxDtmGridTest, FullThreeByThreeGridGivesTheHandDerivedTable)
{
    // Numbers column by column, rows upwards: 1 (0,0), 2 (0,10), 3 (0,20), 4 (10,0) ... 9 (20,20).
    // Each node adds its line north, east and north-east with the third points of the cells beside
    // them; the outline edges have one third point and the word 8.
    AddPicture({"xxx", "xxx", "xxx"});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 1), 1);
    const Lines expected = {
        {1, 2, 5, 0, 8}, {1, 4, 5, 0, 8}, {1, 5, 2, 4, 0}, {2, 3, 6, 0, 8}, {2, 5, 6, 1, 0}, {2, 6, 3, 5, 0},
        {3, 6, 2, 0, 8}, {4, 5, 1, 8, 0}, {4, 7, 8, 0, 8}, {4, 8, 5, 7, 0}, {5, 6, 2, 9, 0}, {5, 8, 9, 4, 0},
        {5, 9, 6, 8, 0}, {6, 9, 5, 0, 8}, {7, 8, 4, 0, 8}, {8, 9, 5, 0, 8},
    };
    EXPECT_EQ(TableOf(), expected);
}

struct ShapeCase
{
    const char* what;
    Picture picture;
    double dx, dy;
    int holeBorderLines;
    bool hiddenMargin;
};

class KxDtmGridShapeTest : public KxDtmGridTest, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(KxDtmGridShapeTest, CellsAreSplitByOneDiagonalWithHolesAndHiddenMargins)
{
    const ShapeCase& c = GetParam();
    AddPicture(c.picture, c.dx, c.dy);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 1), 1);
    ExpectPlanarNet(store.DtmSubset().GetCount());
    int visible = 0;
    int hidden = 0;
    CountTriangles(&visible, &hidden);
    EXPECT_EQ(visible, 2 * CompleteCells());
    EXPECT_EQ(CountWith(KxDtmCore::kHoleBorder), c.holeBorderLines);
    EXPECT_EQ(CountWith(KxDtmCore::kInHole) > 0, c.holeBorderLines > 0);
    EXPECT_EQ(CountWith(KxDtmCore::kOutside) > 0, c.hiddenMargin);
    EXPECT_EQ(hidden > 0, c.holeBorderLines > 0 || c.hiddenMargin);
    EXPECT_EQ(model.GetBorderCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KxDtmGridShapeTest,
    ::testing::Values(
        ShapeCase{"4 x 3 grid", {"xxxx", "xxxx", "xxxx"}, 10.0, 10.0, 0, false},
        ShapeCase{"uneven spacing", {"xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx"}, 2.5, 7.0, 0, false},
        ShapeCase{"gap of one inner node", {"xxxxx", "xxxxx", "xx.xx", "xxxxx", "xxxxx"}, 10.0, 10.0, 8, false},
        ShapeCase{"L-shape", {"xxx.", "xxx.", "xxxx", "xxxx"}, 10.0, 10.0, 0, true},
        ShapeCase{"U-shape", {"xx..xx", "xx..xx", "xxxxxx", "xxxxxx"}, 10.0, 10.0, 0, true},
        ShapeCase{"staircase", {"xx...", "xxx..", "xxxx.", "xxxxx", "xxxxx"}, 10.0, 10.0, 0, true},
        ShapeCase{"cut corners and a gap of two nodes",
                  {".xxxxx.", "xxxxxxx", "xxxxxxx", "xx..xxx", "xxxxxxx", "xxxxxxx", ".xxxxx."}, 5.0, 5.0, 10,
                  true}));

TEST_F(KxDtmGridTest, ConcaveCornerOfAnLGetsOneHiddenTriangle)
{
    // 1 (0,0), 2 (0,10), 3 (0,20), 4 (10,0), 5 (10,10), 6 (10,20), 7 (20,0), 8 (20,10): the corner
    // at 5 leaves the triangle 5, 6, 8 between the outline and the hull. Its new line 6-8 is hidden,
    // and the outline edges 5-6 and 5-8 take it as their second side.
    // Points outside the model, stored first, on the corners of that triangle must not lend their
    // numbers to it.
    for (const auto& [x, y] : {std::pair{110.0, 210.0}, std::pair{110.0, 220.0}, std::pair{120.0, 210.0}}) {
        const std::u16string name = QString::number(++m_number).toStdU16String();
        store.AddPoint(name.c_str(), 0x7, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }
    AddPicture({"xx.", "xxx", "xxx"});
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 1), 1);
    const Lines table = TableOf();
    const auto line = [&](std::int64_t a, std::int64_t b) { return table[model.GetLineIndex(a, b) - 1]; };
    EXPECT_EQ(line(6, 8), (std::array<std::int64_t, 5>{6, 8, 5, 0, KxDtmCore::kOutside}));
    EXPECT_EQ(line(5, 6), (std::array<std::int64_t, 5>{5, 6, 2, 8, KxDtmCore::kOuterBorder}));
    EXPECT_EQ(line(5, 8), (std::array<std::int64_t, 5>{5, 8, 4, 6, KxDtmCore::kOuterBorder}));
    EXPECT_EQ(CountWith(KxDtmCore::kOuterBorder), 8);
    EXPECT_EQ(model.IsInvisibleTriangle(5, 6, 8), 1);
    ExpectPlanarNet(8);
}

struct FallbackCase
{
    const char* what;
    Picture picture;
    bool recommendBorder;
};

class KxDtmGridFallbackTest : public KxDtmGridTest, public ::testing::WithParamInterface<FallbackCase>
{
};

// The net equals the sweep's net of the same points; the border recommendation comes when the points
// form a grid that the grid path could not build.
TEST_P(KxDtmGridFallbackTest, SweepBuildsTheNet)
{
    const FallbackCase& c = GetParam();
    modal.onAnyBox(1);
    AddPicture(c.picture);
    if (!c.recommendBorder)
        store.ReplaceCoords(store.DtmSubset().GetRealIndex(4), 110.3, 210.0, 0.0);
    KxTestDtm sweep(&store);
    ASSERT_EQ(sweep.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 1), 1);
    std::int64_t count = 0;
    const std::int64_t* table = sweep.GetLineTable(&count);
    Lines expected;
    for (std::int64_t k = 0; k < count; ++k)
        expected.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
    EXPECT_EQ(TableOf(), expected);
    ASSERT_EQ(modal.boxes().size(), c.recommendBorder ? 1 : 0);
    if (c.recommendBorder) {
        const QString text = modal.boxes().back().text;
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Alle DGM-Punkte sind in einem gleichmäßigen Gitter angeordnet.")));
        EXPECT_TRUE(text.contains(QStringLiteral("länger als 20.00 m"))) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    NoUsableGrid, KxDtmGridFallbackTest,
    ::testing::Values(FallbackCase{"one point off its node", {"xxx", "xxx", "xxx"}, false},
                      FallbackCase{"a node outside every complete cell", {"xxx.", "xxx.", "xxxx"}, true},
                      FallbackCase{"two separate blocks", {"xx", "xx", "..", "xx", "xx"}, true},
                      FallbackCase{"an island inside a gap",
                                   {"xxxxxxxx", "xxxxxxxx", "xx....xx", "xx.xx.xx", "xx.xx.xx", "xx....xx",
                                    "xxxxxxxx", "xxxxxxxx"},
                                   true}));

TEST_F(KxDtmGridTest, RandomGapsGiveAPlanarNetOnEitherPath)
{
    modal.onAnyBox(1);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The corners of randomly chosen cells, the lower-left cell always among them: the points form
        // a grid, and only a failed grid path (with its message) hands over to the sweep.
        std::bernoulli_distribution chosen(0.5);
        Picture picture(10, std::string(12, '.'));
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 11; ++i)
                if ((i == 0 && j == 0) || chosen(random))
                    for (const auto& [ci, cj] : {std::pair{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}})
                        picture[9 - cj][ci] = 'x';
        KxPointArray points(1000, 0);
        KxTestDtm net(&points);
        std::swap(m_picture, picture);
        int number = 0;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 12; ++i)
                if (Has(i, j))
                    AddDtmPoint(points, ++number, 10.0 * i, 10.0 * j);
        const auto boxes = modal.boxes().size();
        ASSERT_EQ(net.TriangulateAll(0, KxFeedback::Default(), 0.0, 1), 1);
        std::int64_t stats[5];
        net.GetLineCount(stats);
        KxIntArray hull;
        ASSERT_EQ(net.GetHull(&hull, 1, 1, 0), 1);
        const std::int64_t h = hull.GetSize() - 1;
        EXPECT_EQ(net.GetLineCount(), 3 * number - 3 - h);
        EXPECT_EQ(stats[4], 2 * number - 2 - h);
        if (modal.boxes().size() != boxes)
            continue;
        // Built from the grid: the visible triangles are the halves of the complete cells.
        std::int64_t a, b, c;
        int visible = 0;
        double area = 0.0;
        for (std::int64_t run = net.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = net.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            if (net.IsInvisibleTriangle(a + 1, b + 1, c + 1) == 0)
                ++visible;
            area += std::fabs(net.GetTriangleArea(a + 1, b + 1, c + 1));
        }
        EXPECT_EQ(visible, 2 * CompleteCells());
        EXPECT_NEAR(area, net.AreaOfPolygon(&hull), 1e-6);
    }
}

TEST_F(KxDtmGridTest, CancelInTheGridPathEndsTheBuildAndKeepsTheSubset)
{
    // The progress calls: 10, 20, 30 and 40 percent, then three while the gap is filled.
    AddPicture({"xxxxx", "xxxxx", "xx.xx", "xxxxx", "xxxxx"});
    for (const int stopAt : {1, 4, 6}) {
        SCOPED_TRACE(stopAt);
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(stopAt);
        EXPECT_EQ(model.TriangulateAll(0, feedback, 0.0, 1), 0);
        EXPECT_EQ(model.GetLineCount(), 0);
        EXPECT_EQ(store.DtmSubset().GetCount(), 24);
    }
    KxRecordingFeedback never;
    EXPECT_EQ(model.TriangulateAll(0, never, 0.0, 1), 1);
}
