#pragma once
// The strings of the ellipsoid and reference-system tables and of the old reference-system file (23200 to
// 23220), registered in the string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxrefsys
{
/// String `id` of the string table.
QString Text(unsigned id);
/// Part `part` (from 0) of a string whose parts are separated by "|"; empty beyond its parts.
QString TextPart(unsigned id, int part);
/// The module tag of the reference-system messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("RefSys");
    return module;
}
} // namespace kxrefsys
