// The main frame's tasks over several projects: their items' states for fixture projects beside a second one; the
// control-point transformations refused or started with the project locked and the control points handed over;
// the ellipsoid positioning between equal and different reference systems; the replacement of control points with
// a point store of an open or of a closed project; the volumes and comparisons; the relay of point names, redraw
// requests and the end to the view that holds the task; a running task ended before the next, and the slots of a
// closed project left alone.

#include "project/KxCrossTasks.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "pipes/KxPipeShift.h"
#include "project/KxCrossHost.h"
#include "tests/KxCoorTestSupport.h"
#include "tests/KxRecordingParts.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
/// A main frame that records what the tasks ask of it as "ClearTask p0", "Running p0 34238", "Draw p0 1", ...;
/// a project is named by its place among the open projects.
class KxRecordingCrossHost : public KxCrossHost
{
public:
    KxCoorBase* GetActiveProject() override { return active; }
    std::vector<KxCoorBase*> GetProjects() override { return projects; }
    KxFeedback& GetFeedback() override { return feedback; }
    // Keeps the names offered and returns the answer prepared in choice, an index into those
    // names; -1 stands for a cancelled choice.
    int ChooseProject(const QStringList& names, const QString&) override
    {
        offered = names;
        return choice;
    }
    // The address of a member serves as a recognisable owner. Tests compare the pointer only, and
    // nothing here treats it as a window.
    void* GetOwner() override { return &owner; }
    int ClearTask(KxCoorBase& project) override
    {
        log.append(QStringLiteral("ClearTask ") + Name(project));
        // Refusal needs both a running task and the project marked as refusing. In the other
        // cases, also when no task runs, the entry is dropped and the answer is 1, so the caller
        // may go on.
        if (running.count(&project) && refusing == &project) return 0;
        running.erase(&project);
        return 1;
    }
    void SetTaskDialog(KxCoorBase& project, KxTaskDialog* dialog, unsigned taskId) override
    {
        log.append(QStringLiteral("Running %1 %2").arg(Name(project)).arg(taskId));
        // Remembers which dialog runs for the project, so that RunsTaskDialog can tell the dialog
        // of this task from one that has replaced it.
        running[&project] = dialog;
    }
    void EndTaskDialog(KxCoorBase& project) override
    {
        log.append(QStringLiteral("End ") + Name(project));
        running.erase(&project);
    }
    bool RunsTaskDialog(KxCoorBase& project, const KxTaskDialog* dialog) override
    {
        const auto it = running.find(&project);
        return it != running.end() && it->second == dialog;
    }
    void PrepareTaskDraw(KxCoorBase& project, int mode) override
    {
        log.append(QStringLiteral("Draw %1 %2").arg(Name(project)).arg(mode));
    }
    void CatchPoint(KxCoorBase& project, const QString& name) override
    {
        log.append(QStringLiteral("Catch %1 %2").arg(Name(project), name));
    }

    // Names the project by comparing addresses and never reads from it, so the log can also name a
    // project that is no longer in the list, as "closed".
    QString Name(const KxCoorBase& project) const
    {
        const auto it = std::find(projects.begin(), projects.end(), &project);
        return it == projects.end() ? QStringLiteral("closed") : QStringLiteral("p%1").arg(it - projects.begin());
    }

    KxCoorBase* active = nullptr;
    std::vector<KxCoorBase*> projects;
    KxRecordingFeedback feedback;
    QStringList log;
    QStringList offered;
    int choice = -1;
    char owner = 0;
    // Set to a project whose view shall keep its task when asked; null lets each view give up its
    // task.
    KxCoorBase* refusing = nullptr;
    std::map<const KxCoorBase*, KxTaskDialog*> running;
};

/// A geodetic part that keeps the last call it was handed.
class KxCapturingGeo : public kxparttest::Geo
{
public:
    KxTaskDialog* RunTask(KxTaskCall& call) override
    {
        // Copied before the call is passed on, so that a test can examine it after the task has
        // started. The index lists are shared and stay alive through this copy.
        last = call;
        return Geo::RunTask(call);
    }
    KxTaskCall last;
};

