// The point edits of a project: every primitive is undone to the exact model before it and redone to the exact
// model after it, with the undo results the views rely on; deletions with polylines, without undo and refused;
// a point merged by the store on insertion; adding and merging points; a long random sequence undone completely.
//
// The fixture (KxCoorEditTestSupport.h): points "1".."20" at indices 0..19, L1 = [3, 5, 7], L2 = [10, 11].

#include "KxCoorEditTestSupport.h"

#include "testsupport/KxRecordingFeedback.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "app/KxCoreServices.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace
{

/// A test project with the fixture and a feedback that answers every question with the first button.
struct KxPointEditProject
{
    // The undo memory of this base gets the address of the feedback below, so a project has to
    // stay where it was built and is not to be copied or moved.
    KxCoorBase base;
    KxRecordingFeedback feedback;

    // A count of 20 gives the full fixture. The tests also ask for 0, to have a store whose
    // indices start with their own points, and for 4, to keep it short.
    explicit KxPointEditProject(int count = 20)
    {
        kxcooredittest::FillProject(base, count);
        // A question for which no answer was queued with AnswerNext is answered 1, so the edits go
        // through unless a test asks for a refusal.
        feedback.SetDefaultAnswer(1);
        base.GetUndo()->SetProjectFeedback(&feedback);
    }
    void Select(std::int64_t index) { base.SetPointSel(index, 1); }
    /// The point under a new name, through the primitive as a rename does it; the resulting index.
    std::int64_t Rename(std::int64_t index, const QString& name, int* mode)
    {
        // The item starts as a full copy of the stored point and only its name is changed, so
        // coordinates, validity and user slots reach the primitive as they were.
        auto item = std::make_unique<tagPTITEM>();
        base.GetPointArray()->GetPoint(index, item.get());
        kxcooredittest::StoredName(name, item->name);
        // Neither an index nor the -1 of a refused edit, so a result that was never written shows
        // up in the comparison.
        std::int64_t result = -2;
        base.ReplacePoint(index, std::move(item), -1, 1, mode, nullptr, &result, feedback);
        return result;
    }
    /// "name@x" of every point named 3, 9 or 10 and of every point whose new name holds an "A", in store order.
    QStringList RenameWitnesses()
    {
        // The fixture puts the point of index i at x = 1000 + 10 * i, so the x beside a name tells
        // which original point is standing there: "9@1020" is the former point "3" (index 2) under
        // its new name.
        QStringList seen;
        KxPointArray* store = base.GetPointArray();
        tagPTITEM point;
        for (std::int64_t i = 0; i < store->GetCount(); ++i) {
            store->GetPoint(i, &point);
            // The name is read as 16 characters and its padding is cut off, otherwise the
            // comparisons with "3", "9" and "10" would miss.
            const QString name = QString::fromUtf16(point.name, 16).trimmed();
            // The letter catches the free name "3A" that the dialog test gives; the fixture's own
            // names are plain numbers and do not match it.
            if (name == u"3" || name == u"9" || name == u"10" || name.contains(u'A'))
                seen << QStringLiteral("%1@%2").arg(name).arg(point.x, 0, 'f', 0);
        }
        return seen;
    }
};

/// Switches the core setting UNIQUE for the life of the object.
struct KxUniqueNames
{
    // The setting is held by the core services and outlives a project. The destructor puts it back
    // to 0, also when a failed assertion leaves the test early, so later tests start with UNIQUE
    // off.
    explicit KxUniqueNames(int on) { KxCoreServices::Get().SetSetting(on, KxCoreServices::kUnique); }
    ~KxUniqueNames() { KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique); }
};

// One row of the undo table: an edit that has to leave exactly one undo step, and what Undo and
// Redo return for that step.
struct KxPointEditCase
{
    const char* name;
    // Runs between the two snapshots; whatever it changes in the snapshot must be taken back by a
    // single Undo.
    std::function<void(KxPointEditProject&)> edit;
    // The rows follow one pattern: index + 2 of a point that came back or changed, and 1 when the
    // step only took points away. Undoing the deletion of point 9 gives 11, redoing it gives 1;
    // for several points the highest index counts, so 3 and 17 give 19.
    std::int64_t undoResult;
    std::int64_t redoResult;
    /// What happens before the snapshot, when anything.
    std::function<void(KxPointEditProject&)> prepare = {};
};
} // namespace

