// KxLineJoinByArc on a test project: the joined polyline (line 1 up to the arc start, the arc, line 2 on in the
// arc's direction), the arc start taken from a vertex within the tolerance or added as a new point, heights
// interpolated along the lines, the source lines removed (a straight line 2 never), the whole run one undo group,
// and a run that fails part-way undone. The geometry is the case "guess-extension" of
// data/linecons/joinarc/joinarc_oracle.py: centre (100, 50), radius -50, arc from (100, 0) to (150, 50).
//
// The project's face cannot add a polyline with an arc or remove one yet; KxLineJoinTestTarget stands in for those
// two writes with the project database's own line table, as the face will do.

#include "linecons/KxLineJoinByArc.h"

#include "linecons/KxJoinArcSolver.h"

#include "KxLineJoinTestTarget.h"
#include "api/KxProject.h"
#include "linecons/KxLineDefLine.h"
#include "linecons/KxLineJoinProjectTarget.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxlinejoinbyarctest
{
class KxLineJoinByArcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Add("P0", -100, 0, 90.0);
        Add("P1", 0, 0, 100.0);
        Add("P2", 100, 0, 110.0);
        Add("Q1", 150, -50, 200.0);
        Add("Q2", 150, 100, 230.0);
        Add("Q3", 150, 200, 250.0);
        line1 = Polyline("L1", {"P0", "P1", "P2"});
    }
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    std::int64_t Polyline(const char* name, std::initializer_list<const char*> names)
    {
        std::vector<std::int64_t> points;
        for (const char* n : names)
            points.push_back(Point(n));
        return project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size()));
    }
    /// Line 2 as the straight Q1-Q2 (a straight from two points, no polyline) or a project polyline.
    void Straight2()
    {
        line2 = KxLineDefLine::Straight(*project, Point("Q1"), Point("Q2"), 0.0);
        input.line2Index = -1;
    }
    void Polyline2(std::int64_t line)
    {
        line2 = KxLineDefLine::FromPolyline(*project, line);
        input.line2Index = line;
    }
    KxLineJoinByArc::Result Run()
    {
        input.line1 = line1;
        input.line2 = line2 ? &*line2 : nullptr;
        input.arc.start = KxPoint(100, 0);
        input.arc.end = KxPoint(150, 50);
        input.arc.radius = -50.0;
        input.startName = QStringLiteral("BA");
        input.endName = QStringLiteral("BE");
        return KxLineJoinByArc::Run(*project, target, input, feedback);
    }
    /// The entries of the polyline as point names, arc markers as "(-50)" or "(x-50)" for a long arc.
    QStringList Entries(std::int64_t line) const
    {
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
        project->GetLineEntries(line, entries, radii);
        QStringList names;
        std::size_t r = 0;
        for (const std::int64_t e : entries)
            names << (e >= 0 ? project->GetPointName(e, 0).trimmed()
                             : QStringLiteral("(%1%2)").arg(e == -2 ? "x" : "").arg(radii.at(r++)));
        return names;
    }

    KxTestProject project;
    KxLineJoinTestTarget target{project};
    KxRecordingFeedback feedback;
    KxLineJoinByArc::Input input;
    std::optional<KxLineDefLine> line2;
    std::int64_t line1 = -1;
};

TEST_F(KxLineJoinByArcTest, joinsLine1ArcAndLine2InOneUndoGroup)
{
    Straight2();
    const std::int64_t points = project->GetPointCount();
    const KxLineJoinByArc::Result result = Run();
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    EXPECT_EQ(target.groups, 1);
    // The arc start is the end vertex P2 (no new point); the arc end a new point "BE" at the foot on line 2.
    EXPECT_EQ(result.startPoint, Point("P2"));
    EXPECT_EQ(project->GetPointCount(), points + 1);
    const std::int64_t be = Point("BE");
    ASSERT_EQ(result.endPoint, be);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(be).x, 150.0);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(be).y, 50.0);
    EXPECT_EQ(project->GetPointValidity(be) & KxPointArray::kHeight, 0u);
    // Line 2 goes on northwards, as the arc arrives.
    EXPECT_EQ(Entries(result.line), QStringList({"P0", "P1", "P2", "(-50)", "BE", "Q2"}));
    EXPECT_EQ(project->GetLineName(result.line), QStringLiteral("L1"));
    EXPECT_EQ(project->GetActiveLineIndex(), result.line);
    EXPECT_EQ(project->GetLineCount(0), 2);
    // One undo step takes all of it back.
    project.Undo();
    EXPECT_EQ(project->GetLineCount(0), 1);
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(Point("BE"), -1);
}

