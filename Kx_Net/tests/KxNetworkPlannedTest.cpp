// Planned networks built by the network from design stations: the points, the direction sets opened at every change
// of station or group, the kinds the network takes, the control records of its points, the values from the
// coordinates, the planned state; nothing planned leaves no network points.

#include "KxNetTestProject.h"
#include "app/KxCoreServices.h"
#include "network/KxDesignStation.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxnetworkplannedtest
{
// The values double as the project's point indices, so their order must match the order in which
// the fixture adds the points. The fixed underlying type lets them be passed as indices without a
// cast.
enum Point : std::int64_t
{
    A = 0,
    B,
    C,
    D,
    E
};

/// A target with a direction and, optionally, a distance or a levelled height difference planned.
struct PlannedTarget
{
    // The numbers are standard errors, not observed values; 0 means that the kind is not planned
    // for this target. By default only a direction is planned.
    Point target;
    int group;
    double direction = 0.0003;
    double distance = 0;
    double levelled = 0;
};

// One design and what the network must make of it. The sets hold the number of directions of each
// set in the order the sets are opened; the four counts are the expected records per kind.
struct PlanCase
{
    const char* name;
    unsigned kind;
    std::vector<PlannedTarget> targets; // all from station A
    std::vector<KxNetPlanControl> controls;
    std::vector<unsigned> sets;
    std::int64_t directions, distances, levelled, controlRecords;
};

/// Points A to D of the designs (and E, which no design uses) in a test project.
class KxNetworkPlanned : public ::testing::Test
{
protected:
    // Seen from A, B lies 100 m east and 1 m higher, C 100 m north and 2.5 m higher. The expected
    // distances, height differences and directions follow from these figures.
    KxNetworkPlanned()
    {
        project.Add(QStringLiteral("A"), 1000, 2000, 100);
        project.Add(QStringLiteral("B"), 1100, 2000, 101);
        project.Add(QStringLiteral("C"), 1000, 2100, 102.5);
        project.Add(QStringLiteral("D"), 1100, 2100, 103);
        project.Add(QStringLiteral("E"), 3000, 4000, 90);
    }

    // Puts all targets on one station at A and keeps their order, which matters because the
    // direction sets depend on the sequence of groups.
    static std::vector<KxNetPlanStation> Stations(const std::vector<PlannedTarget>& targets)
    {
        KxNetPlanStation station;
        station.point = A;
        for (const PlannedTarget& t : targets) {
            KxNetPlanTarget& target = station.targets.emplace_back();
            target.target = t.target;
            target.group = t.group;
            target.sigma[KxNetPlanTarget::kR] = t.direction;
            target.sigma[KxNetPlanTarget::kE] = t.distance;
            target.sigma[KxNetPlanTarget::kL] = t.levelled;
        }
        return {station};
    }

    KxNetTestProject project;
};

// Adds the parameter to the shared fixture here, so that the tests without cases can use the same
// points through TEST_F.
class KxNetworkPlannedTest : public KxNetworkPlanned, public ::testing::WithParamInterface<PlanCase>
{
};

// The design goes in as stations and controls, and the result is read back through the block of
// each kind. The network kind decides which of the planned records are taken.
TEST_P(KxNetworkPlannedTest, SetsKindsAndControlsOfThePlan)
{
    const PlanCase& c = GetParam();
    KxNetwork network(project, c.kind, KxCoreServices::Get());
    ASSERT_TRUE(network.BuildPlannedNetwork(Stations(c.targets), QStringLiteral("Design"), c.controls));
    EXPECT_EQ(network.GetState(), KxNetwork::kReady);
    EXPECT_EQ(network.IsMeasured(), 0);
    EXPECT_EQ(network.GetTitle(), QStringLiteral("Design"));
    EXPECT_EQ(network.GetSetSizes(), c.sets);
    std::int64_t count = 0;
    network.GetObsBlock(kxNetDirection, &count);
    EXPECT_EQ(count, c.directions);
    network.GetObsBlock(kxNetDistance, &count);
    EXPECT_EQ(count, c.distances);
    network.GetObsBlock(kxNetLevelled, &count);
    EXPECT_EQ(count, c.levelled);
    network.GetObsBlock(kxNetFixed, &count);
    EXPECT_EQ(count, c.controlRecords);
    // The count still belongs to the control records, and these stand at the head of the table, so
    // reading starts at index 0. A record numbers its points from 1, the names are numbered from
    // 0, hence the - 1. E is no point of the design, so its controls must be dropped.
    for (std::int64_t i = 0; i < count; ++i)
        EXPECT_NE(network.GetNetPointName(network.GetObs(i).from - 1).trimmed(), QStringLiteral("E"));
}

// In the second case the groups run 0 0, 1 1, 0 0: coming back to group 0 opens a third set
// instead of continuing the first. Of its three controls the one on E falls away, leaving 2. The
// vertical network drops the directions and the control on component 1 and keeps only component 3
// of A.
INSTANTIATE_TEST_SUITE_P(
    Cases, KxNetworkPlannedTest,
    ::testing::Values(
        PlanCase{
            "TwoGroupsToTheSameTargets", KxNetwork::kPlan, {{B, 0}, {C, 0}, {B, 1}, {C, 1}}, {}, {2, 2}, 4, 0, 0, 0},
        PlanCase{"EveryChangeOfGroupOpensASet",
                 KxNetwork::kPlan,
                 {{B, 0, 0.0003, 0.002}, {C, 0}, {D, 1}, {B, 1}, {C, 0}, {D, 0}},
                 {{A, 1, 1500}, {A, 2, 0}, {E, 1, 0}},
                 {2, 2, 2},
                 6,
                 1,
                 0,
                 2},
        PlanCase{"AVerticalNetworkTakesItsKindsOnly",
                 KxNetwork::kVertical,
                 {{B, 0, 0.0003, 0, 0.001}, {C, 0, 0.0003, 0, 0.001}},
                 {{A, 1, 0}, {A, 3, 0}, {E, 3, 0}},
                 {},
                 0,
                 0,
                 2,
                 1}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST_F(KxNetworkPlanned, ValuesComeFromTheCoordinatesAndControlsFromMicrometres)
{
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    const std::vector<KxNetPlanControl> controls = {{A, 3, 2500}};
    ASSERT_TRUE(network.BuildPlannedNetwork(Stations({{B, 0, 0.0003, 0.002, 0.001}, {C, 0, 0.0003, 0, 0.001}}),
                                            QStringLiteral("Plan"), controls));
    std::int64_t count = 0;
    const std::int64_t distance = network.GetObsBlock(kxNetDistance, &count);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(network.GetObs(distance).value, 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(network.GetObs(distance).sigma, 0.002);
    const std::int64_t levelled = network.GetObsBlock(kxNetLevelled, &count);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(network.GetObs(levelled).value, 1.0, 1e-9);
    EXPECT_NEAR(network.GetObs(levelled + 1).value, 2.5, 1e-9);
    const std::int64_t direction = network.GetObsBlock(kxNetDirection, &count);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(network.GetObs(direction).value, 100.0, 1e-7) << "B lies east of A (rho of 10 digits)";
    EXPECT_NEAR(network.GetObs(direction + 1).value, 0.0, 1e-9) << "C lies north of A";
    ASSERT_EQ(network.GetCount(3), 1);
    EXPECT_DOUBLE_EQ(network.GetObs(0).sigma, 0.0025);
}

TEST_F(KxNetworkPlanned, EveryStandardErrorOfTheDesignWizardReachesItsKind)
{
    // Each planned kind with a standard error of its own; the baselines need a reference system the project lacks.
    KxDesignTarget target;
    target.point = B;
    const std::pair<KxDesignTarget::Planned, int> kinds[] = {{KxDesignTarget::kSlopeDistance, kxNetSlopeDistance},
                                                             {KxDesignTarget::kDistance, kxNetDistance},
                                                             {KxDesignTarget::kDirection, kxNetDirection},
                                                             {KxDesignTarget::kBearing, kxNetBearing},
                                                             {KxDesignTarget::kLevelled, kxNetLevelled},
                                                             {KxDesignTarget::kHeight, kxNetHeight},
                                                             {KxDesignTarget::kZenith, kxNetZenith}};
    // Deriving each standard error from its type code makes the values differ, so one that ends up
    // under another kind is noticed.
    for (const auto& [planned, type] : kinds)
        target.sigmas[static_cast<std::size_t>(planned)] = 0.001 * type;
    for (int k = 0; k < 3; ++k)
        target.sigmas[static_cast<std::size_t>(KxDesignTarget::kBaselineX + k)] = 0.005;
    // Copied after all standard errors are set, so both targets plan the same kinds and each kind
    // must have 2 records.
    KxDesignTarget second = target;
    second.point = C;
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    ASSERT_EQ(network.CreatePlan({{A, {target, second}}}, QStringLiteral("Design"), {{A, 3, 1000}}), 1);
    for (const auto& [planned, type] : kinds) {
        std::int64_t count = 0;
        const std::int64_t first = network.GetObsBlock(type, &count);
        ASSERT_EQ(count, 2) << type;
        EXPECT_DOUBLE_EQ(network.GetObs(first).sigma, 0.001 * type) << type;
    }
    // The baselines are left out without failing the plan, which still returned 1. Both targets
    // share a group, so their directions form a single set of 2.
    EXPECT_FALSE(network.HasObsType(kxNetBaseline));
    EXPECT_EQ(network.GetSetSizes(), std::vector<unsigned>{2});
    EXPECT_DOUBLE_EQ(network.GetObs(0).sigma, 0.001);
}

// A direction standard error of 1e-7 counts as not planned, just like 0.0. The build then reports
// false and must also leave the project's network subset empty, not only the table of
// observations.
TEST_F(KxNetworkPlanned, NothingPlannedLeavesNoNetworkPoints)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    EXPECT_FALSE(network.BuildPlannedNetwork(Stations({{B, 0, 0.0}, {C, 0, 1e-7}}), QStringLiteral("Empty"), {}));
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);
    EXPECT_EQ(network.GetObsCount(), 0);
}
} // namespace kxnetworkplannedtest
