#pragma once
// KxNetPairIndex: the lookups of a network's observation table by point pair and by station, so that a query about
// two points reads only the records between them: the records of a kind (horizontal distances, height differences,
// GNSS baselines by their first record) under the unordered pair of their points, and the direction sets under
// their station. Each lookup gives record positions (set numbers) in table order.
//
// The network builds it from its table on first use and again after any change of the table's order or references
// (KxNetwork::PairIndex); the index itself is a plain value over one state of the table.

#include "api/KxNetObs.h"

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

private:
    struct Entry
    {
        std::uint64_t key;
        std::int64_t position;
    };
    struct Lookup
    {
        std::vector<std::uint64_t> keys;     // sorted
        std::vector<std::int64_t> positions; // beside the keys, in table order within one key
        void Add(std::vector<Entry> entries);
        std::span<const std::int64_t> Find(std::uint64_t key) const;
    };
    static std::uint64_t PairKey(std::int64_t a, std::int64_t b);
    const Lookup* LookupOf(int kind) const;

    Lookup m_distances;
    Lookup m_heights;
    Lookup m_baselines;
    Lookup m_sets;
};
