// The changes of alignments across the open projects: a rename, a reversal and a division reach every other open
// project holding exactly one alignment of the name, each project in its own undo group, the profile question asked
// once; a project holding the name twice is skipped and listed; a project refusing its undo group stays as it was
// while the others change wholly; a cancelled question changes nothing. The station gaps of a loaded alignment split
// it into parts named with a counted suffix, and a gap point off the alignment is refused.

#include "axis/KxAxesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisChanges.h"
#include "framework/KxUndoMemory.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxesfacadechangestest
{
/// A straight alignment from (x0, 0) eastwards of the length, stationed from 0, with a gradient when set.
std::unique_ptr<KxAxis> Straight(const QString& name, double x0, double length, bool gradient)
{
    // The two points make one straight element, so a point's station is its x minus x0: with x0 =
    // 5 and length 100, x = 45 has station 40.
    auto axis = std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(x0, 0.0), KxPoint(x0 + length, 0.0)});
    if (gradient) axis->AddVtElement(100.0, 101.0, 0.0, length, 0.0, 0.0);
    return axis;
}

// The project keeps the facade; callers use the raw pointer without deleting it. Tests hold it
// across further calls and across Undo() and read the restored list through it, so it has to stay
// valid and current for that long.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

KxProfilesFacade* ProfilesOf(KxTestProject& project)
{
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// Adds one cross section of alignment A1 at the station in its own undo group.
void AddCross(KxTestProject& project, double station)
{
    // The station is passed twice: here as the section's own place on A1 and below in each of the
    // two points, which lie 1 m to either side at height 10.
    auto profile =
        std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, station, nullptr);
    profile->AddPoint(QString(), -1.0, station, 10.0, nullptr, 7);
    profile->AddPoint(QString(), 1.0, station, 10.0, nullptr, 7);
    // The replacement has to lie between the start and the close of the group, so that one section
    // is one undo step of its own and a later Undo() of a change leaves it in place.
    project->StartUndoGroup(1, 0);
    // Index -1 replaces nothing and so adds the section. Ownership moves to the facade, so the
    // local pointer must not be used afterwards.
    ProfilesOf(project)->ReplaceProfile(-1, std::move(profile), -1, 1);
    project->CloseUndoGroup();
}

// Gives the names in list order and keeps duplicates, so a comparison also checks the position of
// an alignment and shows the ambiguous project as A1, A1.
QStringList Names(const KxAxesFacade& axes)
{
    QStringList names;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        names << axes.GetName(i);
    return names;
}

/// Three open projects: `here` with A1 and B, `other` with A1, `twice` with A1 two times. Each alignment's start
/// lies at a different place so that the projects' alignments can be told apart.
class KxAxesFacadeChangesProjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A1 goes in first, because the tests address it as index 0 and B as index 1. The starts
        // at x = 0, 5, 7 and 9 later tell a changed alignment from an untouched one, even under
        // the same name.
        AxesOf(here)->AddAxis(Straight(QStringLiteral("A1"), 0.0, 100.0, true), 0);
        AxesOf(here)->AddAxis(Straight(QStringLiteral("B"), 0.0, 50.0, false), 0);
        AxesOf(other)->AddAxis(Straight(QStringLiteral("A1"), 5.0, 100.0, true), 0);
        AxesOf(twice)->AddAxis(Straight(QStringLiteral("A1"), 7.0, 100.0, true), 0);
        AxesOf(twice)->AddAxis(Straight(QStringLiteral("A1"), 9.0, 100.0, true), 0);
        // This list is what a change started in `here` searches for other projects with the name.
        // `other` is the one it can reach, and `twice` is there to be passed over.
        KxTestProject::SetOpenProjects({&here, &other, &twice});
    }
    // The list is static and holds pointers to the fixture's members, so it must be emptied before
    // they are destroyed; otherwise the next test would start with dangling entries.
    void TearDown() override { KxTestProject::SetOpenProjects({}); }

    KxTestProject here;
    KxTestProject other;
    KxTestProject twice;
    // Answers are queued with AnswerNext before the call that asks and are used in that order;
    // questions, messages and notes are recorded for checking afterwards.
    KxRecordingFeedback feedback;
};

TEST_F(KxAxesFacadeChangesProjects, ARenameEverywhereReachesTheProjectWithOneAlignmentOfTheNameInItsOwnUndoGroup)
{
    // The answer has to be queued before the rename, since the question comes up inside that call.
    // A negative number picks a button by its place: -2 is the second one, -3 the third.
    feedback.AnswerNext(-2); // "&Überall"
    KxAxesFacade* axes = AxesOf(here);
    ASSERT_EQ(axes->RenameAxis(axes->GetAxis(std::int64_t{0}), QStringLiteral("A2"), 1, 1, feedback), 1);

    ASSERT_EQ(feedback.Questions().size(), 1);
    // The text counts both kinds of project: `other` is the 1 with a unique A1, `twice` the 1 with
    // an ambiguous A1. The project the change starts from is not counted.
    EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8("Es gibt 1 weitere Projekte mit eindeutiger Achse "
                                                             "'A1'.\n\nAchse auch dort übernehmen?\n\n(Übergeht 1 "
                                                             "Projekte mit mehrdeutiger Achse 'A1'!)"));
    // Taking the sections from index 1 on cuts off the message text and leaves the button
    // captions, whose order gives the answer numbers their meaning.
    EXPECT_EQ(feedback.Questions().front().question.Formatted().section(QLatin1Char('|'), 1),
              QString::fromUtf8("&Nur Hier|&Überall|&Abbruch"));
    EXPECT_EQ(Names(*axes), (QStringList{"A2", "B"}));
    EXPECT_EQ(Names(*AxesOf(other)), (QStringList{"A2"}));
    EXPECT_EQ(Names(*AxesOf(twice)), (QStringList{"A1", "A1"})) << "the ambiguous project is skipped";
    EXPECT_EQ(here->GetActiveAxis(), 0) << "the renamed alignment becomes the active item";
    EXPECT_EQ(other->GetActiveAxis(), 0);
    // The value -1 means no active alignment. A skipped project does not even have its activation
    // touched.
    EXPECT_EQ(twice->GetActiveAxis(), -1);
    // The skipped project is reported once more after the change, as a note and not as a second
    // question.
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QString::fromUtf8("Übergangene Projekte:\n")));

    // The two undo steps are taken one after the other with a check between them. A group shared
    // by both projects would already change the names in `here` at the first step.
    other.Undo();
    EXPECT_EQ(Names(*AxesOf(other)), (QStringList{"A1"})) << "one undo step of the other project reverts it";
    EXPECT_EQ(Names(*axes), (QStringList{"A2", "B"})) << "and leaves this project changed";
    here.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"A1", "B"}));
}

TEST_F(KxAxesFacadeChangesProjects, TheAnswersDecideWhereTheChangeGoes)
{
    // One row holds the button answered, the expected return value and the names expected
    // afterwards in `here` and in `other`.
    struct Case
    {
        std::int64_t answer;
        int result;
        QStringList here;
        QStringList other;
    };
    // The rows run on the same three projects, so each one relies on the row before having been
    // undone completely.
    const Case cases[] = {
        {1, 1, {"A2", "B"}, {"A1"}},  // "&Nur Hier"
        {-2, 1, {"A2", "B"}, {"A2"}}, // "&Überall"
        {-3, 0, {"A1", "B"}, {"A1"}}, // "&Abbruch": nothing changes
        {2, 0, {"A1", "B"}, {"A1"}},  // the box closed: nothing changes
    };
    for (const Case& c : cases) {
        // A fresh recorder for each row keeps queued answers and notes of one row out of the next;
        // the check for empty notes depends on it.
        KxRecordingFeedback answers;
        answers.AnswerNext(c.answer);
        KxAxesFacade* axes = AxesOf(here);
        EXPECT_EQ(axes->RenameAxis(axes->GetAxis(std::int64_t{0}), QStringLiteral("A2"), 1, 1, answers), c.result);
        EXPECT_EQ(Names(*axes), c.here) << c.answer;
        EXPECT_EQ(Names(*AxesOf(other)), c.other) << c.answer;
        if (c.answer == 1) {
            EXPECT_TRUE(answers.Notes().isEmpty()) << "a change made here only reports nothing";
        }
        // Undo only where the row changed something. After a cancelled rename there is no step of
        // this row to take back, and an extra Undo() could reach into older ones. `other` changes
        // only with the answer -2.
        if (c.result == 1) here.Undo();
        if (c.answer == -2) other.Undo();
    }
}

TEST_F(KxAxesFacadeChangesProjects, AReversalTurnsTheProfilesOfEveryChangedProjectAfterOneQuestion)
{
    // The sections sit at different stations, 10 and 30, so the results 90 and 70 show that each
    // project's own profiles were turned.
    kxaxesfacadechangestest::AddCross(here, 10.0);
    kxaxesfacadechangestest::AddCross(other, 30.0);
    // The order of the two answers matters: first comes the question where the change goes, then
    // the one about the profiles.
    feedback.AnswerNext(-2); // everywhere
    feedback.AnswerNext(1);  // the profiles follow
    KxAxesFacade* axes = AxesOf(here);
    ASSERT_EQ(axes->ReverseAxis(axes->GetAxis(std::int64_t{0}), 1, feedback), 1);

    ASSERT_EQ(feedback.Questions().size(), 2) << "the profile question is asked once for both projects";
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Es gibt Profile und / oder ein Deckenbuch")));
    KxPoint start;
    AxesOf(here)->GetAxis(std::int64_t{0})->GetElementStart(0, &start, nullptr, nullptr);
    // The first element of the reversed alignment starts at the old end, x = 100.
    EXPECT_NEAR(start.x, 100.0, 1e-9);
    AxesOf(other)->GetAxis(std::int64_t{0})->GetElementStart(0, &start, nullptr, nullptr);
    // The old A1 of `other` ran from x = 5 to 105, so reversing it in place would give 105. The
    // value 100 proves that the geometry of `here` was taken over.
    EXPECT_NEAR(start.x, 100.0, 1e-9) << "the other project stores a copy of this project's reversed alignment";
    // A reversal mirrors stations over the length of 100 m: 100 - 10 = 90 here and 100 - 30 = 70
    // in the other project.
    EXPECT_NEAR(ProfilesOf(here)->GetProfile(0)->GetStation(), 90.0, 1e-9);
    EXPECT_NEAR(ProfilesOf(other)->GetProfile(0)->GetStation(), 70.0, 1e-9);

    // One step must bring back both the section at 30 and the start at x = 5. If profiles and
    // alignment were in separate groups, one of the two checks would fail.
    other.Undo();
    EXPECT_NEAR(ProfilesOf(other)->GetProfile(0)->GetStation(), 30.0, 1e-9) << "profiles and alignment in one step";
    AxesOf(other)->GetAxis(std::int64_t{0})->GetElementStart(0, &start, nullptr, nullptr);
    EXPECT_NEAR(start.x, 5.0, 1e-9);
}

TEST_F(KxAxesFacadeChangesProjects, WithNoTheProfilesStayInEveryProject)
{
    kxaxesfacadechangestest::AddCross(here, 10.0);
    kxaxesfacadechangestest::AddCross(other, 30.0);
    feedback.AnswerNext(-2);
    // The same number means another button here: -2 was the second button of the first question
    // and is now the second of the profile question.
    feedback.AnswerNext(-2); // "&Nein"
    KxAxesFacade* axes = AxesOf(here);
    // Declining the profiles does not cancel the reversal: the call still returns 1, and only the
    // sections keep their stations 10 and 30.
    ASSERT_EQ(axes->ReverseAxis(axes->GetAxis(std::int64_t{0}), 1, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 2);
    EXPECT_NEAR(ProfilesOf(here)->GetProfile(0)->GetStation(), 10.0, 1e-9);
    EXPECT_NEAR(ProfilesOf(other)->GetProfile(0)->GetStation(), 30.0, 1e-9);
}

TEST_F(KxAxesFacadeChangesProjects, ADivisionAtAStationGapReachesTheOtherProject)
{
    KxAxesFacade* axes = AxesOf(here);
    // The division works on a copy, so the alignment in the list stays whole until ReplaceAxes
    // swaps it inside an undo group.
    std::unique_ptr<KxAxis> first = KxAxisChanges::Copy(*axes->GetAxis(std::int64_t{0}), true);
    // The gap gives a point and the station that holds from there on. The split shortens `first`
    // to 0 to 40 and returns the remaining 60 m, stationed from 500 to 560.
    std::unique_ptr<KxAxis> second =
        axes->SplitAtStationGap(*first, KxAxesFacade::StationGap{40.0, 0.0, 500.0}, 1, feedback);
    ASSERT_TRUE(second);
    // The new part needs its own name before it is handed over; with A1 again the name would be
    // held twice in each changed project.
    second->SetName(QStringLiteral("A1_1"));
    feedback.AnswerNext(-2);
    // Index 0 is the alignment to replace by `first`, while `second` is appended. Both go in as
    // raw pointers, so the test keeps owning them.
    EXPECT_EQ(axes->ReplaceAxes(KxAxesFacade::kChangeDivide, 0, first.get(), 0, 1, second.get(), 0.0, feedback), 1);

    for (KxTestProject* project : {&here, &other}) {
        // The appended part is read as the last entry because its index differs: 2 in `here`,
        // behind A1 and B, but 1 in `other`.
        const KxAxesFacade& changed = *AxesOf(*project);
        ASSERT_EQ(changed.GetName(changed.GetCount() - 1), QStringLiteral("A1_1"));
        double s1 = 0.0;
        double s2 = 0.0;
        changed.GetAxis(std::int64_t{0})->GetMinMaxStation(&s1, &s2, 1);
        EXPECT_NEAR(s2, 40.0, 1e-9);
        changed.GetAxis(changed.GetCount() - 1)->GetMinMaxStation(&s1, &s2, 1);
        EXPECT_NEAR(s1, 500.0, 1e-9);
        EXPECT_NEAR(s2, 560.0, 1e-9);
        EXPECT_EQ((*project)->GetActiveAxis(), changed.GetCount() - 1) << "the appended part is activated";
    }
    other.Undo();
    EXPECT_EQ(Names(*AxesOf(other)), (QStringList{"A1"})) << "insertion and replacement are one undo step";
}

TEST_F(KxAxesFacadeChangesProjects, AProjectRefusingItsUndoGroupStaysUnchangedWhileTheOthersChangeWholly)
{
    KxRecordingFeedback refusing; // the undo memory's question closed: the group is refused
    // The undo memory belongs to `other` alone, so the limit and the recorder set on it leave the
    // groups of `here` unaffected.
    KxUndoMemory* memory = other->GetUndoMemory();
    ASSERT_NE(memory, nullptr);
    // The limit of one still lets the single section of AddCross through, which the later check of
    // station 30 relies on, while the reversal runs into the question.
    memory->SetGroupSize(1);
    memory->NotifyUser(1);
    memory->SetFeedback(&refusing);
    kxaxesfacadechangestest::AddCross(here, 10.0);
    kxaxesfacadechangestest::AddCross(other, 30.0);
    memory->SetGroupSize(1); // AddCross announced a group of one

    feedback.AnswerNext(-2);
    feedback.AnswerNext(1);
    KxAxesFacade* axes = AxesOf(here);
    // The return value is 1 although `other` refuses: it speaks for the project the call was made
    // on.
    ASSERT_EQ(axes->ReverseAxis(axes->GetAxis(std::int64_t{0}), 1, feedback), 1);
    // `refusing` is a local and dies before the fixture's `other`, so the undo memory must let go
    // of it here and not keep a dangling pointer.
    memory->SetFeedback(nullptr);

    EXPECT_FALSE(refusing.Questions().isEmpty());
    KxPoint start;
    AxesOf(other)->GetAxis(std::int64_t{0})->GetElementStart(0, &start, nullptr, nullptr);
    EXPECT_NEAR(start.x, 5.0, 1e-9) << "the refusing project keeps its alignment";
    EXPECT_NEAR(ProfilesOf(other)->GetProfile(0)->GetStation(), 30.0, 1e-9) << "and its profiles";
    AxesOf(here)->GetAxis(std::int64_t{0})->GetElementStart(0, &start, nullptr, nullptr);
    EXPECT_NEAR(start.x, 100.0, 1e-9) << "this project changes wholly";
    EXPECT_NEAR(ProfilesOf(here)->GetProfile(0)->GetStation(), 90.0, 1e-9);
    // The order is fixed: the ambiguous project is noted first, the refusing one second, which is
    // why the check below reads index 1.
    ASSERT_EQ(feedback.Notes().size(), 2) << "the skipped ambiguous project and the refusing one";
    EXPECT_TRUE(feedback.Notes()[1].contains(QString::fromUtf8("Übergangene Projekte:")));
}

TEST_F(KxAxesFacadeChangesProjects, ChangingOnlyTheOtherProjectsLeavesThisOneAlone)
{
    feedback.AnswerNext(-2);
    KxAxesFacade* axes = AxesOf(here);
    // The other projects are searched for the old name, taken from the alignment at index 0; the
    // A9 of the copy is only what they receive.
    std::unique_ptr<KxAxis> renamed = KxAxisChanges::Copy(*axes->GetAxis(std::int64_t{0}), true);
    renamed->SetName(QStringLiteral("A9"));
    // The result 1 reports a change made elsewhere, even though the list of `here` stays as it
    // was.
    EXPECT_EQ(axes->ReplaceAxes(KxAxesFacade::kChangeElsewhere, 0, renamed.get(), 0, 1, nullptr, 0.0, feedback), 1);
    // With this kind of change there is no choice to change only here, so the question has two
    // buttons and -2 is again the second.
    EXPECT_EQ(feedback.Questions().front().question.Formatted().section(QLatin1Char('|'), 1),
              QString::fromUtf8("&Nein|&Überall"));
    EXPECT_EQ(Names(*axes), (QStringList{"A1", "B"}));
    EXPECT_EQ(Names(*AxesOf(other)), (QStringList{"A9"}));
}

TEST_F(KxAxesFacadeChangesProjects, AnEditedAlignmentWhoseStartMovedAsksOnceWhetherTheProfilesMoveToo)
{
    AddCross(here, 10.0);
    AddCross(other, 30.0);
    KxAxesFacade* axes = AxesOf(here);
    std::unique_ptr<KxAxis> edited = KxAxisChanges::Copy(*axes->GetAxis(std::int64_t{0}), true);
    // Only the stationing moves, by 12.5 m; the geometry stays. That shift is what brings up the
    // second question.
    edited->SetStartStation(12.5, 1);
    feedback.AnswerNext(-2); // everywhere
    feedback.AnswerNext(1);  // the profiles move
    EXPECT_EQ(axes->ReplaceAxes(KxAxesFacade::kChangeEdit, 0, edited.get(), 0, 1, nullptr, 0.0, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages()[1], QString::fromUtf8("Die Anfangsstation wurde um 12.500 m verschoben. Soll diese "
                                                        "Verschiebung auch auf zugeordnete Profile und / oder "
                                                        "Deckenbücher angewendet werden?"));
    // The shift is added to every project's own stations: 10 + 12.5 = 22.5 and 30 + 12.5 = 42.5.
    EXPECT_NEAR(ProfilesOf(here)->GetProfile(0)->GetStation(), 22.5, 1e-9);
    EXPECT_NEAR(ProfilesOf(other)->GetProfile(0)->GetStation(), 42.5, 1e-9);
}

TEST(KxAxesFacadeChanges, TwelveStationGapsMakeTwelvePartsNamedWithTwoDigits)
{
    // The facade also works without a project, so nothing here depends on undo groups or other
    // open projects.
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral("name"), 0.0, 1300.0, false), 0);
    std::vector<KxAxesFacade::StationGap> gaps;
    // The gaps arrive from x = 1200 down to 100. They have to be taken in the order along the
    // alignment, or name_01 would not be the part starting at 1000.
    for (int k = 12; k >= 1; --k) // unsorted on purpose
        gaps.push_back({100.0 * k, 0.0, 1000.0 * k});
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.ConsiderStationGaps(axes.GetAxis(std::int64_t{0}), gaps, 1, feedback), 12);

    // Twelve gaps cut the 1300 m into thirteen pieces; the first keeps the index 0 and the parts
    // follow it in order.
    ASSERT_EQ(axes.GetCount(), 13);
    // The count of gaps sets the width of the suffix: twelve need two digits, hence _01, whereas
    // three gaps give _1.
    EXPECT_EQ(axes.GetName(1), QStringLiteral("name_01"));
    EXPECT_EQ(axes.GetName(12), QStringLiteral("name_12"));
    for (int k = 1; k <= 12; ++k) {
        double s1 = 0.0;
        double s2 = 0.0;
        axes.GetAxis(std::int64_t{k})->GetMinMaxStation(&s1, &s2, 1);
        // Each part is 100 m long and starts at its gap's new station: part 3 runs from 3000 to
        // 3100.
        EXPECT_NEAR(s1, 1000.0 * k, 1e-9) << k;
        EXPECT_NEAR(s2, 1000.0 * k + 100.0, 1e-9) << k;
    }
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QString::fromUtf8("Es wurden 12 Stationssprünge gefunden.")));
}

