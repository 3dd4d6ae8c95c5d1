// Adjust twice against numpy (data/adjust/make-network-fixtures.py): a levelling network with a fixed and a
// weighted height, a plan network with direction sets, distances with a common addition constant and scale and a
// weighted control point, and a free trilateration network with its three datum conditions over all points, whose
// solution and cofactors are numpy's minimum-norm (pinv) ones, and a spatial network of slope distances with a
// common scale, direction sets, zenith angles and a levelled height difference; a plan network whose weighted
// control stands decimetres off, whose runs reach numpy's least-squares minimum.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetadjustoracletest
{
using kxnettest::AdjustedNetwork;
using kxnettest::AdjustTwice;

class KxNetAdjustOracleTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxNetAdjustOracleTest, TwoRunsAgreeWithNumpy)
{
    const std::unique_ptr<AdjustedNetwork> run = AdjustTwice(QString::fromLatin1(GetParam()));
    const kxnettest::OracleNetwork& net = run->net;
    ASSERT_FALSE(net.coords.empty());
    ASSERT_EQ(run->first, 1) << run->feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(run->second, 1);
    EXPECT_TRUE(run->feedback.Questions().isEmpty()) << run->feedback.Messages().join(u'\n').toStdString();
    const KxNetAdjustment& adjustment = *run->adjustment;
    EXPECT_EQ(adjustment.Normals().Unknowns(), net.u);
    EXPECT_EQ(adjustment.GetRedundancy(), net.redundancy);
    EXPECT_NEAR(adjustment.GetPvv(), net.pvv, 1e-9 * net.pvv);
    const KxNetAdjustment::GlobalTest test = adjustment.GetGlobalTest();
    EXPECT_NEAR(test.s0, net.s0, 1e-9 * net.s0);
    EXPECT_NEAR(test.ratio, net.s0 / net.input.sigma0, 1e-9 * test.ratio);
    // The quantile search stops at 1e-6 in probability.
    EXPECT_NEAR(test.lower, net.lower, 1e-4);
    EXPECT_NEAR(test.upper, net.upper, 1e-4);
    EXPECT_EQ(test.passed, net.lower <= test.ratio && test.ratio <= net.upper);
    run->adjustment->SetGlobalTestLevel(0.10);
    const KxNetAdjustment::GlobalTest ten = adjustment.GetGlobalTest();
    EXPECT_NEAR(ten.lower, net.lower10, 1e-4);
    EXPECT_NEAR(ten.upper, net.upper10, 1e-4);
    EXPECT_NEAR(ten.ratio, test.ratio, 1e-15);
    const KxNetCoordinates& at = adjustment.Provisional();
    for (std::size_t i = 0; i < net.coords.size(); ++i) {
        EXPECT_NEAR(at.east[i], net.coords[i][0], 1e-6) << i;
        EXPECT_NEAR(at.north[i], net.coords[i][1], 1e-6) << i;
        EXPECT_NEAR(at.height[i], net.coords[i][2], 1e-6) << i;
    }
    const std::vector<double> residuals = adjustment.Residuals();
    for (const auto& [record, v] : net.residuals) {
        // Directions in gon (1e-4 mgon), the rest in metres.
        const bool angle = net.input.obs[static_cast<std::size_t>(record)].type == kxNetDirection;
        EXPECT_NEAR(residuals[static_cast<std::size_t>(record)], v, angle ? 1e-7 : 1e-6) << record;
    }
}

TEST_P(KxNetAdjustOracleTest, CofactorColumnsAreNumpysInverse)
{
    const std::unique_ptr<AdjustedNetwork> run = AdjustTwice(QString::fromLatin1(GetParam()));
    ASSERT_EQ(run->second, 1);
    ASSERT_FALSE(run->net.cofactors.empty());
    for (const kxnettest::OracleNetwork::Cofactor& c : run->net.cofactors) {
        const std::int64_t list[] = {c.m, 0, c.k};
        double out[3] = {-1, -1, -1};
        run->adjustment->GetCofactors(c.k, list, out, run->feedback);
        double diagonal[1] = {0};
        const std::int64_t self[] = {c.k};
        run->adjustment->GetCofactors(c.k, self, diagonal, run->feedback);
        EXPECT_NEAR(out[0], c.q, 1e-8 * std::fabs(diagonal[0])) << c.k << " " << c.m;
        EXPECT_EQ(out[1], 0.0) << "an unknown 0 reads 0";
    }
    EXPECT_TRUE(run->feedback.Notes().filter(QStringLiteral("unresolved")).isEmpty());
}

TEST_P(KxNetAdjustOracleTest, AccuraciesAndDistanceUnknownsAgreeWithNumpy)
{
    const std::unique_ptr<AdjustedNetwork> run = AdjustTwice(QString::fromLatin1(GetParam()));
    ASSERT_EQ(run->second, 1);
    const kxnettest::OracleNetwork& net = run->net;
    KxNetAdjustment::AccuracySummary summary;
    ASSERT_EQ(run->adjustment->GetAccuracySummary(summary, run->feedback), 1);
    ASSERT_FALSE(net.accuracies.empty());
    for (const kxnettest::OracleNetwork::Accuracy& a : net.accuracies) {
        const std::size_t c = static_cast<std::size_t>(a.component);
        EXPECT_NEAR(summary.average[c], a.average, 1e-9 * a.average) << a.component;
        EXPECT_NEAR(summary.maximum[c], a.maximum, 1e-9 * a.maximum) << a.component;
        EXPECT_EQ(summary.pointOfMaximum[c], a.point) << a.component;
    }
    const KxNetAdjustment::DistanceUnknowns unknowns = run->adjustment->GetDistanceUnknowns(run->feedback);
    const std::pair<const std::vector<kxnettest::OracleNetwork::GroupUnknown>*,
                    const std::array<KxNetAdjustment::DistanceUnknown, 10>*>
        kinds[] = {{&net.constants, &unknowns.constants}, {&net.scales, &unknowns.scales}};
    for (const auto& [expected, ours] : kinds) {
        int determined = 0;
        for (const KxNetAdjustment::DistanceUnknown& u : *ours)
            determined += u.determined ? 1 : 0;
        EXPECT_EQ(determined, static_cast<int>(expected->size()));
        for (const kxnettest::OracleNetwork::GroupUnknown& e : *expected) {
            const KxNetAdjustment::DistanceUnknown& u = (*ours)[static_cast<std::size_t>(e.group)];
            EXPECT_TRUE(u.determined) << e.group;
            EXPECT_NEAR(u.value, e.value, 1e-6 * std::fabs(e.value)) << e.group;
            EXPECT_NEAR(u.sigma, e.sigma, 1e-8 * e.sigma) << e.group;
            EXPECT_EQ(u.significance, e.significance) << e.group;
        }
    }
    EXPECT_EQ(unknowns.constants[5].significance, 3) << "a group without distances is undetermined";
}

INSTANTIATE_TEST_SUITE_P(Networks, KxNetAdjustOracleTest, ::testing::Values("levelling.txt", "plan.txt", "free.txt", "spatial.txt"));

TEST(KxNetAdjustWeightedControl, RunsReachTheLeastSquaresMinimumOfControlGivenDecimetresOff)
{
    // weighted-plan.txt: C and D given 0.3 to 0.6 m from where the observations put them, weighted 1 m. Each run
    // linearises them where the last one left them, so the runs reach numpy's solution (Gauss-Newton steps until
    // the coordinates stand still, its [pvv] the minimum that scipy's least_squares finds on the same
    // observations).
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("weighted-plan.txt"));
    ASSERT_EQ(net.coords.size(), 7u);
    KxNetAdjustment adjustment(net.input);
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    options.firstRun = false;
    for (int run = 2; run <= 8; ++run) {
        adjustment.ResetDatumCoordinates();
        ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << run;
    }
    EXPECT_NEAR(adjustment.GetPvv(), net.pvv, 1e-9 * net.pvv);
    const KxNetCoordinates& at = adjustment.Provisional();
    for (std::size_t i = 0; i < net.coords.size(); ++i) {
        EXPECT_NEAR(at.east[i], net.coords[i][0], 1e-7) << i;
        EXPECT_NEAR(at.north[i], net.coords[i][1], 1e-7) << i;
    }
    // The residual of a weighted control coordinate is the adjusted minus the given one.
    const std::vector<double> residuals = adjustment.Residuals();
    for (const auto& [record, v] : net.residuals) {
        const bool angle = net.input.obs[static_cast<std::size_t>(record)].type == kxNetDirection;
        EXPECT_NEAR(residuals[static_cast<std::size_t>(record)], v, angle ? 1e-8 : 1e-7) << record;
    }
    EXPECT_NEAR(residuals[4], at.east[2] - net.input.east[2], 1e-12) << "C's easting";
}
} // namespace kxnetadjustoracletest
