// The profile collection of a project: its order and identity (stations within 5e-5 m, names with case), the
// lookups of a list that a reversal left out of order, filing a new profile with each answer of the merge
// question, deleting a profile that a profile plan holds, following a reversed or shifted alignment, the horizon
// summaries, the pavement books and the loading and saving by file-type code.

#include "profile/KxProfilesFacade.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxCoorUndoData.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectTypes.h"
#include "profile/formats/KxProfExchange.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxInvalidArgument.h"

#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kxprofilesfacadetest
{
/// A cross section of the alignment at the station with points at the offsets (elevation 10 + offset / 10).
std::unique_ptr<KxProfile> Cross(const QString& axis, double station, const std::vector<double>& offsets = {})
{
    // The profile belongs to no axes collection, so its alignment is known by name alone. The
    // station is used twice, as the place of the profile and as the station of its points.
    auto profile = std::make_unique<KxProfile>(nullptr, axis, KxProfile::kCrossSection, station, nullptr);
    // The elevation follows from the offset so that a point can be recognised after it has moved:
    // offset 2.5 gives 10.25, which the reversal test looks for at offset -2.5.
    for (double offset : offsets)
        profile->AddPoint(QString(), offset, station, 10.0 + offset / 10.0, nullptr, 7);
    return profile;
}

// A longitudinal profile at the distance from the alignment with points at the stations. The
// elevation is 100 + station / 100, so station 50 gives 100.5.
std::unique_ptr<KxProfile> Long(const QString& axis, double distance, const std::vector<double>& stations = {})
{
    auto profile = std::make_unique<KxProfile>(nullptr, axis, KxProfile::kLongSection, distance, nullptr);
    for (double station : stations)
        profile->AddPoint(QString(), distance, station, 100.0 + station / 100.0, nullptr, 7);
    return profile;
}

// The stations in list order, deliberately unsorted, so that comparing the result with a literal
// vector checks the order of the list as well as its contents.
std::vector<double> Stations(const KxProfilesFacade& profiles)
{
    std::vector<double> stations;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i)
        stations.push_back(profiles.GetProfile(i)->GetStation());
    return stations;
}

// The text ids in the order in which they were raised. Plain notices such as 18365 are recorded
// together with real questions, so an exact comparison also proves that nothing else was reported.
std::vector<unsigned> QuestionIds(const KxRecordingFeedback& feedback)
{
    std::vector<unsigned> ids;
    for (const auto& asked : feedback.Questions())
        ids.push_back(asked.question.textId);
    return ids;
}

/// Releases the data of the profile and pavement-book records the project's memory still holds.
void ReleaseRecords(KxUndoMemory& memory)
{
    // Tests that change profiles or books with a project behind them call this at their end, while
    // the project and its undo memory still exist.
    for (std::int64_t i = 0; i < memory.GetCount(); ++i) {
        tagUNDORECORD* record = memory.GetRecord(i);
        // The cast below is valid for these two record types alone. Records of other facades, such
        // as the alignments', hold data this helper must not touch.
        if (record->nType != KxProfilesFacade::kUndoProfile && record->nType != KxProfilesFacade::kUndoSurface)
            continue;
        // The data has to be deleted through its real type, and the pointer is cleared so that the
        // record cannot lead to a second deletion.
        delete static_cast<KxCoorUndoData*>(record->pData);
        record->pData = nullptr;
    }
}

/// A drawing document that holds the profiles it was given and records what it was told.
class RecordingDocLink : public KxProfilesDocLink
{
public:
    // The link is global to all profile collections. The constructor keeps the link it displaces
    // and the destructor puts it back, so instances have to end in the reverse order of their
    // creation.
    RecordingDocLink() { m_previous = KxProfiles::SetDocLink(this); }
    ~RecordingDocLink() override { KxProfiles::SetDocLink(m_previous); }
    // Profiles are compared by address, so an equal profile at the same station does not count as
    // held.
    int HasProfile(const KxProfile* profile) const override { return profile == held ? 1 : 0; }
    std::int64_t GetProfileSetCount() const override { return held ? 1 : 0; }
    // A null first pointer stands for an insertion and a null second one for a removal. The
    // pointers are stored as they come and may outlive their profiles, so they can be compared but
    // not dereferenced later.
    void UpdateProfiles(KxProfile* old, KxProfile* replacement) override { updates.push_back({old, replacement}); }
    void DisconnectProfiles(const KxProfiles* profiles) override { disconnected = profiles; }

    // Not owned. A test points it at a profile of the collection to make that profile count as
    // placed on a sheet.
    const KxProfile* held = nullptr;
    std::vector<std::pair<KxProfile*, KxProfile*>> updates;
    const KxProfiles* disconnected = nullptr;

private:
    KxProfilesDocLink* m_previous = nullptr;
};

/// The test's own core services with object types, for the tests of horizons and object codes.
class KxProfilesFacadeTypes : public ::testing::Test
{
protected:
    // The fixture's services are installed before the object types are set up, and the displaced
    // ones are remembered for TearDown.
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
    }
    // The former services return before m_services is destroyed with the fixture, otherwise the
    // global pointer would refer to a dead object.
    void TearDown() override { KxCoreServices::Install(m_previous); }
    // Object information for a code such as HZ02, looked up in the fixture's own services. The
    // type pointer is meant for use within the same test.
    tag_OBJINFO Info(const QString& code)
    {
        tag_OBJINFO info;
        info.pObjType = m_services.GetObjectTypes()->GetObjectType(code, 1, 0);
        return info;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};

// Filing with -1 as first argument replaces nothing, -1 as third leaves the position to the
// collection, and a final 0 records no undo. The later tests use the same convention.
TEST(KxProfilesFacade, CrossSectionsStandInStationOrderAndAreFoundWithin5e5)
{
    KxProfilesFacade profiles(nullptr);
    // 10.00001 lies 1e-5 from 10, within the tolerance, and is still filed as a profile of its
    // own: ReplaceProfile does not look for an equal one, unlike MergeProfile or GetProfile with
    // creation.
    for (double station : {20.0, 10.0, 10.00001})
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("A1"), station), -1, 0);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 10.00001, 20.0}))
        << "the later of two equal ones stands after the earlier";
    EXPECT_EQ(KxProfilesFacade::Compare(*profiles.GetProfile(0), *profiles.GetProfile(1)), 0);
    // 10.00004 is within 5e-5 of both 10 and 10.00001, and the first in the list wins. 10.0001 is
    // 9e-5 from the nearer one and finds nothing, 19.99994 misses 20 by 6e-5, and 9.99996 shows
    // that the tolerance works downwards too.
    const struct
    {
        double value;
        std::int64_t index;
    } lookups[] = {{10.00004, 0}, {10.0001, -1}, {9.99996, 0}, {20.0, 2}, {19.99994, -1}};
    for (const auto& lookup : lookups) {
        const KxProfile* found = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, lookup.value, 0);
        const KxProfile* expected = lookup.index >= 0 ? profiles.GetProfile(lookup.index) : nullptr;
        EXPECT_EQ(found, expected) << "station " << lookup.value;
    }
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("a1"), KxProfile::kCrossSection, 10.0, 0), nullptr)
        << "alignment names keep their case";
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A1"), 4, 10.0, 0), nullptr) << "no other type matches";
    // An index equal to the count is already out of range and throws, while a search by identity
    // that finds nothing returns null.
    EXPECT_THROW(profiles.GetProfile(std::int64_t{3}), kx::InvalidArgument);
    EXPECT_THROW(profiles.GetProfileType(-1), kx::InvalidArgument);
}

TEST(KxProfilesFacade, CrossSectionsFiledInStationOrderFindOrJoinTheirBlockAsAnywhereElse)
{
    // The same stations filed into an alignment whose block ends the list and into one between two others: a read
    // in station order adds behind the last cross section, and what it finds or where it files must not depend on
    // the block's place in the list.
    const struct
    {
        // Each step depends on those before it. 20.00006 is 6e-5 from 20 and becomes a new
        // profile, after which 20.000065 is found through it although it is too far from 20. In
        // the same way 30.0001 is found through 30.00006, while 30.00012 is 6e-5 away from that
        // and is new. 15 arrives after 20 and has to be filed back into the middle.
        double station;
        bool found;
    } steps[] = {{10.0, false},    {20.0, false},   {20.00004, true}, {20.00006, false}, {20.000065, true},
                 {19.99999, true}, {15.0, false},   {30.0, false},    {29.999995, true}, {30.00006, false},
                 {30.00003, true}, {30.0001, true}, {30.00012, false}};
    const std::vector<double> expected{10.0, 15.0, 20.0, 20.00006, 30.0, 30.00006, 30.00012};
    for (const bool between : {false, true}) {
        KxProfilesFacade profiles(nullptr);
        // The neighbours' stations are chosen against the name order: A0 stands at 25 and A2 at 5.
        // If the station counted before the name, A1's profiles would end up on the wrong side of
        // them.
        if (between) {
            profiles.ReplaceProfile(-1, Cross(QStringLiteral("A0"), 25.0), -1, 0);
            profiles.ReplaceProfile(-1, Cross(QStringLiteral("A2"), 5.0), -1, 0);
        }
        for (const auto& step : steps) {
            const std::int64_t before = profiles.GetCount();
            // A last argument of 0 only searches, while 1 creates the missing profile. The search
            // has to come first, since the creating call would make the profile it is meant to
            // look for.
            const KxProfile* existing =
                profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, step.station, 0);
            const KxProfile* filed =
                profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, step.station, 1);
            EXPECT_EQ(existing != nullptr, step.found) << "station " << step.station << (between ? " between" : "");
            EXPECT_EQ(profiles.GetCount(), before + (step.found ? 0 : 1)) << "station " << step.station;
            // The pointers are compared, so the creating call must hand back the very object the
            // search found and not an equal new one.
            if (existing) EXPECT_EQ(filed, existing) << "station " << step.station;
        }
        std::vector<double> stations = Stations(profiles);
        if (between) {
            EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetAxisName(), QStringLiteral("A0"));
            EXPECT_EQ(profiles.GetProfile(profiles.GetCount() - 1)->GetAxisName(), QStringLiteral("A2"));
            // The neighbours are cut off at both ends, so that one expected list serves both runs.
            stations = std::vector<double>(stations.begin() + 1, stations.end() - 1);
        }
        EXPECT_EQ(stations, expected) << (between ? "between two alignments" : "at the end of the list");
    }
}

// The profiles are created almost in the reverse of the order they should take, so a list that
// merely appended them would fail.
TEST(KxProfilesFacade, EachAlignmentHoldsItsDetailPointsThenLongitudinalProfilesThenCrossSections)
{
    KxProfilesFacade profiles(nullptr);
    KxProfile* cross = profiles.GetProfile(QStringLiteral("a1"), KxProfile::kCrossSection, 5.0, 1);
    KxProfile* upper = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 5.0, 1);
    KxProfile* longA = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 3.0, 1);
    KxProfile* longB = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, -2.0, 1);
    KxProfile* detail = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kDetailPoints, 0.0, 1);
    ASSERT_EQ(profiles.GetCount(), 5) << "A1 and a1 are different profiles";
    // A1 comes before a1, and within A1 the type decides before the value. Among the longitudinal
    // profiles the one at distance 3 stands before the one at -2.
    const std::vector<KxProfile*> order = {detail, longA, longB, upper, cross};
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(profiles.GetProfile(static_cast<std::int64_t>(i)), order[i]) << i;
    // The tolerance holds for distances and for negative values as well: -1.99996 is 4e-5 from -2.
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, -1.99996, 0), longB);
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A1"), KxProfile::kDetailPoints, 77.0, 0), detail)
        << "all detail points of one alignment are one profile";
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 3.0, 1), longA) << "not twice";
    EXPECT_EQ(profiles.GetCount(QStringLiteral("A1"), KxProfile::kLongSection), 2);
    EXPECT_EQ(profiles.GetCountOfAxis(QStringLiteral("a1"), 3), 1);
    EXPECT_EQ(profiles.GetProfileIndex(cross), 4);
    EXPECT_EQ(profiles.GetProfileIndex(nullptr), -1);
    // Index 4 is the cross section of a1 at station 5. A second argument of 1 gives its alignment
    // and 0 a text with the station in kilometre form, where 5 m reads 0+005.000.
    EXPECT_EQ(profiles.GetInfo(4, 1), QStringLiteral("a1")) << "the active-item detail: the alignment";
    EXPECT_TRUE(profiles.GetInfo(4, 0).contains(QStringLiteral("0+005.000")));
    // Index 5 equals the count. Where GetProfile throws for such an index, GetInfo answers with an
    // empty text.
    EXPECT_TRUE(profiles.GetInfo(5, 0).isEmpty()) << "a stale active index gives no text";
}

TEST(KxProfilesFacade, AListOutOfOrderIsSearchedInListOrder)
{
    // A reversed alignment leaves its cross sections in descending order; lookups and insertions still follow the
    // list as it stands, for that alignment and for the others.
    KxProfilesFacade profiles(nullptr);
    // The alignment is 100 m long and starts at station 0, so reversing turns station s into 100 -
    // s: 10, 30 and 50 become 90, 70 and 50.
    const KxAxis axis(QStringLiteral("T"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0);
    for (double station : {10.0, 30.0, 50.0})
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), station, {1.0}), -1, 0);
    for (double station : {10.0, 20.0})
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("U"), station, {1.0}), -1, 0);
    // The profiles keep their places in the list and only their values change. T's block is
    // descending afterwards, while U's stays ascending.
    profiles.Reverse(&axis, 0);
    ASSERT_EQ(Stations(profiles), (std::vector<double>{90.0, 70.0, 50.0, 10.0, 20.0}));
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("T"), KxProfile::kCrossSection, 70.00002, 0),
              profiles.GetProfile(std::int64_t{1}));
    // Station 10 of T has become 90. The cross section of U at station 10 must not be taken for
    // it.
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("T"), KxProfile::kCrossSection, 10.0, 0), nullptr);
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("U"), KxProfile::kCrossSection, 20.0, 0),
              profiles.GetProfile(std::int64_t{4}));
    // 80 goes before 90, the first entry that compares greater, and so to the very front, although
    // 70 and 50 are smaller and stand behind it. U's 15 passes the whole block of T and goes
    // before U's 20.
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), 80.0), -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("U"), 15.0), -1, 0);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{80.0, 90.0, 70.0, 50.0, 10.0, 15.0, 20.0}))
        << "before the first one that compares greater";
    // Finding the index of a profile must work in the disordered list too, where its value does
    // not tell its place.
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i)
        EXPECT_EQ(profiles.GetProfileIndex(profiles.GetProfile(i)), i);
    // Taking the reversed ones out puts the list in order again.
    for (int k = 0; k < 4; ++k)
        profiles.ReplaceProfile(0, nullptr, -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("U"), 12.0), -1, 0);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 12.0, 15.0, 20.0}));
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("U"), KxProfile::kCrossSection, 12.00004, 0),
              profiles.GetProfile(std::int64_t{1}));
}

// The profile in the collection has two points and the new one has one, so the count tells what
// happened: 3 after merging, 1 after replacing and 2 if the old one was left alone.
TEST(KxProfilesFacade, FilingAMatchingProfileAsksAndFollowsEachAnswer)
{
    // The first button answers 1 and the following ones -2, -3 and so on. The result is the mode
    // for the next call: 0 asks again, 1 merges and 5 replaces from then on, and -1 means
    // cancelled. An answer that belongs to no button, here 2, counts as cancelling.
    const struct
    {
        const char* what;
        std::int64_t answer;
        int result;
        std::int64_t points; ///< of the profile at station 10 afterwards
        // Skipping with "Nächstes" takes the new profile as well, although none of its points are
        // used. Only cancelling leaves it with the caller.
        bool taken;          ///< the new profile left the caller
    } cases[] = {
        {"Vereine", 1, 0, 3, true},  {"Alle vereinen", -2, 1, 3, true}, {"Nächstes", -3, 0, 2, true},
        {"Ersetze", -4, 0, 1, true}, {"Alle ersetzen", -5, 5, 1, true}, {"Abbrechen", -6, -1, 2, false},
        {"closed", 2, -1, 2, false},
    };
    for (const auto& c : cases) {
        KxProfilesFacade profiles(nullptr);
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("A"), 10.0, {-1.0, 1.0}), -1, 0);
        KxRecordingFeedback feedback;
        // The answer has to be queued before the call, since the question is asked and answered
        // inside MergeProfile.
        feedback.AnswerNext(c.answer);
        // 10.00003 is 3e-5 from the existing station, so the two count as the same cross section
        // without being equal numbers.
        auto profile = Cross(QStringLiteral("A"), 10.00003, {5.0});
        EXPECT_EQ(profiles.MergeProfile(profile, 0, 0, feedback), c.result) << c.what;
        EXPECT_EQ(profile == nullptr, c.taken) << c.what;
        ASSERT_EQ(profiles.GetCount(), 1) << c.what;
        EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetPointCount(), c.points) << c.what;
        ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18355u}) << c.what;
        // The point count in the text is that of the new profile, which has one, and not of the
        // existing one with two.
        EXPECT_EQ(feedback.Questions().front().question.Message(),
                  QStringLiteral("Projekt :\n\nDas Querprofil in Station 0+010.000 gibt es bereits. Wie soll das "
                                 "neue Profil (mit 1 Punkten) verwendet werden?"))
            << c.what;
    }
}

TEST(KxProfilesFacade, FilingALongitudinalProfileOffersMergeAndReplaceOnly)
{
    // There are three buttons here, so the same numbers mean something else than for a cross
    // section: -2 replaces and -3 cancels. Merging gives 2 + 1 = 3 points.
    const struct
    {
        std::int64_t answer;
        int result;
        std::int64_t points;
    } cases[] = {{1, 0, 3}, {-2, 0, 1}, {-3, -1, 2}};
    for (const auto& c : cases) {
        KxProfilesFacade profiles(nullptr);
        profiles.ReplaceProfile(-1, Long(QStringLiteral("A"), 3.0, {0.0, 50.0}), -1, 0);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        auto profile = Long(QStringLiteral("A"), 3.00004, {25.0});
        EXPECT_EQ(profiles.MergeProfile(profile, 0, 0, feedback), c.result) << c.answer;
        EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetPointCount(), c.points) << c.answer;
        EXPECT_EQ(QuestionIds(feedback), std::vector<unsigned>{18356u});
        // The button texts are checked as the end of the formatted question, because the answer
        // numbers depend on the order of the buttons.
        EXPECT_TRUE(feedback.Questions().front().question.Formatted().endsWith(
            QStringLiteral("|&Vereine|&Ersetze|&Abbrechen")));
    }
}

// A caller filing many profiles passes the result of each call on as the mode of the next one.
// That is how an answer for all stays in force.
TEST(KxProfilesFacade, TheModeOfAnAnswerForAllCarriesOnWithoutAsking)
{
    KxProfilesFacade profiles(nullptr);
    for (double station : {10.0, 20.0})
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("A"), station, {-1.0}), -1, 0);
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2); // A&lle vereinen
    auto first = Cross(QStringLiteral("A"), 10.0, {2.0});
    int mode = profiles.MergeProfile(first, 0, 0, feedback);
    // Stops the test if the mode is wrong, since the next call relies on it.
    ASSERT_EQ(mode, 1);
    auto second = Cross(QStringLiteral("A"), 20.0, {2.0});
    EXPECT_EQ(profiles.MergeProfile(second, mode, 0, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1) << "the second one is merged without a question";
    EXPECT_EQ(profiles.GetProfile(std::int64_t{1})->GetPointCount(), 2);
    // The merged profile at station 20 has two points by now, so a count of 1 afterwards proves a
    // replacement and not a further merge.
    auto silent = Cross(QStringLiteral("A"), 20.0, {3.0});
    EXPECT_EQ(profiles.MergeProfile(silent, 4, 0, feedback), 4) << "mode 4 replaces silently";
    EXPECT_EQ(profiles.GetProfile(std::int64_t{1})->GetPointCount(), 1);
    // Mode 0 would ask about a match, but nothing stands at station 30, so the profile is filed
    // without a question.
    auto fresh = Cross(QStringLiteral("A"), 30.0, {3.0});
    EXPECT_EQ(profiles.MergeProfile(fresh, 0, 0, feedback), 0) << "a new identity is inserted";
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 20.0, 30.0}));
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST(KxProfilesFacade, AProfileOnASheetIsNotDeletedAndTheSheetsHearOfEveryChange)
{
    // The link is made before the collection, so it hears of both insertions and, as locals end in
    // reverse order, outlives the collection.
    RecordingDocLink link;
    KxProfilesFacade profiles(nullptr);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("A"), 12.5), -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("A"), 20.0), -1, 0);
    link.held = profiles.GetProfile(std::int64_t{0});
    KxRecordingFeedback feedback;
    // The index is written as std::int64_t because DeleteProfile also takes a pointer, and a plain
    // 0 would fit both. The result 0 means that nothing was deleted.
    EXPECT_EQ(profiles.DeleteProfile(std::int64_t{0}, 0, feedback), 0);
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18365u});
    EXPECT_TRUE(feedback.Messages().front().startsWith(
        QStringLiteral("Das Profil 0+012.500 kann nicht gelöscht werden, da es momentan im Planfenster bearbeitet")));
    EXPECT_EQ(profiles.GetCount(), 2);
    // The pointer is dead after the successful deletion below. It may be passed in but not used
    // again.
    KxProfile* second = profiles.GetProfile(std::int64_t{1});
    EXPECT_EQ(profiles.DeleteProfile(second, 0, feedback), 1);
    EXPECT_EQ(profiles.GetCount(), 1);
    // An index of -1 deletes nothing and returns 0, where GetProfile would throw.
    EXPECT_EQ(profiles.DeleteProfile(std::int64_t{-1}, 0, feedback), 0);
    // Two insertions and one removal make three. Neither the refused deletion nor the one with
    // index -1 is reported to the sheets.
    ASSERT_EQ(link.updates.size(), 3u);
    EXPECT_EQ(link.updates[0].first, nullptr);
    EXPECT_EQ(link.updates[2].second, nullptr) << "the removal";
}

// With a length of 100 m a station s becomes 100 - s, and offsets and distances change their sign
// because left and right swap.
TEST(KxProfilesFacade, ReversingAnAlignmentTurnsStationsAndOffsetsOfItsProfiles)
{
    const KxAxis axis(QStringLiteral("T"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0);
    KxProfilesFacade profiles(nullptr);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), 30.0, {2.5, -1.0}), -1, 0);
    profiles.ReplaceProfile(-1, Long(QStringLiteral("T"), 3.0, {20.0}), -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("U"), 30.0, {2.5}), -1, 0);
    profiles.Reverse(&axis, 0);
    // The longitudinal profile was filed second but stands first, as its type goes before cross
    // sections. Its point at station 20 is now at 80, and its distance 3 became -3 both in the
    // profile and in the point.
    const KxProfile& longitudinal = *profiles.GetProfile(std::int64_t{0});
    EXPECT_DOUBLE_EQ(longitudinal.GetAxisDist(), -3.0);
    EXPECT_DOUBLE_EQ(longitudinal.GetPoint(0).station, 80.0);
    EXPECT_DOUBLE_EQ(longitudinal.GetPoint(0).offset, -3.0);
    // Station 30 became 70. The points also change places: 2.5 and -1 turn into -2.5 and 1, so the
    // point that was rightmost now comes first and keeps its elevation.
    const KxProfile& cross = *profiles.GetProfile(std::int64_t{1});
    EXPECT_DOUBLE_EQ(cross.GetStation(), 70.0);
    ASSERT_EQ(cross.GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(cross.GetPoint(0).offset, -2.5) << "offset +2.5 is now left, first in profile order";
    EXPECT_DOUBLE_EQ(cross.GetPoint(0).elevation, 10.25);
    EXPECT_DOUBLE_EQ(cross.GetPoint(1).offset, 1.0);
    EXPECT_DOUBLE_EQ(profiles.GetProfile(std::int64_t{2})->GetStation(), 30.0) << "another alignment stays";
    // A shift adds to the stations and leaves offsets and distances alone: 70 becomes 75 for the
    // cross section and 80 becomes 85 for the point of the longitudinal profile.
    profiles.ShiftStations(&axis, 5.0, 0);
    EXPECT_DOUBLE_EQ(profiles.GetProfile(std::int64_t{1})->GetStation(), 75.0);
    EXPECT_DOUBLE_EQ(profiles.GetProfile(std::int64_t{1})->GetPoint(0).offset, -2.5);
    EXPECT_DOUBLE_EQ(profiles.GetProfile(std::int64_t{0})->GetAxisDist(), -3.0);
    EXPECT_DOUBLE_EQ(profiles.GetProfile(std::int64_t{0})->GetPoint(0).station, 85.0);
}

TEST(KxProfilesFacade, RenamingAnAlignmentRenamesItsProfilesAndBooksInPlace)
{
    KxProfilesFacade profiles(nullptr);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("B"), 10.0), -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("C"), 10.0), -1, 0);
    profiles.AddSurface(QStringLiteral("B"));
    // Z sorts after C, so the renamed profile at index 0 leaves the list out of order. The
    // searches below must find both alignments all the same.
    profiles.RenameAxis(QStringLiteral("B"), QStringLiteral("Z"));
    EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetAxisName(), QStringLiteral("Z")) << "not re-sorted";
    EXPECT_EQ(profiles.GetSurface(std::int64_t{0})->GetAxisName(), QStringLiteral("Z"));
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("Z"), KxProfile::kCrossSection, 10.0, 0),
              profiles.GetProfile(std::int64_t{0}));
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("C"), KxProfile::kCrossSection, 10.0, 0),
              profiles.GetProfile(std::int64_t{1}));
}

