// KxGpsAntennaCorrection: antenna heights and eccentricities shift a baseline in the map system (ETRS89 / UTM 32)
// by exactly the corrections, checked against PROJ cct (rover ends) and GeographicLib CartConvert (local east,
// north, up at the station); equal corrections at both ends leave the vector; a reference system that cannot
// convert refuses; the deviation from a known rover point; the picture offsets and antenna heights kept.
//
// Expected values: tests/data/gps/correct/oracle.txt, written by `sh oracle.sh > oracle.txt` beside it.

#include "gps/KxGpsAntennaCorrection.h"

#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxgpsantennacorrectiontest
{
// The station and the rover end of the stored baseline (cct, geocentric ETRS89).
const double kStation[3] = {3922656.854286, 633792.658599, 4972622.217611};
const double kRover[3] = {3922045.163871, 634518.618227, 4973025.265839};
// The station's latitude and longitude (degrees) for the local components.
constexpr double kLatitude = 51.5598468796;
constexpr double kLongitude = 9.1780923778;
// The rover in the project's grid (easting with the zone).
const KxPoint3D kRoverGrid(32513158.023, 5712734.567, 162.345);

KxGpsTarget StoredBaseline()
{
    KxGpsTarget t;
    t.name = QStringLiteral("R");
    t.flags = kxGpsVector | kxGpsHeights;
    for (int c = 0; c < 3; ++c)
        t.d[c] = kRover[c] - kStation[c];
    t.heights[0] = 1.500;
    t.heights[1] = 1.800;
    return t;
}

/// Local east, north, up at the station of a geocentric vector.
void AntennaLocal(const double v[3], double out[3])
{
    const double phi = kLatitude * M_PI / 180, lambda = kLongitude * M_PI / 180;
    out[0] = -std::sin(lambda) * v[0] + std::cos(lambda) * v[1];
    out[1] = -std::sin(phi) * std::cos(lambda) * v[0] - std::sin(phi) * std::sin(lambda) * v[1] + std::cos(phi) * v[2];
    out[2] = std::cos(phi) * std::cos(lambda) * v[0] + std::cos(phi) * std::sin(lambda) * v[1] + std::sin(phi) * v[2];
}

struct AntennaExpected
{
    const char* what;
    double rover[3]; ///< cct: the rover end moved in UTM by the shift
    double local[3]; ///< CartConvert -l: its east, north, up at the station
};

void ExpectCorrected(const double vector[3], const AntennaExpected& e)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(kStation[c] + vector[c], e.rover[c], 1e-5) << e.what << " component " << c;
    double local[3];
    AntennaLocal(vector, local);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(local[c], e.local[c], 1e-4) << e.what << " local " << c;
}

const AntennaExpected kUnchanged{
    "unchanged", {3922045.163871, 634518.618227, 4973025.265839}, {814.232303, 632.855289, 12.261723}};
const AntennaExpected kRaised{
    "0.1 m higher", {3922045.225235, 634518.628155, 4973025.344171}, {814.232316, 632.855299, 12.361723}};
const AntennaExpected kLowered{
    "0.1 m lower", {3922045.102507, 634518.608299, 4973025.187507}, {814.232290, 632.855279, 12.161723}};
const AntennaExpected kEccentric{
    "shifted 0.08, -0.06, 0.08", {3922045.246781, 634518.712557, 4973025.291062}, {814.312206, 632.795072, 12.341719}};

TEST(KxGpsAntennaCorrection, AntennaHeightsShiftTheHeightOfTheMapSystem)
{
    KxDatum datum;
    ASSERT_EQ(SetUtmTestDatum(datum), 1);
    const KxGpsTarget stored = StoredBaseline();
    struct Case
    {
        double reference, rover;
        const AntennaExpected& expected;
    };
    const Case cases[] = {
        {1.500, 1.800, kUnchanged}, // the stored heights
        {1.600, 1.800, kRaised},    // reference antenna 0.1 m higher
        {1.500, 1.900, kLowered},   // rover antenna 0.1 m higher
        {1.600, 1.900, kUnchanged}, // both 0.1 m higher
    };
    for (const Case& c : cases) {
        double vector[3];
        ASSERT_TRUE(KxGpsAntennaCorrection::CorrectHeights(datum, kStation, stored, c.reference, c.rover, vector));
        ExpectCorrected(vector, c.expected);
    }
    EXPECT_NEAR(KxGpsAntennaCorrection::HeightShift(stored, 1.600, 1.900), 0.0, 1e-12);
    EXPECT_NEAR(KxGpsAntennaCorrection::HeightShift(stored, 1.750, 1.700), 0.35, 1e-12);
}

TEST(KxGpsAntennaCorrection, EccentricitiesShiftByReferenceMinusRover)
{
    KxDatum datum;
    ASSERT_EQ(SetUtmTestDatum(datum), 1);
    const KxGpsTarget stored = StoredBaseline();
    struct Case
    {
        double reference[3], rover[3];
        const AntennaExpected& expected;
    };
    const Case cases[] = {
        {{0.05, -0.02, 0.10}, {-0.03, 0.04, 0.02}, kEccentric},
        {{0.02, 0.03, 0.04}, {0.02, 0.03, 0.04}, kUnchanged},
        {{0, 0, 0}, {0, 0, 0}, kUnchanged},
        {{0, 0, 0.1}, {0, 0, 0}, kRaised},
    };
    for (const Case& c : cases) {
        double vector[3];
        ASSERT_TRUE(
            KxGpsAntennaCorrection::CorrectEccentricities(datum, kStation, stored, c.reference, c.rover, vector));
        ExpectCorrected(vector, c.expected);
    }
}

TEST(KxGpsAntennaCorrection, AReferenceSystemThatCannotConvertRefuses)
{
    KxDatum undefined;
    const KxGpsTarget stored = StoredBaseline();
    double vector[3] = {7, 8, 9};
    const double offsets[3] = {0.1, 0, 0};
    EXPECT_FALSE(KxGpsAntennaCorrection::CorrectHeights(undefined, kStation, stored, 1.6, 1.8, vector));
    EXPECT_FALSE(KxGpsAntennaCorrection::CorrectEccentricities(undefined, kStation, stored, offsets, offsets, vector));
    EXPECT_EQ(vector[0], 7) << "left as it was";
    KxGpsAntennaCorrection::Deviation deviation;
    EXPECT_FALSE(KxGpsAntennaCorrection::Compare(undefined, kStation, stored.d, kRoverGrid, deviation));
}

TEST(KxGpsAntennaCorrection, TheDeviationFromTheKnownRoverPoint)
{
    KxDatum datum;
    ASSERT_EQ(SetUtmTestDatum(datum), 1);
    const KxGpsTarget stored = StoredBaseline();
    KxGpsAntennaCorrection::Deviation deviation;
    ASSERT_TRUE(KxGpsAntennaCorrection::Compare(datum, kStation, stored.d, kRoverGrid, deviation));
    EXPECT_NEAR(deviation.lateral, 0, 1e-4);
    EXPECT_NEAR(deviation.height, 0, 1e-4);
    double raised[3];
    ASSERT_TRUE(KxGpsAntennaCorrection::CorrectHeights(datum, kStation, stored, 1.600, 1.800, raised));
    ASSERT_TRUE(KxGpsAntennaCorrection::Compare(datum, kStation, raised, kRoverGrid, deviation));
    EXPECT_NEAR(deviation.lateral, 0, 1e-4);
    EXPECT_NEAR(deviation.height, -0.1, 1e-4) << "the known vector is 0.1 m lower than the corrected one";
}

TEST(KxGpsAntennaCorrection, PictureOffsetsAndTheAntennaHeightsKept)
{
    const struct
    {
        double value;
        int offset;
    } cases[] = {{0, 0}, {0.000001, 0}, {0.0000011, 50}, {-0.000001, 0}, {-0.0000011, -50}, {2.5, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(KxGpsAntennaCorrection::PictureOffset(c.value), c.offset) << c.value;
    const KxGpsTarget stored = StoredBaseline();
    EXPECT_DOUBLE_EQ(KxGpsAntennaCorrection::ReferenceHeightAfter(stored, 0.25), 1.25);
    EXPECT_DOUBLE_EQ(KxGpsAntennaCorrection::RoverHeightAfter(stored, 0.25), 2.05);
}
} // namespace kxgpsantennacorrectiontest
