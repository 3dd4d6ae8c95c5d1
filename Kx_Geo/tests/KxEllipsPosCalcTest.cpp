// KxEllipsPosCalc between two synthetic projects: six points in Gauss-Krüger style on Bessel (central meridian 9°,
// scale 1, false easting 500 000 m) and the same points in UTM zone 32 on WGS 84, related by known seven parameters.
//
// Oracle (PROJ 9.1.1 cct, Debian). Geographic positions (lon lat h on Bessel):
//   8.40 49.20 120.0 | 9.55 49.35 310.5 | 8.95 50.05 455.2 | 9.70 49.95 210.8 | 8.60 49.80 95.3 | 9.10 49.55 640.0
// Project 1:  cct -d 6 +proj=tmerc +lon_0=9 +k=1 +x_0=500000 +ellps=bessel
// Project 2:  cct -d 6 +proj=pipeline +step +proj=cart +ellps=bessel +step +proj=helmert +x=598.1 +y=73.7 +z=418.2
//             +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 +convention=coordinate_frame +exact
//             +step +inv +proj=cart +ellps=WGS84 +step +proj=utm +zone=32 +ellps=WGS84
// The noisy project 2 adds (m) to east, north, height: (0.120 -0.085 0.210) (-0.150 0.060 -0.130) (0.090 0.140 -0.070)
// (-0.060 -0.110 0.180) (0.170 0.030 -0.160) (-0.080 -0.120 0.050). Its reference values come from scipy 1.10
// least_squares(method='trf', jac='cs', x_scale='jac',
// xtol=ftol=gtol=1e-15) on X2 = T + (1 + s·1e-6)·R3(rZ)R2(rY)R1(rX)·X1, X1 and X2 from
//   cct -d 9 +proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=500000 +ellps=bessel +step +proj=cart
//   +ellps=bessel cct -d 9 +proj=pipeline +step +inv +proj=utm +zone=32 +ellps=WGS84 +step +proj=cart +ellps=WGS84
// with s0² = Σr² / (3n − u) and σ = √diag((JᵀJ)⁻¹)·s0 (rotations in seconds of arc); the script is
// tests/data/ellipspos/ellipspos_reference.py.

#include "refsys/KxEllipsPosCalc.h"

