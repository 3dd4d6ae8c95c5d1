// The arithmetic of scrolling and zooming a drawing window: bar scale and default steps, clamping, scroll steps,
// the wheel's range check, the zoom rectangle (degenerate rectangles ignored), and the focus fits.

#include "engine/KxViewNavigation.h"

#include "geometry/KxRect.h"
#include "platform/KxCtrlMessages.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// The frame point of a child-sheet point under the focus.
KxPoint NavFocusToFrame(const KxFocusParams& f, double x, double y)
{
    const double r = f.rotation / 57.2957795;
    return KxPoint(x * f.scaleX * std::cos(r) - y * f.scaleY * std::sin(r) + f.shiftX,
                   x * f.scaleX * std::sin(r) + y * f.scaleY * std::cos(r) + f.shiftY);
}

TEST(KxViewNavigationTest, BarScaleKeepsBarsBelow32000Units)
{
    struct Case
    {
        QSize total;
        int scale;
    };
    const Case cases[] = {
        {{0, 0}, 1},       {{31999, 10}, 1},    {{32000, 0}, 2},       {{64000, 500}, 3},
        {{500, 64000}, 3}, {{64000, 96000}, 4}, {{1 << 30, 1}, 33555},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KxViewNavigation::BarScale(c.total), c.scale) << c.total.width() << " " << c.total.height();
        // A bar position of 100 stands for device 100 x scale; the largest total maps below the bar limit.
        EXPECT_LT(std::max(c.total.width(), c.total.height()) / c.scale, KxViewNavigation::kMaxBarUnits);
    }
}

TEST(KxViewNavigationTest, DefaultStepsDerivePageThenLine)
{
    QSize page(0, 0);
    QSize line(0, 0);
    KxViewNavigation::DefaultSteps(QSize(1000, 500), &page, &line);
    EXPECT_EQ(page, QSize(100, 50));
    EXPECT_EQ(line, QSize(10, 5));

    // Given steps stay; a missing line follows the page given.
    page = QSize(300, 0);
    line = QSize(0, 7);
    KxViewNavigation::DefaultSteps(QSize(1000, 500), &page, &line);
    EXPECT_EQ(page, QSize(300, 50));
    EXPECT_EQ(line, QSize(30, 7));
}

TEST(KxViewNavigationTest, ClampScrollOnlyWhenTheAreaExceedsTheClient)
{
    struct Case
    {
        int position, total, client, expected;
    };
    const Case cases[] = {
        {-5, 2000, 500, 0},       {0, 2000, 500, 0},  {1501, 2000, 500, 1501}, {1502, 2000, 500, 1501},
        {99999, 2000, 500, 1501}, {-5, 400, 500, -5}, {700, 500, 500, 700},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxViewNavigation::ClampScroll(c.position, c.total, c.client), c.expected)
            << c.position << " " << c.total << " " << c.client;
}

TEST(KxViewNavigationTest, ScrollStepsAreFourAndEightyPercent)
{
    struct Case
    {
        int code, extent, step;
        bool known;
    };
    const Case cases[] = {
        {kxm::SB_LINEUP, 500, -20, true},   {kxm::SB_LINEDOWN, 500, 20, true},  {kxm::SB_PAGEUP, 500, -400, true},
        {kxm::SB_PAGEDOWN, 500, 400, true}, {kxm::SB_LINEDOWN, 24, 0, true},    {kxm::SB_PAGEDOWN, 501, 400, true},
        {kxm::SB_TOP, 500, 0, false},       {kxm::SB_ENDSCROLL, 500, 0, false},
    };
    for (const Case& c : cases) {
        int step = 99;
        EXPECT_EQ(KxViewNavigation::ScrollStep(c.code, c.extent, &step), c.known) << c.code;
        EXPECT_EQ(step, c.step) << c.code << " " << c.extent;
    }
}

TEST(KxViewNavigationTest, WheelZoomRangeCheck)
{
    const KxRect sheet(-10.0, -10.0, 110.0, 60.0);
    EXPECT_EQ(KxViewNavigation::FitsDeviceRange(sheet, 40.0, 1.0, 1.0), 1);
    // 120 cm x 40 px x 1e6 = 4.8e9 pixels wide: refused, even though each edge alone is smaller.
    EXPECT_EQ(KxViewNavigation::FitsDeviceRange(sheet, 40.0, 1e6, 1.0), 0);
    EXPECT_EQ(KxViewNavigation::FitsDeviceRange(KxRect(-6e7, 0.0, 1.0, 1.0), 40.0, 1.0, 1.0), 0);
    EXPECT_EQ(KxViewNavigation::FitsDeviceRange(sheet, 40.0, 1.0, 1e7), 0);
    EXPECT_EQ(KxViewNavigation::FitsDeviceRange(sheet, 40.0, 1.0, INFINITY), 0);
}

TEST(KxViewNavigationTest, ZoomRectangleFactorAndDegenerateRectangles)
{
    // Client 800 x 400 (right - left, bottom - top); a quarter of the window doubles the zoom.
    EXPECT_DOUBLE_EQ(KxViewNavigation::ZoomRectFactor(800, 400, KxViewNavigation::SpanRect({0, 0}, {400, 200})), 2.0);
    EXPECT_DOUBLE_EQ(KxViewNavigation::ZoomRectFactor(800, 400, KxViewNavigation::SpanRect({500, 300}, {100, 100})),
                     2.0);
    // Narrower or lower than one pixel, or no client: ignored.
    EXPECT_EQ(KxViewNavigation::ZoomRectFactor(800, 400, KxViewNavigation::SpanRect({10, 10}, {10, 300})), 0.0);
    EXPECT_EQ(KxViewNavigation::ZoomRectFactor(800, 400, KxViewNavigation::SpanRect({10, 10}, {300, 10})), 0.0);
    EXPECT_EQ(KxViewNavigation::ZoomRectFactor(800, 400, KxViewNavigation::SpanRect({10, 10}, {10, 10})), 0.0);
    EXPECT_EQ(KxViewNavigation::ZoomRectFactor(0, 400, KxViewNavigation::SpanRect({0, 0}, {10, 10})), 0.0);
    EXPECT_DOUBLE_EQ(KxViewNavigation::ZoomRectFactor(800, 400, KxViewNavigation::SpanRect({0, 0}, {1, 1})), 400.0);
}

TEST(KxViewNavigationTest, ZoomRectangleCentresTheRectangle)
{
    // Factor 10 px/cm doubled to 20, origin unchanged: the rectangle (100, 50)-(500, 250) around client point
    // (300, 150), scrolled by (40, 20), is device (340, 170) = plan 34 / 17 cm; after the zoom that is device
    // (680, 340), and the client centre (400, 200) lies on it with the scroll (280, 140).
    const QRect rect = KxViewNavigation::SpanRect({100, 50}, {500, 250});
    const double a = KxViewNavigation::ZoomRectFactor(800, 400, rect);
    ASSERT_DOUBLE_EQ(a, 2.0);
    EXPECT_EQ(KxViewNavigation::ZoomRectScroll(800, 400, rect, {40, 20}, 10.0, 10.0, 20.0, -5.0, 80.0, -5.0, 80.0),
              QPoint(280, 140));
    // The origin moved left by 1 cm and up by 2 cm: the device positions grow by 20 and 40 pixels.
    EXPECT_EQ(KxViewNavigation::ZoomRectScroll(800, 400, rect, {40, 20}, 10.0, 10.0, 20.0, -5.0, 80.0, -6.0, 82.0),
              QPoint(300, 180));
}

TEST(KxViewNavigationTest, ZoomFocusKeepsTheAnchorInPlace)
{
    const KxFocusParams cases[] = {
        {10.0, 5.0, 2.0, 2.0, 0.0},
        {-3.0, 7.0, 0.5, 0.5, 30.0},
        {1.0, 1.0, 1.5, 1.5, -135.0},
    };
    for (const KxFocusParams& f : cases) {
        const double px = 12.5;
        const double py = -4.0;
        const KxFocusParams z = KxViewNavigation::ZoomFocus(f, px, py, 1.2, 1.2);
        EXPECT_DOUBLE_EQ(z.scaleX, f.scaleX * 1.2);
        EXPECT_DOUBLE_EQ(z.scaleY, f.scaleY * 1.2);
        EXPECT_DOUBLE_EQ(z.rotation, f.rotation);
        const KxPoint before = NavFocusToFrame(f, px, py);
        const KxPoint after = NavFocusToFrame(z, px, py);
        EXPECT_NEAR(after.x, before.x, 1e-9) << f.rotation;
        EXPECT_NEAR(after.y, before.y, 1e-9) << f.rotation;
    }
}

