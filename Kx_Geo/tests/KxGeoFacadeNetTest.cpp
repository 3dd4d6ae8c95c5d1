// KxGeoFacade: measured values between named points come from the observation store first and, where it has
// none, from the project's network (values reduced into the projection, listed, never averaged by the network);
// without a network part nothing is found.

#include "facade/KxGeoFacade.h"

#include "api/KxNet.h"
#include "KxGeoFacadeTestProject.h"
#include "KxGeoDialogFamilyRestore.h"

#include <gtest/gtest.h>

namespace
{
/// A network that holds listed observations between named points and records how it was asked.
class NetTestNetwork : public KxNet
{
public:
    // One measured row, held in the direction it was observed. List decides for each query whether
    // the row is read forward or in reverse, so the test tables hold a pair once per measurement
    // and not mirrored.
    struct Value
    {
        QString from, to;
        double value, sigma;
    };
    QList<Value> distances;
    QList<Value> heights;
    // The queries are const, hence mutable logs. Distances and heights append the flag word they
    // were asked with; distances, direction sets and bearings append the reduce switch. A height
    // query leaves the second log untouched and a baseline query both, so back() can stem from an
    // earlier call.
    mutable QList<unsigned> flags;
    mutable QList<int> reduced;

    // A distance is the same both ways, so reverse rows keep their sign (factor 1).
    int GetHzDist(const QString& from, const QString& to, double* values, int capacity, double* sigmas,
                  int* reversed, unsigned asked, int reduce) const override
    {
        flags.append(asked);
        reduced.append(reduce);
        return List(distances, from, to, values, capacity, sigmas, reversed, asked, 1);
    }
    // Read backwards a height difference changes its sign, hence the factor -1: a row P to N of
    // 2.5 answers N to P with -2.5.
    int GetHeight(const QString& from, const QString& to, double* values, int capacity, double* sigmas, int* reversed,
                  unsigned asked) const override
    {
        flags.append(asked);
        return List(heights, from, to, values, capacity, sigmas, reversed, asked, -1);
    }
    // Looks at the station only: for N any list of targets gets 10, 20, 30 and so on, even names
    // that appear in no table. Both arrays must have room for targets.size() entries.
    int GetAzimuths(const QString& station, const QStringList& targets, double* directions, double* sigmas,
                    int reduce) const override
    {
        reduced.append(reduce);
        if (station != QStringLiteral("N"))
            return 0;
        for (qsizetype i = 0; i < targets.size(); ++i) {
            directions[i] = 10.0 * (i + 1);
            sigmas[i] = 0.0005;
        }
        return 1;
    }
    int GetBearing(const QString& from, const QString& to, double* bearing, double* sigma, int reduce) const override
    {
        reduced.append(reduce);
        if (from != QStringLiteral("N") || to != QStringLiteral("P"))
            return 0;
        *bearing = 123.4567;
        *sigma = 0.0007;
        return 1;
    }
    // The third coordinate echoes the local argument, so that a test can read back what the facade
    // passed on.
    int GetBaseline(const QString& from, const QString& to, double xyz[3], int local, int) const override
    {
        if (from != QStringLiteral("N") || to != QStringLiteral("P"))
            return 0;
        xyz[0] = 1;
        xyz[1] = 2;
        xyz[2] = local;
        return 1;
    }

private:
    /// Forward values as they stand, with flag 2 the reverse ones too (reversed 1, height differences negated).
    static int List(const QList<Value>& table, const QString& from, const QString& to, double* values, int capacity,
                    double* sigmas, int* reversed, unsigned asked, double reverseSign)
    {
        int count = 0;
        for (const Value& v : table) {
            const bool forward = v.from == from && v.to == to;
            // Only bit 2 of the flag word opens the reverse rows; forward rows match whatever was
            // asked, so 0 yields forward values alone.
            const bool reverse = (asked & 2u) && v.from == to && v.to == from;
            // Rows beyond the capacity are dropped without a sign. The result counts what was
            // written, so a caller can suspect a cut list only when the count equals its capacity.
            if ((!forward && !reverse) || count >= capacity)
                continue;
            values[count] = reverse ? reverseSign * v.value : v.value;
            sigmas[count] = v.sigma;
            reversed[count] = reverse ? 1 : 0;
            ++count;
        }
        return count;
    }
};

} // namespace

