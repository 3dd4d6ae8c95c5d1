// The checks of a point sequence before it becomes a border, hole or breakline, the points on a sequence, and the
// automatic border operations on small grids whose lines and triangles are known by hand: hiding what a source's
// triangles did not contain, cutting a sliver off the hull and moving the border inwards across one triangle.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kxdtmborderstest
{
/// A model over its own store of the positions (named by their running number from 1).
struct Model
{
    // The points are named "1", "2" and so on in the order given, so a message that names a point
    // can be traced back to its position. The outcome of the triangulation is only stored in
    // built, because an ASSERT cannot be used in a constructor; a test must assert built before it
    // asks for lines.
    explicit Model(const std::vector<std::pair<double, double>>& positions)
    {
        for (const auto& [x, y] : positions)
            store.AddPoint(QString::number(store.GetCount() + 1).toStdU16String().c_str(), 0x87, x, y, 0.0, nullptr,
                           nullptr, -1, nullptr, 1);
        built = base.TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    // GetNearestPoint counts from 0, while the line lookups and the sequences count points from 1,
    // hence the + 1. The radius of 0.001 means that a test has to name the position of a point
    // practically exactly.
    std::int64_t At(double x, double y) { return base.GetNearestPoint(x, y, 0.001) + 1; }
    // An absent line gives -1, so it cannot be mistaken for an ordinary line whose word is 0. Both
    // results are expected further down.
    std::int64_t Info(double x1, double y1, double x2, double y2)
    {
        const std::int64_t line = base.GetLineIndex(At(x1, y1), At(x2, y2));
        return line ? base.GetLineInfo(line) : -1;
    }
    // The store has to stand before base: members are built in the order of declaration and
    // destroyed in reverse, and base holds the address of the store.
    KxPointArray store{100, 0};
    KxDtmBase base{nullptr, &store};
    KxRecordingFeedback feedback;
    bool built = false;
};

// x runs fastest, so position (i, j) gets the number j * n + i + 1. In the 4 x 4 grid of 10 m,
// (10, 10) is 1 * 4 + 1 + 1 = 6, (20, 10) is 7, (10, 20) is 10 and (20, 20) is 11; these are the
// numbers in the expected messages.
std::vector<std::pair<double, double>> Grid(int n, double step)
{
    std::vector<std::pair<double, double>> positions;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) positions.emplace_back(step * i, step * j);
    return positions;
}

TEST(KxDtmBorders, ASequenceIsRefusedWithItsReason)
{
    Model m(Grid(4, 10.0));
    ASSERT_TRUE(m.built);
    // The cases pin down how the kind changes the rule for the same corners. Four entries of an
    // open square pass as kind 0 but fail as kind 2, which wants at least four corners plus the
    // repeated first one, that is five entries. A closed triangle also has four entries and fails
    // in the same way.
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, double>> corners;
        int kind;
        const char* reason; // empty: accepted
    } const cases[] = {
        {"closed square", {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}, 0, ""},
        {"open square, tested as closed", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 0, ""},
        {"hole of four entries", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 2,
         "Eine Aussparung muss von mindestens 4 Punkten begrenzt sein."},
        {"hole of five entries", {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}, 2, ""},
        {"hole of three corners", {{10, 10}, {20, 10}, {20, 20}, {10, 10}}, 2,
         "Eine Aussparung muss von mindestens 4 Punkten begrenzt sein."},
        {"bow tie", {{10, 10}, {20, 20}, {20, 10}, {10, 20}, {10, 10}}, 0,
         "Grenzlinie 6 - 11 schneidet die eigene Linie 7 - 10."},
        {"back to a middle corner", {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 0}}, 1,
         "Grenzlinie 2 - 1 schneidet die eigene Linie 2 - 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int64_t> points;
        for (const auto& [x, y] : c.corners) points.push_back(m.At(x, y));
        QString reason;
        // The start value -5 differs from both expected results, 0 and -1, so an output that the
        // call leaves untouched fails the test.
        int position = -5;
        std::int64_t island = -5;
        const int accepted = m.base.CheckBorderLine(points.data(), static_cast<std::int64_t>(points.size()), c.kind,
                                                    reason, m.feedback, 0.0, 100.0, &position, &island);
        EXPECT_EQ(accepted, *c.reason ? 0 : 1);
        // For an accepted sequence this also demands that no reason was written.
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        if (accepted) {
            EXPECT_EQ(position, 0) << "every corner visible";
            EXPECT_EQ(island, -1) << "no several outer borders";
        }
    }
}

