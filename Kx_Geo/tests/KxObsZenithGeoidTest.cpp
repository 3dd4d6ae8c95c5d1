// The geoid part of the zenith reduction: the slope of the reference system's geoid along the sight, its undulation
// at the station against 1 m towards the target, times rho (gon), enters the reduced angle; without a geoid, or
// while the geoid has no model, it is 0. The geoid here is a plane, so each slope is known exactly.

#include "obs/KxObsData.h"

#include "KxObsTestPoints.h"
#include "api/KxDatum.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxobszenithgeoidtest
{
constexpr double kRho = 63.66197723;
constexpr double kEast = 32500000, kNorth = 5700000;

QString Utm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// N = 47 m rising 0.1 mm per metre eastwards and 0.02 mm per metre northwards.
double PlaneGeoid(double east, double north)
{
    return 47 + 1e-4 * (east - kEast) + 2e-5 * (north - kNorth);
}
} // namespace kxobszenithgeoidtest

TEST(KxObsZenithGeoid, TheGeoidsSlopeAlongTheSight)
{
    using kxobszenithgeoidtest::kEast;
    using kxobszenithgeoidtest::kNorth;
    using kxobszenithgeoidtest::kRho;
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxobszenithgeoidtest::Utm32(), QStringLiteral("1|WGS84|")), 1);
    datum.SetGeoidModel(kxobszenithgeoidtest::PlaneGeoid);
    KxObsTestPoints points({});
    points.datum = &datum;
    const KxObsData data(&points);
    const double diagonal = std::sqrt(0.5);
    const struct
    {
        const char* name;
        double dx, dy; ///< the target from the station (m)
        double corr4;  ///< gon
    } cases[] = {
        {"east, uphill on the geoid", 300, 0, -1e-4 * kRho},
        {"west, downhill", -300, 0, 1e-4 * kRho},
        {"north", 0, 800, -2e-5 * kRho},
        {"north-east", 500, 500, -(1e-4 + 2e-5) * diagonal * kRho},
        {"south-east", 500, -500, -(1e-4 - 2e-5) * diagonal * kRho},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double corr[4] = {9, 9, 9, 9};
        const double reduced = data.ReduceZenith(kEast, kNorth, kEast + c.dx, kNorth + c.dy, 0.2, 98.5, 0.13, corr);
        EXPECT_NEAR(corr[3], c.corr4, 1e-9);
        EXPECT_NEAR(reduced, 98.5 + corr[0] + corr[1] + corr[2] + corr[3], 1e-12) << "it enters the reduced angle";
    }
}

TEST(KxObsZenithGeoid, NoSlopeWithoutAGeoidOrItsModel)
{
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxobszenithgeoidtest::Utm32(), QString()), 1);
    datum.SetGeoidModel(kxobszenithgeoidtest::PlaneGeoid);
    KxObsTestPoints points({});
    points.datum = &datum;
    const KxObsData data(&points);
    using kxobszenithgeoidtest::kEast;
    using kxobszenithgeoidtest::kNorth;
    double corr[4] = {9, 9, 9, 9};
    data.ReduceZenith(kEast, kNorth, kEast + 300, kNorth, 0, 98.5, 0.13, corr);
    EXPECT_EQ(corr[3], 0) << "a model but no geoid defined";
    EXPECT_EQ(datum.GetGeoidHeight(kEast, kNorth), 0);
    ASSERT_EQ(datum.SetDefinition(kxobszenithgeoidtest::Utm32(), QStringLiteral("1|WGS84|")), 1);
    EXPECT_DOUBLE_EQ(datum.GetGeoidHeight(kEast + 10, kNorth), 47.001);
    datum.SetGeoidModel(nullptr);
    corr[3] = 9;
    data.ReduceZenith(kEast, kNorth, kEast + 300, kNorth, 0, 98.5, 0.13, corr);
    EXPECT_EQ(corr[3], 0) << "a geoid without its model";
    corr[3] = 9;
    data.ReduceZenith(kEast, kNorth, kEast, kNorth, 0, 98.5, 0.13, corr);
    EXPECT_EQ(corr[3], 0) << "no sight length";
}
