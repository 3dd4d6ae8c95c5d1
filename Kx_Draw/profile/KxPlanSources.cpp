/*
 * Maps a profile set to its list of sources, in an open-addressing table keyed by the set's
 * address. Take finds or creates a record, Find only looks, NoteLeft marks sources as left and
 * Erase drops the record. Probes run to the first free slot (null set), so insertion keeps the
 * table at most half full and removal moves later records back. The set pointer is only a key and
 * is not dereferenced here.
 */
#include "api/KxPlanSources.h"

#include "api/KxProfile.h"

#include <utility>

namespace kxplansources
{
/// Fibonacci hashing: the high bits of the address times 2^64 / golden ratio spread neighbouring objects.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr int kFirstBits = 4;
} // namespace kxplansources

std::size_t KxPlanSources::Home(const KxProfileSet* set) const
{
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(set));
    return static_cast<std::size_t>((address * kxplansources::kMultiplier) >> (64 - m_bits));
}

// Returns the slot count when the set has no record, so callers test the result against
// m_slots.size() before they index.
std::size_t KxPlanSources::Locate(const KxProfileSet* set) const
{
    if (m_count == 0 || !set) return m_slots.size();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = Home(set); m_slots[at].set; at = (at + 1) & mask)
        if (m_slots[at].set == set) return at;
    return m_slots.size();
}

const std::vector<KxPlanSources::Source>* KxPlanSources::Find(const KxProfileSet* set) const
{
    const std::size_t at = Locate(set);
    return at < m_slots.size() ? &m_slots[at].sources : nullptr;
}

// The reference points into the table itself: a later Take that grows it, or an Erase that moves
// records, makes the reference stale.
std::vector<KxPlanSources::Source>& KxPlanSources::Take(const KxProfileSet* set)
{
    const std::size_t found = Locate(set);
    if (found < m_slots.size()) return m_slots[found].sources;
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = Home(set);
    while (m_slots[at].set) at = (at + 1) & mask;
    m_slots[at].set = set;
    ++m_count;
    return m_slots[at].sources;
}

void KxPlanSources::NoteLeft(const KxProfileSet* set, const KxProfile* profile)
{
    const std::size_t at = Locate(set);
    if (at >= m_slots.size()) return;
    for (Source& source : m_slots[at].sources) {
        // A source that has already left keeps its first leftChange, so a repeated call does not
        // overwrite it with a newer change count.
        if (source.profile != profile || source.left) continue;
        source.left = true;
        source.leftChange = profile->GetChangeCount();
    }
}

void KxPlanSources::Erase(const KxProfileSet* set)
{
    std::size_t hole = Locate(set);
    if (hole >= m_slots.size()) return;
    m_slots[hole] = Slot();
    --m_count;
    // The records after the hole move back into it when their probe would otherwise stop there.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = (hole + 1) & mask; m_slots[at].set; at = (at + 1) & mask) {
        const std::size_t home = Home(m_slots[at].set);
        if (((at - home) & mask) < ((at - hole) & mask)) continue;
        m_slots[hole] = std::move(m_slots[at]);
        m_slots[at] = Slot();
        hole = at;
    }
}

void KxPlanSources::Clear()
{
    m_slots.clear();
    m_bits = 0;
    m_count = 0;
}

// Stage 0 touches only the home slot. Any other stage reads the slots to find the source data, so
// it gains most when stage 0 ran early enough for the slot to be loaded.
void KxPlanSources::Prefetch(const KxProfileSet* set, int stage) const
{
    if (m_count == 0) return;
    if (stage == 0) {
        __builtin_prefetch(&m_slots[Home(set)]);
        return;
    }
    const std::size_t at = Locate(set);
    if (at < m_slots.size()) __builtin_prefetch(m_slots[at].sources.data());
}

void KxPlanSources::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_bits = old.empty() ? kxplansources::kFirstBits : m_bits + 1;
    m_slots = std::vector<Slot>(std::size_t{1} << m_bits);
    const std::size_t mask = m_slots.size() - 1;
    for (Slot& slot : old) {
        if (!slot.set) continue;
        std::size_t at = Home(slot.set);
        while (m_slots[at].set) at = (at + 1) & mask;
        m_slots[at] = std::move(slot);
    }
}
