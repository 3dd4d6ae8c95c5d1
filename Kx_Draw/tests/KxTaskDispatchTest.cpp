// The dispatch of the project window's commands: each command reaches the named function of its part under its
// task id; toggling commands end their own task; a locked project refuses exactly the commands with the edit
// check; refused questions keep the running task; tasks of missing parts say that they are not available; the
// preconditions' messages; the selected points into the terrain model.

#include "project/KxTaskDispatch.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "project/KxCommandTable.h"
#include "project/KxCrossProject.h"
#include "project/KxTaskTexts.h"
#include "tests/KxCoorTestSupport.h"
#include "tests/KxRecordingParts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Shared fixture of the dispatch tests. The recording parts append their calls to the program-wide
// list Calls(), while the host and its feedback log what the dispatch asks of the window. A test
// sets up the project, executes a command id and compares both logs, often as whole lists, so the
// order of the entries is checked too.
class KxTaskDispatchTest : public ::testing::Test
{
protected:
    // Calls() and AnswerDialog() outlive a single test, so they are put back here; otherwise the
    // trim test's false answer would carry over into the next one. LastIndex() is not reset here:
    // a test that reads it presets it itself.
    void SetUp() override
    {
        kxparttest::Calls().clear();
        kxparttest::AnswerDialog() = true;
        m_previousFamily = KxTaskDispatch::SetDialogFamily(&m_dialogs);
    }
    // The registered family is a member of this fixture, so the previous one has to return before
    // the member is destroyed, or the dispatch would keep a dangling pointer. This also undoes a
    // test's own SetDialogFamily(nullptr).
    void TearDown() override { KxTaskDispatch::SetDialogFamily(m_previousFamily); }

    /// Five points (four 3D, one height-only), two lines, the active point "1" and the active line "L1", and every
    /// part recorded.
    void BuildRichProject()
    {
        kxcoortest::AddPoints(project, {kxparttest::Point("1", 100, 100, 10), kxparttest::Point("2", 110, 100, 11),
                                        kxparttest::Point("3", 110, 110, 12), kxparttest::Point("4", 100, 110, 13),
                                        kxparttest::Point("5", 0, 0, 14, 4)});
        kxcoortest::AddLine(project, QStringLiteral("L1"), QString(), {"1", "2", "3"});
        kxcoortest::AddLine(project, QStringLiteral("L2"), QString(), {"3", "4"});
        project.ActivatePoint(project.GetPointIndex(QStringLiteral("1")));
        // Kept with its concrete type so that tests can set its valid flag later and see how
        // commands react to an invalid model.
        dtm = kxparttest::Install<kxparttest::Dtm>(project, KxCoorFacadeKind::Dtm);
        geo = kxparttest::Install<kxparttest::Geo>(project, KxCoorFacadeKind::Geo);
        kxparttest::Install<kxparttest::Net>(project, KxCoorFacadeKind::Net);
        kxparttest::Install<kxparttest::Axes>(project, KxCoorFacadeKind::Axes);
        kxparttest::Install<kxparttest::Profiles>(project, KxCoorFacadeKind::Profiles);
        kxparttest::Install<kxparttest::Objects3D>(project, KxCoorFacadeKind::Objects3D);
    }

    // Must stand before host, whose initializer takes its address; members are built in the order
    // of declaration.
    KxCoorBase project;
    KxRecordingTaskHost host{&project};
    // Null until BuildRichProject() has run; tests that install their own parts must not use it.
    kxparttest::Dtm* dtm = nullptr;
    kxparttest::Geo* geo = nullptr;

private:
    kxparttest::Dialogs m_dialogs;
    KxCoorFacade* m_previousFamily = nullptr;
};

