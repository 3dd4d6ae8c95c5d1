// KxMoveCoords: the scale-and-shift vector and its refusal of small factors, the constant solved for a target, the
// red marks of changed fields and the head of the shift arrow.

#include "partrans/KxMoveCoords.h"

#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

// Each factor is applied before its constant: 2 * 100 + 10 = 210, 3 * 200 - 20 = 580 and, for the
// height, 0.5 * 10 + 1.5 = 6.5.
TEST(KxMoveCoords, BuildsTheScaleAndShiftVectorOfType9)
{
    const double factors[3] = {2.0, 3.0, 0.5};
    const double constants[3] = {10.0, -20.0, 1.5};
    KxTransformation trans;
    ASSERT_TRUE(KxMoveCoords::SetTransformation(factors, constants, trans));
    EXPECT_EQ(trans.GetType(), 9u);
    const KxPoint p = trans.TransPoint(100.0, 200.0);
    EXPECT_DOUBLE_EQ(p.x, 210.0);
    EXPECT_DOUBLE_EQ(p.y, 580.0);
    EXPECT_DOUBLE_EQ(trans.TransHeight(10.0), 6.5);
}

TEST(KxMoveCoords, RefusesAFactorBelowTheMinimumInAnyRow)
{
    const double constants[3] = {0.0, 0.0, 0.0};
    for (int row = 0; row < 3; ++row) {
        // Set back to 1 in each round, so that only the row under test can cause the refusal.
        double factors[3] = {1.0, 1.0, 1.0};
        factors[row] = 9e-7;
        double params[8] = {};
        EXPECT_FALSE(KxMoveCoords::Params(factors, constants, params)) << row;
        // The size of the factor counts, not its sign, and the limit itself is still accepted:
        // -1e-6 passes where 9e-7 does not.
        factors[row] = -1e-6;
        EXPECT_TRUE(KxMoveCoords::Params(factors, constants, params)) << row;
    }
}

// The constant is the new value less the scaled old one: 100 - 2 * 10 = 80.
TEST(KxMoveCoords, SolvesTheConstantForATypedNewValue)
{
    // New east 100 with factor 2 from old east 10.
    EXPECT_DOUBLE_EQ(KxMoveCoords::SolveConstant(100.0, 2.0, 10.0), 80.0);
}

// A factor is measured from 1, a constant from 0, and in both directions. 1.00005 is off by
// 0.00005, within the tolerance of 0.0001, and stays unmarked; 0.99 is off by 0.01 and is marked.
TEST(KxMoveCoords, MarksFactorsOffOneAndConstantsOffZero)
{
    const double tolerance = 0.0001;
    const struct
    {
        double value;
        bool factor;
        bool marked;
    } cases[] = {{1.0, true, false},  {1.00005, true, false},   {1.01, true, true},  {0.99, true, true},
                 {0.0, false, false}, {-0.00005, false, false}, {0.01, false, true}, {-0.01, false, true}};
    for (const auto& c : cases) {
        const bool marked = c.factor ? KxMoveCoords::IsMarkedFactor(c.value, tolerance)
                                     : KxMoveCoords::IsMarkedConstant(c.value, tolerance);
        EXPECT_EQ(marked, c.marked) << c.value << (c.factor ? " factor" : " constant");
    }
}

TEST(KxMoveCoords, ArrowHeadGrowsWithTheLengthWithinTwoToSix)
{
    EXPECT_TRUE(KxMoveCoords::ArrowHead(QPoint(0, 0), QPoint(15, 0)).isEmpty());
    // 9 across and 12 down is 15 long as well: the true length decides, not the larger of the two
    // sides.
    EXPECT_TRUE(KxMoveCoords::ArrowHead(QPoint(0, 0), QPoint(9, 12)).isEmpty());
    EXPECT_EQ(KxMoveCoords::HeadSize(16), 2);
    EXPECT_EQ(KxMoveCoords::HeadSize(100), 5);
    EXPECT_EQ(KxMoveCoords::HeadSize(200), 6);
    EXPECT_EQ(KxMoveCoords::HeadSize(1000), 6);
}

TEST(KxMoveCoords, ArrowHeadOfTwoHundredPixelsIsThirtyLongAndSixWide)
{
    // The points come as the tip, then the two corners at the back. The six pixels go to each
    // side, so the base runs from 44 to 56 around y = 50, at x = 210 - 30 = 180.
    const QPolygon east = KxMoveCoords::ArrowHead(QPoint(10, 50), QPoint(210, 50));
    ASSERT_EQ(east.size(), 3);
    EXPECT_EQ(east[0], QPoint(210, 50));
    EXPECT_EQ(east[1], QPoint(180, 56));
    EXPECT_EQ(east[2], QPoint(180, 44));
    // A 3-4-5 direction: back 30 is (-18, -24), across 6 is (-4.8, 3.6) rounded to (-5, 4).
    const QPolygon slanted = KxMoveCoords::ArrowHead(QPoint(0, 0), QPoint(120, 160));
    ASSERT_EQ(slanted.size(), 3);
    EXPECT_EQ(slanted[0], QPoint(120, 160));
    // The middle of the base is (120 - 18, 160 - 24) = (102, 136), and the second corner is the
    // first one mirrored through it.
    EXPECT_EQ(slanted[1], QPoint(102 - 5, 136 + 4));
    EXPECT_EQ(slanted[2], QPoint(102 + 5, 136 - 4));
}
