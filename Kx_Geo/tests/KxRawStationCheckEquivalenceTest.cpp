// The raw station's reading check, which finds the earlier readings of a name through its name groups and compares
// only the readings whose horizontal distances can agree, gives the same messages in the same order as the plain
// check that searches every earlier reading and compares every pair (the reference), on seeded stations with
// repeated names, readings of different names with nearly equal values, directions next to 0, 200 and 400 gon,
// readings without a distance and tolerances from tight to wide. A station of 50,000 readings is checked at once.

#include "KxRawCheckQuadraticReference.h"
#include "KxTachyTestSupport.h"
#include "tachy/KxRawStation.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
struct CheckStationCase
{
    unsigned seed;
    int readings;
    int names;
    double tolDist;  ///< p9
    double tolAngle; ///< p7 (p8 stays at its default)
};

/// Seeded readings of one station "ST": kinds 2 (some without a distance or with a zenith of 0 or 400 gon), 3, 4, 5
/// and 8 to a few names, and copies of earlier readings under other names moved by less than the tolerances.
std::vector<KxRawReading> CheckStationReadings(const CheckStationCase& c)
{
    std::mt19937_64 random(c.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const double edges[] = {0.0, 200.0, 400.0};
    std::vector<KxRawReading> readings;
    for (int i = 0; i < c.readings; ++i) {
        KxRawReading r;
        const int name = pick(c.names);
        r.name = QStringLiteral("P%1").arg(name).rightJustified(16, u' ') + (pick(8) == 0 ? u'1' : u'0');
        const int kinds[] = {2, 2, 2, 2, 2, 2, 3, 4, 5, 8};
        r.code = static_cast<uint32_t>(kinds[pick(10)] * 10);
        const double shift = unit(random) < 0.3 ? edges[pick(3)] + (unit(random) - 0.5) * 0.2 : 400 * unit(random);
        r.hz = shift;
        r.dist = pick(10) == 0 ? 0.0 : 5 + 20 * unit(random) + name * 0.5;
        r.v = pick(20) == 0 ? (pick(2) == 0 ? 0.0 : 400.0) : 95 + 10 * unit(random) + (pick(2) == 0 ? 200 : 0);
        if (pick(3) == 0) {
            r.ih = 1500 + 100 * unit(random);
            r.th = 1300 + 100 * unit(random);
        }
        if (!readings.empty() && pick(3) == 0) {
            const KxRawReading& copied = readings[static_cast<size_t>(pick(static_cast<int>(readings.size())))];
            const QString name16 = r.name;
            r = copied;
            r.name = name16;
            r.dist = copied.dist + (unit(random) - 0.5) * 3 * c.tolDist;
            r.hz = copied.hz + (unit(random) - 0.5) * 2.5 * c.tolAngle + (pick(4) == 0 ? 200 : 0);
            r.v = copied.v + (unit(random) - 0.5) * 0.1;
        }
        readings.push_back(r);
    }
    return readings;
}

class KxRawStationCheckEquivalence : public KxTachyFiles
{
protected:
    QStringList Check(const std::vector<KxRawReading>& readings, const KxRawParams& params, int checkPairs)
    {
        reports.log.clear();
        KxRawStation station(QStringLiteral("ST"), tag_OBJINFO(), 1, static_cast<int64_t>(readings.size()));
        station.SetReports(&reports);
        station.SetParams(params);
        for (size_t i = 0; i < readings.size(); ++i)
            station.InsertReading(static_cast<int64_t>(i), readings[i]);
        station.CheckReadings(checkPairs);
        return reports.log;
    }

    KxRecordingReports reports;
};

KxRawParams CheckStationParams(const CheckStationCase& c)
{
    KxRawParams params;
    params[KxRawParams::kTolEqualDist] = c.tolDist;
    params[KxRawParams::kTolAngle100] = c.tolAngle;
    return params;
}

int CountMessages(const QStringList& log, const QString& part)
{
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&part](const QString& m) { return m.contains(part); }));
}
} // namespace

TEST_F(KxRawStationCheckEquivalence, GivesTheMessagesOfThePlainCheckOnSeededStations)
{
    const CheckStationCase cases[] = {
        {1, 40, 3, 0.04, 0.03},   {2, 200, 10, 0.04, 0.03},  {3, 400, 40, 0.04, 0.03}, {4, 300, 5, 0.5, 0.2},
        {5, 600, 150, 0.04, 0.03}, {6, 250, 20, 2.0, 1.0},   {7, 500, 60, 0.001, 0.001}, {8, 800, 300, 0.1, 0.05},
        {9, 120, 2, 0.04, 0.03},  {10, 700, 700, 0.04, 0.03},
    };
    int pairs = 0;
    int disagreeing = 0;
    int sameNames = 0;
    for (const CheckStationCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
        const std::vector<KxRawReading> readings = CheckStationReadings(c);
        const KxRawParams params = CheckStationParams(c);
        for (const int checkPairs : {0, 1}) {
            const QStringList expected =
                kxrawcheckref::QuadraticReadingCheck(readings, params, checkPairs, QStringLiteral("ST"));
            EXPECT_EQ(Check(readings, params, checkPairs), expected);
            pairs += CountMessages(expected, QStringLiteral("fast gleichen Messwerten"));
            disagreeing += CountMessages(expected, QStringLiteral("Überprüfen Sie bitte"));
            sameNames += CountMessages(expected, QStringLiteral("zwei verschiedene Zielpunkte"));
        }
    }
    // The seeded stations reach every message of the compared loops.
    EXPECT_GT(pairs, 20);
    EXPECT_GT(disagreeing, 20);
    EXPECT_GT(sameNames, 20);
}

TEST_F(KxRawStationCheckEquivalence, PairsAcrossTheDirectionWrapAndEqualDistances)
{
    // Directions 399.995 / 0.005 and 199.999 / 0.001 (cyclic 200) fit; all readings share one distance, so the
    // distance window holds every reading and the order of the later ones decides which pairs are marked.
    const double directions[] = {399.995, 0.005, 199.999, 0.001, 100.0, 300.0, 100.01};
    std::vector<KxRawReading> readings;
    for (size_t i = 0; i < std::size(directions); ++i) {
        KxRawReading r;
        r.name = QStringLiteral("Q%1").arg(i).rightJustified(16, u' ') + u'0';
        r.code = 20;
        r.dist = 42.0;
        r.hz = directions[i];
        r.v = 100.0;
        readings.push_back(r);
    }
    const KxRawParams params;
    const QStringList expected = kxrawcheckref::QuadraticReadingCheck(readings, params, 1, QStringLiteral("ST"));
    EXPECT_EQ(Check(readings, params, 1), expected);
    EXPECT_EQ(CountMessages(expected, QStringLiteral("fast gleichen Messwerten")), 5);
}

TEST_F(KxRawStationCheckEquivalence, ChecksFiftyThousandReadingsOfOneStationAtOnce)
{
    // The plain check takes minutes here (every pair of readings), the grouped one a fraction of a second
    // (bench/GeoRawCheckBench); a station of this size is checked within the test's time.
    const CheckStationCase c{11, 50000, 25000, 0.04, 0.03};
    const std::vector<KxRawReading> readings = CheckStationReadings(c);
    const QStringList log = Check(readings, CheckStationParams(c), 1);
    EXPECT_GT(CountMessages(log, QStringLiteral("fast gleichen Messwerten")), 0);
}
