// The records of a planned network from design stations: values from the point-store coordinates (by hand: the
// differences, their length and bearing), the order of the kinds, the direction sets opened at every change of
// station or group, baselines only with all three components planned and a reference system, and the control list.

#include "adjust/KxNetPlanBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace kxnetplanbuildertest
{
// Angles here are in gon, 400 to the full circle, so an atan2 result is multiplied by 200 / pi;
// only the expected zenith angle needs it, as the bearings are written out by hand.
constexpr double kGonPerRadian = 200.0 / 3.14159265358979323846;

/// Points 10, 20, 30, 40 of the store; 40 is no network point.
KxNetPlanBuilder::Project TestProject(bool withWgs)
{
    // Static, so the coordinates lambda can read the map without a capture after this function has
    // returned. Point 40 is left out on purpose: at() throws if its coordinates are ever asked
    // for.
    static const std::map<std::int64_t, std::array<double, 3>> points = {
        {10, {1000.0, 2000.0, 100.0}}, {20, {1100.0, 2100.0, 110.0}}, {30, {900.0, 2000.0, 95.0}}};
    KxNetPlanBuilder::Project project;
    // Store numbers become zero-based network indices: 10 gives 0, 20 gives 1, 30 gives 2, and 40
    // gives -1, which marks a point outside the network. The records carry the index plus one.
    project.networkIndex = [](std::int64_t store) -> std::int64_t { return store < 40 ? store / 10 - 1 : -1; };
    project.coordinates = [](std::int64_t store) { return points.at(store); };
    if (withWgs)
        project.toWgs = [](const double grid[3], double wgs[3]) {
            // A made-up conversion, not a real one: north feeds X, east feeds Y and the height
            // counts twice in Z, so a mix-up of axes or differences taken from the grid
            // coordinates would show in the expected values.
            wgs[0] = 4e6 + grid[1];
            wgs[1] = 6e5 + grid[0];
            wgs[2] = 5e6 + 2 * grid[2];
            return true;
        };
    return project;
}

// A target with a standard deviation for each planned kind; the slots not listed keep the default
// of KxNetPlanTarget.
KxNetPlanTarget Target(std::int64_t point, int group,
                       std::initializer_list<std::pair<KxNetPlanTarget::Slot, double>> errors)
{
    KxNetPlanTarget t;
    t.target = point;
    t.group = group;
    for (const auto& [slot, sigma] : errors)
        t.sigma[static_cast<std::size_t>(slot)] = sigma;
    return t;
}

// From point 10 the grid differences are (100, 100, 10) to 20 and (-100, 0, -5) to 30. This gives
// bearings of 50 and 300 gon, a horizontal distance of about 141.42 and a zenith angle of about
// 95.51 gon.
TEST(KxNetPlanBuilder, ValuesFromTheCoordinatesInTheOrderOfTheKinds)
{
    using T = KxNetPlanTarget;
    const std::vector<KxNetPlanStation> stations = {
        {10,
         {Target(20, 3, {{T::kE, 0.002}, {T::kR, 0.0003}, {T::kD, 0.003}, {T::kV, 0.0005}, {T::kL, 0.001}}),
          Target(30, 3, {{T::kR, 0.0003}, {T::kK, 0.001}, {T::kH, 0.004}})}}};
    const auto records = KxNetPlanBuilder::Build(stations, {}, TestProject(false));
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(KxNetPlanBuilder::CountObservations(stations), 8);
    const double hd = std::hypot(100.0, 100.0);
    struct Expected
    {
        int type;
        std::int64_t to;
        double value;
        double sigma;
    };
    // The records are sorted by kind, not by target: both directions stand together although their
    // targets were planned one after the other. A direction has the value of the plain bearing,
    // without an orientation taken off.
    const Expected expected[] = {{kxNetSlopeDistance, 2, std::hypot(hd, 10.0), 0.003},
                                 {kxNetDistance, 2, hd, 0.002},
                                 {kxNetDirection, 2, 50.0, 0.0003},
                                 {kxNetDirection, 3, 300.0, 0.0003},
                                 {kxNetBearing, 3, 300.0, 0.001},
                                 {kxNetLevelled, 2, 10.0, 0.001},
                                 {kxNetHeight, 3, -5.0, 0.004},
                                 {kxNetZenith, 2, std::atan2(hd, 10.0) * kGonPerRadian, 0.0005}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const KxNetObs& o = records[i].obs;
        EXPECT_EQ(o.type, expected[i].type) << i;
        EXPECT_EQ(o.group, 3) << i;
        EXPECT_EQ(o.from, 1) << i;
        EXPECT_EQ(o.to, expected[i].to) << i;
        // Angles within the suite's rho of 63.66197723 gon per radian.
        EXPECT_NEAR(o.value, expected[i].value, 1e-7) << i;
        // Compared exactly, since the planned standard deviation has to reach the record
        // unchanged.
        EXPECT_EQ(o.sigma, expected[i].sigma) << i;
    }
    // A positive argument opens the direction set of that number, and the negative number adds a
    // record to the same set.
    EXPECT_EQ(records[2].setArg, 1);
    EXPECT_EQ(records[3].setArg, -1);
}

TEST(KxNetPlanBuilder, DirectionSetsOpenAtEveryChangeOfStationOrGroup)
{
    using T = KxNetPlanTarget;
    struct Case
    {
        const char* name;
        std::vector<KxNetPlanStation> stations;
        std::vector<std::int64_t> setArgs;
    };
    // Coming back to an earlier group does not rejoin its set, so groups 0, 1, 0, 1 open four
    // sets. In the last case a sigma of 1e-7 counts as unplanned: that target gives no direction,
    // and the set goes on across it.
    const Case cases[] = {
        {"two groups to the same targets",
         {{10,
           {Target(20, 0, {{T::kR, 1e-3}}), Target(30, 0, {{T::kR, 1e-3}}), Target(20, 1, {{T::kR, 1e-3}}),
            Target(30, 1, {{T::kR, 1e-3}})}}},
         {1, -1, 2, -2}},
        {"groups alternate",
         {{10,
           {Target(20, 0, {{T::kR, 1e-3}}), Target(30, 1, {{T::kR, 1e-3}}), Target(20, 0, {{T::kR, 1e-3}}),
            Target(30, 1, {{T::kR, 1e-3}})}}},
         {1, 2, 3, 4}},
        {"two stations, one group",
         {{10, {Target(20, 0, {{T::kR, 1e-3}}), Target(30, 0, {{T::kR, 1e-3}})}},
          {20, {Target(10, 0, {{T::kR, 1e-3}}), Target(30, 0, {{T::kR, 1e-3}})}}},
         {1, -1, 2, -2}},
        {"an unplanned direction joins nothing",
         {{10,
           {Target(20, 0, {{T::kR, 1e-3}}), Target(30, 0, {{T::kR, 1e-7}, {T::kE, 0.002}}),
            Target(30, 0, {{T::kR, 1e-3}})}}},
         {1, -1}},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> setArgs;
        const auto records = KxNetPlanBuilder::Build(c.stations, {}, TestProject(false));
        for (const auto& r : records)
            if (r.obs.type == kxNetDirection) setArgs.push_back(r.setArg);
        EXPECT_EQ(setArgs, c.setArgs) << c.name;
        // The number of sets equals the number of positive arguments, as each set has one opening
        // record.
        EXPECT_EQ(KxNetPlanBuilder::SetCount(records),
                  std::count_if(c.setArgs.begin(), c.setArgs.end(), [](std::int64_t a) { return a > 0; }))
            << c.name;
    }
}

TEST(KxNetPlanBuilder, BaselinesNeedAllThreeComponentsAndAReferenceSystem)
{
    using T = KxNetPlanTarget;
    // Target 30 lacks the Z component, so it adds nothing to the count or to the records.
    const std::vector<KxNetPlanStation> stations = {
        {10,
         {Target(20, 2, {{T::kDX, 0.003}, {T::kDY, 0.004}, {T::kDZ, 0.005}}),
          Target(30, 0, {{T::kDX, 0.003}, {T::kDY, 0.004}})}}};
    // The count looks at the stations alone and stays 3 even where Build, without a conversion to
    // WGS, returns no baseline records.
    EXPECT_EQ(KxNetPlanBuilder::CountObservations(stations), 3);
    EXPECT_TRUE(KxNetPlanBuilder::Build(stations, {}, TestProject(false)).empty());
    const auto records = KxNetPlanBuilder::Build(stations, {}, TestProject(true));
    ASSERT_EQ(records.size(), 3u);
    // Differences after the conversion: north 100, east 100 and twice the height difference of 10.
    // The three records share one type, so their order X, Y, Z is what tells them apart.
    const double differences[] = {100.0, 100.0, 20.0};
    const double sigmas[] = {0.003, 0.004, 0.005};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(records[k].obs.type, kxNetBaseline);
        EXPECT_EQ(records[k].obs.group, 2);
        EXPECT_EQ(records[k].obs.to, 2);
        EXPECT_NEAR(records[k].obs.value, differences[k], 1e-9) << k;
        EXPECT_EQ(records[k].obs.sigma, sigmas[k]);
    }
}

