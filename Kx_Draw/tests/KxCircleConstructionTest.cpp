// KxCircleConstruction: the eleven constructions against independent values (tests/data/curves/circle_oracle.py,
// numpy), their refusals and messages, the question about two radii, the cut entries while editing, and the
// polyline of a record (circle as two half circles, one arc with its bulge, a near-full sweep as a circle).

#include "elements/KxCircleConstruction.h"
#include "KxDrawRegisterResources.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxcircleconstructiontest
{
using C = KxCircleConstruction;
// One absolute tolerance serves lengths and degrees alike. Expected literals therefore need more
// than nine correct decimals; 2.946601941748 in the table below carries twelve.
constexpr double kTol = 1e-9;

/// An angle brought into 0 .. 360.
double Norm(double a)
{
    // fmod keeps the sign of its first argument, so a negative angle needs the second step: -60
    // stays -60 and then becomes 300, while 420 becomes 60. 360 itself turns into 0, so a full
    // circle cannot be checked through this function.
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// One row of the table: the entries for a construction and the record expected from it. Angles are
// in degrees and the arc runs counter-clockwise from start to end, so end may be the smaller
// number. An end of exactly 360 marks a full circle and selects the comparison without Norm.
struct BuildCase
{
    const char* name;
    int task;
    C::Entries entries;
    double cx, cy, radius, start, end;
};

// Points left out stay default constructed, and the construction treats such a point as not
// entered. That differs from the origin: Points({}) is refused as a missing centre, whereas
// Points({0, 0}) is a valid one.
C::Entries Points(KxPoint p1, KxPoint p2 = KxPoint(), KxPoint p3 = KxPoint())
{
    C::Entries e;
    e.point1 = p1;
    e.point2 = p2;
    e.point3 = p3;
    return e;
}

// Takes the entries by value, so a temporary from Points can be filled and returned. The order of
// the numbers matters: for kArcStartEndRadius the radius goes into chord, not into radius, because
// the construction reads it there.
C::Entries With(C::Entries e, double radius, double chord, double angle1, double angle2, bool large)
{
    e.radius = radius;
    e.chord = chord;
    e.angle1 = angle1;
    e.angle2 = angle2;
    e.largeArc = large;
    return e;
}

// The rows also fix the sign rules. An angle of -30 from a start at 90 degrees gives the arc 60 to
// 90, so the entered start point becomes the end of the record. A chord of 10 on radius 10 spans 2
// * asin(10 / 20) = 60 degrees, and -10 puts that arc before the start, from -60 to 0.
std::vector<BuildCase> BuildCases()
{
    // Distance of the centre from the chord for radius 2 and chord 2: sqrt(2 * 2 - 1 * 1). The
    // short arc has its centre below the chord, the long one above it, running 300 degrees from
    // 300 through 0 to 240.
    const double s3 = std::sqrt(3.0);
    // For the tangent row the arc leaves (0, 0) at 90 degrees, so its centre is (c, 0). Equal
    // distance to (2, 1) means (2 - c)^2 + 1 = c^2, hence c = 1.25. In the row with a centre,
    // start and end, the radii 10 and 10.0005 are averaged to 10.00025.
    return {
        {"centre radius", C::kCircleCentreRadius, With(Points({4, 5}), 2.5, 0, 0, 0, false), 4, 5, 2.5, 0, 360},
        {"three points", C::kCircle3Points, Points({0, 0}, {2, 0}, {1, 1}), 1, 0, 1, 0, 360},
        {"three points general", C::kCircle3Points, Points({3, 1}, {7.5, 4}, {-2, 6.25}), 2.946601941748,
         5.955097087379, 4.955384798174, 0, 360},
        {"two points", C::kCircle2Points, Points({1, 1}, {5, 4}), 3, 2.5, 2.5, 0, 360},
        {"centre radius angles", C::kArcCentreRadiusAngles, With(Points({0, 0}), 3, 0, 350, 10, false), 0, 0, 3, 350,
         10},
        {"centre radius no angles", C::kArcCentreRadiusAngles, With(Points({0, 0}), 3, 0, 0, 0, false), 0, 0, 3, 0,
         360},
        {"arc three points", C::kArc3Points, Points({10, 0}, {0, -10}, {-10, 0}), 0, 0, 10, 180, 0},
        {"arc three points other side", C::kArc3Points, Points({10, 0}, {0, 10}, {-10, 0}), 0, 0, 10, 0, 180},
        {"centre start end", C::kArcCentreStartEnd, Points({0, 0}, {10, 0}, {0, 10.0005}), 0, 0, 10.00025, 0, 90},
        {"centre start angle", C::kArcCentreStartAngle, With(Points({0, 0}, {0, 5}), 0, 0, 30, 0, false), 0, 0, 5, 90,
         120},
        {"centre start negative angle", C::kArcCentreStartAngle, With(Points({0, 0}, {0, 5}), 0, 0, -30, 0, false), 0,
         0, 5, 60, 90},
        {"centre start chord", C::kArcCentreStartChord, With(Points({5, 5}, {15, 5}), 0, 10, 0, 0, false), 5, 5, 10, 0,
         60},
        {"centre start negative chord", C::kArcCentreStartChord, With(Points({5, 5}, {15, 5}), 0, -10, 0, 0, false), 5,
         5, 10, -60, 0},
        {"start end angle", C::kArcStartEndAngle, With(Points({0, 0}, {2, 0}), 0, 0, 90, 0, false), 1, 1,
         std::sqrt(2.0), 225, 315},
        {"start end tangent", C::kArcStartEndTangent, With(Points({0, 0}, {2, 1}), 0, 0, 90, 0, false), 1.25, 0, 1.25,
         53.13010235415598, 180},
        {"start end radius", C::kArcStartEndRadius, With(Points({0, 0}, {2, 0}), 0, 2, 0, 0, false), 1, -s3, 2, 60,
         120},
        {"start end radius long", C::kArcStartEndRadius, With(Points({0, 0}, {2, 0}), 0, 2, 0, 0, true), 1, s3, 2, 300,
         240},
    };
}

// googletest builds a new fixture object for each test, so the recorded questions start empty and
// the counts in one test don't depend on another.
class KxCircleConstructionTest : public ::testing::Test
{
protected:
    // Runs before each test body, so the resources are registered before a construction has a
    // message to show.
    void SetUp() override { KxDrawRegisterResources(); }
    KxRecordingFeedback feedback;
};

TEST_F(KxCircleConstructionTest, ConstructionsGiveCentreRadiusAndAngles)
{
    // The trace puts the row's name into each failure message. A row that builds nothing ends the
    // whole test, since its record would hold no result to compare.
    for (const BuildCase& c : BuildCases()) {
        SCOPED_TRACE(c.name);
        KxCircleConstruction construction(feedback);
        C::Record r;
        ASSERT_EQ(construction.Construct(c.task, c.entries, true, &r), 1);
        EXPECT_NEAR(r.centreX, c.cx, kTol);
        EXPECT_NEAR(r.centreY, c.cy, kTol);
        EXPECT_NEAR(r.radius, c.radius, kTol);
        // The exact comparison is sound because the value is a literal of the table, not a
        // computed one. Norm would turn the end of 360 into 0 and hide the difference between a
        // full circle and an empty arc.
        if (c.end == 360.0) {
            EXPECT_NEAR(r.startAngle, c.start, kTol);
            EXPECT_NEAR(r.endAngle, 360.0, kTol);
        } else {
            EXPECT_NEAR(Norm(r.startAngle), Norm(c.start), kTol);
            EXPECT_NEAR(Norm(r.endAngle), Norm(c.end), kTol);
        }
    }
    // This covers the row with radii 10 and 10.0005 too: a difference of 0.0005 is averaged
    // without asking, even though messages are allowed.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// An expected refusal: the message number and the entry it is blamed on. Entry::None stands for a
// refusal that points to no entry, as with the radius that is too small.
struct RefusalCase
{
    const char* name;
    int task;
    C::Entries entries;
    unsigned message;
    C::Entry entry;
};

TEST_F(KxCircleConstructionTest, RefusalsShowTheirMessageOnlyWhenAsked)
{
    // Several rows sit just past a limit, such as a radius of 0.0005 or an angle of 0.00005. The
    // chord of 2.5 exceeds the diameter 2 of a circle with radius 1. A tangent of 0 degrees runs
    // along the chord from (0, 0) to (2, 0), so no circle of finite radius fits.
    const std::vector<RefusalCase> cases = {
        {"radius too small", C::kCircleCentreRadius, With(Points({0, 0}), 0.0005, 0, 0, 0, false), 12043,
         C::Entry::None},
        {"centre missing", C::kCircleCentreRadius, With(Points({}), 2, 0, 0, 0, false), 12044, C::Entry::Point1},
        {"third point missing", C::kCircle3Points, Points({0, 0}, {1, 0}), 12044, C::Entry::Point3},
        {"identical points", C::kCircle3Points, Points({0, 0}, {0, 0}, {1, 1}), 12045, C::Entry::Point2},
        {"collinear", C::kCircle3Points, Points({0, 0}, {1, 1}, {3, 3}), 12046, C::Entry::Point2},
        {"two identical points", C::kCircle2Points, Points({2, 2}, {2, 2}), 12045, C::Entry::Point2},
        {"arc collinear", C::kArc3Points, Points({0, 0}, {1, 0}, {2, 0}), 12046, C::Entry::Point2},
        {"angle too small", C::kArcCentreStartAngle, With(Points({0, 0}, {1, 0}), 0, 0, 0.00005, 0, false), 12048,
         C::Entry::Angle1},
        {"chord zero", C::kArcCentreStartChord, With(Points({0, 0}, {1, 0}), 0, 0, 0, 0, false), 12049,
         C::Entry::Chord},
        {"chord too long", C::kArcCentreStartChord, With(Points({0, 0}, {1, 0}), 0, 2.5, 0, 0, false), 12050,
         C::Entry::Chord},
        {"end missing", C::kArcStartEndAngle, With(Points({0, 0}), 0, 0, 90, 0, false), 12044, C::Entry::Point2},
        {"tangent along the chord", C::kArcStartEndTangent, With(Points({0, 0}, {2, 0}), 0, 0, 0, 0, false), 12051,
         C::Entry::Angle1},
    };
    // Each row runs twice with a feedback of its own, first as a preview and then as on OK, so
    // that a question raised by the preview cannot be mistaken for one raised by the second call.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        KxRecordingFeedback silent;
        KxCircleConstruction preview(silent);
        C::Record r;
        // While editing a chord longer than the diameter is cut, not refused.
        EXPECT_EQ(preview.Construct(c.task, c.entries, false, &r), c.message == C::kChordTooLong ? 1 : 0);
        EXPECT_TRUE(silent.Questions().isEmpty());
        KxRecordingFeedback asked;
        KxCircleConstruction ok(asked);
        EXPECT_EQ(ok.Construct(c.task, c.entries, true, &r), 0);
        EXPECT_EQ(ok.Message(), c.message);
        EXPECT_EQ(ok.RefusedEntry(), c.entry);
        // Exactly one message per refusal. The assertion must precede the calls of front(), which
        // need a list that isn't empty.
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions().front().question.module, QStringLiteral("DrawEdit"));
        EXPECT_EQ(asked.Questions().front().question.picture, 1085u);
        EXPECT_FALSE(asked.Messages().front().isEmpty());
    }
}

TEST_F(KxCircleConstructionTest, TwoDifferentRadiiAskForTheMeanOne)
{
    // The two end points lie 0.0005 and 0.01 further from the centre than the start point. The
    // limit for asking lies somewhere between these differences; the test doesn't pin it more
    // closely.
    const C::Entries close = Points({0, 0}, {10, 0}, {0, 10.0005});
    const C::Entries apart = Points({0, 0}, {10, 0}, {0, 10.01});
    KxCircleConstruction construction(feedback);
    C::Record r;
    EXPECT_EQ(construction.Construct(C::kArcCentreStartEnd, close, true, &r), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // The answer has to be queued before Construct, which asks during the call and acts on the
    // reply at once. Declining makes it return 0.
    feedback.AnswerNext(-2); // "&Nein"
    EXPECT_EQ(construction.Construct(C::kArcCentreStartEnd, apart, true, &r), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.picture, 1075u);
    EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8("Es wurden zwei unterschiedliche Radien ermittelt: "
                                                             "10.000 und 10.010 (cm).\n\nIst der mittlere Radius "
                                                             "(10.005 cm) akzeptabel?"));
    feedback.AnswerNext(1); // "&Ja"
    EXPECT_EQ(construction.Construct(C::kArcCentreStartEnd, apart, true, &r), 1);
    EXPECT_NEAR(r.radius, 10.005, kTol);
    // The preview asks nothing and takes the mean radius.
    EXPECT_EQ(construction.Construct(C::kArcCentreStartEnd, apart, false, &r), 1);
    // Two questions in all, from the declined and the accepted call; the close radii and the
    // preview added none.
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST_F(KxCircleConstructionTest, EntriesTooLongAreCutWhileEditing)
{
    KxCircleConstruction construction(feedback);
    C::Record r;
    // A chord longer than the diameter becomes the diameter: a half circle.
    ASSERT_EQ(
        construction.Construct(C::kArcCentreStartChord, With(Points({0, 0}, {1, 0}), 0, 2.5, 0, 0, false), false, &r),
        1);
    // The cut value is what the entry was reduced to, here from 2.5 to twice the radius of 1.
    EXPECT_EQ(construction.HasCutValue(), 1);
    EXPECT_NEAR(construction.CutValue(), 2.0, kTol);
    EXPECT_NEAR(Norm(r.endAngle - r.startAngle), 180.0, kTol);
    // A radius shorter than half the chord gives the half circle, the field shows half the chord.
    ASSERT_EQ(construction.Construct(C::kArcStartEndRadius, With(Points({0, 0}, {4, 0}), 0, 1, 0, 0, false), true, &r),
              1);
    // Unlike the chord that is too long, this entry is corrected even when messages are allowed.
    // The points are 4 apart, so radius 1 is raised to 2 and the centre falls on their midpoint
    // (2, 0).
    EXPECT_EQ(construction.HasCutValue(), 1);
    EXPECT_NEAR(construction.CutValue(), 2.0, kTol);
    EXPECT_NEAR(r.centreX, 2.0, kTol);
    EXPECT_NEAR(r.centreY, 0.0, kTol);
    EXPECT_NEAR(r.radius, 2.0, kTol);
    // Angles of 0 or 360 in task 8 build nothing and say nothing.
    for (double w : {0.0, 360.0})
        EXPECT_EQ(
            construction.Construct(C::kArcStartEndAngle, With(Points({0, 0}, {2, 0}), 0, 0, w, 0, false), true, &r), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

/// The real vertices of the element.
std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> list;
    // The list is filled from the element, which is not changed or released here; freeing it stays
    // with the calling test.
    KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    return list;
}

TEST_F(KxCircleConstructionTest, CircleBecomesTwoHalfCirclesClosedInTheWest)
{
    // The fields are the centre's x and y, the radius, and the start and end angle. The west point
    // is thus (3 - 2, 4) and the east point (3 + 2, 4).
    C::Record r{3.0, 4.0, 2.0, 0.0, 360.0};
    tagDRAWDESC* e = KxCircleConstruction::BuildPolyline(r, C::kCircleCentreRadius, 7.5, 1.0);
    ASSERT_NE(e, nullptr);
    const std::vector<tagPOLYVERTEX> v = RealVertices(e);
    ASSERT_EQ(v.size(), 3u);
    // A bulge is the tangent of a quarter of the sweep, so each half circle has tan(180 / 4) = 1.
    // The third vertex repeats the first to close the ring and has bulge 0, as no segment follows
    // it.
    const double expected[3][3] = {{1, 4, 1}, {5, 4, 1}, {1, 4, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i].x, expected[i][0], kTol);
        EXPECT_NEAR(v[i].y, expected[i][1], kTol);
        EXPECT_NEAR(v[i].bulge, expected[i][2], kTol);
        EXPECT_DOUBLE_EQ(v[i].z, 7.5);
    }
    KxDrawBase::FreeElement(e);
}

TEST_F(KxCircleConstructionTest, ArcKeepsItsEndsAndBulge)
{
    // Start (0, 0), end (2, 0), radius +2: 60 to 120 degrees about (1, -1.732); bulge tan(60 / 4).
    KxCircleConstruction construction(feedback);
    C::Record r;
    ASSERT_EQ(construction.Construct(C::kArcStartEndRadius, With(Points({0, 0}, {2, 0}), 0, 2, 0, 0, false), true, &r),
              1);
    tagDRAWDESC* e = KxCircleConstruction::BuildPolyline(r, C::kArcStartEndRadius, 0.0, 1.0);
    ASSERT_NE(e, nullptr);
    const std::vector<tagPOLYVERTEX> v = RealVertices(e);
    ASSERT_EQ(v.size(), 2u);
    // The vertices follow the record from its start to its end angle, counter-clockwise. At 60
    // degrees lies (2, 0), so the entered end point comes first and the bulge is positive.
    EXPECT_NEAR(v[0].x, 2.0, 1e-9);
    EXPECT_NEAR(v[0].y, 0.0, 1e-9);
    EXPECT_NEAR(v[0].bulge, 0.2679491924311227, 1e-9);
    EXPECT_NEAR(v[1].x, 0.0, 1e-9);
    EXPECT_NEAR(v[1].bulge, 0.0, 1e-12);
    KxDrawBase::FreeElement(e);

    // The tangent construction's arc from 53.13 to 180 degrees (126.87): bulge 0.618.
    ASSERT_EQ(
        construction.Construct(C::kArcStartEndTangent, With(Points({0, 0}, {2, 1}), 0, 0, 90, 0, false), true, &r), 1);
    e = KxCircleConstruction::BuildPolyline(r, C::kArcStartEndTangent, 0.0, 1.0);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(RealVertices(e).front().bulge, 0.6180339887498948, 1e-9);
    KxDrawBase::FreeElement(e);
}

TEST_F(KxCircleConstructionTest, NearFullSweepIsACircleAndTinySweepNothing)
{
    // The sweep of 359.95 degrees is close enough to 360 to be closed. An arc would have two
    // vertices, so three show that the circle form was taken.
    tagDRAWDESC* full = KxCircleConstruction::BuildPolyline({0, 0, 1, 10.0, 369.95}, C::kArcCentreRadiusAngles, 0, 1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(RealVertices(full).size(), 3u);
    KxDrawBase::FreeElement(full);
    // A sweep of 0.00005 degrees yields no element, so nothing has to be freed. Callers must be
    // ready for a null result.
    EXPECT_EQ(KxCircleConstruction::BuildPolyline({0, 0, 1, 10.0, 10.00005}, C::kArcCentreRadiusAngles, 0, 1), nullptr);
}
} // namespace kxcircleconstructiontest
