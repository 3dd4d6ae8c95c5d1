#include "adjust/KxNetDenseBlock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxnetdenseblock
{
// The inner dimension and the rows of one cache block of the product: a block of A (256 x 128 doubles) stays in
// the second-level cache while every column of B and C passes it.
constexpr std::size_t kInnerBlock = 256;
constexpr std::size_t kRowBlock = 128;
constexpr std::size_t kTileRows = 8;
constexpr std::size_t kTileColumns = 4;
// The columns of one panel of the trapezoid's factorisation.
constexpr std::size_t kPanel = 32;

// One register tile: C (8 x 4) -= A (8 x k) B (k x 4), the sums over k in order, fused.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void
SubtractTile(const double* __restrict a, std::size_t lda, const double* __restrict b, std::size_t ldb, std::size_t k,
             double* __restrict c, std::size_t ldc)
{
    double sum[kTileColumns][kTileRows] = {};
    for (std::size_t p = 0; p < k; ++p) {
        const double* x = a + p * lda;
        const double* y = b + p * ldb;
        for (std::size_t j = 0; j < kTileColumns; ++j)
            for (std::size_t i = 0; i < kTileRows; ++i)
                sum[j][i] = std::fma(x[i], y[j], sum[j][i]);
    }
    for (std::size_t j = 0; j < kTileColumns; ++j)
        for (std::size_t i = 0; i < kTileRows; ++i)
            c[j * ldc + i] -= sum[j][i];
}

// The same for a tile at the edge (fewer rows or columns), with the same order of the sums.
void SubtractEdgeTile(std::size_t rows, std::size_t columns, const double* a, std::size_t lda, const double* b,
                      std::size_t ldb, std::size_t k, double* c, std::size_t ldc)
{
    double sum[kTileColumns][kTileRows] = {};
    for (std::size_t p = 0; p < k; ++p)
        for (std::size_t j = 0; j < columns; ++j)
            for (std::size_t i = 0; i < rows; ++i)
                sum[j][i] = std::fma(a[p * lda + i], b[p * ldb + j], sum[j][i]);
    for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t i = 0; i < rows; ++i)
            c[j * ldc + i] -= sum[j][i];
}

// y -= alpha x over n entries, fused.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void
SubtractScaled(std::size_t n, double alpha, const double* __restrict x, double* __restrict y)
{
    for (std::size_t i = 0; i < n; ++i)
        y[i] = std::fma(-x[i], alpha, y[i]);
}
} // namespace kxnetdenseblock

void KxNetDenseBlock::SubtractProduct(std::size_t m, std::size_t n, std::size_t k, const double* a, std::size_t lda,
                                      const double* b, std::size_t ldb, double* c, std::size_t ldc)
{
    using namespace kxnetdenseblock;
    for (std::size_t p0 = 0; p0 < k; p0 += kInnerBlock) {
        const std::size_t kc = std::min(kInnerBlock, k - p0);
        for (std::size_t i0 = 0; i0 < m; i0 += kRowBlock) {
            const std::size_t rowEnd = std::min(m, i0 + kRowBlock);
            for (std::size_t j = 0; j < n; j += kTileColumns) {
                const std::size_t columns = std::min(kTileColumns, n - j);
                for (std::size_t i = i0; i < rowEnd; i += kTileRows) {
                    const std::size_t rows = std::min(kTileRows, rowEnd - i);
                    const double* ta = a + p0 * lda + i;
                    const double* tb = b + p0 * ldb + j;
                    double* tc = c + j * ldc + i;
                    if (rows == kTileRows && columns == kTileColumns)
                        SubtractTile(ta, lda, tb, ldb, kc, tc, ldc);
                    else
                        SubtractEdgeTile(rows, columns, ta, lda, tb, ldb, kc, tc, ldc);
                }
            }
        }
    }
}

std::size_t KxNetDenseBlock::FactorTrapezoid(double* block, std::size_t rows, std::size_t columns, double* diagonal,
                                             double smallPivot)
{
    using namespace kxnetdenseblock;
    // W holds D L' of the panel's columns for the columns after the panel (by rows, one row per panel column).
    thread_local std::vector<double> w;
    for (std::size_t k0 = 0; k0 < columns; k0 += kPanel) {
        const std::size_t panelEnd = std::min(columns, k0 + kPanel);
        const std::size_t width = columns - panelEnd;
        w.resize((panelEnd - k0) * width);
        for (std::size_t j = k0; j < panelEnd; ++j) {
            double* cj = block + j * rows;
            const double d = cj[j];
            if (!(std::fabs(d) > smallPivot)) return j;
            diagonal[j] = d;
            // Row c of column j before the division is L(c, j) D(j), the multiplier of the update of column c.
            std::copy(cj + panelEnd, cj + columns, w.begin() + static_cast<std::ptrdiff_t>((j - k0) * width));
            double raw[kPanel];
            std::copy(cj + j + 1, cj + panelEnd, raw);
            for (std::size_t i = j + 1; i < rows; ++i)
                cj[i] /= d;
            for (std::size_t c = j + 1; c < panelEnd; ++c)
                SubtractScaled(rows - c, raw[c - j - 1], cj + c, block + c * rows + c);
        }
        // The columns after the panel, in strips whose rows start at the strip's first column.
        constexpr std::size_t kStrip = 64;
        for (std::size_t c0 = panelEnd; c0 < columns; c0 += kStrip) {
            const std::size_t n = std::min(kStrip, columns - c0);
            SubtractProduct(rows - c0, n, panelEnd - k0, block + k0 * rows + c0, rows, w.data() + (c0 - panelEnd),
                            width, block + c0 * rows + c0, rows);
        }
    }
    return columns;
}
