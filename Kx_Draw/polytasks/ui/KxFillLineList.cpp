// FillLineList: one row per project line.

#include "polytasks/ui/KxFillLineList.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "polytasks/KxLineListFields.h"

#include <cstdint>

// Rebuilds the list from the project's lines, noting the index of the current row before the rows
// are deleted and setting it again only if the new list still reaches that far.
int FillLineList(KxListCtrl* list, KxCoorBase* project, int reduce)
{
    if (!list || !project || project->GetLineCount() < 1) return 0;
    const int current = list->GetCurSel();
    list->DeleteAllItems();
    const QChar separator(list->GetSeparator());
    int row = 0;
    for (std::int64_t k = 0; k < project->GetLineCount(); ++k) {
        KxCoorLine* line = project->GetLine(k);
        if (!line) continue;
        list->InsertItem(row++, LineListFields(*project, *line, reduce != 0).join(separator),
                         std::uint64_t(reinterpret_cast<std::uintptr_t>(line)), line->IsSelected() ? 1 : 0,
                         project->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
    if (current >= 0 && current < list->GetItemCount()) list->SetCurSel(current);
    return 1;
}
