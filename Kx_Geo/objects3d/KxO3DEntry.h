#pragma once
// KxO3DEntry: the arithmetic behind the entry of a 3D object by its parameters, apart from any window: the
// direction and length of an axis from its two end points, and the angles of the axis turned end for end.
// Angles in gon (bearing clockwise from north in 0 to 400; zenith 0 up, 100 level, 200 down), lengths in metres.

struct KxO3DDirection
{
    double bearing = 0.0; ///< gon, 0 to 400 (0 for a vertical axis)
    double zenith = 0.0;  ///< gon, 0 to 200
    double length = 0.0;  ///< m, spatial
};

namespace kxo3dentry
{
/// The axis from (x1, y1, z1) to (x2, y2, z2): the bearing of its plan trace, its zenith angle and spatial
/// length (both 0 angles for coincident points).
KxO3DDirection Direction(double x1, double y1, double z1, double x2, double y2, double z2);
/// The angles of the axis after start and end changed places: zenith 200 − |zenith|, bearing + 200 (+ 400 for a
/// negative zenith, which points the other way already); the bearing into 0 to 400, the zenith into −100 to 300.
void Swap(double* bearing, double* zenith);
} // namespace kxo3dentry
