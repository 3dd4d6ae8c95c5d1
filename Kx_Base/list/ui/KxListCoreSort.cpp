// KxListCore: sorting by one column. Each row's cell is read once per sort (in data-window mode one
// request 1032 with lParam 0 per row) and turned into its sort keys once (KxListSortKeys); the row order is
// then sorted stably on the keys and applied to the control in one step.

#include "list/ui/KxListCore.h"

#include "list/KxListSortKeys.h"

#include <algorithm>
#include <utility>

static_assert(KxListCore::kSortTolerance == KxListSortKeys::kNumberTolerance);

namespace
{
/// Marks the list whose sort runs, so that SetItemInfo hands the data window's text to it.
class SortingScope
{
public:
    SortingScope(KxListCore*& slot, KxListCore* list) : m_slot(slot), m_previous(slot) { m_slot = list; }
    ~SortingScope() { m_slot = m_previous; }
    SortingScope(const SortingScope&) = delete;
    SortingScope& operator=(const SortingScope&) = delete;

private:
    KxListCore*& m_slot;
    KxListCore* m_previous;
};
} // namespace

void KxListCore::SetSortModus(int column, unsigned mode, int direction, const char16_t* pattern, CompareFn compare)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    m_nSortMode[size_t(column)] = int(mode);
    m_nSortDir[size_t(column)] = direction;
    if (pattern)
        m_strSortPattern[size_t(column)] = QString::fromUtf16(pattern);
    m_SortCompare[size_t(column)] = compare;
}

void KxListCore::Sort(int column, int forceAscending)
{
    if (GetItemCount() < 2)
        return;
    int signedColumn = m_nColToSort;
    if (column >= 0) {
        signedColumn = std::min(column, std::max(0, m_nColumns - 1)) + 1;
        if (signedColumn == m_nSortedColumn && !forceAscending)
            signedColumn = -signedColumn;
        m_nColToSort = signedColumn;
    }
    RunSort();
    if (column >= 0)
        m_nSortedColumn = signedColumn;
    ScrollCurrentIntoView();
}

int KxListCore::OnColumnClick(const kxw::NMLISTVIEW* nm)
{
    const int column = std::clamp(nm->iSubItem, 0, std::max(0, m_nColumns - 1));
    if (m_nSortMode[size_t(column)] == 0 || GetItemCount() < 2)
        return 0;
    int signedColumn = column + 1;
    if (signedColumn == m_nSortedColumn)
        signedColumn = -signedColumn;
    m_nColToSort = signedColumn;
    RunSort();
    m_nSortedColumn = signedColumn;
    ScrollCurrentIntoView();
    return 1;
}

void KxListCore::ScrollCurrentIntoView()
{
    const int current = GetCurSel();
    if (current >= 0)
        EnsureVisible(current, false);
}

void KxListCore::RunSort()
{
    const int column = std::abs(m_nColToSort) - 1;
    if (column < 0 || column >= kMaxColumns)
        return;
    KxListSortKeys keys(m_nSortMode[size_t(column)], m_strSortPattern[size_t(column)], m_SortCompare[size_t(column)]);
    WriteColumnSource();
    const int count = GetItemCount();
    keys.Reserve(size_t(count));
    {
        SortingScope scope(s_pSorting, this);
        // A descriptor's text stays as it is until the order is taken; the data window's answer does not.
        const bool lasting = !IsDataWindowMode();
        for (int row = 0; row < count; ++row) {
            const QStringView cell = SortCellView(GetItemData(row), column);
            if (lasting)
                keys.AddLasting(cell);
            else
                keys.Add(cell);
        }
    }
    const int sign = (m_nColToSort < 0 ? -1 : 1) * (m_nSortDir[size_t(column)] != 1 ? -1 : 1);
    PermuteItems(std::move(keys).Order(sign));
}

QStringView KxListCore::SortCellView(kxw::LPARAM data, int column)
{
    const QString* text = nullptr;
    if (IsDataWindowMode()) {
        AskDataWindow(std::uint64_t(data), true);
        text = &m_strSortText;
    } else {
        text = &Desc(data)->text;
    }
    int64_t range[2];
    // A row without the column's field sorts as an empty cell.
    if (!FindField(*text, column, range))
        return QStringView();
    QStringView cell = QStringView(*text).mid(range[0], range[1] - range[0]);
    while (!cell.isEmpty() && (cell.back() == u' ' || cell.back() == u'\t' || cell.back() == u'\0'))
        cell.chop(1);
    return cell;
}
