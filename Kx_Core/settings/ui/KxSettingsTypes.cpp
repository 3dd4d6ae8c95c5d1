/*
 * Connects a drop-down list of file types with a settings key that stores a type number. Filling
 * and exchanging must use the same category and `all` value, because the list position is the only
 * link between a row and its type.
 */
#include "settings/ui/KxSettingsTypes.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialog.h"
#include "stdfile/KxStdType.h"

void kxsettings::FillTypeList(kxw::Dialog& page, const TypeList& list, KxStdType* types, int all)
{
    auto* combo = page.GetDlgItemAs<kxw::ComboBox>(list.id);
    if (!combo || !types)
        return;
    combo->ResetContent();
    const int count = types->GetTypeCount(list.category, all);
    for (int i = 0; i < count; ++i)
        combo->AddString(types->GetDescription(i, list.category, all));
}

void kxsettings::ExchangeTypeList(kxw::DataExchange& dx, const TypeList& list, KxStdType* types, int all)
{
    if (!types || types->GetTypeCount(list.category, all) <= 0)
        return;
    int index = types->GetIndex(unsigned(*list.key), list.category, list.load, all);
    kxw::DDX_CBIndex(dx, list.id, index);
    // A negative index means no row is chosen, and the key then keeps its previous type.
    if (dx.m_bSaveAndValidate && index >= 0)
        *list.key = int(types->GetType(index, list.category, all));
}
