// The datum defects a network proposes and the number of datum parameters its observation kinds leave free, on
// small plan and levelling networks.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"

#include <gtest/gtest.h>

namespace kxnetadjustdatumtest
{
using P = KxNetDatumDefects;

// Four points of a plan network; observations are added per case.
KxNetInput FourPoints()
{
    return kxnettest::PlanNetwork({{0, 0}, {400, 30}, {380, 420}, {-20, 390}});
}

// Controls a point in both plan components, east (1) and north (2). A sigma of 0 fixes them, a
// positive one weights them.
void Control(KxNetInput& in, std::int64_t point, double sigma)
{
    in.obs.push_back({kxNetFixed, 0, point, 1, 0, sigma});
    in.obs.push_back({kxNetFixed, 0, point, 2, 0, sigma});
}

void Ring(KxNetInput& in, int kind, double value)
{
    // The modulo closes the ring: 1-2, 2-3, 3-4, and for a = 4 the target is 4 % 4 + 1 = 1. All
    // sides get the same value, since the tests look at kinds and control and do not adjust the
    // network.
    for (std::int64_t a = 1; a <= 4; ++a)
        in.obs.push_back({kind, 0, a, a % 4 + 1, value, 0.002});
}

// A network, built on demand, with the defects it must propose and its parameter count. The two
// differ: the count depends on the observation kinds alone, while control can remove a defect. Two
// fixed points with distances have three parameters and no defect.
struct DefectCase
{
    const char* what;
    std::function<KxNetInput()> make;
    std::vector<int> flagged;
    // In a plan network two shifts always count; the rotation is added without azimuths and the
    // scale without distances. Distances alone give 3, directions alone 4, both distances and
    // azimuths 2.
    int parameters;
};

TEST(KxNetAdjustDatumTest, DefectsAndParameterCountsPerCase)
{
    const DefectCase cases[] = {
        {"two points fixed in both components: nothing",
         [] {
             KxNetInput in = FourPoints();
             Control(in, 1, 0);
             Control(in, 3, 0);
             Ring(in, kxNetDistance, 400);
             return in;
         },
         {},
         3},
        {"one controlled point with azimuths and no distances: the scale",
         [] {
             KxNetInput in = FourPoints();
             Control(in, 1, 0);
             Ring(in, kxNetBearing, 100);
             return in;
         },
         {P::kScale},
         3},
        {"one controlled point with azimuths and distances: nothing",
         [] {
             KxNetInput in = FourPoints();
             Control(in, 1, 0.01);
             Ring(in, kxNetDistance, 400);
             Ring(in, kxNetBearing, 100);
             return in;
         },
         {},
         2},
        {"free trilateration: shifts and rotation",
         [] {
             KxNetInput in = FourPoints();
             Ring(in, kxNetDistance, 400);
             return in;
         },
         {P::kEastShift, P::kNorthShift, P::kRotation},
         3},
        {"free directions: shifts, scale and rotation",
         [] {
             KxNetInput in = FourPoints();
             Ring(in, kxNetDirection, 100);
             // Each of the four directions forms a set of its own, one per station.
             in.setSizes = {1, 1, 1, 1};
             return in;
         },
         {P::kEastShift, P::kNorthShift, P::kScale, P::kRotation},
         4},
        {"vertical network without control: the height shift only",
         [] {
             KxNetInput in = FourPoints();
             in.dimension = 1;
             Ring(in, kxNetLevelled, 1.5);
             return in;
         },
         {P::kHeightShift},
         1},
        {"vertical network with a height: nothing",
         [] {
             KxNetInput in = FourPoints();
             in.dimension = 1;
             in.obs.push_back({kxNetFixed, 0, 2, 3, 0, 0});
             Ring(in, kxNetLevelled, 1.5);
             return in;
         },
         {},
         1},
    };
    for (const DefectCase& c : cases) {
        KxNetInput in = c.make();
        // The builders only append observations, so the kinds are counted here, before the
        // adjustment is constructed.
        in.CountKinds();
        const KxNetAdjustment adjustment(in);
        KxNetDatumDefects expected;
        for (const int flag : c.flagged)
            expected.flags[static_cast<std::size_t>(flag)] = true;
        // Compares all flags, so a defect proposed in excess fails as well as a missing one.
        EXPECT_EQ(adjustment.FindDatumDefects(), expected) << c.what;
        EXPECT_EQ(adjustment.GetDatumParameterCount(), c.parameters) << c.what;
    }
}

TEST(KxNetAdjustDatumTest, ScaleUnknownsOfDistancesLeaveTheScaleFree)
{
    KxNetInput in = FourPoints();
    Control(in, 1, 0);
    Ring(in, kxNetDistance, 400);
    Ring(in, kxNetBearing, 100);
    in.CountKinds();
    KxNetAdjustment adjustment(in);
    EXPECT_FALSE(adjustment.FindDatumDefects().flags[P::kScale]);
    // With a scale unknown of their own the distances no longer determine the scale of the
    // network: its flag appears, and the count rises from 2 to 3.
    EXPECT_EQ(adjustment.Unknowns().SetAdditionalUnknown(in, true, 0, 8), 1);
    EXPECT_TRUE(adjustment.FindDatumDefects().flags[P::kScale]);
    EXPECT_EQ(adjustment.GetDatumParameterCount(), 3);
}

TEST(KxNetAdjustDatumTest, AFreeNetworkMakesItsListOfDatumPointsOnRequest)
{
    KxNetInput in = FourPoints();
    Ring(in, kxNetDistance, 400);
    in.CountKinds();
    KxNetAdjustment adjustment(in);
    // Without the request no list is made, and the result is null.
    EXPECT_EQ(adjustment.GetDatumPoints(false), nullptr);
    const std::vector<std::int64_t>* points = adjustment.GetDatumPoints(true);
    ASSERT_NE(points, nullptr);
    // The list holds indices from 0, whereas observations number the points from 1.
    EXPECT_EQ(*points, (std::vector<std::int64_t>{0, 1, 2, 3}));

    Control(in, 1, 0);
    // The observations have changed, so the kinds are counted again and a new adjustment is built.
    in.CountKinds();
    KxNetAdjustment controlled(in);
    EXPECT_EQ(controlled.GetDatumPoints(true), nullptr) << "a controlled network has no datum points";
}
} // namespace kxnetadjustdatumtest
