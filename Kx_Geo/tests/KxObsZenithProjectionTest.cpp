// The projection part of the zenith reduction: the grid length of a sight brought into the horizon through the
// project's reference system, against the point scale factors of PROJ (data/obs/zenith-scale.txt, written by
// make-zenith-scale-fixtures.py there).

#include "obs/KxObsData.h"

#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "KxTestEnv.h"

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

std::vector<ZpSight> ZpReadSights()
{
    std::vector<ZpSight> sights;
    QFile file(kxtest::DataPath(QStringLiteral("obs/zenith-scale.txt")));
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