TEST_F(KxProfilesFacadeTypes, HorizonSummariesCountTheProfilesOfTheFilterAndStations)
{
    KxProfilesFacade profiles(nullptr);
    const tag_OBJINFO horizon2 = Info(QStringLiteral("HZ02"));
    // Adds one point of horizon 2. The value serves as offset and as station, so the same helper
    // suits cross sections and longitudinal profiles.
    auto withHorizon = [&](std::unique_ptr<KxProfile> profile, double horizontal) {
        profile->AddPoint(QString(), horizontal, horizontal, 1.0, &horizon2, 7);
        return profile;
    };
    profiles.ReplaceProfile(-1, withHorizon(Cross(QStringLiteral("A"), 10.0), 1.0), -1, 0);
    profiles.ReplaceProfile(-1, withHorizon(Cross(QStringLiteral("A"), 20.0), 1.0), -1, 0);
    profiles.ReplaceProfile(-1, withHorizon(Long(QStringLiteral("A"), 0.0), 5.0), -1, 0);
    // The array is indexed by the horizon number, so HZ02 is counted in counts[2].
    int counts[100] = {};
    // Filter 0 passes both profile types, and without a station list no station is excluded. Three
    // profiles with one horizon point each give 3.
    EXPECT_EQ(profiles.GetHorizons(QStringLiteral("A"), counts, 0, nullptr), 1);
    EXPECT_EQ(counts[2], 3);
    const std::vector<double> stations = {20.0005};
    // An empty alignment name stands for any alignment. The counts are set afresh by the call,
    // since the 3 from before does not add to the new result. 20.0005 is 0.0005 from station 20
    // and so within the 0.001 used here, which is wider than the tolerance for identity.
    EXPECT_EQ(profiles.GetHorizons(QString(), counts, 3, &stations), 1);
    EXPECT_EQ(counts[2], 1) << "only the cross section at 20 within 0.001";
    // Filter 1 passes the longitudinal profile. It has no station of its own, so a station list
    // has to contain 0 to let it through.
    const std::vector<double> zero = {0.0};
    EXPECT_EQ(profiles.GetHorizons(QString(), counts, 1, &zero), 1);
    EXPECT_EQ(counts[2], 1) << "the longitudinal profile counts as station 0";
    EXPECT_EQ(profiles.GetHorizons(QStringLiteral("B"), counts, 0, nullptr), 0);
    EXPECT_EQ(profiles.GetHorizons(QString(), counts, 7, nullptr), 0) << "an unknown filter passes nothing";
}

// A last argument of 0 only counts the points that would change, and 1 changes them. Both return
// the same number.
TEST_F(KxProfilesFacadeTypes, ReplacingObjectTypesCountsAndPutsTheMappedCodes)
{
    KxProfilesFacade profiles(nullptr);
    const tag_OBJINFO horizon1 = Info(QStringLiteral("HZ01"));
    auto profile = Cross(QStringLiteral("A"), 10.0, {0.0});
    // Two points of one profile carry HZ01, and the horizon count below is 2, so points are
    // counted and not profiles. The point at offset 0 has no object type and does not take part.
    profile->AddPoint(QString(), 2.0, 10.0, 1.0, &horizon1, 7);
    profile->AddPoint(QString(), 3.0, 10.0, 1.0, &horizon1, 7);
    profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
    const QHash<QString, QString> map{{QStringLiteral("HZ01"), QStringLiteral("HZ04")}};
    EXPECT_EQ(profiles.ReplaceObjTypes(map, 0), 2);
    int counts[100] = {};
    profiles.GetHorizons(QString(), counts, 0, nullptr);
    EXPECT_EQ(counts[1], 2) << "counting changes nothing";
    EXPECT_EQ(profiles.ReplaceObjTypes(map, 1), 2);
    profiles.GetHorizons(QString(), counts, 0, nullptr);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[4], 2);
}

/// The exchange formats the program registered, set aside while a test checks the answer of codes without one.
class UnregisteredFormats
{
public:
    // The table is copied before it is emptied, so the restored formats do not depend on the
    // global one that SetFormats replaces.
    UnregisteredFormats() : m_kept(KxProfExchange::GetFormats()) { KxProfExchange::SetFormats({}); }
    ~UnregisteredFormats() { KxProfExchange::SetFormats(m_kept); }
    // A copy would put the formats back a second time when it ends, possibly in the middle of a
    // test, so copying is ruled out.
    UnregisteredFormats(const UnregisteredFormats&) = delete;
    UnregisteredFormats& operator=(const UnregisteredFormats&) = delete;

private:
    std::map<int, KxProfExchange::Format> m_kept;
};

TEST(KxProfilesFacade, LoadingAndSavingDispatchByCode)
{
    // Has to stand before the calls, so that even codes whose formats the program has registered
    // find none.
    const UnregisteredFormats unregistered;
    KxProfilesFacade profiles(nullptr);
    // The codes 121, 112, 110 and 123 are known for the given direction and report 1003 when no
    // format serves them. 999 for loading and 3 for saving are not known and fail with 0 and no
    // message.
    const struct
    {
        int code;
        bool load;
        bool message;
    } cases[] = {{121, true, true},  {112, false, true}, {110, true, true},
                 {123, false, true}, {999, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        const int result = c.load ? profiles.LoadFile(QStringLiteral("/nonexistent/p.x"), c.code, feedback)
                                  : profiles.SaveFile(QStringLiteral("/nonexistent/p.x"), c.code, 4, feedback);
        EXPECT_EQ(result, 0) << c.code;
        EXPECT_EQ(QuestionIds(feedback), c.message ? std::vector<unsigned>{1003u} : std::vector<unsigned>{}) << c.code;
    }
    EXPECT_TRUE(profiles.GetLoadName().isEmpty()) << "a failed load keeps the load name";
}

// The question comes before any reading. Each case ends with result 0, so the number of profiles
// and the ids show which way the call went.
TEST(KxProfilesFacade, LoadingIntoProfilesAsksWhetherToGoOnOrDeleteAll)
{
    const struct
    {
        std::int64_t answer;
        std::int64_t count; ///< profiles after the (failing) load
        // 1003 follows when loading goes on or after deleting all, and is missing after cancelling
        // because no load is tried. With -2 the two old profiles are gone although the load then
        // fails.
        std::vector<unsigned> questions;
    } cases[] = {{1, 2, {18357u, 1003u}}, {-2, 0, {18357u, 1003u}}, {-3, 2, {18357u}}};
    for (const auto& c : cases) {
        KxProfilesFacade profiles(nullptr);
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("A"), 1.0), -1, 0);
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("A"), 2.0), -1, 0);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(profiles.LoadFile(QStringLiteral("x.sta"), 121, feedback), 0);
        EXPECT_EQ(profiles.GetCount(), c.count) << c.answer;
        EXPECT_EQ(QuestionIds(feedback), c.questions) << c.answer;
        EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Es gibt bereits 2 Profile im Projekt.")));
    }
}

/// File dialogs that answer from a script.
class ScriptedDialogs : public KxProfilesFileDialogs
{
public:
    // The dialogs are global to the facade. Unlike the document link above, the destructor
    // installs none and does not restore a former one, so two instances must not overlap.
    ScriptedDialogs() { KxProfilesFacade::SetFileDialogs(this); }
    ~ScriptedDialogs() override { KxProfilesFacade::SetFileDialogs(nullptr); }
    bool ChooseLoadFile(const QString& proposal, QString& path, int& code) override
    {
        // The proposal is recorded before the answer, so a cancelled dialog still shows what was
        // proposed.
        proposals.append(proposal);
        // Path and code are filled in even if ok is false. The caller has to go by the return
        // value and ignore them after a cancel.
        path = chosenPath;
        code = chosenCode;
        return ok;
    }
    bool ChooseSaveFile(const QString& proposal, QString& path, int& code, int& openMode) override
    {
        proposals.append(proposal);
        path = chosenPath;
        code = chosenCode;
        openMode = 5;
        return ok;
    }
    bool ok = true;
    QString chosenPath;
    int chosenCode = 0;
    QStringList proposals;
};

