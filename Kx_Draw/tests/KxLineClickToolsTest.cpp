// The polyline click tools of the project view: joining clicked polylines to the growing one, dividing the current
// polyline at clicked vertices and rounding clicked vertices, each change one undo step of the project; clicks on
// the polyline itself, at its ends or far from every vertex change nothing; the rounding of collinear sides is told
// through the tool's feedback.

#include "KxClickToolTestSupport.h"

#include "clicktools/ui/KxLineAddDialog.h"
#include "clicktools/ui/KxLineArcDialog.h"
#include "clicktools/ui/KxLineDivDialog.h"
#include "coorbase/KxCoorLine.h"
#include "framework/KxUndoMemory.h"

namespace
{
using Names = QStringList;

// Drives three click tools against a small project that each test fills with named points and
// polylines. A test activates a polyline where the tool needs one, starts the tool through Run,
// feeds it clicks through CatchCoords or CatchLine, and compares the whole project with expected
// vertex names. Project, host, beep and feedback come from the base fixture, so SetUp calls the
// base before it adds points. Undo is taken from the project's own memory, newest change first, so
// the expected states are walked backwards.
class KxLineClickToolsTest : public kxclicktest::ClickToolTest
{
protected:
    void SetUp() override
    {
        ClickToolTest::SetUp();
        kxcoortest::AddPoints(project, kxcoortest::SmallProjectPoints());
        kxcoortest::AddPoints(project, {{QStringLiteral("X"), 1020.0, 2000.0, 0.0, 3, QString(), QString()}});
    }
    // Names are stored right-aligned in 16 characters, so "LA" is looked up with 14 leading
    // blanks. An unknown name gives a null pointer, which Vertices turns into an empty list.
    KxCoorLine* Line(const QString& name) const
    {
        const std::int64_t index = project.GetLineIndex(name.rightJustified(16, u' '));
        return index >= 0 ? project.GetLine(index) : nullptr;
    }
    // Returns the polyline by looking it up again under its name, so a failed insertion shows up
    // as null.
    KxCoorLine* AddLine(const QString& name, const Names& vertices)
    {
        kxcoortest::AddLine(project, name, QStringLiteral("ZAUN"),
                            std::vector<QString>(vertices.begin(), vertices.end()));
        return Line(name);
    }
    Names Vertices(const KxCoorLine* line) const
    {
        Names names;
        for (std::int64_t n = 0; line && n < line->GetVertexCount(); ++n)
            names << project.GetPointName(line->GetIndexOfVertex(n), 0);
        return names;
    }
    /// Every polyline of the project as its vertex names.
    QList<Names> AllLines() const
    {
        // The order of the lists is the index order in the project, so comparisons also check
        // where a new part is placed.
        QList<Names> lines;
        for (std::int64_t i = 0; i < project.GetLineCount(0); ++i)
            lines << Vertices(project.GetLine(i));
        return lines;
    }
    static constexpr double kTol = 0.5;
};
} // namespace

TEST_F(KxLineClickToolsTest, ClickedPolylinesJoinTheGrowingOneEachAsOneUndoStep)
{
    KxCoorLine* first = AddLine(QStringLiteral("LA"), {"1", "2"});
    AddLine(QStringLiteral("LB"), {"4", "5"});
    AddLine(QStringLiteral("LC"), {"5", "6"});
    project.ActivateLine(first);
    auto* tool = Run(new KxLineAddDialog(&host, &project, first), 34030);
    EXPECT_EQ(tool->Wanted(), unsigned(KxTaskDialog::kWantLine));

    EXPECT_EQ(tool->CatchLine(project.GetLineIndex(first)), 0) << "the growing polyline itself";
    // LB shares no vertex with the growing polyline, so both are chained whole: 1, 2 and then 4,
    // 5. LB itself leaves the project.
    EXPECT_EQ(tool->CatchLine(project.GetLineIndex(Line(QStringLiteral("LB")))), 1);
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4", "5"}, {"5", "6"}}));
    EXPECT_EQ(Vertices(tool->GetCurrent()), (Names{"1", "2", "4", "5"}));
    EXPECT_EQ(project.IsLocked(), 1) << "the lock of the running task is back";
    EXPECT_EQ(tool->CatchCoords(1020.0, 2015.0, kTol, 1), 1) << "a click on LC";
    // Vertex 5 ends one polyline and starts the other, and it appears once in the result.
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4", "5", "6"}}));
    EXPECT_EQ(tool->CatchCoords(1020.0, 2015.0, kTol, 1), 0) << "now the growing polyline itself";
    EXPECT_EQ(tool->CatchCoords(900.0, 900.0, kTol, 1), 0) << "no polyline there";

    project.GetUndoMemory()->Undo();
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4", "5"}, {"5", "6"}}));
    project.GetUndoMemory()->Undo();
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2"}, {"4", "5"}, {"5", "6"}}));

    EXPECT_EQ(tool->CatchCoords(0, 0, kTol, 3), 1);
    EXPECT_EQ(host.endMessages, 1) << "a right click ends the tool";
}

