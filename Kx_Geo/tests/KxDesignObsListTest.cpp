// The fulfilment list of a network plan through the program's standard templates, compared with golden text in
// tests/data/obsmodel/ worked by hand: P1 plans E and R to P2 (only two directions measured: 50 %) and R to P3
// (direction and an unplanned distance measured: 100 %), mean 75 %; P2 plans L to P3 (measured: 100 %), V to P1
// (not measured: 0 %) and B to P4 (measured: 100 %), mean 66.7 %.

#include "obsmodel/KxDesignObsData.h"

#include "KxObsListFiles.h"
#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "api/KxNetObs.h"

namespace designlisttest
{
class KxDesignObsListTest : public KxObsListFiles
{
protected:
    KxDesignObsListTest() : points({}), design(points) {}
    void PlanAndMeasure()
    {
        using kxobsmodeltest::Target;
        const QString p1 = QStringLiteral("P1"), p2 = QStringLiteral("P2");
        design.PlanObs(kxNetDistance, p1, p2);
        design.PlanObs(kxNetDirection, p1, p2);
        design.PlanObs(kxNetDirection, p1, QStringLiteral("P3"));
        design.PlanObs(kxNetLevelled, p2, QStringLiteral("P3"));
        design.PlanObs(kxNetZenith, p2, p1);
        design.PlanObs(kxNetBaseline, p2, QStringLiteral("P4"));
        design.CountRealized(p1, Target(p2, kxObsDirection));
        design.CountRealized(p1, Target(p2, kxObsDirection));
        design.CountRealized(p1, Target(QStringLiteral("P3"), kxObsDistance | kxObsDirection, 100, 50));
        design.CountRealized(p2, Target(QStringLiteral("P3"), kxObsDistance | kxObsHeight, 80, 0, 1.2, -2));
        design.CountRealizedBaseline(p2, QStringLiteral("P4"));
    }
    KxObsTestPoints points;
    KxDesignObsData design;
};
} // namespace designlisttest

using designlisttest::KxDesignObsListTest;

TEST_F(KxDesignObsListTest, ListsEveryStationWithItsTargetsAndPercentages)
{
    PlanAndMeasure();
    ASSERT_EQ(design.GetStationCount(), 2);
    ASSERT_TRUE(design.ReportStations(Reports()));
    EXPECT_EQ(ListText().toStdString(), kxobsmodeltest::GoldenList("fulfilment-list.lst"));
}

TEST(KxDesignObsList, AMissingTemplateStopsAtTheFirstStation)
{
    kxobsmodeltest::RefusingReports reports;
    KxObsTestPoints points({});
    KxDesignObsData design(points);
    design.PlanObs(kxNetDistance, QStringLiteral("P1"), QStringLiteral("P2"));
    design.PlanObs(kxNetDistance, QStringLiteral("P2"), QStringLiteral("P1"));
    EXPECT_FALSE(design.ReportStations(reports));
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Network.FulfilPlan2")});
}

TEST(KxDesignObsList, ALevelledLineIsNoMeasuredDistance)
{
    // A planned distance stays unmeasured by a levelling over the same points; a real distance fulfils it.
    KxObsTestPoints points({});
    KxDesignObsData design(points);
    design.PlanObs(kxNetDistance, QStringLiteral("P1"), QStringLiteral("P2"));
    design.PlanObs(kxNetLevelled, QStringLiteral("P1"), QStringLiteral("P2"));
    using kxobsmodeltest::Target;
    ASSERT_TRUE(design.CountRealized(QStringLiteral("P1"),
                                     Target(QStringLiteral("P2"), kxObsDistance | kxObsHeight, 80, 0, 1.2, -2)));
    const KxDesObStation::Target& t = design.GetStation(0).GetTarget(0);
    EXPECT_EQ(t.measured[KxDesObStation::kDistance], 0);
    EXPECT_EQ(t.measured[KxDesObStation::kLevelled], 1);
    EXPECT_EQ(KxDesObStation::GetFulfilment(t), 50);
    ASSERT_TRUE(design.CountRealized(QStringLiteral("P1"), Target(QStringLiteral("P2"), kxObsDistance, 80.01)));
    EXPECT_EQ(KxDesObStation::GetFulfilment(design.GetStation(0).GetTarget(0)), 100);
}
