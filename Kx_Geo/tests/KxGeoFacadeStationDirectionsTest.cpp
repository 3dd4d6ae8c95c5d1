// KxGeoFacade: every direction of a station - the first station of the name in the store that has directions to
// placed project points gives them (targets as point indices, in target order, directions to unknown or unplaced
// points left out); else the network's largest direction set of the station, reduced into the projection.

#include "facade/KxGeoFacade.h"

#include "KxGeoFacadeTestProject.h"
#include "api/KxNet.h"

#include <gtest/gtest.h>

namespace kxgeostationdirectionstest
{
/// A network whose station N has one direction set: P at 10 gon, Q at 20 gon.
class DirectionSetNetwork : public KxNet
{
public:
    mutable QList<int> reduced;

    std::int64_t GetAzimuths(const QString& station, std::vector<std::int64_t>& targets,
                             std::vector<double>& directions, std::vector<double>* sigmas, int reduce) const override
    {
        reduced.append(reduce);
        if (station != QStringLiteral("N")) return 0;
        targets.insert(targets.end(), {1, 2});
        directions.insert(directions.end(), {10, 20});
        if (sigmas) sigmas->insert(sigmas->end(), {0.0005, 0.0006});
        return 2;
    }
};

void AddStation(KxGeoFacade& geo, const char* name, QList<KxObsTarget> targets)
{
    geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(name), QString(), std::move(targets)}, -1, 0);
}

KxObsTarget Sight(const char* name, double direction)
{
    return KxGeoFacadeTestTarget(name, kxObsDirection | kxObsDistance, 100, direction);
}
} // namespace kxgeostationdirectionstest

using kxgeostationdirectionstest::AddStation;
using kxgeostationdirectionstest::DirectionSetNetwork;
using kxgeostationdirectionstest::Sight;

TEST(KxGeoFacadeStationDirections, TheStoresStationFirstThenTheNetworksLargestSet)
{
    KxGeoFacadeTestProject project;
    project.Add("N", 0, 0);
    project.Add("P", 0, 100);
    project.Add("Q", 100, 0);
    project.AddUnplaced("U");
    DirectionSetNetwork net;
    KxGeoFacade geo(project);
    EXPECT_FALSE(geo.GetAzimuths(QStringLiteral("N"))) << "neither store nor network";
    project.net = &net;

    const auto fromNet = geo.GetAzimuths(0);
    ASSERT_TRUE(fromNet);
    ASSERT_EQ(fromNet->size(), 2);
    EXPECT_EQ((*fromNet)[1].point, 2);
    EXPECT_DOUBLE_EQ((*fromNet)[1].direction.value, 20);
    EXPECT_DOUBLE_EQ((*fromNet)[1].direction.sigma, 0.0006);
    EXPECT_EQ(net.reduced.back(), 1) << "the network's directions come reduced";
    EXPECT_FALSE(geo.GetAzimuths(QStringLiteral("X")));

    // A station of the name without directions to placed points leaves the answer to the next one of the name.
    AddStation(geo, "N", {Sight("U", 5), Sight("Z", 6), KxGeoFacadeTestTarget("P", kxObsDistance, 100, 0)});
    AddStation(geo, "N", {Sight("Q", 150), Sight("U", 7), Sight("P", 50)});
    AddStation(geo, "N", {Sight("P", 300)});
    net.reduced.clear();
    const auto stored = geo.GetAzimuths(QStringLiteral("N"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2);
    EXPECT_EQ((*stored)[0].point, 2);
    EXPECT_DOUBLE_EQ((*stored)[0].direction.value, 150);
    EXPECT_DOUBLE_EQ((*stored)[0].direction.sigma, 0.0003);
    EXPECT_EQ((*stored)[1].point, 1);
    EXPECT_DOUBLE_EQ((*stored)[1].direction.value, 50);
    EXPECT_TRUE(net.reduced.isEmpty()) << "the store answered";
}
