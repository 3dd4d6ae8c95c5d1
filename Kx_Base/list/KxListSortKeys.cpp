// KxListSortKeys: per-cell sort keys of a list column and the stable sort of the rows on them.

#include "list/KxListSortKeys.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <bit>

KxListSortKeys::KxListSortKeys(int mode, const QString& pattern, CompareFn compare)
    : m_mode(mode), m_pattern(pattern), m_compare(compare)
{
}

void KxListSortKeys::Reserve(size_t rows)
{
    if (ByTextKeys()) {
        m_textEntries.reserve(rows);
        m_textStart.reserve(rows + 1);
        m_keyStart.reserve(rows);
    } else if (ByNumbers()) {
        m_numberEntries.reserve(rows);
    } else {
        m_rowEntries.reserve(rows);
    }
}

void KxListSortKeys::Add(QStringView cell)
{
    const int row = m_rows++;
    if (ByTextKeys()) {
        AddTextKey(cell);
        return;
    }
    if (!ByNumbers()) {
        m_rowEntries.push_back({row, cell.isEmpty()});
        if (ByCallback())
            m_cells.push_back(cell.toString());
        return;
    }
    NumberEntry entry{0, row, cell.isEmpty()};
    if (m_mode == 4) {
        KxTime time;
        time.SetTime(cell.toString(), m_pattern);
        entry.value = time.GetTime(0);
    } else if (!entry.empty) {
        // The buffer form over the cell's characters reads as GetDouble of the cell string.
        entry.value = GetDouble(cell.utf16(), 0, cell.size());
    }
    m_numberEntries.push_back(entry);
}

/// The number as StrCompare reads it (the comma allowed, codes 0 and 1 count) and the primary collation key:
/// the text with umlauts and ß expanded and "_" read as a blank, each character by ToUpper.
void KxListSortKeys::AddTextKey(QStringView cell)
{
    TextEntry entry;
    entry.row = m_rows - 1;
    entry.empty = cell.isEmpty();
    if (m_textStart.empty())
        m_textStart.push_back(0);
    m_text.insert(m_text.end(), cell.utf16(), cell.utf16() + cell.size());
    m_textStart.push_back(m_text.size());
    m_keyStart.push_back(m_primary.size());
    if (!entry.empty) {
        int code = 0;
        entry.value = GetDouble(cell.utf16(), 0, cell.size(), 1, &code);
        entry.number = code == 0 || code == 1;
    }
    for (const QChar c : cell) {
        switch (c.unicode()) {
        case u'\u00C4': // Ä
        case u'\u00E4': // ä
            AppendPrimary(entry, m_primary, u'A');
            AppendPrimary(entry, m_primary, u'E');
            break;
        case u'\u00D6': // Ö
        case u'\u00F6': // ö
            AppendPrimary(entry, m_primary, u'O');
            AppendPrimary(entry, m_primary, u'E');
            break;
        case u'\u00DC': // Ü
        case u'\u00FC': // ü
            AppendPrimary(entry, m_primary, u'U');
            AppendPrimary(entry, m_primary, u'E');
            break;
        case u'\u00DF': // ß
            AppendPrimary(entry, m_primary, u'S');
            AppendPrimary(entry, m_primary, u'Z');
            break;
        case u'_': AppendPrimary(entry, m_primary, u' '); break;
        default: AppendPrimary(entry, m_primary, PrimaryUpper(c.unicode())); break;
        }
    }
    m_textEntries.push_back(entry);
}

/// ToUpper, with the ASCII characters mapped here ("a".."z" one case up, the others as they are).
char16_t KxListSortKeys::PrimaryUpper(char16_t character)
{
    if (character >= 0x80)
        return ToUpper(character);
    return character >= u'a' && character <= u'z' ? char16_t(character - 0x20) : character;
}

void KxListSortKeys::AppendPrimary(TextEntry& entry, std::vector<char16_t>& primary, char16_t character)
{
    if (entry.keyLength < kHeadLength)
        entry.head[entry.keyLength / 4] |= std::uint64_t(character) << (16 * (3 - entry.keyLength % 4));
    primary.push_back(character);
    ++entry.keyLength;
}

int KxListSortKeys::Compare(int rowA, int rowB) const
{
    const auto a = size_t(rowA);
    const auto b = size_t(rowB);
    if (ByTextKeys())
        return CompareTexts(m_textEntries[a], m_textEntries[b]);
    if (ByNumbers())
        return CompareNumbers(m_numberEntries[a], m_numberEntries[b]);
    return CompareRows(m_rowEntries[a], m_rowEntries[b]);
}

