#include "adjust/KxNetSolution.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetNormals.h"
#include "adjust/KxNetSolutionOrder.h"
#include "adjust/KxNetSupernodalFactor.h"
#include "platform/KxFormat.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

namespace kxnetsolution
{
constexpr double kSmallPivot = 1e-8;
// What the elimination in a given order returns when it meets a small pivot, or when its fill exceeds the store.
constexpr std::int64_t kSmallPivotMet = -2;
constexpr std::int64_t kOverCapacity = -3;

// y -= yi * column: the inner loop of the factorisation, the pointers told apart for the compiler.
void ScatterColumn(const std::int32_t* __restrict rows, const double* __restrict values, std::size_t count, double yi,
                   double* __restrict y)
{
    for (std::size_t p = 0; p < count; ++p)
        y[rows[p]] -= values[p] * yi;
}
const QString kModule = QStringLiteral("Network");

using Entry = KxNetNormals::Element;

// The state of the elimination after the first steps of an order, where the rule takes over: the rows not
// eliminated (by unknown number, both triangles) with their diagonals, the right-hand sides as reduced so far, the
// elements of the store in use.
struct HandOver
{
    std::int64_t steps = 0;
    std::int64_t elements = 0;
    std::vector<std::vector<Entry>> rows;
    std::vector<double> diagonal;
    std::vector<double> rhs;
};

// The rows of the matrix that are not eliminated yet, each with all its neighbours (both triangles) in ascending
// column order, with the candidates for the next pivot ordered by degree and position.
class ActiveMatrix
{
public:
    ActiveMatrix(const KxNetNormals& normals, std::int64_t ordinaryEnd)
        : m_rows(static_cast<std::size_t>(normals.Total() + 1)),
          m_diagonal(static_cast<std::size_t>(normals.Total() + 1)),
          m_rhs(static_cast<std::size_t>(normals.Total() + 1)),
          m_position(static_cast<std::size_t>(normals.Total() + 1)),
          m_unknownAt(static_cast<std::size_t>(normals.Total() + 1)),
          m_keyDegree(static_cast<std::size_t>(normals.Total() + 1), -1), m_ordinaryEnd(ordinaryEnd)
    {
        const std::int64_t total = normals.Total();
        std::vector<std::size_t> sizes(static_cast<std::size_t>(total + 1), 0);
        for (std::int64_t k = 1; k <= total; ++k) {
            sizes[static_cast<std::size_t>(k)] += normals.Row(k).size();
            for (const Entry& e : normals.Row(k))
                ++sizes[static_cast<std::size_t>(e.column)];
        }
        // Rows visited in ascending order give every neighbour list in ascending column order.
        for (std::int64_t k = 1; k <= total; ++k)
            m_rows[static_cast<std::size_t>(k)].reserve(sizes[static_cast<std::size_t>(k)]);
        for (std::int64_t k = 1; k <= total; ++k) {
            for (const Entry& e : normals.Row(k)) {
                m_rows[static_cast<std::size_t>(e.column)].push_back(Entry{k, e.value});
                m_rows[static_cast<std::size_t>(k)].push_back(e);
            }
        }
        for (std::int64_t k = 1; k <= total; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            m_diagonal[i] = normals.Diagonal(k);
            m_rhs[i] = normals.RightHandSide(k);
            m_position[i] = k;
            m_unknownAt[i] = k;
            if (k <= ordinaryEnd) SetKey(k);
        }
    }

    // The state after the first steps of the order: the positions as the exchanges of those steps left them.
    ActiveMatrix(HandOver& state, std::int64_t ordinaryEnd, const std::vector<std::int64_t>& order)
        : m_rows(std::move(state.rows)), m_diagonal(std::move(state.diagonal)), m_rhs(std::move(state.rhs)),
          m_position(order.size()), m_unknownAt(order.size()), m_keyDegree(order.size(), -1), m_ordinaryEnd(ordinaryEnd)
    {
        const std::int64_t total = static_cast<std::int64_t>(order.size()) - 1;
        for (std::int64_t k = 1; k <= total; ++k)
            m_position[static_cast<std::size_t>(k)] = m_unknownAt[static_cast<std::size_t>(k)] = k;
        for (std::int64_t g = 1; g <= state.steps; ++g)
            KxNetSolutionOrder::Exchange(m_position, m_unknownAt, g, order[static_cast<std::size_t>(g)]);
        for (std::int64_t g = state.steps + 1; g <= ordinaryEnd; ++g)
            SetKey(UnknownAt(g));
    }

    std::int64_t Degree(std::int64_t k) const
    {
        return 1 + static_cast<std::int64_t>(m_rows[static_cast<std::size_t>(k)].size());
    }
    double Diagonal(std::int64_t k) const { return m_diagonal[static_cast<std::size_t>(k)]; }
    double Rhs(std::int64_t k) const { return m_rhs[static_cast<std::size_t>(k)]; }
    std::int64_t UnknownAt(std::int64_t position) const { return m_unknownAt[static_cast<std::size_t>(position)]; }
    std::int64_t PositionOf(std::int64_t k) const { return m_position[static_cast<std::size_t>(k)]; }
    const std::vector<Entry>& Neighbours(std::int64_t k) const { return m_rows[static_cast<std::size_t>(k)]; }

    // Memory-saving rule: the candidate of least degree whose diagonal exceeds 1e-8, the first on ties; 0 for none.
    std::int64_t LeastDegreePivot() const
    {
        for (const auto& [degree, position] : m_candidates) {
            const std::int64_t k = UnknownAt(position);
            if (std::fabs(Diagonal(k)) > kSmallPivot) return k;
        }
        return 0;
    }

    // Pivoting rule: among the candidates of no higher degree than `limit`, the largest diagonal, the last
    // position on ties; 0 for none.
    std::int64_t LargestPivot(std::int64_t limit) const
    {
        std::int64_t best = 0;
        double bestMagnitude = -1;
        std::int64_t bestPosition = 0;
        for (const auto& [degree, position] : m_candidates) {
            if (degree > limit) break;
            const double magnitude = std::fabs(Diagonal(UnknownAt(position)));
            if (magnitude > bestMagnitude || (magnitude == bestMagnitude && position > bestPosition)) {
                best = UnknownAt(position);
                bestMagnitude = magnitude;
                bestPosition = position;
            }
        }
        return best;
    }

    // Puts the pivot at position g: the unknown there takes the pivot's old position.
    void Exchange(std::int64_t g, std::int64_t pivot)
    {
        const std::int64_t other = UnknownAt(g);
        DropKey(pivot);
        DropKey(other);
        KxNetSolutionOrder::Exchange(m_position, m_unknownAt, g, pivot);
        if (other != pivot && PositionOf(other) <= m_ordinaryEnd) SetKey(other);
    }

    // Eliminates the pivot from every neighbouring row; returns the number of new elements (upper triangle).
    std::int64_t Eliminate(std::int64_t pivot)
    {
        const std::vector<Entry>& row = m_rows[static_cast<std::size_t>(pivot)];
        const double m = Diagonal(pivot);
        const double rhs = Rhs(pivot);
        std::int64_t fill = 0;
        for (const Entry& e : row) {
            const double q = e.value / m;
            const std::size_t a = static_cast<std::size_t>(e.column);
            m_rhs[a] -= q * rhs;
            m_diagonal[a] -= q * e.value;
            fill += Merge(e.column, pivot, pivot, row, q);
            if (m_keyDegree[a] >= 0) SetKey(e.column);
        }
        return fill;
    }

    // The 2x2 pivot for position g when no single row has a usable one: of the rows not eliminated, the two that
    // meet with the largest coupling |a(p,q)| above 1e-8 whose block has |det| above 1e-8 |a(p,q)| (its smaller
    // eigenvalue in magnitude when the diagonals vanish), the first pair by positions on ties. p is the one placed
    // first. False for none.
    bool PairPivot(std::int64_t g, std::int64_t total, std::int64_t& p, std::int64_t& q) const
    {
        double best = 0;
        std::int64_t bestSecond = 0;
        p = q = 0;
        for (std::int64_t position = g; position <= total; ++position) {
            const std::int64_t k = UnknownAt(position);
            for (const Entry& e : Neighbours(k)) {
                const std::int64_t other = PositionOf(e.column);
                const double coupling = std::fabs(e.value);
                if (other <= position || coupling <= kSmallPivot) continue;
                const double det = Diagonal(k) * Diagonal(e.column) - e.value * e.value;
                if (!(std::fabs(det) > kSmallPivot * coupling)) continue;
                if (coupling > best || (coupling == best && PositionOf(p) == position && other < bestSecond)) {
                    best = coupling;
                    bestSecond = other;
                    p = k;
                    q = e.column;
                }
            }
        }
        return p != 0;
    }

    // The coupling of rows p and q (0 where they do not meet).
    double Coupling(std::int64_t p, std::int64_t q) const
    {
        const std::vector<Entry>& row = m_rows[static_cast<std::size_t>(p)];
        const auto at = std::lower_bound(row.begin(), row.end(), q,
                                         [](const Entry& e, std::int64_t column) { return e.column < column; });
        return at != row.end() && at->column == q ? at->value : 0.0;
    }

    // Eliminates the 2x2 pivot of rows p and q from every row that meets either; returns the new elements.
    std::int64_t EliminatePair(std::int64_t p, std::int64_t q)
    {
        const std::vector<Entry>& rowP = m_rows[static_cast<std::size_t>(p)];
        const std::vector<Entry>& rowQ = m_rows[static_cast<std::size_t>(q)];
        const double dp = Diagonal(p), dq = Diagonal(q), c = Coupling(p, q);
        const double det = dp * dq - c * c;
        std::vector<Entry> neighbours;
        std::set_union(rowP.begin(), rowP.end(), rowQ.begin(), rowQ.end(), std::back_inserter(neighbours),
                       [](const Entry& x, const Entry& y) { return x.column < y.column; });
        std::int64_t fill = 0;
        std::vector<Entry> combined;
        for (const Entry& n : neighbours) {
            const std::int64_t a = n.column;
            if (a == p || a == q) continue;
            const double ap = Coupling(p, a), aq = Coupling(q, a);
            // (cp, cq) = D^-1 (a(p, a), a(q, a)): row a loses cp * row p + cq * row q.
            const double cp = (dq * ap - c * aq) / det;
            const double cq = (dp * aq - c * ap) / det;
            const std::size_t i = static_cast<std::size_t>(a);
            m_rhs[i] -= cp * Rhs(p) + cq * Rhs(q);
            m_diagonal[i] -= cp * ap + cq * aq;
            combined.clear();
            Combine(rowP, cp, rowQ, cq, combined);
            fill += Merge(a, p, q, combined, 1.0);
            if (m_keyDegree[i] >= 0) SetKey(a);
        }
        return fill;
    }

    void Release(std::int64_t k) { std::vector<Entry>().swap(m_rows[static_cast<std::size_t>(k)]); }

private:
    // out = cx * x + cy * y, both in ascending column order.
    static void Combine(const std::vector<Entry>& x, double cx, const std::vector<Entry>& y, double cy,
                        std::vector<Entry>& out)
    {
        auto i = x.begin();
        auto j = y.begin();
        while (i != x.end() || j != y.end()) {
            if (j == y.end() || (i != x.end() && i->column < j->column))
                out.push_back(Entry{i->column, cx * i++->value});
            else if (i == x.end() || j->column < i->column)
                out.push_back(Entry{j->column, cy * j++->value});
            else
                out.push_back(Entry{i->column, cx * i++->value + cy * j++->value});
        }
    }

    // Row a -= q * pivot row, without the pivot's columns (one, or both of a pair) and a's own.
    std::int64_t Merge(std::int64_t a, std::int64_t pivot, std::int64_t partner, const std::vector<Entry>& pivotRow,
                       double q)
    {
        std::vector<Entry>& row = m_rows[static_cast<std::size_t>(a)];
        m_scratch.clear();
        m_scratch.reserve(row.size() + pivotRow.size());
        std::int64_t fill = 0;
        auto i = row.begin();
        auto j = pivotRow.begin();
        while (i != row.end() || j != pivotRow.end()) {
            if (i != row.end() && (i->column == pivot || i->column == partner)) {
                ++i;
                continue;
            }
            if (j != pivotRow.end() && (j->column == a || j->column == pivot || j->column == partner)) {
                ++j;
                continue;
            }
            if (j == pivotRow.end() || (i != row.end() && i->column < j->column)) {
                m_scratch.push_back(*i++);
            } else if (i == row.end() || j->column < i->column) {
                m_scratch.push_back(Entry{j->column, -q * j->value});
                if (j->column > a) ++fill;
                ++j;
            } else {
                m_scratch.push_back(Entry{i->column, i->value - q * j->value});
                ++i;
                ++j;
            }
        }
        row.swap(m_scratch);
        return fill;
    }

