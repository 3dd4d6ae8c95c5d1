// KxCoorLine::OffsetPoint: the foot of a point on a polyline's legs and arcs, the corner beyond a bend and the
// extended ends. Expected figures are hand calculations: a straight line along the east axis, a bend at (10, 0)
// turning left or right, a square, and the clockwise quarter circle of radius 10 about the origin from (0, 10)
// to (10, 0) (the point (9, 12) lies 15 m from the centre, its foot (6, 8) 36.87 degrees along the arc).

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;
using kxcoorlinetest::Step;
using kxcoorlinetest::StorePoint;

namespace
{
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

const double kQuarterArcStation = std::atan2(3.0, 4.0) * 10.0; // 36.87 degrees of radius 10
const double kQuarterArc = std::numbers::pi * 5.0;

struct OffsetCase
{
    std::string name;
    std::vector<StorePoint> points;
    std::vector<Step> steps;
    double x;
    double y;
    int extend;
    int value;
    /// foot x, foot y, station, offset, leg station, chord station, bearing to the foot, direction (NaN: any)
    std::vector<double> expected;
    std::int64_t startVertex;
    std::int64_t endVertex;
    double tolerance = 1e-9;
};

std::ostream& operator<<(std::ostream& out, const OffsetCase& c)
{
    return out << c.name;
}

const std::vector<StorePoint> kStraight = {{0.0, 0.0}, {100.0, 0.0}};
const std::vector<StorePoint> kBendLeft = {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}};
const std::vector<StorePoint> kBendRight = {{0.0, 0.0}, {10.0, 0.0}, {10.0, -10.0}};
const std::vector<StorePoint> kSquare = {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}};
const std::vector<StorePoint> kQuarter = {{0.0, 10.0}, {10.0, 0.0}};
const std::vector<StorePoint> kStraightThenQuarter = {{-10.0, 10.0}, {0.0, 10.0}, {10.0, 0.0}};

const std::vector<OffsetCase> kOffsetCases = {
    {"LeftOfAnEastwardLine", kStraight, {At(0), At(1)}, 50.0, 5.0, 0, 1,
     {50.0, 0.0, 50.0, -5.0, 50.0, 50.0, 200.0, 100.0}, 0, 1},
    {"RightOfAnEastwardLine", kStraight, {At(0), At(1)}, 50.0, -5.0, 0, 1,
     {50.0, 0.0, 50.0, 5.0, 50.0, 50.0, 0.0, 100.0}, 0, 1},
    {"BeforeTheStartExtended", kStraight, {At(0), At(1)}, -3.0, 1.0, 1, -1,
     {-3.0, 0.0, -3.0, -1.0, -3.0, -3.0, 200.0, 100.0}, 0, 1},
    {"BeyondTheEndExtended", kStraight, {At(0), At(1)}, 103.0, -2.0, 1, -1,
     {103.0, 0.0, 103.0, 2.0, 103.0, 103.0, 0.0, 100.0}, 0, 1},
    {"OutsideALeftBendTakesTheCorner", kBendLeft, {At(0), At(1), At(2)}, 12.0, -2.0, 0, -2,
     {10.0, 0.0, 10.0, std::sqrt(8.0), 10.0, 0.0, 350.0, 150.0}, 0, 1},
    {"OutsideARightBendTakesTheCornerNegative", kBendRight, {At(0), At(1), At(2)}, 12.0, 2.0, 0, -2,
     {10.0, 0.0, 10.0, -std::sqrt(8.0), 10.0, 0.0, 250.0, 50.0}, 0, 1},
    {"SecondLegCountsTheFirstLegsLength", kBendLeft, {At(0), At(1), At(2)}, 13.0, 4.0, 0, 1,
     {10.0, 4.0, 14.0, 3.0, 4.0, 4.0, 300.0, 0.0}, 1, 2},
    {"ClosedLineNearestLeg", kSquare, {At(0), At(1), At(2), At(3), At(0)}, 1.0, 6.0, 0, 1,
     {0.0, 6.0, 34.0, -1.0, 4.0, 4.0, 300.0, 200.0}, 3, 0},
    {"OnTheArcOutside", kQuarter, {At(0), Arc(10.0), At(1)}, 9.0, 12.0, 0, 1,
     {6.0, 8.0, kQuarterArcStation, -5.0, kQuarterArcStation, 7.0 / std::sqrt(2.0), kAny, kAny}, 0, 1, 1e-9},
    {"OnTheArcInside", kQuarter, {At(0), Arc(10.0), At(1)}, 3.0, 4.0, 0, 1,
     {6.0, 8.0, kQuarterArcStation, 5.0, kQuarterArcStation, kAny, kAny, kAny}, 0, 1, 1e-9},
    {"ArcAfterAStraightLeg", kStraightThenQuarter, {At(0), At(1), Arc(10.0), At(2)}, 9.0, 12.0, 0, 1,
     {6.0, 8.0, 10.0 + kQuarterArcStation, -5.0, kQuarterArcStation, kAny, kAny, kAny}, 1, 2, 1e-9},
    {"BeyondAnEndArcOnItsTangent", kQuarter, {At(0), Arc(10.0), At(1)}, 12.0, -5.0, 1, -1,
     {10.0, -5.0, kQuarterArc + 5.0, -2.0, 5.0, 0.0, 300.0, 200.0}, 0, 1, 0.05},
};

