// The network joined to its engine: a ".N" file loaded into a network adjusts through the network as numpy adjusts
// the file's values (data/netfile/make-network-files.py); edits free the engine; Setup's redundancy comes from it.

#include "KxNetOracleRuns.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "adjust/KxNetAdjustment.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetworkenginetest
{
// The name serves three times: as the .N file to load, as the .txt oracle beside it and as the
// suffix of the test's name.
struct FileCase
{
    const char* name;
    unsigned kind;
};

class KxNetworkEngineTest : public ::testing::TestWithParam<FileCase>
{
protected:
    KxNetTestProject project;
    KxRecordingFeedback feedback;

    bool Load(KxNetwork& network, const char* name)
    {
        return network.LoadFile(kxtest::DataPath(QStringLiteral("netfile/%1.N").arg(QLatin1String(name))),
                                feedback);
    }
};

TEST_P(KxNetworkEngineTest, ALoadedFileAdjustsAsNumpyAdjustsItsValues)
{
    const FileCase c = GetParam();
    const kxnettest::OracleNetwork oracle =
        kxnettest::ReadOracleNetwork(QStringLiteral("%1.txt").arg(QLatin1String(c.name)), QStringLiteral("netfile"));
    ASSERT_FALSE(oracle.coords.empty());
    KxNetwork network(project, c.kind, KxCoreServices::Get());
    ASSERT_TRUE(Load(network, c.name)) << feedback.Messages().join(u'\n').toStdString();

    // The engine reads the network's points and table in the oracle's order.
    const KxNetInput& input = network.Engine().Input();
    EXPECT_EQ(input.dimension, oracle.input.dimension);
    EXPECT_EQ(input.title, oracle.input.title);
    // The sizes must match before the loop, which indexes both sides with the same i; an EXPECT
    // would go on and could read past the end.
    ASSERT_EQ(input.PointCount(), oracle.input.PointCount());
    for (std::size_t i = 0; i < input.names.size(); ++i) {
        // The engine's names may be padded with blanks, the oracle's are not.
        EXPECT_EQ(input.names[i].trimmed(), oracle.input.names[i]) << i;
        EXPECT_DOUBLE_EQ(input.east[i], oracle.input.east[i]) << i;
        EXPECT_DOUBLE_EQ(input.north[i], oracle.input.north[i]) << i;
        EXPECT_DOUBLE_EQ(input.height[i], oracle.input.height[i]) << i;
    }
    ASSERT_EQ(input.obs.size(), oracle.input.obs.size());
    for (std::size_t i = 0; i < input.obs.size(); ++i) {
        const KxNetObs& a = input.obs[i];
        const KxNetObs& b = oracle.input.obs[i];
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.from, b.from) << i;
        EXPECT_EQ(a.to, b.to) << i;
        EXPECT_EQ(a.group, b.group) << i;
        EXPECT_DOUBLE_EQ(a.value, b.value) << i;
        // A sigma below kFixedSigma means a fixed value, so two such sigmas need not be equal,
        // just on the same side of the limit. The absolute value is taken because a deweighted
        // observation has a negative sigma.
        EXPECT_EQ(std::fabs(a.sigma) < KxNetwork::kFixedSigma, std::fabs(b.sigma) < KxNetwork::kFixedSigma) << i;
        if (std::fabs(b.sigma) >= KxNetwork::kFixedSigma) {
            EXPECT_DOUBLE_EQ(a.sigma, b.sigma) << i;
        }
    }
    EXPECT_EQ(input.setSizes, oracle.input.setSizes);

    kxnettest::ExpectTwoRunsAsOracle(network, oracle, feedback);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_P(KxNetworkEngineTest, AReplacedRecordReachesTheKeptEngineAndADeletionFreesIt)
{
    const FileCase c = GetParam();
    KxNetwork network(project, c.kind, KxCoreServices::Get());
    ASSERT_TRUE(Load(network, c.name));
    ASSERT_EQ(network.Adjust({}, feedback), 1);
    // Points at the engine held by the network, for comparing identity and reading results until
    // the deletion below frees it.
    const KxNetAdjustment* engine = network.GetEngine();
    // Copied as a number, since the second adjustment runs in the same engine and replaces the
    // result.
    const double pvv = engine->GetPvv();
    const std::int64_t last = network.GetObsCount() - 1;
    KxNetObs changed = network.GetObs(last);
    changed.value += 0.01;
    ASSERT_TRUE(network.ReplaceObs(last, changed, nullptr, true));
    EXPECT_EQ(network.GetState(), KxNetwork::kReady);
    ASSERT_EQ(network.GetEngine(), engine) << "a replacement keeps the engine";
    EXPECT_DOUBLE_EQ(engine->Input().obs.back().value, network.GetObs(last).value);
    ASSERT_EQ(network.Adjust({}, feedback), 1);
    EXPECT_GT(network.GetEngine()->GetPvv(), pvv) << "a 1 cm change of one observation raises [pvv]";

    ASSERT_TRUE(network.DeleteObs(last, 0, nullptr));
    // A deletion changes the number of records, so the engine and the provisional coordinates go.
    // GetEngine() reports that as null; Engine() below provides a new one from the shorter table.
    EXPECT_EQ(network.GetEngine(), nullptr);
    EXPECT_TRUE(network.ProvisionalCoordinates().empty());
    EXPECT_EQ(network.Engine().Input().obs.size(), static_cast<std::size_t>(network.GetObsCount()));
}

// GoogleTest needs suffixes that are unique and free of blanks and punctuation, which these file
// names are.
INSTANTIATE_TEST_SUITE_P(Files, KxNetworkEngineTest,
                         ::testing::Values(FileCase{"levelling", KxNetwork::kVertical},
                                           FileCase{"plan", KxNetwork::kPlan}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KxNetworkEngineSetupTest, SetupWarnsWhenTheEngineFindsANegativeRedundancy)
{
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    KxNetwork network(project, KxNetwork::kVertical, KxCoreServices::Get());
    network.SetFeedback(&feedback);
    ASSERT_TRUE(network.LoadFile(kxtest::DataPath(QStringLiteral("netfile/levelling.N")), feedback));
    ASSERT_TRUE(network.Setup());
    EXPECT_TRUE(feedback.Messages().isEmpty()) << "2 control heights + 11 legs - 7 points = 6";
    std::int64_t count = 0;
    const std::int64_t first = network.GetObsBlock(kxNetLevelled, &count);
    // count was read once and does not follow the deletions, so the loop runs 11 - 3 = 8 times.
    // The position stays at first because the following records move down into it. With 3 legs
    // left the redundancy is 2 + 3 - 7 = -2.
    for (std::int64_t k = 0; k < count - 3; ++k)
        ASSERT_TRUE(network.DeleteObs(first, 0, nullptr));
    // The deletions have freed the engine used before, so the redundancy comes from the shortened
    // table. A negative one warns, but Setup still returns true.
    ASSERT_TRUE(network.Setup());
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().at(0).contains(QStringLiteral("(Redundanz = -2)")))
        << feedback.Messages().at(0).toStdString();
}
} // namespace kxnetworkenginetest
