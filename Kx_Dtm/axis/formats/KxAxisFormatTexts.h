#pragma once
// The strings of the alignment file formats' messages (16049, 16080, 18428 and 29700 to 29709). Asking for one through
// Text keeps their registration linked.

#include <QString>

namespace kxaxisformats
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxaxisformats
