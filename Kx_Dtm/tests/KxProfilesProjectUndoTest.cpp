// The profiles under the project's own undo and redo: a profile replaced with undo comes back when the project
// undoes the step and goes again when it redoes it; shifted levels and a removed pavement book follow one step of
// the project; what the records hold goes with the project (the sanitizer build finds a leak).

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofilesprojectundotest
{
std::unique_ptr<KxProfile> Cross(double station, const std::vector<double>& offsets)
{
    auto profile =
        std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station, nullptr);
    for (double offset : offsets)
        profile->AddPoint(QString(), offset, station, 10.0 + offset, nullptr, 7);
    return profile;
}

KxProfilesFacade* ProjectProfiles(KxTestProject& project)
{
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// The offsets of the collection's profiles, one list per profile.
std::vector<std::vector<double>> Offsets(const KxProfilesFacade& profiles)
{
    std::vector<std::vector<double>> all;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        std::vector<double> offsets;
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
            offsets.push_back(profile->GetPoint(p).offset);
        all.push_back(offsets);
    }
    return all;
}
} // namespace kxprofilesprojectundotest

using kxprofilesprojectundotest::Cross;
using Lists = std::vector<std::vector<double>>;

TEST(KxProfilesProjectUndo, AReplacedProfileComesBackWithTheProjectsUndoAndGoesAgainWithRedo)
{
    KxTestProject project;
    KxProfilesFacade* profiles = kxprofilesprojectundotest::ProjectProfiles(project);
    ASSERT_NE(profiles, nullptr);
    project->StartUndoGroup(1, 0);
    profiles->ReplaceProfile(-1, Cross(10.0, {-1.0, 1.0}), -1, 1);
    project->CloseUndoGroup();
    project->StartUndoGroup(1, 0);
    profiles->ReplaceProfile(0, Cross(10.0, {3.0}), -1, 1);
    project->CloseUndoGroup();
    ASSERT_EQ(kxprofilesprojectundotest::Offsets(*profiles), (Lists{{3.0}}));
    EXPECT_EQ(profiles->GetModified(), 1);

    project.Undo();
    EXPECT_EQ(kxprofilesprojectundotest::Offsets(*profiles), (Lists{{-1.0, 1.0}})) << "the replaced profile is back";
    project.Undo();
    EXPECT_EQ(profiles->GetCount(), 0) << "the inserted profile is out";
    EXPECT_EQ(profiles->GetModified(), 0) << "back at the saved state";
    project.Redo();
    EXPECT_EQ(kxprofilesprojectundotest::Offsets(*profiles), (Lists{{-1.0, 1.0}}));
    project.Redo();
    EXPECT_EQ(kxprofilesprojectundotest::Offsets(*profiles), (Lists{{3.0}}));
    EXPECT_EQ(profiles->GetModified(), 1);
    project.Undo();
    // The project goes with an undone record that holds the new profile: its memory releases it.
}

TEST(KxProfilesProjectUndo, ShiftedLevelsAndARemovedPavementBookFollowOneStepOfTheProject)
{
    KxTestProject project;
    KxProfilesFacade* profiles = kxprofilesprojectundotest::ProjectProfiles(project);
    ASSERT_NE(profiles, nullptr);
    profiles->ReplaceProfile(-1, Cross(10.0, {0.0}), -1, 0);
    profiles->AddSurface(QStringLiteral("A"));
    KxProfile* profile = profiles->GetProfile(std::int64_t{0});
    project->StartUndoGroup(2, 0);
    profiles->ShiftProfileLevel(profile, 1500, 1);
    EXPECT_EQ(profiles->ReplaceSurface(0, nullptr, -1, 1), nullptr) << "the record holds the book";
    project->CloseUndoGroup();
    EXPECT_NEAR(profile->GetPoint(0).elevation, 10.0015, 1e-9);
    EXPECT_EQ(profiles->GetSurfaceCount(), 0);

    project.Undo();
    EXPECT_NEAR(profile->GetPoint(0).elevation, 10.0, 1e-9);
    EXPECT_EQ(profiles->GetSurfaceCount(), 1);
    project.Redo();
    EXPECT_NEAR(profile->GetPoint(0).elevation, 10.0015, 1e-9);
    EXPECT_EQ(profiles->GetSurfaceCount(), 0);
}
