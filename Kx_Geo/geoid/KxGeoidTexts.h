#pragma once
// The strings of the geoid (23750, 23751, 23753 to 23761, 23765 and 23776 to 23782), registered in the string
// table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxgeoid
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the geoid's messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("Geoid");
    return module;
}
/// Help id and picture of the geoid's messages.
constexpr unsigned kHelpId = 23820;
constexpr unsigned kPicture = 1090;
} // namespace kxgeoid
