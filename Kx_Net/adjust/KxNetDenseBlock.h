#pragma once
// KxNetDenseBlock: the dense kernels of the supernodal factorisation and of its inverse on the pattern - the product
// that subtracts A B from C (register tiles over packed cache blocks of the inner dimension and of the rows: 24 x 8
// in AVX-512 where the processor has it, else 12 x 4, in AVX2 where it has that), the
// LDL' factorisation of a trapezoid (a square block with the rows below it, in panels whose trailing update is that
// product) and the inversion of a unit lower triangle (in panels likewise). Matrices are stored by columns with a leading dimension; the
// second factor of the product by rows. Every multiply-add is one fused step (std::fma) and each entry's sum runs
// over the inner dimension in order whatever the tile, so the results are the same bits on every processor,
// whichever kernel the program chose at its start.

#include <cstddef>

class KxNetDenseBlock
{
public:
    /// C (m x n, by columns, ldc) -= A (m x k, by columns, lda) times B (k x n, by rows, ldb).
    static void SubtractProduct(std::size_t m, std::size_t n, std::size_t k, const double* a, std::size_t lda,
                                const double* b, std::size_t ldb, double* c, std::size_t ldc);
    /// C = -A B (C's entries are overwritten, never read), in the same sums.
    static void NegatedProduct(std::size_t m, std::size_t n, std::size_t k, const double* a, std::size_t lda,
                               const double* b, std::size_t ldb, double* c, std::size_t ldc);
    /// The same with A symmetric (m x m) of which only the lower triangle is read.
    static void SubtractSymmetricProduct(std::size_t m, std::size_t n, const double* a, std::size_t lda,
                                         const double* b, std::size_t ldb, double* c, std::size_t ldc);
    /// The inverse X of the unit lower triangle of the first k columns of l (by columns, ldl; the entries on and above
    /// the diagonal are not read), written by rows: X(r, c) at x[r * k + c], zero above the diagonal.
    static void InvertUnitLower(std::size_t k, const double* l, std::size_t ldl, double* x);
    /// y (n entries) -= alpha x.
    static void SubtractScaled(std::size_t n, double alpha, const double* x, double* y);
    /// Factorises the first `columns` columns of the block (rows x columns by columns, the diagonal block on top) as
    /// L D L': L (unit lower, below the diagonal) is written over the block, D into diagonal. Only the lower
    /// triangle of the diagonal block is read and written below it; the upper triangle may be overwritten. Returns
    /// the column of the first pivot whose magnitude does not exceed smallPivot (the rest is then undefined), or
    /// `columns` when all are usable.
    static std::size_t FactorTrapezoid(double* block, std::size_t rows, std::size_t columns, double* diagonal,
                                       double smallPivot);
};
