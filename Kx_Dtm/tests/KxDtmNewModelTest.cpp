// The build of a new model from the project's points: the choice and the near-point groups leave the current model
// untouched, the build replaces it with one undo record of kind 18 whose undo restores the model before (its points
// and line table) and whose redo builds the new one again, a stopped build puts the model before back, and the drops
// of the group list replace each other.

#include "KxDtmNewModelProject.h"
#include "tasks/KxDtmNewModel.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxdtmnewmodeltest
{
/// Notes how many points the model has while each question is asked.
class ModelPointsAtQuestion : public KxRecordingFeedback
{
public:
    explicit ModelPointsAtQuestion(const KxDtmNewModelProject& project) : m_project(project) {}
    // The count is taken before the base class answers, so it shows the model as it stands at the
    // moment of asking. A model emptied for the duration of the call under test would be noted as
    // 0.
    std::int64_t Ask(const KxQuestion& question) override
    {
        modelPoints.push_back(m_project.ModelPoints().size());
        return KxRecordingFeedback::Ask(question);
    }
    using KxRecordingFeedback::Ask;
    std::vector<std::size_t> modelPoints;

private:
    // Held by reference, so the project has to outlive this object.
    const KxDtmNewModelProject& m_project;
};

// Every test starts from 39 points: the 36 grid points G1 to G36 and N1 to N3. A test adds further
// points or a first model on top of that.
class KxDtmNewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddGrid();
        project.Add(QStringLiteral("N1"), 25.0, 25.0, 100.8);
        // N2 lies 0.04 m east of N1, so a search distance of 0.1 puts the two into one group; N3
        // is metres away from both.
        project.Add(QStringLiteral("N2"), 25.04, 25.0, 100.9);
        project.Add(QStringLiteral("N3"), 33.0, 37.0, 101.0);
    }

    /// The model of the grid points alone, with a breakline, as the model before the new one.
    void BuildGridModel()
    {
        for (int k = 1; k <= 36; ++k)
            project.selected.insert(project.Index(QStringLiteral("G%1").arg(k)));
        KxDtmNewModel grid(*project.Dtm());
        // Mode 1 takes the selected points alone, here 36; the tests pass 0 where all the
        // project's points are to be taken.
        ASSERT_EQ(grid.ChoosePoints(1, feedback), 36);
        ASSERT_EQ(grid.FindGroups(0.1), 0);
        ASSERT_EQ(grid.Build(1, feedback), 1);
        // The flag gives the line table a value that undo or a stopped build has to bring back
        // along with the points.
        ASSERT_EQ(project.Dtm()->SetLineInfo(0, KxDtmCore::kBreakLine, 0), 1);
        project.selected.clear();
        // The grid build leaves a record of its own. With the list emptied, a test that counts
        // records sees only what its own build adds.
        project.undo.Clear(0);
    }

    KxDtmNewModelProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmNewModelTest, TheBuildIsOneUndoStepBackToTheModelBeforeAndForwardAgain)
{
    BuildGridModel();
    const std::vector<std::int64_t> pointsBefore = project.ModelPoints();
    const std::vector<std::int64_t> linesBefore = project.Lines();
    ASSERT_EQ(pointsBefore.size(), 36u);

    KxDtmNewModel model(*project.Dtm());
    ASSERT_EQ(model.ChoosePoints(0, feedback), 39);
    ASSERT_EQ(model.FindGroups(0.1), 1);
    EXPECT_EQ(project.ModelPoints(), pointsBefore) << "choosing leaves the model as it was";
    EXPECT_EQ(project.Lines(), linesBefore);
    const std::int64_t n2 = project.Index(QStringLiteral("N2"));
    // Only N2 is unchecked. N1, the other point of the group, stays in, so the build gets 39 - 1 =
    // 38 points.
    model.Drop({n2});
    ASSERT_EQ(model.Build(2, feedback), 1);

    const std::vector<std::int64_t> pointsBuilt = project.ModelPoints();
    const std::vector<std::int64_t> linesBuilt = project.Lines();
    EXPECT_EQ(pointsBuilt.size(), 38u);
    EXPECT_EQ(std::count(pointsBuilt.begin(), pointsBuilt.end(), n2), 0) << "the unchecked point left the model";
    ASSERT_EQ(project.undo.GetCount(), 1);
    const tagUNDORECORD& record = *project.undo.GetRecord(0);
    EXPECT_EQ(record.nType, 18u);
    // The record carries the number of points built, the same 38 as above.
    EXPECT_EQ(record.nPos, 38u);
    EXPECT_EQ(record.nBefore, 2) << "the method";

    project.undo.Undo();
    EXPECT_EQ(project.ModelPoints(), pointsBefore);
    EXPECT_EQ(project.Lines(), linesBefore) << "the line table of the model before, its breakline too";
    project.undo.Redo();
    EXPECT_EQ(project.ModelPoints(), pointsBuilt);
    EXPECT_EQ(project.Lines(), linesBuilt);
}

