#pragma once
// KxDataSetTreeCtrl: the tree of a data-set editor (instruments, prisms, staves): root items and their children,
// each with a text and the KxDataSet it shows (not owned). Notifications as kxw::TreeCtrl.
//
// UI thread only.

#include "platform/KxTreeCtrl.h"

class KxDataSet;

class KxDataSetTreeCtrl : public kxw::TreeCtrl
{
public:
    /// Appends an item below `parent` (null: a root item) and shows the parent's children; the new item.
    Item InsertItem(const QString& text, KxDataSet* set, Item parent);
    static KxDataSet* GetItemSet(Item item);
    /// The first item (depth first) that shows the data set, or null.
    Item FindItem(const KxDataSet* set) const;
};
