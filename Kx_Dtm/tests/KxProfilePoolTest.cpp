// The drawing document's profile pool over real projects: plans that gather the profiles of two projects within
// the position tolerance, refills that take what the maker leaves out, the layout cache, adding a profile's lines
// to its plan, the existing-station tests, the write-back into the projects with its undo group, its question
// before overwriting a profile the project replaced, its alignment copies and new projects, and the closing of a
// project that plans still show.

#include "KxProfilePlanFixture.h"

#include "api/KxAxisLink.h"
#include "api/KxProfParam.h"
#include "api/KxProfilePool.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace kxprofilepooltest
{
using kxprofileplantest::Point;

/// The profile collections tell this pool about replaced profiles and closing projects, as the drawing
/// document's link does; every plan counts as shown.
class PoolLink : public KxProfilesDocLink
{
public:
    // The link keeps references, so pool and feedback must outlive it. SetDocLink answers the link
    // set before, which the destructor puts back; links therefore have to end in the reverse order
    // of their creation.
    PoolLink(KxProfilePool& pool, KxFeedback& feedback) : m_pool(pool), m_feedback(feedback)
    {
        m_previous = KxProfiles::SetDocLink(this);
    }
    ~PoolLink() override { KxProfiles::SetDocLink(m_previous); }
    int HasProfile(const KxProfile* profile) const override { return m_pool.HasProfile(profile); }
    std::int64_t GetProfileSetCount() const override { return m_pool.GetCount(); }
    void UpdateProfiles(KxProfile* old, KxProfile* replacement) override
    {
        m_pool.UpdateProfile(old, replacement, [](const KxProfileSet*) { return true; });
    }
    // The pool's question about a closing project goes to the test's recording feedback, where an
    // answer can be queued beforehand and the question read afterwards.
    void DisconnectProfiles(const KxProfiles* profiles) override { m_pool.DisconnectProfiles(profiles, m_feedback); }

private:
    KxProfilePool& m_pool;
    KxFeedback& m_feedback;
    KxProfilesDocLink* m_previous = nullptr;
};

// The points carry station 100 even where a test puts their profile at 200 or 600: the lookups go
// by the value handed to AddProfile, not by the points.
const std::vector<Point> kTwoPoints = {{"1", -5.0, 100.0, 101.0}, {"2", 5.0, 100.0, 101.5}};

// Gives each test two open projects, a recording feedback and a pool of its own. The helpers bring
// a plan into the state in which it holds copies, which is where most write-back tests start.
class KxProfilePoolTest : public ::testing::Test
{
protected:
    /// A plan of alignment "A" at the position, adopted by the pool (so holding copies).
    KxDtmProfileSet* AdoptPlan(unsigned type, double value)
    {
        KxProfileSetRequest request;
        request.name = QStringLiteral("A");
        request.type = type;
        request.value = value;
        auto* set = dynamic_cast<KxDtmProfileSet*>(pool.NewProfileSet(request));
        // Null means that the maker found no profile at the position, or that the pool refused the
        // plan. Until AddProfileSet accepts it the plan belongs to this function, hence the
        // delete; afterwards the pool owns it and callers must not free it.
        if (!set) return nullptr;
        if (pool.AddProfileSet(set)) return set;
        delete set;
        return nullptr;
    }
    /// A cross-section plan at station 300 of the first project's two points on the line of `code`.
    KxDtmProfileSet* PlanOfTwoPointsAt300(const char* code)
    {
        // Both points get the same code, so the plan has exactly one line and a test can tell
        // lines it already has from new ones.
        projects.AddProfile(0, KxProfile::kCrossSection, 300.0,
                            {{"1", -5.0, 300.0, 101.0, code}, {"2", 5.0, 300.0, 101.5, code}});
        return AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 300.0);
    }
    /// The first project holding only a profile of two points at station 200 and a plan of it whose copy has a
    /// third point "3".
    KxDtmProfileSet* EditedPlanAt200()
    {
        // Emptying the project first lets a test call this once per case in a loop: the plan then
        // finds one profile and not those left by the case before.
        projects.Profiles(0).DeleteContents();
        projects.AddProfile(0, KxProfile::kCrossSection, 200.0, kTwoPoints);
        KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 200.0);
        // The plan holds copies, so this edit leaves the project's profile at two points while the
        // plan's has three; the difference shows later which of them won.
        if (set) set->GetProfile(0)->AddPoint(QStringLiteral("3"), 0.0, 200.0, 102.0, nullptr, 7);
        return set;
    }
    /// The project profile of alignment "A" at the station.
    KxProfile* ProjectProfile(int project, double station)
    {
        return projects.Profiles(project).GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, station, 0);
    }

    // The order of the members matters: `projects` installs the services that `pool` fetches with
    // Get(), and in the reverse destruction the pool goes before the projects whose profiles its
    // plans may show.
    kxprofileplantest::Projects projects;
    KxRecordingFeedback feedback;
    KxProfilePool pool{nullptr, KxCoreServices::Get()};
};
} // namespace kxprofilepooltest