TEST_F(KxDtmNewModelTest, AStoppedBuildPutsTheModelBeforeBackAndRecordsNothing)
{
    BuildGridModel();
    const std::vector<std::int64_t> pointsBefore = project.ModelPoints();
    const std::vector<std::int64_t> linesBefore = project.Lines();
    // Reset because the set-up and the first build may have marked the project; the 0 checked at
    // the end then speaks for the stopped build alone.
    project.modified = 0;
    KxDtmNewModel model(*project.Dtm());
    ASSERT_EQ(model.ChoosePoints(0, feedback), 39);
    // The stop comes after progress has been reported, so the build is already under way when it
    // has to be taken back.
    feedback.StopAtProgress(5);
    EXPECT_EQ(model.Build(1, feedback), 0);
    EXPECT_FALSE(feedback.Percents().isEmpty()) << "the build reported its progress";
    EXPECT_EQ(project.ModelPoints(), pointsBefore);
    EXPECT_EQ(project.Lines(), linesBefore);
    EXPECT_EQ(project.modified, 0) << "the model before is not marked modified";
    EXPECT_EQ(project.undo.GetCount(), 0);
}

TEST_F(KxDtmNewModelTest, ADropReplacesTheOneBeforeAndPointsUnderAMillimetreAreCounted)
{
    project.Add(QStringLiteral("N4"), 45.0, 45.0, 101.0);
    // N4 and N5 are 0.5 mm apart, N1 and N2 40 mm. Both pairs are groups at 0.1 m, but only the
    // closer one counts as coincident.
    project.Add(QStringLiteral("N5"), 45.0005, 45.0, 101.2);
    KxDtmNewModel model(*project.Dtm());
    ASSERT_EQ(model.ChoosePoints(0, feedback), 41);
    ASSERT_EQ(model.FindGroups(0.1), 2);
    EXPECT_EQ(model.CountCoincidentGroups(), 1);
    const std::int64_t n5 = project.Index(QStringLiteral("N5"));
    // Without N5 its group has a single point left, so no coincident group remains and 41 - 1 = 40
    // indices are handed out.
    model.Drop({n5});
    EXPECT_EQ(model.CountCoincidentGroups(), 0);
    EXPECT_EQ(model.GetIndices().size(), 40u);
    // An empty list drops nothing. If drops added up instead of replacing each other, N5 would
    // still be missing here.
    model.Drop({});
    EXPECT_EQ(model.CountCoincidentGroups(), 1) << "a point checked again comes back";
    EXPECT_EQ(model.GetIndices().size(), 41u);
}

TEST_F(KxDtmNewModelTest, FewerThanThreeSelectedPointsAreReportedAndLeaveTheModel)
{
    BuildGridModel();
    const std::vector<std::int64_t> linesBefore = project.Lines();
    // N1 and N3 are one point short of a triangle, and too far apart to form a group.
    project.selected = {project.Index(QStringLiteral("N1")), project.Index(QStringLiteral("N3"))};
    KxDtmNewModel model(*project.Dtm());
    ModelPointsAtQuestion asked(project);
    EXPECT_EQ(model.ChoosePoints(1, asked), 2);
    ASSERT_EQ(asked.Questions().size(), 1);
    EXPECT_TRUE(asked.Messages().join(u'\n').contains(QStringLiteral("weniger als 3 Raumpunkte")));
    EXPECT_EQ(asked.modelPoints, (std::vector<std::size_t>{36})) << "the message comes when the model has its points";
    EXPECT_EQ(project.ModelPoints().size(), 36u);
    EXPECT_EQ(project.Lines(), linesBefore);
}
} // namespace kxdtmnewmodeltest
