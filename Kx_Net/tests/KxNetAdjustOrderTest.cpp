// The elimination order of a first solution against the pivot rule done the plain way: random equations with many
// ties of degree, datum defects that condition rows take up (or fail to), conditions not needed, conditions on so few
// unknowns that only 2x2 pivots take them up, and the pivoting rule. Order, conditions pulled forward, 2x2 pivots,
// fill, solution and cofactor columns must all agree.

#include "KxNetEliminationReference.h"
#include "adjust/KxNetObsRow.h"
#include "adjust/KxNetSolution.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace kxnetadjustordertest
{
// Draws seeded random normal equations from a table of cases, solves them with KxNetSolution and
// with the plain reference elimination, and compares the two unknown by unknown. A case fixes the
// shape of the equations, the generator turns it and a random engine into observation rows
// followed by condition rows, and the parameterised test runs 60 seeds per case. A separate test
// rebuilds one set of equations from the same seed with an element store that just fits or is one
// element short. Because the engine alone decides the draws, a failing seed can be run again on
// its own.
enum class Rows
{
    Differences, // x_i - x_j only: one defect per connected component
    Mixed,       // small integer coefficients on two or three unknowns
};

struct Case
{
    // Becomes the test name once blanks are turned into underscores, so it must be unique in the
    // table and hold nothing but letters, digits and blanks.
    const char* name;
    Rows rows;
    int unknowns;
    int observations;
    int conditions;
    bool pivoting;
    int conditionReach; // unknowns each condition reaches, drawn at random; 0: all but every third
};

// The same engine state and case give the same equations whatever elementCapacity is, and the
// store test relies on that. Rows with three distinct unknowns need at least three unknowns,
// otherwise the draw below would never end.
KxNetNormals RandomNormals(std::mt19937& rng, const Case& c, std::int64_t elementCapacity = 1000000)
{
    KxNetNormals normals;
    // The store is sized for observation unknowns and conditions together, while Start gets the
    // observation unknowns alone: the conditions are appended one by one further down.
    normals.Allocate(c.unknowns + c.conditions, elementCapacity);
    normals.Start(c.unknowns, 0.001);
    std::uniform_int_distribution<int> unknown(1, c.unknowns);
    std::uniform_int_distribution<int> coefficient(-2, 2);
    std::uniform_real_distribution<double> misclosure(-1, 1);
    for (int o = 0; o < c.observations; ++o) {
        KxNetObsRow row;
        // Mixed rows alternate: observation 0 reaches two unknowns, observation 1 three,
        // observation 2 two again.
        row.used = c.rows == Rows::Differences ? 2 : 2 + o % 2;
        for (int i = 0; i < row.used; ++i) {
            std::int64_t k = 0;
            do
                k = unknown(rng);
            while (std::find(row.unknowns.begin(), row.unknowns.begin() + i, k) != row.unknowns.begin() + i);
            row.unknowns[static_cast<std::size_t>(i)] = k;
            int value = c.rows == Rows::Differences ? (i == 0 ? 1 : -1) : coefficient(rng);
            // A drawn 0 would drop the unknown from the row. Turned into 1, it leaves the values
            // -2, -1, 1 and 2, with 1 twice as likely as the others.
            if (value == 0) value = 1;
            row.coefficients[static_cast<std::size_t>(i)] = value;
        }
        // The coefficients stay in their slots: unknowns 7 and 3 drawn with 1 and -1 become 3 with
        // 1 and 7 with -1. A difference row remains a difference, with its sign turned.
        std::sort(row.unknowns.begin(), row.unknowns.begin() + row.used);
        normals.AddToNormals(row, 0.001, misclosure(rng), KxFeedback::Silent());
    }
    // Positive values cannot cancel over a common shift of a connected component, so a condition
    // that reaches a component of a difference network can take up its defect.
    std::uniform_real_distribution<double> conditionValue(0.5, 1.5);
    for (int k = 0; k < c.conditions; ++k) {
        normals.AppendConditionUnknown(KxFeedback::Silent());
        std::vector<bool> reached(static_cast<std::size_t>(c.unknowns + 1), c.conditionReach == 0);
        // Drawn with repetition, so a condition may reach fewer unknowns than conditionReach but
        // never none.
        for (int i = 0; i < c.conditionReach; ++i)
            reached[static_cast<std::size_t>(unknown(rng))] = true;
        // With reach 0, condition 0 leaves out unknowns 3, 6, 9 and condition 1 leaves out 2, 5,
        // 8, so that successive conditions differ.
        for (int u = 1; u <= c.unknowns; ++u)
            if (reached[static_cast<std::size_t>(u)] && (c.conditionReach > 0 || (u + k) % 3 != 0))
                normals.AddConditionElement(u, conditionValue(rng), KxFeedback::Silent());
    }
    return normals;
}

class KxNetAdjustOrderTest : public testing::TestWithParam<Case>
{
};

TEST_P(KxNetAdjustOrderTest, TheFirstSolutionEliminatesAsTheRuleDoesStepByStep)
{
    const Case& c = GetParam();
    int solvedCases = 0;
    int casesWithPairs = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        const KxNetNormals normals = RandomNormals(rng, c);
        const kxnettest::EliminationReference reference = kxnettest::EliminateByTheRule(normals, c.pivoting);
        KxNetSolution solution;
        KxNetSolution::Settings settings;
        settings.pivoting = c.pivoting;
        const std::int64_t fill =
            solution.Solve(normals, settings, KxFeedback::Silent(), [](std::int64_t) { return QString(); });
        // A negative return is a refusal. Both eliminations must refuse the same equations, and a
        // refused seed has nothing further to compare.
        ASSERT_EQ(fill >= 0, reference.solved) << c.name << " seed " << seed;
        if (!reference.solved) continue;
        ++solvedCases;
        casesWithPairs += reference.pairs > 0;
        EXPECT_EQ(solution.PairPivots(), reference.pairs) << c.name << " seed " << seed;
        EXPECT_EQ(fill, reference.fill) << c.name << " seed " << seed;
        EXPECT_EQ(solution.FactorElements(), reference.factorElements) << c.name << " seed " << seed;
        EXPECT_EQ(solution.ConditionsUsed(), reference.conditionsUsed) << c.name << " seed " << seed;
        const std::int64_t n = normals.Total();
        // Unknowns count from 1, so element 0 is a placeholder.
        std::vector<double> rhs(static_cast<std::size_t>(n + 1), 0.0);
        for (std::int64_t k = 1; k <= n; ++k)
            rhs[static_cast<std::size_t>(k)] = normals.RightHandSide(k);
        const std::vector<double> x = reference.Solve(rhs);
        std::vector<double> column;
        for (std::int64_t k = 1; k <= n; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            ASSERT_EQ(solution.PositionOf(k), reference.positionOf[i])
                << c.name << " seed " << seed << " unknown " << k;
            // The bound is relative for large values and absolute near zero: 1e-9 at x = 0, about
            // 1e-6 at x = 1000.
            EXPECT_NEAR(solution.Value(k), x[i], 1e-9 * (1 + std::fabs(x[i]))) << c.name << " seed " << seed;
            // Solving for a right-hand side with a single 1 at k gives column k of the inverse,
            // which is what ComputeCofactorColumn must return.
            std::vector<double> unit(static_cast<std::size_t>(n + 1), 0.0);
            unit[i] = 1;
            const std::vector<double> q = reference.Solve(unit);
            ASSERT_EQ(solution.ComputeCofactorColumn(k, column, KxFeedback::Silent()), 1);
            for (std::int64_t m = 1; m <= n; ++m)
                EXPECT_NEAR(column[static_cast<std::size_t>(m)], q[static_cast<std::size_t>(m)],
                            1e-9 * (1 + std::fabs(q[static_cast<std::size_t>(m)])))
                    << c.name << " seed " << seed << " column " << k;
        }
    }
    // Each table row must show solved cases, not only refusals.
    EXPECT_GT(solvedCases, 10) << c.name;
    // Conditions on few unknowns must reach the 2x2 pivots.
    if (c.conditionReach > 0) {
        EXPECT_GT(casesWithPairs, 5) << c.name;
    }
}

