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
#include <QStringView>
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
    /// Adds the next row's cell (without trailing blanks, tabs and NULs); the view may end after the call.
    void Add(QStringView cell);
    int Size() const { return m_rows; }

    /// -1, 0 or 1: the order of the cells of two rows (ascending base direction).
    int Compare(int rowA, int rowB) const;
    /// The rows in sorted order: a stable sort of the rows in their present order by `sign` × Compare
    /// (sign 1 or -1).
    std::vector<int> Order(int sign) const&;
    /// The same, sorting the keys' own entries instead of a copy (the keys are used up).
    std::vector<int> Order(int sign) &&;

private:
    /// A cell of the text modes: what the comparison reads first, kept together so that the sort moves it.
    struct TextEntry
    {
        double value = 0;            ///< the number as StrCompare reads it
        std::uint64_t head[2] = {};  ///< the first kHeadLength primary characters, the first most significant
        int row = 0;
        std::uint32_t keyLength = 0; ///< primary collation characters
        bool empty = true;
        bool number = false;         ///< the text reads as a number
    };
    /// A cell of the number and date modes.
    struct NumberEntry
    {
        double value = 0; ///< number or time value
        int row = 0;
        bool empty = true;
    };
    /// A cell compared by the callback or only by being empty.
    struct RowEntry
    {
        int row = 0;
        bool empty = true;
    };
    static constexpr std::uint32_t kHeadLength = 8;

    bool ByTextKeys() const { return (m_mode == 1 || m_mode == 2) && !m_compare; }
    bool ByCallback() const { return (m_mode == 1 || m_mode == 2) && m_compare; }
    bool ByNumbers() const { return m_mode == 3 || m_mode == 4; }
    void AddTextKey(QStringView cell);
    static char16_t PrimaryUpper(char16_t character);
    static void AppendPrimary(TextEntry& entry, std::vector<char16_t>& primary, char16_t character);
    int CompareTexts(const TextEntry& a, const TextEntry& b) const;
    int ComparePrimary(const TextEntry& a, const TextEntry& b) const;
    int CompareRows(const RowEntry& a, const RowEntry& b) const;
    static int CompareNumbers(const NumberEntry& a, const NumberEntry& b);
    template <class Entry, class Comparison>
    static std::vector<int> SortedRows(std::vector<Entry>& entries, int sign, Comparison compare);
    /// The order after sorting the given entries (copies or the keys' own ones).
    std::vector<int> SortedOrder(std::vector<TextEntry>& texts, std::vector<NumberEntry>& numbers,
                                std::vector<RowEntry>& rows, int sign) const;

    int m_mode;
    QString m_pattern;
    CompareFn m_compare;
    int m_rows = 0;
    std::vector<TextEntry> m_textEntries;
    std::vector<NumberEntry> m_numberEntries;
    std::vector<RowEntry> m_rowEntries;
    std::vector<size_t> m_textStart;  ///< text modes, per row and one more: where its cell starts in m_text
    std::vector<char16_t> m_text;     ///< text modes: the cells of all rows, one after the other
    std::vector<size_t> m_keyStart;   ///< per row: where its primary key starts in m_primary
    std::vector<char16_t> m_primary;  ///< the primary collation keys of all rows, one after the other
    std::vector<QString> m_cells;     ///< with a callback: the cells
};
