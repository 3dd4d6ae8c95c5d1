#pragma once
// KxNetPairIndex: the lookups of a network's observation table by point pair and by station, so that a query about
// two points reads only the records between them: the records of a kind (horizontal distances, height differences,
// GNSS baselines by their first record) under the unordered pair of their points, and the direction sets under
// their station. Each lookup gives record positions (set numbers) in table order. Beside them it keeps the network
// index of every network point's stored name, so that a query by name needs no search of the name order; the
// network checks each hit against the point's current name.
//
// Keys are found in open-addressing hash tables (one probe as a rule), so a lookup costs about what a hash map of
// the standard library costs, without its nodes.
//
// The network builds it from its table on first use and again after any change of the table's order or references
// (KxNetwork::PairIndex); the index itself is a plain value over one state of the table.

#include "api/KxNetObs.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class KxNetPairIndex
{
public:
    /// Indexes the table (records grouped by kind; set sizes of the direction block in order).
    KxNetPairIndex(const std::vector<KxNetObs>& table, const std::vector<unsigned>& setSizes);

    /// The positions of the records of the kind (3, 7 or 9: first record of each baseline) between the network
    /// points a and b (network index + 1) in either direction, in table order; empty for other kinds.
    std::span<const std::int64_t> Between(int kind, std::int64_t a, std::int64_t b) const;
    /// The direction sets of the station (network index + 1), in table order.
    std::span<const std::int64_t> SetsOf(std::int64_t station) const;

    /// A point name as the point store keeps it (16 characters, right-aligned).
    using NameKey = std::array<char16_t, 16>;
    /// Lists the network points' names: index k holds the name of network point k and, in first, the network
    /// index the name order gives for that name.
    void SetNames(const std::vector<NameKey>& names, const std::vector<std::int64_t>& first);
    /// The listed network index of a name (the caller checks it against the point's name); -1 when not listed.
    std::int64_t NetIndexOf(const NameKey& name) const;

private:
    /// Keys to values of 0 or more, found by linear probing in a table of a power of two slots (value -1: empty).
    /// A key sits beside its value, so that a probe reads one cache line.
    class FlatTable
    {
    public:
        void Reserve(std::size_t count);
        void Insert(std::uint64_t key, std::int64_t value); // keeps the first value of a key; value >= 0
        std::int64_t Find(std::uint64_t key) const;         // -1 when absent

    private:
        struct Slot
        {
            std::uint64_t key = 0;
            std::int64_t value = -1;
        };
        std::vector<Slot> m_slots;
        std::size_t m_mask = 0;
    };
    struct Entry
    {
        std::uint64_t key;
        std::int64_t position;
    };
    struct Lookup
    {
        // Per key its group: the count of its positions, then the positions in table order. The count stands
        // beside the positions, so that a lookup reads the group where it reads the count.
        std::vector<std::int64_t> groupData;
        FlatTable groups; // key -> start of its group in groupData
        void Add(std::vector<Entry> entries);
        std::span<const std::int64_t> Find(std::uint64_t key) const;
    };
    static std::uint64_t PairKey(std::int64_t a, std::int64_t b);
    static std::uint64_t NameHash(const NameKey& name);
    const Lookup* LookupOf(int kind) const;

    Lookup m_distances;
    Lookup m_heights;
    Lookup m_baselines;
    Lookup m_sets;
    // Names by hash; a hash shared by two names keeps the first, the other one is found by the slow way.
    FlatTable m_names;
};
