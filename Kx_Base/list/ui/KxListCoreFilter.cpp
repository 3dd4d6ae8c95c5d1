// KxListCore: selection and deselection of the rows that match a filter on one column. Each column is
// filtered by this list's own sort mode and date pattern (not by the settings of whichever list sorted
// last), so a column without sort mode filters as text.

#include "list/ui/KxListCore.h"

#include "list/ui/KxSelFilterDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWaitCursor.h"

using namespace kxw;

void KxListCore::OnSelect()
{
    SelectByFilter(1);
}

void KxListCore::OnUnSelect()
{
    SelectByFilter(0);
}

void KxListCore::SelectByFilter(int mode)
{
    if (!m_bCheckBoxes && !m_bMultiSel)
        return;
    m_nAnchorItem = -1;
    QList<int> kinds;
    QStringList patterns;
    for (int column = 0; column < m_nColumns; ++column) {
        kinds << m_nSortMode[size_t(column)];
        patterns << m_strSortPattern[size_t(column)];
    }
    KxSelFilterDialog dialog(this, mode, m_nColumns, kinds, patterns);
    if (m_nCurColumn >= 0) {
        dialog.PresetColumn(m_nCurColumn + 1);
        m_nCurColumn = -1;
    }
    if (dialog.DoModal() != IDOK || !dialog.GetFilters())
        return;
    WaitCursor wait;
    const int column = dialog.GetColumnIndex();
    m_bSingleCheck = 0;
    for (int row = 0; row < GetItemCount(); ++row) {
        // Only rows whose state changes are set, so the owner hears of each change once.
        if (dialog.GetFilters()->Match(GetItemText(row, column)) && (GetCheck(row) != 0) != (mode != 0))
            SetCheck(row, mode);
    }
    m_bSingleCheck = 1;
    if (m_pOwner)
        m_pOwner->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 0, true}.encode(), GetSafeHwnd().toLParam());
    Invalidate();
}
