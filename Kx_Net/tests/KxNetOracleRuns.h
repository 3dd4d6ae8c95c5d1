#pragma once
// The two linearisations of a network's adjustment run through the network and compared with numpy's results.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "network/KxNetwork.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace kxnettest
{
/// Adjusts twice (datum components restarted between) and expects numpy's unknowns, redundancy, [pvv],
/// coordinates and linear residuals within `metres` (angular residuals within metres / 10 gon), [pvv] within
/// pvvRelative.
inline void ExpectTwoRunsAsOracle(KxNetwork& network, const OracleNetwork& oracle, KxFeedback& feedback,
                                  double metres = 1e-6, double pvvRelative = 1e-9)
{
    KxNetRunOptions options;
    ASSERT_EQ(network.Adjust(options, feedback), 1);
    network.Engine().ResetDatumCoordinates();
    options.firstRun = false;
    ASSERT_EQ(network.Adjust(options, feedback), 1);
    EXPECT_EQ(network.GetState(), KxNetwork::kAdjusted);
    EXPECT_EQ(network.GetCount(4), oracle.u);
    EXPECT_EQ(network.Engine().GetRedundancy(), oracle.redundancy);
    EXPECT_NEAR(network.Engine().GetPvv(), oracle.pvv, pvvRelative * oracle.pvv);
    const std::vector<double>& at = network.ProvisionalCoordinates();
    const std::size_t n = oracle.coords.size();
    ASSERT_EQ(at.size(), 3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(at[i], oracle.coords[i][0], metres) << i;
        EXPECT_NEAR(at[n + i], oracle.coords[i][1], metres) << i;
        EXPECT_NEAR(at[2 * n + i], oracle.coords[i][2], metres) << i;
    }
    const std::vector<double> residuals = network.Engine().Residuals();
    const KxNetInput& input = network.Engine().Input();
    for (const auto& [record, v] : oracle.residuals) {
        const bool angle = input.obs[static_cast<std::size_t>(record)].type == kxNetDirection;
        EXPECT_NEAR(residuals[static_cast<std::size_t>(record)], v, angle ? metres / 10 : metres) << record;
    }
}
} // namespace kxnettest
