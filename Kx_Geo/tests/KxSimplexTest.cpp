// KxSimplex against the optimum of the same weighted L1 problem from scipy.optimize.linprog
// (tests/data/gps/g2_simplex_cases.txt, written by g2_simplex_cases.py beside it), and the cases that show the L1
// nature: the median of three, a heavy row dominating light ones, negative right sides, an unknown never entered.

#include "gps/KxSimplex.h"
#include "KxTestEnv.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxsimplextest
{
// A problem with m rows and n unknowns: minimise the sum of w[i] * |b[i] - A[i]·x|. A is stored
// row by row, so the coefficient of unknown j in row i is A[i * n + j]. objective and x are the
// reference solution.
struct L1Case
{
    int m = 0;
    int n = 0;
    std::vector<double> A, b, w;
    double objective = 0;
    std::vector<double> x;
};

// What the solver returns: the unknowns and its info array. As the tests below show, info[0] is
// the objective at x = 0, info[1] lies between the two others or equals one of them, and info[2]
// is the final objective.
struct L1Result
{
    std::vector<double> x;
    double info[5] = {};
};

// A and b are taken by value because the solver gets writable pointers to them; b holds the values
// of the basic variables afterwards. The caller's case stays intact for Objective.
L1Result SolveL1(std::vector<double> A, std::vector<double> b, const std::vector<double>& w, int n)
{
    const auto m = static_cast<std::int64_t>(b.size());
    std::vector<double> cost(n);
    std::vector<std::int64_t> basic(m), nonbasic(n);
    L1Result result;
    KxSimplex simplex;
    EXPECT_EQ(simplex.Solve(A.data(), b.data(), cost.data(), w.data(), basic.data(), nonbasic.data(), n, m, n,
                            result.info, 1e-8),
              0);
    result.x.resize(n);
    // Must follow Solve: the unknowns are picked out of b by means of the variable numbers in
    // basic. An unknown that is not among them comes out as 0.
    KxSimplex::Unknowns(basic.data(), b.data(), m, n, result.x.data());
    return result;
}

// Computes the objective from the original data alone, so the solver's own figure in info[2] is
// checked independently.
double Objective(const L1Case& c, const std::vector<double>& x)
{
    double sum = 0;
    for (int i = 0; i < c.m; ++i) {
        double r = c.b[i];
        for (int j = 0; j < c.n; ++j)
            r -= c.A[i * c.n + j] * x[j];
        sum += c.w[i] * std::abs(r);
    }
    return sum;
}

std::vector<L1Case> ReadCases()
{
    std::vector<L1Case> cases;
    QFile file(kxtest::DataFolder() + QStringLiteral("/gps/g2_simplex_cases.txt"));
    // A file that cannot be opened gives an empty list, which the count check in the test turns
    // into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&file);
    // Skips the heading line. Each case is then the word "case", its index, m and n, followed by m
    // rows of n coefficients with right side and weight, then the objective and the n unknowns.
    in.readLine();
    while (!in.atEnd()) {
        QString word;
        in >> word;
        // White space after the last case yields an empty word and ends the loop here.
        if (word != QLatin1String("case")) break;
        L1Case c;
        int index = 0;
        in >> index >> c.m >> c.n;
        for (int i = 0; i < c.m; ++i) {
            for (int j = 0; j < c.n; ++j) {
                double a = 0;
                in >> a;
                c.A.push_back(a);
            }
            double b = 0, w = 0;
            in >> b >> w;
            c.b.push_back(b);
            c.w.push_back(w);
        }
        in >> c.objective;
        c.x.resize(c.n);
        for (double& v : c.x)
            in >> v;
        cases.push_back(c);
    }
    return cases;
}
} // namespace kxsimplextest
using namespace kxsimplextest;

TEST(KxSimplex, ReachesTheOptimumOfLinprog)
{
    const std::vector<L1Case> cases = ReadCases();
    ASSERT_EQ(cases.size(), 8u);
    for (const L1Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << " x " << c.n);
        // Checks the reference against itself first: if the file was misread, the test stops here
        // and does not blame the solver.
        ASSERT_NEAR(Objective(c, c.x), c.objective, 1e-6 * c.objective);
        const L1Result r = SolveL1(c.A, c.b, c.w, c.n);
        EXPECT_NEAR(Objective(c, r.x), c.objective, 1e-6 * c.objective);
        EXPECT_NEAR(r.info[2], c.objective, 1e-6 * c.objective);
        for (int j = 0; j < c.n; ++j)
            EXPECT_NEAR(r.x[j], c.x[j], 1e-6 * (1 + std::abs(c.x[j])));
        EXPECT_GE(r.info[0], r.info[1]);
        // The small allowance covers rounding when the two values are equal.
        EXPECT_GE(r.info[1] + 1e-12, r.info[2]);
    }
}

TEST(KxSimplex, SmallSystems)
{
    struct Case
    {
        const char* what;
        std::vector<double> A, b, w;
        int n;
        std::vector<double> x;
    };
    // Worked for the weighted cases: moving x from 0 to 5 costs 1 x 5 = 5 on the heavy row and
    // saves 0.1 x 5 = 0.5 on each light one. Nine save 4.5, so 0 stays best; eleven save 5.5, so 5
    // wins.
    const std::vector<Case> cases = {
        {"median of three, not the mean 4", {1, 1, 1}, {1, 1, 10}, {1, 1, 1}, 1, {1}},
        {"negative right sides give the signed solution", {1, 1, 1}, {-3, -3, -8}, {1, 1, 1}, 1, {-3}},
        {"a heavy row dominates nine light ones",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 5, 5, 5, 5, 5, 5, 5, 5, 5},
         {1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         1,
         {0}},
        {"eleven light rows outweigh the heavy one",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
         {1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         1,
         {5}},
        {"line fit through four of five points",
         {1, 0, 1, 1, 1, 2, 1, 3, 1, 4},
         {1, 3, 5, 7, 0},
         {1, 1, 1, 1, 1},
         2,
         {1, 2}},
        {"an unknown with an empty column never enters", {1, 0, 1, 0, 1, 0}, {2, 2, 7}, {1, 1, 1}, 2, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const L1Result r = SolveL1(c.A, c.b, c.w, c.n);
        for (int j = 0; j < c.n; ++j)
            EXPECT_NEAR(r.x[j], c.x[j], 1e-9);
    }
}

TEST(KxSimplex, ReportsObjectivesAndSignedResiduals)
{
    // The optimum is x = 1, which meets the first two rows and leaves 9 in the third, weighted 0.5
    // x 9 = 4.5. At x = 0 the objective is 1 + 2 + 5 = 8.
    std::vector<double> A = {1, 1, 1}, b = {1, 1, 10}, w = {1, 2, 0.5}, cost(1);
    std::vector<std::int64_t> basic(3), nonbasic(1);
    double info[5] = {};
    KxSimplex simplex;
    simplex.Solve(A.data(), b.data(), cost.data(), w.data(), basic.data(), nonbasic.data(), 1, 3, 1, info, 1e-8);
    EXPECT_DOUBLE_EQ(info[0], 1 + 2 + 5);
    EXPECT_NEAR(info[2], 0.5 * 9, 1e-12);
    EXPECT_GE(info[3], 1);
    // The residual Aᵢ·x − bᵢ of the third row (−9) sits in the row holding number 2n + 3.
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        int kind = 0;
        std::int64_t base = 0;
        KxSimplex::GetVarKind(3, 1, basic[i], &kind, &base);
        EXPECT_TRUE(kind == KxSimplex::kUnknownPlus || kind == KxSimplex::kResidualPlus);
        // With n = 1 the residual of row 3 has the number 2 + 3 = 5. Its value in b is unweighted,
        // hence -9 and not -4.5.
        if (basic[i] == 2 + 3) {
            found = true;
            EXPECT_NEAR(b[i], -9, 1e-12);
        }
    }
    // Without this the check of -9 would be skipped unnoticed if the variable were not in the
    // basis.
    EXPECT_TRUE(found);
}

// Numbers start at 1 and run through four blocks: n and n for the unknowns, m and m for the
// residuals. The complement is the same place in the partner block, and base counts from 0 within
// the block. Number 7 with n = 2 and m = 3 is 7 - 4 = 3rd in the third block, so base is 2 and the
// complement 7 + 3 = 10.
TEST(KxSimplex, VariableKinds)
{
    struct Case
    {
        std::int64_t number, complement;
        int kind;
        std::int64_t base;
    };
    // m = 3 rows, n = 2 unknowns
    const Case cases[] = {{1, 3, 1, 0}, {2, 4, 1, 1},  {3, 1, 2, 0}, {4, 2, 2, 1},
                          {5, 8, 3, 0}, {7, 10, 3, 2}, {8, 5, 4, 0}, {10, 7, 4, 2}};
    for (const Case& c : cases) {
        int kind = 0;
        std::int64_t base = -1;
        EXPECT_EQ(KxSimplex::GetVarKind(3, 2, c.number, &kind, &base), c.complement) << c.number;
        EXPECT_EQ(kind, c.kind) << c.number;
        EXPECT_EQ(base, c.base) << c.number;
    }
}