TEST_F(KxLineJoinByArcTest, reversedArcAtTheLastVertexKeepsLine1Whole)
{
    // The reversed arc about the same centre: clockwise, the long one; it arrives at BE heading south, so line 2
    // continues southwards from BE.
    Straight2();
    input.reverse = true;
    input.line1 = line1;
    input.line2 = &*line2;
    input.arc = {KxPoint(100, 0), KxPoint(150, 50), 50.0, true};
    input.startName = QStringLiteral("BA");
    input.endName = QStringLiteral("BE");
    const KxLineJoinByArc::Result result = KxLineJoinByArc::Run(*project, target, input, feedback);
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    EXPECT_EQ(Entries(result.line), QStringList({"P0", "P1", "P2", "(x50)", "BE", "Q1"}));
}

/// An arc start inside line 1 at (40, 0) and the circle of radius 110 about (40, 110) touching line 2 = Q1-Q2-Q3
/// at (150, 110): both ends are new points between vertices with heights.
class KxLineJoinByArcInsideTest : public KxLineJoinByArcTest
{
protected:
    void SetUp() override
    {
        KxLineJoinByArcTest::SetUp();
        Polyline2(Polyline("L2", {"Q1", "Q2", "Q3"}));
        input.line1 = line1;
        input.line2 = &*line2;
        input.arc = {KxPoint(40, 0), KxPoint(150, 110), -110.0, false};
        input.startName = QStringLiteral("BA");
        input.endName = QStringLiteral("BE");
    }
    KxLineJoinByArc::Result RunInside() { return KxLineJoinByArc::Run(*project, target, input, feedback); }
};

TEST_F(KxLineJoinByArcInsideTest, newArcEndsGetTheirInterpolatedHeights)
{
    input.interpolate = true;
    const KxLineJoinByArc::Result result = RunInside();
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    const std::int64_t ba = Point("BA"), be = Point("BE");
    ASSERT_GE(ba, 0);
    ASSERT_GE(be, 0);
    EXPECT_NE(project->GetPointValidity(ba) & KxPointArray::kHeight, 0u);
    EXPECT_NEAR(project->GetPoint3D(ba).z, 104.0, 1e-9);
    EXPECT_NEAR(project->GetPoint3D(be).z, 232.0, 1e-9);
    EXPECT_EQ(Entries(result.line), QStringList({"P0", "P1", "BA", "(-110)", "BE", "Q3"}));
}

TEST_F(KxLineJoinByArcInsideTest, withoutInterpolationNewPointsHaveNoHeight)
{
    ASSERT_EQ(RunInside().fault, KxLineJoinByArc::Fault::None);
    EXPECT_EQ(project->GetPointValidity(Point("BA")) & KxPointArray::kHeight, 0u);
    EXPECT_EQ(project->GetPointValidity(Point("BE")) & KxPointArray::kHeight, 0u);
}

TEST_F(KxLineJoinByArcInsideTest, reversedArcKeepsLine1FromTheArcStartOn)
{
    input.reverse = true;
    input.arc.radius = 110.0;
    input.arc.longArc = true;
    const KxLineJoinByArc::Result result = RunInside();
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    EXPECT_EQ(Entries(result.line), QStringList({"P2", "BA", "(x110)", "BE", "Q2", "Q1"}));
}

TEST_F(KxLineJoinByArcTest, existingArcStartKeepsItsHeight)
{
    Straight2();
    input.interpolate = true;
    ASSERT_EQ(Run().fault, KxLineJoinByArc::Fault::None);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(Point("P2")).z, 110.0);
    // The new arc end between Q1 and Q2 at station 100 of 150 m.
    EXPECT_NEAR(project->GetPoint3D(Point("BE")).z, 220.0, 1e-9);
}

