// The supernodal factorisation and its inverse on the pattern against a dense LDL' in long double of the same
// matrix in the same order (a plain elimination written here, with its own symbolic fill), and the dense kernels
// against long double sums: sizes across the kernels' tiles, panels and cache blocks.

#include "adjust/KxNetDenseBlock.h"
#include "adjust/KxNetNormals.h"
#include "adjust/KxNetObsRow.h"
#include "adjust/KxNetSolutionOrder.h"
#include "adjust/KxNetSupernodalFactor.h"
#include "adjust/KxNetSupernodalInverse.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxnetsupernodalfactortest
{
/// A reproducible sequence in [-1, 1).
class Numbers
{
public:
    explicit Numbers(std::uint64_t seed) : m_state(seed) {}
    double Next()
    {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(m_state >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    std::uint64_t m_state;
};

struct ProductCase
{
    std::size_t m, n, k;
    bool symmetric = false; ///< A (m x m) symmetric, only its lower triangle stored
};

class KxNetDenseProductTest : public ::testing::TestWithParam<ProductCase>
{
};

TEST_P(KxNetDenseProductTest, SubtractsTheProductAsLongDoubleSumsDo)
{
    // Plain names, not a structured binding: the lambdas below capture them, which clang 14 refuses for bindings.
    const ProductCase& param = GetParam();
    const std::size_t m = param.m, n = param.n, k = param.k;
    const bool symmetric = param.symmetric;
    // Leading dimensions wider than the matrices, so that a kernel reading past a column is seen.
    const std::size_t lda = m + 3, ldb = n + 2, ldc = m + 5;
    Numbers random(m * 1000003u + n * 1009u + k);
    std::vector<double> a(lda * k), b(ldb * k), c(ldc * n);
    for (double& v : a)
        v = random.Next();
    for (double& v : b)
        v = random.Next();
    for (double& v : c)
        v = random.Next();
    const std::vector<double> before = c;
    // A symmetric matrix's upper triangle is spoilt: it must not be read.
    const std::vector<double> whole = a;
    auto at = [&](std::size_t i, std::size_t p) { return symmetric && i < p ? whole[i * lda + p] : whole[p * lda + i]; };
    if (symmetric) {
        for (std::size_t p = 0; p < k; ++p)
            for (std::size_t i = 0; i < p; ++i)
                a[p * lda + i] = 1e300;
        KxNetDenseBlock::SubtractSymmetricProduct(m, n, a.data(), lda, b.data(), ldb, c.data(), ldc);
    } else {
        KxNetDenseBlock::SubtractProduct(m, n, k, a.data(), lda, b.data(), ldb, c.data(), ldc);
    }
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < ldc; ++i) {
            long double expected = before[j * ldc + i];
            if (i < m)
                for (std::size_t p = 0; p < k; ++p)
                    expected -= static_cast<long double>(at(i, p)) * b[p * ldb + j];
            ASSERT_NEAR(c[j * ldc + i], static_cast<double>(expected), 1e-14 * static_cast<double>(k + 1))
                << "row " << i << " column " << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KxNetDenseProductTest,
                         ::testing::Values(ProductCase{1, 1, 1}, ProductCase{8, 4, 3}, ProductCase{7, 3, 5},
                                           ProductCase{9, 5, 17}, ProductCase{130, 9, 300},
                                           ProductCase{300, 70, 600}, ProductCase{9, 5, 9, true},
                                           ProductCase{300, 70, 300, true}));

class KxNetDenseNegatedProductTest : public ::testing::TestWithParam<ProductCase>
{
};

TEST_P(KxNetDenseNegatedProductTest, OverwritesTheBlockWithTheNegatedProduct)
{
    const std::size_t m = GetParam().m, n = GetParam().n, k = GetParam().k;
    const std::size_t lda = m + 3, ldb = n + 2, ldc = m + 5;
    Numbers random(m * 7919u + n * 104729u + k);
    std::vector<double> a(lda * k), b(ldb * k);
    for (double& v : a)
        v = random.Next();
    for (double& v : b)
        v = random.Next();
    // What C held must not count (not even a NaN); rows past m are kept.
    std::vector<double> c(ldc * n, std::nan(""));
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = m; i < ldc; ++i)
            c[j * ldc + i] = 7.5;
    KxNetDenseBlock::NegatedProduct(m, n, k, a.data(), lda, b.data(), ldb, c.data(), ldc);
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < ldc; ++i) {
            long double expected = i < m ? 0.0L : 7.5L;
            if (i < m)
                for (std::size_t p = 0; p < k; ++p)
                    expected -= static_cast<long double>(a[p * lda + i]) * b[p * ldb + j];
            ASSERT_NEAR(c[j * ldc + i], static_cast<double>(expected), 1e-14 * static_cast<double>(k + 1))
                << "row " << i << " column " << j;
        }
}

// Without an inner dimension, within one cache block of it and across several.
INSTANTIATE_TEST_SUITE_P(Sizes, KxNetDenseNegatedProductTest,
                         ::testing::Values(ProductCase{5, 3, 0}, ProductCase{13, 5, 7}, ProductCase{130, 9, 600}));

class KxNetDenseProductBitsTest : public ::testing::TestWithParam<ProductCase>
{
};

TEST_P(KxNetDenseProductBitsTest, EveryKernelGivesTheBitsOfOneFusedChainPerEntry)
{
    // Within one cache block of the inner dimension each entry is c - (the chain of fused steps over p in order),
    // whatever the processor's tile: the bits the portable kernel gives, so every processor gives them.
    const std::size_t m = GetParam().m, n = GetParam().n, k = GetParam().k;
    const bool symmetric = GetParam().symmetric;
    const std::size_t lda = m + 1, ldb = n + 3, ldc = m + 2;
    Numbers random(m * 31u + n * 977u + k * 7u + symmetric);
    std::vector<double> a(lda * k), b(ldb * k), c(ldc * n);
    for (std::vector<double>* matrix : {&a, &b, &c})
        std::generate(matrix->begin(), matrix->end(), [&random] { return random.Next(); });
    auto at = [&](std::size_t i, std::size_t p) { return symmetric && i < p ? a[i * lda + p] : a[p * lda + i]; };
    std::vector<double> subtracted = c, negated(ldc * n, std::nan(""));
    if (symmetric) {
        KxNetDenseBlock::SubtractSymmetricProduct(m, n, a.data(), lda, b.data(), ldb, subtracted.data(), ldc);
    } else {
        KxNetDenseBlock::SubtractProduct(m, n, k, a.data(), lda, b.data(), ldb, subtracted.data(), ldc);
        KxNetDenseBlock::NegatedProduct(m, n, k, a.data(), lda, b.data(), ldb, negated.data(), ldc);
    }
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < m; ++i) {
            double sum = 0;
            for (std::size_t p = 0; p < k; ++p)
                sum = std::fma(at(i, p), b[p * ldb + j], sum);
            ASSERT_EQ(subtracted[j * ldc + i], c[j * ldc + i] - sum) << "row " << i << " column " << j;
            if (!symmetric) {
                ASSERT_EQ(negated[j * ldc + i], -sum) << "row " << i << " column " << j;
            }
        }
}

// Whole and partial tiles of either shape (12 x 4, 24 x 8), across a block of rows, the inner block full.
INSTANTIATE_TEST_SUITE_P(Sizes, KxNetDenseProductBitsTest,
                         ::testing::Values(ProductCase{1, 1, 1}, ProductCase{24, 8, 9}, ProductCase{23, 7, 5},
                                           ProductCase{50, 19, 100}, ProductCase{145, 13, 256},
                                           ProductCase{37, 11, 37, true}, ProductCase{130, 17, 130, true}));

TEST(KxNetDenseProductZeroTest, AnOverwriteWithSumsOfZeroKeepsTheSignOfTheNegation)
{
    // -(+0) is -0: a whole tile of the widest kernel written over C must give the portable kernel's bits there too.
    const std::size_t m = 48, n = 16, k = 3;
    std::vector<double> a(m * k, 0.0), b(n * k, 2.5), c(m * n, std::nan(""));
    KxNetDenseBlock::NegatedProduct(m, n, k, a.data(), m, b.data(), n, c.data(), m);
    for (std::size_t e = 0; e < c.size(); ++e) {
        ASSERT_EQ(c[e], 0.0) << "entry " << e;
        ASSERT_TRUE(std::signbit(c[e])) << "entry " << e;
    }
}