TEST_F(KxLineClickToolsTest, AClickAtAnInnerVertexDividesTheCurrentPolylineAsOneUndoStep)
{
    KxCoorLine* line = AddLine(QStringLiteral("LD"), {"1", "2", "4", "3"});
    project.ActivateLine(line);
    auto* tool = Run(new KxLineDivDialog(&host, &project, line), 34015);
    EXPECT_EQ(tool->CatchCoords(1000.1, 2000.0, kTol, 1), 1) << "the first vertex";
    EXPECT_EQ(tool->CatchCoords(1000.0, 2010.2, kTol, 1), 1) << "the last vertex";
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4", "3"}}));
    // Emptied first, so that the list compared below holds just the beep of the next click.
    beep.Clear();
    EXPECT_EQ(tool->CatchCoords(1005.0, 2005.0, kTol, 1), 0) << "7 m from every vertex";
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    // The click lies 1.0 from point 4 at (1010, 2010), more than kTol = 0.5 but less than 3 * 0.5
    // = 1.5.
    EXPECT_EQ(tool->CatchCoords(1010.0, 2009.0, kTol, 1), 1) << "within three tolerances of 4";
    // The dividing vertex 4 belongs to both parts. The first part keeps its index and stays
    // active; the rest is appended to the end of the project, as the second division shows with 2,
    // 4.
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4"}, {"4", "3"}}));
    EXPECT_EQ(Vertices(project.GetActiveLine()), (Names{"1", "2", "4"}));
    EXPECT_EQ(tool->CatchCoords(1010.0, 2000.0, kTol, 1), 1) << "the next click divides the first part";
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2"}, {"4", "3"}, {"2", "4"}}));

    project.GetUndoMemory()->Undo();
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4"}, {"4", "3"}}));
    project.GetUndoMemory()->Undo();
    EXPECT_EQ(AllLines(), (QList<Names>{{"1", "2", "4", "3"}})) << "one step restores the undivided polyline";
}

TEST_F(KxLineClickToolsTest, AClickFarFromTheActivePolylineRoundsTheVertexOfTheOneNearItAsOneUndoStep)
{
    AddLine(QStringLiteral("L2"), {"1", "2", "4"});
    // L1 is activated although the click is meant for L2, which proves that the tool is not tied
    // to the active polyline.
    project.ActivateLine(AddLine(QStringLiteral("L1"), {"3", "4", "5", "6"}));
    auto* tool = Run(new KxLineArcDialog(&host, &project, feedback), 34323);
    EXPECT_EQ(tool->CatchCoords(1010.0, 2000.0, kTol, 1), 1) << "at point 2, 10 m from the active polyline";
    EXPECT_EQ(tool->GetArcCount(), 1);
    EXPECT_GT(Line(QStringLiteral("L2"))->GetArcCount(), 0);
    EXPECT_EQ(Line(QStringLiteral("L1"))->GetArcCount(), 0);
    EXPECT_GT(host.drawRequests, 0);
    project.GetUndoMemory()->Undo();
    EXPECT_EQ(Line(QStringLiteral("L2"))->GetArcCount(), 0) << "one undo step";
    beep.Clear();
    EXPECT_EQ(tool->CatchCoords(900.0, 900.0, kTol, 1), 0);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION}) << "near no vertex";
}

TEST_F(KxLineClickToolsTest, RoundingCollinearSidesIsToldThroughTheToolsFeedback)
{
    // Points 1, 2 and X all lie at y = 2000, so vertex 2 has no corner to round. The click still
    // returns 1, as a vertex was hit, but no arc is counted.
    AddLine(QStringLiteral("LE"), {"1", "2", "X"});
    auto* tool = Run(new KxLineArcDialog(&host, &project, feedback), 34323);
    EXPECT_EQ(tool->CatchCoords(1010.0, 2000.0, kTol, 1), 1);
    EXPECT_EQ(tool->GetArcCount(), 0);
    EXPECT_EQ(Line(QStringLiteral("LE"))->GetArcCount(), 0);
    EXPECT_FALSE(feedback.Messages().isEmpty());
}
