#pragma once
// The strings of the network design's plan of observations (29490 to 29497). Asking for one through Text keeps their
// registration linked.

#include <QString>

namespace kxdesign
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxdesign
