// The proposals and checks of the height-grid tasks: the spacing nearest to a fortieth of width plus height (the
// smaller on a tie), the covering grid area, the refusals in the order the fields are read (16413 before 16415
// before 16414) and the bound of 10^7 nodes, and the smallest DXF exaggeration.

#include "tasks/KxDtmGridProposal.h"

#include "KxDtmRegisterComputationResources.h"
#include "geometry/KxRect.h"
#include "platform/KxStringTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct GridSpacingCase
{
    double width;
    double height;
    double spacing;
};

TEST(KxDtmGridProposal, TheSpacingIsTheTableValueNearestToAFortiethOfTheExtent)
{
    // d = (width + height) / 40 by hand: 10, 5, 2.25 (a tie of 2 and 2.5), 7.5 (a tie of 5 and 10), 0.1, 1000.
    const GridSpacingCase cases[] = {{300, 100, 10}, {150, 50, 5}, {60, 30, 2},   {200, 100, 5},
                                     {3, 1, 0.5},    {38000, 2000, 100}, {80, 0, 2}, {110, 10, 2.5}};
    // The table also bounds the result: d = 0.1 gives 0.5 and d = 1000 gives 100. The last two
    // cases have d = 2, met exactly, and d = 3, which is nearer to 2.5 than to 5.
    for (const GridSpacingCase& c : cases)
        EXPECT_DOUBLE_EQ(KxDtmGridProposal::ProposeSpacing(c.width, c.height), c.spacing) << c.width << " x " << c.height;
}

TEST(KxDtmGridProposal, TheAreaIsTheSmallestMultipleOfTheSpacingThatCoversTheExtent)
{
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::CoverLength(95.0, 10.0), 100.0);
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::CoverLength(100.0, 10.0), 100.0);
    // A single millimetre beyond ten spacings costs a whole further one, so the extent is never
    // cut short.
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::CoverLength(100.001, 10.0), 110.0);
    // In doubles 7 * 0.1 is 0.7000000000000001, slightly more than 0.7. The rounding up must not
    // take such noise for a started eighth spacing.
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::CoverLength(0.7, 0.1), 0.7000000000000001) << "seven spacings, not eight";
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::CoverLength(3.0, 10.0), 10.0) << "one spacing at least";
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::CoverLength(0.0, 10.0), 10.0);
}

TEST(KxDtmGridProposal, TheProposedGridStartsAtTheSouthWestCornerOfTheExtent)
{
    KxRect extent;
    extent.left = 1000.25;
    extent.bottom = 2000.5;
    extent.right = 1096.25;
    extent.top = 2045.5;
    const KxDtmGridDefinition grid = KxDtmGridProposal::Propose(extent);
    // d = (96 + 45) / 40 = 3.525: the table gives 2.5 before 5; 96 m take 39 spacings.
    const double expected[7] = {1000.25, 2000.5, 97.5, 45.0, 2.5, 2.5, 0.0};
    // The values stand in the order x and y of the origin, width, height, the two spacings,
    // rotation. The height of 45 m is exactly 18 spacings of 2.5 m and so stays as it is, while
    // the width grows from 96 to 97.5.
    for (int k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(grid.values[k], expected[k]) << k;
}

// One grid in the order of KxDtmGridDefinition::values, with the message number expected for it; 0
// means the grid is accepted.
struct GridRefusalCase
{
    double values[7];
    unsigned refusal;
    const char* what;
};

TEST(KxDtmGridProposal, GridsWithoutNodesOrWithTooManyAreRefusedInTheOrderOfTheFields)
{
    // Several rows break two rules at once to fix which message wins: width 0 with spacing 0.005
    // reports the area, width 5 with spacing 0.005 reports the spacing. The bound counts nodes,
    // one more than the steps in each direction: 9999 by 999 steps are 10000 * 1000 = 10^7 nodes
    // and pass, one more column gives 10001000 and is refused.
    const GridRefusalCase cases[] = {
        {{0, 0, 0, 20, 10, 10, 0}, 16413, "width 0"},
        {{0, 0, 20, -1, 10, 10, 0}, 16413, "negative height"},
        {{0, 0, 0, 20, 0.005, 10, 0}, 16413, "the area comes first"},
        {{0, 0, 5, 20, 10, 10, 0}, 16414, "width 5, spacing 10"},
        {{0, 0, 20, 5, 10, 10, 0}, 16414, "height 5, spacing 10"},
        {{0, 0, 20, 20, 0.005, 10, 0}, 16415, "spacing 0.005"},
        {{0, 0, 20, 20, 10, 0.009, 0}, 16415, "height spacing below 1 cm"},
        {{0, 0, 5, 20, 0.005, 10, 0}, 16415, "the spacing before the whole steps"},
        {{0, 0, 9.99999, 20, 10, 10, 0}, 0, "within 1e-4 of a spacing"},
        {{0, 0, 9999, 999, 1, 1, 0}, 0, "10000 x 1000 nodes, exactly 10^7"},
        {{0, 0, 10000, 999, 1, 1, 0}, 16415, "10001 x 1000 nodes"},
        {{0, 0, 1e6, 1e6, 0.01, 0.01, 0}, 16415, "10^16 nodes"},
        {{0, 0, 20, 20, 10, 10, 37.5}, 0, "rotated"},
    };
    for (const GridRefusalCase& c : cases) {
        KxDtmGridDefinition grid;
        std::copy(c.values, c.values + 7, grid.values);
        EXPECT_EQ(KxDtmGridProposal::Refusal(grid), c.refusal) << c.what;
    }
    KxDtmGridDefinition grid;
    // Comparisons with NaN are false, so a test for "width <= 0" would let it through. The check
    // has to demand a width greater than 0 and refuse everything else.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[7] = {0, 0, nan, 20, 10, 10, 0};
    std::copy(values, values + 7, grid.values);
    EXPECT_EQ(KxDtmGridProposal::Refusal(grid), 16413u) << "a width that is no number";
}

TEST(KxDtmGridProposal, TheMessagesAreTheTasksGermanTexts)
{
    // The texts are looked up by number, so the registration comes before the first lookup and the
    // test does not lean on another one having done it.
    KxDtmRegisterComputationResources();
    EXPECT_EQ(kxw::LoadString(16413), QString::fromUtf8("Breite und Höhe des Gitterbereichs müssen größer als 0.0 sein."));
    EXPECT_EQ(kxw::LoadString(16414),
              QString::fromUtf8("Die Gitterlänge ist zu groß, so dass keine Gitterpunkte berechnet werden können."));
    EXPECT_EQ(kxw::LoadString(16415),
              QString::fromUtf8("Die Gitterlänge ist kleiner als 1 cm, so dass zu viele Gitterpunkte berechnet werden."));
    // RefusalText takes the very number that Refusal returns, so a caller can pass it straight on.
    for (const unsigned id : {16413u, 16414u, 16415u})
        EXPECT_EQ(KxDtmGridProposal::RefusalText(id), kxw::LoadString(id)) << id;
}

TEST(KxDtmGridProposal, AnExaggerationBelowAThousandthIsWrittenAsAThousandth)
{
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::DxfFactor(0.0), 0.001);
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::DxfFactor(-2.0), 0.001);
    // The lower limit has to catch NaN as well: std::max(factor, 0.001) would hand it back,
    // because the comparison with NaN is false and the first argument is returned.
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::DxfFactor(std::nan("")), 0.001);
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::DxfFactor(0.001), 0.001);
    EXPECT_DOUBLE_EQ(KxDtmGridProposal::DxfFactor(2.5), 2.5);
}
} // namespace