TEST(KxDtmBorders, TheCornersPlaceTellsHiddenOutsideFromVisible)
{
    Model m(Grid(4, 10.0));
    ASSERT_TRUE(m.built);
    std::int64_t count = 0;
    const std::int64_t* table = m.base.GetLineTable(&count);
    // A table row has five values, the last being the word of the line. Rows count from 0 here but
    // SetLineInfo counts from 1, hence r + 1. The OR keeps the bits already set, so the lines
    // differ from the first test only in being hidden outside.
    for (std::int64_t r = 0; r < count; ++r) m.base.SetLineInfo(r + 1, table[5 * r + 4] | KxDtmCore::kOutside);
    const std::vector<std::int64_t> square{m.At(10, 10), m.At(20, 10), m.At(20, 20), m.At(10, 20), m.At(10, 10)};
    QString reason;
    int position = -5;
    // The square itself is still accepted; only the position changes from 0 to 1. The output for
    // the island may be null.
    ASSERT_EQ(m.base.CheckBorderLine(square.data(), 5, 0, reason, m.feedback, 0.0, 100.0, &position, nullptr), 1);
    EXPECT_EQ(position, 1);
}

// The limit works on a cross product, not on a distance. As distances, 0.0002 and 0.0004 would
// both lie below 0.001 and both points would join, so the two near points tell the two readings
// apart.
TEST(KxDtmBorders, PointsOnASequenceJoinItByTheCrossProduct)
{
    Model m({{0, 0}, {1, 0.0004}, {2, 0.0002}, {4, 0}, {2, 3}, {2, -3}});
    ASSERT_TRUE(m.built);
    std::vector<std::int64_t> sequence{m.At(0, 0), m.At(4, 0)};
    // The two ends must not be joined directly, otherwise the sequence would have no gap for a
    // point to fill.
    ASSERT_EQ(m.base.GetLineIndex(sequence[0], sequence[1]), 0);
    m.base.InsertPointsOnLine(sequence, 0.001);
    // (2, 0.0002): 0.2 mm off times 4 m = 0.0008 below 0.001; (1, 0.0004): 0.0016 above it.
    EXPECT_EQ(sequence, (std::vector<std::int64_t>{m.At(0, 0), m.At(2, 0.0002), m.At(4, 0)}));
}

TEST(KxDtmBorders, WhatTheSourcesTrianglesLeftOutIsHidden)
{
    // A 4 x 4 grid of 10 m; the source lacks one triangle on the bottom edge and both triangles of the middle cell.
    Model m(Grid(4, 10.0));
    ASSERT_TRUE(m.built);
    // Deciding by the centroid makes the choice independent of the way a cell is cut. In the
    // bottom middle cell the lower triangle has two corners at y = 0 and one at 10, so its
    // centroid lies at 3.33, and the upper one's at 6.67, with either diagonal.
    auto centroidIn = [&](std::int64_t a, std::int64_t b, std::int64_t c, double x0, double x1, double y0, double y1) {
        const KxPoint p = m.base.GetPoint(a), q = m.base.GetPoint(b), r = m.base.GetPoint(c);
        const double x = (p.x + q.x + r.x) / 3.0, y = (p.y + q.y + r.y) / 3.0;
        return x > x0 && x < x1 && y > y0 && y < y1;
    };
    std::vector<std::int64_t> as, bs, cs;
    std::int64_t a = 0, b = 0, c = 0;
    int edgeGap = 0, innerGap = 0;
    // restart is 1 for the first call only and 0 afterwards, which continues the walk. The corners
    // come counted from 0, as GetPoint takes them.
    for (int restart = 1; m.base.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
        if (centroidIn(a, b, c, 10, 20, 0, 5)) { ++edgeGap; continue; }
        if (centroidIn(a, b, c, 10, 20, 10, 20)) { ++innerGap; continue; }
        as.push_back(a + 1), bs.push_back(b + 1), cs.push_back(c + 1);
    }
    ASSERT_EQ(edgeGap, 1) << "the lower triangle of the bottom middle cell";
    ASSERT_EQ(innerGap, 2);
    // The grid has 9 * 2 = 18 triangles; without the three gap triangles, 15 are handed over, with
    // points counted from 1.
    m.base.ExcludeLineless(as.data(), bs.data(), cs.data(), static_cast<std::int64_t>(as.size()));
    EXPECT_EQ(m.Info(10, 0, 20, 0), KxDtmCore::kOutside) << "the gap at the edge is outside";
    EXPECT_EQ(m.Info(0, 0, 10, 0), KxDtmCore::kOuterBorder) << "a hull side of the source";
    EXPECT_EQ(m.Info(30, 20, 30, 30), KxDtmCore::kOuterBorder);
    int gapBorders = 0;
    // Which two sides are the inner ones depends on the diagonal of the cell, so the candidates
    // are tried in turn. A diagonal that does not exist gives -1, and the bottom side is already
    // outside, so neither is counted.
    for (const auto& [x, y] : {std::pair{10.0, 0.0}, std::pair{20.0, 0.0}})
        for (const auto& [u, v] : {std::pair{10.0, 10.0}, std::pair{20.0, 10.0}, std::pair{20.0, 0.0}})
            if (m.Info(x, y, u, v) == KxDtmCore::kOuterBorder && !(x == u && y == v)) ++gapBorders;
    EXPECT_EQ(gapBorders, 2) << "the gap's two inner sides become the border";
    for (const auto& [x1, y1, x2, y2] : {std::array{10.0, 10.0, 20.0, 10.0}, std::array{20.0, 10.0, 20.0, 20.0},
                                         std::array{20.0, 20.0, 10.0, 20.0}, std::array{10.0, 20.0, 10.0, 10.0}})
        EXPECT_EQ(m.Info(x1, y1, x2, y2), KxDtmCore::kHoleBorder) << x1 << " " << y1 << " " << x2 << " " << y2;
    // Only one of the two diagonals exists and the other gives -1, so the larger value is the word
    // of the real one.
    const std::int64_t diagonal = std::max(m.Info(10, 10, 20, 20), m.Info(20, 10, 10, 20));
    EXPECT_EQ(diagonal, KxDtmCore::kInHole) << "the inner gap is a hidden area";
    EXPECT_EQ(m.Info(0, 10, 10, 10), 0) << "a source side inside keeps its word";
}

TEST(KxDtmBorders, ASliverOnTheHullIsCutOffByQuality)
{
    // The point (10, 1) just above the bottom hull side from (0, 0) to (20, 0) makes a sliver of quality 0.05.
    Model m({{0, 0}, {20, 0}, {10, 1}, {0, 10}, {20, 10}, {10, 10}});
    ASSERT_TRUE(m.built);
    std::vector<std::int64_t> ring;
    EXPECT_EQ(m.base.ExcludeNarrowTriangles(ring, 0, 0.0, 1, m.feedback, 1), 0) << "threshold 0 cuts nothing";
    EXPECT_EQ(m.feedback.Questions().size(), 1) << "with report the user is told";
    // The limit 0.1 lies above the sliver's quality of 0.05, so now it is cut.
    ASSERT_EQ(m.base.ExcludeNarrowTriangles(ring, 0, 0.1, 1, m.feedback, 1), 1);
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ring.front(), ring.back()) << "closed";
    const auto at = std::find(ring.begin(), ring.end(), m.At(10, 1));
    ASSERT_NE(at, ring.end()) << "the sliver's point joined the ring";
    const std::int64_t before = *(at - 1), after = *(at + 1);
    // The direction in which the ring runs is left open, so both orders of the neighbours count.
    EXPECT_TRUE((before == m.At(0, 0) && after == m.At(20, 0)) || (before == m.At(20, 0) && after == m.At(0, 0)));
    // The point (10, 10) lies on the straight top side and still counts as a corner, so all six
    // points are on the ring and the first is repeated.
    EXPECT_EQ(ring.size(), 7u) << "six corners, closed";
}

TEST(KxDtmBorders, TheBorderMovesInwardsAcrossOneTriangle)
{
    Model m(Grid(4, 10.0));
    ASSERT_TRUE(m.built);
    // IndentBorderLine takes rows counted from 0 while GetLineIndex counts from 1, hence the - 1
    // here and below.
    const std::int64_t inner = m.base.GetLineIndex(m.At(10, 10), m.At(20, 10)) - 1;
    EXPECT_EQ(m.base.IndentBorderLine(inner, nullptr), 0) << "an inner line is no border";
    const std::int64_t row = m.base.GetLineIndex(m.At(10, 0), m.At(20, 0)) - 1;
    ASSERT_EQ(m.base.IndentBorderLine(row, nullptr), 1);
    EXPECT_EQ(m.Info(0, 0, 10, 0), KxDtmCore::kOuterBorder) << "the hull became the border first";
    EXPECT_EQ(m.Info(10, 0, 20, 0), KxDtmCore::kOutside);
    // The triangle above the side: its third point is (10, 10) or (20, 10); one of its other sides is the cell's
    // vertical side, the other the diagonal - both inner lines, both now border.
    std::int64_t count = 0;
    const std::int64_t* table = m.base.GetLineTable(&count);
    int borders = 0;
    // The bit is tested rather than the whole word, so a border line that carries further bits is
    // counted too.
    for (std::int64_t r = 0; r < count; ++r) borders += (table[5 * r + 4] & KxDtmCore::kOuterBorder) ? 1 : 0;
    EXPECT_EQ(borders, 12 - 1 + 2) << "the hull's twelve sides less the indented one plus the two inner sides";
}
} // namespace kxdtmborderstest
