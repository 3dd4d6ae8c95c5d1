#pragma once
// The strings of the index correction and the distance-meter calibration (21746 to 21796, 24146), registered in
// the string table of the geodetic library; the module tag of their messages.

#include <QString>

namespace kxcalib
{
/// Part `part` (from 0) of string `id` split at "|".
QString TextPart(unsigned id, int part);
/// The module tag of the calibration messages.
inline const QString& InstrModule()
{
    static const QString module = QStringLiteral("Instr");
    return module;
}
/// The help id, picture and flags of the calibration messages.
inline constexpr unsigned kHelpId = 21770;
inline constexpr unsigned kPicture = 1090;
inline constexpr unsigned kFlags = 1;
} // namespace kxcalib
