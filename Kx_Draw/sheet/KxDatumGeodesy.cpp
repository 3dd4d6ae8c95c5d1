// KxDatum: ellipsoid, transverse Mercator grid (Krueger series to the sixth order in n, sub-millimetre within
// the domain), earth-centred cartesian coordinates and the seven-parameter shift to WGS84.

#include "sheet/KxDatum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace
{
constexpr double kDatumDegree = std::numbers::pi / 180.0;
constexpr double kDatumArcSecond = kDatumDegree / 3600.0;
/// The largest distance from the central meridian (degrees) at which the grid is trusted.
constexpr double kDatumDomain = 12.0;

/// The series coefficients of the transverse Mercator grid for the third flattening n.
struct KxDatumKrueger
{
    double A = 0.0;
    std::array<double, 6> alpha{};
    std::array<double, 6> beta{};
};

// Works from n = f / (2 - f), about 0.00168 for GRS80, so n6 is near 2e-17 and further terms would
// vanish in a double. With f = 0 every coefficient is 0 and A is 1, which is the plain sphere.
KxDatumKrueger DatumKruegerOf(double f)
{
    const double n = f / (2.0 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    KxDatumKrueger k;
    k.A = (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0) / (1.0 + n);
    // alpha serves GeoToGrid and beta serves GridToGeo. They are two separate series, not
    // negatives of each other, so a change to one needs the matching change to the other or a
    // round trip no longer closes.
    k.alpha = {n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800,
               13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360,
               61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440,
               49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600,
               34729 * n5 / 80640 - 3418889 * n6 / 1995840,
               212378941 * n6 / 319334400};
    k.beta = {n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800,
              n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720,
              17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720,
              4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600,
              4583 * n5 / 161280 - 108847 * n6 / 3991680,
              20648693 * n6 / 638668800};
    return k;
}

/// The conformal tau' of tau = tan(latitude) for the eccentricity e.
double DatumConformalTau(double tau, double e)
{
    // sigma carries the whole effect of the flattening: for e = 0 it is 0 and tau comes back
    // unchanged.
    const double sigma = std::sinh(e * std::atanh(e * tau / std::sqrt(1.0 + tau * tau)));
    return tau * std::sqrt(1.0 + sigma * sigma) - sigma * std::sqrt(1.0 + tau * tau);
}

/// tau = tan(latitude) of the conformal tau' (Newton's method).
double DatumTauOfConformal(double taup, double e)
{
    const double e2m = 1.0 - e * e;
    // tau' is a close first guess because e is small. The loop ends once the step is below 1e-14,
    // relative for large tau near the poles and absolute for small tau. A NaN never meets that
    // test, so the limit of ten rounds is what ends the loop then.
    double tau = taup;
    for (int i = 0; i < 10; ++i) {
        const double tauI = DatumConformalTau(tau, e);
        const double step =
            (taup - tauI) / std::sqrt(1.0 + tauI * tauI) * (1.0 + e2m * tau * tau) / (e2m * std::sqrt(1.0 + tau * tau));
        tau += step;
        if (std::fabs(step) < 1e-14 * std::max(1.0, std::fabs(tau))) break;
    }
    return tau;
}

bool DatumAllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}
} // namespace

void KxDatum::SetTransverseMercator(double centralMeridian, double scale, double falseEast, double falseNorth, int zone)
{
    m_bProjection = 1;
    m_dCentralMeridian = centralMeridian;
    m_dScale = scale;
    m_dFalseEast = falseEast;
    m_dFalseNorth = falseNorth;
    m_bZone = zone;
}

void KxDatum::SetUtmZone(int zone, int south)
{
    // The zone gives its central meridian: zone 32 gives 32 * 6 - 183 = 9 degrees, zone 1 gives
    // -177. The false north of the southern half keeps northings positive below the equator.
    SetTransverseMercator(zone * 6.0 - 183.0, 0.9996, 500000.0, south ? 10000000.0 : 0.0, 1);
}

int KxDatum::IsValid(int flag) const
{
    // The default ellipsoid passes these tests, so a new datum is incomplete only for want of a
    // projection. A flattening of 0, a sphere, is accepted.
    if (flag) return m_bProjection && m_ellipsoid.a > 0.0 && m_ellipsoid.f >= 0.0 && m_ellipsoid.f < 0.5;
    return m_bProjection || !m_strDefinition.isEmpty();
}

QString KxDatum::GetInfo(int) const
{
    // SetDefinition refuses an empty first field, so the parameters are shown only while no
    // definition is stored. A sphere shows 0 for 1/f, which avoids the division by zero.
    const QString name = m_strDefinition.section(u'|', 0, 0);
    if (!name.isEmpty()) return name;
    return QStringLiteral("TM %1/%2/%3/%4 a=%5 1/f=%6")
        .arg(m_dCentralMeridian, 0, 'f', 6)
        .arg(m_dScale, 0, 'f', 6)
        .arg(m_dFalseEast, 0, 'f', 3)
        .arg(m_dFalseNorth, 0, 'f', 3)
        .arg(m_ellipsoid.a, 0, 'f', 3)
        .arg(m_ellipsoid.f > 0.0 ? 1.0 / m_ellipsoid.f : 0.0, 0, 'f', 9);
}

bool KxDatum::GeoToGrid(double lat, double lon, double* east, double* north) const
{
    const double e = std::sqrt(m_ellipsoid.f * (2.0 - m_ellipsoid.f));
    const KxDatumKrueger k = DatumKruegerOf(m_ellipsoid.f);
    // The difference is wrapped to half a turn either way, so the date line does no harm:
    // longitude 179 with the meridian -177 gives 356, which becomes -4 degrees and lies inside the
    // domain.
    const double dlon = std::remainder(lon - m_dCentralMeridian * kDatumDegree, 2.0 * std::numbers::pi);
    const double taup = DatumConformalTau(std::tan(lat), e);
    // xip and etap are the grid position on the conformal sphere, in radians; the series then
    // corrects them for the ellipsoid. On the central meridian etap is 0, so east comes out as
    // exactly the false east.
    const double xip = std::atan2(taup, std::cos(dlon));
    const double etap = std::asinh(std::sin(dlon) / std::hypot(taup, std::cos(dlon)));
    double xi = xip, eta = etap;
    // The terms read xip and etap, which stay fixed while xi and eta collect the sum. Feeding the
    // running sums back in would give a different series.
    for (int j = 1; j <= 6; ++j) {
        xi += k.alpha[j - 1] * std::sin(2 * j * xip) * std::cosh(2 * j * etap);
        eta += k.alpha[j - 1] * std::cos(2 * j * xip) * std::sinh(2 * j * etap);
    }
    const double scale = m_dScale * m_ellipsoid.a * k.A;
    *east = m_dFalseEast + scale * eta;
    *north = m_dFalseNorth + scale * xi;
    // Both outputs are written even when the result is false, so a caller still gets coordinates
    // for a point outside the domain, together with the warning.
    return std::fabs(dlon) <= kDatumDomain * kDatumDegree && DatumAllFinite({*east, *north});
}

bool KxDatum::GridToGeo(double east, double north, double* lat, double* lon) const
{
    const double e = std::sqrt(m_ellipsoid.f * (2.0 - m_ellipsoid.f));
    const KxDatumKrueger k = DatumKruegerOf(m_ellipsoid.f);
    const double scale = m_dScale * m_ellipsoid.a * k.A;
    // Undoes the last step of GeoToGrid first: the offsets go, then the same scale, which must be
    // built from the same three factors in both methods.
    const double xi = (north - m_dFalseNorth) / scale;
    const double eta = (east - m_dFalseEast) / scale;
    double xip = xi, etap = eta;
    for (int j = 1; j <= 6; ++j) {
        xip -= k.beta[j - 1] * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
        etap -= k.beta[j - 1] * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
    }
    // Leaves the conformal sphere again: taup is the tangent of the conformal latitude, which
    // Newton's method turns into the geographic one, and dlon is still relative to the central
    // meridian.
    const double taup = std::sin(xip) / std::hypot(std::sinh(etap), std::cos(xip));
    const double dlon = std::atan2(std::sinh(etap), std::cos(xip));
    *lat = std::atan(DatumTauOfConformal(taup, e));
    *lon = dlon + m_dCentralMeridian * kDatumDegree;
    return std::fabs(dlon) <= kDatumDomain * kDatumDegree && DatumAllFinite({*lat, *lon});
}

int KxDatum::GeoToCartesian(const Ellipsoid& ellipsoid, double* lon, double* lat, double* h, double* cx, double* cy,
                            double* cz, int direction)
{
    const double e2 = ellipsoid.f * (2.0 - ellipsoid.f);
    if (direction > 0) {
        const double phi = *lat * kDatumDegree, lam = *lon * kDatumDegree;
        // n is the radius of curvature across the meridian, the distance along the normal from the
        // surface to the earth's axis. It equals a at the equator and grows towards the poles.
        const double n = ellipsoid.a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
        *cx = (n + *h) * std::cos(phi) * std::cos(lam);
        *cy = (n + *h) * std::cos(phi) * std::sin(lam);
        *cz = (n * (1.0 - e2) + *h) * std::sin(phi);
        return DatumAllFinite({*cx, *cy, *cz}) ? 1 : 0;
    }
    const double p = std::hypot(*cx, *cy);
    // Within a metre of the earth's centre, latitude has no useful meaning. The inputs are tested
    // before anything is written, so lon, lat and h keep their values on failure.
    if (!DatumAllFinite({*cx, *cy, *cz}) || p + std::fabs(*cz) < 1.0) return 0;
    // This start is exact for a point on the ellipsoid; the rounds below correct it for height,
    // each using the latitude of the round before. The height formula after them has no division
    // by cos(phi), so it also holds at the poles.
    double phi = std::atan2(*cz, p * (1.0 - e2));
    for (int i = 0; i < 8; ++i) {
        const double n = ellipsoid.a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
        phi = std::atan2(*cz + e2 * n * std::sin(phi), p);
    }
    *lat = phi / kDatumDegree;
    *lon = std::atan2(*cy, *cx) / kDatumDegree;
    *h = p * std::cos(phi) + *cz * std::sin(phi) - ellipsoid.a * std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    return 1;
}