/// A command and the call its part must record: "Part.Function task-id argument".
struct DispatchCase
{
    unsigned id;
    // The task id in the text can differ from the command's: 34432 runs under 34143, and 34113
    // shares 34120 with another command.
    const char* call;
};
// The text is compared whole, so a row fixes the part, the function, the task id and the argument
// at once. Rows with the same function differ only in the last two: 34112 gives "34112 0", 34120
// and 34113 both give "34120 1".
const DispatchCase kDispatchCases[] = {
    {34329, "Geo.RunPolarDialog 34329 0"},
    {34343, "Geo.RunTraverseDialog 34343 2"},
    {34236, "Geo.RunTransConformDialog 34236 0"},
    {34261, "Geo.RunTransLinearDialog 34261 4"},
    {34330, "Geo.RunPolar1Dialog 34330 0"},
    {34335, "Geo.RunSeekObsDialog 34335 3"},
    {34128, "Dtm.RunExcavationDialog 34128 -1"},
    {34123, "Dtm.RunDepositDialog 34123 1"},
    {34122, "Dtm.RunDepositExDialog 34122 0"},
    {34430, "Dtm.RunLineImpoDialog 34430 0"},
    {34432, "Dtm.RunLineImpoDialog 34143 2"},
    {34112, "Dtm.RunBorderDialog 34112 0"},
    {34120, "Dtm.RunBorderDialog 34120 1"},
    {34113, "Dtm.RunBorderDialog 34120 1"},
    {34134, "Dtm.RunHoleDialog 34134 1"},
    {34156, "Dtm.RunRidgeDialog 34156 1"},
    {34138, "Dtm.RunLineDialog 34138 0"},
    {34125, "Dtm.RunGridDialog 34125 1"},
    {34174, "Axes.RunEditDialog 34174 0"},
    {34171, "Axes.RunLineDialog 34171 0"},
    {34166, "Axes.RunCircleDialog 34166 0"},
    {34218, "Profiles.RunEditDialog 34218 0"},
    {34224, "Profiles.RunGenerateDialog 34224 0"},
    {34384, "Objects3D.RunEditDialog 34384 1"},
    {34426, "Objects3D.RunEditDialog 34426 5"},
    {34376, "Objects3D.RunBestFitPlaneDialog 34376 0"},
    {34360, "Net.RunSetupDialog 34360 1"},
    {34347, "Net.RunAdjustDialog 34347 0"},
    {34017, "Dialogs.KxEditPointListDlg 34017 0"},
    {34028, "Dialogs.KxLegendDialog 34028 0"},
    {34073, "Dialogs.KxPointEntryDialog1 34073 1"},
    {34311, "Dialogs.KxDistDialog 34311 1"},
    {34000, "Dialogs.KxAreaFreeDialog 34000 0"},
    {34117, "Dtm.Check 34117 0"},
    {34370, "Net.ReportResiduals 34370 0"},
    {34268, "Geo.EditRawFieldbook 34268 0"},
};
} // namespace

// Covers both ways a command can finish: rows with the Task handler must leave a running task, the
// others must have ended theirs by the time Execute returns.
TEST_F(KxTaskDispatchTest, CommandsReachTheNamedFunctionOfTheirPartUnderTheirTaskId)
{
    BuildRichProject();
    for (const DispatchCase& c : kDispatchCases) {
        kxparttest::Calls().clear();
        host.log.clear();
        // Without this the task of the row before would still count as running. Row 34113, for
        // instance, follows 34120 and uses the same task id.
        host.running = 0;
        ASSERT_TRUE(KxTaskDispatch::Execute(c.id, host)) << c.id;
        EXPECT_EQ(kxparttest::Calls(), QStringList{QString::fromLatin1(c.call)}) << c.id;
        // Takes the second word of the expected call: "Dtm.RunLineImpoDialog 34143 2" gives
        // "34143". The host's log is therefore checked against the task id, not the command id.
        const QString taskId = QString::fromLatin1(c.call).section(u' ', 1, 1);
        const KxCommandRow* row = KxCommandTable::Find(c.id);
        const QString shown = row->handler == KxCommandHandler::Task ? QStringLiteral("Running ") + taskId
                                                                     : QStringLiteral("End ") + taskId;
        EXPECT_TRUE(host.log.contains(shown)) << c.id << " " << host.log.join(u',').toStdString();
    }
    // Checked once after the loop, so it holds for the whole table: with the rich project no row
    // brings up a message or a question.
    EXPECT_TRUE(host.feedback.Questions().isEmpty());
}

TEST_F(KxTaskDispatchTest, TheSightRaysOfTheGeodeticPartAreCutWithTheActivePlane)
{
    BuildRichProject();
    // Installed once more to get a typed pointer whose objects can be set. Object 1 is made active
    // while "1", the first point added, stays the active point, so the two indices differ.
    auto* objects = kxparttest::Install<kxparttest::Objects3D>(project, KxCoorFacadeKind::Objects3D);
    objects->types = {1, 2};
    project.ActivateObject3D(1);
    kxparttest::Calls().clear();
    // Preset to a value that is neither index, so that a call that leaves it alone cannot pass the
    // check for 1.
    kxparttest::LastIndex() = -1;
    ASSERT_TRUE(KxTaskDispatch::Execute(34388, host));
    EXPECT_EQ(kxparttest::Calls(), QStringList{QStringLiteral("Geo.RunIntersectPlaneDialog 34388 0")});
    EXPECT_EQ(kxparttest::LastIndex(), 1) << "the plane's index, not the active point's";
}

