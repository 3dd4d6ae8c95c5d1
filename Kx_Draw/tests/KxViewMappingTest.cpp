// KxViewMapping: the fit zoom with its margin, plan -> client -> plan round trips, the focus transformation and
// its inverse, the agreement of the view transformation with the element renderers, the "no factor yet" state
// and the clamping of far-away points to device positions.

#include "engine/KxViewMapping.h"

#include "drawing/KxDrawBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
/// A mapping at the factor (pixels per cm in both axes) with the plan origin and the scroll position.
KxViewMapping MappingAt(double factor, double left, double top, QPoint scroll = QPoint())
{
    KxViewMapping mapping;
    mapping.m_xCmToPixelFact = factor;
    mapping.m_yCmToPixelFact = factor;
    mapping.m_dPlanLeft = left;
    mapping.m_dPlanTop = top;
    mapping.m_ptScrollPos = scroll;
    return mapping;
}
} // namespace

// 100 x 50 cm into 801 x 401 pixels (client 800 x 400 after the reduction by one) at 40 pixels per cm: the margin
// is 8.5 cm on every side, the extents 117 x 67 cm, and the height decides.
TEST(KxViewMapping, FitOfTheSheetExampleTakesTheSmallerFactorOfTheMarginedExtents)
{
    const KxRect extents = KxViewMapping::AddViewMargin(KxRect(0.0, 0.0, 100.0, 50.0));
    EXPECT_DOUBLE_EQ(extents.left, -8.5);
    EXPECT_DOUBLE_EQ(extents.top, 58.5);
    EXPECT_DOUBLE_EQ(extents.Width(), 117.0);
    EXPECT_DOUBLE_EQ(extents.Height(), 67.0);
    EXPECT_DOUBLE_EQ(KxViewMapping::FitZoom(800, 400, 40.0, extents), 400.0 / 40.0 / 67.0);
    // A wide client lets the width decide.
    EXPECT_DOUBLE_EQ(KxViewMapping::FitZoom(800, 4000, 40.0, extents), 800.0 / 40.0 / 117.0);
}

TEST(KxViewMapping, EmptyExtentsStillGetTwoCentimetresOnEverySide)
{
    const KxRect extents = KxViewMapping::AddViewMargin(KxRect(5.0, 5.0, 5.0, 5.0));
    EXPECT_DOUBLE_EQ(extents.left, 3.0);
    EXPECT_DOUBLE_EQ(extents.bottom, 3.0);
    EXPECT_DOUBLE_EQ(extents.Width(), 4.0);
    EXPECT_DOUBLE_EQ(extents.Height(), 4.0);
    // Degenerate input gives no zoom rather than an infinite one.
    EXPECT_EQ(KxViewMapping::FitZoom(800, 400, 40.0, KxRect(0.0, 0.0, 0.0, 10.0)), 0.0);
    EXPECT_EQ(KxViewMapping::FitZoom(800, 400, 0.0, extents), 0.0);
}

// Points of the scroll area (right of and below the plan origin, as the margined extents put them).
TEST(KxViewMapping, PlanToClientAndBackStaysWithinHalfAPixel)
{
    struct Case
    {
        double factor;
        double left;
        double top;
        QPoint scroll;
    };
    const Case cases[] = {
        {37.8, -8.5, 58.5, QPoint(0, 0)},
        {0.2, -1000.0, 2000.0, QPoint(13, 7)},
        {1234.5, -200.0, 100.0, QPoint(5000, 9000)},
    };
    const double points[][2] = {{0.0, 0.0}, {12.345, -6.789}, {-3.3, 41.7}, {99.99, 0.001}};
    for (const Case& c : cases) {
        const KxViewMapping mapping = MappingAt(c.factor, c.left, c.top, c.scroll);
        for (const auto& p : points) {
            double x = 0.0;
            double y = 0.0;
            mapping.ClientToPlan(mapping.PlanToClient(p[0], p[1], 0), &x, &y, 0);
            EXPECT_LE(std::fabs(x - p[0]) * c.factor, 0.5) << c.factor << " " << p[0];
            EXPECT_LE(std::fabs(y - p[1]) * c.factor, 0.5) << c.factor << " " << p[1];
        }
    }
}

