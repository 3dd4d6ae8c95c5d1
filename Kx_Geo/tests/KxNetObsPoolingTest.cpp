// KxObsSet and KxNetObsPooling: weighted means and the pooling of repeated network observations against hand
// calculations (weights 1 / sigma^2, effective sigma 1 / sqrt(sum of weights)).

#include "obs/KxNetObsPooling.h"
#include "obs/KxObsSet.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(KxObsSet, WeightedMeanAndEffectiveSigma)
{
    KxObsSet set;
    set.Add(100.002, 0.002);
    set.Add(100.004, 0.002);
    set.Add(100.000, 0.004);
    // weights 250000, 250000, 62500: (250000 * 200.006 + 62500 * 100) / 562500
    EXPECT_NEAR(set.GetMean(), (250000 * 200.006 + 62500 * 100.0) / 562500, 1e-12);
    EXPECT_NEAR(set.GetEffectiveSigma(), 1 / std::sqrt(562500.0), 1e-15);
    EXPECT_EQ(set.GetCount(), 3);
}

TEST(KxObsSet, ZeroSigmaIsRaisedAndPeriodFollowsTheFirstValue)
{
    KxObsSet set(400);
    set.Add(399.999, 0);
    set.Add(0.001, 0);
    EXPECT_NEAR(set.GetMean(), 400.0, 1e-9);
    EXPECT_NEAR(set.GetEffectiveSigma(), KxObsSet::kMinSigma / std::sqrt(2.0), 1e-20);
    EXPECT_EQ(KxObsSet().GetMean(), 0);
}

TEST(KxNetObsPooling, DistanceBothWaysPoolsIntoOneRecord)
{
    QList<KxNetObs> block{
        {kxNetDistance, 0, 1, 2, 100.002, 0.002},
        {kxNetDistance, 0, 2, 1, 100.000, 0.004},
        {kxNetDistance, 0, 1, 3, 50.0, 0.003},
        {kxNetDistance, 0, 1, 2, 100.004, 0.002},
    };
    ASSERT_EQ(KxNetObsPooling::Pool(block), 2);
    EXPECT_EQ(block[0].from, 1);
    EXPECT_EQ(block[0].to, 2);
    EXPECT_EQ(block[0].group, 3);
    EXPECT_NEAR(block[0].value, (250000 * 200.006 + 62500 * 100.0) / 562500, 1e-12);
    EXPECT_NEAR(block[0].sigma, 1 / std::sqrt(562500.0), 1e-15);
    EXPECT_EQ(block[1], (KxNetObs{kxNetDistance, 0, 1, 3, 50.0, 0.003}));
    KxNetObsPooling::Finish(block);
    EXPECT_EQ(block[0].group, 0);
}

// +1.234 m from A (index 5) to B (index 3) and -1.230 m back: mean 1.232 for A to B, handed over from the lower
// index, so 3 to 5 with the sign turned.
TEST(KxNetObsPooling, ReverseHeightDifferenceTurnsToTheLowerIndex)
{
    QList<KxNetObs> block{
        {kxNetLevelled, 0, 5, 3, 1.234, 0.001},
        {kxNetLevelled, 0, 3, 5, -1.230, 0.001},
    };
    ASSERT_EQ(KxNetObsPooling::Pool(block), 1);
    EXPECT_EQ(block[0].from, 3);
    EXPECT_EQ(block[0].to, 5);
    EXPECT_NEAR(block[0].value, -1.232, 1e-12);
    EXPECT_EQ(block[0].group, 2);
}

// A reverse zenith angle is near 200 minus the forward one; only same-direction angles pool.
TEST(KxNetObsPooling, ZenithAnglesPoolOnlyInTheSameDirection)
{
    QList<KxNetObs> block{
        {kxNetZenith, 0, 1, 2, 99.000, 0.001},
        {kxNetZenith, 0, 2, 1, 101.000, 0.001},
        {kxNetZenith, 0, 1, 2, 99.002, 0.001},
    };
    ASSERT_EQ(KxNetObsPooling::Pool(block), 2);
    EXPECT_NEAR(block[0].value, 99.001, 1e-12);
    EXPECT_EQ(block[0].group, 2);
    EXPECT_EQ(block[1], (KxNetObs{kxNetZenith, 0, 2, 1, 101.000, 0.001}));
}

TEST(KxNetObsPooling, DirectionsNeverPool)
{
    QList<KxNetObs> block{
        {kxNetDirection, 1, 1, 2, 10.0, 0.001},
        {kxNetDirection, -1, 1, 2, 10.002, 0.001},
    };
    EXPECT_EQ(KxNetObsPooling::Pool(block), 2);
    KxNetObsPooling::Finish(block);
    EXPECT_EQ(block[1].group, 0);
}

TEST(KxNetObsPooling, FinishFloorsSigmas)
{
    QList<KxNetObs> block{{kxNetHeight, 0, 1, 2, 0.5, 0}, {kxNetHeight, 0, 1, 3, 0.5, 0.002}};
    KxNetObsPooling::Finish(block);
    EXPECT_EQ(block[0].sigma, 1e-7);
    EXPECT_EQ(block[1].sigma, 0.002);
}
