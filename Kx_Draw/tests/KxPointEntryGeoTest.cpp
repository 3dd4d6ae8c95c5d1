// The point entry by geographic or geocentric coordinates on an ETRS89/UTM 32 system: rows of each kind give the
// grid points that PROJ computes, the entry fields show what PROJ gives for a grid point, longitudes change sign
// under WESTPOS, and incomplete or implausible lines (0, 0, 0 among them) are refused.
//
// Expected values from PROJ 9 cs2cs (the zone number 32 in the easting is not part of PROJ's easting):
//   kind 1: cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80
//     9.123456789 51.2345678901 210.5 -> 508619.158688 5675917.490330 210.500000
//     8.51234 49.87654 0               -> 464961.487942 5525018.022553 0.000000
//   kind 2: cs2cs -f %.6f +proj=longlat +ellps=WGS84 +towgs84=0,0,0 +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0
//     10.25 53.5 45.678                -> 582913.719641 5928620.850368 45.678000
//   kind 3: cs2cs -f %.6f +proj=geocent +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80
//     3934000.5 623000.25 4965000.75   -> 499916.853948 5699913.576790 95.990415
//   kind 4: cs2cs -f %.6f +proj=geocent +ellps=WGS84 +towgs84=0,0,0 +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0
//     4100000 700000 4830000           -> 549917.119443 5478461.022945 8248.582345
//   back: echo 500123.456 5700234.567 123.456 | cs2cs -f %.10f +proj=utm +zone=32 +ellps=GRS80 +to +proj=longlat
//     +ellps=GRS80 -> 9.0017767628 51.4532913732 123.456; ... +to +proj=geocent +ellps=GRS80
//     -> 3933737.017190 623167.783180 4965222.345546
//   with the plane geoid of the tests the grid point's ellipsoidal height is 123.456 + 39.9654322 = 163.4214322:
//     echo 500123.456 5700234.567 163.4214322 | cs2cs -f %.6f +proj=utm +zone=32 +ellps=GRS80 +to +proj=geocent
//     +ellps=GRS80 -> 3933761.615009 623171.679873 4965253.602526 (lon, lat as at 123.456); on WGS 84
//     (+towgs84=0,0,0 on both, +ellps=WGS84 on the target) -> 3933761.614969 623171.679867 4965253.602640

#include "KxDatumTestSupport.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "ptedit/KxPointEntryGeo.h"
#include "tests/KxDataFoldersFixture.h"

#include <gtest/gtest.h>

namespace kxpointentrygeotest
{
constexpr unsigned kWestPositive = 48;

struct GeoEntryCase
{
    int kind;
    const char* first;
    const char* second;
    const char* third;
    double east, north, height;
};

const GeoEntryCase kGeoEntryCases[] = {
    {1, "9°123456789", "51°2345678901", "210.5", 32508619.158688, 5675917.490330, 210.5},
    {1, "8°51234", "49°87654", "0", 32464961.487942, 5525018.022553, 0.0},
    {2, "10°25", "53°5", "45.678", 32582913.719641, 5928620.850368, 45.678},
    {3, "3934000.5", "623000.25", "4965000.75", 32499916.853948, 5699913.576790, 95.990415},
    {4, "4100000", "700000", "4830000", 32549917.119443, 5478461.022945, 8248.582345},
};

class KxPointEntryGeoTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        ASSERT_EQ(datum.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    }
    KxPointEntryGeo Kind(int kind) const { return KxPointEntryGeo(&datum, kind, &KxHexEdit::ReadAngle); }

    KxDatum datum;
};

TEST_F(KxPointEntryGeoTest, RowsOfEveryKindGiveTheGridPointsOfProj)
{
    for (const GeoEntryCase& c : kGeoEntryCases) {
        const QStringList row = {QStringLiteral("P1"), QString::fromUtf8(c.first), QString::fromUtf8(c.second),
                                 QString::fromUtf8(c.third), QString()};
        double grid[3] = {0.0, 0.0, 0.0};
        ASSERT_TRUE(Kind(c.kind).RowToGrid(row, grid)) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[0], c.east, 1e-3) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[1], c.north, 1e-3) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[2], c.height, 1e-3) << c.kind << " " << c.first;
    }
}

TEST_F(KxPointEntryGeoTest, TheEntryFieldsOfAGridPointAreWhatProjGives)
{
    const double grid[3] = {32500123.456, 5700234.567, 123.456};
    double geographic[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kLocalGeographic).GridToEntry(grid, geographic));
    EXPECT_NEAR(geographic[0], 9.0017767628, 1e-9);
    EXPECT_NEAR(geographic[1], 51.4532913732, 1e-9);
    EXPECT_NEAR(geographic[2], 123.456, 1e-3);
    double wgs[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kWgsGeographic).GridToEntry(grid, wgs));
    EXPECT_NEAR(wgs[0], 9.0017767628, 1e-9) << "ETRS89 lies on WGS 84 here";
    EXPECT_NEAR(wgs[1], 51.4532913732, 1e-9);
    double cartesian[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kLocalCartesian).GridToEntry(grid, cartesian));
    EXPECT_NEAR(cartesian[0], 3933737.017190, 1e-3);
    EXPECT_NEAR(cartesian[1], 623167.783180, 1e-3);
    EXPECT_NEAR(cartesian[2], 4965222.345546, 1e-3);
    ASSERT_TRUE(Kind(KxPointEntryGeo::kWgsCartesian).GridToEntry(grid, cartesian));
    EXPECT_NEAR(cartesian[0], 3933737.017190, 1e-3);
    EXPECT_NEAR(cartesian[2], 4965222.345546, 1e-3);
}

TEST_F(KxPointEntryGeoTest, UnderWestPosLongitudesAreEnteredAndShownWithTheOppositeSign)
{
    app.SetSetting(1, kWestPositive);
    const QStringList row = {QStringLiteral("P1"), QString::fromUtf8("-9°123456789"),
                             QString::fromUtf8("51°2345678901"), QStringLiteral("210.5"), QString()};
    double grid[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kLocalGeographic).RowToGrid(row, grid));
    EXPECT_NEAR(grid[0], 32508619.158688, 1e-3);
    EXPECT_NEAR(grid[1], 5675917.490330, 1e-3);
    double entry[3] = {0.0, 0.0, 0.0};
    const double back[3] = {32500123.456, 5700234.567, 123.456};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kWgsGeographic).GridToEntry(back, entry));
    EXPECT_NEAR(entry[0], -9.0017767628, 1e-9);
    EXPECT_NEAR(entry[1], 51.4532913732, 1e-9);
}

TEST_F(KxPointEntryGeoTest, IncompleteOrImplausibleLinesAreRefused)
{
    const struct
    {
        int kind;
        const char* line;
        bool accepted;
    } cases[] = {
        {1, "P1|9°1|51°2||", true}, // a geographic line needs no height
        {1, "P1||51°2|100|", false},
        {1, "|9°1|51°2|100|", false},
        {3, "P1|3934000.5|623000.25||", false}, // X, Y, Z need all three
        {3, "P1|3934000.5|623000.25|4965000.75|", true},
        {4, "P1|0|0|0|", false},                          // the centre of the earth
        {4, "P1|3934000.5|623000.25|4995000.75|", false}, // 21 km off the surface
        {4, "P1|3934000.5|623000.25|4985000.75|", true},  // 13 km off it
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kind(c.kind).CheckEntryLine(QString::fromUtf8(c.line)), c.accepted) << c.line;
}

TEST_F(KxPointEntryGeoTest, ARowIsCompleteWithNameAndTwoCoordinatesOrAllThreeForXYZ)
{
    const QStringList withoutHeight = {QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("2"), QString()};
    EXPECT_TRUE(Kind(KxPointEntryGeo::kLocalGeographic).IsRowComplete(withoutHeight));
    EXPECT_FALSE(Kind(KxPointEntryGeo::kWgsCartesian).IsRowComplete(withoutHeight));
    const QStringList nameless = {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_FALSE(Kind(KxPointEntryGeo::kLocalCartesian).IsRowComplete(nameless));
}
/// The geoid of the tests: a plane with 40 m at (32500000, 5700000), rising 0.1 mm per metre to the east and
/// falling 0.2 mm per metre to the north, so that heights are checked by hand.
double GeoEntryPlaneUndulation(double east, double north)
{
    return 40.0 + 1e-4 * (east - 32500000.0) - 2e-4 * (north - 5700000.0);
}

class KxPointEntryGeoGeoidTest : public KxPointEntryGeoTest
{
protected:
    /// The system with a geoid (or, with an empty text, without one) whose model is the plane.
    void DefineGeoid(const QString& geoid)
    {
        ASSERT_EQ(datum.SetDefinition(kxdatumtest::Utm32Definition(), geoid), 1);
        datum.SetGeoidModel(&GeoEntryPlaneUndulation);
    }
    static QStringList Row(const GeoEntryCase& c)
    {
        return {QStringLiteral("P1"), QString::fromUtf8(c.first), QString::fromUtf8(c.second),
                QString::fromUtf8(c.third), QString()};
    }
};

TEST_F(KxPointEntryGeoGeoidTest, WithAGeoidRowsOfEveryKindGiveHeightsAboveIt)
{
    DefineGeoid(QStringLiteral("1|WGS84|"));
    for (const GeoEntryCase& c : kGeoEntryCases) {
        double grid[3] = {0.0, 0.0, 0.0};
        ASSERT_TRUE(Kind(c.kind).RowToGrid(Row(c), grid)) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[0], c.east, 1e-3) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[1], c.north, 1e-3) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[2], c.height - GeoEntryPlaneUndulation(c.east, c.north), 1e-3) << c.kind << " " << c.first;
    }
}

TEST_F(KxPointEntryGeoGeoidTest, WithAGeoidTheEntryFieldsShowEllipsoidalHeights)
{
    DefineGeoid(QStringLiteral("1|WGS84|"));
    const double grid[3] = {32500123.456, 5700234.567, 123.456};
    double geographic[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kLocalGeographic).GridToEntry(grid, geographic));
    EXPECT_NEAR(geographic[0], 9.0017767628, 1e-9);
    EXPECT_NEAR(geographic[1], 51.4532913732, 1e-9);
    EXPECT_NEAR(geographic[2], 163.4214322, 1e-6);
    const struct
    {
        int kind;
        double x, y, z;
    } cartesianCases[] = {{KxPointEntryGeo::kLocalCartesian, 3933761.615009, 623171.679873, 4965253.602526},
                          {KxPointEntryGeo::kWgsCartesian, 3933761.614969, 623171.679867, 4965253.602640}};
    for (const auto& c : cartesianCases) {
        double cartesian[3] = {0.0, 0.0, 0.0};
        ASSERT_TRUE(Kind(c.kind).GridToEntry(grid, cartesian)) << c.kind;
        EXPECT_NEAR(cartesian[0], c.x, 1e-3) << c.kind;
        EXPECT_NEAR(cartesian[1], c.y, 1e-3) << c.kind;
        EXPECT_NEAR(cartesian[2], c.z, 1e-3) << c.kind;
    }
}

TEST_F(KxPointEntryGeoGeoidTest, WithoutAGeoidTheModelChangesNoHeight)
{
    DefineGeoid(QString());
    for (const GeoEntryCase& c : kGeoEntryCases) {
        double grid[3] = {0.0, 0.0, 0.0};
        ASSERT_TRUE(Kind(c.kind).RowToGrid(Row(c), grid)) << c.kind << " " << c.first;
        EXPECT_NEAR(grid[2], c.height, 1e-3) << c.kind << " " << c.first;
    }
    const double grid[3] = {32500123.456, 5700234.567, 123.456};
    double geographic[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(Kind(KxPointEntryGeo::kLocalGeographic).GridToEntry(grid, geographic));
    EXPECT_NEAR(geographic[2], 123.456, 1e-6);
}
} // namespace kxpointentrygeotest