/// Profiles along alignments: cross sections on the alignment "A1" when asked.
class KxCrossProfiles : public kxparttest::Profiles
{
public:
    // The numbers are plain public members, so a test can change them after the part has been
    // installed and see the tasks decide anew.
    std::int64_t GetCount() const override { return count; }
    std::int64_t GetProfAxisCount(int kind) const override { return kind == 1 ? crossAxes : 0; }
    // Answers for the alignment "A1" and section type 3 alone; any other name or type has no
    // sections.
    std::int64_t GetCountOfAxis(const QString& axis, int type) const override
    {
        return axis == QLatin1String("A1") && type == 3 ? sectionsOnA1 : 0;
    }
    std::int64_t count = 2;
    std::int64_t crossAxes = 1;
    std::int64_t sectionsOnA1 = 4;
};
// Offers the one alignment "A1", the name for which KxCrossProfiles reports its cross sections.
// Only both parts together give the volumes something to work on.
class KxCrossAxes : public kxparttest::Axes
{
public:
    std::int64_t GetCount() const override { return 1; }
    QString GetName(std::int64_t index) const override { return index == 0 ? QStringLiteral("A1") : QString(); }
};

class KxCrossTasksTest : public ::testing::Test
{
protected:
    // The list of calls and the prepared dialog answer are shared by all tests, so each test
    // resets them. The third project is not among the open ones until a test adds it.
    void SetUp() override
    {
        kxparttest::Calls().clear();
        kxparttest::AnswerDialog() = true;
        host.active = &first;
        host.projects = {&first, &second};
    }
    void TearDown() override
    {
        // Tests may end while a task still runs and holds a lock; it is released here before the
        // projects are destroyed, including one that the test had treated as closed.
        for (KxCoorBase* project : {&first, &second, &third})
            project->LockEdit(0);
    }
    KxCapturingGeo* InstallGeo() { return kxparttest::Install<KxCapturingGeo>(first, KxCoorFacadeKind::Geo); }
    /// A UTM reference system of the zone on the northern half.
    static void SetUtm(KxCoorBase& project, int zone)
    {
        auto datum = std::make_unique<KxDatum>();
        datum->SetUtmZone(zone, 0);
        project.SetDatum(std::move(datum));
    }

    // The projects are declared before the host and the tasks and are therefore destroyed after
    // them, so neither outlives a project it points to.
    KxCoorBase first;
    KxCoorBase second;
    KxCoorBase third;
    KxRecordingCrossHost host;
    KxCrossTasks tasks{host};
};

using kxparttest::Point;

/// Fixture columns as in the project window's command table: E empty, P points only, L points and lines, D with a
/// terrain model, N with a network; the second open project has points and a network of the same type.
enum CrossFixture
{
    kCrossEmpty,
    kCrossPoints,
    kCrossLines,
    kCrossDtm,
    kCrossNet,
    // Not a fixture but their number; it gives the size of the array of projects, so it has to
    // stay last.
    kCrossFixtureCount
};
// Each stage builds on the one before and returns early: the points alone, then the line L1, then
// either the terrain model or the network. So the D and N projects also have points and lines.
void BuildCrossFixture(KxCoorBase& project, int fixture)
{
    if (fixture == kCrossEmpty) return;
    kxcoortest::AddPoints(project, {Point("1", 100, 100, 10), Point("2", 110, 100, 11), Point("3", 110, 110, 12),
                                    Point("4", 100, 110, 13), Point("5", 0, 0, 14, 4)});
    if (fixture == kCrossPoints) return;
    kxcoortest::AddLine(project, QStringLiteral("L1"), QString(), {"1", "2", "3"});
    if (fixture == kCrossDtm) kxparttest::Install<kxparttest::Dtm>(project, KxCoorFacadeKind::Dtm)->points = 5;
    if (fixture == kCrossNet) kxparttest::Install<kxparttest::Net>(project, KxCoorFacadeKind::Net);
}

struct CrossExpectation
{
    unsigned id;
    const char* enabled; ///< per fixture "EPLDN"
};
// Read each text by column: "00001" allows the command for the network fixture alone, because the
// other project has a network as well. "11111" holds even for the empty project, since the points
// of the second one suffice. "00000" marks commands for which no fixture has the data, such as
// pipes for 34352.
const CrossExpectation kCrossExpectations[] = {
    {34237, "01111"}, {34238, "01111"}, {34239, "01111"}, {34241, "01111"}, {34242, "01111"}, {34235, "01111"},
    {34249, "01111"}, {34256, "01111"}, {34338, "01111"}, {34315, "01111"}, {34351, "00001"}, {34350, "11111"},
    {34352, "00000"}, {34234, "00000"}, {34219, "00000"}, {34225, "00000"},
};
} // namespace

TEST_F(KxCrossTasksTest, EveryCommandIsEnabledAsItsRuleSaysBesideASecondProject)
{
    // The second project stays the same for all columns, so a difference between two digits comes
    // from the active project alone.
    kxcoortest::AddPoints(second, {Point("1", 0, 0, 0)});
    kxparttest::Install<kxparttest::Net>(second, KxCoorFacadeKind::Net);
    std::unique_ptr<KxCoorBase> projects[kCrossFixtureCount];
    for (int f = 0; f < kCrossFixtureCount; ++f) {
        projects[f] = std::make_unique<KxCoorBase>();
        BuildCrossFixture(*projects[f], f);
    }
    for (const CrossExpectation& expected : kCrossExpectations) {
        ASSERT_TRUE(KxCrossTasks::Handles(expected.id)) << expected.id;
        QString states;
        for (auto& project : projects) {
            host.active = project.get();
            host.projects = {project.get(), &second};
            KxCommandState state;
            // Starts from disabled, so a '1' in the row proves that Update has set the state.
            state.enabled = false;
            ASSERT_TRUE(tasks.Update(expected.id, &state)) << expected.id;
            states += state.enabled ? u'1' : u'0';
        }
        EXPECT_EQ(states, QString::fromLatin1(expected.enabled)) << "command " << expected.id;
    }
    host.active = nullptr;
    KxCommandState untouched;
    EXPECT_FALSE(tasks.Update(34238, &untouched)) << "without an active project the state stays";
    EXPECT_FALSE(KxCrossTasks::Handles(34236)) << "Helmert with parameters is the project window's";
}

TEST_F(KxCrossTasksTest, PipeComparisonNeedsASecondProjectAndPointsInOne)
{
    struct Case
    {
        const char* what;
        bool second;
        bool activePoints, secondPoints;
        bool enabled;
    } const cases[] = {
        {"alone with points", false, true, false, false},
        {"two empty projects", true, false, false, false},
        {"points here only", true, true, false, true},
        {"points in the other only", true, false, true, true},
    };
    // Both projects are new for each case, so points added for one case cannot enable the command
    // in the next.
    for (const Case& c : cases) {
        KxCoorBase active, other;
        if (c.activePoints) kxcoortest::AddPoints(active, {Point("1", 0, 0, 0)});
        if (c.secondPoints) kxcoortest::AddPoints(other, {Point("1", 0, 0, 0)});
        host.active = &active;
        host.projects = c.second ? std::vector<KxCoorBase*>{&active, &other} : std::vector<KxCoorBase*>{&active};
        KxCommandState state;
        ASSERT_TRUE(tasks.Update(34350, &state));
        EXPECT_EQ(state.enabled, c.enabled) << c.what;
    }
    // The host still points to projects of the last pass, which no longer exist; the pointers are
    // dropped before anything can use them.
    host.active = nullptr;
    host.projects.clear();
}

