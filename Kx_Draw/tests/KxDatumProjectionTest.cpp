// The projections of the coordinate reference system against PROJ (and GeographicLib for the Plattkarte): each code
// both ways on the cases of data/datum/projections.txt, written by make-projection-fixtures.py there.

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "datum/KxDatumEllipsoids.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct ProjectionPoint
{
    double lon, lat, east, north;
};

struct ProjectionCase
{
    QString name;
    int code = -1;
    QString ellipsoid;
    double p[6] = {};
    std::vector<ProjectionPoint> points;
};

std::vector<ProjectionCase> ReadProjectionCases()
{
    QFile file(kxtest::DataPath(QStringLiteral("datum/projections.txt")));
    std::vector<ProjectionCase> cases;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (f.isEmpty() || f[0].startsWith(u'#')) continue;
        if (f[0] == QStringLiteral("case")) {
            ProjectionCase c;
            c.name = f[1];
            c.code = f[2].toInt();
            c.ellipsoid = f[3];
            for (int i = 0; i < 6; ++i) c.p[i] = f[4 + i].toDouble();
            cases.push_back(c);
        } else if (!cases.empty() && f.size() >= 4) {
            cases.back().points.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()});
        }
    }
    return cases;
}

KxDatumSystem ProjectionSystem(const QString& ellipsoid)
{
    KxDatumSystem system;
    system.name = QStringLiteral("Test");
    system.ellipsoidName = ellipsoid;
    KxDatumEllipsoids::Find(ellipsoid, &system.a, &system.secondEccSq);
    return system;
}

/// Metres between two geographic positions on a sphere of the earth's size.
double ProjectionGap(double lon1, double lat1, double lon2, double lat2)
{
    const double degree = 6371000.0 * M_PI / 180.0;
    return std::hypot(std::remainder(lon1 - lon2, 360.0) * std::cos(lat1 * M_PI / 180.0), lat1 - lat2) * degree;
}

constexpr double kProjectionTolerance = 1e-4;
} // namespace

TEST(KxDatumProjectionTest, EveryCodeAgreesWithTheOracleBothWays)
{
    const std::vector<ProjectionCase> cases = ReadProjectionCases();
    ASSERT_GE(cases.size(), 15u);
    std::vector<int> codes;
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        codes.push_back(c.code);
        KxDatum datum;
        ASSERT_EQ(datum.SetParams(ProjectionSystem(c.ellipsoid), c.code, c.p), 1);
        ASSERT_FALSE(c.points.empty());
        for (const ProjectionPoint& point : c.points) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(point.lon).arg(point.lat).toStdString());
            double geo[3] = {point.lon, point.lat, 12.5}, grid[3] = {};
            ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
            EXPECT_LT(std::hypot(grid[0] - point.east, grid[1] - point.north), kProjectionTolerance);
            EXPECT_EQ(grid[2], 12.5);
            double given[3] = {point.east, point.north, 3.0}, back[3] = {};
            int ok = 0;
            ASSERT_EQ(datum.TerrestrialToGeo(given, back, 1, 0, &ok), 1);
            EXPECT_LT(ProjectionGap(back[0], back[1], point.lon, point.lat), kProjectionTolerance);
            EXPECT_EQ(ok, 1);
            double again[3] = {};
            ASSERT_EQ(datum.TerrestrialToGeo(again, back, 0, 0, nullptr), 1);
            // The stereographic series inverts by its own series, not by iteration: a tenth of a millimetre.
            const double roundTrip = c.code == 5 ? kProjectionTolerance : 1e-6;
            EXPECT_LT(std::hypot(again[0] - point.east, again[1] - point.north), roundTrip) << "own round trip";
        }
    }
    for (int code : {0, 1, 2, 3, 4, 5, 6, 8, 9})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
}

// The origin of each projection is (FE, FN) and comes back as (lambda0, phi0).
TEST(KxDatumProjectionTest, OriginMapsToTheFalseOffsets)
{
    for (const ProjectionCase& c : ReadProjectionCases()) {
        if (c.code == 0 || c.code == 1) continue;
        SCOPED_TRACE(c.name.toStdString());
        KxDatum datum;
        ASSERT_EQ(datum.SetParams(ProjectionSystem(c.ellipsoid), c.code, c.p), 1);
        const double lat0 = c.code == 4 ? c.p[5] : c.p[2];
        double geo[3] = {c.p[1], lat0, 0.0}, grid[3] = {};
        ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
        EXPECT_NEAR(grid[0], c.p[3], 1e-6);
        EXPECT_NEAR(grid[1], c.p[4], 1e-6);
        double back[3] = {};
        ASSERT_EQ(datum.TerrestrialToGeo(grid, back, 1, 0, nullptr), 1);
        EXPECT_NEAR(back[0], c.p[1], 1e-10);
        EXPECT_NEAR(back[1], lat0, 1e-10);
    }
}
