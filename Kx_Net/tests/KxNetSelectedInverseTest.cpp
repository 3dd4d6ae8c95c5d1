// The inverse on the pattern of the factor against numpy's whole cofactor matrix
// (data/adjust/make-cofactor-fixtures.py: the inverse, the free network's pseudo-inverse, the bordered inverse over
// chosen datum points) and against the cofactor columns of the same solution; the entries the redundancy numbers
// and the ellipses read are all on the pattern, pairs off it are not answered.

#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetReliability.h"
#include "adjust/KxNetSelectedInverse.h"
#include "KxNetTestNetworks.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetselectedinversetest
{
/// numpy's cofactor matrix of a fixture network, by unknown numbers from 1.
struct NumpyCofactors
{
    // Stays 0 when the fixture can't be opened, and the comparison with the network's number of
    // unknowns then stops the test.
    std::int64_t u = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, double> q;
    // The smaller number comes first in the key, so the fixture has to list each pair with a <= b.
    // A pair it lacks makes at() throw instead of passing as zero.
    double At(std::int64_t a, std::int64_t b) const { return q.at({std::min(a, b), std::max(a, b)}); }
};

// Reads lines of the form "u count" and "q a b value", split at blanks. The name is appended to a
// prefix, so "plan.txt" reads adjust/cofactors-plan.txt.
NumpyCofactors ReadCofactors(const QString& name)
{
    NumpyCofactors c;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/cofactors-") + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return c;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // value() answers an empty string beyond the end of the list, so blank lines and other
        // keywords match neither test and are passed over.
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.value(0) == u"u") c.u = p.value(1).toLongLong();
        if (p.value(0) == u"q") c.q[{p.value(1).toLongLong(), p.value(2).toLongLong()}] = p.value(3).toDouble();
    }
    return c;
}

/// A fixture network adjusted twice as numpy adjusts it, over its datum points when it names them.
std::unique_ptr<kxnettest::AdjustedNetwork> Adjust(const QString& file, bool pivoting)
{
    return kxnettest::AdjustOverDatumPoints(file, pivoting, true);
}

// The tests run once for each of these cases. The pairs flag is an expectation checked against the
// solution's count of pair pivots, not a setting passed to the adjustment.
struct Case
{
    const char* network;
    bool pivoting;
    bool pairs; ///< the elimination takes 2x2 pivots
};

class KxNetSelectedInverseTest : public ::testing::TestWithParam<Case>
{
};

// Each entry the pattern answers is held against two references: the column solved from the same
// factor, with a tight bound, and numpy's independent matrix, with a looser one. An error in the
// factor itself would show in the second alone.
TEST_P(KxNetSelectedInverseTest, EntriesOnThePatternAreNumpysAndTheColumnsCofactors)
{
    const Case c = GetParam();
    const QString name = QString::fromLatin1(c.network);
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = Adjust(name, c.pivoting);
    ASSERT_EQ(run->second, 1) << run->feedback.Messages().join(u'\n').toStdString();
    const NumpyCofactors numpy = ReadCofactors(name);
    const KxNetSolution& solution = run->adjustment->Solution();
    // The fixture covers the unknowns without the condition rows of a free network, so its size is
    // compared with Unknowns() and not with the solution's Total().
    ASSERT_EQ(numpy.u, run->adjustment->Normals().Unknowns());
    EXPECT_EQ(solution.PairPivots() > 0, c.pairs);
    KxNetSelectedInverse inverse;
    ASSERT_TRUE(inverse.Compute(solution));
    // Entries that vanish in theory (the northings the conditions fix) are numpy's rounding noise: a floor of the
    // largest diagonal takes them.
    double largest = 0;
    for (std::int64_t a = 1; a <= numpy.u; ++a)
        largest = std::max(largest, std::fabs(numpy.At(a, a)));
    std::int64_t compared = 0;
    std::vector<double> column;
    for (std::int64_t a = 1; a <= numpy.u; ++a) {
        ASSERT_EQ(solution.ComputeCofactorColumn(a, column, run->feedback), 1);
        ASSERT_TRUE(inverse.Cofactor(a, a).has_value()) << "every diagonal is on the pattern";
        // In a cofactor matrix |q(a,b)| is at most sqrt(q(a,a) * q(b,b)), so this product gives
        // each pair its natural size. With diagonals 4 and 9 the bound is 6, and the column may
        // differ by 6e-10 plus the floor.
        const double scale = std::sqrt(std::fabs(numpy.At(a, a)));
        for (std::int64_t b = 1; b <= numpy.u; ++b) {
            const std::optional<double> q = inverse.Cofactor(a, b);
            // No answer means the pair is off the pattern, which is allowed here; the counter
            // after the loops keeps the test from passing on too few pairs.
            if (!q) continue;
            ++compared;
            const double bound = scale * std::sqrt(std::fabs(numpy.At(b, b)));
            EXPECT_NEAR(*q, column[static_cast<std::size_t>(b)], 1e-10 * bound + 1e-16 * largest) << a << " " << b;
            EXPECT_NEAR(*q, numpy.At(a, b), 1e-8 * bound + 1e-14 * largest) << a << " " << b;
            // Exact equality is meant: both orders of a pair must answer the same double. If the
            // mirrored pair has no answer, -1 stands in and the comparison fails for any other q.
            EXPECT_EQ(*q, inverse.Cofactor(b, a).value_or(-1)) << "symmetric";
        }
    }
    // The diagonals alone give u comparisons, so more than u proves that at least one off-diagonal
    // pair was compared.
    EXPECT_GT(compared, numpy.u);
    EXPECT_TRUE(run->feedback.Notes().filter(QStringLiteral("unresolved")).isEmpty());
}