TEST(KxAxesFacadeChanges, AGapPointOffTheAlignmentEndsTheSplittingWithItsErrorLine)
{
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral("A"), 0.0, 300.0, false), 0);
    KxRecordingFeedback feedback;
    // The second point lies 6 m beside the alignment. The third lies on it again but is no longer
    // reached, because the first refused gap ends the loop, so the result is 1.
    const std::vector<KxAxesFacade::StationGap> gaps{{100.0, 0.0, 1000.0}, {200.0, 6.0, 2000.0}, {250.0, 0, 3000.0}};
    EXPECT_EQ(axes.ConsiderStationGaps(axes.GetAxis(std::int64_t{0}), gaps, 1, feedback), 1);
    EXPECT_EQ(Names(axes), (QStringList{"A", "A_1"})) << "the part made before the refused gap stays";
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral(
        "Der Stationssprung an der Stelle Rechts=200.000 Hoch=6.000 (neue Station=2000.000) konnte nicht verwertet")));
}

TEST(KxAxesFacadeChanges, AlignmentsWhoseEndsMeetAreJoinedIntoTheFirstOnesName)
{
    // `from` and `to` are the ends of B, while A always runs from x = 0 to 100. `firstX` and
    // `lastX` are the ends expected of the alignment at index 0 afterwards.
    struct Case
    {
        KxPoint from;
        KxPoint to;
        int joined;
        double firstX;
        double lastX;
    };
    // The rows cover the four ways two ends can meet, then two refusals. The 0.5 m of the last row
    // exceeds both limits passed to Concatenate.
    const Case cases[] = {
        {{100.0, 0.0}, {250.0, 0.0}, 1, 0.0, 250.0},  // end meets start: A, then B
        {{250.0, 0.0}, {100.0, 0.0}, 1, 0.0, 250.0},  // end meets end: A, then B reversed
        {{-50.0, 0.0}, {0.0, 0.0}, 1, -50.0, 100.0},  // start meets end: B, then A
        {{0.0, 0.0}, {-50.0, 0.0}, 1, -50.0, 100.0},  // start meets start: B reversed, then A
        {{100.0, 0.0}, {100.0, 80.0}, 0, 0.0, 100.0}, // a right angle at the meeting: no join
        {{100.5, 0.0}, {250.0, 0.0}, 0, 0.0, 100.0},  // 0.5 m apart: no join
    };
    for (const Case& c : cases) {
        KxAxesFacade axes(nullptr);
        axes.AddAxis(Straight(QStringLiteral("A"), 0.0, 100.0, true), 0);
        axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("B"), std::vector<KxPoint>{c.from, c.to}), 0);
        KxRecordingFeedback feedback;
        EXPECT_EQ(axes.Concatenate(0.01, 0.1, feedback), c.joined) << c.from.x << " " << c.to.x;
        // A join removes one entry, so one alignment is left after it and two without it.
        ASSERT_EQ(axes.GetCount(), 2 - c.joined);
        const KxAxis& first = *axes.GetAxis(std::int64_t{0});
        // The name A survives even where B comes first in the joined geometry, as in the third and
        // fourth rows.
        EXPECT_EQ(first.GetName(), QStringLiteral("A"));
        KxPoint start;
        KxPoint end;
        first.GetElementStart(0, &start, nullptr, nullptr);
        first.GetElementEnd(first.GetHzElementCount() - 1, &end, nullptr, nullptr);
        EXPECT_NEAR(start.x, c.firstX, 1e-9) << c.from.x << " " << c.to.x;
        EXPECT_NEAR(end.x, c.lastX, 1e-9) << c.from.x << " " << c.to.x;
        double s1 = 0.0;
        double s2 = 0.0;
        first.GetMinMaxStation(&s1, &s2, 1);
        // Only the difference of the stations is compared, so the start station is left open. In
        // the third row it must be 100 - (-50) = 150, without a jump at the joint.
        EXPECT_NEAR(s2 - s1, c.lastX - c.firstX, 1e-9) << "continuous stations";
    }
}

TEST_F(KxAxesFacadeChangesProjects, ADeletionClearsTheActivation)
{
    ASSERT_EQ(here->ActivateAxis(1), 1);
    ASSERT_EQ(here->GetActiveAxis(), 1);
    KxAxesFacade* axes = AxesOf(here);
    ASSERT_EQ(axes->DeleteAxis(axes->GetAxis(std::int64_t{0}), 0, 1, feedback), 1);
    EXPECT_EQ(Names(*axes), (QStringList{"B"}));
    // B was active and is still in the list, now at index 0, yet the activation is cleared and not
    // moved along with it.
    EXPECT_EQ(here->GetActiveAxis(), -1);
    EXPECT_EQ(here->ActivateAxis(3), 0) << "an index outside the alignments changes nothing";
}
} // namespace kxaxesfacadechangestest
