#pragma once
// KxNearPosIndex: the neighbour search of the equal-position groups over a store's east order. The groups take, for
// each point at order position k, the points after it in that order up to the first one more than the tolerance
// east of it (the order sorts by east only within its tolerance, so that end is found as the scan meets it); of
// those only the ones within the tolerance north or south can lie within the tolerance. A tree of east maxima over
// blocks of the order finds the end in log n, and from the end of the position asked before in a step or two.
// The positions from the one asked to its end form a window that moves on with the positions asked: a small table
// keyed by rows of the tolerance's height holds the window's positions row by row, so that a point sees only its
// neighbours in its own and the two adjacent rows, in order, whatever the shape of the data. Each position enters
// the table once and leaves it once, and the table holds only the window, so that it stays in the caches however
// many points the store holds.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

class KxNearPosIndex
{
public:
    /// east and north in the order's sequence (position k holds the k-th point of the order); tolerance > 0.
    KxNearPosIndex(std::vector<double> east, std::vector<double> north, double tolerance);

    /// East and north of order position k.
    double East(std::size_t k) const { return m_east[k]; }
    double North(std::size_t k) const { return m_north[k]; }

    /// The order positions after k, before the first one more than the tolerance east of position k, whose north
    /// lies within the tolerance of position k's (candidates only: the caller applies its own tests), ascending.
    /// The window and the end found are kept for the next call: asked in ascending order (as the groups ask), the
    /// search goes on from there, asked for an earlier position it starts anew; the index is therefore not to be
    /// shared between threads.
    void Candidates(std::int64_t k, std::vector<std::int64_t>& out) const;
    /// For a caller that asks Candidates position by position: fetches early the table entry of the row that the
    /// position a few after k enters.
    void ReadAhead(std::int64_t k) const;

private:
    /// Where the search for k's end may start: the position before the farthest end of the positions asked lately
    /// that lie before k, reach beyond it and have no larger east; else k itself.
    std::int64_t SearchStart(std::int64_t k) const;
    /// The first position after k whose east exceeds the bound; the count when none.
    std::int64_t FirstEastBeyond(std::int64_t k, double bound) const;
    /// The first position from `from` on in the block whose east exceeds the bound; the count when none.
    std::int64_t FirstInBlockBeyond(std::size_t block, std::int64_t from, double bound) const;
    /// The first block from `block` on whose largest east exceeds the bound; m_leaves when none.
    std::size_t FirstBlockBeyond(std::size_t block, double bound) const;
    /// The row of a north (NaN for none); -0 reads as 0.
    double RowOf(double north) const { return std::floor(north / m_tolerance) + 0.0; }

    /// The window becomes the positions after k before end: the positions up to k leave the table, those up to
    /// end enter it.
    void MoveWindow(std::int64_t k, std::int64_t end) const;
    void Enter(std::int64_t position) const;
    void Leave(std::int64_t position) const;
    /// The entry holding the row, or the free entry where it would go.
    [[gnu::always_inline]] std::size_t EntryOf(double row) const;
    [[gnu::always_inline]] std::size_t HomeOf(double row) const;
    [[gnu::always_inline]] static std::uint64_t HashOf(double row);
    /// The tag of a row's entry (see m_tags).
    [[gnu::always_inline]] static std::uint8_t TagOf(double row);
    /// Frees an entry, moving the entries after it that would no longer be found.
    void Free(std::size_t entry) const;
    /// A table of `size` entries (a power of two) holding the rows of the window.
    void Rehash(std::size_t size) const;
    /// An empty table of `size` entries.
    void ClearTable(std::size_t size) const;
    /// Whether a table of `size` entries holding `taken` rows is to double.
    static bool Crowded(std::size_t taken, std::size_t size);

    std::vector<double> m_east;
    std::vector<double> m_north;
    std::vector<double> m_rows; ///< the row of every position
    double m_tolerance;
    /// Positions a leaf of the tree stands for: a block is read through, so the tree stays small.
    static constexpr std::size_t kBlock = 16;
    /// Leaves after a block read one by one before the tree is walked.
    static constexpr std::size_t kNearLeaves = 3;
    /// Entries of the first table. It doubles while more than an eighth of it is taken, a large one while more
    /// than half: a lookup mostly ends at the entry it starts at, where each further step of a probe costs about as
    /// much as the lookup itself once the table has left the first-level cache.
    static constexpr std::size_t kFirstTableSize = 64;
    static constexpr std::size_t kLargeTableSize = std::size_t{1} << 16;
    /// How many positions ahead ReadAhead fetches.
    static constexpr std::int64_t kAhead = 8;
    std::size_t m_leaves = 1;
    std::vector<double> m_maxEast; ///< the tree of the blocks' east maxima, leaves from m_leaves on

    /// A position Candidates was asked for, its east and the end it found (none yet: position -1).
    struct Asked
    {
        std::int64_t position = -1;
        double east = 0.0;
        std::int64_t end = 0;
    };
    /// The positions asked last, the oldest overwritten: within the tolerance of the sort the east order may
    /// swap close neighbours, so that one of the last few mostly has no larger east.
    static constexpr std::size_t kAskedKept = 8;
    mutable std::array<Asked, kAskedKept> m_asked{};
    mutable std::size_t m_askedNext = 0;
    /// The window: the positions from m_windowFrom to before m_windowTo that have a row stand in the table.
    mutable std::int64_t m_windowFrom = 0;
    mutable std::int64_t m_windowTo = 0;
    /// The table of the window's rows by entry: a tag of the row (a few bits of its hash; 0 in a free entry), the
    /// row, and its first and last position, which ascend from the one to the other through m_next. A lookup reads
    /// the small tags, which stay in the first-level cache where the rows do not, and a row only where the tag is
    /// its own.
    mutable std::vector<std::uint8_t> m_tags;
    mutable std::vector<double> m_keys;
    mutable std::vector<std::int64_t> m_heads;
    mutable std::vector<std::int64_t> m_tails;
    mutable std::size_t m_taken = 0;
    mutable std::vector<std::int64_t> m_next; ///< per position in the window the next of its row, -1 for none
};