TEST_P(KxNetSelectedInverseTest, TheWholeBorderedInverseOnThePatternIsThatOfTheColumns)
{
    // The condition rows of a free network included: their entries carry the datum into the others.
    const Case c = GetParam();
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = Adjust(QString::fromLatin1(c.network), c.pivoting);
    ASSERT_EQ(run->second, 1);
    const KxNetSolution& solution = run->adjustment->Solution();
    KxNetSelectedInverse inverse;
    ASSERT_TRUE(inverse.Compute(solution));
    std::vector<double> column;
    // Total() runs past the unknowns to the condition rows, for which numpy's fixture has no
    // entries; the columns are the reference here.
    for (std::int64_t a = 1; a <= solution.Total(); ++a) {
        ASSERT_EQ(solution.ComputeCofactorColumn(a, column, run->feedback), 1);
        // The diagonal entries of condition rows in a bordered inverse need not be positive, so
        // their roots can't scale the bound as in the test before. The largest entry of the column
        // does it instead.
        double largest = 0;
        for (const double q : column)
            largest = std::max(largest, std::fabs(q));
        for (std::int64_t b = 1; b <= solution.Total(); ++b) {
            const std::optional<double> q = inverse.Cofactor(a, b);
            if (!q) continue;
            EXPECT_NEAR(*q, column[static_cast<std::size_t>(b)], 1e-10 * largest) << a << " " << b;
        }
    }
}

// Redundancy numbers need q for every two unknowns of one observation row, and an ellipse needs q
// between the x and y of its point. The test proves that neither has to fall back on a pair
// without an answer.
TEST_P(KxNetSelectedInverseTest, EveryPairAnObservationJoinsAndEveryPointBlockIsOnThePattern)
{
    const Case c = GetParam();
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = Adjust(QString::fromLatin1(c.network), c.pivoting);
    ASSERT_EQ(run->second, 1);
    const KxNetAdjustment& adjustment = *run->adjustment;
    std::int64_t rows = 0;
    // Inside this lambda the checks are EXPECT and not ASSERT: a failing ASSERT leaves with a
    // plain return, which doesn't compile in a function returning bool.
    adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        ++rows;
        for (int l = 0; l < row.used; ++l)
            for (int k = 0; k < row.used; ++k) {
                const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)];
                const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)];
                // Unknowns are numbered from 1; zero or less marks a coefficient without an
                // unknown, which has no cofactor.
                if (ul <= 0 || uk <= 0) continue;
                EXPECT_TRUE(adjustment.PatternCofactor(ul, uk).has_value()) << record << ": " << ul << " " << uk;
            }
        return true;
    });
    EXPECT_GT(rows, 0);
    const int d = adjustment.Input().dimension;
    // The dimension stands in the loop condition, so a levelling network checks no blocks. Slots
    // count from 1 with d for each point: in a plan network point index 3 has slots 7 and 8, in a
    // spatial one 10 and 11.
    for (std::int64_t i = 0; d != 1 && i < adjustment.Input().PointCount(); ++i) {
        const std::int64_t x = adjustment.Unknowns().UnknownOfSlot(d * i + 1);
        const std::int64_t y = adjustment.Unknowns().UnknownOfSlot(d * i + 2);
        if (x <= 0 || y <= 0) continue;
        EXPECT_TRUE(adjustment.PatternCofactor(x, y).has_value()) << i;
    }
}