TEST(KxViewMapping, DeviceOriginIsThePlanOriginAndYGrowsDownwards)
{
    const KxViewMapping mapping = MappingAt(10.0, -8.5, 58.5, QPoint(20, 30));
    EXPECT_EQ(mapping.PlanToPixel(-8.5, 58.5, 0), QPoint(0, 0));
    EXPECT_EQ(mapping.PlanToPixel(1.5, 48.5, 0), QPoint(100, 100));
    EXPECT_EQ(mapping.PlanToClient(1.5, 48.5, 0), QPoint(80, 70));
}

// The focus carries child-sheet points into the frame sheet; the way back is its exact inverse, also with unequal
// scales and a rotation.
TEST(KxViewMapping, FocusInverseIsExact)
{
    struct Case
    {
        double shiftX, shiftY, scaleX, scaleY, rotation;
    };
    const Case cases[] = {{0, 0, 1, 1, 0}, {12.5, -3.25, 0.5, 0.5, 30.0}, {-40.0, 7.0, 2.0, 0.25, -117.0}};
    for (const Case& c : cases) {
        KxViewMapping mapping;
        ASSERT_EQ(mapping.ChangeFocus(c.shiftX, c.shiftY, c.scaleX, c.scaleY, c.rotation), c.shiftX != 0.0 ? 1 : 0);
        for (const auto& p : {std::pair{3.0, 4.0}, std::pair{-120.5, 77.25}}) {
            double fx = 0.0;
            double fy = 0.0;
            double x = 0.0;
            double y = 0.0;
            mapping.FocusToFrame(p.first, p.second, &fx, &fy);
            mapping.FrameToFocus(fx, fy, &x, &y);
            EXPECT_NEAR(x, p.first, 1e-9);
            EXPECT_NEAR(y, p.second, 1e-9);
        }
    }
}

// The renderers place elements by the five numbers of the view transformation; through a focus they must land
// where PlanToPixel puts the same plan point.
TEST(KxViewMapping, ViewTransformPlacesPointsWherePlanToPixelDoes)
{
    KxViewMapping mapping = MappingAt(12.0, -20.0, 80.0);
    mapping.ChangeFocus(15.0, -5.0, 1.5, 0.75, 35.0);
    double view[5];
    mapping.GetViewTransform(view);
    EXPECT_DOUBLE_EQ(view[2], 1.5 * 12.0);
    EXPECT_DOUBLE_EQ(view[3], 0.75 * 12.0);
    EXPECT_DOUBLE_EQ(view[4], 35.0);
    for (const auto& p : {std::pair{0.0, 0.0}, std::pair{10.0, 20.0}, std::pair{-7.5, 33.0}}) {
        const QPoint engine = mapping.PlanToPixel(p.first, p.second, 1);
        const QPoint renderer = KxDrawBase::PlanToWorkspace(p.first, p.second, view);
        EXPECT_LE(std::abs(engine.x() - renderer.x()), 1) << p.first;
        EXPECT_LE(std::abs(engine.y() - renderer.y()), 1) << p.second;
    }
}

TEST(KxViewMapping, PrintMarginsShiftTheOriginBeforeItIsCarriedBack)
{
    const KxViewMapping mapping = MappingAt(10.0, 5.0, 50.0);
    double view[5];
    mapping.GetViewTransform(view, 2.0, 3.0);
    EXPECT_DOUBLE_EQ(view[0], 3.0);
    EXPECT_DOUBLE_EQ(view[1], 53.0);
}

