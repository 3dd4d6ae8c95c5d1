// The coordinate grid of a plan frame against hand calculations: a plan at 1:500 (0.2 sheet cm per metre) whose
// origin lies at E 1025, N 5005, framed at the placement point (0, 0) with a map area of 40 x 30 cm. Without grid
// margin the map area is (3, 1)-(43, 31), so the sheet origin lies at E 1010, N 5000 and the grid of R33 = 10 cm
// (50 m) crosses at x = 8, 18, 28, 38 and y = 10, 20, 30. With the grid margins of 1.5 cm the map area is
// (4.5, 2.5)-(44.5, 32.5) inside the plan frame (3, 1)-(46, 34). World points of drawn crosses are taken back with
// the inverse of the rotation written out here; SetGridNumber against the grouping rule by hand.

#include "KxFrameTestSupport.h"

#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameGrid.h"
#include "sheet/KxParams.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace kxframetest;

namespace kxframegridtest
{
constexpr double kPerMetre = 0.2;

class KxFrameGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitFrame(params);
        StartPlan(0.0);
    }
    /// The plan turned by `degrees` (its transformation's direction).
    void StartPlan(double degrees)
    {
        rotation = degrees * M_PI / 180.0;
        const double c = kPerMetre * std::cos(rotation);
        const double s = kPerMetre * std::sin(rotation);
        const double start[8] = {1025.0, 5005.0, c, s, -s, c, 42.0, 29.7};
        plan.Start(start, 0, 0, 1);
    }
    void WithGridMargin() { params.SetValue(31, kInnerLine); }
    int Draw()
    {
        const KxRect rect(0.0, 0.0, 40.0, 30.0);
        return KxFrameGrid::DrawGrid(frame, params, plan, place, 0, rect, rect, 0);
    }
    /// World coordinates of a frame-sheet point: the sheet origin is the plan point (0, 0) - (cx, cy), and both the
    /// plan and the grid map world offsets by x = k (c de + s dn), y = k (-s de + c dn).
    Pt World(double x, double y, double cx, double cy) const
    {
        const double c = std::cos(rotation), s = std::sin(rotation);
        const auto inverse = [&](double px, double py) {
            return Pt{(c * px - s * py) / kPerMetre, (s * px + c * py) / kPerMetre};
        };
        const Pt origin = inverse(-cx, -cy);
        const Pt offset = inverse(x, y);
        return {1025.0 + origin.x + offset.x, 5005.0 + origin.y + offset.y};
    }
    KxParams params{KxParams::kPlanFrame};
    KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxDrawSheet frame{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    double place[10] = {};
    double rotation = 0.0;
};

bool IsMultipleOf50(double value)
{
    return std::fabs(value / 50.0 - std::round(value / 50.0)) * 50.0 < 1e-6;
}
} // namespace kxframegridtest

using namespace kxframegridtest;

TEST_F(KxFrameGridTest, CrossesOfFiveMillimetresStandEveryFiftyMetres)
{
    ASSERT_EQ(Draw(), 1);
    const std::vector<Polyline> arms = WithPen(Polylines(frame), kCross);
    ASSERT_EQ(arms.size(), 24u) << "12 crosses of two arms";
    std::map<std::pair<long, long>, int> crosses;
    for (const Polyline& arm : arms) {
        ASSERT_EQ(arm.points.size(), 2u);
        EXPECT_NEAR(arm.Length(), 0.5, 1e-9) << "R34 = 0.25 on both sides";
        EXPECT_EQ(arm.layer, QStringLiteral("GITTER"));
        const double x = (arm.points[0].x + arm.points[1].x) / 2.0;
        const double y = (arm.points[0].y + arm.points[1].y) / 2.0;
        const Pt world = World(x, y, 3.0, 1.0);
        EXPECT_TRUE(IsMultipleOf50(world.x) && IsMultipleOf50(world.y)) << world.x << " " << world.y;
        ++crosses[{std::lround(world.x), std::lround(world.y)}];
    }
    std::map<std::pair<long, long>, int> expected;
    for (long e : {1050, 1100, 1150, 1200})
        for (long n : {5050, 5100, 5150})
            expected[{e, n}] = 2;
    EXPECT_EQ(crosses, expected);
}

