#pragma once
// KxDtmCrossingPairs: the pairs of a crossing polygon's entries that the pair loops of a forced segment look at,
// (l, r) with l on the left chain (entries 1..k-1) and r on the right chain (entries k+1..n-2) of the ring
// (a, left chain, b, right chain, a) whose entry k is b, in the loops' order: l ascending, and for each l, r
// descending. Only the pairs whose points a line joins are handed out, so that a polygon of n entries costs about
// n log n a pass instead of n²; whether a pair's line still exists, or its entries are still set, when it comes up
// is for the caller to check, as the loops do. Lines added while the pairs are visited are announced with Add and
// come up in this pass when they lie behind the current pair, as they would in the loops. A line that goes keeps
// its pairs (the caller's check skips them), so that further passes need no new gathering.

#include <cstdint>
#include <utility>
#include <vector>

class KxIntArray;

class KxDtmCrossingPairs
{
public:
    /// Sorted keys (lo, hi) of the lines among the polygon's points; a key may appear twice.
    using Lines = std::vector<std::pair<std::int64_t, std::int64_t>>;

    /// The pairs that the lines join, among the entries of the polygon that are set (> 0) now; entries set to 0
    /// later keep coming up.
    KxDtmCrossingPairs(const KxIntArray& polygon, std::int64_t k, const Lines& lines);

    /// Starts a pass from the first pair.
    void Start();
    /// Gathers the pairs anew from the lines after they were replaced; the pass goes on behind the current pair.
    void Restart(const Lines& lines);
    /// The next pair; false when the pass is over.
    bool Next(std::int64_t* l, std::int64_t* r);
    /// Adds the pairs that a line added between the points a and b joins: those behind the current pair come up
    /// in this pass, the others in the next.
    void Add(std::int64_t a, std::int64_t b);
    /// Whether the point is an entry of the left chain (else the right one) that is still set in the polygon.
    bool OnChain(const KxIntArray& polygon, std::int64_t point, bool left) const;
    /// OnChain for both chains at once: kLeftChain and kRightChain or-ed.
    static constexpr unsigned kLeftChain = 1;
    static constexpr unsigned kRightChain = 2;
    unsigned ChainsOf(const KxIntArray& polygon, std::int64_t point) const;

private:
    using Pair = std::pair<std::int64_t, std::int64_t>;
    using Entry = std::vector<Pair>::const_iterator;

    /// Whether pair u comes before pair v in the loops' order.
    static bool Before(const Pair& u, const Pair& v);

    /// The entries of a point.
    std::pair<Entry, Entry> EntriesOf(std::int64_t point) const;
    /// Appends the pairs of a line between the point of the entries from..to and the point b.
    void Collect(Entry from, Entry to, std::int64_t b, std::vector<Pair>& pairs) const;

    /// The entries of a point in m_entries: its first and one behind its last.
    struct Range
    {
        std::int64_t point = 0;
        std::uint32_t first = 0;
        std::uint32_t last = 0;
    };
    /// The ranges of the points by open addressing (at most half the slots taken), so that a point's entries are
    /// found without halving m_entries.
    void IndexEntries();
    std::size_t SlotOf(std::int64_t point) const;

    std::int64_t m_k;
    std::vector<Pair> m_entries;    // (point, entry) of the chains' set entries, sorted
    std::vector<Range> m_ranges;
    std::vector<Pair> m_pairs;      // in order, unique; also pairs whose line has gone since
    std::size_t m_next = 0;         // the pair to come
    Pair m_current{0, 0};           // the pair handed out last ((0, 0) before the first)
};
