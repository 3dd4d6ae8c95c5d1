#include "adjust/KxNetDenseBlock.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <vector>

namespace kxnetdenseblock
{
// The inner dimension and the rows of one cache block of the product: a block of A (256 x 120 doubles) stays in
// the second-level cache while every column of B and C passes it (a multiple of the tile's rows).
constexpr std::size_t kInnerBlock = 256;
constexpr std::size_t kRowBlock = 120;
constexpr std::size_t kTileRows = 12;
constexpr std::size_t kTileColumns = 4;
// The columns of one panel of the trapezoid's factorisation, the rows of one of the triangle's inversion (the inner
// dimension of the product that follows each).
constexpr std::size_t kPanel = 32;
constexpr std::size_t kInversePanel = 64;

// The rows x columns of a tile's sums (by columns, `height` apart) subtracted from C, or written negated over it.
void StoreTile(const double* part, std::size_t height, double* c, std::size_t ldc, std::size_t rows,
               std::size_t columns, bool overwrite)
{
    for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t i = 0; i < rows; ++i)
            c[j * ldc + i] = overwrite ? -part[j * height + i] : c[j * ldc + i] - part[j * height + i];
}

// One register tile from packed panels: C (rows x columns of 12 x 4) -= A (12 x k, packed by k) B (k x 4, packed by
// k), the sums over k in order, fused; or C = -A B when C is to be overwritten. The portable form and the one of
// processors with AVX2 and FMA give the same bits.
void SubtractTilePortable(const double* a, const double* b, std::size_t k, double* c, std::size_t ldc,
                          std::size_t rows, std::size_t columns, bool overwrite)
{
    double sum[kTileColumns][kTileRows] = {};
    for (std::size_t p = 0; p < k; ++p)
        for (std::size_t j = 0; j < kTileColumns; ++j)
            for (std::size_t i = 0; i < kTileRows; ++i)
                sum[j][i] = std::fma(a[p * kTileRows + i], b[p * kTileColumns + j], sum[j][i]);
    StoreTile(sum[0], kTileRows, c, ldc, rows, columns, overwrite);
}

__attribute__((target("avx2,fma"))) void SubtractTileAvx2(const double* a, const double* b, std::size_t k, double* c,
                                                           std::size_t ldc, std::size_t rows, std::size_t columns,
                                                           bool overwrite)
{
    // Twelve named accumulators, so that they stay in registers: column j, rows 4h .. 4h + 3 in s<j><h>.
    __m256d s00 = _mm256_setzero_pd(), s01 = s00, s02 = s00, s10 = s00, s11 = s00, s12 = s00;
    __m256d s20 = s00, s21 = s00, s22 = s00, s30 = s00, s31 = s00, s32 = s00;
    for (std::size_t p = 0; p < k; ++p, a += kTileRows, b += kTileColumns) {
        const __m256d x0 = _mm256_loadu_pd(a), x1 = _mm256_loadu_pd(a + 4), x2 = _mm256_loadu_pd(a + 8);
        __m256d w = _mm256_broadcast_sd(b);
        s00 = _mm256_fmadd_pd(x0, w, s00);
        s01 = _mm256_fmadd_pd(x1, w, s01);
        s02 = _mm256_fmadd_pd(x2, w, s02);
        w = _mm256_broadcast_sd(b + 1);
        s10 = _mm256_fmadd_pd(x0, w, s10);
        s11 = _mm256_fmadd_pd(x1, w, s11);
        s12 = _mm256_fmadd_pd(x2, w, s12);
        w = _mm256_broadcast_sd(b + 2);
        s20 = _mm256_fmadd_pd(x0, w, s20);
        s21 = _mm256_fmadd_pd(x1, w, s21);
        s22 = _mm256_fmadd_pd(x2, w, s22);
        w = _mm256_broadcast_sd(b + 3);
        s30 = _mm256_fmadd_pd(x0, w, s30);
        s31 = _mm256_fmadd_pd(x1, w, s31);
        s32 = _mm256_fmadd_pd(x2, w, s32);
    }
    alignas(32) double part[kTileColumns][kTileRows];
    const __m256d sums[kTileColumns][3] = {{s00, s01, s02}, {s10, s11, s12}, {s20, s21, s22}, {s30, s31, s32}};
    for (std::size_t j = 0; j < kTileColumns; ++j)
        for (std::size_t h = 0; h < 3; ++h)
            _mm256_store_pd(part[j] + 4 * h, sums[j][h]);
    StoreTile(part[0], kTileRows, c, ldc, rows, columns, overwrite);
}

