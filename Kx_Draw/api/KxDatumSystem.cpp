// The definition line of a reference system and the comparison of two systems by it.

#include "api/KxDatumSystem.h"

#include <cmath>

// Equality rests on the text built here: IsEqual compares the lines from GetDefinition, so the
// decimals written also decide how finely parameters are told apart.
QString KxDatumSystem::FormatDefinition(const QString& name, const QString& ellipsoid,
                                        std::span<const double, 3> shifts, double scale,
                                        std::span<const double, 3> rotations)
{
    QString text = name + u'|' + ellipsoid;
    for (double v : shifts)
        text += u'|' + QString::number(v, 'f', 3);
    text += u'|' + QString::number(scale, 'f', 4);
    for (double v : rotations)
        text += u'|' + QString::number(v, 'f', 4);
    return text;
}

QString KxDatumSystem::GetDefinition() const
{
    return FormatDefinition(name, ellipsoidName, shifts, scale, rotations);
}

bool KxDatumSystem::IsEqual(const KxDatumSystem& other, bool withName) const
{
    if (withName && name != other.name)
        return false;
    // Drops fields 0 and 1, the two names; shifts of 1.0001 and 1.0004 both read 1.000 and match.
    const QString mine = GetDefinition().section(u'|', 2);
    // The line carries no ellipsoid dimensions, so these are compared separately, as numbers
    // within a tolerance.
    return std::abs(a - other.a) < 1e-4 && std::abs(secondEccSq - other.secondEccSq) < 1e-12 &&
           mine == other.GetDefinition().section(u'|', 2);
}