using kxprofilepooltest::KxProfilePoolTest;
using kxprofilepooltest::kTwoPoints;
using kxprofilepooltest::PoolLink;

// Measured from the plan's 100.00005, the profiles lie 0.00002, 0.00003 and 0.00015 away, so the
// first two are gathered, one from each project, and the third is left out.
TEST_F(KxProfilePoolTest, ProfilesOfTwoProjectsWithinTheToleranceShareOnePlan)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 100.00003, kTwoPoints);
    projects.AddProfile(1, KxProfile::kCrossSection, 100.00008, kTwoPoints);
    projects.AddProfile(1, KxProfile::kCrossSection, 100.0002, kTwoPoints);
    KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 100.00005);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetProfileCount(), 2);
    EXPECT_EQ(set->HasPtrStatus(), 0) << "the pool adopts a plan with its own copies";
    // Mode 0 drops the copies and connects the plan to the projects' own profiles, which the
    // pointer comparison below proves; mode 1, used in other tests, takes copies.
    EXPECT_EQ(pool.ImportProfile(set, 0), 1);
    EXPECT_EQ(set->HasPtrStatus(), 1);
    EXPECT_EQ(set->GetProfileCount(), 2) << "the refill finds both again";
    EXPECT_EQ(set->GetProfile(0), ProjectProfile(0, 100.00003));
    // The station test follows the same tolerance: 0.00004 away counts as existing, 0.00005 away
    // does not, and another alignment name does not match even at the exact station.
    EXPECT_EQ(pool.IsExistingStation(100.00009, QStringLiteral("A")), 1);
    EXPECT_EQ(pool.IsExistingStation(100.0001, QStringLiteral("A")), 0);
    EXPECT_EQ(pool.IsExistingStation(100.00005, QStringLiteral("B")), 0);
}

TEST_F(KxProfilePoolTest, TheStationTestAnswersAsAWalkThroughAllPlansOverRandomAddsAndDeletes)
{
    // Positions around whole 10 m and around 10^12 m at and beyond the tolerance on both sides, on two alignments;
    // some plans move to another position and are deleted there.
    const std::vector<double> bases = {0.0, 10.0, 20.0, 30.0, 1e12, -1e12};
    // Around 1e12 neighbouring doubles lie about 0.00012 apart, so offsets up to 0.00006 round
    // back to the base itself, while 0.0001 moves one whole step. The large bases thus test
    // stations where the tolerance is finer than the number can express.
    const std::vector<double> offsets = {0.0, 2e-5, -2e-5, 4.9e-5, -4.9e-5, 5e-5, -5e-5, 5.1e-5, -6e-5, 1e-4, 5e-4};
    const std::vector<QString> names = {QStringLiteral("A"), QStringLiteral("B")};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        // The generator is seeded with the loop's number, so a failure can be repeated; the trace
        // names the seed and the assertion message the step and the station asked for.
        std::mt19937 random(seed);
        // `n` must be at least 1, since n - 1 would wrap around at 0. That is why both branches
        // below that pick a plan check the pool's count first.
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        const auto position = [&] { return bases[pick(bases.size())] + offsets[pick(offsets.size())]; };
        for (int step = 0; step < 160; ++step) {
            // One step in four deletes a plan, one in four moves and deletes it, and two in four
            // add one. With an empty pool every kind adds.
            const std::size_t kind = pick(4);
            if (pool.GetCount() > 0 && kind == 0) {
                pool.DeleteProfileSet(pool.GetSet(static_cast<std::int64_t>(pick(pool.GetCount()))));
            } else if (pool.GetCount() > 0 && kind == 1) {
                auto* set = dynamic_cast<KxDtmProfileSet*>(pool.GetSet(static_cast<std::int64_t>(pick(pool.GetCount()))));
                ASSERT_NE(set, nullptr);
                // The extra 0.25 is far larger than all the offsets, so the plan surely leaves the
                // place it was added at. Deleting it there checks that the pool forgets a plan by
                // the plan itself and leaves nothing behind at its old station.
                set->SetPlace(set->GetAxisName(), position() + 0.25);
                pool.DeleteProfileSet(set);
            } else {
                KxProfileSetRequest request;
                request.name = names[pick(names.size())];
                request.type = KxDtmProfileSet::kTypeCrossSection;
                request.value = position();
                // The projects hold no profiles in this test; `empty` still yields a plan, so
                // places can be filled without preparing profiles.
                request.empty = 1;
                KxProfileSet* set = pool.NewProfileSet(request);
                ASSERT_NE(set, nullptr);
                ASSERT_EQ(pool.AddProfileSet(set), 1);
            }
            // Each change is followed by eight questions drawn from the same positions and names,
            // so hits, near misses and the wrong alignment all turn up.
            for (int query = 0; query < 8; ++query) {
                const double at = position();
                const QString& name = names[pick(names.size())];
                // The expected answer comes from a plain walk over all plans, independent of how
                // the pool looks stations up.
                int walk = 0;
                for (std::int64_t i = 0; i < pool.GetCount(); ++i) {
                    const KxProfileSet* set = pool.GetSet(i);
                    // The comparison is strict: a plan exactly one tolerance away does not count.
                    if (std::fabs(set->GetStation() - at) < KxProfilePool::kTolerance && set->GetAxisName() == name)
                        walk = 1;
                }
                ASSERT_EQ(pool.IsExistingStation(at, name), walk) << step << " " << at;
            }
        }
        // The next seed starts from an empty pool, so its run does not depend on the plans left by
        // this one.
        pool.FreeTable();
    }
}

TEST_F(KxProfilePoolTest, ARefilledPlanTakesTheProjectsProfilesAsTheSourcesOfItsNextCopies)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 200.0, kTwoPoints);
    KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 200.0);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(pool.ImportProfile(set, 0), 1);
    // Round 0 writes back over an unchanged project profile and needs no question; round 1 does so
    // after the project has replaced it. Each round adds one point to what the project then holds,
    // giving 3 and then 4.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Copies taken and dropped again: the refill shows the project's profile.
        ASSERT_EQ(pool.ImportProfile(set, 1), 1);
        ASSERT_EQ(pool.ImportProfile(set, 0), 1);
        ASSERT_EQ(set->GetProfile(0), ProjectProfile(0, 200.0));
        ASSERT_EQ(pool.ImportProfile(set, 1), 1);
        // The point is named "3" or "4" and placed at offset 0.5 or 1.5, so the second round's
        // point does not coincide with the one written back in the first.
        set->GetProfile(0)->AddPoint(QString::number(3 + round), 0.5 + round, 200.0, 102.0, nullptr, 7);
        if (round == 1) {
            // The project replaces the profile the copies were taken from after the plan took them.
            KxProfilesFacade& profiles = projects.Profiles(0);
            // The copy has the same points as the original. The question is still due, because the
            // project now holds another profile than the one the plan copied.
            std::unique_ptr<KxProfile> changed = KxProfile::CopyProfile(*ProjectProfile(0, 200.0), -1);
            profiles.ReplaceProfile(profiles.GetProfileIndex(ProjectProfile(0, 200.0)), std::move(changed), -1, 0);
            feedback.AnswerNext(1);
        }
        // The answer 1 queued above lets the overwrite through. Questions add up in the feedback
        // over the rounds, which is why their number equals the round.
        EXPECT_EQ(pool.ExportProfile(set, 0, feedback), 1);
        pool.CloseExport();
        EXPECT_EQ(feedback.Questions().size(), static_cast<std::size_t>(round)) << "asked only after the change";
        EXPECT_EQ(ProjectProfile(0, 200.0)->GetPointCount(), 3 + round);
    }
}

TEST_F(KxProfilePoolTest, ANewLongSectionPlanLeavesOutDetailPointsThatItsRefillConnects)
{
    // Detail points lie at axis distance 0.
    projects.AddProfile(0, KxProfile::kLongSection, 0.0, {{"1", 0.0, 10.0, 101.0}, {"2", 0.0, 20.0, 102.0}});
    // The detail points are in the other project, at the same axis distance as the long section,
    // so the position does not keep them out of the new plan; their type does.
    projects.AddProfile(1, KxProfile::kDetailPoints, 0.0, {{"3", 2.0, 15.0, 101.0}});
    KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeLongitudinal, 0.0);
    ASSERT_NE(set, nullptr);
    // Making the plan gathers the long section alone, and the refill then connects the detail
    // points as the second profile.
    EXPECT_EQ(set->GetProfileCount(), 1);
    EXPECT_EQ(pool.ImportProfile(set, 0), 1);
    EXPECT_EQ(set->GetProfileCount(), 2);
}

TEST_F(KxProfilePoolTest, TheLayoutCacheAnswersTheSameLayoutUntilItIsToldToReload)
{
    KxProfParam* first = pool.GetProfParam(3, QString(), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.GetProfParam(3, QString(), nullptr), first);
    // The reload does not free the layout handed out before: two are counted below. Since the old
    // one still occupies its memory, the new pointer is sure to differ from it, and holders of the
    // old pointer can go on using it until FreeParams.
    pool.InitProfPar();
    KxProfParam* fresh = pool.GetProfParam(3, QString(), nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(pool.GetProfParam(3, QString(), nullptr), fresh);
    EXPECT_EQ(pool.GetParamCount(), 2);
    pool.FreeParams();
    EXPECT_EQ(pool.GetParamCount(), 0);
}

TEST_F(KxProfilePoolTest, AddingAProfileCopiesOnlyTheLinesItsPlanLacks)
{
    KxDtmProfileSet* set = PlanOfTwoPointsAt300("HZ01");
    ASSERT_NE(set, nullptr);
    // This profile lies on the first project's alignment but is in no project; it serves purely as
    // a source of lines.
    KxProfile added(projects.Profiles(0).GetAxes(), QStringLiteral("A"), KxProfile::kCrossSection, 300.0, nullptr);
    const tag_OBJINFO hz1 = kxprofileplantest::Info(QStringLiteral("HZ01"));
    const tag_OBJINFO hz3 = kxprofileplantest::Info(QStringLiteral("HZ03"));
    added.AddPoint(QStringLiteral("7"), -4.0, 300.0, 99.0, &hz1, 7);
    added.AddPoint(QStringLiteral("8"), -3.0, 300.0, 98.0, &hz3, 7);
    added.AddPoint(QStringLiteral("9"), 3.0, 300.0, 98.5, &hz3, 7);
    // The second argument names the horizon to add. The plan has horizon 1, so nothing is copied
    // and the answer is 0.
    EXPECT_EQ(pool.AddProfileToSet(&added, 1, -1), 0) << "the plan has HZ01 already";
    EXPECT_EQ(set->GetProfile(0)->GetPointCount(), 2);
    // With -100 all lines of the profile are considered. HZ01 is skipped and the two points of
    // HZ03 come in, so 2 points become 4 within the plan's one profile.
    EXPECT_EQ(pool.AddProfileToSet(&added, -100, -1), 1);
    EXPECT_EQ(set->GetProfile(0)->GetPointCount(), 4) << "both points of HZ03, none of HZ01";
    EXPECT_EQ(set->GetProfileCount(), 1);
    // This overload also asks for a project and a line: horizon 3 is found since it was just
    // added, horizon 4 is missing, and the second project has no profile in the plan.
    EXPECT_EQ(pool.IsExistingStation(300.0, &projects.Profiles(0), 3, -1), 1);
    EXPECT_EQ(pool.IsExistingStation(300.0, &projects.Profiles(0), 4, -1), 0);
    EXPECT_EQ(pool.IsExistingStation(300.0, &projects.Profiles(1), -100, -1), 0) << "no profile of that project";
    // The profile's own station picks the plan, and 400 matches none.
    KxProfile elsewhere(projects.Profiles(0).GetAxes(), QStringLiteral("A"), KxProfile::kCrossSection, 400.0, nullptr);
    EXPECT_EQ(pool.AddProfileToSet(&elsewhere, -100, -1), 0) << "no plan at its station";
}

TEST_F(KxProfilePoolTest, AddingAProfileTellsEllingLinesFromHorizonsOfTheSameNumber)
{
    KxDtmProfileSet* set = PlanOfTwoPointsAt300("HZ02");
    ASSERT_NE(set, nullptr);
    KxProfile added(projects.Profiles(0).GetAxes(), QStringLiteral("A"), KxProfile::kCrossSection, 300.0, nullptr);
    const tag_OBJINFO ep2 = kxprofileplantest::Info(QStringLiteral("EP02"));
    added.AddPoint(QStringLiteral("7"), -2.0, 300.0, 99.0, &ep2, 7);
    added.AddPoint(QStringLiteral("8"), 2.0, 300.0, 99.5, &ep2, 7);
    // An elling line is asked for with its number negated and its line number, here -2 and 1,
    // whereas horizon 2 would be asked for as 2 and -1. Comparing bare numbers would take EP02 for
    // the HZ02 already there.
    ASSERT_EQ(set->GetProfile(0)->HasProfileLine(-2, 1), 0);
    EXPECT_EQ(pool.AddProfileToSet(&added, -100, -1), 1);
    EXPECT_EQ(set->GetProfile(0)->GetPointCount(), 4) << "EP02 is no line of the plan, although HZ02 is";
    // The second call still answers 1, unlike the call for a single line the plan already has. The
    // unchanged point count, not the answer, shows that nothing was added twice.
    EXPECT_EQ(pool.AddProfileToSet(&added, -100, -1), 1);
    EXPECT_EQ(set->GetProfile(0)->GetPointCount(), 4) << "the plan has EP02 now";
}

TEST_F(KxProfilePoolTest, AWrittenBackPlanReplacesItsProjectsProfileAndOneUndoRestoresIt)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 200.0, kTwoPoints);
    projects.AddProfile(1, KxProfile::kCrossSection, 200.0, kTwoPoints);
    KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 200.0);
    ASSERT_NE(set, nullptr);
    // Both projects' copies are edited, so the write-back touches two projects and each has
    // something of its own to undo.
    for (std::int64_t i = 0; i < set->GetProfileCount(); ++i)
        set->GetProfile(i)->AddPoint(QStringLiteral("3"), 0.0, 200.0, 102.0, nullptr, 7);
    // The pointer is remembered to show that the plan's copy itself moves into the project instead
    // of being copied once more.
    KxProfile* edited = set->GetProfile(0);
    EXPECT_EQ(pool.ExportProfile(set, 0, feedback), 1);
    // CloseExport follows each write-back, be it of one plan or of a list, and comes before the
    // test undoes anything.
    pool.CloseExport();
    EXPECT_TRUE(feedback.Questions().empty()) << "the projects did not change their profiles meanwhile";
    EXPECT_EQ(ProjectProfile(0, 200.0), edited) << "the project took the plan's profile";
    EXPECT_EQ(ProjectProfile(1, 200.0)->GetPointCount(), 3);
    // A count of 1 shows that the old profile was replaced and the edited one not put beside it.
    EXPECT_EQ(projects.Profiles(0).GetCount(), 1);
    EXPECT_EQ(set->HasPtrStatus(), 1);
    EXPECT_EQ(set->GetProfile(0), edited) << "the plan shows the projects' profiles again";
    // Undo works per project: the first goes back to 2 points while the second stays at 3 until
    // its own undo.
    projects.Project(0).Undo();
    EXPECT_EQ(ProjectProfile(0, 200.0)->GetPointCount(), 2) << "one undo restores the project's profile";
    EXPECT_EQ(ProjectProfile(1, 200.0)->GetPointCount(), 3) << "the other project keeps its own undo";
    projects.Project(1).Undo();
    EXPECT_EQ(ProjectProfile(1, 200.0)->GetPointCount(), 2);
}

TEST_F(KxProfilePoolTest, AProfileTheProjectReplacedMeanwhileIsOverwrittenOnlyAfterTheQuestion)
{
    struct Case
    {
        const char* name;
        std::int64_t answer;
        std::int64_t points;
    };
    // The point counts tell who won: the project's replacement has 2 + 2 = 4 points, the plan's
    // copy 2 + 1 = 3. "&Nein" answers -2 and keeps the 4, "&Ja" answers 1 and puts in the 3.
    for (const Case& c : {Case{"&Nein", -2, 4}, Case{"&Ja", 1, 3}}) {
        SCOPED_TRACE(c.name);
        KxProfilesFacade& profiles = projects.Profiles(0);
        KxDtmProfileSet* set = EditedPlanAt200();
        ASSERT_NE(set, nullptr);
        std::unique_ptr<KxProfile> changed = KxProfile::CopyProfile(*ProjectProfile(0, 200.0), -1);
        changed->AddPoint(QStringLiteral("4"), 1.0, 200.0, 102.0, nullptr, 7);
        changed->AddPoint(QStringLiteral("5"), 2.0, 200.0, 102.0, nullptr, 7);
        // The plan was made before this replacement, so its copy stems from a profile the project
        // no longer holds, and that is what raises the question.
        profiles.ReplaceProfile(profiles.GetProfileIndex(ProjectProfile(0, 200.0)), std::move(changed), -1, 0);
        // The answer has to be queued before the export, which asks while it runs.
        feedback.AnswerNext(c.answer);
        pool.ExportProfile(set, 0, feedback);
        pool.CloseExport();
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ProfPool"));
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Station 200.000")));
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Projekt 1")));
        EXPECT_EQ(ProjectProfile(0, 200.0)->GetPointCount(), c.points);
        // Whatever the answer, the plan ends up with one profile.
        EXPECT_EQ(set->GetProfileCount(), 1) << "the plan shows the project's profile";
        pool.DeleteProfileSet(set);
        // A new feedback value drops the recorded questions, so the next case again expects
        // exactly one.
        feedback = KxRecordingFeedback();
    }
}

TEST_F(KxProfilePoolTest, AProfileAtTheAddressOfTheOneTakenIsTheOneTakenOnlyInTheStateItLeftIn)
{
    // The profile taken leaves the project and comes back: changed, as a profile the heap put at its address would
    // (the plan never took it: the question, and "&Nein" keeps it), or unchanged by an undo (the one taken: no
    // question, the plan's edit goes in).
    struct Case
    {
        const char* name;
        bool changedWhileOut;
        std::size_t questions;
        std::vector<QString> names;
    };
    const QString one = QStringLiteral("1"), two = QStringLiteral("2");
    // The names are expected in the order of the offsets: "4" at 1.0 and "3" at 0.0 both fall
    // between "1" at -5.0 and "2" at 5.0.
    for (const Case& c : {Case{"changed while out", true, 1, {one, QStringLiteral("4"), two}},
                          Case{"back by an undo", false, 0, {one, QStringLiteral("3"), two}}}) {
        SCOPED_TRACE(c.name);
        // The link tells the pool of each replacement in the project while the plan exists.
        // Without it the pool would not hear that the profile it took has left.
        PoolLink link(pool, feedback);
        KxProfilesFacade& profiles = projects.Profiles(0);
        KxDtmProfileSet* set = EditedPlanAt200();
        ASSERT_NE(set, nullptr);
        KxProfile* taken = ProjectProfile(0, 200.0);
        // The copy stands in for the profile while that is out of the project.
        std::unique_ptr<KxProfile> stand = KxProfile::CopyProfile(*taken, -1);
        if (c.changedWhileOut) {
            // ReplaceProfile hands back the profile it takes out. Holding on to it keeps its
            // address in use, so the same address can return to the project with other contents,
            // without relying on the heap to reuse it.
            std::unique_ptr<KxProfile> out =
                profiles.ReplaceProfile(profiles.GetProfileIndex(taken), std::move(stand), -1, 0);
            ASSERT_EQ(out.get(), taken);
            out->AddPoint(QStringLiteral("4"), 1.0, 200.0, 102.0, nullptr, 7);
            profiles.ReplaceProfile(profiles.GetProfileIndex(ProjectProfile(0, 200.0)), std::move(out), -1, 0);
        } else {
            stand->AddPoint(QStringLiteral("5"), 2.0, 200.0, 102.0, nullptr, 7);
            ASSERT_TRUE(projects.Project(0)->StartUndoGroup(1, 0));
            // The last argument is 1 here, inside the undo group opened above, and so the
            // replacement can be undone; elsewhere in these tests it is 0.
            profiles.ReplaceProfile(profiles.GetProfileIndex(taken), std::move(stand), -1, 1);
            projects.Project(0).Undo();
        }
        ASSERT_EQ(ProjectProfile(0, 200.0), taken) << "the project holds a profile at the address taken";
        // The refusal is queued in both cases. If the second case asked after all, the answer
        // would keep the plan's point "3" out and the names would fail as well as the count.
        feedback.AnswerNext(-2);
        pool.ExportProfile(set, 0, feedback);
        pool.CloseExport();
        EXPECT_EQ(feedback.Questions().size(), c.questions);
        std::vector<QString> names;
        const KxProfile* now = ProjectProfile(0, 200.0);
        // Names come back padded with blanks to the fixed length, hence the trimming before the
        // comparison.
        for (std::int64_t k = 0; k < now->GetPointCount(); ++k) names.push_back(now->GetPointName(k).trimmed());
        EXPECT_EQ(names, c.names);
        pool.DeleteProfileSet(set);
        feedback = KxRecordingFeedback();
    }
}