// A register tile of 24 x 8 in AVX-512 (processors whose vector units are 512 bits wide do twice the work per step):
// the same sums in the same order per entry as the tiles above, so the same bits.
__attribute__((target("avx512f,fma"))) void SubtractTileAvx512(const double* a, const double* b, std::size_t k,
                                                               double* c, std::size_t ldc, std::size_t rows,
                                                               std::size_t columns, bool overwrite)
{
    constexpr std::size_t kRows = 24, kColumns = 8;
    __m512d s[kColumns][3];
    for (std::size_t j = 0; j < kColumns; ++j)
        s[j][0] = s[j][1] = s[j][2] = _mm512_setzero_pd();
    for (std::size_t p = 0; p < k; ++p, a += kRows, b += kColumns) {
        const __m512d x0 = _mm512_loadu_pd(a), x1 = _mm512_loadu_pd(a + 8), x2 = _mm512_loadu_pd(a + 16);
        for (std::size_t j = 0; j < kColumns; ++j) {
            const __m512d w = _mm512_set1_pd(b[j]);
            s[j][0] = _mm512_fmadd_pd(x0, w, s[j][0]);
            s[j][1] = _mm512_fmadd_pd(x1, w, s[j][1]);
            s[j][2] = _mm512_fmadd_pd(x2, w, s[j][2]);
        }
    }
    if (rows == kRows) {
        for (std::size_t j = 0; j < columns; ++j)
            for (std::size_t h = 0; h < 3; ++h) {
                double* to = c + j * ldc + 8 * h;
                // Over -0, so that an overwrite is the sums negated to the bit (-0 - s is -s, also for s = +0).
                const __m512d was = overwrite ? _mm512_set1_pd(-0.0) : _mm512_loadu_pd(to);
                _mm512_storeu_pd(to, _mm512_sub_pd(was, s[j][h]));
            }
        return;
    }
    alignas(64) double part[kColumns][kRows];
    for (std::size_t j = 0; j < kColumns; ++j)
        for (std::size_t h = 0; h < 3; ++h)
            _mm512_store_pd(part[j] + 8 * h, s[j][h]);
    StoreTile(part[0], kRows, c, ldc, rows, columns, overwrite);
}

using TileKernel = void (*)(const double*, const double*, std::size_t, double*, std::size_t, std::size_t, std::size_t,
                            bool);

// The tile kernel the processor runs best, with the shape its packed panels take.
struct TileChoice
{
    TileKernel kernel;
    std::size_t rows, columns;
};

TileChoice ChosenTile()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma")) return {SubtractTileAvx512, 24, 8};
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return {SubtractTileAvx2, 12, 4};
    return {SubtractTilePortable, kTileRows, kTileColumns};
}

// count consecutive entries of k strided lines (A's rows in its columns, B's columns in its rows) into tiles of
// `tile` entries packed by line, zeros past the end.
template <std::size_t tile>
void Pack(const double* from, std::size_t stride, std::size_t count, std::size_t k, double* packed)
{
    for (std::size_t t = 0; t < count; t += tile) {
        const std::size_t width = std::min(tile, count - t);
        for (std::size_t p = 0; p < k; ++p, packed += tile) {
            const double* line = from + p * stride + t;
            std::size_t i = 0;
            for (; i < width; ++i)
                packed[i] = line[i];
            for (; i < tile; ++i)
                packed[i] = 0;
        }
    }
}

// Rows i0 .. i0 + count - 1 of columns p0 .. p0 + k - 1 of a symmetric matrix of which only the lower triangle is
// stored, packed as Pack<tile> packs a whole one.
template <std::size_t tile>
void PackSymmetricRows(const double* a, std::size_t lda, std::size_t i0, std::size_t count, std::size_t p0,
                       std::size_t k, double* packed)
{
    // The entries on and below the diagonal run down the columns, those above it along the rows: each part is read
    // in the order it is stored.
    for (std::size_t t = 0; t < count; t += tile, packed += tile * k) {
        const std::size_t width = std::min(tile, count - t), first = i0 + t;
        for (std::size_t p = p0; p < p0 + k; ++p) {
            double* line = packed + (p - p0) * tile;
            const std::size_t lower = p > first ? std::min(p - first, width) : 0;
            for (std::size_t i = lower; i < width; ++i)
                line[i] = a[p * lda + first + i];
            for (std::size_t i = width; i < tile; ++i)
                line[i] = 0;
        }
        for (std::size_t i = 0; i < width; ++i) {
            const double* row = a + (first + i) * lda;
            for (std::size_t p = std::max(p0, first + i + 1); p < p0 + k; ++p)
                packed[(p - p0) * tile + i] = row[p];
        }
    }
}

// The product of SubtractProduct by tiles of tileRows x tileColumns, with A symmetric (its lower triangle stored,
// k = m) on request; C's entries are overwritten (C = -A B) on request.
template <bool symmetric, std::size_t tileRows, std::size_t tileColumns>
void SubtractProductByTiles(TileKernel tile, std::size_t m, std::size_t n, std::size_t k, const double* a,
                            std::size_t lda, const double* b, std::size_t ldb, double* c, std::size_t ldc,
                            bool overwrite)
{
    static_assert(kRowBlock % tileRows == 0);
    thread_local std::vector<double> packedA, packedB;
    const std::size_t groups = (n + tileColumns - 1) / tileColumns;
    if (overwrite && k == 0)
        for (std::size_t j = 0; j < n; ++j)
            std::fill(c + j * ldc, c + j * ldc + m, 0.0);
    for (std::size_t p0 = 0; p0 < k; p0 += kInnerBlock) {
        const std::size_t kc = std::min(kInnerBlock, k - p0);
        packedB.resize(groups * tileColumns * kc);
        Pack<tileColumns>(b + p0 * ldb, ldb, n, kc, packedB.data());
        for (std::size_t i0 = 0; i0 < m; i0 += kRowBlock) {
            const std::size_t height = std::min(kRowBlock, m - i0);
            packedA.resize((height + tileRows - 1) / tileRows * tileRows * kc);
            if (symmetric)
                PackSymmetricRows<tileRows>(a, lda, i0, height, p0, kc, packedA.data());
            else
                Pack<tileRows>(a + p0 * lda + i0, lda, height, kc, packedA.data());
            for (std::size_t g = 0; g < groups; ++g) {
                const std::size_t j = g * tileColumns, columns = std::min(tileColumns, n - j);
                for (std::size_t i = 0; i < height; i += tileRows)
                    tile(packedA.data() + i * kc, packedB.data() + g * tileColumns * kc, kc, c + j * ldc + i0 + i,
                         ldc, std::min(tileRows, height - i), columns, overwrite && p0 == 0);
            }
        }
    }
}

// The product by the tiles of the kernel chosen at the first call.
template <bool symmetric>
void SubtractProductOf(std::size_t m, std::size_t n, std::size_t k, const double* a, std::size_t lda, const double* b,
                       std::size_t ldb, double* c, std::size_t ldc, bool overwrite = false)
{
    static const TileChoice chosen = ChosenTile();
    if (chosen.rows == 24)
        SubtractProductByTiles<symmetric, 24, 8>(chosen.kernel, m, n, k, a, lda, b, ldb, c, ldc, overwrite);
    else
        SubtractProductByTiles<symmetric, kTileRows, kTileColumns>(chosen.kernel, m, n, k, a, lda, b, ldb, c, ldc,
                                                                   overwrite);
}

