// Tests of the plan view mapping: fit numbers, device clamping, wheel steps about the cursor, the 32-bit workspace
// limit, the zoom rectangle and scroll clamping.

#include "project/KxProjectMapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
/// 400 x 300 client, 4000 screen pixels per metre (a scale of 1 : 1000 gives 4 pixels per metre), fitted to the
/// 100 x 50 m extent at the origin.
KxProjectMapping FittedMapping()
{
    KxProjectMapping m;
    // The fit divides its pixels per metre by this to get the scale: 4 / 4000 = 0.001, which is 1
    // : 1000.
    m.m_dScreenPixel = 4000.0;
    // The size has to be set before Fit, which returns 0 for a mapping without a client.
    m.SetClientSize(400, 300);
    const KxRect area(0.0, 0.0, 100.0, 50.0);
    // The tighter direction decides the fit: 400 / 100 gives 4 pixels per metre, 300 / 50 would
    // give 6, so the extent fills the width exactly and leaves room above and below.
    EXPECT_EQ(1, m.Fit(area, area, 50, 2.0));
    m.LayoutWorkspace(area);
    return m;
}
} // namespace

TEST(KxProjectMappingTest, FitGivesScaleOriginAndWorkspace)
{
    const KxProjectMapping m = FittedMapping();
    EXPECT_DOUBLE_EQ(0.001, m.m_dScaleX);
    EXPECT_DOUBLE_EQ(4.0, m.m_dPixelX);
    EXPECT_DOUBLE_EQ(4.0, m.m_dPixelY);
    EXPECT_DOUBLE_EQ(0.0, m.m_dOrgX);
    EXPECT_DOUBLE_EQ(62.5, m.m_dOrgY); // 25 + 150 / 4: the height leaves room, centred
    EXPECT_DOUBLE_EQ(0.001, m.m_dFitScale);
    // The origin is the upper left corner and y is turned round: (62.5 - 0) * 4 = 250 for the
    // lower edge of the extent, (62.5 - 50) * 4 = 50 for the upper one.
    EXPECT_EQ(QPoint(0, 250), m.UtmToClient(0.0, 0.0));
    EXPECT_EQ(QPoint(400, 50), m.UtmToClient(100.0, 50.0));
    EXPECT_EQ(QSize(400, 300), m.m_sizeTotal); // symmetric around the extent: 2 x 62.5 - 50 m at 4 px
    double x = 0.0, y = 0.0;
    m.ClientToUtm(QPoint(200, 150), &x, &y);
    EXPECT_DOUBLE_EQ(50.0, x);
    EXPECT_DOUBLE_EQ(25.0, y);
}

TEST(KxProjectMappingTest, FitFailsWithoutClientAndStaysFiniteForOneSpot)
{
    KxProjectMapping empty;
    EXPECT_EQ(0, empty.Fit(KxRect(0, 0, 10, 10), KxRect(0, 0, 10, 10), 1, 2.0));
    // A refused fit leaves the pixel size at 0, so no mapping exists that a caller could use by
    // mistake.
    EXPECT_EQ(0, empty.m_dPixelX);

    // Every point on one spot: the extent is widened, the points-only extent falls back to it.
    KxProjectMapping m;
    m.SetClientSize(200, 100);
    // Both rectangles have width and height 0; dividing the client size by them would give an
    // infinite scale, which the finite checks below would catch.
    ASSERT_EQ(1, m.Fit(KxRect(7.0, 3.0, 7.0, 3.0), KxRect(7.0, 3.0, 7.0, 3.0), 1, 2.0));
    EXPECT_TRUE(std::isfinite(m.m_dScaleX) && m.m_dScaleX > 0.0);
    EXPECT_TRUE(std::isfinite(m.m_dFitScale) && m.m_dFitScale > 0.0);
    EXPECT_TRUE(std::isfinite(m.m_dDensity));
    EXPECT_LE(m.m_dDensity, 2.0);
    const QPoint spot = m.UtmToClient(7.0, 3.0);
    // The spot must land in the middle of the 200 x 100 client; one pixel is left for rounding.
    EXPECT_NEAR(100, spot.x(), 1);
    EXPECT_NEAR(50, spot.y(), 1);
}

TEST(KxProjectMappingTest, DevicePositionsAreClampedBeforeConversion)
{
    struct Case
    {
        double value;
        int device;
    };
    // The expected numbers follow from clamping to 2^30 either way, adding 0.5 and cutting towards
    // zero: -0.7 + 0.5 = -0.2 gives 0, and -1073741824 + 0.5 gives -1073741823, hence the uneven
    // limits. NaN has no order to clamp by and maps to 0.
    const Case cases[] = {{2.4, 2},
                          {2.5, 3},
                          {-0.7, 0},
                          {1e100, 1073741824},
                          {-1e100, -1073741823},
                          {std::numeric_limits<double>::infinity(), 1073741824},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.device, KxProjectMapping::ToDevice(c.value)) << c.value;

    const KxProjectMapping m = FittedMapping();
    const QPoint unset = m.UtmToClient(1e100, 1e100);
    // With the same huge value for both coordinates the signs differ, because client y runs
    // downwards while the northing runs upwards.
    EXPECT_EQ(1073741824, unset.x());
    EXPECT_EQ(-1073741823, unset.y());
}