// Runs each Task row of the command table instead of a chosen list, so a newly added row is
// covered without a change here. Starting nothing is allowed, since a precondition may stop a
// command.
TEST_F(KxTaskDispatchTest, EveryTaskCommandStartsAtMostOneDialogAndItBecomesTheRunningTask)
{
    BuildRichProject();
    for (const KxCommandRow& row : KxCommandTable::Rows()) {
        if (row.handler != KxCommandHandler::Task) continue;
        kxparttest::Calls().clear();
        host.log.clear();
        host.running = 0;
        KxTaskDispatch::Execute(row.id, host);
        // A dialog can come from a part, which records a call, or from the window itself, which
        // logs an entry with "ViewTask". The sum catches a command that starts one of each.
        const qsizetype started = kxparttest::Calls().size() + host.log.filter(QStringLiteral("ViewTask")).size();
        EXPECT_LE(started, 1) << row.id;
        // A dialog that came back runs under a task id, unless the part did its work without one.
        const bool work = host.log.filter(QStringLiteral("Start ")).size() == 1;
        if (started == 1 && !work) {
            EXPECT_NE(host.running, 0u) << row.id;
        }
    }
}

// The running id is set to the command's own, which makes the second choice of the command an end.
// Whether the user is asked shows in the log: ClearTask is the path with the question,
// EndTaskDialog the one without.
TEST_F(KxTaskDispatchTest, TogglingCommandsEndTheirOwnTaskAndStartNothing)
{
    BuildRichProject();
    host.running = 34323;
    KxTaskDispatch::Execute(34323, host); // "&Ausrunden" asks before it ends
    EXPECT_EQ(host.log, (QStringList{"View", "ClearTask"}));
    host.log.clear();
    host.running = 34138;
    KxTaskDispatch::Execute(34138, host); // "&Von A nach B" ends without a question
    EXPECT_EQ(host.log, (QStringList{"View", "EndTaskDialog"}));
    // Calls() is not cleared between the two commands, so this covers both.
    EXPECT_TRUE(kxparttest::Calls().isEmpty());
    EXPECT_EQ(host.running, 0u);
}

// 34329 would normally open the polar dialog, as the dispatch table shows. Here another task is
// running and the host answers no to giving it up, so the command must stop before it reaches the
// part.
TEST_F(KxTaskDispatchTest, RefusedQuestionKeepsTheRunningTask)
{
    BuildRichProject();
    host.running = 34000;
    host.clearAnswer = false;
    KxTaskDispatch::Execute(34329, host);
    EXPECT_TRUE(kxparttest::Calls().isEmpty());
    EXPECT_EQ(host.running, 34000u);
}

// The comparison works in both directions: a row with kLock must beep, and a row without it must
// not.
TEST_F(KxTaskDispatchTest, LockedProjectRefusesExactlyTheCommandsWithTheEditCheck)
{
    BuildRichProject();
    host.locked = true;
    for (const KxCommandRow& row : KxCommandTable::Rows()) {
        host.log.clear();
        KxTaskDispatch::Execute(row.id, host);
        const bool beeped = host.log.contains(QStringLiteral("Beep"));
        EXPECT_EQ(beeped, (row.flags & KxCommandRow::kLock) != 0) << row.id;
        if (beeped) {
            // The whole log is compared: the edit check comes first and nothing follows the beep.
            // A refused command thus neither ends the running task nor asks for a file.
            EXPECT_EQ(host.log, (QStringList{"CanEdit", "Beep"})) << row.id;
        }
    }
    // "&Suche..." has no edit check: it still opens its dialog.
    host.log.clear();
    KxTaskDispatch::Execute(34022, host);
    EXPECT_EQ(host.log, QStringList{"Operation KxEditFindDialog"});
}

// The part is there, but its base class provides no dialog for the task. The message therefore
// names the dialog, where the test of a missing part expects the name of the part. Two points with
// heights are added so that a lack of points is not what stops the command.
TEST_F(KxTaskDispatchTest, TaskOfAPartWithoutItsDialogNamesTheMissingDialog)
{
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 1), kxparttest::Point("2", 10, 0, 2)});
    // The least face of the part offers no task at all.
    kxparttest::Install<KxGeo>(project, KxCoorFacadeKind::Geo);
    KxTaskDispatch::Execute(34236, host);
    ASSERT_EQ(host.feedback.Messages().size(), 1);
    EXPECT_EQ(host.feedback.Messages()[0],
              QStringLiteral("Diese Aufgabe ist in dieser Programmversion nicht verfügbar: der Dialog der Aufgabe "
                             "fehlt."));
    EXPECT_FALSE(host.log.filter(QStringLiteral("Running")).size());
}

