#pragma once
// The strings of the levelling data's NXO export (22280 to 22283), registered in the string table of the geodetic
// library; a program may override them with its own.

#include <QString>

namespace kxniv
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the levelling dialogs' messages.
inline QString DialogsModule() { return QStringLiteral("NivDlgs"); }
} // namespace kxniv
