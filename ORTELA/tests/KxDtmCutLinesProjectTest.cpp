// The cut lines of a cut and fill run go into a real project: against a plane crossing the tilted model they are one
// polyline "Schnittlinie" along the analytic line where the surfaces meet, through new points "DM 1", "DM 2", ... of
// the plane's height, in one undo group; cancelling the question after the volumes makes none.

#include "KxDtmGridProject.h"
#include "KxPointDialogTestSupport.h"

#include <gtest/gtest.h>

namespace kxdtmcutlinesprojecttest
{
/// The grid project (the plane z = 5 + 0.1 x) with its points counted by the project.
struct CutProject : kxdtmgridproject::DtmGridProject
{
    CutProject() { project.LockView(0); }

    /// Cut and fill against the horizontal plane at 6.5 m (it meets the model along x = 15), with the cut lines.
    int Run(KxReports* reports)
    {
        KxDtmVolumeOptions choice;
        choice.volumes.earlierHeight = 6.5;
        choice.cutLines = 1;
        return dtm->BuildDifferenceModel(nullptr, choice, feedback, reports);
    }
};

TEST(KxDtmCutLinesProject, ThePlaneMeetsTheModelAlongOnePolylineOfNewPointsOnTheAnalyticLine)
{
    CutProject p;
    const std::int64_t points = p.project.GetPointCount();
    kxpointdialogtest::RecordingReports reports;
    p.feedback.AnswerNext(-3); // "Nein": the cut lines without a difference model
    ASSERT_EQ(p.Run(&reports), 1);
    ASSERT_EQ(p.project.GetLineCount(0), 1);
    EXPECT_EQ(p.project.GetLineName(0), QStringLiteral("Schnittlinie"));
    const std::int64_t vertices = p.project.GetLineVertexCount(0);
    ASSERT_GE(vertices, 4) << "a vertex on each model line the plane crosses";
    EXPECT_EQ(p.project.GetPointCount() - points, vertices) << "no project point lies on the line";
    for (std::int64_t k = 0; k < vertices; ++k) {
        const std::int64_t index = p.project.GetLineVertex(0, k);
        const KxPoint3D q = p.project.GetPoint3D(index);
        EXPECT_NEAR(q.x, 15.0, 1e-6) << k;
        EXPECT_NEAR(q.z, 6.5, 1e-9) << "the earlier surface's height";
        EXPECT_TRUE(p.project.GetPointName(index, 0).trimmed().startsWith(QStringLiteral("DM "))) << k;
    }
    p.project.Undo();
    EXPECT_EQ(p.project.GetLineCount(0), 0) << "one undo takes the cut lines back";
    EXPECT_EQ(p.project.GetPointCount(), points);
}

TEST(KxDtmCutLinesProject, ClosingTheQuestionAfterTheVolumesMakesNoCutLines)
{
    CutProject p;
    kxpointdialogtest::RecordingReports reports;
    ASSERT_EQ(p.Run(&reports), 1);
    ASSERT_FALSE(p.feedback.Questions().isEmpty()) << "the question after the volumes";
    EXPECT_EQ(p.project.GetLineCount(0), 0);

    CutProject q;
    q.feedback.AnswerNext(-3); // "Nein": no difference model, the cut lines all the same
    ASSERT_EQ(q.Run(&reports), 1);
    EXPECT_EQ(q.project.GetLineCount(0), 1);
}
} // namespace kxdtmcutlinesprojecttest
