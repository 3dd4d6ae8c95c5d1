#pragma once
// The strings of the project database's messages on its files and tasks, and of the pipes', point comparison's and
// point filter's refusals (29800 to 29807). Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxcoortasks
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxcoortasks
