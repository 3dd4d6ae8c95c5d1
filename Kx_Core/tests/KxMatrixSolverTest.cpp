// The shared linear algebra of KxTransformation: packed storage, the packed inversion with rank
// detection (checked against the Moore–Penrose conditions), the full inversion and Gauss elimination.

#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using T = KxTransformation;

// Takes the entries on and above the diagonal, so the lower half of `full` is ignored and must
// mirror the upper one. A 3×3 matrix becomes six values in the order (0,0), (0,1), (0,2), (1,1),
// (1,2), (2,2).
std::vector<double> Pack(const std::vector<std::vector<double>>& full)
{
    const std::int64_t n = static_cast<std::int64_t>(full.size());
    std::vector<double> packed(static_cast<std::size_t>(n * (n + 1) / 2));
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = i; j < n; ++j)
            packed[static_cast<std::size_t>(T::IndexOfMatrix(i, j, n))] = full[i][j];
    return packed;
}

using Dense = std::vector<std::vector<double>>;

// The index function accepts both orders, so (i, j) and (j, i) read the same slot and the result
// is symmetric by construction. `n` must be the order the matrix was packed with, because the row
// starts depend on it.
Dense Unpack(const std::vector<double>& packed, std::int64_t n)
{
    Dense full(n, std::vector<double>(n));
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j)
            full[i][j] = packed[static_cast<std::size_t>(T::IndexOfMatrix(i, j, n))];
    return full;
}

// Plain product summed into a zero-filled result. The columns of `a` must match the rows of `b`,
// and `b` needs at least one row because its first row gives the width.
Dense Mul(const Dense& a, const Dense& b)
{
    Dense c(a.size(), std::vector<double>(b[0].size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b[0].size(); ++j)
            for (std::size_t k = 0; k < b.size(); ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

// The shape of `expected` drives the loops, so `actual` must be at least as large. A tolerance of
// 0.0 demands equal values, and the non-fatal check lists each differing entry with its position.
void ExpectNear(const Dense& actual, const Dense& expected, double tolerance, const char* what)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (std::size_t j = 0; j < expected[i].size(); ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], tolerance) << what << " (" << i << ", " << j << ")";
}

// `a` and `b` are zero-based numbers of unknowns and must lie below the `n` given to Levelling.
struct Edge
{
    int a, b;
    double weight;
};

// The normal matrix of a levelling network: each observed height difference between a and b adds its
// weight to both diagonals and subtracts it from the coupling. A connected net has the datum defect 1,
// each further separate net one more; an unknown without observation is one more.
Dense Levelling(int n, std::initializer_list<Edge> edges)
{
    Dense normal(n, std::vector<double>(n));
    // The edges {0, 1, 1} and {1, 2, 2} give the diagonal 1, 3, 2 and the couplings -1 and -2.
    // Each row then sums to zero, so lifting a whole net by a constant changes nothing; that is
    // its datum defect.
    for (const Edge& e : edges) {
        normal[e.a][e.a] += e.weight;
        normal[e.b][e.b] += e.weight;
        normal[e.a][e.b] -= e.weight;
        normal[e.b][e.a] -= e.weight;
    }
    return normal;
}

// A positive definite n×n matrix: AᵀA + n·I with A of random entries.
Dense Definite(std::int64_t n, std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    Dense a(n, std::vector<double>(n));
    for (auto& row : a)
        for (double& v : row)
            v = value(random);
    Dense result(n, std::vector<double>(n));
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j) {
            for (std::int64_t k = 0; k < n; ++k)
                result[i][j] += a[k][i] * a[k][j];
            // AᵀA has no negative eigenvalue, so adding n to the diagonal lifts the smallest one
            // to at least n. With n = 5 no elimination pivot can come near a small threshold.
            result[i][j] += i == j ? static_cast<double>(n) : 0.0;
        }
    return result;
}
} // namespace

// For n = 4 the rows start at 0, 4, 7 and 9, since each row is one entry shorter than the one
// before. (1, 3) is therefore 4 + 2 = 6, and (3, 1) must lead to the same slot.
TEST(KxMatrixSolver, PackedIndexAddressesTheUpperTriangleRowByRowInEitherOrder)
{
    EXPECT_EQ(T::IndexOfMatrix(0, 0, 4), 0);
    EXPECT_EQ(T::IndexOfMatrix(0, 3, 4), 3);
    EXPECT_EQ(T::IndexOfMatrix(1, 1, 4), 4);
    EXPECT_EQ(T::IndexOfMatrix(1, 3, 4), 6);
    EXPECT_EQ(T::IndexOfMatrix(3, 1, 4), 6);
    EXPECT_EQ(T::IndexOfMatrix(3, 3, 4), 9);
}

