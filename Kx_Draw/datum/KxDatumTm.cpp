// KxDatum: the transverse Mercator projection (codes 0 and 1) in zones, and the meridian arc of the object's
// ellipsoid. The mapping itself is Krueger's series (KxDatumKrueger).

#include "api/KxDatum.h"

#include "datum/KxDatumKrueger.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kTmDegree = std::numbers::pi / 180.0;

/// The value brought into -180..180.
double TmNormalise180(double value)
{
    return value - 360.0 * std::round(value / 360.0);
}

/// The number of zones in one turn: 0 up to the largest integer not above 359 / |w|.
int TmZoneCount(double width)
{
    return static_cast<int>(std::floor(359.0 / std::fabs(width))) + 1;
}
} // namespace

double KxDatum::Arc(double phi) const
{
    // Helmert's series in the third flattening n: below a micrometre for earth ellipsoids.
    const double e2 = SecondEccSq() / (1.0 + SecondEccSq());
    const double f = 1.0 - std::sqrt(1.0 - e2);
    const double n = f / (2.0 - f), n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    const double scale = m_system.a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0);
    return scale * (phi + (-1.5 * n + 9.0 / 16.0 * n3) * std::sin(2.0 * phi) +
                    (15.0 / 16.0 * n2 - 15.0 / 32.0 * n4) * std::sin(4.0 * phi) -
                    35.0 / 48.0 * n3 * std::sin(6.0 * phi) + 315.0 / 512.0 * n4 * std::sin(8.0 * phi));
}

double KxDatum::Normal(double phi) const
{
    const double c = std::cos(phi);
    return m_system.a * std::sqrt(1.0 + SecondEccSq()) / std::sqrt(1.0 + SecondEccSq() * c * c);
}

double KxDatum::GetFalseNorthingEff(double falseNorthing, double latitude, double k0) const
{
    if (std::fabs(latitude) <= 1e-4 || !HasRefSystem()) return falseNorthing;
    return falseNorthing - k0 * Arc(latitude * kTmDegree);
}

double KxDatum::GetFalseNorthingDef(double falseNorthing, double latitude, double k0) const
{
    if (std::fabs(latitude) <= 1e-4 || !HasRefSystem()) return falseNorthing;
    return falseNorthing + k0 * Arc(latitude * kTmDegree);
}

double KxDatum::CalculateZone(double base, double width, double refLongitude, double longitude,
                              double* centralMeridian)
{
    *centralMeridian = refLongitude;
    if (std::fabs(width) < 0.1) return 0.0;
    // The candidate meridians start one turn west of the base (east for westward zones), numbered on from 1 and
    // wrapping after the zone count; the reference zone wins over the zone that holds the longitude.
    base = TmNormalise180(base);
    const double start = width > 0.0 ? base - 360.0 : base + 720.0;
    const double low = base - 360.0 - 1e-4, high = base + 720.0 + 1e-4;
    const int count = TmZoneCount(width);
    const auto numberOf = [&](double k) { return static_cast<int>(std::fmod(k, count)); };
    const auto inRange = [&](double u) { return u >= low && u <= high; };
    const double kRef = std::round((refLongitude - start) / width);
    if (kRef >= 1.0 && inRange(start + kRef * width) && std::fabs(start + kRef * width - refLongitude) <= 1e-4) {
        *centralMeridian = start + kRef * width;
        return numberOf(kRef);
    }
    const double k = std::round((longitude - start) / width);
    if (k < 1.0 || !inRange(start + k * width) || std::fabs(longitude - start - k * width) > std::fabs(width) / 2.0 + 1e-4)
        return 0.0;
    *centralMeridian = start + k * width;
    return numberOf(k);
}

int KxDatum::ZoneNumber(double zone) const
{
    // The zone whose meridian lies one turn from the base keeps its own number (UTM zone 60, not 0), unless the
    // zones count from Greenwich.
    const int number = static_cast<int>(std::lround(zone));
    if (number != 0 || !IsZoneSystem() || std::fabs(TmNormalise180(m_tm.base)) <= 1e-4) return number;
    const double perTurn = 360.0 / std::fabs(m_tm.width);
    if (std::fabs(perTurn - std::round(perTurn)) > 1e-9) return number;
    return static_cast<int>(std::lround(perTurn));
}

