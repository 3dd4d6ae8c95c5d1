// KxObjectTypes: the combo boxes of object types - filled with the descriptions, an item found by its code.

#include "objects/KxObjectTypes.h"

#include "platform/KxCtrl.h"

namespace kxobjecttypeboxes
{
const QString kNoType = QStringLiteral("?");

std::int64_t DataOf(const KxObjectType* type)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(type));
}
} // namespace kxobjecttypeboxes

int KxObjectTypes::FillTextBox(kxw::ComboBox* box, const QString& code, int withQuery)
{
    using namespace kxobjecttypeboxes;
    if (!box) return 0;
    box->ResetContent();
    if (withQuery) {
        const int item = box->AddString(kNoType);
        if (item < 0) return 0;
        box->SetItemData(item, 0);
    }
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
        const auto* type = static_cast<const KxObjectType*>(set->GetData());
        if (!type) continue;
        const int item = box->AddString(type->GetDescription());
        if (item < 0) return 0;
        box->SetItemData(item, DataOf(type));
    }
    if (const int index = GetBoxIndex(box, code); index >= 0) box->SetCurSel(index);
    return 1;
}

int KxObjectTypes::GetBoxIndex(kxw::ComboBox* box, const QString& code) const
{
    if (!box) return -1;
    int untyped = -1;
    for (int item = 0; item < box->GetCount(); ++item) {
        const auto* type = reinterpret_cast<const KxObjectType*>(static_cast<std::intptr_t>(box->GetItemData(item)));
        if (!type) untyped = item;
        const QString itemCode = type ? type->GetCode() : kxobjecttypeboxes::kNoType;
        if (CompareKeys(itemCode, code) == 0) return item;
    }
    return untyped;
}
