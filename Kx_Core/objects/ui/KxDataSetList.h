#pragma once
// KxDataSetList: the drop-down list of a data-set editor: the names of the store's visible entries that the editor
// shows, in the store's order, each item holding its entry. Showing the selected item may change the store first
// (the entry being left is stored, which can move it to another scope and refill the list): the item is then found
// again by its name.
//
// UI thread only.

#include "framework/ui/KxWideComboBox.h"

#include <functional>

class KxData;
class KxDataSet;

class KxDataSetList : public KxWideComboBox
{
public:
    /// Fills the list anew with the visible entries that `listed` takes.
    void Fill(KxData& data, const std::function<bool(const KxDataSet&)>& listed);
    /// The entry of the item; null for a bad index.
    KxDataSet* EntryAt(int index) const;
    /// Selects the first item of the name, else the first item; false when the list is empty.
    bool SelectNameOrFirst(const QString& name);
    /// Runs `leave`, then selects again the item that was selected before (by its name, else at the same index):
    /// its index, or -1 (and `leave` does not run) when nothing is selected.
    int Reselect(const std::function<void()>& leave);
    /// While the list is open: true when the highlighted item holds another entry than `current`.
    bool HighlightsOther(const KxDataSet* current) const;
    /// The name of the item at the index, or of the last item when the list is shorter; empty for an empty list.
    QString NameNear(int index) const;
};
