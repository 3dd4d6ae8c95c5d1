// Interpolation of residuals: quadrants, the nearest-per-quadrant mean, inverse-distance weights,
// least-squares prediction, and the shortening of the control set at preparation. Expected values are
// computed by hand from the method definitions.

#include "geometry/KxCollocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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
    ASSERT_EQ(close->PrepareInterpolation(-1), 1);
    EXPECT_DOUBLE_EQ(close->GetValue(KxPoint(0, 0), 0), 7.0);

    // Points only to the east use quadrants 0 and 1, and of quadrant 0 only the nearer point:
    // (2, 1) at √5 with value 2 and (3, −1) at √10 with value 8; (5, 2) is farther in quadrant 0.
    auto east = Make(0, {{2, 1, 2, 0}, {3, -1, 8, 0}, {5, 2, 100, 0}});
    ASSERT_EQ(east->PrepareInterpolation(-1), 1);
    int out[4];
    EXPECT_EQ(east->ExamineQuadrants(0, 0, out), 2);
    const double d0 = std::sqrt(5.0), d1 = std::sqrt(10.0);
    EXPECT_NEAR(east->GetValue(KxPoint(0, 0), 0), (2 / d0 + 8 / d1) / (1 / d0 + 1 / d1), 1e-14);
}

TEST(KxCollocation, InverseDistanceWeights)
{
    auto one = Make(1, {{5, 5, 3.5, 0}});
    ASSERT_EQ(one->PrepareInterpolation(-1), 1);
    EXPECT_DOUBLE_EQ(one->GetValue(KxPoint(-100, 42), 0), 3.5);

    // Weight 1/d²: values 0 and 1 at distances 1 and 3 give (1/9) / (1 + 1/9) = 0.1.
    auto two = Make(2, {{0, 0, 0, 0}, {4, 0, 1, 0}});
    ASSERT_EQ(two->PrepareInterpolation(-1), 1);
    EXPECT_NEAR(two->GetValue(KxPoint(1, 0), 0), 0.1, 1e-15);

    // Weight 1/d^1.5 at distances 1 and 4: w = 1 and 1/8.
    auto three = Make(3, {{0, 0, 0, 0}, {5, 0, 9, 0}});
    ASSERT_EQ(three->PrepareInterpolation(-1), 1);
    EXPECT_NEAR(three->GetValue(KxPoint(1, 0), 0), (9 / 8.0) / (1 + 1 / 8.0), 1e-15);
}

TEST(KxCollocation, LeastSquaresPrediction)
{
    // 400 m apart the covariance is 0: the coefficients are the centred values, and 250 m from both
    // points the prediction is the column mean.
    auto far = Make(4, {{0, 0, 0.02, 1}, {400, 0, 0.04, 3}});
    ASSERT_EQ(far->PrepareInterpolation(-1), 1);
    EXPECT_NEAR(far->GetValue(KxPoint(200, 150), 0), 0.03, 1e-15);
    EXPECT_NEAR(far->GetValue(KxPoint(200, 150), 1), 2.0, 1e-15);
    EXPECT_NEAR(far->GetValue(KxPoint(0, 0), 0), 0.02, 1e-15) << "the prediction reproduces a control point";

    // 100 m apart (covariance 0.5) the prediction still passes through the control points.
    auto near = Make(4, {{0, 0, 0.01, 0}, {100, 0, 0.05, 0}, {0, 100, -0.02, 0}});
    ASSERT_EQ(near->PrepareInterpolation(-1), 1);
    EXPECT_NEAR(near->GetValue(KxPoint(100, 0), 0), 0.05, 1e-14);
    EXPECT_NEAR(near->GetValue(KxPoint(0, 100), 0), -0.02, 1e-14);
    EXPECT_DOUBLE_EQ(near->GetCtrlValue(1, 0), 0.05) << "residuals stay apart from the coefficients";

    auto same = Make(4, {{10, 10, 1, 0}, {10, 10, 2, 0}});
    EXPECT_EQ(same->PrepareInterpolation(-1), 0) << "two points at one position: singular";
}

TEST(KxCollocation, PreparationWithFewerPointsMovesTheSecondColumnDown)
{
    KxCollocation c(5, 2, 1);
    for (int i = 0; i < 5; ++i) {
        c.SetCtrlPoint(KxPoint(i, 0), i);
        c.SetCtrlValue(10 + i, i, 0);
        c.SetCtrlValue(20 + i, i, 1);
    }
    ASSERT_EQ(c.PrepareInterpolation(2), 1);
    EXPECT_EQ(c.GetCtrlCount(), 2);
    EXPECT_EQ(c.GetCtrlValue(0, 1), 20.0);
    EXPECT_EQ(c.GetCtrlValue(1, 1), 21.0);
    EXPECT_EQ(c.GetCtrlValue(1, 0), 11.0);
    EXPECT_EQ(c.GetCtrlValue(2, 0), 0.0) << "outside the count";
}

TEST(KxCollocation, ChangesInvalidateAndBadIndicesAreIgnored)
{
    auto c = Make(1, {{0, 0, 1, 0}, {1, 0, 2, 0}});
    ASSERT_EQ(c->PrepareInterpolation(-1), 1);
    c->SetCtrlValue(5, 0, 0);
    EXPECT_EQ(c->IsValid(), 0);
    EXPECT_EQ(c->SetCtrlValue(1, 2, 0), 0);
    EXPECT_EQ(c->SetCtrlValue(1, 0, 2), 0);
    EXPECT_EQ(c->SetCtrlPoint(KxPoint(0, 0), -1), 0);

    KxCollocation empty(3, 2, 1);
    EXPECT_EQ(empty.SetCtrlValue(1, 0, 0), 0) << "values need the points first";
    EXPECT_EQ(empty.GetValue(KxPoint(0, 0), 0), 0.0);
}
