#pragma once
// KxDatum: the reference system of a sheet's world coordinates (its definition and geoid texts). The sheet owns one
// and deletes it with itself; the members come with the operations that set and read them.
//
// Until the reference systems themselves are built, a definition is taken as it is given: it is accepted when it
// is a "|"-separated list ending with "|" with a non-empty first field (the system's name), and a system with an
// accepted definition counts as one that can reduce distances.

#include <QString>
#include <array>

class KxDatum
{
public:
    virtual ~KxDatum() = default;

    /// The definition ("|"-separated, ending with "|") and the geoid definition beside it.
    QString GetDefinition(QString& geoid) const;
    /// 0 when the definition is rejected (nothing changes then), else 1.
    int SetDefinition(const QString& definition, const QString& geoid);
    /// 1 when the system can reduce distances to its projection.
    int CanReduce() const;

    // ---- Geodesy ------------------------------------------------------------------------------------
    // The ellipsoid, a transverse Mercator projection and the seven parameters towards WGS84 (position
    // vector rotation, as PROJ's "towgs84"). Grid coordinates: x east, y north (m); the grid height is taken as
    // the ellipsoidal height (no geoid). Geographic coordinates in decimal degrees, cartesian ones earth-centred
    // (m).

    struct Ellipsoid
    {
        double a = 6378137.0;
        double f = 1.0 / 298.257222101;
    };
    static Ellipsoid GetWgsEllipsoid() { return {6378137.0, 1.0 / 298.257223563}; }
    static Ellipsoid GetGrs80Ellipsoid() { return {6378137.0, 1.0 / 298.257222101}; }
    void SetEllipsoid(const Ellipsoid& ellipsoid) { m_ellipsoid = ellipsoid; }
    Ellipsoid GetEllipsoid() const { return m_ellipsoid; }
    /// A transverse Mercator grid: central meridian (degrees), scale, false east and north (m); zone: the grid
    /// is one of a zone system.
    void SetTransverseMercator(double centralMeridian, double scale, double falseEast, double falseNorth, int zone);
    /// The UTM grid of the zone (1 to 60) on the northern or southern half.
    void SetUtmZone(int zone, int south);
    /// tx, ty, tz (m), rx, ry, rz (arc seconds), scale (ppm).
    void SetToWgs(const std::array<double, 7>& parameters) { m_toWgs = parameters; }
    /// flag 1: complete (ellipsoid and projection defined); flag 0: a definition or a projection exists.
    int IsValid(int flag) const;
    int IsZoneSystem() const { return m_bProjection ? m_bZone : 0; }
    /// The central meridian of the grid (degrees).
    double GetCentralMeridian() const { return m_dCentralMeridian; }
    double GetSiteLevel() const { return m_dSiteLevel; }
    void SetSiteLevel(double level) { m_dSiteLevel = level; }
    /// The name of the definition, or the projection's parameters.
    QString GetInfo(int full) const;

    /// direction 1: grid to cartesian coordinates on the own ellipsoid; 0: back. ok (may be null): 0 when the
    /// point lies outside the projection's domain (more than 12 degrees from the central meridian). 0 when the
    /// values cannot be converted.
    int TerrestrialToCartesian(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                               int useGeoid, int* ok) const;
    /// As TerrestrialToCartesian with WGS84 cartesian coordinates.
    int TerrestrialToWgs(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                         int useGeoid, int* ok) const;
    /// direction 1: grid to longitude, latitude (degrees) and ellipsoidal height on the own ellipsoid; 0: back.
    int TerrestrialToGeo(double* x, double* y, double* z, double* lon, double* lat, double* h, int direction,
                         int* ok) const;
    /// direction 1: geographic (degrees, m) to cartesian coordinates on the ellipsoid; -1: back.
    static int GeoToCartesian(const Ellipsoid& ellipsoid, double* lon, double* lat, double* h, double* cx,
                              double* cy, double* cz, int direction);

private:
    /// Latitude and longitude (radians) to grid east and north, and back; false outside the domain.
    bool GeoToGrid(double lat, double lon, double* east, double* north) const;
    bool GridToGeo(double east, double north, double* lat, double* lon) const;
    /// The seven-parameter shift of cartesian coordinates to WGS84 (toWgs) or back.
    void ShiftCartesian(double* cx, double* cy, double* cz, bool toWgs) const;

    Ellipsoid m_ellipsoid;
    int m_bProjection = 0;
    int m_bZone = 0;
    double m_dCentralMeridian = 0.0;
    double m_dScale = 1.0;
    double m_dFalseEast = 0.0;
    double m_dFalseNorth = 0.0;
    std::array<double, 7> m_toWgs{};
    double m_dSiteLevel = 0.0;

    QString m_strDefinition;
    QString m_strGeoid;
};