#include "api/KxDatum.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace kxellipsposcalctest
{
using Grid = std::array<double, 3>;

// East, north and height in metres, in the order of the geographic positions listed above. The
// index is shared by the three tables, so entry i of each belongs to the same point.
const std::vector<Grid> kProject1 = {
    {456278.417769, 5451485.849602, 120.000000}, {539956.784160, 5468138.427934, 310.500000},
    {496419.368133, 5545841.585448, 455.200000}, {550232.721231, 5534953.641328, 210.800000},
    {471206.452313, 5518113.407795, 95.300000},  {507235.390476, 5490238.897841, 640.000000}};
const std::vector<Grid> kProject2 = {
    {456329.682315, 5449745.545502, 171.083687}, {539974.334104, 5466392.145414, 361.007244},
    {496453.729981, 5544063.774419, 504.361120}, {550245.596021, 5533180.643338, 259.977399},
    {471251.160686, 5516346.496087, 145.082136}, {507265.884064, 5488483.483098, 690.214086}};
const std::vector<Grid> kNoise = {{0.120, -0.085, 0.210},  {-0.150, 0.060, -0.130}, {0.090, 0.140, -0.070},
                                  {-0.060, -0.110, 0.180}, {0.170, 0.030, -0.160},  {-0.080, -0.120, 0.050}};
// The order is that of the calculation's parameters: three shifts in metres, the scale in parts
// per million, then three rotations in seconds of arc. The scale sits at index 3, before the
// rotations, unlike in the cct call above.
const std::array<double, 7> kTruth = {598.1, 73.7, 418.2, 6.7, 0.202, 0.045, -2.455};

struct Projects
{
    Projects()
    {
        // The second number is the flattening itself, hence the reciprocal of 299.1528128, and not
        // the minor axis.
        bessel.SetEllipsoid({6377397.155, 1.0 / 299.1528128});
        bessel.SetTransverseMercator(9.0, 1.0, 500000.0, 0.0, 0);
        wgs.SetEllipsoid(KxDatum::GetWgsEllipsoid());
        // UTM zone 32 also has 9° as its central meridian but a scale of 0.9996, so eastings in
        // the two projects lie close together while northings differ by more than a kilometre.
        wgs.SetUtmZone(32, 0);
    }
    KxDatum bessel;
    KxDatum wgs;
};

// Appends pairs in the order of the indices, so a pair's number in the calculation is its place in
// that list and not its index in the tables. With {0, 2, 3}, pair 1 is point 2 of the tables and
// carries the name "3".
void AddPairs(KxEllipsPosCalc& calc, const std::vector<int>& indices, bool noisy)
{
    for (int i : indices) {
        KxEllipsPosCalc::Pair pair;
        pair.name = QString::number(i + 1);
        pair.point1 = kProject1[i];
        pair.point2 = kProject2[i];
        // The noise goes on the second point only, matching the way the reference values were
        // computed.
        if (noisy)
            for (int k = 0; k < 3; ++k)
                pair.point2[k] += kNoise[i][k];
        // With both heights present each point keeps its own height, and each pair adds three
        // observations to the adjustment.
        pair.height1 = pair.height2 = true;
        calc.AddPair(pair);
    }
}

// Needed wherever all seven parameters are to be estimated, because a new calculation starts with
// only the three shifts free.
void FreeAll(KxEllipsPosCalc& calc)
{
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j)
        calc.SetFree(j, true);
}

TEST(KxEllipsPosCalc, RecoversTheSevenParametersOfExactPairs)
{
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, {0, 1, 2, 3, 4, 5}, false);
    FreeAll(calc);
    ASSERT_EQ(calc.Compute(), KxEllipsPosCalc::Result::Converged);
    EXPECT_TRUE(calc.IsValid());
    // Shifts, scale and rotations share the number 1e-3 but not its unit: metres, parts per
    // million and seconds of arc.
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(calc.GetValue(j), kTruth[j], 1e-3) << j;
    EXPECT_NEAR(calc.GetValue(KxEllipsPosCalc::kScale), kTruth[3], 1e-3);
    for (int j = 4; j < 7; ++j)
        EXPECT_NEAR(calc.GetValue(j), kTruth[j], 1e-3) << j;
    // The datum copy carries the estimate: every pair now meets within a millimetre.
    for (int i = 0; i < calc.GetPairCount(); ++i) {
        KxEllipsPosCalc::Difference d;
        ASSERT_TRUE(calc.GetPairDifference(i, d));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(d.delta[k], 0.0, 1e-3);
    }
    // Compared exactly, since the system has to hold the very number that GetValue reports.
    EXPECT_EQ(calc.GetSystem().shifts[0], calc.GetValue(0));
}

// One adjustment of noisy pairs with the numbers scipy found for it. Values and sigmas follow the
// order of kTruth, and parameters that are not free have 0 in both.
struct ReferenceCase
{
    const char* name;
    std::vector<int> pairs;
    int freeCount; // the first n parameters are free
    // Three observations per pair minus the free parameters, for example 3 · 6 − 7 = 11.
    int redundancy;
    double unitSigma;
    std::array<double, 7> values;
    std::array<double, 7> sigmas;
};

