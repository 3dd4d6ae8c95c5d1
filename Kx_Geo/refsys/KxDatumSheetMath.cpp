/*
 * Works only on the numbers passed in and keeps no state, so what follows from a failed check is
 * left to the caller. The zone functions rest on ZoneOfEasting, which reads the zone from an
 * easting, and on the rule that a zone's meridian is base + zone * strip width. Meridian
 * differences are compared only after AdaptCyclically has folded them by full turns.
 */
#include "refsys/KxDatumSheetMath.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxdatumsheetmath
{
constexpr double kMillion = 1000000.0;
constexpr double kMeridianTolerance = 0.1;
constexpr double kSphereTolerance = 0.1;
constexpr double kGrs80A = 6378137.0;
/// Second eccentricities squared of GRS 80 and WGS 84 (they differ in the tenth place).
constexpr double kGrs80Ecc = 0.006739496775479;
constexpr double kEccTolerance = 1e-9;
constexpr double kSignLimit = 5.0;
} // namespace kxdatumsheetmath

bool KxDatumSheetMath::ScaleIsPlausible(int type, double scale)
{
    switch (type) {
    case 0:
        return scale > 0.9995 && scale < 1.0001;
    case 1:
        return scale > 0.999 && scale < 1.0001;
    case 3:
    case 5:
        return scale > 0.99 && scale < 1.01;
    default:
        return true;
    }
}

int KxDatumSheetMath::ZoneOfEasting(double easting)
{
    // Truncation goes toward zero: 32500000 gives 32, while 500000 gives 0, which callers read as
    // no zone number.
    return static_cast<int>(std::trunc(easting / kxdatumsheetmath::kMillion));
}

bool KxDatumSheetMath::MeridianFits(const double p[6], double base, double* zoneStart, double* expected)
{
    const int zone = ZoneOfEasting(p[3]);
    *expected = zone * p[2] + base;
    // With p1 = 9, p2 = 6, p3 = 32500000 and base -183, the expected meridian is 32 * 6 - 183 = 9
    // and the difference is 0.
    double difference = p[1] - *expected;
    AdaptCyclically(0.0, &difference, 360.0, 180.0);
    *zoneStart = p[1] - zone * p[2];
    AdaptCyclically(base, zoneStart, 360.0, 180.0);
    return std::fabs(difference) <= kxdatumsheetmath::kMeridianTolerance;
}

KxDatumSheetMath::ZoneFit KxDatumSheetMath::FitOfEasting(const double p[6], double base, double easting)
{
    if (std::fabs(p[2]) <= kxdatumsheetmath::kMeridianTolerance) return ZoneFit::Fits;
    const int zone = ZoneOfEasting(easting);
    if (zone <= 0) return ZoneFit::NoZoneNumber;
    // The zone comes from the tested easting, not from p[3]. In a 6 degree system with base -183
    // and p1 = 9, easting 33400000 leads to meridian 15 and so to OtherZone.
    double difference = p[1] - (base + zone * p[2]);
    AdaptCyclically(0.0, &difference, 360.0, 180.0);
    return std::fabs(difference) <= kxdatumsheetmath::kMeridianTolerance ? ZoneFit::Fits : ZoneFit::OtherZone;
}

bool KxDatumSheetMath::IsSimulatorSphere(double a, double secondEccSq)
{
    // From e'^2 = (a^2 - b^2) / b^2 follows b = a / sqrt(1 + e'^2).
    const double b = a / std::sqrt(1.0 + secondEccSq);
    return std::fabs(a - kSimulatorRadius) <= kxdatumsheetmath::kSphereTolerance &&
           std::fabs(b - kSimulatorRadius) <= kxdatumsheetmath::kSphereTolerance;
}

bool KxDatumSheetMath::IsGrs80OrWgs84(const KxDatumSystem& system)
{
    return std::fabs(system.a - kxdatumsheetmath::kGrs80A) < 0.001 &&
           std::fabs(system.secondEccSq - kxdatumsheetmath::kGrs80Ecc) < kxdatumsheetmath::kEccTolerance;
}

bool KxDatumSheetMath::SignLooksReversed(double h0, double proposal)
{
    // With h0 = -40 and proposal 42, the difference 82 exceeds 5 * 2, so the sign looks wrong;
    // with h0 = 30 it is 12 against 360. Heights up to 5 are not judged.
    return std::fabs(h0) > kxdatumsheetmath::kSignLimit &&
           std::fabs(proposal - h0) > kxdatumsheetmath::kSignLimit * std::fabs(proposal + h0);
}

bool KxDatumSheetMath::AdaptToZone(double centreEasting, double p[6], double* base)
{
    const int wanted = ZoneOfEasting(centreEasting);
    if (wanted <= 0) return false;
    // Must be read before p[3] moves. From p1 = 9, p2 = 6, p3 = 32500000, a centre in zone 33
    // gives p1 = 15, p3 = 33500000 and base 15 - 33 * 6 = -183.
    const int given = ZoneOfEasting(p[3]);
    p[1] += (wanted - given) * p[2];
    p[3] += (wanted - given) * kxdatumsheetmath::kMillion;
    *base = p[1] - ZoneOfEasting(p[3]) * p[2];
    return true;
}

KxDatumSheetMath::Reduction KxDatumSheetMath::SplitReduction(double reduced, double distance, double heightReduction)
{
    Reduction r;
    r.projection = reduced - distance - heightReduction;
    r.height = heightReduction;
    r.reduced = reduced;
    // The distance must not be zero. 999.6 m from 1000 m gives -400 ppm.
    r.ppm = (reduced / distance - 1.0) * 1000000.0;
    return r;
}
