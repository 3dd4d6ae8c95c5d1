// The alignments following a transformation of their project: the transformed copy keeps stations and shape and is
// the rigid image of the old one about its mapped start (or, with scaled stations, the full similarity image); a
// height transformation moves the gradient; the questions choose their text by the scale and map their buttons to
// yes, no and cancel; an alignment without gradient and no profiles asks nothing about heights; a replacement is
// undone as one step.

#include "axis/KxAxesFacade.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisChanges.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxaxesfacadetransformtest
{
// A full circle has 400 gon, so 200 gon make pi: a bearing of 50 gon becomes pi / 4.
constexpr double kGon = 3.14159265358979323846 / 200.0;

/// A straight of 60 m at bearing 50 gon from (1000, 2000), a right arc of radius 300 over 40 m and a clothoid of
/// 30 m back to the straight, stationed from 100; with a gradient from 250 m to 252 m.
std::unique_ptr<KxAxis> Sample()
{
    // Each element starts at the end point and bearing that GetEnd reports for the one before, so
    // the chain has no gap or kink. Bends are given as curvatures, not radii: 1/300 to 1/300 is
    // the arc, 1/300 to 0 the clothoid running out into a straight.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
    axis->AddHzElement(1000.0, 2000.0, 50.0, 100.0, 160.0, 0.0, 0.0, 1);
    KxPoint end;
    double phi = axis->GetHzElement(0)->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 160.0, 200.0, 1.0 / 300.0, 1.0 / 300.0, 1);
    phi = axis->GetHzElement(1)->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 200.0, 230.0, 1.0 / 300.0, 0.0, 1);
    // The one gradient element spans the same stations as the plan elements, 100 to 230.
    axis->AddVtElement(250.0, 252.0, 100.0, 230.0, 0.0, 0.0);
    return axis;
}

/// Scale s, rotation (gon, clockwise as bearings turn) and shift as the eight parameters of a transformation.
void Similarity(KxTransformation& transformation, double scale, double rotation, double tx, double ty, double tz,
                double heightScale)
{
    // The scale has no parameter of its own in plan; it is contained in c and s, whose squares add
    // up to scale squared. With 100 gon and scale 1, c is 0 and s is 1, so a step (0, 1) turns
    // into (1, 0), which is clockwise.
    const double c = scale * std::cos(rotation * kGon);
    const double s = scale * std::sin(rotation * kGon);
    const double params[8] = {tx, ty, tz, c, s, -s, c, heightScale};
    transformation.SetParams(params, 8);
}

KxPoint PointAt(const KxAxis& axis, double station)
{
    KxPoint point;
    KxPoint tangent;
    // The station is used twice: first to find the element that covers it, then to place the point
    // on that element. The tangent is filled in as well but not needed here.
    axis.GetPosition(axis.GetHzElement(station, 1), station, 0.0, point, tangent, nullptr);
    return point;
}

KxAxesFacade* AxesOf(KxTestProject& project)
{
    // The cast yields null if the project hands out another kind of facade, so each test asserts
    // the pointer before using it. The tests do not delete it.
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}
} // namespace kxaxesfacadetransformtest

using namespace kxaxesfacadetransformtest;

// The scale of 1.0004 tells the rigid image from the similarity image: over the 130 m of the
// sample the two drift about 5 cm apart, far beyond the tolerance of 0.1 mm.
TEST(KxAxesFacadeTransform, KeptStationsGiveTheRigidImageAboutTheMappedStart)
{
    const std::unique_ptr<KxAxis> axis = Sample();
    KxTransformation transformation;
    const double scale = 1.0004;
    Similarity(transformation, scale, 30.0, 500.0, -300.0, 0.0, 1.0);
    const std::unique_ptr<KxAxis> image = KxAxisChanges::Transformed(*axis, transformation, false);
    ASSERT_TRUE(image);
    const KxPoint start = PointAt(*axis, 100.0);
    const KxPoint mappedStart = transformation.TransPoint(start);
    // Unlike in Similarity, these two leave the scale out; only the mapped start carries it.
    const double c = std::cos(30.0 * kGon);
    const double s = std::sin(30.0 * kGon);
    // The stations take in both ends, the element boundaries 160 and 200 and a point inside each
    // element.
    for (const double station : {100.0, 130.0, 160.0, 185.0, 200.0, 215.0, 230.0}) {
        SCOPED_TRACE(station);
        const KxPoint old = PointAt(*axis, station);
        const double dx = old.x - start.x;
        const double dy = old.y - start.y;
        const KxPoint now = PointAt(*image, station);
        EXPECT_NEAR(now.x, mappedStart.x + c * dx + s * dy, 1e-4);
        EXPECT_NEAR(now.y, mappedStart.y - s * dx + c * dy, 1e-4);
    }
    // A radius stretched along with the scale would change the curvature by about 1.3e-6, which
    // this tolerance catches.
    EXPECT_NEAR(image->GetHzElement(1)->GetStartCurvature(), 1.0 / 300.0, 1e-12);
}

TEST(KxAxesFacadeTransform, ScaledStationsGiveTheSimilarityImage)
{
    const std::unique_ptr<KxAxis> axis = Sample();
    KxTransformation transformation;
    const double scale = 1.25;
    Similarity(transformation, scale, -70.0, 10.0, 20.0, 0.0, 1.0);
    const std::unique_ptr<KxAxis> image = KxAxisChanges::Transformed(*axis, transformation, true);
    ASSERT_TRUE(image);
    for (const double station : {100.0, 145.0, 170.0, 200.0, 222.0, 230.0}) {
        SCOPED_TRACE(station);
        const KxPoint expected = transformation.TransPoint(PointAt(*axis, station));
        // Stations stretch from the start station, which itself stays 100: old station 200 is
        // found at 100 + 100 * 1.25 = 225, and the end moves from 230 to 262.5.
        const KxPoint now = PointAt(*image, 100.0 + (station - 100.0) * scale);
        EXPECT_NEAR(now.x, expected.x, 1e-4);
        EXPECT_NEAR(now.y, expected.y, 1e-4);
    }
    EXPECT_NEAR(image->GetHzElement(2)->GetEndStation(), 100.0 + 130.0 * scale, 1e-9);
}

TEST(KxAxesFacadeTransform, OnlyHeightTransformationsMoveTheGradient)
{
    const std::unique_ptr<KxAxis> axis = Sample();
    struct Case
    {
        unsigned type;
        double start;
        double end;
    };
    // h' = 1.001 h + 2.5 for a height transformation; an affine plane transformation leaves the heights alone.
    for (const Case& c : {Case{1, 252.75, 254.752}, Case{9, 252.75, 254.752}, Case{5, 250.0, 252.0}}) {
        SCOPED_TRACE(c.type);
        KxTransformation transformation;
        Similarity(transformation, 1.0, 0.0, 0.0, 0.0, 2.5, 1.001);
        transformation.SetType(c.type);
        const std::unique_ptr<KxAxis> image = KxAxisChanges::Transformed(*axis, transformation, false);
        ASSERT_TRUE(image);
        EXPECT_NEAR(image->GetVtElement(std::int64_t{0})->GetStartElevation(), c.start, 1e-9);
        EXPECT_NEAR(image->GetVtElement(std::int64_t{0})->GetEndElevation(), c.end, 1e-9);
    }
}

TEST(KxAxesFacadeTransform, QuestionsPickTheirTextAndMapTheButtons)
{
    KxTestProject project;
    KxAxesFacade* axes = AxesOf(project);
    ASSERT_TRUE(axes);
    axes->AddAxis(Sample(), 0);
    axes->AddAxis(Sample(), 0);
    KxTransformation rigid;
    Similarity(rigid, 1.0, 12.0, 5.0, 5.0, 0.0, 1.0);
    KxTransformation scaled;
    Similarity(scaled, 1.01, 12.0, 5.0, 5.0, 0.0, 1.0);
    struct Case
    {
        const KxTransformation* transformation;
        std::int64_t button;
        int answer;
        const char* text;
    };
    // A scale other than 1 and a missing transformation both lead to the text that announces scale
    // 1. Buttons 1, 2 and 3 come back as 1, 0 and -1.
    for (const Case& c : {Case{&rigid, 1, 1, "Wollen Sie diese Achsen ebenfalls transformieren?"},
                          Case{&scaled, 2, 0, "automatisch mit Maßstab = 1 transformieren?"},
                          Case{nullptr, 3, -1, "automatisch mit Maßstab = 1 transformieren?"}}) {
        SCOPED_TRACE(c.text);
        KxRecordingFeedback feedback;
        // The answer has to be queued before the question is asked. A fresh feedback for each case
        // keeps its message at index 0.
        feedback.AnswerNext(c.button);
        EXPECT_EQ(axes->AskTransformation(c.transformation, feedback), c.answer);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Das Projekt enthält 2 Achsen.")));
        EXPECT_TRUE(feedback.Messages()[0].contains(QString::fromUtf8(c.text)));
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Axes"));
    }
}

