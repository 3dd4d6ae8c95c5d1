// The line table of a project: building polylines, the ReplaceLine primitive with its undo records (every line
// edit undone and redone against deep snapshots), naming, sorting, joining, merging and redundancy.

#include "KxCoorLineTableTestSupport.h"
#include "coorbase/KxCoorUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using kxlinetabletest::Project;
using kxlinetabletest::ProjectState;
using kxlinetabletest::Snapshot;

/// Ten points and five polylines:
///   A [0, 1, 2] and B [2, 3] chain end to start; C [4, 5, 6, 7] and D [7, 8] too; E [8, arc, 9, 0] holds a half
///   circle of radius 10 from point 8 to point 9.
struct KxLineTableProject : Project
{
    // The index of a point is its name minus one, so the point named "10" has index 9; the entry
    // lists below use indices.
    KxLineTableProject()
    {
        // A lies on y = 0, so its vertices are collinear, while C bends at point 5 because of its
        // y of 25. Points 8 and 9 are 20 apart, which makes an arc of radius 10 between them
        // exactly a half circle. The arc tests depend on these positions.
        const double xy[10][2] = {{0, 0},   {10, 0},  {20, 0},  {30, 0},  {0, 20},
                                  {10, 25}, {20, 20}, {30, 20}, {40, 20}, {40, 0}};
        for (int i = 0; i < 10; ++i)
            Add(QString::number(i + 1), xy[i][0], xy[i][1], 100.0 + i);
        // The order of these calls fixes the table slots, A at 0 to E at 4. The tests mix slots
        // and pointers, so a new polyline belongs at the end.
        a = Line(QStringLiteral("A"), {0, 1, 2});
        b = Line(QStringLiteral("B"), {2, 3});
        c = Line(QStringLiteral("C"), {4, 5, 6, 7});
        d = Line(QStringLiteral("D"), {7, 8});
        e = Line(QStringLiteral("E"), {8, -2, 9, 0});
    }
    // These point at the polylines as first built. After a recorded edit such a polyline may sit
    // in an undo record instead of the table, so tests that want the current state read it by
    // slot.
    KxCoorLine* a;
    KxCoorLine* b;
    KxCoorLine* c;
    KxCoorLine* d;
    KxCoorLine* e;
};

struct KxLineEditCase
{
    const char* name;
    // Returns 1 when the edit was carried out. Calls that report success by another value, such as
    // ReplaceLine with its pointer, are mapped to 1 inside the case.
    std::function<int(KxLineTableProject&)> edit;
};
} // namespace

TEST(KxCoorLinesTest, EveryLineEditIsUndoneAndRedoneExactly)
{
    // Declared before the cases because the arc case captures it by reference.
    KxRecordingFeedback feedback;
    const KxLineEditCase cases[] = {
        {"insert at a position",
         [](KxLineTableProject& p) {
             // Index -1 replaces nothing, so the copy goes in as a new polyline at position 1 and
             // nullptr comes back.
             KxCoorLine* copy = p.a->CopyLine(0, 0, 1);
             copy->SetName(QStringLiteral("F"));
             return p.base.ReplaceLine(-1, copy, 1, 1) == nullptr ? 1 : 0;
         }},
        {"replace", [](KxLineTableProject& p) { return p.base.ReplaceLine(1, p.c->CopyLine(1, 0, 1), -1, 1) ? 0 : 1; }},
        {"delete line 3 of 5", [](KxLineTableProject& p) { return p.base.DeleteLine(2, 1); }},
        {"delete by pointer", [](KxLineTableProject& p) { return p.base.DeleteLine(p.e, 1); }},
        {"delete the selected",
         [](KxLineTableProject& p) {
             // Slots 1 and 3 are not neighbours, so undo has to put two polylines back into
             // separate places.
             p.b->Select(1);
             p.d->Select(1);
             return p.base.DeleteSelLines();
         }},
        {"reverse the active",
         [](KxLineTableProject& p) {
             // E is the one with the arc, so the reversal has to carry an arc marker and its
             // radius along as well.
             p.base.ActivateLine(p.e);
             return p.base.ReverseLine(1);
         }},
        {"arc at a vertex", [&feedback](KxLineTableProject& p) { return p.base.SetLineArc(p.c, 1, 0, 1, feedback); }},
        {"join two", [](KxLineTableProject& p) { return p.base.JoinLines(p.a, p.b, 0.01, 0.01, 1); }},
        {"join the selected",
         [](KxLineTableProject& p) {
             // Gives two separate chains, A with B at point 2 and C with D at point 7. B ends at
             // point 3 and C starts at point 4, so the chains do not meet. E would go on from D at
             // point 8 but is not selected.
             for (KxCoorLine* line : {p.a, p.b, p.c, p.d})
                 line->Select(1);
             return p.base.JoinLines(0.01, 0.01, 0, 0, nullptr);
         }},
        {"merged points",
         [](KxLineTableProject& p) {
             // Point 5 is merged into point 1, which only C runs through.
             return p.base.UpdateLines({{1, 5}}, nullptr, 0.0, 100.0);
         }},
    };
    for (const KxLineEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own project, as the edits move and remove the polylines the next
        // case relies on.
        KxLineTableProject project;
        const ProjectState before = Snapshot(project.base);
        ASSERT_EQ(c.edit(project), 1);
        const ProjectState after = Snapshot(project.base);
        // Without this check an edit that changed nothing would pass all the comparisons below.
        ASSERT_NE(after, before);

        EXPECT_EQ(project.base.Undo(), 0);
        EXPECT_EQ(Snapshot(project.base), before);
        EXPECT_EQ(project.base.Redo(), 0);
        EXPECT_EQ(Snapshot(project.base), after);
        // The second undo shows that redo left its records fit to be undone again.
        EXPECT_EQ(project.base.Undo(), 0);
        EXPECT_EQ(Snapshot(project.base), before);
        // One Undo call must have taken back the whole edit, also where it wrote several records,
        // as joining the selected polylines does.
        EXPECT_EQ(project.base.CanUndo(), 0);
    }
}

TEST(KxCoorLinesTest, ReplaceLineKeepsTheSlotsAndRecordsWhereItWorked)
{
    KxLineTableProject project;
    // Passing the copy to ReplaceLine hands it over: from here on it lives in the table or in the
    // undo record.
    KxCoorLine* replacement = project.c->CopyLine(0, 0, 1);
    project.base.ReplaceLine(1, replacement, -1, 1);
    EXPECT_EQ(project.base.GetLine(1), replacement);
    // The same record is read again after Undo below. Undo swaps its polyline with the one in the
    // table and keeps the record, so the pointer stays usable.
    const tagUNDORECORD* record = project.base.GetUndo()->GetRecord(0);
    EXPECT_EQ(record->nType, static_cast<std::uint32_t>(kCoorUndoLine));
    EXPECT_EQ(record->nPos, 1u);
    EXPECT_EQ(record->nBefore, 1);
    EXPECT_EQ(record->nAfter, 1);
    // With undo on, the polyline taken out is kept by the record, so project.b is still valid
    // although the table no longer lists it.
    EXPECT_EQ(record->pData, project.b);

    // Undo, redo and undo again leave the first polyline in its slot; the record always holds the other one.
    project.base.Undo();
    EXPECT_EQ(project.base.GetLine(1), project.b);
    EXPECT_EQ(record->pData, replacement);
    project.base.Redo();
    project.base.Undo();
    EXPECT_EQ(project.base.GetLine(1), project.b);

    // Removing line 3 of 5 and undoing puts it back at index 3.
    KxLineTableProject second;
    // Index 3 is D. It is not the last slot, so an undo that merely appended would leave E at
    // index 3 and fail below.
    ASSERT_EQ(second.base.DeleteLine(3, 1), 1);
    EXPECT_EQ(second.base.GetLineCount(), 4);
    second.base.Undo();
    EXPECT_EQ(second.base.GetLine(3), second.d);
}

TEST(KxCoorLinesTest, ReplaceLineWithoutUndoHandsBackWhatItTookOut)
{
    KxLineTableProject project;
    // The last argument 0 means no undo record takes the removed polyline. The caller owns it
    // then, hence the unique_ptr.
    std::unique_ptr<KxCoorLine> taken(project.base.ReplaceLine(0, nullptr, -1, 0));
    EXPECT_EQ(taken.get(), project.a);
    EXPECT_EQ(project.base.GetLineCount(), 4);
    EXPECT_EQ(project.base.CanUndo(), 0);
    // Four polylines are left with the valid indices 0 to 3, so 4 is the first index to be
    // refused.
    EXPECT_THROW(project.base.ReplaceLine(4, nullptr, -1, 0), kx::InvalidArgument);
    // A refused line stays the caller's.
    const std::unique_ptr<KxCoorLine> copy(project.a->CopyLine(0, 0, 1));
    // Position 9 lies beyond the table. The copy is still freed by its unique_ptr afterwards, so a
    // table that had kept it would lead to a double delete.
    EXPECT_THROW(project.base.ReplaceLine(-1, copy.get(), 9, 0), kx::InvalidArgument);
}

