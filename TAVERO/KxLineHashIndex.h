#pragma once
// KxLineHashIndex: where each line hash of two texts stands. Lines of equal hash form a group; each group lists
// its old and its new line slots in ascending order, so that the slots of one hash inside a range are found by a
// binary search instead of a walk over the range. Built once per comparison in linear time (open addressing over
// the 64-bit hashes).

#include <cstddef>
#include <cstdint>
#include <vector>

class KxLineHashIndex
{
public:
    /// Groups the slots of both hash tables.
    void Build(const std::vector<std::uint64_t>& oldHashes, const std::vector<std::uint64_t>& newHashes);

    /// The group of an old or a new slot.
    std::int32_t OldGroup(std::int64_t slot) const { return m_oldGroup[static_cast<std::size_t>(slot)]; }
    std::int32_t NewGroup(std::int64_t slot) const { return m_newGroup[static_cast<std::size_t>(slot)]; }
    const std::int32_t* OldGroups() const { return m_oldGroup.data(); }
    const std::int32_t* NewGroups() const { return m_newGroup.data(); }
    /// The first new slot at or after `from` in a group, INT64_MAX when there is none.
    std::int64_t FirstNewAtOrAfter(std::int32_t group, std::int64_t from) const;
    /// The first old slot at or after `from` in a group, INT64_MAX when there is none.
    std::int64_t FirstOldAtOrAfter(std::int32_t group, std::int64_t from) const;
    /// The new slots of a group from `from` below `to`, as a pointer range into the group's list.
    std::pair<const std::int64_t*, const std::int64_t*> NewSlotsIn(std::int32_t group, std::int64_t from,
                                                                   std::int64_t to) const;
    /// The smallest old slot of a group (INT64_MAX when the group has none).
    std::int64_t FirstOld(std::int32_t group) const;

private:
    static std::int64_t FirstAtOrAfter(const std::vector<std::int64_t>& slotList, const std::vector<std::int64_t>& begin,
                                       std::int32_t group, std::int64_t from);
    struct Bucket
    {
        std::uint64_t hash = 0;
        std::int32_t id = -1;
    };
    std::int32_t GroupOf(std::uint64_t hash, std::vector<Bucket>& buckets, std::uint64_t mask);
    /// The groups of one text's slots; false as soon as the groups fill more than `limit` buckets.
    bool AssignGroups(const std::vector<std::uint64_t>& hashes, std::vector<std::int32_t>& groups,
                      std::vector<Bucket>& buckets, std::uint64_t mask, std::size_t limit);
    static void Collect(const std::vector<std::int32_t>& groupOfSlot, std::int32_t groups,
                        std::vector<std::int64_t>& begin, std::vector<std::int64_t>& slotList);

    std::vector<std::int32_t> m_oldGroup;
    std::vector<std::int32_t> m_newGroup;
    std::vector<std::int64_t> m_oldBegin; ///< per group the first index into m_oldSlots; one more entry at the end
    std::vector<std::int64_t> m_newBegin;
    std::vector<std::int64_t> m_oldSlots;
    std::vector<std::int64_t> m_newSlots;
    std::int32_t m_groups = 0;
};
