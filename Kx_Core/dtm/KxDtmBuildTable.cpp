#include "dtm/KxDtmBuildTable.h"

#include <algorithm>

KxDtmBuildTable::KxDtmBuildTable(std::int64_t lines)
{
    std::uint64_t slotCount = 1024;
    while (slotCount < static_cast<std::uint64_t>(std::max<std::int64_t>(lines, 1)) * 2)
        slotCount *= 2;
    m_keys.assign(slotCount, 0);
    m_records.assign(slotCount, 0);
    m_mask = slotCount - 1;
    m_lines.reserve(static_cast<std::size_t>(std::max<std::int64_t>(lines, 1)) * 5);
}

std::uint64_t KxDtmBuildTable::Key(std::int64_t a, std::int64_t b)
{
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return (lo << 32) | hi;
}

std::uint64_t KxDtmBuildTable::Slot(std::uint64_t key) const
{
    return (key * 0x9E3779B97F4A7C15ull >> 17) & m_mask;
}

std::int64_t* KxDtmBuildTable::Find(std::int64_t a, std::int64_t b)
{
    if (a <= 0 || b <= 0 || a == b)
        return nullptr;
    const std::uint64_t key = Key(a, b);
    for (std::uint64_t s = Slot(key); m_keys[s] != 0; s = (s + 1) & m_mask) {
        if (m_keys[s] == key)
            return m_lines.data() + 5 * m_records[s];
    }
    return nullptr;
}

std::int64_t* KxDtmBuildTable::Add(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2, std::int64_t info)
{
    const std::int64_t record = static_cast<std::int64_t>(m_lines.size() / 5);
    m_lines.insert(m_lines.end(), {std::min(a, b), std::max(a, b), t1, t2, info});
    Insert(Key(a, b), record);
    ++m_live;
    return m_lines.data() + 5 * record;
}

void KxDtmBuildTable::Remove(std::int64_t* line)
{
    Erase(Key(line[0], line[1]));
    line[0] = 0;
    --m_live;
}

void KxDtmBuildTable::Rekey(std::int64_t* line, std::int64_t a, std::int64_t b)
{
    const std::int64_t record = (line - m_lines.data()) / 5;
    Erase(Key(line[0], line[1]));
    line[0] = std::min(a, b);
    line[1] = std::max(a, b);
    Insert(Key(a, b), record);
}

void KxDtmBuildTable::Insert(std::uint64_t key, std::int64_t record)
{
    if ((m_used + 1) * 2 > static_cast<std::int64_t>(m_mask + 1))
        Rehash();
    std::uint64_t s = Slot(key);
    while (m_keys[s] != 0)
        s = (s + 1) & m_mask;
    m_keys[s] = key;
    m_records[s] = record;
    ++m_used;
}

// Linear probing with backward-shift deletion: no tombstones pile up over millions of swaps.
void KxDtmBuildTable::Erase(std::uint64_t key)
{
    std::uint64_t s = Slot(key);
    while (m_keys[s] != key) {
        if (m_keys[s] == 0)
            return;
        s = (s + 1) & m_mask;
    }
    std::uint64_t hole = s;
    for (std::uint64_t next = (hole + 1) & m_mask; m_keys[next] != 0; next = (next + 1) & m_mask) {
        const std::uint64_t home = Slot(m_keys[next]);
        const bool movable = ((next - home) & m_mask) >= ((next - hole) & m_mask);
        if (!movable)
            continue;
        m_keys[hole] = m_keys[next];
        m_records[hole] = m_records[next];
        hole = next;
    }
    m_keys[hole] = 0;
    --m_used;
}

void KxDtmBuildTable::Rehash()
{
    std::vector<std::uint64_t> keys(std::move(m_keys));
    std::vector<std::int64_t> records(std::move(m_records));
    m_mask = keys.size() * 2 - 1;
    m_keys.assign(keys.size() * 2, 0);
    m_records.assign(keys.size() * 2, 0);
    m_used = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] != 0)
            Insert(keys[k], records[k]);
    }
}

void KxDtmBuildTable::Renumber(std::int64_t from, std::int64_t to)
{
    for (std::size_t r = 0; r < m_lines.size() / 5; ++r) {
        std::int64_t* line = m_lines.data() + 5 * r;
        if (line[0] == 0)
            continue;
        if (line[0] == from || line[1] == from)
            Rekey(line, line[0] == from ? to : line[0], line[1] == from ? to : line[1]);
        for (int slot = 2; slot <= 3; ++slot)
            line[slot] = line[slot] == from ? to : line[slot];
    }
}

void KxDtmBuildTable::TakeSorted(std::int64_t* out) const
{
    std::vector<std::int64_t> order;
    order.reserve(static_cast<std::size_t>(m_live));
    for (std::size_t r = 0; r < m_lines.size() / 5; ++r) {
        if (m_lines[5 * r] != 0)
            order.push_back(static_cast<std::int64_t>(r));
    }
    std::sort(order.begin(), order.end(), [this](std::int64_t l, std::int64_t r) {
        const std::int64_t* a = m_lines.data() + 5 * l;
        const std::int64_t* b = m_lines.data() + 5 * r;
        return a[0] != b[0] ? a[0] < b[0] : a[1] < b[1];
    });
    for (std::int64_t r : order)
        out = std::copy_n(m_lines.data() + 5 * r, 5, out);
}
