#pragma once
// The pivot rule of the solution done the plain way on a dense copy of the normal equations, for comparison: at each
// step every degree is counted anew from the pattern (1 + the uneliminated neighbours), the candidates are the
// uneliminated unknowns placed before the condition rows, and the eliminated rows are kept for solving.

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

    // Solves with the kept rows for a right-hand side by unknown number (index 0 unused).
    std::vector<double> Solve(std::vector<double> b) const
    {
        const std::size_t n = order.size() - 1;
        for (std::size_t g = 1; g <= n; ++g) {
            const std::size_t p = static_cast<std::size_t>(order[g]);
            for (std::size_t j = 1; j <= n; ++j)
                if (pattern[g][j]) b[j] -= rows[g][j] / rows[g][p] * b[p];
        }
        for (std::size_t g = n; g >= 1; --g) {
            const std::size_t p = static_cast<std::size_t>(order[g]);
            double sum = b[p];
            for (std::size_t j = 1; j <= n; ++j)
                if (pattern[g][j]) sum -= rows[g][j] * b[j];
            b[p] = sum / rows[g][p];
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
        while (std::fabs(a[pivot][pivot]) < kSmall) {
            if (r.conditionsUsed >= normals.Conditions()) return r;
            const std::size_t condition = ordinaryEnd + 1 + static_cast<std::size_t>(r.conditionsUsed++);
            if (r.positionOf[condition] >= static_cast<std::int64_t>(g)) pivot = condition;
        }
        const std::int64_t old = r.positionOf[pivot];
        const std::int64_t other = r.order[g];
        r.order[static_cast<std::size_t>(old)] = other;
        r.positionOf[static_cast<std::size_t>(other)] = old;
        r.order[g] = static_cast<std::int64_t>(pivot);
        r.positionOf[pivot] = static_cast<std::int64_t>(g);
        active[pivot] = false;
        r.rows[g] = a[pivot];
        for (std::size_t j = 1; j <= n; ++j)
            r.pattern[g][j] = active[j] && s[pivot][j];
        const double m = a[pivot][pivot];
        for (std::size_t i = 1; i <= n; ++i) {
            if (!r.pattern[g][i]) continue;
            ++r.factorElements;
            const double q = a[pivot][i] / m; // from the pivot's row, as the elimination takes it
            for (std::size_t j = 1; j <= n; ++j) {
                if (!r.pattern[g][j]) continue;
                a[i][j] -= q * a[pivot][j];
                if (i < j && !s[i][j]) ++r.fill;
                if (i != j) s[i][j] = true;
            }
        }
    }
    r.factorElements += static_cast<std::int64_t>(n);
    r.solved = true;
    return r;
}
} // namespace kxnettest
