// The orientation of a direction set of the network table: S at (0, 0) sees A, B, C and D north, east, south and
// west (bearings 0, 100, 200, 300 gon) with the orientation 50 gon, D with a gross error of -30 gon. The screen takes
// D out (a plain mean would give 42.5); the set is found behind an earlier one, its points by network number too.

#include "obs/KxObsTable.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"

#include <gtest/gtest.h>

namespace obstableorienttest
{
KxNetObs Direction(std::int64_t from, std::int64_t to, double value)
{
    KxNetObs r;
    r.type = kxNetDirection;
    r.from = from;
    r.to = to;
    r.value = value;
    r.sigma = 0.0003;
    return r;
}

/// The orientation of S from A, B and C: bearings 0, 100 and 200 (the latter two in the suite's gon) less the
/// directions 350, 50 and 150, brought next to each other.
double OrientOfTheThree()
{
    return (0 - 350 + 400 + kxobsmodeltest::SuiteGon(100) - 50 + kxobsmodeltest::SuiteGon(200) - 150) / 3;
}

class KxObsTableOrientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // set 0: T (point 5) to A and B; set 1: S (point 0) to A, B, C, D; numbers are point indices + 1
        table.Add(Direction(6, 2, 0), 1);
        table.Add(Direction(6, 3, 100), -1);
        table.Add(Direction(1, 2, 350), 2);
        table.Add(Direction(1, 3, 50), -2);
        table.Add(Direction(1, 4, 150), -2);
        table.Add(Direction(1, 5, 280), -2);
    }
    KxObsTestPoints points{{{"S", -1, 0, 0, 0},
                            {"A", -1, 0, 100, 0},
                            {"B", -1, 100, 0, 0},
                            {"C", -1, 0, -100, 0},
                            {"D", -1, -100, 0, 0},
                            {"T", -1, 1e100, 1e100, 0}}};
    KxObsTable table;
};
} // namespace obstableorienttest

using obstableorienttest::Direction;
using obstableorienttest::OrientOfTheThree;
using obstableorienttest::KxObsTableOrientTest;

TEST_F(KxObsTableOrientTest, TheGrossErrorIsScreenedOut)
{
    ASSERT_EQ(table.GetStationCount(), 2);
    EXPECT_NEAR(table.GetStationOrient(points, 1, nullptr), OrientOfTheThree(), 1e-10);
}

TEST_F(KxObsTableOrientTest, NetworkNumbersGoThroughTheirPoints)
{
    // network numbers n + 1 = 1 .. 6 stand for the points in reverse order
    const QHash<std::int64_t, std::int64_t> pointOfNet{{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}};
    KxObsTable reversed;
    reversed.Add(Direction(6, 5, 350), 1);
    reversed.Add(Direction(6, 4, 50), -1);
    reversed.Add(Direction(6, 3, 150), -1);
    EXPECT_NEAR(reversed.GetStationOrient(points, 0, &pointOfNet), OrientOfTheThree(), 1e-10);
}

TEST_F(KxObsTableOrientTest, NoOrientationWithoutAPlacedStationOrTarget)
{
    EXPECT_EQ(table.GetStationOrient(points, 0, nullptr), -999.999) << "T has no position";
    EXPECT_EQ(table.GetStationOrient(points, 2, nullptr), -999.999);
    EXPECT_EQ(table.GetStationOrient(points, -1, nullptr), -999.999);
    const QHash<std::int64_t, std::int64_t> none;
    EXPECT_EQ(table.GetStationOrient(points, 1, &none), -999.999) << "no network point";
}