TEST_F(KxFrameGridTest, LongArmsMakeContinuousLinesClippedToTheMapArea)
{
    params.SetValue(33, 5.0); // R34: half the interval
    ASSERT_EQ(Draw(), 1);
    std::map<long, double> across;  // y -> length of the horizontal pieces
    std::map<long, double> upwards; // x -> length of the vertical pieces
    for (const Polyline& arm : WithPen(Polylines(frame), kCross)) {
        for (const Pt& p : arm.points) {
            EXPECT_GE(p.x, 3.0 - 1e-9);
            EXPECT_LE(p.x, 43.0 + 1e-9);
            EXPECT_GE(p.y, 1.0 - 1e-9);
            EXPECT_LE(p.y, 31.0 + 1e-9);
        }
        if (std::fabs(arm.points[0].y - arm.points[1].y) < 1e-9)
            across[std::lround(arm.points[0].y)] += arm.Length();
        else
            upwards[std::lround(arm.points[0].x)] += arm.Length();
    }
    EXPECT_EQ(across.size(), 3u);
    for (const auto& [y, length] : across)
        EXPECT_NEAR(length, 40.0, 1e-9) << "y = " << y;
    EXPECT_EQ(upwards.size(), 4u);
    for (const auto& [x, length] : upwards)
        EXPECT_NEAR(length, 30.0, 1e-9) << "x = " << x;
}

TEST_F(KxFrameGridTest, CrossesOfATurnedPlanStillStandOnTheWorldGrid)
{
    StartPlan(27.0); // 30 gon
    params.SetValue(33, 1.0);
    ASSERT_EQ(Draw(), 1);
    int whole = 0;
    for (const Polyline& arm : WithPen(Polylines(frame), kCross)) {
        for (const Pt& p : arm.points) {
            EXPECT_GE(p.x, 3.0 - 1e-9);
            EXPECT_LE(p.x, 43.0 + 1e-9);
            EXPECT_GE(p.y, 1.0 - 1e-9);
            EXPECT_LE(p.y, 31.0 + 1e-9);
        }
        if (std::fabs(arm.Length() - 2.0) > 1e-9) continue;
        ++whole;
        const Pt world =
            World((arm.points[0].x + arm.points[1].x) / 2.0, (arm.points[0].y + arm.points[1].y) / 2.0, 3.0, 1.0);
        EXPECT_TRUE(IsMultipleOf50(world.x) && IsMultipleOf50(world.y)) << world.x << " " << world.y;
    }
    // 40 x 30 cm hold 200 x 150 m: some 12 crosses whatever the turn, most of them whole.
    EXPECT_GE(whole, 16);
}

TEST_F(KxFrameGridTest, TicksCrossTheGridMarginAndCarryTheNumbers)
{
    WithGridMargin();
    const struct
    {
        int anchor;    // R50
        double length; // R51
        double drawn;  // expected tick length, 0: no tick
        int touches;   // 1 the plan frame, 2 the inner frame
    } cases[] = {{0, 0.0, 1.5, 0}, {1, 0.5, 0.5, 1}, {2, 0.5, 0.5, 2}, {1, 0.0, 0.0, 0}};
    for (const auto& c : cases) {
        frame.DeleteContents(1);
        params.SetValue(49, c.anchor);
        params.SetValue(50, c.length);
        ASSERT_EQ(Draw(), 1);
        const std::vector<Polyline> ticks = WithPen(Polylines(frame), kTick);
        ASSERT_EQ(ticks.size(), c.drawn > 0.0 ? 14u : 0u) << "R50 = " << c.anchor;
        for (const Polyline& tick : ticks) {
            EXPECT_NEAR(tick.Length(), c.drawn, 1e-9);
            const auto onPlanFrame = [](const Pt& p) {
                return std::fabs(p.x - 3.0) < 1e-9 || std::fabs(p.x - 46.0) < 1e-9 || std::fabs(p.y - 1.0) < 1e-9 ||
                       std::fabs(p.y - 34.0) < 1e-9;
            };
            const auto onInnerFrame = [](const Pt& p) {
                return std::fabs(p.x - 4.5) < 1e-9 || std::fabs(p.x - 44.5) < 1e-9 || std::fabs(p.y - 2.5) < 1e-9 ||
                       std::fabs(p.y - 32.5) < 1e-9;
            };
            const bool plan = onPlanFrame(tick.points[0]) || onPlanFrame(tick.points[1]);
            const bool inner = onInnerFrame(tick.points[0]) || onInnerFrame(tick.points[1]);
            EXPECT_TRUE(plan || c.touches == 2) << "R50 = " << c.anchor;
            EXPECT_TRUE(inner || c.touches == 1) << "R50 = " << c.anchor;
        }
        std::multiset<QString> numbers;
        for (const Text& text : Texts(frame))
            if (Colour(text.pen) == Colour(kNumber)) numbers.insert(text.text);
        const std::multiset<QString> expected = {"1 050", "1 050", "1 100", "1 100", "1 150", "1 150", "1 200",
                                                 "1 200", "5 050", "5 050", "5 100", "5 100", "5 150", "5 150"};
        EXPECT_EQ(numbers, expected) << "R50 = " << c.anchor;
    }
}

