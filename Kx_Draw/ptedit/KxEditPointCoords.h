#pragma once
// KxEditPointCoords: the conversions behind the geocentric (X,Y,Z) and geographic (L,B,h) pages of the point edit
// task, between the project's grid (east, north, height in m; the height above the geoid) and
//   - geocentric X, Y, Z (m) in the local system or in WGS 84, the geoid added when one is defined;
//   - longitude and latitude (degrees, longitude as shown: negated under the setting WESTPOS) with the ellipsoidal
//     height h (m) on the local ellipsoid or on WGS 84.
// The ellipsoidal height is N + e + z: N the geoid undulation at the position (0 without a valid geoid), e the
// height of the local ellipsoid above WGS 84 there (0 on the local ellipsoid) and z the grid height.
//
// No user interface: the pages only show what these functions give.

class KxDatum;

class KxEditPointCoords
{
public:
    /// The reference choice of the pages.
    enum RefSys
    {
        kLocal = 0,
        kWgs = 1,
    };

    /// A position on the L,B,h page: longitude, latitude (degrees) and ellipsoidal height (m); offset N + e (m).
    struct Geographic
    {
        double longitude = 0.0;
        double latitude = 0.0;
        double height = 0.0;
        double offset = 0.0;
    };

    /// Grid (m) to geocentric X, Y, Z (m); 1 on success.
    static int GridToCartesian(const KxDatum& datum, int refSys, const double grid[3], double xyz[3]);
    /// Geocentric X, Y, Z (m) to grid (m); 1 on success.
    static int CartesianToGrid(const KxDatum& datum, int refSys, const double xyz[3], double grid[3]);
    /// Grid (m) to longitude, latitude and, with a valid height, the ellipsoidal height N + e + z; without one the
    /// height and offset stay 0. 1 on success.
    static int GridToGeographic(const KxDatum& datum, int refSys, const double grid[3], bool validHeight,
                                Geographic& geo);
    /// Longitude, latitude (degrees as shown) and ellipsoidal height (m) to grid: with a valid height the grid
    /// height is h - (N + e), else the one the conversion gives. The offset N + e into geo.offset. 1 on success.
    static int GeographicToGrid(const KxDatum& datum, int refSys, Geographic& geo, bool validHeight, double grid[3]);
    /// The ellipsoid offset N + e (m) at a grid position.
    static double EllipsoidOffset(const KxDatum& datum, int refSys, double east, double north);
};
