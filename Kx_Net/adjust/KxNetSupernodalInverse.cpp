#include "adjust/KxNetSupernodalInverse.h"

#include "adjust/KxNetDenseBlock.h"
#include "adjust/KxNetSupernodalFactor.h"

#include <algorithm>

namespace kxnetsupernodalinverse
{
// The columns of one strip of the products with a triangular factor or into the lower triangle of Z(J, J): the
// strip's inner sum and its rows start at its first column, where the triangle's zeros end.
constexpr std::size_t kStrip = 64;
} // namespace kxnetsupernodalinverse

void KxNetSupernodalInverse::Clear()
{
    m_factor.reset();
    m_z.reset();
}

std::int64_t KxNetSupernodalInverse::Entries() const
{
    if (!m_factor) return 0;
    return m_factor->LowerEntries() + static_cast<std::int64_t>(m_factor->Size());
}

void KxNetSupernodalInverse::Compute(std::shared_ptr<const KxNetSupernodalFactor> factor)
{
    Clear();
    m_factor = std::move(factor);
    // Each block is cleared just before it is computed (the blocks above it are read, never those below).
    m_z = std::make_unique_for_overwrite<double[]>(m_factor->BlockEntries());
    for (std::size_t s = m_factor->Supernodes(); s-- > 0;)
        InvertSupernode(s);
    m_inverseByRows = m_scaled = m_u = m_uByRows = m_zbb = m_zbjByRows = {};
    m_place = {};
}

void KxNetSupernodalInverse::GatherBelow(std::size_t s)
{
    // The rows of B that lie in one supernode above form a run; every row of B after the run's first lies in the
    // pattern of that column, so one walk along the supernode's rows finds all their places.
    const KxNetSupernodalFactor& f = *m_factor;
    const std::size_t k = f.First(s + 1) - f.First(s), nb = f.RowCount(s) - k;
    const std::int32_t* below = f.Rows(s) + k;
    m_zbb.resize(nb * nb);
    m_place.resize(nb);
    for (std::size_t i0 = 0; i0 < nb;) {
        const std::size_t above = f.SupernodeOf(static_cast<std::size_t>(below[i0]));
        const std::size_t first = f.First(above), end = f.First(above + 1), rows = f.RowCount(above);
        const std::int32_t* rowsAbove = f.Rows(above);
        std::size_t i1 = i0;
        while (i1 < nb && static_cast<std::size_t>(below[i1]) < end)
            ++i1;
        std::size_t r = static_cast<std::size_t>(below[i0]) - first;
        for (std::size_t i = i0; i < nb; ++i) {
            while (rowsAbove[r] != below[i])
                ++r;
            m_place[i] = r;
        }
        const double* z = m_z.get() + f.BlockStart(above);
        for (std::size_t b = i0; b < i1; ++b) {
            const double* column = z + (static_cast<std::size_t>(below[b]) - first) * rows;
            for (std::size_t i = b; i < nb; ++i)
                m_zbb[b * nb + i] = column[m_place[i]];
        }
        i0 = i1;
    }
}

void KxNetSupernodalInverse::InvertSupernode(std::size_t s)
{
    const KxNetSupernodalFactor& f = *m_factor;
    const std::size_t k = f.First(s + 1) - f.First(s), n = f.RowCount(s), nb = n - k;
    const double* l = f.Block(s);
    double* z = m_z.get() + f.BlockStart(s);
    std::fill(z, z + n * k, 0.0);
    // L(J, J)^-1 by rows.
    m_inverseByRows.resize(k * k);
    KxNetDenseBlock::InvertUnitLower(k, l, n, m_inverseByRows.data());
    if (nb > 0) {
        // -U by columns, then U by rows.
        m_u.resize(nb * k);
        for (std::size_t j0 = 0; j0 < k; j0 += kxnetsupernodalinverse::kStrip) {
            const std::size_t width = std::min(kxnetsupernodalinverse::kStrip, k - j0);
            KxNetDenseBlock::NegatedProduct(nb, width, k - j0, l + j0 * n + k, n,
                                            m_inverseByRows.data() + j0 * k + j0, k, m_u.data() + j0 * nb, nb);
        }
        m_uByRows.resize(nb * k);
        for (std::size_t j = 0; j < k; ++j)
            for (std::size_t p = 0; p < nb; ++p)
                m_uByRows[p * k + j] = -m_u[j * nb + p];
        GatherBelow(s);
        // Z(B, J) = -Z(B, B) U, and by rows for the product of U' with it.
        KxNetDenseBlock::SubtractSymmetricProduct(nb, k, m_zbb.data(), nb, m_uByRows.data(), k, z + k, n);
        m_zbjByRows.resize(nb * k);
        for (std::size_t j = 0; j < k; ++j)
            for (std::size_t p = 0; p < nb; ++p)
                m_zbjByRows[p * k + j] = z[j * n + k + p];
    }
    // Z(J, J) = L(J, J)^-T D^-1 L(J, J)^-1 - U' Z(B, J).
    m_scaled.resize(k * k);
    for (std::size_t m = 0; m < k; ++m) {
        const double d = f.Pivot(f.First(s) + m);
        for (std::size_t j = 0; j < k; ++j)
            m_scaled[m * k + j] = -m_inverseByRows[m * k + j] / d;
    }
    for (std::size_t j0 = 0; j0 < k; j0 += kxnetsupernodalinverse::kStrip) {
        const std::size_t width = std::min(kxnetsupernodalinverse::kStrip, k - j0);
        double* target = z + j0 * n + j0;
        // Row r of L(J, J)^-T meets column c of D^-1 L(J, J)^-1 from max(r, c) on: blocks of rows start their sums
        // at their first row.
        for (std::size_t r0 = j0; r0 < k; r0 += kxnetsupernodalinverse::kStrip)
            KxNetDenseBlock::SubtractProduct(std::min(kxnetsupernodalinverse::kStrip, k - r0), width, k - r0,
                                             m_inverseByRows.data() + r0 * k + r0, k, m_scaled.data() + r0 * k + j0,
                                             k, z + j0 * n + r0, n);
        if (nb > 0)
            KxNetDenseBlock::SubtractProduct(k - j0, width, nb, m_uByRows.data() + j0, k, m_zbjByRows.data() + j0, k,
                                             target, n);
    }
}

std::optional<double> KxNetSupernodalInverse::At(std::size_t a, std::size_t b) const
{
    if (!m_factor || a >= m_factor->Size() || b >= m_factor->Size()) return std::nullopt;
    std::size_t p = static_cast<std::size_t>(m_factor->ColumnOfPosition(a));
    std::size_t q = static_cast<std::size_t>(m_factor->ColumnOfPosition(b));
    if (q < p) std::swap(p, q);
    const std::size_t s = m_factor->SupernodeOf(p), own = p - m_factor->First(s), n = m_factor->RowCount(s);
    const std::int32_t* rows = m_factor->Rows(s);
    const std::int32_t* at = std::lower_bound(rows + own, rows + n, static_cast<std::int32_t>(q));
    if (at == rows + n || *at != static_cast<std::int32_t>(q)) return std::nullopt;
    return m_z[m_factor->BlockStart(s) + own * n + static_cast<std::size_t>(at - rows)];
}
