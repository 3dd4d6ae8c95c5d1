#pragma once
// KxDialogStrings: the strings a dimensioning task registers for itself, as a table of ids and UTF-8 texts; read
// back from the string table, with the task's own text where the table has none.

#include <QString>
#include <span>

namespace kxw
{
class ResourceRegistry;
}

class KxDialogStrings
{
public:
    struct Entry
    {
        unsigned id;
        const char* text;
    };

    /// Registers every entry under `module`.
    static void Register(kxw::ResourceRegistry& registry, const QString& module, std::span<const Entry> entries);
    /// The string table's text of `id`, else the entry's; empty when neither has it.
    static QString Text(unsigned id, std::span<const Entry> entries);
};
