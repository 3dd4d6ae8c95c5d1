// The operations of the deformation analysis on packed symmetric systems: the elimination of trailing unknowns (the
// Schur complement, worked out by hand), the exchange and cyclic renumbering of unknowns, and the point of the
// largest contribution with its preference for object points.

#include "deformation/KxDeformation.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxdeformationpackedtest
{
// N = [[4, 2, 1], [2, 5, 3], [1, 3, 6]], n = (1, 2, 3), packed row by row.
const std::vector<double> kN = {4, 2, 1, 5, 3, 6};
const std::vector<double> kRhs = {1, 2, 3};

double At(const std::vector<double>& packed, std::int64_t i, std::int64_t j, std::int64_t n)
{
    return packed[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(std::min(i, j), std::max(i, j), n))];
}

TEST(KxDeformationPacked, EliminationLeavesTheSchurComplement)
{
    struct Case
    {
        std::int64_t keep;
        std::vector<double> reduced; // packed keep x keep
        std::vector<double> rhs;
    } const cases[] = {
        {3, {4, 2, 1, 5, 3, 6}, {1, 2, 3}},
        // N_hh - N_ho N_oh / 6 and n_h - N_ho n_o / 6
        {2, {4 - 1.0 / 6, 2 - 3.0 / 6, 5 - 9.0 / 6}, {1 - 3.0 / 6, 2 - 9.0 / 6}},
        // 4 - (2, 1) inv([[5, 3], [3, 6]]) (2, 1)' = 67 / 21, 1 - (2, 1) inv(..) (2, 3)' = 6 / 21
        {1, {67.0 / 21}, {6.0 / 21}},
    };
    for (const Case& c : cases) {
        std::vector<double> N = kN, n = kRhs;
        ASSERT_EQ(KxDeformation::EliminateUnknowns(N.data(), n.data(), 3, c.keep, true, nullptr, 0, 100), 1) << c.keep;
        for (std::size_t k = 0; k < c.reduced.size(); ++k)
            EXPECT_NEAR(N[k], c.reduced[k], 1e-14) << c.keep << ' ' << k;
        for (std::size_t k = 0; k < c.rhs.size(); ++k)
            EXPECT_NEAR(n[k], c.rhs[k], 1e-14) << c.keep << ' ' << k;
    }
    // Without the vector n stays; a block that cannot be inverted refuses.
    std::vector<double> N = kN, n = kRhs;
    ASSERT_EQ(KxDeformation::EliminateUnknowns(N.data(), n.data(), 3, 2, false, nullptr, 0, 100), 1);
    EXPECT_EQ(n, kRhs);
    std::vector<double> zeroBlock = {4, 0, 0, 5, 0, 0};
    EXPECT_EQ(KxDeformation::EliminateUnknowns(zeroBlock.data(), n.data(), 3, 2, true, nullptr, 0, 100), 0);
}

TEST(KxDeformationPacked, ExchangeAndRotationRenumberTheUnknowns)
{
    // unknown j of the rotated system is unknown (j + k) mod 3 of the original
    for (const std::int64_t k : {0, 1, 2, 3, 4}) {
        std::vector<double> N = kN, v = kRhs;
        KxDeformation::RotatePacked(N.data(), 3, k);
        KxDeformation::RotateVector(v.data(), 3, k);
        for (std::int64_t i = 0; i < 3; ++i) {
            EXPECT_EQ(v[static_cast<std::size_t>(i)], kRhs[static_cast<std::size_t>((i + k) % 3)]) << k;
            for (std::int64_t j = 0; j < 3; ++j)
                EXPECT_EQ(At(N, i, j, 3), At(kN, (i + k) % 3, (j + k) % 3, 3)) << k << ' ' << i << ',' << j;
        }
    }
    std::vector<double> N = kN, n = kRhs;
    KxDeformation::ExchangeUnknowns(N.data(), n.data(), 3, 0, 2);
    EXPECT_EQ(N, (std::vector<double>{6, 3, 1, 5, 2, 4}));
    EXPECT_EQ(n, (std::vector<double>{3, 2, 1}));
    std::vector<double> out(3);
    KxDeformation::MultiplyPacked(kN.data(), kRhs.data(), out.data(), 3);
    EXPECT_EQ(out, (std::vector<double>{11, 21, 25}));
}

TEST(KxDeformationPacked, LargestContributionPrefersObjectPointsAndTheEarlierOfEqualOnes)
{
    // P = identity over three one-component points: the contribution of a point is its d squared.
    const std::vector<double> P = {1, 0, 0, 1, 0, 1};
    struct Case
    {
        const char* what;
        std::vector<double> d;
        std::vector<std::int64_t> objects;
        std::int64_t position;
        double contribution;
    } const cases[] = {
        {"largest", {1, 3, 2}, {}, 1, 9},
        {"equal: the earlier", {2, 1, 2}, {}, 0, 4},
        {"an object point first", {1, 3, 2}, {2}, 2, 4},
        {"the largest is an object point", {1, 3, 2}, {1}, 1, 9},
        {"no discrepancy", {0, 0, 0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        double w = -1;
        EXPECT_EQ(KxDeformation::FindLargestContribution(P.data(), c.d.data(), &w, 3, 1, c.objects), c.position)
            << c.what;
        EXPECT_DOUBLE_EQ(w, c.contribution) << c.what;
    }
    // A coupled system: the contribution is the decrease of d'P d when the point leaves (with its datum shift).
    const std::vector<double> coupled = {2, 1, 2};
    const std::vector<double> d = {1, 1};
    double w = 0;
    EXPECT_EQ(KxDeformation::FindLargestContribution(coupled.data(), d.data(), &w, 2, 1, {}), 0);
    // d'P d = 6; without point 0 the rest is 2 - 1 / 2 = 1.5 for d = 1: 6 - 1.5 = 4.5
    EXPECT_DOUBLE_EQ(w, 4.5);
}
TEST(KxDeformationPacked, ProductAndEliminationRoundAsTheirElementwiseSums)
{
    // The row-wise walks give each element the same roundings as its sum over a full row in the order of the
    // unknowns (and of the eliminated ones): the analysis' figures do not depend on how the packed rows are walked.
    // The sizes take the walks' blocks of rows whole, cut short and not at all; the localisation eliminates two.
    struct Case
    {
        std::int64_t u, h;
    } const cases[] = {{9, 6}, {1, 0}, {7, 5}, {8, 6}, {17, 15}, {40, 38}, {41, 36}, {64, 61}};
    for (const Case& size : cases) {
        const std::int64_t u = size.u, h = size.h, m = u - h;
        std::vector<double> N(static_cast<std::size_t>(u * (u + 1) / 2)), v(static_cast<std::size_t>(u));
        std::uint64_t state = 4711;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.3;
        };
        for (double& x : v)
            x = next();
        for (std::int64_t i = 0; i < u; ++i)
            for (std::int64_t j = i; j < u; ++j)
                N[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(i, j, u))] = i == j ? 4.0 + next() : next();
        std::vector<double> product(static_cast<std::size_t>(u));
        KxDeformation::MultiplyPacked(N.data(), v.data(), product.data(), u);
        for (std::int64_t i = 0; i < u; ++i) {
            double s = 0;
            for (std::int64_t j = 0; j < u; ++j)
                s += At(N, i, j, u) * v[static_cast<std::size_t>(j)];
            EXPECT_EQ(product[static_cast<std::size_t>(i)], s) << u << ": " << i;
        }
        // The reference: B = inv(N_oo) as the elimination inverts it, C = N_ho B, N_hh - C N_oh element by element.
        std::vector<double> B(static_cast<std::size_t>(m * (m + 1) / 2));
        for (std::int64_t k = 0; k < m; ++k)
            for (std::int64_t l = k; l < m; ++l)
                B[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(k, l, m))] = At(N, h + k, h + l, u);
        ASSERT_GT(KxTransformation::InvertMatrix(B.data(), m), 0) << u;
        std::vector<double> reduced = N;
        ASSERT_EQ(KxDeformation::EliminateUnknowns(reduced.data(), nullptr, u, h, false, nullptr, 0, 100), 1) << u;
        for (std::int64_t f = 0; f < h; ++f) {
            std::vector<double> c(static_cast<std::size_t>(m));
            for (std::int64_t l = 0; l < m; ++l) {
                double s = 0;
                for (std::int64_t k = 0; k < m; ++k)
                    s += At(N, f, h + k, u) * At(B, k, l, m);
                c[static_cast<std::size_t>(l)] = s;
            }
            for (std::int64_t g = f; g < h; ++g) {
                double s = 0;
                for (std::int64_t l = 0; l < m; ++l)
                    s += c[static_cast<std::size_t>(l)] * At(N, h + l, g, u);
                EXPECT_EQ(At(reduced, f, g, h), At(N, f, g, u) - s) << u << ": " << f << ',' << g;
            }
        }
    }
}
} // namespace kxdeformationpackedtest
