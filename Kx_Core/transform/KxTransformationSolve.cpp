// KxTransformation: the shared dense linear algebra. Packed storage holds the upper triangle of a
// symmetric n×n matrix row by row; full storage a matrix row by row; right-hand sides column after
// column.

#include "transform/KxTransformation.h"

#include "platform/KxFormat.h"
#include "platform/KxTrace.h"

#include <algorithm>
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

// The unpacked work matrix of the packed inversion: the upper triangle row by row with a padded row
// length (a power of two would map a column onto few cache sets); the strict lower triangle is scratch.
struct InversionWork
{
    double* data;
    std::int64_t n;
    std::int64_t ld;
    double* Row(std::int64_t i) const { return data + i * ld; }
    double& At(std::int64_t i, std::int64_t j) const { return data[i * ld + j]; }
    // Either index order, for the symmetric reads of the pseudo-inverse.
    double& operator()(std::int64_t i, std::int64_t j) const { return i <= j ? At(i, j) : At(j, i); }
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

constexpr std::int64_t kInversionPanel = 32; // pivots whose updates of the trailing rows are applied together
constexpr std::int64_t kInversionBlock = 64; // rows of a block of the triangular inverse and of its product
constexpr std::int64_t kInversionDepth = 256; // terms of a product taken per pass, so that the operands stay cached

// The operands of C(r, c) ±= Σₖ A(r, k)·B(k, c): A(r, k) = a[r·ars + k·aks], B and C row by row.
struct InversionProduct
{
    double* c;
    std::int64_t ldc;
    const double* a;
    std::int64_t ars, aks;
    const double* b;
    std::int64_t ldb;
};

// One tile of at most 4×4 elements over `depth` terms. Each element takes its terms one after the other in k
// order, each product rounded before it is added or subtracted: the roundings of successive rank-one updates.
template <bool Subtract, int Rows, int Cols>
void InversionTile(const InversionProduct& p, std::int64_t depth)
{
    double acc[Rows][Cols];
    for (int r = 0; r < Rows; ++r)
        for (int q = 0; q < Cols; ++q)
            acc[r][q] = p.c[r * p.ldc + q];
    for (std::int64_t k = 0; k < depth; ++k) {
        const double* bk = p.b + k * p.ldb;
        for (int r = 0; r < Rows; ++r) {
            const double w = p.a[r * p.ars + k * p.aks];
            for (int q = 0; q < Cols; ++q) {
                if constexpr (Subtract)
                    acc[r][q] -= w * bk[q];
                else
                    acc[r][q] += w * bk[q];
            }
        }
    }
    for (int r = 0; r < Rows; ++r)
        for (int q = 0; q < Cols; ++q)
            p.c[r * p.ldc + q] = acc[r][q];
}

// The edge tiles of fewer rows or columns, element by element with the same order of terms.
template <bool Subtract>
void InversionEdgeTile(const InversionProduct& p, std::int64_t rows, std::int64_t cols, std::int64_t depth)
{
    for (std::int64_t r = 0; r < rows; ++r)
        for (std::int64_t q = 0; q < cols; ++q) {
            double acc = p.c[r * p.ldc + q];
            for (std::int64_t k = 0; k < depth; ++k) {
                const double term = p.a[r * p.ars + k * p.aks] * p.b[k * p.ldb + q];
                acc = Subtract ? acc - term : acc + term;
            }
            p.c[r * p.ldc + q] = acc;
        }
}

// C ±= A·B over a rows × cols block and `depth` terms, in 4×4 tiles.
template <bool Subtract>
void InversionMultiply(const InversionProduct& p, std::int64_t rows, std::int64_t cols, std::int64_t depth)
{
    for (std::int64_t r = 0; r < rows; r += 4)
        for (std::int64_t q = 0; q < cols; q += 4) {
            const InversionProduct tile{p.c + r * p.ldc + q, p.ldc, p.a + r * p.ars, p.ars, p.aks, p.b + q, p.ldb};
            if (r + 4 <= rows && q + 4 <= cols)
                InversionTile<Subtract, 4, 4>(tile, depth);
            else
                InversionEdgeTile<Subtract>(tile, std::min<std::int64_t>(4, rows - r),
                                            std::min<std::int64_t>(4, cols - q), depth);
        }
}

// Exchanges unknowns a and b of the work matrix as KxTransformation::ExchangeRowCol does in packed storage.
void ExchangeInversionUnknowns(const InversionWork& A, std::int64_t a, std::int64_t b)
{
    if (a == b)
        return;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    for (std::int64_t i = 0; i < lo; ++i)
        std::swap(A.At(i, lo), A.At(i, hi));
    for (std::int64_t i = hi + 1; i < A.n; ++i)
        std::swap(A.At(lo, i), A.At(hi, i));
    std::swap(A.At(lo, lo), A.At(hi, hi));
    for (std::int64_t j = lo + 1; j < hi; ++j)
        std::swap(A.At(j, hi), A.At(lo, j));
}

// The pivots [first, end) of a panel whose rows are current but unscaled: their updates of the rows
// [end, rowsEnd) (columns from the diagonal to n), then the division of the panel rows by the roots of
// their pivots. Every element takes the updates in pivot order with the roundings of one update per pivot.
void FlushInversionPanel(const InversionWork& A, std::int64_t first, std::int64_t end, std::int64_t rowsEnd,
                         const std::vector<double>& pivots, std::vector<double>& factors)
{
    const std::int64_t depth = end - first;
    if (depth > 0 && rowsEnd > end) {
        const std::int64_t ldw = A.ld;
        for (std::int64_t p = first; p < end; ++p) // the factors f of the rows: unscaled pivot row / pivot
            for (std::int64_t j = end; j < rowsEnd; ++j)
                factors[static_cast<std::size_t>((p - first) * ldw + j)] = A.At(p, j) / pivots[p];
        for (std::int64_t c0 = end; c0 < A.n; c0 += 4 * kInversionDepth) {
            const std::int64_t c1 = std::min(A.n, c0 + 4 * kInversionDepth);
            for (std::int64_t j0 = end; j0 < rowsEnd && j0 < c1; j0 += 4) {
                const std::int64_t from = std::max(c0, j0);
                const InversionProduct p{&A.At(j0, from), A.ld, factors.data() + j0, 1, ldw, &A.At(first, from),
                                         A.ld};
                InversionMultiply<true>(p, std::min<std::int64_t>(4, rowsEnd - j0), c1 - from, depth);
            }
        }
    }
    for (std::int64_t p = first; p < end; ++p) {
        const double root = std::sqrt(pivots[p]);
        double* row = A.Row(p);
        for (std::int64_t k = p; k < A.n; ++k)
            row[k] /= root;
    }
}

// Cholesky factorisation with rank detection: singular unknowns are moved behind the regular ones.
// The number of regular unknowns (m), or 0 / −1 as InvertMatrix returns them. Right-looking over panels of
// pivots: a row is brought up to date by the pending pivots of its panel when it is reached, so that each
// diagonal is tested exactly as after one update per pivot; before a singular unknown is exchanged the
// pending updates are applied to all rows, so that the exchange sees the same matrix.
std::int64_t FactoriseInversionWork(const InversionWork& A, std::vector<std::int64_t>& singular,
                                    const Reporter& report, void (*trace)(const QString&))
{
    const std::int64_t n = A.n;
    std::vector<double> pivots(static_cast<std::size_t>(n));
    std::vector<double> factors(static_cast<std::size_t>(kInversionPanel * A.ld));
    std::int64_t m = n;
    double pivotSum = 0.0;
    std::int64_t i = 0;
    std::int64_t first = 0; // the first pivot of the open panel
    while (i < m) {
        double a = A.At(i, i);
        for (std::int64_t p = first; p < i; ++p) {
            const double f = A.At(p, i) / pivots[p];
            a -= f * A.At(p, i);
        }
        const bool regular = std::fabs(a) > kPivotLimit && (i == 0 || std::fabs(a) > pivotSum / i * kPivotLimit);
        if (!regular) {
            if (kxw::IsTraceOn())
                trace(kxw::Format(QStringLiteral("Trans.InvertMatrix (Cholesky): i=%Id aii=%.10f = irregular"), i, a));
            singular.push_back(i);
            --m;
            if (m == 0)
                return 0;
            FlushInversionPanel(A, first, i, m + 1, pivots, factors);
            first = i;
            ExchangeInversionUnknowns(A, i, m);
            for (std::int64_t k = m + 1; k < n; ++k)
                A.At(m, k) = 0.0;
            continue;
        }
        // The lines are formatted only while the trace is on: the deformation analysis inverts a small block per
        // point and step, and formatting two lines for each took a third of its localisation.
        if (kxw::IsTraceOn())
            trace(kxw::Format(QStringLiteral("Trans.InvertMatrix (Cholesky): i=%Id aii=%.10f = regular"), i, a));
        if (a < kPivotLimit)
            return -1;
        pivotSum += std::fabs(a);
        double* rowI = A.Row(i);
        for (std::int64_t p = first; p < i; ++p) {
            const double f = A.At(p, i) / pivots[p];
            const double* rowP = A.Row(p);
            for (std::int64_t k = i; k < n; ++k)
                rowI[k] -= f * rowP[k];
        }
        pivots[i] = a;
        ++i;
        if (!report.At(0.4 * i / m))
            return -1;
        if (i - first == kInversionPanel || i == m) {
            FlushInversionPanel(A, first, i, m, pivots, factors);
            first = i;
        }
    }
    return m;
}

// Inverts the upper triangular factor of the regular block in place, block rows from the last: with the
// trailing block T already inverted, the block row B of a diagonal block D becomes −D⁻¹·B·T⁻¹. Reads the
// strict lower triangle of the regular block as zeros.
bool InvertInversionFactor(const InversionWork& A, std::int64_t m, const Reporter& report)
{
    std::vector<double> scaled; // D⁻¹·B of the block row
    for (std::int64_t j1 = m; j1 > 0;) {
        const std::int64_t j0 = std::max<std::int64_t>(0, j1 - kInversionBlock);
        for (std::int64_t c = j1 - 1; c >= j0; --c) { // the diagonal block column by column from the last
            A.At(c, c) = 1.0 / A.At(c, c);
            for (std::int64_t r = c - 1; r >= j0; --r) {
                double sum = 0.0;
                for (std::int64_t k = r + 1; k <= c; ++k)
                    sum += A.At(r, k) * A.At(k, c);
                A.At(r, c) = -sum / A.At(r, r);
            }
        }
        const std::int64_t width = m - j1;
        if (width > 0) {
            scaled.assign(static_cast<std::size_t>((j1 - j0) * width), 0.0);
            for (std::int64_t r = j0; r < j1; ++r) {
                double* out = scaled.data() + (r - j0) * width;
                for (std::int64_t k = r; k < j1; ++k) {
                    const double d = A.At(r, k);
                    const double* from = &A.At(k, j1);
                    for (std::int64_t c = 0; c < width; ++c)
                        out[c] += d * from[c];
                }
            }
            for (std::int64_t r = j0; r < j1; ++r)
                std::fill_n(&A.At(r, j1), width, 0.0);
            for (std::int64_t k0 = j1; k0 < m; k0 += kInversionDepth) {
                const std::int64_t k1 = std::min(m, k0 + kInversionDepth);
                // T⁻¹(k, c) vanishes for c < k: the columns from the tile holding k0 on.
                for (std::int64_t c0 = j1 + (k0 - j1) / 4 * 4; c0 < m; c0 += 4) {
                    const std::int64_t depth = std::min(k1, c0 + 4) - k0;
                    const InversionProduct p{&A.At(j0, c0), A.ld, scaled.data() + (k0 - j1), width, 1, &A.At(k0, c0),
                                             A.ld};
                    InversionMultiply<true>(p, j1 - j0, std::min<std::int64_t>(4, m - c0), depth);
                }
            }
        }
        for (std::int64_t c = j1 - 1; c >= j0; --c)
            if (!report.At(0.4 + 0.4 * (m - c) / m))
                return false;
        j1 = j0;
    }
    return true;
}

// X = R⁻¹·R12 (m×d): N11⁻¹·N12 of the regular block and the coupling block.
void FormInversionCoupling(const InversionWork& A, std::int64_t m, std::int64_t d, const Block& X)
{
    std::vector<double> column(static_cast<std::size_t>(m));
    for (std::int64_t q = 0; q < d; ++q) {
        for (std::int64_t k = 0; k < m; ++k)
            column[k] = A.At(k, m + q);
        for (std::int64_t r = 0; r < m; ++r) {
            const double* row = A.Row(r);
            double sum = 0.0;
            for (std::int64_t k = r; k < m; ++k)
                sum += row[k] * column[k];
            X(r, q) = sum;
        }
    }
}

// Q11 = R⁻¹·R⁻ᵀ in place over the regular block, block columns from the first: the block column above the
// diagonal block takes its own triangle, then the products of the block rows to the right of it.
void FormInversionRegularInverse(const InversionWork& A, std::int64_t m)
{
    std::vector<double> packedRows; // the rows of the diagonal block right of it, column by column
    std::vector<double> square;
    for (std::int64_t i0 = 0; i0 < m; i0 += kInversionBlock) {
        const std::int64_t i1 = std::min(m, i0 + kInversionBlock), width = i1 - i0, depth = m - i1;
        for (std::int64_t r = 0; r < i0; ++r) { // Q(r, c) = Σ U(r, l)·U(c, l) over the diagonal block
            double* row = A.Row(r);
            for (std::int64_t c = i0; c < i1; ++c) {
                double sum = 0.0;
                for (std::int64_t l = c; l < i1; ++l)
                    sum += row[l] * A.At(c, l);
                row[c] = sum;
            }
        }
        packedRows.assign(static_cast<std::size_t>(depth * width), 0.0);
        for (std::int64_t c = i0; c < i1; ++c)
            for (std::int64_t l = i1; l < m; ++l)
                packedRows[static_cast<std::size_t>((l - i1) * width + (c - i0))] = A.At(c, l);
        for (std::int64_t l0 = 0; l0 < depth; l0 += kInversionDepth) {
            const std::int64_t terms = std::min(kInversionDepth, depth - l0);
            const InversionProduct above{&A.At(0, i0), A.ld, &A.At(0, i1 + l0), A.ld, 1,
                                         packedRows.data() + l0 * width, width};
            InversionMultiply<false>(above, i0, width, terms);
        }
        for (std::int64_t j = i0; j < i1; ++j) // the diagonal block's own triangle
            for (std::int64_t k = j; k < i1; ++k) {
                double sum = 0.0;
                for (std::int64_t l = k; l < i1; ++l)
                    sum += A.At(j, l) * A.At(k, l);
                A.At(j, k) = sum;
            }
        if (depth == 0)
            continue;
        square.assign(static_cast<std::size_t>(width * width), 0.0);
        const InversionProduct diagonal{square.data(), width, &A.At(i0, i1), A.ld, 1, packedRows.data(), width};
        InversionMultiply<false>(diagonal, width, width, depth);
        for (std::int64_t j = i0; j < i1; ++j)
            for (std::int64_t k = j; k < i1; ++k)
                A.At(j, k) += square[static_cast<std::size_t>((j - i0) * width + (k - i0))];
    }
}

// The Moore–Penrose inverse from Q11 = N11⁻¹ and X = N11⁻¹·N12: with G = [I, X] the result is
// Gᵀ·(I + XXᵀ)⁻¹·N11⁻¹·(I + XXᵀ)⁻¹·G, formed in the blocks Q11, Q12 and Q22 of the packed matrix.
bool FormPseudoInverse(const InversionWork& N, std::int64_t m, std::int64_t d, const Block& X, const Block& M,
                       const Block& T, const Reporter& report)
{
    auto Q12 = [&](std::int64_t r, std::int64_t q) -> double& { return N(r, m + q); };
    if (!report.At(0.84))
        return false;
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
    for (std::int64_t j = lo + 1; j < hi; ++j)
        std::swap(N(j, hi), N(lo, j));
}

std::int64_t KxTransformation::InvertMatrix(double* packed, std::int64_t n, const Progress& progress,
                                            double progressStart, double progressSpan)
{
    const Reporter report(progress, progressStart, progressSpan);
    // The work matrix: n·n doubles (and a padding per row) beside the packed matrix.
    const std::int64_t ld = n % 64 == 0 ? n + 8 : n;
    std::vector<double> unpacked;
    try {
        unpacked.assign(static_cast<std::size_t>(n * ld), 0.0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const InversionWork A{unpacked.data(), n, ld};
    for (std::int64_t i = 0; i < n; ++i)
        std::copy_n(packed + IndexOfMatrix(i, i, n), n - i, &A.At(i, i));
    std::vector<std::int64_t> singular;
    const std::int64_t m = FactoriseInversionWork(A, singular, report, &KxTransformation::Trace);
    if (m <= 0)
        return m;
    for (std::int64_t i = 1; i < m; ++i) // the products below read the lower triangle of the regular block as zeros
        std::fill_n(A.Row(i), i, 0.0);
    if (!InvertInversionFactor(A, m, report))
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
        FormInversionCoupling(A, m, d, Block{work.data(), d});
    }
    if (!report.At(0.82))
        return -1;
    FormInversionRegularInverse(A, m);
    if (d > 0) {
        const Block X{work.data(), d}, M{work.data() + m * d, d}, T{work.data() + (m + d) * d, d};
        if (!FormPseudoInverse(A, m, d, X, M, T, report))
            return -1;
    }
    for (std::int64_t i = 0; i < n; ++i)
        std::copy_n(&A.At(i, i), n - i, packed + IndexOfMatrix(i, i, n));
    if (d == 0)
        return n;
    for (std::int64_t t = d - 1, target = n - d; t >= 0; --t, ++target)
        ExchangeRowCol(packed, n, singular[static_cast<std::size_t>(t)], target);
    if (!report.At(1.0))
        return -1;
    return m;
}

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
            B(c, r) -= sum;
        }
    }
    A(n - 1, n - 1) = 1.0;
    return 0;
}