TEST_F(KxProfilePoolTest, APlansOwnEditsAreWrittenBackWithoutTheQuestionAlsoAfterItWasConnectedAgain)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 200.0,
                        {{"1", -5.0, 200.0, 101.0, "HZ03"}, {"2", 5.0, 200.0, 101.5, "HZ03"},
                         {"3", 0.0, 200.0, 99.0, "HZ04"}, {"4", 1.0, 200.0, 99.0, "HZ05"}});
    KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 200.0);
    ASSERT_NE(set, nullptr);
    // Every edit puts a new copy in the place of the plan's copy; the project did not change meanwhile.
    ASSERT_EQ(set->RemoveProfileLine(set->GetProfile(0), 4, -1, 1), 1);
    // Removing HZ04 leaves 3 of the 4 points. The edit has replaced the plan's copy by another
    // object, yet the pool must still know which project profile it came from, or it would ask.
    EXPECT_EQ(pool.ExportProfile(set, 0, feedback), 1);
    pool.CloseExport();
    EXPECT_EQ(ProjectProfile(0, 200.0)->GetPointCount(), 3);
    ASSERT_EQ(set->HasPtrStatus(), 1);
    // Connected again, the plan's next edit takes its copies of the project's profiles by itself.
    ASSERT_EQ(set->RemoveProfileLine(set->GetProfile(0), 5, -1, 1), 1);
    // The write-back had left the plan connected. The status of 0 proves that the edit of HZ05
    // went into a fresh copy and not straight into the project's profile.
    ASSERT_EQ(set->HasPtrStatus(), 0);
    EXPECT_EQ(pool.ExportProfile(set, 0, feedback), 1);
    pool.CloseExport();
    // Nothing was queued as an answer, and the list covers both exports, the one before and the
    // one after the reconnection.
    EXPECT_TRUE(feedback.Questions().empty()) << "no profile was replaced in the project behind the plan";
    EXPECT_EQ(ProjectProfile(0, 200.0)->GetPointCount(), 2);
}

TEST_F(KxProfilePoolTest, APlanWhoseOnlyProfileHasNoPointsWritesNothingBack)
{
    auto set = std::make_unique<KxDtmProfileSet>(nullptr, 0, KxDtmProfileSet::kTypeCrossSection);
    KxProfile empty(projects.Profiles(0).GetAxes(), QStringLiteral("A"), KxProfile::kCrossSection, 500.0, nullptr);
    set->SetFromProject(0);
    // The plan points at a local profile for the moment. Adoption by the pool replaces the pointer
    // with a copy, so the local one may go at the end of the test while the plan lives on in the
    // pool.
    set->AddProfPtr(&empty);
    ASSERT_EQ(pool.AddProfileSet(set.get()), 1);
    // Ownership is released once the pool has accepted the plan; had the assertion failed, the
    // unique_ptr would still free it.
    KxDtmProfileSet* held = set.release();
    EXPECT_EQ(pool.ExportProfile(held, 0, feedback), 0);
    pool.CloseExport();
    // The answer 0 goes with an untouched project: no empty profile is put in at station 500.
    EXPECT_EQ(projects.Profiles(0).GetCount(), 0);
    EXPECT_EQ(held->GetProfileCount(), 1);
    EXPECT_EQ(held->HasPtrStatus(), 0) << "the plan keeps its copy";
}

TEST_F(KxProfilePoolTest, ClosingAProjectKeepsOrLetsGoOfItsProfilesAndMovesCopiesOntoThePoolsAlignment)
{
    PoolLink link(pool, feedback);
    struct Case
    {
        const char* name;
        std::int64_t answer;
        std::int64_t connectedProfiles;
    };
    // With "&Ja" the connected plan keeps both profiles as copies, so its count is 2 and its
    // status 0. With "&Nein" it lets go of the closing project's profile and stays connected to
    // the remaining one, so 1 and 1.
    for (const Case& c : {Case{"&Ja", 1, 2}, Case{"&Nein", -2, 1}}) {
        SCOPED_TRACE(c.name);
        auto closing = std::make_unique<KxTestProject>();
        closing->SetAlias(QStringLiteral("Projekt 3"));
        auto& axes = *dynamic_cast<KxAxesFacade*>((*closing)->MakeFacade(KxCoorFacadeKind::Axes));
        axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                              std::vector<KxPoint>{KxPoint(0, 0), KxPoint(1000, 0)}, 0.0),
                     0);
        auto& profiles = *dynamic_cast<KxProfilesFacade*>((*closing)->MakeFacade(KxCoorFacadeKind::Profiles));
        auto own = std::make_unique<KxProfile>(&axes, QStringLiteral("A"), KxProfile::kCrossSection, 600.0, nullptr);
        own->AddPoint(QStringLiteral("1"), -1.0, 600.0, 100.0, nullptr, 7);
        profiles.ReplaceProfile(-1, std::move(own), -1, 0);
        projects.AddProfile(0, KxProfile::kCrossSection, 600.0, kTwoPoints);
        // The closing project must be among the open ones before the plans are made, since the
        // maker gathers from those; each plan then finds two profiles at station 600.
        KxTestProject::SetOpenProjects({&projects.Project(0), &projects.Project(1), closing.get()});
        // The two plans are alike until the import connects the first; the second keeps the copies
        // it got on adoption.
        KxDtmProfileSet* connected = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 600.0);
        KxDtmProfileSet* copies = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, 600.0);
        ASSERT_TRUE(connected && copies);
        pool.ImportProfile(connected, 0);
        ASSERT_EQ(connected->GetProfileCount(), 2);
        feedback.AnswerNext(c.answer);
        // The address is kept for comparison alone and must not be followed once the project is
        // gone.
        const KxProject* gone = closing->get();
        closing.reset();
        // Destroying the project raises one question for the connected plan; the plan with copies
        // adds none.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfilePool::kDisconnectQuestion);
        EXPECT_EQ(connected->GetProfileCount(), c.connectedProfiles);
        EXPECT_EQ(connected->HasPtrStatus(), c.answer == 1 ? 0 : 1);
        // One alignment suffices for both plans: their profiles from the closed project share the
        // pool's single copy of "A".
        ASSERT_EQ(pool.GetAxisCount(), 1);
        KxAxis* copy = pool.GetAxis(std::int64_t{0});
        EXPECT_EQ(pool.GetAxis(QStringLiteral("A")), copy);
        for (KxDtmProfileSet* set : {connected, copies}) {
            for (std::int64_t i = 0; i < set->GetProfileCount(); ++i) {
                const KxProfile* profile = set->GetProfile(i);
                // Profiles that still have a base belong to the project left open and keep its
                // alignment, so the checks skip them.
                if (profile->GetBase()) continue;
                EXPECT_EQ(profile->GetAxis(), copy) << "the closed project's profile lies on the pool's copy";
                EXPECT_EQ(profile->GetAxes(), nullptr);
            }
            for (int band = 0; band < set->GetBandCount(0); ++band)
                EXPECT_NE(set->GetBandBase(band), gone) << "no band keeps the closed project";
        }
        // The pool holds one alignment, at index 0; index 1 is refused with an exception, not
        // answered with null.
        EXPECT_THROW(pool.GetAxis(std::int64_t{1}), std::invalid_argument);
        pool.FreeTable();
        feedback = KxRecordingFeedback();
        KxTestProject::SetOpenProjects({&projects.Project(0), &projects.Project(1)});
        // Without this the next case would find a second profile of the first project at station
        // 600 and its counts would be off.
        projects.Profiles(0).DeleteContents();
    }
}

