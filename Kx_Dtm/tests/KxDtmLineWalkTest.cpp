// The walk along a segment through the net of a 10 x 10 grid 1 m apart (each cell split from its lower-left to its
// upper-right corner) on the plane z = 100 + 0.1 x + 0.05 y. Expected lines: found by a side test over the whole
// line table (the ends of a line strictly on opposite sides of the segment's line, and the segment's ends on
// opposite sides of the line's), and the lines at every grid point on the segment; expected heights: the plane's.

#include "model/KxDtmLineWalk.h"
#include "axis/KxAxis.h"

#include "KxDtmSmallGrid.h"
#include "api/KxProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{
double LineWalkGround(double x, double y)
{
    return 100.0 + 0.1 * x + 0.05 * y;
}

constexpr double kLineWalkTestMargin = 1e-6;

double LineWalkSide(const KxPoint& a, const KxPoint& b, const KxPoint& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

/// The rows of the lines that cross the segment a-b where neither touches the other, by a side test over the table.
std::set<std::int64_t> LinesCrossing(KxDtmBase& model, const KxPoint& a, const KxPoint& b)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<std::int64_t> rows;
    for (std::int64_t row = 0; row < count; ++row) {
        const KxPoint p = model.GetPoint(table[5 * row] - 1), q = model.GetPoint(table[5 * row + 1] - 1);
        if (LineWalkSide(a, b, p) * LineWalkSide(a, b, q) < 0.0 && LineWalkSide(p, q, a) * LineWalkSide(p, q, b) < 0.0)
            rows.insert(row);
    }
    return rows;
}

/// The rows of the lines at a model point that lies on the segment a-b.
std::set<std::int64_t> LinesAtPointsOn(KxDtmBase& model, const KxPoint& a, const KxPoint& b)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    const double length = a.DistTo(b.x, b.y);
    const auto on = [&](const KxPoint& p) {
        const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length;
        return std::fabs(LineWalkSide(a, b, p)) / length <= kLineWalkTestMargin && along >= 0.0 && along <= length;
    };
    std::set<std::int64_t> rows;
    for (std::int64_t row = 0; row < count; ++row)
        if (on(model.GetPoint(table[5 * row] - 1)) || on(model.GetPoint(table[5 * row + 1] - 1))) rows.insert(row);
    return rows;
}

struct LineWalkCase
{
    const char* name;
    KxPoint a;
    KxPoint b;
};

class KxDtmLineWalkTest : public ::testing::TestWithParam<LineWalkCase>
{
protected:
    KxDtmSmallGrid grid{10, 1.0, LineWalkGround};
};
} // namespace

