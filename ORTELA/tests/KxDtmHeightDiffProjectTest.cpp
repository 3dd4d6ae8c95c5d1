// The height differences of a real project's measured points to its terrain model go into a new project of the
// program: one point per point the model covers, at its position with the difference as its height, under its name;
// without a new project the run stops, and a run asked for neither list nor project does nothing.

#include "KxDtmGridProject.h"
#include "display/KxDtmHeightsDecision.h"

#include <gtest/gtest.h>

namespace kxdtmheightdiffprojecttest
{
/// The project the test hands out as the program's new one (null: none).
KxCoorBase* g_heightDiffProject = nullptr;

class KxDtmHeightDiffProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.dtm && p.dtm->IsValid());
        // The inner point 9 m high over the plane's 6.46 m; the east point lies outside the model.
        double position[3] = {14.6, 16.3, 9.0};
        p.project.GetPointArray()->SetPointPos(p.inner, position, 0x7);
        p.project.LockView(0);
        g_heightDiffProject = &target;
        KxProject::SetEmptyProjectMaker([]() -> KxProject* { return g_heightDiffProject; });
    }
    void TearDown() override { KxProject::SetEmptyProjectMaker(nullptr); }

    /// All points with height, no list; newProject as given.
    int Run(bool newProject)
    {
        p.feedback.DecideWith([newProject](KxDecision& decision) {
            auto& diff = dynamic_cast<KxDtmHeightDiffDecision&>(decision);
            diff.scope = 2;
            diff.newProject = newProject;
            diff.accepted = true;
            return true;
        });
        bool listed = false;
        const int result = p.dtm->HeightDiffToDtm(nullptr, p.feedback, &listed);
        EXPECT_FALSE(listed);
        return result;
    }

    kxdtmgridproject::DtmGridProject p;
    KxCoorBase target;
};

TEST_F(KxDtmHeightDiffProjectTest, ThePointsTheModelCoversGoIntoTheNewProjectWithTheirDifference)
{
    ASSERT_EQ(Run(true), 1);
    ASSERT_EQ(target.GetPointArray()->GetCount(), 1) << "the east point lies outside the model";
    const KxPoint3D q = target.GetPoint3D(0);
    EXPECT_EQ(target.GetPointName(0, 0).trimmed(), p.project.GetPointName(p.inner, 0).trimmed());
    EXPECT_EQ(q.x, 14.6);
    EXPECT_EQ(q.y, 16.3);
    EXPECT_NEAR(q.z, 9.0 - (5.0 + 0.1 * 14.6), 1e-9);
    EXPECT_EQ(target.GetPointValidity(0) & 0x7u, 0x7u);
    EXPECT_TRUE(p.feedback.Questions().isEmpty());
    target.Undo();
    EXPECT_EQ(target.GetPointArray()->GetCount(), 0) << "the new points are one undo group of the new project";
}

TEST_F(KxDtmHeightDiffProjectTest, WithoutANewProjectTheRunStopsAndWithoutListOrProjectNothingIsDone)
{
    g_heightDiffProject = nullptr;
    EXPECT_EQ(Run(true), 0);
    EXPECT_EQ(Run(false), 1);
    ASSERT_EQ(p.feedback.Questions().size(), 1);
    EXPECT_EQ(p.feedback.Questions()[0].question.textId, 1004u) << "nothing done";
}
} // namespace kxdtmheightdiffprojecttest
