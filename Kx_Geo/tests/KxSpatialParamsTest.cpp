// KxSpatialParams: the spatial matrix from a scale and three single rotations and back, the validity rule and the
// 3D check before a coupled matrix is applied. Expected numbers: hand calculation for the quarter turns; numpy for
// the general case (tests/data/partrans/spatial_oracle.py, its output quoted at the case). Angles go to radians by
// the suite's factor 63.66197723 gon per radian (the oracle uses it too), 1e-10 short of 200/pi: a quarter turn's
// cosine is about 1.7e-10 instead of 0, hence the tolerance of the hand-calculated case.

#include "partrans/KxSpatialParams.h"

#include "api/KxProject.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include "KxPointsOnlyProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kxspatialparamstest
{
/// Points with validity bits only; positions at the index.
class ValidityProject : public KxPointsOnlyProject
{
public:
    explicit ValidityProject(std::vector<std::uint32_t> validities) : m_validities(std::move(validities)) {}
    std::int64_t GetPointCount() const override { return std::int64_t(m_validities.size()); }
    KxPoint3D GetPoint3D(std::int64_t i) const override { return KxPoint3D(double(i), double(i), double(i)); }
    std::uint32_t GetPointValidity(std::int64_t i) const override { return m_validities[std::size_t(i)]; }
    QString GetPointName(std::int64_t i, int) const override { return QString::number(i); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    KxPointArray* GetPointArray() override { return nullptr; }

private:
    std::vector<std::uint32_t> m_validities;
};

void Identity(double p[12])
{
    const double shift[3] = {0, 0, 0};
    const double unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    KxSpatialParams::FromMatrix(shift, unit, p);
}
} // namespace kxspatialparamstest

TEST(KxSpatialParams, quarterTurnAboutZMapsEastOntoNorth)
{
    const KxSingleRotation rotations[3] = {{100.0, 3}, {0.0, 2}, {0.0, 1}};
    const double shift[3] = {0, 0, 0};
    double p[12];
    KxSpatialParams::FromRotations(shift, rotations, 1.0, p);
    EXPECT_NEAR(p[KxTransformation::kA11], 0.0, 1e-9);
    EXPECT_NEAR(p[KxTransformation::kA12], -1.0, 1e-15);
    EXPECT_NEAR(p[KxTransformation::kA21], 1.0, 1e-15);
    EXPECT_NEAR(p[KxTransformation::kA22], 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(p[KxTransformation::kA33], 1.0);
    const double in[3] = {1, 0, 0};
    double out[3];
    KxSpatialParams::TransPoint(p, in, out);
    EXPECT_NEAR(out[0], 0.0, 1e-9);
    EXPECT_NEAR(out[1], 1.0, 1e-15);
    EXPECT_NEAR(out[2], 0.0, 1e-15);
    EXPECT_EQ(KxSpatialParams::IsCoupled(p), 0);
}

TEST(KxSpatialParams, composedRotationsAndScaleMatchNumpy)
{
    // spatial_oracle.py: B(12.5, Z)·B(-3.25, Y)·B(30, X)·1.00002 and the point (123.456, -78.9, 12.3) shifted by
    // (1000, 2000, 50).
    const double expected[9] = {0.97952709051891595,  -0.19655209095825188, 0.043976753853443969,
                                0.19484005250885103,  0.86938390146628897,  -0.45414643696675872,
                                0.051029729353539513, 0.45340810293949652,  0.88986350600016828};
    const KxSingleRotation rotations[3] = {{12.5, 3}, {-3.25, 2}, {30.0, 1}};
    const double shift[3] = {1000.0, 2000.0, 50.0};
    double p[12], m[9];
    KxSpatialParams::FromRotations(shift, rotations, 1.00002, p);
    KxSpatialParams::ToMatrix(p, m);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-14) << i;
    const double in[3] = {123.456, -78.9, 12.3};
    double out[3];
    KxSpatialParams::TransPoint(p, in, out);
    EXPECT_NEAR(out[0], 1136.9773705361067, 1e-9);
    EXPECT_NEAR(out[1], 1949.8737825221515, 1e-9);
    EXPECT_NEAR(out[2], 31.471348068946366, 1e-9);
    EXPECT_EQ(KxSpatialParams::IsCoupled(p), 1);
}

TEST(KxSpatialParams, splitRecoversScaleAndRotationsAboutZYX)
{
    const KxSingleRotation rotations[3] = {{12.5, 3}, {-3.25, 2}, {30.0, 1}};
    const double shift[3] = {0, 0, 0};
    double p[12];
    KxSpatialParams::FromRotations(shift, rotations, 1.00002, p);
    KxRecordingFeedback feedback;
    KxSingleRotation back[3];
    double scale = 0.0;
    ASSERT_EQ(KxSpatialParams::Split(p, back, &scale, feedback), 1);
    EXPECT_NEAR(scale, 1.00002, 1e-14);
    EXPECT_EQ(back[0].axis, 3);
    EXPECT_EQ(back[1].axis, 2);
    EXPECT_EQ(back[2].axis, 1);
    EXPECT_NEAR(back[0].angle, 12.5, 1e-10);
    EXPECT_NEAR(back[1].angle, -3.25, 1e-10);
    EXPECT_NEAR(back[2].angle, 30.0, 1e-10);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxSpatialParams, splittingTheIdentityGivesScaleOneAndZeroAngles)
{
    double p[12];
    kxspatialparamstest::Identity(p);
    KxRecordingFeedback feedback;
    KxSingleRotation back[3] = {{7, 1}, {7, 1}, {7, 1}};
    double scale = 0.0;
    ASSERT_EQ(KxSpatialParams::Split(p, back, &scale, feedback), 1);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    for (const KxSingleRotation& r : back)
        EXPECT_NEAR(r.angle, 0.0, 1e-12);
    EXPECT_EQ(KxSpatialParams::RotationCaption(back[0].axis), QStringLiteral("R&Z..."));
    EXPECT_EQ(KxSpatialParams::RotationCaption(back[1].axis), QStringLiteral("R&Y..."));
    EXPECT_EQ(KxSpatialParams::RotationCaption(back[2].axis), QStringLiteral("R&X..."));
}

TEST(KxSpatialParams, mirroredMatrixRefusesTheSplitAndKeepsTheRotations)
{
    double p[12];
    kxspatialparamstest::Identity(p);
    p[KxTransformation::kA11] = -1.0;
    EXPECT_EQ(KxSpatialParams::IsValid(p), 1); // a mirror is a valid transformation, only not a rotation
    KxRecordingFeedback feedback;
    KxSingleRotation back[3] = {{5, 1}, {6, 2}, {7, 3}};
    double scale = 2.5;
    EXPECT_EQ(KxSpatialParams::Split(p, back, &scale, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("keine oder negative Determinante")));
    EXPECT_DOUBLE_EQ(scale, 2.5);
    EXPECT_DOUBLE_EQ(back[0].angle, 5.0);
    EXPECT_EQ(back[2].axis, 3);
}

TEST(KxSpatialParams, validityIsTheAbsoluteDeterminantAbove1e7)
{
    struct Case
    {
        double a11, a22, a33;
        int valid;
    } const cases[] = {
        {1, 1, 1, 1},          {1, 1, 0, 0},  {1e-3, 1e-3, 1e-3, 0},
        {1e-2, 1e-2, 1e-2, 1}, {-1, 1, 1, 1}, {std::numeric_limits<double>::quiet_NaN(), 1, 1, 0},
    };
    for (const Case& c : cases) {
        double p[12];
        kxspatialparamstest::Identity(p);
        p[KxTransformation::kA11] = c.a11;
        p[KxTransformation::kA22] = c.a22;
        p[KxTransformation::kA33] = c.a33;
        EXPECT_EQ(KxSpatialParams::IsValid(p), c.valid) << c.a11 << " " << c.a22 << " " << c.a33;
    }
}

TEST(KxSpatialParams, oneCouplingTermMakesTheMatrixSpatial)
{
    double p[12];
    kxspatialparamstest::Identity(p);
    EXPECT_EQ(KxSpatialParams::IsCoupled(p), 0);
    p[KxTransformation::kA32] = 0.5;
    EXPECT_EQ(KxSpatialParams::IsCoupled(p), 1);
    p[KxTransformation::kA32] = 5e-9;
    EXPECT_EQ(KxSpatialParams::IsCoupled(p), 0);
}

TEST(KxSpatialParams, pointsWithoutHeightAreCountedForTheQuestion)
{
    kxspatialparamstest::ValidityProject project({7, 3, 7, 4, 7});
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2); // "&Nein"
    EXPECT_EQ(KxSpatialParams::Accept3DPoints(project, {0, 1, 2, 3, 4}, feedback), 0);
    feedback.AnswerNext(1); // "&Ja"
    EXPECT_EQ(KxSpatialParams::Accept3DPoints(project, {0, 1, 2, 3, 4}, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Von den 5 ausgewählten Punkten haben nur 3 3D-Koordinaten, die transformiert werden "
                             "können.\n\nWollen Sie die Transformation trotzdem durchführen?"));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ParamDlg"));
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1085u);
}

TEST(KxSpatialParams, chosenPointsAllIn3DNeedNoQuestion)
{
    kxspatialparamstest::ValidityProject project({7, 3, 7});
    const std::vector<std::int64_t> chosen = {0, 2};
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxSpatialParams::Accept3DPoints(project, chosen, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(KxSpatialParams::Count3DPoints(project, chosen), 2);
}

TEST(KxSpatialParams, noPointWithPositionAndHeightIsRefused)
{
    KxRecordingFeedback feedback;
    kxspatialparamstest::ValidityProject plain({3, 3, 4});
    EXPECT_EQ(KxSpatialParams::Accept3DPoints(plain, {0, 1, 2}, feedback), 0);
    // No point chosen at all (the active point has gone): the same refusal.
    EXPECT_EQ(KxSpatialParams::Accept3DPoints(plain, {}, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 2);
    for (const QString& message : feedback.Messages())
        EXPECT_EQ(message, QStringLiteral("Es wurden keine Punkte mit 3D-Koordinaten gefunden."));
}
