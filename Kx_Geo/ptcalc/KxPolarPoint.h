#pragma once
// KxPolarPoint: one point attached polarly to a station (x east, y north, metres; angles in gon, clockwise from
// north): the bearing from a circle reading and its orientation, the horizontal distance from a slope distance and
// a zenith angle, the position, and the height difference to the new point.

#include "geometry/KxPoint.h"

class KxPolarPoint
{
public:
    /// How the circle reading r is turned into a bearing.
    enum class Orientation
    {
        None = 0,      ///< r is the bearing
        Reference = 1, ///< by a reference point: r + (bearing to it from coordinates - reading to it)
        Value = 2      ///< by a given orientation value: r + o
    };

    /// The station plus d · (sin t, cos t); invalid when the station or a value is not set.
    static KxPoint PolarPoint(const KxPoint& station, double distance, double bearing);
    /// The bearing (0..400 gon) of the reading `reading` with the orientation of `mode`; `orientation` is the
    /// value o (mode Value) or the reading to the reference point (mode Reference), whose bearing from the
    /// station by coordinates is `referenceBearing`.
    static double Bearing(Orientation mode, double reading, double orientation, double referenceBearing);
    /// The horizontal distance sin(Z) · D of a slope distance D (metres) at the zenith angle Z (gon).
    static double HorizontalDistance(double slope, double zenith);
    /// The slope distance D (metres) and the zenith angle Z (gon, from the vertical) of a horizontal distance E and
    /// a height difference dH with the instrument minus target height ihth: D = √((dH - ihth)² + E²),
    /// Z = atan2(E, dH - ihth); without curvature and refraction, as the distance modes convert.
    static void SlopeAndZenith(double horizontal, double heightDiff, double ihth, double& slope, double& zenith);
    /// The height difference station to new point: cos(Z) · D + ihth, with `curvature` plus (1 - k) E² / (2 R)
    /// over the horizontal distance E = sin(Z) · D (k the refraction coefficient, R the earth radius in metres).
    static double HeightDiff(double slope, double zenith, double ihth, bool curvature, double k, double radius);
};
