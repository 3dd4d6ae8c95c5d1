#pragma once
// KxNamedEntries: the entries of a resource table (patterns, symbols, line types: a KxData) in the table's order, one
// for each name (names compared without case), as the drawing tasks offer them in their lists.

#include <QStringList>
#include <vector>

class KxNamedEntries
{
public:
    /// `Item` is the table's entry type; none for a null table.
    template <class Item, class Table>
    static std::vector<Item*> Of(const Table* table)
    {
        std::vector<Item*> items;
        QStringList names;
        if (!table) return items;
        for (const auto& entry : table->GetDataSets()) {
            auto* item = static_cast<Item*>(const_cast<void*>(entry.second.GetData()));
            if (!item || names.contains(item->GetName(), Qt::CaseInsensitive)) continue;
            names << item->GetName();
            items.push_back(item);
        }
        return items;
    }
};
