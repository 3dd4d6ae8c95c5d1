#pragma once
// KxSpaceFrame: the axes of an object in space from its azimuth and zenith (gon; azimuth clockwise from north, the
// y axis; zenith from straight up): w the unit direction, u horizontal, 100 gon to the right of the azimuth (for a
// vertical w: (-cos a, sin a, 0)), v the third axis, turned together with u so that it does not point down. The 3D
// objects of the geodetic library and the drawing's pipes take their frames from it; it is a plain value.

class KxSpaceFrame
{
public:
    /// The azimuth brought into the turn around 200 gon (0 to 400), as the frame reads it.
    static double NormalAzimuth(double azimuth);
    /// The frame of the (normalised) azimuth and the zenith. v = w × u when w is the normal of the object (planes,
    /// circles, spheres: wIsNormal), else v = u × w (lines and cylinders, whose w runs along them).
    static KxSpaceFrame Of(double azimuth, double zenith, bool wIsNormal);

    double u[3] = {1.0, 0.0, 0.0};
    double v[3] = {0.0, 0.0, 1.0};
    double w[3] = {0.0, 1.0, 0.0};
};
