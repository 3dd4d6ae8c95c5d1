#pragma once
// KxDatumSheetMath: the arithmetic behind the coordinate system definition sheet: the plausibility of a scale
// factor, of the central meridian of a zone system and of a Plattkarte sphere, the proposal of a zone that suits
// the project's data, the sign check of the height of the coordinate plane and the split of a reduced test
// distance into its parts.

#include "api/KxDatumSystem.h"

class KxDatumSheetMath
{
public:
    /// The sphere of the simulators the Plattkarte is combined with (m).
    static constexpr double kSimulatorRadius = 6366749.3;

    /// The scale factor p0 is plausible for the type (Gauss-Krueger, UTM, Lambert and stereographic; every other
    /// type has no check).
    static bool ScaleIsPlausible(int type, double scale);
    /// A zone system (strip width p2, false easting p3 with the zone number) fits its central meridian p1 when the
    /// zone's meridian from the meridian of zone 0 lies within 0.1 degree of it. zoneStart: the meridian of zone 0
    /// that p1 would give (near `base` modulo 360); expected: the central meridian of the zone from `base`.
    static bool MeridianFits(const double p[6], double base, double* zoneStart, double* expected);
    /// Semi-major and semi-minor axis lie within 0.1 m of the simulator sphere.
    static bool IsSimulatorSphere(double a, double secondEccSq);
    /// The ellipsoid is GRS 80 or WGS 84.
    static bool IsGrs80OrWgs84(const KxDatumSystem& system);
    /// The height of the coordinate plane h0 looks like the proposal o with the wrong sign.
    static bool SignLooksReversed(double h0, double proposal);
    /// Moves a transverse Mercator zone set (p1 central meridian, p2 strip width, p3 false easting with the zone
    /// number) into the zone of the easting of the project's centre; base receives the meridian of zone 0. false
    /// (nothing changed) when that easting holds no zone number.
    static bool AdaptToZone(double centreEasting, double p[6], double* base);
    /// The zone number in a false easting (its millions).
    static int ZoneOfEasting(double easting);
    /// How a grid easting fits a transverse Mercator zone system (strip width p2 above 0.1 degree, central meridian
    /// p1, false easting p3 with the zone number, `base` the meridian of zone 0): the zone in the easting's millions
    /// must be the one of the central meridian. Without zone system every easting fits.
    enum class ZoneFit
    {
        Fits,
        NoZoneNumber,
        OtherZone
    };
    static ZoneFit FitOfEasting(const double p[6], double base, double easting);

    /// A test distance split into the reduction for the projection and for the height, the reduced distance and
    /// the scale in ppm.
    struct Reduction
    {
        double projection = 0.0;
        double height = 0.0;
        double reduced = 0.0;
        double ppm = 0.0;
    };
    /// From the reduced distance s of the distance d and the height reduction c.
    static Reduction SplitReduction(double reduced, double distance, double heightReduction);
};
