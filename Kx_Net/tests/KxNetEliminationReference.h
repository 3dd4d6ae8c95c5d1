#pragma once
// The pivot rule of the solution done the plain way on a dense copy of the normal equations, for comparison: at each
// step every degree is counted anew from the pattern (1 + the uneliminated neighbours), the candidates are the
// uneliminated unknowns placed before the condition rows, and the eliminated rows are kept for solving. Where no
// single row has a usable pivot, the two rows with the largest coupling whose 2x2 block is usable are eliminated
// together.

#include "adjust/KxNetNormals.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kxnettest
{
struct EliminationReference
{
    bool solved = false;
    std::vector<std::int64_t> positionOf; // by unknown number
    std::int64_t conditionsUsed = 0;
    std::int64_t fill = 0;                 // new elements of the upper triangle
    std::int64_t factorElements = 0;       // diagonals included
    std::vector<std::int64_t> order;       // the unknown at each position
    std::vector<std::vector<double>> rows; // the eliminated row of each pivot (dense, by unknown number)
    std::vector<std::vector<bool>> pattern;
    std::vector<bool> pairStart; // by position: a 2x2 pivot of this position and the next
    std::int64_t pairs = 0;

    // The block of the pair at position g applied to (x, y).
    void SolvePair(std::size_t g, double& x, double& y) const
    {
        const std::size_t p = static_cast<std::size_t>(order[g]);
        const std::size_t q = static_cast<std::size_t>(order[g + 1]);
        const double a = rows[g][p], c = rows[g][q], d = rows[g + 1][q];
        const double det = a * d - c * c;
        const double u = (d * x - c * y) / det;
        y = (a * y - c * x) / det;
        x = u;
    }

    // Solves with the kept rows for a right-hand side by unknown number (index 0 unused).
    std::vector<double> Solve(std::vector<double> b) const
    {
        const std::size_t n = order.size() - 1;
        for (std::size_t g = 1; g <= n; ++g) {
            const std::size_t p = static_cast<std::size_t>(order[g]);
            if (pairStart[g]) {
                const std::size_t q = static_cast<std::size_t>(order[g + 1]);
                double x = b[p], y = b[q];
                SolvePair(g, x, y);
                for (std::size_t j = 1; j <= n; ++j)
                    b[j] -= (pattern[g][j] ? rows[g][j] * x : 0.0) + (pattern[g + 1][j] ? rows[g + 1][j] * y : 0.0);
                ++g;
                continue;
            }
            for (std::size_t j = 1; j <= n; ++j)
                if (pattern[g][j]) b[j] -= rows[g][j] / rows[g][p] * b[p];
        }
        auto reduced = [&](std::size_t g) {
            double sum = b[static_cast<std::size_t>(order[g])];
            for (std::size_t j = 1; j <= n; ++j)
                if (pattern[g][j]) sum -= rows[g][j] * b[j];
            return sum;
        };
        for (std::size_t g = n; g >= 1; --g) {
            const std::size_t p = static_cast<std::size_t>(order[g]);
            if (g > 1 && pairStart[g - 1]) {
                double x = reduced(g - 1), y = reduced(g);
                SolvePair(g - 1, x, y);
                b[static_cast<std::size_t>(order[g - 1])] = x;
                b[p] = y;
                --g;
                continue;
            }
            b[p] = reduced(g) / rows[g][p];
        }
        return b;
    }
};

inline EliminationReference EliminateByTheRule(const KxNetNormals& normals, bool pivoting)
{
    constexpr double kSmall = 1e-8;
    const std::size_t n = static_cast<std::size_t>(normals.Total());
    const std::size_t ordinaryEnd = n - static_cast<std::size_t>(normals.Conditions());
    std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 0.0));
    std::vector<std::vector<bool>> s(n + 1, std::vector<bool>(n + 1, false));
    for (std::size_t k = 1; k <= n; ++k) {
        a[k][k] = normals.Diagonal(static_cast<std::int64_t>(k));
        for (const KxNetNormals::Element& e : normals.Row(static_cast<std::int64_t>(k))) {
            const std::size_t c = static_cast<std::size_t>(e.column);
            a[k][c] = a[c][k] = e.value;
            s[k][c] = s[c][k] = true;
        }
    }
    EliminationReference r;
    r.positionOf.assign(n + 1, 0);
    r.order.assign(n + 1, 0);
    r.rows.assign(n + 1, {});
    r.pattern.assign(n + 1, std::vector<bool>(n + 1, false));
    r.pairStart.assign(n + 2, false);
    std::vector<bool> active(n + 1, true);
    for (std::size_t k = 1; k <= n; ++k)
        r.positionOf[k] = r.order[k] = static_cast<std::int64_t>(k);
    auto degree = [&](std::size_t k) {
        std::int64_t d = 1;
        for (std::size_t j = 1; j <= n; ++j)
            if (j != k && active[j] && s[k][j]) ++d;
        return d;
    };
    for (std::size_t g = 1; g <= n; ++g) {
        std::size_t pivot = 0;
        std::int64_t bestDegree = 0;
        std::int64_t bestPosition = 0;
        double bestMagnitude = -1;
        const std::int64_t limit = degree(static_cast<std::size_t>(r.order[g]));
        for (std::size_t k = 1; k <= n; ++k) {
            const std::int64_t position = r.positionOf[k];
            if (!active[k] || position > static_cast<std::int64_t>(ordinaryEnd)) continue;
            const std::int64_t d = degree(k);
            const double magnitude = std::fabs(a[k][k]);
            if (pivoting) {
                if (d > limit) continue;
                if (magnitude > bestMagnitude || (magnitude == bestMagnitude && position > bestPosition)) {
                    pivot = k;
                    bestMagnitude = magnitude;
                    bestPosition = position;
                }
                continue;
            }
            if (magnitude <= kSmall) continue;
            if (pivot == 0 || d < bestDegree || (d == bestDegree && position < bestPosition)) {
                pivot = k;
                bestDegree = d;
                bestPosition = position;
            }
        }
        if (pivot == 0) pivot = static_cast<std::size_t>(r.order[g]);
        std::size_t partner = 0;
        while (std::fabs(a[pivot][pivot]) < kSmall) {
            if (r.conditionsUsed >= normals.Conditions()) {
                // The pair of uneliminated rows with the largest usable coupling, the first by positions on ties.
                double best = 0;
                for (std::size_t i = 1; i <= n; ++i)
                    for (std::size_t j = 1; j <= n; ++j) {
                        if (!active[i] || !active[j] || !s[i][j] || r.positionOf[i] >= r.positionOf[j]) continue;
                        const double coupling = std::fabs(a[i][j]);
                        const double det = a[i][i] * a[j][j] - a[i][j] * a[i][j];
                        if (coupling <= kSmall || !(std::fabs(det) > kSmall * coupling)) continue;
                        const bool earlier =
                            r.positionOf[i] < r.positionOf[pivot] ||
                            (r.positionOf[i] == r.positionOf[pivot] && r.positionOf[j] < r.positionOf[partner]);
                        if (coupling > best || (coupling == best && earlier)) {
                            best = coupling;
                            pivot = i;
                            partner = j;
                        }
                    }
                if (partner == 0 || g == n) return r;
                break;
            }
            const std::size_t condition = ordinaryEnd + 1 + static_cast<std::size_t>(r.conditionsUsed++);
            if (r.positionOf[condition] >= static_cast<std::int64_t>(g)) pivot = condition;
        }
        auto place = [&](std::size_t at, std::size_t k) {
            const std::int64_t old = r.positionOf[k];
            const std::int64_t other = r.order[at];
            r.order[static_cast<std::size_t>(old)] = other;
            r.positionOf[static_cast<std::size_t>(other)] = old;
            r.order[at] = static_cast<std::int64_t>(k);
            r.positionOf[k] = static_cast<std::int64_t>(at);
            active[k] = false;
        };
        place(g, pivot);
        if (partner != 0) place(g + 1, partner);
        r.rows[g] = a[pivot];
        for (std::size_t j = 1; j <= n; ++j)
            r.pattern[g][j] = active[j] && s[pivot][j];
        if (partner != 0) {
            r.pairStart[g] = true;
            ++r.pairs;
            r.rows[g + 1] = a[partner];
            for (std::size_t j = 1; j <= n; ++j)
                r.pattern[g + 1][j] = active[j] && s[partner][j];
        }
        const std::size_t last = partner != 0 ? g + 1 : g;
        std::vector<bool> reached(n + 1, false);
        for (std::size_t h = g; h <= last; ++h)
            for (std::size_t j = 1; j <= n; ++j)
                if (r.pattern[h][j]) {
                    reached[j] = true;
                    ++r.factorElements;
                }
        for (std::size_t i = 1; i <= n; ++i) {
            if (!reached[i]) continue;
            // The multipliers of the pivot rows for row i, as the elimination takes them.
            double qp = a[pivot][i] / a[pivot][pivot], qq = 0;
            if (partner != 0) {
                qp = a[pivot][i];
                qq = a[partner][i];
                r.SolvePair(g, qp, qq);
            }
            for (std::size_t j = 1; j <= n; ++j) {
                if (!reached[j]) continue;
                a[i][j] -= qp * a[pivot][j] + (partner != 0 ? qq * a[partner][j] : 0.0);
                if (i < j && !s[i][j]) ++r.fill;
                if (i != j) s[i][j] = true;
            }
        }
        if (partner != 0) {
            ++r.factorElements;
            ++g;
        }
    }
    r.factorElements += static_cast<std::int64_t>(n);
    r.solved = true;
    return r;
}
} // namespace kxnettest
