#pragma once
// KxDatumSystem: one reference system (geodetic datum) as a coordinate reference system holds it: its name, its
// ellipsoid (name, semi-major axis, second eccentricity squared) and its seven parameters towards WGS 84
// (shifts in m, scale difference in ppm, rotations in arc seconds, coordinate-frame rotations).

#include <QString>
#include <array>
#include <cmath>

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

    /// A name and an ellipsoid.
    bool IsValid() const { return !name.isEmpty() && a > 1.0; }
    /// The definition fields 0 to 8: "name|ellipsoid|dX|dY|dZ|ppm|rX|rY|rZ" with their decimals.
    QString GetDefinition() const
    {
        QString text = name + u'|' + ellipsoidName;
        for (double v : shifts) text += u'|' + QString::number(v, 'f', 3);
        text += u'|' + QString::number(scale, 'f', 4);
        for (double v : rotations) text += u'|' + QString::number(v, 'f', 4);
        return text;
    }
    /// Equal ellipsoid and parameters (to the written decimals); withName: the names too.
    bool IsEqual(const KxDatumSystem& other, bool withName) const
    {
        if (withName && name != other.name) return false;
        const QString mine = GetDefinition().section(u'|', 2);
        return std::abs(a - other.a) < 1e-4 && std::abs(secondEccSq - other.secondEccSq) < 1e-12 &&
               mine == other.GetDefinition().section(u'|', 2);
    }
};