TEST(KxProfilesFacade, TheDialogsChooseFileAndCodeAndSaveModifiedAsksFirst)
{
    const UnregisteredFormats unregistered;
    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback feedback;
    // No dialogs are installed yet, so loading fails with a message. The scripted ones must not be
    // created before this point.
    EXPECT_EQ(profiles.Load(feedback), 0);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("nicht verfügbar")));
    ScriptedDialogs dialogs;
    dialogs.chosenPath = QStringLiteral("/tmp/p.prf");
    dialogs.chosenCode = 122;
    // The chosen path is kept as the save name although the save itself fails.
    EXPECT_EQ(profiles.Save(feedback), 0) << "no format registered for the code";
    EXPECT_EQ(profiles.GetSaveName(), QStringLiteral("/tmp/p.prf"));
    // From here the dialog is cancelled. The load gives 0, but its proposal is already recorded
    // and shows that the save name stands in while there is no load name.
    dialogs.ok = false;
    EXPECT_EQ(profiles.Load(feedback), 0);
    EXPECT_EQ(dialogs.proposals.last(), QStringLiteral("/tmp/p.prf")) << "the save name is proposed";
    EXPECT_EQ(profiles.SaveModified(feedback), 1) << "an empty collection needs no saving";
}

TEST_F(KxProfilesFacadeTypes, ANativeFileLoadedThroughTheDialogSaysWhenNoProfileCanBeShown)
{
    // The project is made before the collection and so outlives it. It also supplies the undo
    // memory that is cleared at the end.
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    ScriptedDialogs dialogs;
    dialogs.chosenPath = kxtest::DataFolder() + QStringLiteral("/profile/road.6");
    dialogs.chosenCode = KxProfilesFacade::kNativeCode;
    KxRecordingFeedback feedback;
    // The collection is empty before the load, so the question about existing profiles is not
    // asked and 18353 is the single entry.
    ASSERT_EQ(profiles.Load(feedback), 1);
    EXPECT_GT(profiles.GetCount(), 0);
    EXPECT_EQ(profiles.GetLoadName(), dialogs.chosenPath);
    EXPECT_EQ(profiles.GetModified(), 1) << "a load marks the collection modified";
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18353u}) << "the alignment A1 is not in the project";
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Es wurden Profile geladen.")));
    // Saying no returns 1, so the caller may go on, but the collection stays modified: the next
    // call asks again and its cancel gives 0.
    feedback.AnswerNext(-2); // SaveModified: "&Nein"
    EXPECT_EQ(profiles.SaveModified(feedback), 1);
    EXPECT_EQ(QuestionIds(feedback).back(), 18352u);
    feedback.AnswerNext(-3);
    EXPECT_EQ(profiles.SaveModified(feedback), 0) << "cancel";
    ReleaseRecords(*project->GetUndoMemory());
}

// The registration has to come first, because the project makes its facades with the makers
// installed by it. The result of MakeFacade stays with the project and is not deleted here.
TEST(KxProfilesFacade, ProjectsMakeTheirProfilesWithTheInstalledMaker)
{
    KxDtmRegisterComputationResources();
    EXPECT_EQ(KxProject::HasFacadeMaker(KxCoorFacadeKind::Profiles), 1);
    KxTestProject project;
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->GetCoorBase(), project.get());
    EXPECT_EQ(profiles->IsEmpty(), 1);
}

TEST(KxProfilesFacade, MovingAProfileIntoAnotherProjectBringsItsAlignmentAlong)
{
    KxDtmRegisterComputationResources();
    KxTestProject source;
    KxTestProject target;
    auto* sourceAxes = dynamic_cast<KxAxesFacade*>(source->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(sourceAxes, nullptr);
    sourceAxes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("T"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0), 0);
    // The target has no alignment T at this point. Its first profile refers to T by name only.
    KxProfilesFacade to(target.get());
    to.ReplaceProfile(-1, Cross(QStringLiteral("T"), 10.0, {-1.0}), -1, 0);
    auto moved = std::make_unique<KxProfile>(sourceAxes, QStringLiteral("T"), KxProfile::kCrossSection, 10.0);
    moved->AddPoint(QString(), 1.0, 10.0, 1.0, nullptr, 7);
    // The returned pointer belongs to the collection and must not be wrapped in a unique_ptr. In
    // mode 0 the new profile also stays with the caller.
    EXPECT_EQ(to.MergeOrGetAt(moved, 0, 0), to.GetProfile(std::int64_t{0})) << "mode 0 only looks";
    ASSERT_NE(moved, nullptr);
    // Here the caller owns the result: the merged profile takes the place of the old one, and with
    // no undo record to keep the old one, it is handed back and would leak if ignored.
    std::unique_ptr<KxProfile> left(to.MergeOrGetAt(moved, 2, 0));
    EXPECT_EQ(moved, nullptr);
    ASSERT_NE(left, nullptr) << "without undo the replaced one comes back";
    // One point from each side, at offsets -1 and 1, makes two.
    EXPECT_EQ(to.GetProfile(std::int64_t{0})->GetPointCount(), 2) << "mode 2 completes";
    // GetFacade is used and not MakeFacade, as this test never makes the target's alignments
    // itself. Finding them shows that the move did.
    const auto* targetAxes = dynamic_cast<const KxAxesFacade*>(target->GetFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(targetAxes, nullptr);
    ASSERT_NE(targetAxes->GetAxis(QStringLiteral("T")), nullptr) << "the alignment was copied in";
    // The profile must refer to the target's copy of the alignment. The source's one belongs to
    // another project and could end before this profile does.
    EXPECT_EQ(to.GetProfile(std::int64_t{0})->GetAxis(), targetAxes->GetAxis(QStringLiteral("T")));
    ReleaseRecords(*target->GetUndoMemory());
}

// ---- Pavement books ---------------------------------------------------------------------------------------

std::vector<double> LaneStations(const KxLane& lane)
{
    // Point by point in lane order, so gaps, duplicates and a wrong order show up in the
    // comparison.
    std::vector<double> stations;
    for (int i = 0; i < lane.GetPointCount(); ++i)
        stations.push_back(lane.GetPoint(i).station);
    return stations;
}

// B covers the last 50 m of A with stations of its own: station 100 of A is station 0 of B.
TEST(KxProfilesFacade, SplittingABookAtAStationGapGivesTheSecondAlignmentTheRest)
{
    KxDtmRegisterComputationResources();
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 150)}, 0.0), 0);
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("B"), std::vector<KxPoint>{KxPoint(0, 100), KxPoint(0, 150)}, 0.0), 0);
    KxProfilesFacade profiles(project.get());
    // The last argument 1 creates the missing book. It belongs to the collection.
    KxSurface* book = profiles.GetSurface(QStringLiteral("A"), 1);
    ASSERT_NE(book, nullptr);
    for (double station : {0.0, 50.0, 100.0, 150.0})
        book->AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
    // The two numbers are the station before the gap and the one after it. The rest is renumbered
    // from the second, so 100 and 150 become 0 and 50. The point at the gap ends the first book
    // and also begins the second.
    KxSurface* second = profiles.SplitSurfaceAtStationGap(axes->GetAxis(QStringLiteral("A")),
                                                          axes->GetAxis(QStringLiteral("B")), 100.0, 0.0);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(profiles.GetSurfaceCount(), 2);
    EXPECT_EQ(LaneStations(*profiles.GetSurface(std::int64_t{0})->GetRlane(0)),
              (std::vector<double>{0.0, 50.0, 100.0}));
    EXPECT_EQ(second->GetAxisName(), QStringLiteral("B"));
    EXPECT_EQ(LaneStations(*second->GetRlane(0)), (std::vector<double>{0.0, 50.0}));
    EXPECT_EQ(profiles.GetSurface(axes->GetAxis(QStringLiteral("B"))), second);
    // X has no book, so there is nothing to split and the result is null.
    const KxAxis without(QStringLiteral("X"));
    EXPECT_EQ(profiles.SplitSurfaceAtStationGap(&without, second->GetAxis(), 0.0, 0.0), nullptr)
        << "an alignment without a pavement book";
    ReleaseRecords(*project->GetUndoMemory());
}

