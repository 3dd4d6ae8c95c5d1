// Transformation parameters: type determination, effects and scales, transforming points and
// bearings, inversion and composition, the split into rotations, and control points.
// Expected values are derived by hand from the mapping x' = tx + a11·x + a12·y + a13·z, ...

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using T = KxTransformation;

// Parameters in the order tx, ty, tz, a11, a12, a21, a22, a33, a13, a23, a31, a32, starting from the
// identity with the given entries changed.
struct Params
{
    // Indices 3, 6 and 7 hold a11, a22 and a33, so a plain Params() maps every point to itself and
    // a test names just the entries it changes.
    double v[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0};
    // The reference returned allows chains such as Params().set(...).set(...). In a chain on a
    // temporary it is valid up to the end of the full expression, so callers copy the result or
    // use its v at once. The index goes straight into the array and must lie in 0 to 11.
    Params& set(int index, double value)
    {
        v[index] = value;
        return *this;
    }
};

// No type is set here, so a type a test reads afterwards comes from SetParams. A count of 8 hands
// over the entries up to a33 and leaves out a13, a23, a31 and a32.
KxTransformation MakeTransformation(const Params& p, int count = 12)
{
    KxTransformation t;
    t.SetParams(p.v, count);
    return t;
}

struct TypeCase
{
    const char* what;
    Params params;
    unsigned type;
};
} // namespace

// A new object has type 0 although its parameters are already the identity. Code 0 has a text of
// its own, while code 10 gives an empty string.
TEST(KxTransformation, DefaultIsTheIdentityOfUnknownType)
{
    KxTransformation t;
    EXPECT_EQ(t.GetType(), 0u);
    EXPECT_EQ(t.HasEffect(7), 0);
    EXPECT_EQ(t.GetTypeDesc(), QStringLiteral("Unbekannter Typ"));
    EXPECT_EQ(T::GetTypeDesc(10), QString());
    EXPECT_EQ(T::GetTypeDesc(9), QStringLiteral("Skalierung und Verschiebung"));
}

// The plane part decides first: a11 = a22 with a12 = -a21 gives 2, other plane matrices give 7,
// and a pure shift gives 9. A change in height turns 2 into 3 and 7 into 8, but leaves 9 as it is.
// One coupling term is enough for 4.
TEST(KxTransformation, TypeIsDeterminedFromTheParameters)
{
    const TypeCase cases[] = {
        {"shift below 1e-8", Params().set(T::kTx, 5e-9), 0},
        {"height shift only", Params().set(T::kTz, 2), 1},
        {"shift in x", Params().set(T::kTx, 0.5), 9},
        {"shift in x and height", Params().set(T::kTx, 0.5).set(T::kTz, 2), 9},
        {"conformal plane",
         Params().set(T::kA11, 0.9999).set(T::kA22, 0.9999).set(T::kA12, 0.01).set(T::kA21, -0.01), 2},
        {"conformal plane and height",
         Params().set(T::kA11, 0.9999).set(T::kA22, 0.9999).set(T::kA12, 0.01).set(T::kA21, -0.01).set(T::kA33,
                                                                                                       1.0001),
         3},
        {"free plane matrix",
         Params().set(T::kA11, 0.9999).set(T::kA22, 0.9999).set(T::kA12, 0.01).set(T::kA21, 0.02), 7},
        {"free plane matrix and height", Params().set(T::kA12, 0.01).set(T::kA21, 0.02).set(T::kTz, 1), 8},
        {"coupling term", Params().set(T::kA32, 0.001), 4},
    };
    for (const TypeCase& c : cases)
        EXPECT_EQ(MakeTransformation(c.params).GetType(), c.type) << c.what;
}