TEST_F(KxCrossTasksTest, SinglePipeDiagramsNeedAPipeInAnOpenProject)
{
    struct Case
    {
        const char* what;
        bool activePipe, otherPipe;
        bool enabled;
    } const cases[] = {
        {"points but no pipe", false, false, false},
        {"a pipe here", true, false, true},
        {"a pipe in the other project", false, true, true},
    };
    for (const Case& c : cases) {
        KxCoorBase active, other;
        kxcoortest::AddPoints(active, {Point("1", 0, 0, 0)});
        // Runs the same steps for both projects and leaves out the one that shall have no pipe.
        // The active project has a point in each case, which shows that points alone do not enable
        // the command.
        for (auto [base, wanted] : {std::pair{&active, c.activePipe}, {&other, c.otherPipe}}) {
            if (!wanted) continue;
            KxPipeShift pipe(KxCoreServices::Get());
            pipe.SetName(QStringLiteral("R1"));
            pipe.SetPosition(10, 20, 300);
            pipe.SetPolar(50, 200, 30);
            pipe.SetParams(100, 70);
            for (double station : {1.0, 2.0, 3.0})
                pipe.AddShift(station, 0.1, 0.2, 0.3);
            KxRecordingFeedback feedback;
            // The pipe reaches the project only through this call; asserted, so that a failed
            // write is not mistaken for a wrong command state.
            ASSERT_EQ(pipe.UpdateCoorBase(base, feedback), 1) << c.what;
        }
        host.active = &active;
        host.projects = {&active, &other};
        KxCommandState state;
        ASSERT_TRUE(tasks.Update(34352, &state));
        EXPECT_EQ(state.enabled, c.enabled) << c.what;
    }
    host.active = nullptr;
    host.projects.clear();
}

TEST_F(KxCrossTasksTest, HelmertWithOneCommonPointIsRefusedAndWithTwoStartsWithTheControlPointsLocked)
{
    kxcoortest::AddPoints(first, {Point("1", 0, 0, 0), Point("2", 10, 0, 0), Point("X", 5, 5, 0)});
    // Only the name "1" occurs in both projects, one pair where the transformation needs two. X
    // and Y have no partner and must not be counted.
    kxcoortest::AddPoints(second, {Point("1", 100, 0, 0), Point("Y", 0, 100, 0)});
    KxCapturingGeo* geo = InstallGeo();
    // Execute returns true although the task is refused: the command was handled, and the user has
    // been told why nothing started.
    EXPECT_TRUE(tasks.Execute(34238));
    EXPECT_EQ(host.feedback.Messages(),
              QStringList{QStringLiteral("Zu wenig oder ungenügende Passpunkte zur Durchführung der gewünschten "
                                         "Transformation.")});
    EXPECT_TRUE(kxparttest::Calls().isEmpty());

    kxcoortest::AddPoints(second, {Point("2", 110, 0, 0)});
    EXPECT_TRUE(tasks.Execute(34238));
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Geo.RunTransControlDialog 34238 2"});
    EXPECT_EQ(host.log.last(), QStringLiteral("Running p0 34238"));
    // Only the active project is locked, the one whose window holds the task; the project
    // supplying the other half of the pairs stays free.
    EXPECT_EQ(first.IsLocked(), 1);
    EXPECT_EQ(second.IsLocked(), 0);
    EXPECT_EQ(tasks.GetFirstProject(), &first);
    EXPECT_EQ(tasks.GetFirstView(), &first);
    // The second slot is not for the partner project: a transformation uses the first slot only,
    // while comparisons use the second. The partner travels in the call.
    EXPECT_EQ(tasks.GetSecondProject(), nullptr);
    // The dialog is owned by the frame and gets both projects and the pairs "1" and "2", pairwise.
    const KxTaskCall& call = geo->last;
    EXPECT_EQ(call.view, &host.owner);
    EXPECT_EQ(call.project, &first);
    EXPECT_EQ(call.second, &second);
    EXPECT_EQ(call.message, KxCrossTasks::kReplacePoints);
    ASSERT_TRUE(call.indices && call.secondIndices);
    ASSERT_EQ(call.indices->GetSize(), 2);
    ASSERT_EQ(call.secondIndices->GetSize(), 2);
    // Compared by name because the indices differ: "2" was added as the second point of the first
    // project but as the third of the other.
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_EQ(first.GetPointName((*call.indices)[i], 0), second.GetPointName((*call.secondIndices)[i], 0)) << i;
}

