#pragma once
// The strings of the stake-out and GNSS set-out reports and of the NXO export (21000 to 21061, 22030 to 22038)
// and the descriptors of the GNSS file types (6170 to 6189),
// registered in the string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxfieldrep
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The part `index` of string `id` split at "|" (empty past the last part).
QString TextPart(unsigned id, int index);
/// The module tag of the report messages.
inline QString StakeOutModule() { return QStringLiteral("StakeOut"); }
/// The module tag of the raw dialogs' messages.
inline QString RawDialogsModule() { return QStringLiteral("RawDlgs"); }
} // namespace kxfieldrep
