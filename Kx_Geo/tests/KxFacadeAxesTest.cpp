// KxFacadeAxes: the alignment nearest to a click (on the alignment, not on its prolongation, within the tolerance),
// the tick stations of an alignment facade and its lowest elevation, over straights standing in for the alignment
// model (KxFacadeFakeAxes.h).

#include "linecons/KxFacadeAxes.h"

#include "KxFacadeFakeAxes.h"

#include <gtest/gtest.h>

namespace kxfacadeaxestest
{
using kxfacadefakeaxes::Straight;
using kxfacadefakeaxes::StraightAxis;

TEST(KxFacadeAxes, TheNearestAlignmentLiesWithinTheToleranceAndNotOnAProlongation)
{
    kxfacadefakeaxes::Straights() = {{QStringLiteral("Nord"), 0.0, 10.0, 100.0, 10.0, {}, {}},
                                     {QStringLiteral("Sued"), 0.0, 9.0, 50.0, 9.0, {}, {}}};
    const kxfacadefakeaxes::StraightAxes axes;
    const struct
    {
        double x, y, tolerance;
        std::int64_t nearest;
    } cases[] = {
        {20.0, 9.8, 1.0, 0},                          // 0.2 from Nord, 0.8 from Sued
        {20.0, 9.3, 1.0, 1},                          // 0.7 from Nord, 0.3 from Sued
        {70.0, 9.3, 1.0, 0},                          // Sued's prolongation is not Sued
        {20.0, 12.0, 1.0, -1},                        // beyond the tolerance
        {20.0, 12.0, 2.5, 0},  {-5.0, 10.0, 1.0, -1}, // before every start
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxFacadeAxes::Nearest(axes, c.x, c.y, c.tolerance), c.nearest) << c.x << " " << c.y;
    kxfacadefakeaxes::Straights().clear();
}

TEST(KxFacadeAxes, TicksAtTheElementStartsAndTheEndAndTheLowestElevationOfAGradient)
{
    const StraightAxis flat(Straight{QStringLiteral("A"), 0.0, 0.0, 30.0, 40.0, {}, {}});
    EXPECT_EQ(KxFacadeAxes::Ticks(flat), (std::vector<double>{0.0, 50.0}));
    EXPECT_FALSE(KxFacadeAxes::Lowest(flat)) << "no gradient";
    const StraightAxis falling(Straight{QStringLiteral("B"), 0.0, 0.0, 30.0, 40.0, 104.5, 101.25});
    ASSERT_TRUE(KxFacadeAxes::Lowest(falling));
    EXPECT_DOUBLE_EQ(*KxFacadeAxes::Lowest(falling), 101.25);
}
} // namespace kxfacadeaxestest
