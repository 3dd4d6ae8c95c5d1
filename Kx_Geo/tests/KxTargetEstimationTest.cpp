// The observation equations, the instrument and weather corrections and the estimation of one target's distance
// and height difference. Expected values of the equations and the inverse: data/tachy/make-equation-cases.py.

#include "tachy/KxTargetEstimation.h"

#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tests/KxRecordingReports.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Gives the values of a default record as a base; a test then sets just the entries its formula
// needs.
KxInstrument::Values EstimationInstrument()
{
    KxInstrument record;
    KxInstrument::Values v;
    record.GetValues(v);
    return v;
}

/// Tables without files: the standard instrument and prism only, unless a test adds records.
class KxTargetEstimationTest : public ::testing::Test
{
protected:
    KxInstruments instruments{0};
    KxPrisms prisms{0};
    KxRecordingReports reports;
    // Built from the three members above, so it must stay declared after them: members are
    // initialised in the order of declaration. The station name is padded with blanks, while the
    // expected messages show it as "S1".
    KxTargetEstimation estimation{instruments, prisms, reports, QStringLiteral("           S1"), 6371000.0};

    void SetUp() override
    {
        instruments.LoadInstruments();
        prisms.LoadPrisms();
    }
};
} // namespace

// Each reference value is handed in as the reading too, so the computed value must match it and
// the slope residual must vanish.
TEST(KxTargetEquations, SlopeDistanceAndZenithAngleAgreeWithTheReference)
{
    struct Case
    {
        double e, dh, ih1, ih2, th1, th2, ec, k, slope, zenith;
    };
    const Case cases[] = {
        {3.0, 0.5, 1.7, 1.6, 1.5, 1.5, 0.1, 0.13, 3.0282015090, 93.6549111377},
        {250.0, -12.0, 1.55, 1.56, 1.3, 1.3, 0.0, 0.13, 250.3004907082, 103.1180298692},
        {1500.0, 40.0, 1.6, 1.6, 2.0, 1.9, 0.03, -0.2, 1500.5416743809, 98.2947788742},
    };
    for (const Case& c : cases) {
        KxReadingTerms t;
        t.ih1 = c.ih1;
        t.ih2 = c.ih2;
        t.th1 = c.th1;
        t.th2 = c.th2;
        // The slope distance is evaluated with k = 0, the zenith angle below with the k of the
        // case. The expected sigma grows with the distance: 0.01 + 0.00001 * 250 = 0.0125 for the
        // second case.
        t.ec = c.ec;
        const KxObservationRow s =
            KxTargetEstimation::EvalObservation(c.e, c.dh, 0, t, c.slope, KxTargetEstimation::kSlope, 6371000.0);
        EXPECT_NEAR(s.computed, c.slope, 1e-9) << c.e;
        EXPECT_NEAR(s.residual, 0, 1e-9);
        EXPECT_NEAR(s.sigma, 0.01 + 1e-5 * c.e, 1e-15);
        const KxObservationRow z =
            KxTargetEstimation::EvalObservation(c.e, c.dh, c.k, t, c.zenith, KxTargetEstimation::kZenith, 6371000.0);
        EXPECT_NEAR(z.computed, c.zenith, 1e-9) << c.e;
        // The derivative by k is half the earth's central angle over E, turned from radians into
        // gon by 200 / pi = 63.66. For E = 1500 m that is about -0.0075 gon per unit of k.
        EXPECT_NEAR(z.dK, -c.e / 6371000.0 * 0.5 * 63.66197723, 1e-15);
    }
}

TEST(KxTargetEquations, InstrumentCorrectionGuardsShortDistances)
{
    KxInstrument::Values v = EstimationInstrument();
    v[KxInstrument::kAdd] = 1.2;
    v[KxInstrument::kPpm] = 3.0;
    v[KxInstrument::kCorr] = 5.0;
    v[KxInstrument::kWave] = 10.0;
    v[KxInstrument::kCyc11] = 0.3;
    struct Case
    {
        double distance;
        double expected; // mm, with a prism constant of -17.5 mm
    };
    // The phase comes from the remainder of the distance over the wave of 10 m: 25 m leaves 5 m,
    // half a wave, so the sine is about 0. The 25 m case then adds up to 0.075 + 1.2 + 200 - 17.5
    // = 183.775 mm.
    const double phi = 5.0 * 6.28318531 / 10.0;
    // The cases lie on both sides of the limits: at 0.001 m the result is 0, at 0.0012 m the term
    // 5 * 1000 / distance is still left out, and at 100 m it gives 50 mm.
    const Case cases[] = {
        {0.001, 0.0},                                                   // no correction at all
        {0.0012, 0.0012 * 3.0 / 1000 + 1.2 + 0.3 * std::sin(0.0012 * 6.28318531 / 10.0) - 17.5}, // no short-range term
        {100.0, 100.0 * 3.0 / 1000 + 1.2 + 5.0 * 1000 / 100.0 + 0.3 * std::sin(10.0 * 6.28318531 / 10.0) - 17.5},
        {25.0, 25.0 * 3.0 / 1000 + 1.2 + 5.0 * 1000 / 25.0 + 0.3 * std::sin(phi) - 17.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxTargetEstimation::GetDistanceCorrection(v, -17.5, c.distance), c.expected, 1e-9) << c.distance;
}

TEST(KxTargetEquations, WeatherCorrectionNeedsTemperaturePressureAndReferenceIndex)
{
    KxInstrument::Values v = EstimationInstrument();
    v[KxInstrument::kBbi] = 280.0;
    // Traced: 79.5 * 1005 / 291.2 = 274.373, and 280.4 - 274.373 = 6.027, which over 100 m gives
    // about 0.603.
    EXPECT_NEAR(KxTargetEstimation::GetMeteoCorrection(v, 18, 1005, 100),
                (280.0 + 0.4 - 79.5 * 1005 / (18 + 273.2)) * 100 / 1000, 1e-12);
    EXPECT_EQ(KxTargetEstimation::GetMeteoCorrection(v, -999, 1005, 100), 0.0); // temperature not given
    EXPECT_EQ(KxTargetEstimation::GetMeteoCorrection(v, 18, 0, 100), 0.0);     // pressure not given
    EXPECT_EQ(KxTargetEstimation::GetMeteoCorrection(v, 18, 1005, 0.001), 0.0);
    // A reference index of 0 switches the correction off as well. This comes last because it
    // changes the values that the checks above share.
    v[KxInstrument::kBbi] = 0;
    EXPECT_EQ(KxTargetEstimation::GetMeteoCorrection(v, 18, 1005, 100), 0.0);
}

TEST(KxTargetEquations, PackedInverseAgreesWithNumpy)
{
    // The symmetric matrix is packed as its lower triangle row by row: 4 | 1, 3 | 0.5, 0.2, 2. The
    // inverse replaces it in the same order, so the first six places hold the result.
    double a[8] = {4.0, 1.0, 3.0, 0.5, 0.2, 2.0, 0, 0};
    ASSERT_EQ(KxTargetEstimation::InvertPacked(a, 8, 3, 1e-8), 0);
    const double expected[] = {0.279943635509629,  -0.089243776420855, 0.364020666979803,
                               -0.061061531235322, -0.014091122592767, 0.516674495068107};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], expected[i], 1e-14) << i;
    // All elements are 1, so the determinant is 0 and the call reports 1.
    double singular[4] = {1.0, 1.0, 1.0, 0};
    EXPECT_EQ(KxTargetEstimation::InvertPacked(singular, 4, 2, 1e-8), 1);
    // The unit matrix could be inverted, so the code 2 is due to the length alone: three places
    // are refused for order 2, while the four above are accepted.
    double shortArray[3] = {1.0, 0.0, 1.0};
    EXPECT_EQ(KxTargetEstimation::InvertPacked(shortArray, 3, 2, 1e-8), 2);
}

