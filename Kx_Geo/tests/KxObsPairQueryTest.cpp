// KxObsPairQuery: distances and height differences between two named points, with hand-computed weighted means
// (weights 1 / sigma^2).

#include "obs/KxObsPairQuery.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// PairStations gives some targets a negative sigmaE: HzDistances passes over such a row and
// RoughDistance takes it, so the sign decides which query sees the distance.
KxObsTarget PairTarget(const char* name, uint32_t flags, double e, double sigmaE, double dH = 0, double sigmaDH = 0)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.sigmaE = sigmaE;
    t.dH = dH;
    t.sigmaDH = sigmaDH;
    return t;
}

const uint32_t kxPairPolar = kxObsDistance | kxObsHeight;

QList<KxObsStationRecord> PairStations()
{
    // The stations cover the cases the tests tell apart: a repeated sight, the way back, a station
    // outside the pair (X, whose 10 m would spoil any mean) and the pair once more in lower case.
    // The rows from P to Q come in a fixed order, which the tests index into.
    return {
        {QStringLiteral("P"), QString(),
         {PairTarget("Q", kxPairPolar, 100.002, 0.002, 1.000, 0.001), PairTarget("Q", kxPairPolar, 35, -2, 1.010, 0.0),
          PairTarget("R", kxPairPolar, 50, 0.003, 2.0, 0.001)}},
        {QStringLiteral("X"), QString(), {PairTarget("Q", kxPairPolar, 10, 0.002)}},
        {QStringLiteral("Q"), QString(), {PairTarget("P", kxPairPolar, 100.004, 0.004, -0.996, 0.002)}},
        {QStringLiteral("q"), QString(), {PairTarget("p", kxObsDistance, 36, -3)}},
    };
}
} // namespace

// P measured 100.002 (sigma 2 mm) to Q, Q 100.004 (4 mm) back: (250000 * 100.002 + 62500 * 100.004) / 312500.
TEST(KxObsPairQuery, HzDistanceMeanOfBothDirections)
{
    const QList<KxObsStationRecord> stations = PairStations();
    const KxObsPairQuery query(stations, Qt::CaseSensitive);
    const KxObsPairQuery::Mean mean = KxObsPairQuery::WeightedMean(query.HzDistances(
        QStringLiteral("P"), QStringLiteral("Q"), KxObsPairQuery::kxPairAverage | KxObsPairQuery::kxPairBothDirections));
    ASSERT_TRUE(mean.found);
    EXPECT_NEAR(mean.value, 100.0024, 1e-10);
    // This is the plain mean of the two sigmas, (0.002 + 0.004) / 2, not 1 / sqrt(312500), which
    // would be about 0.0018.
    EXPECT_NEAR(mean.sigma, 0.003, 1e-15);
    const QList<KxObsPairQuery::Found> oneWay = query.HzDistances(QStringLiteral("P"), QStringLiteral("Q"), 0);
    // The 35 m row from P to Q has sigmaE -2 and does not count here.
    ASSERT_EQ(oneWay.size(), 1);
    EXPECT_EQ(oneWay[0].direction, 0);
    EXPECT_TRUE(query.HzDistances(QStringLiteral("P"), QStringLiteral("Z"), 2).isEmpty());
}

// The reverse height difference changes sign; a sigma of 0 weighs as 1e-7 instead of dividing by zero.
TEST(KxObsPairQuery, HeightsTurnSignAndZeroSigmaIsFloored)
{
    const QList<KxObsStationRecord> stations = PairStations();
    const KxObsPairQuery query(stations, Qt::CaseSensitive);
    const QList<KxObsPairQuery::Found> found = query.Heights(QStringLiteral("P"), QStringLiteral("Q"), 2);
    // Two from P, then the one from Q. The row with sigmaE -2 does count for heights.
    ASSERT_EQ(found.size(), 3);
    EXPECT_DOUBLE_EQ(found[2].value, 0.996);
    EXPECT_EQ(found[2].direction, 1);
    const KxObsPairQuery::Mean mean = KxObsPairQuery::WeightedMean(found);
    EXPECT_TRUE(std::isfinite(mean.value));
    // The floored sigma gives weight 1e14 against 1e6 and 250000, so the mean stays within about
    // 1.4e-10 of 1.010.
    EXPECT_NEAR(mean.value, 1.010, 1e-6);
}

TEST(KxObsPairQuery, RoughDistanceTakesOnlySightLengths)
{
    const QList<KxObsStationRecord> stations = PairStations();
    const KxObsPairQuery sensitive(stations, Qt::CaseSensitive);
    const KxObsPairQuery::Mean one = sensitive.RoughDistance(QStringLiteral("P"), QStringLiteral("Q"), 2);
    ASSERT_TRUE(one.found);
    // The 100.002 and 100.004 m distances have positive sigmas and stay out.
    EXPECT_EQ(one.value, 35);
    EXPECT_EQ(one.sigma, -2);
    // Without case the station "q" to "p" counts too: the plain mean of 35 and 36, and the last one alone.
    const KxObsPairQuery insensitive(stations, Qt::CaseInsensitive);
    const KxObsPairQuery::Mean mean = insensitive.RoughDistance(QStringLiteral("P"), QStringLiteral("Q"), 3);
    EXPECT_EQ(mean.value, 35.5);
    EXPECT_EQ(mean.sigma, -2.5);
    EXPECT_EQ(insensitive.RoughDistance(QStringLiteral("P"), QStringLiteral("Q"), 2).value, 36);
    // R was sighted from P, but with sigma 0.003, so no rough distance is found.
    EXPECT_FALSE(sensitive.RoughDistance(QStringLiteral("P"), QStringLiteral("R"), 3).found);
}
