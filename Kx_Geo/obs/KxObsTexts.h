#pragma once
// The strings of the observation computations (21251 to 21294) and of the fore-and-back and station checks of the
// observation model (21140 to 21144, 21650), registered in the string table of the geodetic library; a program may
// override them with its own.

#include <QString>

namespace kxobs
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the questions on the earth radius and the refraction.
inline const QString& GeoModule()
{
    static const QString module = QStringLiteral("Geo");
    return module;
}
} // namespace kxobs
