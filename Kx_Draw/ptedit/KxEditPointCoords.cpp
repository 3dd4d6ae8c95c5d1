// KxEditPointCoords: grid, geocentric and geographic positions of one point through the project's reference system.

#include "ptedit/KxEditPointCoords.h"

#include "api/KxDatum.h"

namespace kxeditpointcoords
{
/// WGS 84 as the pages use it: semi-major axis (m) and second eccentricity squared.
constexpr double kWgsA = 6378137.0;
// This is (a² - b²) / b². The first eccentricity squared, (a² - b²) / a², is about 0.00669438 and
// would give wrong positions in its place.
constexpr double kWgsSecondEccSq = 0.006739496742;
} // namespace kxeditpointcoords

int KxEditPointCoords::GridToCartesian(const KxDatum& datum, int refSys, const double grid[3], double xyz[3])
{
    // Copied because the datum functions take arrays they may write to, while the caller's grid is
    // const.
    double in[3] = {grid[0], grid[1], grid[2]};
    const int geoid = datum.IsValidGeoid() ? 1 : 0;
    return refSys == kWgs ? datum.TerrestrialToWgs(in, xyz, 1, geoid, nullptr)
                          : datum.TerrestrialToCartesian(in, xyz, 1, geoid, nullptr);
}

int KxEditPointCoords::CartesianToGrid(const KxDatum& datum, int refSys, const double xyz[3], double grid[3])
{
    double in[3] = {xyz[0], xyz[1], xyz[2]};
    const int geoid = datum.IsValidGeoid() ? 1 : 0;
    // The same datum functions serve both directions: the grid array stays the first argument, and
    // the 0 after the arrays makes it the target instead of the source.
    return refSys == kWgs ? datum.TerrestrialToWgs(grid, in, 0, geoid, nullptr)
                          : datum.TerrestrialToCartesian(grid, in, 0, geoid, nullptr);
}

double KxEditPointCoords::EllipsoidOffset(const KxDatum& datum, int refSys, double east, double north)
{
    // With N = 45 m and e = 2 m the offset is 47 m; a missing geoid or the local ellipsoid just
    // contributes 0.
    const double n = datum.IsValidGeoid() ? datum.GetGeoidHeight(east, north) : 0.0;
    const double e = refSys == kWgs ? datum.GetHeightAboveWgs(east, north) : 0.0;
    return n + e;
}

int KxEditPointCoords::GridToGeographic(const KxDatum& datum, int refSys, const double grid[3], bool validHeight,
                                        Geographic& geo)
{
    double in[3] = {grid[0], grid[1], grid[2]};
    double out[3] = {0.0, 0.0, 0.0};
    if (refSys == kWgs) {
        double wgs[3];
        // The geoid flag is 0 here, unlike on the geocentric page, because the height is not taken
        // from this conversion: N + e is added to the grid height below.
        if (!datum.TerrestrialToWgs(in, wgs, 1, 0, nullptr)) return 0;
        // The WGS 84 path needs two steps, grid to geocentric and then, with direction -1,
        // geocentric to geographic. The geographic array comes first in both directions.
        if (!KxDatum::GeoToCartesian(out, wgs, kxeditpointcoords::kWgsA, kxeditpointcoords::kWgsSecondEccSq, -1))
            return 0;
    } else if (!datum.TerrestrialToGeo(in, out, 1, 0, nullptr)) {
        return 0;
    }
    // GeographicToGrid makes the same call on the way back; a change of sign applied twice
    // restores the longitude.
    geo.longitude = KxDatum::ModifyWestTurn(out[0]);
    geo.latitude = out[1];
    // Without a valid height, height and offset keep what the caller passed, which is 0 in a fresh
    // Geographic.
    if (validHeight) {
        geo.offset = EllipsoidOffset(datum, refSys, grid[0], grid[1]);
        geo.height = geo.offset + grid[2];
    }
    return 1;
}

int KxEditPointCoords::GeographicToGrid(const KxDatum& datum, int refSys, Geographic& geo, bool validHeight,
                                        double grid[3])
{
    double in[3] = {KxDatum::ModifyWestTurn(geo.longitude), geo.latitude, geo.height};
    if (refSys == kWgs) {
        double wgs[3];
        if (!KxDatum::GeoToCartesian(in, wgs, kxeditpointcoords::kWgsA, kxeditpointcoords::kWgsSecondEccSq, 1))
            return 0;
        if (!datum.TerrestrialToWgs(grid, wgs, 0, 0, nullptr)) return 0;
    } else if (!datum.TerrestrialToGeo(grid, in, 0, 0, nullptr)) {
        return 0;
    }
    if (validHeight) {
        // The offset depends on the grid position, so it can be found only after the conversion.
        // It then replaces the converted height: h = 147 m with an offset of 47 m gives 100 m.
        geo.offset = EllipsoidOffset(datum, refSys, grid[0], grid[1]);
        grid[2] = geo.height - geo.offset;
    }
    return 1;
}
