// KxTransformation: the shared dense linear algebra. Packed storage holds the upper triangle of a
// symmetric n×n matrix row by row; full storage a matrix row by row; right-hand sides column after
// column.

#include "geometry/KxTransformation.h"

#include "platform/KxFormat.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace
{
constexpr double kPivotLimit = 1e-10;

// Element access of a packed symmetric matrix in either index order.
class Packed
{
public:
    Packed(double* data, std::int64_t n) : m_data(data), m_n(n) {}
    double& operator()(std::int64_t i, std::int64_t j) const
    {
        return m_data[KxTransformation::IndexOfMatrix(i, j, m_n)];
    }

private:
    double* m_data;
    std::int64_t m_n;
};

// A row-by-row block of a work buffer.
struct Block
{
    double* data;
    std::int64_t columns;
    double& operator()(std::int64_t r, std::int64_t c) const { return data[r * columns + c]; }
};

// Reports progress at start + fraction·span; false when the caller asks to stop.
class Reporter
{
public:
    Reporter(const KxTransformation::Progress& progress, double start, double span)
        : m_progress(progress), m_start(start), m_span(span)
    {
    }
    bool At(double fraction) const { return !m_progress || m_progress(m_start + fraction * m_span) != 0; }

private:
    const KxTransformation::Progress& m_progress;
    double m_start;
    double m_span;
};

// Cholesky factorisation with rank detection: singular unknowns are moved behind the regular ones.
// The number of regular unknowns (m), or 0 / −1 as InvertMatrix returns them.
std::int64_t Factorise(const Packed& N, std::int64_t n, std::vector<std::int64_t>& singular, const Reporter& report,
                       void (*trace)(const QString&))
{
    std::int64_t m = n;
    double pivotSum = 0.0;
    std::int64_t i = 0;
    while (i < m) {
        const double a = N(i, i);
        // i counts the accepted pivots, so pivotSum / i is their mean: after pivots 4 and 2 the
        // next must exceed 3e-10. The i == 0 case avoids dividing by zero.
        const bool regular = std::fabs(a) > kPivotLimit && (i == 0 || std::fabs(a) > pivotSum / i * kPivotLimit);
        if (!regular) {
            trace(kxw::Format(QStringLiteral("Trans.InvertMatrix (Cholesky): i=%Id aii=%.10f = irregular"), i, a));
            singular.push_back(i);
            --m;
            if (m == 0)
                return 0;
            KxTransformation::ExchangeRowCol(&N(0, 0), n, i, m);
            for (std::int64_t k = m + 1; k < n; ++k)
                N(m, k) = 0.0;
            // i stays put, because the unknown just exchanged into this position has not been
            // tested yet.
            continue;
        }
        trace(kxw::Format(QStringLiteral("Trans.InvertMatrix (Cholesky): i=%Id aii=%.10f = regular"), i, a));
        // A pivot that passed the magnitude test but lies below the limit is negative: the matrix
        // is not positive semidefinite and the root would not exist.
        if (a < kPivotLimit)
            return -1;
        pivotSum += std::fabs(a);
        // Rows of the packed upper triangle are contiguous from their diagonal on.
        const double* rowI = &N(i, i);
        // Subtracts the outer product of row i while that row is still unscaled; scaling it first
        // would make f wrong. Columns run to n, so the coupling to the singular unknowns is
        // reduced too, but rows from m on are left alone. With [4 2; 2 5], f is 0.5, the second
        // pivot becomes 5 - 0.5·2 = 4, and the factor is [2 1; 0 2].
        for (std::int64_t j = i + 1; j < m; ++j) {
            const double f = rowI[j - i] / a;
            double* rowJ = &N(j, j);
            const double* fromI = rowI + (j - i);
            for (std::int64_t k = 0; k < n - j; ++k)
                rowJ[k] -= f * fromI[k];
        }
        const double root = std::sqrt(a);
        double* pivotRow = &N(i, i);
        for (std::int64_t k = 0; k < n - i; ++k)
            pivotRow[k] /= root;
        ++i;
        if (!report.At(0.4 * i / m))
            return -1;
    }
    return m;
}

// Inverts the upper triangular factor of the regular block in place, column by column from the last.
bool InvertFactor(const Packed& R, std::int64_t m, const Reporter& report)
{
    // The last column goes first because column c needs the original factor in the columns before
    // it; within column c the rows below r must already be inverted. The factor [2 1; 0 2] gives
    // 0.5 at (1, 1), then -(1·0.5)/2 = -0.25 at (0, 1), then 0.5 at (0, 0).
    for (std::int64_t c = m - 1; c >= 0; --c) {
        R(c, c) = 1.0 / R(c, c);
        for (std::int64_t r = c - 1; r >= 0; --r) {
            double sum = 0.0;
            for (std::int64_t k = r + 1; k <= c; ++k)
                sum += R(r, k) * R(k, c);
            R(r, c) = -sum / R(r, r);
        }
        if (!report.At(0.4 + 0.4 * (m - c) / m))
            return false;
    }
    return true;
}

// X = R⁻¹·R12 (m×d): N11⁻¹·N12 of the regular block and the coupling block.
void FormCoupling(const Packed& N, std::int64_t m, std::int64_t d, const Block& X)
{
    // N(r, k) is the inverted factor and N(k, m + q) still the coupling part of the factor, so
    // this has to run after InvertFactor and before either block is overwritten.
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t k = r; k < m; ++k)
                sum += N(r, k) * N(k, m + q);
            X(r, q) = sum;
        }
}

