#pragma once
// The strings of the host transformation's trace mode (29504 and 29505): the missing temporary folder and the trace
// file. Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxprovitexts
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxprovitexts
