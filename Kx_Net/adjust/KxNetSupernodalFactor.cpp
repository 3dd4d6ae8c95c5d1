#include "adjust/KxNetSupernodalFactor.h"

#include "adjust/KxNetDenseBlock.h"
#include "adjust/KxNetNormals.h"

#include <algorithm>

namespace kxnetsupernodalfactor
{
// The columns of one strip of an update: its rows start at the strip's first column, so only the lower triangle
// of the target's diagonal block is computed (but for the strips' own triangles).
constexpr std::size_t kUpdateStrip = 64;

/// The position (from 0) of every unknown (from 1) in the order.
std::vector<std::int32_t> PositionsOf(const std::vector<std::int64_t>& order)
{
    std::vector<std::int32_t> position(order.size(), -1);
    for (std::size_t g = 1; g < order.size(); ++g)
        position[static_cast<std::size_t>(order[g])] = static_cast<std::int32_t>(g - 1);
    return position;
}

/// Counts into starts: starts[k + 1] += counts of k become the offsets of each k.
void Accumulate(std::vector<std::size_t>& starts)
{
    for (std::size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
}
} // namespace kxnetsupernodalfactor

void KxNetSupernodalFactor::Clear()
{
    *this = KxNetSupernodalFactor();
}

void KxNetSupernodalFactor::CollectEarlierNeighbours(const KxNetNormals& normals,
                                                     const std::vector<std::int64_t>& order)
{
    const std::vector<std::int32_t> position = kxnetsupernodalfactor::PositionsOf(order);
    const std::size_t n = order.size() - 1;
    m_earlierStart.assign(n + 1, 0);
    for (std::int64_t k = 1; k <= normals.Total(); ++k) {
        const std::int32_t a = position[static_cast<std::size_t>(k)];
        for (const KxNetNormals::Element& e : normals.Row(k))
            ++m_earlierStart[static_cast<std::size_t>(std::max(a, position[static_cast<std::size_t>(e.column)])) + 1];
    }
    kxnetsupernodalfactor::Accumulate(m_earlierStart);
    m_earlier.resize(m_earlierStart[n]);
    std::vector<std::size_t> at(m_earlierStart.begin(), m_earlierStart.end() - 1);
    for (std::int64_t k = 1; k <= normals.Total(); ++k) {
        const std::int32_t a = position[static_cast<std::size_t>(k)];
        for (const KxNetNormals::Element& e : normals.Row(k)) {
            const std::int32_t b = position[static_cast<std::size_t>(e.column)];
            m_earlier[at[static_cast<std::size_t>(std::max(a, b))]++] = std::min(a, b);
        }
    }
}

void KxNetSupernodalFactor::BuildTreeAndCounts()
{
    // The pattern of row j of L is the union of the paths from each earlier neighbour of j up the tree to j (Liu's
    // row subtrees): walking them gives the parents and the column counts at the cost of the factor's entries.
    const std::size_t n = m_earlierStart.size() - 1;
    m_parentOfPosition.assign(n, -1);
    m_countOfPosition.assign(n, 0);
    std::vector<std::int32_t> flag(n, -1);
    for (std::size_t j = 0; j < n; ++j) {
        const std::int32_t jj = static_cast<std::int32_t>(j);
        flag[j] = jj;
        for (std::size_t p = m_earlierStart[j]; p < m_earlierStart[j + 1]; ++p) {
            for (std::int32_t i = m_earlier[p]; flag[static_cast<std::size_t>(i)] != jj;
                 i = m_parentOfPosition[static_cast<std::size_t>(i)]) {
                const std::size_t ii = static_cast<std::size_t>(i);
                if (m_parentOfPosition[ii] == -1) m_parentOfPosition[ii] = jj;
                ++m_countOfPosition[ii];
                flag[ii] = jj;
            }
        }
    }
    m_lowerEntries = 0;
    for (const std::int32_t c : m_countOfPosition)
        m_lowerEntries += c;
}

void KxNetSupernodalFactor::NumberInPostorder()
{
    const std::size_t n = m_parentOfPosition.size();
    // Children in ascending position, the roots likewise; a depth-first walk numbers each node after its subtree.
    std::vector<std::int32_t> firstChild(n, -1), nextSibling(n, -1);
    std::vector<std::int32_t> roots;
    for (std::size_t j = n; j-- > 0;) {
        const std::int32_t parent = m_parentOfPosition[j];
        if (parent < 0) continue;
        nextSibling[j] = firstChild[static_cast<std::size_t>(parent)];
        firstChild[static_cast<std::size_t>(parent)] = static_cast<std::int32_t>(j);
    }
    for (std::size_t j = 0; j < n; ++j)
        if (m_parentOfPosition[j] < 0) roots.push_back(static_cast<std::int32_t>(j));
    m_post.clear();
    m_post.reserve(n);
    std::vector<std::int32_t> stack;
    for (const std::int32_t root : roots) {
        stack.push_back(root);
        while (!stack.empty()) {
            const std::int32_t top = stack.back();
            const std::int32_t child = firstChild[static_cast<std::size_t>(top)];
            if (child >= 0) {
                // Descend; the child is taken off its parent's list, so the parent comes back to its next child.
                firstChild[static_cast<std::size_t>(top)] = nextSibling[static_cast<std::size_t>(child)];
                stack.push_back(child);
                continue;
            }
            m_post.push_back(top);
            stack.pop_back();
        }
    }
    m_columnOf.assign(n, 0);
    for (std::size_t p = 0; p < n; ++p)
        m_columnOf[static_cast<std::size_t>(m_post[p])] = static_cast<std::int32_t>(p);
    m_parent.assign(n, -1);
    m_count.assign(n, 0);
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t j = static_cast<std::size_t>(m_post[p]);
        m_count[p] = m_countOfPosition[j];
        if (m_parentOfPosition[j] >= 0) m_parent[p] = m_columnOf[static_cast<std::size_t>(m_parentOfPosition[j])];
    }
}

void KxNetSupernodalFactor::CollectLowerColumns(const KxNetNormals& normals, const std::vector<std::int64_t>& order)
{
    const std::vector<std::int32_t> position = kxnetsupernodalfactor::PositionsOf(order);
    const std::size_t n = m_post.size();
    auto column = [&](std::int64_t k) {
        return m_columnOf[static_cast<std::size_t>(position[static_cast<std::size_t>(k)])];
    };
    m_diagonal.assign(n, 0.0);
    m_lowerStart.assign(n + 1, 0);
    for (std::int64_t k = 1; k <= normals.Total(); ++k) {
        const std::int32_t a = column(k);
        m_diagonal[static_cast<std::size_t>(a)] = normals.Diagonal(k);
        for (const KxNetNormals::Element& e : normals.Row(k))
            ++m_lowerStart[static_cast<std::size_t>(std::min(a, column(e.column))) + 1];
    }
    kxnetsupernodalfactor::Accumulate(m_lowerStart);
    m_lowerRows.resize(m_lowerStart[n]);
    m_lowerValues.resize(m_lowerStart[n]);
    std::vector<std::size_t> at(m_lowerStart.begin(), m_lowerStart.end() - 1);
    for (std::int64_t k = 1; k <= normals.Total(); ++k) {
        const std::int32_t a = column(k);
        for (const KxNetNormals::Element& e : normals.Row(k)) {
            const std::int32_t b = column(e.column);
            const std::size_t i = at[static_cast<std::size_t>(std::min(a, b))]++;
            m_lowerRows[i] = std::max(a, b);
            m_lowerValues[i] = e.value;
        }
    }
}