// Recomputes both results from whole cofactor columns with the textbook formulas, so the values
// taken from the pattern are checked by a path that doesn't use it.
TEST_P(KxNetSelectedInverseTest, RedundancyNumbersAndEllipsesEqualThoseOfTheCofactorColumns)
{
    const Case c = GetParam();
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = Adjust(QString::fromLatin1(c.network), c.pivoting);
    ASSERT_EQ(run->second, 1);
    const KxNetAdjustment& adjustment = *run->adjustment;
    const KxNetSolution& solution = adjustment.Solution();
    const KxNetInput& input = adjustment.Input();
    KxNetObsTest tests(adjustment);
    tests.Reset();
    std::vector<double> column;
    std::int64_t tested = 0;
    adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        // Sums a' Q a over the row, with one column solved for each of its unknowns; entry uk of
        // column ul is q(ul, uk).
        double qll = 0;
        for (int l = 0; l < row.used; ++l) {
            const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)];
            if (ul <= 0 || !solution.ComputeCofactorColumn(ul, column, run->feedback)) continue;
            for (int k = 0; k < row.used; ++k)
                if (const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)]; uk > 0)
                    qll += row.coefficients[static_cast<std::size_t>(l)] * column[static_cast<std::size_t>(uk)] *
                           row.coefficients[static_cast<std::size_t>(k)];
        }
        const double sigma = std::fabs(input.obs[static_cast<std::size_t>(record)].sigma);
        // The redundancy number is 1 minus the share of the observation's variance that its
        // adjusted value keeps. With sigma0 0.001, sigma 0.002 and qll 2 it is 1 - 0.25 * 2 = 0.5.
        const double r = 1 - input.sigma0 * input.sigma0 / (sigma * sigma) * qll;
        tests.Test(row, record, 0, 0.001, run->feedback);
        // Rows whose number falls outside this range are not compared, and the count after the
        // visit demands that at least one was.
        if (r >= 0 && r <= 1.01) {
            // Within the range the larger of r and 1 - r is at least 0.5, so the tolerance doesn't
            // shrink to nothing for r near 0 or 1.
            EXPECT_NEAR(tests.Current().r, r, 1e-10 * std::max(1.0 - r, r)) << record;
            ++tested;
        }
        return true;
    });
    EXPECT_GT(tested, 0);
    KxNetReliability reliability(adjustment);
    reliability.SetConfidence(0, true);
    const std::vector<KxNetPointEllipse> ellipses = reliability.CalcEllipses(run->feedback);
    ASSERT_FALSE(ellipses.empty());
    const double s = adjustment.GetUnitWeightSigma();
    const int d = input.dimension;
    // Each call overwrites the shared column, so the entry is returned by value before the next
    // call. A coordinate without an unknown counts as 0, that is, free of error.
    auto q = [&](std::int64_t a, std::int64_t b) {
        if (a <= 0 || b <= 0 || !solution.ComputeCofactorColumn(a, column, run->feedback)) return 0.0;
        return column[static_cast<std::size_t>(b)];
    };
    for (const KxNetPointEllipse& e : ellipses) {
        if (d != 1) {
            const std::int64_t x = adjustment.Unknowns().UnknownOfSlot(d * e.point + 1);
            const std::int64_t y = adjustment.Unknowns().UnknownOfSlot(d * e.point + 2);
            const double qxx = q(x, x), qxy = q(x, y), qyy = q(y, y);
            // w is the difference of the two eigenvalues of the 2x2 block, which are (qxx + qyy +
            // w) / 2 and (qxx + qyy - w) / 2. For qxx 5, qyy 2 and qxy 2, w is 5 and the
            // eigenvalues are 6 and 1, so the axes are sqrt(6) * s and s.
            const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
            const double major = std::sqrt((qxx + qyy + w) / 2) * s;
            EXPECT_NEAR(e.major, major, 1e-10 * major) << e.point;
            // For a very flat ellipse the difference cancels and rounding can push it below zero,
            // hence the max before the root. For the same reason the tolerance follows the major
            // axis, not the minor one.
            EXPECT_NEAR(e.minor, std::sqrt(std::max(0.0, qxx + qyy - w) / 2) * s, 1e-9 * major) << e.point;
            // A covariance that vanishes in theory turns the bearing by its rounding: 1e-6 gon.
            EXPECT_NEAR(e.bearing, ArcTan(2 * qxy, qyy - qxx, KxAngleGon, 1) / 2, 1e-6) << e.point;
        }
        if (d != 2) {
            // The height is the last slot of a point: point index 4 has slot 5 in a levelling
            // network and slot 15 in a spatial one.
            const std::int64_t z = adjustment.Unknowns().UnknownOfSlot(d * (e.point + 1));
            // For a height without an unknown both the expected value and the tolerance are 0, so
            // the error reported must be exactly 0.
            EXPECT_NEAR(e.heightError, std::sqrt(q(z, z)) * s, 1e-10 * std::sqrt(q(z, z)) * s) << e.point;
        }
    }
}

