// The spatial network's step before the unknowns of a first run: with baselines the project's reference system -
// defined by the user through the project when it has none, also after the engine's snapshot was made - converts
// the baselines, which then adjust as numpy with PROJ's conversion does (data/netfile/baselines.txt); without
// baselines nobody is asked.

#include "KxNetOracleNetwork.h"
#include "api/KxDatum.h"

#include <gtest/gtest.h>

namespace kxnetreductionsteptest
{
/// Defines its reference system (DHDN / Gauss-Krueger zone 3) when asked.
class DefiningProject : public KxNetTestProject
{
public:
    int QueryReductions(const QPoint*, KxFeedback&) override
    {
        ++asked;
        if (defined.SetDefinition(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                                 "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|"
                                                 "0.000|6371000|0.13|"),
                                  QString()) != 1)
            return 0;
        datum = &defined;
        return 1;
    }
    KxDatum defined;
    int asked = 0;
};

TEST(KxNetReductionStepTest, BaselinesTakeTheReferenceSystemDefinedBeforeTheirFirstRun)
{
    kxnettest::OracleNetOf<DefiningProject> net(QStringLiteral("baselines.txt"), QStringLiteral("netfile"), true);
    net.network->Engine(); // the snapshot is made while the project has no reference system
    KxNetRunOptions options;
    ASSERT_EQ(net.network->Adjust(options, net.feedback), 1) << net.feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(net.project.asked, 1);
    net.network->Engine().ResetDatumCoordinates();
    options.firstRun = false;
    ASSERT_EQ(net.network->Adjust(options, net.feedback), 1);
    EXPECT_EQ(net.project.asked, 1) << "a later run asks nothing";
    const std::vector<double>& at = net.network->ProvisionalCoordinates();
    const std::size_t n = net.oracle.coords.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(at[c * n + i], net.oracle.coords[i][c], 1e-4) << i << ' ' << c;
    EXPECT_NEAR(net.network->Engine().GetPvv(), net.oracle.pvv, 1e-3 * net.oracle.pvv);
}

TEST(KxNetReductionStepTest, ASpatialNetworkWithoutBaselinesAsksForNoReferenceSystem)
{
    kxnettest::OracleNetOf<DefiningProject> net(QStringLiteral("spatial.txt"), QStringLiteral("adjust"), true);
    ASSERT_TRUE(net.AdjustTwice()) << net.feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(net.project.asked, 0);
    EXPECT_EQ(net.project.datum, nullptr);
}
} // namespace kxnetreductionsteptest
