// KxHeightClosures: the described triangle (DIFF -0.002 over 300 m), a leg levelled twice, the median member of
// repeated legs (against numpy), the choice of kind, loops of a larger graph, the accuracy figures (hand-computed)
// and the loop polyline names.

#include "obs/KxObsData.h"
#include "obsanalysis/KxHeightClosures.h"

#include "testsupport/KxRecordingFeedback.h"

#include "KxClosureTargets.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
void ClosureAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}

QString ClosureWalk(const KxClosureLoop& loop)
{
    QStringList names;
    for (const KxClosureRow& leg : loop.legs)
        names.append(leg.name1);
    return names.join(QLatin1Char(','));
}
} // namespace

// A to B +1.000, B to C +2.000, C to A -3.002, 100 m each: one loop, walked A, B, C.
TEST(KxHeightClosures, TriangleMisclosure)
{
    KxObsData data;
    ClosureAdd(data, "A", {ClosureTarget("B", 1.000)});
    ClosureAdd(data, "B", {ClosureTarget("C", 2.000)});
    ClosureAdd(data, "C", {ClosureTarget("A", -3.002)});
    KxHeightClosures closures;
    KxRecordingFeedback feedback;
    ASSERT_EQ(closures.Build(data, true, feedback), 1);
    ASSERT_EQ(closures.Loops().size(), 1);
    const KxClosureLoop& loop = closures.Loops().first();
    EXPECT_EQ(loop.number, 1);
    EXPECT_EQ(ClosureWalk(loop).toStdString(), "A,B,C");
    EXPECT_NEAR(loop.diff, -0.002, 1e-12);
    EXPECT_NEAR(loop.sumDist, 300, 1e-9);
    EXPECT_NEAR(loop.sigma, std::sqrt(0.002 * 0.002 / 300 * 1000), 1e-12);
    EXPECT_TRUE(closures.Differences().isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // The same loop given the other way round (A to C first) is walked A, C, B: the sign turns.
    KxObsData reverse;
    ClosureAdd(reverse, "A", {ClosureTarget("C", 3.002)});
    ClosureAdd(reverse, "C", {ClosureTarget("B", -2.000)});
    ClosureAdd(reverse, "B", {ClosureTarget("A", -1.000)});
    ASSERT_EQ(closures.Build(reverse, true, feedback), 1);
    EXPECT_EQ(ClosureWalk(closures.Loops().first()).toStdString(), "A,C,B");
    EXPECT_NEAR(closures.Loops().first().diff, 0.002, 1e-12);
}

// D to E levelled twice, +1.0003 and +1.0000 over 50 m each (once measured back from E): one difference row of
// 0.0003 against the median, and no loop (21287).
TEST(KxHeightClosures, RepeatedLegWithoutLoop)
{
    KxObsData data;
    ClosureAdd(data, "D", {ClosureTarget("E", 1.0003, 50)});
    ClosureAdd(data, "E", {ClosureTarget("D", -1.0000, 50)});
    KxHeightClosures closures;
    KxRecordingFeedback feedback;
    EXPECT_EQ(closures.Build(data, true, feedback), 0);
    ASSERT_EQ(closures.Differences().size(), 1);
    const QList<KxClosureRow>& group = closures.Differences().first();
    ASSERT_EQ(group.size(), 2);
    EXPECT_FALSE(group[0].hasDiff);
    EXPECT_NEAR(group[0].dh, 1.0003, 1e-12);
    ASSERT_TRUE(group[1].hasDiff);
    EXPECT_EQ(group[1].name1, QStringLiteral("E"));
    EXPECT_NEAR(group[1].diff, 0.0003, 1e-12);
    EXPECT_NEAR(group[1].sigma, std::sqrt(0.0003 * 0.0003 / 100 * 1000), 1e-12);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 21287u);
}

