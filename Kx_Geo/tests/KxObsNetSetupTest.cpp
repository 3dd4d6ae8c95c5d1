// KxObsData::LoadNetObs and KxObsTable: network records of one kind from the stations - the points taken, pooling
// of repeated observations, direction sets, standard errors from the rules and their floor - against hand
// calculations (weights 1 / sigma^2; rule terms as the standard-error rules define them).

#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
KxObsTarget SetupTarget(const char* name, uint32_t flags, double value, double sigma, double sigmaE = 0.002)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.sigmaE = sigmaE;
    if (flags & kxObsDistance)
        t.e = value;
    if (flags & kxObsDirection) {
        t.hz = value;
        t.sigmaHz = sigma;
    }
    if (flags & (kxObsHeight | kxObsZenith)) {
        t.dH = value;
        t.sigmaDH = sigma;
    }
    if (flags == kxObsDistance)
        t.sigmaE = sigma;
    return t;
}

/// A (net 0) at the origin, B (net 1) 100 m east, C (net 2) 100 m north, D without network index, E (net 3).
KxObsTestPoints& SetupPoints()
{
    static KxObsTestPoints points({{"A", 0, 0, 0, 100},
                                   {"B", 1, 100, 0, 101.232},
                                   {"C", 2, 0, 100, 100},
                                   {"D", -1, 50, 50, 100},
                                   {"E", 3, 100, 100, 100}});
    return points;
}

void SetupAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}

std::int64_t SetupLoad(const KxObsData& data, unsigned kind, KxObsTable& table, const KxNetObsSetup& setup = {})
{
    KxRecordingFeedback feedback;
    return data.LoadNetObs(kind, table, setup, feedback);
}

constexpr uint32_t kxSetupLevelled = kxObsDistance | kxObsHeight;

/// A set-up that lists into the rows.
KxNetObsSetup SetupListing(QList<KxNetSetupRow>& rows)
{
    KxNetObsSetup setup;
    setup.list = true;
    setup.rows = &rows;
    return setup;
}
} // namespace

