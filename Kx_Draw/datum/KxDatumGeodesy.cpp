// KxDatum: the conversion chain grid - geographic - cartesian - WGS 84 and the forms over separate coordinates.
// The seven parameters towards WGS 84 are applied with the full rotation matrix (coordinate-frame rotations).

#include "api/KxDatum.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kGeoDegree = std::numbers::pi / 180.0;
/// The WGS 84 ellipsoid: semi-major axis and second eccentricity squared.
constexpr double kGeoWgsA = 6378137.0;
constexpr double kGeoWgsSecondEccSq = 0.006739496742;

bool GeoAllFinite(const double v[3])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

/// Turns heights above the geoid into ellipsoidal heights and back by the undulation at the grid position (0
/// without a valid geoid): grid to geographic adds it to the height, back subtracts it from the grid height.
void GeoApplyGeoid(const KxDatum& datum, double grid[3], double geo[3], int toGeo)
{
    // The undulation is looked up by grid position in both directions, so the grid must be filled
    // first. With an undulation of 46 m, a grid height of 100 belongs to the ellipsoidal height
    // 146.
    const double undulation = datum.GetGeoidHeight(grid[0], grid[1]);
    if (toGeo)
        geo[2] += undulation;
    else
        grid[2] -= undulation;
}
} // namespace

// Sends the conversion to the routine of the projection code. Any non-zero toGeo means grid to
// geographic; the routines take this as 1 or -1, except the local one, which gets toGeo itself. An
// unknown code gives 0.
int KxDatum::Project(double grid[3], double geo[3], int toGeo) const
{
    const int direction = toGeo ? 1 : -1;
    switch (m_code) {
    case 0:
    case 1: return ConformalToGeo(grid, geo, nullptr, direction);
    case 2: return SoldnerToGeo(grid, geo, direction);
    case 3: return LambertToGeo(grid, geo, direction);
    case 4: return Lambert2ToGeo(grid, geo, direction);
    case 5: return StereoToGeo(grid, geo, direction);
    case 6: return SwissDpToGeo(grid, geo, direction);
    case 7: return LocalToGeo(grid, geo, toGeo);
    case 8: return Stereo2ToGeo(grid, geo, direction);
    case 9: return FlatEarthToGeo(grid, geo, direction);
    default: return 0;
    }
}

// Converts the result back and returns its distance from the given point in metres. A way back
// that fails counts as 100, far above the 0.2 that TerrestrialToGeo accepts.
double KxDatum::RoundTripError(double given[3], double result[3], int toGeo, int withGeoid) const
{
    double back[3] = {toGeo ? given[0] : 0.0, toGeo ? given[1] : 0.0, toGeo ? given[2] : 0.0};
    if (toGeo) {
        if (!Project(back, result, 0)) return 100.0;
        if (withGeoid) GeoApplyGeoid(*this, back, result, 0);
        return std::sqrt((back[0] - given[0]) * (back[0] - given[0]) + (back[1] - given[1]) * (back[1] - given[1]) +
                         (back[2] - given[2]) * (back[2] - given[2]));
    }
    // The way back works on a copy, so the check cannot alter the grid result of the caller.
    double copy[3] = {result[0], result[1], result[2]};
    if (!Project(copy, back, 1)) return 100.0;
    if (withGeoid) GeoApplyGeoid(*this, copy, back, 1);
    // The remainder keeps 180 and -180 from counting as a full turn apart. The cosine shortens the
    // longitude difference: 1e-6 degrees at latitude 60 is about 0.056 m on a radius of 6371 km.
    const double dl = std::remainder(back[0] - given[0], 360.0) * kGeoDegree * std::cos(given[1] * kGeoDegree);
    const double dp = std::remainder(back[1] - given[1], 360.0) * kGeoDegree;
    return std::sqrt(dl * dl * m_earthRadius * m_earthRadius + dp * dp * m_earthRadius * m_earthRadius +
                     (back[2] - given[2]) * (back[2] - given[2]));
}

// The return value says that a conversion took place, ok whether it also survives the way back. A
// result with ok = 0 is still delivered, so callers that need accuracy must look at both. Without
// a system or with non-finite input ok is not written.
int KxDatum::TerrestrialToGeo(double grid[3], double geo[3], int toGeo, int withGeoid, int* ok) const
{
    if (!HasRefSystem() || !GeoAllFinite(toGeo ? grid : geo)) return 0;
    if (!Project(grid, geo, toGeo)) {
        if (ok) *ok = 0;
        return 0;
    }
    // This must follow Project: towards the grid, the position for the undulation exists just from
    // then on.
    if (withGeoid) GeoApplyGeoid(*this, grid, geo, toGeo);
    if (ok) *ok = m_code == 7 || RoundTripError(toGeo ? grid : geo, toGeo ? geo : grid, toGeo, withGeoid) < 0.2;
    return 1;
}

// A direction above 0 goes from geographic to cartesian; 0 and negative values go back. Angles are
// in degrees, lengths in metres.
int KxDatum::GeoToCartesian(double geo[3], double cartesian[3], double a, double secondEccSq, int direction)
{
    // The polar radius of curvature, a^2 / b. The radius n below runs from a at the equator, where
    // the root cancels the factor, up to c at the poles.
    const double c = a * std::sqrt(1.0 + secondEccSq);
    if (direction > 0) {
        const double phi = geo[1] * kGeoDegree, lambda = geo[0] * kGeoDegree, cp = std::cos(phi);
        const double n = c / std::sqrt(1.0 + secondEccSq * cp * cp);
        cartesian[0] = (n + geo[2]) * cp * std::cos(lambda);
        cartesian[1] = (n + geo[2]) * cp * std::sin(lambda);
        cartesian[2] = (n / (1.0 + secondEccSq) + geo[2]) * std::sin(phi);
        return GeoAllFinite(cartesian) ? 1 : 0;
    }
    const double x = cartesian[0], y = cartesian[1], z = cartesian[2];
    const double p = std::hypot(x, y);
    // Within about a metre of the geocentre no latitude can be defined.
    if (!GeoAllFinite(cartesian) || p + std::fabs(z) < 1.0) return 0;
    // Latitude and height together, from the geocentric start; converges in a few rounds.
    double phi = std::atan2(z, p * (1.0 - secondEccSq / (1.0 + secondEccSq))), h = 0.0;
    // Latitude and height depend on each other, so each round improves both. The loop ends when
    // they move by no more than 1e-13 radians and 1e-6 m, or after 100 rounds with the values
    // reached.
    for (int round = 0; round < 100; ++round) {
        const double cp = std::cos(phi);
        const double n = c / std::sqrt(1.0 + secondEccSq * cp * cp);
        const double next = std::atan2((n + h) * z, (n / (1.0 + secondEccSq) + h) * p);
        const double sn = std::sin(next), cn = std::cos(next);
        const double nextN = c / std::sqrt(1.0 + secondEccSq * cn * cn);
        // The height along the normal, steady also near the poles.
        const double nextH = p * cn + z * sn - a * a / nextN;
        const bool steady = std::fabs(next - phi) <= 1e-13 && std::fabs(nextH - h) <= 1e-6;
        // Taken over before the exit, so the last and best round counts.
        phi = next, h = nextH;
        if (steady) break;
    }
    geo[0] = std::atan2(y, x) / kGeoDegree;
    geo[1] = phi / kGeoDegree;
    geo[2] = h;
    return 1;
}