    void SetKey(std::int64_t k)
    {
        DropKey(k);
        const std::int64_t degree = Degree(k);
        m_keyDegree[static_cast<std::size_t>(k)] = degree;
        m_candidates.emplace(degree, PositionOf(k));
    }
    void DropKey(std::int64_t k)
    {
        std::int64_t& degree = m_keyDegree[static_cast<std::size_t>(k)];
        if (degree < 0) return;
        m_candidates.erase({degree, PositionOf(k)});
        degree = -1;
    }

    std::vector<std::vector<Entry>> m_rows;
    std::vector<double> m_diagonal;
    std::vector<double> m_rhs;
    std::vector<std::int64_t> m_position;
    std::vector<std::int64_t> m_unknownAt;
    std::vector<std::int64_t> m_keyDegree; // the degree of a candidate's key, -1 for no candidate
    std::set<std::pair<std::int64_t, std::int64_t>> m_candidates;
    std::vector<Entry> m_scratch;
    std::int64_t m_ordinaryEnd;
};

// Every column of the symmetric matrix whole, by unknown number: column k holds rows[start[k]] to
// rows[start[k + 1] - 1] with their values, the diagonal first.
struct WholeColumns
{
    explicit WholeColumns(const KxNetNormals& normals)
    {
        const std::int64_t n = normals.Total();
        const std::size_t size = static_cast<std::size_t>(n);
        start.assign(size + 2, 0);
        for (std::int64_t k = 1; k <= n; ++k) {
            start[static_cast<std::size_t>(k) + 1] += 1 + normals.Row(k).size();
            for (const KxNetNormals::Element& e : normals.Row(k))
                ++start[static_cast<std::size_t>(e.column) + 1];
        }
        for (std::size_t k = 1; k <= size + 1; ++k)
            start[k] += start[k - 1];
        rows.resize(start[size + 1]);
        values.resize(start[size + 1]);
        std::vector<std::size_t> fillAt(start.begin(), start.end() - 1);
        for (std::int64_t k = 1; k <= n; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            rows[fillAt[kk]] = k;
            values[fillAt[kk]++] = normals.Diagonal(k);
            for (const KxNetNormals::Element& e : normals.Row(k)) {
                const std::size_t c = static_cast<std::size_t>(e.column);
                rows[fillAt[kk]] = e.column;
                values[fillAt[kk]++] = e.value;
                rows[fillAt[c]] = k;
                values[fillAt[c]++] = e.value;
            }
        }
    }
    std::vector<std::size_t> start;
    std::vector<std::int64_t> rows;
    std::vector<double> values;
};

// The numeric state of the left-looking factorisation of the matrix permuted by an order (the unknown at each
// position from 1): the elimination tree and the column counts of L from its symbolic pass, then the columns of L
// (positions from 0; row numbers and the marks in 32 bits, so that the walk of each row's pattern and the inner loop
// stay in the cache) and D as the rows are eliminated. After a small pivot at position stop the rows from there on
// take only the updates of the steps before it: what they hold then is the remaining matrix the rule goes on with.
class LeftLookingFactor
{
public:
    /// Entries of each column of L: from the symbolic pass, then as the elimination fills them.
    std::vector<std::int32_t> count;
    std::vector<std::size_t> columnStart;
    std::vector<std::int32_t> lowerRows;
    std::vector<double> lower;
    std::vector<double> diagonal;
    /// The position of the small pivot that stopped the elimination; the size while none did.
    std::int64_t stop;
    /// Elements of the upper triangle among the remaining rows.
    std::int64_t remainingElements = 0;

    LeftLookingFactor(const KxNetNormals& normals, const std::vector<std::int64_t>& order)
        : count(static_cast<std::size_t>(normals.Total()), 0),
          columnStart(static_cast<std::size_t>(normals.Total()) + 1, 0),
          diagonal(static_cast<std::size_t>(normals.Total())), stop(normals.Total()), m_columns(normals),
          m_order(order), m_size(static_cast<std::size_t>(normals.Total())), m_inverse(m_size + 1, 0),
          m_parent(m_size, -1), m_flag(m_size, -1), m_y(m_size, 0.0), m_pattern(m_size), m_remainderFlag(m_size, -1)
    {
        for (std::int64_t g = 1; g <= normals.Total(); ++g)
            m_inverse[static_cast<std::size_t>(m_order[static_cast<std::size_t>(g)])] = g - 1;
        BuildEliminationTree();
        for (std::size_t k = 0; k < m_size; ++k)
            columnStart[k + 1] = columnStart[k] + static_cast<std::size_t>(count[k]);
        m_fill = static_cast<std::int64_t>(columnStart[m_size]) - (normals.ElementCount() - normals.Total());
    }

    /// The fill-in of the factor beyond the elements of the matrix.
    std::int64_t Fill() const { return m_fill; }

    /// Makes room for the columns of L; the counts start again from 0.
    void AllocateFactor()
    {
        lowerRows.resize(columnStart[m_size]);
        lower.resize(columnStart[m_size]);
        std::fill(count.begin(), count.end(), 0);
    }

    /// Row k of L and D(k) from the rows before it; the earlier remaining rows it meets into the remainder.
    void EliminateRow(std::size_t k)
    {
        m_row = static_cast<std::int64_t>(k);
        m_remainder.clear();
        const std::size_t top = ScatterRow(k);
        diagonal[k] = m_y[k];
        m_y[k] = 0;
        UpdateRow(k, top);
    }

    void StartHandOver(std::int64_t at, HandOver& handOver) const
    {
        handOver.steps = at;
        handOver.rows.assign(m_size + 1, {});
        handOver.diagonal.assign(m_size + 1, 0.0);
        handOver.diagonal[static_cast<std::size_t>(m_order[static_cast<std::size_t>(at) + 1])] =
            diagonal[static_cast<std::size_t>(at)];
    }

    /// A row at or after the stop: its diagonal and its couplings with the earlier remaining rows, both triangles.
    void KeepRemainingRow(std::int64_t at, HandOver& handOver)
    {
        const std::int64_t u = m_order[static_cast<std::size_t>(at) + 1];
        handOver.diagonal[static_cast<std::size_t>(u)] = diagonal[static_cast<std::size_t>(at)];
        for (const std::int64_t r : m_remainder) {
            const std::int64_t v = m_order[static_cast<std::size_t>(r) + 1];
            const double value = m_y[static_cast<std::size_t>(r)];
            m_y[static_cast<std::size_t>(r)] = 0;
            handOver.rows[static_cast<std::size_t>(u)].push_back(KxNetNormals::Element{v, value});
            handOver.rows[static_cast<std::size_t>(v)].push_back(KxNetNormals::Element{u, value});
            ++remainingElements;
        }
    }

private:
    void BuildEliminationTree()
    {
        for (std::size_t k = 0; k < m_size; ++k) {
            m_flag[k] = static_cast<std::int32_t>(k);
            const std::size_t column = static_cast<std::size_t>(m_order[k + 1]);
            for (std::size_t p = m_columns.start[column]; p < m_columns.start[column + 1]; ++p) {
                std::int64_t i = m_inverse[static_cast<std::size_t>(m_columns.rows[p])];
                while (i < static_cast<std::int64_t>(k) &&
                       m_flag[static_cast<std::size_t>(i)] != static_cast<std::int64_t>(k)) {
                    if (m_parent[static_cast<std::size_t>(i)] == -1)
                        m_parent[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(k);
                    ++count[static_cast<std::size_t>(i)];
                    m_flag[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(k);
                    i = m_parent[static_cast<std::size_t>(i)];
                }
            }
        }
    }

    /// Remembers an earlier remaining row that the row being eliminated meets.
    void Meet(std::int64_t r)
    {
        if (r >= stop && r < m_row && m_remainderFlag[static_cast<std::size_t>(r)] != m_row) {
            m_remainderFlag[static_cast<std::size_t>(r)] = m_row;
            m_remainder.push_back(r);
        }
    }

    /// Scatters column k of the matrix into y and finds the pattern of row k of L in topological order; the
    /// position in the pattern buffer where it begins.
    std::size_t ScatterRow(std::size_t k)
    {
        std::size_t top = m_size;
        m_flag[k] = static_cast<std::int32_t>(k);
        const std::size_t column = static_cast<std::size_t>(m_order[k + 1]);
        for (std::size_t p = m_columns.start[column]; p < m_columns.start[column + 1]; ++p) {
            std::int64_t i = m_inverse[static_cast<std::size_t>(m_columns.rows[p])];
            if (i > static_cast<std::int64_t>(k)) continue;
            m_y[static_cast<std::size_t>(i)] += m_columns.values[p];
            Meet(i);
            std::size_t length = 0;
            for (; i < stop && m_flag[static_cast<std::size_t>(i)] != static_cast<std::int64_t>(k);
                 i = m_parent[static_cast<std::size_t>(i)]) {
                m_pattern[length++] = static_cast<std::int32_t>(i);
                m_flag[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(k);
            }
            while (length > 0)
                m_pattern[--top] = m_pattern[--length];
        }
        return top;
    }

    /// Takes the updates of the earlier columns of the pattern into row k and appends L(k, i) to each column i.
    /// Before a stop, a chain of columns that follow each other in the pattern and in the tree, each with the rows
    /// of the next and that row, is taken at once: every entry of y gets the same updates in the same order, but
    /// the rows below the chain are read and written once for all its columns.
    void UpdateRow(std::size_t k, std::size_t top)
    {
        if (stop < static_cast<std::int64_t>(m_size)) {
            UpdateRowByColumns(k, top);
            return;
        }
        while (top < m_size) {
            const std::size_t length = ChainLength(top);
            switch (length) {
            case 4: UpdateChain<4>(k, static_cast<std::size_t>(m_pattern[top])); break;
            case 3: UpdateChain<3>(k, static_cast<std::size_t>(m_pattern[top])); break;
            case 2: UpdateChain<2>(k, static_cast<std::size_t>(m_pattern[top])); break;
            default: UpdateColumn(k, static_cast<std::size_t>(m_pattern[top])); break;
            }
            top += length;
        }
    }

    /// The columns from pattern position top on (at most four) that form a chain: column i + 1 follows column i
    /// in the pattern, is its parent and holds the rows of column i but i + 1.
    std::size_t ChainLength(std::size_t top) const
    {
        constexpr std::size_t kLongest = 4;
        const std::size_t i = static_cast<std::size_t>(m_pattern[top]);
        std::size_t length = 1;
        while (length < kLongest && top + length < m_size &&
               static_cast<std::size_t>(m_pattern[top + length]) == i + length &&
               static_cast<std::size_t>(m_parent[i + length - 1]) == i + length &&
               count[i + length - 1] == count[i + length] + 1)
            ++length;
        return length;
    }

    /// The updates of the chain of columns i .. i + length - 1 as UpdateColumn makes them one after the other.
    template <std::size_t length>
    void UpdateChain(std::size_t k, std::size_t i)
    {
        const double* column[length];
        double y[length];
        for (std::size_t u = 0; u < length; ++u)
            column[u] = lower.data() + columnStart[i + u];
        // Within the chain: row i + t of column i + u is its entry t - u - 1.
        for (std::size_t t = 0; t < length; ++t) {
            double v = m_y[i + t];
            for (std::size_t u = 0; u < t; ++u)
                v -= column[u][t - u - 1] * y[u];
            y[t] = v;
            m_y[i + t] = 0;
        }
        // Below it: the rows of the last column, entry p of it is entry p + length - 1 - u of column i + u.
        const std::size_t last = i + length - 1;
        const std::int32_t* rows = lowerRows.data() + columnStart[last];
        const std::size_t below = static_cast<std::size_t>(count[last]);
        for (std::size_t p = 0; p < below; ++p) {
            double v = m_y[static_cast<std::size_t>(rows[p])];
            for (std::size_t u = 0; u < length; ++u)
                v -= column[u][p + length - 1 - u] * y[u];
            m_y[static_cast<std::size_t>(rows[p])] = v;
        }
        for (std::size_t u = 0; u < length; ++u)
            AppendToColumn(k, i + u, y[u]);
    }

    /// Row k of column i, L(k, i) = y / D(i), and its part in D(k).
    void AppendToColumn(std::size_t k, std::size_t i, double yi)
    {
        const double l = yi / diagonal[i];
        diagonal[k] -= l * yi;
        const std::size_t end = columnStart[i] + static_cast<std::size_t>(count[i]);
        lowerRows[end] = static_cast<std::int32_t>(k);
        lower[end] = l;
        ++count[i];
    }

    /// The update of column i alone.
    void UpdateColumn(std::size_t k, std::size_t i)
    {
        const double yi = m_y[i];
        m_y[i] = 0;
        ScatterColumn(lowerRows.data() + columnStart[i], lower.data() + columnStart[i],
                      static_cast<std::size_t>(count[i]), yi, m_y.data());
        AppendToColumn(k, i, yi);
    }

    /// UpdateRow column by column, each meeting the remaining rows it reaches.
    void UpdateRowByColumns(std::size_t k, std::size_t top)
    {
        for (; top < m_size; ++top) {
            const std::size_t i = static_cast<std::size_t>(m_pattern[top]);
            const std::size_t end = columnStart[i] + static_cast<std::size_t>(count[i]);
            for (std::size_t p = columnStart[i]; p < end; ++p)
                Meet(lowerRows[p]);
            UpdateColumn(k, i);
        }
    }

    WholeColumns m_columns;
    const std::vector<std::int64_t>& m_order;
    std::size_t m_size;
    std::vector<std::int64_t> m_inverse; // position from 0 of each unknown
    std::vector<std::int32_t> m_parent;
    std::vector<std::int32_t> m_flag;
    std::vector<double> m_y;
    std::vector<std::int32_t> m_pattern;
    std::int64_t m_fill = 0;
    std::int64_t m_row = 0;
    std::vector<std::int64_t> m_remainderFlag;
    std::vector<std::int64_t> m_remainder; // the earlier remaining rows that the row being eliminated meets
};
} // namespace kxnetsolution

void KxNetSolution::Clear()
{
    m_solved = false;
    m_total = 0;
    m_conditionsUsed = 0;
    m_pairs = 0;
    m_pivots.clear();
    m_columns.clear();
    m_values.clear();
    m_positionOf.clear();
    m_x.clear();
    m_inverse.clear();
    m_supernodal.reset();
    m_unknownOfColumn.clear();
    m_lowerBySupernodes = 0;
}

void KxNetSolution::TakeInverse(std::vector<double> x, std::vector<double> inverse)
{
    Clear();
    m_total = static_cast<std::int64_t>(x.size());
    m_x.assign(1, 0.0);
    m_x.insert(m_x.end(), x.begin(), x.end());
    m_positionOf.resize(static_cast<std::size_t>(m_total + 1));
    std::iota(m_positionOf.begin(), m_positionOf.end(), 0);
    m_inverse = std::move(inverse);
    m_solved = true;
}

std::int64_t KxNetSolution::Solve(const KxNetNormals& normals, const Settings& settings, KxFeedback& feedback,
                                  const std::function<QString(std::int64_t)>& nameOf)
{
    using namespace kxnetsolution;
    Clear();
    const std::int64_t total = normals.Total();
    const std::int64_t conditions = normals.Conditions();
    if (settings.reportProgress &&
        (!feedback.Progress(settings.progressStart) || !feedback.Progress(kxnetadjust::Text(29406))))
        return -1;
    if (total <= 0) return -1;
    if (settings.reuseOrder && !settings.pivoting && static_cast<std::int64_t>(m_order.size()) == total + 1 &&
        m_orderElements == normals.ElementCount()) {
        const std::int64_t fill = SolveInOrder(normals, settings, feedback);
        if (fill == kOverCapacity) {
            feedback.Ask(kModule, 0, 1105, 1, 1000u, normals.ElementCapacity());
            return -1;
        }
        if (fill != kSmallPivotMet) return fill;
        Clear();
    } else if (!settings.pivoting) {
        // The order the rule gives while every pivot it meets is usable; the factor in that order shows whether
        // they all were. Otherwise (or when the store is too small for it) the rule decides step by step.
        m_order = KxNetSolutionOrder::LeastDegree(normals);
        m_orderElements = normals.ElementCount();
        m_orderConditionsUsed = 0;
        HandOver state;
        const std::int64_t fill = SolveInOrder(normals, settings, feedback, &state);
        if (fill >= 0) {
            WarnOfUnneededConditions(conditions, settings, feedback);
            return fill;
        }
        const std::vector<std::int64_t> order = std::move(m_order);
        m_order.clear();
        if (fill == -1) return -1;
        if (fill == kSmallPivotMet) {
            // The steps before the small pivot are the rule's own: it goes on from there.
            if (state.elements > normals.ElementCapacity()) {
                feedback.Ask(kModule, 0, 1105, 1, 1000u, normals.ElementCapacity());
                Clear();
                return -1;
            }
            ActiveMatrix active(state, total - conditions, order);
            return EliminateByTheRule(normals, settings, feedback, nameOf, active, state.steps + 1, state.elements);
        }
        Clear();
    }
    ActiveMatrix active(normals, total - conditions);
    m_pivots.reserve(static_cast<std::size_t>(total));
    return EliminateByTheRule(normals, settings, feedback, nameOf, active, 1, normals.ElementCount());
}

std::int64_t KxNetSolution::EliminateByTheRule(const KxNetNormals& normals, const Settings& settings,
                                               KxFeedback& feedback, const std::function<QString(std::int64_t)>& nameOf,
                                               kxnetsolution::ActiveMatrix& active, std::int64_t first,
                                               std::int64_t elements)
{
    using namespace kxnetsolution;
    const std::int64_t total = normals.Total();
    const std::int64_t conditions = normals.Conditions();
    std::int64_t fill = elements - normals.ElementCount();
    for (std::int64_t g = first; g <= total; ++g) {
        if (settings.reportProgress &&
            (!feedback.Progress(kxw::Format(kxnetadjust::Text(29413), g)) ||
             !feedback.Progress(settings.progressStart +
                                static_cast<double>(g) * settings.progressRange / static_cast<double>(total))))
            return -1;
        std::int64_t pivot =
            settings.pivoting ? active.LargestPivot(active.Degree(active.UnknownAt(g))) : active.LeastDegreePivot();
        if (pivot == 0) pivot = active.UnknownAt(g);
        // No usable ordinary pivot: the next condition row with one takes its place, and when none has one, a 2x2
        // pivot. The last row is checked too, so that a singular system without enough conditions is refused
        // instead of divided by almost zero.
        std::int64_t partner = 0;
        while (std::fabs(active.Diagonal(pivot)) < kSmallPivot) {
            if (m_conditionsUsed >= conditions) {
                if (g < total && active.PairPivot(g, total, pivot, partner)) break;
                if (settings.firstRun) feedback.Note(kModule, kxw::Format(kxnetadjust::Text(29414), g));
                feedback.Ask(kModule, 0, 1105, 1, kxnetadjust::Text(29415), total, total, g,
                             nameOf(active.UnknownAt(g)));
                return -1;
            }
            const std::int64_t condition = total - conditions + 1 + m_conditionsUsed++;
            if (active.PositionOf(condition) >= g) pivot = condition;
        }
        std::int64_t created = 0;
        if (partner != 0) {
            active.Exchange(g, pivot);
            active.Exchange(++g, partner);
            const double coupling = active.Coupling(pivot, partner);
            KeepPivotRow(active, pivot, partner, 1, coupling);
            KeepPivotRow(active, partner, pivot, 2, coupling);
            ++m_pairs;
            created = active.EliminatePair(pivot, partner);
            active.Release(partner);
        } else {
            active.Exchange(g, pivot);
            KeepPivotRow(active, pivot, 0, 0, 0);
            created = active.Eliminate(pivot);
        }
        fill += created;
        elements += created;
        active.Release(pivot);
        if (elements > normals.ElementCapacity()) {
            feedback.Ask(kModule, 0, 1105, 1, 1000u, normals.ElementCapacity());
            Clear();
            return -1;
        }
    }
    m_total = total;
    m_positionOf.assign(static_cast<std::size_t>(total + 1), 0);
    m_x.assign(static_cast<std::size_t>(total + 1), 0.0);
    m_order.assign(static_cast<std::size_t>(total + 1), 0);
    for (std::int64_t k = 1; k <= total; ++k) {
        m_positionOf[static_cast<std::size_t>(k)] = active.PositionOf(k);
        m_order[static_cast<std::size_t>(active.PositionOf(k))] = k;
        m_x[static_cast<std::size_t>(k)] = active.Rhs(k);
    }
    // A later run keeps a single-pivot order only: after a 2x2 pivot it finds the order as a first run does.
    if (settings.pivoting || m_pairs > 0) m_order.clear();
    m_orderElements = normals.ElementCount();
    m_orderConditionsUsed = m_conditionsUsed;
    BackSubstitute(m_x);
    m_solved = true;
    WarnOfUnneededConditions(conditions, settings, feedback);
    return fill;
}

void KxNetSolution::KeepPivotRow(const kxnetsolution::ActiveMatrix& active, std::int64_t pivot, std::int64_t partner,
                                 int pair, double coupling)
{
    const std::vector<KxNetNormals::Element>& row = active.Neighbours(pivot);
    const std::size_t first = m_columns.size();
    for (const KxNetNormals::Element& e : row) {
        if (e.column == partner) continue;
        m_columns.push_back(e.column);
        m_values.push_back(e.value);
    }
    m_pivots.push_back(PivotRow{pivot, active.Diagonal(pivot), first, m_columns.size() - first, pair, coupling});
}

void KxNetSolution::WarnOfUnneededConditions(std::int64_t conditions, const Settings& settings,
                                             KxFeedback& feedback) const
{
    if (m_conditionsUsed >= conditions || !settings.firstRun) return;
    feedback.Ask(kxnetsolution::kModule, 0, 1085, 0, kxnetadjust::Text(29416), m_conditionsUsed, conditions);
}

std::int64_t KxNetSolution::SolveInOrder(const KxNetNormals& normals, const Settings& settings, KxFeedback& feedback,
                                         kxnetsolution::HandOver* handOver)
{
    const std::int64_t bySupernodes = SolveBySupernodes(normals, settings, feedback);
    if (bySupernodes != kxnetsolution::kSmallPivotMet || !handOver) return bySupernodes;
    // At a small pivot the left-looking LDL' factorisation of the permuted matrix (Davis, "Algorithm 849: A concise
    // sparse Cholesky factorization package", 2005) finds the rows before it and the remaining matrix: the
    // elimination tree first, then row k of L from the rows before it.
    const std::int64_t n = normals.Total();
    const std::size_t size = static_cast<std::size_t>(n);
    kxnetsolution::LeftLookingFactor factor(normals, m_order);
    if (normals.ElementCount() + factor.Fill() > normals.ElementCapacity()) return kxnetsolution::kOverCapacity;
    factor.AllocateFactor();
    for (std::size_t k = 0; k < size; ++k) {
        const std::int64_t kk = static_cast<std::int64_t>(k);
        if (kk < factor.stop && settings.reportProgress &&
            (!feedback.Progress(kxw::Format(kxnetadjust::Text(29413), static_cast<std::int64_t>(k + 1))) ||
             !feedback.Progress(settings.progressStart +
                                static_cast<double>(k + 1) * settings.progressRange / static_cast<double>(n))))
            return -1;
        factor.EliminateRow(k);
        if (kk >= factor.stop) {
            factor.KeepRemainingRow(kk, *handOver);
            continue;
        }
        // Strict as the rule's choice of a candidate: a pivot it would not take hands the decision back to it.
        if (!(std::fabs(factor.diagonal[k]) > kxnetsolution::kSmallPivot)) {
            if (!handOver) return kxnetsolution::kSmallPivotMet;
            factor.stop = kk;
            factor.StartHandOver(kk, *handOver);
        }
    }
    KeepFactorRows(factor);
    if (static_cast<std::size_t>(factor.stop) < size) {
        HandOverRemainder(normals, factor.remainingElements, *handOver);
        return kxnetsolution::kSmallPivotMet;
    }
    m_conditionsUsed = m_orderConditionsUsed;
    FinishSolution(normals);
    return factor.Fill();
}

std::int64_t KxNetSolution::SolveBySupernodes(const KxNetNormals& normals, const Settings& settings,
                                              KxFeedback& feedback)
{
    auto factor = std::make_shared<KxNetSupernodalFactor>();
    factor->Analyse(normals, m_order);
    const std::int64_t fill = factor->LowerEntries() - (normals.ElementCount() - normals.Total());
    if (normals.ElementCount() + fill > normals.ElementCapacity()) return kxnetsolution::kOverCapacity;
    const std::int64_t n = normals.Total();
    bool stopped = false;
    auto progress = [&](std::int64_t done) {
        if (!settings.reportProgress) return true;
        stopped = !feedback.Progress(kxw::Format(kxnetadjust::Text(29413), done + 1)) ||
                  !feedback.Progress(settings.progressStart +
                                     static_cast<double>(done + 1) * settings.progressRange / static_cast<double>(n));
        return !stopped;
    };
    if (!factor->Factorise(kxnetsolution::kSmallPivot, progress)) {
        Clear();
        return stopped ? -1 : kxnetsolution::kSmallPivotMet;
    }
    KeepSupernodalPivots(*factor);
    m_supernodal = std::move(factor);
    m_conditionsUsed = m_orderConditionsUsed;
    FinishSolution(normals);
    return fill;
}

void KxNetSolution::KeepSupernodalPivots(const KxNetSupernodalFactor& factor)
{
    const std::size_t n = factor.Size();
    m_pivots.clear();
    m_pivots.reserve(n);
    m_columns.clear();
    m_values.clear();
    for (std::size_t g = 0; g < n; ++g)
        m_pivots.push_back(PivotRow{m_order[g + 1], factor.Pivot(static_cast<std::size_t>(factor.ColumnOfPosition(g))),
                                    0, 0});
    m_unknownOfColumn.resize(n);
    for (std::size_t p = 0; p < n; ++p)
        m_unknownOfColumn[p] = m_order[static_cast<std::size_t>(factor.PositionOfColumn(p)) + 1];
    m_lowerBySupernodes = factor.LowerEntries();
}

template <std::size_t width>
void KxNetSolution::ApplySupernodalInverse(std::vector<double>& values, std::size_t fromColumn) const
{
    const std::size_t n = m_unknownOfColumn.size();
    std::vector<double> x(n * width);
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t c = 0; c < width; ++c)
            x[p * width + c] = values[static_cast<std::size_t>(m_unknownOfColumn[p]) * width + c];
    m_supernodal->Forward<width>(x.data(), fromColumn);
    m_supernodal->Backward<width>(x.data());
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t c = 0; c < width; ++c)
            values[static_cast<std::size_t>(m_unknownOfColumn[p]) * width + c] = x[p * width + c];
}

void KxNetSolution::KeepFactorRows(kxnetsolution::LeftLookingFactor& factor)
{
    // The rows of the factor as the elimination leaves them: pivot row g holds L(i, g) * D(g), written over L (each
    // row moves down to where the rows before it end, so nothing is read after it was overwritten).
    const std::size_t kept = static_cast<std::size_t>(factor.stop);
    m_values = std::move(factor.lower);
    m_columns.resize(factor.columnStart[kept]);
    m_pivots.reserve(factor.diagonal.size());
    std::size_t written = 0;
    for (std::size_t g = 0; g < kept; ++g) {
        const std::size_t rowCount = static_cast<std::size_t>(factor.count[g]);
        m_pivots.push_back(PivotRow{m_order[g + 1], factor.diagonal[g], written, rowCount});
        for (std::size_t p = factor.columnStart[g]; p < factor.columnStart[g] + rowCount; ++p, ++written) {
            m_columns[written] = m_order[static_cast<std::size_t>(factor.lowerRows[p]) + 1];
            m_values[written] = m_values[p] * factor.diagonal[g];
        }
    }
    m_columns.resize(written);
    m_values.resize(written);
}

void KxNetSolution::HandOverRemainder(const KxNetNormals& normals, std::int64_t remainingElements,
                                      kxnetsolution::HandOver& handOver) const
{
    auto byColumn = [](const KxNetNormals::Element& a, const KxNetNormals::Element& b) { return a.column < b.column; };
    for (std::vector<KxNetNormals::Element>& row : handOver.rows)
        std::sort(row.begin(), row.end(), byColumn);
    const std::int64_t n = normals.Total();
    handOver.rhs.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (std::int64_t k = 1; k <= n; ++k)
        handOver.rhs[static_cast<std::size_t>(k)] = normals.RightHandSide(k);
    ForwardReduce(handOver.rhs);
    handOver.elements = n + static_cast<std::int64_t>(m_columns.size()) + remainingElements;
}

void KxNetSolution::FinishSolution(const KxNetNormals& normals)
{
    m_total = normals.Total();
    m_positionOf.assign(static_cast<std::size_t>(m_total + 1), 0);
    m_x.assign(static_cast<std::size_t>(m_total + 1), 0.0);
    for (std::size_t g = 0; g < m_pivots.size(); ++g)
        m_positionOf[static_cast<std::size_t>(m_pivots[g].unknown)] = static_cast<std::int64_t>(g + 1);
    for (std::int64_t k = 1; k <= m_total; ++k)
        m_x[static_cast<std::size_t>(k)] = normals.RightHandSide(k);
    ApplyInverse(m_x);
    m_solved = true;
}

void KxNetSolution::SolvePair(const PivotRow& first, const PivotRow& second, double& a, double& b)
{
    const double det = first.diagonal * second.diagonal - first.coupling * first.coupling;
    const double x = (second.diagonal * a - first.coupling * b) / det;
    b = (first.diagonal * b - first.coupling * a) / det;
    a = x;
}

void KxNetSolution::ReduceFrom(std::size_t start, std::vector<double>& values) const
{
    auto subtract = [&](const PivotRow& row, double w) {
        if (w == 0) return;
        for (std::size_t i = row.first; i < row.first + row.count; ++i)
            values[static_cast<std::size_t>(m_columns[i])] -= w * m_values[i];
    };
    for (std::size_t g = start; g < m_pivots.size(); ++g) {
        const PivotRow& row = m_pivots[g];
        double w = values[static_cast<std::size_t>(row.unknown)];
        if (row.pair == 0) {
            subtract(row, w / row.diagonal);
            continue;
        }
        const PivotRow& second = m_pivots[++g];
        double w2 = values[static_cast<std::size_t>(second.unknown)];
        SolvePair(row, second, w, w2);
        subtract(row, w);
        subtract(second, w2);
    }
}

void KxNetSolution::ApplyInverse(std::vector<double>& values) const
{
    if (m_supernodal) {
        ApplySupernodalInverse<1>(values, 0);
        return;
    }
    ForwardReduce(values);
    BackSubstitute(values);
}

void KxNetSolution::ForwardReduce(std::vector<double>& values) const
{
    ReduceFrom(0, values);
}

void KxNetSolution::BackSubstitute(std::vector<double>& values) const
{
    auto reduced = [&](const PivotRow& row) {
        double sum = values[static_cast<std::size_t>(row.unknown)];
        for (std::size_t i = row.first; i < row.first + row.count; ++i)
            sum -= m_values[i] * values[static_cast<std::size_t>(m_columns[i])];
        return sum;
    };
    for (std::size_t g = m_pivots.size(); g-- > 0;) {
        const PivotRow& row = m_pivots[g];
        if (row.pair == 0) {
            values[static_cast<std::size_t>(row.unknown)] = reduced(row) / row.diagonal;
            continue;
        }
        // The second row of a pair comes first from the back: both are solved from the block.
        const PivotRow& first = m_pivots[--g];
        double a = reduced(first);
        double b = reduced(row);
        SolvePair(first, row, a, b);
        values[static_cast<std::size_t>(first.unknown)] = a;
        values[static_cast<std::size_t>(row.unknown)] = b;
    }
}

namespace kxnetsolution
{
/// The right-hand sides of width vectors side by side at a row less its elements times the solved values.
template <std::size_t width>
std::array<double, width> ReducedSideBySide(const double* values, std::size_t row, const std::int64_t* columns,
                                            const double* elements, std::size_t count)
{
    std::array<double, width> sum;
    for (std::size_t c = 0; c < width; ++c)
        sum[c] = values[row * width + c];
    for (std::size_t i = 0; i < count; ++i) {
        const double* x = values + static_cast<std::size_t>(columns[i]) * width;
        const double m = elements[i];
        for (std::size_t c = 0; c < width; ++c)
            sum[c] -= m * x[c];
    }
    return sum;
}
} // namespace kxnetsolution

template <std::size_t width>
void KxNetSolution::ApplyInverseSideBySide(std::vector<double>& values) const
{
    // Row for row the steps of ReduceFrom and BackSubstitute, for each vector as they take it alone: a row whose
    // multiplier is 0 for a vector leaves it as it is (from vectors without -0 entries the forward pass makes
    // none, so subtracting 0 times an element changes no entry).
    double* data = values.data();
    auto subtract = [&](const PivotRow& row, const std::array<double, width>& w) {
        bool any = false;
        for (std::size_t c = 0; c < width; ++c)
            any = any || w[c] != 0;
        if (!any) return;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) {
            double* v = data + static_cast<std::size_t>(m_columns[i]) * width;
            const double m = m_values[i];
            for (std::size_t c = 0; c < width; ++c)
                v[c] -= w[c] * m;
        }
    };
    for (std::size_t g = 0; g < m_pivots.size(); ++g) {
        const PivotRow& row = m_pivots[g];
        const double* v = data + static_cast<std::size_t>(row.unknown) * width;
        std::array<double, width> w;
        if (row.pair == 0) {
            for (std::size_t c = 0; c < width; ++c)
                w[c] = v[c] / row.diagonal;
            subtract(row, w);
            continue;
        }
        const PivotRow& second = m_pivots[++g];
        const double* v2 = data + static_cast<std::size_t>(second.unknown) * width;
        std::array<double, width> w2;
        for (std::size_t c = 0; c < width; ++c) {
            w[c] = v[c];
            w2[c] = v2[c];
            SolvePair(row, second, w[c], w2[c]);
        }
        subtract(row, w);
        subtract(second, w2);
    }
    auto reduced = [&](const PivotRow& row) {
        return kxnetsolution::ReducedSideBySide<width>(data, static_cast<std::size_t>(row.unknown),
                                                       m_columns.data() + row.first, m_values.data() + row.first,
                                                       row.count);
    };
    for (std::size_t g = m_pivots.size(); g-- > 0;) {
        const PivotRow& row = m_pivots[g];
        double* v = data + static_cast<std::size_t>(row.unknown) * width;
        std::array<double, width> b = reduced(row);
        if (row.pair == 0) {
            for (std::size_t c = 0; c < width; ++c)
                v[c] = b[c] / row.diagonal;
            continue;
        }
        const PivotRow& first = m_pivots[--g];
        double* u = data + static_cast<std::size_t>(first.unknown) * width;
        std::array<double, width> a = reduced(first);
        for (std::size_t c = 0; c < width; ++c) {
            SolvePair(first, row, a[c], b[c]);
            u[c] = a[c];
            v[c] = b[c];
        }
    }
}

void KxNetSolution::ApplyInverse(std::vector<double>& values, std::size_t width) const
{
    switch (width) {
    case 1: ApplyInverse(values); break;
    case 8: m_supernodal ? ApplySupernodalInverse<8>(values, 0) : ApplyInverseSideBySide<8>(values); break;
    default: break;
    }
}

int KxNetSolution::ComputeCofactorColumn(std::int64_t k, std::vector<double>& column, KxFeedback& feedback) const
{
    column.assign(static_cast<std::size_t>(m_total + 1), 0.0);
    if (!m_solved || k < 1 || k > m_total) return 0;
    if (!m_inverse.empty()) {
        for (std::int64_t m = 1; m <= m_total; ++m)
            column[static_cast<std::size_t>(m)] =
                m_inverse[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(k - 1, m - 1, m_total))];
        return 1;
    }
    column[static_cast<std::size_t>(k)] = 1;
    const std::int64_t start = PositionOf(k);
    std::size_t first = static_cast<std::size_t>(start - 1);
    // The rows before k's are untouched by a unit column; a pair is reduced from its first row.
    if (m_pivots[first].pair == 2) --first;
    for (std::size_t g = first; g < m_pivots.size(); ++g) {
        if (m_pivots[g].pair != 0 || std::fabs(m_pivots[g].diagonal) >= kxnetsolution::kSmallPivot) continue;
        feedback.Note(kxnetsolution::kModule, kxw::Format(kxnetadjust::Text(29417), start));
        return 0;
    }
    if (m_supernodal) {
        ApplySupernodalInverse<1>(
            column, static_cast<std::size_t>(m_supernodal->ColumnOfPosition(static_cast<std::size_t>(start - 1))));
        return 1;
    }
    ReduceFrom(first, column);
    BackSubstitute(column);
    return 1;
}