TEST(KxGeoFacadeNet, DistancesMeasuredOnlyInTheNetworkComeFromIt)
{
    KxGeoFacadeTestProject project;
    NetTestNetwork net;
    // N-P is held once each way and N-Q once. The store later gets its own N-Q of 80.004, which
    // differs from the 80.0 here so that the value tells which source answered.
    net.distances = {{"N", "P", 150.002, 0.002}, {"P", "N", 149.998, 0.004}, {"N", "Q", 80.0, 0.002}};
    KxGeoFacade geo(project);
    EXPECT_TRUE(geo.GetHzDist(QStringLiteral("N"), QStringLiteral("P"), 3).isEmpty()) << "no network part";
    project.net = &net;
    geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("N"), QString(),
                                                 {KxGeoFacadeTestTarget("Q", kxObsDistance, 80.004, 0)}},
                          -1, 0);

    // The store has a station N by now, but without a sight to P. A station of the right name is
    // therefore not enough to keep the network from being asked.
    const QList<KxObsPairQuery::Found> found = geo.GetHzDist(QStringLiteral("N"), QStringLiteral("P"), 3);
    ASSERT_EQ(found.size(), 2);
    EXPECT_DOUBLE_EQ(found[0].value, 150.002);
    EXPECT_DOUBLE_EQ(found[0].sigma, 0.002);
    EXPECT_EQ(found[0].direction, 0);
    EXPECT_DOUBLE_EQ(found[1].value, 149.998);
    EXPECT_EQ(found[1].direction, 1);
    EXPECT_EQ(net.flags.back(), 2u) << "listed, never the network's mean";
    EXPECT_EQ(net.reduced.back(), 1) << "reduced into the projection";

    EXPECT_EQ(geo.GetHzDist(QStringLiteral("N"), QStringLiteral("P"), 1).size(), 1) << "forward only";
    // The length of the log is kept before the next query; an unchanged length afterwards proves
    // that no distance query reached the network.
    const qsizetype asked = net.flags.size();
    const QList<KxObsPairQuery::Found> stored = geo.GetHzDist(QStringLiteral("N"), QStringLiteral("Q"), 3);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_DOUBLE_EQ(stored[0].value, 80.004) << "the store answers first";
    EXPECT_EQ(net.flags.size(), asked) << "the network is not asked then";
}

// A pair the network holds more often than the first room takes: every value comes through.
TEST(KxGeoFacadeNet, EveryListedNetworkValueComesThrough)
{
    KxGeoFacadeTestProject project;
    NetTestNetwork net;
    // The last row, i = 39, is 100 + 0.039 = 100.039. Since List cuts at the capacity, a query
    // that settled for a first short answer would miss it.
    for (int i = 0; i < 40; ++i)
        net.distances.append({"N", "P", 100.0 + i * 0.001, 0.002});
    project.net = &net;
    const KxGeoFacade geo(project);
    const QList<KxObsPairQuery::Found> found = geo.GetHzDist(QStringLiteral("N"), QStringLiteral("P"), 0);
    ASSERT_EQ(found.size(), 40);
    EXPECT_DOUBLE_EQ(found.back().value, 100.039);
}

TEST(KxGeoFacadeNet, HeightsDirectionsBearingsAndBaselinesFallBack)
{
    KxGeoFacadeTestProject project;
    project.Add("N", 0, 0);
    NetTestNetwork net;
    // Held from P to N only, so a question from N to P can be met by the reverse reading alone.
    net.heights = {{"P", "N", 2.5, 0.001}};
    const QStringList pq{QStringLiteral("P"), QStringLiteral("Q")};
    KxGeoFacade geo(project);
    EXPECT_FALSE(geo.GetAzimuths(QStringLiteral("N"), pq));
    EXPECT_FALSE(geo.GetBearing(QStringLiteral("N"), QStringLiteral("P")));
    double xyz[3] = {};
    EXPECT_EQ(geo.GetBaseline(QStringLiteral("N"), QStringLiteral("P"), xyz, 0, 0), 0);
    // The same facade found nothing a moment ago and must answer now, so the network has to be
    // fetched from the project at each query and not kept from construction.
    project.net = &net;

    const QList<KxObsPairQuery::Found> heights = geo.GetHeight(QStringLiteral("N"), QStringLiteral("P"), 3);
    ASSERT_EQ(heights.size(), 1);
    EXPECT_DOUBLE_EQ(heights[0].value, -2.5) << "the reverse height difference negated";
    EXPECT_EQ(heights[0].direction, 1);
    EXPECT_TRUE(geo.GetHeight(QStringLiteral("N"), QStringLiteral("P"), 0).isEmpty());

    // Asks by point index; 0 is N, the only point added. The network compares names, so the index
    // has to be turned into "N" on the way. The second target then gets 10 * (1 + 1) = 20.
    const auto directions = geo.GetAzimuths(0, pq);
    ASSERT_TRUE(directions);
    ASSERT_EQ(directions->size(), 2);
    EXPECT_DOUBLE_EQ((*directions)[1].value, 20.0);
    EXPECT_DOUBLE_EQ((*directions)[1].sigma, 0.0005);
    EXPECT_FALSE(geo.GetAzimuths(QStringLiteral("X"), pq));
    // A set-up of the store that saw both targets answers instead of the network.
    geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("N"), QString(),
                                                 {KxGeoFacadeTestTarget("P", kxObsDirection, 0, 50),
                                                  KxGeoFacadeTestTarget("Q", kxObsDirection, 0, 50)}},
                          -1, 0);
    // Both stored directions are 50, unlike the network's 10 and 20, so 50 for the second target
    // can only come from the store.
    const auto stored = geo.GetAzimuths(QStringLiteral("N"), pq);
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ((*stored)[1].value, 50.0);

    const auto bearing = geo.GetBearing(QStringLiteral("N"), QStringLiteral("P"));
    ASSERT_TRUE(bearing) << "the store's station has no orientation: the network's bearing";
    EXPECT_DOUBLE_EQ(bearing->value, 123.4567);
    EXPECT_EQ(net.reduced.back(), 1);
    EXPECT_EQ(geo.GetBaseline(QStringLiteral("N"), QStringLiteral("P"), xyz, 1, 0), 1);
    EXPECT_DOUBLE_EQ(xyz[1], 2);
    EXPECT_DOUBLE_EQ(xyz[2], 1) << "the local switch reaches the network";
}

