// KxListExchangeRows: the exchange's rows read from and written to a list control.

#include "objects/ui/KxListExchangeRows.h"

#include "list/ui/KxListCtrl.h"

int KxListExchangeRows::GetRowCount() const
{
    return m_list.GetItemCount();
}

// The index comes from the row's key, not its position, so it does not depend on the order of the
// rows.
std::int64_t KxListExchangeRows::GetPointIndex(int row) const
{
    return static_cast<std::int64_t>(m_list.GetKey(row));
}

QString KxListExchangeRows::GetValue(int row) const
{
    return m_list.GetItemText(row, m_column);
}

void KxListExchangeRows::SetValue(int row, const QString& value)
{
    m_list.SetItemText(row, m_column, value);
}

// Any non-zero check state counts as checked, whereas SetChecked writes just 0 or 1.
bool KxListExchangeRows::IsChecked(int row) const
{
    return m_list.GetCheck(row) != 0;
}

void KxListExchangeRows::SetChecked(int row, bool checked)
{
    m_list.SetCheck(row, checked ? 1 : 0);
}
