// Tests of the status texts of the project plan views: decimals of positions by pixel size and precision mode.

#include "project/KxCoorViewTexts.h"

#include <gtest/gtest.h>

TEST(KxCoorViewTextsTest, PositionDecimalsFollowThePixelSize)
{
    struct Case
    {
        double pixel;
        int precision;
        int decimals;
    };
    const Case cases[] = {{25.0, 0, 0}, {10.0, 0, 0}, {9.99, 0, 1}, {0.1, 0, 2},  {0.099, 0, 3}, {0.005, 0, 4},
                          {0.6, 1, 2},  {0.45, 1, 3}, {0.07, 1, 4}, {0.02, 1, 5}, {0.001, 1, 4}, {50.0, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(c.decimals, kxcoorview::PositionDecimals(c.pixel, c.precision, 4)) << c.pixel << " " << c.precision;
}

TEST(KxCoorViewTextsTest, PositionAndScaleTexts)
{
    EXPECT_EQ(QStringLiteral("Rechts 4512345.68, Hoch 5423456.00"),
              kxcoorview::PositionText(4512345.678, 5423456.0, 2));
    EXPECT_EQ(QStringLiteral("Maßstab 1 : 500"), kxcoorview::ScaleText(QStringLiteral("1 : 500")));
}
