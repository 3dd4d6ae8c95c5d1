// The list of the applied coordinates: every network point as the point store holds it, the weighted control (or a
// free network's datum points) marked, and the note whether weighted control kept its values.

#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "adjust/KxNetAdjustment.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"

#include <gtest/gtest.h>

namespace kxnetappliedlisttest
{
struct AppliedCase
{
    const char* what;
    unsigned kind;
    std::vector<KxNetObs> controls;
    std::vector<std::int64_t> datum; // the engine's datum points (network indices); empty: no list
    int keep;
    QStringList rows;
};

TEST(KxNetAppliedListTest, ThePointsAsStoredWithTheirMarksAndTheControlNote)
{
    const QString plan1 = QStringLiteral("Network.ListAppliedCoor: $NAME=P1 EAST=1000.12345678 NORTH=2000.50000000 "
                                         "HEIGHT= $EFIXED=%1 $NFIXED=%2 $HFIXED=");
    const QString plan2 = QStringLiteral(" $NAME=P2 EAST=1100.00000000 NORTH=2050.25000000 HEIGHT= $EFIXED=%1 "
                                         "$NFIXED=%2 $HFIXED=");
    const QString vertical = QStringLiteral("Network.ListAppliedCoor: $NAME=P1 EAST= NORTH= HEIGHT=101.25000000 "
                                            "$EFIXED= $NFIXED= $HFIXED=* $NAME=P2 EAST= NORTH= HEIGHT=99.00000000 "
                                            "$EFIXED= $NFIXED= $HFIXED=");
    const AppliedCase cases[] = {
        {"fixed P1, weighted P2 northing, kept",
         KxNetwork::kPlan,
         {{kxNetFixed, 0, 1, 1, 0, 0}, {kxNetFixed, 0, 1, 2, 0, 0}, {kxNetFixed, 0, 2, 2, 0, 0.01}},
         {},
         1,
         {plan1.arg(QString(), QString()) + plan2.arg(QString(), QStringLiteral("*")),
          QStringLiteral("Network.ListAppliedCoorCP2:")}},
        {"the same, not kept",
         KxNetwork::kPlan,
         {{kxNetFixed, 0, 1, 1, 0, 0}, {kxNetFixed, 0, 1, 2, 0, 0}, {kxNetFixed, 0, 2, 2, 0, -0.01}},
         {},
         0,
         {plan1.arg(QString(), QString()) + plan2.arg(QString(), QStringLiteral("*")),
          QStringLiteral("Network.ListAppliedCoorCP1:")}},
        {"free with datum point P2",
         KxNetwork::kPlan,
         {},
         {1},
         1,
         {plan1.arg(QString(), QString()) + plan2.arg(QStringLiteral("*"), QStringLiteral("*"))}},
        {"fixed control only",
         KxNetwork::kPlan,
         {{kxNetFixed, 0, 1, 1, 0, 0}},
         {},
         1,
         {plan1.arg(QString(), QString()) + plan2.arg(QString(), QString())}},
        {"vertical, weighted height",
         KxNetwork::kVertical,
         {{kxNetFixed, 0, 1, 3, 0, 0.005}},
         {},
         0,
         {vertical, QStringLiteral("Network.ListAppliedCoorCP1:")}},
    };
    for (const AppliedCase& c : cases) {
        SCOPED_TRACE(c.what);
        KxNetTestProject project;
        const std::int64_t stores[] = {project.Add(QStringLiteral("P1"), 1000.12345678, 2000.5, 101.25),
                                       project.Add(QStringLiteral("P2"), 1100, 2050.25, 99)};
        KxNetwork network(project, c.kind, KxCoreServices::Get());
        network.SetNetPoints(stores, 2);
        for (const KxNetObs& record : c.controls)
            ASSERT_TRUE(network.InsertObs(network.GetObsCount(), record, 0, nullptr));
        ASSERT_TRUE(network.InsertObs(
            network.GetObsCount(),
            KxNetObs{c.kind == KxNetwork::kVertical ? kxNetLevelled : kxNetDistance, 0, 1, 2, 100, 0.001}, 0, nullptr));
        if (!c.datum.empty()) network.Engine().SetDatumPoints(c.datum);
        kxnettest::ListRecorder reports;
        network.ListAppliedCoordinates(reports, c.keep);
        EXPECT_EQ(reports.rows, c.rows);
    }
}
} // namespace kxnetappliedlisttest
