#pragma once
// Strings of the string table by number: the computations' texts are in each library's strings.txt; dialogs may
// still name a fallback text of their own.

#include "platform/KxStringTable.h"

#include <QString>

namespace kxframework
{
/// String `id` of the string table; empty when no module defines it.
inline QString Text(unsigned id)
{
    return kxw::StringTable::Load(id);
}

/// String `id` of the string table; `fallback` when no module defines it.
inline QString Text(unsigned id, const QString& fallback)
{
    QString text;
    if (kxw::StringTable::Load(id, text))
        return text;
    return fallback;
}
} // namespace kxframework