TEST_F(KxTaskDispatchTest, TaskOfAMissingPartSaysItIsNotAvailable)
{
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 1), kxparttest::Point("2", 10, 0, 2)});
    // The test rests on this: with a maker registered for the part, the project would not be a
    // case of a missing one.
    ASSERT_FALSE(KxCoorBase::HasFacadeMaker(KxCoorFacadeKind::Geo));
    KxTaskDispatch::Execute(34236, host);
    ASSERT_EQ(host.feedback.Messages().size(), 1);
    EXPECT_EQ(host.feedback.Messages()[0],
              QStringLiteral("Diese Aufgabe ist in dieser Programmversion nicht verfügbar: die geodätische "
                             "Berechnung fehlt."));
    EXPECT_FALSE(host.log.filter(QStringLiteral("Running")).size());

    // The window's own dialogs count as a part as well. Without a family, 34017 has nobody to run
    // it and gets the text about the missing dialog; the message lands at index 1 because the
    // host's feedback keeps the first one.
    KxTaskDispatch::SetDialogFamily(nullptr);
    KxTaskDispatch::Execute(34017, host);
    ASSERT_EQ(host.feedback.Messages().size(), 2);
    EXPECT_TRUE(host.feedback.Messages()[1].endsWith(QStringLiteral("der Dialog der Aufgabe fehlt.")));
}

// Two ways of refusing: 34342 tells the user what is lacking, 34304 returns without a word. The
// part is installed so that neither ends in the message about a missing part.
TEST_F(KxTaskDispatchTest, PreconditionMessagesOfTraversesAndTheGnssTraverse)
{
    // Two position points without heights: "In Lage und Höhe" needs a height point.
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 0, 3), kxparttest::Point("2", 10, 0, 0, 3)});
    geo = kxparttest::Install<kxparttest::Geo>(project, KxCoorFacadeKind::Geo);
    KxTaskDispatch::Execute(34342, host);
    ASSERT_EQ(host.feedback.Messages(), QStringList{kxtasktext::kOneHeight});
    // Without GNSS observations the GNSS traverse does nothing at all.
    KxTaskDispatch::Execute(34304, host);
    // Still the one message of the traverse before; the second command added none.
    EXPECT_EQ(host.feedback.Messages().size(), 1);
    EXPECT_TRUE(kxparttest::Calls().isEmpty());
}

TEST_F(KxTaskDispatchTest, GnssTraverseWithoutPointsIn3DShowsTheMessageWithOne)
{
    class GnssGeo : public kxparttest::Geo
    {
    public:
        // Yes to kind 3 alone. This takes 34304 past the silent return of the test above and on to
        // the check of the points, where the only point, of type 3, has no height.
        int HasData(int kind) const override { return kind == 3; }
    };
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 0, 3)});
    kxparttest::Install<GnssGeo>(project, KxCoorFacadeKind::Geo);
    KxTaskDispatch::Execute(34304, host);
    EXPECT_EQ(host.feedback.Messages(),
              QStringList{QStringLiteral("Für die Aufgabe werden mindestens 1 Punkte mit gültigen 3D-Koordiaten "
                                         "benötigt.")});
    EXPECT_TRUE(kxparttest::Calls().isEmpty());
}

// A refused dialog comes back after the task has already been announced with Start. The End entry
// must follow, or the task bar would go on showing a task that has no dialog.
TEST_F(KxTaskDispatchTest, TrimWithoutDialogFreesTheTaskBar)
{
    BuildRichProject();
    kxparttest::AnswerDialog() = false;
    KxTaskDispatch::Execute(34226, host);
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Profiles.RunTrimDialog 34226 0"});
    EXPECT_EQ(host.log, (QStringList{"View", "ClearTask", "Start 34226", "End 34226"}));
}

// Calls the task function directly, without a command row. The id passed in is 34090, yet both the
// dialog's call and the running task carry 1.
TEST_F(KxTaskDispatchTest, PointListUnselectRunsUnderTaskIdOne)
{
    BuildRichProject();
    EXPECT_EQ(KxTaskDispatch::RunTaskFunction("SelectPoints", 0, 34090, host), 1);
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Dialogs.KxNameUnselDialog 1 0"});
    EXPECT_EQ(host.running, 1u);
}