// Q11 = R⁻¹·R⁻ᵀ in place over the regular block.
void FormRegularInverse(const Packed& N, std::int64_t m)
{
    for (std::int64_t j = 0; j < m; ++j)
        for (std::int64_t k = j; k < m; ++k) {
            // Both rows are read from column k on, and what has been written in them lies left of
            // that, so no buffer is needed. The inverted factor [0.5 -0.25; 0 0.5] gives 0.25 +
            // 0.0625 = 0.3125, then -0.125 and 0.25.
            const double* rowJ = &N(j, k);
            const double* rowK = &N(k, k);
            double sum = 0.0;
            for (std::int64_t l = 0; l < m - k; ++l)
                sum += rowJ[l] * rowK[l];
            N(j, k) = sum;
        }
}

// The Moore–Penrose inverse from Q11 = N11⁻¹ and X = N11⁻¹·N12: with G = [I, X] the result is
// Gᵀ·(I + XXᵀ)⁻¹·N11⁻¹·(I + XXᵀ)⁻¹·G, formed in the blocks Q11, Q12 and Q22 of the packed matrix.
bool FormPseudoInverse(const Packed& N, std::int64_t m, std::int64_t d, const Block& X, const Block& M,
                       const Block& T, const Reporter& report)
{
    auto Q12 = [&](std::int64_t r, std::int64_t q) -> double& { return N(r, m + q); };
    if (!report.At(0.84))
        return false;
    // M = I + XᵀX is only d×d. Its inverse spares the m×m one, since (I + XXᵀ)⁻¹ = I - X·(I +
    // XᵀX)⁻¹·Xᵀ.
    for (std::int64_t p = 0; p < d; ++p)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = p == q ? 1.0 : 0.0;
            for (std::int64_t r = 0; r < m; ++r)
                sum += X(r, p) * X(r, q);
            M(p, q) = sum;
        }
    if (!report.At(0.86))
        return false;
    KxTransformation::InvertMatrix(d, M.data, 1e-15);
    if (!report.At(0.88))
        return false;
    for (std::int64_t r = 0; r < m; ++r) {  // T(r) = (Q11·X)(r), then Q12 = T·M
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t k = 0; k < m; ++k)
                sum += N(r, k) * X(k, q);
            T(0, q) = sum;
        }
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t p = 0; p < d; ++p)
                sum += T(0, p) * M(p, q);
            Q12(r, q) = sum;
        }
    }
    if (!report.At(0.90))
        return false;
    // With P = X·M·Xᵀ the target is (I - P)·Q11·(I - P). This step subtracts P·Q11 + Q11·P; the
    // term P·Q11·P is added further down, once M holds M·Xᵀ·Q11·X·M.
    for (std::int64_t j = 0; j < m; ++j)
        for (std::int64_t k = j; k < m; ++k) {
            double sum = 0.0;
            for (std::int64_t q = 0; q < d; ++q)
                sum += Q12(j, q) * X(k, q) + X(j, q) * Q12(k, q);
            N(j, k) -= sum;
        }
    if (!report.At(0.92))
        return false;
    for (std::int64_t p = 0; p < d; ++p)  // T = Q12ᵀ·X, then M := T·M
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t r = 0; r < m; ++r)
                sum += Q12(r, p) * X(r, q);
            T(p, q) = sum;
        }
    for (std::int64_t q = 0; q < d; ++q) {  // column by column: the column of M is read before it is written
        std::vector<double> column(d);
        for (std::int64_t p = 0; p < d; ++p) {
            double sum = 0.0;
            for (std::int64_t k = 0; k < d; ++k)
                sum += T(p, k) * M(k, q);
            column[p] = sum;
        }
        for (std::int64_t p = 0; p < d; ++p)
            M(p, q) = column[p];
    }
    if (!report.At(0.94))
        return false;
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t p = 0; p < d; ++p)
                sum += X(r, p) * M(p, q);
            Q12(r, q) = sum;
        }
    if (!report.At(0.96))
        return false;
    for (std::int64_t j = 0; j < m; ++j)
        for (std::int64_t k = j; k < m; ++k) {
            double sum = 0.0;
            for (std::int64_t q = 0; q < d; ++q)
                sum += Q12(j, q) * X(k, q);
            N(j, k) += sum;
        }
    if (!report.At(0.97))
        return false;
    // Q11 is final here, and the blocks left follow from it: Q12 = Q11·X and Q22 = Xᵀ·Q12. Doing
    // this earlier would carry the uncorrected Q11 into both.
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t k = 0; k < m; ++k)
                sum += N(r, k) * X(k, q);
            Q12(r, q) = sum;
        }
    if (!report.At(0.98))
        return false;
    for (std::int64_t p = 0; p < d; ++p)
        for (std::int64_t q = p; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t r = 0; r < m; ++r)
                sum += X(r, p) * Q12(r, q);
            N(m + p, m + q) = sum;
        }
    return report.At(0.99);
}
} // namespace

