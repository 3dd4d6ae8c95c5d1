// The equal-point tasks on their working store: groups by name and by position (the tolerance edge, heights
// compared or not), merges of one group and of all groups (full and partial positions, height modes, the
// questions on large deviations per axis), renames, averages within a group, the questions at OK, and the commit
// into the project (survivor, deletions, polylines, selection, one undo step).

#include "KxCoorTestSupport.h"

#include "ptnames/KxEqualPoints.h"
#include "ptnames/KxEqualPosDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace kxequalpointstest
{
using kxcoortest::PointSpec;

/// A point of a test project: name, x east, y north, z height (m), validity.
PointSpec P(const char* name, double x, double y, double z = 0.0, std::uint32_t validity = 7)
{
    // Validity adds up 1 for east, 2 for north and 4 for height, so 3 is a position without a
    // height and 6 a north value with a height.
    return PointSpec{QString::fromLatin1(name), x, y, z, validity, QString(), QString()};
}

// The tests deal with two kinds of index. Project indices follow the order in which the points
// were added; working points live in the store of the task. FindCurrentPoint leads from the first
// to the second and has to be asked again after a merge or a rename, because another working point
// may then stand for the project point. The project itself changes only with CommitToProject.
class KxEqualPointsTest : public ::testing::Test
{
protected:
    /// A names task over the points, grouped.
    KxEqualPoints& Names(const std::vector<PointSpec>& points)
    {
        // The points are added to what the project already holds, so a test that calls this more
        // than once empties the project first. The number of groups is left to the caller to
        // check.
        kxcoortest::AddPoints(project, points);
        task = std::make_unique<KxEqualPoints>(project, KxEqualPoints::kNames);
        EXPECT_TRUE(task->BuildFromMultipleNames());
        task->GroupByName();
        return *task;
    }
    /// The current working points of a group, in list order.
    std::vector<std::int64_t> GroupPoints(std::int64_t group) const
    {
        std::vector<std::int64_t> points;
        // Unchecked rows are included. The tests take front() of the result as the point to merge
        // on, which needs a group that has at least one row.
        for (const KxEqualPoints::Row& row : task->GetRows())
            if (row.group == group) points.push_back(row.point);
        return points;
    }
    tagPTITEM Item(std::int64_t point) const
    {
        tagPTITEM item;
        task->GetWorkStore()->GetPoint(point, &item);
        return item;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    // Built late, because a task copies the points of the project when its groups are formed. It
    // is destroyed before the project, which is declared above it.
    std::unique_ptr<KxEqualPoints> task;
};

TEST_F(KxEqualPointsTest, NamesFormGroupsInNameOrderHeadedByTheirFirstPointInStorage)
{
    // Project indices by name: "2" has 1 and 4, "3" has 0, 3 and 5, "1" has only 2. That makes two
    // groups and five rows, sorted by name although the project starts with a "3".
    KxEqualPoints& t = Names({P("3", 0, 0), P("2", 1, 0), P("1", 2, 0), P("3", 3, 0), P("2", 4, 0), P("3", 5, 0)});
    ASSERT_EQ(t.GetGroupCount(), 2) << "the single 1 is not copied";
    const std::vector<KxEqualPoints::Row> rows = t.GetRows();
    ASSERT_EQ(rows.size(), 5u);
    const char* names[] = {"2", "2", "3", "3", "3"};
    const std::int64_t groups[] = {1, 1, 2, 2, 2};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].name, QString::fromLatin1(names[k])) << k;
        EXPECT_EQ(rows[k].group, groups[k]) << k;
        // Slot 0 of a working point holds its project index. Slot 1, used below, holds the working
        // point that heads its group, or -1 for the head itself.
        EXPECT_EQ(t.GetProjectIndex(rows[k].point), t.Slot(rows[k].point, 0));
    }
    // The head of group 2 is the first 3 in the project (index 0); it has no first point of its own.
    const std::int64_t head = t.FindCurrentPoint(0);
    EXPECT_EQ(t.Slot(head, 1), -1);
    EXPECT_EQ(t.Slot(t.FindCurrentPoint(3), 1), head);
    EXPECT_EQ(t.Slot(t.FindCurrentPoint(5), 1), head);
    EXPECT_EQ(t.FindCurrentPoint(2), -1) << "a point outside the groups";
}