TEST_F(KxCrossTasksTest, AGeodeticPartWithoutTheTransformationDialogNamesTheMissingDialog)
{
    kxcoortest::AddPoints(first, {Point("1", 0, 0, 0), Point("2", 10, 0, 0)});
    kxcoortest::AddPoints(second, {Point("1", 100, 0, 0), Point("2", 110, 0, 0)});
    // The least face of the geodetic part offers no task.
    kxparttest::Install<KxGeo>(first, KxCoorFacadeKind::Geo);
    // Both common points are there, so the control points pass the check and the failure can only
    // come from the geodetic part.
    EXPECT_TRUE(tasks.Execute(34238));
    EXPECT_EQ(host.feedback.Messages(),
              QStringList{QStringLiteral("Diese Aufgabe ist in dieser Programmversion nicht verfügbar: der Dialog "
                                         "der Aufgabe fehlt.")});
    EXPECT_EQ(first.IsLocked(), 0);
}

TEST_F(KxCrossTasksTest, ControlPointTransformationWithoutADialogLeavesTheProjectUnlockedAndNoSlotSet)
{
    kxcoortest::AddPoints(first, {Point("1", 0, 0, 0), Point("2", 10, 0, 0)});
    kxcoortest::AddPoints(second, {Point("1", 100, 0, 0), Point("2", 110, 0, 0)});
    InstallGeo();
    // The part is still called once but returns no dialog. The return value, the lock, the slot
    // and the host's record then all have to look as if nothing had started.
    kxparttest::AnswerDialog() = false;
    EXPECT_EQ(tasks.TransControlPoints(2), 0);
    EXPECT_EQ(kxparttest::Calls().size(), 1);
    EXPECT_EQ(first.IsLocked(), 0);
    EXPECT_EQ(tasks.GetFirstProject(), nullptr);
    EXPECT_TRUE(host.running.empty());
}

TEST_F(KxCrossTasksTest, EllipsoidPositioningNeedsAnotherSystemAndAsksAboutPointsWithoutHeight)
{
    kxcoortest::AddPoints(first, {Point("1", 0, 0, 1), Point("2", 10, 0, 2, 3)});
    kxcoortest::AddPoints(second, {Point("1", 100, 0, 1), Point("2", 110, 0, 2)});
    InstallGeo();
    // Equal zones on both sides give equal reference systems. The refusal comes before the
    // question about heights, although point 2 already lacks one.
    SetUtm(first, 32);
    SetUtm(second, 32);
    EXPECT_EQ(tasks.TransEllPos(), 0);
    EXPECT_EQ(host.feedback.Messages(),
              QStringList{QStringLiteral("Das Datum der beiden ausgewählten Projekte ist gleich.")});

    SetUtm(second, 33);
    struct Case
    {
        std::int64_t answer;
        int started;
    };
    // The cancelled answer comes first and must leave nothing behind; the accepted one then starts
    // the task, whose lock is checked after the loop.
    for (const Case& c : {Case{-2, 0}, Case{1, 1}}) {
        kxparttest::Calls().clear();
        // The feedback keeps earlier messages, the refusal above among them, so the count before
        // the call is needed to see that exactly one question was added.
        const qsizetype asked = host.feedback.Questions().size();
        host.feedback.AnswerNext(c.answer);
        EXPECT_EQ(tasks.TransEllPos(), c.started) << c.answer;
        ASSERT_EQ(host.feedback.Questions().size(), asked + 1) << "point 2 has no height in the first project";
        EXPECT_TRUE(host.feedback.Messages().last().startsWith(QStringLiteral("Einige Passpunkte sind nur in der")));
        EXPECT_EQ(kxparttest::Calls().size(), c.started);
    }
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Geo.RunEllipsPosDialog 34249 0"});
    EXPECT_EQ(first.IsLocked(), 1);
}

TEST_F(KxCrossTasksTest, ReplacementTakesTheProjectOfTheStoreOrFallsBackToTheChoice)
{
    for (KxCoorBase* project : {&first, &second, &third})
        kxcoortest::AddPoints(*project, {Point("1", 0, 0, 0), Point("2", 10, 0, 0)});
    KxCapturingGeo* geo = InstallGeo();
    // With two other projects open, the target is not evident, so the store has to decide it or
    // the user is asked.
    host.projects = {&first, &second, &third};
    auto indices = std::make_shared<KxIntArray>();
    indices->Add(1);

    EXPECT_EQ(tasks.ReplacePoints(indices, third.GetPointArray()), 1);
    EXPECT_TRUE(host.offered.isEmpty()) << "the store's project is the target";
    EXPECT_EQ(geo->last.second, &third);
    EXPECT_EQ(geo->last.indices, indices) << "the dialog keeps the list";
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Geo.RunReplPointsDialog 34256 0"});
    // Ends the task so that the next replacement starts from a free, unlocked project.
    tasks.EndTaskDialog();

    // The store of a project closed meanwhile: the user chooses among the two others.
    KxCoorBase closed;
    // The active project is not offered, so index 0 of the two names is the second project and not
    // the first.
    host.choice = 0;
    EXPECT_EQ(tasks.ReplacePoints(indices, closed.GetPointArray()), 1);
    EXPECT_EQ(host.offered.size(), 2);
    EXPECT_EQ(geo->last.second, &second);
    tasks.EndTaskDialog();

    host.choice = -1;
    EXPECT_EQ(tasks.ReplacePoints(nullptr, nullptr), 0) << "cancelled choice";
    EXPECT_EQ(first.IsLocked(), 0);
}

TEST_F(KxCrossTasksTest, TheRunningTaskGetsPointNamesRedrawsAndItsEndThroughTheFrame)
{
    kxcoortest::AddPoints(first, {Point("1", 0, 0, 0), Point("2", 10, 0, 0)});
    kxcoortest::AddPoints(second, {Point("1", 100, 0, 0), Point("2", 110, 0, 0)});
    InstallGeo();
    tasks.CatchPoint(QStringLiteral("7"));
    tasks.EndTaskDialog();
    EXPECT_TRUE(host.log.isEmpty()) << "nothing runs: nothing is relayed";

    ASSERT_EQ(tasks.TransControlPoints(2), 1);
    // Drops the entries written while the task started, so that the comparison below sees only the
    // relayed calls and their order.
    host.log.clear();
    tasks.CatchPoint(QStringLiteral("7"));
    tasks.PrepareTaskDraw(1);
    tasks.EndTaskDialog();
    EXPECT_EQ(host.log, (QStringList{"Catch p0 7", "Draw p0 1", "End p0"}));
    EXPECT_EQ(first.IsLocked(), 0);
    EXPECT_EQ(tasks.GetFirstView(), nullptr);
    host.log.clear();
    // The slots were emptied by the first end; a further call finds no task and must not reach the
    // host.
    tasks.EndTaskDialog();
    EXPECT_TRUE(host.log.isEmpty()) << "ended once";
}

TEST_F(KxCrossTasksTest, ANewTaskEndsTheRunningOneFirstAndAClosedProjectIsLeftAlone)
{
    kxcoortest::AddPoints(first, {Point("1", 0, 0, 0), Point("2", 10, 0, 0)});
    kxcoortest::AddPoints(second, {Point("1", 100, 0, 0), Point("2", 110, 0, 0)});
    InstallGeo();
    // The task is started from the active project's own geodetic part, so the second project needs
    // one as well before it can take its turn.
    kxparttest::Install<KxCapturingGeo>(second, KxCoorFacadeKind::Geo);
    ASSERT_EQ(tasks.TransControlPoints(2), 1);

    // The second project's window becomes active; the first view keeps its task when asked: nothing starts.
    host.active = &second;
    host.refusing = &first;
    EXPECT_EQ(tasks.TransControlPoints(2), 0);
    // After the refusal the running task keeps its slot; had it been cleared too early, the first
    // task could no longer be ended properly.
    EXPECT_EQ(tasks.GetFirstProject(), &first);
    host.refusing = nullptr;
    // Now the first view lets go, so its task is ended and its lock released before the second
    // project is locked and entered in the slot.
    EXPECT_EQ(tasks.TransControlPoints(2), 1);
    EXPECT_EQ(tasks.GetFirstProject(), &second);
    EXPECT_EQ(first.IsLocked(), 0) << "the first task ended with its lock";
    EXPECT_EQ(second.IsLocked(), 1);

    // The project of the running task is closed: its slots are dropped, nothing of it is touched.
    host.projects = {&first};
    host.log.clear();
    tasks.EndTaskDialog();
    tasks.PrepareTaskDraw(0);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(tasks.GetFirstProject(), nullptr);
}

