// The profile collection's records in the project's undo memory: kind 26 brings a replaced, inserted or removed
// profile back and redoes the change, an equal replacement leaves no record and no modified state, kind 27 does the
// same for pavement books and kind 28 takes shifted levels back.

#include "profile/KxProfilesFacade.h"

#include "api/KxCoorUndoData.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofilesfacadeundotest
{
// Elevation is derived from the offset (10.0 + offset, so -1.0 gives 9.0 and 1.0 gives 11.0).
// Station and offset list therefore fix the whole content, and two calls with the same arguments
// give profiles that compare as equal.
std::unique_ptr<KxProfile> Cross(double station, const std::vector<double>& offsets)
{
    auto profile =
        std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station, nullptr);
    for (double offset : offsets)
        profile->AddPoint(QString(), offset, station, 10.0 + offset, nullptr, 7);
    return profile;
}

/// Releases the data of the profile and pavement-book records the project's memory still holds.
void ReleaseRecords(KxUndoMemory& memory)
{
    for (std::int64_t i = 0; i < memory.GetCount(); ++i) {
        tagUNDORECORD* record = memory.GetRecord(i);
        // Records of other kinds are passed over. The shifts of kind 28, for instance, keep their
        // data untouched.
        if (record->nType != KxProfilesFacade::kUndoProfile && record->nType != KxProfilesFacade::kUndoSurface)
            continue;
        // The cast comes before the delete so that the destructor of KxCoorUndoData runs. The
        // pointer is cleared afterwards, so a second pass over the same memory deletes null, which
        // does nothing.
        delete static_cast<KxCoorUndoData*>(record->pData);
        record->pData = nullptr;
    }
}

// Stations come in collection order, so one comparison checks both which profiles are present and
// where they stand.
std::vector<double> Stations(const KxProfilesFacade& profiles)
{
    std::vector<double> stations;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i)
        stations.push_back(profiles.GetProfile(i)->GetStation());
    return stations;
}

TEST(KxProfilesFacadeUndo, Kind26BringsAReplacedProfileBackAndRedoesTheReplacement)
{
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    // Index -1 inserts. With the last argument 0 the insertion makes no record and leaves the
    // modified state at 0, so the record checked below can only come from the replacement.
    profiles.ReplaceProfile(-1, Cross(10.0, {-1.0, 1.0}), -1, 0);
    const KxProfile* old = profiles.GetProfile(std::int64_t{0});
    EXPECT_EQ(profiles.GetModified(), 0);
    KxUndoMemory& memory = *project->GetUndoMemory();
    EXPECT_EQ(profiles.ReplaceProfile(0, Cross(10.0, {3.0}), -1, 1), nullptr) << "the record holds the old one";
    // Both pointers are kept because the test compares identity, not content: undo and redo have
    // to exchange the very objects, not copies of them.
    const KxProfile* replacement = profiles.GetProfile(std::int64_t{0});
    ASSERT_EQ(memory.GetCount(), 1);
    tagUNDORECORD& record = *memory.GetRecord(0);
    EXPECT_EQ(record.nType, 26u);
    EXPECT_EQ(profiles.GetModified(), 1);
    // True takes the change back and false redoes it. One record serves both directions: while the
    // old profile stands in the collection, the record holds the replacement, and the redo swaps
    // them again.
    ASSERT_EQ(profiles.ReplayUndo(record, true), 1);
    EXPECT_EQ(profiles.GetProfile(std::int64_t{0}), old);
    EXPECT_EQ(old->GetPointCount(), 2);
    ASSERT_EQ(profiles.ReplayUndo(record, false), 1);
    EXPECT_EQ(profiles.GetProfile(std::int64_t{0}), replacement);
    EXPECT_EQ(profiles.GetCount(), 1);
    // After the redo the record holds the old profile again, so the test releases it before memory
    // and collection go.
    ReleaseRecords(memory);
}

