// The project undo memory and the profiles: the records of profiles, pavement books and shifted levels go back to
// the project's profile collection in both directions, and the memory releases what the profile and pavement-book
// records hold (never what a level record names) when it forgets them.

#include "api/KxCoorUndoData.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "framework/KxUndoMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxcoorundoprofilestest
{
/// Profiles that record the records handed back to them.
class ReplayedProfiles : public KxProfiles
{
public:
    explicit ReplayedProfiles(std::vector<int>* replayed) : m_replayed(replayed) {}
    int ReplayUndo(tagUNDORECORD& record, bool undo) override
    {
        m_replayed->push_back(undo ? -static_cast<int>(record.nType) : static_cast<int>(record.nType));
        return 1;
    }

private:
    std::vector<int>* m_replayed;
};

/// Record data that counts its releases.
class CountedData : public KxCoorUndoData
{
public:
    explicit CountedData(int* released) : m_released(released) {}
    ~CountedData() override { ++*m_released; }

private:
    int* m_released;
};

/// What a level record names: a profile of the collection, which the record never owns.
int g_namedProfile = 0;
} // namespace kxcoorundoprofilestest

TEST(KxCoorUndoProfiles, TheProfileKindsGoBackToTheProjectsProfiles)
{
    KxCoorBase base;
    std::vector<int> replayed;
    base.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<kxcoorundoprofilestest::ReplayedProfiles>(&replayed));
    for (const unsigned kind : {25u, 26u, 27u, 28u, 29u}) {
        base.GetUndo()->SaveRecord(0, 0, 0, nullptr, kind);
        base.Undo();
        base.Redo();
    }
    EXPECT_EQ(replayed, (std::vector<int>{-26, 26, -27, 27, -28, 28})) << "alignments and 3D objects are not theirs";
}

TEST(KxCoorUndoProfiles, WithoutProfilesTheirRecordsReplayWithoutEffect)
{
    KxCoorBase base;
    base.GetUndo()->SaveRecord(0, 0, 0, nullptr, kCoorUndoProfile);
    EXPECT_EQ(base.Undo(), -1);
    EXPECT_EQ(base.Redo(), -1);
    EXPECT_EQ(base.GetUndo()->GetCount(), 1);
}

TEST(KxCoorUndoProfiles, TheMemoryReleasesProfileAndPavementBookRecordsButNotLevelRecords)
{
    int released = 0;
    {
        KxCoorBase base;
        KxCoorUndo* memory = base.GetUndo();
        memory->SaveRecord(0, 1500, 0, &kxcoorundoprofilestest::g_namedProfile, kCoorUndoProfileLevel);
        for (const unsigned kind : {26u, 27u, 26u})
            memory->SaveRecord(0, 1, 1,
                               static_cast<KxCoorUndoData*>(new kxcoorundoprofilestest::CountedData(&released)), kind);
        base.Undo();
        EXPECT_EQ(released, 0) << "an undone record keeps what redo needs";
        memory->StartGroup(1, 0);
        memory->SaveRecord(0, 1, 1, static_cast<KxCoorUndoData*>(new kxcoorundoprofilestest::CountedData(&released)),
                           kCoorUndoProfile);
        memory->CloseGroup();
        EXPECT_EQ(released, 1) << "a new step after an undo drops the undone record";
    }
    EXPECT_EQ(released, 4);
    EXPECT_EQ(kxcoorundoprofilestest::g_namedProfile, 0);
}