TEST_F(KxTaskDispatchTest, AddingFiveSelectedPointsOfWhichTwoAreInTheModel)
{
    class PickyDtm : public kxparttest::Dtm
    {
    public:
        // The base call is made for its record alone; its dialog is dropped and the result is set
        // below. Returning null with a result tells the dispatch that the work was done without a
        // dialog.
        KxTaskDialog* RunTask(KxTaskCall& call) override
        {
            kxparttest::Dtm::RunTask(call);
            // Points already in the model are refused; a point built in leaves an undo record (a kind that is
            // replayed without effect).
            call.result = (call.project->GetPointValidity(call.index) & 0x80u) ? 0 : 1;
            if (call.result) call.project->GetUndo()->SaveRecord(0, 0, 0, nullptr, 37);
            return nullptr;
        }
    };
    // 0x87 contains the bit 0x80 that PickyDtm tests, so points 1 and 2 give result 0 and points 3
    // to 5 give 1. That makes the 3 of 5 in the message.
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 1, 0x87), kxparttest::Point("2", 10, 0, 2, 0x87),
                                    kxparttest::Point("3", 0, 10, 3), kxparttest::Point("4", 10, 10, 4),
                                    kxparttest::Point("5", 20, 10, 5)});
    kxparttest::Install<PickyDtm>(project, KxCoorFacadeKind::Dtm);
    for (std::int64_t i = 0; i < 5; ++i)
        project.SetPointSel(i, 1);
    KxTaskDispatch::Execute(34109, host);
    // The part is asked about each selected point, including the two already in the model; the
    // count of failures comes from its answers.
    EXPECT_EQ(kxparttest::Calls().size(), 5);
    ASSERT_EQ(host.feedback.Questions().size(), 1);
    EXPECT_EQ(host.feedback.Messages()[0],
              QStringLiteral("Von 5 Punkten konnten nur 3 Punkte ins DGM eingebaut werden. Genaueres finden Sie in "
                             "der ERR-Datei."));
    // One Start, one Refresh and one End for the five points: the views are updated after the
    // loop, not per point.
    EXPECT_EQ(host.log, (QStringList{"CanEdit", "Start 34109", "Refresh 4/0", "End 34109"}));
    // The three points went in as one undo step.
    KxCoorUndo* undo = project.GetUndo();
    // Three records, one for each point built in. A single Undo() goes from 3 back to 0, which it
    // can do only if the dispatch has grouped them.
    ASSERT_EQ(undo->GetPos(), 3);
    undo->Undo();
    EXPECT_EQ(undo->GetPos(), 0);
}

// Here the selection holds no point outside the model, so the command ends with a message before
// Start and before the part is asked. In the mixed selection above, the points already in the
// model are still passed to the part.
TEST_F(KxTaskDispatchTest, AddingPointsThatAreAllInTheModelMarksNoTask)
{
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 1, 0x87), kxparttest::Point("2", 10, 0, 2, 0x87)});
    kxparttest::Install<kxparttest::Dtm>(project, KxCoorFacadeKind::Dtm);
    project.SetPointSel(0, 1);
    KxTaskDispatch::Execute(34109, host);
    EXPECT_EQ(host.feedback.Questions().size(), 1);
    EXPECT_EQ(host.log, QStringList{"CanEdit"});
    EXPECT_TRUE(kxparttest::Calls().isEmpty());
}

namespace
{
/// Control-point cases: the pairs found, the transformation kind, the answer to 10909 and the outcome.
struct ControlCase
{
    // In the order all, position, height, full: {4, 4, 3, 3} means four common points, all with a
    // position in both projects, three with a height in both and three with both.
    KxCrossProject::Pairs pairs;
    unsigned kind;
    std::int64_t answer;
    KxCrossProject::Check check;
    // Adds up like the point types used in these tests, 3 for position and 4 for height: 7 needs
    // both. It is not compared when no pairs were found.
    unsigned mode;
};
// The cases lie around the minimum of each kind. Kind 2 stops at one position pair and starts at
// two, while the same two pairs without heights are too few for kind 3. Kind 1 starts with a
// single height pair and no position. Kind 6 is still refused with two full pairs.
const ControlCase kControlCases[] = {
    {{0, 0, 0, 0}, 2, 1, KxCrossProject::Check::NoPairs, 0},
    // Helmert 2D with one common point.
    {{1, 1, 1, 1}, 2, 1, KxCrossProject::Check::TooFew, 3},
    {{2, 2, 0, 0}, 2, 1, KxCrossProject::Check::Go, 3},
    {{2, 2, 0, 0}, 3, 1, KxCrossProject::Check::TooFew, 7},
    {{1, 0, 1, 0}, 1, 1, KxCrossProject::Check::Go, 4},
    {{2, 2, 2, 2}, 6, 1, KxCrossProject::Check::TooFew, 3},
    // 7-parameter with three common points of which one has no height: the minimum of three height pairs is missed
    // before the question comes.
    {{3, 3, 2, 2}, 4, -2, KxCrossProject::Check::TooFew, 7},
    // Four common points, one without height: the question; its first button ends the command.
    {{4, 4, 3, 3}, 4, 1, KxCrossProject::Check::Declined, 7},
    {{4, 4, 3, 3}, 5, -2, KxCrossProject::Check::Go, 7},
    {{3, 3, 3, 3}, 4, 1, KxCrossProject::Check::Go, 7},
};
} // namespace

TEST(KxCrossProjectTest, ControlPointsCarryTheTransformationKindOrTellWhyNot)
{
    for (const ControlCase& c : kControlCases) {
        // New for each case, so that an unused answer or an earlier message cannot spill into the
        // next count.
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        unsigned mode = 0;
        EXPECT_EQ(KxCrossProject::CheckControlPoints(c.pairs, c.kind, &mode, feedback), c.check) << c.kind;
        if (c.check != KxCrossProject::Check::NoPairs) {
            EXPECT_EQ(mode, c.mode) << c.kind;
        }
        // Only a start without the question of partial 3D points shows nothing.
        const bool partial = (c.kind == 4 || c.kind == 5) && c.pairs.full < c.pairs.position;
        // Go without partial points shows nothing; everything else shows exactly one thing. {3, 3,
        // 2, 2} with kind 4 is partial and too few, yet one is expected: the refusal replaces the
        // question and does not follow it.
        const int questions = c.check == KxCrossProject::Check::Go && !partial ? 0 : 1;
        EXPECT_EQ(feedback.Questions().size(), questions) << c.kind;
    }
}

