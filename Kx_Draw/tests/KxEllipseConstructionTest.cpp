// KxEllipseConstruction: vertices on the ellipse at the parameter step (values from
// tests/data/curves/ellipse_oracle.py, numpy), the polar start angle, arcs across the major axis end, the turned
// ellipse, the refusals with their messages and the proposed step.

#include "elements/KxEllipseConstruction.h"
#include "KxDrawRegisterResources.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxellipseconstructiontest
{
using E = KxEllipseConstruction;

E::Entries Ellipse(double r1, double r2, double step, double a1 = 0.0, double a2 = 360.0)
{
    E::Entries e;
    e.centre = KxPoint(0.0, 0.0);
    e.major = r1;
    e.minor = r2;
    e.step = step;
    e.startAngle = a1;
    e.endAngle = a2;
    return e;
}

class KxEllipseConstructionTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDrawRegisterResources(); }
    KxRecordingFeedback feedback;
    std::vector<tagPOLYVERTEX> v;
};

TEST_F(KxEllipseConstructionTest, FullEllipseAtFiveDegrees)
{
    KxEllipseConstruction construction(feedback);
    E::Entries e = Ellipse(10.0, 4.0, 5.0);
    e.z = 3.25;
    ASSERT_EQ(construction.Construct(e, true, &v), 1);
    ASSERT_EQ(v.size(), 73u);
    for (const tagPOLYVERTEX& p : v) {
        EXPECT_NEAR((p.x / 10.0) * (p.x / 10.0) + (p.y / 4.0) * (p.y / 4.0), 1.0, 1e-12);
        EXPECT_DOUBLE_EQ(p.z, 3.25);
        EXPECT_EQ(p.bulge, 0.0);
    }
    EXPECT_NEAR(v.front().x, 10.0, 1e-12);
    EXPECT_NEAR(v.back().x, 10.0, 1e-12);
    EXPECT_NEAR(v.back().y, 0.0, 1e-12);
    EXPECT_NEAR(v[7].x, 8.191520442889917, 1e-12);
    EXPECT_NEAR(v[7].y, 2.294305745404184, 1e-12);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    tagDRAWDESC* element = E::BuildPolyline(v);
    ASSERT_NE(element, nullptr);
    std::vector<tagPOLYVERTEX> stored;
    KxDrawBase::GetVerticesOfPolyline(element, stored, 1);
    EXPECT_EQ(stored.size(), 73u);
    KxDrawBase::FreeElement(element);
}

TEST_F(KxEllipseConstructionTest, StartAngleIsAPolarAngle)
{
    KxEllipseConstruction construction(feedback);
    ASSERT_EQ(construction.Construct(Ellipse(2.0, 1.0, 5.0, 45.0, 90.0), true, &v), 1);
    EXPECT_NEAR(v.front().x, 0.894427190999916, 1e-12);
    EXPECT_NEAR(v.front().y, 0.894427190999916, 1e-12);
    EXPECT_NEAR(E::ParameterOfAngle(45.0, 2.0, 1.0), 63.434948822922, 1e-9);
    EXPECT_NEAR(v.back().x, 0.0, 1e-12);
    EXPECT_NEAR(v.back().y, 1.0, 1e-12);
}

TEST_F(KxEllipseConstructionTest, ArcsRunCounterClockwise)
{
    KxEllipseConstruction construction(feedback);
    // From 350 to 10 over the major axis end: a short arc.
    ASSERT_EQ(construction.Construct(Ellipse(3.0, 3.0, 5.0, 350.0, 10.0), true, &v), 1);
    EXPECT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[2].x, 3.0, 1e-9);
    EXPECT_NEAR(v[2].y, 0.0, 1e-9);
    // From 10 to 350 the long way round.
    ASSERT_EQ(construction.Construct(Ellipse(3.0, 3.0, 5.0, 10.0, 350.0), true, &v), 1);
    EXPECT_EQ(v.size(), 69u);
    EXPECT_NEAR(v.back().y, -3.0 * std::sin(10.0 / 57.2957795130823208768), 1e-9);
}

TEST_F(KxEllipseConstructionTest, TurnedEllipseAboutItsCentre)
{
    KxEllipseConstruction construction(feedback);
    E::Entries e = Ellipse(2.0, 1.0, 20.0);
    e.centre = KxPoint(100.0, 50.0);
    e.direction = 30.0;
    ASSERT_EQ(construction.Construct(e, true, &v), 1);
    EXPECT_NEAR(v[1].x, 101.456585291035907, 1e-12);
    EXPECT_NEAR(v[1].y, 51.235890753511931, 1e-12);
}

TEST_F(KxEllipseConstructionTest, RefusalsShowTheirMessagesOnOkOnly)
{
    struct Case
    {
        const char* name;
        double r1, r2, step;
        QStringList messages;
    };
    const QString positive = QString::fromUtf8("Die Halbmesser müssen beide größer Null sein.");
    const QString order =
        QString::fromUtf8("Der große Halbmesser muss mindestens so groß wie der kleine Halbmesser sein.");
    const std::vector<Case> cases = {
        {"major below minor", 2.0, 3.0, 5.0, {order}},
        {"minor zero", 2.0, 0.0, 5.0, {positive}},
        {"both wrong", -1.0, 0.0, 5.0, {positive, order}},
        {"step too small", 2.0, 1.0, 0.0005, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxRecordingFeedback silent;
        KxEllipseConstruction preview(silent);
        EXPECT_EQ(preview.Construct(Ellipse(c.r1, c.r2, c.step), false, &v), 0);
        EXPECT_TRUE(v.empty());
        EXPECT_TRUE(silent.Questions().isEmpty());
        KxRecordingFeedback asked;
        KxEllipseConstruction ok(asked);
        EXPECT_EQ(ok.Construct(Ellipse(c.r1, c.r2, c.step), true, &v), 0);
        EXPECT_EQ(asked.Messages(), c.messages);
    }
}

TEST_F(KxEllipseConstructionTest, ProposedStepFollowsTheMajorAxis)
{
    EXPECT_NEAR(E::ProposeAngleStep(8.0), 5.729578, 1e-6);
    EXPECT_DOUBLE_EQ(E::ProposeAngleStep(2.0), 10.0);
    EXPECT_DOUBLE_EQ(E::ProposeAngleStep(0.0008), 10.0);
    EXPECT_LT(E::ProposeAngleStep(0.00005), 0.0);
}
} // namespace kxellipseconstructiontest
