// The inverse on the pattern of the factor against the whole inverse of the same normal equations, computed here
// by Gauss-Jordan elimination in long double: every entry the pattern answers, and a' Q a of every observation row,
// in networks whose long observations join unknowns far apart in the elimination order (a levelling line closed
// by ties across it, a plan grid with distances and directions across it).

#include "adjust/KxNetSelectedInverse.h"
#include "KxNetTestNetworks.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetselectedinversedensetest
{
/// The whole inverse of the normal equations (u' x u', by unknown from 1), by Gauss-Jordan with row pivoting.
std::vector<std::vector<long double>> DenseInverse(const KxNetNormals& normals)
{
    const std::size_t n = static_cast<std::size_t>(normals.Total());
    std::vector<std::vector<long double>> a(n, std::vector<long double>(2 * n, 0.0L));
    for (std::size_t k = 0; k < n; ++k) {
        a[k][k] = normals.Diagonal(static_cast<std::int64_t>(k + 1));
        for (const KxNetNormals::Element& e : normals.Row(static_cast<std::int64_t>(k + 1))) {
            const std::size_t j = static_cast<std::size_t>(e.column - 1);
            a[k][j] = a[j][k] = e.value;
        }
        a[k][n + k] = 1;
    }
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        std::swap(a[c], a[pivot]);
        const long double d = a[c][c];
        for (long double& v : a[c])
            v /= d;
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c || a[r][c] == 0) continue;
            const long double f = a[r][c];
            for (std::size_t j = 0; j < 2 * n; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    std::vector<std::vector<long double>> q(n + 1, std::vector<long double>(n + 1, 0.0L));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            q[i + 1][j + 1] = a[i][n + j];
    return q;
}

/// A levelling line of 20 points from a fixed first point, closed by ties from the first to the last point and
/// from point 4 to point 15.
KxNetInput TiedLevellingLine()
{
    KxNetInput input;
    input.dimension = 1;
    input.title = QStringLiteral("Tied line");
    for (int i = 0; i < 20; ++i) {
        input.names.push_back(QStringLiteral("H%1").arg(i + 1));
        input.east.push_back(0);
        input.north.push_back(0);
        input.height.push_back(100.0 + 0.37 * i + 0.01 * (i % 4));
    }
    input.obs.push_back({kxNetFixed, 0, 1, 1, 0, 0});
    auto level = [&input](int from, int to, double sigma) {
        const double dh = input.height[static_cast<std::size_t>(to - 1)] - input.height[static_cast<std::size_t>(from - 1)];
        input.obs.push_back({kxNetLevelled, 0, from, to, dh + 0.0003 * ((from + to) % 3), sigma});
    };
    for (int i = 1; i < 20; ++i)
        level(i, i + 1, 0.001);
    level(1, 20, 0.004);
    level(4, 15, 0.003);
    input.CountKinds();
    return input;
}

/// A grid of 100 m with two fixed corners: distances to the right and upper neighbours, a direction set at every
/// point to its neighbours, and across the grid the distances between opposite corners and the direction from the
/// first to the last point.
KxNetInput CrossedPlanGridOfSide(int side)
{
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < side * side; ++k)
        points.emplace_back(100.0 * (k % side) + 3.0 * ((k * 7) % 5), 100.0 * (k / side) + 2.0 * ((k * 3) % 4));
    KxNetInput input = kxnettest::PlanNetwork(points);
    for (const int fixed : {1, side})
        for (const int axis : {1, 2})
            input.obs.push_back({kxNetFixed, 0, fixed, axis, 0, 0});
    auto at = [&points](int p) { return points[static_cast<std::size_t>(p - 1)]; };
    auto distance = [&](int a, int b) {
        input.obs.push_back({kxNetDistance, 0, a, b, std::hypot(at(b).first - at(a).first, at(b).second - at(a).second),
                             0.002});
    };
    for (int k = 1; k <= side * side; ++k) {
        if (k % side != 0) distance(k, k + 1);
        if (k + side <= side * side) distance(k, k + side);
    }
    distance(1, side * side);
    distance(side, side * side - side + 1);
    for (int k = 1; k <= side * side; ++k) {
        std::vector<int> targets;
        if (k % side != 0) targets.push_back(k + 1);
        if (k + side <= side * side) targets.push_back(k + side);
        if (k % side != 1) targets.push_back(k - 1);
        if (k > side) targets.push_back(k - side);
        if (k == 1) targets.push_back(side * side);
        for (const int t : targets) {
            const double bearing = ArcTan(at(t).first - at(k).first, at(t).second - at(k).second, KxAngleGon, 1);
            input.obs.push_back({kxNetDirection, 0, k, t, bearing, 0.0003});
        }
        input.setSizes.push_back(static_cast<unsigned>(targets.size()));
    }
    input.CountKinds();
    return input;
}

KxNetInput CrossedPlanGrid()
{
    return CrossedPlanGridOfSide(5);
}

/// 12 x 12 points: supernodes of many columns, whose inverse gathers the blocks of several above it.
KxNetInput WideCrossedPlanGrid()
{
    return CrossedPlanGridOfSide(12);
}

struct DenseCase
{
    const char* what;
    KxNetInput (*network)();
    bool pivoting;
};

class KxNetSelectedInverseDenseTest : public ::testing::TestWithParam<DenseCase>
{
};

TEST_P(KxNetSelectedInverseDenseTest, EveryEntryOnThePatternAndEveryRowsCofactorIsTheDenseInverses)
{
    const DenseCase c = GetParam();
    const KxNetInput input = c.network();
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    KxNetAdjustment::RunOptions options;
    options.pivoting = c.pivoting;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    const KxNetSolution& solution = adjustment.Solution();
    const std::int64_t u = solution.Total();
    const std::vector<std::vector<long double>> dense = DenseInverse(adjustment.Normals());
    KxNetSelectedInverse inverse;
    ASSERT_TRUE(inverse.Compute(solution));
    auto bound = [&dense](std::int64_t a, std::int64_t b) {
        return 1e-10 * std::sqrt(static_cast<double>(std::fabs(dense[static_cast<std::size_t>(a)][static_cast<std::size_t>(a)] *
                                                                dense[static_cast<std::size_t>(b)][static_cast<std::size_t>(b)])));
    };
    std::int64_t offDiagonal = 0;
    for (std::int64_t a = 1; a <= u; ++a)
        for (std::int64_t b = 1; b <= u; ++b) {
            const std::optional<double> q = inverse.Cofactor(a, b);
            if (a == b) {
                ASSERT_TRUE(q.has_value()) << "diagonal " << a;
            }
            if (!q) continue;
            offDiagonal += a != b;
            EXPECT_NEAR(*q, static_cast<double>(dense[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]),
                        bound(a, b))
                << a << " " << b;
        }
    EXPECT_LT(offDiagonal, u * (u - 1)) << "the pattern is not the whole matrix";
    // Every row's pairs lie on the pattern; the widest row spans more than half the elimination order.
    std::int64_t widest = 0, rows = 0;
    adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        ++rows;
        long double dense_qll = 0;
        double qll = 0;
        std::int64_t lowest = u, highest = 1;
        for (int i = 0; i < row.used; ++i) {
            const std::int64_t a = row.unknowns[static_cast<std::size_t>(i)];
            if (a <= 0) continue;
            lowest = std::min(lowest, solution.PositionOf(a));
            highest = std::max(highest, solution.PositionOf(a));
            for (int j = 0; j < row.used; ++j) {
                const std::int64_t b = row.unknowns[static_cast<std::size_t>(j)];
                if (b <= 0) continue;
                const std::optional<double> q = inverse.Cofactor(a, b);
                EXPECT_TRUE(q.has_value()) << "record " << record << ": " << a << " " << b;
                const double ca = row.coefficients[static_cast<std::size_t>(i)];
                const double cb = row.coefficients[static_cast<std::size_t>(j)];
                qll += ca * q.value_or(0) * cb;
                dense_qll += ca * dense[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] * cb;
            }
        }
        widest = std::max(widest, highest - lowest);
        EXPECT_NEAR(qll, static_cast<double>(dense_qll), 1e-10 * std::fabs(static_cast<double>(dense_qll)) + 1e-18)
            << "record " << record;
        return true;
    });
    EXPECT_GT(rows, 20);
    EXPECT_GT(widest, u / 2) << "a row joins unknowns far apart in the order";
}

INSTANTIATE_TEST_SUITE_P(Networks, KxNetSelectedInverseDenseTest,
                         ::testing::Values(DenseCase{"tied levelling line", &TiedLevellingLine, false},
                                           DenseCase{"tied levelling line, pivoting", &TiedLevellingLine, true},
                                           DenseCase{"crossed plan grid", &CrossedPlanGrid, false},
                                           DenseCase{"crossed plan grid, pivoting", &CrossedPlanGrid, true},
                                           DenseCase{"crossed plan grid of 12 x 12", &WideCrossedPlanGrid, false}));
} // namespace kxnetselectedinversedensetest