class KxEllipsPosCalcReference : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(KxEllipsPosCalcReference, EqualsScipyLeastSquares)
{
    const ReferenceCase& c = GetParam();
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, c.pairs, true);
    // Freeing from the front works because the shifts come first: a count of 3 leaves scale and
    // rotations fixed at their starting value of 0.
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j)
        calc.SetFree(j, j < c.freeCount);
    ASSERT_EQ(calc.Compute(), KxEllipsPosCalc::Result::Converged);
    EXPECT_EQ(calc.GetRedundancy(), c.redundancy);
    EXPECT_NEAR(calc.GetUnitSigma(), c.unitSigma, 1e-6 * c.unitSigma);
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j) {
        // Shifts in metres are allowed 1e-4, while the scale and the rotations, being smaller
        // numbers, are held to 1e-5.
        EXPECT_NEAR(calc.GetValue(j), c.values[j], j == KxEllipsPosCalc::kScale || j > 3 ? 1e-5 : 1e-4) << j;
        // The tolerance is relative, so for a fixed parameter it shrinks to 0 and the sigma must
        // be exactly 0.
        EXPECT_NEAR(calc.GetSigma(j), c.sigmas[j], 1e-6 * c.sigmas[j]) << j;
    }
}

// The cases cover a well determined fit, one with little redundancy (3 · 3 − 7 = 2) and one with
// the shifts alone. In the last, the rotations and scale that are left out end up in the residuals
// and raise the unit sigma from 0.148 to 0.373; each shift then has the sigma 0.373465597 / √6 =
// 0.152466692. The case name becomes part of the test name, so it has to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, KxEllipsPosCalcReference,
                         ::testing::Values(ReferenceCase{"SixPairsSevenFree",
                                                         {0, 1, 2, 3, 4, 5},
                                                         7,
                                                         11,
                                                         0.148383228369,
                                                         {606.5582555987, 76.4961112413, 418.9101470988, 5.7195265522,
                                                          0.1935056826, 0.2472993720, -2.3570132464},
                                                         {9.86263940332, 12.1332551916, 9.68800878079, 1.25616337258,
                                                          0.350260942755, 0.363272234695, 0.317225266595}},
                                           ReferenceCase{"ThreePairsSevenFree",
                                                         {0, 2, 3},
                                                         7,
                                                         2,
                                                         0.164680458542,
                                                         {616.9634988916, 101.0555965466, 399.8989004419, 6.5685265488,
                                                          -0.5735317264, 0.8831323243, -2.0000086072},
                                                         {15.4441923386, 25.7912686214, 16.3686888149, 1.66567849393,
                                                          0.707939852463, 0.636254076525, 0.569525147574}},
                                           ReferenceCase{"SixPairsShiftsOnly",
                                                         {0, 1, 2, 3, 4, 5},
                                                         3,
                                                         15,
                                                         0.373465597054,
                                                         {616.6903364285, 131.4428712089, 450.8654542123, 0, 0, 0, 0},
                                                         {0.152466691544, 0.152466691544, 0.152466691544, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three observations for the three default unknowns leave 3 − 3 = 0 redundancy. The unit sigma
// would then divide by zero, so it and the sigmas are expected as plain zeros while the solution
// still counts as converged.
TEST(KxEllipsPosCalc, OnePairWithThreeShiftsHasNoRedundancy)
{
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, {2}, true);
    ASSERT_EQ(calc.Compute(), KxEllipsPosCalc::Result::Converged);
    EXPECT_EQ(calc.GetRedundancy(), 0);
    EXPECT_EQ(calc.GetUnitSigma(), 0.0);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(calc.GetSigma(j), 0.0);
}

TEST(KxEllipsPosCalc, FixedParametersKeepTheirValuesAndFreeOnesFollowTheirBox)
{
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, {0, 1, 2, 3, 4, 5}, false);
    FreeAll(calc);
    calc.SetFree(KxEllipsPosCalc::kRotX, false);
    // The fixed values are the true ones; with others, the free parameters would have to make up
    // for the error and miss kTruth.
    calc.SetValue(KxEllipsPosCalc::kRotX, kTruth[4]);
    calc.SetFree(KxEllipsPosCalc::kScale, false);
    calc.SetValue(KxEllipsPosCalc::kScale, kTruth[3]);
    ASSERT_EQ(calc.Compute(), KxEllipsPosCalc::Result::Converged);
    EXPECT_EQ(calc.GetValue(KxEllipsPosCalc::kRotX), kTruth[4]);
    EXPECT_EQ(calc.GetSigma(KxEllipsPosCalc::kRotX), 0.0);
    EXPECT_NEAR(calc.GetValue(KxEllipsPosCalc::kRotY), kTruth[5], 1e-3);
    EXPECT_NEAR(calc.GetValue(KxEllipsPosCalc::kShiftX), kTruth[0], 1e-3);
    // Six pairs give 18 observations, and seven parameters less the two fixed ones leave 5
    // unknowns, so 13 remain.
    EXPECT_EQ(calc.GetRedundancy(), 18 - 5);
}

TEST(KxEllipsPosCalc, SwitchedOffPairsLeaveTheAdjustmentAndComeBackWithTheirWeight)
{
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, {0, 1, 2, 3, 4, 5}, true);
    calc.SetWeight(3, 2.5);
    calc.SwitchPair(3, false);
    // Switching a pair off turns its weight negative and keeps the amount, which is how switching
    // it on again can restore 2.5.
    EXPECT_EQ(calc.GetWeight(3), -2.5);
    calc.SwitchPair(3, true);
    EXPECT_EQ(calc.GetWeight(3), 2.5);
    calc.SetWeight(3, 1.0);
    calc.SwitchPair(3, false);
    // A weight of 0 takes a pair out just as the switch does. With pairs 3 and 4 gone, four pairs
    // stand against the three default shifts: 12 − 3 = 9.
    calc.SetWeight(4, 0.0);
    ASSERT_EQ(calc.Compute(), KxEllipsPosCalc::Result::Converged);
    EXPECT_EQ(calc.GetRedundancy(), 4 * 3 - 3);
}

