// KxProfilePlaceIndex: an open-addressed table (linear probing, power-of-two size, at most half full) from a hash of
// name, type and cell to list positions. A profile's value s within the tolerance t <= kCell of a value v lies in
// the cells of v - t to v + t; a margin far above the rounding of the subtraction and far below a cell keeps the
// rounded bounds on the right side, and the division, the shift by half a cell and the floor are monotone, so no
// candidate is missed.

#include "profile/KxProfilePlaceIndex.h"

#include "api/KxProfile.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>

namespace kxprofileplaceindex
{
/// The cells stay this far inside the range of std::int64_t, so that one more on either side cannot overflow.
constexpr double kCellLimit = 4.0e18;
/// The relative margin of the cell bounds of a lookup: ten thousand rounding steps of a value.
constexpr double kMargin = 1e-12;
constexpr std::size_t kMinSlots = 16;
/// The cache lines of a profile object that a look-up and the exchange with the plans read.
constexpr std::size_t kProfileLines = 3;

/// The finaliser of splitmix64: spreads the bits of the combined key.
std::uint64_t Mix(std::uint64_t key)
{
    key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ULL;
    key = (key ^ (key >> 27)) * 0x94d049bb133111ebULL;
    return key ^ (key >> 31);
}
} // namespace kxprofileplaceindex

void KxProfilePlaceIndex::Invalidate()
{
    m_slots.clear();
    m_used = 0;
    m_live = 0;
    m_valid = false;
}

bool KxProfilePlaceIndex::CountSearch(std::int64_t count)
{
    return ++m_searches >= count / 8;
}

void KxProfilePlaceIndex::Rebuild(const std::vector<std::unique_ptr<KxProfile>>& profiles)
{
    m_slots.assign(std::bit_ceil(std::max(kxprofileplaceindex::kMinSlots, 2 * profiles.size())), Slot{0, kFree});
    m_used = 0;
    m_live = 0;
    m_valid = true;
    m_searches = 0;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        Add(*profiles[i], static_cast<std::int64_t>(i));
}

void KxProfilePlaceIndex::Add(const KxProfile& profile, std::int64_t position)
{
    if (!m_valid || !Indexed(profile)) return;
    if (2 * (m_used + 1) > m_slots.size()) Resize(m_live + 1);
    Insert(KeyOf(profile), position);
}

void KxProfilePlaceIndex::Remove(const KxProfile& profile, std::int64_t position)
{
    if (!m_valid || !Indexed(profile) || m_slots.empty()) return;
    const std::uint64_t key = KeyOf(profile);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = key & mask; m_slots[at].position != kFree; at = (at + 1) & mask) {
        if (m_slots[at].key != key || m_slots[at].position != position) continue;
        m_slots[at].position = kRemoved;
        --m_live;
        return;
    }
}

void KxProfilePlaceIndex::Replace(const KxProfile& old, const KxProfile& replacement, std::int64_t position)
{
    // An edited copy keeps its identity, and with it its entry.
    if (Indexed(old) && Indexed(replacement) && KeyOf(old) == KeyOf(replacement)) return;
    Remove(old, position);
    Add(replacement, position);
}

bool KxProfilePlaceIndex::Candidates(const QString& name, unsigned type, double value, double tolerance,
                                     std::vector<std::int64_t>& positions) const
{
    if (!m_valid || !Answers(value, tolerance)) return false;
    if (m_slots.empty()) return true;
    const double margin = kxprofileplaceindex::kMargin * (1.0 + std::fabs(value));
    const std::int64_t first = CellOf(value - tolerance - margin);
    const std::int64_t last = CellOf(value + tolerance + margin);
    const std::size_t mask = m_slots.size() - 1;
    for (std::int64_t cell = first; cell <= last; ++cell) {
        const std::uint64_t key = Key(name, type, cell);
        for (std::size_t at = key & mask; m_slots[at].position != kFree; at = (at + 1) & mask)
            if (m_slots[at].key == key && m_slots[at].position >= 0) positions.push_back(m_slots[at].position);
    }
    return true;
}

void KxProfilePlaceIndex::Prefetch(const QString& name, unsigned type, double value) const
{
    if (!m_valid || m_slots.empty() || !std::isfinite(value)) return;
    const std::size_t mask = m_slots.size() - 1;
    const std::size_t at = Key(name, type, CellOf(value)) & mask;
    // A probe reads on past its first slot about every other time, and a first slot at the end of a cache line
    // has the next one in the line after it.
    __builtin_prefetch(&m_slots[at]);
    __builtin_prefetch(&m_slots[(at + 1) & mask]);
}

void KxProfilePlaceIndex::PrefetchFound(const QString& name, unsigned type, double value,
                                        const std::vector<std::unique_ptr<KxProfile>>& profiles,
                                        const std::vector<double>& places, int stage) const
{
    if (!m_valid || m_slots.empty() || !std::isfinite(value)) return;
    const std::uint64_t key = Key(name, type, CellOf(value));
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = key & mask; m_slots[at].position != kFree; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.key != key || slot.position < 0 || static_cast<std::size_t>(slot.position) >= profiles.size())
            continue;
        const auto position = static_cast<std::size_t>(slot.position);
        const std::unique_ptr<KxProfile>& entry = profiles[position];
        if (stage < 2) {
            // For writing: a replacement at the place stores into both lists, and a store that misses the cache
            // holds up the ones behind it.
            __builtin_prefetch(&entry, 1);
            if (position < places.size()) __builtin_prefetch(&places[position], 1);
            continue;
        }
        // The identity (alignment, name, type, station) and the points' header lie in the object's first lines.
        const char* object = reinterpret_cast<const char*>(entry.get());
        for (std::size_t line = 0; line < kxprofileplaceindex::kProfileLines; ++line)
            __builtin_prefetch(object + 64 * line);
    }
}

bool KxProfilePlaceIndex::Answers(double value, double tolerance)
{
    return std::isfinite(value) && tolerance >= 0.0 && tolerance <= kCell;
}

std::int64_t KxProfilePlaceIndex::CellOf(double value)
{
    // Centred on whole millimetres: a station of whole millimetres and its tolerance lie in one cell.
    const double cell = std::floor(value / kCell + 0.5);
    return static_cast<std::int64_t>(
        std::clamp(cell, -kxprofileplaceindex::kCellLimit, kxprofileplaceindex::kCellLimit));
}

std::uint64_t KxProfilePlaceIndex::Key(const QString& name, unsigned type, std::int64_t cell)
{
    const std::uint64_t named = static_cast<std::uint64_t>(qHash(name, 0));
    return kxprofileplaceindex::Mix(named ^ kxprofileplaceindex::Mix(static_cast<std::uint64_t>(cell) * 4 + type));
}

std::uint64_t KxProfilePlaceIndex::KeyOf(const KxProfile& profile)
{
    return Key(profile.GetAxisName(), profile.GetType(), CellOf(profile.GetAxisDist()));
}

bool KxProfilePlaceIndex::Indexed(const KxProfile& profile)
{
    return std::isfinite(profile.GetAxisDist());
}

void KxProfilePlaceIndex::Insert(std::uint64_t key, std::int64_t position)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = key & mask;
    while (m_slots[at].position != kFree)
        at = (at + 1) & mask;
    m_slots[at] = Slot{key, position};
    ++m_used;
    ++m_live;
}

void KxProfilePlaceIndex::Resize(std::size_t entries)
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(std::bit_ceil(std::max(kxprofileplaceindex::kMinSlots, 2 * entries)), Slot{0, kFree});
    m_used = 0;
    m_live = 0;
    for (const Slot& slot : old)
        if (slot.position >= 0) Insert(slot.key, slot.position);
}
