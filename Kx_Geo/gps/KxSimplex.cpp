/*
 * Solves a weighted L1 fit in place on arrays the caller owns. Solve sets signs and costs, then
 * repeats ChoosePivot and Pivot through two stages, and SignResult turns the outcome into the
 * positive numbering that Unknowns reads. The tableau is condensed: a basic variable has no stored
 * column, so basic and nonbasic alone tell what a row or column stands for and must change
 * together with the entries. Between pivots m_z is minus the objective and no right side is
 * negative.
 */
#include "KxSimplex.h"

#include <array>
#include <cmath>

// The method follows the two-stage tableau simplex of Barrodale and Roberts for L1 fits: the unknowns are free
// (each column switches between a variable and its complement instead of carrying both), the residuals of the rows
// are the slack variables. One deviation from the plain statement of the method: a pivot is refused when the
// objective it would reach (z + cost·bᵣ/p, with the step bᵣ/p the pivot moves by) were negative; tested with bᵣ
// before the division the guard refuses the first pivot of ordinary line fits.

namespace KxSimplexSteps
{
/// Tableau entries of smaller magnitude are zeros left by rounding: they neither pivot nor limit a step.
constexpr double kZero = 1e-12;
/// Ratios at or above this bound no step.
constexpr double kNoRatio = 1e20;
/// Stage 2 compares the objective with the one this many iterations earlier.
constexpr int kStallSpan = 8;
/// ... from this iteration on.
constexpr int kStallFrom = 10;
} // namespace KxSimplexSteps

// For m = 3 and n = 2 the numbers 1-2 and 3-4 are the two parts of the unknowns, 5-7 and 8-10
// those of the residuals; number 6 gives kResidualPlus, base 1 and complement 9. The number is not
// checked and must lie in 1..2n+2m.
std::int64_t KxSimplex::GetVarKind(std::int64_t m, std::int64_t n, std::int64_t number, int* kind, std::int64_t* base)
{
    int k = 0;
    std::int64_t index = 0;
    std::int64_t complement = 0;
    if (number <= n) {
        k = kUnknownPlus, index = number - 1, complement = number + n;
    } else if (number <= 2 * n) {
        k = kUnknownMinus, index = number - n - 1, complement = number - n;
    } else if (number <= 2 * n + m) {
        k = kResidualPlus, index = number - 2 * n - 1, complement = number + m;
    } else {
        k = kResidualMinus, index = number - 2 * n - m - 1, complement = number - m;
    }
    if (kind) *kind = k;
    if (base) *base = index;
    return complement;
}

// Needs the numbering SignResult leaves: a row still holding a negative part (n+1..2n) would be
// passed over and its unknown read as 0.
void KxSimplex::Unknowns(const std::int64_t* basic, const double* b, std::int64_t m, std::int64_t n, double* x)
{
    for (std::int64_t j = 0; j < n; ++j)
        x[j] = 0;
    for (std::int64_t i = 0; i < m; ++i)
        if (basic[i] >= 1 && basic[i] <= n) x[basic[i] - 1] = b[i];
}

