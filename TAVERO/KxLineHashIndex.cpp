/*
 * Gives each distinct line hash of two texts a small group number and lists, per group, the slots
 * where it occurs. Build numbers the old text first and the new one after it through a shared
 * table, then sorts the slots of each text by group. The queries run binary searches in those
 * lists, so Build must come first and group numbers are valid only until the next Build.
 */
#include "KxLineHashIndex.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace KxLineHashIndexNs
{
// Folds the high bits into the low ones, since the bucket index uses only the low bits. Without
// it, hashes that differ only high up would all start at the same bucket.
std::uint64_t Spread(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}
} // namespace KxLineHashIndexNs

// Finds the hash by linear probing or claims the first free bucket for it under the next number.
// The search ends only because a free bucket is left, which the limit in AssignGroups ensures.
std::int32_t KxLineHashIndex::GroupOf(std::uint64_t hash, std::vector<Bucket>& buckets, std::uint64_t mask)
{
    for (std::uint64_t at = KxLineHashIndexNs::Spread(hash) & mask;; at = (at + 1) & mask) {
        Bucket& bucket = buckets[at];
        // A free bucket is known by its negative id, not by its hash, so a hash of 0 is an
        // ordinary value.
        if (bucket.id < 0) {
            bucket.hash = hash;
            bucket.id = m_groups++;
            return bucket.id;
        }
        if (bucket.hash == hash)
            return bucket.id;
    }
}

bool KxLineHashIndex::AssignGroups(const std::vector<std::uint64_t>& hashes, std::vector<std::int32_t>& groups,
                                   std::vector<Bucket>& buckets, std::uint64_t mask, std::size_t limit)
{
    // The buckets of a large text lie far apart in memory: each is fetched a few lines before it is needed.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = hashes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&buckets[KxLineHashIndexNs::Spread(hashes[i + kAhead]) & mask]);
        groups[i] = GroupOf(hashes[i], buckets, mask);
        // Tested after every line, so the table can pass the limit by one group at most before the
        // pass is given up.
        if (std::size_t(m_groups) > limit) return false;
    }
    return true;
}

// A counting sort in linear time. Groups {0,1,0} of slots 0 to 2 give begin {0,2,3} and slotList
// {0,2,1}.
void KxLineHashIndex::Collect(const std::vector<std::int32_t>& groupOfSlot, std::int32_t groups,
                              std::vector<std::int64_t>& begin, std::vector<std::int64_t>& slotList)
{
    begin.assign(static_cast<std::size_t>(groups) + 1, 0);
    // Counts are stored one place further on, so that the running sum below turns them into start
    // indexes. A group without slots in this text gets equal start and end.
    for (std::int32_t group : groupOfSlot)
        ++begin[static_cast<std::size_t>(group) + 1];
    for (std::size_t g = 1; g < begin.size(); ++g)
        begin[g] += begin[g - 1];
    std::vector<std::int64_t> fill(begin.begin(), begin.end() - 1);
    slotList.resize(groupOfSlot.size());
    // Walking the slots upwards keeps each group's list ascending, which the binary searches rely
    // on.
    for (std::size_t slot = 0; slot < groupOfSlot.size(); ++slot)
        slotList[static_cast<std::size_t>(fill[static_cast<std::size_t>(groupOfSlot[slot])]++)] = static_cast<std::int64_t>(slot);
}

void KxLineHashIndex::Build(const std::vector<std::uint64_t>& oldHashes, const std::vector<std::uint64_t>& newHashes)
{
    // Two versions of one text share most of their lines: room for the longer one's lines twice over, more only when
    // the groups fill more than half of it.
    std::size_t capacity = std::bit_ceil(2 * std::max(oldHashes.size(), newHashes.size()) + 2);
    m_oldGroup.resize(oldHashes.size());
    m_newGroup.resize(newHashes.size());
    // With 16 buckets the limit is 8, so ten distinct lines fail and the pass is repeated with 32.
    // One doubling is enough, as the limit then exceeds the line count of both texts together.
    for (bool full = true; full; capacity *= 2) {
        std::vector<Bucket> buckets(capacity);
        const std::uint64_t mask = capacity - 1;
        const std::size_t limit = capacity / 2;
        // A repeated pass starts with an empty table, so the numbering has to start at 0 again
        // too.
        m_groups = 0;
        full = false;
        full = !AssignGroups(oldHashes, m_oldGroup, buckets, mask, limit) ||
               !AssignGroups(newHashes, m_newGroup, buckets, mask, limit);
    }
    Collect(m_oldGroup, m_groups, m_oldBegin, m_oldSlots);
    Collect(m_newGroup, m_groups, m_newBegin, m_newSlots);
}

std::int64_t KxLineHashIndex::FirstAtOrAfter(const std::vector<std::int64_t>& slotList,
                                             const std::vector<std::int64_t>& begin, std::int32_t group,
                                             std::int64_t from)
{
    const auto first = slotList.begin() + begin[static_cast<std::size_t>(group)];
    const auto last = slotList.begin() + begin[static_cast<std::size_t>(group) + 1];
    // With slots {2,5,9}, a start of 6 gives 9 and a start of 10 gives the maximum value.
    const auto it = std::lower_bound(first, last, from);
    return it == last ? std::numeric_limits<std::int64_t>::max() : *it;
}

std::int64_t KxLineHashIndex::FirstNewAtOrAfter(std::int32_t group, std::int64_t from) const
{
    return FirstAtOrAfter(m_newSlots, m_newBegin, group, from);
}

std::int64_t KxLineHashIndex::FirstOldAtOrAfter(std::int32_t group, std::int64_t from) const
{
    return FirstAtOrAfter(m_oldSlots, m_oldBegin, group, from);
}

std::int64_t KxLineHashIndex::FirstOld(std::int32_t group) const
{
    return FirstOldAtOrAfter(group, 0);
}

std::pair<const std::int64_t*, const std::int64_t*> KxLineHashIndex::NewSlotsIn(std::int32_t group,
                                                                                std::int64_t from,
                                                                                std::int64_t to) const
{
    const std::int64_t* first = m_newSlots.data() + m_newBegin[static_cast<std::size_t>(group)];
    const std::int64_t* last = m_newSlots.data() + m_newBegin[static_cast<std::size_t>(group) + 1];
    first = std::lower_bound(first, last, from);
    // Searching on from the first hit keeps the range valid: if `to` is below `from`, it is simply
    // empty. The pointers lead into m_newSlots and end with the next Build.
    last = std::lower_bound(first, last, to);
    return {first, last};
}
