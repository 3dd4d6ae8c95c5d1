// The lane's point store in blocks: inserting and removing across block boundaries keep the order that a plain
// array keeps (std::vector as the oracle), and a long lane grows without moving the points it holds, so that no
// store of a long lane is one block above the heap's mapped size.

#include "surface/KxLane.h"

#include "platform/KxHeapSettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{
constexpr std::size_t kBlock = KxLanePoints::kBlockPoints;

PTSURF LanePointsTestPoint(double station)
{
    PTSURF point;
    point.station = station;
    point.width = station / 2.0;
    point.flags = 7;
    return point;
}

std::vector<double> LanePointsTestStations(const KxLanePoints& points)
{
    std::vector<double> stations;
    for (const PTSURF& point : points)
        stations.push_back(point.station);
    return stations;
}

TEST(KxLanePoints, InsertAndEraseAcrossBlocksKeepTheOrderOfAnArray)
{
    struct Step
    {
        bool insert;
        std::size_t at;
    };
    // Two and a half blocks; then places at the front, at both sides of each block boundary, inside and at the end.
    const Step steps[] = {{true, 0},          {true, kBlock - 1},     {true, kBlock},     {true, 2 * kBlock + 1},
                          {false, 0},         {false, kBlock - 1},    {false, kBlock},    {true, kBlock / 2},
                          {false, 2 * kBlock}, {true, 2 * kBlock + 300}, {false, 2 * kBlock + 300}};
    KxLanePoints points;
    std::vector<PTSURF> oracle;
    for (std::size_t i = 0; i < 2 * kBlock + kBlock / 2; ++i) {
        points.push_back(LanePointsTestPoint(double(i)));
        oracle.push_back(LanePointsTestPoint(double(i)));
    }
    double next = -1.0;
    for (const Step& step : steps) {
        if (step.insert) {
            const auto added = points.insert(points.begin() + static_cast<std::ptrdiff_t>(step.at),
                                             LanePointsTestPoint(next));
            EXPECT_EQ(added - points.begin(), static_cast<std::ptrdiff_t>(step.at));
            oracle.insert(oracle.begin() + static_cast<std::ptrdiff_t>(step.at), LanePointsTestPoint(next));
            next -= 1.0;
        } else {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(step.at));
            oracle.erase(oracle.begin() + static_cast<std::ptrdiff_t>(step.at));
        }
        std::vector<double> expected;
        for (const PTSURF& point : oracle)
            expected.push_back(point.station);
        ASSERT_EQ(LanePointsTestStations(points), expected) << (step.insert ? "insert at " : "erase at ") << step.at;
        EXPECT_DOUBLE_EQ(points.back().width, oracle.back().width);
    }
}

TEST(KxLanePoints, ALongLaneGrowsWithoutMovingItsPoints)
{
    static_assert(KxLanePoints::kBlockBytes < static_cast<std::size_t>(kxw::HeapSettings::kMappedFrom));
    KxLane lane(1);
    lane.AddPoint(3.5, 0.0, -2.5, 7, 0.0, 0.0);
    const PTSURF* first = &lane.GetPoint(0);
    for (int i = 1; i < 200000; ++i)
        ASSERT_EQ(lane.AddPoint(3.5, double(i), -2.5, 7, 0.0, 0.0), i);
    EXPECT_EQ(&lane.GetPoint(0), first) << "the points were moved while the lane grew";
    EXPECT_DOUBLE_EQ(lane.GetPoint(199999).station, 199999.0);
    // Emptied, the lane stores its next points where the old ones stood.
    lane.RemoveAll();
    EXPECT_EQ(lane.GetPointCount(), 0);
    lane.AddPoint(3.0, 5.0, -2.0, 7, 0.0, 0.0);
    EXPECT_EQ(&lane.GetPoint(0), first);
    EXPECT_DOUBLE_EQ(lane.GetWidth(5.0, 0, 0), 0.0) << "one point makes no run";
}

TEST(KxLanePoints, ALaneOfSeveralBlocksFindsItsPointsAfterOutOfOrderAdds)
{
    // Points added from the last station back, each one before all stored: every add moves the points behind.
    KxLane lane(-1);
    const int count = static_cast<int>(kBlock) + 100;
    for (int i = count - 1; i >= 0; --i)
        ASSERT_EQ(lane.AddPoint(3.0 + 0.001 * i, 10.0 * i, 2.0, 7, 0.0, 0.0), 0);
    ASSERT_EQ(lane.GetPointCount(), count);
    EXPECT_EQ(lane.GetPointIndex(10.0 * (count - 1)), count - 1);
    for (const int i : {0, static_cast<int>(kBlock) - 1, static_cast<int>(kBlock), count - 2}) {
        EXPECT_EQ(lane.GetPointIndex(10.0 * i), i);
        EXPECT_NEAR(lane.GetWidth(10.0 * i + 5.0, 0, 1), 3.0 + 0.001 * (i + 0.5), 1e-12) << i;
    }
    lane.RemovePoint(static_cast<int>(kBlock) - 1);
    EXPECT_EQ(lane.GetPointIndex(10.0 * (static_cast<int>(kBlock) - 1)), -1);
    EXPECT_EQ(lane.GetPointIndex(10.0 * static_cast<int>(kBlock)), static_cast<int>(kBlock) - 1);
}
} // namespace