/// A symmetric positive definite matrix (n x n by columns) with entries of different magnitude.
std::vector<double> DefiniteMatrix(std::size_t n, std::uint64_t seed)
{
    Numbers random(seed);
    std::vector<double> m(n * n), a(n * n, 0.0);
    for (double& v : m)
        v = random.Next();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j <= i; ++j) {
            long double sum = i == j ? static_cast<long double>(n) : 0.0L;
            for (std::size_t p = 0; p < n; ++p)
                sum += static_cast<long double>(m[p * n + i]) * m[p * n + j];
            a[j * n + i] = a[i * n + j] = static_cast<double>(sum);
        }
    return a;
}

struct TrapezoidCase
{
    std::size_t rows, columns;
};

class KxNetDenseTrapezoidTest : public ::testing::TestWithParam<TrapezoidCase>
{
};

TEST_P(KxNetDenseTrapezoidTest, LDLOfTheColumnsGivesBackTheMatrix)
{
    const std::size_t rows = GetParam().rows, columns = GetParam().columns;
    const std::vector<double> a = DefiniteMatrix(rows, rows * 31u + columns);
    // The first columns of the matrix, with the upper triangle of the diagonal block spoilt: it must not be read.
    std::vector<double> block(rows * columns);
    for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t i = 0; i < rows; ++i)
            block[j * rows + i] = i < j ? 1e300 : a[j * rows + i];
    std::vector<double> d(columns, 0.0);
    ASSERT_EQ(KxNetDenseBlock::FactorTrapezoid(block.data(), rows, columns, d.data(), 1e-8), columns);
    auto l = [&](std::size_t i, std::size_t j) { return i == j ? 1.0L : i < j ? 0.0L : block[j * rows + i]; };
    for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t i = j; i < rows; ++i) {
            long double sum = 0;
            for (std::size_t p = 0; p <= j; ++p)
                sum += l(i, p) * d[p] * l(j, p);
            EXPECT_NEAR(static_cast<double>(sum), a[j * rows + i], 1e-12 * static_cast<double>(rows))
                << "row " << i << " column " << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KxNetDenseTrapezoidTest,
                         ::testing::Values(TrapezoidCase{1, 1}, TrapezoidCase{5, 5}, TrapezoidCase{40, 33},
                                           TrapezoidCase{70, 64}, TrapezoidCase{300, 150}));

TEST(KxNetDenseTrapezoidTest, StopsAtTheFirstPivotThatIsNotUsable)
{
    // Column 3 repeats column 1 of a definite matrix: its pivot vanishes after the first three.
    constexpr std::size_t n = 6;
    std::vector<double> a = DefiniteMatrix(n, 7);
    for (std::size_t i = 0; i < n; ++i)
        a[3 * n + i] = a[1 * n + i];
    for (std::size_t j = 0; j < n; ++j)
        a[j * n + 3] = a[j * n + 1];
    a[3 * n + 3] = a[1 * n + 1];
    std::vector<double> d(n, 0.0);
    EXPECT_EQ(KxNetDenseBlock::FactorTrapezoid(a.data(), n, n, d.data(), 1e-8), 3u);
}