TEST(KxCoorLinesTest, WatchingNotesTheFirstLineChangeOnly)
{
    KxLineTableProject project;
    project.base.WatchEdit(1);
    project.base.ReplaceLine(4, nullptr, -1, 1);
    // The result adds up as flags: 4 for the changed line here, then 1 more for the point
    // selection, giving 5.
    EXPECT_EQ(project.base.HasWatched(), 4u);
    project.base.SetPointSel(0, 1);
    EXPECT_EQ(project.base.HasWatched(), 5u);
    // The table has changed a second time, yet the value stays at 5 because the line flag is
    // already set.
    project.base.ReplaceLine(3, nullptr, -1, 1);
    EXPECT_EQ(project.base.HasWatched(), 5u);
    // Starting to watch again clears what was noted before.
    project.base.WatchEdit(1);
    EXPECT_EQ(project.base.HasWatched(), 0u);
}

TEST(KxCoorLinesTest, BuildingAppendsOnlyAnAcceptedPolylineAndRecordsNothing)
{
    KxLineTableProject project;
    // The type is hidden first so that the test can tell when building shows it: not after the
    // refused polyline, but after the accepted one.
    project.base.SetObjTypeVisibility(project.entry, 0);
    const QString name = QStringLiteral("P1");
    ASSERT_NE(project.base.StartLine(project.entry, &name, QString()), nullptr);
    EXPECT_EQ(project.base.ContinueLine(3), 1);
    // ContinueLine takes the repeated point without complaint; the decision whether there are
    // enough different points falls in EndLine.
    EXPECT_EQ(project.base.ContinueLine(3), 1);
    EXPECT_EQ(project.base.EndLine(1), 0) << "one point repeated is no polyline";
    EXPECT_EQ(project.base.GetLineCount(), 5);
    EXPECT_EQ(project.base.ContinueLine(4), 0) << "nothing is under construction any more";
    // EndLine without a polyline under construction returns 0 just as for a refused one, and the
    // earlier refusal has ended the construction.
    EXPECT_EQ(project.base.EndLine(1), 0);
    EXPECT_EQ(project.base.GetObjTypeVisibility(project.entry), 0);

    // Without a name the polyline gets the next free one. The refused "P1" never reached the table
    // and has no influence on it.
    ASSERT_NE(project.base.StartLine(project.entry, nullptr, QStringLiteral("a|b")), nullptr);
    project.base.ContinueLine(3);
    // Points 3 and 2 are 10 apart, so a radius of 15 can span them. The same call after the last
    // point has no end point to lead to.
    project.base.AddLineRadius(15.0, 0);
    project.base.ContinueLine(2);
    project.base.AddLineRadius(15.0, 0);
    ASSERT_EQ(project.base.EndLine(1), 1);
    ASSERT_EQ(project.base.GetLineCount(), 6);
    KxCoorLine* built = project.base.GetLine(5);
    EXPECT_EQ(built->GetName(0), QStringLiteral("L-000001"));
    EXPECT_EQ(built->GetArcCount(), 1) << "a trailing arc is dropped";
    EXPECT_EQ(built->GetCode()->attributes, QStringLiteral("a|b"));
    EXPECT_EQ(project.base.GetObjTypeVisibility(project.entry), 1);
    EXPECT_EQ(project.base.CanUndo(), 0) << "loaders build lines through EndLine; it records no undo";

    // The type index must lie between 0 and the type count minus one; both neighbours of that
    // range are tried.
    EXPECT_THROW(project.base.StartLine(-1, nullptr, QString()), kx::InvalidArgument);
    EXPECT_THROW(project.base.StartLine(static_cast<int>(project.base.GetObjTypeCount()), nullptr, QString()),
                 kx::InvalidArgument);
}

