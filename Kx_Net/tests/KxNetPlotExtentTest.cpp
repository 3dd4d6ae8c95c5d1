// The proposed scale of a network plot (the network with its margin on about a quarter square metre of paper,
// rounded up to the scale series) and the extent a plot covers with its figures: ellipses, displacement vectors and
// reliability figures drawn at their figure scales.

#include "KxNetTestProject.h"
#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "geometry/KxRect.h"
#include "network/KxNetwork.h"

#include <gtest/gtest.h>

namespace kxnetplotextenttest
{
/// One displacement vector for the store point it names.
class OneVectorGeo : public KxGeo
{
public:
    std::int64_t point = -1;
    double east = 0, north = 0, height = 0;
    std::int64_t GetVectorCount() const override { return point >= 0 ? 1 : 0; }
    std::int64_t GetVector(std::int64_t, double* e, double* n, double* h, std::uint32_t* flags) const override
    {
        *e = east;
        *n = north;
        *h = height;
        *flags = 3;
        return point;
    }
    std::int64_t GetVectorIndex(std::int64_t pointIndex) const override { return pointIndex == point ? 0 : -1; }
};

TEST(KxNetPlotExtentTest, TheProposedScaleFitsTheNetworkWithItsMargin)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double scale;
        double size; // padded width and height (m)
    } cases[] = {{"no points", {}, 0, 0},
                 {"one point: 2 m margin, sqrt(4 x 2 x 2) = 4, 1 : 5", {{500, 700}}, 1.0 / 5, 2},
                 {"1000 m square: 100 m margin, 2200, 1 : 2500", {{0, 0}, {1000, 1000}, {400, 300}}, 1.0 / 2500, 1100},
                 {"100 m square: 10 m margin, 220, 1 : 250", {{0, 0}, {100, 100}}, 1.0 / 250, 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxNetTestProject project;
        std::vector<std::int64_t> stores;
        for (const auto& [e, n] : c.points)
            stores.push_back(project.Add(QStringLiteral("P%1").arg(stores.size() + 1), e, n, 0));
        KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
        network.SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
        double width = -1, height = -1;
        EXPECT_DOUBLE_EQ(network.GetPlotScale(width, height, true), c.scale);
        EXPECT_DOUBLE_EQ(width, c.size);
        EXPECT_DOUBLE_EQ(height, c.size);
        if (c.points.empty()) continue;
        // The proposal is kept: without force it comes back without a size.
        EXPECT_DOUBLE_EQ(network.GetPlotScale(width, height, false), c.scale);
        EXPECT_EQ(width, 0);
    }
}

TEST(KxNetPlotExtentTest, TheFiguresWidenTheExtentAtTheirScales)
{
    // Two points 100 m apart at 1 : 1000 (1 cm of paper is 10 m); figures at true size (figure scale 1).
    KxNetTestProject project;
    OneVectorGeo geo;
    project.geo = &geo;
    const std::int64_t stores[] = {project.Add(QStringLiteral("A"), 1000, 2000, 0),
                                   project.Add(QStringLiteral("B"), 1100, 2000, 0)};
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    network.SetNetPoints(stores, 2);
    const KxNetwork::PlotParameters p = {0.001, 1, 0, 1, 0, 1, 0};
    KxRect extent;
    ASSERT_TRUE(network.CalcPlotExtent(p, extent));
    EXPECT_DOUBLE_EQ(extent.left, 1000);
    EXPECT_DOUBLE_EQ(extent.right, 1100);

    // A's ellipse of 1 cm x 0.5 cm along north: 10 m below and above, 5 m east and west.
    network.AddEllipse(0, 0, 0.01, 0.005, 0, 3, -1);
    ASSERT_TRUE(network.CalcPlotExtent(p, extent));
    EXPECT_NEAR(extent.left, 995, 1e-9);
    EXPECT_NEAR(extent.bottom, 1990, 1e-9);
    EXPECT_NEAR(extent.top, 2010, 1e-9);
    // An ellipse figure scale of 0.5 doubles it.
    KxRect doubled;
    ASSERT_TRUE(network.CalcPlotExtent({0.001, 0.5, 0, 1, 0, 1, 0}, doubled));
    EXPECT_NEAR(doubled.bottom, 1980, 1e-9);

    // B's displacement of 2 cm east, 3 cm south: 20 m wide, 30 m below and above.
    geo.point = stores[1];
    geo.east = 0.02;
    geo.north = -0.03;
    ASSERT_TRUE(network.CalcPlotExtent(p, extent));
    EXPECT_NEAR(extent.right, 1120, 1e-9);
    EXPECT_NEAR(extent.bottom, 1970, 1e-9);
    EXPECT_NEAR(extent.top, 2030, 1e-9);

    // A reliability of 4 cm at A: 40 m every way; an infinite one adds nothing.
    network.AddReliability({0, 0.04, 1, 0.01, 2, 0, 0});
    network.AddReliability({0, 1e100, 3, 0.01, 4, 0, 0});
    ASSERT_TRUE(network.CalcPlotExtent(p, extent));
    EXPECT_NEAR(extent.left, 960, 1e-9);
    EXPECT_NEAR(extent.top, 2040, 1e-9);
    EXPECT_NEAR(extent.right, 1120, 1e-9);
}
} // namespace kxnetplotextenttest