TEST(KxProfilesFacadeUndo, Kind26TakesAnInsertedProfileOutAndPutsARemovedOneBackAtItsPlace)
{
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    profiles.ReplaceProfile(-1, Cross(10.0, {0.0}), -1, 0);
    profiles.ReplaceProfile(-1, Cross(30.0, {0.0}), -1, 0);
    // Inserted with -1 too, yet it ends up between 10 and 30: the collection places a profile by
    // its station, not by the order of insertion. This is record 0; the removal of station 10
    // below becomes record 1.
    profiles.ReplaceProfile(-1, Cross(20.0, {0.0}), -1, 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(profiles.DeleteProfile(std::int64_t{0}, 1, feedback), 1);
    KxUndoMemory& memory = *project->GetUndoMemory();
    ASSERT_EQ(memory.GetCount(), 2);
    ASSERT_EQ(Stations(profiles), (std::vector<double>{20.0, 30.0}));
    // Records are replayed from the newest to the oldest, as each one expects the state its own
    // change left. Record 1 turns {20, 30} into {10, 20, 30}, then record 0 takes 20 out.
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(1), true), 1);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 20.0, 30.0})) << "the removed one back at its place";
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), true), 1);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 30.0})) << "the inserted one taken out";
    // The last argument 0 only looks the profile up, where 1 would make a missing one. The lookup
    // by axis, type and station has to agree with the list after each replay.
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 20.0, 0), nullptr);
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), false), 1);
    EXPECT_EQ(Stations(profiles), (std::vector<double>{10.0, 20.0, 30.0}));
    EXPECT_NE(profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 20.0, 0), nullptr);
    // A record of kind 25 without data: the result 0 tells the caller that this collection did not
    // handle it.
    tagUNDORECORD other{0, 0, 0, nullptr, 25};
    EXPECT_EQ(profiles.ReplayUndo(other, true), 0) << "not a record of the profiles";
    ReleaseRecords(memory);
}

TEST(KxProfilesFacadeUndo, AnEqualReplacementLeavesNoRecordAndNoModifiedState)
{
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    profiles.ReplaceProfile(-1, Cross(10.0, {-1.0, 1.0}), -1, 0);
    // A null result alone proves little, since a recorded replacement returns null as well. The
    // record count and the modified state below tell the two cases apart.
    EXPECT_EQ(profiles.ReplaceProfile(0, Cross(10.0, {-1.0, 1.0}), -1, 1), nullptr);
    EXPECT_EQ(project->GetUndoMemory()->GetCount(), 0);
    EXPECT_EQ(profiles.GetModified(), 0);
    EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetPointCount(), 2);
    // The content differs this time, but the undo argument is 0: the old profile is returned, and
    // the modified state stays 0 although the collection changed.
    std::unique_ptr<KxProfile> back = profiles.ReplaceProfile(0, Cross(10.0, {5.0}), -1, 0);
    ASSERT_NE(back, nullptr) << "without undo the old profile goes back to the caller";
    EXPECT_EQ(back->GetPointCount(), 2);
    EXPECT_EQ(profiles.GetModified(), 0);
}

TEST(KxProfilesFacadeUndo, WithoutAnUndoMemoryTheRemovedProfileGoesToTheCaller)
{
    KxProfilesFacade profiles(nullptr);
    profiles.ReplaceProfile(-1, Cross(10.0, {1.0}), -1, 1);
    // A null profile at a valid index removes the one there. Without a project there is no memory
    // to take it, so the undo argument 1 has no effect: ownership goes to the caller and the
    // modified state stays 0.
    std::unique_ptr<KxProfile> removed = profiles.ReplaceProfile(0, nullptr, -1, 1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(profiles.GetCount(), 0);
    EXPECT_EQ(profiles.GetModified(), 0);
}

TEST(KxProfilesFacadeUndo, MergingUnderUndoRecordsTheReplacedProfile)
{
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    profiles.ReplaceProfile(-1, Cross(10.0, {-1.0}), -1, 0);
    KxRecordingFeedback feedback;
    auto profile = Cross(10.0, {2.0});
    // The section at station 10 exists already, so the merge joins the points -1.0 and 2.0 into a
    // profile of two. The record keeps the one with a single point, which the undo brings back.
    EXPECT_EQ(profiles.MergeProfile(profile, 1, 1, feedback), 1);
    KxUndoMemory& memory = *project->GetUndoMemory();
    ASSERT_EQ(memory.GetCount(), 1);
    EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetPointCount(), 2);
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), true), 1);
    EXPECT_EQ(profiles.GetProfile(std::int64_t{0})->GetPointCount(), 1);
    ReleaseRecords(memory);
}