// Ten rows on 12 unknowns have rank 10 at most, so "rank deficient" needs at least two of its
// three conditions. With a condition on a single unknown, that unknown may be left until last: its
// diagonal has then run down to zero, the condition's is zero too, and the two can be eliminated
// only as a pair.
INSTANTIATE_TEST_SUITE_P(RandomEquations, KxNetAdjustOrderTest,
                         testing::Values(Case{"regular", Rows::Mixed, 24, 60, 0, false, 0},
                                         Case{"sparse regular", Rows::Mixed, 40, 70, 0, false, 0},
                                         Case{"conditions not needed", Rows::Mixed, 20, 60, 2, false, 0},
                                         Case{"rank deficient", Rows::Mixed, 12, 10, 3, false, 0},
                                         Case{"defects and conditions", Rows::Differences, 20, 22, 2, false, 0},
                                         Case{"conditions not all needed", Rows::Differences, 16, 40, 3, false, 0},
                                         Case{"conditions on few unknowns", Rows::Differences, 12, 30, 1, false, 1},
                                         Case{"pivoting", Rows::Mixed, 24, 60, 0, true, 0},
                                         Case{"pivoting with conditions", Rows::Differences, 20, 22, 2, true, 0},
                                         Case{"pivoting with conditions on few unknowns", Rows::Differences, 12, 30, 1,
                                              true, 1}),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(KxNetAdjustOrderStoreTest, AFillBeyondTheElementStoreIsReportedOnceAndLeavesNoSolution)
{
    const Case c{"store", Rows::Mixed, 30, 50, 0, false, 0};
    std::mt19937 first(7);
    const KxNetNormals roomy = RandomNormals(first, c);
    KxNetSolution solution;
    const std::int64_t fill = solution.Solve(roomy, {}, KxFeedback::Silent(), [](std::int64_t) { return QString(); });
    // A fill of at least 1 is needed below: the store that is one element short then still holds
    // the equations themselves, and the shortage arises in Solve, not while they are built.
    ASSERT_GT(fill, 0);
    for (const std::int64_t spare : {std::int64_t(0), std::int64_t(-1)}) {
        std::mt19937 again(7);
        const std::int64_t capacity = roomy.ElementCount() + fill + spare;
        const KxNetNormals normals = RandomNormals(again, c, capacity);
        KxRecordingFeedback feedback;
        KxNetSolution tight;
        const std::int64_t result = tight.Solve(normals, {}, feedback, [](std::int64_t) { return QString(); });
        if (spare == 0) {
            EXPECT_EQ(result, fill);
            EXPECT_TRUE(feedback.Questions().isEmpty());
            continue;
        }
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(tight.IsSolved());
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages().front().contains(QString::number(capacity)))
            << feedback.Messages().front().toStdString();
    }
}
} // namespace kxnetadjustordertest
