/*
 * Hashes grid squares into a table of chain heads. Add and the search both go through Find, which
 * depends on free slots being left; Add keeps them by growing the table at half load.
 */
#include "rail/KxRailGrid.h"

namespace kxrailgrid
{
// Must be a power of two: Find uses size - 1 as a bit mask, and doubling keeps that property.
constexpr std::size_t kFirstSize = 1024;

std::uint64_t Mix(std::uint64_t key)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ULL;
    return key ^ (key >> 33);
}
} // namespace kxrailgrid

void KxRailGrid::Reset(double side)
{
    m_side = side;
    m_keys.assign(kxrailgrid::kFirstSize, 0);
    m_heads.assign(kxrailgrid::kFirstSize, kNone);
    m_entries.clear();
    m_used = 0;
}

std::size_t KxRailGrid::Find(std::uint64_t key) const
{
    const std::size_t mask = m_keys.size() - 1;
    std::size_t slot = static_cast<std::size_t>(kxrailgrid::Mix(key)) & mask;
    // An empty slot is known by its head, not its key, because 0 is the genuine key of square (0,
    // 0).
    while (m_heads[slot] != kNone && m_keys[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void KxRailGrid::Grow()
{
    std::vector<std::uint64_t> keys(m_keys.size() * 2, 0);
    std::vector<std::uint32_t> heads(m_keys.size() * 2, kNone);
    // After the swap the members are the larger empty table, so Find places the old keys in it.
    // Chains stay untouched, only their heads move.
    keys.swap(m_keys);
    heads.swap(m_heads);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (heads[i] == kNone) continue;
        const std::size_t slot = Find(keys[i]);
        m_keys[slot] = keys[i];
        m_heads[slot] = heads[i];
    }
}

void KxRailGrid::Add(double x, double y, std::uint32_t profile)
{
    if (m_keys.empty()) Reset(m_side);
    const std::uint64_t key = Key(CellOf(x), CellOf(y));
    std::size_t slot = Find(key);
    if (m_heads[slot] == kNone) {
        // With 1024 slots the 513th square triggers growth (2 * 513 > 1024). The slot found before
        // is then void and is looked up again.
        if (2 * (m_used + 1) > m_keys.size()) {
            Grow();
            slot = Find(key);
        }
        m_keys[slot] = key;
        ++m_used;
    } else if (m_entries[m_heads[slot]].profile == profile) {
        return;
    }
    // The new entry points to the former head, or to kNone in a new square, and becomes the head
    // itself.
    m_entries.push_back({profile, m_heads[slot]});
    m_heads[slot] = static_cast<std::uint32_t>(m_entries.size() - 1);
}
