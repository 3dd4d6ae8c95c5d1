#pragma once
// KxListSortKeys: what the list sort compares, built once per cell of the sorted column, and the stable sort
// of the rows on it.
//
// Column modes: 0 none (only empty cells move), 1 text with case, 2 text without case, 3 number, 4 date/time.
// Empty cells come first. The text modes compare as StrCompare with numbers first (or by the column's
// callback); the number and date modes compare the cell's number or time value within kNumberTolerance.
//
// Per cell the keys hold the number flag and value, the first characters of the primary collation key inline
// and the rest of the key in one shared buffer, so that almost every comparison reads only the two entries
// the sort moves. Texts that agree in their whole common primary key are compared by StrCompare itself, so
// every comparison answers exactly what comparing the cell texts answers and the order is the same.

#include <QString>
#include <cstdint>
#include <vector>

class KxListSortKeys
{
public:
    /// Sort comparison of two cell texts: negative, 0 or positive.
    using CompareFn = int (*)(const QString&, const QString&);
    /// Numbers that compare within this distance are equal in the number and date modes.
    static constexpr double kNumberTolerance = 1e-20;

    /// Keys for a column of the mode; `pattern` is the date order of mode 4, `compare` the callback of the
    /// text modes (none: StrCompare).
    KxListSortKeys(int mode, const QString& pattern, CompareFn compare);

    void Reserve(size_t rows);
    /// Adds the next row's cell (without trailing blanks, tabs and NULs).
    void Add(const QString& cell);
    int Size() const { return int(m_entries.size()); }

    /// -1, 0 or 1: the order of the cells of two rows (ascending base direction).
    int Compare(int rowA, int rowB) const;
    /// The rows in sorted order: a stable sort of the rows in their present order by `sign` × Compare
    /// (sign 1 or -1).
    std::vector<int> Order(int sign) const;

private:
    /// One cell: what the comparison reads first, kept together so that the sort moves it.
    struct Entry
    {
        double value = 0;        ///< text modes: the number read as StrCompare reads it; modes 3/4: number/time
        std::uint64_t head = 0;  ///< the first kHeadLength primary characters, the first most significant
        int row = 0;             ///< the cell's row
        std::uint32_t keyLength = 0; ///< primary collation characters of the text modes
        bool empty = true;
        bool number = false;     ///< text modes: the text reads as a number
    };
    static constexpr std::uint32_t kHeadLength = 4;

    void AddTextKey(Entry& entry, const QString& cell);
    void AppendPrimary(Entry& entry, char16_t character);
    int CompareEntries(const Entry& a, const Entry& b) const;
    int CompareTexts(const Entry& a, const Entry& b) const;
    int ComparePrimary(const Entry& a, const Entry& b) const;
    static int CompareNumbers(double a, double b);
    template <class Comparison>
    static void SortEntries(std::vector<Entry>& entries, int sign, Comparison compare);

    int m_mode;
    QString m_pattern;
    CompareFn m_compare;
    std::vector<Entry> m_entries;
    std::vector<size_t> m_keyStart;  ///< per row: where its primary key starts in m_primary
    std::vector<char16_t> m_primary; ///< the primary collation keys of all rows, one after the other
    std::vector<QString> m_texts;    ///< per row in the text modes: the cell, for the callback and ties
};
