// KxDxfLayerList: the codes taken from the layer names.

#include "stdfile/ui/KxDxfLayerList.h"

#include "platform/KxMenu.h"
#include "platform/KxStringTable.h"

namespace
{
/// String 6036: the texts of the two commands.
constexpr unsigned kDxfLayerListCommandsText = 6036;
} // namespace

int KxDxfLayerList::AppendSelMenu(kxw::Menu* menu)
{
    if (!menu)
        return 0;
    // Only a click into the code column offers the codes from the names.
    if (GetCurColumn() != kCodeColumn)
        return KxListCtrl::AppendSelMenu(menu);
    const QStringList texts = kxw::StringTable::Load(kDxfLayerListCommandsText).split(u'|');
    if (menu->GetMenuItemCount() > 0)
        menu->AppendMenu(kxw::MF_SEPARATOR, 0u, QString());
    menu->AppendMenu(kxw::MF_STRING, kEmptyCodesCommand, texts.value(0));
    menu->AppendMenu(kxw::MF_STRING, kAllCodesCommand, texts.value(1));
    return KxListCtrl::AppendSelMenu(menu);
}

void KxDxfLayerList::PerformSelection(unsigned command)
{
    if (command == kEmptyCodesCommand || command == kAllCodesCommand) {
        CodesFromNames(command == kAllCodesCommand);
        return;
    }
    KxListCtrl::PerformSelection(command);
}

void KxDxfLayerList::CodesFromNames(bool all)
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (all || GetItemText(row, kCodeColumn).trimmed().isEmpty())
            SetItemText(row, kCodeColumn, GetItemText(row, kNameColumn));
}
