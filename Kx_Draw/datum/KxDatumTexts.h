#pragma once
// The strings of the coordinate reference system (KxDatum), registered in the string table of the drawing library.

#include <QString>

namespace kxdatum
{
/// String `id` of the string table.
QString Text(unsigned id);
/// Part `part` (from 0) of a string whose parts are separated by "|"; empty beyond its parts.
QString TextPart(unsigned id, int part);
/// The module tag of the reference system's messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("Datum");
    return module;
}
} // namespace kxdatum
