// KxRebLineTable: the line ids of a REB 001 or 030 file through a map of the line-number texts, one bucket of text
// lines per id, so that the polylines come out in one pass over the lines.

#include "reb/KxRebLineTable.h"

#include <QString>
#include <algorithm>

void KxRebLineTable::Clear()
{
    m_buckets.clear();
    m_items.clear();
    m_nTexts = 0;
    m_keptLines.clear();
    m_keptStarts.clear();
    m_keptLengths.clear();
    m_keptText.clear();
}

void KxRebLineTable::Add(std::int64_t line, const std::u16string& key, const char16_t* record, std::int64_t length)
{
    if (key.empty()) return;
    m_buckets[key].push_back(line);
    int used = 80;
    while (used > 0 && record[used - 1] == u' ')
        --used;
    m_keptLines.push_back(line);
    m_keptStarts.push_back(m_keptText.size());
    m_keptLengths.push_back(length);
    m_keptText += QString::fromUtf16(record, used).toStdString();
}

bool KxRebLineTable::GetRecord(std::int64_t line, char16_t* record, std::int64_t* length) const
{
    const auto found = std::lower_bound(m_keptLines.begin(), m_keptLines.end(), line);
    if (found == m_keptLines.end() || *found != line) return false;
    const auto index = static_cast<std::size_t>(found - m_keptLines.begin());
    const std::size_t end = index + 1 < m_keptStarts.size() ? m_keptStarts[index + 1] : m_keptText.size();
    const QString text = QString::fromUtf8(m_keptText.data() + m_keptStarts[index],
                                           static_cast<qsizetype>(end - m_keptStarts[index]));
    std::fill_n(record, 80, u' ');
    std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), std::min<qsizetype>(text.size(), 80), record);
    *length = m_keptLengths[index];
    return true;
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
