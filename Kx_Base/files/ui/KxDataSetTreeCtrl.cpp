// KxDataSetTreeCtrl: the data set of an item is its number.

#include "files/ui/KxDataSetTreeCtrl.h"

#include <cstdint>

namespace
{
std::int64_t DataOfSet(const KxDataSet* set)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(set));
}
} // namespace

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::InsertItem(const QString& text, KxDataSet* set, Item parent)
{
    Item item = kxw::TreeCtrl::InsertItem(text, DataOfSet(set), parent);
    if (item)
        Expand(parent);
    return item;
}

KxDataSet* KxDataSetTreeCtrl::GetItemSet(Item item)
{
    return reinterpret_cast<KxDataSet*>(static_cast<std::intptr_t>(GetItemData(item)));
}

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::FindItem(const KxDataSet* set) const
{
    return kxw::TreeCtrl::FindItem(DataOfSet(set));
}