// A pair is made by name, and a value counts only if both points have it. B has a height in the
// source but type 3 in the target, so it counts for position alone; D has type 4 in the source, so
// for height alone. E lies exactly where the source's A lies and still finds no partner.
TEST(KxCrossProjectTest, PairsAreCountedByWhatBothPointsCarry)
{
    KxCoorBase source;
    KxCoorBase target;
    kxcoortest::AddPoints(source, {kxparttest::Point("A", 0, 0, 1), kxparttest::Point("B", 10, 0, 2),
                                   kxparttest::Point("C", 0, 10, 0, 3), kxparttest::Point("D", 5, 5, 4, 4)});
    kxcoortest::AddPoints(target, {kxparttest::Point("A", 1, 1, 1), kxparttest::Point("B", 11, 1, 0, 3),
                                   kxparttest::Point("C", 1, 11, 3), kxparttest::Point("D", 6, 6, 4),
                                   kxparttest::Point("E", 0, 0, 1)});
    const KxCrossProject::Pairs pairs =
        KxCrossProject::CountControlPoints(*source.GetPointArray(), *target.GetPointArray());
    EXPECT_EQ(pairs.all, 4);
    EXPECT_EQ(pairs.position, 3); // A, B, C
    EXPECT_EQ(pairs.height, 2);   // A, D
    EXPECT_EQ(pairs.full, 1);     // A
}

// The first project has no points in either call, so the answer depends on the other project: 0
// and a message while that one is empty, 1 once it holds a point.
TEST(KxCrossProjectTest, SecondProjectMustFitTheKind)
{
    KxCoorBase first;
    KxCoorBase empty;
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxCrossProject::NeedSecondDatabase(&first, {&first, &empty}, 1, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(
        feedback.Messages()[0].startsWith(QStringLiteral("Die Aufgabe benötigt ein zweites Projekt mit Punkten.")));
    kxcoortest::AddPoints(empty, {kxparttest::Point("1", 0, 0, 0)});
    EXPECT_EQ(KxCrossProject::NeedSecondDatabase(&first, {&first, &empty}, 1, feedback), 1);
}

TEST(KxCrossProjectTest, SecondProjectIsTakenAloneOrChosenAmongTheOthers)
{
    KxCoorBase a;
    KxCoorBase b;
    KxCoorBase c;
    for (KxCoorBase* project : {&a, &b, &c})
        kxcoortest::AddPoints(*project, {kxparttest::Point("1", 0, 0, 0)});
    KxRecordingFeedback feedback;
    QStringList offered;
    // Answers with an index into the offered names, not into the list of open projects. The names
    // are captured by reference so that the test can see whether the chooser was asked at all.
    const KxCrossProject::Chooser second = [&offered](const QStringList& names, const QString&) {
        offered = names;
        return 1;
    };
    EXPECT_EQ(KxCrossProject::SelectDatabase(&a, {&a, &b}, QString(), 1, second, feedback), &b);
    EXPECT_TRUE(offered.isEmpty()) << "one candidate is taken without asking";
    // The current project is left out first, so b and c are offered and answer 1 means c. Counted
    // in the full list it would have been b.
    EXPECT_EQ(KxCrossProject::SelectDatabase(&a, {&a, &b, &c}, QString(), 1, second, feedback), &c);
    EXPECT_EQ(offered.size(), 2) << "the two others are offered";
    // With no other project the result is null and nothing is shown. A caller that wants the user
    // to be told needs NeedSecondDatabase(), which brings the message.
    EXPECT_EQ(KxCrossProject::SelectDatabase(&a, {&a}, QString(), 1, second, feedback), nullptr);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxTaskDispatchTest, TheTerrainModelListsRunFromTheWindowWithoutAnOperationOfTheHost)
{
    BuildRichProject();
    // The host offers no operation of its own, so CanRun() can say yes only because the dispatch
    // itself knows how to run the commands.
    host.operations = false;
    for (const unsigned id : {34161u, 34162u})
        EXPECT_TRUE(KxTaskDispatch::CanRun(*KxCommandTable::Find(id), host)) << id << " stays greyed";
    ASSERT_TRUE(KxTaskDispatch::Execute(34162, host));
    EXPECT_EQ(kxparttest::Calls(), QStringList{QStringLiteral("Dtm.ListArea")});
    EXPECT_TRUE(host.log.contains(QStringLiteral("Start 34162")) && host.log.contains(QStringLiteral("End 34162")));
    kxparttest::Calls().clear();
    // The part stays installed and only its model becomes invalid, which separates this case from
    // that of a missing part.
    dtm->valid = 0;
    KxTaskDispatch::Execute(34162, host);
    EXPECT_TRUE(kxparttest::Calls().isEmpty()) << "no list without a valid model";
}

// Same conditions as for the area and slope lists, but with a function of its own in the part:
// "Dtm.List" and not "Dtm.ListArea".
TEST_F(KxTaskDispatchTest, TheModelsOwnListRunsFromTheWindowUnderItsTaskId)
{
    BuildRichProject();
    host.operations = false;
    EXPECT_TRUE(KxTaskDispatch::CanRun(*KxCommandTable::Find(34144), host)) << "the list stays greyed";
    ASSERT_TRUE(KxTaskDispatch::Execute(34144, host));
    EXPECT_EQ(kxparttest::Calls(), QStringList{QStringLiteral("Dtm.List")});
    EXPECT_TRUE(host.log.contains(QStringLiteral("Start 34144")) && host.log.contains(QStringLiteral("End 34144")));
    kxparttest::Calls().clear();
    dtm->valid = 0;
    KxTaskDispatch::Execute(34144, host);
    EXPECT_TRUE(kxparttest::Calls().isEmpty()) << "no list without a valid model";
}

TEST_F(KxTaskDispatchTest, CriticalPointsAreListedUnderTheirTaskIdAndSelected)
{
    // "1" and "2" lie 1 mm apart under different names: a critical pair.
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 0), kxparttest::Point("2", 0.001, 0, 0),
                                    kxparttest::Point("3", 50, 50, 0)});
    ASSERT_TRUE(KxTaskDispatch::CanRun(*KxCommandTable::Find(34044), host));
    KxTaskDispatch::Execute(34044, host);
    // There is no CanEdit entry: the command changes the selection but not the points, so it runs
    // without the edit check.
    EXPECT_EQ(host.log, (QStringList{"Start 34044", "End 34044"}));
    EXPECT_EQ(project.GetSelPointCount(), 2);
}