// Each row runs on a project of its own through edit, undo and redo. The model is compared as a
// whole after both, so a polyline or a neighbouring point left wrong fails the row as much as the
// edited point does.
TEST(KxCoorPointEditsTest, EveryPrimitiveUndoesToTheSnapshotAndRedoesToTheEditedModel)
{
    // In the calls of ReplacePoint, index -1 inserts and a null item deletes. The fourth argument
    // is 1 in the edits that are undone and 0 in the preparing insertion of the last row.
    const KxPointEditCase cases[] = {
        {"insert point 12",
         [](KxPointEditProject& p) {
             // Position 12 lies above the last vertex of L2 (index 11), so the points 12 to 19
             // move up while the indices of both polylines remain valid.
             p.base.ReplacePoint(-1, kxcooredittest::MakeItem(QStringLiteral("N"), 5.0, 6.0, 7.0), 12, 1, nullptr, nullptr, nullptr,
                                 p.feedback);
         },
         1, 14},
        {"move vertex point 5",
         [](KxPointEditProject& p) {
             // Index 5 is the middle vertex of L1. The name "6" is kept and the position goes from
             // (1050, 2025) to (1055, 2030).
             p.base.ReplacePoint(5, kxcooredittest::MakeItem(QStringLiteral("6"), 1055.0, 2030.0, 1.0), 0, 1, nullptr, nullptr,
                                 nullptr, p.feedback);
         },
         7, 7},
        {"rename point 8",
         [](KxPointEditProject& p) {
             // The coordinates are those the fixture gives index 8, so the name is the only
             // change.
             p.base.ReplacePoint(8, kxcooredittest::MakeItem(QStringLiteral("X9"), 1080.0, 2040.0, 108.0), 0, 1, nullptr, nullptr,
                                 nullptr, p.feedback);
         },
         10, 10},
        {"replace by an item without height",
         [](KxPointEditProject& p) {
             // The last argument is the validity: 3 stands for position without height, where the
             // fixture point has 7. Undo has to bring the height back as well as the validity.
             p.base.ReplacePoint(0, kxcooredittest::MakeItem(QStringLiteral("1"), 1000.0, 2000.0, 0.0, 3), 0, 1, nullptr, nullptr,
                                 nullptr, p.feedback);
         },
         2, 2},
        {"delete point 9 through the primitive",
         [](KxPointEditProject& p) {
             // Index 9 is no vertex, but L2 starts right above it at 10, so its indices have to go
             // down by one and up again on undo.
             p.base.ReplacePoint(9, nullptr, 0, 1, nullptr, nullptr, nullptr, p.feedback);
         },
         11, 1},
        {"delete a vertex of a three-vertex polyline",
         [](KxPointEditProject& p) { EXPECT_EQ(p.base.DeletePoint(5, 0, p.feedback), 1); }, 7, 1},
        {"delete a vertex of a two-vertex polyline",
         [](KxPointEditProject& p) { EXPECT_EQ(p.base.DeletePoint(11, 0, p.feedback), 1); }, 13, 1},
        {"delete the selected points 3 and 17",
         [](KxPointEditProject& p) {
             // Index 3 is a vertex of L1 and 17 belongs to no polyline, so one undo step has to
             // cover a line change and two deletions.
             p.Select(3);
             p.Select(17);
             EXPECT_EQ(p.base.DeleteSelPoints(0, p.feedback), 1);
         },
         19, 1},
        {"delete selected points that empty a polyline",
         [](KxPointEditProject& p) {
             // Taking 10 from L2 leaves one vertex and removes the line, while L1 only loses its
             // vertex 5. The higher point is selected first, yet the undo result is still 12, from
             // index 10.
             p.Select(10);
             p.Select(5);
             EXPECT_EQ(p.base.DeleteSelPoints(0, p.feedback), 1);
         },
         12, 1},
        {"add a new point",
         [](KxPointEditProject& p) {
             // The buffer holds 16 characters and the terminator. "A1" is not in the fixture, and
             // the new point is appended behind index 19, hence 20 and a redo result of 22.
             char16_t name[17] = u"A1";
             EXPECT_EQ(p.base.AddNewPoint(name, 1.0, 2.0, 3.0, 7, tag_OBJINFO{}, 1, nullptr, 0, p.feedback), 20);
         },
         1, 22},
        {"merge two points of one name",
         [](KxPointEditProject& p) { EXPECT_EQ(p.base.MergePoints(0.01, 0.01, 0, 0, p.feedback), 1); }, 22, 5,
         [](KxPointEditProject& p) {
             // A second "4" lies 4 mm beside index 3, inside the merge tolerance of 0.01, and gets
             // index 20. Undo reports that point as 22, redo reports the kept one as 5.
             p.base.ReplacePoint(-1, kxcooredittest::MakeItem(QStringLiteral("4"), 1030.004, 2015.0, 103.0), -1, 0, nullptr, nullptr,
                                 nullptr, p.feedback);
         }},
    };
    for (const KxPointEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointEditProject project;
        // This must come before the first snapshot, since undo leads back to the prepared model
        // and not to the bare fixture.
        if (c.prepare)
            c.prepare(project);
        const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
        c.edit(project);
        const kxcooredittest::Snapshot after = kxcooredittest::Take(project.base);
        // An edit that changed nothing would pass both comparisons below without testing anything,
        // so the row stops here.
        ASSERT_NE(before, after);
        const std::int64_t undone = project.base.Undo();
        EXPECT_EQ(kxcooredittest::Take(project.base), before) << kxcooredittest::Diff(kxcooredittest::Take(project.base), before);
        const std::int64_t redone = project.base.Redo();
        EXPECT_EQ(kxcooredittest::Take(project.base), after) << kxcooredittest::Diff(kxcooredittest::Take(project.base), after);
        // The return values are checked after the models, so the output shows a wrong model first
        // and then a wrong number.
        EXPECT_EQ(undone, c.undoResult);
        EXPECT_EQ(redone, c.redoResult);
    }
}