int KxSimplex::Solve(double* A, double* b, double* cost, const double* w, std::int64_t* basic, std::int64_t* nonbasic,
                     std::int64_t stride, std::int64_t m, std::int64_t n, double info[5], double tolerance)
{
    using namespace KxSimplexSteps;
    m_A = A, m_b = b, m_cost = cost, m_w = w, m_basic = basic, m_nonbasic = nonbasic;
    m_stride = stride, m_m = m, m_n = n;
    info[2] = info[3] = info[4] = 0;
    for (std::int64_t i = 0; i < m; ++i)
        basic[i] = 2 * n + m + i + 1;
    for (std::int64_t j = 0; j < n; ++j)
        nonbasic[j] = j + 1;
    m_z = 0;
    for (std::int64_t i = 0; i < m; ++i) {
        // At x = 0 a right side of -3 means a residual of +3, so the negated row starts with its
        // positive residual as basic variable; the other rows keep the negative one.
        if (b[i] < 0) {
            NegateRow(i);
            basic[i] = 2 * n + i + 1;
        }
        m_z -= w[i] * b[i];
    }
    info[0] = -m_z;
    info[1] = -m_z;
    m_scale = std::max(1.0, info[0]);
    for (std::int64_t j = 0; j < n; ++j) {
        // Summed after the sign changes above, since the costs refer to the negated rows: weights
        // 1 and 2 with entries 3 and -1 give 3 - 2 = 1.
        double c = 0;
        for (std::int64_t i = 0; i < m; ++i)
            c += w[i] * At(i, j);
        cost[j] = c;
    }

    std::array<double, kStallSpan + 1> recent{};
    int stage = 1;
    std::int64_t stage1 = 0;
    std::int64_t stage2 = 0;
    for (;;) {
        const Choice choice = ChoosePivot(stage);
        if (choice.entering == 0 || choice.row == 0) {
            if (stage == 2) break;
            stage = 2;
            continue;
        }
        if (stage == 1) {
            ++stage1;
        } else {
            ++stage2;
            // The ring has nine slots and m_z still belongs to the previous iteration: at
            // iteration 10 slot 1 holds the objective of iteration 1, compared with that of
            // iteration 9. A refused pivot changes nothing and is chosen again, so this test needs
            // a tolerance above 0 to end the loop.
            if (stage2 >= kStallFrom && std::abs(-m_z - recent[stage2 % (kStallSpan + 1)]) < tolerance) break;
        }
        Pivot(choice.row, choice.entering);
        info[stage] = -m_z;
        if (stage == 2) recent[stage2 % (kStallSpan + 1)] = -m_z;
        if (stage == 1 && stage1 >= n) stage = 2;
    }
    info[2] = -m_z;
    info[3] = static_cast<double>(stage1);
    info[4] = static_cast<double>(stage2);
    SignResult();
    return 0;
}

KxSimplex::Choice KxSimplex::ChoosePivot(int stage) const
{
    Choice choice;
    std::int64_t column = -1;
    std::int64_t entering = 0;
    int direction = 0;
    if (!ChooseColumn(stage, &column, &entering, &direction)) return choice;
    const std::int64_t row = ChooseRow(column, direction);
    if (row < 0) return choice;
    choice.entering = entering;
    choice.row = row + 1;
    return choice;
}

bool KxSimplex::ChooseColumn(int stage, std::int64_t* column, std::int64_t* entering, int* direction) const
{
    double best = 0;
    for (std::int64_t j = 0; j < m_n; ++j) {
        int kind = 0;
        std::int64_t base = 0;
        const std::int64_t complement = GetVarKind(m_m, m_n, m_nonbasic[j], &kind, &base);
        const bool unknown = kind == kUnknownPlus || kind == kUnknownMinus;
        if (unknown != (stage == 1)) continue;
        const double up = m_cost[j];
        // The costs of a residual and its complement add up to -2w: cost -0.5 with weight 0.1
        // gives the complement 0.5 - 0.2 = 0.3, so it may enter. Unknowns carry no weight and just
        // change sign.
        const double down = unknown ? -m_cost[j] : -m_cost[j] - 2 * m_w[base];
        if (up > best) {
            best = up, *column = j, *entering = m_nonbasic[j], *direction = 1;
        }
        if (down > best) {
            best = down, *column = j, *entering = complement, *direction = -1;
        }
    }
    return best > 0;
}

std::int64_t KxSimplex::ChooseRow(std::int64_t column, int direction) const
{
    using namespace KxSimplexSteps;
    std::int64_t leaving = -1;
    double smallest = kNoRatio;
    for (std::int64_t r = 0; r < m_m; ++r) {
        int kind = 0;
        GetVarKind(m_m, m_n, m_basic[r], &kind);
        // Unknowns are free in sign, so they set no limit to the step and stay in the basis once
        // they have entered; only residuals leave.
        if (kind != kResidualPlus && kind != kResidualMinus) continue;
        const double a = direction * At(r, column);
        if (a <= kZero) continue;
        const double ratio = m_b[r] / a;
        if (ratio < smallest) {
            smallest = ratio;
            leaving = r;
        }
    }
    return leaving;
}

