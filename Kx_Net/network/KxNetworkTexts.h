#pragma once
// The strings of the network's file reader and writer, its upkeep, its weights and its set-up and observation editing
// (29450 to 29473). Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxnetwork
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxnetwork
