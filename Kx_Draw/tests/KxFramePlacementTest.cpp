// The placement of a plan frame: fold adaptation (the folded width from R11 in steps of R8, by hand), the checks a
// frame must pass before its sheet is made, and sheet-cut corners turned into a placement.

#include "plangen/KxFramePlacement.h"

#include "geometry/KxRect.h"
#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <functional>
#include <vector>

namespace kxframeplacementtest
{
// One row of the fold test, in cm. A positive widening moves the left and the right edge outward
// by that amount each, a negative one moves both inward.
struct FoldCase
{
    double width; ///< placement width (cm)
    // Goes into R8. A length of 0.01 or less switches the adaptation off, as the last two rows
    // show.
    double foldLength;
    double widening; ///< expected change on each side (cm)
};

class KxFramePlacementFoldTest : public ::testing::TestWithParam<FoldCase>
{
};

// R1 = 1.0, R2 = 2.5 and R11 = 2.5 by default, no grid margin: d = width + 3.5.
TEST_P(KxFramePlacementFoldTest, TheAdaptedRectangleFoldsIntoWholeLengths)
{
    const FoldCase c = GetParam();
    KxParams params(KxParams::kPlanFrame);
    // The hand-computed rows rest on the default margins, so the defaults have to be set before R8
    // is changed.
    params.InitParameters(0, 0);
    // Parameter indices count from 0, so index 7 is R8.
    params.SetValue(7, c.foldLength);
    KxFramePlacement placement;
    placement.place[KxFramePlacement::kX] = 10.0;
    placement.place[KxFramePlacement::kY] = 5.0;
    placement.place[KxFramePlacement::kWidth] = c.width;
    placement.place[KxFramePlacement::kHeight] = 20.0;
    // The four values were written straight into place, so the rectangle has to be brought up to
    // date before AdaptRect works on it.
    placement.UpdateRect();
    placement.AdaptRect(params, 1);
    // Both sides move by the same amount. In the first row the edges go from 10 and 66.5 to 1.75
    // and 74.75; that is a width of 73, and 73 + 3.5 = 76.5 = 2.5 + 4 x 18.5.
    EXPECT_NEAR(placement.adapted.left, 10.0 - c.widening, 1e-9);
    EXPECT_NEAR(placement.adapted.right, 10.0 + c.width + c.widening, 1e-9);
    // Folding concerns the width alone, so bottom and top stay at 5 and 5 + 20.
    EXPECT_NEAR(placement.adapted.bottom, 5.0, 1e-12);
    EXPECT_NEAR(placement.adapted.top, 25.0, 1e-12);
    // The second call runs on the object that was just adapted. It must start again from the
    // placement's own rectangle, otherwise the earlier widening would remain.
    placement.AdaptRect(params, 0);
    EXPECT_NEAR(placement.adapted.Width(), c.width, 1e-12) << "without adaptation the rectangle stays";
}

// The expected fold count is the smallest n for which 2.5 + n x 18.5 reaches d - 1, so up to 1 cm
// may be missing. For d = 60 three folds give 58, less than 59, and a fourth is needed; for d =
// 58.5 the same 58 is enough and the rectangle shrinks.
INSTANTIATE_TEST_SUITE_P(Folds, KxFramePlacementFoldTest,
                         ::testing::Values(
                             // d = 60: 2.5 + 4 x 18.5 = 76.5, (76.5 - 60) / 2 = 8.25
                             FoldCase{56.5, 18.5, 8.25},
                             // d = 58.5: 2.5 + 3 x 18.5 = 58 >= 57.5 suffices, (58 - 58.5) / 2 = -0.25
                             FoldCase{55.0, 18.5, -0.25},
                             // d = 4.5: one fold, 21 - 4.5 = 16.5
                             FoldCase{1.0, 18.5, 8.25},
                             // a fold length of 0.01 or less adapts nothing
                             FoldCase{56.5, 0.01, 0.0}, FoldCase{56.5, 0.0, 0.0}));

// One row of the check test: the layer, the changes to the default parameters and the rectangle go
// in, and a single fault is expected.
struct CheckCase
{
    const char* what;
    QString layer;
    // Changes made on top of the default parameters; nullptr leaves the defaults as they are.
    std::function<void(KxParams&)> set;
    double width; ///< adapted rectangle (cm)
    double height;
    KxFramePlacement::Fault fault;
};

class KxFramePlacementCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(KxFramePlacementCheckTest, TheFirstFailedCheckIsTold)
{
    const CheckCase c = GetParam();
    KxParams params(KxParams::kPlanFrame);
    params.InitParameters(0, 0);
    // Calling an empty std::function throws, so rows without changes skip the call.
    if (c.set) c.set(params);
    // Check is called without a placement object: the parameters, the layer name and the rectangle
    // are its whole input.
    EXPECT_EQ(KxFramePlacement::Check(params, c.layer, KxRect(0.0, 0.0, c.width, c.height)), c.fault) << c.what;
}

// Parameter indices from 0: R21 = 20, R46 = 45, R53 = 52, R54 = 53, R55 = 54, R5 = 4, R6 = 5.
INSTANTIATE_TEST_SUITE_P(
    Checks, KxFramePlacementCheckTest,
    ::testing::Values(
        CheckCase{"a frame that passes", QStringLiteral("STEMPEL"), nullptr, 40.0, 30.0, KxFramePlacement::kPasses},
        CheckCase{"the frame layer", QStringLiteral("RAHMEN"), nullptr, 40.0, 30.0, KxFramePlacement::kFrameLayer},
        CheckCase{"the grid layer in other case", QStringLiteral(" gitter "), nullptr, 40.0, 30.0,
                  KxFramePlacement::kFrameLayer},
        CheckCase{"a narrow rectangle", QStringLiteral("STEMPEL"), nullptr, 0.05, 30.0, KxFramePlacement::kTooSmall},
        CheckCase{"a fixed width counts, not the rectangle", QStringLiteral("STEMPEL"),
                  [](KxParams& p) { p.SetValue(20, -40.0); }, 0.05, 30.0, KxFramePlacement::kPasses},
        CheckCase{"a positioned stamp without width", QStringLiteral("STEMPEL"),
                  [](KxParams& p) {
                      // R53 = 1 positions the stamp and R55 gives it 5 cm, while R54 keeps its
                      // default, which is what triggers the fault.
                      p.SetValue(52, 1);
                      p.SetValue(54, 5.0);
                  },
                  40.0, 30.0, KxFramePlacement::kStampSize},
        CheckCase{"cells without top and bottom margin", QStringLiteral("STEMPEL"),
                  [](KxParams& p) {
                      // With R53 = 5 the frame needs its margins, so R5 and R6 are both set to 0
                      // to provoke the fault.
                      p.SetValue(52, 5);
                      p.SetValue(4, 0.0);
                      p.SetValue(5, 0.0);
                  },
                  40.0, 30.0, KxFramePlacement::kCellMargins},
        CheckCase{"a stamp on the side of an inset", QStringLiteral("STEMPEL"),
                  [](KxParams& p) {
                      // The stamp gets a full size of 5 x 5 cm so that the size check passes and
                      // the inset R46 = 1 is what gets refused.
                      p.SetValue(52, 2);
                      p.SetValue(53, 5.0);
                      p.SetValue(54, 5.0);
                      p.SetValue(45, 1.0);
                  },
                  40.0, 30.0, KxFramePlacement::kStampOnInsets},
        CheckCase{"a stamp wider than the map area", QStringLiteral("STEMPEL"),
                  [](KxParams& p) {
                      // The stamp's 38 cm are less than the rectangle's 40 cm, so the refusal
                      // shows that the limit is tighter than the bare width of the rectangle.
                      p.SetValue(52, 4);
                      p.SetValue(53, 38.0);
                      p.SetValue(54, 5.0);
                  },
                  40.0, 30.0, KxFramePlacement::kStampTooLarge}));

TEST(KxFramePlacementTest, TwoCornersGiveTheirAxisParallelBox)
{
    KxFramePlacement placement;
    // An inset left over from before. HasInsets must be false afterwards, which proves that
    // SetFromCorners clears the insets as well.
    placement.place[KxFramePlacement::kLO] = 1.0;
    // The upper right corner is given first, so the box has to come from the smaller and larger
    // coordinates and not from the order of the points.
    ASSERT_TRUE(placement.SetFromCorners({KxPoint(30.0, 12.0), KxPoint(10.0, 2.0)}));
    EXPECT_NEAR(placement.place[KxFramePlacement::kX], 10.0, 1e-12);
    EXPECT_NEAR(placement.place[KxFramePlacement::kY], 2.0, 1e-12);
    EXPECT_NEAR(placement.place[KxFramePlacement::kRotation], 0.0, 1e-12);
    EXPECT_NEAR(placement.place[KxFramePlacement::kWidth], 20.0, 1e-12);
    EXPECT_NEAR(placement.place[KxFramePlacement::kHeight], 10.0, 1e-12);
    EXPECT_FALSE(placement.HasInsets());
    // No UpdateRect is called here: SetFromCorners keeps rect in step with place, 10 + 20 = 30.
    EXPECT_NEAR(placement.rect.right, 30.0, 1e-12);
}

TEST(KxFramePlacementTest, ThreeOrFourCornersTurnByTheFirstEdge)
{
    // A 20 x 10 rectangle turned by 30 degrees about (5, 5); the corners come back as given.
    const double r = 30.0 * M_PI / 180.0;
    // u points along the width and v is u turned a quarter counterclockwise, along the height.
    const KxPoint u(std::cos(r), std::sin(r)), v(-std::sin(r), std::cos(r));
    const KxPoint c0(5.0, 5.0);
    // The corners run around the rectangle from c0 along the width first, since the first edge
    // gives rotation and width. Corner 1 lies at about (22.32, 15) and corner 3 at (0, 13.66).
    const std::vector<KxPoint> corners{c0, KxPoint(c0.x + 20 * u.x, c0.y + 20 * u.y),
                                       KxPoint(c0.x + 20 * u.x + 10 * v.x, c0.y + 20 * u.y + 10 * v.y),
                                       KxPoint(c0.x + 10 * v.x, c0.y + 10 * v.y)};
    for (std::size_t count : {std::size_t(3), std::size_t(4)}) {
        KxFramePlacement placement;
        ASSERT_TRUE(placement.SetFromCorners({corners.begin(), corners.begin() + std::ptrdiff_t(count)}));
        EXPECT_NEAR(placement.place[KxFramePlacement::kRotation], 30.0, 1e-9) << count;
        EXPECT_NEAR(placement.place[KxFramePlacement::kWidth], 20.0, 1e-9) << count;
        EXPECT_NEAR(placement.place[KxFramePlacement::kHeight], 10.0, 1e-9) << count;
        const std::array<KxPoint, 4> back = placement.Corners();
        // All four corners are compared even when three were given, so the fourth must have been
        // completed from the others.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(back[i].x, corners[i].x, 1e-9) << count << " corner " << i;
            EXPECT_NEAR(back[i].y, corners[i].y, 1e-9) << count << " corner " << i;
        }
    }
}