TEST(KxNetPlanBuilder, ControlRecordsOfNetworkPointsComeFirst)
{
    using T = KxNetPlanTarget;
    const std::vector<KxNetPlanStation> stations = {{10, {Target(20, 0, {{T::kE, 0.002}})}}};
    // Point 40 has network index -1 and is dropped; the other two keep the order of this list, not
    // that of the network.
    const KxNetPlanControl controls[] = {{20, 2, 1500}, {40, 1, 1000}, {10, 3, 0}};
    const auto records = KxNetPlanBuilder::Build(stations, controls, TestProject(false));
    ASSERT_EQ(records.size(), 3u);
    // A control record holds the point in the from field and the control's second value in the to
    // field, which is no point here. The third value is scaled by 1e-6: 1500 becomes 0.0015, and 0
    // stays 0.
    EXPECT_EQ(records[0].obs, (KxNetObs{kxNetFixed, 0, 2, 2, 0.0, 0.0015}));
    EXPECT_EQ(records[1].obs, (KxNetObs{kxNetFixed, 0, 1, 3, 0.0, 0.0}));
    EXPECT_EQ(records[2].obs.type, kxNetDistance);
    // The network points are the station and its target; point 30 is in the store but not in the
    // plan, so it is not listed.
    EXPECT_EQ(KxNetPlanBuilder::NetworkPoints(stations), (std::vector<std::int64_t>{10, 20}));
}
} // namespace kxnetplanbuildertest
