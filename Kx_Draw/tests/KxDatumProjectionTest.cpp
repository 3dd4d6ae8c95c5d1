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

namespace
{
/// A point at (or beside) a pole: its grid coordinates, or none (hasImage false).
struct ProjectionPolePoint
{
    double lon, lat;
    bool hasImage;
    double east, north;
};

struct ProjectionPoleCase
{
    const char* name;
    int code;
    const char* ellipsoid;
    double p[6];
    std::vector<ProjectionPolePoint> points;
};

// The expected values are PROJ 9.1.1's, one command per definition (the points fed as "lon lat 0" lines; a point
// without image is cct's error "Point outside of projection domain"). GRS 80 (key 14) is +a=6378137.000
// +es=0.006694380022428, Bessel (key 1) +a=6377397.155 +es=0.006674372175388.
std::vector<ProjectionPoleCase> ProjectionPoleCases()
{
    return {
        // cct -d 6 +proj=lcc +lat_1=8 +lat_0=8 +lon_0=-60 +k_0=0.9999 +x_0=1000000 +y_0=500000 +a=6378137.000
        //     +es=0.006694380022428
        {"Lambert 8",
         3,
         "14",
         {0.9999, -60, 8, 1000000, 500000, 0},
         {{-60, 90, true, 1000000.0, 45881206.875050},
          {100, 90, true, 1000000.0, 45881206.875050},
          {-60, -90, false, 0, 0},
          {-58, 20, true, 1213966.463349, 1837929.908577}}},
        // cct -d 6 +proj=lcc +lat_1=-8 +lat_0=-8 +lon_0=120 +k_0=1 +x_0=200000 +y_0=9000000 +a=6378137.000
        //     +es=0.006694380022428
        {"Lambert -8",
         3,
         "14",
         {1, 120, -8, 200000, 9000000, 0},
         {{120, -90, true, 200000.0, -36385745.449595},
          {-45, -90, true, 200000.0, -36385745.449595},
          {120, 90, false, 0, 0},
          {123, -15, true, 525070.248000, 8222547.989078}}},
        // cct -d 6 +proj=lcc +lat_1=3 +lat_2=12 +lat_0=7 +lon_0=-70 +x_0=1500000 +y_0=1000000 +a=6378137.000
        //     +es=0.006694380022428
        {"Lambert II 3/12",
         4,
         "14",
         {3, -70, 12, 1500000, 1000000, 7},
         {{-70, 90, true, 1500000.0, 49305246.585740},
          {10, 90, true, 1500000.0, 49305246.585740},
          {-70, -90, false, 0, 0},
          {-68, 9, true, 1719315.641084, 1221033.760438}}},
        // The origin at the apex:
        // cct -d 6 +proj=lcc +lat_1=3 +lat_2=12 +lat_0=90 +lon_0=-70 +x_0=1500000 +y_0=1000000 +a=6378137.000
        //     +es=0.006694380022428
        {"Lambert II 3/12 origin 90",
         4,
         "14",
         {3, -70, 12, 1500000, 1000000, 90},
         {{-70, 90, true, 1500000.0, 1000000.0},
          {-70, -90, false, 0, 0},
          {-68, 9, true, 1719315.641084, -47084212.825302}}},
        // cct -d 6 +proj=lcc +lat_1=-12 +lat_2=-3 +lat_0=-7 +lon_0=30 +x_0=500000 +y_0=10000000 +a=6378137.000
        //     +es=0.006694380022428
        {"Lambert II -12/-3",
         4,
         "14",
         {-12, 30, -3, 500000, 10000000, -7},
         {{30, -90, true, 500000.0, -38305246.585740},
          {-150, -90, true, 500000.0, -38305246.585740},
          {30, 90, false, 0, 0},
          {32, -5, true, 721327.583670, 10220077.849456}}},
        // One parallel on the equator still makes a cone:
        // cct -d 6 +proj=lcc +lat_1=0 +lat_2=30 +lat_0=10 +lon_0=10 +a=6378137.000 +es=0.006694380022428
        {"Lambert II 0/30",
         4,
         "14",
         {0, 10, 30, 0, 0, 10},
         {{12, 15, true, 207809.313122, 536087.156588},
          {10, 90, true, 0.0, 23263880.217884},
          {10, -90, false, 0, 0}}},
        // cct -d 6 +proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000
        //     +y_0=463000 +a=6377397.155 +es=0.006674372175388
        {"Stereo II 52",
         8,
         "1",
         {0.9999079, 5.38763888888889, 52.1561605555556, 155000, 463000, 0},
         {{5.38763888888889, 90, true, 155000.0, 4842954.188250},
          {-100, 90, true, 155000.0, 4842954.188250},
          {5.38763888888889, -90, true, 155000.0, -36734327.960075},
          {60, -90, true, 155000.0, -36734327.960075}}},
        // cct -d 6 +proj=sterea +lat_0=-40 +lon_0=175 +k=0.9999 +x_0=400000 +y_0=800000 +a=6378137.000
        //     +es=0.006694380022428
        {"Stereo II -40",
         8,
         "14",
         {0.9999, 175, -40, 400000, 800000, 0},
         {{175, -90, true, 400000.0, -5151794.408491},
          {0, -90, true, 400000.0, -5151794.408491},
          {175, 90, true, 400000.0, 28102448.383613},
          {10, 90, true, 400000.0, 28102448.383613},
          {170, -45, true, 5149.510260, 232630.543359}}},
    };
}
} // namespace