// y -= alpha x over n entries, fused; the same bits on every processor, as each step is one rounded fma.
void SubtractScaledPortable(std::size_t n, double alpha, const double* __restrict x, double* __restrict y)
{
    for (std::size_t i = 0; i < n; ++i)
        y[i] = std::fma(-x[i], alpha, y[i]);
}

__attribute__((target("avx2,fma"))) void SubtractScaledAvx2(std::size_t n, double alpha, const double* __restrict x,
                                                             double* __restrict y)
{
    for (std::size_t i = 0; i < n; ++i)
        y[i] = std::fma(-x[i], alpha, y[i]);
}

__attribute__((target("avx512f,fma"))) void SubtractScaledAvx512(std::size_t n, double alpha,
                                                                 const double* __restrict x, double* __restrict y)
{
    for (std::size_t i = 0; i < n; ++i)
        y[i] = std::fma(-x[i], alpha, y[i]);
}

using ScaledKernel = void (*)(std::size_t, double, const double*, double*);

// Chosen at the first call, not by the loader's function clones: a clone's resolver runs while the loader relocates
// a shared library, before the sanitizers' and the coverage's hooks it calls are ready (the fuzz programs ended there).
ScaledKernel ChosenScaled()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma")) return SubtractScaledAvx512;
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? SubtractScaledAvx2
                                                                             : SubtractScaledPortable;
}

void SubtractScaledFused(std::size_t n, double alpha, const double* x, double* y)
{
    static const ScaledKernel kernel = ChosenScaled();
    kernel(n, alpha, x, y);
}
} // namespace kxnetdenseblock

void KxNetDenseBlock::SubtractScaled(std::size_t n, double alpha, const double* x, double* y)
{
    kxnetdenseblock::SubtractScaledFused(n, alpha, x, y);
}

void KxNetDenseBlock::SubtractProduct(std::size_t m, std::size_t n, std::size_t k, const double* a, std::size_t lda,
                                      const double* b, std::size_t ldb, double* c, std::size_t ldc)
{
    kxnetdenseblock::SubtractProductOf<false>(m, n, k, a, lda, b, ldb, c, ldc);
}

void KxNetDenseBlock::NegatedProduct(std::size_t m, std::size_t n, std::size_t k, const double* a, std::size_t lda,
                                     const double* b, std::size_t ldb, double* c, std::size_t ldc)
{
    kxnetdenseblock::SubtractProductOf<false>(m, n, k, a, lda, b, ldb, c, ldc, true);
}

void KxNetDenseBlock::SubtractSymmetricProduct(std::size_t m, std::size_t n, const double* a, std::size_t lda,
                                               const double* b, std::size_t ldb, double* c, std::size_t ldc)
{
    kxnetdenseblock::SubtractProductOf<true>(m, n, m, a, lda, b, ldb, c, ldc);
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
                SubtractScaledFused(rows - c, raw[c - j - 1], cj + c, block + c * rows + c);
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

void KxNetDenseBlock::InvertUnitLower(std::size_t k, const double* l, std::size_t ldl, double* x)
{
    using namespace kxnetdenseblock;
    // L X = I a panel of rows at a time: the panel's rows hold I less the parts of the rows above when it is reached;
    // the substitution within the panel finishes them (row r has entries in columns 0 .. r only), then the rows below
    // lose the panel's part as one product.
    std::fill(x, x + k * k, 0.0);
    for (std::size_t r = 0; r < k; ++r)
        x[r * k + r] = 1;
    for (std::size_t i0 = 0; i0 < k; i0 += kInversePanel) {
        const std::size_t i1 = std::min(k, i0 + kInversePanel);
        for (std::size_t q = i0; q + 1 < i1; ++q)
            for (std::size_t r = q + 1; r < i1; ++r)
                SubtractScaledFused(q + 1, l[q * ldl + r], x + q * k, x + r * k);
        if (i1 < k) SubtractProduct(i1, k - i1, i1 - i0, x + i0 * k, k, l + i0 * ldl + i1, ldl, x + i1 * k, k);
    }
}