TEST(KxProjectMappingTest, WheelStepsKeepThePointUnderTheCursor)
{
    const KxRect area(0.0, 0.0, 100.0, 50.0);
    // The second cursor lies off the client centre, so a zoom that held only the centre in place
    // would fail here.
    for (const QPoint cursor : {QPoint(200, 150), QPoint(230, 140)}) {
        KxProjectMapping m = FittedMapping();
        for (int step = 0; step < 12; ++step) {
            double x = 0.0, y = 0.0;
            // The position is read anew before each step, so the allowance of one pixel covers a
            // single step and rounding does not add up over the twelve.
            m.ClientToUtm(cursor, &x, &y);
            ASSERT_EQ(1, m.WheelStep(step < 8 ? 120 : -120, cursor, area));
            const QPoint back = m.UtmToClient(x, y);
            EXPECT_LE(std::abs(back.x() - cursor.x()), 1) << step;
            EXPECT_LE(std::abs(back.y() - cursor.y()), 1) << step;
        }
        // Eight steps in and four out leave a net four steps of factor 1.2: 0.001 * 1.2^4 =
        // 0.0020736.
        EXPECT_NEAR(0.001 * std::pow(1.2, 4), m.m_dScaleX, 1e-12);
    }
}

TEST(KxProjectMappingTest, WheelStopsAtTheWorkspaceLimit)
{
    const KxRect area(0.0, 0.0, 100.0, 50.0);
    KxProjectMapping m = FittedMapping();
    int taken = 0;
    for (int step = 0; step < 250; ++step)
        taken += m.WheelStep(120, QPoint(200, 150), area);
    EXPECT_GT(taken, 10);
    EXPECT_LT(taken, 250);
    const double limit = m.m_dScaleX;
    EXPECT_EQ(0, m.WheelStep(120, QPoint(200, 150), area));
    // Compared exactly: a refused step must not touch the scale at all.
    EXPECT_EQ(limit, m.m_dScaleX);
    EXPECT_LT(double(m.m_sizeTotal.width()), double(INT_MAX));
    EXPECT_GT(m.m_BarScale, 1);
    EXPECT_LE(m.m_sizeTotal.width() / m.m_BarScale, 32000);

    // Outwards the scale shrinks until it maps nothing any more; the mapping stays finite.
    for (int step = 0; step < 500; ++step)
        m.WheelStep(-120, QPoint(200, 150), area);
    // The pixel size must stay above 0, since converting a client position back to metres divides
    // by it.
    EXPECT_GT(m.m_dPixelX, 0.0);
    EXPECT_TRUE(std::isfinite(m.m_dOrgX) && std::isfinite(m.m_dOrgY));
    EXPECT_EQ(0, m.WheelStep(-120, QPoint(200, 150), area));
}

TEST(KxProjectMappingTest, ZoomRectangleBelowToleranceOrWithoutGainChangesNothing)
{
    const KxRect area(0.0, 0.0, 100.0, 50.0);
    KxProjectMapping m = FittedMapping();
    // The rectangle is 2 x 2 pixels, below the tolerance of 4, as when a click was meant and not a
    // drag.
    EXPECT_EQ(0, m.ZoomToRect(QPoint(100, 100), QPoint(102, 102), 4, area));
    // The rectangle is the whole client, so the factor would be 1 and nothing would be gained.
    EXPECT_EQ(0, m.ZoomToRect(QPoint(0, 0), QPoint(400, 300), 4, area));
    EXPECT_DOUBLE_EQ(0.001, m.m_dScaleX);
}

TEST(KxProjectMappingTest, ZoomRectangleShowsItsContentInTheClient)
{
    const KxRect area(0.0, 0.0, 100.0, 50.0);
    KxProjectMapping m = FittedMapping();
    // 100 x 75 pixels at (100, 100): factor 4, its centre (150, 137) comes to the client centre.
    double cx = 0.0, cy = 0.0;
    m.ClientToUtm(QPoint(150, 137), &cx, &cy);
    // The corners are given lower right first, so the drag direction must not matter. The factor
    // is 400 / 100 = 300 / 75 = 4.
    ASSERT_EQ(1, m.ZoomToRect(QPoint(200, 175), QPoint(100, 100), 4, area));
    EXPECT_DOUBLE_EQ(0.004, m.m_dScaleX);
    const QPoint centre = m.UtmToClient(cx, cy);
    EXPECT_LE(std::abs(centre.x() - 200), 1);
    EXPECT_LE(std::abs(centre.y() - 150), 1);
}

TEST(KxProjectMappingTest, ScrollPositionsAreClampedToTheWorkspace)
{
    KxProjectMapping m;
    m.SetClientSize(400, 300);
    m.SetScrollSizes(QSize(100000, 1000), QSize(0, 0), QSize(0, 0));
    // The bar scale is the smallest whole divisor that brings 100000 down to 32000 or less: 3
    // gives 33333, 4 gives 25000.
    EXPECT_EQ(4, m.m_BarScale);
    // A page size of 0 is replaced by a tenth of the workspace, and a line size of 0 by a tenth of
    // the page.
    EXPECT_EQ(QSize(10000, 100), m.m_sizePage);
    EXPECT_EQ(QSize(1000, 10), m.m_sizeLine);
    // The largest position is workspace minus client plus one: 100000 - 400 + 1 = 99601 and 1000 -
    // 300 + 1 = 701.
    EXPECT_EQ(QPoint(99601, 701), m.ScrollTo(QPoint(5000000, 5000000)));
    EXPECT_EQ(QPoint(0, 0), m.ScrollTo(QPoint(-20, -1)));
    // A workspace narrower than the client keeps the request.
    m.SetScrollSizes(QSize(100, 100), QSize(0, 0), QSize(0, 0));
    EXPECT_EQ(QPoint(-20, 35), m.ScrollTo(QPoint(-20, 35)));
}
