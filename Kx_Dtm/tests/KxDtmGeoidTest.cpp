// The geoid model of the facade: a point array of undulations triangulated once (points closer than 0.1 m merged to
// the first in array order, too few points refused), the plane undulation inside the triangulation (a hidden part
// too) and outside it the nearest hull side's value - along the side at the foot of the perpendicular, the nearer
// end point's beyond its ends - with its trace.

#include "facade/KxDtmFacade.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
/// Undulation points (x, y, N) in array order, without the terrain-model flag.
void AddGeoidPoints(KxPointArray& store, const std::vector<std::array<double, 3>>& points)
{
    for (const auto& p : points) {
        const std::u16string name = QString::number(store.GetCount() + 1).toStdU16String();
        store.AddPoint(name.c_str(), 0x7, p[0], p[1], p[2], nullptr, nullptr, -1, nullptr, 1);
    }
}

/// A 100 m square of undulations 40, 41, 43, 42 (anticlockwise from the origin) around a centre point of 41.7: its
/// only triangulation is the fan of four triangles at the centre, and the square's sides are the hull.
class KxDtmGeoidSquareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddGeoidPoints(store, {{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}, {100.0, 100.0, 43.0}, {0.0, 100.0, 42.0},
                               {50.0, 50.0, 41.7}});
        ASSERT_EQ(geoid.TriangulateGeoid(feedback), 1);
        ASSERT_EQ(geoid.IsValid(), 1);
    }

    KxPointArray store{1000, 0};
    KxDtmFacade geoid{&store};
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxDtmGeoidSquareTest, InsideTakesThePlaneOfTheFanTriangle)
{
    // By hand: the left fan triangle (0,0,40), (0,100,42), (50,50,41.7) is N = 40 + 0.014 x + 0.02 y; the bottom one
    // (0,0,40), (100,0,41), (50,50,41.7) is N = 40 + 0.01 x + 0.024 y.
    const std::array<double, 3> cases[] = {
        {25.0, 40.0, 41.15}, {60.0, 20.0, 41.08}, {50.0, 50.0, 41.7}, {100.0, 100.0, 43.0}, {0.0, 50.0, 41.0}};
    for (const auto& [x, y, expected] : cases) {
        double n = -1.0;
        ASSERT_EQ(geoid.GetUndulation(x, y, &n), 1) << x << " " << y;
        EXPECT_NEAR(n, expected, 1e-9) << x << " " << y;
    }
}

TEST_F(KxDtmGeoidSquareTest, OutsideTakesTheNearestHullSide)
{
    // By hand, (x, y, N, distance to the nearest side): below the bottom side at its middle, right of the right side
    // a quarter up, beyond the corner (100, 0) - the corner's own value, not the sides' extrapolations 41.2 or 40.7 -
    // and above the top side near its left end.
    const std::array<double, 4> cases[] = {{50.0, -10.0, 40.5, 10.0},
                                           {130.0, 25.0, 41.5, 30.0},
                                           {120.0, -15.0, 41.0, 25.0},
                                           {10.0, 180.0, 42.1, 80.0}};
    for (const auto& [x, y, expected, distance] : cases) {
        KxRecordingTrace trace;
        double n = -1.0;
        ASSERT_EQ(geoid.GetUndulation(x, y, &n), 1) << x << " " << y;
        EXPECT_NEAR(n, expected, 1e-9) << x << " " << y;
        EXPECT_EQ(trace.Lines(), QStringList{QString::asprintf("Dtm.GetUndulation: X=%f Y=%f dMin=%f Height=%f", x, y,
                                                               distance, expected)});
    }
}

TEST_F(KxDtmGeoidSquareTest, AHiddenPartStillGivesThePlaneUndulation)
{
    KxDtmBase* base = geoid.GetDtmBase();
    const std::int64_t origin = base->GetNearestPoint(0.0, 0.0, 0.01) + 1;
    const std::int64_t centre = base->GetNearestPoint(50.0, 50.0, 0.01) + 1;
    const std::int64_t line = base->GetLineIndex(origin, centre);
    ASSERT_GT(line, 0);
    base->SetLineInfo(line, 0x20);
    double z = 0.0;
    ASSERT_EQ(base->InterpolateElevation(60.0, 20.0, &z, 0.001), 1);
    double n = -1.0;
    EXPECT_EQ(geoid.GetUndulation(60.0, 20.0, &n), 1);
    EXPECT_NEAR(n, 41.08, 1e-9);
}

TEST_F(KxDtmGeoidSquareTest, ASecondTriangulationStartsAfresh)
{
    AddGeoidPoints(store, {{200.0, 50.0, 45.0}});
    ASSERT_EQ(geoid.TriangulateGeoid(feedback), 1);
    // By hand: (250, 50) lies beyond the ends of both new hull sides at (200, 50), so it takes that point's 45; the
    // first model would have given 42 from its right side. Six points with five on the hull make 3 * 6 - 3 - 5 lines.
    double n = -1.0;
    ASSERT_EQ(geoid.GetUndulation(250.0, 50.0, &n), 1);
    EXPECT_NEAR(n, 45.0, 1e-9);
    EXPECT_EQ(store.DtmSubset().GetCount(), 6);
    EXPECT_EQ(geoid.GetDtmBase()->GetLineCount(), 10);
}

