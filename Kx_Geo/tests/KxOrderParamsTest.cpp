// The search among the sign and order variants of seven parameters on one test point. The WGS 84 images of the test
// point come from PROJ, which applies the published parameters in either rotation convention:
//
//   P="4093083.5188 684947.2752 4826594.2385"            # 9.5 E, 49.5 N, 300 m on the Bessel ellipsoid
//   echo $P | cct -d 4 +proj=helmert +exact +x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 \
//       +convention=position_vector          -> 4093718.2476 684972.1205 4827044.5544
//   ... +convention=coordinate_frame          -> 4093699.8367 685079.0080 4827044.9989
//   ... +x=-598.1 +y=-73.7 +z=-418.2 +s=-6.7 +convention=coordinate_frame -> 4092448.7895 684922.4290 4826143.9225
//   ... +rx=0.045 +ry=0.202 (axes exchanged) +convention=coordinate_frame -> 4093696.1629 685075.3342 4827048.6357

#include "refsys/KxOrderParams.h"

#include "refsys/KxRefSystem.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kxorderparamstest
{
using Params = KxOrderParams::Params;
using Variant = KxOrderParams::Variant;

// This point is fed in as test point 2, and the images in kOrderCases were computed from it, so a
// change here means computing each of them anew.
const std::array<double, 3> kSystem2{4093083.5188, 684947.2752, 4826594.2385};

// One row of the search: wgs becomes test point 1, entered is what the system holds before Order,
// expected is the variant to be found, and fitted is entered with that variant applied.
struct OrderCase
{
    const char* what;
    std::array<double, 3> wgs;
    Params entered;
    // Signs of shifts and scale, then for each axis the entered rotation it takes and that
    // rotation's sign; {1, 0, 2} turns (0.202, 0.045, -2.455) into (0.045, 0.202, -2.455).
    Variant expected;
    Params fitted;
};

// Shifts in metres, rotations in arc seconds, scale in ppm. The last row of kOrderCases shows how
// the class reads them: the coordinate-frame image fits them unchanged.
const Params kPublished{{598.1, 73.7, 418.2}, {0.202, 0.045, -2.455}, 6.7};

// The first two rows mirror each other: negating all three rotations changes one convention into
// the other. The last row needs no change, yet it goes through the same checks, so Order must
// report a reordering even when the entered values already fit best.
const OrderCase kOrderCases[] = {
    {"position-vector parameters entered as coordinate-frame ones",
     {4093718.2476, 684972.1205, 4827044.5544},
     kPublished,
     {1.0, 1.0, {0, 1, 2}, {-1.0, -1.0, -1.0}},
     {{598.1, 73.7, 418.2}, {-0.202, -0.045, 2.455}, 6.7}},
    {"coordinate-frame parameters entered as position-vector ones",
     {4093699.8367, 685079.0080, 4827044.9989},
     {{598.1, 73.7, 418.2}, {-0.202, -0.045, 2.455}, 6.7},
     {1.0, 1.0, {0, 1, 2}, {-1.0, -1.0, -1.0}},
     kPublished},
    {"the parameters of the inverse direction for shifts and scale",
     {4092448.7895, 684922.4290, 4826143.9225},
     kPublished,
     {-1.0, -1.0, {0, 1, 2}, {1.0, 1.0, 1.0}},
     {{-598.1, -73.7, -418.2}, {0.202, 0.045, -2.455}, -6.7}},
    {"rotations about X and Y exchanged",
     {4093696.1629, 685075.3342, 4827048.6357},
     kPublished,
     {1.0, 1.0, {1, 0, 2}, {1.0, 1.0, 1.0}},
     {{598.1, 73.7, 418.2}, {0.045, 0.202, -2.455}, 6.7}},
    {"the right convention",
     {4093699.8367, 685079.0080, 4827044.9989},
     kPublished,
     {1.0, 1.0, {0, 1, 2}, {1.0, 1.0, 1.0}},
     kPublished},
};

// Signs and indices are picked and not calculated, so they are compared exactly.
void ExpectVariant(const Variant& v, const Variant& expected, const char* what)
{
    EXPECT_EQ(v.shiftSign, expected.shiftSign) << what;
    EXPECT_EQ(v.scaleSign, expected.scaleSign) << what;
    EXPECT_EQ(v.from, expected.from) << what;
    EXPECT_EQ(v.signs, expected.signs) << what;
}

// A tolerance of 0.0 demands identical values; the test of Reset without Order uses it that way.
void ExpectParams(const Params& p, const Params& expected, double tolerance, const char* what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.shifts[i], expected.shifts[i], tolerance) << what << " shift " << i;
        EXPECT_NEAR(p.rotations[i], expected.rotations[i], tolerance) << what << " rotation " << i;
    }
    EXPECT_NEAR(p.scale, expected.scale, tolerance) << what;
}

// Point 1 is the WGS 84 image and point 2 the same place in the system to be fitted; swapping them
// would turn the transformation round. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value.
KxOrderParams Prover(const std::array<double, 3>& wgs, KxFeedback* feedback = nullptr)
{
    KxOrderParams prover(feedback, 23280);
    EXPECT_TRUE(prover.SetTestPoint(wgs[0], wgs[1], wgs[2], 1));
    EXPECT_TRUE(prover.SetTestPoint(kSystem2[0], kSystem2[1], kSystem2[2], 2));
    return prover;
}
} // namespace kxorderparamstest

using namespace kxorderparamstest;

