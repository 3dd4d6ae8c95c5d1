// KxRebLineTable: the line ids of a REB 001 or 030 file through a map of the line-number texts, one bucket of text
// lines per id, so that the polylines come out in one pass over the lines.

#include "reb/KxRebLineTable.h"

#include <QString>
#include <algorithm>

namespace
{
bool RebLineTableIsAscii(char16_t c)
{
    return c < 0x80;
}
} // namespace

void KxRebLineTable::Clear()
{
    m_buckets.clear();
    m_lastKey.clear();
    m_lastBucket = nullptr;
    m_keptHint = 0;
    m_items.clear();
    m_nTexts = 0;
    m_keptLines.clear();
    m_keptStarts.clear();
    m_keptLengths.clear();
    m_keptBlocks.clear();
}

void KxRebLineTable::Add(std::int64_t line, const std::u16string& key, const char16_t* record, std::int64_t length)
{
    if (key.empty()) return;
    BucketOf(key).push_back(m_keptLines.size());
    int used = 80;
    while (used > 0 && record[used - 1] == u' ')
        --used;
    m_keptLines.push_back(line);
    m_keptLengths.push_back(length);
    KeepRecord(record, used);
}

std::vector<std::size_t>& KxRebLineTable::BucketOf(const std::u16string& key)
{
    if (!m_lastBucket || key != m_lastKey) {
        m_lastBucket = &m_buckets[key];
        m_lastKey = key;
    }
    return *m_lastBucket;
}

void KxRebLineTable::KeepRecord(const char16_t* record, int used)
{
    // The UTF-8 of an ASCII record is its characters as bytes.
    const bool ascii = std::all_of(record, record + used, RebLineTableIsAscii);
    const std::string encoded = ascii ? std::string() : QString::fromUtf16(record, used).toStdString();
    const std::size_t bytes = ascii ? static_cast<std::size_t>(used) : encoded.size();
    if (m_keptBlocks.empty() || m_keptBlocks.back().size() + bytes > kKeptBlock) {
        // The first block grows with what it keeps (a short file takes no megabyte); a file that fills it gets
        // its further blocks whole.
        const bool first = m_keptBlocks.empty();
        m_keptBlocks.emplace_back();
        if (!first) m_keptBlocks.back().reserve(kKeptBlock);
    }
    std::string& block = m_keptBlocks.back();
    m_keptStarts.push_back((m_keptBlocks.size() - 1) * kKeptBlock + block.size());
    if (!ascii) {
        block += encoded;
        return;
    }
    const std::size_t at = block.size();
    block.resize(at + bytes);
    std::transform(record, record + used, block.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char16_t c) { return static_cast<char>(c); });
}

std::size_t KxRebLineTable::KeptPlace(std::int64_t line)
{
    // Lines are asked in increasing order, or the polylines' lines in runs near the run asked before: the search
    // widens from the place found last, in steps doubling, to the range that holds the place, then halves it.
    const std::size_t count = m_keptLines.size();
    const std::size_t hint = std::min(m_keptHint, count);
    std::size_t low = 0;
    std::size_t high = count;
    std::size_t step = 1;
    if (hint < count && m_keptLines[hint] < line) {
        low = hint + 1;
        while (low + step - 1 < count && m_keptLines[low + step - 1] < line) {
            low += step;
            step *= 2;
        }
        high = std::min(count, low + step - 1);
    } else {
        high = hint;
        while (high >= step && m_keptLines[high - step] >= line) {
            high -= step;
            step *= 2;
        }
        low = high >= step ? high - step + 1 : 0;
    }
    const auto first = m_keptLines.begin();
    m_keptHint = static_cast<std::size_t>(
        std::lower_bound(first + static_cast<std::ptrdiff_t>(low), first + static_cast<std::ptrdiff_t>(high), line) -
        first);
    return m_keptHint;
}

bool KxRebLineTable::GetRecord(std::int64_t line, char16_t* record, std::int64_t* length)
{
    const std::size_t index = KeptPlace(line);
    if (index == m_keptLines.size() || m_keptLines[index] != line) return false;
    // A record ends where the next one starts in its block, or with the block.
    const std::size_t start = m_keptStarts[index];
    const std::string& block = m_keptBlocks[start / kKeptBlock];
    const bool nextInBlock =
        index + 1 < m_keptStarts.size() && m_keptStarts[index + 1] / kKeptBlock == start / kKeptBlock;
    const std::size_t end = nextInBlock ? m_keptStarts[index + 1] % kKeptBlock : block.size();
    const char* text = block.data() + start % kKeptBlock;
    const std::size_t bytes = end - start % kKeptBlock;
    std::fill_n(record, 80, u' ');
    if (std::all_of(text, text + bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::copy_n(text, std::min<std::size_t>(bytes, 80), record);
    } else {
        const QString decoded = QString::fromUtf8(text, static_cast<qsizetype>(bytes));
        std::copy_n(reinterpret_cast<const char16_t*>(decoded.constData()), std::min<qsizetype>(decoded.size(), 80),
                    record);
    }
    *length = m_keptLengths[index];
    return true;
}

void KxRebLineTable::Finish(std::int64_t lineCount)
{
    m_nTexts = static_cast<std::int64_t>(m_buckets.size());
    // Per kept record whether it stands in a polyline and whether its line follows the line of the record kept
    // before, found from the kept lines in their order: the buckets then need no kept line, which lie far apart.
    const std::size_t count = m_keptLines.size();
    std::vector<char> inPolyline(count, 0);
    std::vector<char> follows(count, 0);
    for (std::size_t kept = 1; kept < count; ++kept)
        follows[kept] = m_keptLines[kept] == m_keptLines[kept - 1] + 1;
    for (const auto& bucket : m_buckets) {
        if (bucket.second.size() < 2) continue;
        for (const std::size_t kept : bucket.second)
            inPolyline[kept] = 1;
    }
    m_items.clear();
    m_items.reserve(static_cast<std::size_t>(lineCount) + m_buckets.size());
    std::size_t next = 0;
    for (std::int64_t line = 1; line <= lineCount; ++line) {
        const bool kept = next < count && m_keptLines[next] == line;
        if (!kept || !inPolyline[next]) m_items.push_back(line);
        next += kept ? 1 : 0;
    }
    for (const auto& bucket : m_buckets) {
        if (bucket.second.size() < 2) continue;
        std::size_t previous = count;
        for (const std::size_t kept : bucket.second) {
            // Lines increase with the kept records: a line follows the bucket's line before only as the next record.
            const bool run = previous != count && kept == previous + 1 && follows[kept];
            const auto place = static_cast<std::int64_t>(kept);
            if (!run) m_items.push_back(-(2 * place + 1));
            m_items.push_back(-(2 * place + 2));
            previous = kept;
        }
    }
    m_buckets.clear();
    m_lastBucket = nullptr;
    m_lastKey.clear();
}

std::int64_t KxRebLineTable::GetItem(std::int64_t index, bool* start)
{
    const std::int64_t item = m_items[static_cast<std::size_t>(index)];
    *start = item < 0 && -item % 2 == 1;
    if (item > 0) return item;
    m_keptHint = static_cast<std::size_t>((-item - 1) / 2);
    return m_keptLines[m_keptHint];
}