int KxDatum::TmGeoToGrid(double grid[3], double geo[3], int relative) const
{
    if (!HasRefSystem() || !std::isfinite(geo[0]) || !std::isfinite(geo[1]) || std::fabs(geo[1]) > 90.0) return 0;
    double centralMeridian = 0.0;
    double zone = 0.0;
    double l = geo[0];
    if (!relative) {
        // The reference zone takes every point when the reference longitude lies on a zone meridian; it is kept.
        std::array<double, 5>& cache = m_zoneCache;
        if (cache[3] < 0.0 || cache[0] != m_tm.base || cache[1] != m_tm.width || cache[2] != m_refLongitude) {
            const double number = CalculateZone(m_tm.base, m_tm.width, m_refLongitude, m_refLongitude, &cache[4]);
            const bool onMeridian = std::fabs(m_tm.width) < 0.1 || std::fabs(cache[4] - m_refLongitude) <= 1e-4;
            cache = {m_tm.base, m_tm.width, m_refLongitude, onMeridian ? number : -1.0, cache[4]};
        }
        zone = cache[3] >= 0.0 ? cache[3] : CalculateZone(m_tm.base, m_tm.width, m_refLongitude, geo[0], &centralMeridian);
        if (cache[3] >= 0.0) centralMeridian = cache[4];
        l = geo[0] - centralMeridian;
    }
    // Normalised before the overflow check, so that a point across the antimeridian near its meridian passes.
    l = TmNormalise180(l);
    if (!relative && IsZoneSystem() && std::fabs(l) > 2.0 * std::fabs(m_tm.width)) return 0;
    double x = 0.0, y = 0.0;
    KxDatumKrueger::Forward(m_krueger, geo[1] * kTmDegree, l * kTmDegree, &x, &y);
    x *= m_tm.k0 * m_system.a, y *= m_tm.k0 * m_system.a;
    grid[2] = geo[2];
    if (relative) {
        grid[0] = x, grid[1] = y;
        return 1;
    }
    grid[0] = (IsZoneSystem() ? ZoneNumber(zone) * 1000000.0 : 0.0) + x + m_tm.falseEast;
    grid[1] = y + m_tm.falseNorth;
    return 1;
}

int KxDatum::TmGridToGeo(double grid[3], double geo[3], int relative) const
{
    if (!HasRefSystem() || !std::isfinite(grid[0]) || !std::isfinite(grid[1])) return 0;
    double c = grid[1], e = grid[0], zone = 0.0;
    if (!relative) {
        c = grid[1] - m_tm.falseNorth;
        e = grid[0] - m_tm.falseEast;
    }
    if (!relative && IsZoneSystem()) {
        zone = std::trunc(grid[0] / 1000000.0);
        if (std::fabs(TmNormalise180(m_tm.base + zone * m_tm.width - m_refLongitude)) > 0.1) {
            if (std::fabs(grid[0]) >= 0.1) return 0;
            zone = std::round((m_refLongitude - m_tm.base) / m_tm.width);
            while (zone < 0.0) zone += std::round(360.0 / m_tm.width);
            grid[0] = ZoneNumber(zone) * 1000000.0 + m_tm.falseEast;
        }
        e = grid[0] - zone * 1000000.0 - m_tm.falseEast;
    }
    if (std::fabs(e) > 2000000.0 || std::fabs(c) > 10000000.0) return 0;
    double phi = 0.0, l = 0.0;
    KxDatumKrueger::Inverse(m_krueger, e / (m_tm.k0 * m_system.a), c / (m_tm.k0 * m_system.a), &phi, &l);
    if (!std::isfinite(phi) || !std::isfinite(l)) return 0;
    const double longitude = l / kTmDegree;
    geo[0] = relative ? longitude : TmNormalise180(zone * m_tm.width + longitude + m_tm.base);
    geo[1] = phi / kTmDegree;
    geo[2] = grid[2];
    return 1;
}

int KxDatum::ConformalToGeo(double grid[3], double geo[3], double* convergence, int direction) const
{
    const int relative = std::abs(direction) == 2 ? 1 : 0;
    const int done = direction > 0 ? TmGridToGeo(grid, geo, relative) : TmGeoToGrid(grid, geo, relative);
    if (!done || !convergence) return done;
    double centralMeridian = m_refLongitude;
    if (!relative) CalculateZone(m_tm.base, m_tm.width, m_refLongitude, geo[0], &centralMeridian);
    const double l = (relative ? geo[0] : TmNormalise180(geo[0] - centralMeridian)) * kTmDegree;
    const double phi = geo[1] * kTmDegree, c = std::cos(phi);
    *convergence = l * std::sin(phi) * (1.0 + (1.0 + SecondEccSq() * c * c) * c * c * l * l / 3.0) / kTmDegree;
    return 1;
}
