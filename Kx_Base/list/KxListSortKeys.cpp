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
    m_entries.reserve(rows);
    if (m_mode == 1 || m_mode == 2)
        m_texts.reserve(rows);
    if ((m_mode == 1 || m_mode == 2) && !m_compare)
        m_keyStart.reserve(rows);
}

void KxListSortKeys::Add(const QString& cell)
{
    Entry entry;
    entry.row = int(m_entries.size());
    entry.empty = cell.isEmpty();
    switch (m_mode) {
    case 1:
    case 2:
        m_texts.push_back(cell);
        if (!m_compare)
            AddTextKey(entry, cell);
        break;
    case 3: entry.value = GetDouble(cell); break;
    case 4: {
        KxTime time;
        time.SetTime(cell, m_pattern);
        entry.value = time.GetTime(0);
        break;
    }
    default: break;
    }
    m_entries.push_back(entry);
}

/// The number as StrCompare reads it (the comma allowed, codes 0 and 1 count) and the primary collation key:
/// the text with umlauts and ß expanded and "_" read as a blank, each character by ToUpper.
void KxListSortKeys::AddTextKey(Entry& entry, const QString& cell)
{
    m_keyStart.push_back(m_primary.size());
    if (entry.empty)
        return;
    int code = 0;
    entry.value = GetDouble(KxBuffer(cell), 0, cell.size(), 1, &code);
    entry.number = code == 0 || code == 1;
    for (const QChar c : cell) {
        switch (c.unicode()) {
        case u'\u00C4': // Ä
        case u'\u00E4': // ä
            AppendPrimary(entry, u'A');
            AppendPrimary(entry, u'E');
            break;
        case u'\u00D6': // Ö
        case u'\u00F6': // ö
            AppendPrimary(entry, u'O');
            AppendPrimary(entry, u'E');
            break;
        case u'\u00DC': // Ü
        case u'\u00FC': // ü
            AppendPrimary(entry, u'U');
            AppendPrimary(entry, u'E');
            break;
        case u'\u00DF': // ß
            AppendPrimary(entry, u'S');
            AppendPrimary(entry, u'Z');
            break;
        case u'_': AppendPrimary(entry, u' '); break;
        default: AppendPrimary(entry, ToUpper(c.unicode())); break;
        }
    }
}

void KxListSortKeys::AppendPrimary(Entry& entry, char16_t character)
{
    if (entry.keyLength < kHeadLength)
        entry.head |= std::uint64_t(character) << (16 * (kHeadLength - 1 - entry.keyLength));
    m_primary.push_back(character);
    ++entry.keyLength;
}

int KxListSortKeys::Compare(int rowA, int rowB) const
{
    return CompareEntries(m_entries[size_t(rowA)], m_entries[size_t(rowB)]);
}

template <class Comparison>
void KxListSortKeys::SortEntries(std::vector<Entry>& entries, int sign, Comparison compare)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return sign * compare(a, b) < 0; });
}

std::vector<int> KxListSortKeys::Order(int sign) const
{
    std::vector<Entry> entries = m_entries;
    SortEntries(entries, sign, [this](const Entry& a, const Entry& b) { return CompareEntries(a, b); });
    std::vector<int> order(entries.size());
    std::transform(entries.begin(), entries.end(), order.begin(), [](const Entry& entry) { return entry.row; });
    return order;
}

/// Empty cells first; then by the column's mode.
int KxListSortKeys::CompareEntries(const Entry& a, const Entry& b) const
{
    if (a.empty)
        return b.empty ? 0 : -1;
    if (b.empty)
        return 1;
    switch (m_mode) {
    case 1:
    case 2:
        if (m_compare) {
            const int result = m_compare(m_texts[size_t(a.row)], m_texts[size_t(b.row)]);
            return (result > 0) - (result < 0);
        }
        return CompareTexts(a, b);
    case 3:
    case 4: return CompareNumbers(a.value, b.value);
    default: return 0;
    }
}

/// StrCompare with numbers first: numbers before texts and by value within 1e-7, then the collation order.
int KxListSortKeys::CompareTexts(const Entry& a, const Entry& b) const
{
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
    return StrCompare(m_texts[size_t(a.row)], m_texts[size_t(b.row)], m_mode == 1 ? 1 : 0, 0, 0);
}

/// The first difference of the primary keys within their common length, 0 when there is none.
int KxListSortKeys::ComparePrimary(const Entry& a, const Entry& b) const
{
    const std::uint32_t common = std::min(a.keyLength, b.keyLength);
    if (a.head != b.head) {
        const auto first = std::uint32_t(std::countl_zero(a.head ^ b.head)) / 16;
        if (first >= common)
            return 0;
        return a.head < b.head ? -1 : 1;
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

int KxListSortKeys::CompareNumbers(double a, double b)
{
    if (a < b - kNumberTolerance)
        return -1;
    return a > b + kNumberTolerance ? 1 : 0;
}