class KxNetDenseUnitLowerInverseTest : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(KxNetDenseUnitLowerInverseTest, InvertsTheTriangleAsALongDoubleSubstitutionDoes)
{
    // L of a definite matrix's LDL' (the triangles the inverse on the pattern meets), in a block with rows below it
    // and the entries on and above the diagonal spoilt: they must not be read.
    const std::size_t k = GetParam(), rows = k + 3;
    std::vector<double> block = DefiniteMatrix(rows, k * 13u + 5);
    std::vector<double> d(k, 0.0);
    ASSERT_EQ(KxNetDenseBlock::FactorTrapezoid(block.data(), rows, k, d.data(), 1e-8), k);
    for (std::size_t j = 0; j < k; ++j)
        for (std::size_t i = 0; i <= j; ++i)
            block[j * rows + i] = 1e300;
    std::vector<double> x(k * k, 1e300);
    KxNetDenseBlock::InvertUnitLower(k, block.data(), rows, x.data());
    // Column c of the inverse by forward substitution of the unit vector.
    for (std::size_t c = 0; c < k; ++c) {
        std::vector<long double> e(k, 0.0L);
        e[c] = 1;
        for (std::size_t j = c; j < k; ++j)
            for (std::size_t i = j + 1; i < k; ++i)
                e[i] -= static_cast<long double>(block[j * rows + i]) * e[j];
        for (std::size_t r = 0; r < k; ++r) {
            const double expected = static_cast<double>(e[r]);
            ASSERT_NEAR(x[r * k + c], expected, 1e-14 * static_cast<double>(k + 1) * (1 + std::fabs(expected)))
                << "row " << r << " column " << c;
            if (r < c) ASSERT_EQ(x[r * k + c], 0.0) << "row " << r << " column " << c;
        }
    }
}

// Across the panels of the substitution (64 rows) and the product's tiles.
INSTANTIATE_TEST_SUITE_P(Sizes, KxNetDenseUnitLowerInverseTest, ::testing::Values(1, 2, 13, 64, 65, 150));

/// Normal equations of rows over a grid of unknowns: each unknown with its right and upper neighbour (and, with
/// diagonals, its upper right one), and one absolute row per unknown unless the matrix is to stay singular.
KxNetNormals GridNormals(int width, int height, bool diagonals, bool definite)
{
    const int u = width * height;
    KxNetNormals normals;
    normals.Allocate(u + 1, static_cast<std::int64_t>(u) * 500);
    normals.Start(u, 0.001);
    Numbers random(static_cast<std::uint64_t>(u) * 17u + diagonals);
    auto add = [&](std::vector<int> unknowns) {
        KxNetObsRow row;
        row.used = static_cast<int>(unknowns.size());
        for (std::size_t i = 0; i < unknowns.size(); ++i) {
            row.unknowns[i] = unknowns[i];
            row.coefficients[i] = (i % 2 == 0 ? 1.0 : -1.0) * (1.0 + 0.5 * random.Next());
        }
        if (unknowns.size() == 2 && !definite) row.coefficients[1] = -row.coefficients[0];
        normals.AddToNormals(row, 0.001 * (1.5 + random.Next()), 0.01 * random.Next(), KxFeedback::Silent());
    };
    auto at = [width](int x, int y) { return 1 + x + y * width; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (x + 1 < width) add({at(x, y), at(x + 1, y)});
            if (y + 1 < height) add({at(x, y), at(x, y + 1)});
            if (diagonals && x + 1 < width && y + 1 < height) add({at(x, y), at(x + 1, y + 1), at(x + 1, y)});
            if (definite) add({at(x, y)});
        }
    return normals;
}

