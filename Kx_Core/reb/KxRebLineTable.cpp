// KxRebLineTable: the line ids of a REB 001 or 030 file through a map of the line-number texts, one bucket of text
// lines per id, so that the polylines come out in one pass over the lines.

#include "reb/KxRebLineTable.h"

void KxRebLineTable::Clear()
{
    m_buckets.clear();
    m_items.clear();
    m_nTexts = 0;
}

void KxRebLineTable::Add(std::int64_t line, const std::u16string& key)
{
    if (!key.empty()) m_buckets[key].push_back(line);
}

void KxRebLineTable::Finish(std::int64_t lineCount)
{
    m_nTexts = static_cast<std::int64_t>(m_buckets.size());
    std::vector<char> inPolyline(static_cast<std::size_t>(lineCount) + 1, 0);
    for (const auto& bucket : m_buckets) {
        if (bucket.second.size() < 2) continue;
        for (const std::int64_t line : bucket.second)
            inPolyline[static_cast<std::size_t>(line)] = 1;
    }
    m_items.clear();
    m_items.reserve(static_cast<std::size_t>(lineCount) + m_buckets.size());
    for (std::int64_t line = 1; line <= lineCount; ++line) {
        if (!inPolyline[static_cast<std::size_t>(line)]) m_items.push_back(line);
    }
    for (const auto& bucket : m_buckets) {
        if (bucket.second.size() < 2) continue;
        std::int64_t previous = -1;
        for (const std::int64_t line : bucket.second) {
            if (line != previous + 1) m_items.push_back(-line);
            m_items.push_back(line);
            previous = line;
        }
    }
    m_buckets.clear();
}

std::int64_t KxRebLineTable::GetItem(std::int64_t index, bool* start) const
{
    const std::int64_t item = m_items[static_cast<std::size_t>(index)];
    *start = item < 0;
    return item < 0 ? -item : item;
}
