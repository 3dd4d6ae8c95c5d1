#pragma once
// KxListSortKeys: what the list sort compares, built once per cell of the sorted column, and the stable sort
// of the rows on it.
//
// Column modes: 0 none (only empty cells move), 1 text with case, 2 text without case, 3 number, 4 date/time.
// Empty cells come first. The text modes compare as StrCompare with numbers first (or by the column's
// callback); the number and date modes compare the cell's number or time value within kNumberTolerance.
//
// Per cell a 16-byte record holds the class (empty, number, text), the number or time value or the first
// primary collation characters (8 bits each), and the row, so that almost every comparison reads only the two
// records the sort moves. Texts whose heads do not decide are compared by StrCompare on the cell texts, so
// every comparison answers exactly what comparing the cell texts answers and the order is the same.
// Number columns whose values all compare exactly (no value within the tolerance of a different one) have a
// unique stable order, which an in-place radix sort on (value, row) finds without the merge buffer; the sort checks
// this on its result and otherwise runs the stable sort on the rows in their present order. Text columns
// without the characters that StrCompare expands or replaces (umlauts, ß, "_") and with their numbers apart
// likewise have a unique stable order, found by a radix sort on the heads.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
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
    /// The same for a cell whose characters stay valid and unchanged until the order is taken: the text modes
    /// keep the view instead of a copy.
    void AddLasting(QStringView cell);
    int Size() const { return m_rows; }

    /// -1, 0 or 1: the order of the cells of two rows (ascending base direction).
    int Compare(int rowA, int rowB) const;
    /// The rows in sorted order: a stable sort of the rows in their present order by `sign` × Compare
    /// (sign 1 or -1).
    std::vector<int> Order(int sign) const&;
    /// The same, sorting the keys' own records instead of a copy (the keys are used up).
    std::vector<int> Order(int sign) &&;

private:
    enum Kind : std::uint8_t { kEmpty, kNumber, kText };
    /// A cell of the text, number and date modes: what the comparison reads first, kept together so that the
    /// sort moves it.
    struct Record
    {
        /// kNumber: NumberKey of the value; kText: the first headLength primary characters as codes 1..255,
        /// the first in the most significant byte; after them 0, or 0xFF when the next one is beyond U+00FE.
        std::uint64_t key = 0;
        std::uint32_t row = 0;
        Kind kind = kEmpty;
        std::uint8_t headLength = 0;
        std::uint8_t flags = 0; ///< kText: kWhole, kUpper
    };
    /// The head holds the whole primary key.
    static constexpr std::uint8_t kWhole = 1;
    /// Each character of the text is its own primary character.
    static constexpr std::uint8_t kUpper = 2;
    /// The primary collation characters of a text cell as codes 1..255 for the characters 0..254, kept until
    /// kHeadLength of them or the first character beyond (which fills the rest with 0xFF).
    struct Head
    {
        std::uint64_t key = 0;
        unsigned length = 0;
        bool closed = false;
        /// False when the character did not go in; nothing goes in after that.
        bool Append(char16_t character);
    };
    /// A cell compared by the callback or only by being empty.
    struct RowEntry
    {
        int row = 0;
        bool empty = true;
    };
    static constexpr unsigned kHeadLength = 8;
    static constexpr qsizetype kChunkLength = 1 << 16;

    bool ByTextKeys() const { return (m_mode == 1 || m_mode == 2) && !m_compare; }
    bool ByCallback() const { return (m_mode == 1 || m_mode == 2) && m_compare; }
    bool ByNumbers() const { return m_mode == 3 || m_mode == 4; }
    void AddCell(QStringView cell, bool lasting);
    void AddTextRecord(QStringView cell, bool lasting);
    void AddNumberRecord(QStringView cell);
    static char16_t PrimaryUpper(char16_t character);
    static bool AppendPrimary(Head& head, char16_t character);
    static bool IsSimple(QStringView cell);
    QStringView KeptCopy(QStringView cell);
    static double ValueOf(const Record& record);
    int CompareRecords(const Record& a, const Record& b) const;
    int CompareTextRecords(const Record& a, const Record& b) const;
    int CompareCellTexts(const Record& a, const Record& b) const;
    static int CompareNumberRecords(const Record& a, const Record& b);
    int CompareRows(const RowEntry& a, const RowEntry& b) const;
    template <class Entry, class Comparison>
    static std::vector<int> StableSortedRows(std::vector<Entry>& entries, int sign, Comparison compare);
    static std::uint64_t NumberKey(double value);
    static bool SortedByExactValues(std::vector<Record>& records, int sign);
    static bool NumbersApart(const std::vector<Record>& records, double tolerance);
    template <class Before>
    static void RadixSort(Record* begin, Record* end, int byte, std::uint64_t flip, const Before& before);
    bool SortedAsSimpleTexts(std::vector<Record>& records, int sign) const;
    bool SameSimpleTexts(const Record& a, const Record& b) const;
    std::vector<int> TextOrder(std::vector<Record>& records, int sign) const;
    static std::vector<int> RowsOf(const std::vector<Record>& records);
    std::vector<int> NumberOrder(std::vector<Record>& records, int sign) const;
    /// The order after sorting the given entries (copies or the keys' own ones).
    std::vector<int> SortedOrder(std::vector<Record>& records, std::vector<RowEntry>& rows, int sign) const;

    int m_mode;
    QString m_pattern;
    CompareFn m_compare;
    int m_rows = 0;
    bool m_anyNaN = false;    ///< a value is not a number
    bool m_allSimple = true;  ///< text modes: no cell has a character that StrCompare expands or replaces
    std::vector<Record> m_records;
    std::vector<RowEntry> m_rowEntries;
    std::vector<QStringView> m_texts;                 ///< text modes, per row: the cell text
    std::vector<std::unique_ptr<char16_t[]>> m_chunks; ///< text modes: the copies of cells that do not last
    char16_t* m_chunkFree = nullptr;
    qsizetype m_chunkLeft = 0;
    std::vector<QString> m_cells; ///< with a callback: the cells
};