TEST(KxMatrixSolver, ExchangingTwoUnknownsSwapsRowsAndColumnsOfTheSymmetricMatrix)
{
    const Dense full = {{1, 2, 3, 4}, {2, 5, 6, 7}, {3, 6, 8, 9}, {4, 7, 9, 10}};
    // The pairs cover the outermost unknowns, a first index above the second, and two neighbours.
    // The ten distinct values of `full` make a misplaced entry visible.
    for (auto [a, b] : {std::pair{0, 3}, std::pair{3, 1}, std::pair{1, 2}}) {
        std::vector<double> packed = Pack(full);
        T::ExchangeRowCol(packed.data(), 4, a, b);
        Dense expected = full;
        // Rows and columns must both be exchanged to keep the matrix symmetric. For the pair 1 and
        // 2 the diagonal 1, 5, 8, 10 becomes 1, 8, 5, 10.
        std::swap(expected[a], expected[b]);
        for (auto& row : expected)
            std::swap(row[a], row[b]);
        ExpectNear(Unpack(packed, 4), expected, 0.0, "exchange");
    }
}

TEST(KxMatrixSolver, RegularMatrixIsInvertedExactly)
{
    // The leading minors 4, 16 and 44.6 are positive, so the matrix is positive definite and the
    // returned rank has to be the full order 3.
    const Dense full = {{4, 2, 0.6}, {2, 5, 1}, {0.6, 1, 3}};
    std::vector<double> packed = Pack(full);
    ASSERT_EQ(T::InvertMatrix(packed.data(), 3), 3);
    const Dense identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ExpectNear(Mul(full, Unpack(packed, 3)), identity, 1e-14, "N·N⁻¹");
}

// `result` is what the packed inversion returns: the rank found, or -1 when it gives up.
struct SmallCase
{
    const char* what;
    Dense matrix;
    std::int64_t result;
    Dense expected; // empty: the matrix must not be used
};

TEST(KxMatrixSolver, PackedInversionOfTheSmallCases)
{
    const SmallCase cases[] = {
        // Second pivot 0 after elimination: rank 1; the pseudo-inverse of [[1,1],[1,1]] is it / 4.
        {"rank one", {{1, 1}, {1, 1}}, 1, {{0.25, 0.25}, {0.25, 0.25}}},
        // A defect in the first unknown is moved to the end and the numbering restored afterwards.
        {"first unknown singular", {{0, 0}, {0, 2}}, 1, {{0, 0}, {0, 0.5}}},
        {"negative pivot", {{-4}}, -1, {}},
        {"no regular unknown", {{1e-12}}, 0, {}},
    };
    for (const SmallCase& c : cases) {
        const std::int64_t n = static_cast<std::int64_t>(c.matrix.size());
        std::vector<double> packed = Pack(c.matrix);
        EXPECT_EQ(T::InvertMatrix(packed.data(), n), c.result) << c.what;
        if (!c.expected.empty())
            ExpectNear(Unpack(packed, n), c.expected, 1e-15, c.what);
    }
}

TEST(KxMatrixSolver, DatumDefectsGiveTheMoorePenroseInverse)
{
    // The four Penrose conditions for a symmetric N and its inverse Q: NQN = N, QNQ = Q, NQ and QN
    // symmetric (QN = (NQ)ᵀ for symmetric N and Q).
    struct Case
    {
        const char* what;
        Dense normal;
        // Seven unknowns less the defects: one net leaves 6, two nets leave 5, and an unobserved
        // unknown beside one net also leaves 5.
        std::int64_t rank;
    } cases[] = {
        {"one net",
         Levelling(7, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 1.5}, {4, 5, 1}, {5, 6, 2}, {6, 0, 1}, {1, 4, 0.5},
                       {2, 5, 1}}),
         6},
        {"two nets", Levelling(7, {{0, 1, 1}, {1, 2, 2}, {2, 0, 1}, {3, 4, 1}, {4, 5, 2}, {5, 6, 1}, {6, 3, 0.5}}), 5},
        {"first unknown unobserved",
         Levelling(7, {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 2}}), 5},
    };
    for (const Case& c : cases) {
        std::vector<double> packed = Pack(c.normal);
        ASSERT_EQ(T::InvertMatrix(packed.data(), 7), c.rank) << c.what;
        const Dense q = Unpack(packed, 7);
        ExpectNear(Mul(Mul(c.normal, q), c.normal), c.normal, 1e-12, c.what);
        ExpectNear(Mul(Mul(q, c.normal), q), q, 1e-12, c.what);
        // With a defect NQ is a projector, not the identity: for the single net it has 6/7 on the
        // diagonal and -1/7 elsewhere. Holding one height fixed would also satisfy the first two
        // conditions, but NQ would then not be symmetric.
        const Dense nq = Mul(c.normal, q);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                EXPECT_NEAR(nq[i][j], nq[j][i], 1e-12) << c.what << " NQ symmetric";
    }
}

