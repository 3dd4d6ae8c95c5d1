#pragma once
// The strings of the observation tasks (identification of stations and the searches for matching points),
// registered in the string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxobstasks
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxobstasks
