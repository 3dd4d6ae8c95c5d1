// KxListSortKeys: per-cell sort keys of a list column and the stable sort of the rows on them.

#include "list/KxListSortKeys.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

KxListSortKeys::KxListSortKeys(int mode, const QString& pattern, CompareFn compare)
    : m_mode(mode), m_pattern(pattern), m_compare(compare)
{
    static_assert(sizeof(Record) == 16);
}

void KxListSortKeys::Reserve(size_t rows)
{
    if (ByTextKeys()) {
        m_records.reserve(rows);
        m_texts.reserve(rows);
    } else if (ByNumbers()) {
        m_records.reserve(rows);
    } else {
        m_rowEntries.reserve(rows);
    }
}

void KxListSortKeys::Add(QStringView cell)
{
    AddCell(cell, false);
}

void KxListSortKeys::AddLasting(QStringView cell)
{
    AddCell(cell, true);
}

void KxListSortKeys::AddCell(QStringView cell, bool lasting)
{
    const int row = m_rows++;
    if (ByTextKeys()) {
        AddTextRecord(cell, lasting);
        return;
    }
    if (ByNumbers()) {
        AddNumberRecord(cell);
        return;
    }
    m_rowEntries.push_back({row, cell.isEmpty()});
    if (ByCallback())
        m_cells.push_back(cell.toString());
}

void KxListSortKeys::AddNumberRecord(QStringView cell)
{
    Record record;
    record.row = std::uint32_t(m_rows - 1);
    record.kind = cell.isEmpty() ? kEmpty : kNumber;
    double value = 0;
    if (m_mode == 4) {
        KxTime time;
        time.SetTime(cell.toString(), m_pattern);
        value = time.GetTime(0);
    } else if (record.kind == kNumber) {
        // The buffer form over the cell's characters reads as GetDouble of the cell string.
        value = GetDouble(cell.utf16(), 0, cell.size());
    }
    if (record.kind == kNumber)
        record.key = NumberKey(value);
    m_anyNaN = m_anyNaN || (record.kind == kNumber && std::isnan(value));
    m_records.push_back(record);
}

bool KxListSortKeys::Head::Append(char16_t character)
{
    if (closed || length == kHeadLength) {
        closed = true;
        return false;
    }
    if (character >= 0xFF) {
        // Above every code (primary characters below U+00FF are at most U+00DF): the head still orders before
        // the texts it cannot hold.
        key |= ~std::uint64_t(0) >> (8 * length);
        closed = true;
        return false;
    }
    key |= std::uint64_t(character + 1) << (8 * (kHeadLength - 1 - length));
    ++length;
    return true;
}

/// ToUpper, with the ASCII characters mapped here ("a".."z" one case up, the others as they are).
char16_t KxListSortKeys::PrimaryUpper(char16_t character)
{
    if (character >= 0x80)
        return ToUpper(character);
    return character >= u'a' && character <= u'z' ? char16_t(character - 0x20) : character;
}

/// The primary characters of one cell character: umlauts and ß expanded, "_" read as a blank, the others by
/// ToUpper. False when the head takes no more.
bool KxListSortKeys::AppendPrimary(Head& head, char16_t character)
{
    switch (character) {
    case u'\u00C4': // Ä
    case u'\u00E4': // ä
        return head.Append(u'A') && head.Append(u'E');
    case u'\u00D6': // Ö
    case u'\u00F6': // ö
        return head.Append(u'O') && head.Append(u'E');
    case u'\u00DC': // Ü
    case u'\u00FC': // ü
        return head.Append(u'U') && head.Append(u'E');
    case u'\u00DF': // ß
        return head.Append(u'S') && head.Append(u'Z');
    case u'_': return head.Append(u' ');
    default: return head.Append(PrimaryUpper(character));
    }
}

/// The number as StrCompare reads it (the comma allowed, codes 0 and 1 count), else the head of the primary
/// collation key.
void KxListSortKeys::AddTextRecord(QStringView cell, bool lasting)
{
    Record record;
    record.row = std::uint32_t(m_rows - 1);
    m_texts.push_back(lasting || cell.isEmpty() ? cell : KeptCopy(cell));
    if (cell.isEmpty()) {
        m_records.push_back(record);
        return;
    }
    if (m_allSimple && !IsSimple(cell))
        m_allSimple = false;
    int code = 0;
    const double value = GetDouble(cell.utf16(), 0, cell.size(), 1, &code);
    if (code == 0 || code == 1) {
        record.kind = kNumber;
        record.key = NumberKey(value);
        m_anyNaN = m_anyNaN || std::isnan(value);
        m_records.push_back(record);
        return;
    }
    Head head;
    bool whole = true;
    bool upper = true;
    for (const QChar character : cell) {
        if (!AppendPrimary(head, character.unicode())) {
            whole = false;
            break;
        }
        upper = upper && PrimaryUpper(character.unicode()) == character.unicode();
    }
    record.kind = kText;
    record.key = head.key;
    record.headLength = std::uint8_t(head.length);
    record.flags = std::uint8_t((whole ? kWhole : 0) | (upper ? kUpper : 0));
    m_records.push_back(record);
}

/// No character that StrCompare expands or replaces: each character is its own collation character.
bool KxListSortKeys::IsSimple(QStringView cell)
{
    return std::none_of(cell.begin(), cell.end(), [](QChar character) {
        switch (character.unicode()) {
        case u'\u00C4':
        case u'\u00E4':
        case u'\u00D6':
        case u'\u00F6':
        case u'\u00DC':
        case u'\u00FC':
        case u'\u00DF':
        case u'_': return true;
        default: return false;
        }
    });
}

/// A copy of the cell in the chunks, which never move.
QStringView KxListSortKeys::KeptCopy(QStringView cell)
{
    if (cell.size() > m_chunkLeft) {
        const qsizetype length = std::max(kChunkLength, cell.size());
        m_chunks.push_back(std::unique_ptr<char16_t[]>(new char16_t[size_t(length)]));
        m_chunkFree = m_chunks.back().get();
        m_chunkLeft = length;
    }
    std::copy(cell.utf16(), cell.utf16() + cell.size(), m_chunkFree);
    const QStringView copy(m_chunkFree, cell.size());
    m_chunkFree += cell.size();
    m_chunkLeft -= cell.size();
    return copy;
}

/// The value's bits as an unsigned integer in the order of the values (NaN aside); -0 as 0, since they
/// compare alike with every value and the order needs one zero.
std::uint64_t KxListSortKeys::NumberKey(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

double KxListSortKeys::ValueOf(const Record& record)
{
    const std::uint64_t key = record.key;
    return std::bit_cast<double>(key >> 63 ? key & ~(std::uint64_t(1) << 63) : ~key);
}

int KxListSortKeys::Compare(int rowA, int rowB) const
{
    if (ByTextKeys() || ByNumbers())
        return CompareRecords(m_records[size_t(rowA)], m_records[size_t(rowB)]);
    return CompareRows(m_rowEntries[size_t(rowA)], m_rowEntries[size_t(rowB)]);
}

int KxListSortKeys::CompareRecords(const Record& a, const Record& b) const
{
    return ByTextKeys() ? CompareTextRecords(a, b) : CompareNumberRecords(a, b);
}

template <class Entry, class Comparison>
std::vector<int> KxListSortKeys::StableSortedRows(std::vector<Entry>& entries, int sign, Comparison compare)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return sign * compare(a, b) < 0; });
    std::vector<int> order(entries.size());
    std::transform(entries.begin(), entries.end(), order.begin(), [](const Entry& entry) { return int(entry.row); });
    return order;
}

/// Sorts by class and value in the direction (empty cells have key 0, below every number), equal ones by row.
/// When no two different values lie within kNumberTolerance of each other (then every comparison is exact),
/// this is the unique stable order; true then.
bool KxListSortKeys::SortedByExactValues(std::vector<Record>& records, int sign)
{
    const std::uint64_t flip = sign > 0 ? 0 : ~std::uint64_t(0);
    RadixSort(records.data(), records.data() + records.size(), 7, flip, [flip](const Record& a, const Record& b) {
        return a.key != b.key ? (a.key ^ flip) < (b.key ^ flip) : a.row < b.row;
    });
    return NumbersApart(records, kNumberTolerance);
}

/// Whether neighbouring numbers of the sorted records are equal or farther apart than the tolerance. Then all
/// pairs are: rounding is monotonic, so a < b - t for the next smaller value a of b holds for every smaller
/// one too, and likewise b > a + t for the next larger value b of a.
bool KxListSortKeys::NumbersApart(const std::vector<Record>& records, double tolerance)
{
    for (size_t i = 1; i < records.size(); ++i) {
        const Record& previous = records[i - 1];
        const Record& next = records[i];
        if (previous.kind != kNumber || next.kind != kNumber || previous.key == next.key)
            continue;
        const double low = std::min(ValueOf(previous), ValueOf(next));
        const double high = std::max(ValueOf(previous), ValueOf(next));
        if (!(low < high - tolerance && high > low + tolerance))
            return false;
    }
    return true;
}

/// In-place most-significant-digit radix sort on the bytes of key ^ flip from `byte` down; small ranges and
/// keys equal in all bytes are sorted by `before`, a strict weak order that refines the order of key ^ flip.
template <class Before>
void KxListSortKeys::RadixSort(Record* begin, Record* end, int byte, std::uint64_t flip, const Before& before)
{
    if (end - begin <= 32 || byte < 0) {
        // The merge sort stays within the range whatever the comparison answers.
        std::stable_sort(begin, end, before);
        return;
    }
    const int shift = 8 * byte;
    std::array<size_t, 256> counts{};
    for (const Record* record = begin; record != end; ++record)
        ++counts[((record->key ^ flip) >> shift) & 0xFF];
    if (std::find(counts.begin(), counts.end(), size_t(end - begin)) != counts.end()) {
        RadixSort(begin, end, byte - 1, flip, before);
        return;
    }
    std::array<size_t, 256> next{};
    std::array<size_t, 256> bucketEnd{};
    size_t sum = 0;
    for (size_t digit = 0; digit < 256; ++digit) {
        next[digit] = sum;
        sum += counts[digit];
        bucketEnd[digit] = sum;
    }
    // Each record is swapped straight into the next free place of its bucket.
    for (size_t digit = 0; digit < 256; ++digit) {
        while (next[digit] < bucketEnd[digit]) {
            Record record = begin[next[digit]];
            for (auto home = size_t(((record.key ^ flip) >> shift) & 0xFF); home != digit;
                 home = ((record.key ^ flip) >> shift) & 0xFF)
                std::swap(record, begin[next[home]++]);
            begin[next[digit]++] = record;
        }
    }
    Record* bucket = begin;
    for (const size_t count : counts) {
        if (count > 1)
            RadixSort(bucket, bucket + count, byte - 1, flip, before);
        bucket += count;
    }
}

/// Text modes where every cell is simple: StrCompare then orders the texts by their primary keys (the shorter
/// first where one starts the other) and, with case, by the texts themselves, which is a strict weak order
/// that the heads' byte order coarsens. Sorts by class, then value or head, then the texts, equal ones by
/// row. When no two different values lie within 1e-7 of each other, every comparison is the one of this
/// order and it is the unique stable one; true then.
bool KxListSortKeys::SortedAsSimpleTexts(std::vector<Record>& records, int sign) const
{
    // The classes in the sort's order, each a range sorted on its own.
    const Kind first = sign > 0 ? kEmpty : kText;
    const Kind last = sign > 0 ? kText : kEmpty;
    Record* const begin = records.data();
    Record* const end = begin + records.size();
    Record* const middle = std::partition(begin, end, [first](const Record& record) { return record.kind == first; });
    Record* const lastBegin = std::partition(middle, end, [last](const Record& record) { return record.kind != last; });
    const std::uint64_t flip = sign > 0 ? 0 : ~std::uint64_t(0);
    const auto before = [this, sign, flip](const Record& a, const Record& b) {
        if (a.key != b.key)
            return (a.key ^ flip) < (b.key ^ flip);
        if (a.kind != kEmpty && !SameSimpleTexts(a, b)) {
            if (const int texts = sign * CompareCellTexts(a, b))
                return texts < 0;
        }
        return a.row < b.row;
    };
    RadixSort(begin, middle, 7, flip, before);
    RadixSort(middle, lastBegin, 7, flip, before);
    RadixSort(lastBegin, end, 7, flip, before);
    return NumbersApart(records, 0.0000001);
}

/// Two simple texts with equal heads that hold their whole primary keys: StrCompare gives 0 without case, and
/// with case when both texts are their own primary keys.
bool KxListSortKeys::SameSimpleTexts(const Record& a, const Record& b) const
{
    if (a.kind != kText || !(a.flags & b.flags & kWhole))
        return false;
    return m_mode == 2 || (a.flags & b.flags & kUpper);
}

/// Text modes: the unique order when every cell is simple and the values apart, else the stable sort of the
/// records in their present order.
std::vector<int> KxListSortKeys::TextOrder(std::vector<Record>& records, int sign) const
{
    const bool strictWeak = m_allSimple && !m_anyNaN;
    if (strictWeak && SortedAsSimpleTexts(records, sign))
        return RowsOf(records);
    if (strictWeak)
        std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.row < b.row; });
    return StableSortedRows(records, sign, [this](const Record& a, const Record& b) { return CompareTextRecords(a, b); });
}

/// The rows of the records in the order of the records.
std::vector<int> KxListSortKeys::RowsOf(const std::vector<Record>& records)
{
    std::vector<int> order(records.size());
    std::transform(records.begin(), records.end(), order.begin(), [](const Record& record) { return int(record.row); });
    return order;
}

/// Number modes: the unique order when all values compare exactly, else the stable sort of the records in
/// their present order.
std::vector<int> KxListSortKeys::NumberOrder(std::vector<Record>& records, int sign) const
{
    if (!m_anyNaN && SortedByExactValues(records, sign))
        return RowsOf(records);
    if (!m_anyNaN)
        std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.row < b.row; });
    return StableSortedRows(records, sign, [](const Record& a, const Record& b) { return CompareNumberRecords(a, b); });
}

std::vector<int> KxListSortKeys::SortedOrder(std::vector<Record>& records, std::vector<RowEntry>& rows,
                                            int sign) const
{
    if (ByTextKeys())
        return TextOrder(records, sign);
    if (ByNumbers())
        return NumberOrder(records, sign);
    return StableSortedRows(rows, sign, [this](const RowEntry& a, const RowEntry& b) { return CompareRows(a, b); });
}

std::vector<int> KxListSortKeys::Order(int sign) const&
{
    std::vector<Record> records = m_records;
    std::vector<RowEntry> rows = m_rowEntries;
    return SortedOrder(records, rows, sign);
}

std::vector<int> KxListSortKeys::Order(int sign) &&
{
    return SortedOrder(m_records, m_rowEntries, sign);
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
/// the collation order. The heads decide where they differ within the shorter one; else StrCompare does.
int KxListSortKeys::CompareTextRecords(const Record& a, const Record& b) const
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == kEmpty)
        return 0;
    if (a.kind == kNumber) {
        if (ValueOf(a) < ValueOf(b) - 0.0000001)
            return -1;
        if (ValueOf(a) > ValueOf(b) + 0.0000001)
            return 1;
    } else if (const std::uint64_t difference = a.key ^ b.key) {
        if (unsigned(std::countl_zero(difference)) / 8 < std::min(a.headLength, b.headLength))
            return a.key < b.key ? -1 : 1;
    }
    // Equal values or heads that do not decide: the primary keys after the heads, their lengths and the
    // secondary order.
    return CompareCellTexts(a, b);
}

/// StrCompare of the two records' cell texts without the number order.
int KxListSortKeys::CompareCellTexts(const Record& a, const Record& b) const
{
    const QStringView textA = m_texts[a.row];
    const QStringView textB = m_texts[b.row];
    return StrCompare(textA.utf16(), textA.size(), textB.utf16(), textB.size(), m_mode == 1 ? 1 : 0, 0, 0);
}

/// Empty cells first; then the values within kNumberTolerance.
int KxListSortKeys::CompareNumberRecords(const Record& a, const Record& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == kEmpty)
        return 0;
    if (ValueOf(a) < ValueOf(b) - kNumberTolerance)
        return -1;
    return ValueOf(a) > ValueOf(b) + kNumberTolerance ? 1 : 0;
}
