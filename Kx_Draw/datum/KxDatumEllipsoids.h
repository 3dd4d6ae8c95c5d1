#pragma once
// KxDatumEllipsoids: the built-in ellipsoids that a coordinate reference system knows without the geodetic
// library's table, and the keys by which a definition text names an ellipsoid: the standard number, or
// "name;a;b" with both semi-axes in m.

#include <QString>

class KxDatumEllipsoids
{
public:
    /// The semi-major axis and the second eccentricity squared of the ellipsoid with that key; false when unknown.
    static bool Find(const QString& key, double* a, double* secondEccSq);
    /// The key of an ellipsoid: its standard number when a built-in one has these axes, else "name;a;b".
    static QString KeyOf(double a, double secondEccSq);
};
