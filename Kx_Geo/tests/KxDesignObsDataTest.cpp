// KxDesignObsData and KxDesObStation: the plan built from planned network records, the counting of measured
// targets and baselines against it and the fulfilment percentages.

#include "obsmodel/KxDesignObsData.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "obs/KxObsTable.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace designtest {
// Built on first use and shared by the tests. P1 carries index 0 and is therefore number 1 in the
// plan; X carries -1 and is not named by the plan.
KxObsTestPoints& Points()
{
    static KxObsTestPoints points({{QStringLiteral("X"), -1, 0, 0, 0},
                                   {QStringLiteral("P1"), 0, 0, 0, 0},
                                   {QStringLiteral("P2"), 1, 0, 0, 0},
                                   {QStringLiteral("P3"), 2, 0, 0, 0},
                                   {QStringLiteral("P4"), 3, 0, 0, 0}});
    return points;
}

/// A direction set P1 -> P2, P3, P4, a set of one direction P2 -> P1, two distances P1 -> P2, a levelled height
/// difference P2 -> P3 and a baseline P3 -> P4 (network numbers are indices plus one).
KxObsTable Plan()
{
    KxObsTable plan;
    plan.Add({kxNetDistance, 0, 1, 2, 0, 0}, 0);
    plan.Add({kxNetDistance, 0, 1, 2, 0, 0}, 0);
    // The last argument marks the sets: a positive number opens one and -1 continues it. P1 thus
    // has one set of three directions, and the 2 below opens another at P2.
    plan.Add({kxNetDirection, 0, 1, 2, 0, 0}, 1);
    plan.Add({kxNetDirection, 0, 1, 3, 0, 0}, -1);
    plan.Add({kxNetDirection, 0, 1, 4, 0, 0}, -1);
    plan.Add({kxNetDirection, 0, 2, 1, 0, 0}, 2);
    plan.Add({kxNetLevelled, 0, 2, 3, 0, 0}, 0);
    // A baseline takes three records in the table, which must end up as one planned target.
    for (int c = 0; c < 3; ++c)
        plan.Add({kxNetBaseline, 0, 3, 4, 0, 0}, 0);
    return plan;
}
} // namespace designtest

TEST(KxDesignObsData, PlanHoldsStationsOfSetsAndRepeatedKindsInFurtherRecords)
{
    KxDesignObsData design(designtest::Points());
    ASSERT_TRUE(design.BuildPlan(designtest::Plan()));
    ASSERT_EQ(design.GetStationCount(), 3); // P1, P2 (levelled only: its single direction plans nothing), P3
    const KxDesObStation& p1 = design.GetStation(0);
    EXPECT_EQ(p1.GetName(), QStringLiteral("P1"));
    // The table lists the distances first, yet target 0 joins a direction and a distance while the
    // second distance is at 3. This shows that the sets are planned before the distances. A kind
    // already planned for a target opens a further record.
    ASSERT_EQ(p1.GetTargetCount(), 4);
    EXPECT_EQ(p1.GetTarget(0).name, QStringLiteral("P2"));
    EXPECT_TRUE(p1.GetTarget(0).planned[KxDesObStation::kDirection]);
    EXPECT_TRUE(p1.GetTarget(0).planned[KxDesObStation::kDistance]);
    EXPECT_EQ(p1.GetTarget(3).name, QStringLiteral("P2")); // the second distance
    EXPECT_TRUE(p1.GetTarget(3).planned[KxDesObStation::kDistance]);
    EXPECT_FALSE(p1.GetTarget(3).planned[KxDesObStation::kDirection]);
    EXPECT_EQ(design.GetStation(1).GetName(), QStringLiteral("P2"));
    EXPECT_EQ(design.GetStation(1).GetTargetCount(), 1);
    EXPECT_TRUE(design.GetStation(1).GetTarget(0).planned[KxDesObStation::kLevelled]);
    EXPECT_EQ(design.GetStation(2).GetTargetCount(), 1); // one record for the three of the baseline
    EXPECT_THROW(p1.GetTarget(4), std::out_of_range);

    KxObsTable outside;
    // Network number 9 belongs to no point, which makes the whole plan fail.
    outside.Add({kxNetDistance, 0, 1, 9, 0, 0}, 0);
    EXPECT_FALSE(KxDesignObsData(designtest::Points()).BuildPlan(outside));
}

TEST(KxDesignObsData, MeasuredTargetsCountOnTheFirstRecordAndTheRestIsUnplanned)
{
    using kxobsmodeltest::Target;
    KxDesignObsData design(designtest::Points());
    ASSERT_TRUE(design.BuildPlan(designtest::Plan()));
    // Gets no plan and takes up what the planned design turns away.
    KxDesignObsData unplanned(designtest::Points());
    const struct
    {
        const char* station;
        KxObsTarget target;
    } measured[] = {
        {"P1", Target(QStringLiteral("P2"), kxObsDirection)},
        {"P1", Target(QStringLiteral("P9"), kxObsDistance)},
        {"P2", Target(QStringLiteral("P3"), kxObsDistance | kxObsHeight, 40, 0, 1, -2)},
        {"P7", Target(QStringLiteral("P1"), kxObsDistance)},
    };
    // CountRealized returns false when the plan has no place for a measurement: P9 is no target of
    // P1, and P7 is no station. The distance with height from P2 to P3 counts for the planned
    // levelled difference.
    for (const auto& m : measured) {
        if (!design.CountRealized(QString::fromLatin1(m.station), m.target)) {
            EXPECT_TRUE(unplanned.AddUnplanned(QString::fromLatin1(m.station), m.target));
        }
    }
    EXPECT_TRUE(design.CountRealizedBaseline(QStringLiteral("P3"), QStringLiteral("P4")));
    // Baselines are counted in their planned direction, so the reverse one finds nothing.
    EXPECT_FALSE(design.CountRealizedBaseline(QStringLiteral("P4"), QStringLiteral("P3")));
    const KxDesObStation& p1 = design.GetStation(0);
    EXPECT_EQ(KxDesObStation::GetFulfilment(p1.GetTarget(0)), 50); // E and R planned, R measured
    EXPECT_EQ(KxDesObStation::GetFulfilment(p1.GetTarget(1)), 0);
    // Four records with 50, 0, 0 and 0 give 50 / 4 = 12.5.
    EXPECT_DOUBLE_EQ(p1.GetMeanFulfilment(), 12.5);
    EXPECT_EQ(design.GetStation(1).GetTarget(0).measured[KxDesObStation::kLevelled], 1);
    EXPECT_EQ(KxDesObStation::GetFulfilment(design.GetStation(2).GetTarget(0)), 100);
    // P1: 50, 0, 0, 0; P2: 100; P3: 100
    EXPECT_DOUBLE_EQ(design.GetFulfilment(), 250.0 / 6);
    ASSERT_EQ(unplanned.GetStationCount(), 2);
    EXPECT_EQ(unplanned.GetStation(0).GetName(), QStringLiteral("P1"));
    EXPECT_EQ(unplanned.GetStation(0).GetTarget(0).measured[KxDesObStation::kDistance], 1);
    // A measured distance with nothing planned yields 0 and not a division by zero.
    EXPECT_EQ(KxDesObStation::GetFulfilment(unplanned.GetStation(0).GetTarget(0)), 0); // nothing planned
    EXPECT_EQ(unplanned.GetStation(1).GetName(), QStringLiteral("P7"));
}

TEST(KxDesignObsData, EmptyPlanHasNoFulfilment)
{
    KxDesignObsData design(designtest::Points());
    // A plan without records is accepted, and both means are 0 where there is nothing to divide
    // by.
    EXPECT_TRUE(design.BuildPlan(KxObsTable()));
    EXPECT_EQ(design.GetStationCount(), 0);
    EXPECT_EQ(design.GetFulfilment(), 0);
    EXPECT_EQ(KxDesObStation(QStringLiteral("S")).GetMeanFulfilment(), 0);
    // A kind that cannot be planned as an observation is refused with false.
    EXPECT_FALSE(KxDesObStation(QStringLiteral("S")).PlanObs(kxNetFixed, QStringLiteral("T")));
}
