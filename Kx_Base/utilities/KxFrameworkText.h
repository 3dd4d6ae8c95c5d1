#pragma once
// Strings of the base library's string table that the framework, the file computations and the
// utilities use, with the texts of the design as fallbacks while the table does not hold them.

#include "platform/KxStringTable.h"

#include <QString>

namespace kxframework
{
/// String `id` of the string table; `fallback` when no module defines it.
inline QString Text(unsigned id, const QString& fallback)
{
    QString text;
    if (kxw::StringTable::Load(id, text))
        return text;
    return fallback;
}
} // namespace kxframework
