// The undo memory of a profile plan: additions, replacements and removals of plan profiles through ReplaceProfile
// undone and redone three times over give back the same profiles and bands, the band limit refuses an addition,
// the layout file comes back with its flag, the sheet gets one undo event per step (one for a group), and an
// edit over two sheets keeps its records under one group id in both plans.

#include "KxProfilePlanFixture.h"

#include "api/KxProfBand.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxLineTypes.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxProfUndo.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kxprofileplantest::MakePlan;
using kxprofileplantest::Projects;

namespace kxprofundotest
{
/// What undo must give back: the profile objects in order, the bands and the layout-file flag.
struct PlanState
{
    // Compared by address: undo has to bring back the same objects, and an equal copy in their
    // place would fail.
    std::vector<const KxProfile*> profiles;
    // Holds two entries per band, first its base and then its axis, so three bands give six
    // entries.
    std::vector<const void*> bandSources;
    std::vector<QString> bandNames;
    int useLayoutFile = 0;

    bool operator==(const PlanState& other) const
    {
        return profiles == other.profiles && bandSources == other.bandSources && bandNames == other.bandNames &&
               useLayoutFile == other.useLayoutFile;
    }
};

PlanState StateOf(const KxDtmProfileSet& plan)
{
    PlanState state;
    for (std::int64_t i = 0; i < plan.GetProfileCount(); ++i) state.profiles.push_back(plan.GetProfile(i));
    for (int i = 0; i < plan.GetBandCount(0); ++i) {
        state.bandSources.push_back(plan.GetBandBase(i));
        state.bandSources.push_back(plan.GetBandAxis(i));
        state.bandNames.push_back(plan.GetBandName(i));
    }
    // The name is fetched only because the call needs a target; just the flag enters the
    // comparison.
    QString file;
    state.useLayoutFile = plan.GetLayoutFile(file);
    return state;
}

/// A cross-section plan at station 100 over the first `shown` of the projects (each with one profile there).
std::unique_ptr<KxDtmProfileSet> PlanOf(Projects& projects, int shown)
{
    for (int i = 0; i < shown; ++i)
        projects.AddProfile(i, 3, 100.0, {{"1", -2.0, 100.0, 101.0 + i, "HZ03"}, {"2", 3.0, 100.0, 101.5, "HZ03"}});
    return MakePlan(3, 100.0);
}

/// A copy of a new profile of the project (at another station, so that the plan does not show it yet).
KxProfile* NewProfileOf(Projects& projects, int project)
{
    KxProfile* source = projects.AddProfile(project, 3, 200.0, {{"9", 1.0, 200.0, 99.0, "HZ03"}});
    // Gives up the smart pointer: the caller gets a raw copy that it has to hand on to a plan.
    return KxProfile::CopyProfile(*source, -1).release();
}

/// Undoes and redoes the last step three times; each undo must give `before`, each redo `after`.
void ExpectUndoRedo(KxDtmProfileSet& plan, const PlanState& before, const PlanState& after)
{
    // Starts with the step done and leaves it redone. Repeating it shows that undo and redo leave
    // the record fit for the next round, which a single pass would not. A failed ASSERT ends only
    // this helper.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(plan.CanUndo(), 1) << round;
        // A step that was carried out returns 0 or more; with nothing to undo or redo the result
        // is -1.
        EXPECT_GE(plan.UndoStep(), 0);
        EXPECT_TRUE(StateOf(plan) == before) << "undo " << round;
        ASSERT_EQ(plan.CanRedo(), 1) << round;
        EXPECT_GE(plan.RedoStep(), 0);
        EXPECT_TRUE(StateOf(plan) == after) << "redo " << round;
    }
}

/// The values of a profile record.
void ExpectProfileRecord(const tagUNDORECORD* record, std::uint64_t position, std::int64_t index,
                         std::int64_t insertAt)
{
    // A side without a profile is -1: adding at index 2 gives position 2, before -1, after 2, and
    // removing index 1 gives 1, 1, -1. Type 1 marks profile records; a layout file change has type
    // 2.
    EXPECT_EQ(record->nPos, position);
    EXPECT_EQ(record->nBefore, index);
    EXPECT_EQ(record->nAfter, insertAt);
    EXPECT_EQ(record->nType, 1u);
}

/// A drawing sheet for a plan.
struct UndoSheet
{
    // The sheet keeps the addresses of the plan and of `data`. `data` is declared before `sheet`,
    // so it is built first and destroyed last; the plan must outlive this object.
    explicit UndoSheet(KxDtmProfileSet& plan) : sheet(&plan, &data) { sheet.SetLineTypes(&lineTypes); }
    KxLineTypes lineTypes{0};
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet;
};

/// A plan whose line removal replaces its first profile by a copy (as every edit does), for the document's edits.
class EditingPlan : public KxDtmProfileSet
{
public:
    EditingPlan() : KxDtmProfileSet(nullptr, 0, 3) {}
    int RemoveProfileLine(KxProfile*, int, int, int recordUndo) override
    {
        // The old profile returned here is not deleted, because with undo on the record keeps it
        // for undoing. `recordUndo` is passed on unchanged, so the record gets the group id the
        // document chose.
        ReplaceProfile(0, KxProfile::CopyProfile(*GetProfile(0), -1).release(), -1, recordUndo);
        return 1;
    }
};
} // namespace kxprofundotest

using namespace kxprofundotest;

TEST(KxProfUndo, AnAddedProfileIsRemovedByUndoAndComesBackAtItsPlaceByRedo)
{
    // The plan shows two of the three projects; the third supplies the new profile, which
    // therefore needs a band of its own.
    Projects projects(3);
    std::unique_ptr<KxDtmProfileSet> plan = PlanOf(projects, 2);
    ASSERT_TRUE(plan);
    // 1 means that the plan still shows the projects' own profiles and not copies; the first edit
    // turns it to 0.
    ASSERT_EQ(plan->HasPtrStatus(), 1);
    KxProfile* added = NewProfileOf(projects, 2);
    // The first replacement makes the plan's copies: the state before is that of the copies.
    EXPECT_EQ(plan->ReplaceProfile(-1, added, -1, 1), nullptr);
    EXPECT_EQ(plan->HasPtrStatus(), 0);
    ASSERT_EQ(plan->GetProfileCount(), 3);
    EXPECT_EQ(plan->GetProfile(2), added);
    EXPECT_EQ(plan->GetBandBase(2), projects.Project(2).get());
    // It is the only record so far. The pointer is used again after the undo rounds, so the record
    // has to stay in place through them.
    const tagUNDORECORD* record = plan->GetUndo()->GetRecord(0);
    ExpectProfileRecord(record, 2, -1, 2); // keyed by the new index
    const PlanState after = StateOf(*plan);
    // Built backwards from the state after: a state taken before the edit would hold the projects'
    // profiles, while undo leads back to the plan's copies.
    PlanState before = after;
    before.profiles.pop_back();
    // Two bands with two sources each are left, hence 4 here but 2 names.
    before.bandSources.resize(4);
    before.bandNames.resize(2);
    ExpectUndoRedo(*plan, before, after);
    // The profile must have one owner at a time; were it still in the record, plan and record
    // would both hold it.
    EXPECT_EQ(static_cast<KxProfUndo::ProfileEntry*>(record->pData)->profile, nullptr)
        << "after redo the plan holds the profile, the record nothing";
}

TEST(KxProfUndo, ARemovedProfileComesBackWithItsBandAtItsPlace)
{
    Projects projects(3);
    std::unique_ptr<KxDtmProfileSet> plan = PlanOf(projects, 3);
    ASSERT_TRUE(plan);
    // Makes the copies up front, so that the state taken next already holds the addresses that
    // undo gives back.
    ASSERT_EQ(plan->PtrToMem(), 1);
    const PlanState before = StateOf(*plan);
    KxProfile* removed = plan->GetProfile(1);
    // A null replacement removes the profile at the index and returns the old one, which the undo
    // record needs for putting it back.
    EXPECT_EQ(plan->ReplaceProfile(1, nullptr, 0, 1), removed);
    ASSERT_EQ(plan->GetProfileCount(), 2);
    ASSERT_EQ(plan->GetBandCount(0), 2) << "the band of the project goes with its profile";
    // The band of project 2 moves up from index 2 to 1; undo has to push it back to make room.
    EXPECT_EQ(plan->GetBandBase(1), projects.Project(2).get());
    const tagUNDORECORD* record = plan->GetUndo()->GetRecord(0);
    ExpectProfileRecord(record, 1, 1, -1);
    ExpectUndoRedo(*plan, before, StateOf(*plan));
}

TEST(KxProfUndo, AReplacedProfileSwapsWithItsCopy)
{
    Projects projects(2);
    std::unique_ptr<KxDtmProfileSet> plan = PlanOf(projects, 2);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->PtrToMem(), 1);
    const PlanState before = StateOf(*plan);
    KxProfile* old = plan->GetProfile(0);
    KxProfile* copy = KxProfile::CopyProfile(*old, -1).release();
    // Gives the copy one point more than the old profile, so the two differ in content and not
    // just in address.
    copy->AddPoint(QStringLiteral("N"), 0.5, 100.0, 100.0, nullptr, 7);
    // The 5 lies beyond the two profiles but moves nothing: a replacement stays at its index.
    EXPECT_EQ(plan->ReplaceProfile(0, copy, 5, 1), old);
    EXPECT_EQ(plan->GetProfile(0), copy);
    // The copy belongs to the same project, so no band is added.
    EXPECT_EQ(plan->GetBandCount(0), 2);
    EXPECT_EQ(plan->NeedRedraw(), 1);
    ExpectUndoRedo(*plan, before, StateOf(*plan));
    // Index 7 does not exist in a plan of two profiles; a bad index throws and is not ignored.
    EXPECT_THROW(plan->ReplaceProfile(7, nullptr, 0, 1), std::invalid_argument);
}

TEST(KxProfUndo, WithTwentyBandsInUseANewProfileIsRefused)
{
    Projects projects(2);
    std::unique_ptr<KxDtmProfileSet> plan = PlanOf(projects, 2);
    ASSERT_TRUE(plan);
    KxRecordingFeedback feedback;
    plan->SetFeedback(&feedback);
    while (plan->GetBandCount(0) < KxDtmProfileSet::kMaxBands) {
        const int band = plan->AddBand(nullptr, nullptr, nullptr);
        // A negative result means that no band was added. Without this check the loop would never
        // end, as the count would stay where it is.
        ASSERT_GE(band, 0);
        plan->SetBand(band, nullptr, plan->GetBandAxis(0), nullptr);
    }
    ASSERT_EQ(plan->GetBandCount(1), 20);
    // Null alone does not tell a refusal, because a successful addition returns null as well; the
    // profile count and the missing undo step do.
    EXPECT_EQ(plan->ReplaceProfile(-1, NewProfileOf(projects, 1), -1, 1), nullptr);
    EXPECT_EQ(plan->GetProfileCount(), 2);
    EXPECT_EQ(plan->CanUndo(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1u);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.textId, 17303u);
    EXPECT_EQ(question.helpId, 17630u);
    EXPECT_EQ(question.picture, 1085u);
    EXPECT_EQ(question.module, QStringLiteral("ProfSet"));
    // The band limit and the plan's station, 100 written as 0+100, are filled into the text.
    EXPECT_EQ(question.Message(),
              QStringLiteral("Die maximal mögliche Anzahl von 20 Bändern wurde im Profil 0+100 überschritten. Der "
                             "Horizont wird daher nicht hinzugefügt."));
}

TEST(KxProfUndo, ALayoutFileChangeUndoesToTheEmptyNameWithFlagZero)
{
    KxDtmProfileSet plan(nullptr, 0, 3);
    QString file;
    ASSERT_EQ(plan.GetLayoutFile(file), 0);
    ASSERT_TRUE(file.isEmpty());
    plan.SetLayoutFile(1, QStringLiteral("/tmp/Profil.PRM"), 1);
    const tagUNDORECORD* record = plan.GetUndo()->GetRecord(0);
    EXPECT_EQ(record->nType, 2u);
    EXPECT_EQ(record->nBefore, 0) << "the old name was empty";
    EXPECT_EQ(record->nAfter, 1);
    // Flag and name have to change together in each direction; a flag of 0 with the old name left
    // behind would fail.
    for (int round = 0; round < 3; ++round) {
        plan.UndoStep();
        EXPECT_EQ(plan.GetLayoutFile(file), 0);
        EXPECT_TRUE(file.isEmpty()) << file.toStdString();
        plan.RedoStep();
        EXPECT_EQ(plan.GetLayoutFile(file), 1);
        EXPECT_EQ(file, QStringLiteral("/tmp/Profil.PRM"));
    }
}

TEST(KxProfUndo, WithoutUndoMemoryNothingCanBeUndone)
{
    KxDtmProfileSet plan(nullptr, 0, 3);
    // A new plan has no step yet, so asking for one must be harmless and return -1 without marking
    // it modified.
    EXPECT_EQ(plan.CanUndo(), 0);
    EXPECT_EQ(plan.CanRedo(), 0);
    EXPECT_EQ(plan.UndoStep(), -1);
    EXPECT_EQ(plan.RedoStep(), -1);
    EXPECT_EQ(plan.GetModified(), 0);
    plan.SetLayoutFile(1, QStringLiteral("a.PRM"), 1);
    EXPECT_EQ(plan.GetModified(), 1);
    plan.SetModified(0);
    EXPECT_EQ(plan.GetModified(), 0);
}

TEST(KxProfUndo, AnEditWithoutUndoKeepsThePlanModifiedUntilItShowsTheProjectsProfilesAgain)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = PlanOf(projects, 1);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->GetModified(), 0);
    // With undo off no record takes the old profile, so the caller must delete it. The plan has
    // made its copies by then, so it is a copy that goes and not the project's own profile.
    delete plan->ReplaceProfile(0, KxProfile::CopyProfile(*plan->GetProfile(0), -1).release(), -1, 0);
    EXPECT_EQ(plan->CanUndo(), 0);
    EXPECT_EQ(plan->GetModified(), 1) << "its copies changed all the same";
    // Dropping the copies also drops the edits in them, which is why the plan no longer counts as
    // modified.
    plan->ResetToPtr(1);
    EXPECT_EQ(plan->GetModified(), 0);
}

TEST(KxProfUndo, EachStepIsOneSheetEventAndTheSheetUndoesThePlan)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = PlanOf(projects, 1);
    ASSERT_TRUE(plan);
    double values[23] = {100, 100};
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    UndoSheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    KxDrawSheet& sheet = drawing.sheet;
    // Only differences from this count are checked, since drawing may have added events already.
    const std::int64_t events = sheet.GetUndoEventCount();
    // Pairs of offset and elevation; the fourth point repeats the first and closes the ring.
    const double ring[] = {-1.0, 100.0, 1.0, 100.0, 1.0, 101.0, -1.0, 100.0};
    ASSERT_EQ(plan->AddEllingPos(plan->GetProfile(0), 4, ring, 4, 0, 1), 1);
    EXPECT_EQ(sheet.GetUndoEventCount(), events + 1);
    const PlanState withRing = StateOf(*plan);
    // Replacing the line is one group of two records: one event, one step.
    const double moved[] = {-2.0, 100.0, 2.0, 100.0, 2.0, 101.0, -2.0, 100.0};
    // The 7 is the group id: both records of the replacement carry it, so they count as one event
    // and are undone together.
    ASSERT_EQ(plan->ReplaceEllingPos(plan->GetProfile(0), 4, 1, plan->GetProfile(0), 4, 1, moved, 4, 1, 7, 0), 1);
    EXPECT_EQ(sheet.GetUndoEventCount(), events + 2);
    // One record for the added ring and two for its replacement, against only two sheet events.
    EXPECT_EQ(plan->GetUndo()->GetCount(), 3);
    EXPECT_EQ(plan->GetUndo()->GetID(1), 7u);
    double x = 0.0;
    double y = 0.0;
    sheet.EditUndo(&x, &y);
    EXPECT_TRUE(StateOf(*plan) == withRing) << "one sheet undo takes back both records";
    EXPECT_EQ(plan->NeedRedraw(), 1);
    sheet.EditRedo(&x, &y);
    EXPECT_EQ(plan->GetProfile(0)->HasEllingPos(4, 1), 1);
    std::vector<PTPROF> line;
    ASSERT_GE(plan->GetProfile(0)->GetEllingLine(4, 1, line, 0), 3);
    // The redone ring starts at -2, while the one before the replacement started at -1.
    EXPECT_DOUBLE_EQ(line.front().offset, -2.0);
}

TEST(KxProfUndo, AnEditOverTwoSheetsKeepsOneGroupIdInBothPlansAndTwoEditsGetTwo)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0, {{"1", -2.0, 100.0, 101.0, "HZ03"}});
    // The sheets keep addresses of the plans, so each plan is allocated on its own and stays put
    // when the vector grows. The drawings are declared later and so are destroyed before their
    // plans.
    std::vector<std::unique_ptr<EditingPlan>> plans;
    std::vector<std::unique_ptr<UndoSheet>> drawings;
    std::vector<KxDrawSheet*> sheets;
    for (int i = 0; i < 2; ++i) {
        plans.push_back(std::make_unique<EditingPlan>());
        ASSERT_EQ(plans.back()->AddProfile(projects.Profiles(0).GetProfile(0)), 1);
        drawings.push_back(std::make_unique<UndoSheet>(*plans.back()));
        sheets.push_back(&drawings.back()->sheet);
    }
    KxDrawDoc doc{KxCoreServices::Get()};
    // Each call must reach RemoveProfileLine of both plans with the same undo id; EditingPlan
    // answers with one record per call.
    for (int edit = 0; edit < 2; ++edit) doc.RemoveProf(nullptr, 3, -1, sheets);
    const std::uint64_t first = plans[0]->GetUndo()->GetID(0);
    // 0 would mean an edit without undo, so a group id has to differ from it.
    EXPECT_NE(first, 0u);
    EXPECT_EQ(plans[1]->GetUndo()->GetID(0), first);
    const std::uint64_t second = plans[0]->GetUndo()->GetID(1);
    EXPECT_NE(second, first) << "two edits in the same second are two steps";
    EXPECT_EQ(plans[1]->GetUndo()->GetID(1), second);
}