/// The matrix permuted by the order (position from 0), whole, in long double.
std::vector<std::vector<long double>> Permuted(const KxNetNormals& normals, const std::vector<std::int64_t>& order)
{
    const std::size_t n = static_cast<std::size_t>(normals.Total());
    std::vector<std::size_t> position(n + 1);
    for (std::size_t g = 1; g <= n; ++g)
        position[static_cast<std::size_t>(order[g])] = g - 1;
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n, 0.0L));
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t p = position[k];
        a[p][p] = normals.Diagonal(static_cast<std::int64_t>(k));
        for (const KxNetNormals::Element& e : normals.Row(static_cast<std::int64_t>(k))) {
            const std::size_t q = position[static_cast<std::size_t>(e.column)];
            a[p][q] = a[q][p] = e.value;
        }
    }
    return a;
}

struct DenseLdl
{
    std::vector<std::vector<long double>> l; // l[i][j], i > j
    std::vector<std::vector<bool>> structure;
    std::vector<long double> d;
    std::int64_t lowerEntries = 0;
};

/// The plain right-looking LDL' with the structure of its fill (an entry is structural once any update reaches it).
DenseLdl Factorise(std::vector<std::vector<long double>> a)
{
    const std::size_t n = a.size();
    DenseLdl f{std::vector<std::vector<long double>>(n, std::vector<long double>(n, 0.0L)),
               std::vector<std::vector<bool>>(n, std::vector<bool>(n, false)), std::vector<long double>(n, 0.0L)};
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            f.structure[i][j] = a[i][j] != 0;
    for (std::size_t j = 0; j < n; ++j) {
        f.d[j] = a[j][j];
        for (std::size_t i = j + 1; i < n; ++i) {
            f.l[i][j] = a[i][j] / f.d[j];
            f.lowerEntries += f.structure[i][j];
        }
        for (std::size_t c = j + 1; c < n; ++c)
            for (std::size_t i = c; i < n; ++i) {
                if (!f.structure[i][j] || !f.structure[c][j]) continue;
                a[i][c] -= f.l[i][j] * f.d[j] * f.l[c][j];
                if (i > c) f.structure[i][c] = true;
            }
    }
    return f;
}

/// The whole inverse from the dense factor.
std::vector<std::vector<long double>> Inverse(const DenseLdl& f)
{
    const std::size_t n = f.d.size();
    std::vector<std::vector<long double>> z(n, std::vector<long double>(n, 0.0L));
    for (std::size_t c = 0; c < n; ++c) {
        std::vector<long double> x(n, 0.0L);
        x[c] = 1;
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t i = j + 1; i < n; ++i)
                x[i] -= f.l[i][j] * x[j];
        for (std::size_t j = 0; j < n; ++j)
            x[j] /= f.d[j];
        for (std::size_t j = n; j-- > 0;)
            for (std::size_t i = j + 1; i < n; ++i)
                x[j] -= f.l[i][j] * x[i];
        for (std::size_t r = 0; r < n; ++r)
            z[r][c] = x[r];
    }
    return z;
}

struct GridCase
{
    const char* what;
    int width, height;
    bool diagonals;
};