// Follows one file through saving, loading into an empty project, loading into a filled one and
// cancelling. Saving needs no edit check; loading asks for it before the file question, so a
// locked project is refused before the user has to choose a file.
TEST_F(KxTaskDispatchTest, PointsAreSavedAndLoadedIntoAnEmptyProjectWhichTheViewsThenFit)
{
    QTemporaryDir dir;
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 0, 0, 1), kxparttest::Point("2", 10, 0, 2)});
    host.file = dir.filePath(QStringLiteral("p.K"));
    KxTaskDispatch::Execute(34079, host);
    EXPECT_EQ(host.log, (QStringList{"AskFile 34079 save", "Start 34079", "End 34079"}));

    KxCoorBase empty;
    KxRecordingTaskHost other(&empty);
    other.file = host.file;
    KxTaskDispatch::Execute(34037, other);
    // The hint depends on the state before loading, since afterwards both projects have points: 7
    // for the empty one, 6 when points were there already. Refresh comes after End, when the load
    // is complete.
    EXPECT_EQ(other.log, (QStringList{"CanEdit", "AskFile 34037 open", "Start 34037", "End 34037", "Refresh 7/0"}));
    EXPECT_EQ(empty.GetPointCount(), 2);
    // Into a project with points: hint 6; a cancelled file question does nothing.
    other.log.clear();
    KxTaskDispatch::Execute(34037, other);
    EXPECT_EQ(other.log.last(), QStringLiteral("Refresh 6/0"));
    other.log.clear();
    other.file.clear();
    KxTaskDispatch::Execute(34037, other);
    EXPECT_EQ(other.log, (QStringList{"CanEdit", "AskFile 34037 open"}));
}

TEST_F(KxTaskDispatchTest, PointsAreLoadedInTheTypeChosenWithTheFile)
{
    // A list "name east north height" between blanks, chosen as the CSV format: its points, not a native file's
    // format errors.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    QFile list(path);
    // Opened without the text flag, so the "\r\n" in the data reaches the disk unchanged on every
    // platform.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("P1 4500010.123 5600020.456 101.5\r\nP2  4500030.000  5600040.000  102.25\r\n");
    // Closing writes out the buffer; the command opens the file by its path and would otherwise
    // find it empty or cut off.
    list.close();
    KxCoorBase empty;
    KxRecordingTaskHost other(&empty);
    other.file = path;
    // The host returns this type together with the file name, as if the user had picked it in the
    // file question. The loader has to follow it, not the extension.
    other.pointType = 44;

    KxTaskDispatch::Execute(34037, other);

    EXPECT_EQ(other.proposedType, 0) << "the preset load type is proposed";
    EXPECT_TRUE(other.feedback.Questions().isEmpty());
    ASSERT_EQ(empty.GetPointCount(), 2);
    double x = 0, y = 0, z = 0;
    // The second point is read because its line separates the columns with two blanks. If each
    // blank counted as a separator, empty columns would shift the values.
    empty.GetPointArray()->GetPoint(1, &x, &y, &z);
    EXPECT_NEAR(x, 4500030.0, 1e-6);
    EXPECT_NEAR(y, 5600040.0, 1e-6);
    EXPECT_NEAR(z, 102.25, 1e-6);
}

