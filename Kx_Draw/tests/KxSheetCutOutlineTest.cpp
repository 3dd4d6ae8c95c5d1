// Outlines taken over as sheet cuts: a counter-clockwise quadrilateral (0, 0), (10, 0), (8, 5), (1, 5) gives the
// point (0, 0), rotation 0, 10 x 5 m with LO 1 m and RO 2 m, in either direction and turned by 90 degrees; a
// triangle gives its two upper indentations meeting at the apex; an open polyline, a self-crossing ring and a ring
// of five corners give their axis-parallel bounding box; an outline without area gives no cut. Expected numbers are
// hand calculations.

#include "sheet/KxSheetCutOutline.h"

#include <gtest/gtest.h>

namespace kxsheetcutoutlinetest
{
using O = KxSheetCutOutline;

struct Case
{
    const char* what;
    std::vector<KxPoint> vertices;
    O::Result expected;
};

TEST(KxSheetCutOutline, OutlinesGiveTheirTrapezoidOrBoundingBox)
{
    // 2 cm on paper at 1 : 100.
    constexpr double kNear = 2.0;
    const Case cases[] = {
        {"counter-clockwise quadrilateral",
         {{0, 0}, {10, 0}, {8, 5}, {1, 5}, {0, 0}},
         {KxPoint(0, 0), 0.0, 10.0, 5.0, 1.0, 0.0, 2.0, 0.0}},
        {"the same clockwise",
         {{0, 0}, {1, 5}, {8, 5}, {10, 0}, {0, 0}},
         {KxPoint(0, 0), 0.0, 10.0, 5.0, 1.0, 0.0, 2.0, 0.0}},
        {"turned by 90 degrees",
         {{0, 0}, {0, 10}, {-5, 8}, {-5, 1}, {0, 0}},
         {KxPoint(0, 0), 90.0, 10.0, 5.0, 1.0, 0.0, 2.0, 0.0}},
        {"triangle", {{0, 0}, {10, 0}, {5, 5}, {0, 0}}, {KxPoint(0, 0), 0.0, 10.0, 5.0, 5.0, 0.0, 5.0, 0.0}},
        {"clockwise triangle", {{0, 0}, {5, 5}, {10, 0}, {0, 0}}, {KxPoint(0, 0), 0.0, 10.0, 5.0, 5.0, 0.0, 5.0, 0.0}},
        {"open polyline", {{1, 2}, {11, 2}, {9, 7}, {2, 7}}, {KxPoint(1, 2), 0.0, 10.0, 5.0, 0.0, 0.0, 0.0, 0.0}},
        {"self-crossing ring",
         {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {0, 0}},
         {KxPoint(0, 0), 0.0, 10.0, 5.0, 0.0, 0.0, 0.0, 0.0}},
        {"pentagon",
         {{0, 0}, {10, 0}, {12, 3}, {5, 6}, {-1, 3}, {0, 0}},
         {KxPoint(-1, 0), 0.0, 13.0, 6.0, 0.0, 0.0, 0.0, 0.0}},
        {"lower corners indented",
         {{2, 0}, {8, 0}, {10, 5}, {0, 5}, {2, 0}},
         {KxPoint(0, 0), 0.0, 10.0, 5.0, 0.0, 2.0, 0.0, 2.0}},
    };
    for (const Case& c : cases) {
        O::Result r;
        ASSERT_TRUE(O::TakeOverOutline(c.vertices, kNear, r)) << c.what;
        EXPECT_NEAR(r.point.x, c.expected.point.x, 1e-9) << c.what;
        EXPECT_NEAR(r.point.y, c.expected.point.y, 1e-9) << c.what;
        EXPECT_NEAR(r.rotation, c.expected.rotation, 1e-9) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-9) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-9) << c.what;
        EXPECT_NEAR(r.lo, c.expected.lo, 1e-9) << c.what;
        EXPECT_NEAR(r.lu, c.expected.lu, 1e-9) << c.what;
        EXPECT_NEAR(r.ro, c.expected.ro, 1e-9) << c.what;
        EXPECT_NEAR(r.ru, c.expected.ru, 1e-9) << c.what;
    }
}

TEST(KxSheetCutOutline, TooFewVerticesAndOutlinesWithoutAreaGiveNothing)
{
    O::Result r;
    r.width = 7.0;
    EXPECT_FALSE(O::TakeOverOutline({{1, 1}}, 2.0, r));
    EXPECT_FALSE(O::TakeOverOutline({}, 2.0, r));
    EXPECT_EQ(r.width, 7.0);
    // Outlines without area: a line along an axis, a closed ring on one line.
    EXPECT_FALSE(O::TakeOverOutline({{3, 0}, {3, 10}}, 2.0, r));
    EXPECT_FALSE(O::TakeOverOutline({{0, 0}, {10, 0}, {5, 0}, {0, 0}}, 2.0, r));
    EXPECT_EQ(r.width, 7.0);
    ASSERT_TRUE(O::TakeOverOutline({{0, 0}, {10, 5}}, 2.0, r)) << "a slanting line has its box";
    EXPECT_EQ(r.width, 10.0);
    EXPECT_TRUE(O::Crosses({{0, 0}, {10, 0}, {0, 5}, {10, 5}, {0, 0}}));
    EXPECT_FALSE(O::Crosses({{0, 0}, {10, 0}, {8, 5}, {1, 5}, {0, 0}}));
}
} // namespace kxsheetcutoutlinetest