TEST(KxCoorLinesTest, NextLineNameCountsOnFromTheLargestName)
{
    struct Case
    {
        std::vector<const char*> names;
        const char* next;
    };
    // Largest means last in the aligned name order. "A" is padded on the left and so comes before
    // "L-000009". Lower case follows upper case, so "l-000005" leads on to "l-000006" with its own
    // prefix. "L-000099" shows the carry into a further digit.
    const Case cases[] = {
        {{}, "L-000001"},
        {{"L-000009", "A"}, "L-000010"},
        {{"l-000005", "L-000002"}, "l-000006"},
        {{"L-000099"}, "L-000100"},
    };
    for (const Case& c : cases) {
        Project project;
        const std::int64_t p = project.Add(QStringLiteral("1"), 0, 0);
        const std::int64_t q = project.Add(QStringLiteral("2"), 1, 0);
        // All the polylines of a case share the same two points, as only their names matter here.
        for (const char* name : c.names)
            project.Line(QString::fromLatin1(name), {p, q});
        EXPECT_EQ(project.base.GetLineNextName(0), QString::fromLatin1(c.next));
        // Argument 1 asks for the stored form, padded on the left to 16 characters: "L-000001" has
        // 8, so 8 spaces come first.
        EXPECT_EQ(project.base.GetLineNextName(1), QString::fromLatin1(c.next).rightJustified(16, u' '));
    }
}

