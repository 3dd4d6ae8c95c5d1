// Thinning project lines: a line loses the points within the tolerance whatever their heights, a dropped point that
// another line still uses stays while the free one is deleted after one question (or kept when the user keeps it),
// lines with arcs and lines of two points stay, the active line stays active, a vertex without a position splits
// the line, and one undo takes the whole run back; a run the user stops leaves the project as it was.

#include "polytasks/KxReduceLines.h"
#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxreducelinestest
{
// Runs KxReduceLines on a small project built in code, then checks the lines, the points and the
// questions put to the user. SetUp fills the project anew for each test: points first, because the
// lines refer to them by name, then the lines, whose order gives the indexes the tests pass to
// Run. The recording feedback stands in for the user, so an answer or a stop is set on it before
// Run and its questions are read afterwards. VertexNames and Names bring both sides of a
// comparison into lists of point names.
class KxReduceLinesTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        // "A" runs east over T1 (0.04 m off the chord, 50 m higher) and T2 (on it) to T3; "B" leaves T2 to the
        // north; "K" holds an arc; "S" has two points.
        kxcoortest::AddPoints(project, {{QStringLiteral("T0"), 1000.0, 2000.0, 100.0, 7, QString(), QString()},
                                        {QStringLiteral("T1"), 1005.0, 2000.04, 150.0, 7, QString(), QString()},
                                        {QStringLiteral("T2"), 1010.0, 2000.0, 90.0, 7, QString(), QString()},
                                        {QStringLiteral("T3"), 1020.0, 2000.0, 100.0, 7, QString(), QString()},
                                        {QStringLiteral("N1"), 1010.0, 2005.0, 100.0, 7, QString(), QString()},
                                        {QStringLiteral("K0"), 1100.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("K1"), 1106.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("K2"), 1112.0, 2000.0, 0.0, 3, QString(), QString()}});
        // The order of the AddLine calls gives A index 0, B index 1 and K index 2. A line added
        // between them would shift the indexes used in the tests below.
        kxcoortest::AddLine(project, QStringLiteral("A"), QString(),
                            {QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
        kxcoortest::AddLine(project, QStringLiteral("B"), QString(), {QStringLiteral("T2"), QStringLiteral("N1")});
        // K0, K1 and K2 lie in one straight row, so it is the arc given by the last argument, not
        // the position of the points, that must keep K1 in the line.
        kxcoortest::AddLine(project, QStringLiteral("K"), QString(),
                            {QStringLiteral("K0"), QStringLiteral("K1"), QStringLiteral("K2")}, {0.0, 5.0});
    }
    // Goes from the vertex to its point index and from there to the name, so the list shows what
    // the line refers to now. If GetLine gives null, the loop does not start and the list stays
    // empty, which fails the comparison instead of crashing.
    QStringList VertexNames(std::int64_t index)
    {
        QStringList names;
        const KxCoorLine* line = project.GetLine(index);
        for (std::int64_t v = 0; line && v < line->GetVertexCount(); ++v)
            names << project.GetPointArray()->GetName(line->GetIndexOfVertex(v)).trimmed();
        return names;
    }
    static QStringList Names(std::initializer_list<const char*> names)
    {
        QStringList list;
        for (const char* name : names)
            list << QString::fromUtf8(name);
        return list;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
};
} // namespace kxreducelinestest

using namespace kxreducelinestest;

TEST_F(KxReduceLinesTest, TheFreeDroppedPointIsDeletedAfterOneQuestionAndOneUndoTakesItAllBack)
{
    // Answer 1 agrees to the deletion. It is queued before Run, because the question comes up
    // while Run works.
    feedback.AnswerNext(1);
    KxReduceLines reduce(project, feedback);
    // With a tolerance of 0.05 m both inner vertices go: T1 is 0.04 m off the chord from T0 to T3,
    // T2 lies on it. Two removed vertices make one deleted point, because B still starts at T2.
    const KxReduceLines::Result result = reduce.Run({0}, 0.05, true);
    EXPECT_EQ(result.changedLines, 1);
    EXPECT_EQ(result.removedVertices, 2);
    EXPECT_EQ(result.deletedPoints, 1);
    EXPECT_EQ(VertexNames(0), Names({"T0", "T3"})) << "heights play no part";
    EXPECT_EQ(project.GetLine(0)->GetName(0), QStringLiteral("A"));
    EXPECT_LT(project.GetPointIndex(QStringLiteral("T1")), 0) << "no line uses T1 any more";
    EXPECT_GE(project.GetPointIndex(QStringLiteral("T2")), 0) << "B still uses T2";
    EXPECT_EQ(VertexNames(1), Names({"T2", "N1"}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString question = feedback.Questions()[0].question.Formatted();
    EXPECT_TRUE(question.startsWith(QStringLiteral("1 ausgedünnte Punkte werden von keiner Linie mehr verwendet.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("1 Punkt wird noch verwendet und bleibt erhalten (Linien: 1)")))
        << question.toStdString();

    // A single Undo has to bring back the two vertices of A and the deleted point T1, which makes
    // 8 points again.
    project.Undo();
    EXPECT_EQ(VertexNames(0), Names({"T0", "T1", "T2", "T3"}));
    EXPECT_EQ(project.GetPointCount(), 8);
}

TEST_F(KxReduceLinesTest, KeepingThePointsOrNotAskingLeavesEveryPoint)
{
    struct Case
    {
        const char* what;
        bool deletePoints;
        std::int64_t answer;
        qsizetype questions;
    };
    // Both cases thin A in the same way and differ in why T1 survives: answer 2 keeps it after one
    // question, while false as the last argument of Run means that no question comes and the
    // queued 1 stays unused.
    const Case cases[] = {{"the user keeps them", true, 2, 1}, {"deletion not asked for", false, 1, 0}};
    for (const Case& c : cases) {
        // Each case has its own feedback, so the count of questions starts at zero.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        const KxReduceLines::Result result = KxReduceLines(project, asked).Run({0}, 0.05, c.deletePoints);
        EXPECT_EQ(result.changedLines, 1) << c.what;
        EXPECT_EQ(result.deletedPoints, 0) << c.what;
        EXPECT_EQ(project.GetPointCount(), 8) << c.what;
        EXPECT_EQ(asked.Questions().size(), c.questions) << c.what;
        // Puts T1 and T2 back into A. Without this the second case would find nothing left to thin
        // and changedLines would be 0.
        project.Undo();
    }
}

TEST_F(KxReduceLinesTest, LinesWithArcsAndLinesOfTwoPointsStay)
{
    // The tolerance of 100 m is larger than any distance within B or K, so nothing but the rules
    // for arcs and for two points can hold K1 and the ends of B.
    const KxReduceLines::Result result = KxReduceLines(project, feedback).Run({1, 2}, 100.0, true);
    EXPECT_EQ(result.changedLines, 0);
    EXPECT_EQ(VertexNames(1), Names({"T2", "N1"}));
    EXPECT_EQ(VertexNames(2), Names({"K0", "K1", "K2"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxReduceLinesTest, TheActiveLineStaysActiveAsItsThinnedCopy)
{
    project.ActivateLine(project.GetLine(0));
    KxReduceLines(project, feedback).Run({0}, 0.05, false);
    // The line is fetched again after the run, because a pointer taken before it could refer to
    // the line that the thinned copy replaced.
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(0));
}

TEST_F(KxReduceLinesTest, AVertexWithoutPositionSplitsTheLineAndStays)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("X"), 0.0, 0.0, 0.0, 0, QString(), QString()},
                                    {QStringLiteral("T4"), 1030.0, 2000.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("T5"), 1040.0, 2000.0, 0.0, 3, QString(), QString()}});
    const std::int64_t line =
        kxcoortest::AddLine(project, QStringLiteral("C"), QString(),
                            {QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("X"),
                             QStringLiteral("T3"), QStringLiteral("T4"), QStringLiteral("T5")});
    ASSERT_GE(line, 0);
    // The result holds positions in the line, not point indexes. X at position 3 parts the line
    // into T0 to T2 and T3 to T5; each part keeps its ends and loses its middle vertex, 1 and 5,
    // which leaves 0, 2, 3, 4 and 6.
    const std::vector<std::int64_t> kept = KxReduceLines(project, feedback).KeptVertices(*project.GetLine(line), 0.05);
    EXPECT_EQ(kept, (std::vector<std::int64_t>{0, 2, 3, 4, 6}));
}

TEST_F(KxReduceLinesTest, AStoppedRunLeavesTheProjectAsItWas)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("M"), 1030.0, 2000.01, 0.0, 3, QString(), QString()}});
    // D gets index 3 after the three lines of SetUp, so the run has a second line on its list when
    // it is stopped.
    kxcoortest::AddLine(project, QStringLiteral("D"), QString(),
                        {QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("M"), QStringLiteral("T0")});
    feedback.StopAtProgress(2);
    const KxReduceLines::Result result = KxReduceLines(project, feedback).Run({0, 3}, 0.05, true);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.changedLines, 0);
    EXPECT_EQ(VertexNames(0), Names({"T0", "T1", "T2", "T3"})) << "the first line's change is rolled back";
    // These are the 8 points of SetUp and M.
    EXPECT_EQ(project.GetPointCount(), 9);
}