TEST(KxDtmGeoidTest, OutsideARandomSetTheNearestSideOfTheConvexHull)
{
    // Undulations N = 47 + 0.004 (x - 1000) - 0.003 (y - 5000) + 0.5 sin((x - 1000) / 70) at 14 random positions;
    // the expected values from scipy.spatial.ConvexHull of the positions and the side rule written out in python
    // (distance to the segment, value linear along it or the end point's), offline.
    KxPointArray store(1000, 0);
    AddGeoidPoints(store, {{1129.533, 5045.255, 47.8629}, {1260.374, 5021.731, 47.7031}, {1214.353, 5109.707, 47.5680},
                           {1023.200, 5152.231, 46.7988}, {1014.998, 5130.094, 46.7760}, {1027.942, 5027.214, 47.2245},
                           {1169.808, 5248.056, 47.2632}, {1049.521, 5066.972, 47.3221}, {1250.973, 5284.313, 46.9363},
                           {1230.841, 5119.004, 47.4886}, {1390.502, 5013.975, 48.1962}, {1343.387, 5086.883, 47.6222},
                           {1057.702, 5035.338, 47.4918}, {1123.393, 5244.838, 47.2499}});
    KxDtmFacade geoid(&store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(geoid.TriangulateGeoid(feedback), 1);
    const std::array<double, 3> cases[] = {
        {900.0, 5150.0, 46.776000000},  {1500.0, 5100.0, 48.087599535}, {1200.0, 4900.0, 47.697453225},
        {1200.0, 5450.0, 46.936300000}, {950.0, 4950.0, 47.224500000},  {1450.0, 5350.0, 47.072598453},
        {1010.0, 5320.0, 47.143256472}, {1390.0, 4980.0, 48.196200000}, {1100.0, 5600.0, 47.055856891},
        {700.0, 5000.0, 47.164219205}};
    for (const auto& [x, y, expected] : cases) {
        double n = -1.0;
        ASSERT_EQ(geoid.GetUndulation(x, y, &n), 1) << x << " " << y;
        EXPECT_NEAR(n, expected, 1e-8) << x << " " << y;
    }
}

TEST(KxDtmGeoidTest, OfTwoPointsCloserThanATenthOnlyTheFirstInArrayOrderEnters)
{
    // The first of the pair lies east of the second, so it is the second in the model's x order.
    KxPointArray store(1000, 0);
    AddGeoidPoints(store, {{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}, {100.0, 100.0, 43.0}, {0.0, 100.0, 42.0},
                           {50.03, 50.04, 41.7}, {50.0, 50.0, 60.0}});
    KxDtmFacade geoid(&store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(geoid.TriangulateGeoid(feedback), 1);
    EXPECT_EQ(store.DtmSubset().GetCount(), 5);
    EXPECT_NE(store.GetValidity(4) & KxPointArray::kDtmPoint, 0u);
    EXPECT_EQ(store.GetValidity(5) & KxPointArray::kDtmPoint, 0u);
    double n = -1.0;
    ASSERT_EQ(geoid.GetUndulation(50.0, 50.0, &n), 1);
    EXPECT_NEAR(n, 41.7, 0.01);
}

TEST(KxDtmGeoidTest, TooFewPointsGiveNoModel)
{
    // Two points, and three of which two merge; a third case keeps a point 0.1 m off, which is not merged.
    struct Case
    {
        std::vector<std::array<double, 3>> points;
        int built;
    };
    const Case cases[] = {{{{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}}, 0},
                          {{{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}, {100.03, 0.04, 41.5}}, 0},
                          {{{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}, {100.0, 0.1, 41.5}}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        KxPointArray store(1000, 0);
        AddGeoidPoints(store, c.points);
        KxDtmFacade geoid(&store);
        KxRecordingFeedback feedback;
        EXPECT_EQ(geoid.TriangulateGeoid(feedback), c.built);
        EXPECT_EQ(geoid.IsValid(), c.built);
        if (c.built) continue;
        EXPECT_EQ(geoid.GetDtmBase()->GetLineCount(), 0);
        double n = 12.5;
        EXPECT_EQ(geoid.GetUndulation(50.0, 0.0, &n), 0);
        EXPECT_EQ(n, 12.5);
    }
}

TEST(KxDtmGeoidTest, AModelThatIsNotTriangulatedGivesNoUndulation)
{
    KxPointArray store(1000, 0);
    AddGeoidPoints(store, {{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}, {0.0, 100.0, 42.0}});
    KxDtmFacade geoid(&store);
    double n = 7.0;
    EXPECT_EQ(geoid.GetUndulation(10.0, 10.0, &n), 0);
    EXPECT_EQ(n, 7.0);
}

TEST(KxDtmGeoidTest, TheGeoidCodeReachesTheModelThroughTheTerrainModelsFace)
{
    // The square of KxDtmGeoidSquareTest, made through the maker that the library's registration installs.
    KxPointArray store(1000, 0);
    AddGeoidPoints(store, {{0.0, 0.0, 40.0}, {100.0, 0.0, 41.0}, {100.0, 100.0, 43.0}, {0.0, 100.0, 42.0},
                           {50.0, 50.0, 41.7}});
    const std::unique_ptr<KxDtm> geoid = KxDtm::MakeGeoid(store);
    ASSERT_TRUE(geoid);
    KxRecordingFeedback feedback;
    ASSERT_EQ(geoid->TriangulateGeoid(feedback), 1);
    double n = -1.0;
    ASSERT_EQ(geoid->GetUndulation(25.0, 40.0, &n), 1);
    EXPECT_NEAR(n, 41.15, 1e-9);
    ASSERT_EQ(geoid->GetUndulation(50.0, -10.0, &n), 1);
    EXPECT_NEAR(n, 40.5, 1e-9);
}