TEST(KxCoorLinesTest, ANamedTaskPolylineTakesItsNameAndTypeAndInvalidNamesAreReported)
{
    KxLineTableProject project;
    project.base.SetObjTypeVisibility(project.entry, 0);
    const std::int64_t points[] = {4, 5, 6};
    // LockEdit returns the previous state. The polyline is added although the lock is on, and the
    // call below must find it still on, hence the 1.
    const int locked = project.base.LockEdit(1);
    // The result is the slot of the new polyline, 5 after the five existing ones. The blanks
    // around the name are dropped.
    EXPECT_EQ(project.base.AddNamedTaskPolyline(QStringLiteral(" Teich "), points, 3, project.info), 5);
    EXPECT_EQ(project.base.LockEdit(locked), 1) << "the edit lock is restored";
    ASSERT_EQ(project.base.GetLineCount(), 6);
    KxCoorLine* line = project.base.GetLine(5);
    EXPECT_EQ(line->GetName(0), QStringLiteral("Teich"));
    EXPECT_EQ(line->GetObjType(), project.entry);
    EXPECT_EQ(line->GetVertexCount(), 3);
    EXPECT_EQ(project.base.GetObjTypeVisibility(project.entry), 1) << "its type is shown";
    EXPECT_EQ(project.base.AddNamedTaskPolyline(QString(), points, 2, project.info), 6);
    EXPECT_EQ(project.base.GetLine(6)->GetName(0), QStringLiteral("L-000001")) << "no name: the next one";
    // Ten points have the indices 0 to 9, so 10 is the first one outside. One bad index refuses
    // the whole polyline.
    const std::int64_t outside[] = {4, 10};
    EXPECT_EQ(project.base.AddNamedTaskPolyline(QStringLiteral("X"), outside, 2, project.info), -1);
    EXPECT_EQ(project.base.AddNamedTaskPolyline(QStringLiteral("X"), points, 1, project.info), -1);
    // Five polylines and the two accepted ones; the refused calls have appended nothing.
    EXPECT_EQ(project.base.GetLineCount(), 7);
    // "L-000001" was taken by the unnamed polyline above, and "Teich", being shorter, sorts before
    // it.
    EXPECT_EQ(project.base.ProposeLineName(), QStringLiteral("L-000002"));

    KxRecordingFeedback feedback;
    EXPECT_EQ(project.base.CheckLineName(QStringLiteral("Mauer 3"), feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // A semicolon makes a name invalid and so does a name of blanks only, whereas the blank inside
    // "Mauer 3" is accepted.
    EXPECT_EQ(project.base.CheckLineName(QStringLiteral("a;b"), feedback), 0);
    EXPECT_EQ(project.base.CheckLineName(QStringLiteral("  "), feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 2) << "each refusal is reported";
}

TEST(KxCoorLinesTest, SortLinesOrdersByAlignedNameAndKeepsTheTableOrderOfEqualNames)
{
    Project project;
    const std::int64_t p = project.Add(QStringLiteral("1"), 0, 0);
    const std::int64_t q = project.Add(QStringLiteral("2"), 1, 0);
    // Starts at -1 to show that SortLines sets the count to 0 for an empty table, where it returns
    // no array.
    std::int64_t count = -1;
    EXPECT_EQ(project.base.SortLines(&count), nullptr);
    EXPECT_EQ(count, 0);
    for (const char* name : {"B", "A", "a", "10", "A", "9"})
        project.Line(QString::fromLatin1(name), {p, q});
    // Entry k of the result is the table index of the polyline in sorted place k; the table itself
    // is not reordered. Here 5, 1, 4, 0, 2, 3 stands for "9", "A", "A", "B", "a", "10", with the
    // two "A" in table order.
    const std::unique_ptr<std::int64_t[]> order = project.base.SortLines(&count);
    ASSERT_EQ(count, 6);
    // Right-aligned names: shorter ones first ("9" before "10"), upper case before lower case.
    EXPECT_EQ(std::vector<std::int64_t>(order.get(), order.get() + count),
              (std::vector<std::int64_t>{5, 1, 4, 0, 2, 3}));
}

TEST(KxCoorLinesTest, JoiningThreeChainedPolylinesGivesOneInOneGroup)
{
    Project project;
    for (int i = 0; i < 6; ++i)
        project.Add(QString::number(i + 1), 10.0 * i, i % 2);
    KxCoorLine* first = project.Line(QStringLiteral("X"), {0, 1});
    project.Line(QStringLiteral("Y"), {1, 2, 3});
    // Z runs the other way, so it has to be reversed before its point 3 fits the end of Y.
    project.Line(QStringLiteral("Z"), {5, 4, 3});
    // W connects both ends of the joined chain, points 0 and 5, and would fit on if the selection
    // were ignored.
    KxCoorLine* apart = project.Line(QStringLiteral("W"), {0, 5});
    for (std::int64_t i = 0; i < 3; ++i)
        project.base.GetLine(i)->Select(1);
    ASSERT_EQ(project.base.JoinLines(0.001, 0.001, 0, 0, nullptr), 1);
    ASSERT_EQ(project.base.GetLineCount(), 2);
    // The result stays in the slot of the first polyline and keeps its name. Both removed ones
    // came before W, which therefore moves from slot 3 to 1.
    KxCoorLine* joined = project.base.GetLine(0);
    EXPECT_EQ(kxlinetabletest::LineSnapshot(joined).entries, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(joined->GetName(0), first->GetName(0));
    EXPECT_EQ(project.base.GetLine(1), apart) << "an unselected polyline takes no part";
    EXPECT_EQ(project.base.GetSelLineCount(), 0);
    // Each of the two joins replaces the growing polyline and removes the one added to it.
    EXPECT_EQ(project.base.GetUndo()->GetCount(), 4) << "two replacements and two removals";

    // Two given polylines that do not meet stay as they are, both selected.
    KxLineTableProject other;
    // A ends at (20, 0) and D starts at (30, 20), far beyond the tolerance of 0.001; no other pair
    // of their ends is closer than that either.
    EXPECT_EQ(other.base.JoinLines(other.a, other.d, 0.001, 0.001, 1), 0);
    EXPECT_EQ(other.base.GetLineCount(), 5);
    EXPECT_TRUE(other.a->IsSelected() && other.d->IsSelected());
    // A polyline cannot be joined with itself.
    EXPECT_EQ(other.base.JoinLines(other.a, other.a, 0.001, 0.001, 1), 0);
}

TEST(KxCoorLinesTest, MergedPointsRedirectOnlyThePolylinesThroughThem)
{
    KxLineTableProject project;
    // The first point of a group is the one that stays, the others are redirected to it: C changes
    // from [4, 5, 6, 7] to [4, 1, 6, 7].
    ASSERT_EQ(project.base.UpdateLines({{1, 5}}, nullptr, 0.0, 100.0), 1);
    EXPECT_EQ(kxlinetabletest::LineSnapshot(project.base.GetLine(2)).entries, (std::vector<std::int64_t>{4, 1, 6, 7}));
    EXPECT_EQ(project.base.GetLine(0), project.a) << "a polyline without the merged point is left alone";
    EXPECT_EQ(project.base.GetUndo()->GetCount(), 1);
    EXPECT_EQ(project.base.UpdateLines({}, nullptr, 0.0, 100.0), 1);
    // A group of one point has nothing to redirect. Like the empty list it counts as success and
    // must add no undo record.
    EXPECT_EQ(project.base.UpdateLines({{3}}, nullptr, 0.0, 100.0), 1);
    EXPECT_EQ(project.base.GetUndo()->GetCount(), 1);
}

TEST(KxCoorLinesTest, UpdateAllLinesRenumbersForRemovedPointsAndStopsOnCancel)
{
    KxLineTableProject project;
    // Entries at the removed index become -1 and higher ones move down by one: 5 turns into -1, 6
    // into 5 and 7 into 6. All of A lies below 5 and stays.
    const std::vector<std::int64_t> removed{5};
    ASSERT_EQ(project.base.UpdateAllLines(&removed, nullptr, 0.0, 100.0), 1);
    EXPECT_EQ(kxlinetabletest::LineSnapshot(project.c).entries, (std::vector<std::int64_t>{4, -1, 5, 6}));
    EXPECT_EQ(kxlinetabletest::LineSnapshot(project.a).entries, (std::vector<std::int64_t>{0, 1, 2}));

    KxRecordingFeedback progress;
    progress.StopAtProgress(2);
    EXPECT_EQ(project.base.UpdateAllLines(nullptr, &progress, 10.0, 50.0), 0);
    // The two numbers are a start and a span, not a start and an end: with five polylines each is
    // worth 50 / 5 = 10, giving 20 and 30. The stop at the second report ends the run with 0.
    EXPECT_EQ(progress.Percents(), (QList<double>{20.0, 30.0}));
}

TEST(KxCoorLinesTest, RedundantPolylinesAreCountedAndSelected)
{
    Project project;
    for (int i = 0; i < 4; ++i)
        project.Add(QString::number(i + 1), 10.0 * i, i == 2 ? 5.0 : 0.0);
    KxCoorLine* shortLine = project.Line(QStringLiteral("S"), {0, 1, 2});
    KxCoorLine* longLine = project.Line(QStringLiteral("L"), {0, 1, 2, 3});
    // Runs against the direction of the other two and still counts as contained in both.
    KxCoorLine* backward = project.Line(QStringLiteral("R"), {2, 1});
    // Counts pairs, not polylines: S in L, R in S and R in L make 3. HasRedundantLines only
    // answers yes or no.
    EXPECT_EQ(project.base.CountRedundantLines(nullptr, 0), 3);
    EXPECT_EQ(project.base.HasRedundantLines(nullptr, 0), 1);
    // With a list given, only its own polylines are compared, which leaves the pair S and L.
    const std::vector<KxCoorLine*> two{shortLine, longLine};
    EXPECT_EQ(project.base.CountRedundantLines(&two, 0), 1);

    // Select value 1 marks the redundant polyline of every pair and restores the others.
    EXPECT_EQ(project.base.SelectRedundantLines(1, 0, nullptr, nullptr), 3);
    EXPECT_TRUE(shortLine->IsSelected());
    EXPECT_FALSE(longLine->IsSelected());
    EXPECT_TRUE(backward->IsSelected());

    // Select value 0 looks at pairs of selected polylines only and deselects the redundant one.
    longLine->Select(1);
    // S is still selected from the step above, so S and L form the only pair with both selected.
    backward->Select(0);
    EXPECT_EQ(project.base.SelectRedundantLines(0, 0, nullptr, nullptr), 1);
    EXPECT_FALSE(shortLine->IsSelected());
    EXPECT_TRUE(longLine->IsSelected());
}

TEST(KxCoorLinesTest, DeletingAVertexOfATwoVertexPolylineRemovesItAndUndoRestoresBoth)
{
    KxLineTableProject project;
    KxRecordingFeedback feedback;
    // Set before the deletion so that a question it asks is answered with 1 and does not stop it.
    feedback.SetDefaultAnswer(1);
    const ProjectState before = Snapshot(project.base);
    // Point 3 belongs to B [2, 3] alone. Without it one vertex would be left, which is no
    // polyline, so B goes as well.
    ASSERT_EQ(project.base.DeletePoint(3, 0, feedback), 1);
    EXPECT_EQ(project.base.GetLineCount(), 4);
    EXPECT_EQ(project.base.GetLineIndex(project.b), -1);
    EXPECT_EQ(project.base.GetPointArray()->GetCount(), 9);
    const ProjectState after = Snapshot(project.base);

    // One Undo has to bring back the point and the polyline together, since the snapshot covers
    // the project as a whole.
    project.base.Undo();
    EXPECT_EQ(Snapshot(project.base), before);
    project.base.Redo();
    EXPECT_EQ(Snapshot(project.base), after);
}

TEST(KxCoorLinesTest, ArcAtAVertexAsksWhatItCannotDecide)
{
    struct Case
    {
        const char* name;
        int line;
        // Position in the entry list, where arc markers count: in E [8, arc, 9, 0] entry 2 is
        // point 9.
        std::int64_t entry;
        // Given to the question if one is asked: with an arc already there, 1 replaces it, -2
        // removes it and -3 cancels.
        std::int64_t answer;
        int result;
        std::vector<std::int64_t> entries;
        // Part of the expected question, or nullptr if the edit must go through without asking.
        const char* message;
    };
    const Case cases[] = {
        {"first vertex", 0, 0, 1, 0, {0, 1, 2}, "braucht Linienschenkel auf beiden Seiten"},
        {"collinear", 0, 1, 1, 0, {0, 1, 2}, "zu kurz oder kollinear"},
        {"new fillet", 2, 1, 1, 1, {4, -2, 5, -2, 6, 7}, nullptr},
        {"replace the arc", 4, 2, 1, 1, {8, -2, 9, -2, 0}, "bereits eine Ausrundung"},
        {"remove the arc", 4, 2, -2, 1, {8, 9, 0}, "bereits eine Ausrundung"},
        {"cancel", 4, 2, -3, 0, {8, -2, 9, 0}, "bereits eine Ausrundung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxLineTableProject project;
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(c.answer);
        EXPECT_EQ(project.base.SetLineArc(project.base.GetLine(c.line), c.entry, 1, 1, feedback), c.result);
        // Read again by slot, since a recorded edit may have put another object there.
        EXPECT_EQ(kxlinetabletest::LineSnapshot(project.base.GetLine(c.line)).entries, c.entries);
        ASSERT_EQ(feedback.Questions().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(QString::fromUtf8(c.message)));
        }
        // Only a successful edit makes its polyline the active one; a refused or cancelled one
        // leaves none active.
        EXPECT_EQ(project.base.GetActiveLine(), c.result ? project.base.GetLine(c.line) : nullptr);
    }

    // The circle through (0, 20), (10, 25) and (20, 20) has its centre at (10, 12.5): radius 12.5, clockwise.
    KxLineTableProject project;
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.base.SetLineArc(project.c, 1, 0, 0, feedback), 1);
    const kxlinetabletest::LineState arced = kxlinetabletest::LineSnapshot(project.base.GetLine(2));
    // The arc goes through three vertices, so both legs beside the chosen vertex get a marker,
    // each with its own radius. From the centre to (0, 20) it is 10 across and 7.5 up: 100 + 56.25
    // = 12.5 squared.
    ASSERT_EQ(arced.radii.size(), 2u);
    EXPECT_NEAR(arced.radii[0], 12.5, 1e-9);
    EXPECT_NEAR(arced.radii[1], 12.5, 1e-9);
    EXPECT_EQ(project.base.CanUndo(), 0);

    // A copy that is not in the table is refused with 0, even though its content equals that of a
    // listed polyline.
    std::unique_ptr<KxCoorLine> outside(project.a->CopyLine(0, 0, 1));
    EXPECT_EQ(project.base.SetLineArc(outside.get(), 1, 0, 0, feedback), 0);
}

TEST(KxCoorLinesTest, ArcsFollowATransformationOfTheirPoints)
{
    // Parameters tx, ty, tz, a11, a12, a21, a22, a33: a similarity with scale 1.0002, an affine map with different
    // scales in x and y, and a pure shift.
    const double similarity[8] = {5.0, -3.0, 0.0, 1.0002, 0.0, 0.0, 1.0002, 1.0};
    const double affine[8] = {0.0, 0.0, 0.0, 1.0002, 0.0, 0.0, 0.9998, 1.0};
    const double shift[8] = {100.0, 200.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    struct Case
    {
        const char* name;
        const double* params;
        // Indices of the transformed points; an empty list is passed on as nullptr and means all
        // points.
        std::vector<std::int64_t> points;
        std::int64_t removed;
        std::vector<std::int64_t> entries;
        double radius;
    };
    // An arc survives if both its ends move by a similarity or neither moves; the radius then
    // follows the scale, 10 * 1.0002 = 10.002. It is lost if only one end moves or the scales
    // differ. Point 0 belongs to E too, but to its straight leg, so moving it does no harm to the
    // arc.
    const Case cases[] = {
        {"similarity of both ends", similarity, {9, 8}, 0, {8, -2, 9, 0}, 10.002},
        {"similarity of all points", similarity, {}, 0, {8, -2, 9, 0}, 10.002},
        {"similarity of one end", similarity, {9, 3}, 1, {8, 9, 0}, 0.0},
        {"affine of both ends", affine, {8, 9}, 1, {8, 9, 0}, 0.0},
        {"affine of other points", affine, {0, 1}, 0, {8, -2, 9, 0}, 10.0},
        {"affine of all points", affine, {}, 1, {8, 9, 0}, 0.0},
        {"shift", shift, {}, 0, {8, -2, 9, 0}, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxLineTableProject project;
        KxTransformation transformation;
        transformation.SetParams(c.params, 8);
        const std::int64_t* points = c.points.empty() ? nullptr : c.points.data();
        const auto count = static_cast<std::int64_t>(c.points.size());

        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(-2);
        // Asks only if arcs would be lost. It returns 1 when there is nothing to ask, and 0 here
        // because the answer is -2.
        EXPECT_EQ(project.base.RemoveLineArcs(&transformation, points, count, 11500, feedback), c.removed ? 0 : 1);
        ASSERT_EQ(feedback.Questions().size(), c.removed ? 1 : 0);
        if (c.removed) {
            EXPECT_TRUE(
                feedback.Questions()[0].question.Message().contains(QStringLiteral("insgesamt 1 Bögen in 1 Linien")));
            EXPECT_EQ(feedback.Questions()[0].question.helpId, 11500u);
        }
        EXPECT_EQ(project.e->GetArcCount(), 1) << "the question changes nothing";

        // This call does the work: it scales the arcs that can be kept, turns the others into
        // straight legs and returns how many were lost.
        EXPECT_EQ(project.base.ScaleLineArcs(&transformation, points, count), c.removed);
        const kxlinetabletest::LineState state = kxlinetabletest::LineSnapshot(project.e);
        EXPECT_EQ(state.entries, c.entries);
        // With the arc gone there is no radius to compare; the 0.0 in those rows is not used.
        if (!state.radii.empty()) {
            EXPECT_NEAR(state.radii[0], c.radius, 1e-9);
        }
        EXPECT_EQ(project.a->GetArcCount(), 0);
    }
}

TEST(KxCoorLinesTest, TheProjectFaceListsEachPolylineWithCodeHeightsAndArcs)
{
    KxLineTableProject project;
    // Validity 3 makes the new point, index 10, one without a full 3D position. F shares point 3
    // with B, which is full 3D, so a single such vertex is enough to make F 0.
    const std::int64_t flat = project.Add(QStringLiteral("11"), 50.0, 0.0, 0.0, 3);
    project.Line(QStringLiteral("F"), {3, flat});
    tag_OBJINFO other;
    other.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("ZAUN"), 1, 0);
    other.attributes = QStringLiteral("Holz");
    // Only D gets another code, so a row that mixed up its polyline would show in the code column.
    project.d->SetCode(&other);

    // Read through the const base class, so the test covers the KxProject interface and not the
    // wider one of the line table.
    const KxProject& face = project.base;
    ASSERT_EQ(face.GetLineCount(0), 6);
    struct Row
    {
        const char* name;
        const char* code;
        int full3D;
        std::int64_t arcs;
        // Vertices without arc markers: E gives 8, 9, 0 although its entry list has four entries.
        std::vector<std::int64_t> vertices;
    };
    const Row rows[] = {
        {"A", "MAUER", 1, 0, {0, 1, 2}}, {"B", "MAUER", 1, 0, {2, 3}},    {"C", "MAUER", 1, 0, {4, 5, 6, 7}},
        {"D", "ZAUN", 1, 0, {7, 8}},     {"E", "MAUER", 1, 1, {8, 9, 0}}, {"F", "MAUER", 0, 0, {3, flat}},
    };
    for (std::int64_t line = 0; line < 6; ++line) {
        const Row& row = rows[line];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(face.GetLineName(line), QString::fromLatin1(row.name));
        EXPECT_EQ(face.GetLineCode(line), QString::fromLatin1(row.code));
        EXPECT_EQ(face.IsLineFull3D(line), row.full3D);
        EXPECT_EQ(face.GetLineArcCount(line), row.arcs);
        std::vector<std::int64_t> vertices;
        // Here n counts vertices and not entries, so an arc marker does not shift it.
        for (std::int64_t n = 0; n < face.GetLineVertexCount(line); ++n)
            vertices.push_back(face.GetLineVertex(line, n));
        EXPECT_EQ(vertices, row.vertices);
    }
    const tag_OBJINFO info = face.GetLineObjInfo(3);
    EXPECT_EQ(info.pObjType, other.pObjType);
    EXPECT_EQ(info.attributes, QStringLiteral("Holz"));
}
