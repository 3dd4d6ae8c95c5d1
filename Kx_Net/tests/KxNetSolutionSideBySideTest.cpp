// Eight vectors solved side by side with the factor are, bit for bit, what each of them gives alone
// (KxNetSolution::ApplyInverse of one vector), on the oracle networks with single and 2x2 pivots, and so is the
// external reliability that solves the observation rows side by side.

#include "adjust/KxNetReliability.h"
#include "KxNetTestNetworks.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kxnetsolutionsidebysidetest
{
// The first test fills alone[0] to alone[7] by literal index, so this must not fall below 8.
constexpr std::size_t kWidth = 8;

struct SideCase
{
    const char* network;
    bool pivoting;
};

std::unique_ptr<kxnettest::AdjustedNetwork> AdjustOracle(const SideCase& c)
{
    return kxnettest::AdjustOverDatumPoints(QString::fromLatin1(c.network), c.pivoting, false);
}

// Comparing bytes is stricter than ==, which takes +0 and -0 as equal, and it accepts two NaNs of
// the same bits, which == would reject.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class KxNetSolutionSideBySideTest : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(KxNetSolutionSideBySideTest, EachVectorIsWhatItGivesAlone)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = AdjustOracle(GetParam());
    ASSERT_EQ(run->first, 1) << run->feedback.Messages().join(u'\n').toStdString();
    const KxNetSolution& solution = run->adjustment->Solution();
    // Unknowns are numbered from 1, so the vectors have one slot more than there are unknowns;
    // slot 0 stays zero on input and is left out of the comparison.
    const std::size_t n = static_cast<std::size_t>(solution.Total()) + 1;
    // Unit vectors at the first and last unknown, a vector of zeros, sparse and dense mixes with negative entries.
    std::vector<std::vector<double>> alone(kWidth, std::vector<double>(n, 0.0));
    alone[0][1] = 1;
    alone[1][n - 1] = 1;
    for (std::size_t k = 1; k < n; ++k) {
        // Nonzero at multiples of three: unknown 3 gets 0.75, unknown 6 gets 1.5. Vector 2 is
        // skipped on purpose and remains the vector of zeros.
        alone[3][k] = k % 3 == 0 ? 0.25 * static_cast<double>(k) : 0.0;
        alone[4][k] = std::sin(static_cast<double>(k));
        alone[5][k] = k == n / 2 ? -2.0 : 0.0;
        alone[6][k] = k % 2 == 0 ? 1.0 : -1.0;
        alone[7][k] = 1e-9 * static_cast<double>(k * k);
    }
    std::vector<double> together(n * kWidth, 0.0);
    // The vectors are interleaved by unknown: entry k of vector c sits at k * 8 + c, so unknown 2
    // of vector 3 is at 19. The copy has to come before the solves below, which overwrite alone in
    // place.
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t c = 0; c < kWidth; ++c)
            together[k * kWidth + c] = alone[c][k];
    solution.ApplyInverse(together, kWidth);
    for (std::vector<double>& v : alone)
        solution.ApplyInverse(v);
    for (std::size_t c = 0; c < kWidth; ++c)
        for (std::size_t k = 1; k < n; ++k)
            ASSERT_TRUE(SameBits(together[k * kWidth + c], alone[c][k]))
                << "vector " << c << " unknown " << k << ": " << together[k * kWidth + c] << " " << alone[c][k];
}

TEST_P(KxNetSolutionSideBySideTest, TheReliabilityOfEveryObservationIsThatOfItsOwnSolve)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = AdjustOracle(GetParam());
    ASSERT_EQ(run->first, 1);
    const KxNetAdjustment& adjustment = *run->adjustment;
    ASSERT_TRUE(adjustment.CofactorsResolved());
    KxNetReliability reliability(adjustment);
    ASSERT_TRUE(reliability.CalcReliability(run->feedback));
    ASSERT_GT(reliability.Observations().size(), kWidth) << "more observations than are solved side by side";
    // Rows are filed under their record number, so the lookup below does not depend on the order
    // in which they are visited.
    std::vector<std::optional<KxNetObsRow>> rows(adjustment.Input().obs.size());
    adjustment.VisitBuiltRows([&rows](std::int64_t record, const KxNetObsRow& row, double) {
        rows[static_cast<std::size_t>(record)] = row;
        return true;
    });
    const KxNetSolution& solution = adjustment.Solution();
    for (const KxNetObsReliability& o : reliability.Observations()) {
        const KxNetObsRow& row = *rows[static_cast<std::size_t>(o.record)];
        std::vector<double> column(static_cast<std::size_t>(solution.Total()) + 1, 0.0);
        // Spreads the row's coefficients over a full-length vector. Adding rather than assigning
        // lets an unknown that occurs twice in a row count with both coefficients; numbers of 0 or
        // less have no slot.
        for (int l = 0; l < row.used; ++l)
            if (const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)]; ul > 0)
                column[static_cast<std::size_t>(ul)] += row.coefficients[static_cast<std::size_t>(l)];
        solution.ApplyInverse(column);
        // The row times the solved column: for coefficients 1 and -1 this is q11 - q12 - q21 +
        // q22. Rounding depends on the order of the additions, so the terms are summed in the
        // row's own order; another order could change the last bits.
        double qll = 0;
        for (int k = 0; k < row.used; ++k)
            if (const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)]; uk > 0)
                qll += row.coefficients[static_cast<std::size_t>(k)] * column[static_cast<std::size_t>(uk)];
        EXPECT_TRUE(SameBits(o.qll, qll)) << "record " << o.record << ": " << o.qll << " " << qll;
    }
}

// Two of the networks, plan.txt and free-datum-pair.txt, run both with and without pivoting; the
// others run in one mode each.
INSTANTIATE_TEST_SUITE_P(Networks, KxNetSolutionSideBySideTest,
                         ::testing::Values(SideCase{"levelling.txt", false}, SideCase{"plan.txt", false},
                                           SideCase{"plan.txt", true}, SideCase{"spatial.txt", false},
                                           SideCase{"free.txt", true}, SideCase{"free-datum-pair.txt", false},
                                           SideCase{"free-datum-pair.txt", true}));
} // namespace kxnetsolutionsidebysidetest