TEST(KxProfilesFacadeUndo, Kind28ShiftsTheLevelsBackAndAgain)
{
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    profiles.ReplaceProfile(-1, Cross(10.0, {0.0}), -1, 0);
    KxProfile* profile = profiles.GetProfile(std::int64_t{0});
    // The overload taking a profile counts in millionths: 1500 raises 10.0 to 10.0015. The
    // overload taking an index counts in metres: -0.25 then gives 9.7515.
    profiles.ShiftProfileLevel(profile, 1500, 1);
    EXPECT_NEAR(profile->GetPoint(0).elevation, 10.0015, 1e-12);
    EXPECT_EQ(profiles.ShiftProfileLevel(std::int64_t{0}, -0.25, 1), 1) << "the face's shift in metres";
    EXPECT_NEAR(profile->GetPoint(0).elevation, 9.7515, 1e-12);
    // There is no profile at index 1, so the call returns 0 and adds no record; the count below
    // stays at 2.
    EXPECT_EQ(profiles.ShiftProfileLevel(std::int64_t{1}, 1.0, 1), 0);
    KxUndoMemory& memory = *project->GetUndoMemory();
    ASSERT_EQ(memory.GetCount(), 2);
    EXPECT_EQ(memory.GetRecord(0)->nType, 28u);
    EXPECT_EQ(profiles.GetModified(), 1);
    // Newest first: 9.7515 goes back to 10.0015, then to 10.0.
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(1), true), 1);
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), true), 1);
    EXPECT_NEAR(profile->GetPoint(0).elevation, 10.0, 1e-12);
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), false), 1);
    EXPECT_NEAR(profile->GetPoint(0).elevation, 10.0015, 1e-12);
    profiles.ShiftProfileLevel(profile, 10, 0);
    EXPECT_EQ(memory.GetCount(), 2) << "without undo nothing is recorded";
    // The profile is destroyed here while record 0 still refers to it. The replay has to notice
    // that and return 0, and the local pointer must not be used from here on.
    profiles.DeleteContents();
    EXPECT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), true), 0) << "a profile gone without a record is not touched";
}

TEST(KxProfilesFacadeUndo, Kind27BringsAPavementBookBack)
{
    KxTestProject project;
    KxProfilesFacade profiles(project.get());
    KxSurface* book = profiles.GetSurface(QStringLiteral("A"), 1);
    book->AddPoint(1, 3.0, 0.0, -2.5, 7, 0.0, 0.0);
    std::unique_ptr<KxSurface> copy = KxSurface::CopySurface(*book);
    EXPECT_EQ(profiles.ReplaceSurface(0, std::move(copy), -1, 1), nullptr);
    KxUndoMemory& memory = *project->GetUndoMemory();
    EXPECT_EQ(memory.GetCount(), 0) << "an equal book leaves no record";
    std::unique_ptr<KxSurface> changed = KxSurface::CopySurface(*profiles.GetSurface(std::int64_t{0}));
    changed->AddPoint(1, 3.5, 50.0, -2.5, 7, 0.0, 0.0);
    // The pointer is fetched anew instead of reusing the first one, because the comparison after
    // the undo needs the object that stands in the collection right before the recorded
    // replacement.
    const KxSurface* before = profiles.GetSurface(std::int64_t{0});
    profiles.ReplaceSurface(0, std::move(changed), -1, 1);
    profiles.ReplaceSurface(-1, std::make_unique<KxSurface>(nullptr, QStringLiteral("B")), -1, 1);
    ASSERT_EQ(memory.GetCount(), 2);
    EXPECT_EQ(memory.GetRecord(0)->nType, 27u);
    EXPECT_EQ(profiles.GetModified(), 1);
    // Record 1 is the inserted book "B", record 0 the replaced book "A". Taking "B" out first
    // leaves one book, then the swap puts the old "A" back with its single point.
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(1), true), 1);
    EXPECT_EQ(profiles.GetSurfaceCount(), 1);
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), true), 1);
    EXPECT_EQ(profiles.GetSurface(std::int64_t{0}), before);
    EXPECT_EQ(profiles.GetSurface(std::int64_t{0})->GetRlane(0)->GetPointCount(), 1);
    ASSERT_EQ(profiles.ReplayUndo(*memory.GetRecord(0), false), 1);
    // Lane number 1 of AddPoint is the first right lane, index 0 of GetRlane. The changed copy has
    // the points at 0.0 and 50.0, hence 2 after the redo.
    EXPECT_EQ(profiles.GetSurface(std::int64_t{0})->GetRlane(0)->GetPointCount(), 2);
    std::unique_ptr<KxSurface> removed = profiles.ReplaceSurface(0, nullptr, -1, 0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(profiles.GetSurfaceCount(), 0);
    ReleaseRecords(memory);
}

} // namespace kxprofilesfacadeundotest
