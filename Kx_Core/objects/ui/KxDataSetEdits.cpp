// KxDataSetEdits: renaming, scopes, the temporary question and the decision on OK of a store's working copy.

#include "objects/ui/KxDataSetEdits.h"

#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

namespace kxdatasetedits
{
// Carries out an editor's steps on a working copy through the store's own calls, keeping no state
// between them. The steps that alter an entry mark the store modified after the store has accepted
// the change. KeepTemporary and SaveOnOk can also ask the user, and any answer other than 1 ends
// them without going further.
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
} // namespace kxdatasetedits

bool KxDataSetEdits::Rename(KxData& data, const KxDataSet& entry, const KxDataSet& chosen)
{
    const QString name = chosen.GetName();
    const int scope = entry.GetScope();
    if (!data.RenameDataSet(&entry, name)) return false;
    // The renamed entry is still in its old scope, so the lookup pairs the new name with the old
    // scope.
    KxDataSet* renamed = data.GetDataSet(name, scope);
    if (renamed && chosen.GetScope() != scope) data.ChangeScope(renamed, chosen.GetScope());
    data.SetModified(1);
    return true;
}

KxDataSet* KxDataSetEdits::InOtherScope(KxData& data, const KxDataSet& entry, int scope)
{
    if (scope == entry.GetScope()) return nullptr;
    return data.GetDataSet(entry.GetName(), scope);
}

void KxDataSetEdits::ShowInstead(KxData& data, KxDataSet& shown, KxDataSet& chosen)
{
    shown.SetVisible(0);
    chosen.SetVisible(1);
    data.SetModified(1);
}

KxDataSet* KxDataSetEdits::KeepTemporary(KxData& data, const KxDataSet* entry, const Asking& asking,
                                         unsigned questionId, unsigned scopeNamesId)
{
    if (!entry || entry->GetScope() != KxData::kTempScope) return nullptr;
    const QString name = entry->GetName();
    // Any further bit means that the name also exists in another scope, and then no question is
    // asked.
    if (data.GetScopesOfKey(name) != KxData::kTempMask) return nullptr;
    const int proposed = data.GetDefaultScope(0);
    if (proposed < 0) return nullptr;
    const QString scopeName = StrPart(kxw::LoadString(scopeNamesId), proposed, u'|');
    if (asking.feedback.Ask(asking.module, asking.helpId, kxdatasetedits::kInfoPicture, 0, questionId, name,
                            scopeName) != 1)
        return nullptr;
    if (!data.ChangeScope(entry, proposed)) return nullptr;
    data.SetModified(1);
    return data.GetDataSet(name, proposed);
}

int KxDataSetEdits::SaveOnOk(KxData& working, const KxData* application, int warnUndo, const Asking& asking,
                             unsigned warningId)
{
    if (working.MakeVisibilityPersistent() == -3) return -1;
    // The two comparisons differ in their flag: a copy that differs under 1 but is equal under 0
    // ends with 1 without SaveData. Without an application store, SaveData runs in any case.
    if (application && working.IsEqual(*application, 1)) return 0;
    if (warnUndo &&
        asking.feedback.Ask(asking.module, asking.helpId, kxdatasetedits::kWarningPicture, 0, warningId) != 1)
        return -1;
    if ((!application || !working.IsEqual(*application, 0)) && !working.SaveData()) return -1;
    return 1;
}
