#pragma once
// The strings of the terrain-model core's messages (7150 to 7156): a line that crosses the outer border or a hole,
// an interrupted build, a line that cannot be built in, points in a regular grid and a self-crossing boundary.
// Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxdtmcore
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxdtmcore
