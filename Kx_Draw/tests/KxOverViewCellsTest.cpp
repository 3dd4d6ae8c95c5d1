// Tests of the overview's pixel marks: one claim per pixel, the margin always drawn, beyond it nothing.

#include "project/KxOverViewCells.h"

#include <gtest/gtest.h>

// Sends one list of pixels through Claim twice, so that the second pass meets the marks left by
// the first, and then checks that Clear and a new Reset each take those marks away.
TEST(KxOverViewCellsTest, APixelIsClaimedOnceTheMarginAlwaysAndBeyondNever)
{
    KxOverViewCells cells;
    // With 70 columns, 3 rows and a margin of 2, x may run from -2 to 71 and y from -2 to 4: (71,
    // 4) is still drawn, (72, 1) and (5, 5) are not.
    cells.Reset(70, 3, 2);
    struct Case
    {
        QPoint pixel;
        bool first;
        bool again;
    } const cases[] = {
        {{0, 0}, true, false},   {{69, 2}, true, false}, {{64, 1}, true, false},  {{63, 1}, true, false},
        {{-1, 1}, true, true},   {{-2, 0}, true, true},  {{71, 4}, true, true},   {{-3, 0}, false, false},
        {{72, 1}, false, false}, {{5, 5}, false, false}, {{5, -3}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.first, cells.Claim(c.pixel)) << c.pixel.x() << "," << c.pixel.y();
    for (const Case& c : cases)
        EXPECT_EQ(c.again, cells.Claim(c.pixel)) << c.pixel.x() << "," << c.pixel.y();
    EXPECT_TRUE(cells.Claim(QPoint(1, 0))) << "a neighbour is a pixel of its own";

    cells.Clear();
    EXPECT_TRUE(cells.Claim(QPoint(0, 0))) << "the next draw group starts unmarked";
    cells.Reset(0, 0, 0);
    EXPECT_FALSE(cells.Claim(QPoint(0, 0))) << "an empty picture has no pixel";
}
