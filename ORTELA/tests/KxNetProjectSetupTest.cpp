// A plan network set up in a real project: the project's observations reach the network through the geodetic
// facade's load, and exact observations move the new points from their stored (provisional) coordinates onto the
// coordinates the observations were computed from.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxNetTestStation.h"
#include "OrtelaLibraryFixtures.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxnetprojectsetuptest
{
constexpr KxNetTestPoint kPoints[] = {{u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}, {u"D", 1100, 2100}};

TEST(KxNetProjectSetupTest, APlanNetworkLoadsTheProjectsObservationsAndFitsTheirPoints)
{
    KxGeoRegisterComputationResources();
    KxNetRegisterComputationResources();
    auto project = std::make_unique<KxCoorBase>();
    KxPointArray& points = *project->GetPointArray();
    std::vector<std::int64_t> block;
    int mode = 0;
    for (std::size_t i = 0; i < std::size(kPoints); ++i) {
        const double shift = i >= 2 ? 0.05 : 0.0; // C and D stored 5 cm off
        block.push_back(points.AddPoint(kPoints[i].name, 3, kPoints[i].east + shift, kPoints[i].north - shift, 0,
                                        nullptr, nullptr, -1, &mode, 1));
    }
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
    ASSERT_NE(geo, nullptr);
    geo->ReplaceObsStation(-1, KxNetTestStation(kPoints, 0, {1, 2, 3}), -1, 0);
    geo->ReplaceObsStation(-1, KxNetTestStation(kPoints, 3, {1, 2, 0}), -1, 0);
    // A and B fixed; distances and directions all, their own standard errors.
    const std::int64_t tail[] = {2, block[0], block[1], 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(facade->Setup(KxNetwork::kPlan, block, 4, 0, feedback, 0), 1)
        << feedback.Messages().join(u'\n').toStdString();
    KxNetwork& network = *facade->GetNetwork();
    EXPECT_EQ(block[4 + 3 + 3], 6) << "three distances from each station, not pooled (option 0)";
    EXPECT_EQ(block[4 + 3 + 8], 6) << "two sets of three directions";
    EXPECT_EQ(network.GetSetSizes(), (std::vector<unsigned>{3, 3}));
    KxNetRunOptions options;
    ASSERT_EQ(network.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    options.firstRun = false;
    ASSERT_EQ(network.Adjust(options, feedback), 1);
    const std::vector<double>& at = network.ProvisionalCoordinates();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(at[i], kPoints[i].east, 1e-6) << i;
        EXPECT_NEAR(at[4 + i], kPoints[i].north, 1e-6) << i;
    }
    project.reset();
}
} // namespace kxnetprojectsetuptest
