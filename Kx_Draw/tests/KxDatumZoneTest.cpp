// Zones of the transverse Mercator codes and the parameters of the coordinate reference system object.

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "datum/KxDatumEllipsoids.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
KxDatumSystem ZoneSystem(const char* ellipsoid = "14")
{
    KxDatumSystem system;
    system.name = QStringLiteral("ETRS89");
    system.ellipsoidName = QString::fromLatin1(ellipsoid);
    KxDatumEllipsoids::Find(system.ellipsoidName, &system.a, &system.secondEccSq);
    return system;
}

KxDatum Utm(double centralMeridian, double east)
{
    KxDatum datum;
    const double p[6] = {0.9996, centralMeridian, 6.0, east, 0.0, 0.0};
    datum.SetParams(ZoneSystem(), 1, p);
    return datum;
}
} // namespace

// Geographic to grid in UTM 32: the project's zone takes every point up to two strip widths from its meridian.
TEST(KxDatumZoneTest, GeographicToGridKeepsTheProjectsZone)
{
    const KxDatum utm = Utm(9.0, 32500000.0);
    struct Case
    {
        double lon, lat;
        int done;
        double eastLow, eastHigh;
    } const cases[] = {
        {9.5, 50.0, 1, 32500000.0, 32600000.0}, // east of the meridian
        {3.5, 50.0, 1, 32100000.0, 32500000.0}, // in zone 31's territory, still zone 32
        {-2.9, 52.0, 1, 31600000.0, 32500000.0}, // 11.9 degrees off: within two strip widths
        {25.0, 50.0, 0, 0.0, 0.0},               // 16 degrees off: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        double geo[3] = {c.lon, c.lat, 0.0}, grid[3] = {};
        ASSERT_EQ(utm.TerrestrialToGeo(grid, geo, 0, 0, nullptr), c.done);
        if (!c.done) continue;
        EXPECT_GT(grid[0], c.eastLow);
        EXPECT_LT(grid[0], c.eastHigh);
    }
}

// Grid to geographic: a point of another zone fails, east 0 stands for the origin of the project's zone.
TEST(KxDatumZoneTest, GridOfAnotherZoneFailsAndEastZeroIsTheZoneOrigin)
{
    const KxDatum utm = Utm(9.0, 32500000.0);
    double other[3] = {33500000.0, 5500000.0, 0.0}, geo[3] = {};
    EXPECT_EQ(utm.TerrestrialToGeo(other, geo, 1, 0, nullptr), 0);
    double zero[3] = {0.0, 5500000.0, 0.0};
    ASSERT_EQ(utm.TerrestrialToGeo(zero, geo, 1, 0, nullptr), 1);
    EXPECT_EQ(zero[0], 32500000.0);
    EXPECT_NEAR(geo[0], 9.0, 1e-12);
}

// Zone numbers of GK count from Greenwich; a point converts back and forth to the micrometre.
TEST(KxDatumZoneTest, GaussKruegerZoneThreeRoundTrip)
{
    KxDatum gk;
    const double p[6] = {1.0, 9.0, 3.0, 3500000.0, 0.0, 0.0};
    ASSERT_EQ(gk.SetParams(ZoneSystem("1"), 0, p), 1);
    EXPECT_EQ(gk.GetZone(), 3);
    double grid[3] = {3500000.0, 5500000.0, 0.0}, geo[3] = {};
    ASSERT_EQ(gk.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 1);
    EXPECT_NEAR(geo[0], 9.0, 1e-12);
    double back[3] = {};
    ASSERT_EQ(gk.TerrestrialToGeo(back, geo, 0, 0, nullptr), 1);
    EXPECT_NEAR(back[0], 3500000.0, 1e-6);
    EXPECT_NEAR(back[1], 5500000.0, 1e-6);
}

// UTM zone 60 (central meridian 177 degrees east) keeps its number in the easting and in the parameters, and points
// across the antimeridian near a zone meridian are taken (zone 1 and zone 60 both ways).
TEST(KxDatumZoneTest, ZoneSixtyAndTheAntimeridian)
{
    const KxDatum zone60 = Utm(177.0, 60500000.0);
    EXPECT_EQ(zone60.GetZone(), 60);
    double p[6] = {};
    zone60.GetProjection(p);
    EXPECT_EQ(p[3], 60500000.0);
    const KxDatum zone1 = Utm(-177.0, 1500000.0);
    EXPECT_EQ(zone1.GetZone(), 1);
    struct Case
    {
        const KxDatum* datum;
        double lon;
        double eastLow, eastHigh;
    } const cases[] = {{&zone60, 177.5, 60500000.0, 60600000.0},
                       {&zone60, -179.0, 60600000.0, 61000000.0},
                       {&zone1, 179.5, 1000000.0, 1500000.0},
                       {&zone1, -176.0, 1500000.0, 1700000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        double geo[3] = {c.lon, -15.0, 0.0}, grid[3] = {};
        ASSERT_EQ(c.datum->TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
        EXPECT_GT(grid[0], c.eastLow);
        EXPECT_LT(grid[0], c.eastHigh);
        double back[3] = {};
        ASSERT_EQ(c.datum->TerrestrialToGeo(grid, back, 1, 0, nullptr), 1);
        EXPECT_NEAR(std::remainder(back[0] - c.lon, 360.0), 0.0, 1e-10);
        EXPECT_GT(back[0], -180.0);
        EXPECT_LE(back[0], 180.0);
    }
}

// A transverse Mercator grid without zones runs about its reference longitude and keeps the false easting whole.
TEST(KxDatumZoneTest, WithoutZonesTheSeriesRunsAboutTheReferenceLongitude)
{
    KxDatum plain;
    const double p[6] = {1.0, 12.0, 0.0, 500000.0, 0.0, 0.0};
    ASSERT_EQ(plain.SetParams(ZoneSystem(), 0, p), 1);
    EXPECT_EQ(plain.IsZoneSystem(), 0);
    EXPECT_EQ(plain.GetZone(), 0);
    double geo[3] = {12.0, 50.0, 0.0}, grid[3] = {};
    ASSERT_EQ(plain.TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
    EXPECT_NEAR(grid[0], 500000.0, 1e-6);
    double got[6] = {};
    plain.GetProjection(got);
    EXPECT_EQ(got[3], 500000.0);
}

// The parameters of UTM 32 as they are stored and given back, and the refused ones.
TEST(KxDatumZoneTest, ParametersOfTheTransverseMercatorCodes)
{
    const KxDatum utm = Utm(9.0, 32500000.0);
    EXPECT_EQ(utm.GetZone(), 32);
    EXPECT_EQ(utm.IsZoneSystem(), 1);
    EXPECT_EQ(utm.IsUtmUSA(), 1);
    double p[6] = {};
    EXPECT_EQ(utm.GetProjection(p), 1);
    const double expected[6] = {0.9996, 9.0, 6.0, 32500000.0, 0.0, 0.0};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(p[i], expected[i]) << i;

    KxDatum refused;
    const double small[6] = {0.05, 9.0, 6.0, 32500000.0, 0.0, 0.0};
    EXPECT_EQ(refused.SetParams(ZoneSystem(), 1, small), 0);
    const double wide[6] = {0.9996, 9.0, 91.0, 500000.0, 0.0, 0.0};
    EXPECT_EQ(refused.SetParams(ZoneSystem(), 1, wide), 0);

    KxDatum swiss;
    const double any[6] = {0.05, 7.4, 46.9, 600000.0, 200000.0, 0.0};
    ASSERT_EQ(swiss.SetParams(ZoneSystem(), 6, any), 1);
    swiss.GetProjection(p);
    EXPECT_EQ(p[0], 1.0);
}

// A false northing at a latitude of origin is given back as it was set, and the comparison sees that latitude.
TEST(KxDatumZoneTest, LatitudeOfOriginAndComparison)
{
    KxDatum a, b;
    const double pa[6] = {0.9996, 9.0, 6.0, 32500000.0, 100000.0, 52.0};
    const double pb[6] = {0.9996, 9.0, 6.0, 32500000.0, 100000.0, 51.0};
    ASSERT_EQ(a.SetParams(ZoneSystem(), 1, pa), 1);
    ASSERT_EQ(b.SetParams(ZoneSystem(), 1, pb), 1);
    double p[6] = {};
    a.GetProjection(p);
    EXPECT_NEAR(p[4], 100000.0, 1e-6);
    EXPECT_EQ(a.Compare(a), 0);
    EXPECT_EQ(a.Compare(b), 1);
    KxDatumSystem other = ZoneSystem();
    other.name = QStringLiteral("Other");
    b.SetParams(other, 1, pa);
    EXPECT_EQ(a.Compare(b), 2);
}

// The state of a fresh object, the class codes of the grid and the projection text.
TEST(KxDatumZoneTest, FreshObjectExtensionAndInfo)
{
    KxDatum fresh;
    EXPECT_EQ(fresh.IsValid(0), 0);
    EXPECT_TRUE(fresh.GetInfo(3).isEmpty());
    EXPECT_EQ(fresh.GetExtension(), QStringLiteral("K"));
    EXPECT_EQ(fresh.GetSiteLevel(), 0.0);

    KxDatum datum = Utm(9.0, 32500000.0);
    datum.SetProjection(0);
    datum.SetExtension(QStringLiteral("4"));
    EXPECT_EQ(datum.GetProjection(nullptr), 1);
    EXPECT_EQ(datum.GetExtension(), QStringLiteral("4"));
    datum.SetExtension(QStringLiteral("9"));
    EXPECT_EQ(datum.GetProjection(nullptr), 1);
    const int codes[2] = {25832, 0};
    datum.SetEPSGCode(codes);
    EXPECT_EQ(datum.GetInfo(3), QStringLiteral("EPSG: 25832"));
    EXPECT_EQ(datum.GetInfo(1), QStringLiteral("ETRS89"));
}

// Conformal projections keep the direction reduction of short lines tiny; Soldner and the Plattkarte do not.
TEST(KxDatumZoneTest, ConformalProjections)
{
    struct Case
    {
        int code;
        double p[6];
        int conformal;
    } const cases[] = {{1, {0.9996, 9.0, 6.0, 32500000.0, 0.0, 0.0}, 1},
                       {3, {0.9999, 10.0, 50.0, 500000.0, 500000.0, 0.0}, 1},
                       {8, {0.9999, 10.0, 50.0, 500000.0, 500000.0, 0.0}, 1},
                       {2, {0.0, 10.0, 50.0, 40000.0, 10000.0, 0.0}, 0},
                       {9, {0.0, 10.0, 50.0, 40000.0, 10000.0, 0.0}, 0}};
    for (const Case& c : cases) {
        KxDatum datum;
        ASSERT_EQ(datum.SetParams(ZoneSystem(), c.code, c.p), 1);
        EXPECT_EQ(datum.IsConformal(), c.conformal) << c.code;
        EXPECT_EQ(datum.GetInfo(5), c.conformal ? QStringLiteral("Winkeltreu") : QStringLiteral("Nicht winkeltreu"));
    }
}

// A copy has the definition but not the flags; a derived system takes its source's definition and levels, its zero
// level falling to 0 on GRS 80.
TEST(KxDatumZoneTest, CopyAndSourceDatum)
{
    KxDatum source = Utm(9.0, 32500000.0);
    source.SetZeroLevel(50.0);
    source.SetZeroChecked(1);
    source.SetSiteLevel(120.0);
    const std::unique_ptr<KxDatum> copy = source.Copy();
    EXPECT_EQ(copy->Compare(source), 0);
    EXPECT_EQ(copy->GetZeroChecked(), 0);
    EXPECT_EQ(copy->GetZeroLevel(), 50.0);
    KxDatum derived;
    derived.SetSourceDatum(&source);
    EXPECT_EQ(derived.GetSourceDatum(), &source);
    EXPECT_EQ(derived.Compare(source), 0);
    EXPECT_EQ(derived.GetZeroLevel(), 0.0);
    EXPECT_EQ(derived.GetSiteLevel(), 120.0);
    KxDatum bessel;
    const double p[6] = {1.0, 9.0, 3.0, 3500000.0, 0.0, 0.0};
    ASSERT_EQ(bessel.SetParams(ZoneSystem("1"), 0, p), 1);
    bessel.SetZeroLevel(50.0);
    KxDatum fromBessel;
    fromBessel.SetSourceDatum(&bessel);
    EXPECT_EQ(fromBessel.GetZeroLevel(), 50.0);
}

// A Plattkarte about 179 degrees east gives the longitudes beyond the antimeridian back within (-180, 180].
TEST(KxDatumZoneTest, PlattkarteLongitudesStayInRange)
{
    KxDatum flat;
    const double p[6] = {0.0, 179.0, 10.0, 0.0, 0.0, 0.0};
    ASSERT_EQ(flat.SetParams(ZoneSystem(), 9, p), 1);
    for (double lon : {-179.5, 179.5, 178.0}) {
        double geo[3] = {lon, 10.5, 0.0}, grid[3] = {}, back[3] = {};
        ASSERT_EQ(flat.TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
        ASSERT_EQ(flat.TerrestrialToGeo(grid, back, 1, 0, nullptr), 1);
        EXPECT_NEAR(back[0], lon, 1e-10);
        EXPECT_NEAR(back[1], 10.5, 1e-10);
    }
}

// Longitudes shown positive westwards when the application says so (setting 48), in the texts and the report.
TEST(KxDatumZoneTest, WestwardLongitudes)
{
    KxCoreServices& services = KxCoreServices::Get();
    const int before = services.GetSetting(48);
    services.SetSetting(0, 48);
    EXPECT_EQ(KxDatum::ModifyWestTurn(10.5), 10.5);
    const KxDatum utm = Utm(9.0, 32500000.0);
    EXPECT_EQ(utm.GetInfo(4), QStringLiteral("9.0000000"));
    services.SetSetting(1, 48);
    EXPECT_EQ(KxDatum::ModifyWestTurn(10.5), -10.5);
    EXPECT_EQ(utm.GetInfo(4), QStringLiteral("-9.0000000"));
    services.SetSetting(before, 48);
}