TEST_F(KxEqualPointsTest, AMergeTakesTheMeanOfFullPositionsAndReplacesAPartialPointToo)
{
    // Validity 3 marks the three full positions and 1 the point with an east value only. The mean
    // is (10.00 + 10.02 + 10.04) / 3 = 10.02; with the partial point it would be 10.14. The
    // partial point is also left out of the deviation test, since its 0.48 m would otherwise raise
    // a question.
    KxEqualPoints& t = Names({P("P", 10.00, 20.00, 0, 3), P("P", 10.02, 20.00, 0, 3), P("P", 10.04, 20.00, 0, 3),
                              P("P", 10.50, 0.0, 0, 1)});
    const std::vector<std::int64_t> members = GroupPoints(1);
    const std::int64_t made = t.MergeGroup(1, members.front(), 1, feedback);
    ASSERT_GE(made, 0);
    const tagPTITEM merged = Item(made);
    EXPECT_NEAR(merged.x, 10.02, 1e-9);
    EXPECT_NEAR(merged.y, 20.00, 1e-9);
    EXPECT_EQ(merged.validity, 3u);
    // The loop variable hides the project of the fixture and runs over the four project indices.
    for (std::int64_t project = 0; project < 4; ++project)
        EXPECT_EQ(t.FindCurrentPoint(project), made) << "every checked point, the east-only one too";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Grouping again keeps a merged point although it is now alone under its name; single points
    // are left out only when the names are first collected.
    t.GroupByName();
    EXPECT_EQ(t.GetRows().size(), 1u) << "the merged point is one row";
}

TEST_F(KxEqualPointsTest, PartialPositionsAloneGiveTheirMeanWithoutPositionBits)
{
    // Neither point has a full position, so both coordinates are averaged whatever their bits say:
    // (4 + 6) / 2 = 5 and (8 + 10) / 2 = 9. The height still follows its bit: the 50.0 of the
    // first point is not valid and only 52.0 counts. The result keeps bit 4 alone.
    KxEqualPoints& t = Names({P("Q", 4.0, 8.0, 50.0, 1), P("Q", 6.0, 10.0, 52.0, 6)});
    const std::int64_t made = t.MergeGroup(1, GroupPoints(1).front(), 0, feedback);
    ASSERT_GE(made, 0);
    const tagPTITEM merged = Item(made);
    EXPECT_NEAR(merged.x, 5.0, 1e-9);
    EXPECT_NEAR(merged.y, 9.0, 1e-9);
    EXPECT_NEAR(merged.z, 52.0, 1e-9) << "only the second has a height";
    EXPECT_EQ(merged.validity, 4u);
}

TEST_F(KxEqualPointsTest, TheHeightModeChoosesMeanLowestOrHighest)
{
    struct Case
    {
        int mode;
        double height;
    };
    for (const Case& c : {Case{0, 100.116666667}, Case{1, 100.00}, Case{2, 100.30}}) {
        // Names adds to the project, so without this the points of the previous mode would join
        // the group "H" and change its mean.
        project.DeleteContents();
        KxEqualPoints& t = Names({P("H", 1.0, 1.0, 100.00, 7), P("H", 1.0, 1.0, 100.05, 7), P("H", 1.0, 1.0, 100.30, 7)});
        t.heightMode = c.mode;
        // The heights spread over 0.30 m. The wide tolerance keeps the question on height
        // differences out of a test that is only about the choice of the height.
        t.vtTolerance = 1.0;
        const std::int64_t made = t.MergeGroup(1, GroupPoints(1).front(), 1, feedback);
        ASSERT_GE(made, 0) << c.mode;
        EXPECT_NEAR(Item(made).z, c.height, 1e-6) << c.mode;
    }
    project.DeleteContents();
    KxEqualPoints& t = Names({P("N", 1.0, 1.0, 0.0, 3), P("N", 1.0, 1.0, 0.0, 3)});
    // The validity must stay 3. A 0.0 with the height bit set would turn two unknown heights into
    // a measured height of zero.
    const tagPTITEM flat = Item(t.MergeGroup(1, GroupPoints(1).front(), 1, feedback));
    EXPECT_EQ(flat.validity, 3u) << "a group without heights gives none";
    EXPECT_EQ(flat.z, 0.0);
}