TEST_P(KxDtmLineWalkTest, FindsEveryLineTheSegmentCrossesOrTouchesAtAPointAndNoOtherFarAway)
{
    ASSERT_TRUE(grid.built);
    const LineWalkCase& c = GetParam();
    KxDtmBase& model = *grid.facade.GetDtmBase();
    KxDtmLineWalk walk(model);
    std::vector<std::int64_t> found;
    ASSERT_TRUE(walk.Crossed(c.a, c.b, kLineWalkTestMargin, found));
    const std::set<std::int64_t> rows(found.begin(), found.end());
    for (const std::int64_t row : LinesCrossing(model, c.a, c.b))
        EXPECT_TRUE(rows.count(row)) << "crossed line at row " << row << " missing";
    for (const std::int64_t row : LinesAtPointsOn(model, c.a, c.b))
        EXPECT_TRUE(rows.count(row)) << "line at a point on the segment, row " << row << ", missing";
    // Any other line found has an end on the segment's line or the line of one of the segment's ends.
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    const std::set<std::int64_t> crossing = LinesCrossing(model, c.a, c.b);
    for (const std::int64_t row : rows) {
        ASSERT_LT(row, count);
        if (crossing.count(row)) continue;
        const KxPoint p = model.GetPoint(table[5 * row] - 1), q = model.GetPoint(table[5 * row + 1] - 1);
        const double length = c.a.DistTo(c.b.x, c.b.y);
        const double side = p.DistTo(q.x, q.y);
        const bool touches = std::fabs(LineWalkSide(c.a, c.b, p)) / length <= kLineWalkTestMargin ||
                             std::fabs(LineWalkSide(c.a, c.b, q)) / length <= kLineWalkTestMargin ||
                             std::fabs(LineWalkSide(p, q, c.a)) / side <= kLineWalkTestMargin ||
                             std::fabs(LineWalkSide(p, q, c.b)) / side <= kLineWalkTestMargin;
        EXPECT_TRUE(touches) << "row " << row << " neither crosses nor touches the segment";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, KxDtmLineWalkTest,
    ::testing::Values(LineWalkCase{"oblique", KxPoint(0.3, 0.2), KxPoint(8.9, 7.4)},
                      LineWalkCase{"backwards", KxPoint(8.7, 6.1), KxPoint(0.6, 2.35)},
                      LineWalkCase{"alongARow", KxPoint(0.5, 3.0), KxPoint(8.5, 3.0)},
                      LineWalkCase{"alongAColumn", KxPoint(4.0, 8.5), KxPoint(4.0, 0.5)},
                      LineWalkCase{"alongTheDiagonals", KxPoint(0.5, 0.5), KxPoint(8.5, 8.5)},
                      LineWalkCase{"acrossTheDiagonalsThroughPoints", KxPoint(1.5, 7.5), KxPoint(7.5, 1.5)},
                      LineWalkCase{"withinOneTriangle", KxPoint(4.6, 4.2), KxPoint(4.8, 4.3)}),
    [](const ::testing::TestParamInfo<LineWalkCase>& info) { return std::string(info.param.name); });

TEST(KxDtmLineWalk, GivesNoAnswerWhereTheSegmentLeavesTheNet)
{
    KxDtmSmallGrid grid{10, 1.0, LineWalkGround};
    ASSERT_TRUE(grid.built);
    KxDtmLineWalk walk(*grid.facade.GetDtmBase());
    std::vector<std::int64_t> rows;
    EXPECT_FALSE(walk.Crossed(KxPoint(5.2, 5.1), KxPoint(15.0, 5.3), kLineWalkTestMargin, rows));
    EXPECT_FALSE(walk.Crossed(KxPoint(-3.0, 5.1), KxPoint(4.0, 5.3), kLineWalkTestMargin, rows));
}

TEST(KxDtmLineWalk, HoldsAPositionOnlyClearOfItsTrianglesSides)
{
    KxDtmSmallGrid grid{10, 1.0, LineWalkGround};
    ASSERT_TRUE(grid.built);
    KxDtmBase& model = *grid.facade.GetDtmBase();
    KxDtmLineWalk walk(model);
    std::int64_t tri[3] = {0, 0, 0};
    // Above the diagonal of the cell (4, 4): the triangle (4, 4), (4, 5), (5, 5).
    ASSERT_TRUE(walk.Holding(KxPoint(4.3, 4.6), 1e-5, tri));
    EXPECT_TRUE(std::is_sorted(tri, tri + 3));
    std::vector<std::pair<double, double>> corners;
    for (const std::int64_t number : tri)
        corners.emplace_back(model.GetPoint(number - 1).x, model.GetPoint(number - 1).y);
    std::sort(corners.begin(), corners.end());
    const std::vector<std::pair<double, double>> expected{{4.0, 4.0}, {4.0, 5.0}, {5.0, 5.0}};
    EXPECT_EQ(corners, expected);
    const KxPoint nearSides[] = {KxPoint(4.3, 4.3 + 2e-6), KxPoint(4.0 + 3e-6, 4.7), KxPoint(5.0, 5.0),
                                 KxPoint(4.5, 5.0)};
    for (const KxPoint& p : nearSides)
        EXPECT_FALSE(walk.Holding(p, 1e-5, tri)) << p.x << " " << p.y;
    EXPECT_FALSE(walk.Holding(KxPoint(12.0, 4.0), 1e-5, tri));
}

// Along a row or the diagonals of the grid every line the alignment meets ends at a grid point on it: one point at
// each of them, on the plane.
TEST(KxDtmLineWalk, ALongProfileThroughGridPointsHasOnePointAtEach)
{
    KxDtmSmallGrid grid{10, 1.0, LineWalkGround};
    ASSERT_TRUE(grid.built);
    const int kinds[4] = {1, 1, 1, 1};
    struct Through
    {
        KxPoint a, b;
        double stationStep; // the station from one grid point to the next
    };
    for (const Through& t : {Through{KxPoint(0.5, 3.0), KxPoint(8.5, 3.0), 1.0},
                             Through{KxPoint(0.5, 0.5), KxPoint(8.5, 8.5), std::sqrt(2.0)}}) {
        KxAxis axis(QStringLiteral("A"), {t.a, t.b});
        int success = -7;
        const std::unique_ptr<KxProfile> profile = grid.facade.InterpolateProfile(
            nullptr, axis, {}, 0.0, kinds, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0, &success);
        ASSERT_TRUE(profile);
        EXPECT_EQ(success, 1);
        ASSERT_EQ(profile->GetPointCount(), 8);
        const double length = t.a.DistTo(t.b.x, t.b.y);
        for (std::int64_t k = 0; k < 8; ++k) {
            const PTPROF& point = profile->GetPoint(k);
            EXPECT_NEAR(point.station, (static_cast<double>(k) + 0.5) * t.stationStep, 1e-9) << k;
            const double share = point.station / length;
            EXPECT_NEAR(point.elevation,
                        LineWalkGround(t.a.x + share * (t.b.x - t.a.x), t.a.y + share * (t.b.y - t.a.y)), 1e-9)
                << k;
        }
    }
}