// Compares the qll stored with each observation's reliability with a' Q a summed from the columns,
// as the redundancy test does for r.
TEST_P(KxNetSelectedInverseTest, TheExternalReliabilitySolvesWithTheRowsAsTheColumnsGiveIt)
{
    const Case c = GetParam();
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = Adjust(QString::fromLatin1(c.network), c.pivoting);
    ASSERT_EQ(run->second, 1);
    const KxNetAdjustment& adjustment = *run->adjustment;
    ASSERT_TRUE(adjustment.CofactorsResolved());
    KxNetReliability reliability(adjustment);
    ASSERT_TRUE(reliability.CalcReliability(run->feedback));
    ASSERT_FALSE(reliability.Observations().empty());
    // Rows are copied by record number because they are needed after the visit. An entry stays
    // empty if its record isn't visited, so the dereference below relies on every reliability
    // record having a built row.
    std::vector<std::optional<KxNetObsRow>> rows(adjustment.Input().obs.size());
    adjustment.VisitBuiltRows([&rows](std::int64_t record, const KxNetObsRow& row, double) {
        rows[static_cast<std::size_t>(record)] = row;
        return true;
    });
    std::vector<double> column;
    for (const KxNetObsReliability& o : reliability.Observations()) {
        const KxNetObsRow& row = *rows[static_cast<std::size_t>(o.record)];
        double qll = 0;
        for (int l = 0; l < row.used; ++l) {
            const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)];
            if (ul <= 0) continue;
            ASSERT_EQ(adjustment.Solution().ComputeCofactorColumn(ul, column, run->feedback), 1);
            for (int k = 0; k < row.used; ++k)
                if (const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)]; uk > 0)
                    qll += row.coefficients[static_cast<std::size_t>(l)] * column[static_cast<std::size_t>(uk)] *
                           row.coefficients[static_cast<std::size_t>(k)];
        }
        // The tolerance is purely relative, without a floor: a qll of 0 from the columns has to be
        // met exactly.
        EXPECT_NEAR(o.qll, qll, 1e-10 * std::fabs(qll)) << o.record;
    }
}

// The pair-pivot network runs with pivoting off and on and expects 2x2 pivots both times; the
// other networks expect none in either setting.
INSTANTIATE_TEST_SUITE_P(Networks, KxNetSelectedInverseTest,
                         ::testing::Values(Case{"levelling.txt", false, false}, Case{"plan.txt", false, false},
                                           Case{"plan.txt", true, false}, Case{"spatial.txt", false, false},
                                           Case{"free.txt", false, false}, Case{"free.txt", true, false},
                                           Case{"free-datum-pair.txt", false, true},
                                           Case{"free-datum-pair.txt", true, true}));

/// A levelling line 1 - 2 - ... - 10 with its first point fixed: the factor of a chain fills nothing.
KxNetInput LevellingLine()
{
    KxNetInput input;
    input.dimension = 1;
    input.title = QStringLiteral("Line");
    // Equal to the sigma of each leg below, so every leg has weight 1 and a cofactor simply counts
    // legs from the fixed point.
    input.sigma0 = 0.001;
    for (int i = 0; i < 10; ++i) {
        input.names.push_back(QStringLiteral("H%1").arg(i + 1));
        input.east.push_back(0);
        input.north.push_back(0);
        input.height.push_back(100.0 + 0.5 * i);
    }
    input.obs.push_back({kxNetFixed, 0, 1, 1, 0, 0});
    // The small misfits change the adjusted heights but not the cofactors: nine legs for nine
    // unknown heights leave no redundancy, and the weights come from the sigmas.
    for (int i = 1; i < 10; ++i)
        input.obs.push_back({kxNetLevelled, 0, i, i + 1, 0.5 + 0.001 * (i % 3), 0.001});
    input.CountKinds();
    return input;
}

