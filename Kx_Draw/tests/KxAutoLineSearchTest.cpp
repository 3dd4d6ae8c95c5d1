// KxAutoLineSearch: the chain takes the nearest point inside the radius and strictly inside the opening angle,
// never a point of the line being edited, of the chain or the start itself, with heights only within the
// height difference; of equally near points the first east of the current one wins.

#include "KxCoorTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "polytasks/KxAutoLineSearch.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <gtest/gtest.h>

namespace kxautolinesearchtest
{
/// The point at distance d (m) in bearing t (gon) from (x, y).
kxcoortest::PointSpec ChainPolar(const char* name, double x, double y, double t, double d, double z = 100.0)
{
    const double a = t * std::numbers::pi / 200.0;
    return {QString::fromUtf8(name), x + d * std::sin(a), y + d * std::cos(a), z, 7, QString(), QString()};
}

class KxAutoLineSearchTest : public ::testing::Test
{
protected:
    /// The project with the start point "S" at (1000, 2000), height 100, and the given points; their indices.
    std::vector<std::int64_t> Build(std::vector<kxcoortest::PointSpec> points)
    {
        points.insert(points.begin(), {QStringLiteral("S"), 1000.0, 2000.0, 100.0, 7, QString(), QString()});
        indices = kxcoortest::AddPoints(*project, points);
        return indices;
    }
    std::vector<std::int64_t> Chain(double bearing, const std::vector<std::int64_t>& excluded = {},
                                    bool* nearStart = nullptr)
    {
        KxAutoLineSearch search(*project->GetPointArray(), criteria);
        return search.Run(indices[0], bearing, excluded, nearStart);
    }

    std::unique_ptr<KxCoorBase> project = std::make_unique<KxCoorBase>();
    KxAutoLineSearch::Criteria criteria;
    std::vector<std::int64_t> indices;
};

struct OneCandidate
{
    double offGon;
    double metres;
    bool taken;
};
} // namespace kxautolinesearchtest

using namespace kxautolinesearchtest;

TEST_F(KxAutoLineSearchTest, TakesOnlyPointsInsideRadiusAndOpeningAngle)
{
    // The default criteria, 50 gon either side and 25 m, travelling east (100 gon); both bounds are exclusive.
    const OneCandidate cases[] = {
        {40.0, 20.0, true},  {-40.0, 20.0, true},  {60.0, 10.0, false}, {0.0, 30.0, false},
        {49.9, 24.9, true},  {50.0, 10.0, false},  {0.0, 25.0, false},  {-60.0, 5.0, false},
    };
    for (const OneCandidate& c : cases) {
        project = std::make_unique<KxCoorBase>();
        Build({ChainPolar("P", 1000.0, 2000.0, 100.0 + c.offGon, c.metres)});
        const std::vector<std::int64_t> chain = Chain(100.0);
        EXPECT_EQ(chain, c.taken ? std::vector<std::int64_t>{indices[1]} : std::vector<std::int64_t>{})
            << c.metres << " m at " << c.offGon << " gon";
    }
}

TEST_F(KxAutoLineSearchTest, PrefersTheFarPointInsideTheAngleToTheNearOneOutside)
{
    // 10 m at 60 gon off is nearer but outside, 30 m straight on too far: the point 20 m away at 40 gon is taken;
    // from there neither of the others lies inside the angle around the new direction (140 gon).
    Build({ChainPolar("A", 1000.0, 2000.0, 160.0, 10.0), ChainPolar("B", 1000.0, 2000.0, 140.0, 20.0),
           ChainPolar("C", 1000.0, 2000.0, 100.0, 30.0)});
    EXPECT_EQ(Chain(100.0), (std::vector<std::int64_t>{indices[2]}));
}

