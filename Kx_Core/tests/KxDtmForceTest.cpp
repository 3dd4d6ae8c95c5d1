// Forcing segments into the net: stage 1 by swaps, stage 2 by deleting and re-triangulating the
// crossing polygon, borders and holes in the way, unbuildable segments, undo, and the polyline checks.

#include "KxTestDtm.h"

#include "app/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "platform/test/KxModalDriverGTest.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using Lines = std::vector<std::array<std::int64_t, 5>>;

Lines TableOf(KxDtmCore& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    Lines lines;
    for (std::int64_t k = 0; k < count; ++k)
        lines.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
    return lines;
}

class KxDtmForceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void MakeGrid(int columns, int rows)
    {
        m_rows = rows;
        int number = 0;
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                AddDtmPoint(store, ++number, 10.0 * i, 10.0 * j);
        ASSERT_EQ(model.TriangulateAll(0, nullptr, 0.0, 0), 1);
    }
    std::int64_t P(int i, int j) const { return m_rows * i + j + 1; }
    std::int64_t CountWith(std::int64_t bits)
    {
        std::int64_t n = 0;
        for (const auto& line : TableOf(model))
            n += (line[4] & bits) ? 1 : 0;
        return n;
    }
    // Every line's third points name triangles on both sides, and the counts of a planar net hold.
    void ExpectConsistent(std::int64_t points, std::int64_t lines)
    {
        std::int64_t stats[5];
        EXPECT_EQ(model.GetLineCount(stats), lines);
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        double area = 0.0;
        for (std::int64_t k = 0; k < count; ++k) {
            const std::int64_t* line = table + 5 * k;
            if (line[2] > 0 && line[3] > 0)
                EXPECT_LT(model.GetTriangleArea(line[0], line[1], line[2]) *
                              model.GetTriangleArea(line[0], line[1], line[3]),
                          0.0)
                    << line[0] << "-" << line[1];
            for (int slot = 2; slot <= 3; ++slot) {
                if (line[slot] <= 0)
                    continue;
                for (const auto& [end, other] : {std::pair{line[0], line[1]}, std::pair{line[1], line[0]}}) {
                    const std::int64_t side = model.GetLineIndex(end, line[slot]);
                    ASSERT_GT(side, 0);
                    EXPECT_TRUE(table[5 * (side - 1) + 2] == other || table[5 * (side - 1) + 3] == other);
                }
                if (line[slot] > line[1])
                    area += std::fabs(model.GetTriangleArea(line[0], line[1], line[slot]));
            }
        }
        KxIntArray hull;
        ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
        EXPECT_NEAR(area, model.AreaOfPolygon(&hull), 1e-6);
        EXPECT_EQ(stats[4], 2 * points - 2 - (hull.GetSize() - 1));
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxPointArray store{1000, 0};
    KxTestDtm model{&store};
    int m_rows = 0;
};
} // namespace

TEST_F(KxDtmForceTest, ExistingLineChangesNothing)
{
    MakeGrid(3, 3);
    const Lines before = TableOf(model);
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(1, 0), nullptr, 1, nullptr), 1);
    EXPECT_EQ(TableOf(model), before);
}

TEST_F(KxDtmForceTest, OneSwapReachesTheDiagonalOfAQuadrilateral)
{
    AddDtmPoint(store, 1, 0, 0);
    AddDtmPoint(store, 2, 0, 10);
    AddDtmPoint(store, 3, 10, 0);
    AddDtmPoint(store, 4, 10.5, 10.5);
    ASSERT_EQ(model.TriangulateAll(0, nullptr, 0.0, 0), 1);
    ASSERT_GT(model.GetLineIndex(2, 3), 0);
    KxIntArray polygon;
    EXPECT_EQ(model.GetCrossingLines(1, 4, &polygon), 5);
    KxTestDtmUndo undo(&model);
    const Lines before = TableOf(model);
    undo.StartGroup(1, 1);
    EXPECT_EQ(model.TriangulateLine(4, 1, &undo, 1, nullptr), 1);
    undo.CloseGroup();
    EXPECT_GT(model.GetLineIndex(1, 4), 0);
    EXPECT_EQ(model.GetLineIndex(2, 3), 0);
    ASSERT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(undo.GetRecord(0)->nType, 19u);
    undo.Undo();
    EXPECT_EQ(TableOf(model), before);
}