// Each table row has a start and an end station with a value for each, so one row gives both lanes
// two points, at stations 0 and 40.
TEST(KxProfilesFacade, SuperelevationsGiveALeftAndARightLane)
{
    // Mode 0 gives the whole value to one lane, the left for side 1 and the right for side 0. Mode
    // 1 halves it and gives the halves opposite signs, so 2 becomes 1 and -1, and side -1 swaps
    // them. Any height with mode 7 stays 0, but both lanes are still made.
    const struct
    {
        unsigned mode;
        int side;
        double left[2];
        double right[2];
    } cases[] = {{0, 1, {2.0, 4.0}, {0.0, 0.0}},
                 {0, 0, {0.0, 0.0}, {2.0, 4.0}},
                 {1, 1, {1.0, 2.0}, {-1.0, -2.0}},
                 {1, -1, {-1.0, -2.0}, {1.0, 2.0}},
                 {7, 1, {0.0, 0.0}, {0.0, 0.0}}};
    for (const auto& c : cases) {
        KxProfilesFacade profiles(nullptr);
        KxSurface* book = profiles.AddSurfaceFromSuperElevations(QStringLiteral("A"), {0.0}, {40.0}, {2.0}, {4.0},
                                                                 {c.side}, c.mode, 3.0);
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->GetLlaneCount(), 1);
        ASSERT_EQ(book->GetRlaneCount(), 1);
        const KxLane& left = *book->GetLlane(0);
        const KxLane& right = *book->GetRlane(0);
        ASSERT_EQ(left.GetPointCount(), 2);
        EXPECT_EQ(LaneStations(left), (std::vector<double>{0.0, 40.0}));
        // The table gives height differences across the 3 m lane: the lanes turn them into percent.
        EXPECT_DOUBLE_EQ(left.GetPoint(0).crossfall, 100.0 * c.left[0] / 3.0) << c.mode << " " << c.side;
        EXPECT_DOUBLE_EQ(left.GetPoint(1).crossfall, 100.0 * c.left[1] / 3.0) << c.mode << " " << c.side;
        EXPECT_DOUBLE_EQ(right.GetPoint(0).crossfall, 100.0 * c.right[0] / 3.0) << c.mode << " " << c.side;
        EXPECT_DOUBLE_EQ(right.GetPoint(1).crossfall, 100.0 * c.right[1] / 3.0) << c.mode << " " << c.side;
        EXPECT_DOUBLE_EQ(right.GetPoint(0).width, 3.0);
        EXPECT_EQ(right.GetPoint(0).flags, 7u);
    }
    KxProfilesFacade profiles(nullptr);
    // An empty table gives no book.
    EXPECT_EQ(profiles.AddSurfaceFromSuperElevations(QStringLiteral("A"), {}, {}, {}, {}, {}, 0, 3.0), nullptr);
    EXPECT_EQ(profiles.AddSurfaceFromSuperElevations(QStringLiteral("A"), {0.0, 10.0}, {5.0}, {1.0, 2.0}, {1.0, 2.0},
                                                     {1, 1}, 0, 3.0),
              nullptr)
        << "a table shorter than the stations gives no book";
    // The refused tables must not leave an empty book behind.
    EXPECT_EQ(profiles.GetSurfaceCount(), 0);
}

TEST(KxProfilesFacade, ThePavementBookTasksWorkOnTheActiveOrTheFirstBookAlignmentWithGradient)
{
    KxDtmRegisterComputationResources();
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    for (const char* name : {"Ohne", "Erste", "Zweite"}) {
        auto axis = std::make_unique<KxAxis>(QString::fromUtf8(name),
                                             std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0);
        // The gradient element decides which alignments count for the tasks below, and "Ohne" gets
        // none.
        if (QByteArray(name) != "Ohne") axis->AddVtElement(100.0, 101.0, 0.0, 100.0, 0.0, 0.0);
        axes->AddAxis(std::move(axis), 0);
    }
    KxProfilesFacade profiles(project.get());
    KxRecordingFeedback feedback;
    // There are gradients but no books yet, so no alignment qualifies and the notice 18105 is
    // raised.
    EXPECT_EQ(profiles.GetSurfaceAxis(axes, nullptr, feedback), nullptr);
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18105u});
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Surface"));
    for (const char* name : {"Ohne", "Erste", "Zweite"})
        profiles.AddSurface(QString::fromUtf8(name));
    KxAxis* first = axes->GetAxis(QStringLiteral("Erste"));
    KxAxis* second = axes->GetAxis(QStringLiteral("Zweite"));
    // The book of "Ohne" stands first in the list but is passed over for want of a gradient, so
    // the answer is "Erste".
    EXPECT_EQ(profiles.GetSurfaceAxis(axes, nullptr, feedback), first) << "neither active: the first in the list";
    EXPECT_EQ(profiles.GetSurfaceAxis(axes, second, feedback), second);
    EXPECT_EQ(profiles.GetSurfaceAxis(axes, axes->GetAxis(QStringLiteral("Ohne")), feedback), first)
        << "an active alignment without gradient is not one of them";
    // Still the one notice from before: falling back to the first suitable alignment is silent.
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(profiles.IsSurfaceAxis(second), 1);
    // The index counts the books in the list, including the one of "Ohne", so "Zweite" has 2.
    EXPECT_EQ(profiles.GetSurfaceIndex(profiles.GetSurface(second)), 2);
    EXPECT_THROW(profiles.GetSurface(std::int64_t{3}), kx::InvalidArgument);
}