TEST(KxViewMapping, NoFactorYetGivesUnsetPlanPoints)
{
    struct Case
    {
        double factor;
        bool set;
    };
    const Case cases[] = {{0.0, false}, {1e-20, false}, {-5.0, false}, {1e-19, true}, {3.0, true}};
    for (const Case& c : cases) {
        const KxViewMapping mapping = MappingAt(c.factor, 0.0, 0.0);
        double x = 0.0;
        double y = 0.0;
        mapping.ClientToPlan(QPoint(10, 10), &x, &y, 1);
        EXPECT_EQ(x == KxViewMapping::kNotSet, !c.set) << c.factor;
        EXPECT_EQ(y == KxViewMapping::kNotSet, !c.set) << c.factor;
        EXPECT_EQ(mapping.HasFactor(), c.set ? 1 : 0);
    }
}

TEST(KxViewMapping, FarAwayAndUnsetPointsClampToTheDeviceLimit)
{
    const int limit = 1 << 30;
    struct Case
    {
        double value;
        int device;
    };
    const Case cases[] = {{1e100, limit},
                          {-1e100, -limit + 1},
                          {std::numeric_limits<double>::infinity(), limit},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {-0.7, 0},
                          {-1.7, -1},
                          {2.5, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(KxViewMapping::ToDevice(c.value), c.device) << c.value;
    const KxViewMapping mapping = MappingAt(10.0, 0.0, 0.0);
    EXPECT_EQ(mapping.PlanToPixel(KxViewMapping::kNotSet, KxViewMapping::kNotSet, 0), QPoint(limit, -limit + 1));
}

TEST(KxViewMapping, PlanToleranceGrowsAsTheViewZoomsOut)
{
    // 15 points of 20 pixels at 10 pixels per cm are 2 cm; at half the factor 4 cm; through a focus of scale 2
    // the child sheet sees half of it.
    KxViewMapping mapping = MappingAt(10.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(mapping.GetPlanTolerance(QPoint(40, 40), 20, 0), 2.0);
    mapping.m_xCmToPixelFact = 5.0;
    mapping.m_yCmToPixelFact = 5.0;
    EXPECT_DOUBLE_EQ(mapping.GetPlanTolerance(QPoint(40, 40), 20, 0), 4.0);
    mapping.ChangeFocus(3.0, 4.0, 2.0, 2.0, 90.0);
    EXPECT_NEAR(mapping.GetPlanTolerance(QPoint(40, 40), 20, 1), 2.0, 1e-12);
}

TEST(KxViewMapping, FocusChangesBelowTheTolerancesOrOfTheRotationAloneAreIgnored)
{
    KxViewMapping mapping;
    ASSERT_EQ(mapping.ChangeFocus(1.0, 2.0, 0.5, 0.5, 10.0), 1);
    EXPECT_EQ(mapping.ChangeFocus(1.0, 2.0, 0.5, 0.5, 45.0), 0);
    EXPECT_DOUBLE_EQ(mapping.m_dFocusRotation, 10.0);
    EXPECT_EQ(mapping.ChangeFocus(1.0 + 0.9e-5, 2.0, 0.5 + 0.9e-7, 0.5, 10.0), 0);
    EXPECT_EQ(mapping.ChangeFocus(1.0 + 2e-5, 2.0, 0.5, 0.5, 45.0), 1);
    EXPECT_DOUBLE_EQ(mapping.m_dFocusRotation, 45.0);
}

TEST(KxViewMapping, VisibleRectRunsFromTheLowerLeftToTheUpperRightClientCorner)
{
    const KxViewMapping mapping = MappingAt(10.0, -10.0, 50.0, QPoint(100, 200));
    const KxRect visible = mapping.GetVisibleRect(0, 0, 400, 300);
    EXPECT_DOUBLE_EQ(visible.left, 0.0);
    EXPECT_DOUBLE_EQ(visible.right, 40.0);
    EXPECT_DOUBLE_EQ(visible.top, 30.0);
    EXPECT_DOUBLE_EQ(visible.bottom, 0.0);
}
