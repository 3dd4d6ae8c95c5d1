// KxTrimListCtrl: the solutions list with its two removal commands.

#include "linecons/ui/KxTrimListCtrl.h"

#include "linecons/ui/KxTrimLineDialog.h"
#include "platform/KxMenu.h"

int KxTrimListCtrl::AppendSelMenu(kxw::Menu* menu)
{
    // When the base class returns 0, nothing is appended, so neither removal command is offered.
    if (!KxPtListCtrl::AppendSelMenu(menu)) return 0;
    // The separator is added only below existing entries, so the menu never starts with one.
    if (menu->GetMenuItemCount() > 0) menu->AppendMenu(kxw::MF_SEPARATOR);
    menu->AppendMenu(kxw::MF_STRING, kRemoveSolution, QStringLiteral("Lösung entfernen"));
    menu->AppendMenu(kxw::MF_STRING, kRemoveAll, QStringLiteral("Alle entfernen"));
    return 1;
}

void KxTrimListCtrl::PerformSelection(unsigned command)
{
    // The current row is read when the command runs, not when the menu is built.
    if (command == kRemoveSolution) return m_dialog.RemoveSolutionAt(GetCurSel());
    if (command == kRemoveAll) return m_dialog.RemoveAllSolutions();
    KxPtListCtrl::PerformSelection(command);
}