// Follows the indices of both polylines by hand through two deletions, the second of which leaves
// L2 with too few vertices.
TEST(KxCoorPointEditsTest, DeletingAVertexRenumbersOrRemovesThePolylines)
{
    KxPointEditProject project;
    ASSERT_EQ(project.base.DeletePoint(5, 0, project.feedback), 1);
    ASSERT_EQ(project.base.GetLineCount(), 2);
    // Vertex 5 is gone from [3, 5, 7] and 7 has become 6. The section from the fourth field on is
    // the vertex list of the description.
    EXPECT_EQ(kxcooredittest::DescribeLine(*project.base.GetLine(0)).section(u'|', 3), QStringLiteral(" 3 6"));
    // L2 lost no vertex; its indices 10 and 11 moved down because a point below them went.
    EXPECT_EQ(kxcooredittest::DescribeLine(*project.base.GetLine(1)).section(u'|', 3), QStringLiteral(" 9 10"));
    // Only L1 counts as changed in the question. The mere renumbering of L2 is not reported, so
    // the message speaks of one line.
    ASSERT_EQ(project.feedback.Questions().size(), 1);
    EXPECT_EQ(project.feedback.Questions()[0].question.Message(),
              QStringLiteral("Die Punktlöschung hat die Änderung von 1 Linien zur Folge."));

    // After the first deletion index 9 is the first vertex of L2, the former point 10.
    ASSERT_EQ(project.base.DeletePoint(9, 0, project.feedback), 1);
    EXPECT_EQ(project.base.GetLineCount(), 1) << "L2 kept one vertex and is removed";
}

