// The profiles go with their project: saving a project with profiles writes the ".6" file beside the project file
// and names it in the project file; opening the project again brings the same profiles back, and the view values
// of the profiles come back with the project's view parameters.

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kxprofilesprojectfiletest
{
// Point names are derived from the offsets, -1.0 giving "P-1" and 2.5 giving "P2.5", so that the
// saved points are named and differ within a profile.
std::unique_ptr<KxProfile> Cross(double station, const std::vector<double>& offsets)
{
    auto profile =
        std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station, nullptr);
    for (double offset : offsets)
        profile->AddPoint(QStringLiteral("P%1").arg(offset), offset, station, 10.0 + offset, nullptr, 7);
    return profile;
}

// The project hands out its facade as a base type. The cast gives null if it is of another kind,
// so the test asserts the pointer before use. The test never deletes it.
KxProfilesFacade* Profiles(KxTestProject& project)
{
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// Station and offsets of each profile of the collection.
std::vector<std::vector<double>> Contents(const KxProfilesFacade& profiles)
{
    std::vector<std::vector<double>> all;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        // The station leads the row and the offsets follow: a section at 10 with two points
        // becomes {10, -1, 1}.
        std::vector<double> row{profile->GetStation()};
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
            row.push_back(profile->GetPoint(p).offset);
        all.push_back(row);
    }
    return all;
}
} // namespace kxprofilesprojectfiletest

TEST(KxProfilesProjectFile, TheProfilesOfAProjectAreSavedBesideItAndComeBackWhenItIsOpened)
{
    using namespace kxprofilesprojectfiletest;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kx = dir.path() + QStringLiteral("/road.KX");
    KxRecordingFeedback feedback;
    {
        // The first project lives in its own block, so it is released and destroyed before the
        // second one opens the file. What comes back can then only stem from the files.
        KxTestProject project;
        KxProfilesFacade* profiles = Profiles(project);
        ASSERT_NE(profiles, nullptr);
        // Station 20 is inserted before station 10, while the expected list below starts with 10:
        // the order is that of the collection.
        profiles->ReplaceProfile(-1, Cross(20.0, {-2.0, 0.0, 2.5}), -1, 0);
        profiles->ReplaceProfile(-1, Cross(10.0, {-1.0, 1.0}), -1, 0);
        // The colour 0x0000ff is written in decimal, which gives the line "PROFILES=255|1|1"
        // looked for below; the two values of 1 follow it in argument order.
        profiles->SetViewParameters(0x0000ff, 1, 1);
        ASSERT_EQ(project.SaveAs(kx, feedback), 1);
        project.Release(feedback);
    }
    ASSERT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/road.6")));
    QFile file(kx);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The search is for parts of the text only, so other entries of the project file may change
    // without breaking the test.
    EXPECT_TRUE(text.contains("DATA=6")) << text.toStdString();
    EXPECT_TRUE(text.contains("PROFILES=255|1|1")) << text.toStdString();

    KxTestProject reopened;
    ASSERT_EQ(reopened.Open(kx, feedback), 1);
    const KxProfilesFacade* profiles = Profiles(reopened);
    ASSERT_NE(profiles, nullptr);
    const std::vector<std::vector<double>> expected{{10.0, -1.0, 1.0}, {20.0, -2.0, 0.0, 2.5}};
    EXPECT_EQ(Contents(*profiles), expected);
    // The three values start at 0, which differs from each saved value, so a getter that wrote
    // nothing would be noticed.
    std::uint32_t colour = 0;
    int stations = 0;
    int mode = 0;
    profiles->GetViewParameters(&colour, &stations, &mode);
    EXPECT_EQ(colour, 0x0000ffu);
    EXPECT_EQ(stations, 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(profiles->GetModified(), 0) << "a project just opened has unchanged profiles";
    reopened.Release(feedback);
}