// What the network holds already counts as held by the project: a user station that repeats it adds nothing.
TEST(KxGeoFacadeNet, UserStationDropsWhatTheNetworkHolds)
{
    KxGeoFacadeTestProject project;
    NetTestNetwork net;
    // The user station measures N to P while the network holds P to N, and the values are 1 mm
    // apart. The repeat must be recognised against the direction and without exact equality.
    net.distances = {{"P", "N", 150.0, 0.002}};
    project.net = &net;
    KxGeoFacade geo(project);
    EXPECT_FALSE(geo.AddUserStation(
        {QStringLiteral("N"), QString(), {KxGeoFacadeTestTarget("P", kxObsDistance, 150.001, 0)}}, false));
    EXPECT_EQ(geo.GetStationCount(2), 0);
    // Both directions from N are in one of the network's sets: only the new distance stays.
    ASSERT_TRUE(geo.AddUserStation({QStringLiteral("N"), QString(),
                                    {KxGeoFacadeTestTarget("P", kxObsDirection, 0, 10),
                                     KxGeoFacadeTestTarget("Q", kxObsDistance | kxObsDirection, 80, 20)}},
                                   false));
    // The target P had only a direction and disappears altogether. Q came with distance and
    // direction: the direction counts as held, the distance N-Q is not in the table, so Q stays
    // with its distance flag alone.
    const KxObsStationRecord& added = *geo.GetObsData()->GetStation(0);
    ASSERT_EQ(added.targets.size(), 1);
    EXPECT_EQ(added.targets[0].name, QStringLiteral("Q"));
    EXPECT_EQ(added.targets[0].flags & (kxObsDistance | kxObsDirection), kxObsDistance);
}

namespace
{
/// A network that holds GNSS baselines or none.
class BaselineNetwork : public KxNet
{
public:
    int baselines = 0;
    // Kind 9 must be the number the facade asks with; otherwise the last start below would not be
    // counted.
    int HasObsType(int kind) const override { return kind == 9 && baselines ? 1 : 0; }
};

int g_gnssTraverseStarts = 0;

// Counts this one function name only, so another dialog started through the family would not
// disturb the count.
KxTaskDialog* CountGnssTraverse(KxTaskCall& call, KxGeoFacade&)
{
    if (call.function == QStringLiteral("RunGpsTraverseDialog")) ++g_gnssTraverseStarts;
    return nullptr;
}
} // namespace

// The GNSS traverse works on the baselines of the project's network: without a network or without baselines its
// dialog does not start.
TEST(KxGeoFacadeNet, GnssTraverseStartsOnlyWithTheNetworksBaselines)
{
    // The dialog family is set on the class and outlives a single facade, so it must not leak into
    // other tests. Declared first, the guard is destroyed last.
    const KxGeoDialogFamilyRestore restoreFamily;
    KxGeoFacadeTestProject project;
    KxGeoFacade geo(project);
    BaselineNetwork network;
    KxGeoFacade::SetDialogFamily(CountGnssTraverse);
    g_gnssTraverseStarts = 0;
    // The first two calls report available as true although no dialog starts. The counter, not
    // this result, separates a refused start from a real one.
    const auto start = [&geo] {
        KxTaskCall call;
        call.function = QStringLiteral("RunGpsTraverseDialog");
        geo.RunTask(call);
        return call.available;
    };
    EXPECT_TRUE(start());
    project.net = &network;
    EXPECT_TRUE(start());
    EXPECT_EQ(g_gnssTraverseStarts, 0);
    network.baselines = 1;
    start();
    EXPECT_EQ(g_gnssTraverseStarts, 1);
    KxGeoFacade::SetDialogFamily(nullptr);
}
