// KxFacadeDrop: project points dropped onto a facade polyline within station and offset limits, against the
// shapely feet of data/linecons/facade/facade_oracle.py (its output: facade_oracle.out); onto a facade alignment
// (a straight standing in for the alignment model) and reduced into the observation horizon of a UTM datum against
// data/linecons/facade/facade_axis_oracle.py (facade_axis_oracle.out).

#include "linecons/KxFacadeDrop.h"
#include "linecons/KxLineDefLine.h"

#include "KxFacadeFakeAxes.h"
#include "KxObsModelFixtures.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxfacadedroptest
{
constexpr double kTau = 5 * 5e-5;

KxLineDefLine Facade()
{
    std::vector<KxLineDefLine::Vertex> vertices;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {20, 0}, {20, 10}}) {
        KxLineDefLine::Vertex v;
        v.x = x, v.y = y;
        vertices.push_back(v);
    }
    return *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Haus");
}

KxFacadeDrop::Point P(std::int64_t index, double x, double y, double z = 100.0, unsigned validity = 7)
{
    return {index, x, y, z, validity};
}

struct FootCase
{
    double x, y, station, offset;
};

TEST(KxFacadeDrop, FeetCarryStationAndSignedOffset)
{
    // shapely's distance is unsigned: right of the facade's direction positive, left negative.
    const FootCase cases[] = {
        {5.0, -1.5, 5.0, 1.5}, {5.0, 1.5, 5.0, -1.5}, {21.2, 7.0, 27.0, 1.2}, {10.0, 0.0, 10.0, 0.0}};
    KxRecordingFeedback feedback;
    const KxFacadeDrop drop(Facade(), {0.0, 30.0, -2.0, 2.0}, kTau, feedback);
    for (const FootCase& c : cases) {
        SCOPED_TRACE(c.x);
        KxFacadeDrop::Foot foot;
        ASSERT_TRUE(drop.FootOf(c.x, c.y, foot));
        EXPECT_NEAR(foot.station, c.station, 1e-9);
        EXPECT_NEAR(foot.offset, c.offset, 1e-9);
    }
    KxFacadeDrop::Foot foot;
    EXPECT_FALSE(drop.FootOf(-1.0, 0.5, foot));  // before the start
    EXPECT_FALSE(drop.FootOf(20.5, 11.0, foot)); // beyond the end
}

TEST(KxFacadeDrop, TakesPointsWithinTheLimitsWidenedByTheTolerance)
{
    KxRecordingFeedback feedback;
    KxFacadeDrop drop(Facade(), {2.0, 25.0, -1.0, 2.0}, kTau, feedback);
    const std::vector<KxFacadeDrop::Point> points = {
        P(0, 5.0, -1.5, 103.2),            // right 1.5: taken
        P(1, 21.0, 5.0 + kTau, 101.0),     // exactly at station 25 + tau (on the second leg): taken
        P(2, 19.0, 5.0 + 2 * kTau, 101.0), // station 25 + 2 tau: left out
        P(3, 5.0, 1.5),                    // left 1.5, band ends at -1: left out
        P(4, 2.0 - kTau, 0.5),             // station 2 - tau, left 0.5: taken
        P(5, 5.0, 0.0, 100.0, 3),          // on the facade but without height: never taken
        P(6, 500.0, 500.0),                // far away
    };
    const std::vector<KxFacadeDrop::FacadePoint> result = drop.Drop(points);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].index, 0);
    EXPECT_NEAR(result[0].station, 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(result[0].height, 103.2);
    EXPECT_NEAR(result[0].offset, 1.5, 1e-9);
    EXPECT_EQ(result[1].index, 1);
    EXPECT_NEAR(result[1].offset, 1.0, 1e-9);
    EXPECT_EQ(result[2].index, 4);
    EXPECT_NEAR(result[2].offset, -0.5, 1e-9);
}

TEST(KxFacadeDrop, PointsOutsideTheLimitBoxAreSkippedAndTheUserCanStop)
{
    KxRecordingFeedback feedback;
    KxFacadeDrop drop(Facade(), {2.0, 15.0, -1.0, 2.0}, kTau, feedback);
    // The box of positions within the limits: stations 2..15 on the first leg, grown by 2 m (and tau).
    EXPECT_TRUE(drop.InLimitBox(2.0 - 2.0, -2.0));
    EXPECT_TRUE(drop.InLimitBox(17.0, 2.0));
    EXPECT_FALSE(drop.InLimitBox(17.1, 0.0));
    EXPECT_FALSE(drop.InLimitBox(10.0, 2.1));

    std::vector<KxFacadeDrop::Point> many(200000, P(0, 5.0, -1.0));
    feedback.StopAtProgress(2);
    EXPECT_TRUE(drop.Drop(many).empty());
    EXPECT_TRUE(drop.WasStopped());
    EXPECT_EQ(feedback.Percents().size(), 2);
}