TEST(KxFramePlacementTest, CutsThatGiveNoRectangleAreRefused)
{
    KxFramePlacement placement;
    // A marker value, to see at the end that the refused calls left the placement alone.
    placement.place[KxFramePlacement::kWidth] = 7.0;
    // Three kinds of refusal: a single corner, three corners whose first edge of 0.0005 cm is too
    // short to give a direction, and five corners.
    EXPECT_FALSE(placement.SetFromCorners({KxPoint(1.0, 1.0)}));
    EXPECT_FALSE(placement.SetFromCorners({KxPoint(1.0, 1.0), KxPoint(1.0, 1.0005), KxPoint(3.0, 4.0)}));
    EXPECT_FALSE(placement.SetFromCorners(std::vector<KxPoint>(5, KxPoint(1.0, 2.0))));
    EXPECT_DOUBLE_EQ(placement.place[KxFramePlacement::kWidth], 7.0) << "nothing changed";
}

TEST(KxFramePlacementTest, InsetsAreMirroredCrosswiseInTheParameters)
{
    KxParams params(KxParams::kPlanFrame);
    params.InitParameters(0, 0);
    KxFramePlacement placement;
    placement.place[KxFramePlacement::kLO] = 1.0;
    placement.place[KxFramePlacement::kLU] = 2.0;
    placement.place[KxFramePlacement::kRO] = 3.0;
    placement.place[KxFramePlacement::kRU] = 4.0;
    placement.InsetsToParams(params);
    // Within each side the lower inset comes before the upper one in the parameters, while the
    // placement is filled upper first. LO = 1 therefore lands in R47 and not in R46.
    const double expected[4] = {2.0, 1.0, 4.0, 3.0}; // R46 = LU, R47 = LO, R48 = RU, R49 = RO
    for (int i = 0; i < 4; ++i) {
        double value = 0.0;
        params.GetValue(45 + i, &value);
        EXPECT_DOUBLE_EQ(value, expected[i]) << "R" << 46 + i;
    }
    // A fresh placement reads the parameters back, so the values can come from nowhere else: LO
    // from R47 and RU from R48.
    KxFramePlacement back;
    back.InsetsFromParams(params);
    EXPECT_DOUBLE_EQ(back.place[KxFramePlacement::kLO], 1.0);
    EXPECT_DOUBLE_EQ(back.place[KxFramePlacement::kRU], 4.0);
}
} // namespace kxframeplacementtest
