// Interpolation of residuals: quadrants, the nearest-per-quadrant mean, inverse-distance weights,
// least-squares prediction, and the shortening of the control set at preparation. Expected values are
// computed by hand from the method definitions.

#include "transform/KxCollocation.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
struct Control
{
    double x, y, value0, value1;
};

std::unique_ptr<KxCollocation> Make(int method, std::initializer_list<Control> points)
{
    auto c = std::make_unique<KxCollocation>(static_cast<std::int64_t>(points.size()), 2, method);
    std::int64_t i = 0;
    for (const Control& p : points) {
        c->SetCtrlPoint(KxPoint(p.x, p.y), i);
        c->SetCtrlValue(p.value0, i, 0);
        c->SetCtrlValue(p.value1, i, 1);
        ++i;
    }
    return c;
}
} // namespace

TEST(KxCollocation, QuadrantsCountTheOwnPositionInQuadrantThree)
{
    auto c = Make(0, {{10, 10, 0, 0}, {10, -10, 0, 0}, {0, 0, 0, 0}});
    int out[4];
    EXPECT_EQ(c->ExamineQuadrants(0, 0, out), 3);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 1) << "dx = 0, dy = 0";
}

TEST(KxCollocation, NearestPerQuadrant)
{
    // A control point 0.05 m away gives its value unchanged.
    auto close = Make(0, {{0.05, 0, 7, 0}, {-10, 0, 100, 0}});
    ASSERT_EQ(close->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_DOUBLE_EQ(close->GetValue(KxPoint(0, 0), 0), 7.0);

    // Points only to the east use quadrants 0 and 1, and of quadrant 0 only the nearer point:
    // (2, 1) at √5 with value 2 and (3, −1) at √10 with value 8; (5, 2) is farther in quadrant 0.
    auto east = Make(0, {{2, 1, 2, 0}, {3, -1, 8, 0}, {5, 2, 100, 0}});
    ASSERT_EQ(east->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    int out[4];
    EXPECT_EQ(east->ExamineQuadrants(0, 0, out), 2);
    const double d0 = std::sqrt(5.0), d1 = std::sqrt(10.0);
    EXPECT_NEAR(east->GetValue(KxPoint(0, 0), 0), (2 / d0 + 8 / d1) / (1 / d0 + 1 / d1), 1e-14);
}

TEST(KxCollocation, InverseDistanceWeights)
{
    auto one = Make(1, {{5, 5, 3.5, 0}});
    ASSERT_EQ(one->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_DOUBLE_EQ(one->GetValue(KxPoint(-100, 42), 0), 3.5);

    // Weight 1/d²: values 0 and 1 at distances 1 and 3 give (1/9) / (1 + 1/9) = 0.1.
    auto two = Make(2, {{0, 0, 0, 0}, {4, 0, 1, 0}});
    ASSERT_EQ(two->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_NEAR(two->GetValue(KxPoint(1, 0), 0), 0.1, 1e-15);

    // Weight 1/d^1.5 at distances 1 and 4: w = 1 and 1/8.
    auto three = Make(3, {{0, 0, 0, 0}, {5, 0, 9, 0}});
    ASSERT_EQ(three->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_NEAR(three->GetValue(KxPoint(1, 0), 0), (9 / 8.0) / (1 + 1 / 8.0), 1e-15);
}

TEST(KxCollocation, LeastSquaresPrediction)
{
    // 400 m apart the covariance is 0: the coefficients are the centred values, and 250 m from both
    // points the prediction is the column mean.
    auto far = Make(4, {{0, 0, 0.02, 1}, {400, 0, 0.04, 3}});
    ASSERT_EQ(far->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_NEAR(far->GetValue(KxPoint(200, 150), 0), 0.03, 1e-15);
    EXPECT_NEAR(far->GetValue(KxPoint(200, 150), 1), 2.0, 1e-15);
    EXPECT_NEAR(far->GetValue(KxPoint(0, 0), 0), 0.02, 1e-15) << "the prediction reproduces a control point";

    // 100 m apart (covariance 0.5) the prediction still passes through the control points.
    auto near = Make(4, {{0, 0, 0.01, 0}, {100, 0, 0.05, 0}, {0, 100, -0.02, 0}});
    ASSERT_EQ(near->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_NEAR(near->GetValue(KxPoint(100, 0), 0), 0.05, 1e-14);
    EXPECT_NEAR(near->GetValue(KxPoint(0, 100), 0), -0.02, 1e-14);
    EXPECT_DOUBLE_EQ(near->GetCtrlValue(1, 0), 0.05) << "residuals stay apart from the coefficients";

    auto same = Make(4, {{10, 10, 1, 0}, {10, 10, 2, 0}});
    EXPECT_EQ(same->PrepareInterpolation(-1, KxFeedback::Default()), 0) << "two points at one position: singular";
}

TEST(KxCollocation, PreparationWithFewerPointsMovesTheSecondColumnDown)
{
    KxCollocation c(5, 2, 1);
    for (int i = 0; i < 5; ++i) {
        c.SetCtrlPoint(KxPoint(i, 0), i);
        c.SetCtrlValue(10 + i, i, 0);
        c.SetCtrlValue(20 + i, i, 1);
    }
    ASSERT_EQ(c.PrepareInterpolation(2, KxFeedback::Default()), 1);
    EXPECT_EQ(c.GetCtrlCount(), 2);
    EXPECT_EQ(c.GetCtrlValue(0, 1), 20.0);
    EXPECT_EQ(c.GetCtrlValue(1, 1), 21.0);
    EXPECT_EQ(c.GetCtrlValue(1, 0), 11.0);
    EXPECT_EQ(c.GetCtrlValue(2, 0), 0.0) << "outside the count";
}

TEST(KxCollocation, ChangesInvalidateAndBadIndicesAreIgnored)
{
    auto c = Make(1, {{0, 0, 1, 0}, {1, 0, 2, 0}});
    ASSERT_EQ(c->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    c->SetCtrlValue(5, 0, 0);
    EXPECT_EQ(c->IsValid(), 0);
    EXPECT_EQ(c->SetCtrlValue(1, 2, 0), 0);
    EXPECT_EQ(c->SetCtrlValue(1, 0, 2), 0);
    EXPECT_EQ(c->SetCtrlPoint(KxPoint(0, 0), -1), 0);

    KxCollocation empty(3, 2, 1);
    EXPECT_EQ(empty.SetCtrlValue(1, 0, 0), 0) << "values need the points first";
    EXPECT_EQ(empty.GetValue(KxPoint(0, 0), 0), 0.0);
}

TEST(KxCollocation, TriangulationReproducesALinearFieldInsideAndTakesTheHullOutside)
{
    // Values of a plane v = 1 + 0.01·x + 0.02·y (column 0) and w = −x/100 (column 1) on a 3×3 grid:
    // any triangulation interpolates them exactly inside the grid.
    std::vector<Control> grid;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const double x = 50.0 * c, y = 50.0 * r;
            grid.push_back({x, y, 1 + 0.01 * x + 0.02 * y, -x / 100});
        }
    KxCollocation c(static_cast<std::int64_t>(grid.size()), 2, 5);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        c.SetCtrlPoint(KxPoint(grid[i].x, grid[i].y), static_cast<std::int64_t>(i));
        c.SetCtrlValue(grid[i].value0, static_cast<std::int64_t>(i), 0);
        c.SetCtrlValue(grid[i].value1, static_cast<std::int64_t>(i), 1);
    }
    ASSERT_EQ(c.PrepareInterpolation(-1, KxFeedback::Default()), 1);
    for (auto [x, y] : {std::pair{10.0, 20.0}, std::pair{73.5, 41.25}, std::pair{50.0, 50.0}, std::pair{99.0, 1.0}}) {
        EXPECT_NEAR(c.GetValue(KxPoint(x, y), 0), 1 + 0.01 * x + 0.02 * y, 1e-12) << x << ", " << y;
        EXPECT_NEAR(c.GetValue(KxPoint(x, y), 1), -x / 100, 1e-12) << x << ", " << y;
    }
    // Outside beside the bottom edge: the value at the foot on the edge.
    EXPECT_NEAR(c.GetValue(KxPoint(30, -20), 0), 1 + 0.01 * 30, 1e-12);
    // Outside beyond the end of the nearest hull edge: the value of that end point.
    EXPECT_NEAR(c.GetValue(KxPoint(130, -30), 0), 1 + 0.01 * 100, 1e-12);
}

TEST(KxCollocation, MergedControlPointsDoNotShiftTheValuesOfTheOthers)
{
    // The first two control points coincide and are merged into one model point; the others must
    // still find their own values.
    auto c = Make(5, {{0, 0, 5, 0}, {0, 0, 5, 0}, {100, 0, 7, 0}, {0, 100, 9, 0}});
    ASSERT_EQ(c->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_NEAR(c->GetValue(KxPoint(100, 0), 0), 7.0, 1e-12);
    EXPECT_NEAR(c->GetValue(KxPoint(0, 100), 0), 9.0, 1e-12);
    EXPECT_NEAR(c->GetValue(KxPoint(25, 25), 0), 5 + 0.02 * 25 + 0.04 * 25, 1e-12);
}
