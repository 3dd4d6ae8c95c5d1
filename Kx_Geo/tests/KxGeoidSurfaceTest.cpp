// KxGeoidSurface: the walk from the previous lookup's triangle gives, for every position, the same undulation as
// the terrain model's own search: inside triangles, on their edges and vertices and within the locate tolerance of
// them, and beyond the net (the nearest hull edge), over a regular support grid and over an irregular net, in a
// random order and along a row of neighbouring lookups; a second build over fewer points is walked afresh.

#include "geoid/KxGeoidSurface.h"

#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <memory>
#include <random>
#include <vector>

namespace kxgeoidsurfacetest
{
struct SurfaceNode
{
    double x, y, z;
};

/// A support grid of side × side nodes at the spacing with a sloped, rippled undulation.
std::vector<SurfaceNode> GridNodes(int side, double spacing)
{
    std::vector<SurfaceNode> nodes;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            nodes.push_back(
                {500000 + c * spacing, 5700000 + r * spacing, 47 + 0.3 * c - 0.2 * r + 0.05 * ((r * c) % 3)});
    return nodes;
}

/// Scattered nodes on whole metres over a 10 km square with random undulations.
std::vector<SurfaceNode> ScatteredNodes(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> metres(0, 10000);
    std::uniform_real_distribution<double> undulation(40, 50);
    std::vector<SurfaceNode> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back({500000.0 + metres(random), 5700000.0 + metres(random), undulation(random)});
    return nodes;
}

std::unique_ptr<KxPointArray> SupportArray(const std::vector<SurfaceNode>& nodes)
{
    auto points = std::make_unique<KxPointArray>(1000, 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const QString name = QString::number(i + 1);
        points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7u, nodes[i].x, nodes[i].y, nodes[i].z,
                         nullptr, nullptr, -1, nullptr, 0);
    }
    return points;
}

/// Positions to look up: random ones over the net's box widened by a third on each side, the nodes themselves,
/// the midpoints between successive nodes, and points 0.4 mm off nodes and midpoints (inside the tolerance).
std::vector<SurfaceNode> Lookups(const std::vector<SurfaceNode>& nodes, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> east(500000 - 3300, 510000 + 3300), north(5700000 - 3300, 5710000 + 3300);
    std::vector<SurfaceNode> at;
    for (int i = 0; i < 4000; ++i)
        at.push_back({east(random), north(random), 0});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const SurfaceNode& a = nodes[i];
        const SurfaceNode& b = nodes[(i + 1) % nodes.size()];
        const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
        at.push_back({a.x, a.y, 0});
        at.push_back({mx, my, 0});
        at.push_back({a.x + 0.0004, a.y - 0.0003, 0});
        at.push_back({mx - 0.0004, my + 0.0002, 0});
    }
    return at;
}

struct SurfaceCase
{
    const char* name;
    std::vector<SurfaceNode> nodes;
};

class KxGeoidSurfaceWalk : public ::testing::TestWithParam<int>
{
protected:
    static SurfaceCase Case(int which)
    {
        if (which == 0) return {"the 6 x 6 support grid at 2000 m", GridNodes(6, 2000)};
        if (which == 1) return {"a 21 x 21 grid at 500 m", GridNodes(21, 500)};
        return {"150 scattered nodes", ScatteredNodes(150, 20261230u)};
    }
};

void ExpectWalkEqualsSearch(const KxGeoidSurface& surface, const std::vector<SurfaceNode>& at)
{
    for (const SurfaceNode& p : at) {
        double walked = 0, searched = 0;
        ASSERT_TRUE(surface.GetUndulation(p.x, p.y, &walked));
        ASSERT_TRUE(surface.GetUndulationBySearch(p.x, p.y, &searched));
        ASSERT_EQ(walked, searched) << std::setprecision(17) << "at " << p.x << " " << p.y << ": " << walked << " / "
                                    << searched;
    }
}
} // namespace kxgeoidsurfacetest

using kxgeoidsurfacetest::KxGeoidSurfaceWalk;

TEST_P(KxGeoidSurfaceWalk, GivesTheSearchesUndulationEverywhere)
{
    using namespace kxgeoidsurfacetest;
    const SurfaceCase c = Case(GetParam());
    SCOPED_TRACE(c.name);
    const auto points = SupportArray(c.nodes);
    KxGeoidSurface surface;
    ASSERT_EQ(surface.Build(*points, KxFeedback::Silent()), 1);
    std::vector<SurfaceNode> at = Lookups(c.nodes, 7u + static_cast<unsigned>(GetParam()));
    ExpectWalkEqualsSearch(surface, at);
    // Neighbouring lookups: a row across the net and beyond it on both sides, 7 m apart.
    std::vector<SurfaceNode> row;
    for (double x = 500000 - 2000; x < 510000 + 2000; x += 7)
        row.push_back({x, 5703333.3, 0});
    ExpectWalkEqualsSearch(surface, row);
}

INSTANTIATE_TEST_SUITE_P(Nets, KxGeoidSurfaceWalk, ::testing::Values(0, 1, 2));

TEST(KxGeoidSurfaceRebuild, ASmallerNetIsWalkedFromItsOwnTriangles)
{
    using namespace kxgeoidsurfacetest;
    KxGeoidSurface surface;
    const auto large = SupportArray(GridNodes(21, 500));
    ASSERT_EQ(surface.Build(*large, KxFeedback::Silent()), 1);
    double value = 0;
    ASSERT_TRUE(surface.GetUndulation(509900, 5709900, &value)) << "the walk ends in one of the last triangles";
    const std::vector<SurfaceNode> small = {
        {500000, 5700000, 40}, {510000, 5700000, 41}, {500000, 5710000, 42}, {510000, 5710000, 44}};
    const auto few = SupportArray(small);
    ASSERT_EQ(surface.Build(*few, KxFeedback::Silent()), 1);
    EXPECT_EQ(surface.GetVertexCount(), 4);
    ExpectWalkEqualsSearch(surface, Lookups(small, 11u));
}