TEST(KxEllipsPosCalc, AllPairsOffCannotBeSolved)
{
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, {0, 1, 2}, false);
    for (int i = 0; i < 3; ++i)
        calc.SwitchPair(i, false);
    // No observation is left for the three free shifts, so the calculation has to report failure
    // and must not pass off its starting values as a result.
    EXPECT_EQ(calc.Compute(), KxEllipsPosCalc::Result::Failed);
    EXPECT_FALSE(calc.IsValid());
}

TEST(KxEllipsPosCalc, OneHeightServesBothPointsAndNoneGivesZero)
{
    Projects projects;
    KxEllipsPosCalc calc(projects.bessel, projects.wgs);
    AddPairs(calc, {0, 1}, false);
    // GetPair hands back a pair that is changed here and added again, so pairs 0 and 1 stay as
    // they were and the variants become pairs 2 and 3.
    KxEllipsPosCalc::Pair onlySecond = calc.GetPair(0);
    onlySecond.height1 = false;
    calc.AddPair(onlySecond);
    KxEllipsPosCalc::Pair none = calc.GetPair(1);
    none.height1 = none.height2 = false;
    calc.AddPair(none);
    KxEllipsPosCalc::Difference d;
    // Differences can be asked for without a Compute before them.
    ASSERT_TRUE(calc.GetPairDifference(2, d));
    // The height of the second point, 171.083687, stands in for the first, whose own 120.0 is
    // ignored once its flag is off.
    EXPECT_EQ(d.grid1[2], kProject2[0][2]);
    EXPECT_EQ(d.grid2[2], kProject2[0][2]);
    ASSERT_TRUE(calc.GetPairDifference(3, d));
    // The points still carry 310.5 and 361.007244; the flags alone decide that both heights count
    // as 0.
    EXPECT_EQ(d.grid1[2], 0.0);
    EXPECT_EQ(d.grid2[2], 0.0);
}
} // namespace kxellipsposcalctest
