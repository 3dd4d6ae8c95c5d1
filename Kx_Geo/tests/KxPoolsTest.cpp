// KxPools: pooling of candidate positions by tolerance, pool numbering by size, the weighted mean and the
// sigmas of a pool.

#include "obsmodel/KxPools.h"

#include "geometry/KxPoint.h"

#include <cmath>
#include <gtest/gtest.h>

namespace poolstest {
// Each value becomes a one-dimensional candidate with weight value 1, added in list order, so
// entry i of PoolsOf belongs to the i-th value. The address of the single tolerance serves as the
// array of one element that SetTolerances reads for one dimension.
KxPools OneDimensional(std::initializer_list<double> values, double tolerance)
{
    KxPools pools(1, 2, 2);
    pools.SetTolerances(&tolerance);
    for (double v : values)
        pools.Add(&v, 1.0);
    return pools;
}

QList<qsizetype> PoolsOf(const KxPools& pools)
{
    QList<qsizetype> result;
    for (qsizetype i = 0; i < pools.GetCount(); ++i)
        result.append(pools.GetPool(i));
    return result;
}
} // namespace poolstest

TEST(KxPools, CloseCandidatesShareAPoolAndTheLargestIsFirst)
{
    KxPools pools(2, 1, 1);
    const double tolerances[2] = {0.3, 0.3};
    pools.SetTolerances(tolerances);
    for (const KxPoint& p : {KxPoint(0, 0), KxPoint(0.2, 0), KxPoint(5, 5), KxPoint(0.1, 0.1)})
        ASSERT_TRUE(pools.AddPoint(p, 1.0));
    ASSERT_EQ(pools.GetPoolCount(), 2);
    EXPECT_EQ(poolstest::PoolsOf(pools), (QList<qsizetype>{0, 0, 1, 0}));
    double mean[2];
    // Pool 0 holds the first, second and fourth points: x is (0 + 0.2 + 0.1) / 3 = 0.1 and y is (0
    // + 0 + 0.1) / 3. The return value is the number of members.
    EXPECT_EQ(pools.GetPoolMean(mean, 0), 3);
    EXPECT_NEAR(mean[0], 0.1, 1e-15);
    EXPECT_NEAR(mean[1], 0.1 / 3, 1e-15);
    EXPECT_EQ(pools.GetPoolMean(mean, 1), 1);
    EXPECT_EQ(mean[0], 5);
}

TEST(KxPools, CandidatesChainThroughCloserOnes)
{
    // 0.0 and 0.5 lie further apart than the tolerance of 0.3, but 0.25 is within it of both, so
    // it links them into one pool.
    KxPools pools = poolstest::OneDimensional({0.0, 0.25, 0.5}, 0.3);
    EXPECT_EQ(pools.GetPoolCount(), 1);
    EXPECT_EQ(poolstest::PoolsOf(pools), (QList<qsizetype>{0, 0, 0}));
}

TEST(KxPools, PoolsAreRenumberedBySizeWithTheLowerNumberWinningATie)
{
    // first pools in order of their first candidates: A (1 member), B (2), C (1), D (2)
    KxPools pools = poolstest::OneDimensional({0, 10, 10.1, 20, 30, 30.1}, 0.5);
    ASSERT_EQ(pools.GetPoolCount(), 4);
    // B becomes 0, D 1, C 2, A 3
    EXPECT_EQ(poolstest::PoolsOf(pools), (QList<qsizetype>{3, 0, 0, 2, 1, 1}));
}

TEST(KxPools, MeanWeighsByTheInverseWeightValueAndSigmasComeFromTheScatter)
{
    KxPools pools(1, 4, 4);
    // Wide enough to bring 10 and 20 into one pool, since the test is about the mean and not the
    // pooling.
    const double tolerance = 20;
    pools.SetTolerances(&tolerance);
    const double a = 10, b = 20;
    pools.Add(&a, 1);
    pools.Add(&b, 3);
    double mean = 0;
    ASSERT_EQ(pools.GetPoolMean(&mean, 0), 2);
    // The weights are 1/1 and 1/3: (10 + 20/3) / (4/3) = 12.5. The sigma below uses the squared
    // inverses instead, so its centre is 11.
    EXPECT_DOUBLE_EQ(mean, 12.5);
    // weights 1 and 1/9: mean 11, T = (1)^2 + (1/9) 9^2 = 10, sqrt(T / W / 1) with W = 10/9
    double sigma = 0;
    pools.GetPoolSigmas(&sigma, 0);
    EXPECT_NEAR(sigma, 3.0, 1e-12);
}

TEST(KxPools, ChangesRedoThePoolingAndSingleMembersHaveNoSigma)
{
    KxPools pools = poolstest::OneDimensional({0.0, 0.25, 0.5}, 0.3);
    ASSERT_EQ(pools.GetPoolCount(), 1);
    const double tight = 0.1;
    pools.SetTolerances(&tight);
    // The neighbours are 0.25 apart, more than the new 0.1, so the earlier single pool has to
    // split without any candidate being added again.
    EXPECT_EQ(pools.GetPoolCount(), 3);
    double tolerance = 0;
    pools.GetTolerances(&tolerance);
    EXPECT_EQ(tolerance, 0.1);
    // Starts at 7 so that the 0 below proves the value is written for a pool with one member and
    // not just left alone.
    double sigma = 7;
    pools.GetPoolSigmas(&sigma, 0);
    EXPECT_EQ(sigma, 0);
    // 0.45 is 0.05 from 0.5 but 0.2 from 0.25, so it joins only the former. The count stays 3
    // while the new pair moves up to number 0.
    const double near = 0.45;
    pools.Add(&near, 1);
    EXPECT_EQ(pools.GetPoolCount(), 3);
    EXPECT_EQ(pools.GetPool(2), 0); // 0.5 and 0.45 now form the largest pool
    EXPECT_EQ(pools.RemoveAll(), 0);
    EXPECT_EQ(pools.GetPoolCount(), 0);
    // Starts at 3 for the same reason: with no candidates left, the mean must be set to 0 and the
    // member count returned as 0.
    double mean = 3;
    EXPECT_EQ(pools.GetPoolMean(&mean, 0), 0);
    EXPECT_EQ(mean, 0);
}

TEST(KxPools, AZeroWeightValueGivesAFiniteMean)
{
    KxPools pools(1, 2, 2);
    const double a = 1, b = 1.5;
    // A weight value of 0 has no finite inverse. The mean must still come out finite, and at this
    // candidate's own value.
    pools.Add(&a, 0);
    pools.Add(&b, 1);
    double mean = 0;
    pools.GetPoolMean(&mean, 0);
    EXPECT_NEAR(mean, 1.0, 1e-6);
}
