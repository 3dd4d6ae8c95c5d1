// Flow lines: on a tilted plane the steps follow the line of steepest descent exactly, through triangles, along
// sides and over points, and end on the outer border; flat ground and border positions give no step.

#include "display/KxDtmFlowLine.h"

#include "KxDtmDisplayFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using dtmdisplay::Model;

/// Points on the plane z = 50 + 0.1 x + 0.05 y over the square [0, 100]², with the hull as outer border.
struct TiltedModel : Model
{
    static double Plane(double x, double y) { return 50.0 + 0.1 * x + 0.05 * y; }
    TiltedModel() : Model(Positions(), Plane)
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        for (std::int64_t r = 0; r < count; ++r) {
            if (table[5 * r + 2] == 0 || table[5 * r + 3] == 0) model.SetLineInfo(r + 1, KxDtmCore::kOuterBorder);
        }
    }
    static std::vector<std::pair<double, double>> Positions()
    {
        auto positions = dtmdisplay::GridPositions(0.0, 0.0, 11, 10.0);
        for (auto& [x, y] : positions) {
            if (x > 0.0 && x < 100.0 && y > 0.0 && y < 100.0) {
                x += std::fmod(x * 0.37 + y * 0.11, 3.0) - 1.5;
                y += std::fmod(x * 0.13 + y * 0.29, 3.0) - 1.5;
            }
        }
        return positions;
    }
};

TEST(KxDtmFlowLine, FollowsTheSteepestDescentOfAPlaneToTheBorder)
{
    TiltedModel m;
    ASSERT_TRUE(m.built);
    const double gx = -0.1 / std::hypot(0.1, 0.05);
    const double gy = -0.05 / std::hypot(0.1, 0.05);
    for (const auto& [sx, sy] : {std::pair{73.3, 61.7}, std::pair{40.0, 90.0},
                                 std::pair{95.0, 12.5}}) { // the last one meets the border at a point
        double x = sx, y = sy, z = TiltedModel::Plane(sx, sy);
        int steps = 0;
        for (double nx, ny, nz; steps < 500 && KxDtmFlowLine::GetSteepestDescent(m.model, x, y, z, &nx, &ny, &nz);) {
            EXPECT_NEAR((nx - sx) * gy - (ny - sy) * gx, 0.0, 1e-9) << steps; // on the line of steepest descent
            EXPECT_GT((nx - x) * gx + (ny - y) * gy, 0.0);                    // going down it
            EXPECT_NEAR(nz, TiltedModel::Plane(nx, ny), 1e-9);
            x = nx, y = ny, z = nz;
            ++steps;
        }
        EXPECT_GT(steps, 3);
        EXPECT_LT(steps, 500);
        EXPECT_NEAR(std::min(x, y), 0.0, 1e-9) << sx << " " << sy; // stopped on the border x = 0 or y = 0
    }
}

TEST(KxDtmFlowLine, NoStepOnTheBorderOrOnFlatGround)
{
    TiltedModel m;
    ASSERT_TRUE(m.built);
    double nx, ny, nz;
    EXPECT_EQ(KxDtmFlowLine::GetSteepestDescent(m.model, 45.0, 100.0, 0.0, &nx, &ny, &nz), 0);  // a border line
    EXPECT_EQ(KxDtmFlowLine::GetSteepestDescent(m.model, 100.0, 100.0, 0.0, &nx, &ny, &nz), 0); // a border point
    EXPECT_EQ(KxDtmFlowLine::GetSteepestDescent(m.model, 150.0, 50.0, 0.0, &nx, &ny, &nz), 0);  // outside
    Model flat(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double, double) { return 7.0; });
    ASSERT_TRUE(flat.built);
    EXPECT_EQ(KxDtmFlowLine::GetSteepestDescent(flat.model, 6.0, 3.0, 7.0, &nx, &ny, &nz), 0);
    EXPECT_EQ(KxDtmFlowLine::GetSteepestDescent(flat.model, 10.0, 10.0, 7.0, &nx, &ny, &nz), 0);
}
} // namespace
