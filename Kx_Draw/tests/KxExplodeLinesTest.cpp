// Exploding project lines: a line of four points gives three two-point lines named after it, appended after the
// project's lines with its object type, the arc segment keeping its radius and arc kind; the line is removed when
// asked to and one undo takes the whole run back; a 16-character name keeps its last 16 characters; a line of two
// points is neither copied nor removed; a run the user stops leaves the project as it was.

#include "polytasks/KxExplodeLines.h"
#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "polytasks/KxPointUsers.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxexplodelinestest
{
// SetUp gives the lines fixed indexes that the tests pass to Run: 0 for "A", 1 for the
// 16-character name and 2 for "Z". Changing the order in which they are added changes what each
// test explodes.
class KxExplodeLinesTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        // "A" of code "ZAUN" over E0, E1, E2 (an arc of radius 5 on the leg E1-E2), E3; the 16-character line over
        // E0, E1, E3; "Z" over E0 and E3.
        kxcoortest::AddPoints(project, {{QStringLiteral("E0"), 1000.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("E1"), 1010.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("E2"), 1016.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("E3"), 1016.0, 2010.0, 0.0, 3, QString(), QString()}});
        // Radii are given one per vertex. The 5.0 in third place is for the leg E1-E2, so just one
        // of the three segments may come out with an arc.
        kxcoortest::AddLine(project, QStringLiteral("A"), QStringLiteral("ZAUN"),
                            {QStringLiteral("E0"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")},
                            {0.0, 0.0, 5.0, 0.0});
        kxcoortest::AddLine(project, QStringLiteral("ABCDEFGHIJKLMNOP"), QString(),
                            {QStringLiteral("E0"), QStringLiteral("E1"), QStringLiteral("E3")});
        kxcoortest::AddLine(project, QStringLiteral("Z"), QString(), {QStringLiteral("E0"), QStringLiteral("E3")});
    }
    // Names in project order, so a comparison checks at once which lines exist and where new ones
    // were put.
    QStringList LineNames() const
    {
        QStringList names;
        for (std::int64_t k = 0; k < project.GetLineCount(); ++k)
            names << project.GetLine(k)->GetName(0);
        return names;
    }
    // A line holds indexes into the project's point array, not names, so each vertex is looked up
    // there. Trimming keeps padding of the stored names out of the comparison.
    QStringList VertexNames(const KxCoorLine& line)
    {
        QStringList names;
        for (std::int64_t v = 0; v < line.GetVertexCount(); ++v)
            names << project.GetPointArray()->GetName(line.GetIndexOfVertex(v)).trimmed();
        return names;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
};
} // namespace kxexplodelinestest

using namespace kxexplodelinestest;

TEST_F(KxExplodeLinesTest, AGivesA1ToA3WithTheArcKeptAndOneUndoTakesThemBack)
{
    // Read before the run: afterwards "A" is gone and index 0 belongs to the 16-character line.
    const int code = project.GetLine(0)->GetObjType();
    const KxExplodeLines::Result result = KxExplodeLines(project, feedback).Run({0}, true);
    EXPECT_EQ(result.explodedLines, 1);
    EXPECT_EQ(result.segments, 3);
    EXPECT_EQ(result.removedLines, 1);
    EXPECT_TRUE(result.keptText.isEmpty());
    // With "A" removed the two other lines move down to indexes 0 and 1, so the segments start at
    // index 2.
    ASSERT_EQ(LineNames(), (QStringList{QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Z"), QStringLiteral("A_1"),
                                        QStringLiteral("A_2"), QStringLiteral("A_3")}));
    const QStringList legs[] = {{QStringLiteral("E0"), QStringLiteral("E1")},
                                {QStringLiteral("E1"), QStringLiteral("E2")},
                                {QStringLiteral("E2"), QStringLiteral("E3")}};
    // Segment k covers the leg from vertex k to vertex k + 1 of "A" and stands at project index 2
    // + k. Neighbouring segments share a point, E1 for the first two. Only k = 1, the leg E1-E2,
    // may have an arc.
    for (int k = 0; k < 3; ++k) {
        const KxCoorLine& segment = *project.GetLine(2 + k);
        EXPECT_EQ(VertexNames(segment), legs[k]) << k;
        EXPECT_EQ(segment.GetObjType(), code) << k;
        EXPECT_EQ(segment.GetArcCount(), k == 1 ? 1 : 0) << k;
    }
    // Index 3 is 2 + 1, the segment "A_2". Its radius is asked for at vertex 0, the start of the
    // two-point line.
    const KxCoorLine& arc = *project.GetLine(3);
    EXPECT_EQ(arc.HasRadius(0), 1);
    EXPECT_DOUBLE_EQ(arc.GetRadiusOfVertex(0), 5.0);
    EXPECT_EQ(arc.GetArcTypeOfVertex(0), 0u);
    // The segments refer to the four existing points; neither exploding nor removing "A" may add
    // or delete any.
    EXPECT_EQ(project.GetPointCount(), 4) << "the vertex points stay";

    project.Undo();
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Z")}));
    // "A" is back at index 0, so this also checks that the undo restored its arc and not just its
    // name.
    EXPECT_EQ(project.GetLine(0)->GetArcCount(), 1);
}

TEST_F(KxExplodeLinesTest, ALongNameKeepsItsLastSixteenCharactersAndTheLineStaysWithoutDeletion)
{
    // Three points give two segments. The 16 characters plus "_1" make 18, so the first two, "AB",
    // are dropped and "CDEFGHIJKLMNOP_1" remains. Cutting at the front keeps the number, without
    // which both segments would have the same name.
    const KxExplodeLines::Result result = KxExplodeLines(project, feedback).Run({1}, false);
    EXPECT_EQ(result.segments, 2);
    EXPECT_EQ(result.removedLines, 0);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Z"),
                                        QStringLiteral("CDEFGHIJKLMNOP_1"), QStringLiteral("CDEFGHIJKLMNOP_2")}));
}

TEST_F(KxExplodeLinesTest, ALineOfTwoPointsIsNeitherCopiedNorRemoved)
{
    // "Z" has a single leg, so its only segment would be a copy of itself. Deletion is asked for
    // on purpose: a line that was not exploded must survive even then.
    const KxExplodeLines::Result result = KxExplodeLines(project, feedback).Run({2}, true);
    EXPECT_EQ(result.explodedLines, 0);
    EXPECT_EQ(result.segments, 0);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Z")}));
}

TEST_F(KxExplodeLinesTest, AStoppedRunLeavesTheProjectAsItWas)
{
    // The stop has to be set before Run, which finishes within the call. It is meant to fall after
    // "A" has already given segments, so that there is something to roll back.
    feedback.StopAtProgress(2);
    const KxExplodeLines::Result result = KxExplodeLines(project, feedback).Run({0, 1}, true);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Z")}))
        << "the segments of A are rolled back";
}

TEST_F(KxExplodeLinesTest, ALineThatEncodesAPipeIsExplodedButNotRemoved)
{
    // The test function is installed through a static call and does not belong to the fixture. It
    // reports "A" alone as a pipe, so one of the two chosen lines is held back from removal.
    KxPointUsers::InstallPipeTest([](const KxCoorLine& line) { return line.GetName(0) == QStringLiteral("A"); });
    const KxExplodeLines::Result result = KxExplodeLines(project, feedback).Run({0, 1}, true);
    // Emptied straight after the run, as the function would otherwise stay installed for later
    // tests in the same process.
    KxPointUsers::InstallPipeTest({});
    EXPECT_EQ(result.explodedLines, 2);
    EXPECT_EQ(result.removedLines, 1);
    EXPECT_EQ(result.keptText, QStringLiteral("1 Linie wird noch verwendet und bleibt erhalten (Rohre: 1)."));
    // "A" stays at index 0; the 16-character line is removed, so "Z" moves up to index 1.
    EXPECT_EQ(LineNames().mid(0, 2), (QStringList{QStringLiteral("A"), QStringLiteral("Z")}));
    // Three lines less the one removed, plus three segments of "A" and two of the other line: 3 -
    // 1 + 3 + 2 = 7.
    EXPECT_EQ(project.GetLineCount(), 7);
}
