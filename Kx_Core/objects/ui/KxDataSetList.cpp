// KxDataSetList: filling, selecting and reselecting the entries of a store.

#include "objects/ui/KxDataSetList.h"

#include "files/KxData.h"

#include <algorithm>
#include <cstdint>

// Keeps a drop-down list in step with a store by placing each entry's address in its item, which
// EntryAt turns back into a pointer. The list does not own the entries, so it must be filled again
// before an item of a removed entry is used. Reselect copies the selected name before it runs the
// callback, because a refill there can change indexes and entries.
void KxDataSetList::Fill(KxData& data, const std::function<bool(const KxDataSet&)>& listed)
{
    ResetContent();
    for (KxDataSet* set = data.GetNextDataSet(1, -1); set; set = data.GetNextDataSet(0, -1)) {
        if (!listed(*set)) continue;
        const int index = AddString(set->GetName());
        SetItemData(index, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(set)));
    }
}

KxDataSet* KxDataSetList::EntryAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return reinterpret_cast<KxDataSet*>(static_cast<std::intptr_t>(GetItemData(index)));
}

bool KxDataSetList::SelectNameOrFirst(const QString& name)
{
    if (GetCount() == 0) return false;
    const int found = name.isEmpty() ? -1 : SelectString(-1, name);
    if (found < 0) SetCurSel(0);
    return true;
}

int KxDataSetList::Reselect(const std::function<void()>& leave)
{
    int index = GetCurSel();
    if (index < 0) return -1;
    const QString target = GetLBText(index);
    leave();
    const int found = FindStringExact(-1, target);
    if (found >= 0) index = found;
    // If the name is gone, the old index is selected again.
    SetCurSel(index);
    return index;
}

bool KxDataSetList::HighlightsOther(const KxDataSet* current) const
{
    if (!GetDroppedState()) return false;
    const int index = GetCurSel();
    return index >= 0 && EntryAt(index) != current;
}

QString KxDataSetList::NameNear(int index) const
{
    const int count = GetCount();
    // Index 5 in a list of three gives the name of item 2.
    return count > 0 ? GetLBText(std::min(index, count - 1)) : QString();
}
