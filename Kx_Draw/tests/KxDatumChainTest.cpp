// The conversion chain grid - geographic - cartesian - WGS 84 against a PROJ pipeline with the same seven
// parameters (data/datum/chain.txt, written by make-chain-fixtures.py there), and its cases of its own.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

double ChainGap(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

constexpr double kChainTolerance = 5e-4;
} // namespace

TEST(KxDatumChainTest, GridToWgsAndBackAgreesWithProj)
{
    const std::vector<kxdatumtest::DefinitionCase> cases = kxdatumtest::ReadDefinitionCases(QStringLiteral("datum/chain.txt"), 6);
    ASSERT_EQ(cases.size(), 2u);
    for (const kxdatumtest::DefinitionCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        KxDatum datum;
        ASSERT_EQ(datum.SetDefinition(c.definition, QString()), 1);
        ASSERT_EQ(c.lines.size(), 4u);
        for (const auto& point : c.lines) {
            double grid[3] = {point[0], point[1], point[2]}, wgs[3] = {};
            const double expected[3] = {point[3], point[4], point[5]};
            int ok = 0;
            ASSERT_EQ(datum.TerrestrialToWgs(grid, wgs, 1, 1, &ok), 1);
            EXPECT_EQ(ok, 1);
            EXPECT_LT(ChainGap(wgs, expected), kChainTolerance);
            double cached[3] = {};
            ASSERT_EQ(datum.TerrestrialToWgs(point[0], point[1], point[2], cached, 1), 1);
            EXPECT_LT(ChainGap(cached, expected), kChainTolerance);
            double back[3] = {}, given[3] = {point[3], point[4], point[5]};
            ASSERT_EQ(datum.TerrestrialToWgs(back, given, 0, 1, &ok), 1);
            const double start[3] = {point[0], point[1], point[2]};
            EXPECT_LT(ChainGap(back, start), kChainTolerance);
        }
    }
}

// WGS positions far from the earth's surface are refused; the seven parameters of a WGS-based system change
// nothing; the cached form answers the first request again.
TEST(KxDatumChainTest, ImplausibleWgsZeroShiftAndCache)
{
    const std::vector<kxdatumtest::DefinitionCase> cases = kxdatumtest::ReadDefinitionCases(QStringLiteral("datum/chain.txt"), 6);
    ASSERT_EQ(cases.size(), 2u);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(cases[1].definition, QString()), 1);
    double grid[3] = {}, origin[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(utm.TerrestrialToWgs(grid, origin, 0, 1, nullptr), 0);
    EXPECT_EQ(KxDatum::CheckWgsCoords(6378137.0, 0.0, 0.0), 1);
    EXPECT_EQ(KxDatum::CheckWgsCoords(6400000.0, 0.0, 0.0), 0);

    double local[3] = {3972440.5, 629172.7, 4933732.6}, wgs[3] = {};
    ASSERT_EQ(utm.CartesianToWgs(local, wgs, 1), 1);
    EXPECT_EQ(ChainGap(local, wgs), 0.0);

    double first[3] = {}, second[3] = {};
    ASSERT_EQ(utm.TerrestrialToWgs(32500000.0, 5650000.0, 100.0, first, 1), 1);
    ASSERT_EQ(utm.TerrestrialToWgs(32500000.0, 5650000.0 + 4e-6, 100.0, second, 0), 1);
    EXPECT_EQ(ChainGap(first, second), 0.0);
}

// Cartesian to geographic on the ellipsoid, at the equator, mid latitudes and near the pole, and high above it.
TEST(KxDatumChainTest, GeographicCartesianRoundTrip)
{
    const double a = 6378137.0, ep2 = 0.006739496742;
    const double cases[][3] = {{0.0, 0.0, 0.0}, {9.0, 51.0, 120.0}, {-120.0, -33.5, -50.0}, {45.0, 89.999, 3000.0},
                               {179.9, 10.0, 400000.0}};
    for (const auto& c : cases) {
        double geo[3] = {c[0], c[1], c[2]}, cartesian[3] = {}, back[3] = {};
        ASSERT_EQ(KxDatum::GeoToCartesian(geo, cartesian, a, ep2, 1), 1);
        ASSERT_EQ(KxDatum::GeoToCartesian(back, cartesian, a, ep2, 0), 1);
        EXPECT_NEAR(back[0], c[0], 1e-10);
        EXPECT_NEAR(back[1], c[1], 1e-10);
        EXPECT_NEAR(back[2], c[2], 1e-6);
    }
}

// WGS 84 vectors in east, north and up; a baseline between two grid points comes back as their difference; the
// meridian convergence vanishes on the central meridian.
TEST(KxDatumChainTest, BaselinesVectorsAndConvergence)
{
    double out[3] = {};
    const double onEquator[3] = {6378137.0, 0.0, 0.0};
    const double axes[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    const double expected[3][3] = {{0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
    for (int i = 0; i < 3; ++i) {
        KxDatum::WgsToLocalVector(onEquator, axes[i], out);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], expected[i][k], 1e-12) << i << k;
    }
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    double a[3] = {32500000.0, 5650000.0, 100.0}, b[3] = {32503000.0, 5654000.0, 80.0}, wa[3] = {}, wb[3] = {};
    ASSERT_EQ(utm.TerrestrialToWgs(a, wa, 1, 0, nullptr), 1);
    ASSERT_EQ(utm.TerrestrialToWgs(b, wb, 1, 0, nullptr), 1);
    const double baseline[3] = {wb[0] - wa[0], wb[1] - wa[1], wb[2] - wa[2]};
    ASSERT_EQ(utm.WgsToLocalBaseline(wa, baseline, out, 0), 1);
    EXPECT_NEAR(out[0], 3000.0, 1e-6);
    EXPECT_NEAR(out[1], 4000.0, 1e-6);
    EXPECT_NEAR(out[2], -20.0, 1e-6);
    EXPECT_NEAR(utm.CalcConvergence(32500000.0, 5650000.0, 1), 0.0, 1e-9);
    EXPECT_GT(utm.CalcConvergence(32600000.0, 5650000.0, 1), 0.5);
}

// East, north and up turn about the geodetic latitude of the position on the WGS 84 ellipsoid, as PROJ's
// topocentric conversion does (data/datum/vectors.txt, written by make-vector-fixtures.py there): at 50 degrees the
// latitude asin(Z / 6377000 m) lies 0.31 degrees off, which tilts a 1 km vector by 5 m.
TEST(KxDatumChainTest, AVectorAwayFromTheEquatorTurnsAboutTheEllipsoidsLatitude)
{
    const std::vector<kxdatumtest::DefinitionCase> cases =
        kxdatumtest::ReadDefinitionCases(QStringLiteral("datum/vectors.txt"), 6);
    ASSERT_EQ(cases.size(), 3u);
    for (const kxdatumtest::DefinitionCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QStringList xyz = c.definition.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(xyz.size(), 3);
        const double position[3] = {xyz[0].toDouble(), xyz[1].toDouble(), xyz[2].toDouble()};
        ASSERT_EQ(c.lines.size(), 4u);
        for (const auto& line : c.lines) {
            const double vector[3] = {line[0], line[1], line[2]};
            double out[3] = {};
            KxDatum::WgsToLocalVector(position, vector, out);
            // 1e-6 m on 1 to 3 km: the rotation to 5e-10.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(out[k], line[3 + static_cast<std::size_t>(k)], 1e-6) << k;
        }
    }
}

// The ellipsoidal height above WGS 84 of a grid point at height 0: 0 for a WGS-based system (with a geoid too), the
// shift of the seven parameters for DHDN (the cct pipeline of transform.txt gives 46.959 m at height 100 there).
TEST(KxDatumChainTest, HeightAboveWgs)
{
    KxDatum utm, gk;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016|")), 1);
    // GRS 80 lies within the tolerance of the WGS 84 ellipsoid.
    EXPECT_EQ(utm.IsWgsBased(), 1);
    EXPECT_EQ(utm.GetHeightAboveWgs(32500000.0, 5650000.0), 0.0);
    ASSERT_EQ(gk.SetDefinition(kxdatumtest::Gk3Definition(), QString()), 1);
    EXPECT_NEAR(gk.GetHeightAboveWgs(3500000.0, 5650000.0), 46.959, 0.002);
}

// With a geoid the conversion turns heights above it into ellipsoidal heights and back (a constant undulation of
// 47.25 m), keeps the position and still reports the round trip as good; without the flag heights stay as given.
TEST(KxDatumChainTest, TheGeoidFlagShiftsOnlyTheHeightAndKeepsTheRoundTripGood)
{
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("1|WGS84|")), 1);
    datum.SetGeoidModel([](double, double) { return 47.25; });
    double grid[3] = {32500123.456, 5700234.567, 123.456}, plain[3] = {}, withGeoid[3] = {};
    int ok = 0;
    ASSERT_EQ(datum.TerrestrialToGeo(grid, plain, 1, 0, &ok), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(plain[2], 123.456);
    ok = 0;
    ASSERT_EQ(datum.TerrestrialToGeo(grid, withGeoid, 1, 1, &ok), 1);
    EXPECT_EQ(ok, 1) << "the round trip goes back with the geoid too";
    EXPECT_DOUBLE_EQ(withGeoid[0], plain[0]);
    EXPECT_DOUBLE_EQ(withGeoid[1], plain[1]);
    EXPECT_NEAR(withGeoid[2], 123.456 + 47.25, 1e-9);

    double back[3] = {}, unshifted[3] = {};
    ok = 0;
    ASSERT_EQ(datum.TerrestrialToGeo(back, withGeoid, 0, 1, &ok), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_LT(ChainGap(back, grid), 1e-6);
    ASSERT_EQ(datum.TerrestrialToGeo(unshifted, withGeoid, 0, 0, nullptr), 1);
    EXPECT_NEAR(unshifted[2], 123.456 + 47.25, 1e-9);
}
