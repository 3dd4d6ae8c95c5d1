// KxObsSet: weighted statistics against numpy (data/obsmodel/obsset-stats.txt, written by
// make-obsset-fixtures.py there) and the behaviour of neutralising, cyclic values and identifiers.

#include "obs/KxObsSet.h"

#include "KxObsModelFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace obssettest {
// One line of the fixture file: the factor for gross errors, the values, their sigmas and the
// eleven expected results in the order in which the test below reads them.
struct Case
{
    double factor;
    QList<double> values;
    QList<double> sigmas;
    QList<double> expected;
};

// Lines that do not split into four parts are passed over; the test's check for ten cases notices
// a loss.
QList<Case> ReadCases()
{
    QList<Case> cases;
    for (const QStringList& parts : kxobsmodeltest::FixtureLines(QStringLiteral("obsset-stats.txt"), QString())) {
        if (parts.size() == 4)
            cases.append({parts[0].toDouble(), kxobsmodeltest::Numbers(parts[1]), kxobsmodeltest::Numbers(parts[2]),
                          kxobsmodeltest::Numbers(parts[3])});
    }
    return cases;
}

// Builds a set without a cycle (second argument 0). The case must hold at least as many sigmas as
// values, as both are read with one index.
KxObsSet Filled(const Case& c)
{
    KxObsSet set(5, 0);
    for (qsizetype i = 0; i < c.values.size(); ++i)
        set.Add(c.values[i], c.sigmas[i]);
    return set;
}
} // namespace obssettest

TEST(KxObsSet, StatisticsAgreeWithNumpy)
{
    const QList<obssettest::Case> cases = obssettest::ReadCases();
    ASSERT_EQ(cases.size(), 10);
    for (const obssettest::Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        KxObsSet set = obssettest::Filled(c);
        const QList<double>& e = c.expected;
        ASSERT_EQ(e.size(), 11);
        EXPECT_NEAR(set.GetMean(), e[0], 1e-9);
        EXPECT_NEAR(set.GetMeanSigma(), e[1], 1e-9);
        EXPECT_NEAR(set.GetObsSigma(), e[2], 1e-7 * std::max(1.0, e[2]));
        EXPECT_NEAR(set.GetEffectiveSigma(), e[3], 1e-12);
        // Starts at -2 because -1 is itself an answer, the one an empty set gives.
        qsizetype medianAt = -2;
        EXPECT_NEAR(set.GetMedian(&medianAt), e[4], 1e-12);
        EXPECT_EQ(medianAt, qsizetype(e[5]));
        qsizetype maxAt = -1;
        EXPECT_NEAR(set.GetMaxDiff(&maxAt), e[6], 1e-9);
        EXPECT_EQ(maxAt, qsizetype(e[7]));
        EXPECT_EQ(set.GetMistake(c.factor), qsizetype(e[8]));
        // Has to come after the statistics above, since it changes what they return. The mean
        // below is that of the remaining values, while the count still includes the neutralised
        // ones.
        EXPECT_EQ(set.NeutralizeMistakes(c.factor), qsizetype(e[9]));
        EXPECT_NEAR(set.GetMean(), e[10], 1e-9);
        EXPECT_EQ(set.GetCount(), c.values.size());
    }
}

TEST(KxObsSet, NeutralisedValuesStayStoredAndResetRestoresTheStatistics)
{
    KxObsSet set(5, 0);
    for (double v : {50.0, 50.001, 49.999, 50.0005, 50.2})
        set.Add(v, 0.001);
    const double mean = set.GetMean();
    const double meanSigma = set.GetMeanSigma();
    double deviation = 0;
    // Sorted, the median is 50.0005, so the value 50.2 at index 4 deviates by -0.1995, far beyond
    // 3 sigmas of 0.001.
    EXPECT_EQ(set.GetMistake(3, &deviation), 4);
    EXPECT_NEAR(deviation, 50.0005 - 50.2, 1e-12); // median minus the value
    ASSERT_EQ(set.NeutralizeMistakes(3), 1);
    double sigma = 0;
    EXPECT_DOUBLE_EQ(set.GetValue(4, &sigma), 50.2);
    // A neutralised value is marked by the negated sigma, so both the value and the size of its
    // sigma survive for Reset.
    EXPECT_DOUBLE_EQ(sigma, -0.001);
    EXPECT_DOUBLE_EQ(set.GetMaxValue(), 50.2);
    EXPECT_EQ(set.GetObsSigma(4), 0);
    // Mean of the four values left: 50 + (0 + 0.001 - 0.001 + 0.0005) / 4.
    EXPECT_NEAR(set.GetMean(), 50.000125, 1e-12);
    EXPECT_EQ(set.NeutralizeMistakes(3), 0);
    EXPECT_TRUE(set.Reset());
    // The result tells whether anything was restored; a second call finds nothing neutralised.
    EXPECT_FALSE(set.Reset());
    EXPECT_DOUBLE_EQ(set.GetMean(), mean);
    EXPECT_DOUBLE_EQ(set.GetMeanSigma(), meanSigma);
}

