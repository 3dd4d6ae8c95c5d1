#pragma once
// The strings of the raw, levelling and observation files and of the device conversions (1104, 5711 to 6558),
// registered in the string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxraw
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the raw conversion's messages.
inline const QString& RawModule()
{
    static const QString module = QStringLiteral("RawFile");
    return module;
}
/// The module tag of the levelling conversion's messages.
inline const QString& NivModule()
{
    static const QString module = QStringLiteral("NivFile");
    return module;
}
} // namespace kxraw
