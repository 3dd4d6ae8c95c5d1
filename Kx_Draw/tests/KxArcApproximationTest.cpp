// KxArcApproximation: the number of sections under each criterion, the new points of a quarter circle on the arc
// with linear heights, a half circle in four sections, and the point names across lines.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "polytasks/KxArcApproximation.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxarcapproximationtest
{
// One row of the section count table: the criterion with its value, the arc by radius and angle in
// radians, and the expected number of sections. Value and radius may carry a sign, which does not
// change the count.
struct ArcSectionCase
{
    KxArcApproximation::Criterion criterion;
    double value;
    double radius;
    double angle;
    std::int64_t sections;
};

// Gives each test a fresh project with two lines, Q at index 0 and H at index 1. Approximate()
// puts its new points into this project and returns the line separately, so the source lines keep
// their arcs and can be approximated again within a test.
class KxArcApproximationTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        // A quarter circle of radius 10 about (1000, 2000), counter-clockwise from A to B, then a straight leg to
        // C; a half circle of radius 5 about (1100, 2000), clockwise from D over the north to E.
        kxcoortest::AddPoints(project, {{QStringLiteral("A"), 1010.0, 2000.0, 100.0, 7, QString(), QString()},
                                        {QStringLiteral("B"), 1000.0, 2010.0, 107.0, 7, QString(), QString()},
                                        {QStringLiteral("C"), 990.0, 2010.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("D"), 1095.0, 2000.0, 10.0, 7, QString(), QString()},
                                        {QStringLiteral("E"), 1105.0, 2000.0, 0.0, 3, QString(), QString()}});
        // A radius stands at the vertex where its arc ends, and its sign gives the direction: -10
        // at B makes A-B a counter-clockwise arc. C has no entry, so B-C stays straight.
        kxcoortest::AddLine(project, QStringLiteral("Q"), QString(),
                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {0.0, -10.0});
        // The positive radius turns clockwise, so the half circle from D to E runs over the north.
        kxcoortest::AddLine(project, QStringLiteral("H"), QString(), {QStringLiteral("D"), QStringLiteral("E")},
                            {0.0, 5.0});
    }
    KxPoint3D At(const QString& name) { return project.GetPoint3D(project.GetPointIndex(name)); }
    QStringList VertexNames(const KxCoorLine& line)
    {
        QStringList names;
        // The line holds only point indices. The names come from the point array of the project,
        // which works for the returned line because its new points are stored there.
        for (std::int64_t v = 0; v < line.GetVertexCount(); ++v)
            names << project.GetPointArray()->GetName(line.GetIndexOfVertex(v)).trimmed();
        return names;
    }

    KxCoorBase project;
};
} // namespace kxarcapproximationtest

using namespace kxarcapproximationtest;

TEST_F(KxArcApproximationTest, SectionCountsFollowTheCriterion)
{
    using A = KxArcApproximation;
    // The table uses a quarter circle of radius 10. Chord 2 spans 0.20033, and 1.5708 / 0.20033 +
    // 1.5 = 9.34 gives 9 sections. A given number is cut off, 4.9 to 4. A chord of 25 or a sagitta
    // of 30 is larger than the circle's diameter of 20 and leaves one section.
    const double quarter = std::acos(-1.0) / 2.0;
    // Sagitta 0.1 on radius 10: chord 2.8213, half angle 0.14154, 1.5708 / 0.28308 + 1.5 truncated.
    const ArcSectionCase cases[] = {
        {A::kSagitta, 0.1, 10.0, quarter, 7},
        {A::kSagitta, -0.1, -10.0, quarter, 7},
        {A::kChord, 2.0, 10.0, quarter, 9},
        {A::kSections, 4.9, 10.0, quarter, 4},
        {A::kChord, 25.0, 10.0, quarter, 1},
        {A::kSagitta, 30.0, 10.0, quarter, 1},
    };
    for (const ArcSectionCase& c : cases)
        EXPECT_EQ(A::SectionCount(c.criterion, c.value, c.radius, c.angle), c.sections)
            << c.criterion << " " << c.value;
}

