// KxLineListCtrl: the line directory's own entries of the selection menu.

#include "polytasks/ui/KxLineListCtrl.h"

#include "platform/KxMenu.h"
#include "polytasks/ui/KxEditLineListDlg.h"

// Adds the line directory's three selection entries behind those of the base list, set off by a
// separator only if the menu already has entries, and sends their commands to the directory, which
// does the selecting.
int KxLineListCtrl::AppendSelMenu(kxw::Menu* menu)
{
    if (!KxPtListCtrl::AppendSelMenu(menu)) return 0;
    if (menu->GetMenuItemCount() > 0) menu->AppendMenu(kxw::MF_SEPARATOR);
    const unsigned redundant = m_directory.Directory().GetRedundantCount() < 1 ? kxw::MF_GRAYED : kxw::MF_STRING;
    menu->AppendMenu(redundant, kSelectRedundant, QStringLiteral("Redundante auswählen"));
    menu->AppendMenu(kxw::MF_STRING, kSelectPartly, QStringLiteral("Auswählen mit teilweise selektierten Punkten"));
    menu->AppendMenu(kxw::MF_STRING, kSelectWholly,
                     QStringLiteral("Auswählen mit vollständig selektierten Punkten"));
    return 1;
}

void KxLineListCtrl::PerformSelection(unsigned command)
{
    // The own commands are tried first; other commands go on to the base list. SelectByPoints
    // takes 0 for partly and 1 for wholly selected points.
    if (command == kSelectRedundant) return m_directory.SelectRedundant();
    if (command == kSelectPartly) return m_directory.SelectByPoints(0);
    if (command == kSelectWholly) return m_directory.SelectByPoints(1);
    KxPtListCtrl::PerformSelection(command);
}