TEST(KxAxesFacadeTransform, TheLevelQuestionNeedsAGradientOrProfiles)
{
    KxTestProject project;
    KxAxesFacade* axes = AxesOf(project);
    ASSERT_TRUE(axes);
    // An alignment made from plan points alone has no gradient, and the project holds no profiles,
    // so the result is 0 without a question.
    axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("B"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(10, 0)}),
                  0);
    KxRecordingFeedback silent;
    EXPECT_EQ(axes->AskLevelShift(1, silent), 0);
    EXPECT_TRUE(silent.Questions().isEmpty());

    // One alignment with a gradient is enough to bring up the question, although the first still
    // has none.
    axes->AddAxis(Sample(), 0);
    KxRecordingFeedback feedback;
    // Queued answers are used up in order: the first call gets button 1 and returns 1, the second
    // gets button 4, which is cancel here, and returns -1.
    feedback.AnswerNext(1);
    feedback.AnswerNext(4);
    EXPECT_EQ(axes->AskLevelShift(1, feedback), 1);
    EXPECT_EQ(axes->AskLevelShift(1, feedback), -1);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Soll die Höhentransformation auch")));
}

TEST(KxAxesFacadeTransform, ReplacementsThroughTheFaceAreUndoneStepByStep)
{
    KxTestProject project;
    KxAxesFacade* axes = AxesOf(project);
    ASSERT_TRUE(axes);
    axes->AddAxis(Sample(), 0);
    // The point is kept by value and the axis is fetched anew after each step, because a
    // transformation or an undo may put another axis object at this index.
    const KxPoint before = PointAt(*axes->GetAxis(std::int64_t{0}), 200.0);
    KxTransformation transformation;
    Similarity(transformation, 1.0, 100.0, 50.0, 60.0, 0.0, 1.0);
    KxAxes* face = axes;
    ASSERT_EQ(face->TransformAxis(0, transformation, 1), 1);
    const KxPoint moved = PointAt(*axes->GetAxis(std::int64_t{0}), 200.0);
    // With scale 1 the rigid image and the full mapping coincide, so the mapped point can be
    // compared at the unchanged station 200.
    const KxPoint expected = transformation.TransPoint(before);
    EXPECT_NEAR(moved.x, expected.x, 1e-4);
    EXPECT_NEAR(moved.y, expected.y, 1e-4);
    ASSERT_EQ(face->ShiftLevel(0, 0.0125, 1), 1);
    EXPECT_NEAR(axes->GetAxis(std::int64_t{0})->GetVtElement(std::int64_t{0})->GetStartElevation(), 250.0125, 1e-9);
    // Index 5 does not exist, so the call returns 0. It must not leave an undo step either, or the
    // first Undo below would not take back the level shift.
    EXPECT_EQ(face->TransformAxis(5, transformation, 1), 0);

    // Steps come back in reverse order: the first Undo returns the start height from 250.0125 to
    // 250, the second returns the plan position.
    project.Undo();
    EXPECT_NEAR(axes->GetAxis(std::int64_t{0})->GetVtElement(std::int64_t{0})->GetStartElevation(), 250.0, 1e-9);
    project.Undo();
    const KxPoint back = PointAt(*axes->GetAxis(std::int64_t{0}), 200.0);
    // The tolerance is much tighter than the 1e-4 used after the transformation, since undo has to
    // bring back the former geometry, not an approximation of it.
    EXPECT_NEAR(back.x, before.x, 1e-9);
    EXPECT_NEAR(back.y, before.y, 1e-9);
}
