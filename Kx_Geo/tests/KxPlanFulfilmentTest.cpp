// The fulfilment of a network plan by the observations: the planned records as a table of kinds and direction
// sets, the list through the program's templates (the plan's stations, the unplanned observations only when there
// are some, the share realised) and an empty plan that lists nothing.

#include "obsanalysis/KxPlanFulfilment.h"

#include "KxObsListFiles.h"
#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "api/KxNetObs.h"
#include "obs/KxObsData.h"
#include "testsupport/KxRecordingFeedback.h"

namespace planfulfilmenttest
{
/// P1 plans a distance and a direction to P2 and a direction to P3 (one direction set), P2 a levelled height
/// difference to P3; network numbers are point indices plus one.
const std::vector<KxNetObs> kPlanned = {
    {kxNetDistance, 0, 1, 2, 0, 0},
    {kxNetDirection, 0, 1, 2, 0, 0},
    {kxNetDirection, 0, 1, 3, 0, 0},
    {kxNetLevelled, 0, 2, 3, 0, 0},
};

class KxPlanFulfilmentTest : public KxObsListFiles
{
protected:
    void Measure(const char* station, QList<KxObsTarget> targets)
    {
        KxRecordingFeedback feedback;
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
    }
    KxObsTable Plan() const { return KxPlanFulfilment::PlanTable(kPlanned.data(), kPlanned.size(), {2}); }
    KxObsTestPoints points{{{QStringLiteral("P1"), 0, 0, 0, 0},
                            {QStringLiteral("P2"), 1, 100, 0, 0},
                            {QStringLiteral("P3"), 2, 0, 100, 0}}};
    KxObsData data{&points};
};
} // namespace planfulfilmenttest

using planfulfilmenttest::KxPlanFulfilmentTest;

TEST(KxPlanFulfilment, ThePlannedRecordsKeepTheirDirectionSets)
{
    const std::vector<KxNetObs> records = {{kxNetDistance, 0, 1, 2, 0, 0}, {kxNetDirection, 0, 1, 2, 0, 0},
                                           {kxNetDirection, 0, 1, 3, 0, 0}, {kxNetDirection, 0, 1, 4, 0, 0},
                                           {kxNetDirection, 0, 2, 1, 0, 0}, {kxNetLevelled, 0, 2, 3, 0, 0}};
    const KxObsTable table = KxPlanFulfilment::PlanTable(records.data(), records.size(), {3, 1});
    EXPECT_EQ(table.GetCount(), 6);
    ASSERT_EQ(table.GetStationCount(), 2);
    EXPECT_EQ(table.GetSetSize(0), 3);
    EXPECT_EQ(table.GetSetSize(1), 1);
    EXPECT_EQ(table.GetCountOf(kxNetDirection), 4);
    EXPECT_EQ(table.GetObs(table.GetStartOf(kxNetDirection) + 3).from, 2) << "the second set is P2's";
    EXPECT_EQ(KxPlanFulfilment::PlanTable(nullptr, 3, {}).GetCount(), 0);
}

TEST_F(KxPlanFulfilmentTest, ListsThePlanTheUnplannedObservationsAndTheShareRealised)
{
    using kxobsmodeltest::Target;
    Measure("P1", {Target(QStringLiteral("P2"), kxObsDirection, 0, 0),
                   Target(QStringLiteral("P3"), kxObsDirection, 0, 50)});
    Measure("P3", {Target(QStringLiteral("P1"), kxObsDistance, 100)});
    ASSERT_EQ(KxPlanFulfilment::List(data, points, Plan(), Reports()), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Erfüllung des Netzplans durch die Messungen"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Nicht geplante Beobachtungen"))) << "P3 to P1 was not planned";
    // P1 to P2: the direction of distance and direction (50 %), P1 to P3 (100 %), P2 to P3 not levelled (0 %).
    EXPECT_TRUE(list.contains(QStringLiteral("Der Netzplan ist zu  50.0 % erfüllt."))) << list.toStdString();
}

TEST_F(KxPlanFulfilmentTest, EveryPlannedObservationMeasuredListsNoUnplannedPart)
{
    using kxobsmodeltest::Target;
    Measure("P1", {Target(QStringLiteral("P2"), kxObsDistance | kxObsDirection, 100, 0),
                   Target(QStringLiteral("P3"), kxObsDirection, 0, 300)});
    Measure("P2", {Target(QStringLiteral("P3"), kxObsDistance | kxObsHeight, 141, 0, 1.5, -2)});
    ASSERT_EQ(KxPlanFulfilment::List(data, points, Plan(), Reports()), 1);
    const QString list = ListText();
    EXPECT_FALSE(list.contains(QStringLiteral("Nicht geplante"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Der Netzplan ist zu 100.0 % erfüllt."))) << list.toStdString();
}

TEST_F(KxPlanFulfilmentTest, AnEmptyPlanListsNothing)
{
    EXPECT_EQ(KxPlanFulfilment::List(data, points, KxObsTable(), Reports()), 0);
    EXPECT_EQ(ListText(), QStringLiteral("\n"));
}
