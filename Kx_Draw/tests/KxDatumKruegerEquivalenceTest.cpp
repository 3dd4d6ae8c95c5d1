// The transverse Mercator inverse with the latitude by its series against the former one by Newton's method, over
// dense grids across the zone and far beyond it, both hemispheres, on the ellipsoids of the common systems.

#include "KxDatumKruegerNewtonReference.h"
#include "datum/KxDatumEllipsoids.h"
#include "datum/KxDatumKrueger.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr double kKruegerEqDegree = 3.14159265358979323846 / 180.0;
// Newton's last step leaves the latitude up to 3.2 units in the last place off, the series up to 1.6: the forms
// may part by four units, 2.8e-9 m or 2.8e-14 degrees between 45 and 64 degrees. Dropping even the smallest term of
// the series (n^6 in its sixth coefficient) parts them by 5.7e-9 m.
constexpr double kKruegerEqMetres = 3.5e-9;
constexpr double kKruegerEqDegrees = 3.2e-14;

struct KruegerEqDeparture
{
    double metres = 0.0, degrees = 0.0;
};

/// The largest departure of the series form from the Newton form over a grid of eastings -range .. range and
/// northings -10 000 km .. 10 000 km in steps of 10 km.
KruegerEqDeparture KruegerEqWorst(const QString& ellipsoid, double k0, double range)
{
    double a = 0.0, secondEccSq = 0.0;
    KxDatumEllipsoids::Find(ellipsoid, &a, &secondEccSq);
    const KxDatumKrueger::Coefficients c = KxDatumKrueger::Of(secondEccSq);
    const double unit = k0 * a;
    KruegerEqDeparture worst;
    for (double north = -10000000.0; north <= 10000000.0; north += 10000.0) {
        for (double east = -range; east <= range; east += 10000.0) {
            double phi = 0.0, l = 0.0, phiRef = 0.0, lRef = 0.0;
            KxDatumKrueger::Inverse(c, east / unit, north / unit, &phi, &l);
            kxkruegerref::NewtonInverse(c, secondEccSq, east / unit, north / unit, &phiRef, &lRef);
            const double metres = a * std::hypot(phi - phiRef, (l - lRef) * std::cos(phiRef));
            const double degrees = std::max(std::fabs(phi / kKruegerEqDegree - phiRef / kKruegerEqDegree),
                                            std::fabs(l / kKruegerEqDegree - lRef / kKruegerEqDegree));
            worst.metres = std::max(worst.metres, metres);
            worst.degrees = std::max(worst.degrees, degrees);
        }
    }
    return worst;
}
} // namespace

TEST(KxDatumKruegerEquivalenceTest, SeriesLatitudeAgreesWithNewtonAcrossAndBeyondTheZone)
{
    struct Case
    {
        const char* ellipsoid;
        double k0, range;
    } const cases[] = {
        {"Bessel 1841", 1.0, 700000.0},   // Gauss-Krueger: five degrees either side at 50 N
        {"GRS 1980", 0.9996, 1500000.0}, // UTM and far beyond the zone edge
        {"WGS 1984", 0.9996, 2000000.0}, // the limit of the easting residue
    };
    for (const Case& t : cases) {
        const KruegerEqDeparture worst = KruegerEqWorst(QString::fromLatin1(t.ellipsoid), t.k0, t.range);
        EXPECT_LE(worst.metres, kKruegerEqMetres) << t.ellipsoid;
        EXPECT_LE(worst.degrees, kKruegerEqDegrees) << t.ellipsoid;
    }
}