TEST_F(KxFrameGridTest, TurnedNumbersReadFromBelow)
{
    WithGridMargin();
    StartPlan(150.0);
    // World east appears on the sheet at -150 degrees; R52 turns such numbers by 180 degrees.
    for (const int turn : {0, 1}) {
        frame.DeleteContents(1);
        params.SetValue(51, turn);
        ASSERT_EQ(Draw(), 1);
        int northings = 0;
        for (const Text& text : Texts(frame)) {
            if (Colour(text.pen) != Colour(kNumber) || !text.text.startsWith(u'5')) continue;
            ++northings;
            EXPECT_NEAR(text.angle, turn ? 30.0 : -150.0, 1e-9) << text.text.toStdString();
        }
        EXPECT_GT(northings, 0);
    }
}

TEST_F(KxFrameGridTest, NoIntervalNoGrid)
{
    params.SetValue(32, 0.0);
    EXPECT_EQ(Draw(), 0);
}

TEST(KxFrameGridNumber, GroupsTheLastDigits)
{
    KxParams params{KxParams::kPlanFrame};
    params.InitParameters(0, 0);
    const struct
    {
        double value;
        double format;
        const char* text;
    } cases[] = {
        {5712350.0, 23.0, "12 350"}, {5712350.0, 23.2, "12 350.00"},  {350.0, 23.0, "350"},
        {-2350.0, 23.0, "-2 350"},   {5712350.0, 0.0, "5712350"},     {5712350.0, 203.0, "12 350"},
        {5712350.456, 3.1, "350.5"}, {5712350.0, 133.0, "5 712 350"}, {0.0, 23.0, "0"},
    };
    for (const auto& c : cases) {
        params.SetValue(38, c.format);
        EXPECT_EQ(KxFrameGrid::SetGridNumber(params, c.value), QString::fromUtf8(c.text))
            << c.value << " with R39 = " << c.format;
    }
}

TEST(KxFrameGridIntersect, CrossingsComeInOrderAlongTheLine)
{
    // The square (0, 0)-(10, 10) and the line from (12, 5) to (-2, 5): crossings at x = 10 (position 2) and
    // x = 0 (position 12), on the right edge (index 2) and the left edge (index 0) of the closed polygon.
    KxPolyVertexArray square;
    KxPolyVertexArray line;
    const double corners[][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (const auto& c : corners) {
        auto* v = new tagPOLYVERTEX;
        v->x = c[0];
        v->y = c[1];
        square.Add(v);
    }
    for (const double x : {12.0, -2.0}) {
        auto* v = new tagPOLYVERTEX;
        v->x = x;
        v->y = 5.0;
        line.Add(v);
    }
    KxDoubleArray xs, ys, polygonStations, lineStations;
    KxIntArray edges;
    ASSERT_EQ(KxFrameGrid::IntersectLineRect(square, line, xs, ys, polygonStations, lineStations, &edges, nullptr), 2);
    EXPECT_NEAR(xs[0], 10.0, 1e-12);
    EXPECT_NEAR(xs[1], 0.0, 1e-12);
    EXPECT_NEAR(lineStations[0], 2.0, 1e-12);
    EXPECT_NEAR(lineStations[1], 12.0, 1e-12);
    EXPECT_EQ(edges[0], 2);
    EXPECT_EQ(edges[1], 0);
    KxDrawBase::FreePolyVertices(square);
    KxDrawBase::FreePolyVertices(line);
}
