#pragma once
// KxDatumSystem: one reference system (geodetic datum) as a coordinate reference system holds it: its name, its
// ellipsoid (name, semi-major axis, second eccentricity squared) and its seven parameters towards WGS 84
// (shifts in m, scale difference in ppm, rotations in arc seconds, coordinate-frame rotations).
//
// FormatDefinition writes the definition line of a reference system, for this record and for the reference-system
// table of the geodetic library alike.

#include <QString>
#include <array>
#include <span>

struct KxDatumSystem
{
    QString name;
    QString ellipsoidName;
    double a = 0.0;
    double secondEccSq = 0.0;
    std::array<double, 3> shifts{};
    double scale = 0.0;
    std::array<double, 3> rotations{};
    QString comment;

    /// The definition fields 0 to 8, "name|ellipsoid|dX|dY|dZ|ppm|rX|rY|rZ": the name and the ellipsoid as given,
    /// the shifts (m) with 3 decimals, the scale (ppm) and the rotations (arc seconds) with 4.
    static QString FormatDefinition(const QString& name, const QString& ellipsoid, std::span<const double, 3> shifts,
                                    double scale, std::span<const double, 3> rotations);

    /// A name and an ellipsoid.
    bool IsValid() const { return !name.isEmpty() && a > 1.0; }
    /// FormatDefinition of this system, with the ellipsoid's name.
    QString GetDefinition() const;
    /// Equal ellipsoid and parameters (to the written decimals); withName: the names too.
    bool IsEqual(const KxDatumSystem& other, bool withName) const;
};
