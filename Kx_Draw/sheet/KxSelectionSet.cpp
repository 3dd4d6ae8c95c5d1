// KxSelectionSet: hash table of the members and their array in address order.
#include "sheet/KxSelectionSet.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kxselectionset
{
/// Members added out of order that a removal searches one by one before it sorts them in.
constexpr std::size_t kScanBehind = 32;
constexpr std::size_t kFirstSlots = 16;
constexpr std::size_t kSlotsPerLine = 64 / sizeof(void*);
constexpr std::uint64_t kFibonacci = 0x9E3779B97F4A7C15ull;
/// Records are at least 16 bytes apart; a block of memory is 64 KB.
constexpr int kGranuleBits = 4;
constexpr int kBlockBits = 16;

std::uintptr_t Key(const tagDRAWDESC* e)
{
    return reinterpret_cast<std::uintptr_t>(e) & ~std::uintptr_t(1);
}

bool IsMarked(const tagDRAWDESC* e)
{
    return (reinterpret_cast<std::uintptr_t>(e) & 1u) != 0;
}

tagDRAWDESC* Marked(const tagDRAWDESC* e)
{
    return reinterpret_cast<tagDRAWDESC*>(reinterpret_cast<std::uintptr_t>(e) | 1u);
}

bool ByAddress(const tagDRAWDESC* a, const tagDRAWDESC* b)
{
    return Key(a) < Key(b);
}

/// Sorts unmarked entries by address in passes over the bits in which they differ (at most 12 bits a pass), so
/// that the members a pool hands out slab by slab in no particular order sort in linear time.
void SortByAddress(std::vector<tagDRAWDESC*>::iterator first, std::vector<tagDRAWDESC*>::iterator last)
{
    constexpr int kMostDigitBits = 12;
    constexpr std::ptrdiff_t kShortRun = 256;
    if (last - first < kShortRun) {
        std::sort(first, last, ByAddress);
        return;
    }
    const auto [low, high] = std::minmax_element(first, last, ByAddress);
    const std::uintptr_t base = Key(*low);
    std::vector<std::uintptr_t> keys;
    keys.reserve(static_cast<std::size_t>(last - first));
    std::uintptr_t differing = 0;
    for (auto it = first; it != last; ++it) {
        keys.push_back(Key(*it) - base);
        differing |= keys.back();
    }
    std::vector<std::uintptr_t> sorted(keys.size());
    const int top = std::bit_width(Key(*high) - base);
    const int bottom = differing ? std::countr_zero(differing) : top;
    const int passes = (top - bottom + kMostDigitBits - 1) / kMostDigitBits;
    const int digitBits = passes > 0 ? (top - bottom + passes - 1) / passes : 1;
    const std::uintptr_t mask = (std::uintptr_t(1) << digitBits) - 1;
    std::vector<std::size_t> starts(std::size_t(1) << digitBits);
    for (int shift = bottom; shift < top; shift += digitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const std::uintptr_t key : keys)
            ++starts[(key >> shift) & mask];
        std::size_t at = 0;
        for (std::size_t& start : starts)
            at += std::exchange(start, at);
        for (const std::uintptr_t key : keys)
            sorted[starts[(key >> shift) & mask]++] = key;
        keys.swap(sorted);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        first[static_cast<std::ptrdiff_t>(i)] = reinterpret_cast<tagDRAWDESC*>(keys[i] + base);
}
} // namespace kxselectionset

// ---- Order ------------------------------------------------------------------------------------------------------

KxSelectionSet::const_iterator KxSelectionSet::begin() const
{
    Normalise();
    return m_order.cbegin();
}

KxSelectionSet::const_iterator KxSelectionSet::end() const
{
    Normalise();
    return m_order.cend();
}

void KxSelectionSet::Normalise() const
{
    using namespace kxselectionset;
    if (m_sorted == m_order.size() && m_marked == 0) return;
    const auto first = m_order.begin();
    const auto middle = first + static_cast<std::ptrdiff_t>(m_sorted);
    const auto last = m_order.end();
    if (!std::is_sorted(middle, last, ByAddress)) SortByAddress(middle, last);
    if (m_stale != 0) {
        // Members removed while they stood in a long run behind keep their entries there until now: the run
        // keeps one entry of each member (one re-added after its removal has two) and none of the others.
        const auto kept = std::unique(middle, last);
        m_order.erase(std::remove_if(middle, kept, [this](const tagDRAWDESC* e) { return !Contains(e); }),
                      m_order.end());
        m_stale = 0;
    }
    const auto end = m_order.end();
    if (middle != first && middle != end && ByAddress(*middle, *(middle - 1)))
        std::inplace_merge(first, middle, end, ByAddress);
    if (m_marked != 0) m_order.erase(std::remove_if(m_order.begin(), m_order.end(), IsMarked), m_order.end());
    m_sorted = m_order.size();
    m_marked = 0;
}

std::vector<tagDRAWDESC*>::iterator KxSelectionSet::FindSorted(const tagDRAWDESC* e) const
{
    using namespace kxselectionset;
    const auto first = m_order.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(m_sorted);
    if (m_hint >= m_sorted || ByAddress(e, first[static_cast<std::ptrdiff_t>(m_hint)]))
        return std::lower_bound(first, last, e, ByAddress);
    // Forwards from the last removal in growing steps: a walk that removes in address order finds each entry
    // a few entries after the one before.
    std::size_t low = m_hint;
    std::size_t step = 1;
    while (low + step < m_sorted && ByAddress(first[static_cast<std::ptrdiff_t>(low + step)], e)) {
        low += step;
        step *= 2;
    }
    const std::size_t high = std::min(m_sorted, low + step + 1);
    return std::lower_bound(first + static_cast<std::ptrdiff_t>(low), first + static_cast<std::ptrdiff_t>(high), e,
                            ByAddress);
}

void KxSelectionSet::MarkRemoved(const tagDRAWDESC* e)
{
    using namespace kxselectionset;
    if (m_count == 0) {
        m_order.clear();
        m_sorted = 0;
        m_marked = 0;
        m_stale = 0;
        return;
    }
    const auto sortedEnd = m_order.begin() + static_cast<std::ptrdiff_t>(m_sorted);
    auto at = FindSorted(e);
    if (at == sortedEnd || *at != e) {
        // Added after the last walk: a short part behind is searched; in a long one the entry stays until the
        // next walk sorts the part and drops it (sorting it now would make the first removal pay for every
        // addition before it).
        if (m_order.size() - m_sorted > kScanBehind) {
            // Left entries never outnumber the members by much either.
            if (++m_stale > m_count + kScanBehind) Normalise();
            return;
        }
        const auto behind = std::find(sortedEnd, m_order.end(), e);
        if (behind != m_order.end()) {
            *behind = m_order.back();
            m_order.pop_back();
            return;
        }
        Normalise();
        at = FindSorted(e);
        if (at == m_order.end() || *at != e) return;
    }
    *at = Marked(e);
    m_hint = static_cast<std::size_t>(at - m_order.begin());
    ++m_marked;
    // Marked entries never outnumber the members by much.
    if (m_marked > m_count + kScanBehind) Normalise();
}

// ---- Members ----------------------------------------------------------------------------------------------------

bool KxSelectionSet::Contains(const tagDRAWDESC* e) const
{
    return m_count != 0 && e && m_slots[Probe(e)] == e;
}

void KxSelectionSet::Prefetch(const tagDRAWDESC* e) const
{
    using kxselectionset::kSlotsPerLine;
    if (m_slots.empty()) return;
    // The probe and the shift of a removal run on into the next line of slots now and then.
    const std::size_t home = Home(e);
    __builtin_prefetch(&m_slots[home], 1);
    __builtin_prefetch(&m_slots[(home + kSlotsPerLine) & (m_slots.size() - 1)], 1);
}

bool KxSelectionSet::Insert(tagDRAWDESC* e)
{
    if (!e) return false;
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    const std::size_t slot = Probe(e);
    if (m_slots[slot] == e) return false;
    m_slots[slot] = e;
    ++m_count;
    m_order.push_back(e);
    return true;
}

bool KxSelectionSet::Erase(const tagDRAWDESC* e)
{
    if (m_count == 0 || !e) return false;
    const std::size_t slot = Probe(e);
    if (m_slots[slot] != e) return false;
    RemoveSlot(slot);
    --m_count;
    MarkRemoved(e);
    return true;
}

std::size_t KxSelectionSet::EraseIf(const std::function<bool(const tagDRAWDESC*)>& remove)
{
    Normalise();
    const std::size_t before = m_order.size();
    const auto kept = std::remove_if(m_order.begin(), m_order.end(), [&](const tagDRAWDESC* e) {
        if (!remove(e)) return false;
        RemoveSlot(Probe(e));
        --m_count;
        return true;
    });
    m_order.erase(kept, m_order.end());
    m_sorted = m_order.size();
    return before - m_order.size();
}

void KxSelectionSet::Clear()
{
    KxSelectionSet empty;
    Swap(empty);
}

void KxSelectionSet::Swap(KxSelectionSet& other) noexcept
{
    m_slots.swap(other.m_slots);
    std::swap(m_count, other.m_count);
    m_order.swap(other.m_order);
    std::swap(m_sorted, other.m_sorted);
    std::swap(m_marked, other.m_marked);
    std::swap(m_stale, other.m_stale);
    std::swap(m_hint, other.m_hint);
}

// ---- Hash table -------------------------------------------------------------------------------------------------

void KxSelectionSet::Grow()
{
    const std::size_t capacity = std::max(kxselectionset::kFirstSlots, 2 * m_slots.size());
    // A large table on large pages: the look-ups of a walk over a large plan land on a new page each.
    std::vector<tagDRAWDESC*> old = KxLargeMemory::Filled(capacity, static_cast<tagDRAWDESC*>(nullptr));
    old.swap(m_slots);
    for (tagDRAWDESC* e : old)
        if (e) m_slots[Probe(e)] = e;
}

std::size_t KxSelectionSet::Home(const tagDRAWDESC* e) const
{
    // Records that lie one after the other in a 64 KB block of memory take slots one after the other, so that a walk
    // in address order probes the table forwards; each block starts at a slot of its own hash, so that blocks at
    // regular distances do not pile up on the same slots.
    using namespace kxselectionset;
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e));
    const std::uint64_t blockStart = ((address >> kBlockBits) * kFibonacci) >> 32;
    return static_cast<std::size_t>(((address >> kGranuleBits) + blockStart) & (m_slots.size() - 1));
}

std::size_t KxSelectionSet::Probe(const tagDRAWDESC* e) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Home(e);
    while (m_slots[slot] && m_slots[slot] != e)
        slot = (slot + 1) & mask;
    return slot;
}

void KxSelectionSet::RemoveSlot(std::size_t slot)
{
    // Backward shift: every later entry of the run whose home does not lie between the hole and itself moves
    // into the hole, so that no probe stops early and no tombstone is needed.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slot;
    for (std::size_t j = (slot + 1) & mask; m_slots[j]; j = (j + 1) & mask) {
        const std::size_t home = Home(m_slots[j]);
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = nullptr;
}