TEST_F(KxAutoLineSearchTest, FollowsABendingRowAndSkipsThePointsOfTheLine)
{
    // Five points 10 m apart, each leg turning 20 gon to the right, and a stray point behind the start.
    std::vector<kxcoortest::PointSpec> row;
    double x = 1000.0, y = 2000.0, t = 100.0;
    const char* names[] = {"1", "2", "3", "4", "5"};
    for (const char* name : names) {
        row.push_back(ChainPolar(name, x, y, t, 10.0));
        x = row.back().x;
        y = row.back().y;
        t += 20.0;
    }
    row.push_back(ChainPolar("back", 1000.0, 2000.0, 300.0, 5.0));
    Build(row);
    // Without a direction the first step takes the nearest point in any direction: the stray one.
    EXPECT_EQ(Chain(-1.0).front(), indices[6]);
    EXPECT_EQ(Chain(100.0), (std::vector<std::int64_t>{indices[1], indices[2], indices[3], indices[4], indices[5]}));
    // Points 2 and 4 belong to the line being edited: 1 - 3 is 19.8 m and 3 - 5 likewise, inside 25 m.
    EXPECT_EQ(Chain(100.0, {indices[2], indices[4]}), (std::vector<std::int64_t>{indices[1], indices[3], indices[5]}));
}

TEST_F(KxAutoLineSearchTest, TheStartAmongTheCandidatesIsNotItsOwnNextPoint)
{
    Build({ChainPolar("E", 1000.0, 2000.0, 100.0, 5.0)});
    EXPECT_EQ(Chain(-1.0), (std::vector<std::int64_t>{indices[1]}));
    project = std::make_unique<KxCoorBase>();
    Build({});
    bool nearStart = false;
    EXPECT_TRUE(Chain(-1.0, {}, &nearStart).empty());
    EXPECT_TRUE(nearStart) << "the start itself is the candidate near the start";
}

TEST_F(KxAutoLineSearchTest, HeightsLimitTheStepAndNothingNearStopsAtOnce)
{
    // 10 m east, 3 m higher, and 15 m east, 1 m higher.
    Build({ChainPolar("high", 1000.0, 2000.0, 100.0, 10.0, 103.0), ChainPolar("low", 1000.0, 2000.0, 100.0, 15.0, 101.0)});
    criteria.useHeight = true;
    criteria.maxHeightDifference = 2.0;
    EXPECT_EQ(Chain(100.0), (std::vector<std::int64_t>{indices[2]})) << "3 m higher is skipped with 2 m";
    criteria.maxHeightDifference = 5.0;
    EXPECT_EQ(Chain(100.0).front(), indices[1]);

    // Only "low" selected, 15 m away, with a radius of 5 m: no candidate near the start at all.
    criteria.useHeight = false;
    criteria.selectedOnly = true;
    criteria.maxDistance = 5.0;
    project->GetPointArray()->SetUserData(indices[2], 1, 1);
    bool nearStart = true;
    EXPECT_TRUE(Chain(100.0, {}, &nearStart).empty());
    EXPECT_FALSE(nearStart);
}

TEST_F(KxAutoLineSearchTest, OnlySelectedPointsWhenAsked)
{
    Build({ChainPolar("near", 1000.0, 2000.0, 100.0, 5.0), ChainPolar("far", 1000.0, 2000.0, 100.0, 12.0)});
    project->GetPointArray()->SetUserData(indices[2], 1, 1);
    criteria.selectedOnly = true;
    EXPECT_EQ(Chain(100.0), (std::vector<std::int64_t>{indices[2]}));
}

TEST_F(KxAutoLineSearchTest, OfEquallyNearPointsTheFirstEastOfTheCurrentWins)
{
    // 10 m west and 10 m east: the scan meets the east one first.
    Build({{QStringLiteral("W"), 990.0, 2000.0, 100.0, 7, QString(), QString()},
           {QStringLiteral("O"), 1010.0, 2000.0, 100.0, 7, QString(), QString()}});
    EXPECT_EQ(Chain(-1.0).front(), indices[2]);
    // 10 m north (same easting, later in the store) and 10 m east: north comes first in the easting order.
    project = std::make_unique<KxCoorBase>();
    Build({{QStringLiteral("O"), 1010.0, 2000.0, 100.0, 7, QString(), QString()},
           {QStringLiteral("N"), 1000.0, 2010.0, 100.0, 7, QString(), QString()}});
    EXPECT_EQ(Chain(-1.0).front(), indices[2]);
}
