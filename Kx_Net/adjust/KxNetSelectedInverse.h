#pragma once
// KxNetSelectedInverse: the entries of the inverse of the normal equations (the cofactors Qxx) on the pattern of
// their factor, from the factor alone by the recurrences of Takahashi, Fagan and Chin (1973), in one sweep from the
// last pivot to the first. The pattern holds every pair of unknowns that one observation joins (and so every
// 2x2 block of a point) and every pair that the elimination filled in; that is all the ellipses and the redundancy
// numbers read, at the cost of about one factorisation instead of one solve per unknown. With datum conditions the
// inverse is that of the bordered equations, whose block of the ordinary unknowns is the cofactor matrix the
// cofactor columns give. A factor made by supernodes is inverted on its blocks (KxNetSupernodalInverse), with the
// same pattern. A factor with a small single pivot (whose columns stay unresolved) is not inverted here:
// the callers read their columns then.

#include "adjust/KxNetSupernodalInverse.h"

#include <cstdint>
#include <optional>
#include <vector>

class KxNetSolution;

class KxNetSelectedInverse
{
public:
    /// Inverts the solved factor on its pattern; false, keeping nothing, when there is no solution, a single pivot
    /// is small or the pattern is not closed under the elimination.
    bool Compute(const KxNetSolution& solution);
    void Clear();
    bool IsComputed() const { return m_computed; }
    /// q(a, b) of the unknowns a and b (from 1); empty when the pair lies off the pattern or nothing is computed.
    std::optional<double> Cofactor(std::int64_t a, std::int64_t b) const;
    /// The number of entries kept (diagonals included).
    std::int64_t Entries() const
    {
        return m_blocks.IsComputed() ? m_blocks.Entries()
                                     : static_cast<std::int64_t>(m_values.size() + m_diagonal.size());
    }

private:
    /// The later positions that pivot position g meets (ascending) with the factor's couplings to them.
    void CollectPattern(const KxNetSolution& solution);
    /// The entries of position g (and g + 1 when the two form a 2x2 pivot) from the entries after them; false when a
    /// needed entry lies off the pattern.
    bool InvertSingle(const KxNetSolution& solution, std::size_t g);
    bool InvertPair(const KxNetSolution& solution, std::size_t g);
    /// y(a) = sum of q(s_a, s_b) l(b) over the later positions s of g (b ascending) for every column of l (one or
    /// two); false when an entry lies off the pattern.
    template <std::size_t columns>
    bool MultiplyLater(std::size_t g);
    /// The entries q(s_a, s_b), b > a, of the later positions s of g into a dense block, row m - 1 - a (m = |s|)
    /// at m - 1 - b, and their diagonals; false when an entry lies off the pattern.
    bool GatherLater(std::size_t g);
    /// The sums y of the rows first .. first + rows - 1 of the block, and their parts in the sums of later rows.
    template <std::size_t rows, std::size_t columns>
    void MultiplyRows(std::size_t first, std::size_t m);

    bool m_computed = false;
    KxNetSupernodalInverse m_blocks;        // of a factor made by supernodes
    std::vector<std::int64_t> m_positionOf; // by unknown, from 0
    std::vector<std::size_t> m_start;       // by position, into m_later and m_values
    std::vector<std::int32_t> m_later;      // positions after each position, ascending
    std::vector<double> m_values;           // q(position, later position)
    std::vector<double> m_diagonal;         // q(position, position)
    // The factor's couplings of each position to its later positions (aligned with m_later).
    std::vector<double> m_couplings;
    // Scratch of the sweep: 1 at the later positions of the current pivot; the entries among them (a dense upper
    // triangle by rows) and their diagonals; the factor columns l and the products of the later entries with them.
    std::vector<std::uint8_t> m_member;
    std::vector<double> m_block; // rows of m_blockStride entries
    std::vector<double> m_blockDiagonal;
    std::size_t m_blockStride = 0;
    // The position whose later positions the block holds, and their number.
    static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);
    std::size_t m_blockOf = kNoBlock;
    std::size_t m_blockSize = 0;
    std::vector<double> m_l;
    std::vector<double> m_y;
};
