#pragma once
// The strings of the observation analyses (21096, 21250, 21254 to 21256, 21262, 21285 to 21287, 21293, 21295),
// registered in the string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxobsanalysis
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxobsanalysis
