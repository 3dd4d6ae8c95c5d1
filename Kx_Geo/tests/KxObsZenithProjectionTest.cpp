// The projection part of the reductions: the grid length of a sight brought into the horizon for the zenith
// reduction, and a target's distance and direction brought into the grid, through the project's reference system,
// against the point scale factors of PROJ (data/obs/zenith-scale.txt, written by make-zenith-scale-fixtures.py
// there) and the arc-to-chord correction of the transverse Mercator projection.

#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"

#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr double kZpRho = 63.66197723;

QString ZpUtm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
}

struct ZpSight
{
    double x1, y1, x2, y2, scale;
};

/// The sights of a fixture: station east and north, target east and north, and a value (a scale factor or a
/// correction).
std::vector<ZpSight> ZpReadSights(const QString& fixture = QStringLiteral("obs/zenith-scale.txt"))
{
    std::vector<ZpSight> sights;
    QFile file(kxtest::DataPath(fixture));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sights;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList v = line.split(u' ', Qt::SkipEmptyParts);
        if (line.startsWith(u'#') || v.size() != 5)
            continue;
        sights.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble()});
    }
    return sights;
}

/// The projection correction for a sight of grid length b whose horizon length is given (gon).
double ZpExpected(double b, double horizon, double reading)
{
    const double h = b * std::cos(reading / kZpRho) / std::sin(reading / kZpRho);
    return (std::atan2(b, h) - std::atan2(horizon, h)) * kZpRho;
}
} // namespace

// The horizon length is the grid length divided by the scale factor at the middle of the sight; readings on both
// sides of the horizontal give corrections of both signs. The correction enters the reduced angle.
TEST(KxObsZenithProjection, GridScaleAgainstProj)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(ZpUtm32(), QString()), 1);
    KxObsTestPoints points({});
    points.datum = &utm;
    KxObsData data(&points);
    const std::vector<ZpSight> sights = ZpReadSights();
    ASSERT_EQ(sights.size(), 4u);
    for (const ZpSight& s : sights) {
        for (const double reading : {95.0, 104.0}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(s.x1).arg(s.y1).arg(reading).toStdString());
            double corr[4] = {9, 9, 9, 9};
            const double reduced = data.ReduceZenith(s.x1, s.y1, s.x2, s.y2, 0, reading, 0.13, corr);
            const double b = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
            const double expected = ZpExpected(b, b / s.scale, reading);
            EXPECT_NEAR(corr[2], expected, 2e-6);
            EXPECT_GT(std::fabs(corr[2]), 1e-4);
            EXPECT_EQ(corr[3], 0);
            EXPECT_NEAR(reduced, reading + corr[0] + corr[1] + corr[2], 1e-12);
        }
    }
}

// The sight is reduced at the reference system's site level: 500 m lengthen the horizon by b h / (R + h) beside
// the scale of the central meridian.
TEST(KxObsZenithProjection, SiteLevelLengthensTheHorizon)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(ZpUtm32(), QString()), 1);
    utm.SetSiteLevel(500);
    KxObsTestPoints points({});
    points.datum = &utm;
    KxObsData data(&points);
    double corr[4] = {};
    data.ReduceZenith(32500000, 5500000, 32500000, 5501000, 0, 95, 0.13, corr);
    const double horizon = 1000 / 0.999599999993 + 1000 * 500 / (6371000.0 + 500);
    EXPECT_NEAR(corr[2], ZpExpected(1000, horizon, 95), 2e-6);
}

// A reference system that cannot reduce (no definition) leaves the projection correction at 0.
TEST(KxObsZenithProjection, UndefinedSystemGivesNoCorrection)
{
    KxDatum undefined;
    KxObsTestPoints points({});
    points.datum = &undefined;
    KxObsData data(&points);
    double corr[4] = {9, 9, 9, 9};
    const double reduced = data.ReduceZenith(0, 0, 0, 1000, 0, 95, 0.13, corr);
    EXPECT_EQ(corr[2], 0);
    EXPECT_NEAR(reduced, 95 + corr[0] + corr[1], 1e-12);
}

// The horizon length of each sight, reduced at the station into the grid, is its grid length again (the scale of
// PROJ at the middle of a 1 km sight stands for the station's within 1e-9); the set-up takes the reduced length.
// The reference system's reduction is of first order in the scale: it leaves (k - 1)^2 s, 0.16 mm on a kilometre
// at the central meridian, hence the tolerance of 0.25 mm.
TEST(KxObsZenithProjection, ReducedDistanceIsTheGridLength)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(ZpUtm32(), QString()), 1);
    const std::vector<ZpSight> sights = ZpReadSights();
    ASSERT_EQ(sights.size(), 4u);
    KxRecordingFeedback feedback;
    for (const ZpSight& s : sights) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(s.x1).arg(s.y1).toStdString());
        KxObsTestPoints points({{"S", 0, s.x1, s.y1, 0}, {"T", 1, s.x2, s.y2, 0}});
        points.datum = &utm;
        KxObsData data(&points);
        const double grid = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        const KxObsTarget sight = ObsTestTarget("T", kxObsDistance, grid / s.scale, 0);
        ASSERT_EQ(data.AddStation({"S", QString(), {sight}}, true, feedback), 1);
        EXPECT_NEAR(data.GetReduced(*data.GetStation(0), 0).e, grid, 2.5e-4);
        KxNetObsSetup setup;
        setup.reduced = true;
        KxObsTable table;
        ASSERT_EQ(data.LoadNetObs(3, table, setup, feedback), 1);
        EXPECT_NEAR(table.GetObs(0).value, grid, 2.5e-4);
        setup.reduced = false;
        KxObsTable recorded;
        ASSERT_EQ(data.LoadNetObs(3, recorded, setup, feedback), 1);
        EXPECT_EQ(recorded.GetObs(0).value, grid / s.scale);
    }
}

// The height of the sight: the station's level (its point's height, else a target's height less its height
// difference) and half the height difference, or the middle of level and target height; without a level the
// target's height; the distance is shortened by R / (R + h) besides the scale of the central meridian (100 m of
// height are 16 mm on a kilometre; first order as above).
TEST(KxObsZenithProjection, ReducedDistanceAtTheHeightOfTheSight)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(ZpUtm32(), QString()), 1);
    struct Case
    {
        const char* what;
        double stationZ, targetZ;
        uint32_t flags;
        double dH, height;
    };
    constexpr double u = 1e100;
    const Case cases[] = {
        {"station and target heights", 500, 700, kxObsDistance, 0, 600},
        {"level and height difference", 500, 700, kxObsDistance | kxObsHeight, 200, 600},
        {"level from the target", u, 600, kxObsDistance | kxObsHeight, 100, 550},
        {"no level", u, u, kxObsDistance, 0, 0},
    };
    KxRecordingFeedback feedback;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxObsTestPoints points({{"S", 0, 32500000, 5500000, c.stationZ}, {"T", 1, 32500000, 5501000, c.targetZ}});
        points.datum = &utm;
        KxObsData data(&points);
        ASSERT_EQ(data.AddStation({"S", QString(), {ObsTestTarget("T", c.flags, 1000, 0, c.dH)}}, true, feedback), 1);
        const double expected = 1000 * 0.999599999993 * 6371000 / (6371000 + c.height);
        EXPECT_NEAR(data.GetReduced(*data.GetStation(0), 0).e, expected, 2.5e-4);
    }
}

// The directions of a station, reduced into the grid, turn against each other by the arc-to-chord corrections of
// PROJ (data/obs/arc-to-chord.txt, written by make-arc-to-chord-fixtures.py there: three sights from each of two
// stations). What the reference system adds to every direction of a station alike is the orientation's, so the
// differences are compared; without a reference system nothing moves. The reference system's correction is of
// first order (it grows with the northing difference alone): it misses up to 1.3e-5 gon of these sights (0.2 mm on a
// kilometre), hence the tolerance.
TEST(KxObsZenithProjection, ReducedDirectionsTurnByTheArcToChordCorrection)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(ZpUtm32(), QString()), 1);
    const std::vector<ZpSight> sights = ZpReadSights(QStringLiteral("obs/arc-to-chord.txt"));
    ASSERT_EQ(sights.size(), 6u);
    KxRecordingFeedback feedback;
    for (size_t first = 0; first < sights.size(); first += 3) {
        SCOPED_TRACE(first);
        QList<KxObsTestPoints::Point> list{{"S", 0, sights[first].x1, sights[first].y1, 0}};
        QList<KxObsTarget> targets;
        for (size_t i = 0; i < 3; ++i) {
            const ZpSight& s = sights[first + i];
            const QString name = QStringLiteral("T%1").arg(i);
            list.append({name, static_cast<std::int64_t>(i + 1), s.x2, s.y2, 0});
            const double bearing = std::atan2(s.x2 - s.x1, s.y2 - s.y1) * 200 / M_PI;
            targets.append(
                ObsTestTarget(name.toLatin1().constData(), kxObsDirection, 0, bearing < 0 ? bearing + 400 : bearing));
        }
        KxObsTestPoints points(list);
        KxObsData data(&points);
        ASSERT_EQ(data.AddStation({"S", QString(), targets}, true, feedback), 1);
        const KxObsStationRecord& station = *data.GetStation(0);
        EXPECT_EQ(data.GetReduced(station, 1), station.targets[1]);
        points.datum = &utm;
        double turn[3] = {};
        for (qsizetype i = 0; i < 3; ++i) {
            const double d = data.GetReduced(station, i).hz - station.targets[i].hz;
            turn[i] = d - 400 * std::round(d / 400);
        }
        for (size_t i = 1; i < 3; ++i)
            EXPECT_NEAR(turn[i] - turn[0], sights[first + i].scale - sights[first].scale, 1.5e-5);
        EXPECT_GT(std::fabs(turn[2] - turn[0]), 1e-4);
    }
}
