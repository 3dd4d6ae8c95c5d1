#pragma once
// The list sort as it compared cell texts before its keys were gathered: each comparison reads the texts again
// (StrCompare with numbers first in the text modes), the stable sort runs on the row indices. The tests hold
// the list's order against it; the random cells mix numbers, texts with umlauts, case and "_", equal keys,
// empty cells and dates.

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QString>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace kxtest
{
using SortCompareFn = int (*)(const QString&, const QString&);

/// One row's cell as the reference comparison needs it.
struct ReferenceSortCell
{
    QString text;
    double value = 0; ///< number (mode 3) or time value (mode 4)
};

inline ReferenceSortCell ReferenceSortCellOf(const QString& text, int mode, const QString& pattern)
{
    ReferenceSortCell cell{text, 0};
    if (mode == 3) {
        cell.value = GetDouble(cell.text);
    } else if (mode == 4) {
        KxTime time;
        time.SetTime(cell.text, pattern);
        cell.value = time.GetTime(0);
    }
    return cell;
}

inline int ReferenceCompareSortNumbers(double a, double b)
{
    if (a < b - 1e-20)
        return -1;
    return a > b + 1e-20 ? 1 : 0;
}

/// Empty cells first; then by the column's mode.
inline int ReferenceCompareSortCells(const ReferenceSortCell& a, const ReferenceSortCell& b, int mode,
                                     SortCompareFn compare)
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
    case 4: return ReferenceCompareSortNumbers(a.value, b.value);
    default: return 0;
    }
}

/// The rows of the cells in sorted order: the stable sort of the row indices by sign × the comparison.
inline std::vector<int> ReferenceSortOrder(const std::vector<QString>& texts, int mode, int sign,
                                           SortCompareFn compare = nullptr, const QString& pattern = QString())
{
    std::vector<ReferenceSortCell> cells;
    for (const QString& text : texts)
        cells.push_back(ReferenceSortCellOf(text, mode, pattern));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sign * ReferenceCompareSortCells(cells[size_t(a)], cells[size_t(b)], mode, compare) < 0;
    });
    return order;
}

/// Cells that test the edges of the text order: expansions (also at the end and across the fourth
/// character), case, "_" against a blank, common prefixes of 3 to 6 characters, numbers within 1e-7 and
/// 1e-20 of each other (chains that are not transitive) or a little more apart in the opposite text order,
/// numbers with a comma, a sign behind or an exponent.
inline std::vector<QString> AwkwardSortCells()
{
    return {QString(), "A", "a", "\u00C4", "\u00E4", "AE", "Ae", "ae", "AEx", "\u00C4x", "abc", "abcd", "ABCD", "abcde",
            "abcdf", "abcD", "abc\u00E4", "abcae", "abcaE", "abcd\u00E4", "abcdae", "Stra\u00DFe", "Strasse",
            "Strasze", "STRASZE", "ss", "\u00DF", "sz", "_a", " a", "a_", "a ", "\u00F6l", "oel", "\u00D6L", "\u00FC",
            "ue", "\u00FF", "\u00F7", "\u00D7", "\u00E9", "\u00C9", "1", "01", " 1", "1.0", "1,0", "1.00000006",
            "1.00000012", "0.99999994", "1.0000001", "01.0000003", "1e3", "12-", "1.234,5", "1 5", "-0", "0", "0.000000000000000000006",
            "0.000000000000000000012", "0.00000000000000000005", "P1", "P10", "P2", "p1", "Punkt_1", "Punkt 1", "Punkt1", "01.02.2020",
            "1.2.2020", "31.12.2019", "31.02.2020", "2020"};
}

/// A random cell: empty, a number in one of several spellings, a text of collation pieces (with a long
/// common prefix at times), a date "dd.mm.yyyy" or one of the awkward cells; without trailing blanks.
inline QString RandomSortCell(std::mt19937& random)
{
    static const std::vector<QString> awkward = AwkwardSortCells();
    static const char16_t* const pieces[] = {u"a",      u"A",      u"b",      u"B",      u"e",      u"E", u"\u00E4",
                                             u"\u00C4", u"ae",     u"AE",     u"\u00F6", u"\u00D6", u"oe", u"\u00FC",
                                             u"ue",     u"\u00DF", u"ss",     u"sz",     u"_",      u" ",  u"x",
                                             u"1",      u"2",      u".",      u",",      u"-",      u"\u00E9", u"\u00FF"};
    static const char16_t* const numberForms[] = {u"%1", u"%1.0", u"0%1", u" %1", u"%1,5", u"%1.5", u"-%1",
                                                  u"%1.00000006", u"%1.0000001", u"0%1.0000003", u"%1-"};
    const auto pick = [&random](size_t count) { return size_t(random() % count); };
    QString cell;
    switch (pick(6)) {
    case 0: break;
    case 1:
        cell = QString::fromUtf16(numberForms[pick(std::size(numberForms))]).arg(pick(30));
        break;
    case 2:
    case 3:
        if (pick(3) == 0)
            cell = QStringLiteral("Punkt_");
        for (size_t n = 1 + pick(6); n > 0; --n)
            cell += QString::fromUtf16(pieces[pick(std::size(pieces))]);
        break;
    case 4:
        cell = QStringLiteral("%1.%2.%3").arg(1 + pick(31), 2, 10, QChar(u'0')).arg(1 + pick(12), 2, 10, QChar(u'0'))
                   .arg(2018 + pick(4));
        break;
    default: cell = awkward[pick(awkward.size())]; break;
    }
    return cell.left(StrLen(cell));
}

inline std::vector<QString> RandomSortCells(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::vector<QString> cells;
    for (const QString& cell : AwkwardSortCells())
        cells.push_back(cell.left(StrLen(cell)));
    while (int(cells.size()) < count)
        cells.push_back(RandomSortCell(random));
    std::shuffle(cells.begin(), cells.end(), random);
    return cells;
}
} // namespace kxtest
