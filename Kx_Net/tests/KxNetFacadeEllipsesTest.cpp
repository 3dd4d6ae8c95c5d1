// The error ellipses of the project's network through the project's face: their count, each ellipse with its point,
// the average and the largest semi-major axis; nothing without a network and -1 outside the list.

#include "KxNetFacadeFixture.h"

#include "api/KxNet.h"

#include <gtest/gtest.h>

namespace kxnetfacadeellipsestest
{
using KxNetFacadeEllipsesTest = KxNetFacadeFixture;

TEST_F(KxNetFacadeEllipsesTest, TheNetworksEllipsesReachTheFace)
{
    const KxNet& face = facade;
    EXPECT_EQ(face.GetEllipseCount(), 0);
    EXPECT_EQ(face.GetEllipse(0, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(face.GetEllipseAveSize(), 0.0);
    EXPECT_EQ(face.GetEllipseMaxSize(), 0.0);

    const std::vector<std::int64_t> points = AddPoints({{"A", 0, 0, 10}, {"B", 300, 400, 11}, {"C", 600, 0, 12}});
    MakeNetwork(KxNetwork::kPlan, points,
                {{kxNetDistance, 0, 1, 2, 500.0, 0.003}, {kxNetDistance, 0, 2, 3, 500.0, 0.003}});
    KxNetwork& network = *facade.GetNetwork();
    // A plan ellipse of A, a height error of B, a relative ellipse of A and C.
    ASSERT_EQ(network.AddEllipse(0, 50.0, 0.004, 0.002, 0.0, 3, -1), 0);
    ASSERT_EQ(network.AddEllipse(1, 0.0, 0.0, 0.0, 0.006, 4, -1), 1);
    ASSERT_EQ(network.AddEllipse(0, 10.0, 0.008, 0.001, 0.003, 7, 2), 2);
    EXPECT_EQ(face.GetEllipseCount(), 3);
    double bearing = -1, major = -1, minor = -1, height = -1;
    std::uint32_t flags = 0;
    EXPECT_EQ(face.GetEllipse(1, &bearing, &major, &minor, &height, &flags), 1);
    EXPECT_EQ(bearing, 0.0);
    EXPECT_EQ(height, 0.006);
    EXPECT_EQ(flags, 4u);
    EXPECT_EQ(face.GetEllipse(2, &bearing, &major, &minor, &height, &flags), 0);
    EXPECT_EQ(bearing, 10.0);
    EXPECT_EQ(major, 0.008);
    EXPECT_EQ(minor, 0.001);
    EXPECT_EQ(flags, 7u);
    EXPECT_EQ(face.GetEllipse(3, &bearing, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(face.GetEllipse(-1, &bearing, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(bearing, 10.0) << "nothing written outside the list";
    EXPECT_DOUBLE_EQ(face.GetEllipseAveSize(), 0.004) << "(0.004 + 0 + 0.008) / 3";
    EXPECT_DOUBLE_EQ(face.GetEllipseMaxSize(), 0.008);
}
} // namespace kxnetfacadeellipsestest