int KxDatum::TerrestrialToGeo(double* x, double* y, double* z, double* lon, double* lat, double* h, int direction,
                              int* ok) const
{
    if (!IsValid(1)) return 0;
    bool inside = false;
    if (direction) {
        double phi = 0.0, lam = 0.0;
        if (!DatumAllFinite({*x, *y, *z})) return 0;
        inside = GridToGeo(*x, *y, &phi, &lam);
        *lat = phi / kDatumDegree;
        *lon = lam / kDatumDegree;
        *h = *z;
    } else {
        // Latitudes beyond a pole are refused, while longitudes may have any finite value, since
        // GeoToGrid wraps them.
        if (!DatumAllFinite({*lon, *lat, *h}) || std::fabs(*lat) > 90.0) return 0;
        inside = GeoToGrid(*lat * kDatumDegree, *lon * kDatumDegree, x, y);
        *z = *h;
    }
    // Being outside the domain is no failure: the method returns 1 and reports it only through ok.
    // The early returns of 0 leave ok untouched.
    if (ok) *ok = inside ? 1 : 0;
    return 1;
}

int KxDatum::TerrestrialToCartesian(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                                    int, int* ok) const
{
    double lon = 0.0, lat = 0.0, h = 0.0;
    if (direction) {
        if (!TerrestrialToGeo(x, y, z, &lon, &lat, &h, 1, ok)) return 0;
        return GeoToCartesian(m_ellipsoid, &lon, &lat, &h, cx, cy, cz, 1);
    }
    // On the way back the cartesian point first becomes geographic on the own ellipsoid, then
    // grid. The datum is tested before GeoToCartesian because that method is static and checks no
    // ellipsoid.
    if (!IsValid(1) || !GeoToCartesian(m_ellipsoid, &lon, &lat, &h, cx, cy, cz, -1)) return 0;
    return TerrestrialToGeo(x, y, z, &lon, &lat, &h, 0, ok);
}

int KxDatum::TerrestrialToWgs(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                              int useGeoid, int* ok) const
{
    if (direction) {
        if (!TerrestrialToCartesian(x, y, z, cx, cy, cz, 1, useGeoid, ok)) return 0;
        ShiftCartesian(cx, cy, cz, true);
        return 1;
    }
    // The shift works in place, so it gets copies and the caller's WGS84 coordinates stay as they
    // were.
    double ox = *cx, oy = *cy, oz = *cz;
    ShiftCartesian(&ox, &oy, &oz, false);
    return TerrestrialToCartesian(x, y, z, &ox, &oy, &oz, 0, useGeoid, ok);
}

void KxDatum::ShiftCartesian(double* cx, double* cy, double* cz, bool toWgs) const
{
    // With all parameters 0 the shift changes nothing, as s is then 1. The size of the effect
    // shows in an example: 1 arc second in rz moves y by about 31 m at x = 6378137, and 1 ppm
    // moves x by about 6.4 m.
    const double rx = m_toWgs[3] * kDatumArcSecond, ry = m_toWgs[4] * kDatumArcSecond,
                 rz = m_toWgs[5] * kDatumArcSecond;
    const double s = 1.0 + m_toWgs[6] * 1e-6;
    if (toWgs) {
        // Each output line needs all three old values, so they are saved before the first is
        // overwritten.
        const double x = *cx, y = *cy, z = *cz;
        *cx = m_toWgs[0] + s * (x - rz * y + ry * z);
        *cy = m_toWgs[1] + s * (rz * x + y - rx * z);
        *cz = m_toWgs[2] + s * (-ry * x + rx * y + z);
        return;
    }
    // The inverse with the transposed rotation, as PROJ's inverse Helmert of small angles.
    const double x = (*cx - m_toWgs[0]) / s, y = (*cy - m_toWgs[1]) / s, z = (*cz - m_toWgs[2]) / s;
    *cx = x + rz * y - ry * z;
    *cy = -rz * x + y + rx * z;
    *cz = ry * x - rx * y + z;
}