namespace
{
/// A network whose set-up dialog cannot start and answers a state.
class KxSetupStateNet : public kxparttest::Net
{
public:
    // Records the call through the base, then withholds the dialog and reports the state in the
    // result. A null dialog with a nonzero result is what makes the dispatch start another task
    // first.
    KxTaskDialog* RunTask(KxTaskCall& call) override
    {
        Net::RunTask(call);
        call.result = state;
        return nullptr;
    }
    int state = 0;
};
} // namespace

TEST_F(KxTaskDispatchTest, NetworkSetUpWithoutADialogComputesWhatItNeedsFirst)
{
    BuildRichProject();
    auto* net = kxparttest::Install<KxSetupStateNet>(project, KxCoorFacadeKind::Net);
    struct Case
    {
        unsigned id;
        int state;
        QStringList calls;
    };
    // State 1 must bring a second call, and which one depends on the command: 34360 leads to
    // levelling lines under 34313, the other two to the point stack under 34340. The latter pass
    // on their own argument, 2 or 3. State 0 ends after the first call.
    const Case cases[] = {
        {34360, 1, {"Net.RunSetupDialog 34360 1", "Geo.RunNivLineCalcDialog 34313 0"}},
        {34361, 1, {"Net.RunSetupDialog 34361 2", "Geo.RunPointStackDialog 34340 2"}},
        {34362, 1, {"Net.RunSetupDialog 34362 3", "Geo.RunPointStackDialog 34340 3"}},
        {34361, 0, {"Net.RunSetupDialog 34361 2"}},
    };
    for (const Case& c : cases) {
        kxparttest::Calls().clear();
        host.running = 0;
        net->state = c.state;
        KxTaskDispatch::Execute(c.id, host);
        EXPECT_EQ(kxparttest::Calls(), c.calls) << c.id << " state " << c.state;
        // The running task is the one started as a replacement, so its id is expected and not the
        // command's; with state 0 no task runs.
        EXPECT_EQ(host.running, c.state ? (c.id == 34360 ? 34313u : 34340u) : 0u) << c.id;
    }
}

TEST_F(KxTaskDispatchTest, TheNetworkIsLoadedAndSavedByItsPartWhichAsksForTheFile)
{
    BuildRichProject();
    // Fetched back from the project with its recording type, because loaded has to be changed
    // later; the assertion below guards the cast.
    auto* net = dynamic_cast<kxparttest::Net*>(project.GetNet(0));
    ASSERT_NE(net, nullptr);
    ASSERT_TRUE(KxTaskDispatch::Execute(34359, host));
    ASSERT_TRUE(KxTaskDispatch::Execute(34371, host));
    EXPECT_EQ(kxparttest::Calls(), QStringList({QStringLiteral("Net.Load"), QStringLiteral("Net.Save")}));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Refresh 6/0"))) << host.log.join(u',').toStdString();
    EXPECT_FALSE(host.log.join(u',').contains(QStringLiteral("AskFile"))) << "the part chooses its own file";

    // Nothing loaded: nothing to refresh.
    net->loaded = 0;
    // Needed because the first load has left its own Refresh in the log.
    host.log.clear();
    ASSERT_TRUE(KxTaskDispatch::Execute(34359, host));
    EXPECT_FALSE(host.log.join(u',').contains(QStringLiteral("Refresh"))) << host.log.join(u',').toStdString();
}

// Runs with the host's operations left as they are, unlike the window test of the same list, so
// the part must be used in this case too.
TEST_F(KxTaskDispatchTest, TheSlopeListRunsOnAValidTerrainModelUnderItsTask)
{
    BuildRichProject();
    ASSERT_TRUE(KxTaskDispatch::Execute(34161, host));
    EXPECT_EQ(kxparttest::Calls(), QStringList{QStringLiteral("Dtm.ListSlopes")});
    EXPECT_TRUE(host.log.contains(QStringLiteral("Start 34161")) && host.log.contains(QStringLiteral("End 34161")));
    kxparttest::Calls().clear();
    dtm->valid = 0;
    KxTaskDispatch::Execute(34161, host);
    EXPECT_TRUE(kxparttest::Calls().isEmpty()) << "no list without a valid model";
}