TEST(KxTransformation, EqualParametersKeepTheTypeAndOnlyTheSetterRedetermines)
{
    KxTransformation t = MakeTransformation(Params().set(T::kTx, 0.5));
    // Type 5 serves as a marker: these parameters themselves give 9, so a 5 that survives the next
    // call shows that the type was not determined again.
    t.SetType(5);
    t.SetParams(Params().set(T::kTx, 0.5 + 1e-6).v, 12); // within the position tolerance: nothing happens
    EXPECT_EQ(t.GetType(), 5u);
    // The step from 0.5 to 0.6 is beyond the tolerance, so the new values are taken and the marker
    // gives way to 9.
    t.SetParams(Params().set(T::kTx, 0.6).v, 12);
    EXPECT_EQ(t.GetType(), 9u);
}

TEST(KxTransformation, EightParametersLeaveTheCouplingTermsAtZero)
{
    Params p = Params().set(T::kTx, 1).set(T::kA13, 0.5);
    // a13 stands at index 8, the first entry beyond a count of 8. Its 0.5 must not arrive, or the
    // transformation would count as spatial.
    KxTransformation t = MakeTransformation(p, 8);
    EXPECT_EQ(t.GetParam(T::kA13), 0.0);
    EXPECT_EQ(t.IsType3D(), 0);
    double out[12] = {};
    // GetParams hands back the type as its result, here 9 for the shift in x, besides filling the
    // array.
    EXPECT_EQ(t.GetParams(out, 12), 9u);
    EXPECT_EQ(out[T::kTx], 1.0);
}

