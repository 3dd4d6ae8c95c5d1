// Pane sizes of a project window: the first layout of the three panes, the left column at its first activation
// and the overview rule on resizing (kept height, or square when the point list or the overview gets too small).

#include "project/KxCoorFrameLayout.h"

#include <gtest/gtest.h>

TEST(KxCoorFrameLayoutTest, FirstLayoutTakesTheDefaultWidthUpToAThirdAndASquareOverview)
{
    struct Case
    {
        int width, height, defaultLeft, left, right, bottom;
    };
    const Case cases[] = {
        {600, 400, 180, 180, 420, 180}, // the default width fits
        {450, 400, 180, 150, 300, 150}, // a third of the width
        {2, 10, 180, 0, 2, 0},          // a client area too small for a left column
    };
    for (const Case& c : cases) {
        const KxCoorFrameLayout::Panes panes = KxCoorFrameLayout::Initial(c.width, c.height, c.defaultLeft);
        EXPECT_EQ(panes.paneHeight, c.height) << c.width;
        EXPECT_EQ(panes.leftWidth, c.left) << c.width;
        EXPECT_EQ(panes.rightWidth, c.right) << c.width;
        EXPECT_EQ(panes.leftBottom, c.bottom) << c.width;
    }
}

TEST(KxCoorFrameLayoutTest, FirstActivationWidensTheLeftColumnButNeverBeyondHalf)
{
    struct Case
    {
        int c0, c1, defaultLeft, left, right;
    };
    const Case cases[] = {
        {100, 900, 180, 180, 820}, // narrower than the default: grows to it
        {400, 600, 180, 180, 820}, // wider than the default: shrinks to it
        {100, 201, 180, 150, 151}, // half of both columns, truncated
    };
    for (const Case& c : cases) {
        const KxCoorFrameLayout::Split split = KxCoorFrameLayout::Columns(c.c0, c.c1, c.defaultLeft);
        EXPECT_EQ(split.first, c.left) << c.c0 << "/" << c.c1;
        EXPECT_EQ(split.second, c.right) << c.c0 << "/" << c.c1;
    }
}

TEST(KxCoorFrameLayoutTest, OverviewKeepsItsHeightOrBecomesSquare)
{
    struct Case
    {
        int row0, row1, bottom, leftWidth, top, newBottom;
    };
    const Case cases[] = {
        {300, 200, 200, 180, 300, 200}, // kept: the list keeps at least half, the overview two thirds of the width
        {350, 150, 200, 180, 300, 200}, // the remembered height wins over the current row heights
        {120, 300, 300, 180, 240, 180}, // the list would get less than half the overview: square
        {400, 100, 119, 180, 320, 180}, // the overview below two thirds of the width (120): square
        {400, 100, 120, 180, 380, 120}, // exactly two thirds is kept
        {50, 50, 60, 180, 80, 180},     // square does not fit: the list's height is taken as its absolute value
    };
    for (const Case& c : cases) {
        const KxCoorFrameLayout::Split split = KxCoorFrameLayout::OverviewRows(c.row0, c.row1, c.bottom, c.leftWidth);
        EXPECT_EQ(split.first, c.top) << c.row0 << "/" << c.row1 << "/" << c.bottom;
        EXPECT_EQ(split.second, c.newBottom) << c.row0 << "/" << c.row1 << "/" << c.bottom;
    }
}

TEST(KxCoorFrameLayoutTest, DefaultLeftWidthIs130PointsRounded)
{
    EXPECT_EQ(KxCoorFrameLayout::DefaultLeftWidth(72), 130);
    EXPECT_EQ(KxCoorFrameLayout::DefaultLeftWidth(96), 173);
    EXPECT_EQ(KxCoorFrameLayout::DefaultLeftWidth(144), 260);
}