TEST(KxObsSet, TooFewValuesGiveNoStatisticAndNoGrossError)
{
    KxObsSet empty(5, 0);
    qsizetype at = 7;
    EXPECT_EQ(empty.GetMean(), 0);
    EXPECT_EQ(empty.GetMedian(&at), 0);
    EXPECT_EQ(at, -1);
    // The extremes of an empty set are the start values of a search, with the minimum above the
    // maximum.
    EXPECT_EQ(empty.GetMinValue(), 1e20);
    EXPECT_EQ(empty.GetMaxValue(), -1e20);
    EXPECT_EQ(empty.GetEffectiveSigma(), 0);
    EXPECT_EQ(empty.GetObsSigma(), 0);
    EXPECT_TRUE(empty.CanAdd(1e9, 0));

    KxObsSet two(5, 0);
    two.Add(1.0, 0.001);
    at = 7;
    EXPECT_EQ(two.GetMaxDiff(&at), 0);
    EXPECT_EQ(at, 7); // left as it was
    two.Add(9.0, 0.001);
    double deviation = 3;
    // Two values 8 apart give no gross error whatever their sigmas, as nothing tells which of them
    // is wrong; the deviation is left untouched.
    EXPECT_EQ(two.GetMistake(1, &deviation), -1);
    EXPECT_EQ(deviation, 3);
    EXPECT_EQ(two.NeutralizeMistakes(1), 0);
}

TEST(KxObsSet, SmallOrNegativeSigmaIsStoredAsTheFloorAndCountsAsValid)
{
    KxObsSet set(5, 0);
    // A negative sigma passed in must not be stored as it is, or the value would look neutralised.
    // NaN fails every ordering comparison, so a plain "less than the floor" test would let it
    // through.
    for (double sigma : {0.0, -0.5, std::nan("")})
        set.Add(2.0, sigma);
    for (qsizetype i = 0; i < set.GetCount(); ++i) {
        double sigma = 0;
        set.GetValue(i, &sigma);
        EXPECT_EQ(sigma, KxObsSet::kMinSigma);
    }
    EXPECT_EQ(set.GetMean(), 2.0);
    // Three equal sigmas combine to sigma / sqrt(3), which shows that all three values count.
    EXPECT_NEAR(set.GetEffectiveSigma(), KxObsSet::kMinSigma / std::sqrt(3.0), 1e-20);
    EXPECT_EQ(set.GetProbableSigma(), KxObsSet::kValidSigma); // the mean sigma counts as at least 1e-7
}

TEST(KxObsSet, CyclicValuesFollowTheFirstValue)
{
    KxObsSet set(5, 400);
    set.Add(399.9, 0.001);
    set.Add(0.1, 0.001);
    // 0.1 is stored as 400.1, the turn nearest to 399.9. The mean is then 400.0 and is not brought
    // back to 0; averaging the raw values would give 200.
    EXPECT_NEAR(set.GetValue(1), 400.1, 1e-12);
    EXPECT_NEAR(set.GetMean(), 400.0, 1e-12);

    KxObsSet near(5, 400);
    near.Add(399.9, 0.001);
    near.Add(400.0, 0.001);
    ASSERT_NEAR(near.GetMean(), 399.95, 1e-12);
    // The candidate 0.05 becomes 400.05, which is 0.1 from the mean 399.95 but 0.15 from the first
    // value. The 1e-9 keeps rounding from deciding the limit.
    EXPECT_TRUE(near.CanAdd(0.05, 0.1 + 1e-9));
    EXPECT_FALSE(near.CanAdd(0.05, 0.1 - 1e-9));

    // A cycle as small as 1e-7 counts as none, so 0.1 stays as entered.
    KxObsSet plain(5, 1e-7);
    plain.Add(399.9, 0.001);
    plain.Add(0.1, 0.001);
    EXPECT_EQ(plain.GetValue(1), 0.1);
}

TEST(KxObsSet, IdentifiersDefaultToThePositionAndTheFirstMatchIsFound)
{
    KxObsSet set(1, 0);
    EXPECT_EQ(set.Add(1, 1, 17), 0);
    EXPECT_EQ(set.Add(2, 1), 1);
    // An identifier may occur twice; GetIndex then returns the earlier position, here 0 and not 2.
    EXPECT_EQ(set.Add(3, 1, 17), 2);
    EXPECT_EQ(set.GetMyDat(1), 1);
    EXPECT_EQ(set.GetIndex(17), 0);
    EXPECT_EQ(set.GetIndex(5), -1);
    set.Empty();
    EXPECT_EQ(set.GetCount(), 0);
    // Positions start again at 0 once the set has been emptied.
    EXPECT_EQ(set.Add(4, 1), 0);
}