TEST(KxTransformation, TransformingWithComponentFlagsFillsUnsetComponentsOnly)
{
    // For the point (1, 2, 3) the plane alone gives x' = 10 + 1 = 11 and y' = 20 + 2 = 22. The
    // height gives z' = 1 + 2·3 = 7, and a13 adds 1.5 to x' in the spatial case.
    const KxTransformation t =
        MakeTransformation(Params().set(T::kTx, 10).set(T::kTy, 20).set(T::kTz, 1).set(T::kA33, 2).set(T::kA13, 0.5));
    struct Case
    {
        // Bits 1 and 2 ask for the plane and bit 4 for the height. A component asked for is
        // overwritten, even a 0; one not asked for is replaced only if it holds 1e100, the mark
        // for unset. Flags 0 change nothing here.
        unsigned flags;
        double in[3];
        double out[3];
    } cases[] = {
        // Full spatial result with flags 7: x' = 10 + 1 + 0.5·3.
        {7, {0, 0, 0}, {12.5, 22, 7}},
        // Plane: no coupling term; the height is filled only when unset.
        {3, {0, 0, 1e100}, {11, 22, 7}},
        {3, {0, 0, 12.3}, {11, 22, 12.3}},
        // Height: the plane is filled only where unset.
        {4, {5, 1e100, 0}, {5, 22, 7}},
        {0, {5, 6, 7}, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        // TransPoint reads the old components as well as writing the new ones, so each case starts
        // from its own input values.
        double p[3] = {c.in[0], c.in[1], c.in[2]};
        t.TransPoint(1, 2, 3, p, c.flags);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(p[i], c.out[i]) << "flags " << c.flags << " component " << i;
    }
}

TEST(KxTransformation, AppendAppliesThisTransformationFirst)
{
    // A rotation by 100 gon (a12 = 1, a21 = -1) followed by the shift (1, 2): (1, 0) -> (0, -1) -> (1, 1).
    KxTransformation rotation = MakeTransformation(Params().set(T::kA11, 0).set(T::kA22, 0).set(T::kA12, 1).set(T::kA21, -1));
    EXPECT_NEAR(rotation.GetAngle(2), 100.0, 1e-7); // the angle factor 63.66197723 is the design's
    // The order shows in the result: the shift first and then the rotation would take (1, 0) to
    // (2, 2) and on to (2, -2), not to (1, 1).
    rotation.Append(MakeTransformation(Params().set(T::kTx, 1).set(T::kTy, 2)));
    const KxPoint moved = rotation.TransPoint(1, 0);
    EXPECT_DOUBLE_EQ(moved.x, 1.0);
    EXPECT_DOUBLE_EQ(moved.y, 1.0);
    // The shift does not alter the plane matrix, which still has a11 = a22 and a12 = -a21, so the
    // type is 2 and not the 9 of a pure shift.
    EXPECT_EQ(rotation.GetType(), 2u);
}

// Invert works in place and reports success by 1. The parameters mix plane, height and two
// coupling terms, so that the full 3×3 matrix has to be inverted and not just its plane part.
TEST(KxTransformation, InvertTwiceRestoresAndASingularMatrixIsRefused)
{
    const Params p = Params()
                         .set(T::kTx, 100)
                         .set(T::kTy, -50)
                         .set(T::kTz, 3)
                         .set(T::kA11, 0.99)
                         .set(T::kA12, 0.02)
                         .set(T::kA21, -0.03)
                         .set(T::kA22, 1.01)
                         .set(T::kA33, 1.001)
                         .set(T::kA13, 0.004)
                         .set(T::kA31, -0.002);
    KxTransformation t = MakeTransformation(p);
    ASSERT_EQ(t.Invert(), 1);
    double x[3] = {}, back[3] = {};
    // The forward mapping needs a fresh object, since t already holds the inverse. Flags 7 are
    // needed both ways, because the coupling terms take effect in the spatial result.
    MakeTransformation(p).TransPoint(10, 20, 30, x, 7);
    t.TransPoint(x[0], x[1], x[2], back, 7);
    EXPECT_NEAR(back[0], 10, 1e-10);
    EXPECT_NEAR(back[1], 20, 1e-10);
    EXPECT_NEAR(back[2], 30, 1e-10);
    ASSERT_EQ(t.Invert(), 1);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(t.GetParam(i), p.v[i], 1e-12) << i;

    // With a33 = 0 the determinant is 0 and no inverse exists. Invert then returns 0 and must
    // leave the shift of 1 in place, so a caller can go on using the object.
    KxTransformation flat = MakeTransformation(Params().set(T::kTx, 1).set(T::kA33, 0));
    EXPECT_EQ(flat.Invert(), 0);
    EXPECT_EQ(flat.GetParam(T::kTx), 1.0) << "unchanged";
}

TEST(KxTransformation, ScalesAndEffects)
{
    // Scale 1.0001 in a conformal matrix: √(a11² + a12²).
    const double s = 1.0001, angle = 0.3;
    KxTransformation helmert = MakeTransformation(Params()
                                        .set(T::kA11, s * std::cos(angle))
                                        .set(T::kA12, s * std::sin(angle))
                                        .set(T::kA21, -s * std::sin(angle))
                                        .set(T::kA22, s * std::cos(angle)));
    EXPECT_NEAR(helmert.GetScale(3), s, 1e-15);
    EXPECT_EQ(helmert.HasScaleEffect(3), 1);
    // a33 is still 1, so the height has no scale effect although the plane has one.
    EXPECT_EQ(helmert.HasScaleEffect(4), 0);
    // GetFactor gives one scale for all three axes, and 0 stands for there being none.
    EXPECT_EQ(helmert.GetFactor(), 0.0) << "the height scale 1 differs from the plane scale";

    // A spatial similarity: the same scale in all three axes.
    Params similar = Params()
                         .set(T::kA11, s * std::cos(angle))
                         .set(T::kA12, s * std::sin(angle))
                         .set(T::kA21, -s * std::sin(angle))
                         .set(T::kA22, s * std::cos(angle))
                         .set(T::kA33, s);
    EXPECT_NEAR(MakeTransformation(similar).GetFactor(), s, 1e-15);

    // An affine matrix diag(2, 3) turned by 0.4 rad: principal scales 2 and 3 (either order).
    const double c = std::cos(0.4), sn = std::sin(0.4);
    // The columns (2c, 2sn) and (-3sn, 3c) are perpendicular and have the lengths 2 and 3, the
    // principal scales. The row formula √(a11² + a12²) of the conformal case would give about 2.18
    // here, which is neither of them.
    KxTransformation affine =
        MakeTransformation(Params().set(T::kA11, 2 * c).set(T::kA12, -3 * sn).set(T::kA21, 2 * sn).set(T::kA22, 3 * c));
    double scales[2] = {0, 0};
    ASSERT_EQ(affine.GetScales(scales), 1);
    EXPECT_NEAR(std::min(scales[0], scales[1]), 2.0, 1e-12);
    EXPECT_NEAR(std::max(scales[0], scales[1]), 3.0, 1e-12);
    EXPECT_EQ(affine.GetFactor(), 0.0) << "not conformal";

    KxTransformation scaling = MakeTransformation(Params().set(T::kA11, 2).set(T::kA22, 3));
    // The scales 2 and 3 lie along the axes here, with no rotation. GetScales then returns 0 and
    // does not write, which the -1 put in beforehand makes visible; callers must test the result
    // before using the array.
    double untouched[2] = {-1, -1};
    EXPECT_EQ(scaling.GetScales(untouched), 0);
    EXPECT_EQ(untouched[0], -1.0);

    double shift[3];
    // Flags 3 limit the length to the plane, √(3² + 4²) = 5, where all three components would give
    // 13. The array still receives the height shift of 12.
    EXPECT_DOUBLE_EQ(MakeTransformation(Params().set(T::kTx, 3).set(T::kTy, 4).set(T::kTz, 12)).GetShift(3, shift), 5.0);
    EXPECT_DOUBLE_EQ(shift[2], 12.0);
}

TEST(KxTransformation, BearingIsTurnedByTheRotationOfThePlanePart)
{
    // A rotation of 50 gon clockwise (as bearings run) adds 50 gon to every bearing.
    const double r = 50.0 / 63.66197723;
    // The shift of 7 is there to show that it has no influence: a bearing depends on the matrix
    // alone.
    const KxTransformation t = MakeTransformation(Params()
                                        .set(T::kA11, std::cos(r))
                                        .set(T::kA12, std::sin(r))
                                        .set(T::kA21, -std::sin(r))
                                        .set(T::kA22, std::cos(r))
                                        .set(T::kTx, 7));
    // The unit factors 63.66197723 and 57.2957795 are the design's rounded ones: 1e-7 gon.
    EXPECT_NEAR(t.GetAngle(2), 50.0, 1e-7);
    EXPECT_NEAR(t.TransBearing(3, 4, 120.0, 2), 170.0, 1e-7);
    // 380 + 50 = 430 gon passes the full circle of 400 and comes back as 30.
    EXPECT_NEAR(t.TransBearing(3, 4, 380.0, 2), 30.0, 1e-7);
}

// The split can put questions to the user, so these tests run with an application and a registered
// main window. The members are built in the order declared and destroyed in reverse, so the window
// goes before the application.
class KxTransformationSplitTest : public ::testing::Test
{
protected:
    KxTransformationSplitTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    KxCoreApp app;
    kxw::Wnd mainWindow;
};

TEST_F(KxTransformationSplitTest, SplitRecoversScaleAndRotations)
{
    double r3[9], r2[9], r1[9], r32[9], rotation[9];
    T::BuildRotMatrix(12.5, 3, r3);
    T::BuildRotMatrix(-3.25, 2, r2);
    T::BuildRotMatrix(7.0, 1, r1);
    // The product is r3·r2·r1, and the split has to return angles and axes in this same order: 3,
    // 2, 1. Matrix products do not commute, so another order would give other angles.
    T::MulMatrix(r3, r2, r32);
    T::MulMatrix(r32, r1, rotation);
    const double m = 1.00002;
    Params p;
    // The product lies row by row, but among the parameters a33 comes before the coupling terms.
    // This table takes position i of the matrix to its parameter; a plain copy would mix them up.
    const int order[9] = {T::kA11, T::kA12, T::kA13, T::kA21, T::kA22, T::kA23, T::kA31, T::kA32, T::kA33};
    for (int i = 0; i < 9; ++i)
        p.set(order[i], m * rotation[i]);
    const KxTransformation t = MakeTransformation(p);
    double angles[3];
    int axes[3];
    double scale = 0;
    kxw::test::ModalDriver modal; // a conformal matrix asks nothing
    // The result 1 is asserted first, as the angles, axes and scale mean nothing after a refusal.
    ASSERT_EQ(t.SplitMatrix(angles, axes, &scale, 1, KxFeedback::Default()), 1);
    EXPECT_NEAR(scale, m, 1e-14);
    EXPECT_EQ(axes[0], 3);
    EXPECT_EQ(axes[1], 2);
    EXPECT_EQ(axes[2], 1);
    EXPECT_NEAR(angles[0], 12.5, 1e-10);
    EXPECT_NEAR(angles[1], -3.25, 1e-10);
    EXPECT_NEAR(angles[2], 7.0, 1e-10);
}

TEST_F(KxTransformationSplitTest, SplitOfANonConformalMatrixAsksAndANegativeDeterminantRefuses)
{
    // a11 and a22 differ and a12 = 0.2 has no counterpart in a21, so no single scale with
    // rotations reproduces this matrix exactly.
    const KxTransformation affine = MakeTransformation(Params().set(T::kA11, 1.1).set(T::kA12, 0.2).set(T::kA22, 0.9));
    double angles[3];
    int axes[3];
    double scale = 0;
    // Answer 1, the button "Ja", lets the split go on. Both 2 and -2 end it with result 0. A new
    // feedback for each answer keeps the count of questions at one.
    for (auto [answer, result] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{-2, 0}}) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        EXPECT_EQ(affine.SplitMatrix(angles, axes, &scale, 1, feedback), result) << "answer " << answer;
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Transformation ist nicht konform.")));
        EXPECT_TRUE(feedback.Questions()[0].question.Formatted().endsWith(QStringLiteral("|&Ja|&Lieber nicht")));
    }
    KxRecordingFeedback quiet;
    EXPECT_EQ(affine.SplitMatrix(angles, axes, &scale, 0, quiet), 1) << "no question without verification";
    EXPECT_TRUE(quiet.Questions().isEmpty());

    // a11 = -1 makes the determinant -1, a mirroring that no product of rotations with a positive
    // scale can give. The refusal holds with verification off and with answer 1, and it is still
    // reported.
    const KxTransformation mirror = MakeTransformation(Params().set(T::kA11, -1));
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    EXPECT_EQ(mirror.SplitMatrix(angles, axes, &scale, 0, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("keine oder negative Determinante")));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Trans"));
}

