// KxAxis on an alignment of two straights from station 100: (0, 0) north to (0, 10), then east to (10, 10). Expected
// positions by hand: an offset is to the right of the direction of stationing.

#include "axis/KxAxis.h"

#include "geometry/KxRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const KxAxis& AxisTestBend()
{
    static const KxAxis axis(QStringLiteral("Knick"), {KxPoint(0, 0), KxPoint(0, 10), KxPoint(10, 10)}, 100.0);
    return axis;
}

TEST(KxAxis, PositionsAlongBothStraightsAtTheKinkAndBeyondTheEnds)
{
    struct Case
    {
        double station, offset;
        int mode, result;
        double x, y, bearing;
    };
    const Case cases[] = {
        {104.0, 2.0, 0, 0, 2.0, 4.0, 0.0},
        {110.0, 0.0, 0, KxAxis::kKink, 0.0, 10.0, 100.0},
        {113.0, 1.5, 0, 1, 3.0, 8.5, 100.0},
        {98.0, -1.0, 1, KxAxis::kBeforeStart, -1.0, -2.0, 0.0},
        {125.0, 0.0, 1, KxAxis::kBeyondEnd, 15.0, 10.0, 100.0},
    };
    for (const Case& c : cases) {
        double x = -99.0, y = -99.0, direction[4] = {};
        EXPECT_EQ(AxisTestBend().GetPosition(c.station, c.offset, &x, &y, direction, c.mode), c.result) << c.station;
        EXPECT_NEAR(x, c.x, 1e-12) << c.station;
        EXPECT_NEAR(y, c.y, 1e-12) << c.station;
        EXPECT_NEAR(direction[2], c.bearing, 1e-7) << c.station;
    }
    double x = -99.0, y = -99.0, direction[4] = {};
    EXPECT_EQ(AxisTestBend().GetPosition(98.0, 0.0, &x, &y, direction, 0), KxAxis::kBeforeStart);
    EXPECT_EQ(x, -99.0);
    double first = 0.0, last = 0.0;
    ASSERT_EQ(AxisTestBend().GetMinMaxStation(&first, &last, 1), 1);
    EXPECT_EQ(first, 100.0);
    EXPECT_EQ(last, 120.0);
}

TEST(KxAxis, CrossingsOfASegmentWithTheParallelWithinTheStations)
{
    // The parallel at offset 1 is x = 1 along the first straight and y = 9 along the second. The segment
    // (2, 0) - (2, 20) runs beside x = 1 and meets y = 9 at (2, 9): station 112, 9 m from its start.
    std::vector<double> stations, distances;
    EXPECT_EQ(AxisTestBend().IntersectLine(2, 0, 2, 20, stations, distances, 1.0, -1e100, 1e100), 1);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_NEAR(stations[0], 112.0, 1e-12);
    EXPECT_NEAR(distances[0], 9.0, 1e-12);
    // The segment (-3, 4) - (3, 4) meets the first parallel x = 1 at station 104, 4 m from its start.
    stations.clear();
    distances.clear();
    EXPECT_EQ(AxisTestBend().IntersectLine(-3, 4, 3, 4, stations, distances, 1.0, -1e100, 1e100), 1);
    EXPECT_NEAR(stations[0], 104.0, 1e-12);
    EXPECT_NEAR(distances[0], 4.0, 1e-12);
    // Limited to stations from 105 on, that crossing is left out; a segment of no length fails.
    EXPECT_EQ(AxisTestBend().IntersectLine(-3, 4, 3, 4, stations, distances, 1.0, 105.0, 1e100), 0);
    EXPECT_EQ(AxisTestBend().IntersectLine(1, 1, 1, 1, stations, distances, 0.0, -1e100, 1e100), -1);
}

TEST(KxAxis, TheBoxOfTheParallelBetweenTwoStations)
{
    KxRect box;
    AxisTestBend().GetMinMaxBox(box, 0.001, 1.0, 105.0, 115.0);
    // From (1, 5) up to (1, 10) on the first parallel and from (0, 9) to (5, 9) on the second.
    EXPECT_NEAR(box.left, -0.001, 1e-12);
    EXPECT_NEAR(box.bottom, 4.999, 1e-12);
    EXPECT_NEAR(box.right, 5.001, 1e-12);
    EXPECT_NEAR(box.top, 10.001, 1e-12);
}
} // namespace