std::int64_t KxTransformation::IndexOfMatrix(std::int64_t i, std::int64_t j, std::int64_t n)
{
    if (i > j)
        std::swap(i, j);
    // The diagonal of row i sits at i·n - i·(i - 1)/2. For n = 3, (1, 1) is 1 + 2 - 0 = 3, and (2,
    // 1) is swapped to (1, 2), giving 4.
    return j + i * (n - 1) - i * (i - 1) / 2;
}

void KxTransformation::ExchangeRowCol(double* packed, std::int64_t n, std::int64_t a, std::int64_t b)
{
    if (a == b)
        return;
    const Packed N(packed, n);
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    for (std::int64_t i = 0; i < lo; ++i)
        std::swap(N(i, lo), N(i, hi));
    for (std::int64_t i = hi + 1; i < n; ++i)
        std::swap(N(lo, i), N(hi, i));
    std::swap(N(lo, lo), N(hi, hi));
    // Between the two indices, the elements of lo are stored in row lo and those of hi in column
    // hi, so the swap crosses over. N(lo, hi) maps onto itself and stays.
    for (std::int64_t j = lo + 1; j < hi; ++j)
        std::swap(N(j, hi), N(lo, j));
}

// Replaces the matrix by its inverse, or by the pseudoinverse when some unknowns are singular, and
// returns the number of regular unknowns: n for full rank, 0 when none is regular. A result of -1
// means a negative pivot, no memory for the buffer or a stop asked for by the callback; the matrix
// may then be partly overwritten.
std::int64_t KxTransformation::InvertMatrix(double* packed, std::int64_t n, const Progress& progress,
                                            double progressStart, double progressSpan)
{
    const Packed N(packed, n);
    const Reporter report(progress, progressStart, progressSpan);
    std::vector<std::int64_t> singular;
    const std::int64_t m = Factorise(N, n, singular, report, &KxTransformation::Trace);
    if (m <= 0)
        return m;
    if (!InvertFactor(N, m, report))
        return -1;
    const std::int64_t d = n - m;
    // One work buffer, only for a rank defect: X (m×d), M (d×d) and a d×d scratch.
    std::vector<double> work;
    if (d > 0) {
        try {
            work.assign(static_cast<std::size_t>((m + 2 * d) * d), 0.0);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        FormCoupling(N, m, d, Block{work.data(), d});
    }
    if (!report.At(0.82))
        return -1;
    FormRegularInverse(N, m);
    if (d == 0)
        return n;
    // X takes m·d values, M and T d·d each. For n = 5 and d = 2 that is 14 doubles, with M at 6
    // and T at 10.
    const Block X{work.data(), d}, M{work.data() + m * d, d}, T{work.data() + (m + d) * d, d};
    if (!FormPseudoInverse(N, m, d, X, M, T, report))
        return -1;
    // The exchanges are undone in reverse order, as a later one may have moved what an earlier one
    // placed. With n = 5 and d = 2 they went to positions 4 and 3, so 3 is undone first.
    for (std::int64_t t = d - 1, target = n - d; t >= 0; --t, ++target)
        ExchangeRowCol(packed, n, singular[static_cast<std::size_t>(t)], target);
    if (!report.At(1.0))
        return -1;
    return m;
}

// Inverts a symmetric matrix in full storage, reading only its upper triangle. Each step pivots on
// (0, 0) and shifts the rest one place up and left, so after n steps the order is back and the
// upper triangle holds the negative inverse. A later pivot below the threshold returns 0 with the
// matrix already changed.
int KxTransformation::InvertMatrix(std::int64_t n, double* matrix, double threshold)
{
    const Block A{matrix, n};
    for (std::int64_t step = 0; step < n; ++step) {
        const double p = A(0, 0);
        if (std::fabs(p) < threshold)
            return 0;
        const double c = -1.0 / p;
        for (std::int64_t j = 1; j < n; ++j)
            A(j, 0) = c * A(0, j);
        for (std::int64_t k = 1; k < n; ++k)
            for (std::int64_t j = 1; j <= k; ++j)
                A(j - 1, k - 1) = A(0, k) * A(j, 0) + A(j, k);
        for (std::int64_t j = 1; j < n; ++j)
            A(j - 1, n - 1) = -A(j, 0);
        A(n - 1, n - 1) = c;
    }
    for (std::int64_t k = 0; k < n; ++k)
        for (std::int64_t j = 0; j < k; ++j)
            A(k, j) = A(j, k);
    for (std::int64_t i = 0; i < n * n; ++i)
        matrix[i] = -matrix[i];
    return 1;
}

// Gaussian elimination with row pivoting; the solutions replace the leading entries of each
// right-hand side, and the matrix is overwritten. 0 means solved, otherwise the number of unknowns
// still open: with 4 columns, a failure at k = 2 returns 2. Needs at least one column and no fewer
// rows than columns.
std::int64_t KxTransformation::SolveGausz(double* matrix, double* rhs, std::int64_t rows, std::int64_t columns,
                                          std::int64_t rhsCount, double threshold)
{
    const Block A{matrix, columns};
    const std::int64_t n = columns;
    auto B = [&](std::int64_t c, std::int64_t r) -> double& { return rhs[c * rows + r]; };
    for (std::int64_t k = 0; k + 1 < n; ++k) {
        std::int64_t pivotRow = k;
        for (std::int64_t r = k + 1; r < rows; ++r)
            if (std::fabs(A(r, k)) > std::fabs(A(pivotRow, k)))
                pivotRow = r;
        const double pivot = A(pivotRow, k);
        if (std::fabs(pivot) < threshold)
            return n - k;
        for (std::int64_t j = k; j < n; ++j) {
            const double moved = A(pivotRow, j);
            A(pivotRow, j) = A(k, j);
            A(k, j) = moved / pivot;
        }
        for (std::int64_t c = 0; c < rhsCount; ++c) {
            const double moved = B(c, pivotRow);
            B(c, pivotRow) = B(c, k);
            B(c, k) = moved / pivot;
        }
        for (std::int64_t i = k + 1; i < rows; ++i) {
            const double f = A(i, k);
            // Both sides of row i change sign, so the equation still holds. f is read beforehand
            // because the first pass turns A(i, k) into f·1 - f = 0.
            for (std::int64_t j = k; j < n; ++j)
                A(i, j) = f * A(k, j) - A(i, j);
            for (std::int64_t c = 0; c < rhsCount; ++c)
                B(c, i) = f * B(c, k) - B(c, i);
        }
    }
    if (std::fabs(A(n - 1, n - 1)) < threshold)
        return 1;
    for (std::int64_t c = 0; c < rhsCount; ++c) {
        B(c, n - 1) /= A(n - 1, n - 1);
        for (std::int64_t r = n - 2; r >= 0; --r) {
            double sum = 0.0;
            for (std::int64_t j = r + 1; j < n; ++j)
                sum += A(r, j) * B(c, j);
            // No division here, because the rows above the last already have a unit diagonal.
            B(c, r) -= sum;
        }
    }
    // Set only after every right-hand side has been divided by the old value.
    A(n - 1, n - 1) = 1.0;
    return 0;
}
