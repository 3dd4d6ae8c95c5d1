/*
 * Works backwards through a solved factor, so that the inverse entries of each pivot come from
 * entries already found, and then answers lookups by unknown number. Compute either hands a
 * supernodal factor to m_blocks or lets CollectPattern lay the pivot rows out as sorted lists by
 * position, which InvertSingle and InvertPair then process. These two put the scaled couplings
 * into m_l, and MultiplyLater gathers a dense block of later entries and leaves the products in
 * m_y. The scratch arrays are shared and sized in Compute, so the helpers work only inside its
 * sweep.
 */
#include "adjust/KxNetSelectedInverse.h"

#include "adjust/KxNetSolution.h"

#include <algorithm>
#include <cmath>

namespace kxnetselectedinverse
{
// A single pivot below this leaves the cofactor columns after it unresolved (as the solution's rule judges it).
constexpr double kSmallPivot = 1e-8;

// Position and coupling travel together so that sorting a row keeps them matched.
struct Later
{
    std::int32_t position;
    double coupling;
};
} // namespace kxnetselectedinverse

// Runs before each computation and after a failed one, so no partial inverse can be read.
// Resetting m_blockOf is enough to invalidate the dense block, because GatherLater tests it before
// reusing anything.
void KxNetSelectedInverse::Clear()
{
    m_computed = false;
    m_blocks.Clear();
    m_positionOf.clear();
    m_start.clear();
    m_later.clear();
    m_values.clear();
    m_diagonal.clear();
    m_couplings.clear();
    m_member.clear();
    m_block.clear();
    m_blockDiagonal.clear();
    m_blockOf = kNoBlock;
    m_l.clear();
    m_y.clear();
}

void KxNetSelectedInverse::CollectPattern(const KxNetSolution& solution)
{
    using kxnetselectedinverse::Later;
    const std::vector<KxNetSolution::PivotRow>& pivots = solution.m_pivots;
    const std::size_t n = pivots.size();
    // Unknowns count from 1, so index 0 stays unused; -1 marks an unknown without a pivot.
    m_positionOf.assign(static_cast<std::size_t>(solution.Total() + 1), -1);
    for (std::size_t g = 0; g < n; ++g)
        m_positionOf[static_cast<std::size_t>(pivots[g].unknown)] = static_cast<std::int64_t>(g);
    m_start.assign(n + 1, 0);
    m_later.clear();
    m_couplings.clear();
    m_later.reserve(solution.m_columns.size() + n);
    m_couplings.reserve(solution.m_columns.size() + n);
    auto laterOf = [&](std::size_t g) {
        std::vector<Later> row;
        const KxNetSolution::PivotRow& pivot = pivots[g];
        for (std::size_t i = pivot.first; i < pivot.first + pivot.count; ++i)
            row.push_back(Later{static_cast<std::int32_t>(m_positionOf[static_cast<std::size_t>(solution.m_columns[i])]),
                                solution.m_values[i]});
        // Ascending positions are a precondition of the merge below, of the early stop in
        // GatherLater and of the binary search in Cofactor.
        std::sort(row.begin(), row.end(), [](const Later& a, const Later& b) { return a.position < b.position; });
        return row;
    };
    auto append = [this](const std::vector<Later>& row) {
        for (const Later& e : row) {
            m_later.push_back(e.position);
            m_couplings.push_back(e.coupling);
        }
    };
    for (std::size_t g = 0; g < n; ++g) {
        m_start[g] = m_later.size();
        if (pivots[g].pair != 1) {
            append(laterOf(g));
            continue;
        }
        // A 2x2 pivot: both rows meet the union of their later positions, the first also its partner.
        const std::vector<Later> first = laterOf(g);
        const std::vector<Later> second = laterOf(g + 1);
        // The partner g + 1 comes first as the lowest later position. With g = 4, a first row
        // meeting 7 and 9 and a second meeting only 9, a lists 5, 7, 9 and b lists 7, 9 with
        // coupling 0 at 7. INT32_MAX stands for an exhausted row.
        std::vector<Later> a{{static_cast<std::int32_t>(g + 1), pivots[g].coupling}}, b;
        std::size_t i = 0, j = 0;
        while (i < first.size() || j < second.size()) {
            const std::int32_t p = std::min(i < first.size() ? first[i].position : INT32_MAX,
                                            j < second.size() ? second[j].position : INT32_MAX);
            a.push_back(Later{p, i < first.size() && first[i].position == p ? first[i++].coupling : 0.0});
            b.push_back(Later{p, j < second.size() && second[j].position == p ? second[j++].coupling : 0.0});
        }
        append(a);
        m_start[++g] = m_later.size();
        append(b);
    }
    // The closing entry lets m_start[g + 1] - m_start[g] give the length for the last position
    // too.
    m_start[n] = m_later.size();
}

bool KxNetSelectedInverse::GatherLater(std::size_t g)
{
    const std::size_t begin = m_start[g], m = m_start[g + 1] - begin;
    const std::int32_t* s = m_later.data() + begin;
    const std::size_t w = m_blockStride;
    // In a chain of the elimination (g's later positions are g + 1 and those of g + 1, whose block is there) the
    // block of g is that of g + 1 and the row of g + 1.
    const std::size_t next = g + 1;
    // Rows are stored from the last position upwards, so a new first position only adds a row at
    // the end. If the block holds 7 and 9 for position 6, they sit in rows 1 and 0; position 5
    // with 6, 7, 9 adds row 2 for 6 and moves nothing.
    if (m_blockOf == next && m == m_blockSize + 1 && s[0] == static_cast<std::int32_t>(next) &&
        std::equal(s + 1, s + m, m_later.data() + m_start[next])) {
        m_blockDiagonal[m - 1] = m_diagonal[next];
        double* row = m_block.data() + (m - 1) * w;
        for (std::size_t b = 1; b < m; ++b)
            row[m - 1 - b] = m_values[m_start[next] + b - 1];
        m_blockOf = g;
        m_blockSize = m;
        return true;
    }
    // The old block is about to be overwritten, and a failed gather must not leave it marked as
    // usable.
    m_blockOf = kNoBlock;
    for (std::size_t a = 0; a < m; ++a)
        m_member[static_cast<std::size_t>(s[a])] = 1;
    const std::int32_t last = s[m - 1];
    bool closed = true;
    for (std::size_t a = 0; a < m && closed; ++a) {
        const std::size_t p = static_cast<std::size_t>(s[a]);
        m_blockDiagonal[m - 1 - a] = m_diagonal[p];
        // The k-th of g's positions after s_a met in s_a's list is s_(a + 1 + k), at m - 2 - a - k in the row of
        // s_a; an entry of another position is written where the next one of g's goes, which overwrites it.
        double* row = m_block.data() + (m - 1 - a) * w;
        std::size_t k = 0;
        // For g's positions 6, 8, 9 and a list 7, 8, 9 at position 6, 7 is written at index 1, 8
        // replaces it and 9 goes to index 0. Stopping at last keeps the index from running below
        // zero once g's positions are all met.
        for (std::size_t i = m_start[p]; i < m_start[p + 1] && m_later[i] <= last; ++i) {
            row[m - 2 - a - k] = m_values[i];
            k += m_member[static_cast<std::size_t>(m_later[i])];
        }
        closed = k == m - 1 - a;
    }
    // The marks are cleared on failure as well, since the next gather expects them all zero.
    for (std::size_t a = 0; a < m; ++a)
        m_member[static_cast<std::size_t>(s[a])] = 0;
    if (!closed) return false;
    m_blockOf = g;
    m_blockSize = m;
    return true;
}

// Only one triangle is stored, so each entry outside the group serves twice: in the group's own
// sums and, mirrored, in those of the later rows. Groups must therefore run in ascending order, as
// m_y already carries the earlier groups' parts.
template <std::size_t rows, std::size_t columns>
void KxNetSelectedInverse::MultiplyRows(std::size_t first, std::size_t m)
{
    // q(s_a, s_b), a < b, lies in row m - 1 - a at m - 1 - b. Each row's sum runs over ascending b: the rows before
    // it in the group, its diagonal, then its own entries, the rows of the group side by side.
    const std::size_t w = m_blockStride;
    auto q = [&](std::size_t a, std::size_t b) { return m_block[(m - 1 - a) * w + (m - 1 - b)]; };
    double sum[rows][columns];
    for (std::size_t t = 0; t < rows; ++t)
        for (std::size_t c = 0; c < columns; ++c)
            sum[t][c] = m_y[(first + t) * columns + c];
    for (std::size_t j = first; j < first + rows; ++j)
        for (std::size_t t = 0; t < rows; ++t) {
            const std::size_t a = first + t;
            const double z = j < a ? q(j, a) : j == a ? m_blockDiagonal[m - 1 - a] : q(a, j);
            for (std::size_t c = 0; c < columns; ++c)
                sum[t][c] += z * m_l[j * columns + c];
        }
    // Row m - 1 - a read backwards: own[t][m - 1 - b] is q(s_a, s_b) of a = first + t.
    const double* own[rows];
    for (std::size_t t = 0; t < rows; ++t)
        own[t] = m_block.data() + (m - 1 - first - t) * w;
    for (std::size_t j = first + rows; j < m; ++j)
        for (std::size_t t = 0; t < rows; ++t)
            for (std::size_t c = 0; c < columns; ++c)
                sum[t][c] += own[t][m - 1 - j] * m_l[j * columns + c];
    for (std::size_t t = 0; t < rows; ++t)
        for (std::size_t c = 0; c < columns; ++c)
            m_y[(first + t) * columns + c] = sum[t][c];
    // The group's rows, in order, into the sums of the rows after it.
    for (std::size_t t = 0; t < rows; ++t) {
        const double* row = own[t];
        for (std::size_t c = 0; c < columns; ++c) {
            const double l = m_l[(first + t) * columns + c];
            for (std::size_t a = first + rows; a < m; ++a)
                m_y[a * columns + c] += row[m - 1 - a] * l;
        }
    }
}

template <std::size_t columns>
bool KxNetSelectedInverse::MultiplyLater(std::size_t g)
{
    const std::size_t m = m_start[g + 1] - m_start[g];
    std::fill(m_y.begin(), m_y.begin() + static_cast<std::ptrdiff_t>(m * columns), 0.0);
    if (m == 0) return true;
    if (!GatherLater(g)) return false;
    // Six rows run as a group of 4 from row 0 and a group of 2 from row 4, whose sums then already
    // hold the parts of rows 0 to 3.
    std::size_t first = 0;
    for (; first + 4 <= m; first += 4)
        MultiplyRows<4, columns>(first, m);
    switch (m - first) {
    case 3: MultiplyRows<3, columns>(first, m); break;
    case 2: MultiplyRows<2, columns>(first, m); break;
    case 1: MultiplyRows<1, columns>(first, m); break;
    default: break;
    }
    return true;
}

// With l = w / d, the entries are -Q l and the diagonal is 1 / d + l' Q l. For d = 4, one coupling
// 2 and a later diagonal 0.5: l = 0.5, y = 0.25, entry -0.25, diagonal 0.25 + 0.125 = 0.375.
bool KxNetSelectedInverse::InvertSingle(const KxNetSolution& solution, std::size_t g)
{
    const double d = solution.m_pivots[g].diagonal;
    const std::size_t begin = m_start[g], m = m_start[g + 1] - begin;
    for (std::size_t a = 0; a < m; ++a)
        m_l[a] = m_couplings[begin + a] / d;
    if (!MultiplyLater<1>(g)) return false;
    double q = 1 / d;
    for (std::size_t a = 0; a < m; ++a) {
        m_values[begin + a] = -m_y[a];
        q += m_l[a] * m_y[a];
    }
    m_diagonal[g] = q;
    return true;
}

bool KxNetSelectedInverse::InvertPair(const KxNetSolution& solution, std::size_t g)
{
    // Rows g and g + 1 share their later positions S (the list of g + 1; that of g starts with g + 1): with the
    // block D, its couplings W to S and L = W D^-1, q(S, J) = -q(S, S) L and q(J, J) = D^-1 + L' q(S, S) L.
    const KxNetSolution::PivotRow& first = solution.m_pivots[g];
    const KxNetSolution::PivotRow& second = solution.m_pivots[g + 1];
    const double c = first.coupling;
    const double det = first.diagonal * second.diagonal - c * c;
    const std::size_t begin = m_start[g + 1], m = m_start[g + 2] - begin;
    for (std::size_t a = 0; a < m; ++a) {
        // The extra 1 skips the partner at the head of g's list, which lines both rows up on the
        // same later position.
        const double w1 = m_couplings[m_start[g] + 1 + a];
        const double w2 = m_couplings[begin + a];
        m_l[2 * a] = (w1 * second.diagonal - w2 * c) / det;
        m_l[2 * a + 1] = (w2 * first.diagonal - w1 * c) / det;
    }
    // The list of g + 1 is exactly the shared set; that of g would bring in the partner, whose
    // entries are not known yet.
    if (!MultiplyLater<2>(g + 1)) return false;
    double q11 = second.diagonal / det, q22 = first.diagonal / det, q12 = -c / det;
    for (std::size_t a = 0; a < m; ++a) {
        m_values[m_start[g] + 1 + a] = -m_y[2 * a];
        m_values[begin + a] = -m_y[2 * a + 1];
        q11 += m_l[2 * a] * m_y[2 * a];
        q22 += m_l[2 * a + 1] * m_y[2 * a + 1];
        q12 += m_l[2 * a] * m_y[2 * a + 1];
    }
    m_diagonal[g] = q11;
    m_diagonal[g + 1] = q22;
    m_values[m_start[g]] = q12;
    return true;
}

bool KxNetSelectedInverse::Compute(const KxNetSolution& solution)
{
    Clear();
    const std::vector<KxNetSolution::PivotRow>& pivots = solution.m_pivots;
    if (!solution.IsSolved() || static_cast<std::int64_t>(pivots.size()) != solution.Total()) return false;
    // Single pivots are divisors in InvertSingle, and the negated test also rejects one that is
    // not a number. Rows of a 2x2 pivot are exempt, since InvertPair divides by the determinant,
    // not by a diagonal.
    for (const KxNetSolution::PivotRow& pivot : pivots)
        if (pivot.pair == 0 && !(std::fabs(pivot.diagonal) >= kxnetselectedinverse::kSmallPivot)) return false;
    if (solution.m_supernodal) {
        m_positionOf.assign(static_cast<std::size_t>(solution.Total() + 1), -1);
        for (std::size_t g = 0; g < pivots.size(); ++g)
            m_positionOf[static_cast<std::size_t>(pivots[g].unknown)] = static_cast<std::int64_t>(g);
        m_blocks.Compute(solution.m_supernodal);
        m_computed = true;
        return true;
    }
    CollectPattern(solution);
    const std::size_t n = pivots.size();
    std::size_t widest = 0;
    for (std::size_t g = 0; g < n; ++g) {
        widest = std::max(widest, m_start[g + 1] - m_start[g]);
        // The sweep may read only positions after g; this also catches a column without a pivot,
        // whose position is -1.
        for (std::size_t i = m_start[g]; i < m_start[g + 1]; ++i)
            if (m_later[i] <= static_cast<std::int32_t>(g)) return (Clear(), false);
    }
    m_values.assign(m_later.size(), 0.0);
    m_diagonal.assign(n, 0.0);
    m_member.assign(n, 0);
    m_blockStride = widest;
    m_block.assign(widest * widest, 0.0);
    m_blockDiagonal.assign(widest, 0.0);
    m_blockOf = kNoBlock;
    m_l.assign(2 * widest, 0.0);
    m_y.assign(2 * widest, 0.0);
    // Going backwards, the second row of a 2x2 pivot is met first, and the extra decrement moves
    // to its first row so both are done in one step. With a pair at 2 and 3 of five positions, the
    // steps are 4, then 2 with 3, then 1 and 0.
    for (std::size_t g = n; g-- > 0;) {
        const bool pair = pivots[g].pair == 2;
        if (pair) --g;
        if (!(pair ? InvertPair(solution, g) : InvertSingle(solution, g))) return (Clear(), false);
    }
    // Lookups need only the positions, pattern, values and diagonals, so the rest is emptied.
    m_couplings = {};
    m_member = {};
    m_block = {};
    m_blockDiagonal = {};
    m_l = {};
    m_y = {};
    m_computed = true;
    return true;
}

std::optional<double> KxNetSelectedInverse::Cofactor(std::int64_t a, std::int64_t b) const
{
    const auto known = [this](std::int64_t k) { return k >= 1 && k < static_cast<std::int64_t>(m_positionOf.size()); };
    if (!m_computed || !known(a) || !known(b)) return std::nullopt;
    std::int64_t p = m_positionOf[static_cast<std::size_t>(a)];
    std::int64_t q = m_positionOf[static_cast<std::size_t>(b)];
    if (p < 0 || q < 0) return std::nullopt;
    if (m_blocks.IsComputed()) return m_blocks.At(static_cast<std::size_t>(p), static_cast<std::size_t>(q));
    if (p == q) return m_diagonal[static_cast<std::size_t>(p)];
    // Each pair is stored once, under its earlier position; symmetry makes the order of a and b
    // irrelevant.
    if (q < p) std::swap(p, q);
    const auto begin = m_later.begin() + static_cast<std::ptrdiff_t>(m_start[static_cast<std::size_t>(p)]);
    const auto end = m_later.begin() + static_cast<std::ptrdiff_t>(m_start[static_cast<std::size_t>(p) + 1]);
    const auto it = std::lower_bound(begin, end, static_cast<std::int32_t>(q));
    // A pair off the pattern gives no value rather than 0, because its inverse entry was not
    // computed and need not be zero.
    if (it == end || *it != q) return std::nullopt;
    return m_values[static_cast<std::size_t>(it - m_later.begin())];
}