TEST_F(KxCrossTasksTest, DeformationAnalysisStartsOnlyWhenEveryViewLetsItsTaskGo)
{
    kxparttest::Install<kxparttest::Net>(first, KxCoorFacadeKind::Net);
    kxparttest::Install<kxparttest::Net>(second, KxCoorFacadeKind::Net);
    // The running task is entered directly in the host's record, not started through the tasks, so
    // only the question to the host can reveal it.
    host.running[&second] = kxparttest::FakeDialog();
    host.refusing = &second;
    // The task runs in the other project's view, not in the active one, and still blocks the
    // comparison.
    EXPECT_EQ(tasks.Compare(34351), 0);
    EXPECT_TRUE(kxparttest::Calls().isEmpty());

    host.refusing = nullptr;
    EXPECT_EQ(tasks.Compare(34351), 1);
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Net.RunDeformationDialog 34351 1"});
    // A comparison is held in the second slot, with the active project in it, and leaves the first
    // slot empty.
    EXPECT_EQ(tasks.GetSecondProject(), &first);
    EXPECT_EQ(tasks.GetSecondView(), &first);
    EXPECT_EQ(tasks.GetFirstProject(), nullptr);
    EXPECT_EQ(first.IsLocked() + second.IsLocked(), 0) << "a comparison locks no project";

    // Without a second network of the same type the user is told.
    kxparttest::Calls().clear();
    // The third project has no network, so the active one finds no partner; the user gets one
    // message and no dialog is called.
    host.projects = {&first, &third};
    EXPECT_EQ(tasks.Compare(34351), 0);
    EXPECT_EQ(host.feedback.Questions().size(), 1);
    EXPECT_TRUE(kxparttest::Calls().isEmpty());
}

TEST_F(KxCrossTasksTest, VolumesNeedCrossSectionsAlongAnAlignmentOfSomeProjectAndTwoProfiles)
{
    auto* profiles = kxparttest::Install<KxCrossProfiles>(first, KxCoorFacadeKind::Profiles);
    // The first project has profiles but no alignments, so there is no name under which its cross
    // sections could be found.
    EXPECT_EQ(tasks.CanProfVolume(), 0) << "no project has an alignment with cross sections";
    // The alignment and its sections are now in the second project while the first stays active:
    // the search covers all open projects.
    kxparttest::Install<KxCrossAxes>(second, KxCoorFacadeKind::Axes);
    kxparttest::Install<KxCrossProfiles>(second, KxCoorFacadeKind::Profiles);
    EXPECT_EQ(tasks.CanProfVolume(), 1);

    // The number of profiles is a separate condition on the active project. The second one still
    // has two, which does not help.
    profiles->count = 1;
    EXPECT_EQ(tasks.ProfileVolume(34219), 0) << "fewer than two profiles";
    profiles->count = 2;
    EXPECT_EQ(tasks.ProfileVolume(34219), 1);
    EXPECT_EQ(kxparttest::Calls(), QStringList{"Profiles.RunEllingDialog 34219 0"});
    EXPECT_EQ(host.log.last(), QStringLiteral("Running p0 34219"));
    // The volume task occupies the first slot and is reported as running, yet unlike the
    // transformations it does not lock the project.
    EXPECT_EQ(first.IsLocked(), 0);
    EXPECT_EQ(tasks.GetFirstView(), &first);
}