TEST_F(KxDtmForceTest, CrossingTheOuterBorderRemovesAllBorders)
{
    // The inner lines of a 3 x 3 grid are made border lines; the segment from (0,0) to (20,10) crosses
    // some of them.
    MakeGrid(3, 3);
    for (std::int64_t k = 1; k <= model.GetLineCount(); ++k)
        model.SetLineInfo(k, KxDtmCore::kOuterBorder);
    modal.onAnyBox(1);
    int removed = 0;
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(2, 1), nullptr, 1, &removed), 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(CountWith(KxDtmCore::kOuterBorder), 0);
    EXPECT_GT(model.GetLineIndex(P(0, 0), P(2, 1)), 0);
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die neue Linie schneidet die Außengrenze")));
    ExpectConsistent(9, 16);
}

TEST_F(KxDtmForceTest, CrossingAHoleRemovesTheHole)
{
    MakeGrid(4, 4);
    for (const auto& [from, to] : std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{
             {{1, 1}, {2, 1}}, {{2, 1}, {2, 2}}, {{2, 2}, {1, 2}}, {{1, 2}, {1, 1}}}) {
        const std::int64_t line = model.GetLineIndex(P(from.first, from.second), P(to.first, to.second));
        ASSERT_GT(line, 0);
        model.SetLineInfo(line, KxDtmCore::kHoleBorder);
    }
    modal.onAnyBox(1);
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(3, 2), nullptr, 1, nullptr), 1);
    EXPECT_EQ(CountWith(KxDtmCore::kHoleBorder), 0);
    EXPECT_GT(model.GetLineIndex(P(0, 0), P(3, 2)), 0);
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die neue Linie schneidet eine Aussparungsfläche")));
    ExpectConsistent(16, 33);
}

TEST_F(KxDtmForceTest, SegmentAlongTheHullThroughAPointCannotBeBuilt)
{
    // (0,0) to (0,20) runs along the hull through (0,10): no triangle is crossed.
    MakeGrid(3, 3);
    const Lines before = TableOf(model);
    modal.onAnyBox(1);
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(0, 2), nullptr, 1, nullptr), 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die Linie von Punkt 1 nach Punkt 3")));
    EXPECT_EQ(TableOf(model), before);
}

TEST_F(KxDtmForceTest, RefusingAnUnbuildableSegmentGivesZero)
{
    MakeGrid(3, 3);
    modal.onAnyBox(-2);
    EXPECT_EQ(model.TriangulateLine(P(0, 0), P(0, 2), nullptr, 1, nullptr), 0);
}

TEST_F(KxDtmForceTest, LongSegmentsAcrossRandomNetsAreForcedAndUndone)
{
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    const int count = 300;
    store.InitFastLoad();
    for (int k = 0; k < count; ++k) {
        const std::u16string name = QString::number(k + 1).toStdU16String();
        store.AddPoint(name.c_str(), coordinate(random), coordinate(random), 0.0, 0x7u | KxPointArray::kDtmPoint,
                       nullptr, nullptr);
    }
    store.FinishFastLoad();
    ASSERT_EQ(model.TriangulateAll(0, nullptr, 0.0, 0), 1);
    const std::int64_t lines = model.GetLineCount();
    const Lines before = TableOf(model);
    KxTestDtmUndo undo(&model);
    undo.StartGroup(1, 1);
    std::uniform_int_distribution<std::int64_t> point(1, count);
    for (int k = 0; k < 60; ++k) {
        const std::int64_t a = point(random), b = point(random);
        if (a == b)
            continue;
        ASSERT_EQ(model.TriangulateLine(a, b, &undo, 0, nullptr), 1);
        EXPECT_GT(model.GetLineIndex(a, b), 0) << a << "-" << b;
        ExpectConsistent(count, lines);
    }
    undo.CloseGroup();
    undo.Undo();
    EXPECT_EQ(TableOf(model), before);
}

TEST(KxDtmPolylineChecks, ReverseAndDoubledLegs)
{
    struct Case
    {
        std::vector<std::int64_t> points;
        std::vector<std::int64_t> reverse;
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
