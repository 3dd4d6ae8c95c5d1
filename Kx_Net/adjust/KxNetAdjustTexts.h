#pragma once
// The strings of the network adjustment's progress steps, warnings and refusals (29400 to 29423). Asking for one
// through Text keeps their registration linked.

#include <QString>

namespace kxnetadjust
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxnetadjust
