// KxObsLevelGraph and the levelling lines of KxObsData: connection codes, node types, rings, the ordering of the
// connections into lines (against a literal reference that moves array entries as the ordering is described) and
// the network records of whole lines, with hand-computed sums.

#include "obs/KxObsData.h"
#include "obs/KxObsLevelGraph.h"
#include "obs/KxObsTable.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// The ordering as described, on a plain array: scan for a connection with a known end, turn it to start there,
/// move each next leg (the first after the current one that touches the end) right behind the current one.
QList<std::int64_t> ReferenceOrderLines(QList<KxLevelConnection>& c, const QList<bool>& known)
{
    const auto turn = [](KxLevelConnection& x) {
        std::swap(x.from, x.to);
        x.code = (x.code % 10) * 10 + x.code / 10;
    };
    QList<std::int64_t> ends;
    qsizetype p = 0;
    while (p < c.size()) {
        qsizetype q = p;
        while (q < c.size() && !known[c[q].from] && !known[c[q].to])
            ++q;
        if (q == c.size())
            break;
        if (!known[c[q].from])
            turn(c[q]);
        c.move(q, p);
        qsizetype cur = p;
        while (!known[c[cur].to]) {
            qsizetype n = cur + 1;
            while (n < c.size() && c[n].from != c[cur].to && c[n].to != c[cur].to)
                ++n;
            if (n == c.size())
                break;
            if (c[n].from != c[cur].to)
                turn(c[n]);
            c.move(n, cur + 1);
            ++cur;
        }
        if (known[c[cur].to]) {
            ends.append(cur + 1);
            p = cur + 1;
        } else {
            ++p;
        }
    }
    return ends;
}

KxObsTarget LevelTarget(const char* name, double dH, double setups = 2, double sigma = 0.001)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsHeight;
    t.e = 50;
    t.dH = dH;
    t.sigmaE = -setups;
    t.sigmaDH = sigma;
    return t;
}

void LevelAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}
} // namespace

TEST(KxObsLevelGraph, CountCodesStopAtNine)
{
    KxObsLevelGraph graph;
    for (int i = 0; i < 3; ++i)
        graph.Add(0, 1);
    graph.Add(1, 0);
    for (int i = 0; i < 10; ++i)
        graph.Add(2, 3);
    graph.Add(4, 4);
    EXPECT_EQ(graph.Connections(), (QList<KxLevelConnection>{{0, 1, 31}, {2, 3, 90}}));
}

TEST(KxObsLevelGraph, NodeTypesAndRings)
{
    KxObsLevelGraph chain;
    chain.Add(0, 1); // A - B - C, and D to A, B... : B has three neighbours
    chain.Add(1, 2);
    chain.Add(3, 1);
    EXPECT_EQ(chain.Classify(5), QList<int>({1, 3, 1, 1, 0}));
    KxObsLevelGraph line;
    line.Add(0, 1);
    line.Add(1, 2);
    EXPECT_EQ(line.Classify(3), QList<int>({1, 2, 1}));
    // A ring of names 4 -> 1 -> 3 -> 4 beside a chain 0 - 2: the ring is cut at its first two names in list order.
    KxObsLevelGraph ring;
    ring.Add(4, 1);
    ring.Add(1, 3);
    ring.Add(3, 4);
    ring.Add(0, 2);
    EXPECT_EQ(ring.Classify(5), QList<int>({1, 1, 1, 1, 2}));
}

// Random graphs over a few names, some known: the fast ordering gives the reference's order, turns and line ends.
TEST(KxObsLevelGraph, OrderLinesAsTheReference)
{
    QRandomGenerator random(4711);
    for (int round = 0; round < 300; ++round) {
        const int names = 3 + random.bounded(8);
        KxObsLevelGraph graph;
        const int legs = 1 + random.bounded(14);
        for (int i = 0; i < legs; ++i)
            graph.Add(random.bounded(names), random.bounded(names));
        QList<bool> known(names);
        for (int i = 0; i < names; ++i)
            known[i] = random.bounded(3) == 0;
        QList<KxLevelConnection> reference = graph.Connections();
        const QList<std::int64_t> referenceEnds = ReferenceOrderLines(reference, known);
        const QList<std::int64_t> ends = graph.OrderLines(known);
        ASSERT_EQ(ends, referenceEnds) << round;
        ASSERT_EQ(graph.Connections(), reference) << round;
    }
}