int KxDatum::GeoToCartesian(double geo[3], double cartesian[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    return GeoToCartesian(geo, cartesian, m_system.a, SecondEccSq(), direction);
}

// Forward is shift + scale * R * local. Backward removes the shift, divides by the scale and
// applies the transposed matrix, which is the inverse of a rotation; this is why the indices there
// run down the columns.
int KxDatum::CartesianToWgs(double local[3], double wgs[3], int direction) const
{
    const std::array<double, 13>& m = m_helmert;
    if (direction > 0) {
        const double x = local[0], y = local[1], z = local[2];
        wgs[0] = m[10] + m[9] * (m[0] * x + m[1] * y + m[2] * z);
        wgs[1] = m[11] + m[9] * (m[3] * x + m[4] * y + m[5] * z);
        wgs[2] = m[12] + m[9] * (m[6] * x + m[7] * y + m[8] * z);
        return 1;
    }
    const double x = (wgs[0] - m[10]) / m[9], y = (wgs[1] - m[11]) / m[9], z = (wgs[2] - m[12]) / m[9];
    local[0] = m[0] * x + m[3] * y + m[6] * z;
    local[1] = m[1] * x + m[4] * y + m[7] * z;
    local[2] = m[2] * x + m[5] * y + m[8] * z;
    return 1;
}

int KxDatum::CartesianToWgs(double local[3], const double shifts[3], const double rotations[3], double scaleDiff,
                            double wgs[3], int direction, int rotationUnit)
{
    // Unit 0 is radians, 1 arc seconds, and any other value thousandths of a gon (pi / 200000).
    const double unit = rotationUnit == 0 ? 1.0 : rotationUnit == 1 ? 4.848136812202333e-6 : 1.570796326961647e-5;
    KxDatum datum;
    KxDatumSystem system;
    system.a = kGeoWgsA;
    system.shifts = {shifts[0], shifts[1], shifts[2]};
    // The system keeps arc seconds: the rotations are taken over in that unit.
    for (int i = 0; i < 3; ++i) system.rotations[i] = rotations[i] * unit / (std::numbers::pi / 180.0 / 3600.0);
    // The difference comes as a plain fraction, the system keeps parts per million: 2.5e-6 becomes
    // 2.5.
    system.scale = scaleDiff * 1e6;
    datum.SetRefSystem(system);
    return datum.CartesianToWgs(local, wgs, direction);
}

// Accepts distances from the geocentre between 6347444 and 6387444 m. At the equator, 6378137 m
// out, this leaves room for heights up to about 9300 m, and at the poles for about as much depth.
int KxDatum::CheckWgsCoords(double x, double y, double z)
{
    return std::fabs(std::sqrt(x * x + y * y + z * z) - 6367444.0) < 20000.0 ? 1 : 0;
}

int KxDatum::TerrestrialToCartesian(double grid[3], double cartesian[3], int toCartesian, int withGeoid, int* ok) const
{
    double geo[3] = {};
    // The conditions run from left to right and stop at the first failure, so the second step does
    // not work on a position that was never computed.
    if (toCartesian) return TerrestrialToGeo(grid, geo, 1, withGeoid, ok) && GeoToCartesian(geo, cartesian, 1);
    return GeoToCartesian(geo, cartesian, 0) && TerrestrialToGeo(grid, geo, 0, withGeoid, ok);
}

int KxDatum::TerrestrialToWgs(double grid[3], double wgs[3], int toWgs, int withGeoid, int* ok) const
{
    if (!HasRefSystem()) return 0;
    double local[3] = {};
    if (toWgs) return TerrestrialToCartesian(grid, local, 1, withGeoid, ok) && CartesianToWgs(local, wgs, 1);
    // Just the way from WGS checks its input: values that are not geocentric coordinates near the
    // earth's surface are refused before the inverse transformation.
    if (!GeoAllFinite(wgs) || !CheckWgsCoords(wgs[0], wgs[1], wgs[2])) return 0;
    return CartesianToWgs(local, wgs, 0) && TerrestrialToCartesian(grid, local, 0, withGeoid, ok);
}

// Answers repeated positions from a small cache. A hit needs east, north and height each within
// 1e-5 m. The method is const and still writes the cache members.
int KxDatum::TerrestrialToWgs(double east, double north, double height, double wgs[3], int withGeoid) const
{
    for (int i = 0; i < m_cacheCount; ++i) {
        const CacheEntry& entry = m_cache[i];
        if (std::fabs(entry.grid[0] - east) <= 1e-5 && std::fabs(entry.grid[1] - north) <= 1e-5 &&
            std::fabs(entry.grid[2] - height) <= 1e-5) {
            std::copy(entry.wgs, entry.wgs + 3, wgs);
            return 1;
        }
    }
    double grid[3] = {east, north, height};
    if (!TerrestrialToWgs(grid, wgs, 1, withGeoid, nullptr)) return 0;
    // Filled as a ring: once the array is full the oldest entry is overwritten, while the count
    // stays at the array size. Failed conversions return earlier and are not stored.
    CacheEntry& entry = m_cache[m_cachePos];
    entry = {{east, north, height}, {wgs[0], wgs[1], wgs[2]}};
    m_cachePos = (m_cachePos + 1) % static_cast<int>(m_cache.size());
    m_cacheCount = std::min(m_cacheCount + 1, static_cast<int>(m_cache.size()));
    return 1;
}

// Works with ellipsoidal heights: no geoid enters here, so a caller wanting one applies it
// beforehand, as TerrestrialToGeo does.
int KxDatum::GeoToWgs(double geo[3], double wgs[3], int direction) const
{
    double local[3] = {};
    if (direction > 0) return GeoToCartesian(geo, local, 1) && CartesianToWgs(local, wgs, 1);
    return CartesianToWgs(local, wgs, 0) && GeoToCartesian(geo, local, 0);
}

// Converts both end points and subtracts, because the projection is not linear and a vector cannot
// be sent through it alone. The result is a difference in grid coordinates and height; if one end
// fails, out stays as it was.
int KxDatum::WgsToLocalBaseline(const double start[3], const double baseline[3], double out[3], int withGeoid) const
{
    double from[3] = {start[0], start[1], start[2]};
    double to[3] = {start[0] + baseline[0], start[1] + baseline[1], start[2] + baseline[2]};
    double a[3] = {}, b[3] = {};
    if (!TerrestrialToWgs(a, from, 0, withGeoid, nullptr) || !TerrestrialToWgs(b, to, 0, withGeoid, nullptr)) return 0;
    for (int i = 0; i < 3; ++i) out[i] = b[i] - a[i];
    return 1;
}

void KxDatum::WgsToLocalVector(const double position[3], const double vector[3], double out[3])
{
    // East, north and up about the normal of the WGS 84 ellipsoid: the latitude of a sphere through the position
    // lies 0.31 degrees off it at 50 degrees and a degree at 80. The geocentre has no normal; it keeps the equator's.
    double geo[3] = {}, cartesian[3] = {position[0], position[1], position[2]};
    const double lambda = std::atan2(position[1], position[0]);
    const double phi = GeoToCartesian(geo, cartesian, kGeoWgsA, kGeoWgsSecondEccSq, 0) ? geo[1] * kGeoDegree : 0.0;
    const double sl = std::sin(lambda), cl = std::cos(lambda), sp = std::sin(phi), cp = std::cos(phi);
    // A pure rotation, so the length is kept. At longitude and latitude 0 the vector (0, 0, 1)
    // becomes north and (1, 0, 0) becomes up.
    out[0] = -sl * vector[0] + cl * vector[1];
    out[1] = -sp * cl * vector[0] - sp * sl * vector[1] + cp * vector[2];
    out[2] = cp * cl * vector[0] + cp * sl * vector[1] + sp * vector[2];
}

// Carries the grid point at height 0 over to WGS 84 and reads its ellipsoidal height there. A
// failed conversion gives 0 too, so the result alone does not reveal it.
double KxDatum::GetHeightAboveWgs(double east, double north) const
{
    if (IsWgsBased()) return 0.0;
    double grid[3] = {east, north, 0.0}, geo[3] = {}, wgs[3] = {};
    if (!TerrestrialToGeo(grid, geo, 1, 1, nullptr) || !GeoToWgs(geo, wgs, 1)) return 0.0;
    double wgsGeo[3] = {};
    if (!GeoToCartesian(wgsGeo, wgs, kGeoWgsA, kGeoWgsSecondEccSq, 0)) return 0.0;
    return wgsGeo[2];
}

double KxDatum::CalcNormalGravity(const double point[3]) const
{
    // The latitude on ETRS89 (GRS 80) through WGS 84; 0 when the point does not convert.
    double grid[3] = {point[0], point[1], point[2]}, geo[3] = {}, wgs[3] = {}, etrs[3] = {};
    double s2 = 0.0;
    // The squared sine is set just when the whole chain succeeds; otherwise the gravity of the
    // equator is used with the given height.
    if (TerrestrialToGeo(grid, geo, 1, 0, nullptr) && GeoToWgs(geo, wgs, 1) &&
        GeoToCartesian(etrs, wgs, kGeoWgsA, 0.00673949677548, 0)) {
        const double s = std::sin(etrs[1] * kGeoDegree);
        s2 = s * s;
    }
    const double h = point[2];
    // Normal gravity on the ellipsoid in m/s^2, then reduced for the height in metres. The factor
    // 100 returns cm/s^2: 978.0327 at the equator at height 0, and about 977.7240 at 1000 m.
    const double gamma0 = 9.7803267715 * (1.0 + 0.001931851353 * s2) / std::sqrt(1.0 - 0.0066943800229 * s2);
    return 100.0 * (gamma0 - (3.0877e-6 - 4.3e-9 * s2) * h + 7.2e-13 * h * h);
}

double KxDatum::CalcConvergence(double east, double north, int unit) const
{
    double grid[3] = {east, north, 0.0}, geo[3] = {};
    if (!TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return 0.0;
    // The convergence is measured, not derived per projection: a step of 0.0002 degrees north,
    // about 22 m, shows how the meridian leans in the grid.
    geo[1] += 0.0002;
    double moved[3] = {};
    if (!TerrestrialToGeo(moved, geo, 0, 0, nullptr)) return 0.0;
    // A meridian leaning west is positive: -0.5 m east over 22 m north gives about 1.302 degrees,
    // or 1.447 gon for unit 1. A failed conversion returns 0, as a meridian parallel to grid north
    // does.
    const double angle = -std::atan((moved[0] - east) / (moved[1] - north));
    return unit == 1 ? angle * 200.0 / std::numbers::pi : angle / kGeoDegree;
}

// ---- Forms over separate coordinates -------------------------------------------------------------------------

int KxDatum::TerrestrialToGeo(double* x, double* y, double* z, double* lon, double* lat, double* h, int direction,
                              int* ok) const
{
    // Both triples are loaded whatever the direction, so the input side comes back filled. All six
    // values are written back even when the conversion fails. This form applies the geoid in both
    // directions.
    double grid[3] = {*x, *y, *z}, geo[3] = {*lon, *lat, *h};
    const int done = TerrestrialToGeo(grid, geo, direction, 1, ok);
    *x = grid[0], *y = grid[1], *z = grid[2], *lon = geo[0], *lat = geo[1], *h = geo[2];
    return done;
}

int KxDatum::TerrestrialToCartesian(double* x, double* y, double* z, double* cx, double* cy, double* cz,
                                    int direction, int useGeoid, int* ok) const
{
    double grid[3] = {*x, *y, *z}, cartesian[3] = {*cx, *cy, *cz};
    // Here a negative direction still means from the grid, since the array form tests for
    // non-zero.
    const int done = TerrestrialToCartesian(grid, cartesian, direction, useGeoid, ok);
    *x = grid[0], *y = grid[1], *z = grid[2], *cx = cartesian[0], *cy = cartesian[1], *cz = cartesian[2];
    return done;
}

int KxDatum::TerrestrialToWgs(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                              int useGeoid, int* ok) const
{
    double grid[3] = {*x, *y, *z}, wgs[3] = {*cx, *cy, *cz};
    const int done = TerrestrialToWgs(grid, wgs, direction, useGeoid, ok);
    *x = grid[0], *y = grid[1], *z = grid[2], *cx = wgs[0], *cy = wgs[1], *cz = wgs[2];
    return done;
}

int KxDatum::GeoToCartesian(const Ellipsoid& ellipsoid, double* lon, double* lat, double* h, double* cx, double* cy,
                            double* cz, int direction)
{
    // The flattening is turned into the second eccentricity squared that the array form expects.
    // Unlike in the forms above, a negative direction means from cartesian to geographic here.
    const double e2 = ellipsoid.f * (2.0 - ellipsoid.f);
    double geo[3] = {*lon, *lat, *h}, cartesian[3] = {*cx, *cy, *cz};
    const int done = GeoToCartesian(geo, cartesian, ellipsoid.a, e2 / (1.0 - e2), direction);
    *lon = geo[0], *lat = geo[1], *h = geo[2], *cx = cartesian[0], *cy = cartesian[1], *cz = cartesian[2];
    return done;
}