TEST(KxFacadeDrop, AnAlignmentTakesThePointsItsFootSearchFindsWithinTheLimits)
{
    // facade_axis_oracle.out: "drop" lines on the straight (100, 200) - (130, 200).
    const kxfacadefakeaxes::StraightAxis axis({QStringLiteral("Achse"), 100.0, 200.0, 130.0, 200.0, {}, {}});
    KxRecordingFeedback feedback;
    KxFacadeDrop drop(axis, {1.0, 30.0, -2.0, 2.0}, feedback);
    const std::vector<KxFacadeDrop::Point> points = {
        P(0, 105.0, 199.2, 101.5), P(1, 112.0, 200.4, 103.25), P(2, 120.0, 205.0), // 5 m left: outside
        P(3, 100.0, 200.0),                                                        // station 0: before the range
        P(4, 130.0, 200.0),        P(5, 125.0, 200.0, 0.0, 3),                     // no height: never dropped
        P(6, 140.0, 200.0)};                                                       // beyond the range's end
    const std::vector<KxFacadeDrop::FacadePoint> result = drop.Drop(points);
    ASSERT_EQ(result.size(), 3u);
    const struct
    {
        std::int64_t index;
        double station, height, offset;
    } expected[] = {{0, 5.0, 101.5, 0.8}, {1, 12.0, 103.25, -0.4}, {4, 30.0, 100.0, 0.0}};
    for (std::size_t i = 0; i < result.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result[i].index, expected[i].index);
        EXPECT_NEAR(result[i].station, expected[i].station, 1e-9);
        EXPECT_DOUBLE_EQ(result[i].height, expected[i].height);
        EXPECT_NEAR(result[i].offset, expected[i].offset, 1e-9);
    }
    // A range reaching beyond the alignment's end takes the foot on its prolongation.
    KxFacadeDrop wider(axis, {1.0, 45.0, -2.0, 2.0}, feedback);
    const std::vector<KxFacadeDrop::FacadePoint> prolonged = wider.Drop(std::vector{P(6, 140.0, 200.5)});
    ASSERT_EQ(prolonged.size(), 1u);
    EXPECT_NEAR(prolonged[0].station, 40.0, 1e-9);
    EXPECT_NEAR(prolonged[0].offset, -0.5, 1e-9);
}

TEST(KxFacadeDrop, ReducedStationsAndOffsetsAreCheckedInTheObservationHorizonAndKeepTheirSign)
{
    // On the central meridian of UTM zone 32 at 400 m (facade_axis_oracle.out, "reduced" lines).
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    std::vector<KxLineDefLine::Vertex> vertices(2);
    vertices[0].x = 32500000.0, vertices[0].y = 5500000.0, vertices[0].z = 400.0, vertices[0].hasHeight = true;
    vertices[1] = vertices[0];
    vertices[1].x += 30.0;
    const KxLineDefLine facade =
        *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Haus");
    const std::vector<KxFacadeDrop::Point> points = {P(0, 32500012.0, 5500001.5, 402.0),
                                                     P(1, 32500029.995, 5499999.0, 400.0)};
    KxRecordingFeedback feedback;
    KxFacadeDrop plane(facade, {0.0, 30.0, -2.0, 2.0}, kTau, feedback);
    ASSERT_EQ(plane.Drop(points).size(), 2u) << "both within the plane limits";

    KxFacadeDrop reduced(facade, {0.0, 30.0, -2.0, 2.0}, kTau, feedback);
    reduced.SetDatum(&utm);
    const std::vector<KxFacadeDrop::FacadePoint> result = reduced.Drop(points);
    ASSERT_EQ(result.size(), 1u) << "29.995 m reduced is 30.0089 m: beyond the range";
    EXPECT_EQ(result[0].index, 0);
    EXPECT_NEAR(result[0].station, 12.005555636, 1e-5);
    EXPECT_NEAR(result[0].offset, -1.500694690, 1e-6) << "left stays negative, reduced at the mean height 401";
    EXPECT_DOUBLE_EQ(result[0].height, 402.0);

    // An alignment facade reduces its offsets alike.
    const kxfacadefakeaxes::StraightAxis axis(
        {QStringLiteral("Achse"), 32500000.0, 5500000.0, 32500030.0, 5500000.0, 400.0, 400.0});
    KxFacadeDrop onAxis(axis, {0.0, 30.0, -2.0, 2.0}, feedback);
    onAxis.SetDatum(&utm);
    const std::vector<KxFacadeDrop::FacadePoint> axisResult = onAxis.Drop(std::vector{points[0]});
    ASSERT_EQ(axisResult.size(), 1u);
    EXPECT_NEAR(axisResult[0].offset, -1.500694690, 1e-6);
}
} // namespace kxfacadedroptest
