// The facade's small queries on a 3 x 3 grid of 10 m (heights 50 + x / 10): a model point with its name, the height
// range, the nearest line among the kinds the view shows (all kinds for type 2), the foot on a line and its side.

#include "facade/KxDtmFacade.h"

#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmSmallGrid.h"

#include <QString>
#include <gtest/gtest.h>

namespace kxdtmfacadequeriestest
{
/// The grid of the tests: 3 x 3 points of 10 m, heights 50 + x / 10.
struct Grid : KxDtmSmallGrid
{
    Grid() : KxDtmSmallGrid(3, 10.0, [](double x, double) { return 50.0 + x / 10.0; }) {}
};

TEST(KxDtmFacadeQueries, APointItsNameAndTheHeightRange)
{
    Grid g;
    ASSERT_TRUE(g.built);
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info{};
    const std::int64_t last = g.facade.GetPointCount() - 1;
    EXPECT_EQ(g.facade.GetPoint(last, &x, &y, &z, &info, 0).trimmed(), QStringLiteral("G9")) << "the largest x and y";
    EXPECT_EQ(x, 20.0);
    EXPECT_EQ(y, 20.0);
    EXPECT_EQ(z, 52.0);
    EXPECT_TRUE(g.facade.GetPoint(last + 1, &x, &y, &z, nullptr, 0).isEmpty());
    double low = 0, high = 0;
    ASSERT_EQ(g.facade.GetMinMaxHeight(&low, &high), 1);
    EXPECT_EQ(low, 50.0);
    EXPECT_EQ(high, 52.0);
    KxPointArray empty{10, 0};
    KxDtmFacade none(&empty);
    EXPECT_EQ(none.GetMinMaxHeight(&low, &high), 0) << "no valid model";
}

TEST(KxDtmFacadeQueries, TheNearestLineAmongTheShownKindsAndTheFootOnIt)
{
    Grid g;
    ASSERT_TRUE(g.built);
    KxDtmBase& base = *g.facade.GetDtmBase();
    // (10.2, 5) lies 0.2 m east of the inner line from (10, 0) to (10, 10), far from every other line.
    const std::int64_t line = base.GetLineIndex(base.GetNearestPoint(10, 0, 0.001) + 1,
                                                base.GetNearestPoint(10, 10, 0.001) + 1) - 1;
    ASSERT_GE(line, 0);
    ASSERT_EQ(base.GetLineInfo(line + 1), 0) << "an ordinary line";
    EXPECT_EQ(g.facade.GetNearestLine(10.2, 5.0, 0.5, 0, -1), line) << "ordinary lines are shown at first";
    g.facade.GetViewSettings().lineShown[KxDtmViewSettings::kOtherLines] = 0;
    EXPECT_EQ(g.facade.GetNearestLine(10.2, 5.0, 0.5, 0, -1), -1) << "the view hides ordinary lines";
    EXPECT_EQ(g.facade.GetNearestLine(10.2, 5.0, 0.5, 2, -1), line) << "type 2 looks at every kind";
    double fx = 0, fy = 0;
    const double left = g.facade.GetNearestPos(line, 10.2, 5.0, &fx, &fy);
    EXPECT_NEAR(std::abs(left), 0.2, 1e-12);
    EXPECT_NEAR(fx, 10.0, 1e-12);
    EXPECT_NEAR(fy, 5.0, 1e-12);
    EXPECT_NEAR(g.facade.GetNearestPos(line, 9.8, 5.0, &fx, &fy), -left, 1e-12) << "the other side, the other sign";
}
} // namespace kxdtmfacadequeriestest
