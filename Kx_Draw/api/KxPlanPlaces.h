#pragma once
// KxPlanPlaces: the profile pool's index of its plans by cells of positions. One flat table (open addressing over
// a power of two of slots, probing forward from the cell's home slot, at most half of them taken), an entry per
// plan in it, so that the place of a cell's entries follows from the position alone: a list exchange asks for it
// before it looks there, and a look-up reads one or two cache lines instead of a node, its list and its entries.
//
// UI thread only.

#include <cstdint>
#include <vector>

class KxProfileSet;

class KxPlanPlaces
{
public:
    /// A plan in its cell: its position (m) when it was indexed and its place in the order of adding.
    struct Entry
    {
        std::int64_t cell;
        double position;
        std::uint64_t order;
        KxProfileSet* set;
    };

    void Insert(const Entry& entry);
    /// Takes the plan's entry out of the cell; false when the cell has none of it.
    bool Erase(std::int64_t cell, const KxProfileSet* set);
    /// Takes the plan's entries out of every cell.
    void EraseEverywhere(const KxProfileSet* set);
    void Clear();
    /// The entries of the cell, in no particular order, appended to `found`.
    void CollectCell(std::int64_t cell, std::vector<Entry>& found) const;
    /// Asks the cache ahead for the home slot of the cell.
    void Prefetch(std::int64_t cell) const;
    std::size_t Count() const { return m_count; }

private:
    /// The first slot probed for the cell.
    std::size_t Home(std::int64_t cell) const;
    /// Empties the slot and moves the entries after it back when their probe would otherwise stop there.
    void RemoveAt(std::size_t slot);
    /// Doubles the slots (at least 16) and places every entry again.
    void Grow();
    void Place(const Entry& entry);

    /// A slot is free while its set is null.
    std::vector<Entry> m_slots;
    int m_bits = 0;
    std::size_t m_count = 0;
};