TEST_F(KxLineJoinByArcTest, deletingOldLinesNeverRemovesAStraightLine2)
{
    // The polyline L2 runs through the same two points, but line 2 is the straight Q1-Q2: only line 1 goes.
    Polyline("L2", {"Q1", "Q2", "Q3"});
    Straight2();
    input.deleteOld = true;
    const KxLineJoinByArc::Result result = Run();
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    EXPECT_EQ(target.deleted, std::vector<std::int64_t>({0}));
    ASSERT_EQ(project->GetLineCount(0), 2);
    EXPECT_EQ(project->GetLineName(0), QStringLiteral("L2"));
    EXPECT_EQ(result.line, 1);
    EXPECT_EQ(project->GetActiveLineIndex(), 1);
    EXPECT_EQ(Entries(1), QStringList({"P0", "P1", "P2", "(-50)", "BE", "Q2"}));
}

TEST_F(KxLineJoinByArcTest, deletingOldLinesRemovesAPolylineLine2HigherIndexFirst)
{
    Polyline2(Polyline("L2", {"Q1", "Q2", "Q3"}));
    input.deleteOld = true;
    const KxLineJoinByArc::Result result = Run();
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    EXPECT_EQ(target.deleted, std::vector<std::int64_t>({1, 0}));
    ASSERT_EQ(project->GetLineCount(0), 1);
    EXPECT_EQ(result.line, 0);
    EXPECT_EQ(Entries(0), QStringList({"P0", "P1", "P2", "(-50)", "BE", "Q2", "Q3"}));
    project.Undo();
    EXPECT_EQ(project->GetLineCount(0), 2);
    EXPECT_EQ(Entries(1), QStringList({"Q1", "Q2", "Q3"}));
}

TEST_F(KxLineJoinByArcTest, failurePartWayUndoesEverything)
{
    Straight2();
    const std::int64_t points = project->GetPointCount();
    // A refused polyline takes the new points back.
    target.failAdd = true;
    input.line1 = line1;
    input.line2 = &*line2;
    input.arc = {KxPoint(100, 0), KxPoint(150, 50), -50.0, false};
    input.startName = QStringLiteral("BA");
    input.endName = QStringLiteral("BE");
    EXPECT_EQ(Run().fault, KxLineJoinByArc::Fault::Store);
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetLineCount(0), 1);
    // A removal that fails after the new polyline was added takes the polyline back too.
    target.failAdd = false;
    target.failDelete = true;
    input.deleteOld = true;
    EXPECT_EQ(Run().fault, KxLineJoinByArc::Fault::Store);
    EXPECT_EQ(target.added, 1);
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetLineCount(0), 1);
    EXPECT_EQ(Entries(line1), QStringList({"P0", "P1", "P2"}));
}

TEST_F(KxLineJoinByArcInsideTest, refusedArcEndPointUndoesTheArcStart)
{
    target.refusePoint = 2;
    const std::int64_t points = project->GetPointCount();
    EXPECT_EQ(RunInside().fault, KxLineJoinByArc::Fault::Point);
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(Point("BA"), -1);
    EXPECT_EQ(target.added, 0);
}

TEST_F(KxLineJoinByArcTest, anArcLegOfLine1IsShortenedKeepingItsCentreAndTheArcsOfTheKeptLegsStay)
{
    // joinarc_arcleg_oracle.py: line 1 ends in a quarter circle counter-clockwise (radius -20 about (20, 20)), line 2
    // is the straight N1-N2 (x = 50, northwards).
    Add("A0", 0, 0);
    Add("A1", 20, 0);
    Add("A2", 40, 20);
    Add("N1", 50, -10);
    Add("N2", 50, 60);
    line1 = project->AddTaskPolylineEntries(QStringLiteral("B1"), {Point("A0"), Point("A1"), -1, Point("A2")}, {-20.0},
                                            tag_OBJINFO());
    ASSERT_GE(line1, 0);
    line2 = KxLineDefLine::Straight(*project, Point("N1"), Point("N2"), 0.0);
    input.line2Index = -1;
    // The solver on the project's lines: line 1's arc read from the project.
    KxJoinArcSolver solver(feedback);
    solver.SetLine1(KxLineDefLine::FromPolyline(*project, line1));
    ASSERT_TRUE(solver.Line1());
    solver.SetArcs(1, KxJoinArcSolver::ArcsOf(*project, line1, *solver.Line1()));
    solver.SetLine2(*line2);
    ASSERT_EQ(solver.FindCentre(44, 8), 1);
    solver.ShowRadius(0.0);
    const std::optional<KxJoinArcSolver::Arc> arc = solver.BuildArc();
    ASSERT_TRUE(arc);
    input.line1 = line1;
    input.line2 = &*line2;
    input.arc = *arc;
    input.startName = QStringLiteral("BA");
    input.endName = QStringLiteral("BE");
    const KxLineJoinByArc::Result result = KxLineJoinByArc::Run(*project, target, input, feedback);
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    // joinarc_arcleg_oracle.out: the arc start on line 1's arc, the arc end on line 2.
    const KxPoint3D ba = project->GetPoint3D(Point("BA")), be = project->GetPoint3D(Point("BE"));
    EXPECT_NEAR(ba.x, 37.855260454431, 1e-6);
    EXPECT_NEAR(ba.y, 10.989468711311, 1e-6);
    EXPECT_NEAR(be.x, 50.0, 1e-6);
    EXPECT_NEAR(be.y, 8.098706519883, 1e-6);
    // Line 1's arc up to the arc start (63.2 degrees, a short arc) keeps its radius; the joining arc turns clockwise
    // through 153.2 degrees (short) and line 2 runs on southwards, as the arc arrives.
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project->GetLineEntries(result.line, entries, radii);
    EXPECT_EQ(entries,
              (std::vector<std::int64_t>{Point("A0"), Point("A1"), -1, Point("BA"), -1, Point("BE"), Point("N1")}));
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_EQ(radii[0], -20.0);
    EXPECT_NEAR(radii[1], 6.416407864999, 0.0005);
}

