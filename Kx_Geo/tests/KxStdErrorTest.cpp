// KxStdError: the a-priori standard errors of the accuracy rules against hand calculations of the rule terms,
// and the completion of missing standard deviations.

#include "obs/KxObsTarget.h"
#include "obs/KxStdError.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr double kxTestEarthRadius = 6371000.0;
}

TEST(KxStdError, DefaultRulesByHand)
{
    struct Row
    {
        unsigned kind;
        double s;
        double expected;
        const char* source;
    } rows[] = {
        {3, 250, 0.005, "4 mm + 250 m * 4 ppm = 0.004 + 0.001"},
        {2, 250, 0.005, "slope distance: the same rule"},
        {4, 1000, 0.00045, "0.3 mgon + 0.15 / 1000 m = 0.0003 + 0.00015"},
        {6, 1000, 0.002 + 0.002 + std::sqrt(1000.0) * 0.0005, "2 mm + sqrt(1 km) * 2 mm + sqrt(1000) * 0.5 / 1000"},
        {7, 100, 0.002 + 0 + 100 * 2 / 1e6 + 1e4 * 50 / 1e9, "2 mm + 0.2 mm + 0.5 mm"},
        {8, 500, 0.0004 + 9.42 / 500 * 63.66197723 / 1000 + 500 * 0.1 / (2 * 6371000.0) * 63.66197723,
         "zenith angle: centring over 500 m and the earth's curvature term"},
        {5, 100, 0, "kind without a rule"},
        {9, 100, 0, "GNSS baselines have no rule here"},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(KxStdError::Get(row.kind, row.s, kxTestEarthRadius), row.expected, 1e-12) << row.source;
}

TEST(KxStdError, ModeOtherThanOneTakesTheRootOfTheSquares)
{
    EXPECT_NEAR(KxStdError::Get(3, {3, 4, 0, 0}, 1000, 2, kxTestEarthRadius), 0.005, 1e-15);
    EXPECT_NEAR(KxStdError::Get(3, {3, 4, 0, 0}, 1000, 1, kxTestEarthRadius), 0.007, 1e-15);
}

// A zero or negative length must not give an infinite or negative error in the rules that divide by it.
TEST(KxStdError, LengthBelowOneMillimetreIsFloored)
{
    for (const double s : {0.0, -5.0, 1e-9}) {
        EXPECT_NEAR(KxStdError::Get(4, s, kxTestEarthRadius), 0.0003 + 0.15 / KxStdError::kMinLength, 1e-9) << s;
        EXPECT_TRUE(std::isfinite(KxStdError::Get(8, s, kxTestEarthRadius))) << s;
    }
}

TEST(KxStdError, SetDefaultSigmasFillsOnlyWhatIsMissing)
{
    KxObsTarget polar;
    polar.flags = kxObsDistance | kxObsDirection | kxObsHeight;
    polar.e = 250;
    polar.sigmaHz = 0.002;
    KxStdError::SetDefaultSigmas(polar, kxTestEarthRadius, 0.13);
    EXPECT_NEAR(polar.sigmaE, 0.005, 1e-15);
    EXPECT_DOUBLE_EQ(polar.sigmaHz, 0.002);
    EXPECT_DOUBLE_EQ(polar.sigmaDH, 0.001);

    KxObsTarget zenith;
    zenith.flags = kxObsDirection | kxObsZenith;
    KxStdError::SetDefaultSigmas(zenith, kxTestEarthRadius, 0.13);
    EXPECT_DOUBLE_EQ(zenith.sigmaE, 0.13);
    EXPECT_NEAR(zenith.sigmaHz, 0.00045, 1e-15);
    EXPECT_NEAR(zenith.sigmaDH, 0.00045, 1e-15);

    KxObsTarget shortDistance;
    shortDistance.flags = kxObsDistance;
    shortDistance.e = 0.0005;
    KxStdError::SetDefaultSigmas(shortDistance, kxTestEarthRadius, 0.13);
    EXPECT_EQ(shortDistance.sigmaE, 0);
    EXPECT_EQ(shortDistance.sigmaDH, 0);
}

TEST(KxStdError, LevelledSigmaIsKept)
{
    KxObsTarget levelled;
    levelled.flags = kxObsDistance | kxObsHeight;
    levelled.e = 35;
    levelled.sigmaE = -3;
    KxStdError::SetDefaultSigmas(levelled, kxTestEarthRadius, 0.13);
    EXPECT_EQ(levelled.sigmaE, -3);
    EXPECT_TRUE(levelled.IsLevelled());
}

// A levelling line of 400 m with 4 set-ups: the length enters the per-km term, the count the per-set-up term
// (2 mm + sqrt(0.4 km) * 2 mm + sqrt(4) * 0.5 mm). Passing the count where the length belongs would give
// 2 + sqrt(0.004) * 2 + 1 mm instead.
TEST(KxStdError, LevelledLineTakesLengthAndSetupsApart)
{
    const KxStdError::Rule rule{2, 2, 0.5, 0};
    EXPECT_NEAR(KxStdError::GetLevelled(rule, 400, 4, 1), 0.002 + std::sqrt(0.4) * 0.002 + 0.001, 1e-15);
    EXPECT_NEAR(KxStdError::GetLevelled(rule, 0, 4, 1), 0.002 + 0.001, 1e-15);
    EXPECT_NEAR(KxStdError::GetLevelled({3, 0, 2, 0}, 0, 4, 2), 0.005, 1e-15);
}
