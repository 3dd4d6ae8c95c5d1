#pragma once
// KxDataSetEditorOf: the editor of a working copy of one kind of store (Table: KxLineTypes, KxSymbols) whose entries
// are of one kind (Entry: KxLineType, KxSymbol) - what KxLineDialog and KxSymbolDialog would otherwise both write
// for their own types: the working copy as the store it is, the shown entry, which entries are listed (those not
// built in), the shown entry's elements and the renaming of an entry.
//
// UI thread only.

#include "engine/ui/KxDataSetEditorDialog.h"
#include "files/KxData.h"

template <class Table, class Entry>
class KxDataSetEditorOf : public KxDataSetEditorDialog
{
protected:
    using KxDataSetEditorDialog::KxDataSetEditorDialog;

    /// The entry of a set, or null.
    static Entry* EntryOf(const KxDataSet* set) { return set ? static_cast<Entry*>(set->GetData()) : nullptr; }
    /// The shown entry, or null.
    Entry* Shown() const { return EntryOf(m_pCurrent); }
    /// The working copy as the store it is.
    Table* Store() const { return static_cast<Table*>(Working()); }
    /// The working copy; with detach the caller owns it from now on.
    Table* TakeStore(int detach) { return static_cast<Table*>(ReleaseWorking(detach)); }

    bool IsListed(const KxDataSet& set) const override
    {
        const Entry* entry = EntryOf(&set);
        return entry && !entry->IsInternal();
    }
    tagDRAWDESC* EntryElements() const override { return Shown()->GetDrawItems(); }
    void DeleteEntryElements() override { Shown()->DeleteDrawItems(); }
    void RenamePayload(void* payload, const QString& name) override { static_cast<Entry*>(payload)->SetName(name); }
};
