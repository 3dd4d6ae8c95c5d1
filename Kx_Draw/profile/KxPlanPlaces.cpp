/*
 * Stores entries by cell in an open-addressing hash table with linear probing, where a null set
 * marks a free slot. Insertion grows the table before it gets more than half full, so a probe
 * meets a free slot and ends. Removal closes the gap it leaves, which lets lookups stop at the
 * first free slot. One cell may hold several entries.
 */
#include "api/KxPlanPlaces.h"

#include <utility>

namespace kxplanplaces
{
/// Fibonacci hashing: the high bits of the cell times 2^64 / golden ratio spread neighbouring cells.
constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
constexpr int kStartBits = 4;
} // namespace kxplanplaces

std::size_t KxPlanPlaces::Home(std::int64_t cell) const
{
    // The top m_bits bits form the slot index. A shift by 64 is undefined, so m_bits must be above
    // 0, and lookups test m_count first.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * kxplanplaces::kSpread) >> (64 - m_bits));
}

void KxPlanPlaces::Place(const Entry& entry)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = Home(entry.cell);
    while (m_slots[at].set) at = (at + 1) & mask;
    m_slots[at] = entry;
}

void KxPlanPlaces::Insert(const Entry& entry)
{
    // With 16 slots the ninth entry gives 18 > 16 and doubles the table first; an empty table
    // gives 2 > 0 and gets its first 16 slots.
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Place(entry);
    ++m_count;
}

bool KxPlanPlaces::Erase(std::int64_t cell, const KxProfileSet* set)
{
    if (m_count == 0) return false;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = Home(cell); m_slots[at].set; at = (at + 1) & mask) {
        if (m_slots[at].cell != cell || m_slots[at].set != set) continue;
        RemoveAt(at);
        return true;
    }
    return false;
}

void KxPlanPlaces::EraseEverywhere(const KxProfileSet* set)
{
    // A removal moves later entries back, so the slot is looked at again after one.
    for (std::size_t at = 0; at < m_slots.size();) {
        if (m_slots[at].set == set && set) {
            RemoveAt(at);
            continue;
        }
        ++at;
    }
}

void KxPlanPlaces::RemoveAt(std::size_t slot)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slot;
    m_slots[hole].set = nullptr;
    --m_count;
    for (std::size_t at = (hole + 1) & mask; m_slots[at].set; at = (at + 1) & mask) {
        const std::size_t home = Home(m_slots[at].cell);
        // An entry whose home lies after the hole stays. With the hole at 5, an entry at 7 with
        // home 6 gives 1 < 2 and stays; with home 5 it gives 2 < 2 and moves back.
        if (((at - home) & mask) < ((at - hole) & mask)) continue;
        m_slots[hole] = m_slots[at];
        m_slots[at].set = nullptr;
        hole = at;
    }
}

void KxPlanPlaces::Clear()
{
    m_slots.clear();
    m_bits = 0;
    m_count = 0;
}

void KxPlanPlaces::CollectCell(std::int64_t cell, std::vector<Entry>& found) const
{
    if (m_count == 0) return;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = Home(cell); m_slots[at].set; at = (at + 1) & mask)
        if (m_slots[at].cell == cell) found.push_back(m_slots[at]);
}

void KxPlanPlaces::Prefetch(std::int64_t cell) const
{
    if (m_count > 0) __builtin_prefetch(&m_slots[Home(cell)]);
}

void KxPlanPlaces::Grow()
{
    const std::vector<Entry> old = std::move(m_slots);
    m_bits = old.empty() ? kxplanplaces::kStartBits : m_bits + 1;
    m_slots.assign(std::size_t{1} << m_bits, Entry{0, 0.0, 0, nullptr});
    for (const Entry& entry : old)
        if (entry.set) Place(entry);
}