class KxCoorLineOffsetPointTest : public ::testing::TestWithParam<OffsetCase>
{
};

TEST_P(KxCoorLineOffsetPointTest, FootStationAndOffset)
{
    const OffsetCase& c = GetParam();
    auto store = MakeStore(c.points);
    auto line = MakeLine(store.get(), c.steps);
    double result[KxCoorLine::kOffsetResultSize] = {};
    std::int64_t vertices[2] = {-9, -9};
    ASSERT_EQ(line->OffsetPoint(c.x, c.y, result, vertices, c.extend), c.value);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        if (std::isnan(c.expected[i])) continue;
        // The station on an extended end arc goes along the cache's chords; all else is exact.
        const double tolerance = i == KxCoorLine::kStation ? c.tolerance : 1e-9;
        EXPECT_NEAR(result[i], c.expected[i], tolerance) << "value " << i;
    }
    EXPECT_EQ(vertices[0], c.startVertex);
    EXPECT_EQ(vertices[1], c.endVertex);
}

INSTANTIATE_TEST_SUITE_P(Cases, KxCoorLineOffsetPointTest, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return info.param.name; });

TEST(KxCoorLineOffsetPointFailTest, NothingFoundLeavesTheOutputsUntouched)
{
    struct Case
    {
        std::vector<StorePoint> points;
        std::vector<Step> steps;
        double x;
        double y;
    };
    const std::vector<Case> cases = {
        {kStraight, {At(0), At(1)}, -3.0, 1.0},            // before the start, not extended
        {kStraight, {At(0)}, 1.0, 1.0},                    // a single vertex has no leg
        {kQuarter, {At(0), Arc(10.0), At(1)}, 12.0, -5.0}, // beyond an end arc, not extended
    };
    for (const Case& c : cases) {
        auto store = MakeStore(c.points);
        auto line = MakeLine(store.get(), c.steps);
        double result[KxCoorLine::kOffsetResultSize];
        std::fill(result, result + KxCoorLine::kOffsetResultSize, 777.0);
        std::int64_t vertices[2] = {-9, -9};
        EXPECT_EQ(line->OffsetPoint(c.x, c.y, result, vertices, 0), 0) << c.x << " " << c.y;
        for (double v : result)
            EXPECT_EQ(v, 777.0);
        EXPECT_EQ(vertices[0], -9);
        EXPECT_EQ(vertices[1], -9);
    }
}

TEST(KxCoorLineOffsetPointLineKindTest, DirectionLineHasTheLegAlongItsDirection)
{
    auto store = MakeStore({{0.0, 0.0}});
    auto line = MakeLine(store.get(), {At(0)});
    line->SetAzimuth(100.0, 20.0); // east, 20 m
    double result[KxCoorLine::kOffsetResultSize] = {};
    std::int64_t vertices[2] = {-9, -9};
    ASSERT_EQ(line->OffsetPoint(15.0, 2.0, result, vertices, 0), 1);
    EXPECT_NEAR(result[KxCoorLine::kStation], 15.0, 1e-9);
    EXPECT_NEAR(result[KxCoorLine::kOffset], -2.0, 1e-9);
    EXPECT_EQ(vertices[0], 0);
    EXPECT_EQ(vertices[1], 0);
}
} // namespace