std::int64_t KxSimplex::ColumnOf(std::int64_t variable, bool* flip) const
{
    const std::int64_t complement = GetVarKind(m_m, m_n, variable);
    for (std::int64_t j = 0; j < m_n; ++j) {
        if (m_nonbasic[j] == variable) {
            *flip = false;
            return j;
        }
        if (m_nonbasic[j] == complement) {
            *flip = true;
            return j;
        }
    }
    return -1;
}

double KxSimplex::ComplementCost(std::int64_t column) const
{
    int kind = 0;
    std::int64_t base = 0;
    GetVarKind(m_m, m_n, m_nonbasic[column], &kind, &base);
    const bool residual = kind == kResidualPlus || kind == kResidualMinus;
    return residual ? -m_cost[column] - 2 * m_w[base] : -m_cost[column];
}

bool KxSimplex::Pivot(std::int64_t row, std::int64_t entering)
{
    using namespace KxSimplexSteps;
    const std::int64_t r = row - 1;
    bool flip = false;
    const std::int64_t col = ColumnOf(entering, &flip);
    if (col < 0 || r < 0 || r >= m_m) return false;
    const double p = flip ? -At(r, col) : At(r, col);
    if (std::abs(p) <= kZero) return false;
    const double C = flip ? ComplementCost(col) : m_cost[col];
    // With z = -10, C = 2, b = 6 and p = 3 the new z is -10 + 2 * 2 = -6, and the pivot goes
    // ahead.
    if (m_z + C * m_b[r] / p > kZero * m_scale) return false;
    // The refusals all lie above, so a refused pivot leaves the tableau untouched. Entering as the
    // complement reverses the column's signs.
    if (flip) {
        m_cost[col] = C;
        for (std::int64_t i = 0; i < m_m; ++i)
            At(i, col) = -At(i, col);
        m_nonbasic[col] = entering;
    }
    // The pivot row stays undivided until the other rows are done, because q already contains the
    // division by p.
    for (std::int64_t k = 0; k < m_m; ++k) {
        if (k == r || At(k, col) == 0) continue;
        const double q = At(k, col) / p;
        for (std::int64_t j = 0; j < m_n; ++j)
            At(k, j) -= q * At(r, j);
        At(k, col) = -q;
        m_b[k] -= q * m_b[r];
        // Rows of unknowns took no part in the ratio test and can drop below zero here; switching
        // to the complement keeps every right side non-negative, which ChooseRow relies on.
        if (m_b[k] < 0) {
            NegateRow(k);
            m_basic[k] = GetVarKind(m_m, m_n, m_basic[k]);
        }
    }
    for (std::int64_t j = 0; j < m_n; ++j)
        At(r, j) /= p;
    At(r, col) = 1 / p;
    m_b[r] /= p;
    // Cleared first so that the loop below leaves -C / p here, the cost of the leaving variable
    // that takes over this column.
    m_cost[col] = 0;
    m_z += C * m_b[r];
    for (std::int64_t j = 0; j < m_n; ++j)
        m_cost[j] -= C * At(r, j);
    m_nonbasic[col] = m_basic[r];
    m_basic[r] = entering;
    return true;
}

void KxSimplex::NegateRow(std::int64_t row)
{
    for (std::int64_t j = 0; j < m_n; ++j)
        At(row, j) = -At(row, j);
    m_b[row] = -m_b[row];
}

void KxSimplex::SignResult()
{
    // Only b and basic are converted, not the row's entries, so no pivot may follow. A negative
    // part of 2.5 becomes its unknown with -2.5.
    for (std::int64_t i = 0; i < m_m; ++i) {
        int kind = 0;
        const std::int64_t complement = GetVarKind(m_m, m_n, m_basic[i], &kind);
        if (kind == kUnknownMinus || kind == kResidualMinus) {
            m_basic[i] = complement;
            m_b[i] = -m_b[i];
        }
    }
}