TEST_F(KxProfilePoolTest, AProfileWithoutProjectGoesToANewProjectNamedAfterItsBandWithItsAlignment)
{
    // The pointer is static so that the lambda can use it without a capture; `made` keeps the
    // ownership.
    static KxTestProject* fresh = nullptr;
    auto made = std::make_unique<KxTestProject>();
    fresh = made.get();
    KxProject::SetEmptyProjectMaker([]() { return fresh->get(); });
    KxAxis* axis = pool.AddAxis(*projects.Axes(0).GetAxis(QStringLiteral("A")));
    ASSERT_NE(axis, nullptr);
    auto set = std::make_unique<KxDtmProfileSet>(nullptr, 0, KxDtmProfileSet::kTypeCrossSection);
    // The profile has no axes facade, just the pool's copy of the alignment, and so no project it
    // could be written back to. That makes the export ask the maker for a new one.
    KxProfile loose(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 700.0, axis);
    loose.AddPoint(QStringLiteral("1"), -1.0, 700.0, 100.0, nullptr, 7);
    set->AddProfPtr(&loose);
    ASSERT_EQ(pool.AddProfileSet(set.get()), 1);
    KxDtmProfileSet* held = set.release();
    // The band name is read before the export, which reconnects the plan to the new project's
    // profile and may thereby change its bands.
    const QString band = held->GetBandName(0);
    EXPECT_EQ(pool.ExportProfile(held, 0, feedback), 1);
    pool.CloseExport();
    // The maker is process-wide and returns a project that dies with this test, so it is taken
    // back as soon as the export is done.
    KxProject::SetEmptyProjectMaker(nullptr);
    auto* profiles = dynamic_cast<KxProfilesFacade*>(fresh->get()->GetFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->GetCount(), 1);
    auto* axes = dynamic_cast<KxAxesFacade*>(fresh->get()->GetFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    EXPECT_NE(axes->GetAxis(QStringLiteral("A")), nullptr) << "the alignment was copied into the new project";
    EXPECT_EQ(profiles->GetProfile(std::int64_t{0})->GetAxes(), axes);
    EXPECT_EQ(fresh->get()->GetNameAlias(), band) << "the new project is named after the band";
    // The plan now shows a profile of the new project. The pool outlives that local project, so
    // the plan is dropped first.
    pool.FreeTable();
}

TEST_F(KxProfilePoolTest, AListOfPlansIsWrittenBackAndRefilledAsOnePlanAfterTheOther)
{
    // More plans than the list reads ahead, with a connected one among them that neither call takes.
    PoolLink link(pool, feedback);
    constexpr int kPlans = 14;
    constexpr std::size_t kConnected = 9;
    // Stations run from 100 to 230 in steps of 10, so each plan finds just its own two profiles.
    const auto stationOf = [](std::size_t k) { return 100.0 + 10.0 * static_cast<double>(k); };
    std::vector<KxProfileSet*> sets;
    for (std::size_t k = 0; k < kPlans; ++k) {
        const double station = stationOf(k);
        for (int project = 0; project < 2; ++project)
            projects.AddProfile(project, KxProfile::kCrossSection, station,
                                {{"1", -5.0, station, 101.0}, {"2", 5.0, station, 101.5}});
        KxDtmProfileSet* set = AdoptPlan(KxDtmProfileSet::kTypeCrossSection, station);
        ASSERT_NE(set, nullptr);
        sets.push_back(set);
    }
    ASSERT_EQ(pool.ImportProfile(sets[kConnected], 0), 1);
    for (std::size_t k = 0; k < kPlans; ++k) {
        // The connected plan shows the projects' own profiles; adding a point through it would
        // change the projects directly.
        if (k == kConnected) continue;
        for (std::int64_t i = 0; i < sets[k]->GetProfileCount(); ++i)
            sets[k]->GetProfile(i)->AddPoint(QStringLiteral("3"), 0.0, stationOf(k), 102.0, nullptr, 7);
    }
    const KxProfilePool::Exchanged written = pool.ExportProfiles(sets, 0, feedback);
    pool.CloseExport();
    // Thirteen of the fourteen plans hold copies and are written back; `last` is 1 all the same,
    // although one plan in the middle was passed over.
    EXPECT_EQ(written.done, kPlans - 1) << "the connected plan is not written back";
    EXPECT_EQ(written.last, 1);
    EXPECT_TRUE(feedback.Questions().empty());
    for (std::size_t k = 0; k < kPlans; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(sets[k]->HasPtrStatus(), 1);
        ASSERT_EQ(sets[k]->GetProfileCount(), 2);
        EXPECT_EQ(sets[k]->GetProfile(0), ProjectProfile(0, stationOf(k)));
        EXPECT_EQ(ProjectProfile(1, stationOf(k))->GetPointCount(), k == kConnected ? 2 : 3);
    }
    // The plans take copies, edit them, and the refill of the list drops the edits again.
    const KxProfilePool::Exchanged taken = pool.ImportProfiles(sets, 1);
    // All fourteen count this time, since the write-back left every plan connected and each can
    // take copies.
    EXPECT_EQ(taken.done, kPlans);
    for (KxProfileSet* set : sets)
        set->GetProfile(1)->AddPoint(QStringLiteral("4"), 1.0, set->GetStation(), 102.0, nullptr, 7);
    const KxProfilePool::Exchanged refilled = pool.ImportProfiles(sets, 0);
    EXPECT_EQ(refilled.done, kPlans);
    EXPECT_EQ(refilled.last, 1);
    for (std::size_t k = 0; k < kPlans; ++k) {
        SCOPED_TRACE(k);
        // The pointers match the second project's profiles again, and the unchanged counts show
        // that point "4" was dropped with the copies.
        EXPECT_EQ(sets[k]->GetProfile(1), ProjectProfile(1, stationOf(k)));
        EXPECT_EQ(ProjectProfile(1, stationOf(k))->GetPointCount(), k == kConnected ? 2 : 3);
    }
    EXPECT_EQ(pool.ImportProfiles({}, 0).last, 0) << "an empty list answers 0";
    // The whole list's replacements in a project form one undo group.
    projects.Project(0).Undo();
    // A single undo takes all the plans' replacements in the first project back to 2 points; the
    // plan at index 9 had 2 all along.
    for (std::size_t k = 0; k < kPlans; ++k) EXPECT_EQ(ProjectProfile(0, stationOf(k))->GetPointCount(), 2) << k;
    pool.FreeTable();
}
