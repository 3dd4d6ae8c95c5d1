#pragma once
// The strings of the GNSS data (load question, name list, file and set-up messages, uniting remarks), registered
// in the string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxgps
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxgps
