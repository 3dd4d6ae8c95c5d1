// The arithmetic of the definition sheet: the exclusive scale ranges per projection type, the zone meridian check,
// the simulator sphere, the zone proposal from the project's data and the split of a reduced distance.

#include "refsys/KxDatumSheetMath.h"
#include "refsys/KxDatumTypeSets.h"

#include <gtest/gtest.h>

// Values on a bound are refused: for type 1, 0.999 fails while 0.99901 passes. Types 2 and 8
// accept even 7.0 and 0.5.
TEST(KxDatumSheetMath, ScaleFactorsArePlausibleInsideTheTypesRangesOnly)
{
    const struct
    {
        int type;
        double scale;
        bool plausible;
    } cases[] = {{0, 0.9996, true}, {0, 0.9995, false}, {0, 1.0001, false}, {1, 0.9996, true},
                 {1, 0.999, false}, {1, 0.99901, true}, {3, 0.99, false},   {3, 1.0099, true},
                 {5, 1.01, false},  {8, 0.5, true},     {2, 7.0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(KxDatumSheetMath::ScaleIsPlausible(c.type, c.scale), c.plausible) << c.type << " " << c.scale;
}

TEST(KxDatumSheetMath, AZoneMeridianFitsWithinATenthOfADegree)
{
    const struct
    {
        double centralMeridian;
        bool fits;
        double zoneStart;
    } cases[] = {{9.0, true, -183.0}, {9.09, true, -182.91}, {10.0, false, -182.0}, {369.0, true, -183.0}};
    for (const auto& c : cases) {
        // The false easting carries zone 32 in its millions, so the expected meridian is -183 + 32
        // * 6 = 9 in each case, whatever central meridian is under test.
        const double p[6] = {0.9996, c.centralMeridian, 6.0, 32500000.0, 0.0, 0.0};
        double zoneStart = 0.0;
        double expected = 0.0;
        // Both outputs are filled even when the meridian does not fit, as the case 10.0 shows.
        EXPECT_EQ(KxDatumSheetMath::MeridianFits(p, -183.0, &zoneStart, &expected), c.fits) << c.centralMeridian;
        // The zone start is worked back from the meridian: 9.09 - 32 * 6 = -182.91. For 369 the
        // result 177 is a full turn away from -183, so it counts as the same start.
        EXPECT_NEAR(zoneStart, c.zoneStart, 1e-9);
        EXPECT_EQ(expected, 9.0);
    }
}

TEST(KxDatumSheetMath, AnEastingFitsAZoneSystemOnlyWithTheZoneOfItsMeridian)
{
    // The meridian 9 belongs to zone (9 + 183) / 6 = 32, and the millions of the easting must name
    // that zone: 32690000 does, 33385235.9 names 33.
    const struct
    {
        double stripWidth;
        double easting;
        KxDatumSheetMath::ZoneFit fit;
    } cases[] = {
        {6.0, 32690000.0, KxDatumSheetMath::ZoneFit::Fits},
        {6.0, 385235.9, KxDatumSheetMath::ZoneFit::NoZoneNumber}, // a UTM easting as it is usually written
        {6.0, 33385235.9, KxDatumSheetMath::ZoneFit::OtherZone},
        {0.0, 385235.9, KxDatumSheetMath::ZoneFit::Fits}, // no zone system: any easting
    };
    for (const auto& c : cases) {
        const double p[6] = {0.9996, 9.0, c.stripWidth, 32500000.0, 0.0, 0.0};
        EXPECT_EQ(KxDatumSheetMath::FitOfEasting(p, -183.0, c.easting), c.fit) << c.easting;
    }
}

TEST(KxDatumSheetMath, ZoneProposalSphereAndReductionSplit)
{
    // The start values describe zone 4 of a 3 degree system, 4 * 3 = 12. The easting 3512345 then
    // moves them to zone 3, with meridian 9 and false easting 3500000.
    double p[6] = {1.0, 12.0, 3.0, 4500000.0, 0.0, 0.0};
    double base = 0.0;
    ASSERT_TRUE(KxDatumSheetMath::AdaptToZone(3512345.0, p, &base));
    EXPECT_EQ(p[1], 9.0);
    EXPECT_EQ(p[3], 3500000.0);
    EXPECT_EQ(base, 0.0);
    EXPECT_FALSE(KxDatumSheetMath::AdaptToZone(512345.0, p, &base)) << "an easting without zone number";
    // A refused easting must leave the earlier proposal in the parameters.
    EXPECT_EQ(p[1], 9.0);

    EXPECT_TRUE(KxDatumSheetMath::IsSimulatorSphere(6366749.3, 0.0));
    EXPECT_FALSE(KxDatumSheetMath::IsSimulatorSphere(6378137.0, 0.0067394967755));
    // Half of 0.0001 times the radius gives the 318 m, so a matching radius alone is not enough.
    EXPECT_FALSE(KxDatumSheetMath::IsSimulatorSphere(6366749.3, 0.0001)) << "the minor axis is 318 m shorter";

    EXPECT_TRUE(KxDatumSheetMath::SignLooksReversed(47.0, -47.0));
    EXPECT_FALSE(KxDatumSheetMath::SignLooksReversed(47.0, 45.0));
    EXPECT_FALSE(KxDatumSheetMath::SignLooksReversed(4.0, -4.0)) << "small heights are not questioned";

    // The whole reduction is 999.9 - 1000.0 = -0.1. Taking off the height part of -0.05 leaves
    // -0.05 for the projection, while ppm covers the whole: -0.1 / 1000 * 1e6 = -100.
    const KxDatumSheetMath::Reduction r = KxDatumSheetMath::SplitReduction(999.9, 1000.0, -0.05);
    EXPECT_NEAR(r.projection, -0.05, 1e-9);
    EXPECT_EQ(r.height, -0.05);
    EXPECT_NEAR(r.ppm, -100.0, 1e-6);
}

TEST(KxDatumTypeSets, TypesSharingKeysSeeEachOthersValuesAndTheLocalTypeIsFixed)
{
    KxDatumTypeSets sets;
    double p[6] = {};
    sets.GetParams(2, p);
    EXPECT_EQ(p[0], 1.0) << "a scale the type does not store";
    EXPECT_EQ(p[1], 13.62720367);
    // Slot 0 holds 48.0 here, not a scale, so it must not reach the scale of type 3 below.
    const double lambert2[6] = {48.0, 10.5, 54.0, 700000.0, 300000.0, 51.0};
    KxDatumSystem system;
    system.name = QStringLiteral("ED50");
    system.ellipsoidName = QStringLiteral("7");
    sets.Store(4, system, lambert2);
    sets.GetParams(3, p);
    EXPECT_EQ(p[1], 10.5) << "Lambert shares the longitude, the false easting and the system";
    EXPECT_EQ(p[3], 700000.0);
    EXPECT_EQ(p[0], 0.99987742) << "but keeps its own scale";
    EXPECT_TRUE(sets.GetSystemText(3).startsWith(QStringLiteral("ED50|7|")));
    // Type 7 ignores what is stored: neither these parameters nor ED50 come back.
    sets.Store(7, system, lambert2);
    sets.GetParams(7, p);
    const double local[6] = {1.0, 0.0, 6.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], local[i]);
    EXPECT_TRUE(sets.GetSystemText(7).startsWith(QStringLiteral("World Geodetic System 1984|")));
    // A type number outside the known ones falls back to 0.
    EXPECT_EQ(KxDatumTypeSets::ValidType(12), 0);
}