TEST(KxObsLevelGraph, LineBetweenKnownPointsIsOneRecord)
{
    // P and Q are network points; X, Y not. P -> X twice (pooled), X -> Y once levelled and once trigonometric,
    // Q -> Y back.
    KxObsTestPoints points({{"P", 0, 0, 0, 100}, {"X", -1, 0, 0, 0}, {"Y", -1, 0, 0, 0}, {"Q", 1, 0, 0, 0}});
    KxObsData data(&points);
    LevelAdd(data, "P", {LevelTarget("X", 1.000, 2, 0.001), LevelTarget("X", 1.004, 2, 0.001)});
    KxObsTarget trig;
    trig.name = QStringLiteral("Y");
    trig.flags = kxObsHeight;
    trig.dH = -0.498;
    trig.sigmaDH = 0.002;
    LevelAdd(data, "X", {LevelTarget("Y", -0.500, 2, 0.001), trig});
    LevelAdd(data, "Q", {LevelTarget("Y", 0.250, 4, 0.002)});
    QList<int> types;
    QList<std::int64_t> ends;
    const QStringList names{"P", "X", "Y", "Q"};
    const KxObsLevelGraph graph = data.DetectHeightNodes(names, types, &ends, true);
    EXPECT_EQ(types, QList<int>({3, 0, 0, 3}));
    ASSERT_EQ(ends, QList<std::int64_t>({3}));
    EXPECT_EQ(graph.Connections(), (QList<KxLevelConnection>{{0, 1, 20}, {1, 2, 10}, {2, 3, 1}}));

    KxObsTable table;
    KxNetObsSetup setup;
    setup.traverses = true;
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadNetObs(kxNetLevelled, table, setup, feedback), 1);
    // Legs: 1.002 (sigma 0.001 / sqrt 2); (1e6 * -0.5 + 250000 * -0.498) / 1.25e6 (sigma 1 / sqrt 1.25e6); -0.250
    // (0.002).
    const double leg2 = (1e6 * -0.5 + 250000 * -0.498) / 1.25e6;
    const double sigma = std::sqrt(0.001 * 0.001 / 2 + 1 / 1.25e6 + 0.002 * 0.002);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetObs(0).from, 1);
    EXPECT_EQ(table.GetObs(0).to, 2);
    EXPECT_NEAR(table.GetObs(0).value, 1.002 + leg2 - 0.250, 1e-12);
    EXPECT_NEAR(table.GetObs(0).sigma, sigma, 1e-12);
    EXPECT_EQ(table.GetObs(0).group, 0);
}

TEST(KxObsLevelGraph, LineEndingAtAnUnknownPointGivesNothing)
{
    KxObsTestPoints points({{"P", 0, 0, 0, 100}, {"X", -1, 0, 0, 1e100}, {"Y", -1, 0, 0, 1e100}});
    KxObsData data(&points);
    LevelAdd(data, "P", {LevelTarget("X", 1.0)});
    LevelAdd(data, "X", {LevelTarget("Y", 1.0)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.traverses = true;
    KxRecordingFeedback feedback;
    EXPECT_EQ(data.LoadNetObs(kxNetLevelled, table, setup, feedback), 0);
    EXPECT_EQ(table.GetCount(), 0);
    // By heights instead of network indices nothing else is known either.
    QList<int> types;
    QList<std::int64_t> ends;
    data.DetectHeightNodes({"P", "X", "Y"}, types, &ends, false);
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(types, QList<int>({3, 0, 0}));
}
