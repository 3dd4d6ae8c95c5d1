#pragma once
// KxSelectionSet: the selected elements of a drawing sheet, walked in the order of their addresses, as a set
// ordered by address walks them, without a node per element.
//
// Membership lives in an open-addressing hash table (one probe as a rule); the order lives in an array of the
// members that is sorted up to a point, with the members added since then behind it. Removing a member marks its
// entry in the sorted part (or, when it stands in a long part behind, leaves the entry there); the array is put
// back in order (the part behind sorted, cleared of the removed members' entries and merged in, the marked entries
// dropped) when the members are walked next. So adding, removing and testing an element cost a constant
// time, and a walk after n changes costs one pass over the array (plus sorting what was added out of order), where
// a tree pays a logarithm and a cache miss for each. UI thread only; a walk must not change the set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct tagDRAWDESC;

class KxSelectionSet
{
public:
    using const_iterator = std::vector<tagDRAWDESC*>::const_iterator;

    /// The members in address order (the array is put in order first).
    const_iterator begin() const;
    const_iterator end() const;
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }

    bool Contains(const tagDRAWDESC* e) const;
    /// Starts loading the table entry where a look-up of the element begins (a hint; nothing else changes).
    void Prefetch(const tagDRAWDESC* e) const;
    /// Adds the element; false when it was a member already.
    bool Insert(tagDRAWDESC* e);
    /// Removes the element; false when it was none.
    bool Erase(const tagDRAWDESC* e);
    /// Removes the members the predicate holds for; the count removed.
    std::size_t EraseIf(const std::function<bool(const tagDRAWDESC*)>& remove);
    /// Empties the set and gives its memory back.
    void Clear();
    void Swap(KxSelectionSet& other) noexcept;

private:
    /// Sorts and merges the part behind the sorted one and drops the marked entries.
    void Normalise() const;
    /// The entry of the sorted part not below the element (its end when there is none).
    std::vector<tagDRAWDESC*>::iterator FindSorted(const tagDRAWDESC* e) const;
    /// Marks the entry of a member in the order array (the array may be normalised on the way).
    void MarkRemoved(const tagDRAWDESC* e);

    // Hash table of the members (null: empty slot), a power of two of slots, at most half of them used.
    void Grow();
    std::size_t Home(const tagDRAWDESC* e) const;
    /// The slot of the element, or of the empty slot where its probe ends.
    std::size_t Probe(const tagDRAWDESC* e) const;
    void RemoveSlot(std::size_t slot);

    std::vector<tagDRAWDESC*> m_slots;
    std::size_t m_count = 0;

    // The order: [0, m_sorted) ascending by address, a removed member's entry with its lowest bit set (records
    // are aligned, so the mark keeps the entry in its place); the members added since then behind it.
    mutable std::vector<tagDRAWDESC*> m_order;
    mutable std::size_t m_sorted = 0;
    mutable std::size_t m_marked = 0;
    /// Removals whose entries were left in the part behind (a member added again may have two entries there).
    mutable std::size_t m_stale = 0;
    std::size_t m_hint = 0; ///< entry of the last removal, where the next search starts
};