void KxNetSupernodalFactor::FindSupernodes()
{
    // Column p joins the supernode of p - 1 when it is p - 1's parent, p - 1 its only child and the pattern of p
    // that of p - 1 less p: then the columns share one dense block without a single zero.
    const std::size_t n = m_post.size();
    std::vector<std::int32_t> children(n, 0);
    for (std::size_t p = 0; p < n; ++p)
        if (m_parent[p] >= 0) ++children[static_cast<std::size_t>(m_parent[p])];
    m_first.clear();
    m_supernodeOf.assign(n, 0);
    for (std::size_t p = 0; p < n; ++p) {
        const bool joins = p > 0 && m_parent[p - 1] == static_cast<std::int32_t>(p) && children[p] == 1 &&
                           m_count[p - 1] == m_count[p] + 1;
        if (!joins) m_first.push_back(static_cast<std::int32_t>(p));
        m_supernodeOf[p] = static_cast<std::int32_t>(m_first.size() - 1);
    }
    m_first.push_back(static_cast<std::int32_t>(n));
}

void KxNetSupernodalFactor::CollectSupernodeRows()
{
    // The rows of a supernode below its columns: the matrix's rows in its columns and the rows of its child
    // supernodes below their own columns, each once (their number is the count of the first column).
    const std::size_t supernodes = Supernodes();
    m_rowStart.assign(supernodes + 1, 0);
    for (std::size_t s = 0; s < supernodes; ++s)
        m_rowStart[s + 1] = m_rowStart[s] + static_cast<std::size_t>(m_count[First(s)]) + 1;
    m_rows.resize(m_rowStart[supernodes]);
    // The children of a supernode: those whose last column's parent lies in it.
    std::vector<std::size_t> childStart(supernodes + 1, 0);
    auto parentOf = [this](std::size_t c) { return m_parent[First(c + 1) - 1]; };
    for (std::size_t c = 0; c < supernodes; ++c)
        if (parentOf(c) >= 0) ++childStart[SupernodeOf(static_cast<std::size_t>(parentOf(c))) + 1];
    kxnetsupernodalfactor::Accumulate(childStart);
    std::vector<std::int32_t> children(childStart[supernodes]);
    std::vector<std::size_t> at(childStart.begin(), childStart.end() - 1);
    for (std::size_t c = 0; c < supernodes; ++c)
        if (parentOf(c) >= 0)
            children[at[SupernodeOf(static_cast<std::size_t>(parentOf(c)))]++] = static_cast<std::int32_t>(c);
    std::vector<std::int32_t> mark(m_post.size(), -1);
    for (std::size_t s = 0; s < supernodes; ++s) {
        const std::size_t first = First(s), end = First(s + 1);
        std::int32_t* rows = m_rows.data() + m_rowStart[s];
        std::size_t used = 0;
        for (std::size_t p = first; p < end; ++p)
            rows[used++] = static_cast<std::int32_t>(p);
        const std::int32_t ss = static_cast<std::int32_t>(s);
        auto take = [&](std::int32_t row) {
            if (row < static_cast<std::int32_t>(end) || mark[static_cast<std::size_t>(row)] == ss) return;
            mark[static_cast<std::size_t>(row)] = ss;
            rows[used++] = row;
        };
        for (std::size_t p = first; p < end; ++p)
            for (std::size_t i = m_lowerStart[p]; i < m_lowerStart[p + 1]; ++i)
                take(m_lowerRows[i]);
        for (std::size_t i = childStart[s]; i < childStart[s + 1]; ++i) {
            const std::size_t c = static_cast<std::size_t>(children[i]);
            for (std::size_t r = First(c + 1) - First(c); r < RowCount(c); ++r)
                take(Rows(c)[r]);
        }
        std::sort(rows + (end - first), rows + used);
    }
    m_valueStart.assign(supernodes + 1, 0);
    for (std::size_t s = 0; s < supernodes; ++s)
        m_valueStart[s + 1] = m_valueStart[s] + RowCount(s) * (First(s + 1) - First(s));
}

void KxNetSupernodalFactor::Analyse(const KxNetNormals& normals, const std::vector<std::int64_t>& order)
{
    Clear();
    CollectEarlierNeighbours(normals, order);
    BuildTreeAndCounts();
    NumberInPostorder();
    m_earlier = {};
    m_earlierStart = {};
    CollectLowerColumns(normals, order);
    FindSupernodes();
    CollectSupernodeRows();
}

void KxNetSupernodalFactor::ScatterMatrix(std::size_t s, double* block)
{
    const std::size_t first = First(s), rows = RowCount(s);
    for (std::size_t p = first; p < First(s + 1); ++p) {
        double* column = block + (p - first) * rows;
        column[p - first] += m_diagonal[p];
        for (std::size_t i = m_lowerStart[p]; i < m_lowerStart[p + 1]; ++i)
            column[m_map[static_cast<std::size_t>(m_lowerRows[i])]] += m_lowerValues[i];
    }
}

void KxNetSupernodalFactor::Queue(std::size_t d)
{
    if (m_next[d] >= RowCount(d)) return;
    const std::size_t target = SupernodeOf(static_cast<std::size_t>(Rows(d)[m_next[d]]));
    m_link[d] = m_head[target];
    m_head[target] = static_cast<std::int32_t>(d);
}

void KxNetSupernodalFactor::UpdateFrom(std::size_t d, std::size_t s, double* block)
{
    const std::int32_t* rowsD = Rows(d);
    const std::size_t nd = RowCount(d), kd = First(d + 1) - First(d);
    const std::size_t begin = m_next[d];
    const std::int32_t end = static_cast<std::int32_t>(First(s + 1));
    std::size_t stop = begin;
    while (stop < nd && rowsD[stop] < end)
        ++stop;
    const std::size_t width = stop - begin, height = nd - begin;
    // W = D L(rows of s, d)' by rows; the update -L(rows from begin, d) W a strip at a time into m_update (by
    // columns), each strip added to the target while it is still in the cache.
    const double* l = Block(d);
    const double* pivots = m_pivot.data() + First(d);
    m_w.resize(kd * width);
    for (std::size_t k = 0; k < kd; ++k)
        for (std::size_t c = 0; c < width; ++c)
            m_w[k * width + c] = pivots[k] * l[k * nd + begin + c];
    // The places of the update's rows in the target's block, looked up once for all its columns.
    const std::size_t rows = RowCount(s), first = First(s);
    m_places.resize(height);
    for (std::size_t r = 0; r < height; ++r)
        m_places[r] = m_map[static_cast<std::size_t>(rowsD[begin + r])];
    m_update.resize(height * std::min(width, kxnetsupernodalfactor::kUpdateStrip));
    for (std::size_t c0 = 0; c0 < width; c0 += kxnetsupernodalfactor::kUpdateStrip) {
        const std::size_t n = std::min(kxnetsupernodalfactor::kUpdateStrip, width - c0);
        // Column c of the strip holds rows from c0 on: row r at (c - c0) * (height - c0) + r - c0.
        const std::size_t tall = height - c0;
        KxNetDenseBlock::NegatedProduct(tall, n, kd, l + begin + c0, nd, m_w.data() + c0, width, m_update.data(),
                                        tall);
        for (std::size_t c = c0; c < c0 + n; ++c) {
            double* target = block + (static_cast<std::size_t>(rowsD[begin + c]) - first) * rows;
            const double* u = m_update.data() + (c - c0) * tall;
            for (std::size_t r = c; r < height; ++r)
                target[m_places[r]] += u[r - c0];
        }
    }
    m_next[d] = stop;
}

bool KxNetSupernodalFactor::Factorise(double smallPivot, const std::function<bool(std::int64_t)>& progress)
{
    m_factorised = false;
    const std::size_t supernodes = Supernodes();
    // Each block is cleared just before its matrix columns come in, while it is being written anyway.
    m_values = std::make_unique_for_overwrite<double[]>(BlockEntries());
    m_pivot.assign(m_post.size(), 0.0);
    m_map.assign(m_post.size(), 0);
    m_head.assign(supernodes, -1);
    m_link.assign(supernodes, -1);
    m_next.assign(supernodes, 0);
    for (std::size_t s = 0; s < supernodes; ++s) {
        for (std::size_t p = First(s); progress && p < First(s + 1); ++p)
            if (!progress(static_cast<std::int64_t>(p))) return false;
        const std::int32_t* rows = Rows(s);
        for (std::size_t r = 0; r < RowCount(s); ++r)
            m_map[static_cast<std::size_t>(rows[r])] = static_cast<std::int32_t>(r);
        double* block = m_values.get() + m_valueStart[s];
        std::fill(block, block + RowCount(s) * (First(s + 1) - First(s)), 0.0);
        ScatterMatrix(s, block);
        for (std::int32_t d = m_head[s]; d >= 0;) {
            const std::int32_t next = m_link[static_cast<std::size_t>(d)];
            UpdateFrom(static_cast<std::size_t>(d), s, block);
            Queue(static_cast<std::size_t>(d));
            d = next;
        }
        const std::size_t columns = First(s + 1) - First(s);
        if (KxNetDenseBlock::FactorTrapezoid(block, RowCount(s), columns, m_pivot.data() + First(s), smallPivot) <
            columns)
            return false;
        m_next[s] = columns;
        Queue(s);
    }
    m_w = {};
    m_update = {};
    m_places = {};
    m_factorised = true;
    return true;
}

template <std::size_t width>
void KxNetSupernodalFactor::Forward(double* x, std::size_t first) const
{
    if (first >= Size()) return;
    for (std::size_t s = SupernodeOf(first); s < Supernodes(); ++s) {
        const std::size_t rows = RowCount(s), begin = First(s);
        const std::int32_t* rowOf = Rows(s);
        const double* block = Block(s);
        for (std::size_t own = first > begin ? first - begin : 0; own < First(s + 1) - begin; ++own) {
            const double* v = x + (begin + own) * width;
            bool any = false;
            for (std::size_t c = 0; c < width; ++c)
                any = any || v[c] != 0;
            if (!any) continue;
            const double* column = block + own * rows;
            for (std::size_t r = own + 1; r < rows; ++r) {
                double* t = x + static_cast<std::size_t>(rowOf[r]) * width;
                for (std::size_t c = 0; c < width; ++c)
                    t[c] -= column[r] * v[c];
            }
        }
    }
}

template <std::size_t width>
void KxNetSupernodalFactor::Backward(double* x) const
{
    for (std::size_t s = Supernodes(); s-- > 0;) {
        const std::size_t rows = RowCount(s), begin = First(s);
        const std::int32_t* rowOf = Rows(s);
        const double* block = Block(s);
        for (std::size_t own = First(s + 1) - begin; own-- > 0;) {
            double* v = x + (begin + own) * width;
            const double d = m_pivot[begin + own];
            double sum[width];
            for (std::size_t c = 0; c < width; ++c)
                sum[c] = v[c] / d;
            const double* column = block + own * rows;
            for (std::size_t r = own + 1; r < rows; ++r) {
                const double* t = x + static_cast<std::size_t>(rowOf[r]) * width;
                for (std::size_t c = 0; c < width; ++c)
                    sum[c] -= column[r] * t[c];
            }
            for (std::size_t c = 0; c < width; ++c)
                v[c] = sum[c];
        }
    }
}

template void KxNetSupernodalFactor::Forward<1>(double*, std::size_t) const;
template void KxNetSupernodalFactor::Forward<8>(double*, std::size_t) const;
template void KxNetSupernodalFactor::Backward<1>(double*) const;
template void KxNetSupernodalFactor::Backward<8>(double*) const;