class KxNetSupernodalFactorTest : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(KxNetSupernodalFactorTest, EntriesAndInverseOnThePatternAreThoseOfTheDenseFactor)
{
    const GridCase c = GetParam();
    const KxNetNormals normals = GridNormals(c.width, c.height, c.diagonals, true);
    const std::vector<std::int64_t> order = KxNetSolutionOrder::LeastDegree(normals);
    auto factor = std::make_shared<KxNetSupernodalFactor>();
    factor->Analyse(normals, order);
    const DenseLdl dense = Factorise(Permuted(normals, order));
    EXPECT_EQ(factor->LowerEntries(), dense.lowerEntries) << "the fill of the order";
    ASSERT_TRUE(factor->Factorise(1e-8, nullptr));
    const std::size_t n = factor->Size();
    std::size_t widest = 0;
    std::int64_t entries = 0;
    for (std::size_t s = 0; s < factor->Supernodes(); ++s) {
        const std::size_t columns = factor->First(s + 1) - factor->First(s), rows = factor->RowCount(s);
        widest = std::max(widest, columns);
        for (std::size_t own = 0; own < columns; ++own) {
            const std::size_t j = static_cast<std::size_t>(factor->PositionOfColumn(factor->First(s) + own));
            EXPECT_NEAR(factor->Pivot(factor->First(s) + own), static_cast<double>(dense.d[j]),
                        1e-12 * static_cast<double>(std::fabs(dense.d[j])));
            for (std::size_t r = own + 1; r < rows; ++r, ++entries) {
                const std::size_t i = static_cast<std::size_t>(factor->PositionOfColumn(
                    static_cast<std::size_t>(factor->Rows(s)[r])));
                ASSERT_TRUE(dense.structure[std::max(i, j)][std::min(i, j)]) << i << " " << j << " off the fill";
                EXPECT_NEAR(factor->Block(s)[own * rows + r], static_cast<double>(dense.l[std::max(i, j)][std::min(i, j)]),
                            1e-10);
            }
        }
    }
    EXPECT_EQ(entries, dense.lowerEntries) << "the blocks hold the fill and nothing else";
    EXPECT_LT(factor->Supernodes(), n) << "columns share supernodes";
    KxNetSupernodalInverse inverse;
    inverse.Compute(factor);
    const std::vector<std::vector<long double>> z = Inverse(dense);
    std::int64_t answered = 0;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) {
            const std::optional<double> q = inverse.At(a, b);
            EXPECT_EQ(q.has_value(), a == b || dense.structure[std::max(a, b)][std::min(a, b)]) << a << " " << b;
            if (!q) continue;
            ++answered;
            const double bound = 1e-10 * std::sqrt(static_cast<double>(std::fabs(z[a][a] * z[b][b])));
            EXPECT_NEAR(*q, static_cast<double>(z[a][b]), bound) << a << " " << b;
        }
    EXPECT_EQ(answered, 2 * dense.lowerEntries + static_cast<std::int64_t>(n));
    if (c.diagonals) EXPECT_GT(widest, 32u) << "a supernode wider than a panel";
}

INSTANTIATE_TEST_SUITE_P(Grids, KxNetSupernodalFactorTest,
                         ::testing::Values(GridCase{"a line", 40, 1, false}, GridCase{"a grid", 12, 9, false},
                                           GridCase{"a braced grid", 24, 22, true}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(KxNetSupernodalFactorLimitsTest, ASingularMatrixIsRefusedAtItsSmallPivot)
{
    // Differences only: the grid's common constant is not determined, so one pivot vanishes.
    const KxNetNormals normals = GridNormals(6, 5, false, false);
    KxNetSupernodalFactor factor;
    factor.Analyse(normals, KxNetSolutionOrder::LeastDegree(normals));
    EXPECT_FALSE(factor.Factorise(1e-8, nullptr));
    EXPECT_FALSE(factor.IsFactorised());
}

TEST(KxNetSupernodalFactorLimitsTest, ProgressSeesEveryColumnAndStopsWhenItSaysSo)
{
    const KxNetNormals normals = GridNormals(7, 6, true, true);
    KxNetSupernodalFactor factor;
    factor.Analyse(normals, KxNetSolutionOrder::LeastDegree(normals));
    std::vector<std::int64_t> seen;
    ASSERT_TRUE(factor.Factorise(1e-8, [&seen](std::int64_t column) {
        seen.push_back(column);
        return true;
    }));
    ASSERT_EQ(seen.size(), factor.Size());
    for (std::size_t p = 0; p < seen.size(); ++p)
        EXPECT_EQ(seen[p], static_cast<std::int64_t>(p));
    int calls = 0;
    EXPECT_FALSE(factor.Factorise(1e-8, [&calls](std::int64_t) { return ++calls < 10; }));
    EXPECT_EQ(calls, 10);
}
} // namespace kxnetsupernodalfactortest