TEST_F(KxLineJoinByArcTest, anArcLegOfLine2IsShortenedKeepingItsCentreAndRunsOnReversedWithItsArc)
{
    // joinarc_arcleg_oracle.py with the roles swapped: line 1 the polyline N2-N1 (x = 50, southwards), line 2 the
    // polyline A2-A1-A0 starting with a quarter circle clockwise (radius 20 about (20, 20)).
    Add("A0", 0, 0);
    Add("A1", 20, 0);
    Add("A2", 40, 20);
    Add("N1", 50, -10);
    Add("N2", 50, 60);
    line1 = Polyline("S1", {"N2", "N1"});
    const std::int64_t second = project->AddTaskPolylineEntries(
        QStringLiteral("S2"), {Point("A2"), -1, Point("A1"), Point("A0")}, {20.0}, tag_OBJINFO());
    ASSERT_GE(second, 0);
    Polyline2(second);
    ASSERT_TRUE(line2);
    KxJoinArcSolver solver(feedback);
    solver.SetLine1(KxLineDefLine::FromPolyline(*project, line1));
    solver.SetLine2(*line2);
    solver.SetArcs(2, KxJoinArcSolver::ArcsOf(*project, second, *line2));
    ASSERT_EQ(solver.FindCentre(44, 8), 1);
    // The centre right of line 1: a clockwise arc of the oracle's radius from line 1 to line 2's arc.
    EXPECT_NEAR(solver.CentreRadius(), 6.416407864999, 1e-9);
    EXPECT_NEAR(solver.ArcEnd().x, 37.855260454431, 1e-9);
    EXPECT_NEAR(solver.ArcEnd().y, 10.989468711311, 1e-9);
    solver.ShowRadius(0.0);
    const std::optional<KxJoinArcSolver::Arc> arc = solver.BuildArc();
    ASSERT_TRUE(arc);
    input.line1 = line1;
    input.line2 = &*line2;
    input.arc = *arc;
    input.startName = QStringLiteral("BA");
    input.endName = QStringLiteral("BE");
    const KxLineJoinByArc::Result result = KxLineJoinByArc::Run(*project, target, input, feedback);
    ASSERT_EQ(result.fault, KxLineJoinByArc::Fault::None);
    // joinarc_arcleg_oracle.out, "swapped": the joining arc sweeps 206.8 degrees (long). Line 2 runs on from the arc
    // end towards A2 (as the arc arrives): its arc from the arc end to A2 (26.8 degrees, short) turns the other way,
    // about the same centre.
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project->GetLineEntries(result.line, entries, radii);
    EXPECT_EQ(entries, (std::vector<std::int64_t>{Point("N2"), Point("BA"), -2, Point("BE"), -1, Point("A2")}));
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], 6.416407864999, 0.0005);
    EXPECT_EQ(radii[1], -20.0);
}
} // namespace kxlinejoinbyarctest