// The reference of a repeated leg is the member with the smallest S_i = sum over j != i of |x_i - x_j| / sigma_j
// (x in the direction of the group's first leg, every sigma alike), the first on a tie. S_i evaluated with numpy
// (np.abs(x[i] - np.delete(x, i)).sum() per member, argmin):
//   members in a tie with a reversed twin: S = [0.0003, 0.0003, 0.0006]           -> 0 (by value: the twin)
//   even count, values 1 + k / 4096 m:     S = [6, 8, 8, 6] / 4096                  -> 0 (by value: the last)
//   five members, one 3 mm off:            S = [0.0036, 0.0034, 0.0117, 0.0038, 0.0035] -> 1
TEST(KxHeightClosures, RepeatedLegAgainstItsWeightedMedian)
{
    struct Leg
    {
        const char* from;
        const char* to;
        double dh;
    };
    const struct
    {
        const char* what;
        QList<Leg> legs;
        qsizetype reference;
    } cases[] = {
        {"tie with a reversed twin", {{"D", "E", 1.0003}, {"E", "D", -1.0003}, {"D", "E", 1.0006}}, 0},
        {"even count",
         {{"D", "E", 1 + 1 / 4096.0}, {"D", "E", 1.0}, {"E", "D", -(1 + 4 / 4096.0)}, {"D", "E", 1 + 3 / 4096.0}},
         0},
        {"five members",
         {{"D", "E", 0.5003}, {"E", "D", -0.5001}, {"D", "E", 0.5030}, {"D", "E", 0.4999}, {"E", "D", -0.5000}},
         1},
    };
    for (const auto& c : cases) {
        KxObsData data;
        for (const Leg& leg : c.legs)
            ClosureAdd(data, leg.from, {ClosureTarget(leg.to, leg.dh, 50)});
        KxHeightClosures closures;
        KxRecordingFeedback feedback;
        EXPECT_EQ(closures.Build(data, true, feedback), 0) << c.what << ": no loop";
        ASSERT_EQ(closures.Differences().size(), 1) << c.what;
        const QList<KxClosureRow>& group = closures.Differences().first();
        ASSERT_EQ(group.size(), c.legs.size()) << c.what;
        const Leg& reference = c.legs[c.reference];
        EXPECT_EQ(group[0].name1, QString::fromLatin1(reference.from)) << c.what;
        EXPECT_EQ(group[0].dh, reference.dh) << c.what;
        EXPECT_FALSE(group[0].hasDiff) << c.what;
        qsizetype row = 1;
        for (qsizetype m = 0; m < c.legs.size(); ++m) {
            if (m == c.reference)
                continue;
            const double s = std::strcmp(c.legs[m].from, reference.from) == 0 ? 1 : -1;
            EXPECT_EQ(group[row].name1, QString::fromLatin1(c.legs[m].from)) << c.what << " member " << m;
            EXPECT_NEAR(group[row].diff, reference.dh - s * c.legs[m].dh, 1e-12) << c.what << " member " << m;
            ++row;
        }
    }
}

// Levelled and other height differences are checked apart; too few differences give nothing to check.
TEST(KxHeightClosures, KindsAreCheckedApart)
{
    KxObsData data;
    ClosureAdd(data, "A", {ClosureTarget("B", 1.000), ClosureTarget("B", 1.010, 100, false)});
    ClosureAdd(data, "B", {ClosureTarget("C", 2.000), ClosureTarget("C", 2.000, 100, false)});
    ClosureAdd(data, "C", {ClosureTarget("A", -3.002)});
    KxHeightClosures closures;
    KxRecordingFeedback feedback;
    ASSERT_EQ(closures.Build(data, true, feedback), 1);
    EXPECT_TRUE(closures.Differences().isEmpty()) << "the trigonometric A-B is no repetition of the levelled one";
    EXPECT_EQ(closures.Build(data, false, feedback), 0) << "two other differences form no loop";
}

