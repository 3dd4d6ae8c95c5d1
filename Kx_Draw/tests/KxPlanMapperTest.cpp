// KxPlanMapper against KxDrawBase::PlanToWorkspace of an unturned view: the same device point for ordinary plan
// points, points on the half-pixel boundaries (truncation toward zero on both sides of the origin), far points beyond
// the int range and infinite or NaN coordinates.

#include "project/KxPlanMapper.h"

#include "drawing/KxDrawBase.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct KxPlanMapperView
{
    double x0, y0, sx, sy;
};

struct KxPlanMapperPoint
{
    double x, y;
};
} // namespace

TEST(KxPlanMapperTest, MapsAsThePlanToWorkspaceOfAnUnturnedView)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const KxPlanMapperView views[] = {
        {385200.0, 5712750.0, 2.4, 2.4}, // a village at 1 : 1000 on a 96 dpi screen
        {-12.5, 40.0, 0.1171875, 0.125}, // 10 km fitted into 1200 x 800, origin off the points
        {0.0, 0.0, 1.0, 1.0},            // pixels are metres: the half-pixel boundaries fall on the points
    };
    const KxPlanMapperPoint points[] = {
        {385210.3, 5712700.9}, {0.0, 0.0},    {-0.5, 0.5},   {0.5, -0.5},   {-1.5, 1.5},
        {2.4999999, -2.5},     {-12.5, 40.0}, {1e12, -1e12}, {-1e12, 1e12}, {inf, 0.0},
        {0.0, -inf},           {nan, 1.0},    {1.0, nan},    {inf, inf},    {-inf, nan},
    };
    for (const KxPlanMapperView& v : views) {
        const KxPlanMapper mapper(v.x0, v.y0, v.sx, v.sy);
        const double view[5] = {v.x0, v.y0, v.sx, v.sy, 0.0};
        for (const KxPlanMapperPoint& p : points)
            EXPECT_EQ(mapper.Map(p.x, p.y), KxDrawBase::PlanToWorkspace(p.x, p.y, view))
                << "point " << p.x << ", " << p.y << " in the view at " << v.x0 << ", " << v.y0;
    }
}