// A refusal at either question must leave no trace: the function returns 0, the snapshot is the
// same, and no undo step exists, not even an empty one.
TEST(KxCoorPointEditsTest, RefusingTheQuestionChangesNothing)
{
    struct Case
    {
        const char* name;
        bool selected;
        // In the order the questions come up. The number of answers is also the number of
        // questions expected, so the third row proves that the group question follows an accepted
        // line question.
        std::vector<std::int64_t> answers;
    };
    const Case cases[] = {
        {"one point, \"Abbrechen\"", false, {-2}},
        {"selected points, \"Abbrechen\"", true, {-2}},
        {"selected points, the group declined", true, {1, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointEditProject project;
        // With a limit of 1 a single deleted vertex is already enough to bring up the group
        // question, provided the line question was accepted.
        project.base.GetUndo()->SetGroupSize(1);
        for (const std::int64_t answer : c.answers)
            project.feedback.AnswerNext(answer);
        // Index 7 is the last vertex of L1, so the line question has to come. Selecting happens
        // before the snapshot, so the selection belongs to the state that must be kept.
        project.Select(7);
        const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
        const int done = c.selected ? project.base.DeleteSelPoints(0, project.feedback)
                                    : project.base.DeletePoint(7, 0, project.feedback);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(kxcooredittest::Take(project.base), before);
        EXPECT_EQ(project.base.CanUndo(), 0);
        EXPECT_EQ(project.feedback.Questions().size(), c.answers.size());
    }
}

// Going on without undo must still treat the polylines as the recorded way does: indices move
// down, lines that become too short go, and the selection is empty afterwards.
TEST(KxCoorPointEditsTest, SelectedPointsDeletedWithoutUndoKeepEveryPolylineRight)
{
    KxPointEditProject project;
    // A limit of 2 is small enough for this deletion to run into the group question, which the
    // second queued answer settles.
    project.base.GetUndo()->SetGroupSize(2);
    project.feedback.AnswerNext(1);  // L2 changes: OK
    project.feedback.AnswerNext(-2); // the group-size question: go on without undo
    project.Select(4);
    project.Select(10);
    ASSERT_EQ(project.base.DeleteSelPoints(0, project.feedback), 1);
    KxPointArray* store = project.base.GetPointArray();
    EXPECT_EQ(store->GetCount(), 18);
    // Index 4 was deleted, so the former index 5, the point "6", has moved into its place.
    EXPECT_EQ(store->GetName(4).trimmed(), QStringLiteral("6"));
    // L1 [3, 5, 7] holds no deleted point, but its indices move down past point 4; L2 kept one vertex.
    ASSERT_EQ(project.base.GetLineCount(), 1);
    // In [3, 5, 7] only point 4 counts: 3 stays, 5 becomes 4 and 7 becomes 6. The other deleted
    // point, 10, lies above all three.
    EXPECT_EQ(kxcooredittest::DescribeLine(*project.base.GetLine(0)).section(u'|', 3), QStringLiteral(" 3 4 6"));
    EXPECT_EQ(project.base.GetSelPointCount(), 0);
    EXPECT_EQ(project.base.CanUndo(), 0);
}

// An insertion can end as a change of an existing point. Undo then has to restore that point's old
// values and must not remove a point.
TEST(KxCoorPointEditsTest, PointMergedByTheStoreOnInsertionIsRestoredByUndo)
{
    KxPointEditProject project;
    // Empties the memory, so the Undo below can only refer to the insertion.
    project.base.GetUndo()->Clear(0);
    KxPointArray* store = project.base.GetPointArray();
    const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
    // The same point again with a value in a free user slot: the store merges it into point 3.
    auto item = kxcooredittest::FixturePoint(3);
    // Name and coordinates equal those of index 3; the user slot is the only new information and
    // must end up in the existing point.
    item->userSlots[4] = 77;
    std::int64_t result = -1;
    EXPECT_EQ(project.base.ReplacePoint(-1, std::move(item), -1, 1, nullptr, nullptr, &result, project.feedback),
              nullptr);
    // The index of the existing point is reported, not the 20 an appended point would have had.
    EXPECT_EQ(result, 3);
    EXPECT_EQ(store->GetCount(), 20);
    EXPECT_EQ(store->GetUserData(3, 4), 77u);
    // 3 + 2, the result of a changed point. An undone insertion would have given 1.
    EXPECT_EQ(project.base.Undo(), 5);
    EXPECT_EQ(kxcooredittest::Take(project.base), before);
    EXPECT_EQ(store->GetUserData(3, 4), 0u);
}

// Three calls on one project: the first adds a point, the two others are turned down for different
// reasons and return -1.
TEST(KxCoorPointEditsTest, AddNewPointNamesActivatesAndStopsOnASkippedPoint)
{
    KxPointEditProject project;
    // An empty name makes the project choose one. The fixture uses "1" to "20", and the expected
    // choice is "101".
    char16_t unnamed[17] = u"";
    const std::int64_t index =
        project.base.AddNewPoint(unnamed, 1.0, 2.0, 3.0, 7, tag_OBJINFO{}, 1, nullptr, 0, project.feedback);
    EXPECT_EQ(index, 20);
    EXPECT_EQ(project.base.GetPointName(index, 0), QStringLiteral("101"));
    EXPECT_EQ(project.base.GetActivePoint(), index);

    char16_t outside[17] = u"FAR";
    // The x value brings up the range question. No answer is queued, so the default answer 1
    // applies, and here it cancels.
    EXPECT_EQ(project.base.AddNewPoint(outside, -9000001.0, 2.0, 3.0, 7, tag_OBJINFO{}, 1, nullptr, 0,
                                       project.feedback),
              -1)
        << "the range question answered with \"&Abbrechen\"";

    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    int mode = 14; // skip a new point of an existing name
    char16_t again[17] = u"7";
    // The name "7" exists at index 6. With UNIQUE on, the preset mode decides without a question
    // and the new point is dropped.
    EXPECT_EQ(project.base.AddNewPoint(again, 5.0, 5.0, 5.0, 7, tag_OBJINFO{}, 1, &mode, 0, project.feedback), -1);
    KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    // 20 points of the fixture and the one named "101"; neither refused call left a point behind.
    EXPECT_EQ(project.base.GetPointArray()->GetCount(), 21);
}

// Of three points "6" only the two close ones may become one, and a line through the vanished
// point has to follow to the kept one.
TEST(KxCoorPointEditsTest, MergeKeepsOnePointOfAGroupAndLeavesTheFarOne)
{
    KxPointEditProject project;
    KxPointArray* store = project.base.GetPointArray();
    // Two more points "6" (index 5 is a vertex of L1): one 8 mm off, one far away.
    store->AddPoint(kxcooredittest::MakeItem(QStringLiteral("6"), 1050.008, 2025.0, 105.002).get(), -1, nullptr, 1);
    // The points go straight into the store and get the indices 20 and 21. This one is 450 m away,
    // far outside the tolerance, though its name is the same.
    store->AddPoint(kxcooredittest::MakeItem(QStringLiteral("6"), 1500.0, 2500.0, 105.0).get(), -1, nullptr, 1);
    // The line starts at 20, the point that will be merged away, and ends at the fixture point 0.
    kxcooredittest::AddLine(project.base, QStringLiteral("L3"), {20, 0});
    project.base.LockView(0);

    ASSERT_EQ(project.base.MergePoints(0.01, 0.01, 0, 0, project.feedback), 1);
    EXPECT_EQ(store->GetCount(), 21);
    std::int64_t range[2] = {0, 0};
    project.base.GetPointIndex(QStringLiteral("6"), range);
    // The range holds the first and the last place of the name, both included, so a difference of
    // 1 means two points.
    EXPECT_EQ(range[1] - range[0], 1) << "the merged point and the far one";
    tagPTITEM kept;
    store->GetPoint(5, &kept);
    // The kept point gets the mean of both: (1050.000 + 1050.008) / 2 = 1050.004, and for the
    // height (105.000 + 105.002) / 2 = 105.001.
    EXPECT_NEAR(kept.x, 1050.004, 1e-9);
    EXPECT_NEAR(kept.z, 105.001, 1e-9);
    // L3 ran through the merged-away point; it now runs through the kept one.
    EXPECT_EQ(kxcooredittest::DescribeLine(*project.base.GetLine(2)).section(u'|', 3), QStringLiteral(" 5 0"));
    EXPECT_EQ(project.base.GetSelPointCount(), 0);
}

// With the fourth argument 1 no point disappears: both take the mean position and keep their own
// heights, which differ by 2 m here.
TEST(KxCoorPointEditsTest, MergeOfPositionsOnlyAveragesThePositionAndKeepsTheHeights)
{
    // An empty project, so the two points have the indices 0 and 1 that the loop below reads.
    KxPointEditProject project(0);
    KxPointArray* store = project.base.GetPointArray();
    store->AddPoint(kxcooredittest::MakeItem(QStringLiteral("P"), 10.0, 20.0, 1.0).get(), -1, nullptr, 1);
    store->AddPoint(kxcooredittest::MakeItem(QStringLiteral("P"), 10.006, 20.002, 3.0).get(), -1, nullptr, 1);
    project.base.LockView(0);
    ASSERT_EQ(project.base.MergePoints(0.01, 0.01, 0, 1, project.feedback), 1);
    ASSERT_EQ(store->GetCount(), 2);
    for (const auto& [index, height] : {std::pair{0, 1.0}, std::pair{1, 3.0}}) {
        tagPTITEM point;
        store->GetPoint(index, &point);
        // x is the mean of 10.000 and 10.006, y the mean of 20.000 and 20.002.
        EXPECT_NEAR(point.x, 10.003, 1e-9);
        EXPECT_NEAR(point.y, 20.001, 1e-9);
        EXPECT_DOUBLE_EQ(point.z, height);
    }
}

// Checks that mixed edits fit together on one undo stack, where a step recorded with stale indices
// would spoil the steps undone after it.
TEST(KxCoorPointEditsTest, FiveHundredRandomEditsUndoneGiveTheInitialModelUnmodified)
{
    // Point edits (insert, move, delete one, delete selected, rename) and line edits (new, delete, reverse).
    KxPointEditProject project;
    // Clears the modified mark left by filling the project, so at the end it can only be clear if
    // undo cleared it.
    project.base.SetModifiedL(0);
    const kxcooredittest::Snapshot initial = kxcooredittest::Take(project.base);
    KxPointArray* store = project.base.GetPointArray();
    KxCoorUndo* memory = project.base.GetUndo();
    // A fixed seed makes a failing sequence repeatable with the same standard library; the
    // distribution may draw other numbers in another one.
    std::mt19937 random(4711);
    // Draws from 0 to n - 1, both included, so n has to be at least 1.
    const auto pick = [&](std::int64_t n) { return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random); };
    int steps = 0;
    int lineSteps = 0;
    for (int i = 0; i < 500; ++i) {
        const std::int64_t n = store->GetCount();
        const std::int64_t lines = project.base.GetLineCount();
        // Below five points only insertions run. A step deletes two points at most, so the store
        // never runs empty and pick(n) stays valid.
        const int op = n < 5 ? 0 : static_cast<int>(pick(8));
        const double x = 1000.0 + static_cast<double>(pick(1000));
        const double y = 2000.0 + static_cast<double>(pick(1000));
        // The edits may be refused or do nothing, so what counts is whether the undo memory moved,
        // not whether an edit was called.
        const std::int64_t position = memory->GetPos();
        if (op == 0) {
            project.base.ReplacePoint(-1, kxcooredittest::MakeItem(QStringLiteral("R%1").arg(i), x, y, 1.0),
                                      pick(n + 1), 1, nullptr, nullptr, nullptr, project.feedback);
        } else if (op == 1) {
            const std::int64_t index = pick(n);
            auto item = std::make_unique<tagPTITEM>();
            store->GetPoint(index, item.get());
            item->x = x;
            item->y = y;
            project.base.ReplacePoint(index, std::move(item), 0, 1, nullptr, nullptr, nullptr, project.feedback);
        } else if (op == 2) {
            project.base.DeletePoint(pick(n), 0, project.feedback);
        } else if (op == 3) {
            // Both draws may hit the same point; then only one point is selected and deleted.
            project.base.SetPointSel(pick(n), 1);
            project.base.SetPointSel(pick(n), 1);
            project.base.DeleteSelPoints(0, project.feedback);
        } else if (op == 4) {
            project.base.ReplacePoint(pick(n), kxcooredittest::MakeItem(QStringLiteral("N%1").arg(i), x, y, 2.0, 3),
                                      0, 1, nullptr, nullptr, nullptr, project.feedback);
        } else if (op == 5) {
            // The three vertices may repeat. EndLine decides whether the line is usable: if so it
            // is handed over to the project, otherwise it is deleted here.
            auto* line = new KxCoorLine(-1, QStringLiteral("Z%1").arg(i), store, nullptr, 0, KxCoreServices::Get());
            for (int k = 0; k < 3; ++k)
                line->AddPoint(pick(n));
            if (line->EndLine(nullptr, 1, nullptr))
                project.base.ReplaceLine(-1, line, pick(lines + 1), 1);
            else
                delete line;
        } else if (op == 6 && lines > 0) {
            project.base.DeleteLine(pick(lines), 1);
        } else if (op == 7 && lines > 0) {
            // ReverseLine works on the active line, so a line has to be activated first.
            project.base.ActivateLine(project.base.GetLine(pick(lines)));
            project.base.ReverseLine(1);
        }
        // Counts one step per edit, however many points and lines it touched. This is what the
        // number of undos is compared with at the end.
        steps += memory->GetPos() != position ? 1 : 0;
        lineSteps += memory->GetPos() != position && op >= 5 ? 1 : 0;
    }
    ASSERT_NE(kxcooredittest::Take(project.base), initial);
    // Makes sure the run really mixed in line edits, which make up three of the eight operations.
    ASSERT_GT(lineSteps, 50);
    QString list;
    unsigned bits = 0;
    project.base.WasModified(list, &bits);
    EXPECT_EQ(bits & KxCoorBase::kModPointsLines, 1u);
    int undone = 0;
    while (project.base.CanUndo()) {
        project.base.Undo();
        ++undone;
    }
    // Equality means that each recorded edit was one undo step and that the memory dropped none of
    // them.
    EXPECT_EQ(undone, steps);
    EXPECT_EQ(kxcooredittest::Take(project.base), initial)
        << kxcooredittest::Diff(kxcooredittest::Take(project.base), initial);
    bits = 0;
    project.base.WasModified(list, &bits);
    EXPECT_EQ(bits & KxCoorBase::kModPointsLines, 0u);
}

// A user cannot see that a hidden line moves along with its vertex, so the edit asks for a check,
// but not for a shift as small as 0.05 mm.
TEST(KxCoorPointEditsTest, MovingAVertexOfAHiddenPolylineIsReported)
{
    struct Case
    {
        double shift;
        int questions;
    };
    for (const Case& c : {Case{1.0, 1}, Case{5e-5, 0}}) {
        KxPointEditProject project;
        // A null object information gives the entry of objects without a type. L1 is put on that
        // entry and hidden through it.
        const std::int64_t entry = project.base.GetObjTypeIndex(static_cast<const tag_OBJINFO*>(nullptr));
        ASSERT_GE(entry, 0);
        project.base.GetLine(0)->SetObjType(static_cast<int>(entry));
        project.base.SetObjTypeVisibility(entry, 0);
        ASSERT_EQ(project.base.IsVisibleLine(0), 0);
        auto item = kxcooredittest::FixturePoint(5);
        item->x += c.shift;
        project.base.ReplacePoint(5, std::move(item), 0, 1, nullptr, nullptr, nullptr, project.feedback);
        ASSERT_EQ(project.feedback.Questions().size(), c.questions) << "shift " << c.shift;
        if (c.questions) {
            EXPECT_EQ(project.feedback.Questions()[0].question.Message(),
                      QStringLiteral("Die Änderung des Punktes betrifft auch 1 unsichtbare Linien.\n\nBitte überprüfen "
                                     "Sie das Ergebnis Ihrer Änderung."));
        }
    }
}

// One new point of a taken name under each decision. The result is the index of the point that now
// stands for it, or -1.
TEST(KxCoorPointEditsTest, EqualNameDecisionKeepsReplacesAddsOrCancels)
{
    struct Case
    {
        const char* name;
        // With 0 the name rule is off and the mode is ignored: the last row passes 14, which
        // cancels elsewhere, and still gets its point at index 20.
        int unique;
        int mode;
        std::int64_t count;
        std::int64_t result;
        double xOfPoint6;
    };
    // Point "7" (index 6) lies at (1060, 2030); the new "7" at (5, 5).
    const Case cases[] = {
        {"keep the existing point", 1, 11, 20, 6, 1060.0},
        {"the new point takes its place", 1, 12, 20, 6, 5.0},
        {"both stay", 1, 13, 21, 20, 1060.0},
        {"cancel", 1, 14, 20, -1, 1060.0},
        {"UNIQUE off", 0, 14, 21, 20, 1060.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointEditProject project;
        const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
        KxCoreServices::Get().SetSetting(c.unique, KxCoreServices::kUnique);
        int mode = c.mode;
        std::int64_t result = -2;
        project.base.ReplacePoint(-1, kxcooredittest::MakeItem(QStringLiteral("7"), 5.0, 5.0, 5.0), -1, 1, &mode,
                                  nullptr, &result, project.feedback);
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
        KxPointArray* store = project.base.GetPointArray();
        EXPECT_EQ(store->GetCount(), c.count);
        EXPECT_EQ(result, c.result);
        tagPTITEM point;
        store->GetPoint(6, &point);
        EXPECT_DOUBLE_EQ(point.x, c.xOfPoint6);
        // The decision was preset through the mode, so nobody may be asked.
        EXPECT_TRUE(project.feedback.Questions().isEmpty());
        // In the cancelled row there is nothing to take back, and Undo must leave the model alone
        // there too.
        project.base.Undo();
        EXPECT_EQ(kxcooredittest::Take(project.base), before);
    }
}

// A direction line has a single vertex by design, so the rule that removes a line left with one
// vertex must not apply to it.
TEST(KxCoorPointEditsTest, DirectionLineWithoutADeletedPointStaysWithItsPointRenumbered)
{
    KxPointEditProject project;
    auto* direction =
        new KxCoorLine(-1, QStringLiteral("D"), project.base.GetPointArray(), nullptr, 0, KxCoreServices::Get());
    direction->AddPoint(15);
    double azimuth = 50.0;
    double length = 20.0;
    // Azimuth and length take the place of a second vertex, which is why EndLine accepts the line.
    ASSERT_EQ(direction->EndLine(&azimuth, 1, &length), 1);
    project.base.ReplaceLine(-1, direction, -1, 0);
    project.Select(2);
    ASSERT_EQ(project.base.DeleteSelPoints(0, project.feedback), 1);
    ASSERT_EQ(project.base.GetLineCount(), 3);
    // The deleted index 2 lies below the vertex, so 15 becomes 14.
    EXPECT_EQ(project.base.GetLine(2)->GetIndexOfVertex(0), 14);
}

// HasWatched must return the points value alone, although lines had been noted before.
TEST(KxCoorPointEditsTest, WatchingTaskNotesThePointChangeOverALineChange)
{
    KxPointEditProject project;
    project.base.WatchEdit(1);
    project.base.SetWatched(KxCoorBase::kWatchLines);
    project.base.ReplacePoint(-1, kxcooredittest::MakeItem(QStringLiteral("W"), 1.0, 2.0, 3.0), -1, 1, nullptr,
                              nullptr, nullptr, project.feedback);
    EXPECT_EQ(project.base.HasWatched(), KxCoorBase::kWatchPoints);
}

// A rename can end in a deletion. Indices 2 and 8 are no vertices, so no line question interferes.
TEST(KxCoorPointEditsTest, RenameToATakenNameFollowsTheStoresEqualNameRule)
{
    // Point "3" (index 2) at x 1020 becomes "9"; the point "9" (index 8) stands at x 1080, "10" at x 1090.
    struct Case
    {
        const char* name;
        int mode;
        // In the first two rows one point goes and index 2 is given up, so the place of "9" moves
        // from 8 to 7. When both stay, the renamed point keeps its index 2.
        std::int64_t result;
        QStringList witnesses;
    };
    const Case cases[] = {
        {"keep the existing point: the renamed one goes", 11, 7, {"9@1080", "10@1090"}},
        {"the renamed point takes the existing one's place", 12, 7, {"9@1020", "10@1090"}},
        {"a further point of the name, as the mode asks", 13, 2, {"9@1020", "9@1080", "10@1090"}},
        {"cancel", 14, -1, {"3@1020", "9@1080", "10@1090"}},
        {"UNIQUE off: the store keeps two points of the name", 0, 2, {"9@1020", "9@1080", "10@1090"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointEditProject project;
        const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
        KxUniqueNames unique(c.mode != 0);
        int mode = c.mode;
        EXPECT_EQ(project.Rename(2, QStringLiteral("9"), &mode), c.result);
        EXPECT_EQ(project.RenameWitnesses(), c.witnesses);
        EXPECT_TRUE(project.feedback.Questions().isEmpty());
        project.base.Undo();
        EXPECT_EQ(kxcooredittest::Take(project.base), before);
    }
}

// Without a preset mode the clash dialog decides, and a name chosen there may clash again. The
// second dialog must then concern the holder of the chosen name, not "9" any more.
TEST(KxCoorPointEditsTest, RenameDecidedInTheClashDialogActsOnThePointThatHoldsTheChosenName)
{
    using Probe = kxw::test::UiProbe;
    const auto rename = [](const char* name) {
        // The script keeps only the pointer to the name. It runs after this function has returned,
        // which works because the names are string literals.
        return [name](Probe& d) {
            d.click(5444);
            d.type(5431, QString::fromUtf8(name));
            d.click(IDOK);
        };
    };
    const auto keepOld = [](Probe& d) {
        d.click(5441);
        d.click(5450);
        d.click(IDOK);
    };
    const auto takeNew = [](Probe& d) {
        d.click(5442);
        d.click(5451);
        d.click(IDOK);
    };
    struct Case
    {
        const char* name;
        std::vector<kxw::test::ModalDriver::DialogScript> dialogs;
        std::int64_t count;
        QStringList witnesses;
    };
    // Point "3" (x 1020) is renamed "9" (x 1080); "10" stands at x 1090.
    const Case cases[] = {
        {"renamed again to a free name", {rename("3A")}, 20, {"3A@1020", "9@1080", "10@1090"}},
        {"renamed to the taken 10, the new values win", {rename("10"), takeNew}, 19, {"9@1080", "10@1020"}},
        {"renamed to the taken 10, the old point is kept", {rename("10"), keepOld}, 19, {"9@1080", "10@1090"}},
        {"renamed back to its own name", {rename("3")}, 20, {"3@1020", "9@1080", "10@1090"}},
        {"cancelled", {[](Probe& d) { d.click(IDCANCEL); }}, 20, {"3@1020", "9@1080", "10@1090"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointEditProject project;
        const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
        KxUniqueNames unique(1);
        kxw::test::ModalDriver modal;
        for (const auto& script : c.dialogs)
            modal.onModal(5430, script);
        // Replaces the recorded answers by the real dialogs that the modal driver operates.
        project.feedback.DecideWith(&KxDecisionDialogs::Show);
        project.Rename(2, QStringLiteral("9"), nullptr);
        // Catches a dialog too many, for example when the point is given back its own name.
        EXPECT_EQ(modal.dialogs().size(), c.dialogs.size());
        EXPECT_EQ(project.base.GetPointArray()->GetCount(), c.count);
        EXPECT_EQ(project.RenameWitnesses(), c.witnesses);
        project.base.Undo();
        EXPECT_EQ(kxcooredittest::Take(project.base), before);
    }
}

TEST(KxCoorPointEditsTest, RenameThatTheClashDecisionWouldMergeAwayStaysWhenTheUserKeepsItsPolyline)
{
    // Point "4" (index 3) is a vertex of L1; renamed "9" with the new values winning it would be deleted. The user
    // refuses the change of the polyline: neither point changes.
    KxPointEditProject project;
    const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
    KxUniqueNames unique(1);
    project.feedback.AnswerNext(2);
    // The clash itself is settled by the preset mode, so the one question recorded below is that
    // of the polyline.
    int mode = 12;
    EXPECT_EQ(project.Rename(3, QStringLiteral("9"), &mode), -1);
    ASSERT_EQ(project.feedback.Questions().size(), 1);
    EXPECT_TRUE(project.feedback.Questions()[0].question.Message().startsWith(u"Die Punktlöschung"));
    EXPECT_EQ(kxcooredittest::Take(project.base), before);
}

// One point carries what the other lacks. They have to become a single point with the validity of
// both, in one undo step.
TEST(KxCoorPointEditsTest, RenameToANameInUseMakesNoSecondPointOfTheName)
{
    // The point of the taken name stands where the renamed one does, as far as both are known: the clash decision
    // asks nobody then, and the renamed point may not become a second point of the name.
    struct Case
    {
        const char* name;
        std::uint32_t renamedValidity; ///< of "H" at (1500, 2500, 50)
        std::uint32_t takenValidity;   ///< of "P" at (1500, 2500, 50)
        // The union of the two: height only (4) and position only (3) give 7.
        std::uint32_t mergedValidity;  ///< of the one "P" afterwards
    };
    const Case cases[] = {
        {"a levelled height to a position", 4, 3, 7},
        {"a position to a levelled height", 3, 4, 7},
        {"a position to a full point", 3, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four fixture points put "H" at index 4 and "P" at 5; five points remain after the merge.
        KxPointEditProject project(4);
        KxPointArray& store = *project.base.GetPointArray();
        store.AddPoint(kxcooredittest::MakeItem(QStringLiteral("H"), 1500.0, 2500.0, 50.0, c.renamedValidity).get(), -1,
                       nullptr, 1);
        store.AddPoint(kxcooredittest::MakeItem(QStringLiteral("P"), 1500.0, 2500.0, 50.0, c.takenValidity).get(), -1,
                       nullptr, 1);
        const kxcooredittest::Snapshot before = kxcooredittest::Take(project.base);
        KxUniqueNames unique(1);
        project.Rename(project.base.GetPointIndex(QStringLiteral("H")), QStringLiteral("P"), nullptr);
        EXPECT_LT(project.base.GetPointIndex(QStringLiteral("H"), nullptr), 0);
        // Starts with a difference of -1, so a range that was not filled in cannot pass as one
        // point.
        std::int64_t range[2] = {0, -1};
        ASSERT_GE(project.base.GetPointIndex(QStringLiteral("P"), range), 0);
        EXPECT_EQ(range[1] - range[0], 0) << "one point of the name";
        tagPTITEM merged;
        store.GetPoint(project.base.GetPointIndex(QStringLiteral("P"), nullptr), &merged);
        // Only the three bits for position and height are compared.
        EXPECT_EQ(merged.validity & 7u, c.mergedValidity);
        EXPECT_EQ(merged.x, 1500.0);
        EXPECT_EQ(merged.z, 50.0);
        EXPECT_EQ(store.GetCount(), 5);
        project.base.Undo();
        EXPECT_EQ(kxcooredittest::Take(project.base), before) << "one undo step";
    }
}
