/*
 * Extends the base list's selection menu and command handling by one entry that works on the
 * horizon counts. SetCounts must have supplied them first: with no counts the entry is not offered
 * and SelectComplete changes nothing.
 */
#include "profile_plans/ui/KxStationListCtrl.h"

#include "platform/KxMenu.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxStationListCtrl)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxStationListCtrl::kSelectCompleteText),
                QString::fromUtf8("Vollständige Stationen wählen"));
}

void KxStationListCtrl::SetCounts(const std::vector<unsigned>* counts, int full)
{
    if (!counts) return;
    m_counts = *counts;
    m_nFull = full;
}

bool KxStationListCtrl::CountsDiffer() const
{
    // Looks for two unequal neighbours, which is enough to find any difference: 3, 3, 2, 3 yields
    // true, while an empty list or a single station yields false.
    return std::adjacent_find(m_counts.begin(), m_counts.end(), std::not_equal_to<>()) != m_counts.end();
}

void KxStationListCtrl::SelectComplete()
{
    for (size_t key = 0; key < m_counts.size(); ++key) {
        // The key is the index into m_counts and the row its present place in the list; a key
        // without a row is skipped.
        const int row = SeekIndexOfKey(key);
        if (row >= 0) SetCheck(row, static_cast<int>(m_counts[key]) == m_nFull ? 1 : 0);
    }
}

int KxStationListCtrl::AppendSelMenu(kxw::Menu* menu)
{
    const int added = KxListCtrl::AppendSelMenu(menu);
    if (!menu || !CountsDiffer()) return added;
    if (menu->GetMenuItemCount() > 0) menu->AppendMenu(kxw::MF_SEPARATOR);
    menu->AppendMenu(kxw::MF_STRING, kSelectComplete, kxw::LoadString(kSelectCompleteText));
    // The own entry was added, so the answer is 1 whatever the base returned.
    return 1;
}

void KxStationListCtrl::PerformSelection(unsigned command)
{
    if (command == kSelectComplete) {
        SelectComplete();
        return;
    }
    KxListCtrl::PerformSelection(command);
}