TEST_F(KxTargetEstimationTest, ResultCodesOfPartialReadings)
{
    struct Case
    {
        const char* what;
        std::vector<std::array<double, 3>> readings; // kind, distance, zenith or height difference
        int z100dh;
        int code;
        double e;
        double dh;
        double sigmaDH; // mm
    };
    // The code adds up what was found: 1 for a distance, 4 for a height difference, so 5 below
    // means both. Zenith angles without a distance give 8, and slope distances without a zenith
    // angle give 0 and an error message.
    const Case cases[] = {
        {"horizontal distances", {{6, 25.002, 0}, {6, 24.998, 0}}, 0, 1, 25.0, 0, 0},
        {"height differences", {{7, 0, 1.234}, {7, 0, 1.236}}, 0, 4, 0, 1.235, 10},
        {"zenith angles only", {{4, 0, 99.5}}, 0, 8, 0, 0, 0},
        {"a horizontal sight carries the heights", {{4, 0, 100.0}, {4, 0, 300.0}}, 1, 8, 0, 0, 1},
        {"slope distances without zenith angles", {{3, 25.0, 0}}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        KxTargetReadings r;
        // The first number packs the kind times 10000 with the instrument number times 100; here
        // the instrument is 0, the standard one.
        for (const auto& x : c.readings)
            r.Add(static_cast<int>(x[0]) * 10000, 0, 0, -999, 0, x[1], x[2], 0.13);
        const KxTargetResult result = estimation.EstimateTarget(QStringLiteral("P1"), r, c.z100dh);
        EXPECT_EQ(result.code, c.code) << c.what;
        EXPECT_NEAR(result.e, c.e, 1e-9) << c.what;
        EXPECT_NEAR(result.dh, c.dh, 1e-9) << c.what;
        EXPECT_NEAR(result.sigmaDH, c.sigmaDH, 1e-9) << c.what;
    }
    // All cases write into the same log, so it is searched once after the loop for the message of
    // the last case.
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Error 1 RawData: Strecke S1 -> P1 ohne Zenitwinkel.")));
}

TEST_F(KxTargetEstimationTest, CorrectionLargerThanItsDistanceIsRefused)
{
    // The record is made with new and not deleted here once the table has taken it. It must be in
    // the table before the estimation runs, because the reading names it by number.
    auto* instrument = new KxInstrument;
    instrument->ParseRecord(QStringLiteral("3|100.0|0|0|0|0|0|0|10|0|3|2|0.3|0.3|0|0|0|0|0|0|01.20|Kurz"));
    ASSERT_TRUE(instruments.AddInstrument(instrument));
    KxTargetReadings r;
    // Kind 2 with instrument 3 gives 20300. The instrument's correction of 100 mm is twice the
    // distance of 0.05 m.
    r.Add(2 * 10000 + 3 * 100, 0, 0, -999, 0, 0.05, 100.0, 0.13);
    double e = 0;
    double dh = 0;
    ASSERT_EQ(estimation.ApproximateTarget(QStringLiteral("P1"), r, e, dh), 5);
    // The reading went in with -999 for a missing temperature; after the refused correction both
    // slots hold 0.
    EXPECT_EQ(r.temp[0], 0.0);
    EXPECT_EQ(r.press[0], 0.0);
    // E stays at the measured 0.05 m: refusing the correction keeps the reading and the result
    // code is still 5.
    EXPECT_NEAR(e, 0.05, 1e-9);
    EXPECT_TRUE(reports.log.contains(QStringLiteral(
        "Error 2 RawData: Strecke S1 -> P1: Die Korrektur 0.1000 m ist größer als die Strecke; sie wird nicht "
        "angebracht.")));
}

TEST_F(KxTargetEstimationTest, DistanceSigmaIsTheScatterOfTheKeptSolution)
{
    // Two slope distances 10 mm apart at a horizontal sight: E is their mean and the sigma the weighted root mean
    // square of the final residuals, 5 mm.
    KxTargetReadings r;
    // At a zenith angle of 100 gon the slope distance equals the horizontal one, and with k = 0
    // refraction adds nothing. The mean 50.005 therefore leaves residuals of +5 and -5 mm.
    r.Add(2 * 10000, 0, 0, -999, 0, 50.000, 100.0, 0.0);
    r.Add(2 * 10000, 0, 0, -999, 0, 50.010, 100.0, 0.0);
    const KxTargetResult result = estimation.EstimateTarget(QStringLiteral("P1"), r, 0);
    ASSERT_EQ(result.code, 5);
    EXPECT_NEAR(result.e, 50.005, 1e-6);
    EXPECT_NEAR(result.sigmaE, 5.0, 1e-3);
    // The k slots receive the reduction of the computed slope distance to the horizontal (mm): none at a
    // horizontal sight without heights.
    EXPECT_NEAR(r.k[0], 0, 1e-3);
    EXPECT_NEAR(r.k[1], r.k[0], 1e-9);
}