TEST(KxOrderParams, FindsTheVariantThatFitsThePointAndResetRestoresTheEnteredValues)
{
    for (const OrderCase& c : kOrderCases) {
        KxOrderParams prover = Prover(c.wgs);
        KxRefSystem system;
        KxOrderParams::SetParams(system, c.entered);
        double before[3] = {};
        prover.GetTestPointDeviation(system, before);
        // Order writes the best variant into the system itself, which is why the parameters are
        // read back from the system below.
        prover.Order(system);
        EXPECT_TRUE(prover.IsReordered()) << c.what;
        ExpectVariant(prover.GetVariant(), c.expected, c.what);
        ExpectParams(KxOrderParams::ParamsOf(system), c.fitted, 1e-9, c.what);
        double after[3] = {};
        prover.GetTestPointDeviation(system, after);
        // The images are given to 0.1 mm, so a correct variant stays well below this millimetre.
        EXPECT_LT(std::hypot(after[0], after[1]), 0.001) << c.what;
        EXPECT_LT(std::fabs(after[2]), 0.001) << c.what;
        // The system now holds the fitted values, so Reset has to get back to the entered ones
        // from what Order left in the prover.
        prover.Reset(system);
        EXPECT_FALSE(prover.IsReordered()) << c.what;
        ExpectParams(KxOrderParams::ParamsOf(system), c.entered, 1e-9, c.what);
    }
}

TEST(KxOrderParams, TheWrongConventionLeavesMetresAtTheTestPoint)
{
    KxOrderParams prover = Prover(kOrderCases[0].wgs);
    double deviation[3] = {};
    // The two conventions put the point about 108 m apart (18.4 m in X, 106.9 m in Y), so the
    // first row of the table cannot fit without a reordering.
    prover.GetDeviation(kPublished, deviation);
    EXPECT_GT(std::hypot(deviation[0], deviation[1]), 1.0);
}

TEST(KxOrderParams, EqualDeviationsKeepTheFirstVariantInLoopOrder)
{
    // Without rotations and scale every rotation order and sign fits alike; only the shift sign matters.
    const std::array<double, 3> wgs{kSystem2[0] - 10.0, kSystem2[1] - 20.0, kSystem2[2] - 30.0};
    KxOrderParams prover = Prover(wgs);
    const Params entered{{10.0, 20.0, 30.0}, {0.0, 0.0, 0.0}, 0.0};
    double deviation = -1.0;
    // The image is the point minus the shifts, so the shift sign must be -1. That leaves 96
    // variants with the same deviation, and the first of them has a positive scale sign, the order
    // 0, 1, 2 and positive rotation signs; a search that replaced its best on equality would end
    // on the last.
    ExpectVariant(prover.FindBest(entered, &deviation), {-1.0, 1.0, {0, 1, 2}, {1.0, 1.0, 1.0}}, "shifts only");
    EXPECT_LT(deviation, 1e-6);
    // All zero and the same point twice: the very first variant.
    KxOrderParams same = Prover(kSystem2);
    ExpectVariant(same.FindBest(Params{}), Variant{}, "nothing to fit");
    // Starting from ones shows that GetDeviation writes all three values.
    double zero[3] = {1.0, 1.0, 1.0};
    same.GetDeviation(Params{}, zero);
    EXPECT_EQ(zero[0], 0.0);
    EXPECT_EQ(zero[1], 0.0);
    EXPECT_EQ(zero[2], 0.0);
}

TEST(KxOrderParams, EveryOneOfThe192VariantsIsTracedInLoopOrder)
{
    // The recorder has to exist before the search starts. Setting the test points in Prover must
    // not trace anything, or the count below would exceed 192.
    KxRecordingTrace trace;
    KxOrderParams prover = Prover(kOrderCases[0].wgs);
    prover.FindBest(kPublished);
    const QStringList lines = trace.Lines();
    // 2 shift signs times 2 scale signs times 6 axis orders times 8 sign patterns of the rotations
    // give 192.
    ASSERT_EQ(lines.size(), 192);
    EXPECT_EQ(lines.front(),
              QStringLiteral("KxRefSysDialog.OrderParams: From1=0 Sign1=1.0, From2=1 Sign2=1.0, From3=2 Sign3=1.0"));
    EXPECT_EQ(lines.back(),
              QStringLiteral("KxRefSysDialog.OrderParams: From1=2 Sign1=-1.0, From2=1 Sign2=-1.0, From3=0 Sign3=-1.0"));
}

TEST(KxOrderParams, APointFarFromTheEarthsSurfaceIsRefusedWithItsMessage)
{
    KxRecordingFeedback feedback;
    KxOrderParams prover(&feedback, 23280);
    // 1000 km from the earth's centre is deep below the surface.
    EXPECT_FALSE(prover.SetTestPoint(1000000.0, 0.0, 0.0, 1));
    // Comparisons of size with NAN are false, so a range check has to be put so that a false
    // result refuses the point.
    EXPECT_FALSE(prover.SetTestPoint(kSystem2[0], kSystem2[1], NAN, 2));
    EXPECT_TRUE(prover.SetTestPoint(kSystem2[0], kSystem2[1], kSystem2[2], 2));
    // Two refusals, two questions: the accepted point asks nothing.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("Überprüfen Sie bitte die Koordinaten"));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("RefSys"));
    EXPECT_EQ(feedback.Questions().front().question.picture, 1085u);
    // A refused point is not kept; point 1 still has its zeros.
    EXPECT_EQ(prover.GetTestPoint(1), (std::array<double, 3>{}));
}

TEST(KxOrderParams, ResetWithoutOrderChangesNothing)
{
    KxOrderParams prover = Prover(kOrderCases[0].wgs);
    KxRefSystem system;
    KxOrderParams::SetParams(system, kPublished);
    // No Order has run, so there are no entered values to go back to, and Reset must leave the
    // system alone instead of writing empty ones.
    prover.Reset(system);
    ExpectParams(KxOrderParams::ParamsOf(system), kPublished, 0.0, "untouched");
}