template <class Entry, class Comparison>
std::vector<int> KxListSortKeys::SortedRows(std::vector<Entry>& entries, int sign, Comparison compare)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return sign * compare(a, b) < 0; });
    std::vector<int> order(entries.size());
    std::transform(entries.begin(), entries.end(), order.begin(), [](const Entry& entry) { return entry.row; });
    return order;
}

std::vector<int> KxListSortKeys::SortedOrder(std::vector<TextEntry>& texts, std::vector<NumberEntry>& numbers,
                                            std::vector<RowEntry>& rows, int sign) const
{
    if (ByTextKeys())
        return SortedRows(texts, sign, [this](const TextEntry& a, const TextEntry& b) { return CompareTexts(a, b); });
    if (ByNumbers())
        return SortedRows(numbers, sign,
                          [](const NumberEntry& a, const NumberEntry& b) { return CompareNumbers(a, b); });
    return SortedRows(rows, sign, [this](const RowEntry& a, const RowEntry& b) { return CompareRows(a, b); });
}

std::vector<int> KxListSortKeys::Order(int sign) const&
{
    std::vector<TextEntry> texts = m_textEntries;
    std::vector<NumberEntry> numbers = m_numberEntries;
    std::vector<RowEntry> rows = m_rowEntries;
    return SortedOrder(texts, numbers, rows, sign);
}

std::vector<int> KxListSortKeys::Order(int sign) &&
{
    return SortedOrder(m_textEntries, m_numberEntries, m_rowEntries, sign);
}

/// Empty cells first; then, with a callback, its sign (modes 1 and 2); else equal.
int KxListSortKeys::CompareRows(const RowEntry& a, const RowEntry& b) const
{
    if (a.empty)
        return b.empty ? 0 : -1;
    if (b.empty)
        return 1;
    if (!ByCallback())
        return 0;
    const int result = m_compare(m_cells[size_t(a.row)], m_cells[size_t(b.row)]);
    return (result > 0) - (result < 0);
}

/// Empty cells first; then StrCompare with numbers first: numbers before texts and by value within 1e-7, then
/// the collation order.
int KxListSortKeys::CompareTexts(const TextEntry& a, const TextEntry& b) const
{
    if (a.empty)
        return b.empty ? 0 : -1;
    if (b.empty)
        return 1;
    if (a.number != b.number)
        return a.number ? -1 : 1;
    if (a.number) {
        if (a.value < b.value - 0.0000001)
            return -1;
        if (a.value > b.value + 0.0000001)
            return 1;
    }
    if (const int primary = ComparePrimary(a, b))
        return primary;
    // Equal primary keys over their common length: the key lengths and the secondary order decide.
    const char16_t* text = m_text.data();
    const size_t startA = m_textStart[size_t(a.row)];
    const size_t startB = m_textStart[size_t(b.row)];
    return StrCompare(text + startA, int64_t(m_textStart[size_t(a.row) + 1] - startA), text + startB,
                      int64_t(m_textStart[size_t(b.row) + 1] - startB), m_mode == 1 ? 1 : 0, 0, 0);
}

/// The first difference of the primary keys within their common length, 0 when there is none.
int KxListSortKeys::ComparePrimary(const TextEntry& a, const TextEntry& b) const
{
    const std::uint32_t common = std::min(a.keyLength, b.keyLength);
    for (std::uint32_t part = 0; part < 2; ++part) {
        if (a.head[part] != b.head[part]) {
            const auto first = 4 * part + std::uint32_t(std::countl_zero(a.head[part] ^ b.head[part])) / 16;
            if (first >= common)
                return 0;
            return a.head[part] < b.head[part] ? -1 : 1;
        }
    }
    if (common <= kHeadLength)
        return 0;
    const char16_t* keyA = m_primary.data() + m_keyStart[size_t(a.row)];
    const char16_t* keyB = m_primary.data() + m_keyStart[size_t(b.row)];
    const auto difference = std::mismatch(keyA + kHeadLength, keyA + common, keyB + kHeadLength);
    if (difference.first == keyA + common)
        return 0;
    return *difference.first < *difference.second ? -1 : 1;
}

/// Empty cells first; then the values within kNumberTolerance.
int KxListSortKeys::CompareNumbers(const NumberEntry& a, const NumberEntry& b)
{
    if (a.empty)
        return b.empty ? 0 : -1;
    if (b.empty)
        return 1;
    if (a.value < b.value - kNumberTolerance)
        return -1;
    return a.value > b.value + kNumberTolerance ? 1 : 0;
}
