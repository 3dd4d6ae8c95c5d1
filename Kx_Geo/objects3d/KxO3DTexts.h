#pragma once
// The strings of the 3D objects (24500 to 24570): file dialogs, questions, tool tips, object information and the
// name message, registered in the string table of the geodetic library; a program may override them.

#include <QString>

namespace kxo3d
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxo3d