TEST(KxTransformation, ControlPointsKeepTheirWeightsAndMergeByName)
{
    KxTransformation t;
    EXPECT_EQ(t.GetCtrlPointCount(), 0);
    // Without points the call returns 0 as validity; null pointers are accepted for the outputs.
    EXPECT_EQ(t.GetCtrlPoint(0, nullptr, nullptr, nullptr, nullptr), 0u);
    // The returned key is what GetCtrlPoint takes later. The two weights differ, 1.5 and 0.125, so
    // that swapping them would show.
    const std::int64_t a = t.AddCtrlPoint(QStringLiteral("100"), 7, 1000.5, 2000.25, 12.0, 1.5, 0.125);
    t.AddCtrlPoint(QStringLiteral("101"), 3, 1010, 2010, 0, 2, 2);
    ASSERT_EQ(t.GetCtrlPointCount(), 2);

    QString name;
    double x = 0, y = 0, z = 0, wx = 0, wy = 0;
    EXPECT_EQ(t.GetCtrlPoint(a, &name, &x, &y, &z, &wx, &wy), 7u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(x, 1000.5);
    EXPECT_DOUBLE_EQ(wx, 1.5);
    EXPECT_DOUBLE_EQ(wy, 0.125);
    // The lookup by name returns the validity of the point, 3, and overwrites the weights read
    // before. An unknown name gives 0.
    EXPECT_EQ(t.GetCtrlWeight(QStringLiteral("101"), &wx, &wy), 3u);
    EXPECT_DOUBLE_EQ(wx, 2.0);
    EXPECT_EQ(t.GetCtrlWeight(QStringLiteral("999"), &wx, &wy), 0u);

    const KxTransformation copy(t);
    EXPECT_EQ(copy.GetCtrlPointCount(), 0) << "a copy takes no control points";
}