// Twice A -> B, once B -> A: one record from A to B with the weighted mean of the three.
TEST(KxObsNetSetup, DistancesOfBothDirectionsPool)
{
    KxObsData data(&SetupPoints());
    SetupAdd(data, "A", {SetupTarget("B", kxObsDistance, 100.002, 0.002), SetupTarget("C", kxObsDistance, 99.99, 0)});
    SetupAdd(data, "B", {SetupTarget("A", kxObsDistance, 100.000, 0.004)});
    SetupAdd(data, "A", {SetupTarget("B", kxObsDistance, 100.004, 0.002)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.average = true;
    ASSERT_EQ(SetupLoad(data, kxNetDistance, table, setup), 2);
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetObs(0), (KxNetObs{kxNetDistance, 0, 1, 2, (250000 * 200.006 + 62500 * 100.0) / 562500,
                                         1 / std::sqrt(562500.0)}));
    // The stored sigma 0 is raised to the floor.
    EXPECT_EQ(table.GetObs(1), (KxNetObs{kxNetDistance, 0, 1, 3, 99.99, 1e-7}));

    // Without pooling every observation stays, ordered by from and to.
    KxObsTable plain;
    ASSERT_EQ(SetupLoad(data, kxNetDistance, plain), 4);
    EXPECT_EQ(plain.GetObs(0).value, 100.002);
    EXPECT_EQ(plain.GetObs(1).value, 100.004);
    EXPECT_EQ(plain.GetObs(2).to, 3);
    EXPECT_EQ(plain.GetObs(3).from, 2);
}

// +1.234 m from P (net 4) to Q (net 2) and -1.230 m back: P -> Q 1.232, handed over from Q to P as -1.232.
TEST(KxObsNetSetup, LevelledHeightDifferencesPoolToTheLowerIndex)
{
    KxObsTestPoints points({{"P", 4, 0, 0, 0}, {"Q", 2, 0, 0, 0}});
    KxObsData data(&points);
    SetupAdd(data, "P", {SetupTarget("Q", kxSetupLevelled, 1.234, 0.001, -2)});
    SetupAdd(data, "Q", {SetupTarget("P", kxSetupLevelled, -1.230, 0.001, -2)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.average = true;
    ASSERT_EQ(SetupLoad(data, kxNetLevelled, table, setup), 1);
    EXPECT_EQ(table.GetObs(0).from, 3);
    EXPECT_EQ(table.GetObs(0).to, 5);
    EXPECT_NEAR(table.GetObs(0).value, -1.232, 1e-12);
    EXPECT_EQ(table.GetObs(0).group, 0);
    // The other kind of height difference finds nothing here.
    KxObsTable other;
    EXPECT_EQ(SetupLoad(data, kxNetHeight, other, setup), 0);
}

TEST(KxObsNetSetup, DirectionSetsPerStationAndPointsOutsideTheNetwork)
{
    KxObsData data(&SetupPoints());
    SetupAdd(data, "C", {SetupTarget("A", kxObsDirection, 100, 0.0003), SetupTarget("B", kxObsDirection, 150, 0)});
    SetupAdd(data, "A", {SetupTarget("B", kxObsDirection, 0, 0.0003), SetupTarget("D", kxObsDirection, 50, 0.0003),
                         SetupTarget("C", kxObsDirection, 300, 0.0003)});
    SetupAdd(data, "D", {SetupTarget("A", kxObsDirection, 0, 0.0003), SetupTarget("B", kxObsDirection, 9, 0.0003)});
    SetupAdd(data, "A", {SetupTarget("E", kxObsDirection, 50, 0.0003), SetupTarget("C", kxObsDirection, 300, 0.0003)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.average = true; // directions never pool
    ASSERT_EQ(SetupLoad(data, kxNetDirection, table, setup), 6);
    // Three sets (D is no network point: neither its station nor the target D counts), ordered by their station.
    ASSERT_EQ(table.GetStationCount(), 3);
    EXPECT_EQ(table.GetSetSize(0), 2);
    EXPECT_EQ(table.GetSetSize(1), 2);
    EXPECT_EQ(table.GetSetSize(2), 2);
    const std::int64_t order[][2] = {{1, 2}, {1, 3}, {1, 3}, {1, 4}, {3, 1}, {3, 2}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table.GetObs(i).from, order[i][0]) << i;
        EXPECT_EQ(table.GetObs(i).to, order[i][1]) << i;
        EXPECT_EQ(table.GetObs(i).group, 0) << i;
    }
    EXPECT_EQ(table.GetObs(5).sigma, 1e-7);
}

// Rule mode 1 adds the terms: distances 4 mm + 4 ppm of the points' distance, divided by the root of the count
// for a pooled record.
TEST(KxObsNetSetup, RuleSigmasOfDistancesFollowThePointsDistance)
{
    KxObsData data(&SetupPoints());
    SetupAdd(data, "A", {SetupTarget("B", kxObsDistance, 100.01, 0.5), SetupTarget("E", kxObsDistance, 141.4, 0.5)});
    SetupAdd(data, "B", {SetupTarget("A", kxObsDistance, 100.00, 0.5)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.rule = {4, 4, 0, 0};
    setup.ruleMode = 1;
    setup.average = true;
    ASSERT_EQ(SetupLoad(data, kxNetDistance, table, setup), 2);
    EXPECT_NEAR(table.GetObs(0).sigma, (0.004 + 100 * 4e-6) / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(table.GetObs(1).sigma, 0.004 + std::hypot(100.0, 100.0) * 4e-6, 1e-12);
}

// A levelling line of 400 m with 4 set-ups under 2 mm + 2 mm / sqrt(km) + 0.5 mm / sqrt(set-ups): the length
// enters the term per kilometre and the count the term per set-up - never the count as a length.
TEST(KxObsNetSetup, LevelledRuleTakesLengthAndSetupsApart)
{
    KxObsTestPoints points({{"P", 0, 0, 0, 0}, {"Q", 1, 0, 0, 0}});
    KxObsData data(&points);
    KxObsTarget line = SetupTarget("Q", kxSetupLevelled, 1.5, 0.001, -4);
    line.e = 400;
    SetupAdd(data, "P", {line});
    struct Case
    {
        KxStdError::Rule rule;
        double expected;
    } cases[] = {
        {{2, 2, 0.5, 0}, 0.002 + std::sqrt(0.4) * 0.002 + 2 * 0.0005},
        {{2, 2, 0, 0}, 0.002 + std::sqrt(0.4) * 0.002},
    };
    for (const Case& c : cases) {
        KxObsTable table;
        KxNetObsSetup setup;
        setup.rule = c.rule;
        setup.ruleMode = 1;
        ASSERT_EQ(SetupLoad(data, kxNetLevelled, table, setup), 1);
        EXPECT_NEAR(table.GetObs(0).sigma, c.expected, 1e-12) << c.rule[2];
    }
}

// A trigonometric height difference without a distance of its own takes the distance observed between the points.
TEST(KxObsNetSetup, HeightRuleTakesTheObservedDistance)
{
    KxObsData data(&SetupPoints());
    SetupAdd(data, "A", {SetupTarget("C", kxObsHeight, 0.01, 0.001, 0)});
    SetupAdd(data, "C", {SetupTarget("A", kxObsDistance, 70.0, 0.003)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.rule = {2, 0, 2, 50};
    setup.ruleMode = 1;
    ASSERT_EQ(SetupLoad(data, kxNetHeight, table, setup), 1);
    EXPECT_NEAR(table.GetObs(0).sigma, 0.002 + 70 * 2e-6 + 70 * 70 * 50e-9, 1e-12);
}

// A horizontal sight (100 gon) with k = 0.13 and R = 6371 km: CORR2 = ArcTan(b, 0.87 b^2 / 2R + h) - zc, which
// grows with the distance; CORR1 from ih - th. Values from the steps of the reduction in Python (math.atan2,
// rho = 63.66197723 both ways, so h is not quite 0 at 100 gon):
//   z0 = 100 / rho; h = b cos(z0) / sin(z0); zc = atan2(b, h) rho; corr1 = atan2(b, h + imt) rho - zc;
//   corr2 = atan2(b, 0.87 b^2 / (2 * 6371000) + h) rho - zc
TEST(KxObsNetSetup, ZenithReduction)
{
    KxObsData data;
    struct Case
    {
        double b, imt, corr1, corr2;
    } cases[] = {
        {1000, 0, 0, -0.0043467210880550056},
        {2000, 0, 0, -0.008693442135594864},
        {100, 1.5, -0.9548580483951099, -0.000434672109477674},
    };
    for (const Case& c : cases) {
        double corr[4] = {9, 9, 9, 9};
        const double reduced = data.ReduceZenith(0, 0, c.b, 0, c.imt, 100, 0.13, corr);
        EXPECT_NEAR(corr[0], c.corr1, 1e-12) << c.b;
        EXPECT_NEAR(corr[1], c.corr2, 1e-12) << c.b;
        EXPECT_EQ(corr[2], 0);
        EXPECT_EQ(corr[3], 0);
        EXPECT_NEAR(reduced, 100 + c.corr1 + c.corr2, 1e-12);
    }
}

// Zenith records carry the reduced angle; a reverse zenith angle stays its own record.
TEST(KxObsNetSetup, ZenithRecordsAreReducedAndPoolOneWayOnly)
{
    KxObsData data(&SetupPoints());
    KxObsTarget z = SetupTarget("B", kxObsZenith, 100, 0.0005, 0.13);
    SetupAdd(data, "A", {z, z});
    SetupAdd(data, "B", {SetupTarget("A", kxObsZenith, 100, 0.0005, 0.13)});
    KxObsTable table;
    KxNetObsSetup setup;
    setup.average = true;
    ASSERT_EQ(SetupLoad(data, kxNetZenith, table, setup), 2);
    EXPECT_NEAR(table.GetObs(0).value, 100 - 0.000434672109477674, 1e-12);
    EXPECT_NEAR(table.GetObs(0).sigma, 0.0005 / std::sqrt(2.0), 1e-12);
    EXPECT_EQ(table.GetObs(1).from, 2);
}

TEST(KxObsNetSetup, OtherKindsAndCancel)
{
    KxObsData data(&SetupPoints());
    SetupAdd(data, "A", {SetupTarget("B", kxObsDistance, 100, 0.002)});
    SetupAdd(data, "B", {SetupTarget("C", kxObsDistance, 141, 0.002)});
    KxObsTable table;
    table.Add({kxNetFixed, 0, 2, 1, 5, 0.1}, 0);
    table.Add({kxNetFixed, 0, 1, 2, 5, 0.1}, 0);
    EXPECT_EQ(SetupLoad(data, kxNetBearing, table), 0);
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetObs(0).from, 1); // the table was sorted

    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2);
    KxNetObsSetup setup;
    setup.progressStart = 10;
    setup.progressRange = 50;
    EXPECT_EQ(data.LoadNetObs(kxNetDistance, table, setup, feedback), -1);
    EXPECT_EQ(feedback.Percents(), QList<double>({35.0, 60.0}));
    // The records taken before the stop stay in the table.
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetStartOf(kxNetDistance), 2);

    KxObsData alone;
    EXPECT_EQ(SetupLoad(alone, kxNetDistance, table), 0);
}

// Differences of exactly 10 and 20 sigma are marked "?" and "??"; only more than 50 sigma reaches the notes
// (sigma 2^-7 m, so the differences are exact in binary).
TEST(KxObsNetSetup, ListMarksAndNotesLargeDifferences)
{
    KxObsData data(&SetupPoints());
    const double sigma = 0.0078125;
    SetupAdd(data, "A", {SetupTarget("B", kxObsDistance, 100 - 10 * sigma, sigma),
                         SetupTarget("B", kxObsDistance, 100 - 20 * sigma, sigma),
                         SetupTarget("B", kxObsDistance, 100 - 50 * sigma, sigma),
                         SetupTarget("B", kxObsDistance, 100 - 64 * sigma, sigma),
                         SetupTarget("B", kxObsDistance, 100 - 9 * sigma, sigma)});
    KxObsTable table;
    QList<KxNetSetupRow> rows;
    KxNetObsSetup setup = SetupListing(rows);
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadNetObs(kxNetDistance, table, setup, feedback), 5);
    ASSERT_EQ(rows.size(), 5);
    const char* warns[] = {"?", "??", "??", "??", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i].warn, QString::fromLatin1(warns[i])) << i;
    EXPECT_EQ(rows[0].name1, QStringLiteral("A"));
    EXPECT_TRUE(rows[1].name1.isEmpty());
    EXPECT_EQ(rows[0].name2, QStringLiteral("B"));
    EXPECT_EQ(rows[0].calc, 100);
    EXPECT_EQ(rows[0].diff, 10 * sigma);
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_EQ(feedback.Notes(), QStringList({"ObsData: Die gemessene Strecke von Standpunkt A zum Zielpunkt B weicht "
                                             "um 0.500 m von dem aus Koordinaten berechneten Wert ab."}));
    // Pooled, the count shows in the row.
    KxObsTable pooled;
    setup.average = true;
    ASSERT_EQ(data.LoadNetObs(kxNetDistance, pooled, setup, feedback), 1);
    EXPECT_EQ(rows[0].count, 5);
}

// Two direction sets of namesake stations: each set's first row names its station; VALUE is the direction plus the
// set's orientation (mean of bearing minus direction), OFFSET the difference across the line in metres.
TEST(KxObsNetSetup, ListOfDirectionSets)
{
    KxObsData data(&SetupPoints());
    SetupAdd(data, "A", {SetupTarget("B", kxObsDirection, 50, 0.001), SetupTarget("C", kxObsDirection, 350, 0.001)});
    SetupAdd(data, "A",
             {SetupTarget("B", kxObsDirection, 10, 0.001), SetupTarget("C", kxObsDirection, 310.001, 0.001)});
    KxObsTable table;
    QList<KxNetSetupRow> rows;
    KxNetObsSetup setup = SetupListing(rows);
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadNetObs(kxNetDirection, table, setup, feedback), 4);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name1, QStringLiteral("A"));
    EXPECT_TRUE(rows[1].name1.isEmpty());
    EXPECT_EQ(rows[2].name1, QStringLiteral("A"));
    // A sees C at bearing 0 and B at 100 gon, which the suite's 63.66197723 gon per radian makes 1e-8 gon less;
    // the first set is oriented by half of that, the second by (east - 10 + 400 - 310.001) / 2.
    const double east = kxobsmodeltest::SuiteGon(100);
    const double first = east / 2;
    const double second = (east + 79.999) / 2;
    EXPECT_NEAR(rows[0].value, 50 + first, 1e-10);
    EXPECT_NEAR(rows[0].calc, east, 1e-10);
    EXPECT_NEAR(rows[0].diff, east - (50 + first), 1e-10);
    EXPECT_NEAR(rows[1].value, 350 + first, 1e-10) << "just below 400";
    EXPECT_NEAR(rows[1].diff, 400 - (350 + first), 1e-10);
    EXPECT_EQ(rows[2].meas, 10);
    EXPECT_NEAR(rows[2].value, 10 + second, 1e-10);
    EXPECT_NEAR(rows[2].diff, east - (10 + second), 1e-10);
    EXPECT_NEAR(rows[2].diff, 0.0005, 1e-8);
    EXPECT_NEAR(rows[3].value, 310.001 + second - 400, 1e-10);
    EXPECT_NEAR(rows[3].diff, -(310.001 + second - 400), 1e-10);
    EXPECT_NEAR(rows[3].offset, -(310.001 + second - 400) * 3.14159265358979323846 / 200 * 100, 1e-12);
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

// Rows of the zenith reduction: network stations and targets only, the station named once.
TEST(KxObsNetSetup, ZenithReductionRows)
{
    KxObsData data(&SetupPoints());
    KxObsTarget zb = SetupTarget("B", kxObsZenith, 100, 0.0005, 0.13);
    zb.e = 1.5;
    SetupAdd(data, "A", {zb, SetupTarget("C", kxObsZenith, 99.5, 0.0005, 0.13),
                         SetupTarget("D", kxObsZenith, 99, 0.0005, 0.13)});
    SetupAdd(data, "D", {SetupTarget("A", kxObsZenith, 101, 0.0005, 0.13)});
    const QList<KxZenithRow> rows = data.ZenithReductionRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name1, QStringLiteral("A"));
    EXPECT_TRUE(rows[1].name1.isEmpty());
    EXPECT_EQ(rows[1].name2, QStringLiteral("C"));
    EXPECT_EQ(rows[0].read, 100);
    EXPECT_EQ(rows[0].imint, 1.5);
    EXPECT_EQ(rows[0].refk, 0.13);
    // From the steps of the reduction in Python at b = 100 m (as in ZenithReduction above).
    EXPECT_NEAR(rows[0].corr[0], -0.9548580483951099, 1e-12);
    EXPECT_NEAR(rows[0].corr[1], -0.000434672109477674, 1e-12);
    EXPECT_NEAR(rows[0].value, 100 - 0.9548580483951099 - 0.000434672109477674, 1e-12);
}
