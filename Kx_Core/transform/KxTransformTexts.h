#pragma once
// The strings of the transformation parameter file's refusals to save (6262 to 6264). Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxtransform
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxtransform
