#include "adjust/KxNetSelectedInverse.h"

#include "adjust/KxNetSolution.h"

#include <algorithm>
#include <cmath>

namespace kxnetselectedinverse
{
// A single pivot below this leaves the cofactor columns after it unresolved (as the solution's rule judges it).
constexpr double kSmallPivot = 1e-8;

struct Later
{
    std::int32_t position;
    double coupling;
};
} // namespace kxnetselectedinverse

void KxNetSelectedInverse::Clear()
{
    m_computed = false;
    m_positionOf.clear();
    m_start.clear();
    m_later.clear();
    m_values.clear();
    m_diagonal.clear();
    m_couplings.clear();
    m_slot.clear();
    m_l.clear();
    m_y.clear();
}

void KxNetSelectedInverse::CollectPattern(const KxNetSolution& solution)
{
    using kxnetselectedinverse::Later;
    const std::vector<KxNetSolution::PivotRow>& pivots = solution.m_pivots;
    const std::size_t n = pivots.size();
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
    m_start[n] = m_later.size();
}

template <std::size_t columns>
bool KxNetSelectedInverse::MultiplyLater(std::size_t g)
{
    const std::size_t begin = m_start[g], m = m_start[g + 1] - begin;
    const std::int32_t* s = m_later.data() + begin;
    std::fill(m_y.begin(), m_y.begin() + static_cast<std::ptrdiff_t>(m * columns), 0.0);
    if (m == 0) return true;
    for (std::size_t a = 0; a < m; ++a)
        m_slot[static_cast<std::size_t>(s[a])] = static_cast<std::int32_t>(a);
    const std::int32_t last = s[m - 1];
    bool closed = true;
    for (std::size_t a = 0; a < m && closed; ++a) {
        const std::size_t p = static_cast<std::size_t>(s[a]);
        const double d = m_diagonal[p];
        for (std::size_t c = 0; c < columns; ++c)
            m_y[a * columns + c] += d * m_l[a * columns + c];
        std::size_t hits = 0;
        for (std::size_t i = m_start[p]; i < m_start[p + 1] && m_later[i] <= last; ++i) {
            const std::int32_t b = m_slot[static_cast<std::size_t>(m_later[i])];
            if (b < 0) continue;
            const double z = m_values[i];
            const std::size_t bb = static_cast<std::size_t>(b);
            for (std::size_t c = 0; c < columns; ++c) {
                m_y[a * columns + c] += z * m_l[bb * columns + c];
                m_y[bb * columns + c] += z * m_l[a * columns + c];
            }
            ++hits;
        }
        closed = hits == m - 1 - a;
    }
    for (std::size_t a = 0; a < m; ++a)
        m_slot[static_cast<std::size_t>(s[a])] = -1;
    return closed;
}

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
        const double w1 = m_couplings[m_start[g] + 1 + a];
        const double w2 = m_couplings[begin + a];
        m_l[2 * a] = (w1 * second.diagonal - w2 * c) / det;
        m_l[2 * a + 1] = (w2 * first.diagonal - w1 * c) / det;
    }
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
    for (const KxNetSolution::PivotRow& pivot : pivots)
        if (pivot.pair == 0 && !(std::fabs(pivot.diagonal) >= kxnetselectedinverse::kSmallPivot)) return false;
    CollectPattern(solution);
    const std::size_t n = pivots.size();
    std::size_t widest = 0;
    for (std::size_t g = 0; g < n; ++g) {
        widest = std::max(widest, m_start[g + 1] - m_start[g]);
        for (std::size_t i = m_start[g]; i < m_start[g + 1]; ++i)
            if (m_later[i] <= static_cast<std::int32_t>(g)) return (Clear(), false);
    }
    m_values.assign(m_later.size(), 0.0);
    m_diagonal.assign(n, 0.0);
    m_slot.assign(n, -1);
    m_l.assign(2 * widest, 0.0);
    m_y.assign(2 * widest, 0.0);
    for (std::size_t g = n; g-- > 0;) {
        const bool pair = pivots[g].pair == 2;
        if (pair) --g;
        if (!(pair ? InvertPair(solution, g) : InvertSingle(solution, g))) return (Clear(), false);
    }
    m_couplings = {};
    m_slot = {};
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
    if (p == q) return m_diagonal[static_cast<std::size_t>(p)];
    if (q < p) std::swap(p, q);
    const auto begin = m_later.begin() + static_cast<std::ptrdiff_t>(m_start[static_cast<std::size_t>(p)]);
    const auto end = m_later.begin() + static_cast<std::ptrdiff_t>(m_start[static_cast<std::size_t>(p) + 1]);
    const auto it = std::lower_bound(begin, end, static_cast<std::int32_t>(q));
    if (it == end || *it != q) return std::nullopt;
    return m_values[static_cast<std::size_t>(it - m_later.begin())];
}