// At a pole a Lambert cone gives its apex on its own side (also as latitude of origin) and no image on the other;
// the oblique stereographic gives the limit of its formulas at either pole, whatever the longitude. The grid of a
// pole converts back to the pole (cct -I with the same definitions gives its latitude to 1e-6 degrees; the
// longitude means nothing there).
TEST(KxDatumProjectionTest, PolesAgreeWithTheOracle)
{
    for (const ProjectionPoleCase& c : ProjectionPoleCases()) {
        SCOPED_TRACE(c.name);
        KxDatum datum;
        ASSERT_EQ(datum.SetParams(ProjectionSystem(QString::fromLatin1(c.ellipsoid)), c.code, c.p), 1);
        for (const ProjectionPolePoint& point : c.points) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(point.lon).arg(point.lat).toStdString());
            double geo[3] = {point.lon, point.lat, 7.0}, grid[3] = {};
            int ok = 0;
            if (!point.hasImage) {
                EXPECT_EQ(datum.TerrestrialToGeo(grid, geo, 0, 0, &ok), 0);
                continue;
            }
            ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 0, 0, &ok), 1);
            EXPECT_LT(std::hypot(grid[0] - point.east, grid[1] - point.north), kProjectionTolerance);
            EXPECT_EQ(ok, 1);
            double back[3] = {};
            ASSERT_EQ(datum.TerrestrialToGeo(grid, back, 1, 0, nullptr), 1);
            EXPECT_NEAR(back[1], point.lat, 1e-6);
            if (std::fabs(point.lat) < 90.0) {
                EXPECT_NEAR(back[0], point.lon, 1e-9);
            }
        }
    }
}

// Standard parallels that give no cone are refused as PROJ's lcc refuses them ("Invalid value for lat_1: |lat_1|
// should be < 90°", "|lat_1 + lat_2| should be > 0"): one at a pole or beyond, or the two mirrored about the
// equator (one parallel at 0 for code 3, both at 0 for code 4). The code is stored and the parameters stay.
TEST(KxDatumProjectionTest, LambertWithoutConeIsRefused)
{
    struct LambertRefusal
    {
        int code;
        double p[6];
    };
    const LambertRefusal cases[] = {
        {3, {0.9999, 10, 0, 500000, 0, 0}},   {3, {0.9999, 10, 90, 500000, 0, 0}},
        {3, {0.9999, 10, -90, 500000, 0, 0}}, {3, {0.9999, 10, 90.5, 500000, 0, 0}},
        {4, {0, 10, 0, 500000, 0, 0}},        {4, {90, 10, 50, 500000, 0, 60}},
        {4, {50, 10, -90, 500000, 0, 60}},    {4, {-30, 10, 30, 500000, 0, 10}},
    };
    const double valid3[6] = {0.99987742, 2.337229166667, 46.8, 600000, 2200000, 0};
    const double valid4[6] = {48.6666666667, 10.5, 53.6666666667, 0, 0, 51};
    for (const LambertRefusal& c : cases) {
        SCOPED_TRACE(QStringLiteral("code %1: %2 %3").arg(c.code).arg(c.p[0]).arg(c.p[2]).toStdString());
        const double* valid = c.code == 3 ? valid3 : valid4;
        KxDatum datum;
        ASSERT_EQ(datum.SetParams(ProjectionSystem(QStringLiteral("14")), c.code, valid), 1);
        EXPECT_EQ(datum.SetParams(ProjectionSystem(QStringLiteral("14")), c.code, c.p), 0);
        double p[6] = {};
        EXPECT_EQ(datum.GetProjection(p), c.code);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], valid[i]) << i;
    }
}

// A definition text of a Lambert on the equator leaves the object undefined; the same text with the parallel at
// 46.8 degrees defines it.
TEST(KxDatumProjectionTest, DefinitionOfALambertWithoutConeLeavesTheObjectUndefined)
{
    const auto lambert = [](const char* parallel) {
        return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|3|0.999877420|2.337229167|%1|"
                              "600000.000|2200000.000||0.000|0.000|6371000|0.13|")
            .arg(QString::fromLatin1(parallel));
    };
    KxDatum defined;
    ASSERT_EQ(defined.SetDefinition(lambert("46.800000000"), QString()), 1);
    EXPECT_EQ(defined.GetProjection(nullptr), 3);
    KxDatum refused;
    EXPECT_EQ(refused.SetDefinition(lambert("0.000000000"), QString()), 0);
    EXPECT_EQ(refused.GetProjection(nullptr), -1);
    EXPECT_EQ(refused.IsValid(0), 0);
}