TEST(KxViewNavigationTest, FitFocusToRectByMode)
{
    const KxRect box(0.0, 0.0, 20.0, 10.0);
    const KxRect rect(100.0, 100.0, 140.0, 110.0); // 40 x 10: sx 0.5, sy 1
    KxFocusParams both{3.0, 4.0, 7.0, 8.0, 0.0};
    ASSERT_TRUE(KxViewNavigation::FitFocusToRect(box, rect, 0, &both));
    EXPECT_DOUBLE_EQ(both.scaleX, 0.5);
    EXPECT_DOUBLE_EQ(both.scaleY, 0.5);
    // The centre of the rectangle lands on the centre of the box.
    const KxPoint c = NavFocusToFrame(both, 120.0, 105.0);
    EXPECT_NEAR(c.x, 10.0, 1e-12);
    EXPECT_NEAR(c.y, 5.0, 1e-12);

    KxFocusParams horizontal{3.0, 4.0, 7.0, 8.0, 0.0};
    ASSERT_TRUE(KxViewNavigation::FitFocusToRect(box, rect, 1, &horizontal));
    EXPECT_DOUBLE_EQ(horizontal.scaleX, 0.5);
    EXPECT_DOUBLE_EQ(horizontal.shiftX, 10.0 - 120.0 * 0.5);
    EXPECT_DOUBLE_EQ(horizontal.scaleY, 8.0);
    EXPECT_DOUBLE_EQ(horizontal.shiftY, 4.0);

    KxFocusParams vertical{3.0, 4.0, 7.0, 8.0, 0.0};
    ASSERT_TRUE(KxViewNavigation::FitFocusToRect(box, rect, 2, &vertical));
    EXPECT_DOUBLE_EQ(vertical.scaleY, 1.0);
    EXPECT_DOUBLE_EQ(vertical.shiftY, 5.0 - 105.0);
    EXPECT_DOUBLE_EQ(vertical.scaleX, 7.0);
    EXPECT_DOUBLE_EQ(vertical.shiftX, 3.0);

    // A rectangle without width cannot be fitted horizontally, but vertically it can.
    const KxRect flat(100.0, 100.0, 100.0, 110.0);
    KxFocusParams kept{3.0, 4.0, 7.0, 8.0, 0.0};
    EXPECT_FALSE(KxViewNavigation::FitFocusToRect(box, flat, 0, &kept));
    EXPECT_FALSE(KxViewNavigation::FitFocusToRect(box, flat, 1, &kept));
    EXPECT_DOUBLE_EQ(kept.scaleX, 7.0);
    EXPECT_TRUE(KxViewNavigation::FitFocusToRect(box, flat, 2, &kept));
}

TEST(KxViewNavigationTest, FitFocusToCornersOfATurnedRectangle)
{
    // Box 20 x 10 centred at (10, 5); the focus turned by 30 degrees shows a 40 x 10 rectangle turned by -30
    // degrees in the child sheet, so that it stands upright in the frame.
    const KxRect box(0.0, 0.0, 20.0, 10.0);
    const double r = -30.0 / 57.2957795;
    const double ux = std::cos(r), uy = std::sin(r);
    const double x[3] = {50.0, 50.0 + 40.0 * ux, 50.0 + 40.0 * ux - 10.0 * uy};
    const double y[3] = {60.0, 60.0 + 40.0 * uy, 60.0 + 40.0 * uy + 10.0 * ux};
    KxFocusParams f{0.0, 0.0, 1.0, 1.0, 30.0};
    ASSERT_TRUE(KxViewNavigation::FitFocusToCorners(box, x, y, &f));
    EXPECT_NEAR(f.scaleX, 0.5, 1e-12);
    EXPECT_NEAR(f.scaleY, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(f.rotation, 30.0);
    const KxPoint centre = NavFocusToFrame(f, (x[0] + x[2]) / 2, (y[0] + y[2]) / 2);
    EXPECT_NEAR(centre.x, 10.0, 1e-9);
    EXPECT_NEAR(centre.y, 5.0, 1e-9);
    const KxPoint corner = NavFocusToFrame(f, x[0], y[0]);
    EXPECT_NEAR(corner.x, 0.0, 1e-9);
    EXPECT_NEAR(corner.y, 2.5, 1e-9);

    // Coinciding corners: nothing to fit.
    const double same[3] = {5.0, 5.0, 5.0};
    KxFocusParams kept{1.0, 2.0, 3.0, 3.0, 0.0};
    EXPECT_FALSE(KxViewNavigation::FitFocusToCorners(box, same, same, &kept));
    EXPECT_DOUBLE_EQ(kept.shiftX, 1.0);
    EXPECT_DOUBLE_EQ(kept.scaleX, 3.0);
}
} // namespace