/// The values of the place list of the alignment's cross sections, each checked to name the list's profile there.
std::vector<double> PlaceValues(const KxProfilesFacade& profiles, const QString& name)
{
    std::vector<double> values;
    // Holds the index of the previous place. Starting at -1 lets index 0 pass, and the strict
    // comparison also catches a profile listed twice.
    std::int64_t first = -1;
    for (const KxProfilesFacade::Place& place : profiles.GetPlacesOf(name, KxProfile::kCrossSection)) {
        const std::int64_t at = profiles.GetProfileIndex(place.profile);
        EXPECT_GT(at, first) << "the places stand in list order";
        // Compared exactly and not within the tolerance: a place list that was not updated after a
        // shift or a replacement would still carry the old number.
        EXPECT_EQ(place.value, place.profile->GetStation()) << "the value of the profile itself";
        first = at;
        values.push_back(place.value);
    }
    return values;
}

TEST(KxProfilesFacade, ThePlaceListsFollowEveryChangeOfTheList)
{
    // Insertions in order and at a position, replacements at another station, removals, a shifted and a reversed
    // alignment and the undo and redo of recorded changes: the place list gives the stations as the list holds them.
    KxTestProject project;
    // The collection needs a project here, because the changes made with a last argument of 1 are
    // recorded in its undo memory.
    KxProfilesFacade profiles(project.get());
    const QString t = QStringLiteral("T");
    for (double station : {10.0, 20.0, 30.0})
        profiles.ReplaceProfile(-1, Cross(t, station, {1.0}), -1, 1);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("U"), 5.0, {1.0}), -1, 1);
    // The third argument 0 forces the position, so 25 stands before 10 and the list is out of
    // order from here on.
    profiles.ReplaceProfile(-1, Cross(t, 25.0, {1.0}), 0, 1);
    EXPECT_EQ(PlaceValues(profiles, t), (std::vector<double>{25.0, 10.0, 20.0, 30.0})) << "inserted at the front";
    // Index 1 is station 10, which becomes 12.5, and index 0 is the 25 inserted at the front. The
    // replacement has to come first, as the removal moves the indices.
    profiles.ReplaceProfile(1, Cross(t, 12.5, {2.0}), -1, 1);
    profiles.ReplaceProfile(0, nullptr, -1, 1);
    EXPECT_EQ(PlaceValues(profiles, t), (std::vector<double>{12.5, 20.0, 30.0}));
    const KxAxis axis(t, std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0);
    // The shift by 5 makes 12.5, 20 and 30 into 17.5, 25 and 35, and the reversal takes these from
    // 100: 82.5, 75 and 65, now descending.
    profiles.ShiftStations(&axis, 5.0, 1);
    EXPECT_EQ(PlaceValues(profiles, t), (std::vector<double>{17.5, 25.0, 35.0}));
    profiles.Reverse(&axis, 1);
    EXPECT_EQ(PlaceValues(profiles, t), (std::vector<double>{82.5, 75.0, 65.0}));
    KxUndoMemory& memory = *project->GetUndoMemory();
    const std::int64_t records = memory.GetCount();
    // Undoing runs from the newest record to the oldest, since each record fits only the state its
    // change left behind. Redoing runs forwards for the same reason.
    for (std::int64_t i = records - 1; i >= 0; --i)
        profiles.ReplayUndo(*memory.GetRecord(i), true);
    EXPECT_TRUE(PlaceValues(profiles, t).empty()) << "every change undone";
    for (std::int64_t i = 0; i < records; ++i)
        profiles.ReplayUndo(*memory.GetRecord(i), false);
    EXPECT_EQ(PlaceValues(profiles, t), (std::vector<double>{82.5, 75.0, 65.0})) << "and done again";
    // The replay also went through the insertion for U, which must be back exactly once.
    EXPECT_EQ(profiles.GetPlacesOf(QStringLiteral("U"), KxProfile::kCrossSection).size(), 1u);
    profiles.DeleteContents();
    EXPECT_TRUE(PlaceValues(profiles, t).empty());
    // The records stay in the project's memory after the contents are deleted, so their data is
    // released here.
    ReleaseRecords(memory);
}
} // namespace kxprofilesfacadetest

namespace kxprofilesfacadetest
{
// The count of places where neighbours stand in the wrong order has to stay right, as it decides
// how a new profile is filed. Each replacement below is followed by insertions that would land
// elsewhere if it were off.
TEST(KxProfilesFacade, ReplacingInPlaceKeepsTheListsOrderCountsRight)
{
    // A replacement at the same station leaves the list's order as it is, in order or not; one at another station
    // can put it out of order and back, and the insertions after each follow the list as it then stands.
    KxProfilesFacade profiles(nullptr);
    for (double station : {10.0, 20.0, 30.0, 40.0, 50.0})
        profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), station, {1.0}), -1, 0);
    profiles.ReplaceProfile(1, Cross(QStringLiteral("T"), 20.0, {2.0}), -1, 0);
    // 60 in place of 20 gives 10, 60, 30, 40, 50, with one break between 60 and 30. Replacing 60
    // by 60 next must neither add a break nor remove one.
    profiles.ReplaceProfile(1, Cross(QStringLiteral("T"), 60.0, {1.0}), -1, 0);
    profiles.ReplaceProfile(1, Cross(QStringLiteral("T"), 60.0, {3.0}), -1, 0);
    // 55 goes before 60, the first greater entry, at index 1. Taken by size alone it would belong
    // behind 50.
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), 55.0), -1, 0);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 55.0, 60.0, 30.0, 40.0, 50.0}))
        << "out of order: before the first one that compares greater";
    // Index 2 is the 60 and index 1 the 55. Once they are 20 and 15 the list ascends again from 10
    // to 50.
    profiles.ReplaceProfile(2, Cross(QStringLiteral("T"), 20.0), -1, 0);
    profiles.ReplaceProfile(1, Cross(QStringLiteral("T"), 15.0), -1, 0);
    ASSERT_EQ(Stations(profiles), (std::vector<double>{10.0, 15.0, 20.0, 30.0, 40.0, 50.0}));
    // The same station in an ordered list: the order must stay known as intact, so that 35 is
    // filed between 30 and 40 and 70 at the end.
    profiles.ReplaceProfile(3, Cross(QStringLiteral("T"), 30.0, {4.0}), -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), 35.0), -1, 0);
    profiles.ReplaceProfile(-1, Cross(QStringLiteral("T"), 70.0), -1, 0);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 15.0, 20.0, 30.0, 35.0, 40.0, 50.0, 70.0}))
        << "in order again: filed by station";
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i)
        EXPECT_EQ(profiles.GetProfileIndex(profiles.GetProfile(i)), i);
}
} // namespace kxprofilesfacadetest
