#pragma once
// The strings of the terrain-model files' messages and load faults, the model facade's progress steps and the standard
// profiles' file (16123, 16125 and 29600 to 29637). Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxdtmfiles
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxdtmfiles
