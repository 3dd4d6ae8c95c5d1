// KxListCore: sorting by one column. Each row's cell is read once per sort (in data-window mode one
// request 1032 with lParam 0 per row) and, for the number and date modes, parsed once; the row order is
// then sorted stably and applied to the control in one step.

#include "list/ui/KxListCore.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <numeric>

namespace
{
/// One row's cell as the comparison needs it.
struct SortCell
{
    QString text;     ///< the cell without trailing blanks, tabs and NULs
    double value = 0; ///< number (mode 3) or time value (mode 4)
};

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

int CompareNumbers(double a, double b)
{
    if (a < b - KxListCore::kSortTolerance)
        return -1;
    return a > b + KxListCore::kSortTolerance ? 1 : 0;
}

/// Empty cells first; then by the column's mode.
int CompareCells(const SortCell& a, const SortCell& b, int mode, KxListCore::CompareFn compare)
{
    if (a.text.isEmpty())
        return b.text.isEmpty() ? 0 : -1;
    if (b.text.isEmpty())
        return 1;
    switch (mode) {
    case 1:
    case 2:
        if (compare) {
            const int result = compare(a.text, b.text);
            return (result > 0) - (result < 0);
        }
        return StrCompare(a.text, b.text, mode == 1 ? 1 : 0, 1, 0);
    case 3:
    case 4: return CompareNumbers(a.value, b.value);
    default: return 0;
    }
}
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
    const int mode = m_nSortMode[size_t(column)];
    const QString& pattern = m_strSortPattern[size_t(column)];
    const int count = GetItemCount();
    const size_t rows = size_t(count);
    std::vector<SortCell> cells(rows);
    {
        SortingScope scope(s_pSorting, this);
        for (int row = 0; row < count; ++row) {
            SortCell& cell = cells[size_t(row)];
            cell.text = SortCellText(GetItemData(row), column);
            if (mode == 3) {
                cell.value = GetDouble(cell.text);
            } else if (mode == 4) {
                KxTime time;
                time.SetTime(cell.text, pattern);
                cell.value = time.GetTime(0);
            }
        }
    }
    const int sign = (m_nColToSort < 0 ? -1 : 1) * (m_nSortDir[size_t(column)] != 1 ? -1 : 1);
    const CompareFn compare = m_SortCompare[size_t(column)];
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sign * CompareCells(cells[size_t(a)], cells[size_t(b)], mode, compare) < 0;
    });
    PermuteItems(order);
}

QString KxListCore::SortCellText(kxw::LPARAM data, int column)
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
        return QString();
    const QString cell = text->mid(range[0], range[1] - range[0]);
    return cell.left(StrLen(cell));
}