// A square with a diagonal has two independent loops; every loop closes (its legs join up) and the accuracy
// figures follow from the misclosures: diffs w = 0.0003 over L = 100 (one difference), loops as listed.
TEST(KxHeightClosures, IndependentLoopsAndLevelAccuracy)
{
    KxObsData data;
    ClosureAdd(data, "P1", {ClosureTarget("P2", 1.000), ClosureTarget("P3", 3.001)});
    ClosureAdd(data, "P2", {ClosureTarget("P3", 2.000)});
    ClosureAdd(data, "P3", {ClosureTarget("P4", -1.000)});
    ClosureAdd(data, "P4", {ClosureTarget("P1", -2.003)});
    ClosureAdd(data, "Q1", {ClosureTarget("Q2", 0.5003, 50), ClosureTarget("Q2", 0.5000, 50)});
    KxHeightClosures closures;
    KxRecordingFeedback feedback;
    ASSERT_EQ(closures.Build(data, true, feedback), 1);
    ASSERT_EQ(closures.Loops().size(), 2);
    double loopSum = 0;
    for (const KxClosureLoop& loop : closures.Loops()) {
        ASSERT_FALSE(loop.legs.isEmpty());
        EXPECT_EQ(loop.legs.first().name1, loop.legs.last().name2) << "a loop ends where it started";
        for (qsizetype i = 1; i < loop.legs.size(); ++i)
            EXPECT_EQ(loop.legs[i].name1, loop.legs[i - 1].name2);
        loopSum += loop.diff * loop.diff / loop.sumDist * 1000;
    }
    // The loops: P1-P2-P3 closes by 1 + 2 - 3.001 = -0.001; P1-P3-P4 by 3.001 - 1 - 2.003 = -0.002.
    EXPECT_NEAR(std::abs(closures.Loops()[0].diff) + std::abs(closures.Loops()[1].diff), 0.003, 1e-12);
    KxHeightClosures::LevelAccuracy accuracy;
    ASSERT_TRUE(closures.GetLevelAccuracy(accuracy));
    const double diffTerm = 0.0003 * 0.0003 / 100 * 1000;
    EXPECT_NEAR(accuracy.sigma, std::sqrt((diffTerm + loopSum) / 3) * 1000, 1e-9);
    EXPECT_NEAR(accuracy.sigmaDiff, std::sqrt(0.0003 * 0.0003 / 50 * 1000 / 2) * 1000, 1e-9);
    EXPECT_NEAR(accuracy.sigmaLoop, std::sqrt(loopSum / 2) * 1000, 1e-9);
    EXPECT_NEAR(loopSum, (0.001 * 0.001 + 0.002 * 0.002) / 300 * 1000, 1e-12);
}

TEST(KxHeightClosures, LoopPolylineNames)
{
    const std::pair<int, const char*> cases[] = {
        {1, "        LOOP   1"}, {12, "        LOOP  12"}, {1234, "        LOOP1234"}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(KxHeightClosures::LoopLineName(number).toStdString(), name);
}

// Other height differences repeated over L = 100, 200, 300 m (half on each observation). Closures of 1.2, 1.4 and
// 1.6 mm lie on |w| = 1 mm + 2 mm/km L. Closures of 0.1, 0.3 and 0.5 mm give a negative c0, so the model through
// the origin is fitted: by hand from the normal equations (sums of L^2 = 1.4e5, L^3 = 3.6e7, L^4 = 9.8e9,
// |w| L = 0.22, |w| L^2 = 58): c1 = 6.8e7 / 7.6e13, c2 = 2e5 / 7.6e13.
TEST(KxHeightClosures, AccuracyModelOfOtherDifferences)
{
    const auto model = [](const double (&w)[3], KxHeightClosures::OtherAccuracy& accuracy) {
        KxObsData data;
        const char* names[3][2] = {{"A", "B"}, {"C", "D"}, {"E", "F"}};
        for (int k = 0; k < 3; ++k) {
            const double half = 50.0 * (k + 1);
            ClosureAdd(data, names[k][0],
                       {ClosureTarget(names[k][1], 1 + w[k], half, false), ClosureTarget(names[k][1], 1, half, false)});
        }
        KxHeightClosures closures;
        KxRecordingFeedback feedback;
        EXPECT_EQ(closures.Build(data, false, feedback), 0) << "no loops";
        EXPECT_EQ(closures.Differences().size(), 3);
        return closures.GetOtherAccuracy(accuracy);
    };
    KxHeightClosures::OtherAccuracy linear;
    ASSERT_TRUE(model({0.0012, 0.0014, 0.0016}, linear));
    EXPECT_NEAR(linear.sigma0, 1.0, 1e-6);
    EXPECT_NEAR(linear.sigma1, 2.0, 1e-6);
    EXPECT_NEAR(linear.sigma2, 0.0, 1e-6);
    KxHeightClosures::OtherAccuracy origin;
    ASSERT_TRUE(model({0.0001, 0.0003, 0.0005}, origin));
    EXPECT_EQ(origin.sigma0, 0);
    EXPECT_NEAR(origin.sigma1, 6.8e7 / 7.6e13 * 1e6, 1e-6);
    EXPECT_NEAR(origin.sigma2, 2e5 / 7.6e13 * 1e9, 1e-6);

    KxHeightClosures empty;
    KxHeightClosures::OtherAccuracy none;
    EXPECT_FALSE(empty.GetOtherAccuracy(none));
}