TEST_F(KxArcApproximationTest, AQuarterCircleGetsSixPointsOnTheArcWithLinearHeights)
{
    // In the mask the # is replaced by the running number, which starts at 1.
    KxArcApproximation approximation(KxArcApproximation::kSagitta, 0.1, QStringLiteral("P#"));
    const std::unique_ptr<KxCoorLine> line =
        approximation.Approximate(project, *project.GetLine(0), KxFeedback::Silent());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetArcCount(), 0);
    EXPECT_EQ(line->GetName(0), QStringLiteral("Q"));
    // Seven sections need six points between A and B. The old vertices stay in place, and the
    // straight leg to C gets no new point.
    EXPECT_EQ(VertexNames(*line), (QStringList{QStringLiteral("A"), QStringLiteral("P1"), QStringLiteral("P2"),
                                               QStringLiteral("P3"), QStringLiteral("P4"), QStringLiteral("P5"),
                                               QStringLiteral("P6"), QStringLiteral("B"), QStringLiteral("C")}));
    // numpy: 1000 + 10 cos(j pi / 14), 2000 + 10 sin(j pi / 14), 100 + j.
    const double expected[6][2] = {{1009.7492791218183, 2002.2252093395632}, {1009.0096886790242, 2004.3388373911755},
                                   {1007.8183148246803, 2006.2348980185873}, {1006.2348980185874, 2007.8183148246803},
                                   {1004.3388373911756, 2009.0096886790243}, {1002.2252093395631, 2009.7492791218183}};
    for (int j = 0; j < 6; ++j) {
        // Vertex 0 is A, so the new points begin at vertex 1.
        const std::int64_t point = line->GetIndexOfVertex(j + 1);
        const KxPoint3D p = project.GetPoint3D(point);
        EXPECT_NEAR(p.x, expected[j][0], 1e-9) << j;
        EXPECT_NEAR(p.y, expected[j][1], 1e-9) << j;
        // The height rises evenly with the section: 100 + (107 - 100) * (j + 1) / 7 = 101 + j.
        EXPECT_NEAR(p.z, 101.0 + j, 1e-9) << j;
        // A and B both have a height, so the new points carry the full validity 7; without an end
        // height it is 3, as the half circle shows.
        EXPECT_EQ(project.GetPointArray()->GetValidity(point) & 7u, 7u);
    }
    // P1 to P6 are used up, and the number kept is the next one to give out.
    EXPECT_EQ(approximation.GetRunningNumber(), 7);
}

TEST_F(KxArcApproximationTest, AHalfCircleInFourSectionsWithoutEndHeightGetsPositionsOnly)
{
    // The mask has no #. It is itself the first name, and its trailing number is counted up for
    // the following points.
    KxArcApproximation approximation(KxArcApproximation::kSections, 4.0, QStringLiteral("H1"));
    const std::unique_ptr<KxCoorLine> line =
        approximation.Approximate(project, *project.GetLine(1), KxFeedback::Silent());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(VertexNames(*line), (QStringList{QStringLiteral("D"), QStringLiteral("H1"), QStringLiteral("H2"),
                                               QStringLiteral("H3"), QStringLiteral("E")}));
    // Clockwise from the west over the north: 45, 90 and 135 degrees from D (the stored half circle within a
    // micrometre).
    const double r = 5.0 / std::sqrt(2.0);
    // With r = 3.5355 the first point lies at (1096.4645, 2003.5355). A turn the wrong way would
    // put it south of 2000.
    EXPECT_NEAR(At(QStringLiteral("H1")).x, 1100.0 - r, 1e-6);
    EXPECT_NEAR(At(QStringLiteral("H1")).y, 2000.0 + r, 1e-6);
    EXPECT_NEAR(At(QStringLiteral("H2")).x, 1100.0, 1e-6);
    EXPECT_NEAR(At(QStringLiteral("H2")).y, 2005.0, 1e-6);
    EXPECT_NEAR(At(QStringLiteral("H3")).x, 1100.0 + r, 1e-6);
    // D has a height and E has none, so there is nothing to interpolate between and the points get
    // a position only.
    EXPECT_EQ(project.GetPointArray()->GetValidity(project.GetPointIndex(QStringLiteral("H2"))) & 7u, 3u)
        << "E has no height";
    EXPECT_EQ(approximation.GetPointMask(), QStringLiteral("H4")) << "a plain mask goes on counting";
}

TEST_F(KxArcApproximationTest, ARunningNumberGoesOnAcrossLinesUnlessTheMaskNamesTheLine)
{
    KxArcApproximation numbered(KxArcApproximation::kSections, 2.0, QStringLiteral("N#"));
    // Two sections give one new point per arc. This line takes N1, and its result is dropped
    // because only the advanced number matters for the next line.
    numbered.Approximate(project, *project.GetLine(0), KxFeedback::Silent());
    const std::unique_ptr<KxCoorLine> second =
        numbered.Approximate(project, *project.GetLine(1), KxFeedback::Silent());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(VertexNames(*second).value(1), QStringLiteral("N2"));

    // The * is replaced by the name of the line. Names from different lines then differ even with
    // the same number, so counting may start again at 1 for each line.
    KxArcApproximation named(KxArcApproximation::kSections, 2.0, QStringLiteral("*-#"));
    named.Approximate(project, *project.GetLine(0), KxFeedback::Silent());
    const std::unique_ptr<KxCoorLine> other = named.Approximate(project, *project.GetLine(1), KxFeedback::Silent());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(VertexNames(*other).value(1), QStringLiteral("H-1")) << "the number starts again per line";
}