TEST_F(KxEqualPointsTest, DeviationsAreTestedPerAxisAndAnAcceptedOneRaisesTheTolerance)
{
    // The deviation counts from the mean, not between the points: A has 0.04 m on each axis, B
    // 0.12 / 2 = 0.06 m and C 0.11 / 2 = 0.055 m in east. Against the tolerance of 0.05 m only B
    // and C are too large.
    KxEqualPoints& t = Names({P("A", 0.00, 0.00, 0, 3), P("A", 0.08, 0.08, 0, 3),   // 4 cm from the mean each axis
                              P("B", 10.00, 0.00, 0, 3), P("B", 10.12, 0.00, 0, 3), // 6 cm in east
                              P("C", 20.00, 0.00, 0, 3), P("C", 20.11, 0.00, 0, 3)}); // 5.5 cm in east
    ASSERT_GE(t.MergeGroup(1, GroupPoints(1).front(), 1, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "5.7 cm in position, but 4 cm on each axis";

    feedback.AnswerNext(-2); // "&Lieber nicht"
    // A refusal gives -1 and leaves the group as it was, so the same merge can be tried again
    // below.
    EXPECT_EQ(t.MergeGroup(2, GroupPoints(2).front(), 1, feedback), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Maximale Lagedifferenz 0.060 (m)")))
        << feedback.Messages().front().toStdString();
    EXPECT_DOUBLE_EQ(t.hzTolerance, 0.05) << "a refused merge raises nothing";

    feedback.AnswerNext(1); // "&Ja"
    ASSERT_GE(t.MergeGroup(2, GroupPoints(2).front(), 1, feedback), 0);
    // The accepted 0.06 m becomes the tolerance of the task for the merges that follow. C with
    // 0.055 m would have been asked about under the old value, so the order of these merges
    // matters.
    EXPECT_NEAR(t.hzTolerance, 0.06, 1e-9);
    ASSERT_GE(t.MergeGroup(3, GroupPoints(3).front(), 1, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 2) << "5.5 cm is within the raised tolerance";
}

TEST_F(KxEqualPointsTest, NothingCheckedGivesNoMergeWithMessage)
{
    KxEqualPoints& t = Names({P("A", 0.0, 0.0), P("A", 1.0, 0.0)});
    for (std::int64_t point : GroupPoints(1))
        t.SetChecked(point, false);
    // The rows are still in the group, which is why front() works here, but none of them may
    // contribute to a mean.
    EXPECT_EQ(t.MergeGroup(1, GroupPoints(1).front(), 1, feedback), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Zur Mittelbildung")));
}

TEST_F(KxEqualPointsTest, MergingAllGroupsTakesUncheckedRowsIntoTheMergedPoint)
{
    KxEqualPoints& t = Names({P("A", 0.0, 0.0, 1.0), P("A", 0.02, 0.0, 1.02), P("A", 0.04, 0.0, 1.04),
                              P("B", 9.0, 9.0, 2.0), P("B", 9.0, 9.02, 2.0)});
    // The third A is left out of the mean, which becomes (0.0 + 0.02) / 2 = 0.01 in east and 1.01
    // in height. With it the values would be 0.02 and 1.02.
    t.SetChecked(t.FindCurrentPoint(2), false);
    EXPECT_EQ(t.MergeAllGroups(1, feedback), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "the checked rows deviate 1 cm";
    const std::int64_t a = t.FindCurrentPoint(0);
    EXPECT_EQ(t.FindCurrentPoint(2), a) << "the unchecked row disappears into the merged point";
    EXPECT_NEAR(Item(a).x, 0.01, 1e-9);
    EXPECT_NEAR(Item(a).z, 1.01, 1e-9);
    EXPECT_EQ(t.FindCurrentPoint(3), t.FindCurrentPoint(4));
}

TEST_F(KxEqualPointsTest, MergingAllGroupsAsksOnLargeDeviations)
{
    KxEqualPoints& t = Names({P("A", 0.0, 0.0, 1.0), P("A", 1.0, 0.0, 1.0)});
    feedback.AnswerNext(-2);
    // The return value counts the merged groups, so a refused one gives 0. The points lie 1 m
    // apart and each deviates 0.5 m from the mean. With 0 as the first argument the same deviation
    // is merged without a question.
    EXPECT_EQ(t.MergeAllGroups(1, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Maximale Lagedifferenz 0.500 (m)")));
    EXPECT_EQ(t.FindCurrentPoint(0), GroupPoints(1).front()) << "nothing merged";
    EXPECT_EQ(t.MergeAllGroups(0, feedback), 1) << "without asking";
}

TEST_F(KxEqualPointsTest, ARenamedPointJoinsTheGroupOfItsNewName)
{
    KxEqualPoints& t = Names({P("A", 0.0, 0.0), P("A", 1.0, 0.0), P("B", 2.0, 0.0), P("B", 3.0, 0.0)});
    const std::int64_t second = t.FindCurrentPoint(1);
    // Both refusals return -1 and leave the point as it is, so its index can be used again for the
    // rename that succeeds.
    EXPECT_EQ(t.RenamePoint(second, QStringLiteral("A"), feedback), -1) << "the same name";
    EXPECT_EQ(t.RenamePoint(second, QStringLiteral("x*y"), feedback), -1) << "a forbidden character";
    // The blanks around the name are dropped; otherwise " B " would form a group of its own. The
    // point keeps its tie to project index 1.
    const std::int64_t renamed = t.RenamePoint(second, QStringLiteral(" B "), feedback);
    ASSERT_GE(renamed, 0);
    EXPECT_EQ(t.GetProjectIndex(renamed), 1);
    // Still two groups: the first A stays alone in group 1, and group 2 now holds the renamed
    // point and the two B.
    ASSERT_EQ(t.GroupByName(), 2);
    const std::vector<KxEqualPoints::Row> rows = t.GetRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].group, 1);
    EXPECT_EQ(rows[0].point, t.FindCurrentPoint(0));
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_EQ(rows[k].group, 2) << k;
}

TEST_F(KxEqualPointsTest, AveragesKeepNamesAndTheOtherCoordinate)
{
    kxcoortest::AddPoints(project, {P("1", 0.0, 0.0, 10.0), P("2", 1.0, 0.0, 12.0), P("3", 50.0, 50.0, 1.0)});
    task = std::make_unique<KxEqualPoints>(project, KxEqualPoints::kPositions);
    // The negative height tolerance switches the comparison of heights off. Points 1 and 2 are 1 m
    // apart and within 1.5 m; point 3 is far away and joins no group.
    ASSERT_EQ(task->GroupByPosition(1.5, -1.0, 0, 0), 1);
    // An average is not a merge: each member receives the mean position of (0.0 + 1.0) / 2 = 0.5
    // but remains a point with its own name and height.
    ASSERT_TRUE(task->AverageInGroup(1, KxEqualPoints::kAveragePosition, feedback));
    for (std::int64_t index : {0, 1}) {
        const tagPTITEM p = Item(task->FindCurrentPoint(index));
        EXPECT_NEAR(p.x, 0.5, 1e-12) << index;
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(QString::fromUtf16(p.name, 16).trimmed(), index == 0 ? QStringLiteral("1") : QStringLiteral("2"));
        EXPECT_EQ(p.z, index == 0 ? 10.0 : 12.0) << "heights stay";
    }
    // The height mode also applies to averages: the higher of 10.0 and 12.0 goes to both points.
    task->heightMode = KxEqualPoints::kHighestHeight;
    ASSERT_TRUE(task->AverageInGroup(1, KxEqualPoints::kAverageHeight, feedback));
    EXPECT_EQ(Item(task->FindCurrentPoint(0)).z, 12.0);
    EXPECT_EQ(Item(task->FindCurrentPoint(1)).z, 12.0);
    ASSERT_EQ(task->CommitToProject(feedback), 1);
    EXPECT_EQ(project.GetPointCount(), 3) << "both remain in the project";
    EXPECT_NEAR(project.GetPoint3D(1).x, 0.5, 1e-12);
}

TEST_F(KxEqualPointsTest, AHeightAverageNeedsAHeight)
{
    kxcoortest::AddPoints(project, {P("1", 0.0, 0.0, 0.0, 3), P("2", 0.01, 0.0, 0.0, 3)});
    task = std::make_unique<KxEqualPoints>(project, KxEqualPoints::kPositions);
    ASSERT_EQ(task->GroupByPosition(0.05, -1.0, 0, 0), 1);
    // No member has a valid height, so there is nothing to average: the call fails with one
    // message.
    EXPECT_FALSE(task->AverageInGroup(1, KxEqualPoints::kAverageHeight, feedback));
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxEqualPointsTest, PositionGroupsHoldAtTheToleranceAndCompareHeightsOnlyWhenAsked)
{
    // Pairs 0.05 m apart (at the tolerance) and 0.0501 m apart; heights 0.2 m apart; a pair without heights.
    kxcoortest::AddPoints(project, {P("1", 100.0, 0.0, 10.0), P("2", 100.05, 0.0, 10.2),
                                    P("3", 200.0, 0.0, 10.0), P("4", 200.0501, 0.0, 10.0),
                                    P("5", 300.0, 0.0, 0.0, 3), P("6", 300.0, 0.03, 0.0, 3)});
    struct Case
    {
        const char* what;
        double vt;
        std::int64_t groups;
        std::int64_t points;
    };
    const Case cases[] = {
        {"plan only: the pair at the tolerance and the 2D pair", -1.0, 2, 4},
        {"heights compared: the pair 0.2 m apart in height falls out", 0.1, 1, 2},
        {"heights within the height tolerance", 0.25, 2, 4},
    };
    // A task of its own for each case, all on the same unchanged project. At 0.1 m the pair 1 and
    // 2 drops out for its 0.2 m in height and only 5 and 6 remain. The working store holds just
    // the points of groups, which is why its count can be checked.
    for (const Case& c : cases) {
        KxEqualPoints t(project, KxEqualPoints::kPositions);
        EXPECT_EQ(t.GroupByPosition(0.05, c.vt, 0, 0), c.groups) << c.what;
        EXPECT_EQ(t.GetWorkStore()->GetCount(), c.points) << c.what;
        EXPECT_EQ(t.FindCurrentPoint(2), -1) << c.what << ": 0.1 mm beyond the tolerance";
    }
}

TEST_F(KxEqualPointsTest, TheToleranceQuestionRepeatsOrCancels)
{
    // The points are 0.3 m apart. The first answer of 0.1 m finds no group and leads to the
    // question whether to try again; the second answer of 0.5 m finds the pair.
    kxcoortest::AddPoints(project, {P("1", 0.0, 0.0), P("2", 0.3, 0.0)});
    KxEqualPoints t(project, KxEqualPoints::kPositions);
    int asked = 0;
    feedback.DecideWith([&asked](KxDecision& decision) {
        auto* tolerance = dynamic_cast<KxEqualPosDecision*>(&decision);
        if (!tolerance) return false;
        tolerance->hzTolerance = ++asked == 1 ? 0.1 : 0.5;
        return true;
    });
    feedback.AnswerNext(1); // "&Neuer Versuch"
    EXPECT_EQ(t.GroupByPosition(feedback), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(feedback.Questions().size(), 1);

    // A declined decision gives -1, which a caller can tell apart from a search that found no
    // groups.
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(t.GroupByPosition(feedback), -1) << "cancelled";
}

TEST_F(KxEqualPointsTest, TheQuestionsAtOkCountTheUncheckedRows)
{
    KxEqualPoints& t = Names({P("A", 0.0, 0.0), P("A", 1.0, 0.0), P("A", 2.0, 0.0)});
    // With all rows checked nothing would be deleted, so the answer is yes without a question.
    EXPECT_TRUE(t.ConfirmChecks(feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    t.SetChecked(t.FindCurrentPoint(1), false);
    t.SetChecked(t.FindCurrentPoint(2), false);
    feedback.AnswerNext(-2);
    // Two of three rows are unchecked and the question names that number. The answer -2 makes the
    // call return false.
    EXPECT_FALSE(t.ConfirmChecks(feedback));
    EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("2 Punkte sind ohne")));
    // With the last check gone a different question appears, since no point of the list would
    // remain. Answering 1 lets the user go on even then.
    t.SetChecked(t.FindCurrentPoint(0), false);
    feedback.AnswerNext(1);
    EXPECT_TRUE(t.ConfirmChecks(feedback));
    EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("Es wurde kein Punkt")));
}

TEST_F(KxEqualPointsTest, TheFirstGroupPointsAreCheckedAlone)
{
    KxEqualPoints& t = Names({P("A", 0.0, 0.0), P("A", 1.0, 0.0), P("B", 2.0, 0.0), P("B", 3.0, 0.0)});
    // The first row of each group stays checked and the others lose their check, so a commit would
    // keep one point for each name.
    t.SelectGroupFirsts();
    std::vector<bool> checks;
    for (const KxEqualPoints::Row& row : t.GetRows())
        checks.push_back(row.checked);
    EXPECT_EQ(checks, (std::vector<bool>{true, false, true, false}));
}

TEST_F(KxEqualPointsTest, TheCommitKeepsTheFirstOfAMergeDeletesTheOthersAndUndoesInOneStep)
{
    // Project indices: X has 0, 2 and 3, K has 1, Y has 4 and 5. The merge removes 2 and 3 and the
    // unchecked row removes 5, which leaves X, K and Y at 0, 1 and 2.
    KxEqualPoints& t = Names({P("X", 0.0, 0.0, 1.0), P("K", 50.0, 0.0), P("X", 0.02, 0.0, 1.0), P("X", 0.04, 0.0, 1.0),
                              P("Y", 70.0, 0.0), P("Y", 80.0, 0.0)});
    // K belongs to no group. It is selected beforehand to show that the commit replaces the
    // selection instead of adding to it.
    project.SetPointSel(1, 1);
    ASSERT_GE(t.MergeGroup(1, t.FindCurrentPoint(0), 1, feedback), 0);
    t.SetChecked(t.FindCurrentPoint(5), false);
    ASSERT_EQ(t.CommitToProject(feedback), 1);
    ASSERT_EQ(project.GetPointCount(), 3);
    EXPECT_EQ(project.GetPointName(0, 0), QStringLiteral("X"));
    EXPECT_NEAR(project.GetPoint3D(0).x, 0.02, 1e-12);
    EXPECT_EQ(project.GetPointName(1, 0), QStringLiteral("K"));
    EXPECT_EQ(project.GetPointName(2, 0), QStringLiteral("Y"));
    EXPECT_EQ(project.GetPoint3D(2).x, 70.0) << "the unchecked Y is deleted";
    // The points that remain of the list are the selection: the merged X and the kept Y, not K.
    EXPECT_EQ(project.IsSelPoint(0), 1);
    EXPECT_EQ(project.IsSelPoint(1), 0);
    EXPECT_EQ(project.IsSelPoint(2), 1);
    EXPECT_EQ(project.IsLocked(), 0) << "the lock is as before";

    // A single call has to bring back the three deleted points, the old position of the first X
    // and the order of storage.
    project.Undo();
    ASSERT_EQ(project.GetPointCount(), 6);
    const double xs[] = {0.0, 50.0, 0.02, 0.04, 70.0, 80.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(project.GetPoint3D(i).x, xs[i]) << i;
}

TEST_F(KxEqualPointsTest, APolylineThroughMergedPointsRunsThroughTheSurvivor)
{
    kxcoortest::AddPoints(project, {P("S", 0.0, 0.0), P("M", 10.0, 0.0), P("M", 10.01, 0.0), P("E", 20.0, 5.0)});
    const std::int64_t entry = project.GetObjTypeIndex(QString());
    const QString name = QStringLiteral("L");
    ASSERT_TRUE(project.StartLine(static_cast<int>(entry), &name, QString()));
    // The two M are not neighbours on the line: a leg from a point to itself is never made.
    for (std::int64_t point : {0, 1, 3, 2})
        project.ContinueLine(point);
    ASSERT_TRUE(project.EndLine(1));
    task = std::make_unique<KxEqualPoints>(project, KxEqualPoints::kNames);
    ASSERT_TRUE(task->BuildFromMultipleNames());
    ASSERT_EQ(task->GroupByName(), 1);
    ASSERT_GE(task->MergeGroup(1, task->FindCurrentPoint(1), 1, feedback), 0);
    ASSERT_EQ(task->CommitToProject(feedback), 1);
    ASSERT_EQ(project.GetPointCount(), 3) << feedback.Messages().join(u'/').toStdString();
    const std::int64_t line = project.GetLineIndex(name);
    ASSERT_EQ(project.GetLineVertexCount(line), 4);
    EXPECT_EQ(project.GetPointName(project.GetLineVertex(line, 1), 0), QStringLiteral("M"));
    EXPECT_EQ(project.GetLineVertex(line, 1), project.GetLineVertex(line, 3));
    // The mean of 10.0 and 10.01. The line holds references to points, so its vertices move with
    // the surviving point.
    EXPECT_NEAR(project.GetPoint3D(project.GetLineVertex(line, 1)).x, 10.005, 1e-12);
    EXPECT_EQ(project.GetPointName(project.GetLineVertex(line, 2), 0), QStringLiteral("E"));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no polyline loses a vertex";
}
} // namespace kxequalpointstest

namespace kxequalpointstest
{
TEST_F(KxEqualPointsTest, ACommitStoppedPartWayLeavesTheProjectAsItWas)
{
    // Neighbouring vertices on the two M: the polyline loses a vertex, which the user is asked about.
    kxcoortest::AddPoints(project, {P("S", 0.0, 0.0), P("M", 10.0, 0.0), P("M", 10.01, 0.0), P("E", 20.0, 5.0),
                                    P("Z", 30.0, 0.0)});
    const std::int64_t entry = project.GetObjTypeIndex(QString());
    const QString name = QStringLiteral("L");
    ASSERT_TRUE(project.StartLine(static_cast<int>(entry), &name, QString()));
    // Here the line runs S, M, M, E. Merging the two M puts the same point on neighbouring
    // vertices, one of which has to go.
    for (std::int64_t point : {0, 1, 2, 3})
        project.ContinueLine(point);
    ASSERT_TRUE(project.EndLine(1));
    // An earlier step of the user, which the failed commit must not take back.
    ASSERT_EQ(project.DeletePoint(4, 0, feedback), 1);
    ASSERT_EQ(project.GetPointCount(), 4);
    struct Case
    {
        const char* what;
        int stopAt;      // progress call that stops, 0 none
        int lineAnswer;  // answer to the question about the changed polyline
    };
    const Case cases[] = {{"the polyline change refused", 0, -2},
                          {"stopped before anything was written", 1, 1},
                          {"stopped after the surviving point was written", 3, 1}};
    for (const Case& c : cases) {
        // Fresh feedback for each case, so that the progress calls are counted from the start and
        // the answers do not carry over.
        KxRecordingFeedback asked;
        asked.StopAtProgress(c.stopAt);
        asked.SetDefaultAnswer(c.lineAnswer);
        KxEqualPoints t(project, KxEqualPoints::kNames);
        ASSERT_TRUE(t.BuildFromMultipleNames());
        ASSERT_EQ(t.GroupByName(), 1);
        ASSERT_GE(t.MergeGroup(1, t.FindCurrentPoint(1), 0, asked), 0);
        // A commit that was refused or stopped returns 0. The checks below must hold even when a
        // point had already been written, so a partial commit has to be taken back completely,
        // including the lock. The next case relies on this, as it starts from the same project.
        EXPECT_EQ(t.CommitToProject(asked), 0) << c.what;
        ASSERT_EQ(project.GetPointCount(), 4) << c.what;
        EXPECT_EQ(project.GetPoint3D(1).x, 10.0) << c.what;
        EXPECT_EQ(project.GetPoint3D(2).x, 10.01) << c.what;
        EXPECT_EQ(project.GetLineVertexCount(project.GetLineIndex(name)), 4) << c.what;
        EXPECT_EQ(project.IsLocked(), 0) << c.what;
    }
    // If a failed commit had left a step of its own behind, this call would take back that step
    // and Z would stay deleted.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), 5) << "the earlier deletion is still the last step";
}
} // namespace kxequalpointstest

namespace kxequalpointstest
{
/// The groups of equal positions by comparing every pair: seeds in the order of east values, each unmarked seed
/// taking every later unmarked point within the tolerances. Group number -> project indices.
std::map<std::int64_t, std::set<std::int64_t>> AllPairsGroups(const std::vector<PointSpec>& points, double hz,
                                                              double vt)
{
    std::vector<std::int64_t> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int64_t>(i);
    // The sort has no rule for equal east values, so the result is definite only for points whose
    // east values all differ.
    std::sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) { return points[a].x < points[b].x; });
    std::vector<bool> marked(points.size(), false);
    std::map<std::int64_t, std::set<std::int64_t>> groups;
    std::int64_t group = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PointSpec& p = points[order[k]];
        // A point that was taken by an earlier seed does not become a seed. Groups therefore do
        // not grow in chains: at 0.0, 0.2 and 0.4 with a tolerance of 0.3, the first takes the
        // second, and the third stays alone although it is near the second.
        if (marked[order[k]]) continue;
        std::set<std::int64_t> members;
        for (std::size_t l = k + 1; l < order.size(); ++l) {
            const PointSpec& q = points[order[l]];
            // Only a larger distance excludes a point, so one exactly at the tolerance belongs to
            // the group.
            if (marked[order[l]] || std::hypot(q.x - p.x, q.y - p.y) > hz) continue;
            // A height tolerance of zero or less leaves heights out, which matches the -1.0 passed
            // to GroupByPosition.
            if (vt > 0 && std::fabs(q.z - p.z) > vt) continue;
            members.insert(order[l]);
        }
        // A seed without partners gets no number, so the groups are numbered without gaps.
        if (members.empty()) continue;
        members.insert(order[k]);
        for (std::int64_t m : members)
            marked[m] = true;
        groups[++group] = members;
    }
    return groups;
}

TEST_F(KxEqualPointsTest, PositionGroupsAreThoseOfComparingEveryPair)
{
    // East values 13 mm apart in random order, so that the order of east values is the same for any comparison
    // tolerance of the store below that; north and height at random.
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> place(0.0, 20.0);
    std::uniform_real_distribution<double> height(0.0, 0.5);
    std::vector<int> east(1500);
    for (std::size_t i = 0; i < east.size(); ++i)
        east[i] = static_cast<int>(i);
    // Storage order and east order now differ, so a search that relied on the order of storage
    // would be found out.
    std::shuffle(east.begin(), east.end(), random);
    std::vector<PointSpec> points;
    // The temporary name text lives until the end of the statement, and P has copied it into a
    // QString by then.
    for (int i = 0; i < 1500; ++i)
        points.push_back(P(QString::number(i).toLatin1().constData(), 0.013 * east[i], place(random), height(random)));
    kxcoortest::AddPoints(project, points);
    for (const double vt : {-1.0, 0.2}) {
        const auto expected = AllPairsGroups(points, 0.3, vt);
        ASSERT_GT(expected.size(), 100u) << "a fixture with many groups";
        KxEqualPoints t(project, KxEqualPoints::kPositions);
        ASSERT_EQ(t.GroupByPosition(0.3, vt, 0, 0), static_cast<std::int64_t>(expected.size())) << vt;
        std::map<std::int64_t, std::set<std::int64_t>> numbered;
        // Slot 3 holds the group number and slot 0 the project index, which is also the position
        // in the list of points.
        for (std::int64_t i = 0; i < t.GetWorkStore()->GetCount(); ++i)
            numbered[t.Slot(i, 3)].insert(t.Slot(i, 0));
        // The members of the groups, whatever their numbers.
        std::set<std::set<std::int64_t>> found, wanted;
        for (const auto& [group, members] : numbered)
            found.insert(members);
        for (const auto& [group, members] : expected)
            wanted.insert(members);
        // The sets compared next would hide a group that occurs twice, so the number of groups is
        // compared on the maps.
        EXPECT_EQ(numbered.size(), expected.size()) << vt;
        EXPECT_EQ(found, wanted) << vt;
    }
}
} // namespace kxequalpointstest

namespace kxequalpointstest
{
TEST_F(KxEqualPointsTest, UniqueNamesComeBackOnlyWhenNoEqualNamesAreLeft)
{
    KxCoreServices& services = KxCoreServices::Get();
    // The settings belong to the whole process, not to this project. The old value is kept and put
    // back after the cases, so that later tests find the setting as it was.
    const int previous = services.GetSetting(50);
    struct Case
    {
        const char* what;
        bool mergeBoth;
        int unique;     // the setting after the commit
        int questions;  // question 11370 about purging the names left
    };
    const Case cases[] = {{"every group merged", true, 1, 0}, {"a group left, purging refused", false, 0, 1}};
    for (const Case& c : cases) {
        KxCoorBase local;
        kxcoortest::AddPoints(local, {P("A", 0.0, 0.0), P("A", 0.01, 0.0), P("B", 5.0, 0.0), P("B", 5.01, 0.0)});
        // The value comes first and the number of the setting second. Each case begins with unique
        // names switched on.
        services.SetSetting(1, 50);
        KxRecordingFeedback asked;
        asked.SetDefaultAnswer(-2); // "&Nein"
        KxEqualPoints t(local, KxEqualPoints::kNames);
        ASSERT_TRUE(t.BuildFromMultipleNames());
        ASSERT_EQ(t.GroupByName(), 2);
        ASSERT_GE(t.MergeGroup(1, t.FindCurrentPoint(0), 0, asked), 0);
        // Without this second merge the two B keep their equal names. The commit then asks about
        // purging them, and the refusal leaves the setting at 0, because unique names would not be
        // true of the project.
        if (c.mergeBoth) {
            ASSERT_GE(t.MergeGroup(2, t.FindCurrentPoint(2), 0, asked), 0);
        }
        ASSERT_EQ(t.CommitToProject(asked), 1) << c.what;
        EXPECT_EQ(services.GetSetting(50), c.unique) << c.what;
        EXPECT_EQ(asked.Questions().size(), c.questions) << c.what;
    }
    services.SetSetting(previous, 50);
}
} // namespace kxequalpointstest