TEST(KxMatrixSolver, ProgressRunsFromStartToStartPlusSpanAndARefusalStops)
{
    // The block of ones has rank 1 and the separate 2 adds another, so progress is followed
    // through a singular case of rank 2.
    const Dense full = {{1, 1, 0}, {1, 1, 0}, {0, 0, 2}};
    std::vector<double> reported;
    std::vector<double> packed = Pack(full);
    const auto record = [&](double percent) {
        reported.push_back(percent);
        return 1;
    };
    ASSERT_EQ(T::InvertMatrix(packed.data(), 3, record, 10.0, 50.0), 2);
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GT(reported.front(), 10.0);
    EXPECT_DOUBLE_EQ(reported.back(), 60.0);

    // Both runs take the same input, so the number of reports from the first one gives the
    // stopping places, the final report at 60 included.
    for (std::size_t stopAt = 0; stopAt < reported.size(); ++stopAt) {
        std::vector<double> again = Pack(full);
        std::size_t calls = 0;
        // With stopAt = 2 the first two calls return 1 and the third returns 0, which leaves
        // `calls` at 3. A larger count would mean that the inversion went on after the refusal.
        const auto refuse = [&](double) { return calls++ == stopAt ? 0 : 1; };
        EXPECT_EQ(T::InvertMatrix(again.data(), 3, refuse, 10.0, 50.0), -1) << "refusal at call " << stopAt;
        EXPECT_EQ(calls, stopAt + 1) << "no report after the refusal";
    }
}

TEST(KxMatrixSolver, FullInversionAndItsPivotThreshold)
{
    double matrix[4] = {4, 2, 2, 3};
    // This overload takes the order first and returns 1 for success, not the rank. The determinant
    // is 4·3 - 2·2 = 8, so the inverse is (3, -2, -2, 4) / 8.
    ASSERT_EQ(T::InvertMatrix(2, matrix, 1e-15), 1);
    const double expected[4] = {0.375, -0.25, -0.25, 0.5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(matrix[i], expected[i], 1e-15) << i;

    // The pivots are 4 and 3 - 2·2/4 = 2. Both lie below the threshold 5.0, so a regular matrix is
    // refused.
    double small[4] = {4, 2, 2, 3};
    EXPECT_EQ(T::InvertMatrix(2, small, 5.0), 0);
}

TEST(KxMatrixSolver, FullInversionOfALargerMatrixReadsOnlyTheUpperTriangle)
{
    // The fixed seed repeats the generator's sequence, but the standard leaves the distribution's
    // arithmetic to the library. The test therefore checks the product with the inverse and no
    // particular entries.
    std::mt19937 random(7);
    const Dense n = Definite(5, random);
    std::vector<double> matrix;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            matrix.push_back(j >= i ? n[i][j] : 1e6); // garbage below the diagonal
    ASSERT_EQ(T::InvertMatrix(5, matrix.data(), 1e-15), 1);
    Dense inverse(5, std::vector<double>(5));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            inverse[i][j] = matrix[i * 5 + j];
    const Dense identity = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
    ExpectNear(Mul(n, inverse), identity, 1e-9, "A·A⁻¹");
}

TEST(KxMatrixSolver, GaussEliminationPivotsAndSolvesSeveralRightHandSides)
{
    // The zero in the first pivot place forces a row exchange. The equations read x₂ = 2 and x₁ =
    // 3, and the solution replaces the right-hand side as (3, 2).
    double exchange[4] = {0, 1, 1, 0};
    double rhs[2] = {2, 3};
    ASSERT_EQ(T::SolveGausz(exchange, rhs, 2, 2, 1, 1e-12), 0);
    EXPECT_DOUBLE_EQ(rhs[0], 3.0);
    EXPECT_DOUBLE_EQ(rhs[1], 2.0);

    // Two right-hand sides, column after column: A·x = b for x = (1, 2, 3) and x = (-1, 0, 4).
    double a[9] = {2, 1, -1, -3, -1, 2, -2, 1, 2};
    const double x1[3] = {1, 2, 3}, x2[3] = {-1, 0, 4};
    double b[6];
    for (int r = 0; r < 3; ++r) {
        // The first row gives 2·1 + 1·2 - 1·3 = 1 for x1 and -2 + 0 - 4 = -6 for x2, stored in
        // b[0] and b[3].
        b[r] = a[3 * r] * x1[0] + a[3 * r + 1] * x1[1] + a[3 * r + 2] * x1[2];
        b[3 + r] = a[3 * r] * x2[0] + a[3 * r + 1] * x2[1] + a[3 * r + 2] * x2[2];
    }
    ASSERT_EQ(T::SolveGausz(a, b, 3, 3, 2, 1e-12), 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(b[r], x1[r], 1e-13);
        EXPECT_NEAR(b[3 + r], x2[r], 1e-13);
    }
}

TEST(KxMatrixSolver, GaussEliminationReportsTheUnknownsLeftAtAFailedPivot)
{
    // The second row is twice the first, so elimination leaves 0 for the second pivot and one
    // unknown remains.
    double singularLast[4] = {1, 2, 2, 4};
    double rhs[2] = {1, 1};
    EXPECT_EQ(T::SolveGausz(singularLast, rhs, 2, 2, 1, 1e-12), 1);

    // The empty first column fails at once, so all three unknowns are counted although the other
    // two columns are independent.
    double zeroFirstColumn[9] = {0, 1, 2, 0, 3, 4, 0, 5, 7};
    double rhs3[3] = {1, 2, 3};
    EXPECT_EQ(T::SolveGausz(zeroFirstColumn, rhs3, 3, 3, 1, 1e-12), 3);
}
