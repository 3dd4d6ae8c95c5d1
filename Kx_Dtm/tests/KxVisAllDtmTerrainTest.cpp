// The terrain model as the VIS-All export reads it, over a triangulated 3 by 3 grid of 10 m on the plane
// z = 100 + 0.1 x: its points, its eight triangles (none hidden, each of three grid points), and the contour at
// 100.5, which the plane puts on x = 5 (the known true line).

#include "KxDtmSmallGrid.h"
#include "visall/KxVisAllDtmTerrain.h"

#include <gtest/gtest.h>

#include <set>

TEST(KxVisAllDtmTerrain, ReadsPointsTrianglesAndContoursOfTheModel)
{
    KxDtmSmallGrid grid(3, 10.0, [](double x, double) { return 100.0 + 0.1 * x; });
    ASSERT_TRUE(grid.built);
    KxVisAllDtmTerrain terrain(grid.facade, 1.0, 1.0);
    ASSERT_EQ(terrain.GetPointCount(), 9);
    double x = 0, y = 0, z = 0;
    for (std::int64_t i = 0; i < 9; ++i)
    {
        terrain.GetPoint(i, &x, &y, &z);
        EXPECT_NEAR(z, 100.0 + 0.1 * x, 1e-9);
    }
    EXPECT_EQ(terrain.GetTriangleCount(), 8);
    std::int64_t corners[3];
    int triangles = 0;
    for (std::int64_t t = terrain.GetNextTriangle(1, corners); t > 0; t = terrain.GetNextTriangle(0, corners))
    {
        EXPECT_EQ(terrain.IsHiddenTriangle(t), 0);
        const std::set<std::int64_t> distinct(corners, corners + 3);
        EXPECT_EQ(distinct.size(), 3u);
        for (std::int64_t c : corners)
            EXPECT_TRUE(c >= 0 && c < 9);
        ++triangles;
    }
    EXPECT_EQ(triangles, 8);
    EXPECT_EQ(terrain.HasPointsInExtent(), 1);
    const auto lines = terrain.GetContourPolylines(100.5);
    ASSERT_FALSE(lines.empty());
    double north = 0.0;
    for (const auto& line : lines)
        for (const auto& xy : line)
        {
            EXPECT_NEAR(xy[0], 5.0, 1e-9);
            north = std::max(north, xy[1]);
        }
    EXPECT_NEAR(north, 20.0, 1e-9);
    terrain.ClearLineMarks();
    EXPECT_TRUE(terrain.GetLineChain(3).empty()) << "the grid has no breaklines";
}