TEST(KxNetSelectedInverseLineTest, PairsOffThePatternAreNotAnsweredButTheirNeighboursAre)
{
    const KxNetInput input = LevellingLine();
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    ASSERT_EQ(adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback), 1);
    const std::int64_t u = adjustment.Normals().Unknowns();
    // Ten heights less the fixed first one.
    ASSERT_EQ(u, 9);
    // With one dimension the slot is the point's number, so these are the points 2 and 10, the
    // ends of the free part of the line.
    const std::int64_t first = adjustment.Unknowns().UnknownOfSlot(2);
    const std::int64_t last = adjustment.Unknowns().UnknownOfSlot(10);
    EXPECT_FALSE(adjustment.PatternCofactor(first, last).has_value()) << "a chain fills nothing";
    std::vector<double> column;
    ASSERT_EQ(adjustment.Solution().ComputeCofactorColumn(first, column, feedback), 1);
    // Off the pattern doesn't mean zero: points 2 and 10 share the one leg from 1 to 2, so q is 1.
    // A missing answer must therefore never be read as 0.
    EXPECT_NEAR(column[static_cast<std::size_t>(last)], 1.0, 1e-12) << "the column still has it: q = 1 along the line";
    // Neighbours are joined by a leg and so must be answered. At slot 5 the pair is 5 and 6, which
    // share the four legs up to point 5, and q is 4.
    for (std::int64_t slot = 2; slot < 10; ++slot) {
        const std::int64_t a = adjustment.Unknowns().UnknownOfSlot(slot);
        const std::int64_t b = adjustment.Unknowns().UnknownOfSlot(slot + 1);
        ASSERT_EQ(adjustment.Solution().ComputeCofactorColumn(a, column, feedback), 1);
        // Heights along an open line: q(i, j) = min(i, j) - 1 legs from the fixed point, sigma0 = sigma.
        EXPECT_NEAR(adjustment.PatternCofactor(a, b).value_or(-1), static_cast<double>(slot - 1), 1e-12) << slot;
        EXPECT_NEAR(adjustment.PatternCofactor(a, a).value_or(-1), column[static_cast<std::size_t>(a)], 1e-12);
    }
}

TEST(KxNetSelectedInverseLineTest, NothingIsInvertedWithoutASolutionAndAfterANewRunItIsRecomputed)
{
    KxNetSelectedInverse inverse;
    // An empty solution is refused, and a query after the refusal gives no value instead of
    // reading absent data.
    EXPECT_FALSE(inverse.Compute(KxNetSolution{}));
    EXPECT_FALSE(inverse.Cofactor(1, 1).has_value());
    // Not const, because the sigma is changed after the adjustment was built on it; the expected
    // 24 holds only if the next run reads that change.
    KxNetInput input = LevellingLine();
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    EXPECT_FALSE(adjustment.PatternCofactor(1, 1).has_value()) << "not adjusted yet";
    ASSERT_EQ(adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback), 1);
    const std::int64_t end = adjustment.Unknowns().UnknownOfSlot(10);
    // The last point hangs on all nine legs, each adding 1. This query also makes the adjustment
    // answer once from the first factor, before the input changes.
    EXPECT_NEAR(adjustment.PatternCofactor(end, end).value_or(-1), 9.0, 1e-12);
    // Deweighting the last leg fourfold in its sigma: the run after it must not answer from the old factor.
    input.obs.back().sigma = 0.004;
    KxNetAdjustment::RunOptions later;
    // Marks the run as a repeat on the same adjustment object, the situation in which an inverse
    // from the run before could still be around.
    later.firstRun = false;
    ASSERT_EQ(adjustment.Adjust(later, feedback), 1);
    // Eight legs still add 1 each, while the last adds (0.004 / 0.001) squared, 16, for a total of
    // 24. An answer of 9 would come from the earlier run.
    EXPECT_NEAR(adjustment.PatternCofactor(end, end).value_or(-1), 8.0 + 16.0, 1e-10);
}
} // namespace kxnetselectedinversetest
